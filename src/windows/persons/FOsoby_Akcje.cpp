// The persons window: its actions, the buttons and the right button's menu.
#include "persons/FOsoby.h"

void FOsoby::ComAkcja_Click(int) {}
void FOsoby::WyborAkcji_Click(int) {}
