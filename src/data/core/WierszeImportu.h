#pragma once

// What the import makes of the fields of its sources: the listing's lines,
// the report line of a known card, the position codes, the device number
// and the access mode's text of a new right. Values in, values out.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

class ZrodloOsob;

// A field as text: Null is empty.
QString TekstPola(const QVariant& pole);
// A whole number with at least `cyfry` digits, a sign in front ("-0005").
QString CyfryImportu(qlonglong liczba, int cyfry);
// The whole-number value of a field: the number its text begins with
// (0 when none), kept within a 32-bit integer.
qlonglong LiczbaPola(const QVariant& pole);

// --- The listing ---

// A PIN as the import's lines show it: every character but the padding
// blanks hidden, so no line on screen or in a report holds a person's PIN.
QString UkrytyPin(const QString& pin);

// The card of a 3.8x row to convert: its Karta as stored, when that holds
// at least 14 characters once trimmed; nothing otherwise (the row is not
// listed).
std::optional<QString> KartaDoZamiany(const QVariant& karta);
// "0012 | <name cut or padded to 30> | Karta - <card> | PIN - <pin hidden> |
// KartaHex - <converted>" of row `wiersz`.
QString LiniaListy38x(const ZrodloOsob& zrodlo, int wiersz, const QString& kartaHex);
// "KAV- <Nrkav> | <ID in five digits> | NID - <nid> | <name> | <mode> |
// <positions> | Karta - <card> | PIN - <nid><first four of pin, hidden>" of row
// `wiersz`; the NID is the ID the row's person would get.
QString LiniaListy2004(const ZrodloOsob& zrodlo, int wiersz, qlonglong nid);

// The report line of a known card (raport.csv and the log): "<Nrkav>; (<r>)
// <name>; <the person found>; <the card without the prefix>".
QString LiniaRaportuKarty(const QVariant& nrkav, int r, const QString& nazwisko, const QString& opisOsoby,
                          const QString& kartaWOsobach);

// --- A new right ---

// Position code i (0..7) of a positions text: the three characters from
// krok * i on (krok 4: every fourth character is a separator; krok 3: back
// to back); a shorter rest where the text ends, empty past it. With
// `tylkoNumery` a code whose numeric value is not above 0 becomes " ".
std::array<QString, 8> KodyStanowiskImportu(const QString& tekst, int krok, bool tylkoNumery);

// The four-digit number of a device from a source's field: its whole-number
// value, when that lies in 1..9998. Nothing otherwise.
std::optional<QString> NumerUrzadzeniaImportu(const QVariant& numer);

// The text of access mode `tryb`: texts 1..4 for 0..3 in the language of
// now, "GSM" for 4, the number itself for any other.
QString TekstTrybuImportu(int tryb);

// The stamp of a right the import adds (DataUtworzenia): the date in the
// short date format of the options, a blank, the time as "hh:mm".
QString StempelMinutyImportu(const QDateTime& teraz);
