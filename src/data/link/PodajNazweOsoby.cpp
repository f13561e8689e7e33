/*
 * Turns a person's database row into texts fit to show, with a fallback wherever BezWartosci finds
 * the stored value unusable.
 */
#include "link/PodajNazweOsoby.h"

#include "core/PodajTekst.h"
#include "link/Skrytki.h"
#include "tables/Osoby.h"

#include <QVariant>

namespace {

constexpr int TekstUzytkownik = 5;  // "Użytkownik"

// A text from the database that holds no usable value: Null, blank, or the
// NUL-filled remains of a fixed-length field.
bool BezWartosci(const QVariant& wartosc)
{
    if (!wartosc.isValid())
        return true;
    const QString tekst = wartosc.toString();
    // Trimming doesn't remove NUL characters, so a NUL-filled field is not empty here and needs
    // the second test.
    return tekst.trimmed().isEmpty() || ZawieraDwaNule(tekst);
}

}  // namespace

bool ZawieraDwaNule(const QString& tekst)
{
    // A single NUL between other characters doesn't count.
    return tekst.contains(QString(2, QChar(0)));
}

QString NazwaUzytkownika(long idOsoby)
{
    return PodajTekst(TekstUzytkownik) + QStringLiteral(" (") + QString::number(idOsoby) + QLatin1Char(')');
}

NazwaOsoby PodajNazweOsoby(long idOsoby)
{
    const NazwiskoIDzial osoba = CzytajNazwiskoIDzial(idOsoby);
    NazwaOsoby wynik;
    // The blank is padded as well, so Firma has its full width even without a department; Nazwisko
    // is neither cut nor padded.
    wynik.Firma = TekstStalejDlugosci(BezWartosci(osoba.Nazwadzialu) ? QStringLiteral(" ")
                                                                      : osoba.Nazwadzialu.toString(),
                                      SzerokoscFirmyDoDziennika);
    wynik.Nazwisko = BezWartosci(osoba.NazwiskoImie) ? NazwaUzytkownika(idOsoby) : osoba.NazwiskoImie.toString();
    return wynik;
}
