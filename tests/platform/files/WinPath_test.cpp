/*
 * Checks that paths written with backslashes or in another letter case are turned into the names
 * found on disk. Each test gets its own temporary folder with two subfolders and a file in each,
 * and compares the results of toLocalPath and underBase with those names. The tests are left out
 * on Windows.
 */
#include "files/WinPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::files::toLocalPath;
using platform::files::underBase;

namespace {

// An installation-like folder: bazy/terminale.mdb and monitor/klucze.mdb.
class WinPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = dir.path();
        ASSERT_TRUE(QDir(base).mkpath("bazy"));
        ASSERT_TRUE(QDir(base).mkpath("monitor"));
        touch(base + "/bazy/terminale.mdb");
        touch(base + "/monitor/klucze.mdb");
    }
    // An ASSERT that fails here leaves only this function; SetUp goes on, but the test counts as
    // failed.
    static void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QString base;
};

#ifndef Q_OS_WIN
TEST_F(WinPathTest, ResolvesBackslashesAndLetterCaseToTheNamesOnDisk)
{
    struct Case {
        const char* written;
        const char* expected;
    };
    // Each component is looked up by itself: Monitor takes its name from the disk even when the
    // file after it doesn't exist. A separator at the end is kept.
    const Case cases[] = {
        {"\\Monitor\\klucze.mdb", "/monitor/klucze.mdb"},
        {"\\monitor\\KLUCZE.MDB", "/monitor/klucze.mdb"},
        {"\\BAZY\\Terminale.mdb", "/bazy/terminale.mdb"},
        {"/bazy/terminale.mdb", "/bazy/terminale.mdb"},
        {"\\Monitor\\", "/monitor/"},
        // Components that don't exist are kept as written.
        {"\\Monitor\\BazaMonitora.mdb", "/monitor/BazaMonitora.mdb"},
        {"\\KopieBaz\\Konfig.mdb", "/KopieBaz/Konfig.mdb"},
        {"\\Notatki\\Sub\\x.txt", "/Notatki/Sub/x.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toLocalPath(base + QString::fromUtf8(c.written)), base + QString::fromUtf8(c.expected))
            << c.written;
    }
}

TEST_F(WinPathTest, UnderBaseJoinsWithOneSeparator)
{
    EXPECT_EQ(underBase(base, "\\Monitor\\klucze.mdb"), base + "/monitor/klucze.mdb");
    EXPECT_EQ(underBase(base + "/", "monitor\\klucze.mdb"), base + "/monitor/klucze.mdb");
    EXPECT_EQ(underBase(base + "\\", "\\BAZY\\terminale.mdb"), base + "/bazy/terminale.mdb");
    EXPECT_EQ(underBase(base, "\\notatki\\"), base + "/notatki/");
}

TEST_F(WinPathTest, RelativePathsResolveAgainstTheCurrentFolder)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(base));
    const QString resolved = toLocalPath("Monitor\\Klucze.mdb");
    // Set back before the check, so that later tests don't run in a folder that is removed with
    // dir.
    QDir::setCurrent(previous);
    EXPECT_EQ(resolved, "monitor/klucze.mdb");
}
#endif

}  // namespace
