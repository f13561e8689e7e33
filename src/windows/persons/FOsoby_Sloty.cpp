// The persons window: person slots and IDs - new persons and their removal.
#include "persons/FOsoby.h"

void FOsoby::DodajNowaOsobe() {}
void FOsoby::DodajID1000() {}
void FOsoby::DodajOsobezID(int, const QString&) {}
void FOsoby::UsunOsobe() {}
