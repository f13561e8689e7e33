// Who may take a key: the persons of the current device who may take a
// given key position, shown in the persons grid.

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "link/CzytajZapiszKlucz.h"
#include "reguly/LiczbaZPoczatku.h"
#include "state/BiezaceUrzadzenie.h"
#include "ui/Label.h"

namespace {

constexpr int TekstUprawnieniaDo = 52;  // "Uprawnienia do "
constexpr int TekstWUrzadzeniu = 53;    // "w urządzeniu "

}  // namespace

void FTerminale::PokazOsobyZDostepemDoKlucza(const QString& Stanowisko)
{
    const QString& numer = biezaceUrzadzenie().Numer();
    const int pozycja = LiczbaZPoczatku(Stanowisko);
    const QString nazwa = pozycja >= 1 && pozycja <= 255
        ? CzytajZapiszKlucz(numer, std::uint8_t(pozycja), TrybKlucza::Odczyt).wiersz.Nazwa.trimmed()
        : QString();
    // The persons themselves come with the access rights of a device.
    Komunikat->setText(PodajTekst(TekstUprawnieniaDo) + QStringLiteral("%1 ").arg(pozycja, 3, 10, QLatin1Char('0')) +
                       nazwa + QLatin1Char(' ') + PodajTekst(TekstWUrzadzeniu) + numer);
}
