#include "link/TozsamoscKomputera.h"

#include "state/Globals.h"
#include "core/PodajTekst.h"
#include "link/Skrytki.h"
#include "net/HostName.h"
#include "ui/DialogService.h"

namespace {

constexpr int TekstInnyKomputer = 284;  // "Program KAV-KONFIG jest też uruchomiony na innym komputerze "
constexpr int TekstBladKopii = 285;     // "Może wystąpić błąd przy wykonywaniu kopii konfiguracji."

void OstrzezOInnymKomputerze(const QString& nazwa)
{
    platform::ui::dialogs().messageBox(PodajTekst(TekstInnyKomputer) + nazwa + QStringLiteral(".\r\n") +
                                           PodajTekst(TekstBladKopii),
                                       platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Critical);
}

}  // namespace

bool ZapiszTozsamoscKomputera()
{
    return ZapiszSkrytke(SkrytkaKomputera, platform::net::localHostName());
}

void SprawdzTozsamoscKomputera()
{
    const QString nazwa = CzytajSkrytke(SkrytkaKomputera).trimmed();
    if (nazwa.isEmpty()) {
        ZapiszTozsamoscKomputera();
        return;
    }
    if (g().InnyKonfiguratorOstrzezony || nazwa == platform::net::localHostName())
        return;
    // Raised before the message: a check that runs while the message is open
    // (the timer goes on) must not warn a second time.
    g().InnyKonfiguratorOstrzezony = true;
    OstrzezOInnymKomputerze(nazwa);
    ZapiszTozsamoscKomputera();
}
