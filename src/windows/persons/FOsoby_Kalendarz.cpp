// The persons window: the validity dates and their calendar.
#include "persons/FOsoby.h"

void FOsoby::PodlaczKalendarz() {}
void FOsoby::WyborDaty_DateDblClick(const QDate&) {}
void FOsoby::WyborDaty_KeyUp(int, int) {}
void FOsoby::WyborDaty_MouseUp(int, int, float, float) {}
