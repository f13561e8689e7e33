// The persons window: the printed list of persons.
#include "persons/FOsoby.h"

void FOsoby::WydrukOsob() {}
void FOsoby::TekstTabeliOsob() {}
