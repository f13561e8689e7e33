// The persons window: the position list over a slot of the devices grid,
// built from the device's keys, lockers, position names and zones; a choice
// is saved as the slot (ZapiszZmiany).
#include "persons/FOsoby.h"

#include "core/Czekaj.h"
#include "core/PodajTekst.h"
#include "link/CzytajZapiszKlucz.h"
#include "reguly/ListaStanowisk.h"
#include "tables/Terminale.h"
#include "ui/FlexGrid.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

using namespace platform::ui;

namespace {

constexpr int TekstUsun = 487;          // "   Usuń uprawnienie"
constexpr int TekstWszystko = 488;      // "  - WSZYSTKO"
constexpr int TekstDeponowanie = 489;   // "  - Tylko deponowanie"
constexpr int SzerokoscListy = 2500;    // twips
constexpr int KlawiszEsc = 27;
constexpr int PrzyciskPrawy = 2;
// Pause between hiding the grid and saving the choice.
constexpr double PrzerwaPoWyborze = 0.2;  // seconds

}  // namespace

void FOsoby::PodlaczListeStanowisk()
{
    connect(ListaWyboru, &QListWidget::itemDoubleClicked, this, [this] { ListaWyboru_DblClick(); });
    onEvents(ListaWyboru, [this](QEvent* zdarzenie) {
        if (zdarzenie->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(zdarzenie);
            ListaWyboru_KeyDown(vbKeyCode(k->key()), vbShift(k->modifiers()));
        } else if (zdarzenie->type() == QEvent::FocusOut) {
            // The list stays open when the focus goes only because another window became active or
            // a popup opened; any other loss of focus closes it.
            const Qt::FocusReason powod = static_cast<QFocusEvent*>(zdarzenie)->reason();
            if (powod != Qt::ActiveWindowFocusReason && powod != Qt::PopupFocusReason)
                ListaWyboru_LostFocus();
        }
        return false;
    });
    // Qt delivers mouse presses to the viewport of a list, while keys and focus changes come to
    // the list itself, hence the two handlers.
    onEvents(ListaWyboru->viewport(), [this](QEvent* zdarzenie) {
        if (zdarzenie->type() == QEvent::MouseButtonPress) {
            const auto* mysz = static_cast<QMouseEvent*>(zdarzenie);
            ListaWyboru_MouseDown(vbButton(mysz->button()), vbShift(mysz->modifiers()),
                                  float(pixelsToTwipsX(int(mysz->position().x()))),
                                  float(pixelsToTwipsY(int(mysz->position().y()))));
        }
        return false;
    });
}

// A device that can't be read lists no positions, and neither does one
// whose positions can't be read: the remove item and the codes 200..216
// are always there.
void FOsoby::WyborStanowiska(const QString& IdTerm, const QString& Kod)
{
    // These defaults, no counts and empty zones, stay in force when the device can't be read.
    NumeracjaStanowisk numeracja;
    StrefyUrzadzenia strefy;
    strefy.fill(QString());
    if (const std::optional<Urzadzenie> u = CzytajUrzadzenie(IdTerm)) {
        numeracja = {u->IloscKluczy, u->IloscSchowkow};
        // The device's first two zone entries are skipped: strefy[0] takes Strefa[2], strefy[1]
        // takes Strefa[3] and so on.
        for (std::size_t i = 0; i < strefy.size(); ++i)
            strefy[i] = u->Strefa[i + 2];
    }
    std::vector<StanowiskoNaLiscie> stanowiska;
    for (const WierszStanowiska& w : CzytajStanowiskaUrzadzenia(IdTerm).wiersze)
        stanowiska.push_back({w.NRST, w.Nazwa});
    const QStringList pozycje = PozycjeListyStanowiskOsoby(
        stanowiska, numeracja, strefy,
        {PodajTekst(TekstUsun), PodajTekst(TekstWszystko), PodajTekst(TekstDeponowanie)});

    // The list is reused for every slot, so the items of the previous one go first.
    ListaWyboru->clear();
    setWidthTwips(ListaWyboru, SzerokoscListy);
    ListaWyboru->show();
    ListaWyboru->addItems(pozycje);
    ListaWyboru->raise();
    ListaWyboru->setFocus();
    // A negative row means that the slot's code is not among the items. The selection is then
    // cleared as well, so that no position looks chosen.
    const int wybrana = PozycjaKoduNaLiscie(pozycje, Kod);
    ListaWyboru->setCurrentRow(wybrana);
    if (wybrana < 0)
        ListaWyboru->clearSelection();
}

// Hiding the list keeps its current row, which lasts until WyborStanowiska fills the list again,
// so the choice is still there when ZapiszZmiany runs. The grid is hidden during the save and
// shown again after it.
void FOsoby::ListaWyboru_DblClick()
{
    ListaWyboru->hide();
    FlexGridUprawnien->hide();
    Czekaj(PrzerwaPoWyborze);
    ZapiszZmiany();
    FlexGridUprawnien->show();
}

// Esc closes the list without calling ZapiszZmiany, so the slot stays as it was.
void FOsoby::ListaWyboru_KeyDown(int KeyCode, int)
{
    if (KeyCode == KlawiszEsc)
        ListaWyboru->hide();
}

// Also reached when another handler hides the focused list; hiding it again does nothing.
void FOsoby::ListaWyboru_LostFocus()
{
    ListaWyboru->hide();
}

// The right button cancels like Esc; other buttons are left to the list, where a double click
// makes the choice.
void FOsoby::ListaWyboru_MouseDown(int Button, int, float, float)
{
    if (Button == PrzyciskPrawy)
        ListaWyboru->hide();
}
