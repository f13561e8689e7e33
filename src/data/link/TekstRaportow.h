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
#include <QTime>

#include <cstdint>
#include <optional>

// The text of the report settings of the options.
QString TekstUstawienRaportow();

// Fixes a report time to exactly five characters (padded with blanks or cut),
// as the fixed-length setting keeps it.
QString GodzinaRaportuPiecZnakow(const QString& godzina);

// The report settings a text carries.
struct UstawieniaRaportow {
    QString GodzinaRaportu1;  // five characters as they stand
    QString GodzinaRaportu2;
    std::uint8_t TypRaportu1 = 0;
    std::uint8_t TypRaportu2 = 0;
    bool WykonajRaport1 = false;
    bool WykonajRaport2 = false;
    std::uint8_t MaksCzasPobrania = 0;
    bool WykrywanieKluczyPrzetrzymanych = false;
};

// Reads a report settings text as its readers do: the times as the five
// characters at the start of fields 1 and 2, the types as the first character
// of fields 3 and 4, fields 5 to 7 up to the next comma, and field 8 true
// when its first character is "T". Nothing when a field does not convert: a
// type that is no digit 0..2, a flag that is no "True"/"False" (any letter
// case) or number, a time field shorter than five characters, a time that is
// no time of day for a report that is made, a maximum time that is no number
// 0..255, or fewer than eight fields.
std::optional<UstawieniaRaportow> CzytajTekstUstawienRaportow(const QString& tekst);

// Puts the settings into the options (opcje()).
void ZastosujUstawieniaRaportow(const UstawieniaRaportow& ustawienia);
// The settings the options hold.
UstawieniaRaportow UstawieniaRaportowZOpcji();

// A report time as a time of day ("7:30", " 07:30 "); invalid when it is none.
QTime GodzinaRaportu(const QString& godzina);
