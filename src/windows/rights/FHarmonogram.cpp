#include "rights/FHarmonogram.h"

#include "core/PodajTekst.h"

FHarmonogram::FHarmonogram()
{
    setObjectName(QStringLiteral("FHarmonogram"));
}

void FHarmonogram::Form_Load() {}

void FHarmonogram::WypelnijGrid()
{
    setWindowTitle(PodajTekst(366));
}
