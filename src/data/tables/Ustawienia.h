#pragma once

// Table Ustawienia of the configuration database: the installation's own
// settings, shared by every computer, one row per setting (Nazwa, Wartosc).
// The schema upgrade creates the table where it is missing.

#include <QString>

// The initial PIN of the installation, four digits, which every new and
// freed person slot takes. No row (or a table that can't be read, or a value
// that is not four digits) reads as "0000".
QString DomyslnyPin();
// Stores a new initial PIN; only four digits are taken (anything else
// stores nothing and returns false). Through the executor: a failure is
// shown once and returns false.
bool ZapiszDomyslnyPin(const QString& pin);
