/*
 * Runs the program's own start and login inside a test. Global state is reset before the
 * installation is made and again before it is removed, and the clock is fixed.
 */
#include "support/CalyProgram.h"

#include "core/PlikKonfiguracji.h"
#include "core/ZakonczenieProgramu.h"
#include "main/FWpiszKod.h"
#include "main/Main.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"
#include "support/FakeDialogService.h"
#include "time/Clock.h"
#include "ui/FormRegistry.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace kavtest {

CalyProgram::CalyProgram()
{
    resetProgramState();
    // Ending the program becomes an exception, so the test process lives on and can check the exit
    // code.
    ustawZakonczenieProcesu([](int kod) { throw ProgramZakonczony{kod}; });
    instalacja_ = std::make_unique<TestInstallation>(TestInstallation::Layout::Supplied);
    opcje() = Opcje{};
    stanInstalacji() = StanInstalacji{};
    platform::time::setFixedTime(QDateTime(QDate(2024, 3, 15), QTime(10, 0)), 50);
}

CalyProgram::~CalyProgram()
{
    resetProgramState();
    ustawZakonczenieProcesu({});
    instalacja_.reset();
}

void CalyProgram::uruchomIZaloguj(FakeDialogService& dialogs)
{
    Main();
    dialogs.expectMessage(platform::ui::MsgResult::OK);
    dialogs.expectMessage(platform::ui::MsgResult::OK);
    FWpiszKod& logowanie = platform::ui::form<FWpiszKod>();
    // The first operator's entry is typed and confirmed with key 13, Enter.
    logowanie.TextPIN->setText(TestInstallation::firstOperatorEntry());
    logowanie.TextPIN_KeyDown(13, 0);
}

void CalyProgram::zapiszJezyk(int bazaJezyka)
{
    UstawDomyslneOpcje();
    DokonczOpcje();
    opcje().BazaJezyka = bazaJezyka;
    EXPECT_FALSE(ZapiszPlikKonfiguracji());
    // The options in memory are cleared so that the language can only come from the file.
    opcje() = Opcje{};
}

}  // namespace kavtest
