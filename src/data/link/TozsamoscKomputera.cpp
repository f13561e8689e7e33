/*
 * Compares the host name kept in a mailbox slot with this computer's own and builds a critical
 * message when they differ. A flag in stanCzytnika() limits that message to one per run.
 */
#include "link/TozsamoscKomputera.h"

#include "core/PodajTekst.h"
#include "link/Skrytki.h"
#include "net/HostName.h"
#include "state/StanCzytnika.h"

namespace {

constexpr int TekstInnyKomputer = 284;  // "Program KAV-KONFIG jest też uruchomiony na innym komputerze "
constexpr int TekstBladKopii = 285;     // "Może wystąpić błąd przy wykonywaniu kopii konfiguracji."

Wiadomosc OstrzezenieOInnymKomputerze(const QString& nazwa)
{
    return {PodajTekst(TekstInnyKomputer) + nazwa + QStringLiteral(".\r\n") + PodajTekst(TekstBladKopii),
            platform::ui::MsgIcon::Critical};
}

}  // namespace

bool ZapiszTozsamoscKomputera()
{
    return ZapiszSkrytke(SkrytkaKomputera, platform::net::localHostName());
}

std::optional<Wiadomosc> SprawdzTozsamoscKomputera()
{
    const QString nazwa = CzytajSkrytke(SkrytkaKomputera).trimmed();
    if (nazwa.isEmpty()) {
        // The write's result is not looked at: while the slot stays empty, the next check comes
        // here again.
        ZapiszTozsamoscKomputera();
        return std::nullopt;
    }
    if (stanCzytnika().InnyKonfiguratorOstrzezony || nazwa == platform::net::localHostName())
        return std::nullopt;
    stanCzytnika().InnyKonfiguratorOstrzezony = true;
    // nazwa was read before this write replaces the slot's text, so the message still names the
    // other computer.
    ZapiszTozsamoscKomputera();
    return OstrzezenieOInnymKomputerze(nazwa);
}
