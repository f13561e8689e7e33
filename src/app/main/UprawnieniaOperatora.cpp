/*
 * Turns a login result into session state, a message and journal rows. The person ID alone decides
 * between success and failure; the rights text is reduced to a mask first and serves both the
 * session and the final check that hides the login window.
 */
#include "main/UprawnieniaOperatora.h"

#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "core/ZakonczenieProgramu.h"
#include "main/FWpiszKod.h"
#include "state/Sesja.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"

namespace U = Uprawnienie;

namespace {

void PrzywitajOperatora(long IdOsoby, const QString& Nazwa)
{
    platform::ui::dialogs().messageBox(PodajTekst(207) + QLatin1Char('\r') + Nazwa, platform::ui::MsgButtons::OK,
                                       platform::ui::MsgIcon::Information);
    ZapiszZdarzenieKonfiguracji(500, QString(), QStringLiteral("    "), OsobaDziennika{IdOsoby, QString()});
}

void OdrzucWpis()
{
    platform::ui::dialogs().messageBox(PodajTekst(208) + QLatin1Char('\r') + PodajTekst(209),
                                       platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Exclamation);
}

}  // namespace

void UstawUprawnieniaOperatora(const QString& Uprawnienia, long IdOsoby, const QString& Nazwa)
{
    const int maska = MaskaUprawnien(Uprawnienia);
    if (IdOsoby > 0) {
        sesja().zaloguj(IdOsoby, maska, Nazwa);
        PrzywitajOperatora(IdOsoby, Nazwa);
    } else {
        sesja().odrzucWpis();
        OdrzucWpis();
    }

    // Read after odrzucWpis, so the failure just made already counts: two earlier ones plus this
    // one reach 3.
    if (sesja().LicznikBlednychPinow() >= 3)
        ZapiszZdarzenieKonfiguracji(501, QString(), QStringLiteral("    "));

    // Every good login hides the login window anyway; the bit adds nothing.
    if (MaskaPozwala(maska, U::RejestracjaZdarzen))
        KrokBezBledow([] {
            // Asking form<FWpiszKod>() for a window that isn't loaded would load it just to hide
            // it, hence the check first.
            if (platform::ui::isFormLoaded<FWpiszKod>())
                platform::ui::form<FWpiszKod>().hide();
        });
}

void WylogujOperatora()
{
    sesja().wyloguj();
}
