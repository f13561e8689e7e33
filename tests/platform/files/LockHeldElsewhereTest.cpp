// A file's lock held by another process: an append that does not wait
// writes nothing and says the file is busy, then goes in whole once the
// other lets go; a lock taken with a limit says busy after it, and a lock
// file that can't be made is told apart from a busy one.
#include "files/AnsiText.h"
#include "files/CheckedWrite.h"
#include "FileTestSupport.h"
#include "support/BlokadaPliku.h"

#include <QDir>

using namespace platform::files;

namespace {

class LockHeldElsewhere : public filetest::TempFolder {
protected:
    void SetUp() override
    {
        if (!kavtest::BlokadaPliku::dostepna())
            GTEST_SKIP() << "no child processes on this system";
    }
};

TEST_F(LockHeldElsewhere, AnAppendThatDoesNotWaitIsBusyThenWhole)
{
    kavtest::BlokadaPliku other(path("raport.txt"), "other computer's line\r\n");
    ASSERT_TRUE(other.wzieta());
    QString error;
    EXPECT_EQ(tryAppendAnsiLines(path("raport.txt"), {QStringLiteral("a"), QStringLiteral("b")}, &error),
              AppendResult::Busy);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytesOf("raport.txt"), "other computer's line\r\n");

    other.zwolnij();
    EXPECT_EQ(tryAppendAnsiLines(path("raport.txt"), {QStringLiteral("a"), QStringLiteral("ź")}),
              AppendResult::Appended);
    EXPECT_EQ(bytesOf("raport.txt"),
              QByteArray("other computer's line\r\na\r\n") + encodeAnsi(QStringLiteral("ź")) + "\r\n");
}

TEST_F(LockHeldElsewhere, ALockWithALimitIsBusyWhileHeldAndFailedForAFileThatCantBeMade)
{
    {
        kavtest::BlokadaPliku other(path("uwagi.lock"));
        ASSERT_TRUE(other.wzieta());
        ExclusiveLock lock;
        EXPECT_EQ(lock.tryLock(path("uwagi.lock"), 0), ExclusiveLock::Result::Busy);
    }
    ExclusiveLock lock;
    EXPECT_EQ(lock.tryLock(path("uwagi.lock"), 0), ExclusiveLock::Result::Locked);

    ASSERT_TRUE(QDir().mkpath(path("folder.lock")));  // a folder where the file should be
    QString error;
    DiskFailure failure = DiskFailure::None;
    ExclusiveLock notMade;
    EXPECT_EQ(notMade.tryLock(path("folder.lock"), 0, &error, &failure), ExclusiveLock::Result::Failed);
    EXPECT_TRUE(error.startsWith(path("folder.lock"))) << error.toStdString();
    EXPECT_EQ(failure, DiskFailure::Other);
}

}  // namespace
