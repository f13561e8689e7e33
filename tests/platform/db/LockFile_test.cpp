#include "db/LockFile.h"
#include "DbFixture.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif

using platform::db::Connection;
using platform::db::LockFile;
using namespace dbtest;

namespace {

class LockFileTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        lockPath = dir.path() + "/bazy/test.ldb";
    }
    bool lockExists() const { return QFile::exists(lockPath); }

    QString lockPath;
};

TEST_F(LockFileTest, LiesBesideTheDatabaseWithItsName)
{
    EXPECT_EQ(LockFile::pathFor("/kav/bazy/zdarzenia.mdb"), "/kav/bazy/zdarzenia.ldb");
    EXPECT_EQ(LockFile::pathFor("/kav/KopieBaz/Konfig.2401.mdb"), "/kav/KopieBaz/Konfig.2401.ldb");
}

TEST_F(LockFileTest, StaysUntilTheLastConnectionOfTheProcessCloses)
{
    EXPECT_TRUE(lockExists());
    Connection second(connectionString());
    db.close();
    EXPECT_TRUE(lockExists());
    second.close();
    EXPECT_FALSE(lockExists());
    db.open();
    EXPECT_TRUE(lockExists());
}

// "In use" is a held lock: a file left by a process that was killed holds none.
TEST_F(LockFileTest, InUseOnlyWhileALockIsHeldAndALeftoverFileIsRemoved)
{
    EXPECT_TRUE(LockFile::inUse(path));
    EXPECT_TRUE(lockExists());

    db.close();
    EXPECT_FALSE(LockFile::inUse(path));
    EXPECT_FALSE(lockExists());

    QFile leftover(lockPath);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    EXPECT_FALSE(LockFile::inUse(path));
    EXPECT_FALSE(lockExists());

    // A connection opened afterwards makes its own lock file and holds it.
    db.open();
    EXPECT_TRUE(LockFile::inUse(path));
    db.close();
    EXPECT_FALSE(lockExists());
}

TEST_F(LockFileTest, AFailedOpenLeavesNoLockFile)
{
    db.close();
    QFile::remove(path);
    Connection connection;
    EXPECT_THROW(connection.open(connectionString()), platform::db::DbError);
    EXPECT_FALSE(lockExists());
}

#ifndef Q_OS_WIN

// A second process that opens the database and closes it when told to. It is
// started before this process opens anything, so that it inherits no state
// of an open database.
class OtherProcess {
public:
    explicit OtherProcess(const QString& connectionString)
    {
        if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0)
            ::_exit(runChild(connectionString));
    }
    ~OtherProcess() { finish(); }

    bool started() const { return pid_ > 0; }
    // Each returns once the other process has done it.
    bool open() { return tell('o'); }
    bool close() { return tell('c'); }
    bool finish()
    {
        if (pid_ <= 0)
            return false;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    int runChild(const QString& connectionString)
    {
        char command = 0;
        if (::read(toChild_[0], &command, 1) != 1 || command != 'o')
            return 1;
        {
            Connection connection(connectionString);
            if (::write(toParent_[1], "o", 1) != 1 || ::read(toChild_[0], &command, 1) != 1 || command != 'c')
                return 1;
        }
        return ::write(toParent_[1], "c", 1) == 1 ? 0 : 1;
    }
    bool tell(char command)
    {
        char reply = 0;
        return ::write(toChild_[1], &command, 1) == 1 && ::read(toParent_[0], &reply, 1) == 1 && reply == command;
    }

    int toChild_[2] = {-1, -1};
    int toParent_[2] = {-1, -1};
    pid_t pid_ = -1;
};

TEST_F(LockFileTest, ExistsWhileAnyProcessHoldsTheDatabaseOpen)
{
    db.close();
    ASSERT_FALSE(lockExists());

    // The other process opens first and closes first.
    {
        OtherProcess other(connectionString());
        ASSERT_TRUE(other.started());
        ASSERT_TRUE(other.open());
        EXPECT_TRUE(lockExists());
        db.open();
        ASSERT_TRUE(other.close());
        EXPECT_TRUE(other.finish());
        EXPECT_TRUE(lockExists());
        db.close();
        EXPECT_FALSE(lockExists());
    }
    // This process opens first and closes first.
    {
        OtherProcess other(connectionString());
        ASSERT_TRUE(other.started());
        db.open();
        ASSERT_TRUE(other.open());
        db.close();
        EXPECT_TRUE(lockExists());
        ASSERT_TRUE(other.close());
        EXPECT_TRUE(other.finish());
        EXPECT_FALSE(lockExists());
    }
}

TEST_F(LockFileTest, InUseWhileAnotherProcessHoldsTheDatabaseOpen)
{
    db.close();
    OtherProcess other(connectionString());
    ASSERT_TRUE(other.started());
    ASSERT_TRUE(other.open());
    EXPECT_TRUE(LockFile::inUse(path));
    EXPECT_TRUE(lockExists()) << "a held lock file is never removed";
    // Asking holds nothing: the other process still closes last and removes the file.
    ASSERT_TRUE(other.close());
    EXPECT_TRUE(other.finish());
    EXPECT_FALSE(lockExists());
    EXPECT_FALSE(LockFile::inUse(path));
}

#endif

}  // namespace
