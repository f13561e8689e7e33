// Taking over the configuration read back from the current device: the
// steps of link/OdbiorKonfiguracji decide and write, this file asks the
// operator and shows the progress. The persons grid stays hidden until the
// device's persons are rebuilt. Pending window events run after the status
// texts, so the timers keep ticking while the reader program waits, but not
// inside the take-over's transaction: the count of records is only painted.

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "link/OdbiorKonfiguracji.h"
#include "state/BiezaceUrzadzenie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/MousePointer.h"

#include <QCoreApplication>

using namespace platform::ui;

namespace {

constexpr int TekstPytanieOPinIKarte = 920;    // "Czy wprowadzić PIN i KARTĘ z urządzenia?"
constexpr int TekstWprowadzanieUprawnien = 377;  // "Trwa wprowadzanie uprawnień osób."
constexpr int TekstAnaliza = 338;              // "Analiza i zapis konfiguracji"
constexpr int TekstOdebrana = 324;             // "Konfiguracja odebrana poprawnie."
constexpr int TekstNieZapisano = 325;          // ... the number of records that failed
constexpr int TekstNieOdebrano = 327;          // "Konfiguracja nie została odebrana. ..." and the reason

}  // namespace

void FTerminale::OdbierzKonfiguracjeUrzadzenia()
{
    const bool wprowadzPinIKarte =
        dialogs().messageBox(PodajTekst(TekstPytanieOPinIKarte), MsgButtons::YesNo) == MsgResult::Yes;
    DGO->hide();
    Komunikat->setText(PodajTekst(TekstWprowadzanieUprawnien));
    QCoreApplication::processEvents();

    // The device is fixed now: a click in the list meanwhile changes nothing of the take-over.
    const KontekstKonfiguracji kontekst = KontekstBiezacegoUrzadzenia();
    if (const std::optional<KonfiguracjaUrzadzenia> konfiguracja = CzytajOdczytanaKonfiguracje(kontekst)) {
        const QString analiza = PodajTekst(TekstAnaliza);
        Komunikat->setText(analiza);
        QCoreApplication::processEvents();
        const WynikOdbioru wynik =
            OdbierzKonfiguracje(*konfiguracja, {kontekst, wprowadzPinIKarte}, [this, &analiza](int rekord) {
                Komunikat->setText(analiza + QStringLiteral(" - ") + QString::number(rekord));
                Komunikat->repaint();
            });
        if (biezaceUrzadzenie().Numer() == kontekst.numer && biezaceUrzadzenie().Typ() == IdTypuTROM)
            PokazStanUrzadzenia();
        PokazOsobyUrzadzenia(kontekst.numer);
        PokazOdbiorKonfiguracji(wynik);
    }
    DGO->show();
    setMousePointer(this, mousepointer::Default);
}

void FTerminale::PokazOdbiorKonfiguracji(const WynikOdbioru& wynik)
{
    QString blad;
    if (wynik.blad)
        blad = PodajTekst(TekstNieOdebrano) + *wynik.blad;
    else if (wynik.bledne > 0)
        blad = PodajTekst(TekstNieZapisano) + QString::number(wynik.bledne);
    if (blad.isEmpty()) {
        Komunikat->setText(PodajTekst(TekstOdebrana));
        return;
    }
    Komunikat->setText(blad);
    dialogs().messageBox(blad, MsgButtons::OK, MsgIcon::Critical);
}
