/*
 * Checks the rules the database layer adds to declared columns: texts are held to their declared
 * length, which SQLite itself ignores, and counter columns number their rows. The rules live in
 * the file as triggers, so they also have to follow when columns and tables are added, dropped or
 * renamed. Opening a database compares and renews them; the last tests cover that step when
 * nothing is missing, when a trigger is gone, when the rules can't be made, and when the file is
 * locked or read-only.
 */
#include "db/Recordset.h"
#include "db/SqlText.h"
#include "db/Statement.h"
#include "DbFixture.h"
#include "support/ZwyklyUzytkownik.h"

#include <QFile>

using platform::db::Connection;
using platform::db::DbErrorKind;
using platform::db::Recordset;
using platform::db::sqltext::quoteName;
using namespace dbtest;

namespace {

class ColumnRulesTest : public DbTest {
protected:
    // The row matters: row triggers fire per changed row, so the UPDATE statements in the tests
    // would meet no rule on an empty table. Its Numer already fills all four characters.
    void SetUp() override
    {
        DbTest::SetUp();
        db.execute("CREATE TABLE Terminale (Numer CHAR(4), Nazwa VARCHAR(20), PortCom TEXT(3), Opis MEMO, Typ TEXT)");
        db.execute("INSERT INTO Terminale (Numer, Nazwa) VALUES ('0001', 'Portiernia')");
    }

    // SQLite raises this number whenever the schema changes, so an equal value before and after an
    // opening shows that no trigger was dropped or created.
    int schemaVersion() { return db.scalar("PRAGMA schema_version").toInt(); }
};

// The check applies to the value about to be stored, wherever it comes from: a parameter, a
// literal or an expression.
TEST_F(ColumnRulesTest, ATextLongerThanItsDeclaredLengthIsRefusedNeverStored)
{
    struct Case {
        const char* sql;
        QVariantList params;
    };
    const QString longName(21, u'x');
    // Numer || '9' turns '0001' into '00019', five characters for a CHAR(4). The last case has 21
    // letters of two bytes each; 20 of the same letters, 40 bytes, are accepted at the end of the
    // test.
    const Case cases[] = {
        {"INSERT INTO Terminale (Numer, Nazwa) VALUES (?, ?)", {"0002", longName}},
        {"INSERT INTO Terminale (Numer) VALUES (?)", {"00003"}},
        {"UPDATE Terminale SET Nazwa = ? WHERE Numer = '0001'", {longName}},
        {"UPDATE Terminale SET PortCom = ?", {"LAN1"}},
        {"UPDATE Terminale SET Numer = Numer || '9'", {}},
        // Characters count, not bytes.
        {"UPDATE Terminale SET Nazwa = ?", {QString(21, QChar(0x0142))}},
    };
    for (const Case& c : cases) {
        QString description;
        EXPECT_EQ(errorKindOf([&] { db.execute(QString::fromUtf8(c.sql), c.params); }, &description),
                  DbErrorKind::TooLong)
            << c.sql;
        EXPECT_TRUE(description.startsWith("The field is too small to accept the amount of data")) << c.sql;
    }
    // Neither the refused inserts nor the refused updates left a trace: there is still one row,
    // with its first values.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Terminale").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT Numer || Nazwa FROM Terminale").toString(), "0001Portiernia");

    QString description;
    // Here just the message counts, so the returned kind is ignored. It has to name the table and
    // the column at its end.
    errorKindOf([&] { db.execute("UPDATE Terminale SET PortCom = 'LAN1'"); }, &description);
    EXPECT_TRUE(description.endsWith("(Terminale.PortCom)")) << description.toStdString();

    // Exactly the declared length, unsized texts and Null are fine.
    db.execute("UPDATE Terminale SET Nazwa = ?, PortCom = 'LAN', Opis = ?, Typ = ?",
               {QString(20, QChar(0x0142)), QString(500, u'o'), QString(300, u't')});
    db.execute("UPDATE Terminale SET Nazwa = NULL");
}

// Setting a field succeeds even with a text that is too long; the refusal comes when update()
// writes the row.
TEST_F(ColumnRulesTest, TheRecordsetMeetsTheSameRule)
{
    Recordset rs;
    rs.open(db, "SELECT * FROM Terminale");
    rs.setValue("Nazwa", QString(21, u'x'));
    EXPECT_EQ(errorKindOf([&] { rs.update(); }), DbErrorKind::TooLong);
    // Gives up the refused edit before a new row is begun.
    rs.cancelUpdate();
    rs.addNew();
    rs.setValue("Numer", "12345");
    EXPECT_EQ(errorKindOf([&] { rs.update(); }), DbErrorKind::TooLong);
    rs.cancelUpdate();
    // The row started with addNew() and refused by update() must not have been stored.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Terminale").toInt(), 1);
}

// Takes the rules through each kind of schema change in turn: a column added, a column dropped, a
// table created, renamed and dropped.
TEST_F(ColumnRulesTest, SchemaChangesCarryTheRuleAlong)
{
    db.execute("ALTER TABLE Terminale ADD COLUMN IP CHAR(15)");
    // Seventeen characters are refused for a CHAR(15) that was added after the table was made; the
    // fifteen of the next update fit exactly.
    EXPECT_EQ(errorKindOf([&] { db.execute("UPDATE Terminale SET IP = ?", {"192.168.100.200:1"}); }),
              DbErrorKind::TooLong);
    db.execute("UPDATE Terminale SET IP = ?", {"192.168.100.200"});

    // A column the rule names can still be dropped; the others keep their rule.
    db.execute("ALTER TABLE [Terminale] DROP COLUMN PortCom");
    // SQLite by itself won't drop a column that a trigger mentions. The remaining columns keep
    // their order, with the added one last.
    EXPECT_EQ(db.columnNames("Terminale"), QStringList({"Numer", "Nazwa", "Opis", "Typ", "IP"}));
    EXPECT_EQ(errorKindOf([&] { db.execute("UPDATE Terminale SET Nazwa = ?", {QString(21, u'x')}); }),
              DbErrorKind::TooLong);

    // A new table and a renamed one.
    db.execute("CREATE TABLE Klucze (TXT CHAR(60), CZAS CHAR(5))");
    EXPECT_EQ(errorKindOf([&] { db.execute("INSERT INTO Klucze (CZAS) VALUES ('12:345')"); }), DbErrorKind::TooLong);
    // The message has to carry the new table name, so a rule that still spoke of Klucze would fail
    // the check below.
    db.execute("ALTER TABLE Klucze RENAME TO klucze2");
    QString description;
    errorKindOf([&] { db.execute("INSERT INTO klucze2 (CZAS) VALUES ('12:345')"); }, &description);
    EXPECT_TRUE(description.endsWith("(klucze2.CZAS)")) << description.toStdString();
    db.execute("DROP TABLE klucze2");
    // Nothing may be left behind that belongs to the dropped table.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'klucze2'").toInt(),
              0);
}

// Existing rows are numbered in the order they are stored, 1 and 2, and the next insert gets 3. A
// number given explicitly is kept, and counting goes on from the highest: after 10 comes 11,
// although that is the fifth row.
TEST_F(ColumnRulesTest, ACounterAddedLaterNumbersOldAndNewRows)
{
    db.execute("INSERT INTO Terminale (Numer) VALUES ('0002')");
    db.execute("ALTER TABLE Terminale ADD COLUMN IdRekordu IDENTITY (1,1)");
    EXPECT_EQ(db.scalar("SELECT group_concat(IdRekordu) FROM (SELECT IdRekordu FROM Terminale ORDER BY rowid)")
                  .toString(),
              "1,2");
    db.execute("INSERT INTO Terminale (Numer) VALUES ('0003')");
    db.execute("INSERT INTO Terminale (Numer, IdRekordu) VALUES ('0004', 10)");  // given explicitly
    db.execute("INSERT INTO Terminale (Numer) VALUES ('0005')");
    EXPECT_EQ(db.scalar("SELECT group_concat(IdRekordu) FROM (SELECT IdRekordu FROM Terminale ORDER BY rowid)")
                  .toString(),
              "1,2,3,10,11");
}

// Names are quoted whole into the rule triggers: placeholders, quotes and
// blanks in them neither break the rules nor reach the text around them.
TEST_F(ColumnRulesTest, OddTableAndColumnNamesGetTheirRules)
{
    // A %1 in a name would be filled in by a later QString::arg(), and a quote or apostrophe would
    // end the quoted name or text early.
    const char* names[] = {"a%1b", "x\"y", "z'w", "with blanks", "%2%3 %1", "k'); DROP TABLE Terminale; --"};
    for (const char* rawName : names) {
        const QString name = QString::fromUtf8(rawName);
        SCOPED_TRACE(rawName);
        const QString table = quoteName(name);
        const QString column = quoteName(name + "%2");
        // The statement is joined with + and not with arg(), because the names themselves contain
        // place markers.
        db.execute("CREATE TABLE " + table + " (" + column + " CHAR(3), " + quoteName("n" + name) + " COUNTER)");

        QString description;
        EXPECT_EQ(errorKindOf([&] { db.execute("INSERT INTO " + table + " (" + column + ") VALUES ('abcd')"); },
                              &description),
                  DbErrorKind::TooLong);
        // The message shows the names as they are, without the quoting used in SQL.
        EXPECT_TRUE(description.endsWith(" (" + name + "." + name + "%2)")) << description.toStdString();
        db.execute("INSERT INTO " + table + " (" + column + ") VALUES ('abc')");
        db.execute("INSERT INTO " + table + " (" + column + ") VALUES ('de')");
        EXPECT_EQ(errorKindOf([&] { db.execute("UPDATE " + table + " SET " + column + " = 'abcd'"); }),
                  DbErrorKind::TooLong);
        // The refused insert used up no number: the two stored rows have 1 and 2.
        EXPECT_EQ(db.scalar("SELECT group_concat(" + quoteName("n" + name) + ") FROM " + table).toString(), "1,2");
    }
    EXPECT_TRUE(db.tableExists("Terminale"));
    // Reopening must recognise the triggers of these names as up to date; a name that came back
    // differently would make them be written anew.
    const int before = schemaVersion();
    db.close();
    db.open();
    EXPECT_EQ(schemaVersion(), before);  // the rules read back as made
}

// Rules that can't be made are an error of the opening, not a database
// opened without them.
TEST_F(ColumnRulesTest, RulesThatCantBeMadeFailTheOpening)
{
    // Added past the layer: numbering the existing row breaks the column's own check.
    platform::db::executePlain(db.handle(), "ALTER TABLE Terminale ADD COLUMN Nr COUNTER CHECK (Nr < 0)");
    // The added column is empty in the existing row, and an empty value passes the check. Opening
    // then has to number that row from 1, which is not below 0.
    db.close();
    EXPECT_EQ(errorKindOf([&] { db.open(); }), DbErrorKind::Constraint);
    // A failed opening leaves the connection closed, so nobody can go on working without the
    // rules.
    EXPECT_FALSE(db.isOpen());
}

// The schema number stays the same, so opening a database whose rules are in order doesn't rewrite
// them.
TEST_F(ColumnRulesTest, OpeningAnUpToDateDatabaseWritesNothing)
{
    const int before = schemaVersion();
    db.close();
    db.open();
    EXPECT_EQ(schemaVersion(), before);
}

TEST_F(ColumnRulesTest, OpeningADatabaseWithoutTheRulesAddsThem)
{
    db.execute("DROP TRIGGER kav_len_ins_Terminale");  // as another program could leave it
    db.close();
    db.open();
    // Five characters are refused again, which shows that opening put the dropped insert trigger
    // back.
    EXPECT_EQ(errorKindOf([&] { db.execute("INSERT INTO Terminale (Numer) VALUES ('00001')"); }),
              DbErrorKind::TooLong);
}

TEST_F(ColumnRulesTest, ADatabaseLockedByAWriterStillOpens)
{
    // Without the missing trigger, opening would have nothing to write and the lock would not
    // matter.
    db.execute("DROP TRIGGER kav_len_ins_Terminale");
    db.beginTrans();
    db.execute("INSERT INTO Terminale (Numer) VALUES ('0002')");
    Connection other;
    // The short limit keeps the test from waiting long for a lock that is not released until the
    // end.
    other.setCommandTimeout(1);
    other.open(connectionString());  // can't renew the rules now, but opens
    // One row, not two: the writer's insert is not committed yet.
    EXPECT_EQ(other.scalar("SELECT count(*) FROM Terminale").toInt(), 1);
    db.commitTrans();
}

// A database file its user may read but not write (the root user's rights
// would ignore that: the check runs as an ordinary user), its column rules
// in need of renewal: it opens and reads, and a change is refused.
TEST_F(ColumnRulesTest, AReadOnlyFileOpensAndReads)
{
    db.execute("DROP TRIGGER kav_len_ins_Terminale");
    db.close();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Runs under the other user through the helper below. An ASSERT that fails returns from this
    // function alone, so its result must be void.
    const auto odczyt = [&] {
        // Guards the premise: if the file could be opened for writing, the rest would prove
        // nothing about a read-only one.
        ASSERT_FALSE(QFile(path).open(QIODevice::WriteOnly)) << "the file permissions hold";
        Connection readOnly(connectionString());
        EXPECT_EQ(readOnly.scalar("SELECT Nazwa FROM Terminale").toString(), "Portiernia");
        EXPECT_THROW(readOnly.execute("DELETE FROM Terminale"), platform::db::DbError);
    };
    EXPECT_TRUE(kavtest::JakoZwyklyUzytkownik(dir.path(), odczyt));
    // Opened once more under the test's own user: the refused DELETE removed nothing.
    Connection again(connectionString());
    EXPECT_EQ(again.scalar("SELECT count(*) FROM Terminale").toInt(), 1);
}

}  // namespace
