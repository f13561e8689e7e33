#include "devices/DodajUrzadzenie.h"

#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "devices/FNazwyKluczy.h"
#include "reguly/LiczbaZPoczatku.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Terminale.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"

using platform::ui::dialogs;
using platform::ui::MsgButtons;
using platform::ui::MsgIcon;

namespace {

// Journal code of a device added.
constexpr int kKodDodanoUrzadzenie = 524;

void pokazBlad(const QString& tekst)
{
    dialogs().messageBox(tekst, MsgButtons::OK, MsgIcon::Exclamation);
}

// Asks for the number; nothing when the operator gave none, a wrong one or
// one in use (each refusal shown).
std::optional<QString> zapytajONumer(const QString& slowoTypu)
{
    const QString odpowiedz =
        dialogs().inputBox(PodajTekst(15) + u' ' + slowoTypu, PodajTekst(16) + u' ' + slowoTypu, QStringLiteral("0000"));
    if (odpowiedz.isEmpty())
        return std::nullopt;

    const std::optional<QString> numer = NumerUrzadzeniaZOdpowiedzi(odpowiedz);
    if (!numer) {
        pokazBlad(PodajTekst(17));
        return std::nullopt;
    }
    if (CzyJestUrzadzenie(*numer)) {
        pokazBlad(PodajTekst(18) + *numer + PodajTekst(19));
        return std::nullopt;
    }
    return numer;
}

// Asks for the name (empty becomes one blank); nothing when it is longer
// than the column, which would make the insert fail.
std::optional<QString> zapytajONazwe()
{
    QString nazwa = dialogs().inputBox(PodajTekst(89), {}, QStringLiteral(" "));
    if (nazwa.isEmpty())
        nazwa = QStringLiteral(" ");
    if (nazwa.size() > DlugoscNazwyUrzadzenia) {
        pokazBlad(PodajTekst(88));
        return std::nullopt;
    }
    return nazwa;
}

// The configuration window on the new device: its activation reads the
// current device's row.
void pokazKonfiguracjeUrzadzenia()
{
    FNazwyKluczy& okno = platform::ui::form<FNazwyKluczy>();
    okno.show();
    okno.zOrderFront();
}

}  // namespace

std::optional<QString> NumerUrzadzeniaZOdpowiedzi(const QString& odpowiedz)
{
    const int numer = LiczbaZPoczatku(QStringView(odpowiedz).left(4));
    if (numer < 1 || numer == NumerSkrzynkiWymiany)
        return std::nullopt;
    return QStringLiteral("%1").arg(numer, 4, 10, QLatin1Char('0'));
}

bool DodajUrzadzenie(std::uint8_t typ, const QString& slowoTypu)
{
    const RodzajUrzadzenia* rodzaj = RodzajUrzadzeniaOIdTypu(typ);
    if (rodzaj == nullptr)
        return false;

    const std::optional<QString> numer = zapytajONumer(slowoTypu);
    if (!numer)
        return false;
    const std::optional<QString> nazwa = zapytajONazwe();
    if (!nazwa)
        return false;
    const Urzadzenie urzadzenie = NoweUrzadzenie(*rodzaj, slowoTypu, *numer, *nazwa);
    if (!WstawUrzadzenie(urzadzenie))
        return false;

    // The new device becomes the current one before the journal names it: the
    // configuration window and the journal work on it until the device list
    // selects another.
    biezaceUrzadzenie().wybierz(*numer, urzadzenie);

    zmianyDoWyslania().ZmianaListyUrzadzen = true;
    ZapiszZdarzenieKonfiguracji(kKodDodanoUrzadzenie, QString(), *numer);
    // The reader program learns of the device through "DODAJ"; the row is
    // not marked for sending.
    zmianyDoWyslania().ZmianaUrzadzen = true;

    pokazKonfiguracjeUrzadzenia();
    return true;
}
