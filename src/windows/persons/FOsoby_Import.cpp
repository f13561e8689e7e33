// The persons window: the CSV import of persons.
#include "persons/FOsoby.h"

void FOsoby::ImportujOsobyZCsv() {}
