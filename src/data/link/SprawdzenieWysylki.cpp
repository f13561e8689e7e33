/*
 * Decides whether a configuration may go to a device and returns the first refusal met. A refusal
 * is known only by its text, so the two tests at the end compare it with the same PodajTekst
 * entries it was built from; a change to how a refusal is worded must be made in its test too.
 */
#include "link/SprawdzenieWysylki.h"

#include "core/PodajTekst.h"
#include "link/CzytajZapiszKlucz.h"
#include "state/StanCzytnika.h"

namespace {

// The device row the reader program keeps the connection state in.
constexpr std::uint8_t WierszPolaczenia = 208;
// A depository of this version takes no configuration from this program.
const QString WersjaBezZmian = QStringLiteral("35");

QString TekstBrakuPolaczenia(const QString& numer)
{
    return PodajTekst(280) + numer + u'.';
}

}  // namespace

std::optional<Wiadomosc> SprawdzWysylkeKonfiguracji(const QString& numer, const QString& wersja,
                                                    bool sprawdzWersje)
{
    if (!stanCzytnika().ProgramOdczytuAktywny)
        return Wiadomosc{PodajTekst(981)};
    const QString stan = CzytajZapiszKlucz(numer, WierszPolaczenia, TrybKlucza::Odczyt).wiersz.TXT;
    if (stan.contains(QStringLiteral("Brak")))
        return Wiadomosc{TekstBrakuPolaczenia(numer)};
    if (sprawdzWersje && wersja == WersjaBezZmian)
        return Wiadomosc{QStringLiteral("W tej wersji depozytora nie można wprowadzać zmian z programu.")};
    return std::nullopt;
}

bool OdmowaBrakPolaczenia(const Wiadomosc& odmowa)
{
    // Only the beginning is compared, because the device number and a full stop follow text 280.
    return odmowa.tekst.startsWith(PodajTekst(280));
}

bool OdmowaCzytnikWylaczony(const Wiadomosc& odmowa)
{
    return odmowa.tekst == PodajTekst(981);
}
