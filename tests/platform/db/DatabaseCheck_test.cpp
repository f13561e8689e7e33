// The check of a database file's structure, whole and at its ends, and the
// reading of its tables: what each finds, and that neither writes the file.
#include "db/DatabaseCheck.h"

#include "DbFixture.h"
#include "db/DbError.h"
#include "support/UszkodzonaBaza.h"

#include <QFile>
#include <QFileInfo>

using platform::db::structureProblem;
using platform::db::tableNamesOf;

namespace {

QByteArray zawartosc(const QString& plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A table of many pages (1 KiB each) in the test database, and an index.
class DatabaseCheckTest : public dbtest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.close();
        QFile::remove(path);
        platform::db::Connection::createDatabase(path);
        db.open(connectionString());
        db.execute("PRAGMA page_size = 1024");
        db.execute("VACUUM");
        db.execute("CREATE TABLE Dane (Data DATE, Opis CHAR(100))");
        db.execute("CREATE INDEX kav_dane_data ON Dane (Data)");
        db.beginTrans();
        for (int i = 0; i < 600; ++i)
            db.execute("INSERT INTO Dane (Data, Opis) VALUES (?, ?)",
                       {QStringLiteral("2024-01-01 %1").arg(i, 5, 10, QLatin1Char('0')), QString(90, u'x')});
        db.commitTrans();
        db.close();
        ASSERT_GT(QFileInfo(path).size(), 64 * 1024);
    }

    qint64 rozmiar() const { return QFileInfo(path).size(); }
};

TEST_F(DatabaseCheckTest, ASoundFileHasNoProblemWholeOrAtItsEnds)
{
    EXPECT_EQ(structureProblem(path), QString());
    EXPECT_EQ(structureProblem(path, rozmiar() - 1), QString());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/bazy/test.ldb")) << "no lock file";
}

TEST_F(DatabaseCheckTest, AWholeCheckFindsAPageDamagedInTheMiddle)
{
    const int strony = int(rozmiar() / 1024);
    kavtest::uszkodzStrone(path, strony / 2);
    const QByteArray uszkodzony = zawartosc(path);

    EXPECT_FALSE(structureProblem(path).isEmpty());
    EXPECT_EQ(zawartosc(path), uszkodzony) << "the check writes nothing";
}

TEST_F(DatabaseCheckTest, ACheckAtTheEndsFindsADamagedRootAndAFileCutShort)
{
    const struct {
        const char* opis;
        std::function<void(const QString&)> uszkodz;
    } przypadki[] = {
        {"the table's root page", [](const QString& plik) { kavtest::uszkodzTabele(plik, QStringLiteral("Dane")); }},
        {"the file cut short",
         [](const QString& plik) {
             QFile f(plik);
             ASSERT_TRUE(f.resize(f.size() - 3 * 1024));
         }},
    };
    const QByteArray zdrowy = zawartosc(path);
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        p.uszkodz(path);
        EXPECT_FALSE(structureProblem(path, 1024).isEmpty());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zdrowy);
    }
}

TEST(DatabaseCheck, AFileThatIsNoDatabaseOrIsMissingIsAProblemAndIsNotCreated)
{
    QTemporaryDir folder;
    const QString tekst = folder.filePath("tekst.mdb");
    QFile f(tekst);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'a'));
    f.close();
    const QString brak = folder.filePath("brak.mdb");

    EXPECT_FALSE(structureProblem(tekst).isEmpty());
    EXPECT_FALSE(structureProblem(brak).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(brak));
    EXPECT_EQ(dbtest::errorKindOf([&] { tableNamesOf(brak); }), platform::db::DbErrorKind::NotFound);
    EXPECT_FALSE(QFileInfo::exists(brak));
}

TEST_F(DatabaseCheckTest, TheTablesOfAFileAreReadWithoutWritingIt)
{
    const QByteArray przed = zawartosc(path);
    EXPECT_EQ(tableNamesOf(path), QStringList{"Dane"});
    EXPECT_EQ(zawartosc(path), przed);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/bazy/test.ldb"));
}

// A copy of one's own is read as it lies: also in WAL mode, where opening it
// in the ordinary way makes the engine's files beside it.
TEST_F(DatabaseCheckTest, AnOwnFileIsReadAsItLiesWithNothingMadeBesideIt)
{
    db.open(connectionString());
    ASSERT_EQ(db.scalar("PRAGMA journal_mode = WAL").toString(), QStringLiteral("wal"));
    db.close();
    ASSERT_FALSE(QFileInfo::exists(path + "-wal"));
    const QByteArray przed = zawartosc(path);

    EXPECT_EQ(tableNamesOf(path, platform::db::FileUse::Own), QStringList{"Dane"});
    EXPECT_EQ(structureProblem(path, std::numeric_limits<qint64>::max(), platform::db::FileUse::Own), QString());
    EXPECT_EQ(structureProblem(path, 1024, platform::db::FileUse::Own), QString());

    EXPECT_EQ(zawartosc(path), przed);
    const QStringList obok = QDir(dir.path() + "/bazy").entryList(QDir::Files);
    EXPECT_EQ(obok, QStringList{"test.mdb"});
}

}  // namespace
