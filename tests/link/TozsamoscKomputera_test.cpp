// This computer's identity in mailbox slot 005, against another computer's
// name that the simulated reader program puts there.

#include "link/TozsamoscKomputera.h"

#include "state/StanCzytnika.h"
#include "state/ProgramState.h"
#include "net/HostName.h"
#include "support/FakeDialogService.h"
#include "support/SimulatedReader.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <memory>

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

const QString kThisComputer = QStringLiteral("KOMPUTER-A");

class ComputerIdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        installation = std::make_unique<kavtest::TestInstallation>();
        reader = std::make_unique<kavtest::SimulatedReader>(installation->folder());
        platform::net::setLocalHostNameOverride(kThisComputer);
    }

    void TearDown() override
    {
        reader.reset();
        installation.reset();
        resetProgramState();
    }

    QString slot005() const { return reader->slotText(5).trimmed(); }

    std::unique_ptr<kavtest::TestInstallation> installation;
    std::unique_ptr<kavtest::SimulatedReader> reader;
    kavtest::ScopedFakeDialogs dialogs;
};

TEST_F(ComputerIdentityTest, EmptySlotGetsThisComputersNameWithoutAMessage)
{
    reader->writeComputerName(QStringLiteral(" "));
    SprawdzTozsamoscKomputera();
    EXPECT_EQ(slot005(), kThisComputer);
    EXPECT_FALSE(stanCzytnika().InnyKonfiguratorOstrzezony);
}

TEST_F(ComputerIdentityTest, ThisComputersNameWithTrailingBlanksIsNoOther)
{
    reader->setPadTexts(true);
    reader->writeComputerName(kThisComputer);
    SprawdzTozsamoscKomputera();
    EXPECT_FALSE(stanCzytnika().InnyKonfiguratorOstrzezony);
}

TEST_F(ComputerIdentityTest, AnotherComputerIsWarnedOfOncePerRun)
{
    reader->writeComputerName(QStringLiteral("KOMPUTER-B"));
    dialogs->expectMessage(MsgResult::OK,
                           QStringLiteral("Program KAV-KONFIG jest też uruchomiony na innym komputerze KOMPUTER-B.\r\n"
                                          "Może wystąpić błąd przy wykonywaniu kopii konfiguracji."));

    SprawdzTozsamoscKomputera();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().front().icon, MsgIcon::Critical);
    EXPECT_TRUE(stanCzytnika().InnyKonfiguratorOstrzezony);
    EXPECT_EQ(slot005(), kThisComputer);

    // The other copy writes its name back: no second warning, and its name stays.
    reader->writeComputerName(QStringLiteral("KOMPUTER-B"));
    SprawdzTozsamoscKomputera();
    reader->writeComputerName(QStringLiteral("KOMPUTER-C"));
    SprawdzTozsamoscKomputera();
    EXPECT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(slot005(), QStringLiteral("KOMPUTER-C"));
}

TEST_F(ComputerIdentityTest, CheckRunningWhileTheWarningIsOpenDoesNotWarnAgain)
{
    reader->writeComputerName(QStringLiteral("KOMPUTER-B"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("KOMPUTER-B")).whileOpen([this] {
        // The status timer goes on while the modal message is open.
        reader->writeComputerName(QStringLiteral("KOMPUTER-B"));
        SprawdzTozsamoscKomputera();
    });
    SprawdzTozsamoscKomputera();
    EXPECT_EQ(dialogs->calls().size(), 1);
}

}  // namespace
