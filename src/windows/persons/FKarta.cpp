/*
 * Shows a small window that stays on top during a card reading and turns the stop button, Esc or a
 * mouse press into a request to stop. All of these meet in Przerwij, which raises a flag in the
 * shared odczytKarty() state and shows the waiting text, but neither ends the reading nor hides
 * the window. The reader works from the other side through the callbacks of WidokCzytnika: it
 * lights the indicator, writes the label and asks for the flag. PrzygotujOdczyt restores the
 * starting look before a reading.
 */
#include "persons/FKarta.h"

#include "core/PodajTekst.h"
#include "state/OdczytKarty.h"
#include "ui/Label.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

using namespace platform::ui;

namespace {

constexpr int TekstProszeCzekac = 40;  // "Proszę czekać."
constexpr int KlawiszEsc = 27;
constexpr VbColor KolorZapalony = 0x00FF00;

}  // namespace

FKarta::FKarta()
{
    setObjectName(QStringLiteral("FKarta"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setAutoFillBackground(true);

    Shape1 = new Label(this);
    setGeometryTwips(Shape1, 240, 240, 240, 240);
    Shape1->setFrameShape(QFrame::Box);

    LKarta = new Label(this);
    LKarta->setWordWrap(true);
    LKarta->setAlignment(Qt::AlignCenter);
    QFont pismo = LKarta->font();
    pismo.setPointSize(pismo.pointSize() + 2);
    pismo.setBold(true);
    LKarta->setFont(pismo);
    setGeometryTwips(LKarta, 720, 120, 3840, 1320);

    Command1 = new QPushButton(this);
    Command1->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    Command1->setIconSize(QSize(32, 32));
    Command1->setToolTip(QStringLiteral("Stop"));
    setGeometryTwips(Command1, 4800, 360, 840, 840);

    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    setGeometryTwips(Line1, 120, 1560, 5640, 30);
    Line2 = new QFrame(this);
    Line2->setFrameShape(QFrame::HLine);
    setGeometryTwips(Line2, 120, 1620, 5640, 30);

    resizeTwips(this, 5880, 1800);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // The label covers much of the window and takes its own presses, so they are passed on. The
    // zeros do not matter, as Form_MouseDown ignores its arguments.
    connect(LKarta, &Label::mousePressed, this, [this] { Form_MouseDown(1, 0, 0, 0); });
    UstawKolorTla(KolorPoczatkowy);
    UstawWskaznik(false);
}

void FKarta::Form_Load()
{
    setWindowTitle(QApplication::applicationName());
}

void FKarta::Przerwij()
{
    odczytKarty().PrzerwijOdczyt = true;
    LKarta->setText(PodajTekst(TekstProszeCzekac));
}

void FKarta::Command1_Click()
{
    Przerwij();
}

void FKarta::Form_KeyDown(int KeyCode, int)
{
    if (KeyCode == KlawiszEsc)
        Przerwij();
}

void FKarta::Form_MouseDown(int, int, float, float)
{
    Przerwij();
}

void FKarta::keyPressEvent(QKeyEvent* event)
{
    // Qt's code for Esc is not 27, so the key is translated before Form_KeyDown compares it.
    Form_KeyDown(vbKeyCode(event->key()), vbShift(event->modifiers()));
    Form::keyPressEvent(event);
}

void FKarta::mousePressEvent(QMouseEvent* event)
{
    Form_MouseDown(vbButton(event->button()), vbShift(event->modifiers()), 0, 0);
}

// The palette colour shows because the constructor turned on autoFillBackground.
void FKarta::UstawKolorTla(VbColor kolor)
{
    kolorTla_ = kolor;
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, fromVbColor(kolor));
    setPalette(paleta);
}

void FKarta::UstawWskaznik(bool zapalony)
{
    zapalony_ = zapalony;
    Shape1->setBackColor(KolorZapalony);
    // The colour is the same in both states; opacity alone makes the indicator look lit or out.
    Shape1->setOpaque(zapalony);
}

void FKarta::PrzygotujOdczyt()
{
    LKarta->clear();
    UstawKolorTla(KolorPoczatkowy);
    UstawWskaznik(false);
    show();
    zOrderFront();
}

// The first two callbacks capture this, so the view must not be used after the window is
// destroyed.
CzytnikInterfejsu::Widok FKarta::WidokCzytnika()
{
    return {[this](bool zapalony) { UstawWskaznik(zapalony); },
            [this](const QString& tekst) { LKarta->setText(tekst); },
            [] { return odczytKarty().PrzerwijOdczyt; }};
}
