// The choice list ListBox over the persons grid: the access modes and the
// two time windows of a row, or one access mode for every shown row, and
// what a choice writes.

#include "devices/FTerminale.h"

#include "core/Bramki.h"
#include "core/Czekaj.h"
#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "db/Recordset.h"
#include "link/PoleceniaWysylki.h"
#include "reguly/ZmianyWiersza.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Osoby.h"
#include "tables/Terminale.h"
#include "tables/WersjaUrzadzenia.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/FlexGrid.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>

using platform::db::Recordset;
using namespace platform::ui;

namespace {

// What the list is open for (KolumnaWyboru).
constexpr int WyborTrybu = 3;
// Codes 3, 4 and 6 concern the current record of the grid, so their branches in ListBox_DblClick
// run only if there is one; code 103 goes through WypelnijKolumne and needs no current record.
constexpr int WyborZakresuI = 4;
constexpr int WyborZakresuII = 6;
constexpr int WyborTrybuWszystkich = 103;

constexpr int TekstPierwszegoTrybu = 1;  // texts 1..4: modes 0..3
constexpr int LiczbaTrybow = 4;
const QString TrybGSM = QStringLiteral("GSM");  // mode 4, external-key depositories
constexpr int TekstBezOgraniczen = 9;    // "Bez ograniczeń"
// A fixed height in rows for the time window list, whatever number of entries it gets; the mode
// list is as high as its own count.
constexpr int WierszeListyBramek = 10;
// "No window" is stored as two blanks, not as its text.
const QString BezBramki = QStringLiteral("  ");

constexpr int KodZmianaTrybu = 508;   // "Zmiana trybu dostępu"
constexpr int KodZmianaCzasu = 510;   // "Zmiana czasu dostepu"

constexpr int KlawiszEsc = 27;

}  // namespace

// The right button is watched on the viewport, because a QListWidget gets its mouse presses there
// and not on the widget itself.
void FTerminale::PodepnijListeWyboru()
{
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { ListBox_DblClick(); });
    onEvents(ListBox, [this](QEvent* zdarzenie) {
        if (zdarzenie->type() != QEvent::KeyPress)
            return false;
        const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
        ListBox_KeyDown(vbKeyCode(klawisz->key()), klawisz->modifiers());
        return klawisz->key() == Qt::Key_Escape;
    });
    onEvents(ListBox->viewport(), [this](QEvent* zdarzenie) {
        if (zdarzenie->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mysz = static_cast<QMouseEvent*>(zdarzenie);
        ListBox_MouseDown(mysz->button(), mysz->modifiers());
        return mysz->button() == Qt::RightButton;
    });
}

// An entry's position is the value stored in the row: ListBox_DblClick writes currentRow()
// straight into IdTrybu, IdBramki or IdBramkiB. Entries must therefore be added in the order of
// those values, with none left out or sorted. The values come from the current record of Baza,
// while Wiersz serves only to place the list, so the pressed row must already be the current
// record.
void FTerminale::OtworzListeWyboru(int Kolumna, int Wiersz)
{
    const Recordset& rs = Baza->recordset();
    ListBox->clear();
    int wybrany = 0;
    int wiersze = WierszeListyBramek;
    if (Kolumna == KolumnaTrybu) {
        KolumnaWyboru = WyborTrybu;
        const int tryby = LiczbaTrybowNaLiscie(rs.value(QStringLiteral("Typ")).toInt());
        // Mode i takes text 1 + i, so mode 2 shows text 3; a fifth entry, i = 4, has no such text
        // and shows GSM.
        for (int i = 0; i < tryby; ++i)
            ListBox->addItem(i < LiczbaTrybow ? PodajTekst(TekstPierwszegoTrybu + i) : TrybGSM);
        wybrany = rs.value(QStringLiteral("IdTrybu")).toInt();
        wiersze = tryby;
    } else {
        const bool drugie = Kolumna == KolumnaZakresuII;
        KolumnaWyboru = drugie ? WyborZakresuII : WyborZakresuI;
        ListBox->addItem(PodajTekst(TekstBezOgraniczen));
        // Counting starts at 1 because position 0 is already "no restrictions"; window 3 thus
        // stands at position 3.
        for (int okno = 1; okno <= LiczbaBramek; ++okno)
            ListBox->addItem(GodzinyBramki(okno));
        // The ninth entry is the row's own device's: in a person's view the
        // rows belong to other devices than the one selected in the list.
        const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(rs.value(QStringLiteral("IdTerm")).toString());
        // If the device can't be read, the type stored in the row decides, and card activation
        // counts as absent.
        const int rodzina = urzadzenie ? urzadzenie->Idtypu : rs.value(QStringLiteral("Typ")).toInt();
        const bool aktywacjaKart = urzadzenie && WersjaAktywacjaKart(KodWersji(urzadzenie->WersjaDEP));
        if (const std::optional<int> tekst = TekstDziewiatejBramki(rodzina, aktywacjaKart, drugie))
            ListBox->addItem(PodajTekst(*tekst));
        wybrany = rs.value(drugie ? QStringLiteral("IdBramkiB") : QStringLiteral("IdBramki")).toInt();
    }
    // A stored value without an entry is not preselected, such as mode 4 when just four modes are
    // listed (4 < 4 fails).
    if (wybrany >= 0 && wybrany < ListBox->count())
        ListBox->setCurrentRow(wybrany);

    // Over the pressed cell.
    PokazListeWyboru(DGO->x() + twipsToPixelsX(DGO->columnLeftTwips(Kolumna)),
                     DGO->y() + twipsToPixelsY(DGO->rowTopTwips(Wiersz)),
                     twipsToPixelsX(DGO->columnWidthTwips(Kolumna)), wiersze);
}

void FTerminale::PokazListeWyboru(int x, int y, int szerokosc, int wiersze)
{
    const int wiersz = DGO->verticalHeader()->defaultSectionSize();
    // The font has to be set before the texts are measured below, or the width would be worked out
    // for another font.
    ListBox->setFont(DGO->font());
    ListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A text wider than the column is not cut: the list grows instead.
    constexpr int Margines = 12;
    int najszerszy = 0;
    for (int i = 0; i < ListBox->count(); ++i) {
        // Each entry gets the height of a grid row, which the height calculated below relies on.
        ListBox->item(i)->setSizeHint(QSize(0, wiersz));
        najszerszy = std::max(najszerszy, ListBox->fontMetrics().horizontalAdvance(ListBox->item(i)->text()));
    }
    const int ramka = 2 * ListBox->frameWidth();
    // With rows of 30 pixels, five modes and a frame of 1 pixel, this gives 30 * 5 + 2 = 152.
    // Entries beyond that height are reached by scrolling.
    const int wysokosc = wiersz * wiersze + ramka;
    const int w = std::max(szerokosc, najszerszy + Margines + ramka);
    // The list is moved back inside the window: at x = 700 with w = 200 in a window 800 wide it
    // starts at 600. The outer max keeps its left and top edges visible even when the list is
    // larger than the window.
    ListBox->setGeometry(std::max(0, std::min(x, width() - w)), std::max(0, std::min(y, height() - wysokosc)), w,
                         wysokosc);
    ListBox->show();
    ListBox->raise();
    // Without the focus the list would not receive Esc.
    ListBox->setFocus();
}

// Writes the choice according to KolumnaWyboru. The pending-change mark and the journal entry
// follow only a write that succeeded; every path then closes the list and enables both grids
// again.
void FTerminale::ListBox_DblClick()
{
    // A click in the device list would change the current device, whose number the branch for all
    // rows puts in the journal.
    DGU->setEnabled(false);
    const int indeks = ListBox->currentRow();
    // The text is copied while the entry exists; with no current entry, item() would give a null
    // pointer.
    const QString tekst = indeks >= 0 ? ListBox->item(indeks)->text() : QString();
    const Recordset& rs = Baza->recordset();
    const bool wiersz = rs.isOpen() && !rs.bof() && !rs.eof();

    if (indeks < 0) {
        // Nothing chosen: nothing written.
    } else if (KolumnaWyboru == WyborTrybu && wiersz) {
        const long idOsoby = long(rs.value(QStringLiteral("IdOsoby")).toLongLong());
        const QString numer = rs.value(QStringLiteral("IdTerm")).toString();
        // The person's own flag as it is now, not as the card last showed it.
        const std::optional<DaneWizytowki> osoba = ZaladujDaneOsoby(idOsoby);
        // A person who could not be loaded counts as not active.
        const bool aktywny = AktywnyPoWyborzeTrybu(indeks, osoba && osoba->Aktywny,
                                                   KoniecPrawa(rs.value(QStringLiteral("DoKiedy"))),
                                                   platform::time::now().date());
        // The mode's number and its text are stored side by side in the row, so both change in the
        // same write.
        if (ZapiszBiezacyWiersz([&](Recordset& w) {
                w.setValue(QStringLiteral("IdTrybu"), indeks);
                w.setValue(QStringLiteral("TrybDostepu"), tekst);
                w.setValue(QStringLiteral("FL1"), true);
                w.setValue(QStringLiteral("DataUtworzenia"), QStringLiteral(" "));
                w.setValue(QStringLiteral("Aktywny"), aktywny);
            })) {
            zmianyDoWyslania().ZmianyOsobDoWyslania = true;
            ZapiszZdarzenieKonfiguracji(KodZmianaTrybu, tekst, numer, OsobaDziennika{idOsoby, QString()});
        }
    } else if ((KolumnaWyboru == WyborZakresuI || KolumnaWyboru == WyborZakresuII) && wiersz) {
        const bool drugie = KolumnaWyboru == WyborZakresuII;
        const long idOsoby = long(rs.value(QStringLiteral("IdOsoby")).toLongLong());
        const QString numer = rs.value(QStringLiteral("IdTerm")).toString();
        if (ZapiszBiezacyWiersz([&](Recordset& w) {
                // Only the chosen window changes: position 3 for the second one writes IdBramkiB =
                // 3 and that entry's text to OdDoGodzinyB, and the first window keeps its values.
                w.setValue(drugie ? QStringLiteral("IdBramkiB") : QStringLiteral("IdBramki"), indeks);
                w.setValue(drugie ? QStringLiteral("OdDoGodzinyB") : QStringLiteral("OdDoGodziny"),
                           indeks == 0 ? BezBramki : tekst);
                w.setValue(QStringLiteral("FL1"), true);
                w.setValue(QStringLiteral("DataUtworzenia"), QStringLiteral(" "));
            })) {
            ZglosOsobyDoWyslania(KodOsoby::PrawaLubWaznosc);
            // Both windows as saved.
            const QString okna = QLatin1Char(' ') + rs.value(QStringLiteral("OdDoGodziny")).toString() +
                                 QStringLiteral(", ") + rs.value(QStringLiteral("OdDoGodzinyB")).toString();
            ZapiszZdarzenieKonfiguracji(KodZmianaCzasu, okna, numer, OsobaDziennika{idOsoby, QString()});
        }
    } else if (KolumnaWyboru == WyborTrybuWszystkich) {
        // Hidden ahead of the common hide below, since WypelnijKolumne changes the rows and
        // reloads the grid under the list.
        ListBox->hide();
        if (WypelnijKolumne(indeks, tekst)) {
            zmianyDoWyslania().ZmianyOsobDoWyslania = true;
            // One row for all, naming the operator who chose.
            ZapiszZdarzenieKonfiguracji(KodZmianaTrybu, QLatin1Char(' ') + tekst, biezaceUrzadzenie().Numer(),
                                        OsobaDziennika{sesja().IdOperatoraDoDziennika(), QString()});
        }
    }

    ListBox->hide();
    // The trailing click of the double click must not reach the grid beneath.
    Czekaj(0.5);
    // Enabled only after the wait; earlier, the trailing click could still land in a grid.
    DGO->setEnabled(true);
    DGU->setEnabled(true);
}

// Esc cancels: the list closes with nothing written, and the persons grid can be used again.
void FTerminale::ListBox_KeyDown(int KeyCode, Qt::KeyboardModifiers /*Shift*/)
{
    if (KeyCode != KlawiszEsc)
        return;
    ListBox->hide();
    DGO->setEnabled(true);
}

// The right button cancels in the same way as Esc.
void FTerminale::ListBox_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers /*Shift*/)
{
    if (Button != Qt::RightButton)
        return;
    ListBox->hide();
    DGO->setEnabled(true);
}

// Sets one mode for the rows of the view Widok, then loads that view again so the grid shows what
// is stored. The reload happens even when nothing was changed; the result tells the caller whether
// there is something to send and journal.
bool FTerminale::WypelnijKolumne(int IdTrybu, const QString& Tryb)
{
    const bool zmieniono = UstawTrybWierszyWidoku(Widok, IdTrybu, Tryb);
    PokazWidok(Widok);
    return zmieniono;
}
