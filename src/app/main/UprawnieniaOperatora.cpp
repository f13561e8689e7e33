#include "main/UprawnieniaOperatora.h"

#include "core/Dziennik.h"
#include "main/FWpiszKod.h"
#include "state/Globals.h"
#include "main/MDI.h"
#include "core/PodajTekst.h"
#include "core/ZakonczenieProgramu.h"
#include "devices/FTerminale.h"
#include "events/FPrzeglad.h"
#include "persons/FOsoby.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using platform::ui::form;
namespace U = Uprawnienie;

namespace {

// One row of the rights table: the bit that enables a menu or control, and
// how to enable or disable it.
struct ElementUprawnien {
    int bit;
    std::function<void(bool)> wlacz;
};

// Everything that follows the operator's mask. Nothing else in the program
// reads the mask.
const std::vector<ElementUprawnien>& TabelaUprawnien()
{
    static const std::vector<ElementUprawnien> tabela = {
        {U::KonfiguracjaOsob, [](bool w) { form<MDI>().MenuOsoby->setEnabled(w); }},
        {U::KonfiguracjaOsob, [](bool w) { form<MDI>().MenuHarmonogram->setEnabled(w); }},
        {U::KonfiguracjaUrzadzen, [](bool w) { form<MDI>().MenuKonfiguracja->setEnabled(w); }},
        {U::KonfiguracjaUrzadzen, [](bool w) { form<MDI>().MenuOknaCzasowe->setEnabled(w); }},
        {U::KonfiguracjaUrzadzen, [](bool w) { form<MDI>().MenuKomunikat->setEnabled(w); }},
        {U::PrzegladZdarzen, [](bool w) { form<MDI>().MenuPrzeglad->setEnabled(w); }},
        {U::WydawanieKluczy, [](bool w) { form<MDI>().MenuRejestracja->setEnabled(w); }},
        {U::Dowolne, [](bool w) { form<MDI>().MenuNotatnik->setEnabled(w); }},
        {U::Dowolne, [](bool w) { form<MDI>().MenuJezyk->menuAction()->setEnabled(w); }},
        {U::Dowolne, [](bool w) { form<MDI>().MenuKoniec->setEnabled(w); }},
        {U::NadawanieUprawnien, [](bool w) { form<FOsoby>().WyborAkcji(3).setEnabled(w); }},
        {U::NadawanieUprawnien, [](bool w) { form<FOsoby>().WyborAkcji(6).setEnabled(w); }},
        {U::NadawanieUprawnien, [](bool w) { form<FOsoby>().ComAkcja(3).setEnabled(w); }},
        {U::NadawanieUprawnien, [](bool w) { form<FOsoby>().ComAkcja(6).setEnabled(w); }},
        {U::NadawanieUprawnien, [](bool w) { g().PrawoNadawaniaDostepu = w; }},
        {U::Wydruki, [](bool w) { form<FTerminale>().Przycisk(6).setEnabled(w); }},
        {U::Wydruki, [](bool w) { form<FPrzeglad>().ComPrint(1).setEnabled(w); }},
        {U::Wydruki, [](bool w) { form<FOsoby>().ComAkcja(8).setEnabled(w); }},
    };
    return tabela;
}

void Zapisz(int kod)
{
    ZapiszZdarzenieKonfiguracji(kod, QString(), QStringLiteral("    "));
}

void PrzywitajOperatora(long IdOsoby, const QString& Nazwa)
{
    g().LicznikBlednychPinow = 0;
    platform::ui::dialogs().messageBox(PodajTekst(207) + QLatin1Char('\r') + Nazwa, platform::ui::MsgButtons::OK,
                                       platform::ui::MsgIcon::Information);
    g().NazwiskoDoDziennika = Nazwa;
    g().NazwaOperatora = Nazwa;
    g().IdOperatoraDoDziennika = IdOsoby;
    g().IdOsobyDoDziennika = IdOsoby;
    Zapisz(500);
}

void OdrzucWpis()
{
    // One byte, as stored: past 255 it stays there, so every further failure
    // is still journaled.
    if (g().LicznikBlednychPinow < std::numeric_limits<std::uint8_t>::max())
        ++g().LicznikBlednychPinow;
    g().NazwaOperatora.clear();
    platform::ui::dialogs().messageBox(PodajTekst(208) + QLatin1Char('\r') + PodajTekst(209),
                                       platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Exclamation);
}

// Operator, mask and the person of the next journal row.
void UstawOperatora(int maska, long IdOsoby)
{
    g().UprawnieniaOperatora = maska;
    g().NazwiskoDoDziennika.clear();
    g().IdOsobyDoDziennika = 0;
    g().IdOperatora = IdOsoby;
    ZastosujUprawnienia(maska);
}

}  // namespace

bool MaskaPozwala(int maska, int bit)
{
    return bit == U::Dowolne ? maska > 0 : (maska & bit) != 0;
}

int MaskaUprawnien(const QString& Uprawnienia)
{
    static const QRegularExpression liczba(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch m = liczba.match(Uprawnienia);
    if (!m.hasMatch())
        return 0;
    const double wartosc = std::nearbyint(m.captured(1).toDouble());  // half to even
    if (!(wartosc > 0))
        return 0;
    return wartosc >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(wartosc);
}

void ZastosujUprawnienia(int maska)
{
    for (const ElementUprawnien& element : TabelaUprawnien())
        KrokBezBledow([&] { element.wlacz(MaskaPozwala(maska, element.bit)); });
}

void UstawUprawnieniaOperatora(const QString& Uprawnienia, long IdOsoby, const QString& Nazwa)
{
    const int maska = MaskaUprawnien(Uprawnienia);
    g().OperatorWylogowany = false;
    UstawOperatora(maska, IdOsoby);

    if (IdOsoby > 0)
        PrzywitajOperatora(IdOsoby, Nazwa);
    else
        OdrzucWpis();

    if (g().LicznikBlednychPinow >= 3)
        Zapisz(501);

    // Every good login hides the login window anyway; the bit adds nothing.
    if (MaskaPozwala(maska, U::RejestracjaZdarzen))
        KrokBezBledow([] {
            if (platform::ui::isFormLoaded<FWpiszKod>())
                platform::ui::form<FWpiszKod>().hide();
        });
}

void WylogujOperatora()
{
    g().OperatorWylogowany = true;
    UstawOperatora(0, IdWylogowanegoOperatora);
}
