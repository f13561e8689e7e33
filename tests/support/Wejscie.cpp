#include "support/Wejscie.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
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
    QWidget* okno = kontrolka->window();
    if (gdzie.isNull())
        gdzie = kontrolka->rect().center();
    return {okno->windowHandle(), okno->mapFromGlobal(kontrolka->mapToGlobal(gdzie))};
}

// The middle of the empty track after (or before) the handle of `pasek`, in
// its own coordinates.
QPoint PunktToru(const QScrollBar& pasek, bool dalej)
{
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
    Kliknij(pasek, pasek->actionGeometry(pozycja).center());
    QApplication::processEvents();
}

void Najedz(QWidget* kontrolka, QPoint gdzie)
{
    const auto [okno, punkt] = MiejsceWOknie(kontrolka, gdzie);
    QTest::mouseMove(okno, punkt);
}

QPoint PunktTla(QWidget& okno)
{
    constexpr int Krok = 5;
    for (int y = okno.height() - 3; y > 0; y -= Krok) {
        for (int x = okno.width() - 3; x > 0; x -= Krok) {
            if (!okno.childAt(x, y))
                return {x, y};
        }
    }
    ADD_FAILURE() << "no background left to click";
    return {};
}

bool PrzewinDo(QAbstractScrollArea& obszar, QWidget* kontrolka, QRect miejsce)
{
    QWidget* widok = obszar.viewport();
    // A page a click: a few hundred clicks reach across any window.
    for (int klikniecie = 0; klikniecie < 300; ++klikniecie) {
        const QRect widac = widok->rect();
        const QRect cel(kontrolka->mapTo(widok, miejsce.topLeft()), miejsce.size());
        if (widac.contains(cel))
            return true;
        QScrollBar* pasek = nullptr;
        bool dalej = false;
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
    const QPoint koniec = MiejsceWOknie(dokad, doPunktu).second;
    QTest::mousePress(okno, Qt::LeftButton, Qt::NoModifier, poczatek);
    constexpr int Kroki = 4;
    for (int krok = 1; krok <= Kroki; ++krok)
        QTest::mouseMove(okno, poczatek + (koniec - poczatek) * krok / Kroki);
    QTest::mouseRelease(okno, Qt::LeftButton, Qt::NoModifier, koniec);
}

}  // namespace kavtest
