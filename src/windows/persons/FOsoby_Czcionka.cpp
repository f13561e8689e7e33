// The persons window: the grid's font, a step larger or smaller.
#include "persons/FOsoby.h"

#include "common/RozmiarCzcionkiSiatki.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"

// The steps are not symmetric: two points up, one down.
void FOsoby::WiekszeLitery()
{
    ZmienCzcionkeSiatki(*DataGridOsob, 2);
}

void FOsoby::MniejszeLitery()
{
    ZmienCzcionkeSiatki(*DataGridOsob, -1);
}
