// The installation folder's connection strings, a new installation and the
// test installation every later test stands on.
#include "core/Instalacja.h"

#include "core/AktualizujStrukturyBaz.h"
#include "core/NowaInstalacja.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Paths, password and connection strings live in global state, so it is reset before and after
// each test.
class InstalacjaTest : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
};

QStringList connectionStrings()
{
    const StanInstalacji& s = stanInstalacji();
    // The order is that of the list of file names in the first test, which pairs the two by index.
    return {s.PolaczenieZdarzenia, s.PolaczenieKonfig,   s.PolaczenieKlucze,
            s.PolaczenieTerminale, s.PolaczenieMonitora, s.PolaczenieTerminaleKopia};
}

TEST_F(InstalacjaTest, EveryConnectionStringCarriesTheOnePasswordSetting)
{
    QTemporaryDir dir;
    opcje().SciezkaBazowa = dir.path();
    // The password comes before ZbudujPolaczenia(), which puts it into the strings. The second
    // half of the test changes it and builds them again.
    UstawHasloBazy("Pierwsze#1");
    ZbudujPolaczenia();
    const QString provider = "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=false";
    const QString password = ";Jet OLEDB:Database Password=Pierwsze#1";
    // HasloBazy holds the whole piece of the connection string, leading semicolon included, so it
    // can be joined straight to the provider part.
    EXPECT_EQ(stanInstalacji().HasloBazy, password);
    // terminale.mdb stands here twice because PolaczenieTerminaleKopia leads to the same file as
    // PolaczenieTerminale.
    const QStringList ends = {"/bazy/zdarzenia.mdb",         "/bazy/konfig.mdb",      "/Monitor/klucze.mdb",
                              "/bazy/terminale.mdb",         "/Monitor/BazaMonitora.mdb", "/bazy/terminale.mdb"};
    for (int i = 0; i < ends.size(); ++i) {
        const QString connection = connectionStrings()[i];
        EXPECT_EQ(connection, provider + password + ";Data Source=" + dir.path() + ends[i]);
    }

    UstawHasloBazy("Drugie#2");
    ZbudujPolaczenia();
    for (const QString& connection : connectionStrings())
        EXPECT_TRUE(connection.contains(";Jet OLEDB:Database Password=Drugie#2;Data Source=")) << connection.toStdString();
}

// A base folder is taken as it is written, whatever its characters: each
// connection string gives back exactly the path put in, and opens that file
// even where one named without the blanks or quotes lies beside it.
TEST_F(InstalacjaTest, AnOddBaseFolderOpensItsOwnDatabases)
{
    QTemporaryDir dir;
    const QString poprzedni = QDir::currentPath();
    // The current folder belongs to the whole process, so the former one is noted first and set
    // again at the end, before the temporary folder is removed.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Relative to the current folder, so that the odd characters begin the path.
    for (const char* folder : {"kav", " kav", "kav ", "'kav", "\"kav", " \"kav", "k;av", "k \"a\" v", "Łódź; ' \""}) {
        SCOPED_TRACE(folder);
        opcje().SciezkaBazowa = QString::fromUtf8(folder);
        ASSERT_TRUE(QDir().mkpath(SciezkaWBazie(QStringLiteral("\\bazy"))));
        // The file is created by its plain path and opened further down through the connection
        // string, so a string that altered the path would miss it.
        platform::db::Connection::createDatabase(SciezkaWBazie(QStringLiteral("\\bazy\\terminale.mdb")));
        ZbudujPolaczenia();
        const StanInstalacji& stan = stanInstalacji();
        // Semicolons, quotes and outer blanks have a meaning in a connection string; reading the
        // path back shows that they were escaped on the way in and restored on the way out.
        EXPECT_EQ(platform::db::Connection::dataSourceOf(stan.PolaczenieTerminale), stan.SciezkaTerminale);
        EXPECT_EQ(platform::db::Connection::dataSourceOf(stan.PolaczenieZdarzenia), stan.SciezkaZdarzenia);
        platform::db::Connection baza(stan.PolaczenieTerminale);
        EXPECT_EQ(baza.path(), stan.SciezkaTerminale);
        // If "kav" and " kav" led to the same file, the second CREATE TABLE would fail because the
        // table is already there.
        baza.execute(QStringLiteral("CREATE TABLE Terminale (Numer CHAR(4))"));  // once per file
    }
    QDir::setCurrent(poprzedni);
}

// The folder is created as "\Monitor", and its databases lie in it.
TEST_F(InstalacjaTest, TheMonitorFolderIsOneFolderWhateverItsLetterCase)
{
    kavtest::TestInstallation installation;
    EXPECT_TRUE(QFileInfo(installation.folder() + "/Monitor").isDir());
    // Tells the two spellings apart, which needs a file system with case-sensitive names.
    EXPECT_FALSE(QFileInfo::exists(installation.folder() + "/monitor"));
    // Canonical paths are compared because the connection string may write the same file in
    // another form.
    EXPECT_EQ(QFileInfo(platform::db::Connection::dataSourceOf(stanInstalacji().PolaczenieKlucze)).canonicalFilePath(),
              QFileInfo(installation.folder() + "/Monitor/klucze.mdb").canonicalFilePath());
    EXPECT_TRUE(installation.monitor()->tableExists("Uprawnienia"));
}

TEST_F(InstalacjaTest, TheStartedTestInstallationIsAsTheStartUpLeavesIt)
{
    kavtest::TestInstallation installation;
    EXPECT_EQ(opcje().SciezkaBazowa, installation.folder());
    EXPECT_EQ(FolderProgramu(), installation.folder());
    EXPECT_TRUE(BazaTerminale().isOpen());
    EXPECT_TRUE(BazaKlucze().isOpen());
    for (const char* folder : {"Profile", "zdjecia", "notatki", "Monitor"})
        EXPECT_TRUE(QFileInfo(installation.folder() + "/" + folder).isDir()) << folder;
    // A connection separate from the program's own, so the rows are read as they are stored in the
    // file.
    auto mailbox = installation.klucze();
    EXPECT_FALSE(mailbox->tableExists("Osoby"));  // the template's tables are gone
    EXPECT_EQ(mailbox->scalar("SELECT count(*) FROM klucze WHERE NumerUrzadzenia = '9999'").toInt(), 8);
}

// The mailbox is opened with its failures ignored: the accessor opens it
// again before every row access.
TEST_F(InstalacjaTest, TheMailboxConnectionIgnoresItsFailures)
{
    kavtest::TestInstallation installation;
    // The program's connections are closed first, so that OtworzBazeKlucze() really has to open
    // the mailbox anew after the change made below.
    ZamknijPolaczeniaProgramu();
    installation.klucze()->execute("DROP TABLE klucze");  // its ALTER fails
    EXPECT_NO_THROW(OtworzBazeKlucze());
    // The failed ALTER is swallowed and the connection stays open.
    EXPECT_TRUE(BazaKlucze().isOpen());

    ZamknijPolaczeniaProgramu();
    ASSERT_TRUE(QFile::remove(installation.path("\\Monitor\\klucze.mdb")));
    EXPECT_NO_THROW(OtworzBazeKlucze());
    // With the file gone the call still doesn't throw, but leaves the connection closed, so a
    // quiet return is no sign that the mailbox is open.
    EXPECT_FALSE(BazaKlucze().isOpen());
}

TEST_F(InstalacjaTest, ANewInstallationStartsUpgradedWithItsFirstOperator)
{
    // This layout is the installation before its first start: no connections open and no Monitor
    // folder yet.
    kavtest::TestInstallation installation(kavtest::TestInstallation::Layout::Supplied);
    EXPECT_FALSE(BazaTerminale().isOpen());
    EXPECT_FALSE(QFileInfo::exists(installation.path("\\Monitor")));

    const QString entry = kavtest::TestInstallation::firstOperatorEntry();
    // The code is nine digits: the person's ID filled up to five, 00001, and then a PIN of four.
    ASSERT_TRUE(QRegularExpression("^00001\\d{4}$").match(entry).hasMatch()) << entry.toStdString();
    auto db = installation.terminale();
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Osoby").toInt(), 1);
    // All the conditions stand in one query, so the ID 1 comes back just when the same row meets
    // every one of them; a miss would give 0.
    EXPECT_EQ(db->scalar("SELECT IdOsoby FROM Osoby WHERE Pin = ? AND Nowy AND Aktywny AND DostepDoProgramu "
                         "AND Uprawnienia = '255'",
                         {entry})
                  .toInt(),
              1);
    EXPECT_TRUE(db->tableExists("Harmonogram"));
    EXPECT_FALSE(db->columnNames("Terminale").contains("Tel1"));
    EXPECT_TRUE(installation.zdarzenia()->columnNames("Dane").contains("Firma"));
    db.reset();

    // Nothing is left for the start's upgrade to do.
    const int before = installation.terminale()->scalar("PRAGMA schema_version").toInt();
    // With no message expected, this also checks that the upgrade has nothing to tell the
    // operator.
    kavtest::ScopedFakeDialogs dialogs;  // none expected
    AktualizujStrukturyBaz();
    EXPECT_EQ(installation.terminale()->scalar("PRAGMA schema_version").toInt(), before);
}

TEST_F(InstalacjaTest, ANewInstallationNeverReplacesDatabases)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("bazy"));
    // The name is none of the installation's own: a strange database in the folder is enough for a
    // refusal.
    QFile taken(dir.path() + "/bazy/pusta.mdb");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("not ours");
    taken.close();

    EXPECT_THROW(UtworzNowaInstalacje(dir.path()), BladNowejInstalacji);
    // What the failed attempt made is removed; the file found there stays.
    EXPECT_EQ(QDir(dir.path() + "/bazy").entryList(QDir::Files), QStringList{"pusta.mdb"});

    ASSERT_TRUE(QFile::remove(dir.path() + "/bazy/pusta.mdb"));
    // The same folder works once the file is gone, so the failed attempt left nothing behind that
    // would block the next.
    const QString entry = UtworzNowaInstalacje(dir.path());
    EXPECT_EQ(entry.size(), 9);
    // Now the databases just made are in the way, and the second call refuses as well.
    EXPECT_THROW(UtworzNowaInstalacje(dir.path()), BladNowejInstalacji);
    // The stored code is still the one the successful call returned, so the refused call didn't
    // replace the first operator.
    EXPECT_EQ(OtworzPolaczenie(PolaczenieDoBazy(dir.path() + "/bazy/terminale.mdb"))
                  ->scalar("SELECT Pin FROM Osoby")
                  .toString(),
              entry);
}

}  // namespace
