#include "core/Dziennik.h"

#include "core/PodajTekst.h"
#include "link/PodajNazweOsoby.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "tables/Dane.h"
#include "time/Clock.h"

namespace {

constexpr int KodZmianyNazwiska = 512;
constexpr int TekstBezOsoby = 480;  // "Wygenerowany automatycznie."

// Actions of the operator himself: the row names the logged-in operator.
bool CzynnoscOperatora(int kod)
{
    switch (kod) {
    case 514: case 517: case 519: case 520: case 521: case 523: case 524:
        return true;
    default:
        return false;
    }
}

// Actions on the device selected in the device window: the row names it.
bool CzynnoscNaUrzadzeniu(int kod)
{
    switch (kod) {
    case 503: case 508: case 509: case 510: case 511: case 514: case 517: case 523: case 524:
        return true;
    default:
        return false;
    }
}

// Name and firm of the person of the row.
NazwaOsoby OsobaWiersza(int kod, long id, const OsobaDziennika& osoba)
{
    if (id == 0)
        return {PodajTekst(TekstBezOsoby), QString()};
    NazwaOsoby nazwa = PodajNazweOsoby(id);
    if (kod == KodZmianyNazwiska)
        nazwa.Nazwisko = osoba.Nazwisko;
    return nazwa;
}

}  // namespace

void ZapiszZdarzenieKonfiguracji(int Kod, const QString& Opis, const QString& IdTerm, const OsobaDziennika& osoba)
{
    WierszZdarzenia wiersz;
    wiersz.Data = platform::time::now();
    wiersz.KodZd = Kod;
    wiersz.Typ = QStringLiteral("KON");
    wiersz.IdTerm = IdTerm;
    wiersz.Opis = (PodajTekst(Kod) + QLatin1Char(' ') + Opis).left(SzerokoscOpisuZdarzenia).trimmed();
    wiersz.IdOsoby = CzynnoscOperatora(Kod) ? sesja().IdOperatoraDoDziennika() : osoba.Id;
    wiersz.NazwaUrzadzenia = CzynnoscNaUrzadzeniu(Kod) ? biezaceUrzadzenie().Nazwa() : QStringLiteral("");

    const NazwaOsoby nazwa = OsobaWiersza(Kod, wiersz.IdOsoby, osoba);
    // A name the caller composed (old and new name of code 512) may be longer
    // than the column; it is cut rather than losing the row.
    wiersz.Nazwisko = ZawieraDwaNule(nazwa.Nazwisko) ? QStringLiteral(" ") : nazwa.Nazwisko;
    wiersz.Nazwisko.truncate(SzerokoscNazwiskaZdarzenia);
    wiersz.Firma = nazwa.Firma.trimmed();
    DopiszZdarzenie(wiersz);
}
