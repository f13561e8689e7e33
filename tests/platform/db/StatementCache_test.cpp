#include "db/Recordset.h"
#include "db/StatementCache.h"
#include "DbFixture.h"

#include <sqlite3.h>

#include <functional>
#include <memory>

using platform::db::Connection;
using platform::db::DbErrorKind;
using platform::db::FieldType;
using platform::db::Recordset;
using platform::db::Statement;
using platform::db::StatementCache;
using namespace dbtest;

namespace {

class StatementCacheTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.execute("CREATE TABLE t (a LONG, b CHAR(10))");
        db.execute("INSERT INTO t VALUES (1, '12')");
        db.execute("INSERT INTO t VALUES (2, '34')");
    }

    QStringList fieldNames(const Recordset& rs)
    {
        QStringList names;
        for (int i = 0; i < rs.fieldCount(); ++i)
            names.append(rs.fieldName(i));
        return names;
    }
};

TEST_F(StatementCacheTest, AKeptStatementComesBackResetWithItsBindingsCleared)
{
    const QString sql = "SELECT a FROM t WHERE a > ? ORDER BY a";
    sqlite3_stmt* kept = nullptr;
    {
        Statement first = db.prepare(sql);
        kept = first.get();
        first.bind({0});
        ASSERT_TRUE(first.step());  // read only part way
    }
    // Reset: a read left part way holds no lock that would keep a writer out.
    Connection other(connectionString());
    other.setCommandTimeout(1);
    EXPECT_EQ(other.execute("INSERT INTO t VALUES (3, '56')"), 1);

    Statement again = db.prepare(sql);
    EXPECT_EQ(again.get(), kept);
    EXPECT_FALSE(again.step());  // no value bound any more: "a > NULL" holds for no row
    again.reset();
    again.bind({1});
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.column(0).toInt(), 2);
}

TEST_F(StatementCacheTest, AStatementAskedForWhileLentIsPreparedAgain)
{
    const QString sql = "SELECT a FROM t ORDER BY a";
    Statement outer = db.prepare(sql);
    int pairs = 0;
    while (outer.step()) {
        Statement inner = db.prepare(sql);
        EXPECT_NE(inner.get(), outer.get());
        while (inner.step())
            ++pairs;
    }
    EXPECT_EQ(pairs, 4);
}

// A kept statement still held when its connection goes is finalized on its
// own when it ends, lent or not (a read here would touch freed memory under
// the sanitizers).
TEST_F(StatementCacheTest, AStatementMayOutliveItsConnection)
{
    auto other = std::make_unique<Connection>();
    other->open(connectionStringFor(path));
    Statement held = other->prepare("SELECT a FROM t ORDER BY a");
    ASSERT_TRUE(held.step());
    EXPECT_EQ(held.column(0).toInt(), 1);
    other.reset();
    held = Statement(db.handle(), "SELECT 2");  // the old one ends here
    ASSERT_TRUE(held.step());
    EXPECT_EQ(held.column(0).toInt(), 2);
}

TEST_F(StatementCacheTest, TheStatementUsedLongestAgoMakesRoom)
{
    StatementCache cache(2);
    const QString a = "SELECT 1", b = "SELECT 2", c = "SELECT 3";
    sqlite3_stmt* keptA = cache.take(db.handle(), a).get();
    cache.take(db.handle(), b);
    cache.take(db.handle(), a);
    cache.take(db.handle(), c);  // b goes
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.take(db.handle(), a).get(), keptA);

    // With every kept one lent, a new statement is not kept but works.
    Statement lentA = cache.take(db.handle(), a);
    Statement lentC = cache.take(db.handle(), c);
    Statement d = cache.take(db.handle(), "SELECT 4");
    ASSERT_TRUE(d.step());
    EXPECT_EQ(d.column(0).toInt(), 4);
    EXPECT_EQ(cache.size(), 2);
}

// A kept SELECT after the schema changed, by this connection or another one:
// the engine compiles it anew, and the recordset reads the new columns.
TEST_F(StatementCacheTest, AKeptSelectFollowsSchemaChanges)
{
    struct Case {
        const char* name;
        std::function<void(Connection&)> change;
        QStringList fields;
        QVariant firstValueOfLast;  // the last field's value in the first row
    };
    const Case cases[] = {
        {"add column",
         [](Connection& c) {
             c.execute("ALTER TABLE t ADD COLUMN c CHAR(5)");
             c.execute("UPDATE t SET c = 'x'");
         },
         {"a", "b", "c"}, "x"},
        {"drop and create",
         [](Connection& c) {
             c.execute("DROP TABLE t");
             c.execute("CREATE TABLE t (x CHAR(3), y LOGICAL, z DATE)");
             c.execute("INSERT INTO t VALUES ('1', 1, '2024-05-06')");
         },
         {"x", "y", "z"}, QDateTime(QDate(2024, 5, 6), QTime(0, 0))},
        {"alter column", [](Connection& c) { c.execute("ALTER TABLE t ALTER COLUMN b LONG"); }, {"a", "b"},
         qlonglong(12)},
    };
    for (const bool byOther : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byOther ? " by another connection" : ""));
            db.execute("DROP TABLE IF EXISTS t");
            db.execute("CREATE TABLE t (a LONG, b CHAR(10))");
            db.execute("INSERT INTO t VALUES (1, '12')");
            Recordset rs;
            rs.open(db, "SELECT * FROM t");
            ASSERT_EQ(fieldNames(rs), QStringList({"a", "b"}));
            EXPECT_EQ(db.scalar("SELECT b FROM t"), QVariant("12"));

            if (byOther) {
                Connection other(connectionString());
                c.change(other);
            } else {
                c.change(db);
            }
            rs.requery();
            EXPECT_EQ(fieldNames(rs), c.fields);
            ASSERT_EQ(rs.recordCount(), 1);
            EXPECT_EQ(rs.value(rs.fieldCount() - 1), c.firstValueOfLast);
            // The kept statements with the rowid write back to the new columns.
            rs.setValue(0, "2");
            rs.update();
            EXPECT_EQ(db.scalar("SELECT count(*) FROM t WHERE " + c.fields.first() + " = 2").toInt(), 1);
        }
    }
    // A kept scalar reads the column's new type.
    EXPECT_EQ(db.scalar("SELECT b FROM t"), QVariant(qlonglong(12)));
}

TEST_F(StatementCacheTest, AKeptStatementOfADroppedTableFailsCleanly)
{
    Recordset rs;
    rs.open(db, "SELECT * FROM t");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 2);
    db.execute("INSERT INTO t VALUES (?, ?)", {3, "56"});
    for (const bool byOther : {false, true}) {
        if (byOther) {
            Connection(connectionString()).execute("DROP TABLE t");
        } else {
            db.execute("DROP TABLE t");
        }
        EXPECT_EQ(errorKindOf([&] { db.scalar("SELECT count(*) FROM t"); }), DbErrorKind::NotFound);
        EXPECT_EQ(errorKindOf([&] { db.execute("INSERT INTO t VALUES (?, ?)", {4, "78"}); }), DbErrorKind::NotFound);
        EXPECT_EQ(errorKindOf([&] { rs.requery(); }), DbErrorKind::NotFound);

        db.execute("CREATE TABLE t (a LONG, b CHAR(10))");
        EXPECT_EQ(db.execute("INSERT INTO t VALUES (?, ?)", {4, "78"}), 1);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 1);
        rs.requery();
        EXPECT_EQ(rs.value("b"), QVariant("78"));
    }
}

TEST_F(StatementCacheTest, ClosingFinalizesTheKeptStatements)
{
    const QString count = "SELECT count(*) FROM t";
    EXPECT_EQ(db.scalar(count).toInt(), 2);
    ASSERT_NE(sqlite3_next_stmt(db.handle(), nullptr), nullptr);  // kept

    const QString otherPath = dir.path() + "/bazy/inna.mdb";
    Connection::createDatabase(otherPath);
    {
        Connection other(connectionStringFor(otherPath));
        other.execute("CREATE TABLE t (a LONG)");
        other.execute("INSERT INTO t VALUES (1)");
    }
    db.close();
    db.open(connectionStringFor(otherPath));
    EXPECT_EQ(sqlite3_next_stmt(db.handle(), nullptr), nullptr);
    EXPECT_EQ(db.scalar(count).toInt(), 1);  // the same text, read from the file now open
}

}  // namespace
