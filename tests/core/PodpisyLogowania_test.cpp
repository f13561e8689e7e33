// The PIN login as the start-up shows it in the main window, in Polish and
// in German, on a 1600 x 1000 and an 800 x 600 screen: every caption fits its
// control and the window lies inside the main window's area.
#include "core/PlikKonfiguracji.h"
#include "core/ZakonczenieProgramu.h"
#include "main/FStart.h"
#include "main/FWpiszKod.h"
#include "main/MDI.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "support/FakeDialogService.h"
#include "support/Podpisy.h"
#include "support/TestInstallation.h"
#include "time/Clock.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

using platform::ui::form;

namespace {

class PodpisyLogowania : public ::testing::TestWithParam<kavtest::UkladOkna> {
protected:
    void SetUp() override
    {
        resetProgramState();
        ustawZakonczenieProcesu([](int kod) { throw ProgramZakonczony{kod}; });
        platform::time::setFixedTime(QDateTime(QDate(2024, 4, 10), QTime(9, 15)), 10);
        instalacja = std::make_unique<kavtest::TestInstallation>();
        platform::ui::setScreenSizeOverride(GetParam().ekran);
        opcje().BazaJezyka = GetParam().bazaJezyka;
        EXPECT_FALSE(ZapiszPlikKonfiguracji());
        opcje() = Opcje{};  // the start screen reads them from the file
    }
    void TearDown() override
    {
        resetProgramState();
        ustawZakonczenieProcesu({});
        instalacja.reset();
    }

    std::unique_ptr<kavtest::TestInstallation> instalacja;
    kavtest::ScopedFakeDialogs dialogs;
};

TEST_P(PodpisyLogowania, EveryCaptionFitsInsideTheMainWindow)
{
    MDI& glowne = form<MDI>();
    platform::ui::unloadForm<FStart>();
    ASSERT_EQ(opcje().BazaJezyka, GetParam().bazaJezyka);
    glowne.setGeometry(QRect(QPoint(0, 0), GetParam().ekran));
    glowne.show();
    FWpiszKod& logowanie = form<FWpiszKod>();
    logowanie.show();
    logowanie.zOrderFront();

    const QStringList uciete = kavtest::UcietePodpisy(logowanie);
    EXPECT_TRUE(uciete.isEmpty()) << uciete.join(u'\n').toStdString();
    const auto* podokno = qobject_cast<const QMdiSubWindow*>(logowanie.parentWidget());
    ASSERT_NE(podokno, nullptr);
    EXPECT_TRUE(QRect(QPoint(0, 0), podokno->parentWidget()->size()).contains(podokno->geometry()));
}

INSTANTIATE_TEST_SUITE_P(Uklady, PodpisyLogowania,
                         ::testing::ValuesIn(kavtest::UkladyOkien), kavtest::NazwaUkladu);

}  // namespace
