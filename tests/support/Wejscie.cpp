#include "support/Wejscie.h"

#include <gtest/gtest.h>

#include <QApplication>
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
