// The persons window: the operator rights of a person and the PIN window.
#include "persons/FOsoby.h"

void FOsoby::PodlaczUprawnienia() {}
void FOsoby::UprawnieniaOsob() {}
void FOsoby::Uprawnienia_Click(int) {}
void FOsoby::CommandOK_Click() {}
void FOsoby::WpiszPIN() {}
