#pragma once

// The report settings as the reader program takes them from mailbox slot
// 9999/004: eight fields joined by "," with no blanks around them.
//
//   1 GodzinaRaportu1   its 5 characters as stored ("hh:mm" or five blanks)
//   2 GodzinaRaportu2   likewise
//   3 TypRaportu1       one digit 0..2
//   4 TypRaportu2       one digit 0..2
//   5 WykonajRaport1    "True" / "False"
//   6 WykonajRaport2    "True" / "False"
//   7 MaksCzasPobrania  hours, decimal without leading zeros
//   8 WykrywanieKluczyPrzetrzymanych  "True" / "False"
//
// e.g. "07:30,18:00,1,2,True,False,12,True". Readers cut fields 1 and 2 by
// position, so both always have exactly five characters.

#include <QString>

// The text of the report settings of the options.
QString TekstUstawienRaportow();

// Fixes a report time to exactly five characters (padded with blanks or cut),
// as the fixed-length setting keeps it.
QString GodzinaRaportuPiecZnakow(const QString& godzina);
