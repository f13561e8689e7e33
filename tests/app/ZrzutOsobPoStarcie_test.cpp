// Pictures of the persons window opened by its menu after a start-up (which
// leaves the list of persons unread until then), in Polish and in German,
// for a person to look at (scripts/screenshot.sh persons-after-start,
// persons-after-start-de).
#include "core/PlikKonfiguracji.h"
#include "core/ZakonczenieProgramu.h"
#include "main/FWpiszKod.h"
#include "main/Main.h"
#include "main/MDI.h"
#include "persons/FOsoby.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"
#include "support/Zrzut.h"
#include "time/Clock.h"
#include "ui/FormRegistry.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include <memory>

using kavtest::TestInstallation;
using platform::ui::form;
using platform::ui::MsgResult;

namespace {

class ZrzutOsobPoStarcie : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        ustawZakonczenieProcesu([](int kod) { throw ProgramZakonczony{kod}; });
        instalacja = std::make_unique<TestInstallation>(TestInstallation::Layout::Supplied);
        platform::time::setFixedTime(QDateTime(QDate(2024, 3, 15), QTime(10, 0)), 50);
    }
    void TearDown() override
    {
        resetProgramState();
        ustawZakonczenieProcesu({});
        instalacja.reset();
    }

    void zrzut(int bazaJezyka)
    {
        const QString plik = kavtest::PlikZrzutu();
        if (plik.isEmpty())
            GTEST_SKIP() << kavtest::kBezZrzutu;
        instalacja->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny, Nazwadziału, Funkcja) VALUES "
                           "(2, 'Kowalski Piotr', TRUE, TRUE, 'Portiernia', 'Ochrona'), "
                           "(5, 'Nowak Jan', TRUE, FALSE, 'Biuro', 'Księgowy'), "
                           "(17, 'Żak Łucja', TRUE, TRUE, 'Serwis', NULL)"));
        // The options file of the language; the start-up finds the rest itself.
        UstawDomyslneOpcje();
        DokonczOpcje();
        opcje().BazaJezyka = bazaJezyka;
        ZapiszPlikKonfiguracji();
        opcje() = Opcje{};
        stanInstalacji() = StanInstalacji{};

        Main();
        dialogs->expectMessage(MsgResult::OK);
        dialogs->expectMessage(MsgResult::OK);
        form<FWpiszKod>().TextPIN->setText(TestInstallation::firstOperatorEntry());
        form<FWpiszKod>().TextPIN_KeyDown(13, 0);
        // Without a window manager "maximised" does nothing: the picture takes the screen.
        form<MDI>().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        form<MDI>().MenuOsoby->trigger();
        ASSERT_TRUE(form<FOsoby>().isVisible());
        ASSERT_TRUE(kavtest::ZapiszZrzut(form<MDI>(), plik)) << plik.toStdString();
    }

    std::unique_ptr<TestInstallation> instalacja;
    kavtest::ScopedFakeDialogs dialogs;
};

TEST_F(ZrzutOsobPoStarcie, Polish)
{
    zrzut(1000);
}

TEST_F(ZrzutOsobPoStarcie, German)
{
    zrzut(3000);
}

}  // namespace
