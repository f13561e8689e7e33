/*
 * Checks the connection itself: how it treats its connection string and password, opens and
 * creates files, reports errors by kind, binds parameters, and runs nested transactions. Further
 * tests cover locking between two connections, the Polish letters in comparisons and sorting, and
 * copying a database that is in use. Most of them work on the fixture's db, which is already open
 * on the file at path, and add a second Connection where two users of one file are needed.
 * Failures are read through errorKindOf(), which hands back the error's kind and, on request, its
 * description.
 */
#include "db/Recordset.h"
#include "DbFixture.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

using platform::db::Connection;
using platform::db::DbErrorKind;
using platform::db::Recordset;
using namespace dbtest;

namespace {

class ConnectionTest : public DbTest {};

// Deals with text alone: nothing is opened, so the paths need not exist. The password setting is
// cut out and the others stay in their order and spelling.
TEST(ConnectionString, KeepsEverythingButThePassword)
{
    Connection connection;
    connection.setConnectionString(connectionStringFor("C:\\kav\\bazy\\terminale.mdb"));
    EXPECT_EQ(connection.connectionString(),
              "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=false;Data Source=C:\\kav\\bazy\\terminale.mdb");
    EXPECT_EQ(Connection::dataSourceOf(connectionStringFor("C:\\kav\\x.mdb")), "C:\\kav\\x.mdb");

    // A quoted password may hold the separator.
    connection.setConnectionString("Jet OLEDB:Database Password=\"a;Data Source=b\";data source=/x/y.mdb");
    // Cutting at every semicolon would leave the tail of the password behind and take b for the
    // data source.
    EXPECT_EQ(connection.connectionString(), "data source=/x/y.mdb");
    EXPECT_EQ(Connection::dataSourceOf(connection.connectionString()), "/x/y.mdb");
}

// The password must stay out of everything that could be shown or logged, on an open connection
// and also after an opening that failed.
TEST_F(ConnectionTest, PasswordNeverShowsInTheConnectionStringOrErrors)
{
    EXPECT_FALSE(db.connectionString().contains(kPassword));
    EXPECT_TRUE(db.connectionString().endsWith("Data Source=" + path));

    QString description;
    Connection missing;
    EXPECT_EQ(errorKindOf([&] { missing.open(connectionStringFor(dir.path() + "/bazy/brak.mdb")); }, &description),
              DbErrorKind::NotFound);
    EXPECT_FALSE(description.contains(kPassword));
    // The file name is still part of the message, so an operator can tell which database is
    // missing.
    EXPECT_TRUE(description.contains("brak.mdb"));
    EXPECT_FALSE(missing.connectionString().contains(kPassword));

    EXPECT_EQ(errorKindOf([&] { db.execute("SELEKT 1"); }, &description), DbErrorKind::Syntax);
    EXPECT_FALSE(description.contains(kPassword));
}

// SQLite's plain open call creates a file that doesn't exist. Here a wrong path has to be an error
// and must not leave an empty database behind.
TEST_F(ConnectionTest, OpeningAMissingFileNeverCreatesIt)
{
    const QString missingPath = dir.path() + "/bazy/brak.mdb";
    Connection missing;
    EXPECT_EQ(errorKindOf([&] { missing.open(connectionStringFor(missingPath)); }), DbErrorKind::NotFound);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(QFile::exists(missingPath));
}

// The path is given with backslashes and other letter case, yet path() reports the real spelling
// on the disk. Reading back the 7 shows that it is the same file.
TEST_F(ConnectionTest, OpensThroughAWindowsPathInAnotherLetterCase)
{
    db.execute("CREATE TABLE Osoby (IdOsoby LONG)");
    db.execute("INSERT INTO Osoby VALUES (7)");
    Connection other(connectionStringFor(dir.path() + "\\BAZY\\Test.MDB"));
    EXPECT_EQ(other.path(), path);
    EXPECT_EQ(other.scalar("SELECT IdOsoby FROM Osoby").toLongLong(), 7);
}

TEST_F(ConnectionTest, OpenCloseAndReopen)
{
    EXPECT_TRUE(db.isOpen());
    // An open connection is not silently closed and opened again; the caller has to close it
    // first.
    EXPECT_EQ(errorKindOf([&] { db.open(connectionString()); }), DbErrorKind::Other);  // open already
    db.close();
    EXPECT_FALSE(db.isOpen());
    // A statement on a closed connection is reported as an error like others, not run after a
    // hidden reopening.
    EXPECT_EQ(errorKindOf([&] { db.execute("CREATE TABLE t (a LONG)"); }), DbErrorKind::Other);
    // Needs no connection string, since the connection kept the one it was opened with.
    db.reopenIfClosed();
    EXPECT_TRUE(db.isOpen());
    db.reopenIfClosed();  // open: nothing happens
    EXPECT_TRUE(db.isOpen());
}

// SQLite reads a file's header on first access and not when it opens the file, so open() has to
// touch the contents for the refusal to come this early.
TEST_F(ConnectionTest, AFileThatIsNoDatabaseIsRefused)
{
    const QString junk = dir.path() + "/bazy/junk.mdb";
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    // Writes the buffered bytes to the disk before the connection looks at them.
    file.close();
    Connection connection;
    QString description;
    EXPECT_EQ(errorKindOf([&] { connection.open(connectionStringFor(junk)); }, &description), DbErrorKind::Other);
    EXPECT_TRUE(description.contains("Unrecognized database format"));
    EXPECT_FALSE(connection.isOpen());
}

// SQLite reports a missing table, a duplicate name and a syntax error with the same general result
// code, so the kinds can't be told apart by that code alone. Callers rely on the difference, for
// example to accept that a column exists already.
TEST_F(ConnectionTest, ErrorKindsTellFailuresApart)
{
    db.execute("CREATE TABLE Terminale (Numer CHAR(4), Nazwa CHAR(20))");
    db.execute("CREATE INDEX NumerIdx ON Terminale (Numer)");
    struct Case {
        const char* sql;
        DbErrorKind kind;
    };
    // Some less obvious ones: names that differ just in letter case are duplicates, renaming a
    // table to its own name is AlreadyExists, a second statement in the same text is a syntax
    // error, and an unknown function is Other and not NotFound.
    const Case cases[] = {
        {"CREATE TABLE Terminale (Numer CHAR(4))", DbErrorKind::AlreadyExists},
        {"CREATE TABLE terminale (x LONG)", DbErrorKind::AlreadyExists},
        {"ALTER TABLE Terminale ADD COLUMN Nazwa CHAR(20)", DbErrorKind::AlreadyExists},
        {"CREATE INDEX NumerIdx ON Terminale (Nazwa)", DbErrorKind::AlreadyExists},
        {"ALTER TABLE Brak ADD COLUMN x LONG", DbErrorKind::NotFound},
        {"ALTER TABLE Terminale DROP COLUMN Tel1", DbErrorKind::NotFound},
        {"DROP TABLE Brak", DbErrorKind::NotFound},
        {"SELECT Brak FROM Terminale", DbErrorKind::NotFound},
        {"UPDATE Terminale SET Brak = 1", DbErrorKind::NotFound},
        {"INSERT INTO Terminale (Brak) VALUES (1)", DbErrorKind::NotFound},
        {"ALTER TABLE Terminale RENAME TO Terminale", DbErrorKind::AlreadyExists},
        {"SELEKT * FROM Terminale", DbErrorKind::Syntax},
        {"SELECT * FROM Terminale WHERE", DbErrorKind::Syntax},
        {"ALTER TABLE Terminale ALTER COLUMN Nazwa", DbErrorKind::Syntax},
        {"ALTER TABLE Terminale ALTER COLUMN Brak CHAR(30)", DbErrorKind::NotFound},
        {"ALTER TABLE Brak ALTER COLUMN Nazwa CHAR(30)", DbErrorKind::NotFound},
        {"SELECT 1; SELECT 2", DbErrorKind::Syntax},
        {"SELECT nosuchfunction(1)", DbErrorKind::Other},
    };
    for (const Case& c : cases) {
        QString description;
        EXPECT_EQ(errorKindOf([&] { db.execute(QString::fromUtf8(c.sql)); }, &description), c.kind) << c.sql;
        EXPECT_FALSE(description.isEmpty()) << c.sql;
    }
    // The failed schema changes left the table as it was.
    EXPECT_EQ(db.columnNames("TERMINALE"), QStringList({"Numer", "Nazwa"}));
}

// Values go in as parameters and come back by the declared type of their column: DATE as a date
// with time, LOGICAL as a bool. The returned count is the number of rows the statement changed.
TEST_F(ConnectionTest, ExecuteBindsParametersAndCountsRows)
{
    db.execute("CREATE TABLE Dane (Opis CHAR(100), Typ CHAR(4), Uwaga LOGICAL, Data DATE, Ile LONG, Kwota DOUBLE)");
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58));
    // The first text holds an apostrophe and a whole statement; bound as a parameter it is stored
    // as plain text. The invalid QVariant is stored as Null.
    EXPECT_EQ(db.execute("INSERT INTO Dane VALUES (?, ?, ?, ?, ?, ?)",
                         {"O'Brien; DROP TABLE Dane", QVariant(), true, when, 42, 2.5}),
              1);
    EXPECT_EQ(db.execute("INSERT INTO Dane (Opis, Data) VALUES (?, ?)", {"", QDate(2024, 3, 1)}), 1);
    EXPECT_EQ(db.scalar("SELECT Data FROM Dane WHERE Ile = ?", {42}).toDateTime(), when);
    // The joined expression has no declared type, so the stored text itself comes back and shows
    // its form, with a blank between date and time.
    EXPECT_EQ(db.scalar("SELECT typeof(Data) || ':' || Data FROM Dane WHERE Ile = 42").toString(),
              "text:2024-02-29 23:59:58");
    // The date was given without a time and reads as midnight. The T and the milliseconds come
    // from turning a QDateTime into text, so the value was converted on reading.
    EXPECT_EQ(db.scalar("SELECT Data FROM Dane WHERE Opis = ''").toString(), "2024-03-01T00:00:00.000");
    EXPECT_EQ(db.scalar("SELECT Uwaga FROM Dane WHERE Ile = 42").typeId(), QMetaType::Bool);
    // Two: the Null bound in the first row and the column left out of the second insert.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Dane WHERE Typ IS NULL").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT Opis FROM Dane WHERE Uwaga = ?", {true}).toString(), "O'Brien; DROP TABLE Dane");

    EXPECT_EQ(db.execute("UPDATE Dane SET Typ = ?", {"KON"}), 2);
    EXPECT_EQ(db.execute("UPDATE Dane SET Typ = 'PRG' WHERE Ile = 999"), 0);
    EXPECT_EQ(db.execute("DELETE FROM Dane WHERE Ile = ?", {42}), 1);
    // SQLite's own change counter keeps its value through such a statement, which would give the 1
    // of the DELETE before it.
    EXPECT_EQ(db.execute("CREATE TABLE Inna (a LONG)"), 0);
    EXPECT_FALSE(db.scalar("SELECT Typ FROM Dane WHERE Ile = 1").isValid());  // no row: Null

    // Two placeholders, one value. SQLite would treat the unbound one as Null and quietly update
    // nothing; here it is an error.
    EXPECT_EQ(errorKindOf([&] { db.execute("UPDATE Dane SET Typ = ? WHERE Ile = ?", {"X"}); }), DbErrorKind::Other);
}

TEST_F(ConnectionTest, TablesAndColumnsInAnyLetterCase)
{
    db.execute(QString::fromUtf8("CREATE TABLE Osoby (IdOsoby LONG, Nazwadziału CHAR(50))"));
    EXPECT_TRUE(db.tableExists("osoby"));
    EXPECT_FALSE(db.tableExists("OsobyWTerminalu"));
    // The names come back as spelled in the definition, not as spelled in the question.
    EXPECT_EQ(db.columnNames("OSOBY"), QStringList({"IdOsoby", QString::fromUtf8("Nazwadziału")}));
    // A table that doesn't exist gives an empty list and no error, so the caller can't tell it
    // from this result alone what went wrong.
    EXPECT_TRUE(db.columnNames("Brak").isEmpty());
}

// SQLite's built-in LIKE, lower() and upper() fold just the letters of ASCII, so these results
// depend on the connection's own versions of them.
TEST_F(ConnectionTest, LikeLowerAndUpperKnowPolishLetters)
{
    struct Case {
        const char* expression;
        QVariant expected;
    };
    // With ESCAPE '!' the pattern '50!%' means a literal percent sign: '50%' matches and '500'
    // doesn't. An underscore needs exactly one character, so it fails on an empty text, and Null
    // stays Null.
    const Case cases[] = {
        {"'Świder' LIKE 'św%'", 1},
        {"'ŁÓDŹ' LIKE '%dź'", 1},
        {"'Kowalski' LIKE 'k_walsk_'", 1},
        {"'Kowalski' LIKE 'Nowak%'", 0},
        {"'Kowalski' LIKE '%a%i%'", 1},
        {"'50%' LIKE '50!%' ESCAPE '!'", 1},
        {"'500' LIKE '50!%' ESCAPE '!'", 0},
        {"'' LIKE '%'", 1},
        {"'' LIKE '_'", 0},
        {"lower('ŻÓŁĆ ABC')", QString::fromUtf8("żółć abc")},
        {"upper('ąęś xyz')", QString::fromUtf8("ĄĘŚ XYZ")},
        {"NULL LIKE 'a'", QVariant()},
        {"upper(NULL)", QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant got = db.scalar(QStringLiteral("SELECT ") + QString::fromUtf8(c.expression));
        // Match results are integers and are compared as numbers. An expected Null must not take
        // this path, because toInt() would turn it into 0.
        if (c.expected.typeId() == QMetaType::Int)
            EXPECT_EQ(got.toInt(), c.expected.toInt()) << c.expression;
        else
            EXPECT_EQ(got, c.expected) << c.expression;
    }
}

// Sorting by bytes would put capitals before small letters and the Polish letters after z. The
// collation ignores case at first and places each Polish letter right after its base letter: ćma
// after Cyrk, Łada after Lis, Łąka after Łada, Żak after zając.
TEST_F(ConnectionTest, CollationPolskiOrdersNamesAsAnOperatorReadsThem)
{
    db.execute("CREATE TABLE t (Nazwa CHAR(20))");
    for (const char* nazwa : {"Żak", "zając", "Łada", "Lis", "ćma", "Cyrk", "Ala", "Łąka"})
        db.execute("INSERT INTO t VALUES (?)", {QString::fromUtf8(nazwa)});
    platform::db::Recordset rs;
    rs.open(db, "SELECT Nazwa FROM t ORDER BY Nazwa COLLATE POLSKI");
    QStringList kolejnosc;
    for (; !rs.eof(); rs.moveNext())
        kolejnosc << rs.value(0).toString();
    EXPECT_EQ(kolejnosc.join(u' '), QString::fromUtf8("Ala Cyrk ćma Lis Łada Łąka zając Żak"));
}

// The levels can be nested, although SQLite refuses a BEGIN inside a transaction. Rolling back the
// inner level undoes the 3 alone, and the outer commit keeps the 2.
TEST_F(ConnectionTest, RollbackUndoesAndCommitKeeps)
{
    db.execute("CREATE TABLE t (a LONG)");
    db.beginTrans();
    EXPECT_TRUE(db.inTransaction());
    db.execute("INSERT INTO t VALUES (1)");
    db.rollbackTrans();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 0);

    db.beginTrans();
    db.execute("INSERT INTO t VALUES (2)");
    db.beginTrans();  // nested level
    db.execute("INSERT INTO t VALUES (3)");
    db.rollbackTrans();
    db.commitTrans();
    EXPECT_EQ(db.scalar("SELECT group_concat(a) FROM t").toString(), "2");

    // Committing after a failed statement keeps what succeeded.
    db.beginTrans();
    db.execute("INSERT INTO t VALUES (4)");
    EXPECT_THROW(db.execute("INSERT INTO brak VALUES (5)"), platform::db::DbError);
    db.commitTrans();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 2);

    // Ending a transaction that was never begun is an error, so an unbalanced call shows up.
    EXPECT_EQ(errorKindOf([&] { db.commitTrans(); }), DbErrorKind::Other);  // none active
}

// The caller still has two levels to end when the engine has none left. Both calls have to go
// through without an error, or the cleanup after a failure would itself fail.
TEST_F(ConnectionTest, NestedLevelsEndCleanlyAfterTheEngineRolledBackEverything)
{
    // UNIQUE makes the second 1 a conflict, which is what sets off the rollback below.
    db.execute("CREATE TABLE t (a LONG UNIQUE)");
    db.execute("INSERT INTO t VALUES (1)");
    for (const bool commit : {true, false}) {
        db.beginTrans();
        db.execute("INSERT INTO t VALUES (2)");
        db.beginTrans();
        // OR ROLLBACK: the failure ends the whole transaction in the engine.
        EXPECT_THROW(db.execute("INSERT OR ROLLBACK INTO t VALUES (1)"), platform::db::DbError);
        for (int level = 0; level < 2; ++level)
            EXPECT_NO_THROW(commit ? db.commitTrans() : db.rollbackTrans()) << commit << level;
        EXPECT_FALSE(db.inTransaction());
        // The 2 is gone in both rounds, also where the levels were ended with a commit: an
        // accepted commitTrans() doesn't mean that the rows were kept here.
        EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 1);
    }
    db.beginTrans();  // the next transaction starts afresh
    db.execute("INSERT INTO t VALUES (3)");
    db.commitTrans();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 2);
}

// Nothing half done may be written when a connection is closed in the middle of a transaction.
TEST_F(ConnectionTest, ClosingRollsBackAnOpenTransaction)
{
    db.execute("CREATE TABLE t (a LONG)");
    db.beginTrans();
    db.execute("INSERT INTO t VALUES (1)");
    db.close();
    db.open();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 0);
}

TEST_F(ConnectionTest, AStatementWaitsForALockUpToTheTimeOutThenFailsBusy)
{
    db.execute("CREATE TABLE t (a LONG)");
    Connection other(connectionString());
    // A short limit, so that the expected failure doesn't hold up the test.
    other.setCommandTimeout(1);
    other.setReadUncommitted(true);
    db.beginTrans();
    // The transaction takes the write lock with this first write, not with beginTrans().
    db.execute("INSERT INTO t VALUES (1)");
    QString description;
    EXPECT_EQ(errorKindOf([&] { other.execute("INSERT INTO t VALUES (2)"); }, &description), DbErrorKind::Busy);
    EXPECT_FALSE(description.isEmpty());
    // Reading is not blocked by a writer that has not committed yet.
    EXPECT_EQ(other.scalar("SELECT count(*) FROM t").toInt(), 0);
    db.commitTrans();
    // The same statement that was refused as busy succeeds once the lock is released; the
    // connection remains usable after the failure.
    EXPECT_EQ(other.execute("INSERT INTO t VALUES (2)"), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 2);
}

// Creating must not empty a database that is in use, so an existing file is an error. A new one
// can be opened straight away.
TEST_F(ConnectionTest, CreateDatabaseRefusesAnExistingFile)
{
    EXPECT_EQ(errorKindOf([&] { Connection::createDatabase(path); }), DbErrorKind::AlreadyExists);
    const QString fresh = dir.path() + "/bazy/pusta.mdb";
    Connection::createDatabase(fresh);
    Connection connection(connectionStringFor(fresh));
    EXPECT_FALSE(connection.tableExists("Dane"));
}

TEST_F(ConnectionTest, CopyWhileOpenIsConsistentAndReplacesTheTarget)
{
    db.execute("CREATE TABLE Osoby (IdOsoby LONG, Nazwisko CHAR(40))");
    db.execute("INSERT INTO Osoby VALUES (1, 'Nowak')");

    // The target goes through three states: a file that is no database, a finished copy, and a
    // copy that another connection has open.
    const QString target = dir.path() + "/bazy/kopia.mdb";
    {
        QFile junk(target);  // whatever was there is replaced
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a database");
    }
    // A transaction in progress on the source is not part of the copy.
    db.beginTrans();
    db.execute("INSERT INTO Osoby VALUES (2, 'Kowalski')");
    Connection::copyDatabase(path, target);
    // Ends the transaction that was open during the copy, so the source is back to one row.
    db.rollbackTrans();
    {
        Connection copy(connectionStringFor(target));
        EXPECT_EQ(copy.scalar("SELECT group_concat(Nazwisko) FROM Osoby").toString(), "Nowak");
        // The copy keeps the column rules.
        EXPECT_EQ(errorKindOf([&] { copy.execute("UPDATE Osoby SET Nazwisko = ?", {QString(41, 'x')}); }),
                  DbErrorKind::TooLong);
    }

    // Copying again over an existing database, while it is open elsewhere.
    db.execute("DELETE FROM Osoby");
    // The reader is opened before the second copy and must see its result. If the target were
    // swapped for a new file, this connection would go on reading the old one and count 1.
    Connection reader(connectionStringFor(target));
    Connection::copyDatabase(path, target);
    EXPECT_EQ(reader.scalar("SELECT count(*) FROM Osoby").toInt(), 0);

    // A missing source is reported and not copied as an empty database.
    EXPECT_EQ(errorKindOf([&] { Connection::copyDatabase(dir.path() + "/brak.mdb", target); }), DbErrorKind::NotFound);
}

}  // namespace

namespace {

using platform::db::Connection;

// An immediate transaction holds the write lock from its start: another
// connection that wants to write waits, then fails as busy.
TEST(ConnectionTransactions, AnImmediateTransactionTakesTheWriteLockAtOnce)
{
    // These tests use a folder and file of their own, which are removed when the object goes out
    // of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("a.mdb");
    Connection::createDatabase(path);
    const QString polaczenie = "Provider=x;Data Source=" + path;
    Connection pierwsza(polaczenie);
    pierwsza.execute("CREATE TABLE t (x LONG)");
    Connection druga(polaczenie);
    druga.setCommandTimeout(0);
    druga.execute("PRAGMA busy_timeout = 50");

    // The first connection writes nothing before the other one tries, so the lock can come from
    // beginTrans() alone.
    pierwsza.beginTrans(Connection::TransactionMode::Immediate);
    try {
        druga.execute("INSERT INTO t VALUES (1)");
        // Reached when no error was thrown; without this line a missing lock would pass unnoticed.
        ADD_FAILURE() << "the second connection wrote during an immediate transaction";
    } catch (const platform::db::DbError& blad) {
        EXPECT_EQ(blad.kind(), platform::db::DbErrorKind::Busy);
    }
    pierwsza.rollbackTrans();

    pierwsza.beginTrans();  // deferred: nothing is locked before the first write
    // The same insert that was just refused now goes through, although the first connection has
    // begun a transaction.
    EXPECT_EQ(druga.execute("INSERT INTO t VALUES (2)"), 1);
    pierwsza.rollbackTrans();
}

// An open connection stays with its file when that is renamed, so it would go on working on b.mdb.
// Since a new file stands at the old path, checking that the path exists would not reveal the
// change.
TEST(ConnectionFile, AFileReplacedUnderAnOpenConnectionIsNoticed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.mdb");
    Connection::createDatabase(path);
    Connection polaczenie("Provider=x;Data Source=" + path);
    // The file is still in its place, so the answer has to be no; this rules out a check that
    // reports every file as moved.
    EXPECT_FALSE(polaczenie.fileMoved());
    ASSERT_TRUE(QFile::rename(path, dir.filePath("b.mdb")));
    Connection::createDatabase(path);
    EXPECT_TRUE(polaczenie.fileMoved());
}

}  // namespace
