#pragma once

// The time windows and the card prefix: bramki.cfg in the base folder, a
// random-access file of 34-byte records numbered from 1, and the program-wide
// table Bramki(0..9) that holds them while the program runs.
//
// Record layout (little-endian, texts Windows-1250):
//   0  8 bytes  date from (the runtime's date value; only the time counts)
//   8  8 bytes  date to
//  16  2 bytes  bar left (16-bit integer)
//  18  2 bytes  bar width (16-bit integer)
//  20 14 bytes  text, blank-padded
// Records 1..8 are the time windows 1..8; the text of record 9 begins with
// the installation's card prefix.

#include "core/Wiadomosc.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

struct RekordBramki {
    static constexpr int Dlugosc = 34;
    static constexpr int DlugoscTekstu = 14;

    // The runtime's day zero (1899-12-30 00:00) in an empty record.
    QDateTime DataOd = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QDateTime DataDo = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    std::int16_t PasekLewa = 0;
    std::int16_t PasekSzerokosc = 0;
    QString Tekst = QString(DlugoscTekstu, QLatin1Char(' '));
    // The record's bytes as read (zeros for a record never read). A field
    // that still reads as it was read is written back with these bytes, so
    // what the program does not use (record 9's times, the windows' texts)
    // goes back to the file byte for byte.
    QByteArray Odczytany = QByteArray(Dlugosc, '\0');

    static RekordBramki zBajtow(const QByteArray& bajty);
    QByteArray bajty() const;

    // A window whose start equals its end is empty; one whose start is later
    // than its end passes midnight.
    bool pusta() const { return DataOd == DataDo; }
    bool przezPolnoc() const { return DataOd > DataDo; }
    // Start and end as "HH:mm - HH:mm".
    QString godziny() const;
    // The text the persons' rows show for the window: its hours, or a single
    // blank for an empty window.
    QString tekstDlaOsob() const;

    // This window drawn anew from `od` to `do_` over the segment `lewo`,
    // `szerokosc` (twips in the time-windows window); the same time twice
    // clears it (both 00:00). The text field stays as it is.
    RekordBramki narysowana(const QTime& od, const QTime& do_, int lewo, int szerokosc) const;
};

// The time windows are records 1..LiczbaBramek.
inline constexpr int LiczbaBramek = 8;
// Index of the record whose text carries the card prefix.
inline constexpr int RekordPrefiksuKarty = 9;

// The program-wide table, indexes 0..9 (0 is not used).
std::array<RekordBramki, 10>& Bramki();
// Empties the table (program reset).
void WyczyscBramki();

// Time window `okno` (1..8) as it is shown: its from and to times of day,
// "hh:mm - hh:mm".
QString GodzinyBramki(int okno);

// The file: SciezkaBazowa + "\bramki.cfg".
QString PlikBramek();

// Reads records 1..9 of the file into Bramki(1..9). A missing file is
// created empty (its records read as empty ones); false when it can't be
// opened at all, the table then unchanged.
bool WczytajBramki(const QString& sciezka);

// Writes Bramki(1..ostatni) as records 1..ostatni of PlikBramek(), creating
// the file when missing; records after `ostatni` stay as they are. A file
// that can't be opened or written gives the message naming it and the
// error; Bramki is kept as it is either way.
std::optional<Wiadomosc> ZapiszBramki(int ostatni = RekordPrefiksuKarty);

// The card prefix: the first `dlugosc` characters of record 9's text; empty
// when `dlugosc` is 0 or those characters are all blank (no prefix stored).
QString PrefiksKartyZBramek(int dlugosc);

// The card prefix `prefiks` put into record 9's text (left-aligned, blank
// filled or cut to its 14 characters) and the file written as ZapiszBramki
// writes it; the other records go back byte for byte.
std::optional<Wiadomosc> ZapiszPrefiksKarty(const QString& prefiks);
