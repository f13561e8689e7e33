#pragma once

// A number typed or stored as text, read the way the operator's entries and
// the stored rights have always been read.

#include <QString>

// The decimal number at the start of `tekst` (blanks before it skipped; an
// optional sign, digits, a decimal point), rounded to a whole number, half to
// even; 0 when the text starts with no number. A double, so a value out of
// any integer's range stays visible as such.
double CalkowitaZTekstu(const QString& tekst);
