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

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

struct RekordBramki {
    static constexpr int Dlugosc = 34;
    static constexpr int DlugoscTekstu = 14;

    // The runtime's day zero (1899-12-30 00:00) in an empty record.
    QDateTime DataOd = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QDateTime DataDo = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    std::int16_t PasekLewa = 0;
    std::int16_t PasekSzerokosc = 0;
    QString Tekst = QString(DlugoscTekstu, QLatin1Char(' '));

    static RekordBramki zBajtow(const QByteArray& bajty);
    QByteArray bajty() const;
};

// Index of the record whose text carries the card prefix.
inline constexpr int RekordPrefiksuKarty = 9;

// The program-wide table, indexes 0..9 (0 is not used).
std::array<RekordBramki, 10>& Bramki();
// Empties the table (program reset).
void WyczyscBramki();

// Time window `okno` (1..8) as it is shown: its from and to times of day,
// "hh:mm - hh:mm".
QString GodzinyBramki(int okno);

// Reads records 1..9 of the file into Bramki(1..9). A missing file is
// created empty (its records read as empty ones); false when it can't be
// opened at all, the table then unchanged.
bool WczytajBramki(const QString& sciezka);

// The card prefix: the first `dlugosc` characters of record 9's text; empty
// when `dlugosc` is 0 or those characters are all blank (no prefix stored).
QString PrefiksKartyZBramek(int dlugosc);
