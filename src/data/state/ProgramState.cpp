/*
 * Resets the shared state objects in place, so references already taken to them stay valid, then
 * drops the platform overrides.
 */
#include "state/ProgramState.h"

#include "core/Bramki.h"
#include "core/Instalacja.h"
#include "net/HostName.h"
#include "print/Printer.h"
#include "serial/SerialPort.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/OdczytKarty.h"
#include "state/Opcje.h"
#include "state/OsobyTab.h"
#include "state/Sesja.h"
#include "state/StanCzytnika.h"
#include "state/StanEksportu.h"
#include "state/StanInstalacji.h"
#include "state/StanStref.h"
#include "state/ZmianyDoWyslania.h"
#include "time/Clock.h"
#include "ui/FormRegistry.h"
#include "ui/InterfaceLocale.h"
#include "ui/Twips.h"

void resetProgramState()
{
    // Windows go before the state: sesja().przywroc() below emits uprawnieniaZmienione, which
    // would make windows still open re-apply their controls halfway through the reset.
    platform::ui::resetAllForms();
    ResetujStanInstalacji();
    stanInstalacji() = StanInstalacji{};
    opcje() = Opcje{};
    // Sesja is a QObject and cannot be assigned a fresh value, so it resets its own fields.
    sesja().przywroc();
    biezaceUrzadzenie().przywroc();
    zmianyDoWyslania() = ZmianyDoWyslania{};
    stanCzytnika() = StanCzytnika{};
    odczytKarty() = OdczytKarty{};
    osobyTab().wyczysc();
    stanEksportu() = StanEksportu{};
    stanStref() = StanStref{};
    WyczyscBramki();
    platform::print::resetProgramPrinter();
    platform::serial::clearPortPaths();
    platform::time::useSystemClock();
    platform::net::clearLocalHostNameOverride();
    platform::ui::setScreenSizeOverride({});
    platform::ui::resetInterfaceLocale();
}
