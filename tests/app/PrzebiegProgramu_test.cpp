// The program as an operator uses it, end to end on a supplied installation:
// the start-up, the first operator's login, the device window, adding a
// device and switching its skip flag, and the persons window opened by its
// menu right after the start-up, which left its list of persons unread
// until then. scripts/screenshot.sh after-add saves a picture of the main
// window with the device window after the add; persons-after-start
// (persons-after-start-de in German) one of the persons window.
#include "devices/FNazwyKluczy.h"
#include "devices/FTerminale.h"
#include "main/FWpiszKod.h"
#include "main/Main.h"
#include "main/MDI.h"
#include "persons/FOsoby.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "state/ZmianyDoWyslania.h"
#include "support/CalyProgram.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"
#include "support/Zrzut.h"
#include "tables/Terminale.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

using kavtest::TestInstallation;
using platform::ui::form;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

class PrzebiegProgramu : public ::testing::Test {
protected:
    static void kliknij(platform::ui::FlexGrid& siatka, int wiersz, Qt::MouseButton przycisk)
    {
        const QRect komorka = siatka.visualItemRect(siatka.item(wiersz, 0));
        QTest::mouseClick(siatka.viewport(), przycisk, {}, komorka.center());
    }

    static int wierszUrzadzenia(const platform::ui::FlexGrid& siatka, const QString& numer)
    {
        for (int r = 1; r < siatka.rows(); ++r)
            if (siatka.textMatrix(r, 0) == numer)
                return r;
        return -1;
    }

    // The start-up in the language of `bazaJezyka`, the first operator's
    // login and the persons menu, a few persons in use: the window lists
    // them (the start-up left them unread) under its captions in that
    // language. The picture when one is asked for.
    void osobyPoStarcie(int bazaJezyka, const QString& podpisNazwiska)
    {
        const QString zrzut = kavtest::PlikZrzutu();
        program.instalacja().terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny, Nazwadziału, Funkcja) VALUES "
                           "(2, 'Kowalski Piotr', TRUE, TRUE, 'Portiernia', 'Ochrona'), "
                           "(5, 'Nowak Jan', TRUE, FALSE, 'Biuro', 'Księgowy'), "
                           "(17, 'Żak Łucja', TRUE, TRUE, 'Serwis', NULL)"));
        kavtest::CalyProgram::zapiszJezyk(bazaJezyka);

        program.uruchomIZaloguj(dialogs.fake());
        form<MDI>().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        form<MDI>().MenuOsoby->trigger();
        FOsoby& osoby = form<FOsoby>();
        ASSERT_TRUE(osoby.isVisible());
        EXPECT_EQ(osoby.DatOsoby->recordCount(), 4);  // the three and the installation's first operator
        EXPECT_EQ(osoby.DataGridOsob->columns().caption(1), podpisNazwiska);
        if (!zrzut.isEmpty()) {
            ASSERT_TRUE(kavtest::ZapiszZrzut(form<MDI>(), zrzut)) << zrzut.toStdString();
        }
    }

    kavtest::ScopedFakeDialogs dialogs;
    kavtest::CalyProgram program;
};

TEST_F(PrzebiegProgramu, StartLoginDeviceWindowAddADeviceAndSkipIt)
{
    const QString zrzut = kavtest::PlikZrzutu();

    Main();
    ASSERT_TRUE(form<FWpiszKod>().isVisible());

    // The first operator logs in; no reader program runs here.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Identyfikacja"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("wyłączony"));
    form<FWpiszKod>().TextPIN->setText(TestInstallation::firstOperatorEntry());
    form<FWpiszKod>().TextPIN_KeyDown(13, 0);
    ASSERT_EQ(sesja().IdOperatora(), TestInstallation::kFirstOperatorId);
    EXPECT_TRUE(form<MDI>().MenuKonfiguracja->isEnabled());

    // Without a window manager "maximised" does nothing: the picture takes the screen.
    if (!zrzut.isEmpty())
        form<MDI>().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());

    // The device window, then a key depository added through its command menu.
    form<MDI>().MenuKonfiguracja_Click();
    FTerminale& urzadzenia = form<FTerminale>();
    EXPECT_TRUE(urzadzenia.isVisible());
    dialogs->expectInput(QStringLiteral("0012"));
    dialogs->expectInput(QStringLiteral("Magazyn główny"));
    urzadzenia.PolecenieUrzadzen_Click(0);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0012"));
    EXPECT_EQ(biezaceUrzadzenie().Nazwa(), QStringLiteral("Magazyn główny"));
    EXPECT_TRUE(zmianyDoWyslania().ZmianaUrzadzen);
    EXPECT_TRUE(form<FNazwyKluczy>().isVisible());

    // Back in the device window: the new device listed and selected; a right
    // click skips it, stored and shown.
    form<FNazwyKluczy>().hide();
    form<MDI>().MenuKonfiguracja_Click();
    urzadzenia.Form_Activate();
    const int wiersz = wierszUrzadzenia(*urzadzenia.DGU, QStringLiteral("0012"));
    ASSERT_GE(wiersz, 1);
    kliknij(*urzadzenia.DGU, wiersz, Qt::RightButton);
    const std::optional<Urzadzenie> zapisane = CzytajUrzadzenie(QStringLiteral("0012"));
    ASSERT_TRUE(zapisane);
    EXPECT_TRUE(zapisane->PominKAV);
    EXPECT_TRUE(urzadzenia.PominietyWDGU(wiersz));
    EXPECT_EQ(urzadzenia.Wizytowka(1).text(), QStringLiteral("Magazyn główny"));

    if (!zrzut.isEmpty()) {
        ASSERT_TRUE(kavtest::ZapiszZrzut(form<MDI>(), zrzut)) << zrzut.toStdString();
    }
}

TEST_F(PrzebiegProgramu, PersonsWindowAfterTheStartInPolish)
{
    osobyPoStarcie(1000, QStringLiteral("Nazwisko, Imię"));
}

TEST_F(PrzebiegProgramu, PersonsWindowAfterTheStartInGerman)
{
    osobyPoStarcie(3000, QStringLiteral("Name, Vorname"));
}

}  // namespace
