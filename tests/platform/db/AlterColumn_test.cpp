/*
 * Checks the change of a column's declared type, for which SQLite has no statement of its own. The
 * plain tests cover the two text steps: parse() splits the statement into table, column and type,
 * and withColumnType() writes the new type into a stored CREATE TABLE text. The fixture tests then
 * send whole statements through db.execute() and look at the stored definition, the converted
 * values, the length rules and the integrity of the file. A refused change has to leave schema and
 * rows exactly as they were, which is checked by comparing snapshots.
 */
#include "db/AlterColumn.h"
#include "db/Recordset.h"
#include "DbFixture.h"

#include <sqlite3.h>

using platform::db::DbErrorKind;
using platform::db::FieldType;
using platform::db::Recordset;
namespace altercolumn = platform::db::altercolumn;
using namespace dbtest;

namespace {

// The result is empty for text that is not such a statement, so it is asserted before anything is
// read through it. Names come back without their brackets, the type as written and without the
// closing semicolon.
TEST(AlterColumn, ParsesJetsStatement)
{
    const auto request = altercolumn::parse("ALTER TABLE Terminale ALTER COLUMN PortCom CHAR(3)");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->table, "Terminale");
    EXPECT_EQ(request->column, "PortCom");
    EXPECT_EQ(request->type, "CHAR(3)");

    // The short form leaves out the word COLUMN and uses lower case; both spellings have to lead
    // to the same three parts.
    const auto shortForm = altercolumn::parse("alter table [Dane] alter Opis CHAR(100);");
    ASSERT_TRUE(shortForm);
    EXPECT_EQ(shortForm->table, "Dane");
    EXPECT_EQ(shortForm->column, "Opis");
    EXPECT_EQ(shortForm->type, "CHAR(100)");

    // Adding a column is another statement, and a change without a type is incomplete: neither
    // yields a request.
    EXPECT_FALSE(altercolumn::parse("ALTER TABLE Dane ADD COLUMN Uwaga Logical"));
    EXPECT_FALSE(altercolumn::parse("ALTER TABLE Dane ALTER COLUMN Opis"));
}

// Works on text alone, without a database. What follows the type has to survive: in "a CHAR(3) NOT
// NULL DEFAULT 'x'" just CHAR(3) becomes CHAR(9). The column is given as a bare name and found in
// any letter case, so "A" finds a.
TEST(AlterColumn, ReplacesOnlyTheColumnsType)
{
    struct Case {
        const char* create;
        const char* column;
        const char* expected;  // null: no such column
    };
    // The harder cases: a column without a type gains one, a quoted name may hold a comma, and
    // types of several words or with arguments, such as DOUBLE PRECISION and IDENTITY (1,1), are
    // replaced whole. PRIMARY begins a table constraint, so it must not be taken for a column.
    const Case cases[] = {
        {"CREATE TABLE t (a CHAR(3), b LONG)", "A", "CREATE TABLE t (a CHAR(9), b LONG)"},
        {"CREATE TABLE t (a CHAR(3), b LONG)", "b", "CREATE TABLE t (a CHAR(3), b CHAR(9))"},
        {"CREATE TABLE t (a CHAR(3) NOT NULL DEFAULT 'x', b)", "a", "CREATE TABLE t (a CHAR(9) NOT NULL DEFAULT 'x', b)"},
        {"CREATE TABLE t (a, b)", "b", "CREATE TABLE t (a, b CHAR(9))"},
        {"CREATE TABLE \"t t\" (\"a, b\" DOUBLE PRECISION, c)", "a, b", "CREATE TABLE \"t t\" (\"a, b\" CHAR(9), c)"},
        {"CREATE TABLE t (id IDENTITY (1,1), a TEXT)", "id", "CREATE TABLE t (id CHAR(9), a TEXT)"},
        {"CREATE TABLE t (a LONG, PRIMARY KEY (a))", "PRIMARY", nullptr},
        {"CREATE TABLE t (a LONG)", "b", nullptr},
        // Comments of a stored definition (commas and words in them) are no columns.
        {"CREATE TABLE t (\n  a CHAR(3), -- the first, b of it\n  b LONG /* c, d */\n)", "b",
         "CREATE TABLE t (\n  a CHAR(3), \n  b CHAR(9)  \n)"},
    };
    for (const Case& c : cases) {
        // The result is optional. Where a text is expected, value_or() turns a missing one into a
        // readable mismatch instead of reading an empty optional.
        const auto changed = altercolumn::withColumnType(c.create, c.column, "CHAR(9)");
        if (c.expected)
            EXPECT_EQ(changed.value_or("(none)"), QString::fromUtf8(c.expected)) << c.create;
        else
            EXPECT_FALSE(changed) << c.create;
    }
}

// A name of its own is needed because GoogleTest doesn't let TEST and TEST_F share a suite name,
// and AlterColumn is used by the plain tests above.
class AlterColumnTest : public DbTest {};

TEST_F(AlterColumnTest, ChangesTheDeclaredTypeAndKeepsTheRows)
{
    db.execute("CREATE TABLE Terminale (Numer CHAR(4) NOT NULL, Nazwa CHAR(10), IDosoby INTEGER)");
    // The index has to match the table after the definition changes; the integrity check further
    // down covers it too.
    db.execute("CREATE INDEX NumerIdx ON Terminale (Numer)");
    db.execute("INSERT INTO Terminale VALUES ('0001', 'Brama', 7)");

    db.execute("ALTER TABLE Terminale ALTER COLUMN Nazwa CHAR(20)");
    db.execute("ALTER TABLE terminale ALTER COLUMN IDosoby Long");
    // Twenty characters were too many for the old CHAR(10) and fit the new CHAR(20); twenty-one
    // are refused. So the rule follows the new length and is not merely dropped.
    db.execute("UPDATE Terminale SET Nazwa = ?", {QString(20, u'n')});
    EXPECT_EQ(errorKindOf([&] { db.execute("UPDATE Terminale SET Nazwa = ?", {QString(21, u'n')}); }),
              DbErrorKind::TooLong);

    db.execute("UPDATE Terminale SET Nazwa = 'true'");  // a text that reads as a truth value
    db.execute("ALTER TABLE Terminale ALTER Nazwa LOGICAL");
    Recordset rs;
    // The recordset takes the field type from the new declaration, while the untouched number 7 is
    // still read as an integer.
    rs.open(db, "SELECT * FROM Terminale WHERE Numer = ?", {"0001"});
    EXPECT_EQ(rs.fieldType(rs.fieldIndex("Nazwa")), FieldType::Boolean);
    EXPECT_EQ(rs.value("IDosoby"), QVariant(qlonglong(7)));
    db.execute("UPDATE Terminale SET Nazwa = ?", {QString(30, u'n')});  // no length rule any more

    // The file stays sound, also for another connection.
    db.close();
    // Opening again makes SQLite parse the definition stored in the file, so a text it can't read
    // would fail here and not in some later session.
    db.open();
    EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
    // The stored text shows both changes in the spelling of the statements, and NOT NULL still in
    // place on Numer.
    EXPECT_EQ(db.scalar("SELECT sql FROM sqlite_master WHERE name = 'Terminale'").toString(),
              "CREATE TABLE Terminale (Numer CHAR(4) NOT NULL, Nazwa LOGICAL, IDosoby Long)");
    // Numer is left out and has no default, so this fails as long as NOT NULL is really enforced.
    EXPECT_EQ(errorKindOf([&] { db.execute("INSERT INTO Terminale (Nazwa) VALUES (1)"); }), DbErrorKind::Constraint);
}

// A small table with the values each kind of type change meets: a text with
// Polish letters at 12 characters, numbers that repeat and one beyond a byte,
// a date, a fraction and empty values.
class AlterColumnCasesTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base class has to open the database before fill() can use it.
        DbTest::SetUp();
        fill();
    }
    // Kept apart from SetUp() because a test that changes the table for good drops it and calls
    // this again for its next case.
    void fill()
    {
        db.execute("CREATE TABLE Terminale (Numer CHAR(4), Nazwa CHAR(20), IDosoby LONG, Kiedy DATE, Kwota DOUBLE)");
        db.execute("INSERT INTO Terminale VALUES ('0001', 'Brama główna', 7, '2024-03-01 10:00:00', 2.5)");
        db.execute("INSERT INTO Terminale VALUES ('0002', 'B2', 7, NULL, 3)");
        db.execute("INSERT INTO Terminale VALUES ('0003', NULL, 300, '2024-03-02', NULL)");
        db.execute("INSERT INTO Terminale VALUES ('0004', 'x', NULL, NULL, NULL)");
    }

    // The stored schema and every stored value with its storage class.
    QString snapshot()
    {
        // quote() puts texts in apostrophes and leaves numbers bare, so 7 turned into '7' shows as
        // a difference. It also writes an empty value as the word NULL; without it, one empty
        // value would make the whole joined row NULL and group_concat() would skip it. The rowid
        // reveals renumbered rows.
        return db.scalar("SELECT group_concat(sql, ';') FROM sqlite_master").toString() + " | "
               + db.scalar("SELECT group_concat(quote(rowid) || ',' || quote(Numer) || ',' || quote(Nazwa) || ',' "
                           "|| quote(IDosoby) || ',' || quote(Kiedy) || ',' || quote(Kwota), ';') FROM Terminale")
                     .toString();
    }
    QString declaredType(const QString& column)
    {
        return db.scalar("SELECT type FROM pragma_table_info('Terminale') WHERE name = ?", {column}).toString();
    }
};

// The type may be a known name with a length where that type takes one, and nothing after it. A
// constraint, a second column or a comment would otherwise end up in the stored definition.
// Lengths 0 and 256 are refused here, while the next test accepts TEXT(255).
TEST_F(AlterColumnCasesTest, AnythingButAKnownTypeIsASyntaxErrorAndChangesNothing)
{
    const char* const types[] = {
        "INTEGER, z TEXT",    "INTEGER PRIMARY KEY", "CHAR(5) PRIMARY KEY", "LONG NOT NULL",  "CHAR(20) DEFAULT 'x'",
        "LONG UNIQUE",        "WIDGET",              "DOUBLE PRECISION",    "[LONG]",         "\"LONG\"",
        "CHAR(0)",            "CHAR(256)",           "CHAR(99999999999)",   "CHAR(-1)",       "CHAR(5,2)",
        "CHAR(20",            "LONG(4)",             "MEMO(10)",            "CHAR(20) -- x",  "LONG) , y (z",
        "LONG CHECK (1)",     "LONG REFERENCES Terminale", "LONG COLLATE NOCASE",
    };
    // Taken once before the loop: every refused statement is measured against the same starting
    // state, so a small change left by one case can't become the baseline of the next.
    const QString before = snapshot();
    for (const char* type : types) {
        SCOPED_TRACE(type);
        QString description;
        EXPECT_EQ(errorKindOf([&] { db.execute(QStringLiteral("ALTER TABLE Terminale ALTER COLUMN IDosoby ") + type); },
                              &description),
                  DbErrorKind::Syntax)
            << description.toStdString();
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
    }
}

// The declaration keeps the letters of the statement but loses its blanks: "char ( 12 )" is stored
// as "char(12)". The values take the form of the new type: 7 becomes 7.0 under DOUBLE and '7'
// under CHAR(3), and '0001' becomes 1 under Long.
TEST_F(AlterColumnCasesTest, AKnownTypeIsWrittenInItsOwnFormAndTheValuesInTheirs)
{
    struct Case {
        const char* column;
        const char* type;
        const char* declared;
        const char* values;  // of the column, row by row, quoted by the engine
    };
    // Kwota holds 3 as a floating-point number because of its DOUBLE column; SINGLE and CURRENCY
    // give a bare 3, and CHAR(3) gives '3' without a decimal part. 'Brama główna' has twelve
    // characters and just fits a length of 12.
    const Case cases[] = {
        {"Nazwa", "CHAR(30)", "CHAR(30)", "'Brama główna','B2',NULL,'x'"},
        {"Nazwa", "char ( 12 )", "char(12)", "'Brama główna','B2',NULL,'x'"},
        {"Nazwa", "VarChar(12)", "VarChar(12)", "'Brama główna','B2',NULL,'x'"},
        {"Nazwa", "TEXT(255)", "TEXT(255)", "'Brama główna','B2',NULL,'x'"},
        {"Nazwa", "MEMO", "MEMO", "'Brama główna','B2',NULL,'x'"},
        {"Nazwa", "BINARY", "BINARY", "'Brama główna','B2',NULL,'x'"},
        {"IDosoby", "SMALLINT", "SMALLINT", "7,7,300,NULL"},
        {"IDosoby", "BIGINT", "BIGINT", "7,7,300,NULL"},
        {"IDosoby", "DOUBLE", "DOUBLE", "7.0,7.0,300.0,NULL"},
        {"IDosoby", "CHAR(3)", "CHAR(3)", "'7','7','300',NULL"},
        {"IDosoby", "TEXT", "TEXT", "'7','7','300',NULL"},
        {"Numer", "Long", "Long", "1,2,3,4"},
        {"Numer", "BYTE", "BYTE", "1,2,3,4"},
        {"Kiedy", "DATETIME", "DATETIME", "'2024-03-01 10:00:00',NULL,'2024-03-02',NULL"},
        {"Kiedy", "CHAR(19)", "CHAR(19)", "'2024-03-01 10:00:00',NULL,'2024-03-02',NULL"},
        {"Kwota", "SINGLE", "SINGLE", "2.5,3,NULL,NULL"},
        {"Kwota", "CHAR(3)", "CHAR(3)", "'2.5','3',NULL,NULL"},
        {"Kwota", "CURRENCY", "CURRENCY", "2.5,3,NULL,NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.type);
        db.execute(QStringLiteral("ALTER TABLE Terminale ALTER COLUMN %1 %2").arg(c.column, c.type));
        EXPECT_EQ(declaredType(c.column), c.declared);
        // The inner query fixes the row order before group_concat() joins the values, and quote()
        // keeps the empty ones in the list as NULL.
        const std::string values =
            db.scalar(QStringLiteral("SELECT group_concat(quote(%1)) FROM (SELECT %1 FROM Terminale ORDER BY rowid)")
                          .arg(c.column))
                .toString()
                .toStdString();
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
        // Each case starts from the original types. Without the refill, IDosoby would go from
        // DOUBLE to CHAR(3) with 7.0 in it and not with 7.
        db.execute("DROP TABLE Terminale");
        fill();
    }
}

// A text that would not fit is TooLong, a value that would change its meaning or can't be
// converted is Other. For instance 300 needs three characters, so CHAR(2) is TooLong, and it
// exceeds a byte, so BYTE is Other.
TEST_F(AlterColumnCasesTest, AChangeThatAStoredValueWouldNotSurviveIsRefused)
{
    struct Case {
        const char* column;
        const char* type;
        DbErrorKind kind;
    };
    const Case cases[] = {
        {"Nazwa", "CHAR(5)", DbErrorKind::TooLong},
        {"Nazwa", "CHAR(11)", DbErrorKind::TooLong},  // twelve characters, fourteen bytes
        {"Nazwa", "LONG", DbErrorKind::Other},
        {"Nazwa", "LOGICAL", DbErrorKind::Other},
        {"IDosoby", "BYTE", DbErrorKind::Other},      // 300
        {"IDosoby", "CHAR(2)", DbErrorKind::TooLong},
        {"IDosoby", "LOGICAL", DbErrorKind::Other},   // 7 would read as true
        {"IDosoby", "DATE", DbErrorKind::Other},
        {"IDosoby", "COUNTER", DbErrorKind::Other},   // the empty value would be numbered
        {"Kiedy", "LONG", DbErrorKind::Other},
        {"Kiedy", "DOUBLE", DbErrorKind::Other},
        {"Kwota", "LONG", DbErrorKind::Other},        // 2.5
    };
    // No refill is needed between these cases, since a refusal must leave the table as it was; the
    // snapshot proves that after each one.
    const QString before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.type);
        EXPECT_EQ(errorKindOf([&] {
                      db.execute(QStringLiteral("ALTER TABLE Terminale ALTER COLUMN %1 %2").arg(c.column, c.type));
                  }),
                  c.kind);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
    }
    // Still in force: the length rule of the unchanged column.
    EXPECT_EQ(errorKindOf([&] { db.execute("UPDATE Terminale SET Nazwa = ?", {QString(21, u'n')}); }),
              DbErrorKind::TooLong);
}

// SQLite's defensive mode blocks direct edits of the schema table. The type change has to work
// with it switched on, and afterwards both that mode and writable_schema must be back at their
// earlier values.
TEST_F(AlterColumnTest, LeavesTheConnectionsSchemaProtectionAsItWas)
{
    db.execute("CREATE TABLE t (a CHAR(4))");
    // A new value of -1 asks SQLite to report the setting without changing it. Starting from -1
    // keeps a failed call from looking like off or on.
    const auto defensive = [this] {
        int on = -1;
        sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &on);
        return on;
    };
    // The function takes variable arguments, so the null has to be passed as a typed int pointer.
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr));
    db.execute("ALTER TABLE t ALTER COLUMN a CHAR(8)");
    EXPECT_EQ(defensive(), 1);
    EXPECT_EQ(db.scalar("PRAGMA writable_schema").toInt(), 0);
    // The statement assigns the text to itself, so the schema would stay intact even if the write
    // were let through.
    EXPECT_EQ(errorKindOf([&] { db.execute("UPDATE sqlite_master SET sql = sql"); }), DbErrorKind::Other);
}

}  // namespace
