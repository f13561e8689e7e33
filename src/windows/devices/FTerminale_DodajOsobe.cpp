// A person added to the current device from the person chooser (or the
// chosen person's devices shown), and the user limit of a device.

#include "devices/FTerminale.h"

#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "core/Wiadomosc.h"
#include "reguly/LimitOsob.h"
#include "state/BiezaceUrzadzenie.h"
#include "tables/OsobyWTerminalu.h"

#include <QComboBox>

namespace {

constexpr int TekstIdZaDuze = 339;           // "Do tego urządzenia nie można przypisać osoby z ID > 1000"
constexpr int TekstOsoba = 12;               // "Osoba: "
constexpr int TekstJuzWUrzadzeniu = 13;      // "już występuje w tym urządzeniu."
constexpr int TekstPrzekroczonoLimit = 470;  // "Przekroczono ilość użytkowników dla tego urządzenia."
constexpr int KodDopisanoOsobe = 503;        // "Dopisano osobę"

// Why person `osoba` can't be added to device `numer`, checked in this
// order: an ID the device doesn't take, a person in it already, a device
// full. Nothing: the person may be added.
std::optional<Wiadomosc> OdmowaDodania(const FTerminale::OsobaListy& osoba, const QString& numer)
{
    using platform::ui::MsgIcon;
    if (!UrzadzeniePrzyjmujeOsobe(numer, osoba.id))
        return Wiadomosc{PodajTekst(TekstIdZaDuze)};
    if (CzyOsobaWUrzadzeniu(osoba.id, numer))
        return Wiadomosc{PodajTekst(TekstOsoba) + osoba.nazwa + u'\n' + PodajTekst(TekstJuzWUrzadzeniu),
                         MsgIcon::Exclamation};
    if (FTerminale::CzyNieZaDuzoOsob(numer))
        return Wiadomosc{PodajTekst(TekstPrzekroczonoLimit)};
    return std::nullopt;
}

}  // namespace

bool FTerminale::CzyNieZaDuzoOsob(const QString& IdTerm)
{
    const std::optional<long> liczba = PoliczOsobyUrzadzenia(IdTerm);
    return liczba && LimitOsobOsiagniety(IdTerm, *liczba);
}

void FTerminale::DodajZnajdz()
{
    const OsobaListy osoba = WybranaOsobaListy();
    if (osoba.id <= 0)
        return;

    if (!ZnalezionoOsobe) {
        wybranaOsoba_ = osoba.id;
        PokazUrzadzeniaOsoby(osoba.id);
    } else if (const BiezaceUrzadzenie& urzadzenie = biezaceUrzadzenie();
               const std::optional<Wiadomosc> odmowa = OdmowaDodania(osoba, urzadzenie.Numer())) {
        Lista->hide();
        odmowa->pokaz();
    } else {
        Lista->hide();
        // A person listed without a name goes in under the ID.
        const QString nazwisko = osoba.nazwa.isEmpty() ? QString::number(osoba.id) : osoba.nazwa;
        const NowyWierszOsoby wiersz = NowyWiersz(PochodzenieWiersza::OknoUrzadzen, urzadzenie.Numer(),
                                                  urzadzenie.Typ(), urzadzenie.Nazwa(), osoba.id, nazwisko);
        // The grid and its count follow the announced change, also after
        // a refusal (the executor showed the database's reason).
        if (WstawNowyWiersz(wiersz))
            ZapiszZdarzenieKonfiguracji(KodDopisanoOsobe, QString(), urzadzenie.Numer(), OsobaDziennika{osoba.id, QString()});
    }
    ZakonczWyborOsoby();
}
