#include "core/WartoscLiczbowa.h"

#include <QString>

#include <cmath>

namespace {

bool Pomijany(QChar znak)
{
    return znak == u' ' || znak == u'\t' || znak == u'\n' || znak == u'\r';
}

bool Cyfra(QChar znak)
{
    return znak >= u'0' && znak <= u'9';
}

}  // namespace

double WartoscLiczbowa(QStringView tekst)
{
    // The characters of the number, the skipped ones left out, in the form
    // QString::toDouble reads.
    QString liczba;
    enum class Czesc { Znak, Calkowita, Ulamek, ZnakWykladnika, Wykladnik } czesc = Czesc::Znak;
    bool saCyfry = false;
    bool saCyfryWykladnika = false;
    qsizetype koniecMantysy = 0;  // where the number ends when the exponent is left unfinished
    for (const QChar znak : tekst) {
        if (Pomijany(znak))
            continue;
        if (Cyfra(znak)) {
            liczba.append(znak);
            if (czesc == Czesc::Znak)
                czesc = Czesc::Calkowita;
            else if (czesc == Czesc::ZnakWykladnika)
                czesc = Czesc::Wykladnik;
            if (czesc == Czesc::Wykladnik)
                saCyfryWykladnika = true;
            else
                saCyfry = true;
            continue;
        }
        if ((znak == u'+' || znak == u'-') && (czesc == Czesc::Znak || czesc == Czesc::ZnakWykladnika)
            && (czesc == Czesc::Znak ? liczba.isEmpty() : liczba.back().toUpper() == u'E')) {
            liczba.append(znak);
            continue;
        }
        if (znak == u'.' && (czesc == Czesc::Znak || czesc == Czesc::Calkowita)) {
            liczba.append(znak);
            czesc = Czesc::Ulamek;
            continue;
        }
        const QChar wielka = znak.toUpper();
        if ((wielka == u'E' || wielka == u'D') && saCyfry
            && (czesc == Czesc::Calkowita || czesc == Czesc::Ulamek)) {
            koniecMantysy = liczba.size();
            liczba.append(u'E');
            czesc = Czesc::ZnakWykladnika;
            continue;
        }
        break;
    }
    if (!saCyfry)
        return 0;
    if ((czesc == Czesc::ZnakWykladnika || czesc == Czesc::Wykladnik) && !saCyfryWykladnika)
        liczba.truncate(koniecMantysy);
    // A number too large for a double reads as infinity, and stays above
    // every limit it is compared with.
    bool dobrze = false;
    const double wartosc = liczba.toDouble(&dobrze);
    return dobrze || std::isinf(wartosc) ? wartosc : 0;
}

double CalkowitaZTekstu(QStringView tekst)
{
    return std::nearbyint(WartoscLiczbowa(tekst));
}
