#include "DbFixture.h"

#include "db/AlterColumn.h"
#include "db/Recordset.h"

#include <sqlite3.h>

using platform::db::DbErrorKind;
using platform::db::FieldType;
using platform::db::Recordset;
namespace altercolumn = platform::db::altercolumn;
using namespace dbtest;

namespace {

TEST(AlterColumn, ParsesJetsStatement)
{
    const auto request = altercolumn::parse("ALTER TABLE Terminale ALTER COLUMN PortCom CHAR(3)");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->table, "Terminale");
    EXPECT_EQ(request->column, "PortCom");
    EXPECT_EQ(request->type, "CHAR(3)");

    const auto shortForm = altercolumn::parse("alter table [Dane] alter Opis CHAR(100);");
    ASSERT_TRUE(shortForm);
    EXPECT_EQ(shortForm->table, "Dane");
    EXPECT_EQ(shortForm->column, "Opis");
    EXPECT_EQ(shortForm->type, "CHAR(100)");

    EXPECT_FALSE(altercolumn::parse("ALTER TABLE Dane ADD COLUMN Uwaga Logical"));
    EXPECT_FALSE(altercolumn::parse("ALTER TABLE Dane ALTER COLUMN Opis"));
}

TEST(AlterColumn, ReplacesOnlyTheColumnsType)
{
    struct Case {
        const char* create;
        const char* column;
        const char* expected;  // null: no such column
    };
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
        const auto changed = altercolumn::withColumnType(c.create, c.column, "CHAR(9)");
        if (c.expected)
            EXPECT_EQ(changed.value_or("(none)"), QString::fromUtf8(c.expected)) << c.create;
        else
            EXPECT_FALSE(changed) << c.create;
    }
}

class AlterColumnTest : public DbTest {};

TEST_F(AlterColumnTest, ChangesTheDeclaredTypeAndKeepsTheRows)
{
    db.execute("CREATE TABLE Terminale (Numer CHAR(4) NOT NULL, Nazwa CHAR(10), IDosoby INTEGER)");
    db.execute("CREATE INDEX NumerIdx ON Terminale (Numer)");
    db.execute("INSERT INTO Terminale VALUES ('0001', 'Brama', 7)");

    db.execute("ALTER TABLE Terminale ALTER COLUMN Nazwa CHAR(20)");
    db.execute("ALTER TABLE terminale ALTER COLUMN IDosoby Long");
    db.execute("UPDATE Terminale SET Nazwa = ?", {QString(20, u'n')});
    EXPECT_EQ(errorKindOf([&] { db.execute("UPDATE Terminale SET Nazwa = ?", {QString(21, u'n')}); }),
              DbErrorKind::TooLong);

    db.execute("ALTER TABLE Terminale ALTER Nazwa LOGICAL");
    Recordset rs;
    rs.open(db, "SELECT * FROM Terminale WHERE Numer = ?", {"0001"});
    EXPECT_EQ(rs.fieldType(rs.fieldIndex("Nazwa")), FieldType::Boolean);
    EXPECT_EQ(rs.value("IDosoby"), QVariant(qlonglong(7)));
    db.execute("UPDATE Terminale SET Nazwa = ?", {QString(30, u'n')});  // no length rule any more

    // The file stays sound, also for another connection.
    db.close();
    db.open();
    EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(db.scalar("SELECT sql FROM sqlite_master WHERE name = 'Terminale'").toString(),
              "CREATE TABLE Terminale (Numer CHAR(4) NOT NULL, Nazwa LOGICAL, IDosoby Long)");
    EXPECT_EQ(errorKindOf([&] { db.execute("INSERT INTO Terminale (Nazwa) VALUES (1)"); }), DbErrorKind::Constraint);
}

TEST_F(AlterColumnTest, LeavesTheConnectionsSchemaProtectionAsItWas)
{
    db.execute("CREATE TABLE t (a CHAR(4))");
    const auto defensive = [this] {
        int on = -1;
        sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &on);
        return on;
    };
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr));
    db.execute("ALTER TABLE t ALTER COLUMN a CHAR(8)");
    EXPECT_EQ(defensive(), 1);
    EXPECT_EQ(db.scalar("PRAGMA writable_schema").toInt(), 0);
    EXPECT_EQ(errorKindOf([&] { db.execute("UPDATE sqlite_master SET sql = sql"); }), DbErrorKind::Other);
}

}  // namespace
