/*
 * Turns the text typed for a device parameter into the text to show and store, and works out how
 * many lockers fit behind the keys. WartoscParametru limits each count on its own; the shared 192
 * positions are enforced separately by SchowkiObokKluczy.
 */
#include "core/ParametryUrzadzenia.h"

#include "link/StanKlucza.h"
#include "reguly/LiczbaZPoczatku.h"

#include <algorithm>

namespace {

constexpr int WszystkichPozycji = 192;
constexpr int DomyslnyRemotePort = 4001;

}  // namespace

int LiczbaWpisana(QStringView tekst)
{
    qsizetype i = 0;
    while (i < tekst.size() && tekst[i] == u' ')
        ++i;
    bool ujemna = false;
    if (i < tekst.size() && (tekst[i] == u'-' || tekst[i] == u'+')) {
        ujemna = tekst[i] == u'-';
        ++i;
    }
    // The sign is consumed above, so the minus is put back here: " -12" gives -12, which the
    // limits then raise.
    const int wartosc = LiczbaZPoczatku(tekst.mid(i));
    return ujemna ? -wartosc : wartosc;
}

QString WartoscParametru(int pole, QStringView tekst)
{
    using namespace PoleParametru;
    if (pole == Nazwa)
        return tekst.toString();
    const int v = LiczbaWpisana(tekst);
    switch (pole) {
    case IloscKluczy:
    case IloscSchowkow:
        return QString::number(std::clamp(v, 0, WszystkichPozycji));
    case CzasRygla:
        return QString::number(std::clamp(v, 1, 9));
    case CzasSchowka:
        return QString::number(std::clamp(v, 1, 99));
    case PortCom:
        // 0 or -3 becomes LAN, 300 becomes 255.
        return v <= 0 ? QString(PortLAN) : QString::number(std::min(v, 255));
    case RemotePort:
        return QString::number(v <= 0 ? DomyslnyRemotePort : v);
    case CzasAZAS:
        return QString::number(std::clamp(v, 0, 250));
    default:
        if (pole >= PierwszyOktet && pole <= OstatniOktet)
            return QString::number(std::clamp(v, 0, 255));
        // Fields with no limit here, such as Numer, come back as typed.
        return tekst.toString();
    }
}

int NajwiecejSchowkow(int iloscKluczy)
{
    // With 20 keys filling two blocks of 16, the first locker is 33, leaving 192 - 32 = 160.
    return std::max(WszystkichPozycji - (PierwszySchowek(iloscKluczy) - 1), 0);
}

int SchowkiObokKluczy(int iloscKluczy, int iloscSchowkow)
{
    return std::min(iloscSchowkow, NajwiecejSchowkow(iloscKluczy));
}
