#pragma once

// The steps of the status timer (the device window's TimerTerm, every 500 ms
// for the whole run) that read the mailbox and keep the program's state: the
// count of idle ticks and the program's end, the current device's connection
// row, the report settings another copy of the program posted, and the
// replies to "KONFIG" and "DODAJ". The window shows what they return.
//
// Every step leaves the state such that a tick running inside a message box
// of an earlier tick (the boxes keep timers running) does no step twice: a
// flag is lowered before the box that answers it is shown.

#include <QString>

#include <cstdint>
#include <optional>

struct UstawieniaRaportow;

// What the status timer keeps from tick to tick (the device window holds it).
struct StanTaktuStatusu {
    // Ticks with no operator identified; added up over the whole run, never reset.
    std::int16_t LicznikBezczynnosci = 0;
    int LicznikTaktow = 0;          // ticks since the last 30-tick check
    bool Mrugniecie = false;        // the blink phase; true on the first tick
    QString OstatnieUstawieniaRaportow;  // the report settings text looked at last
};

// Counts a tick. With no operator identified (before the first good login,
// after a failed entry; a logged-off operator is someone) the idle count
// grows, and at 60 such ticks in all (30 seconds) the program ends with its
// options saved. Then the blink phase turns, and the result tells whether the
// 30-tick checks (identity, heartbeat) are due: every 30th tick, the count
// then starting again.
bool PoliczTakt(StanTaktuStatusu& stan);

// Row 208 of device `numer`, its connection state as the reader program
// writes it; a missing row reads as a blank.
QString StanPolaczenia(const QString& numer);
// A connection state that says there is no connection ("*Brak*").
bool BrakPolaczenia(const QString& stan);

// The report settings of slot 004 when they changed since the text looked at
// last (kept in `ostatnie`; a text without a comma is never looked at): put
// into the options and returned for the window to show. A text whose fields
// don't convert is remembered as looked at and applies nothing.
std::optional<UstawieniaRaportow> NoweUstawieniaRaportow(QString& ostatnie);

// A changed set of devices counts as a device change to send: it raises
// ZmianaListyUrzadzen while ZmianaUrzadzen is up.
void UwzglednijZmianeUrzadzen();

// --- The reply to "KONFIG" (OdczytKonfiguracji) ---
enum class OdpowiedzKonfig {
    Czekam,  // no reply yet
    Blad,    // "ERR*": the read failed, the wait is over
    Gotowa,  // "OK*": the configuration file is there; the wait is over and
             // the operator is asked whether to take it over
};
struct KrokOdczytuKonfiguracji {
    QString komunikat;  // the status line
    OdpowiedzKonfig odpowiedz = OdpowiedzKonfig::Czekam;
};
// While a configuration read is awaited: a reader program found not alive
// ends the wait (texts 981 and 982), the slot is looked at all the same.
// Nothing when no read is awaited.
std::optional<KrokOdczytuKonfiguracji> OdczytKonfiguracji();
// The configuration read back from device `numer` that the operator did not
// take: its file is deleted.
void UsunOdczytanaKonfiguracje(const QString& numer);

// --- The reply to "DODAJ" (CzekamNaDodaj) ---
enum class OdpowiedzDodaj {
    NieCzeka,
    Czekam,
    OK,    // the wait is over
    Blad,  // "ERR*": the wait is over and ZmianaUrzadzen rises again, so the
           // next update command posts "DODAJ" once more
};
OdpowiedzDodaj SprawdzOdpowiedzDodaj();
