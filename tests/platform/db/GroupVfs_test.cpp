// The files the database engine makes beside a database (the rollback
// journal, the write-ahead log and its shared-memory index) and the lock
// file are the group's of their folder, like the database, also in a folder
// without the set-group-ID bit and for an operator whose own group is
// another: the next operator can read a journal a crash left behind.
#include "db/Connection.h"
#include "DbFixture.h"
#include "support/InnyUzytkownik.h"

#include <QFile>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

using platform::db::Connection;

namespace {

// Makes databases in `folder` and looks at the engine's files while they
// exist; a bit set in the result for each file not of `grupa`.
int PlikiSilnika(const QString& folder, kavtest::Id grupa)
{
    const auto obcy = [&](const QString& plik) { return kavtest::GrupaPliku(plik) != grupa; };
    int wynik = 0;
    try {
        const QString trwaly = folder + QStringLiteral("/trwaly.mdb");
        Connection::createDatabase(trwaly);
        Connection baza(dbtest::connectionStringFor(trwaly));
        // A journal kept after the commit, as a crash keeps one.
        baza.execute(QStringLiteral("PRAGMA journal_mode = PERSIST"));
        baza.execute(QStringLiteral("CREATE TABLE Proba (Pole INTEGER)"));
        wynik |= obcy(trwaly) ? 1 : 0;
        wynik |= obcy(trwaly + QStringLiteral("-journal")) ? 2 : 0;
        wynik |= obcy(folder + QStringLiteral("/trwaly.ldb")) ? 4 : 0;

        const QString zapisow = folder + QStringLiteral("/zapisy.mdb");
        Connection::createDatabase(zapisow);
        Connection wal(dbtest::connectionStringFor(zapisow));
        wal.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        wal.execute(QStringLiteral("CREATE TABLE Proba (Pole INTEGER)"));
        wynik |= obcy(zapisow + QStringLiteral("-wal")) ? 8 : 0;
        wynik |= obcy(zapisow + QStringLiteral("-shm")) ? 16 : 0;
    } catch (const platform::db::DbError&) {
        return 64;
    }
    return wynik;
}

TEST(PlikiSilnikaBazy, JournalsTheLogItsIndexAndTheLockFileAreTheFoldersGroup)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/bazy");
    const std::optional<kavtest::Id> grupa = kavtest::GrupaInnaNizWlasna();
    if (!grupa)
        GTEST_SKIP() << "the user has no group besides its own";

    if (!kavtest::JakoRoot()) {
        ASSERT_TRUE(kavtest::UstawFolder(folder, ::geteuid(), *grupa, 0770));
        EXPECT_EQ(PlikiSilnika(folder, *grupa), 0);
        return;
    }
    // Root's engine gives its files the database's owner and group by
    // itself: an operator of the group is who shows the difference.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_TRUE(kavtest::UstawFolder(folder, 0, *grupa, 0770));
    EXPECT_EQ(kavtest::JakoUzytkownik(kavtest::OperatorA, {*grupa}, [&] { return PlikiSilnika(folder, *grupa); }), 0)
        << "bits: 1 the database, 2 its journal, 4 the lock file, 8 the log, 16 its index, 64 an error";
}

}  // namespace

#endif
