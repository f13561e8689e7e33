#pragma once

// Whether the reader program KAV-READ is running. It rewrites the current date
// and time into mailbox slot 9999/007 while it runs; the reader program is
// alive while that heartbeat is young enough. stanCzytnika().ProgramOdczytuAktywny holds
// the result for every part that must not post commands to a stopped reader.
//
// The device window's status timer applies the rules: every 30 ticks
// SprawdzObecnoscCzytnika (after the identity check of TozsamoscKomputera.h),
// and every tick PokazStanCzytnika, whose result the window shows. The PIN
// login applies its own rule with SprawdzCzytnikPrzyLogowaniu.

#include "core/Wiadomosc.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Ages in thousandths of a day (1.0 is 86.4 seconds); an age strictly below
// the threshold passes.
inline constexpr double ProgCoTrzydziesciTaktow = 3.0;   // 259.2 s
inline constexpr double ProgPrzyWylaczonym = 0.1;        // 8.64 s, every tick while not alive
inline constexpr double ProgPrzyLogowaniu = 0.2;         // 17.28 s
// The age of an empty heartbeat, or of one that is no date and time.
inline constexpr double WiekPustegoZgloszenia = 4.0;

// The device window's icons: steady, and the alternate of the blinking.
inline constexpr int IkonaCzytnika = 111;
inline constexpr int IkonaCzytnikaMrugniecie = 108;

// The date and time a heartbeat text names, read as a wall-clock time (the
// returned value's time spec is UTC only to keep it free of daylight-saving
// shifts). Blanks around the text are ignored. Accepted, a date optionally
// followed by blanks and a time:
//   date: yyyy-MM-dd; the options' long and short date formats
//         (opcje().FormatDatyDlugiej, opcje().FormatDatyKrotkiej); dd-MM-yyyy,
//         dd.MM.yyyy, yyyy.MM.dd, yyyy/MM/dd, yy-MM-dd, dd-MM-yy, dd.MM.yy
//         (tried in this order; a two-digit year 00..29 is 2000..2029, 30..99 is
//         1930..1999)
//   time: h:mm:ss or h:mm (hours with one or two digits); none is midnight
// Anything else gives nothing.
std::optional<QDateTime> CzasZgloszenia(const QString& tekst);

// (teraz - heartbeat) x 1000 in days, teraz taken to the second; negative for
// a heartbeat in the future, which therefore passes every threshold;
// WiekPustegoZgloszenia when the text names no time.
double WiekZgloszenia(const QString& tekst, const QDateTime& teraz);

// The heartbeat as read from slot 007, with its age now.
struct ZgloszenieCzytnika {
    QString tekst;                   // the slot's text without surrounding blanks
    std::optional<QDateTime> czas;   // the time it names; none: an empty heartbeat
    double wiek = WiekPustegoZgloszenia;
    bool puste() const { return !czas; }
};
ZgloszenieCzytnika CzytajZgloszenieCzytnika();

// What the device window shows of the reader program after a step: the
// message first (when there is one), then each part that is set replaces the
// window's own (caption, icon, status label Komunikat); an unset one leaves
// it as it is. The steps decide and return it; the window shows it.
struct WidokCzytnika {
    std::optional<Wiadomosc> wiadomosc;
    std::optional<QString> tytul;
    std::optional<int> ikona;
    std::optional<QString> komunikat;
};

// Every 30 ticks: a heartbeat younger than 3.0 makes the reader program
// alive (message 286 when it was not) and puts it and the heartbeat into the
// caption; an older, empty or unreadable one makes a live reader program not
// alive, with message 981 and "od " the heartbeat. `komunikat` is the status
// label's text now (text 981 there becomes 286 when the reader comes alive).
WidokCzytnika SprawdzObecnoscCzytnika(const QString& komunikat);

// Every tick, after the 30-tick checks. Alive: the steady icon. Not alive: a
// heartbeat younger than 0.1 makes it alive (message 286); otherwise icon and
// caption blink by `mrugniecie` (the status timer's blink phase), showing
// "Brak danych - " and the current time for an empty heartbeat, or the last
// heartbeat with status text 981.
WidokCzytnika PokazStanCzytnika(bool mrugniecie, const QString& komunikat);

// The PIN login's look: true when the heartbeat is younger than 0.2, and then
// the reader program becomes alive. It never makes it not alive (that is the
// status timer's work). `zgloszenie`, when given, receives what was read, for
// the login's message.
bool SprawdzCzytnikPrzyLogowaniu(ZgloszenieCzytnika* zgloszenie = nullptr);

// What the device window shows after a good login: message 286 and the
// caption "Konfiguracja systemu." + 286 when the reader program is alive by
// the login's rule, else message 981 with "od " and the heartbeat, and the
// caption with text 291.
WidokCzytnika WidokCzytnikaPoLogowaniu();
