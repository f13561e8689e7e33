// Loading the current device: when the device list selects a device, its row
// of Terminale becomes the current device's value (biezaceUrzadzenie()), which
// the rest of the program reads instead of the table, and the views of the
// device window that depend on the device follow.

#include "devices/FTerminale.h"

#include "rights/FDostepDoKlucza.h"
#include "state/BiezaceUrzadzenie.h"
#include "tables/Terminale.h"
#include "tables/WersjaUrzadzenia.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"

#include <QGroupBox>

void FTerminale::WyswietlDaneUrzadzenia()
{
    Frame1(1).hide();

    const QString numer = biezaceUrzadzenie().Numer();
    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(numer);
    if (!urzadzenie)
        return;  // no such device: the previous device's values stay
    biezaceUrzadzenie().wybierz(numer, urzadzenie);

    PolecenieUrzadzen(9).setEnabled(WersjaPonownyOdczytZdarzen(urzadzenie->WersjaDEP));

    switch (urzadzenie->Idtypu) {
    case IdTypuKAV:
        // A key depository without monitored positions gets an empty zone
        // 17 in its row as well, so that every reader finds a zone string there.
        if (urzadzenie->MonitorPusty)
            UzupelnijMonitor(numer);
        break;
    case IdTypuTROM:
        PokazStanUrzadzenia();
        break;
    default:
        break;
    }
    Frame1(2).setVisible(urzadzenie->Typ.trimmed() == QLatin1String("BEL"));
    // The name panel and the key list window follow the device while open.
    if (!FrameListaNazwKluczy->isHidden())
        WypelnijListeNazwamiKluczy();

    PokazOsobyUrzadzenia(numer);
    if (platform::ui::isFormLoaded<FDostepDoKlucza>() && platform::ui::form<FDostepDoKlucza>().isVisible())
        PokazListeNazw_Click();
}
