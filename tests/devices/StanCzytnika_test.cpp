// The reader program's state in the device window: caption, icon and status
// line as the status timer's liveness steps decide them.
#include "OknoUrzadzenFixture.h"
#include "state/StanCzytnika.h"

#include "link/ObecnoscCzytnika.h"
#include "time/Clock.h"
#include "ui/Label.h"

using platform::ui::MsgResult;

namespace {

const QDateTime Teraz(QDate(2024, 3, 14), QTime(10, 0, 0));

class StanCzytnikaTest : public kavtest::OknoUrzadzenFixture {
protected:
    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        platform::time::setFixedTime(Teraz);
        reader->setRunning(false);
    }

    void zgloszenie(int sekundTemu)
    {
        reader->setHeartbeatTime(Teraz.addSecs(-sekundTemu));
        reader->writeHeartbeat();
    }

    // One tick's display in the given blink phase.
    void takt(bool mrugniecie)
    {
        FTerminale& f = okno();
        f.PokazWidokCzytnika(PokazStanCzytnika(mrugniecie, f.Komunikat->text()));
    }
};

TEST_F(StanCzytnikaTest, ProgramIconAfterTheLoad)
{
    EXPECT_EQ(okno().ikonaOkna(), 110);
}

TEST_F(StanCzytnikaTest, OldHeartbeatBlinksIconAndCaption)
{
    zgloszenie(600);
    takt(true);
    FTerminale& f = okno();
    EXPECT_EQ(f.ikonaOkna(), 111);
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("Program KAV-READ jest wyłączony.Ostatnie zgłoszenie - 2024-03-14 09:50:00"));
    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Program KAV-READ jest wyłączony."));

    takt(false);
    EXPECT_EQ(f.ikonaOkna(), 108);
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" "));
}

TEST_F(StanCzytnikaTest, EmptyHeartbeatLeavesTheStatusLine)
{
    FTerminale& f = okno();
    f.Komunikat->setText(QStringLiteral("Wysyłam"));
    takt(false);
    EXPECT_EQ(f.ikonaOkna(), 108);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Program KAV-READ jest wyłączony.Brak danych - 2024-03-14 10:00:00"));
    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Wysyłam"));
}

TEST_F(StanCzytnikaTest, FreshHeartbeatMakesTheReaderAliveAndSteady)
{
    FTerminale& f = okno();
    takt(false);  // no heartbeat yet: the status says the reader is off
    zgloszenie(600);
    takt(true);
    ASSERT_EQ(f.Komunikat->text(), QStringLiteral("Program KAV-READ jest wyłączony."));

    zgloszenie(5);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Program KAV-READ jest aktywny."));
    takt(false);
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Konfiguracja systemu.Program KAV-READ jest aktywny."));
    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Program KAV-READ jest aktywny."));

    takt(false);
    EXPECT_EQ(f.ikonaOkna(), 111);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Konfiguracja systemu.Program KAV-READ jest aktywny."));
}

}  // namespace
