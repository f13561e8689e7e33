// The check of a database file's structure, whole and at its ends, and the
// reading of its tables: what each finds, and that neither writes the file.
#include "db/DatabaseCheck.h"

#include "DbFixture.h"
#include "db/DbError.h"
#include "support/Przerwanie.h"
#include "support/UszkodzonaBaza.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <optional>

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
    EXPECT_EQ(structureProblem(path, {.wholeUpToBytes = rozmiar() - 1}), QString());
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
        EXPECT_FALSE(structureProblem(path, {.wholeUpToBytes = 1024}).isEmpty());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zdrowy);
    }
}

// An index that misses a row of its table: every page is sound, so only the
// check that compares each index with its table finds it, of a shared file
// and of one's own alike.
TEST_F(DatabaseCheckTest, AnIndexThatMissesARowIsFoundOnlyByTheCheckOfIndexes)
{
    kavtest::usunZIndeksu(path, QStringLiteral("kav_dane_data"), QStringLiteral("Data = '2024-01-01 00300'"));
    const QByteArray uszkodzony = zawartosc(path);

    for (const platform::db::FileUse uzycie : {platform::db::FileUse::Shared, platform::db::FileUse::Own}) {
        EXPECT_EQ(structureProblem(path, {.use = uzycie}), QString());
        const QString problem = structureProblem(path, {.use = uzycie, .depth = platform::db::CheckDepth::Indexes});
        EXPECT_TRUE(problem.contains(QStringLiteral("kav_dane_data"))) << problem.toStdString();
    }
    EXPECT_EQ(zawartosc(path), uszkodzony) << "the check writes nothing";
}

// Another program's VACUUM run by the sqlite3 program, waiting for no lock,
// as soon as the check of a file's ends has read the header's page count
// (at the start of its next statement): a file it shortens is not taken for
// one cut short. The VACUUM comes before or after the reading, never in
// between.
class VacuumPoLiczbieStron {
public:
    explicit VacuumPoLiczbieStron(const QString& plik) : plik_(QFileInfo(plik).canonicalFilePath())
    {
        biezacy = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&NaPolaczeniu));
    }
    ~VacuumPoLiczbieStron()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&NaPolaczeniu));
        biezacy = nullptr;
    }
    VacuumPoLiczbieStron(const VacuumPoLiczbieStron&) = delete;
    VacuumPoLiczbieStron& operator=(const VacuumPoLiczbieStron&) = delete;

    bool uruchomiono() const { return kod_.has_value(); }

    // The VACUUM by another program; its exit code.
    static int vacuum(const QString& plik)
    {
        return QProcess::execute(QStringLiteral("sqlite3"), {plik, QStringLiteral("VACUUM")});
    }

private:
    static int NaPolaczeniu(sqlite3* baza, const char**, const sqlite3_api_routines*)
    {
        if (biezacy && QFileInfo(QString::fromUtf8(sqlite3_db_filename(baza, "main"))).canonicalFilePath() == biezacy->plik_)
            sqlite3_trace_v2(baza, SQLITE_TRACE_STMT, &NaPolecenie, biezacy);
        return SQLITE_OK;
    }

    static int NaPolecenie(unsigned, void* kontekst, void*, void* tekst)
    {
        auto* v = static_cast<VacuumPoLiczbieStron*>(kontekst);
        if (v->poLiczbieStron_ && !v->kod_)
            v->kod_ = vacuum(v->plik_);
        v->poLiczbieStron_ = QByteArray(static_cast<const char*>(tekst)).contains("page_count");
        return 0;
    }

    static inline VacuumPoLiczbieStron* biezacy = nullptr;
    QString plik_;
    bool poLiczbieStron_ = false;
    std::optional<int> kod_;
};

TEST_F(DatabaseCheckTest, AVacuumOfAnotherProgramDuringTheCheckAtTheEndsIsNoProblem)
{
    db.open(connectionString());
    db.execute("DELETE FROM Dane WHERE rowid > 60");
    db.close();
    const qint64 przed = rozmiar();

    {
        VacuumPoLiczbieStron vacuum(path);
        EXPECT_EQ(structureProblem(path, {.wholeUpToBytes = 1024}), QString());
        EXPECT_TRUE(vacuum.uruchomiono());
    }

    // The VACUUM shortens the file when nothing holds it.
    EXPECT_EQ(rozmiar(), przed);
    ASSERT_EQ(VacuumPoLiczbieStron::vacuum(path), 0);
    EXPECT_LT(rozmiar(), przed);
    EXPECT_EQ(structureProblem(path, {.wholeUpToBytes = 1024}), QString());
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

// A writer that died inside its transaction left its journal, and pages of
// the transaction in the file: a look at the tables of the shared file rolls
// the transaction back (no one could read the file as it lies), and the
// rows are those committed.
TEST_F(DatabaseCheckTest, ALookAtTheTablesRollsBackAJournalLeftByAWriterThatDied)
{
    if (!kavtest::PrzerwanieDostepne())
        GTEST_SKIP() << "no child processes here";
    ASSERT_TRUE(kavtest::PrzerwijPoZmianieWiersza(900, [&] {
        platform::db::Connection pisarz(connectionString());
        pisarz.execute("PRAGMA cache_size = 1");  // pages reach the file before the commit
        pisarz.beginTrans();
        for (int i = 0; i < 1000; ++i)
            pisarz.execute("INSERT INTO Dane (Data, Opis) VALUES (?, ?)", {QStringLiteral("2025-01-01"), QString(90, u'y')});
        pisarz.commitTrans();
    }));
    ASSERT_TRUE(QFileInfo::exists(path + "-journal"));

    EXPECT_EQ(tableNamesOf(path), QStringList{"Dane"});

    EXPECT_FALSE(QFileInfo::exists(path + "-journal"));
    db.open(connectionString());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Dane").toInt(), 600);
    EXPECT_EQ(structureProblem(path), QString());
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
    EXPECT_EQ(structureProblem(path, {.use = platform::db::FileUse::Own}), QString());
    EXPECT_EQ(structureProblem(path, {.wholeUpToBytes = 1024, .use = platform::db::FileUse::Own}), QString());

    EXPECT_EQ(zawartosc(path), przed);
    const QStringList obok = QDir(dir.path() + "/bazy").entryList(QDir::Files);
    EXPECT_EQ(obok, QStringList{"test.mdb"});
}

}  // namespace
