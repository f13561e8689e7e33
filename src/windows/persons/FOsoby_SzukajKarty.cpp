// The persons window: the search of a person by a card read.
#include "persons/FOsoby.h"

void FOsoby::SzukajKarty() {}
