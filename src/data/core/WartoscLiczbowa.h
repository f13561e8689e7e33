#pragma once

// The numeric value of a text as the runtime reads a typed or stored number:
// the number at the text's start. Blanks, tabs and line feeds are passed over
// anywhere in the text; digits with an optional sign, a decimal point and an
// exponent (E or D) are read up to the first character that can't continue
// the number; a text that begins with no number is 0. So " 12 3/4" is 123,
// "555/1" is 555, "-2.5e1x" is -25 and "abc" is 0.

#include <QStringView>

double WartoscLiczbowa(QStringView tekst);

// The same value rounded to a whole number, half to even (an ID or a rights
// mask typed or stored as text). A double, so a value out of any integer's
// range stays visible as such.
double CalkowitaZTekstu(QStringView tekst);
