// The persons window: the validity dates and their calendar.
#include "persons/FOsoby.h"

#include "core/Czekaj.h"
#include "core/PodajTekst.h"
#include "core/WaznoscOsoby.h"
#include "db/Recordset.h"
#include "link/ZmianyOsoby.h"
#include "state/ZmianyDoWyslania.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>

using platform::db::Recordset;
using namespace platform::ui;

namespace {

const QString OdKiedy = QStringLiteral("OdKiedy");
const QString DoKiedy = QStringLiteral("DoKiedy");

constexpr int KolumnaOdKiedy = 2;
constexpr int TylkoShift = 1;
constexpr int PrzyciskPrawy = 2;
constexpr int KlawiszEsc = 27;
constexpr int TekstKoniecPrzedPoczatkiem = 959;

// The end handed on to the person's device rows, the same in every
// interface language.
const QString FormatKonca = QStringLiteral("yyyy-MM-dd");

}  // namespace

void FOsoby::PodlaczKalendarz()
{
    // A double click on a day (or Enter) chooses it.
    connect(WyborDaty, &QCalendarWidget::activated, this, [this](QDate dzien) { WyborDaty_DateDblClick(dzien); });
    // Keys and the mouse come to the parts of the calendar.
    QList<QWidget*> czesci = WyborDaty->findChildren<QWidget*>();
    czesci.append(WyborDaty);
    for (QWidget* czesc : czesci) {
        onEvents(czesc, [this, czesc](QEvent* zdarzenie) {
            if (zdarzenie->type() == QEvent::KeyRelease) {
                const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
                WyborDaty_KeyUp(vbKeyCode(klawisz->key()), vbShift(klawisz->modifiers()));
            } else if (zdarzenie->type() == QEvent::MouseButtonRelease) {
                const auto* mysz = static_cast<QMouseEvent*>(zdarzenie);
                const QPoint punkt = czesc->mapTo(WyborDaty, mysz->position().toPoint());
                WyborDaty_MouseUp(vbButton(mysz->button()), vbShift(mysz->modifiers()),
                                  float(pixelsToTwipsX(punkt.x())), float(pixelsToTwipsY(punkt.y())));
            }
            return false;
        });
    }
}

// The grid's current cell is the one released over already.
void FOsoby::DataWaznosci(int kolumna, int wiersz, int Shift)
{
    const QString pole = kolumna == KolumnaOdKiedy ? OdKiedy : DoKiedy;
    if (Shift == TylkoShift) {
        DatOsoby->recordset().setValue(pole, QVariant());
        ZapiszWierszOsoby();
        return;
    }
    KolumnaDaty = pole;
    // At the cell's place as the grid reports it, taken as the window's.
    if (WyborDaty->width() < WyborDaty->minimumSizeHint().width())
        WyborDaty->resize(WyborDaty->sizeHint());
    moveTwips(WyborDaty, DataGridOsob->columnLeftTwips(kolumna), DataGridOsob->rowTopTwips(wiersz));
    WyborDaty->setSelectedDate(platform::time::now().date());
    WyborDaty->show();
    WyborDaty->raise();
    DataGridOsob->setEnabled(false);
    WyborDaty->setFocus();
}

void FOsoby::WyborDaty_DateDblClick(const QDate& dzien)
{
    if (KolumnaDaty == OdKiedy || KolumnaDaty == DoKiedy)
        ChronBaze([&] { UstawDzienWaznosci(dzien); });
    ZamknijKalendarz();
}

// Stores the day and makes the active flag follow the validity; a day that
// would end the validity before it begins is refused.
void FOsoby::UstawDzienWaznosci(const QDate& dzien)
{
    Recordset& osoba = DatOsoby->recordset();
    const bool poczatek = KolumnaDaty == OdKiedy;
    const WaznoscOsoby waznosc = WaznoscOsoby::zKolumn(poczatek ? QVariant(dzien) : osoba.value(OdKiedy),
                                                       poczatek ? osoba.value(DoKiedy) : QVariant(dzien));
    if (waznosc.odwrocona()) {
        dialogs().messageBox(PodajTekst(TekstKoniecPrzedPoczatkiem), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    osoba.setValue(KolumnaDaty, dzien);
    const std::optional<bool> aktywny = AktywnoscPoZmianieWaznosci(
        waznosc, osoba.value(QStringLiteral("Aktywny")).toBool(), platform::time::now().date());
    if (aktywny)
        osoba.setValue(QStringLiteral("Aktywny"), *aktywny);
    // Saved at once also when nothing is pushed: a day left unsaved in the
    // row would be lost when the list is read anew.
    ZapiszWierszOsoby();
    if (!aktywny)
        return;
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::PrawaLubWaznosc;
    PokazZmianyOsoby(WprowadzZmianyOsoby(long(osoba.value(QStringLiteral("IdOsoby")).toLongLong()), *aktywny,
                                         osoba.value(QStringLiteral("NazwiskoImie")).toString(),
                                         waznosc.koniec().toString(FormatKonca)));
}

// The short wait lets the calendar close and the grid redraw before the
// grid takes input again.
void FOsoby::ZamknijKalendarz()
{
    WyborDaty->hide();
    Czekaj(0.1);
    DataGridOsob->setEnabled(true);
}

void FOsoby::WyborDaty_KeyUp(int KeyCode, int /*Shift*/)
{
    if (KeyCode == KlawiszEsc) {
        WyborDaty->hide();
        DataGridOsob->setEnabled(true);
    }
}

// A single click only selects a day.
void FOsoby::WyborDaty_MouseUp(int Button, int /*Shift*/, float /*X*/, float /*Y*/)
{
    if (Button == PrzyciskPrawy) {
        WyborDaty->hide();
        DataGridOsob->setEnabled(true);
    }
}
