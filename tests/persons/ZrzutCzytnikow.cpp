// Pictures of the card pop-up during a reading, the USB reader window after
// a card was read, the PIN window with its first entry made, and the PIN
// window with its message that two entries differ (in the language
// KAV_ZRZUT_JEZYK names), for a person to look at (scripts/screenshot.sh
// card-popup, usb-reader, pin, pin-message-window).
#include "persons/OknoOsobFixture.h"

#include "persons/FKarta.h"
#include "persons/FormPIN.h"
#include "persons/KartaUnique.h"
#include "core/TytulProgramu.h"
#include "support/PrawdziweKomunikaty.h"
#include "support/Wejscie.h"
#include "support/Zrzut.h"
#include "ui/Label.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace kavtest {
namespace {

class ZrzutCzytnikow : public OknoOsobFixture {};

TEST_F(ZrzutCzytnikow, CardPopup)
{
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    FKarta& okno = platform::ui::form<FKarta>();
    okno.PrzygotujOdczyt();
    okno.LKarta->setText(QStringLiteral("Proszę zbliżyć kartę do czytnika. (COM3)"));
    okno.UstawWskaznik(true);
    ASSERT_TRUE(ZapiszZrzut(okno, plik));
}

TEST_F(ZrzutCzytnikow, UsbReader)
{
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    QTemporaryDir folder;
    const QString poprzedni = QDir::currentPath();
    QDir::setCurrent(folder.path());
    dialogs->expectInput(QStringLiteral("3"));
    KartaUnique& okno = platform::ui::form<KartaUnique>();
    okno.Text1->setText(QStringLiteral("00001020408008"));
    okno.Text1->setBackColor(0x00FF00);
    okno.Odczyt->setText(QStringLiteral("Odczyt aktywny"));
    okno.show();
    const bool zapisany = ZapiszZrzut(okno, plik);
    QDir::setCurrent(poprzedni);
    ASSERT_TRUE(zapisany);
}

TEST_F(ZrzutCzytnikow, Pin)
{
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    FormPIN& okno = platform::ui::form<FormPIN>();
    okno.ID->setText(QStringLiteral("12"));
    okno.OpisOsoby->setText(QStringLiteral("Adamska Ewa"));
    okno.show();
    okno.Form_Activate();
    okno.TXT->setText(QStringLiteral("1234"));
    okno.TXT_KeyUp(13, 0);
    okno.TXT->setText(QStringLiteral("12"));
    ASSERT_TRUE(ZapiszZrzut(okno, plik));
}

// The two entries typed, the message over the window, taken from the screen
// while it is open.
TEST_F(ZrzutCzytnikow, PinMessage)
{
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    QCoreApplication::setApplicationName(TytulProgramu());
    FormPIN& okno = platform::ui::form<FormPIN>();
    okno.ID->setText(QStringLiteral("12"));
    okno.OpisOsoby->setText(QStringLiteral("Adamska Ewa"));
    ASSERT_TRUE(Aktywuj(okno));

    PrawdziweOkna prawdziwe;
    bool zapisany = false;
    OdpowiedzNaKomunikat odpowiedz(QMessageBox::Ok, [&](QMessageBox& komunikat) {
        const QRect obszar = okno.frameGeometry().united(komunikat.frameGeometry()).adjusted(-40, -40, 40, 40);
        zapisany = ZapiszZrzutEkranu(obszar, plik);
    });
    for (const QString& wpis : {QStringLiteral("1234"), QStringLiteral("1235")}) {
        Pisz(wpis);
        Nacisnij(Qt::Key_Return);
    }
    ASSERT_TRUE(odpowiedz.odpowiedziano());
    ASSERT_TRUE(zapisany) << plik.toStdString();
    EXPECT_TRUE(okno.isVisible());
}

}  // namespace
}  // namespace kavtest
