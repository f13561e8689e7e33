// The databases the start-up makes from templates (the mailbox, the monitor
// database): complete after any start, whatever step an earlier start died at.
#include "core/Instalacja.h"
#include "core/NowaInstalacja.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "link/BazaKluczy.h"
#include "link/BazaMonitora.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

using kavtest::TestInstallation;
using platform::db::Connection;

namespace {

// Runs the start-up steps ZapewnijBazeKluczy and ZapewnijBazeMonitora over a temporary
// installation and checks the files they leave. A table of leftovers drives the main tests: each
// entry puts something at the target path, the step runs and says what it found, and one of the
// two check helpers then tests the whole content. Other tests damage a complete database and run
// the steps again, or take the template away so that the copy fails.
QStringList numbered(const QString& prefix, int from, int to)
{
    QStringList names;
    for (int n = from; n <= to; ++n)
        names << prefix + QString::number(n);
    return names;
}

class BazyStartowe : public ::testing::Test {
protected:
    // The program's state is reset before the installation is built and again after it is gone, so
    // that nothing of one test reaches the next. The databases are made inside the Monitor folder,
    // so it has to exist first.
    void SetUp() override
    {
        resetProgramState();
        instalacja = std::make_unique<TestInstallation>(TestInstallation::Layout::Supplied);
        ASSERT_TRUE(QDir(instalacja->folder()).mkpath(QStringLiteral("Monitor")));
    }
    void TearDown() override
    {
        instalacja.reset();
        resetProgramState();
    }

    QString plik(const char* wzgledna) const { return instalacja->path(QString::fromLatin1(wzgledna)); }

    // Whether the mailbox is complete: table and the eight slot rows.
    void sprawdzSkrzynke() const
    {
        auto db = instalacja->klucze();
        ASSERT_TRUE(db->tableExists(QStringLiteral("klucze")));
        // Counting between 001 and 008 leaves out any other rows the template may bring; the next
        // check covers those for duplicates.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM klucze WHERE NumerUrzadzenia = '9999' AND "
                                            "NRST BETWEEN '001' AND '008'")).toInt(), 8);
        // The distinct row numbers are compared with all rows of 9999: a slot inserted twice
        // raises the second count and not the first.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT NRST) FROM klucze WHERE NumerUrzadzenia = '9999'"))
                      .toInt(),
                  db->scalar(QStringLiteral("SELECT COUNT(*) FROM klucze WHERE NumerUrzadzenia = '9999'")).toInt())
            << "a slot row is never made twice";
    }

    // Whether the monitor database is complete: both tables, the marker row once, no event table.
    void sprawdzMonitor() const
    {
        auto db = instalacja->monitor();
        EXPECT_FALSE(db->tableExists(QStringLiteral("Dane")));
        // Names and order are both compared: four columns, ST1 to ST8 and FL3, 13 in all.
        EXPECT_EQ(db->columnNames(QStringLiteral("Uprawnienia")),
                  QStringList({"NrKAV", "NazwaKAV", "IDosoby", "Nazwisko"}) + numbered("ST", 1, 8) + QStringList{"FL3"});
        EXPECT_EQ(db->columnNames(QStringLiteral("Terminale")), QStringList{"numer"} + numbered("Strefa", 1, 16));
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Uprawnienia WHERE NrKAV = '9999'")).toInt(), 1);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Terminale")).toInt(), 0);
    }

    std::unique_ptr<TestInstallation> instalacja;
};

TEST_F(BazyStartowe, ANewMonitorDatabaseHoldsTheMarkerRowAndNoZones)
{
    ZapewnijBazeMonitora();
    sprawdzMonitor();
    auto db = instalacja->monitor();
    QStringList puste;
    // Builds one condition over all columns but the first, which holds the marker 9999: NazwaKAV
    // IS NULL AND IDosoby IS NULL and so on. It gives 1 when every one of them is Null, and one
    // query is enough because the table has a single row.
    for (const QString& kolumna : db->columnNames(QStringLiteral("Uprawnienia")).mid(1))
        puste.append(QStringLiteral("%1 IS NULL").arg(kolumna));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ") + puste.join(QStringLiteral(" AND ")) + " FROM Uprawnienia").toInt(), 1);
    // The copy is made under the name ending in .nowa and gets its real name later, so a finished
    // start leaves no such file.
    EXPECT_FALSE(QFileInfo::exists(plik("\\Monitor\\BazaMonitora.mdb.nowa")));
    // Shared with the installation's group only, whatever the umask.
    EXPECT_EQ(QFileInfo(plik("\\Monitor\\BazaMonitora.mdb")).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
                  | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
}

// What an earlier start left when it died at one step (or what else lies
// there), and what the next start makes of it.
struct Pozostalosc {
    // The text names the case in a failure, the function puts the leftover in place given the
    // target's and the template's paths, and the last field is what the step has to report for it.
    const char* opis;
    std::function<void(const QString& docelowa, const QString& szablon)> zostaw;
    BazaZSzablonu zastana;
};

// The result follows from what lies under the real name. A leftover copy under .nowa counts as no
// database, a file without tables is replaced, and one with tables is kept and completed in place,
// since it may hold data.
const Pozostalosc kPozostalosci[] = {
    {"nothing yet", [](const QString&, const QString&) {}, BazaZSzablonu::Utworzona},
    {"the copy under its temporary name",
     [](const QString& docelowa, const QString& szablon) { Connection::copyDatabase(szablon, docelowa + ".nowa"); },
     BazaZSzablonu::Utworzona},
    {"an empty file",
     [](const QString& docelowa, const QString&) {
         // Opening for writing creates the file, and with nothing written it stays at zero bytes.
         QFile f(docelowa);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
     },
     BazaZSzablonu::UtworzonaZamiastPustej},
    {"a database without tables",
     [](const QString& docelowa, const QString&) {
         Connection::createDatabase(docelowa);
         // Setting user_version makes SQLite write its header, so this file is not empty and can
         // be told from a real database only by its missing tables.
         Connection(PolaczenieDoBazy(docelowa)).execute(QStringLiteral("PRAGMA user_version = 7"));
     },
     BazaZSzablonu::UtworzonaZamiastPustej},
    {"the template's copy, not completed",
     [](const QString& docelowa, const QString& szablon) { Connection::copyDatabase(szablon, docelowa); },
     BazaZSzablonu::Byla},
};

TEST_F(BazyStartowe, AStartAfterAnyStepOfAnEarlierOneCompletesTheMailbox)
{
    for (const Pozostalosc& p : kPozostalosci) {
        SCOPED_TRACE(p.opis);
        // Clears away the database the previous case completed, which would otherwise be found as
        // already there.
        QFile::remove(plik("\\Monitor\\klucze.mdb"));
        // The mailbox is copied from konfig.mdb, the monitor database from pusta.mdb, so each test
        // hands its leftovers the matching template.
        p.zostaw(plik("\\Monitor\\klucze.mdb"), plik("\\bazy\\konfig.mdb"));
        EXPECT_EQ(ZapewnijBazeKluczy(), p.zastana);
        sprawdzSkrzynke();
        EXPECT_FALSE(QFileInfo::exists(plik("\\Monitor\\klucze.mdb.nowa")));
    }
}

TEST_F(BazyStartowe, AStartAfterAnyStepOfAnEarlierOneCompletesTheMonitorDatabase)
{
    for (const Pozostalosc& p : kPozostalosci) {
        SCOPED_TRACE(p.opis);
        QFile::remove(plik("\\Monitor\\BazaMonitora.mdb"));
        p.zostaw(plik("\\Monitor\\BazaMonitora.mdb"), plik("\\bazy\\pusta.mdb"));
        EXPECT_EQ(ZapewnijBazeMonitora(), p.zastana);
        sprawdzMonitor();
        EXPECT_FALSE(QFileInfo::exists(plik("\\Monitor\\BazaMonitora.mdb.nowa")));
    }
}

TEST_F(BazyStartowe, MissingSlotRowsAndMarkerAreAddedAndNothingElseTouched)
{
    ZapewnijBazeKluczy();
    ZapewnijBazeMonitora();
    {
        // The block closes both connections before the steps run again. The changes are of two
        // kinds: rows the steps must put back, and values (the OK of slot 001, device 0012) they
        // must leave alone.
        auto klucze = instalacja->klucze();
        klucze->execute(QStringLiteral("DELETE FROM klucze WHERE NRST IN ('003', '007')"));
        klucze->execute(QStringLiteral("UPDATE klucze SET TXT = 'OK' WHERE NRST = '001'"));
        auto monitor = instalacja->monitor();
        monitor->execute(QStringLiteral("DELETE FROM Uprawnienia"));
        monitor->execute(QStringLiteral("INSERT INTO Terminale (numer) VALUES ('0012')"));
    }
    ZapewnijBazeKluczy();
    ZapewnijBazeMonitora();
    sprawdzSkrzynke();
    EXPECT_EQ(instalacja->klucze()->scalar(QStringLiteral("SELECT TXT FROM klucze WHERE NRST = '001'")).toString(),
              QStringLiteral("OK"));
    // The marker is back exactly once. sprawdzMonitor cannot be used here, because it expects
    // Terminale to be empty.
    EXPECT_EQ(instalacja->monitor()->scalar(QStringLiteral("SELECT COUNT(*) FROM Uprawnienia")).toInt(), 1);
    EXPECT_EQ(instalacja->monitor()->scalar(QStringLiteral("SELECT numer FROM Terminale")).toString(),
              QStringLiteral("0012"));
}

TEST_F(BazyStartowe, AFailedCopyLeavesNoFileBehind)
{
    // With its template gone the copy has to fail. A partial file under either name could be taken
    // for a database at the next start.
    ASSERT_TRUE(QFile::remove(plik("\\bazy\\pusta.mdb")));
    EXPECT_THROW(ZapewnijBazeMonitora(), platform::db::DbError);
    EXPECT_FALSE(QFileInfo::exists(plik("\\Monitor\\BazaMonitora.mdb")));
    EXPECT_FALSE(QFileInfo::exists(plik("\\Monitor\\BazaMonitora.mdb.nowa")));
}

}  // namespace
