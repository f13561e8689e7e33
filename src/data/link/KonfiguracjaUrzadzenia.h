#pragma once

// A device's configuration as the reader program reads it back from the
// device: the file "konfig_" + device number + ".txt" in the exchange folder
// (Windows-1250, CR LF). Line 1 is the header with the device's parameters,
// then come the zone lines (8 up to version 43, else 16), then the person
// lines. Every line begins with the device number, which is not read. The
// layouts depend on the device's number, type and version code.
//
// This file reads the text into values; nothing here touches a database or
// the program's state. Fields are read by position: a field that lies wholly
// or partly past the end of its line gives the characters present; a number
// is a field's leading digits (blanks skipped, none gives 0).

#include "tables/Terminale.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

// The file of the configuration read back from device `numer`.
QString SciezkaOdczytanejKonfiguracji(const QString& numer);

// What the layouts depend on.
struct KontekstKonfiguracji {
    QString numer;           // the device number, four digits
    int idTypu = IdTypuKAV;  // any type other than TROM and BEL reads as KAV
    QString wersja;          // the version code (Terminale.WersjaDEP)
    QString prefiksKarty;    // the installation's card prefix
    bool zapisKartHex = false;  // the option ZapisKartHex
};

// --- Header ---

// The parameters a header carries. Those it doesn't carry stay unset: the
// device's row keeps what it holds. Values fit the byte-wide columns: counts
// above 255 are cut to 255.
struct NaglowekKonfiguracji {
    std::optional<int> IloscKluczy;      // at most 192
    std::optional<int> IloscSchowkow;    // lockers with the second compartments
    std::optional<int> LiczbaStanowisk;  // positions of the key view
    std::optional<int> CzasRygla;
    std::optional<int> CzasSchowka;      // 0..99
    std::optional<bool> SaBramki;
    std::optional<bool> AktywacjaKart;

    // An access-control panel's part: the last 18 characters of the line.
    struct Panel {
        QString Monitor;  // the door flags, 8 characters
        int CzasRygla = 0;
        int CzasSchowka = 0;
        bool SaBramki = false;
    } panel;
};
NaglowekKonfiguracji CzytajNaglowekKonfiguracji(QStringView linia, QStringView wersja);

// --- Zones ---

// A zone line: the device number and three-digit position numbers; a line of
// fewer than 7 characters is an empty zone. The zone string has 48
// hexadecimal digits ("0".."9", "A".."F"); numbers outside 1..192 are left out.
QString StrefaZLiniiKonfiguracji(QStringView linia);

// --- Person records ---

// One person record, decoded.
struct RekordOsobyKonfiguracji {
    long IdOsoby = 0;
    QString Karta;                  // 14 characters (converted under ZapisKartHex)
    QString Pin;                    // the PIN text, 9 characters
    std::optional<int> KodJezyka;   // a KAV record's language digit
    int Tryb = 0;                   // the mode; 0 gives no rights row
    bool Zablokowany = false;
    int IdTrybu = 0;                // the access mode
    int IdBramki = 0;               // time windows I and II, 0..9
    int IdBramkiB = 0;
    std::array<bool, 7> Dni{};      // Monday..Sunday allowed
    std::array<QString, 8> ST;      // position codes, three characters each ("" for a BEL's 5..8)
};

// Decodes one record (the text after its ESC). Nothing when its person ID is
// 0 or it ends before its mode digit.
std::optional<RekordOsobyKonfiguracji> CzytajRekordOsobyKonfiguracji(QStringView rekord,
                                                                     const KontekstKonfiguracji& kontekst);

// The records of a person buffer: each is the text after an ESC up to the
// next ESC or the end; what stands before the first ESC is no record.
QStringList RekordyBuforaOsob(const QString& bufor);

// --- The whole file ---

struct KonfiguracjaUrzadzenia {
    std::optional<NaglowekKonfiguracji> naglowek;  // none in an empty file
    std::vector<QString> strefy;  // zone strings of zones 1, 2, ... as far as the file went
    QString buforOsob;            // the person records, each after an ESC
    // Which file it was read from, told from a later one written in its
    // place (link/OdbiorKonfiguracji.h fills it); empty: none.
    QString tozsamoscPliku;
};
KonfiguracjaUrzadzenia CzytajKonfiguracjeUrzadzenia(const QStringList& linie, const KontekstKonfiguracji& kontekst);
