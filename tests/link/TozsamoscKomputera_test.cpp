// This computer's identity in mailbox slot 005, against another computer's
// name that the simulated reader program puts there.

#include "link/TozsamoscKomputera.h"

#include "net/HostName.h"
#include "state/ProgramState.h"
#include "state/StanCzytnika.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "support/SimulatedReader.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// Each test puts a name into slot 005 through the simulated reader and calls
// SprawdzTozsamoscKomputera. It then looks at what belongs together: the returned message, the
// name now in the slot and the flag InnyKonfiguratorOstrzezony. This computer's name is fixed by
// an override, so the comparison does not depend on the machine running the tests. The flag is
// kept in shared state, which is how one warning silences the later checks.
const QString kThisComputer = QStringLiteral("KOMPUTER-A");

class ComputerIdentityTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        NaInstalacji::SetUp();
        // The reader works in the installation's folder, so it is created after the base class has
        // set that up, and TearDown destroys it before the base class cleans up.
        reader = std::make_unique<kavtest::SimulatedReader>(installation->folder());
        platform::net::setLocalHostNameOverride(kThisComputer);
    }

    void TearDown() override
    {
        reader.reset();
        NaInstalacji::TearDown();
    }

    QString slot005() const { return reader->slotText(5).trimmed(); }

    std::unique_ptr<kavtest::SimulatedReader> reader;
    kavtest::ScopedFakeDialogs dialogs;
};

TEST_F(ComputerIdentityTest, EmptySlotGetsThisComputersNameWithoutAMessage)
{
    // A slot holding a single blank counts as empty.
    reader->writeComputerName(QStringLiteral(" "));
    EXPECT_EQ(SprawdzTozsamoscKomputera(), std::nullopt);
    EXPECT_EQ(slot005(), kThisComputer);
    EXPECT_FALSE(stanCzytnika().InnyKonfiguratorOstrzezony);
}

TEST_F(ComputerIdentityTest, ThisComputersNameWithTrailingBlanksIsNoOther)
{
    // Padding is switched on before the name is written, so the name arrives with trailing blanks
    // and would differ from this computer's name if compared untrimmed.
    reader->setPadTexts(true);
    reader->writeComputerName(kThisComputer);
    EXPECT_EQ(SprawdzTozsamoscKomputera(), std::nullopt);
    EXPECT_FALSE(stanCzytnika().InnyKonfiguratorOstrzezony);
}

TEST_F(ComputerIdentityTest, AnotherComputerIsWarnedOfOncePerRun)
{
    reader->writeComputerName(QStringLiteral("KOMPUTER-B"));

    const std::optional<Wiadomosc> warning = SprawdzTozsamoscKomputera();

    ASSERT_TRUE(warning.has_value());
    EXPECT_EQ(warning->tekst,
              QStringLiteral("Program KAV-KONFIG jest też uruchomiony na innym komputerze KOMPUTER-B.\r\n"
                             "Może wystąpić błąd przy wykonywaniu kopii konfiguracji."));
    EXPECT_EQ(warning->ikona, MsgIcon::Critical);
    // Raised and written back before the message is returned for showing.
    EXPECT_TRUE(stanCzytnika().InnyKonfiguratorOstrzezony);
    EXPECT_EQ(slot005(), kThisComputer);

    // The other copy writes its name back: no second warning, and its name stays.
    reader->writeComputerName(QStringLiteral("KOMPUTER-B"));
    EXPECT_EQ(SprawdzTozsamoscKomputera(), std::nullopt);
    reader->writeComputerName(QStringLiteral("KOMPUTER-C"));
    EXPECT_EQ(SprawdzTozsamoscKomputera(), std::nullopt);
    // Once the warning has been given, the check leaves a foreign name in place instead of writing
    // its own over it.
    EXPECT_EQ(slot005(), QStringLiteral("KOMPUTER-C"));
    EXPECT_TRUE(dialogs->calls().isEmpty()) << "the check decides; it shows nothing itself";
}

TEST_F(ComputerIdentityTest, CheckRunningWhileTheWarningIsOpenDoesNotWarnAgain)
{
    reader->writeComputerName(QStringLiteral("KOMPUTER-B"));
    const std::optional<Wiadomosc> warning = SprawdzTozsamoscKomputera();
    ASSERT_TRUE(warning.has_value());

    // It starts with a message, so finding it empty at the end proves that the check inside the
    // open dialog really ran.
    std::optional<Wiadomosc> again = Wiadomosc{QStringLiteral("not checked")};
    // The callback runs while pokaz() has the message open. The first check has raised the flag by
    // then, so the second returns nothing although the other computer's name is back in the slot.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("KOMPUTER-B")).whileOpen([this, &again] {
        // The status timer goes on while the modal message is open.
        reader->writeComputerName(QStringLiteral("KOMPUTER-B"));
        again = SprawdzTozsamoscKomputera();
    });
    warning->pokaz();

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(again, std::nullopt);
    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls().front().icon, MsgIcon::Critical);
}

}  // namespace
