#pragma once

// The cards of the import. A card of an import source is staged as 14
// characters, the installation's prefix followed by the number; Osoby.Karta
// holds it without the prefix, so the import stores and looks a card up as
// its last 14 - DlugoscPrefiksuKarty characters (KartaImportuWOsobach, the
// one place that cuts it).

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// A card's staged length and the length of its number behind the prefix
// (the prefix length taken as 0..14).
inline constexpr int DlugoscKartyImportu = 14;
int DlugoscNumeruKarty();
// The installation's prefix exactly as long as its configured length: cut,
// or filled up with "0".
QString PrefiksKartyImportu();

// The card of the 3.8x layout converted into this system's form: eight
// upper-case hexadecimal digits made of the bits of its characters 5..14
// (a character's code less 48, kept in 0..15; a character past the end
// counts as "0"). For a card of decimal digits: its characters 6..12, then
// one digit worth 8 * (digit 13 mod 2) + digit 14 div 2.
QString ZamianaTMW(const QString& karta);

// The staged 14-character card as Osoby.Karta holds it: its last
// DlugoscNumeruKarty() characters (a shorter card padded with blanks first).
QString KartaImportuWOsobach(const QString& karta);

// Whether a card stands for no card: blank, or nothing but zeros once its
// blanks are trimmed. Such a card is never looked up.
bool KartaPusta(const QString& karta);

// The staged card of a 2004 source row's `karta`: the prefix followed by
// the source card when that has exactly DlugoscNumeruKarty() characters,
// else the prefix followed by zeros (no card).
QString KartaZeZrodla(const QVariant& karta);

// The staged four-digit PIN of a source row's `pin`: its first four
// characters, or `domyslnyPin` when they are blank (or the value is Null).
QString PinZeZrodla(const QVariant& pin, const QString& domyslnyPin);

// The card number of a card written as text in a text file: the code (the
// value of the text's last character in two digits) followed by the number
// before the divider (the character before the last, which is dropped): a
// number with at least five digits, any other text as it stands. So
// "12345/7" and "1234567" give "0712345" and "555/1" gives "0100555".
// Nothing for no card: a text whose numeric value is 0, or a single
// character, which has no number part.
std::optional<QString> NumerKartyZTekstu(QStringView tekst);

// A card staged in its 14-character field: the prefix followed by `numer`,
// padded with blanks, cut after 14 characters.
QString KartaImportuZNumeru(const QString& numer);
