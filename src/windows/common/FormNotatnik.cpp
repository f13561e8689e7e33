#include "common/FormNotatnik.h"

#include "core/Notatnik.h"
#include "core/PodajTekst.h"
#include "state/Sesja.h"
#include "time/Clock.h"
#include "ui/FormRegistry.h"
#include "ui/Twips.h"

#include <QTextCursor>
#include <QTextEdit>

using namespace platform::ui;

namespace {

// Where the notes stand in the window, in twips.
constexpr int MarginesNotki = 120;
// What the window leaves free below the notes, its caption included.
constexpr int MiejscePodNotka = 1500;
// The window on its screen: its left and top edge (the right edge as far
// from the screen's as the left one), and how much lower it is than the
// screen.
constexpr int LewaKrawedz = 50;
constexpr int GornaKrawedz = 500;
constexpr int NizszeOdEkranu = 900;

}  // namespace

FormNotatnik::FormNotatnik()
    : Notka(new QTextEdit(this))
{
    setObjectName(QStringLiteral("FormNotatnik"));
    setMdiChild(true);
    Notka->setObjectName(QStringLiteral("Notka"));
    Notka->setAcceptRichText(false);
    resizeTwips(this, 9000, 6600);

    connect(&sesja(), &Sesja::operatorOdchodzi, this, &FormNotatnik::ZamknijNotatke);
}

void FormNotatnik::Form_Load()
{
    setWindowTitle(PodajTekst(872));
}

void FormNotatnik::Form_Activate()
{
    if (rozladowane_ || idAutora_ > 0 || !sesja().OperatorZalogowany())
        return;
    idAutora_ = sesja().IdOperatora();

    // Sized to its screen, the main window's area: the notes are all within
    // it, whatever the size of the screen.
    const QSize ekran = screenTwips();
    setGeometryTwips(outerWindow(), LewaKrawedz, GornaKrawedz, ekran.width() - 2 * LewaKrawedz,
                     ekran.height() - NizszeOdEkranu);
    UlozNotke();
    zOrderFront();

    setWindowTitle(PodajTekst(872) + QString(10, QLatin1Char(' ')) + PodajTekst(423) + sesja().NazwaOperatora());
    Notka->setPlainText(OtworzNotatke(idAutora_, platform::time::now()));

    // The caret at the start of the line under the date.
    QTextCursor kursor = Notka->textCursor();
    kursor.movePosition(QTextCursor::Start);
    kursor.movePosition(QTextCursor::NextBlock);
    Notka->setTextCursor(kursor);
    Notka->setFocus();
}

void FormNotatnik::Form_Deactivate()
{
    if (!rozladowane_)
        close();
}

void FormNotatnik::Form_LostFocus()
{
    if (!rozladowane_)
        close();
}

void FormNotatnik::Form_QueryUnload(int& Cancel, int /*UnloadMode*/)
{
    if (!rozladowane_ && !ZapiszNotatke())
        Cancel = 1;
}

void FormNotatnik::Form_Unload(int& /*Cancel*/)
{
    Rozladuj();
}

bool FormNotatnik::ZapiszNotatke()
{
    if (rozladowane_ || idAutora_ <= 0)
        return true;
    if (const std::optional<Wiadomosc> blad = ZapiszPlikNotatek(idAutora_, Notka->toPlainText())) {
        blad->pokaz();
        return false;
    }
    return true;
}

void FormNotatnik::ZamknijNotatke()
{
    ZapiszNotatke();
    Rozladuj();
}

void FormNotatnik::Rozladuj()
{
    if (rozladowane_)
        return;
    rozladowane_ = true;
    if (isFormLoaded<FormNotatnik>() && &form<FormNotatnik>() == this)
        unloadForm<FormNotatnik>();
    else
        hide();
}

void FormNotatnik::focusOutEvent(QFocusEvent* event)
{
    Form::focusOutEvent(event);
    Form_LostFocus();
}

void FormNotatnik::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    UlozNotke();
}

void FormNotatnik::UlozNotke()
{
    // The notes keep the window's width less a margin each side, centred,
    // and its height less the room below them.
    const int szerokosc = widthTwips(this) - 2 * MarginesNotki;
    setGeometryTwips(Notka, (widthTwips(this) - szerokosc) / 2, MarginesNotki, szerokosc,
                     heightTwips(outerWindow()) - MiejscePodNotka);
}
