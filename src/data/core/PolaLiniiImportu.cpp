#include "core/PolaLiniiImportu.h"

#include <optional>
#include <utility>

namespace {

constexpr QChar Cudzyslow = u'"';

// One field from `od`: its text and where it ends (at a separator, or at
// the line's end for the rest).
struct Pole {
    QString tekst;
    qsizetype koniec = 0;
};

qsizetype DoSeparatora(QStringView linia, QChar separator, qsizetype od, bool doKonca)
{
    if (doKonca)
        return linia.size();
    const qsizetype i = linia.indexOf(separator, od);
    return i < 0 ? linia.size() : i;
}

// The quoted text from `od` (an opening quote) to its closing quote, and
// the closing quote's place; nothing when the quote is never closed.
std::optional<std::pair<QString, qsizetype>> WCudzyslowie(QStringView linia, qsizetype od)
{
    QString tekst;
    for (qsizetype i = od + 1; i < linia.size(); ++i) {
        if (linia[i] != Cudzyslow) {
            tekst += linia[i];
        } else if (i + 1 < linia.size() && linia[i + 1] == Cudzyslow) {
            tekst += Cudzyslow;
            ++i;
        } else {
            return std::make_pair(tekst, i);
        }
    }
    return std::nullopt;
}

Pole CzytajPole(QStringView linia, QChar separator, qsizetype od, bool doKonca)
{
    if (separator != Cudzyslow && od < linia.size() && linia[od] == Cudzyslow) {
        if (const auto cytat = WCudzyslowie(linia, od)) {
            const qsizetype koniec = DoSeparatora(linia, separator, cytat->second + 1, doKonca);
            return {cytat->first + linia.mid(cytat->second + 1, koniec - cytat->second - 1).toString(), koniec};
        }
    }
    const qsizetype koniec = DoSeparatora(linia, separator, od, doKonca);
    return {linia.mid(od, koniec - od).toString(), koniec};
}

}  // namespace

PolaLiniiImportu PodzielLinieImportu(QStringView linia, QChar separator, int ile)
{
    PolaLiniiImportu wynik;
    qsizetype od = 0;
    while (wynik.pola.size() < ile) {
        const Pole pole = CzytajPole(linia, separator, od, false);
        if (pole.koniec >= linia.size())
            break;  // no separator ends it: it is the rest
        wynik.pola << pole.tekst;
        od = pole.koniec + 1;
    }
    wynik.reszta = CzytajPole(linia, separator, od, true).tekst;
    return wynik;
}

QString PoleWCudzyslowie(const QString& pole, QChar separator)
{
    if (!pole.contains(separator) && !pole.contains(Cudzyslow))
        return pole;
    QString cytat = pole;
    cytat.replace(Cudzyslow, QStringLiteral("\"\""));
    return Cudzyslow + cytat + Cudzyslow;
}
