#pragma once

// A key depository's person file ("osb"), as the import reads it: 254
// records of 92 bytes, record n the person slot n of the device. Values in,
// values out: the window reads the records and does the database work.
//
// Record layout (texts one byte per character, blank-padded):
//   0  2  not read          42  1  time window        75  1  access mode (0: empty slot)
//   2 40  name              43 32  positions (8 x 4)  76  1  not read
//                                                     77  8  card
//                                                     85  7  PIN (its first four)

#include "state/OsobyTab.h"

#include <QByteArray>
#include <QString>

#include <optional>

inline constexpr int DlugoscRekorduOsb = 92;
inline constexpr int RekordyPlikuOsb = 254;

struct RekordOsb {
    QString Nazwisko;    // 40 characters
    int Bramka = 0;      // the first time window, 0 none
    QString Stanowiska;  // 32 characters: eight codes of three and a separator each
    int Tryb = 0;        // the access mode; 0: the slot holds nobody
    QString Karta;       // 8 characters
    QString Pin;         // 4 characters

    bool jestOsoba() const { return Tryb != 0; }
};

// One record; a short one (past the end of the file) is filled up with
// zero bytes, so it reads as an empty slot.
RekordOsb CzytajRekordOsb(const QByteArray& rekord);

// What record `numer` stages in its entry of the person work table: the
// card (the prefix and the card's last 14 - prefix length characters) and
// the PIN (the record number in five digits and the record's PIN). Nothing
// else: a fill leaves no field of an earlier one behind.
WpisOsobyTab WpisZRekorduOsb(int numer, const RekordOsb& rekord);

// The device a file belongs to: the four characters before the last four
// of its path (the end of the name before ".osb"), when they are four
// digits of 0001..9998. Whether the device exists is the caller's question.
std::optional<QString> NumerUrzadzeniaZPlikuOsb(const QString& sciezka);

// The lines of a person read (the fields with their padding):
// the log line of a card already in Osoby,
// "<device>| (<n in four digits>)<name>| <staged card>| <the person found>| <its card>";
QString LiniaZnanejKartyOsb(const QString& numer, int n, const RekordOsb& rekord, const WpisOsobyTab& wpis,
                            const QString& opisOsoby, const QString& kartaOsoby);
// its report line (raport.txt), the last two parts swapped;
QString LiniaRaportuOsb(const QString& numer, int n, const RekordOsb& rekord, const WpisOsobyTab& wpis,
                        const QString& opisOsoby, const QString& kartaOsoby);
// the log line of every person, `nid` the ID the person would get:
// "KAV - <device>| NID - <nid in five digits> | <name>| <mode> | <positions>| KARTA - <card>| PIN - <the entry's five digits><its PIN hidden>".
QString LiniaOsobyOsb(const QString& numer, qlonglong nid, const RekordOsb& rekord, const WpisOsobyTab& wpis);
