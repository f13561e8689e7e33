/*
 * Checks when the rule triggers, which hold columns to their declared sizes, are renewed while a
 * schema batch is open. The tests start from the one-row table made in SetUp, change its schema
 * inside a batch, and judge the outcome by the trigger text in sqlite_master, by writes that the
 * rules must refuse, or by both. Schema statements and queries leave the renewal pending; a write
 * or the end of the outermost batch carries it out.
 */
#include "DbFixture.h"

#include <stdexcept>

using platform::db::DbErrorKind;
using platform::db::SchemaBatch;
using namespace dbtest;

namespace {

class SchemaBatchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.execute("CREATE TABLE Osoby (IdOsoby LONG, NazwiskoImie CHAR(40))");
        db.execute("INSERT INTO Osoby VALUES (1, 'Nowak')");
    }

    // The text of every rule trigger.
    QString rules() { return db.scalar("SELECT group_concat(sql, ' ') FROM sqlite_master WHERE type = 'trigger'").toString(); }

    // Ten characters are one more than CHAR(9) holds, so the update is refused as too long only
    // once the rule for Pin is in force. It needs the row from SetUp, because a trigger fires per
    // row and an empty table would let the update pass.
    DbErrorKind tooLongPin()
    {
        return errorKindOf([&] { db.execute("UPDATE Osoby SET Pin = ?", {QString(10, u'1')}); });
    }
};

TEST_F(SchemaBatchTest, TheRulesAreRenewedWhenTheOutermostBatchEnds)
{
    SchemaBatch batch = db.beginSchemaBatch();
    db.execute("ALTER TABLE Osoby ADD COLUMN Pin CHAR(9)");
    db.execute("CREATE TABLE Harmonogram (NrKAV CHAR(4), IdRekordu COUNTER)");
    {
        // Finishing the inner batch must not renew anything while the outer one is open; otherwise
        // the two checks below would already find the new names.
        SchemaBatch inner = db.beginSchemaBatch();
        db.execute("ALTER TABLE Osoby ALTER COLUMN NazwiskoImie CHAR(50)");
        inner.finish();
    }
    db.scalar("SELECT count(*) FROM Osoby");  // a query leaves them pending
    EXPECT_FALSE(rules().contains("Pin"));
    EXPECT_FALSE(rules().contains("Harmonogram"));

    batch.finish();
    EXPECT_TRUE(rules().contains("Pin"));
    EXPECT_EQ(tooLongPin(), DbErrorKind::TooLong);
    // Fifty characters break the CHAR(40) of SetUp, so this passes only if the column widened in
    // the inner batch was renewed as well.
    db.execute("UPDATE Osoby SET NazwiskoImie = ?", {QString(50, u'n')});
    db.execute("INSERT INTO Harmonogram (NrKAV) VALUES ('0001')");
    EXPECT_EQ(db.scalar("SELECT IdRekordu FROM Harmonogram").toInt(), 1);
}

TEST_F(SchemaBatchTest, AWriteInsideTheBatchMeetsTheRulesOfTheSchemaSoFar)
{
    SchemaBatch batch = db.beginSchemaBatch();
    db.execute("ALTER TABLE Osoby ADD COLUMN Pin CHAR(9)");
    EXPECT_EQ(tooLongPin(), DbErrorKind::TooLong);
    // This table comes after a write that has already renewed the rules, so its counter works only
    // if the next write renews them a second time in the same batch.
    db.execute("CREATE TABLE Harmonogram (NrKAV CHAR(4), IdRekordu COUNTER)");
    db.execute("INSERT INTO Harmonogram (NrKAV) VALUES ('0001')");
    EXPECT_EQ(db.scalar("SELECT IdRekordu FROM Harmonogram").toInt(), 1);
    batch.finish();
}

TEST_F(SchemaBatchTest, EachStatementOfABatchInATransactionSucceedsOrFailsAlone)
{
    // The rolled back pass must come first: it leaves the schema of SetUp for the second pass,
    // whereas a committed Pin would make the first ALTER of a later pass fail.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        db.beginTrans();
        SchemaBatch batch = db.beginSchemaBatch();
        db.execute("ALTER TABLE Osoby ADD COLUMN Pin CHAR(9)");
        EXPECT_EQ(errorKindOf([&] { db.execute("ALTER TABLE Osoby ADD COLUMN Pin CHAR(9)"); }),
                  DbErrorKind::AlreadyExists);
        EXPECT_EQ(errorKindOf([&] { db.execute("ALTER TABLE Brak ALTER COLUMN x CHAR(2)"); }), DbErrorKind::NotFound);
        db.execute("ALTER TABLE Osoby ALTER COLUMN NazwiskoImie CHAR(50)");
        batch.finish();
        commit ? db.commitTrans() : db.rollbackTrans();

        EXPECT_EQ(db.columnNames("Osoby").contains("Pin"), commit);
        EXPECT_EQ(rules().contains("Pin"), commit);
        // The width stands in the trigger text as a comparison; the space after the number keeps a
        // longer one such as 500 from matching.
        EXPECT_EQ(rules().contains("> 50 "), commit);
        EXPECT_EQ(rules().contains("> 40 "), !commit);
    }
    EXPECT_EQ(tooLongPin(), DbErrorKind::TooLong);
}

TEST_F(SchemaBatchTest, ABatchEndedWithoutFinishRenewsTheRulesUnlessAnErrorEndsIt)
{
    {
        SchemaBatch batch = db.beginSchemaBatch();
        db.execute("ALTER TABLE Osoby ADD COLUMN Pin CHAR(9)");
    }
    EXPECT_TRUE(rules().contains("Pin"));

    try {
        SchemaBatch batch = db.beginSchemaBatch();
        db.execute("ALTER TABLE Osoby ADD COLUMN Karta CHAR(14)");
        throw std::runtime_error("the caller gives up");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(rules().contains("Karta"));
    // Still pending: renewed before the next write.
    EXPECT_EQ(errorKindOf([&] { db.execute("UPDATE Osoby SET Karta = ?", {QString(15, u'1')}); }),
              DbErrorKind::TooLong);
    EXPECT_TRUE(rules().contains("Karta"));
}

TEST_F(SchemaBatchTest, RulesThatCantBeMadeFailTheFinishAndStayPending)
{
    SchemaBatch batch = db.beginSchemaBatch();
    // Numbering the existing row breaks the column's own check.
    db.execute("ALTER TABLE Osoby ADD COLUMN Nr COUNTER CHECK (Nr < 0)");
    EXPECT_EQ(errorKindOf([&] { batch.finish(); }), DbErrorKind::Constraint);
    // The insert itself is valid. It fails because the pending renewal is tried before it and
    // breaks the check again, so the count below stays at 1.
    EXPECT_EQ(errorKindOf([&] { db.execute("INSERT INTO Osoby (IdOsoby) VALUES (2)"); }), DbErrorKind::Constraint);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Osoby").toInt(), 1);
}

}  // namespace
