#pragma once

// The leading number of a text: the one reading of a number typed or stored
// as text (a position slot, a device number, a field of a device's file).

#include <QStringView>

// The decimal digits at the start of `tekst`, blanks anywhere among them
// skipped ("1 2ab" is 12, "  5" is 5); 0 when there are none. A sign is no
// digit ("-5" and "+5" are 0) and a decimal point ends the number ("2.9" is
// 2). Very long digit runs stop growing at the largest int.
int LiczbaZPoczatku(QStringView tekst);
