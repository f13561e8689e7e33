// The PIN window opened from a person's details as a person does, in Polish
// and in German, on a 1600 x 1000 and an 800 x 600 screen: every caption fits
// its control while the first entry is typed and while the second is, and
// the window has a fixed size (a window manager gives it no frame to drag
// and no grips along its bottom edge).
#include "persons/OknoOsobFixture.h"

#include "persons/FormPIN.h"
#include "support/Podpisy.h"
#include "support/Wejscie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace kavtest {
namespace {

class PodpisyOknaPin : public OknoOsobFixture, public ::testing::WithParamInterface<kavtest::UkladOkna> {
protected:
    void SetUp() override
    {
        OknoOsobFixture::SetUp();
        kavtest::UstawUklad(GetParam());
    }
};

TEST_P(PodpisyOknaPin, EveryCaptionFitsWhileBothEntriesAreTypedInAWindowOfFixedSize)
{
    dodaj({.id = 31999, .nazwisko = QStringLiteral("Grzybowska-Wiśniewska Ewa")});
    platform::ui::MdiMainWindow glowne;
    glowne.setGeometry(QRect(QPoint(0, 0), GetParam().ekran));
    glowne.show();
    FOsoby& f = oknoZMenu();
    ASSERT_TRUE(Aktywuj(f));
    const QRect idPierwszego = f.DataGridOsob->visualRect(f.DataGridOsob->model()->index(0, 0));
    Kliknij(f.DataGridOsob->viewport(), idPierwszego.center());
    Kliknij(&f.Command2(1));
    FormPIN& pin = platform::ui::form<FormPIN>();
    ASSERT_TRUE(Aktywuj(pin));
    ASSERT_EQ(Fokus(), pin.TXT);

    EXPECT_EQ(pin.minimumSize(), pin.maximumSize());
    EXPECT_TRUE(UcietePodpisy(pin).isEmpty()) << UcietePodpisy(pin).join(u'\n').toStdString();
    Pisz(QStringLiteral("1234"));
    Nacisnij(Qt::Key_Return);
    ASSERT_TRUE(pin.PierwszyWpisTrzymany());
    Pisz(QStringLiteral("12"));
    EXPECT_TRUE(UcietePodpisy(pin).isEmpty()) << UcietePodpisy(pin).join(u'\n').toStdString();
    EXPECT_TRUE(QRect(QPoint(0, 0), GetParam().ekran).contains(pin.frameGeometry()));
}

INSTANTIATE_TEST_SUITE_P(Uklady, PodpisyOknaPin,
                         ::testing::ValuesIn(kavtest::UkladyOkien), kavtest::NazwaUkladu);

}  // namespace
}  // namespace kavtest
