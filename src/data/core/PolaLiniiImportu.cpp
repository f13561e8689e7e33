#include "core/PolaLiniiImportu.h"

#include "files/AnsiText.h"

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

// The closing quote of the quoted field that opens at `od`: the first
// double quote after it that is not doubled; nothing when it is never closed.
std::optional<qsizetype> Zamkniecie(QStringView tekst, qsizetype od)
{
    for (qsizetype i = od + 1; i < tekst.size(); ++i) {
        if (tekst[i] != Cudzyslow)
            continue;
        if (i + 1 < tekst.size() && tekst[i + 1] == Cudzyslow)
            ++i;
        else
            return i;
    }
    return std::nullopt;
}

// The quoted text from `od` (an opening quote) to its closing quote, and
// the closing quote's place; nothing when the quote is never closed.
std::optional<std::pair<QString, qsizetype>> WCudzyslowie(QStringView linia, qsizetype od)
{
    const std::optional<qsizetype> koniec = Zamkniecie(linia, od);
    if (!koniec)
        return std::nullopt;
    QString tekst = linia.mid(od + 1, *koniec - od - 1).toString();
    tekst.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return std::make_pair(tekst, *koniec);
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

int LiczbaKoncowLinii(QStringView tekst)
{
    int konce = 0;
    for (qsizetype i = 0; i < tekst.size();) {
        const qsizetype koniec = platform::files::lineEndAt(tekst, i);
        konce += koniec ? 1 : 0;
        i += koniec ? koniec : 1;
    }
    return konce;
}

// Where the quoted field that opens at `od` ends, as the lines of a file
// are parted: at its closing quote when it closes on its own line, or when
// it runs across line ends and closes before a separator, a line end or the
// end of the text; nothing otherwise (the quote is then a character).
std::optional<qsizetype> KoniecPolaWCudzyslowie(QStringView tekst, qsizetype od, QChar separator)
{
    const std::optional<qsizetype> koniec = Zamkniecie(tekst, od);
    if (!koniec || LiczbaKoncowLinii(tekst.mid(od, *koniec - od)) == 0)
        return koniec;
    const qsizetype po = *koniec + 1;
    if (po == tekst.size() || tekst[po] == separator || platform::files::lineEndAt(tekst, po))
        return koniec;
    return std::nullopt;
}

}  // namespace

QList<LiniaImportu> LinieImportu(QStringView tekst, QChar separator)
{
    QList<LiniaImportu> linie;
    qsizetype poczatek = 0;
    int numer = 1;
    int numerPoczatku = 1;
    bool poczatekPola = true;
    for (qsizetype i = 0; i < tekst.size();) {
        if (const qsizetype koniec = platform::files::lineEndAt(tekst, i)) {
            linie.append({tekst.mid(poczatek, i - poczatek).toString(), numerPoczatku, numer - numerPoczatku + 1});
            i += koniec;
            poczatek = i;
            numerPoczatku = ++numer;
            poczatekPola = true;
            continue;
        }
        if (poczatekPola && separator != Cudzyslow && tekst[i] == Cudzyslow) {
            if (const std::optional<qsizetype> koniec = KoniecPolaWCudzyslowie(tekst, i, separator)) {
                numer += LiczbaKoncowLinii(tekst.mid(i, *koniec - i));
                i = *koniec + 1;
                poczatekPola = false;
                continue;
            }
        }
        poczatekPola = tekst[i] == separator;
        ++i;
    }
    if (poczatek < tekst.size())
        linie.append({tekst.mid(poczatek).toString(), numerPoczatku, numer - numerPoczatku + 1});
    return linie;
}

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
    if (!pole.contains(separator) && !pole.contains(Cudzyslow) && !pole.contains(u'\r') && !pole.contains(u'\n'))
        return pole;
    QString cytat = pole;
    cytat.replace(Cudzyslow, QStringLiteral("\"\""));
    return Cudzyslow + cytat + Cudzyslow;
}
