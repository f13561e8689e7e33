#pragma once

// The notes on events: "\Uwagi\uwagi.txt" under the base folder, shared by
// every computer of the installation, one 1000-byte record per note (a
// 16-bit length, then the text in Windows-1250 with CR LF line ends, zero
// bytes after it). Record numbers run 1..29999 and then from 1 again. The
// number last written is kept beside the notes in "licznik.txt", read and
// advanced under the lock of "uwagi.lock" held around the record's write, so
// that computers sharing the folder never give two notes one record;
// opcje().LicznikUwag follows it (and starts it when the file is missing).

#include "core/Wiadomosc.h"
#include "tables/Dane.h"

#include <QDateTime>
#include <QString>

#include <optional>

inline constexpr int DlugoscRekorduUwagi = 1000;
inline constexpr int NajdluzszaUwaga = 998;  // bytes of text a record holds
inline constexpr int NajwiekszyNumerUwagi = 29999;

QString PlikUwag();
QString PlikLicznikaUwag();

// The bytes a note takes as stored: one per character, a line break (as the
// editor keeps it, "\n") two.
int BajtyUwagi(const QString& tekst);

// The record after `licznik`: one more, and 1 again after 29999.
int NastepnyNumerUwagi(int licznik);

// The number the next note will get, as the shared counter says now (the
// header of a note being prepared shows it).
int PrzewidywanyNumerUwagi();

// The header a new note of event `z` starts with, each line ended by CR LF:
// when it is written and its record number, the event's date, person,
// description, position, an empty firm line, the device, an empty line.
QString NaglowekUwagi(const ZdarzenieUwagi& z, const QDateTime& teraz, int numer);

// The text of record `numer` (CR LF line ends); empty for a record never
// written, beyond the end of the file, or a file that can't be read.
QString CzytajUwage(int numer);

struct ZapisUwagi {
    int numer = 0;                   // the record written
    std::optional<Wiadomosc> blad;   // set when nothing was written
};

// Writes `tekst` (at most NajdluzszaUwaga bytes as stored) as the next
// record, making the folder when missing, and advances the shared counter
// and opcje().LicznikUwag. When the record got another number than the
// `numerWNaglowku` its header shows (another computer wrote a note
// meanwhile), the header's number is put right. A note too long, a lock
// another computer still holds after ten seconds ("busy"), a lock file that
// can't be made or a file that can't be written (each named, with the reason
// in the interface language: the disk full, no right to write) leaves the
// counter as it was and returns the message to show.
ZapisUwagi ZapiszRekordUwagi(const QString& tekst, int numerWNaglowku);
