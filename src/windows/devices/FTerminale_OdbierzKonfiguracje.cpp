// Taking over the configuration read back from the current device: the
// steps of link/OdbiorKonfiguracji decide and write, this file asks the
// operator and shows the progress. The persons grid stays hidden until the
// device's persons are rebuilt; pending window events run after each status
// text, so the timers keep ticking while the reader program waits.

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
    if (const std::optional<QString> bufor = PrzyjmijKonfiguracjeUrzadzenia(kontekst)) {
        if (biezaceUrzadzenie().Numer() == kontekst.numer && biezaceUrzadzenie().Typ() == IdTypuTROM)
            PokazStanUrzadzenia();
        OdbierzOsobyKonfiguracji(*bufor, kontekst, wprowadzPinIKarte);
    }
    DGO->show();
    setMousePointer(this, mousepointer::Default);
}

void FTerminale::OdbierzOsobyKonfiguracji(const QString& bufor, const KontekstKonfiguracji& kontekst,
                                          bool wprowadzPinIKarte)
{
    const QString analiza = PodajTekst(TekstAnaliza);
    Komunikat->setText(analiza);
    QCoreApplication::processEvents();

    const WynikOdbioruOsob wynik = ZapiszOsobyKonfiguracji(bufor, {kontekst, wprowadzPinIKarte}, [this, &analiza](int rekord) {
        Komunikat->setText(analiza + QStringLiteral(" - ") + QString::number(rekord));
        QCoreApplication::processEvents();
    });

    PokazOsobyUrzadzenia(kontekst.numer);
    if (wynik.bledne == 0) {
        Komunikat->setText(PodajTekst(TekstOdebrana));
        return;
    }
    const QString blad = PodajTekst(TekstNieZapisano) + QString::number(wynik.bledne);
    Komunikat->setText(blad);
    dialogs().messageBox(blad, MsgButtons::OK, MsgIcon::Critical);
}
