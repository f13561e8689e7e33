// Who may take a key: the persons of the current device who may take a
// given key position, marked in their rows and shown in the persons grid.

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "link/CzytajZapiszKlucz.h"
#include "link/DostepDoKlucza.h"
#include "reguly/LiczbaZPoczatku.h"
#include "state/BiezaceUrzadzenie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

#include <QCoreApplication>

namespace {

constexpr int TekstUprawnieniaDo = 52;  // "Uprawnienia do "
constexpr int TekstWUrzadzeniu = 53;    // "w urządzeniu "

}  // namespace

void FTerminale::PokazOsobyZDostepemDoKlucza(const QString& Stanowisko)
{
    DGO->hide();
    const QString numer = biezaceUrzadzenie().Numer();
    OznaczDostepDoKlucza(numer, biezaceUrzadzenie().Typ(), Stanowisko);

    const int pozycja = LiczbaZPoczatku(Stanowisko);
    const QString nazwa = pozycja >= 1 && pozycja <= OstatniaPozycja
        ? CzytajZapiszKlucz(numer, std::uint8_t(pozycja), TrybKlucza::Odczyt).wiersz.Nazwa.trimmed()
        : QString();
    Komunikat->setText(PodajTekst(TekstUprawnieniaDo) + u' ' + Stanowisko + QStringLiteral(" - ") + nazwa + u' ' +
                       PodajTekst(TekstWUrzadzeniu) + u' ' + numer + QStringLiteral(" - ") +
                       biezaceUrzadzenie().Nazwa());

    // The view of the device's persons kept for the operations on all its
    // rows stays: this view only narrows what is shown.
    PokazWidok(WidokOsob::ZDostepemDoKlucza(numer));
    DGO->show();
    QCoreApplication::processEvents();
}
