#include "DbFixture.h"

#include "platform/db/LockFile.h"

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

TEST_F(LockFileTest, AFailedOpenLeavesNoLockFile)
{
    db.close();
    QFile::remove(path);
    Connection connection;
    EXPECT_THROW(connection.open(connectionString()), platform::db::DbError);
    EXPECT_FALSE(lockExists());
}

#ifndef Q_OS_WIN

// A second process that opens the database, says so on a pipe, and closes it
// when told to.
class OtherProcess {
public:
    explicit OtherProcess(const QString& connectionString)
    {
        if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            char command = 0;
            int status = 1;
            {
                Connection connection(connectionString);
                if (::write(toParent_[1], "o", 1) == 1 && ::read(toChild_[0], &command, 1) == 1)
                    status = 0;
            }
            ::_exit(::write(toParent_[1], "c", 1) == 1 ? status : 1);
        }
    }
    ~OtherProcess() { finish(); }

    bool waitOpen() { return await('o'); }
    // Tells it to close; returns when it has closed its connection.
    bool close()
    {
        return ::write(toChild_[1], "x", 1) == 1 && await('c');
    }
    bool finish()
    {
        if (pid_ <= 0)
            return false;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool started() const { return pid_ > 0; }

private:
    bool await(char expected)
    {
        char got = 0;
        return ::read(toParent_[0], &got, 1) == 1 && got == expected;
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
        ASSERT_TRUE(other.waitOpen());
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
        db.open();
        OtherProcess other(connectionString());
        ASSERT_TRUE(other.waitOpen());
        db.close();
        EXPECT_TRUE(lockExists());
        ASSERT_TRUE(other.close());
        EXPECT_TRUE(other.finish());
        EXPECT_FALSE(lockExists());
    }
}

#endif

}  // namespace
