// Pictures of the card pop-up during a reading, the USB reader window after
// a card was read, and the PIN window with its first entry made (in the
// language KAV_ZRZUT_JEZYK names), for a person to look at (scripts/screenshot.sh
// card-popup, usb-reader, pin).
#include "persons/OknoOsobFixture.h"

#include "persons/FKarta.h"
#include "persons/FormPIN.h"
#include "persons/KartaUnique.h"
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

}  // namespace
}  // namespace kavtest
