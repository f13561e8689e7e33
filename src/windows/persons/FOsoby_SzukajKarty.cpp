// The persons window: the search of a person by a card read, and the owner
// of a card among the persons listed.
#include "persons/FOsoby.h"

#include "core/Czekaj.h"
#include "core/CzytnikInterfejsu.h"
#include "core/KartaZCzytnika.h"
#include "core/PodajTekst.h"
#include "core/ZnakiSterujace.h"
#include "db/Recordset.h"
#include "persons/FKarta.h"
#include "state/OdczytKarty.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"

using namespace ZnakiSterujace;

namespace {

constexpr int TekstZbliz = 33;          // "Proszę zbliżyć kartę do czytnika."
constexpr int TekstOdczytana = 36;      // "Karta została poprawnie odczytana."
constexpr int TekstBrakCzytnika = 39;   // "Brak czytnika."
constexpr int TekstInnySystem = 90;     // "Karta jest nie z tego systemu."
constexpr int PortUSB = 255;

QString ZPortem(int tekst, int port)
{
    return PodajTekst(tekst) + QStringLiteral(" (COM") + QString::number(port) + u')';
}

}  // namespace

// Like a reading, the search keeps the window and its grid disabled until it
// ends, so nothing else starts while it waits for the reader.
void FOsoby::SzukajKarty()
{
    odczytKarty().PrzerwijOdczyt = false;
    ZablokujOknoNaOdczyt(true);
    if (!ZapytajOPortCzytnika()) {
        ZablokujOknoNaOdczyt(false);
        return;
    }
    const int port = opcje().PortCzytnika;
    FKarta& okienko = platform::ui::form<FKarta>();
    okienko.PrzygotujOdczyt();
    if (port == PortUSB) {
        OdczytajKarteCzytnikiemUSB(0);
        okienko.hide();
        ZablokujOknoNaOdczyt(false);
        return;
    }
    CzytnikInterfejsu czytnik(PortCzytnikaKart(), okienko.WidokCzytnika());
    if (!czytnik.OtworzPort(port, opcje().PredkoscCzytnika)) {
        opcje().PortCzytnika = 0;
        okienko.hide();
        ZablokujOknoNaOdczyt(false);
        return;
    }
    try {
        if (czytnik.Wyslij(RamkaEot60604040, KomendaEscPytajnik1q).isEmpty()) {
            okienko.LKarta->setText(ZPortem(TekstBrakCzytnika, port));
            opcje().PortCzytnika = 0;
            okienko.UstawKolorTla(FKarta::KolorBledu);
        } else {
            okienko.LKarta->setText(QStringLiteral("Znajdź Kartę\r\n") + ZPortem(TekstZbliz, port));
            if (const std::optional<QString> pole = czytnik.CyklOdczytu())
                SzukajWlasciciela(czytnik, *pole);
        }
    } catch (const BladPortuCzytnika& blad) {
        opcje().PortCzytnika = 0;
        platform::ui::dialogs().messageBox(blad.opis(), platform::ui::MsgButtons::OK,
                                           platform::ui::MsgIcon::Critical);
    }
    czytnik.Zakoncz();
    okienko.hide();
    ZablokujOknoNaOdczyt(false);
}

// The card of the field read: its owner selected in the grid, or "Brak
// takiej Karty." for 2 s. A card of another system is reported and not
// looked up; the search takes no prefix.
void FOsoby::SzukajWlasciciela(CzytnikInterfejsu& czytnik, const QString& pole)
{
    const bool wul = opcje().OpcjaWUL == QLatin1String("WUL");
    const QString prefiksKarty = stanInstalacji().PrefiksKarty;
    const KartaZCzytnika karta = wul ? KartaWUL(pole, prefiksKarty)
                                     : PodzielPoleKarty(pole, opcje().DlugoscPrefiksuKarty);
    for (const QString& komenda : {KomendaEsc99q, KomendaEscRowne99q, KomendaEscPytajnik1q})
        czytnik.Wyslij(RamkaEot60604040, komenda);
    const bool swojPrefiks = karta.prefiks == prefiksKarty;
    FKarta& okienko = platform::ui::form<FKarta>();
    if (!wul)
        okienko.LKarta->setText(PodajTekst(TekstOdczytana)
                                + (swojPrefiks ? QString() : u'\r' + PodajTekst(TekstInnySystem)));
    czytnik.Wyslij(RamkaEot60604040, KomendaEsc1q);
    if (!swojPrefiks || odczytKarty().PobierzPrefiksZKarty)
        return;
    odczytKarty().TrwaOdczytKarty = true;
    if (!ZnajdzOsobePoKarcie(karta.numer)) {
        okienko.LKarta->setText(QStringLiteral("Brak takiej Karty.\r\n") + karta.numer);
        Czekaj(2.0);
    }
    odczytKarty().TrwaOdczytKarty = false;
}

bool FOsoby::ZnajdzOsobePoKarcie(const QString& Karta)
{
    DatOsoby->refresh();
    platform::db::Recordset& osoby = DatOsoby->recordset();
    if (!osoby.find(QStringLiteral("Karta"), Karta, 1)) {
        if (DatOsoby->recordCount() > 0)
            DatOsoby->setAbsolutePosition(1);
        return false;
    }
    DatOsoby->repositioned();
    QList<qlonglong> zaznaczone = DataGridOsob->selBookmarks();
    if (!zaznaczone.contains(osoby.bookmark()))
        zaznaczone << osoby.bookmark();
    DataGridOsob->setSelBookmarks(zaznaczone);
    return true;
}
