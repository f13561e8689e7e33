// The persons window: the details of the chosen person.
#include "persons/FOsoby.h"

void FOsoby::WyswietlDaneOsoby() {}
void FOsoby::ZapiszZmiany() {}
void FOsoby::ZaladujUrzadzenia() {}
