// The persons window: the CSV export of persons.
#include "persons/FOsoby.h"

void FOsoby::EksportOsob() {}
