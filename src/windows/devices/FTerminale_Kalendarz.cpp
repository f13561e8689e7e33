// The calendar WyborDaty of the device window: a day double-clicked is the
// validity end of the current row, or, opened by "Ponów odczyt zdarzeń", the
// day from which the current device delivers its events again.

#include "devices/FTerminale.h"

#include "core/Czekaj.h"
#include "db/Recordset.h"
#include "link/PoleceniaUrzadzenia.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/VbEvents.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace platform::ui;

namespace {

constexpr int KlawiszEsc = 27;

}  // namespace

void FTerminale::PodepnijKalendarz()
{
    // A double click on a day (or Enter) chooses it.
    connect(WyborDaty, &QCalendarWidget::activated, this, &FTerminale::WyborDaty_DateDblClick);
    // Esc and the right button close it wherever inside it they come.
    QList<QWidget*> czesci = WyborDaty->findChildren<QWidget*>();
    czesci.append(WyborDaty);
    for (QWidget* czesc : czesci) {
        onEvents(czesc, [this](QEvent* zdarzenie) {
            if (zdarzenie->type() == QEvent::KeyPress) {
                const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
                WyborDaty_KeyDown(vbKeyCode(klawisz->key()), klawisz->modifiers());
                return klawisz->key() == Qt::Key_Escape;
            }
            if (zdarzenie->type() == QEvent::MouseButtonPress) {
                const auto* mysz = static_cast<QMouseEvent*>(zdarzenie);
                WyborDaty_MouseDown(mysz->button(), mysz->modifiers());
                return mysz->button() == Qt::RightButton;
            }
            return false;
        });
    }
}

void FTerminale::WyborDaty_DateDblClick(const QDate& data)
{
    const QDate dzis = platform::time::now().date();
    if (!TrybCofnieciaZdarzen && data >= dzis) {
        // Stored as a date; nothing is marked: this program alone keeps the
        // validity (the activation expires what has ended).
        ZapiszBiezacyWiersz([&](platform::db::Recordset& w) { w.setValue(QStringLiteral("DoKiedy"), data); });
    } else if (TrybCofnieciaZdarzen && data < dzis) {
        TrybCofnieciaZdarzen = false;
        if (const std::optional<Wiadomosc> blad =
                ZlecPonownyOdczytZdarzen(biezaceUrzadzenie().Numer(), data, sesja().IdOperatora()))
            blad->pokaz();
    }
    TrybCofnieciaZdarzen = false;
    WyborDaty->hide();
    // The trailing click of the double click must not reach the grid beneath.
    Czekaj(0.1);
    ZamknijWyborDaty();
}

void FTerminale::WyborDaty_KeyDown(int KeyCode, Qt::KeyboardModifiers /*Shift*/)
{
    if (KeyCode == KlawiszEsc)
        ZamknijWyborDaty();
}

void FTerminale::WyborDaty_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers /*Shift*/)
{
    if (Button == Qt::RightButton)
        ZamknijWyborDaty();
}

void FTerminale::ZamknijWyborDaty()
{
    WyborDaty->hide();
    DGO->setEnabled(true);
    TrybCofnieciaZdarzen = false;
}
