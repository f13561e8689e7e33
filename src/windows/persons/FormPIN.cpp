/*
 * Takes a four-digit PIN twice through a single password box and stores it for the person whose
 * number stands in ID. Each Enter released in the box ends one entry: the first goes to PinWpisany
 * and the second to PinPowtorzony, after which SprawdzeniePin compares them and PrzypiszPin stores
 * the result. A refused or unsaved PIN leads back to UstawPoleDoWpisaniaKodu, the common starting
 * state. Success, deactivation and closing hide the window, and hideEvent then tells the persons
 * window, if it is loaded.
 */
#include "persons/FormPIN.h"

#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "core/WartoscLiczbowa.h"
#include "link/ZmianyOsoby.h"
#include "persons/FOsoby.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Osoby.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

using namespace platform::ui;

namespace {

constexpr int TekstSameCyfry = 41;
constexpr int TekstPowtorzona = 42;
constexpr int TekstNiejednakowe = 43;
constexpr int TekstCzteryCyfry = 44;
constexpr int TekstBrakOsoby = 45;
constexpr int TekstWpiszPin = 803;
constexpr int TekstPowtorz = 804;
constexpr int KodZmianyPinu = 507;
constexpr int DlugoscPinu = 4;
constexpr int KlawiszEnter = 13;
const QString BezUrzadzenia = QStringLiteral("    ");

// Compares with '0' to '9' directly, so digits of other scripts are refused. An empty text gives
// true, which is why SprawdzeniePin tests the length first.
bool SameCyfry(const QString& pin)
{
    for (const QChar znak : pin)
        if (znak < u'0' || znak > u'9')
            return false;
    return true;
}

Label* NowaLinia(QWidget* rodzic, int lewa, int gora, int szerokosc)
{
    auto* linia = new Label(rodzic);
    linia->setFrameShape(QFrame::Panel);
    linia->setFrameShadow(QFrame::Sunken);
    linia->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setGeometryTwips(linia, lewa, gora, szerokosc, 360);
    return linia;
}

}  // namespace

FormPIN::FormPIN()
{
    setObjectName(QStringLiteral("FormPIN"));
    ID = new Label(this);
    OpisOsoby = new Label(this);
    QFont pogrubione = ID->font();
    pogrubione.setBold(true);
    ID->setFont(pogrubione);
    OpisOsoby->setFont(pogrubione);
    setGeometryTwips(ID, 240, 240, 840, 300);
    setGeometryTwips(OpisOsoby, 1140, 240, 3900, 300);

    // The tops 780 and 1260 are those of WpiszPIN and PowtorzPIN, so each caption stands level
    // with its line.
    for (const int i : {2, 3}) {
        Label1.add(i, new Label(this));
        setGeometryTwips(&Label1(i), 240, i == 2 ? 780 : 1260, 1560, 360);
    }
    WpiszPIN = NowaLinia(this, 1860, 780, 1200);
    PowtorzPIN = NowaLinia(this, 1860, 1260, 1200);

    TXT = new QLineEdit(this);
    TXT->setEchoMode(QLineEdit::Password);
    TXT->setMaxLength(DlugoscPinu);
    TXT->installEventFilter(this);
    platform::ui::resizeTwips(this, 5280, 1980);
    // A small window of a fixed size: nothing to resize, no frame to drag.
    setFixedSize(size());
}

void FormPIN::Form_Load()
{
    setWindowTitle(QStringLiteral("PIN"));
    Label1(2).setText(PodajTekst(TekstWpiszPin));
    Label1(3).setText(PodajTekst(TekstPowtorz));
    // Half the window is subtracted because move() sets the top left corner: on a 1920 by 1040
    // area a 352 by 132 window goes to (959-175, 519-65) = (784, 454).
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
}

void FormPIN::Form_Activate()
{
    // Every activation starts over, so a half-typed entry doesn't survive leaving the window.
    UstawPoleDoWpisaniaKodu();
}

void FormPIN::Form_Deactivate()
{
    hide();
}

void FormPIN::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // Closed: hidden, and the grid given back (hideEvent).
    Form::Form_QueryUnload(Cancel, UnloadMode);
}

// Hides the line under the box; showing the other line again is up to the caller.
void FormPIN::PolozPoleNad(Label* linia)
{
    TXT->setGeometry(linia->geometry());
    linia->hide();
    TXT->show();
    TXT->raise();
    TXT->setFocus();
}

void FormPIN::UstawPoleDoWpisaniaKodu()
{
    WpiszPIN->clear();
    PowtorzPIN->clear();
    TXT->clear();
    PinWpisany.reset();
    PinPowtorzony.clear();
    // The previous round may have left this line hidden under the box.
    PowtorzPIN->show();
    PolozPoleNad(WpiszPIN);
}

void FormPIN::TXT_KeyUp(int KeyCode, int)
{
    if (KeyCode != KlawiszEnter)
        return;
    TXT->hide();
    const QString wpis = TXT->text();
    // After "1234" and Enter the first line shows four stars and the box moves down; the next
    // Enter goes past this branch. An empty first Enter also moves the box down, but the text
    // typed there still counts as the first entry.
    if (!PinWpisany || PinWpisany->isEmpty()) {
        // An empty first entry holds nothing: the next one is the first.
        PinWpisany = wpis;
        if (wpis.isEmpty())
            PinWpisany.reset();
        WpiszPIN->setText(QString(wpis.size(), u'*'));
        WpiszPIN->show();
        TXT->clear();
        PolozPoleNad(PowtorzPIN);
        return;
    }
    PinPowtorzony = wpis;
    PowtorzPIN->setText(QString(wpis.size(), u'*'));
    TXT->clear();
    PowtorzPIN->show();
    SprawdzeniePin();
}

void FormPIN::SprawdzeniePin()
{
    const QString pin = PinWpisany.value_or(QString());
    std::optional<Wiadomosc> blad;
    // TXT takes at most four characters, so this catches short entries. "12a4" typed twice passes
    // the first two tests and fails on the digits; "12a4" then "1234" is reported as unequal.
    if (pin.size() != DlugoscPinu)
        blad = Wiadomosc{PodajTekst(TekstCzteryCyfry), MsgIcon::Critical};
    else if (pin != PinPowtorzony)
        blad = Wiadomosc{PodajTekst(TekstNiejednakowe) + u'\r' + PodajTekst(TekstPowtorzona), MsgIcon::Exclamation};
    else if (!SameCyfry(pin))
        blad = Wiadomosc{PodajTekst(TekstSameCyfry) + u'\r' + PodajTekst(TekstPowtorzona), MsgIcon::Critical};
    if (blad) {
        blad->pokaz();
        UstawPoleDoWpisaniaKodu();
        return;
    }
    if (!PrzypiszPin()) {
        UstawPoleDoWpisaniaKodu();
        return;
    }
    hide();
}

bool FormPIN::PrzypiszPin()
{
    const long id = long(CalkowitaZTekstu(ID->text()));
    const QString pin = PinWpisany.value_or(QString());
    // Both failures return before the journal and the push, so those follow only a stored PIN.
    switch (ZapiszPinOsoby(id, pin)) {
    case ZapisPinu::Zapisany:
        break;
    case ZapisPinu::BrakOsoby:
        dialogs().messageBox(PodajTekst(TekstBrakOsoby), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    case ZapisPinu::Blad:
        return false;
    }
    ZapiszZdarzenieKonfiguracji(KodZmianyPinu, QString(), BezUrzadzenia, OsobaDziennika{id, {}});
    // The push below doesn't get this code as an argument; it is put into the shared change state
    // beforehand.
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::Pin;
    const WidokZmianOsoby widok = WprowadzZmianyOsoby(id, true, OpisOsoby->text(), QString());
    if (isFormLoaded<FOsoby>())
        form<FOsoby>().PokazZmianyOsoby(widok);
    return true;
}

bool FormPIN::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // The release is passed on to the base class afterwards, not swallowed.
    if (obiekt == TXT && zdarzenie->type() == QEvent::KeyRelease) {
        auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
        TXT_KeyUp(vbKeyCode(klawisz->key()), vbShift(klawisz->modifiers()));
    }
    return Form::eventFilter(obiekt, zdarzenie);
}

void FormPIN::hideEvent(QHideEvent* event)
{
    Form::hideEvent(event);
    // Closed, left or hidden by the log-off: the persons grid, disabled while
    // this window was opened, takes input again.
    if (isFormLoaded<FOsoby>())
        form<FOsoby>().OknoPINZamkniete();
}
