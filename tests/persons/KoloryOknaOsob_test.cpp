// The persons window's colours read: the entry of the action menu under the
// pointer and the others on the dark menu, and the notice under the buttons
// after a change was pushed into the devices (a new PIN).
#include "persons/OknoOsobFixture.h"

#include "persons/FormPIN.h"
#include "support/Wejscie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace kavtest {
namespace {

// The colour a widget's text stands on: its own back colour when it fills
// it, else that of the nearest container that does.
QColor KolorTla(const QWidget& kontrolka)
{
    for (const QWidget* w = &kontrolka; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(QPalette::Window);
    return kontrolka.palette().color(QPalette::Window);
}

double Luminancja(const QColor& kolor)
{
    const auto skladowa = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * skladowa(kolor.redF()) + 0.7152 * skladowa(kolor.greenF()) + 0.0722 * skladowa(kolor.blueF());
}

// The contrast of a widget's text on what it stands on (1 none .. 21 black
// on white); 4.5 reads as ordinary text.
double Kontrast(const QWidget& kontrolka)
{
    const double a = Luminancja(kontrolka.palette().color(QPalette::WindowText));
    const double b = Luminancja(KolorTla(kontrolka));
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

constexpr double Czytelny = 4.5;

class KoloryOknaOsob : public OknoOsobFixture {
protected:
    void SetUp() override
    {
        OknoOsobFixture::SetUp();
        platform::ui::setScreenSizeOverride({1600, 1000});
        dodaj({.id = 1, .nazwisko = QStringLiteral("Adamska Ewa")});
        dodaj({.id = 2, .nazwisko = QStringLiteral("Kowalski Piotr")});
        glowne.setGeometry(0, 0, 1600, 1000);
        glowne.show();
        FOsoby& f = oknoZMenu();
        ASSERT_TRUE(Aktywuj(f));
    }

    platform::ui::MdiMainWindow glowne;
};

TEST_F(KoloryOknaOsob, TheMenuEntryUnderThePointerAndTheOthersRead)
{
    FOsoby& f = okno();
    const QRect komorka = f.DataGridOsob->visualRect(f.DataGridOsob->model()->index(1, 1));
    Kliknij(f.DataGridOsob->viewport(), komorka.center(), Qt::RightButton);
    ASSERT_TRUE(f.FrameDodajUsun->isVisible());
    for (const int podswietlona : {2, 9, 0}) {
        SCOPED_TRACE(podswietlona);
        Najedz(&f.WyborAkcji(podswietlona));
        f.WyborAkcji.forEach([&](int i, platform::ui::Label& pozycja) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pozycja.isBold(), i == podswietlona);
            EXPECT_EQ(pozycja.foreColor(), i == podswietlona ? platform::ui::vbcolor::Black : platform::ui::vbcolor::White);
            EXPECT_GE(Kontrast(pozycja), Czytelny) << pozycja.palette().color(QPalette::WindowText).name().toStdString()
                                                    << " on " << KolorTla(pozycja).name().toStdString();
        });
    }
}

TEST_F(KoloryOknaOsob, TheNoticeAfterANewPinReads)
{
    FOsoby& f = okno();
    const QRect idPierwszego = f.DataGridOsob->visualRect(f.DataGridOsob->model()->index(0, 0));
    Kliknij(f.DataGridOsob->viewport(), idPierwszego.center());
    ASSERT_TRUE(f.FrameDaneOsoby->isVisible());
    Kliknij(&f.Command2(1));
    FormPIN& pin = platform::ui::form<FormPIN>();
    ASSERT_TRUE(Aktywuj(pin));
    for (int wpis = 0; wpis < 2; ++wpis) {
        Pisz(QStringLiteral("4321"));
        Nacisnij(Qt::Key_Return);
    }
    ASSERT_TRUE(pin.isHidden()) << "the PIN was taken";
    ASSERT_FALSE(f.KomunikatOsob->text().isEmpty());
    EXPECT_GE(Kontrast(*f.KomunikatOsob), Czytelny)
        << f.KomunikatOsob->palette().color(QPalette::WindowText).name().toStdString() << " on "
        << KolorTla(*f.KomunikatOsob).name().toStdString();
}

}  // namespace
}  // namespace kavtest
