#pragma once

// The operator-action journal: what an operator does to the configuration is
// written as an event of the family "KON" into table Dane of the event
// database, beside the device events of the reader program.

#include <QString>

// Writes one journal row for action `Kod` (500..536; its text is text `Kod` of
// the current language). `Opis` is the caller's detail (may be empty),
// `IdTerm` the device concerned or four blanks.
//
// Before the call the caller sets g().IdOsobyDoDziennika (0: the row names no
// person, "generated automatically") and, for code 512, g().NazwiskoDoDziennika.
// Actions of the operator (514, 517, 519, 520, 521, 523, 524) name the
// logged-in operator g().IdOperatoraDoDziennika whoever the caller set. Other
// codes take the person's name and department by PodajNazweOsoby.
//
// A failing insert is shown once by WykonajSQLZdarzen; the journaled action
// stands and nothing is retried.
void ZapiszZdarzenieKonfiguracji(int Kod, const QString& Opis, const QString& IdTerm);

// Column widths of Dane that the journal fills.
inline constexpr int SzerokoscOpisuZdarzenia = 100;
inline constexpr int SzerokoscNazwiskaZdarzenia = 50;
