#include "link/SprawdzenieWysylki.h"

#include "core/PodajTekst.h"
#include "link/TaktStatusu.h"
#include "state/StanCzytnika.h"
#include "tables/Terminale.h"

namespace {

constexpr int TekstCzytnikWylaczony = 981;
constexpr int TekstBrakPolaczenia = 280;  // "Brak połączenia z urządzeniem - "
const QString WersjaBezZmian = QStringLiteral("35");

}  // namespace

std::optional<Wiadomosc> SprawdzWysylkeKonfiguracji(const QString& numer)
{
    using platform::ui::MsgIcon;
    if (!stanCzytnika().ProgramOdczytuAktywny)
        return Wiadomosc{PodajTekst(TekstCzytnikWylaczony), MsgIcon::Exclamation};
    if (BrakPolaczenia(StanPolaczenia(numer)))
        return Wiadomosc{PodajTekst(TekstBrakPolaczenia) + numer + QStringLiteral("."), MsgIcon::Exclamation};
    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(numer);
    if (urzadzenie && urzadzenie->WersjaDEP.trimmed() == WersjaBezZmian)
        return Wiadomosc{QStringLiteral("W tej wersji depozytora nie można wprowadzać zmian z programu."),
                         MsgIcon::Exclamation};
    return std::nullopt;
}
