#pragma once

// What the key view shows of one key depository, read from the rows the
// reader program keeps in klucze: the connection state (row 208), the alarm
// indicators (row 202) and the state of every key and locker position
// (rows 001..192), with the printout of the key states and the text shown
// over a position. The key view paints what this decides.

#include "core/Wiadomosc.h"
#include "link/CzytajZapiszKlucz.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Rows of a device that carry its state.
inline constexpr std::uint8_t WierszAlarmow = 202;    // alarm bits: first character's code - 48
inline constexpr std::uint8_t WierszPolaczenia = 208;  // connection state text, "*Brak*" when not connected

// The alarm indicators, one per bit of row 202 (bit i is indicator i):
// case tamper, power supply, a state without a label, configuration error,
// programming.
inline constexpr int LiczbaAlarmow = 5;
using AlarmyUrzadzenia = std::array<bool, LiczbaAlarmow>;

// The alarms of row 202's text: its first character "0".."O" is the mask
// 0..31. A missing or blank row, or any other first character, gives
// nothing: the state is unknown, and no alarm is shown that the device
// did not report.
std::optional<AlarmyUrzadzenia> RozpoznajAlarmy(const QString& txt);

// The connection state of row 208's text: the text trimmed, and whether it
// says the device is not connected ("Brak" in it, letter case as written).
struct PolaczenieUrzadzenia {
    QString komunikat;
    bool brak = false;
};
PolaczenieUrzadzenia RozpoznajPolaczenie(const QString& txt);

// Whether position `p` of a depository with `iloscKluczy` keys and
// `iloscSchowkow` lockers is shown: a key 1..iloscKluczy, or a locker in the
// rows after the key rows of 16 (PierwszySchowek .. + iloscSchowkow - 1);
// never outside 1..192.
bool PozycjaUrzadzenia(int p, int iloscKluczy, int iloscSchowkow);

// One position shown, as its row holds it.
struct PozycjaKlucza {
    int pozycja = 0;
    std::uint8_t NrKlucza = 0;  // the state code; empty, Null or not a byte: 0
    std::int16_t TypZD = 0;     // the event code, 100 more while marked
    QString TXT;                // the last event's text
    std::optional<QString> Nazwa;  // the position's name, nothing for Null
};

// Everything the key view shows of device `numer`.
struct StanKluczy {
    PolaczenieUrzadzenia polaczenie;
    std::optional<AlarmyUrzadzenia> alarmy;
    int pierwszySchowek = 1;  // where the lockers start (PierwszySchowek of the key count)
    QString wersja;           // the device's version code
    std::vector<PozycjaKlucza> pozycje;  // the positions shown, ascending
};

// Reads the state of device `numer`. A device that Terminale does not hold
// has no positions. A shown position whose NrKlucza is Null, blank or 0
// gets "0" stored there (unless the reader program wrote a code meanwhile).
StanKluczy CzytajStanKluczy(const QString& numer);

// The printed state of an event code (418 deposited, 419 taken, 395 time
// exceeded, 115 taken without rights, 175 failure), or an empty text.
QString TekstStanuKlucza(int typZD);

// The key-state printout of device `numer` printed at `teraz`: a header, then
// one line per position: TAB, the three-digit position, " - ", the name (20
// characters; ten blanks for Null), two blanks, the state (20 characters) and
// the event text, each line ending in CR LF.
QString TekstStanuKluczy(const QString& numer, const std::vector<PozycjaKlucza>& pozycje, const QDateTime& teraz);

// The text shown over a position whose row reads `wiersz`: its event text,
// " - " and its name while it holds a key event (codes 1, 2, 3, 7, 8, 12),
// else its name alone.
QString PodpowiedzKlucza(const WierszKlucza& wiersz);

// Marks position `pozycja` of device `numer` (its TypZD 100 higher) or takes
// the mark off, whichever it holds now. What it came to: whether the
// position is marked now, or the message when the row could not be written
// (the mark then stays as it was).
struct WynikOznaczenia {
    bool oznaczony = false;
    std::optional<Wiadomosc> blad;
};
WynikOznaczenia PrzelaczOznaczenieKlucza(const QString& numer, int pozycja);
