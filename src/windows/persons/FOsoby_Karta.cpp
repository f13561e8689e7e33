// The persons window: reading a person's card through the card reader.
#include "persons/FOsoby.h"

void FOsoby::OdczytajKarteOsoby() {}
