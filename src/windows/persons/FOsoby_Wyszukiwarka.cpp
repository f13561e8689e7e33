// The persons window: the person finder.
#include "persons/FOsoby.h"

void FOsoby::SzukajOsoby() {}
