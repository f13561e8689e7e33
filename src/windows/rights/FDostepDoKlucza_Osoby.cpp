// The key list window's persons: those who may take the key of a clicked
// position, the keys and persons of a clicked zone, and the removal of a
// listed person's right to the position.

#include "rights/FDostepDoKlucza.h"

#include "core/PodajTekst.h"
#include "link/CzytajZapiszKlucz.h"
#include "link/DostepDoKlucza.h"
#include "reguly/DostepDoKlucza.h"
#include "reguly/LiczbaZPoczatku.h"
#include "reguly/NumeracjaStanowisk.h"
#include "reguly/Strefy.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/OsobyWTerminalu.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

using namespace platform::ui;

namespace {

// Lengths in twips.
constexpr int SzerokoscListy = 10000;
constexpr int RozmiarCzcionkiListy = 8;  // points
constexpr int OdstepListy = 200;         // between the grid and the list
constexpr int SkrocenieListy = 500;      // the list is this much lower than the grid
constexpr int OdstepPodPodpisem = 20;
constexpr int OdstepUsun = 50;
constexpr int MarginesOkna = 300;

constexpr int TekstNieDotyczyTROM = 59;  // "Dostęp do stanowisk nie dotyczy TROM."
constexpr int TekstZmienNaKAV = 60;      // "Proszę zmienić urządzenie na KAV."

// Each line carries its person as item data, so the click handler never has to parse the shown
// text.
constexpr int RolaSlotow = Qt::UserRole;
constexpr int RolaOsoby = Qt::UserRole + 1;

// The item is built with the list as its parent, so the list owns it and ListaOsob->clear() frees
// it. Both data roles must be set here, because ListaOsob_Click reads them back.
void DodajLinie(QListWidget& lista, const OsobaUprawniona& osoba)
{
    auto* linia = new QListWidgetItem(LiniaOsobyUprawnionej(osoba.IdOsoby, osoba.Nazwisko, osoba.ST), &lista);
    QStringList sloty;
    for (const QString& slot : osoba.ST)
        sloty << TekstSlotuLinii(slot);
    linia->setData(RolaSlotow, sloty);
    linia->setData(RolaOsoby, qlonglong(osoba.IdOsoby));
}

}  // namespace

// The order of the steps matters, as each placement reads the one before: the list's width sets
// the label's, the grid's right edge sets the list's left, the label's bottom sets the list's top,
// and the button goes under the list's final height.
void FDostepDoKlucza::PrzygotujPanelOsob(const QString& podpis)
{
    ListaOsob->clear();
    QFont czcionka = ListaOsob->font();
    czcionka.setPointSize(RozmiarCzcionkiListy);
    ListaOsob->setFont(czcionka);
    setWidthTwips(ListaOsob, SzerokoscListy);
    setWidthTwips(Label2, widthTwips(ListaOsob));
    setLeftTwips(ListaOsob, leftTwips(GridKl) + widthTwips(GridKl) + OdstepListy);
    setLeftTwips(Label2, leftTwips(ListaOsob));
    // The floor of 0 matters for a grid lower than 500 twips: a height of 300 would otherwise give
    // -200.
    setHeightTwips(ListaOsob, std::max(heightTwips(GridKl) - SkrocenieListy, 0));
    setTopTwips(Label2, topTwips(GridKl));
    setTopTwips(ListaOsob, topTwips(Label2) + heightTwips(Label2) + OdstepPodPodpisem);
    moveTwips(UsunKlucz, leftTwips(ListaOsob), topTwips(ListaOsob) + heightTwips(ListaOsob) + OdstepUsun);
    ListaOsob->show();
    Label2->setText(podpis);
    setWidthTwips(this, leftTwips(ListaOsob) + widthTwips(ListaOsob) + MarginesOkna);
    Label2->show();
    // The emptied list has no chosen person, so the button stays away until ListaOsob_Click shows
    // it again.
    UsunKlucz->hide();
}

void FDostepDoKlucza::GridKl_Click()
{
    const int r = GridKl->row();
    // A click on the header, or with no current row, lists nothing and leaves the panel as it was.
    if (!urzadzenie_ || r < GridKl->fixedRows() || r >= GridKl->rows())
        return;
    GridKl->setColSel(2);
    OsobyUprawnioneDoStanowiska(LiczbaZPoczatku(GridKl->textMatrix(r, 0)), GridKl->textMatrix(r, 1));
}

void FDostepDoKlucza::OsobyUprawnioneDoStanowiska(int pozycja, const QString& nazwa)
{
    PrzygotujPanelOsob(QStringLiteral("Osoby uprawnione do stanowiska nr ") + QString::number(pozycja) +
                       QStringLiteral(" - ") + nazwa);
    // UsunKlucz_Click takes its position from here, as the lines hold only the person and the
    // slots.
    WybraneStanowisko = pozycja;
    // The leading `::` is needed: inside the class the member of the same name hides the free
    // function that reads the persons.
    for (const OsobaUprawniona& osoba :
         ::OsobyUprawnioneDoStanowiska(urzadzenie_->Numer, urzadzenie_->Idtypu, pozycja))
        DodajLinie(*ListaOsob, osoba);
}

void FDostepDoKlucza::STR_Click(int Index)
{
    if (urzadzenie_)
        OsobyUprawnioneDoStrefy(STR(Index).text());
}

// Refills the grid with the zone's rows, picked from a fresh read of the device's key rows, and
// then lists the persons. Callers must make sure a device is set, since urzadzenie_ is used
// unchecked.
void FDostepDoKlucza::OsobyUprawnioneDoStrefy(const QString& kod)
{
    const Urzadzenie& u = *urzadzenie_;
    PrzygotujPanelOsob(QStringLiteral("Osoby uprawnione do strefy nr ") + kod + u'.');
    setWindowTitle(QStringLiteral("Wykaz kluczy ze strefy ") + kod + QStringLiteral(" w KAV nr ") + u.Numer + u'.');

    // The grid shows this zone's keys alone, none when the device has no
    // key rows.
    const std::vector<WierszPozycjiKlucza> wiersze =
        CzytajKluczeISchowki(u.Numer, NumeracjaStanowisk{u.IloscKluczy, u.IloscSchowkow}).value_or(
            std::vector<WierszPozycjiKlucza>{});
    WyczyscSiatke();
    const int strefa = StrefaKodu(kod);
    // The conditional yields a temporary in both cases, and binding it to the const reference
    // keeps it alive to the end of the method.
    const QString& kodStrefy = strefa >= 1 ? u.Strefa[std::size_t(strefa)] : QString();
    if (!wiersze.empty() && StrefaZdefiniowana(kodStrefy)) {
        const MapaStrefy mapa = OdczytajStrefe(kodStrefy);
        // Positions count from 1 and the map's bits from 0, so position 5 is tested as bit 4. Rows
        // are added in position order whatever the order of the read, and a position of the zone
        // without a key row is skipped.
        for (int p = 1; p <= PozycjeStrefy; ++p) {
            if (!mapa.test(std::size_t(p - 1)))
                continue;
            const QString nrst = KodTrzyCyfry(p);
            const auto wiersz = std::find_if(wiersze.begin(), wiersze.end(), [&](const WierszPozycjiKlucza& w) {
                return w.NRST == nrst;
            });
            if (wiersz != wiersze.end())
                DodajWierszKlucza(*wiersz);
        }
    }
    // WyczyscSiatke left the grid hidden. It comes back for a defined zone, and as a bare header
    // when the device has no key rows; with key rows but an undefined zone it stays hidden.
    if (wiersze.empty() || StrefaZdefiniowana(kodStrefy))
        GridKl->show();

    for (const OsobaUprawniona& osoba : ::OsobyUprawnioneDoStrefy(u.Numer, u.Idtypu, kod))
        DodajLinie(*ListaOsob, osoba);
}

void FDostepDoKlucza::ListaOsob_Click()
{
    const QListWidgetItem* linia = ListaOsob->currentItem();
    if (!linia)
        return;
    IdOsobyWybranej = long(linia->data(RolaOsoby).toLongLong());
    const QStringList sloty = linia->data(RolaSlotow).toStringList();
    // All the slots are written, those without a stored text as empty, so nothing of the person
    // chosen before stays behind.
    for (std::size_t i = 0; i < SlotyOsobyWybranej.size(); ++i)
        SlotyOsobyWybranej[i] = int(i) < sloty.size() ? sloty[int(i)] : QString();
    UsunKlucz->show();
}

// Works in three stages: the new slots are worked out in memory, saved for the person, and only
// then does the line leave the list. Every early return comes before the line is removed, so the
// list keeps showing a person whose slots were not saved.
void FDostepDoKlucza::UsunKlucz_Click()
{
    QListWidgetItem* linia = ListaOsob->currentItem();
    // WybraneStanowisko is 0 until a position has been listed; there is then no right to take
    // away.
    if (!urzadzenie_ || !linia || WybraneStanowisko < 1)
        return;
    ListaOsob_Click();  // the line chosen now, however it was reached
    // The device as it is now: its family and zones may have changed since the fill.
    const QString numer = urzadzenie_->Numer;
    const Urzadzenie teraz = CzytajUrzadzenie(numer).value_or(*urzadzenie_);
    // Nothing is stored by this call. It gets the codes of the zones that hold the position along
    // with the person's slots, and its result says whether there are new slots to save.
    const UsuniecieUprawnienia usuniecie =
        UsunUprawnienieDoStanowiska(teraz.Idtypu, SlotyOsobyWybranej,
                                    KodyStrefZPozycja(StrefyZUrzadzenia(teraz), WybraneStanowisko),
                                    WybraneStanowisko);
    switch (usuniecie.wynik) {
    case UsuniecieUprawnienia::Wynik::NieDotyczy:
        dialogs().messageBox(PodajTekst(TekstNieDotyczyTROM) + u'\r' + PodajTekst(TekstZmienNaKAV), MsgButtons::OK,
                             MsgIcon::Exclamation);
        return;
    case UsuniecieUprawnienia::Wynik::BrakMiejsca:
        dialogs().messageBox(QStringLiteral("Wszystkie pola ST1-ST8 są zajęte. Uprawnienia nie zmieniono."),
                             MsgButtons::OK, MsgIcon::Exclamation);
        return;
    case UsuniecieUprawnienia::Wynik::Zmiana:
        break;
    }
    if (!ZapiszSlotyOsoby(numer, IdOsobyWybranej, usuniecie.sloty))
        return;  // the line stays; the executor showed why
    // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
    delete linia;
    // Set only after a successful save, so a refused or failed removal does not mark the persons
    // as changed.
    zmianyDoWyslania().ZmianyOsobDoWyslania = true;
}
