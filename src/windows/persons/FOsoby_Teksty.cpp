// The persons window: its texts in the interface language, set once at load.
#include "persons/FOsoby.h"

void FOsoby::JezykFormOsoby() {}
