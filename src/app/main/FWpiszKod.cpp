/*
 * Turns one typed code into the session's operator. Return in the entry leads to TextPIN_KeyDown,
 * which looks the code up and takes one of three ways: a match goes to Zaloguj, no match goes to
 * OdrzucKod, and a database error shows its message and leaves the session as it was. All three
 * empty the entry, but only a login hides the window. The rest places the window and its controls,
 * in twips.
 */
#include "main/FWpiszKod.h"

#include "core/PodajTekst.h"
#include "core/ZakonczenieProgramu.h"
#include "db/DbError.h"
#include "devices/FTerminale.h"
#include "link/ObecnoscCzytnika.h"
#include "main/UprawnieniaOperatora.h"
#include "tables/Osoby.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <functional>
#include <optional>

using platform::ui::form;

namespace {

constexpr int SzerokoscOkna = 2940;
constexpr int WysokoscOkna = 1350;
constexpr int MaksDlugoscWpisu = 12;

// Tells the operator whether the reader program runs and says it in the
// device window's caption. The login may mark the reader program alive but
// never marks it stopped: that is left to the status timer.
void PokazStanCzytnikaPoLogowaniu()
{
    form<FTerminale>().PokazWidokCzytnika(WidokCzytnikaPoLogowaniu());
}

// The rights come first, so the device window is filled and its row selected with the new operator
// already set. Each step has its own KrokBezBledow call.
void Zaloguj(const OperatorZKodu& kto, FWpiszKod& okno)
{
    KrokBezBledow([&] { UstawUprawnieniaOperatora(kto.uprawnienia, kto.id, kto.nazwa); });
    KrokBezBledow([&] { okno.hide(); });
    KrokBezBledow(PokazStanCzytnikaPoLogowaniu);
    KrokBezBledow([] {
        FTerminale& urzadzenia = form<FTerminale>();
        urzadzenia.WypelnijSiatkeUrzadzen();
        urzadzenia.ZaznaczWDGU(1, 0, false);
    });
}

// A code that matches nobody also ends the rights of whoever was logged in: mask "0", id 0, no
// name. The window stays open for another try.
void OdrzucKod()
{
    UstawUprawnieniaOperatora(QStringLiteral("0"), 0, QString());
}

}  // namespace

FWpiszKod::FWpiszKod()
    : Label1(new platform::ui::Label(this)), TextPIN(new QLineEdit(this)), Command1(new QPushButton(this))
{
    setObjectName(QStringLiteral("FWpiszKod"));
    setMdiChild(true);

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    TextPIN->setObjectName(QStringLiteral("TextPIN"));
    TextPIN->setMaxLength(MaksDlugoscWpisu);
    TextPIN->setEchoMode(QLineEdit::Password);
    TextPIN->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // '*'
    TextPIN->setAlignment(Qt::AlignCenter);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("\u00D7"));
    Command1->setFlat(true);

    using namespace platform::ui;
    setGeometryTwips(Label1, 120, 60, 2400, 300);
    setGeometryTwips(TextPIN, 360, 420, 2100, 360);
    resizeTwips(Command1, 255, 255);
    resizeTwips(this, SzerokoscOkna, WysokoscOkna);

    // The signal carries no key, so 13 is passed to get through the handler's key check.
    connect(TextPIN, &QLineEdit::returnPressed, this, [this] { TextPIN_KeyDown(13, 0); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void FWpiszKod::Form_Load()
{
    using namespace platform::ui;
    resizeTwips(this, SzerokoscOkna, WysokoscOkna);
    moveTwips(this, (screenWidthTwips() - SzerokoscOkna) / 2, (screenHeightTwips() - WysokoscOkna) / 2);
    // Text 706 is a menu caption; a window title would show its "&" as a plain character.
    setWindowTitle(PodajTekst(706).remove(QLatin1Char('&')));
    Label1->setText(PodajTekst(211));
    // With a width of 2940 and a button of 255, the left edge lands near 2675.
    setLeftTwips(Command1, widthTwips(this) - widthTwips(Command1) - 10);
}

// The flag is set only after a subwindow has been centred: a show without one leaves the centring
// for later, and later shows keep the place the operator moved it to.
void FWpiszKod::setVisible(bool visible)
{
    Form::setVisible(visible);
    auto* podokno = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!visible || !podokno || wysrodkowane_)
        return;
    // Inside the main window the subwindow carries the position.
    using namespace platform::ui;
    moveTwips(podokno, (screenWidthTwips() - widthTwips(podokno)) / 2,
              (screenHeightTwips() - heightTwips(podokno)) / 2);
    wysrodkowane_ = true;
}

void FWpiszKod::Form_Activate()
{
    // Only these two state bits are cleared; the others stay as they are.
    if (auto* podokno = qobject_cast<QMdiSubWindow*>(parentWidget()))
        podokno->setWindowState(podokno->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    else
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    TextPIN->setFocus();
}

void FWpiszKod::TextPIN_KeyDown(int KeyCode, int /*Shift*/)
{
    if (KeyCode != 13)
        return;
    const QString kod = TextPIN->text();
    std::optional<OperatorZKodu> kto;
    try {
        kto = ZnajdzOperatora(kod);
    } catch (const platform::db::DbError& blad) {
        // Nobody could be checked: no login and no failed entry either.
        platform::ui::dialogs().messageBox(blad.description(), platform::ui::MsgButtons::OK,
                                           platform::ui::MsgIcon::Critical);
        TextPIN->clear();
        return;
    }
    if (kto)
        Zaloguj(*kto, *this);
    else
        OdrzucKod();
    TextPIN->clear();
}

void FWpiszKod::Command1_Click()
{
    using namespace platform::ui;
    hide();
    // From the first close on, the button sits slightly further in, near 2635 from the left and 30
    // down.
    moveTwips(Command1, widthTwips(this) - widthTwips(Command1) - 50, 30);
    TextPIN->clear();
}
