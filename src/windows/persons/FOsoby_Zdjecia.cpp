// The persons window: photos of persons.
#include "persons/FOsoby.h"

void FOsoby::DodajZdjecie() {}
