/*
 * Turns test steps into key and mouse events. Keys go through QTest to the widget that has the
 * focus. Mouse steps go through MiejsceWOknie, which converts a point of a widget to its top-level
 * window, because the events are sent to that QWindow; the window must therefore have been shown
 * first. The steps for menu entries, close buttons and scrolling work out a place from the widget
 * or its style and then call Kliknij.
 */
#include "support/Wejscie.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace kavtest {

namespace {

// However slow the machine, a window system activates a window well within.
constexpr int NajdluzszeCzekanieMs = 60000;

// The window that receives the input for `kontrolka`, and the point of
// `gdzie` (the centre when null) in that window.
std::pair<QWindow*, QPoint> MiejsceWOknie(QWidget* kontrolka, QPoint gdzie)
{
    // A null QPoint is (0, 0), so a widget's exact top-left corner can't be asked for: it is read
    // as the centre.
    QWidget* okno = kontrolka->window();
    if (gdzie.isNull())
        gdzie = kontrolka->rect().center();
    return {okno->windowHandle(), okno->mapFromGlobal(kontrolka->mapToGlobal(gdzie))};
}

// The middle of the empty track after (or before) the handle of `pasek`, in
// its own coordinates.
QPoint PunktToru(const QScrollBar& pasek, bool dalej)
{
    // Filled by hand, since QScrollBar::initStyleOption is protected. The style needs the range,
    // position and page step to tell where the handle ends and the empty track begins.
    QStyleOptionSlider opcje;
    opcje.initFrom(&pasek);
    opcje.orientation = pasek.orientation();
    if (pasek.orientation() == Qt::Horizontal)
        opcje.state |= QStyle::State_Horizontal;
    opcje.minimum = pasek.minimum();
    opcje.maximum = pasek.maximum();
    opcje.sliderPosition = pasek.sliderPosition();
    opcje.sliderValue = pasek.value();
    opcje.singleStep = pasek.singleStep();
    opcje.pageStep = pasek.pageStep();
    opcje.upsideDown = pasek.invertedAppearance();
    return pasek.style()
        ->subControlRect(QStyle::CC_ScrollBar, &opcje, dalej ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage,
                         &pasek)
        .center();
}

}  // namespace

bool Aktywuj(QWidget& kontrolka)
{
    QWidget* okno = kontrolka.window();
    okno->show();
    okno->activateWindow();
    // Returns as soon as the window is active; the long limit costs time only when activation
    // fails.
    return QTest::qWaitForWindowActive(okno, NajdluzszeCzekanieMs);
}

QWidget* Fokus()
{
    return QApplication::focusWidget();
}

void Nacisnij(Qt::Key klawisz, Qt::KeyboardModifiers modyfikatory)
{
    QWidget* fokus = Fokus();
    if (!fokus) {
        ADD_FAILURE() << "no widget has the focus for the key " << klawisz;
        return;
    }
    QTest::keyClick(fokus, klawisz, modyfikatory);
}

void Pisz(const QString& tekst)
{
    for (const QChar znak : tekst) {
        // Looked up anew for each character, because typing one may move the focus.
        QWidget* fokus = Fokus();
        if (!fokus) {
            ADD_FAILURE() << "no widget has the focus for " << QString(znak).toStdString();
            return;
        }
        QTest::keyClicks(fokus, QString(znak));
    }
}

void Kliknij(QWidget* kontrolka, QPoint gdzie, Qt::MouseButton przycisk)
{
    const auto [okno, punkt] = MiejsceWOknie(kontrolka, gdzie);
    QTest::mouseClick(okno, przycisk, Qt::NoModifier, punkt);
}

void KliknijDwukrotnie(QWidget* kontrolka, QPoint gdzie)
{
    const auto [okno, punkt] = MiejsceWOknie(kontrolka, gdzie);
    QTest::mouseDClick(okno, Qt::LeftButton, Qt::NoModifier, punkt);
}

void KliknijMenu(QAction* pozycja)
{
    QMenuBar* pasek = nullptr;
    for (QObject* obiekt : pozycja->associatedObjects()) {
        if ((pasek = qobject_cast<QMenuBar*>(obiekt)))
            break;
    }
    if (!pasek) {
        ADD_FAILURE() << "the entry " << pozycja->text().toStdString() << " is on no menu bar";
        return;
    }
    const QRect miejsce = pasek->actionGeometry(pozycja);
    // The entry can be clicked on the bar only when its whole rectangle lies there; an empty one
    // means it has no place on the bar.
    if (pasek->rect().contains(miejsce) && !miejsce.isEmpty()) {
        Kliknij(pasek, miejsce.center());
        QApplication::processEvents();
        return;
    }
    // An entry the bar has no room for is in the list its extension button
    // opens (a narrow screen): that button, then the entry in the list.
    auto* rozszerzenie = pasek->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    if (!rozszerzenie || !rozszerzenie->isVisible()) {
        ADD_FAILURE() << "the entry " << pozycja->text().toStdString() << " is not shown on its menu bar";
        return;
    }
    // The list runs an event loop of its own while it is open: the entry is
    // clicked from a timer within it, as soon as the list shows.
    QTimer zegar;
    QDeadlineTimer termin(60000);
    bool kliknieto = false;
    QObject::connect(&zegar, &QTimer::timeout, [&] {
        auto* lista = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Tries again every 10 ms until the list is visible or the deadline passes.
        if ((!lista || !lista->isVisible()) && !termin.hasExpired())
            return;
        // Stopped before the click, which handles events itself and could fire the timer again.
        zegar.stop();
        if (lista) {
            kliknieto = true;
            Kliknij(lista, lista->actionGeometry(pozycja).center());
        }
    });
    zegar.start(10);
    Kliknij(rozszerzenie);
    // The lambda uses locals of this function, so the timer should be done before they go. The
    // wait also covers a click that returns before the list opens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !zegar.isActive(); }, 60000));
    EXPECT_TRUE(kliknieto) << "the menu bar's extension list did not open";
    QApplication::processEvents();
}

QRect PrzyciskZamknieciaPodokna(QMdiSubWindow& podokno)
{
    // The style places the button from this option: the flags tell it which buttons the bar has,
    // and the height must be known before the rectangle can be set.
    QStyleOptionTitleBar opcje;
    opcje.initFrom(&podokno);
    opcje.titleBarFlags = podokno.windowFlags();
    opcje.titleBarState = podokno.windowState() | Qt::WindowActive;
    opcje.subControls = QStyle::SC_All;
    const int wysokosc = podokno.style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcje, &podokno);
    opcje.rect = QRect(0, 0, podokno.width(), wysokosc);
    return podokno.style()->subControlRect(QStyle::CC_TitleBar, &opcje, QStyle::SC_TitleBarCloseButton, &podokno);
}

void KliknijZamkniecie(QWidget& okno)
{
    // okno must be the subwindow's direct child; a widget deeper inside has another parent and
    // fails here.
    auto* podokno = qobject_cast<QMdiSubWindow*>(okno.parentWidget());
    ASSERT_NE(podokno, nullptr) << okno.objectName().toStdString() << " is in no subwindow";
    Kliknij(podokno, PrzyciskZamknieciaPodokna(*podokno).center());
}

void Najedz(QWidget* kontrolka, QPoint gdzie)
{
    const auto [okno, punkt] = MiejsceWOknie(kontrolka, gdzie);
    QTest::mouseMove(okno, punkt);
}

QPoint PunktTla(QWidget& okno)
{
    constexpr int Krok = 5;
    // Goes from the bottom right corner leftwards, then upwards: a 400 x 300 window gives (397,
    // 297), (392, 297) and so on. Free strips narrower than the step can be missed.
    for (int y = okno.height() - 3; y > 0; y -= Krok) {
        for (int x = okno.width() - 3; x > 0; x -= Krok) {
            if (!okno.childAt(x, y))
                return {x, y};
        }
    }
    ADD_FAILURE() << "no background left to click";
    // A null point, which Kliknij would take as the centre; the failure is already recorded.
    return {};
}

bool PrzewinDo(QAbstractScrollArea& obszar, QWidget* kontrolka, QRect miejsce)
{
    QWidget* widok = obszar.viewport();
    // A page a click: a few hundred clicks reach across any window.
    for (int klikniecie = 0; klikniecie < 300; ++klikniecie) {
        const QRect widac = widok->rect();
        // Worked out on each pass, as scrolling moves the control within the viewport. mapTo needs
        // kontrolka to be a descendant of the viewport.
        const QRect cel(kontrolka->mapTo(widok, miejsce.topLeft()), miejsce.size());
        if (widac.contains(cel))
            return true;
        QScrollBar* pasek = nullptr;
        bool dalej = false;
        // Sideways first, then up or down. In a viewport 400 wide, a target from 450 to 499 passes
        // the right edge and starts right of 0, so the click goes after the handle. A target
        // larger than the viewport never fits and ends in false.
        if (cel.left() < widac.left() || cel.right() > widac.right()) {
            pasek = obszar.horizontalScrollBar();
            dalej = cel.left() > widac.left();
        } else {
            pasek = obszar.verticalScrollBar();
            dalej = cel.top() > widac.top();
        }
        if (!pasek->isVisible())
            return false;
        const int przed = pasek->value();
        Kliknij(pasek, PunktToru(*pasek, dalej));
        // The click moved nothing, so repeating it would not help.
        if (pasek->value() == przed)
            return false;
    }
    return false;
}

bool PrzewinDo(QAbstractScrollArea& obszar, QWidget* kontrolka)
{
    return PrzewinDo(obszar, kontrolka, kontrolka->rect());
}

void Przeciagnij(QWidget* skad, QPoint od, QWidget* dokad, QPoint doPunktu)
{
    const auto [okno, poczatek] = MiejsceWOknie(skad, od);
    // This point is relative to dokad's window but is sent to skad's, so both must be in the same
    // top-level window.
    const QPoint koniec = MiejsceWOknie(dokad, doPunktu).second;
    QTest::mousePress(okno, Qt::LeftButton, Qt::NoModifier, poczatek);
    constexpr int Kroki = 4;
    // From (10, 10) to (110, 50) the moves go to (35, 20), (60, 30), (85, 40) and (110, 50).
    // Moving in steps lets a widget that waits for a minimum distance start its drag.
    for (int krok = 1; krok <= Kroki; ++krok)
        QTest::mouseMove(okno, poczatek + (koniec - poczatek) * krok / Kroki);
    QTest::mouseRelease(okno, Qt::LeftButton, Qt::NoModifier, koniec);
}

}  // namespace kavtest
