#pragma once

// The send file: notatki\PlikDoWyslania.txt, the records this program hands
// to the reader program for its devices, and notatki\NieWyslaneDane.txt, the
// records the reader program gave back undelivered. The reader program takes
// the records once "SAZMIANY" is posted into slot 003.
//
// One record per line (Windows-1250, CR LF): the device number (four digits),
// the record letter and the record's data, with nothing between them:
//
//   B  the device's parameters (KAV 18 or 19 characters, TROM 18, BEL none)
//   k  one time window: "0" + window 1..8, start "hhmm", end "hhmm"
//   m  one zone: zone character + 48 characters (version "52" on), or
//      zone character + line digit 0..5 + 32 position bits (older versions,
//      six lines, zones 1..8 only)
//   n  the forced-open alarm was acknowledged (no data)
//   i  read the events again from a date ("yyMMdd")
//   8  a command for one key position ("001".."192")
//
// This program only appends to the send file, a line at a time, each with its
// own open and close, under the file's lock so that copies of the program on
// several computers never tear each other's lines; every line begins a line
// of the file, even after an append that a crash cut short, and follows the
// whole of a block of records given back that a crash cut short. A line that
// can't be appended stops the records of that request at once: the caller
// gets the message to show and posts nothing.

#include "core/Wiadomosc.h"
#include "tables/Terminale.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

struct RekordBramki;

// The two files, in the installation's notes folder.
QString SciezkaPlikuDoWyslania();
QString SciezkaNieWyslanychDanych();

// The critical message of a line that could not be appended to the send
// file, `powod` the file layer's reason.
Wiadomosc BladDopisaniaDoPlikuDoWyslania(const QString& powod);

// Appends one line, numer + litera + dane, to the send file (made when
// missing). False when it could not be written; `blad` then receives the
// critical message naming the file and the reason.
bool DopiszDoPlikuDoWyslania(const QString& numer, const QString& litera, const QString& dane,
                             std::optional<Wiadomosc>* blad = nullptr);

// --- The records' data ---

// The parameter record's data of a device in the given language base
// (1000 Polish, 2000 English, 3000 German). KAV: key count, locker count and
// power-failure alarm time as three digits each, "000", the language digit
// (Polish 0, English 2, German 1), the bolt time as at least two digits (not
// cut), the locker time cut to two, the time-window flag and, from version
// "57" on, the card activation flag. TROM: the first eight characters of
// Monitor (the door flags), "0000", the language digit (Polish 0, English 1,
// German 2), the bolt and locker times as for KAV, the time-window flag. Any
// other type: nothing.
QString DaneParametrow(const Urzadzenie& urzadzenie, int bazaJezyka);

// The data of time window `okno` (1..8): "0" + okno, start and end "hhmm".
QString DaneBramki(int okno, const RekordBramki& bramka);

// The character that names zone `strefa` (1..16) in a zone record: the code
// 48 + strefa ("1".."9", then ":" ";" "<" "=" ">" "?" "@").
QChar ZnakStrefy(int strefa);

// The data lines of zone `strefa` (1..16) with the zone string `strefaHex`
// (48 hexadecimal digits; missing or other characters count as 0, an empty
// string as a zone without positions) for a device of version `wersja`: one
// line from "52" on, six lines for zones 1..8 of older versions, none for
// their zones 9..16.
QStringList DaneStrefy(int strefa, const QString& strefaHex, const QString& wersja);

// Whether `linia` is a whole record by its layout: four digits, a record
// letter and as many characters of data as that letter's record has ("k"
// 10, "i" 6, "8" 3, "n" none, "m" 49). The parameter record ("B") and the
// zone record of older versions ("m", 34) have the length that the device's
// type and version give: `urzadzenie` is asked for the device (its number
// is the line's first four characters); one it does not give has no whole
// record of these.
bool RekordCaly(QStringView linia, const std::function<std::optional<Urzadzenie>()>& urzadzenie);

// --- A device's records ---

// Appends the parameter record of device `numer` as its row of Terminale
// reads now; a device without a row gets none. Nothing when it was appended
// (or there was none to append), else the message to show.
std::optional<Wiadomosc> WyslijParametryUrzadzenia(const QString& numer);

// Appends the eight time-window records of device `numer` (the time windows
// Bramki(1..8)), stopping at the first that fails. Nothing when all were
// appended, else the message to show.
std::optional<Wiadomosc> WyslijBramki(const QString& numer);

// Zone index `indeks` (0..15, zone indeks + 1) of a device: its records
// appended, what the device window's status line shows and, when a line
// failed, the message.
struct WynikWysylkiStrefy {
    std::optional<QString> komunikat;  // "0012 Wysyłam definicje stref ( 3 )"
    std::optional<Wiadomosc> blad;
};
// Appends the records of one zone of `urzadzenie` (its number, version and
// zone string). Zones 9..16 of a device numbered below 400 are skipped:
// nothing is shown, appended or flagged. Otherwise the zone's lines are
// appended (older versions have none for zones 9..16); when they all got
// there StrefyDoWyslania is raised, and ZmianaListyUrzadzen in any case.
WynikWysylkiStrefy WyslijStrefy(const Urzadzenie& urzadzenie, int indeks);

// --- The records given back ---

// Appends the lines of the returned file to the send file, in order, empty
// lines too, and takes the file away (link/NieWyslaneDane.cpp: renamed to a
// taken file and kept while the reader program may still write to it; what
// it writes there is appended by the next call). A last line without its
// line end goes along when it is a whole record (RekordCaly), else once the
// file has rested. Every line is appended once, also when a call stops at
// any point (a crash, a full disk), and no other record comes between the
// parts of one: the next append to the send file, or the next call,
// finishes its work first, also after the reader program took the send
// file meanwhile. Several copies of the program call it one after the
// other. No returned file: nothing to do. When the file can't be read
// nothing is appended and it stays. Nothing when all went well, else the
// message to show.
std::optional<Wiadomosc> PrzepiszNieWyslaneDane();
