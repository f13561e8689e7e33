// The reader program's heartbeat text of mailbox slot 9999/007, as the
// liveness checks read it (CzasZgloszenia, WiekZgloszenia), under the date
// formats of Polish and of the other languages.
//
// Properties:
// - a time read is a valid wall-clock time, and its age is finite; a text
//   that names no time has the age of an empty heartbeat;
// - blanks around the text change nothing;
// - the time read, written in the reader program's own form, reads back the
//   same.

#include "link/ObecnoscCzytnika.h"
#include "state/Opcje.h"
#include "support/FuzzSupport.h"

#include <cmath>

namespace {

void sprawdz(const QString& tekst)
{
    const QDateTime teraz(QDate(2024, 5, 6), QTime(12, 0, 30));
    const std::optional<QDateTime> czas = CzasZgloszenia(tekst);
    const double wiek = WiekZgloszenia(tekst, teraz);
    kavfuzz::require(std::isfinite(wiek), "an age is finite", tekst);
    if (!czas) {
        kavfuzz::require(wiek == WiekPustegoZgloszenia, "a text naming no time is an empty heartbeat", tekst);
        return;
    }
    kavfuzz::require(czas->isValid() && czas->timeSpec() == Qt::UTC, "a time read is a valid wall-clock time", tekst);

    const std::optional<QDateTime> zOdstepami = CzasZgloszenia(QStringLiteral(" \t") + tekst + QStringLiteral("  "));
    kavfuzz::require(zOdstepami == czas, "blanks around a heartbeat change nothing", tekst);

    const QString formaCzytnika = czas->toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    kavfuzz::require(CzasZgloszenia(formaCzytnika) == czas, "a time in the reader program's form reads back",
                     tekst + QStringLiteral(" -> ") + formaCzytnika);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString tekst = kavfuzz::textOf(data, size);
    for (const int jezyk : {1, 2}) {
        opcje().FormatDatyDlugiej = jezyk == 1 ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd-MM-yyyy");
        opcje().FormatDatyKrotkiej = jezyk == 1 ? QStringLiteral("yy-MM-dd") : QStringLiteral("dd-MM-yy");
        sprawdz(tekst);
    }
    return 0;
}
