#pragma once

// The operator-action journal: what an operator does to the configuration is
// written as an event of the family "KON" into table Dane of the event
// database, beside the device events of the reader program.

#include <QString>

// The person a journal row concerns.
struct OsobaDziennika {
    long Id = 0;       // 0: the row names no person, "generated automatically"
    QString Nazwisko;  // only for code 512 (a name change): old and new name as composed by the caller
};

// Writes one journal row for action `Kod` (500..536; its text is text `Kod` of
// the current language). `Opis` is the caller's detail (may be empty),
// `IdTerm` the device concerned or four blanks.
//
// Actions of the operator (514, 517, 519, 520, 521, 523, 524) name the
// logged-in operator (sesja().IdOperatoraDoDziennika()) whoever `osoba` is.
// The row takes the person's name and department by PodajNazweOsoby; code
// 512 takes the name the caller composed. Actions on the current device name
// it (its name from biezaceUrzadzenie()).
//
// A failing insert is shown once by WykonajSQLZdarzen; the journaled action
// stands and nothing is retried.
void ZapiszZdarzenieKonfiguracji(int Kod, const QString& Opis, const QString& IdTerm,
                                 const OsobaDziennika& osoba = {});
