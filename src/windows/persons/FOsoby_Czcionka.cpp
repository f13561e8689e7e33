// The persons window: the grid's font, a step larger or smaller.
#include "persons/FOsoby.h"

void FOsoby::WiekszeLitery() {}
void FOsoby::MniejszeLitery() {}
