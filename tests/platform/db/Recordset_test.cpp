/*
 * Exercises Recordset, a cursor over the rows of one query in the manner of ADO, on a small table
 * that SetUp creates before each test. A test opens a query, moves or searches, edits through
 * setValue and update, and often asks the database itself through db.scalar, so that the
 * recordset's own copy does not vouch for a write. Row positions count from 1, with 0 before the
 * first row, while fields count from 0. The tests at the end fill the table with a thousand rows
 * and compare a reading in slices with a whole one, also while another connection writes or a lock
 * is held.
 */
#include "db/Recordset.h"
#include "DbFixture.h"
#include "support/BlokadaBazy.h"

#include <QDate>
#include <QDateTime>

#include <limits>

using platform::db::DbErrorKind;
using platform::db::FieldType;
using platform::db::Recordset;
using namespace dbtest;

namespace {

// A person table shaped like the installation's, with three rows.
class RecordsetTest : public DbTest {
protected:
    // The base SetUp runs first, because db is used right after it. Nazwadziału, OdKiedy and Saldo
    // stay Null and Uprawnienia takes its default; tests below rely on that. Kolejny numbers the
    // rows 1, 2 and 3, so the next row added gets 4.
    void SetUp() override
    {
        DbTest::SetUp();
        db.execute(QString::fromUtf8("CREATE TABLE Osoby (IdOsoby LONG, NazwiskoImie CHAR(40), Nazwadziału CHAR(50), "
                                     "Nowy LOGICAL, OdKiedy DATE, Uprawnienia INTEGER DEFAULT 0, Saldo CURRENCY, "
                                     "Kolejny COUNTER)"));
        for (const auto& [id, name] : {std::pair{1, "Nowak"}, {2, "Kowalski"}, {3, "Wiśniewska"}})
            db.execute("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (?, ?, ?)",
                       {id, QString::fromUtf8(name), true});
    }

    // Walks from the first row to the end, whatever the position was, and leaves the recordset at
    // EOF, so a caller must move before it reads a value.
    QStringList names(Recordset& rs)
    {
        QStringList result;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            result.append(rs.value("NazwiskoImie").toString());
        return result;
    }
};

// Row 1 is written with a full timestamp, an amount, a false and an empty text. Row 2 gets a bare
// date only, so its Nazwadziału is still Null and its Nowy still true.
TEST_F(RecordsetTest, ValuesComeBackAsTheDeclaredTypes)
{
    const QDateTime stamp(QDate(2023, 12, 31), QTime(8, 5, 9));
    db.execute("UPDATE Osoby SET OdKiedy = ?, Saldo = ?, Nowy = ?, Nazwadziału = ? WHERE IdOsoby = 1",
               {stamp, 12.25, false, ""});
    db.execute("UPDATE Osoby SET OdKiedy = ? WHERE IdOsoby = 2", {QDate(2090, 1, 1)});

    Recordset rs;
    rs.open(db, "SELECT * FROM Osoby ORDER BY IdOsoby");
    ASSERT_EQ(rs.recordCount(), 3);
    // A LONG column is read as a 64-bit integer, so even a value as small as 1 comes back as
    // LongLong.
    EXPECT_EQ(rs.value("IdOsoby").typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs.value("Nowy"), QVariant(false));
    EXPECT_EQ(rs.value("OdKiedy"), QVariant(stamp));
    // 12.25 is exact in binary, so the comparison needs no tolerance.
    EXPECT_EQ(rs.value("Saldo"), QVariant(12.25));
    EXPECT_EQ(rs.value("Uprawnienia"), QVariant(qlonglong(0)));  // the column's default
    // An empty text and Null are told apart.
    EXPECT_EQ(rs.value(QString::fromUtf8("Nazwadziału")).typeId(), QMetaType::QString);
    EXPECT_TRUE(rs.value(QString::fromUtf8("Nazwadziału")).toString().isEmpty());
    rs.moveNext();
    EXPECT_FALSE(rs.value(QString::fromUtf8("Nazwadziału")).isValid());
    EXPECT_EQ(rs.value("Nowy"), QVariant(true));
    // The type belongs to the column and not to the single value: a date stored without a time
    // comes back as a QDateTime at midnight.
    EXPECT_EQ(rs.value("OdKiedy"), QVariant(QDateTime(QDate(2090, 1, 1), QTime(0, 0))));

    // One entry for each column of the CREATE TABLE, in its order: LOGICAL gives Boolean, CURRENCY
    // gives Double, and LONG, INTEGER and COUNTER give Integer. A column added to Osoby needs an
    // entry here and a new count below.
    const FieldType expected[] = {FieldType::Integer, FieldType::Text,    FieldType::Text,   FieldType::Boolean,
                                  FieldType::DateTime, FieldType::Integer, FieldType::Double, FieldType::Integer};
    ASSERT_EQ(rs.fieldCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rs.fieldType(i), expected[i]) << rs.fieldName(i).toStdString();

    // Expressions have no declared type: they read by what they hold.
    rs.open(db, "SELECT count(*) AS Ile, max(NazwiskoImie) AS Ostatni, 1.5 AS Pol FROM Osoby");
    EXPECT_EQ(rs.value("Ile"), QVariant(qlonglong(3)));
    EXPECT_EQ(rs.fieldType(1), FieldType::Text);
    EXPECT_EQ(rs.value("Pol"), QVariant(1.5));
}

TEST_F(RecordsetTest, FieldsByNameInAnyLetterCaseAndByPosition)
{
    Recordset rs;
    rs.open(db, QString::fromUtf8("SELECT IdOsoby, Nazwadziału, NazwiskoImie FROM Osoby WHERE IdOsoby = ?"), {3});
    // Ł and ł must match as well, so the lookup has to fold case beyond ASCII; SQLite's own NOCASE
    // would not do that.
    EXPECT_EQ(rs.fieldIndex(QString::fromUtf8("NAZWADZIAŁU")), 1);
    EXPECT_EQ(rs.fieldIndex(QString::fromUtf8("nazwadziału")), 1);
    EXPECT_EQ(rs.fieldIndex("nazwiskoimie"), 2);
    EXPECT_EQ(rs.fieldIndex("Brak"), -1);
    EXPECT_EQ(rs.fieldName(1), QString::fromUtf8("Nazwadziału"));
    EXPECT_EQ(rs.value("NAZWISKOIMIE").toString(), QString::fromUtf8("Wiśniewska"));
    EXPECT_EQ(rs.value(2), rs.value("nazwiskoimie"));
    // An unknown name gives -1 from fieldIndex but an error from value. Position 3 fails the same
    // way, as it is one past the last of the three fields, 0 to 2.
    EXPECT_EQ(errorKindOf([&] { rs.value("Brak"); }), DbErrorKind::NotFound);
    EXPECT_EQ(errorKindOf([&] { rs.value(3); }), DbErrorKind::NotFound);
}

// The first walk goes 1, BOF, 1, 3, EOF, EOF, 2. BOF and EOF are places of their own without a
// current row, so a value asked for at BOF is an error, and one step back inside lands on the
// nearest row.
TEST_F(RecordsetTest, NavigationFollowsBofAndEof)
{
    Recordset rs;
    rs.open(db, "SELECT * FROM Osoby ORDER BY IdOsoby");
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 1);
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_EQ(errorKindOf([&] { rs.value("IdOsoby"); }), DbErrorKind::Other);
    rs.moveNext();
    EXPECT_EQ(rs.value("IdOsoby").toInt(), 1);
    rs.moveLast();
    EXPECT_EQ(rs.absolutePosition(), 3);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.moveNext();  // stays at EOF
    EXPECT_TRUE(rs.eof());
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.value("IdOsoby").toInt(), 2);
    // Unlike moveNext, which just stays at EOF, a jump past the last of the three rows is refused.
    EXPECT_EQ(errorKindOf([&] { rs.setAbsolutePosition(4); }), DbErrorKind::Other);

    rs.open(db, "SELECT * FROM Osoby WHERE IdOsoby > ?", {99});
    // Without rows the recordset stands at both ends at once and moveLast has nowhere to go, so a
    // loop that tests eof() first ends before its first turn.
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    rs.moveLast();
    EXPECT_TRUE(rs.bof() && rs.eof());
}

TEST_F(RecordsetTest, FindMovesToTheFirstMatchFromTheCurrentRowOrAStart)
{
    // Row 1 is made false so that the search for true below, which starts at row 1, has to pass it
    // and stop at row 2.
    db.execute("UPDATE Osoby SET Nowy = 0 WHERE IdOsoby = 1");
    Recordset rs;
    rs.open(db, "SELECT * FROM Osoby ORDER BY IdOsoby");
    EXPECT_TRUE(rs.find("NazwiskoImie", "kowalski"));  // texts compare without letter case
    EXPECT_EQ(rs.absolutePosition(), 2);
    // The text 3 finds the number 3: the value sought need not have the type of the field.
    EXPECT_TRUE(rs.find("IdOsoby", "3"));
    EXPECT_EQ(rs.absolutePosition(), 3);
    // The recordset is at row 3, so row 1 lies behind it. A failed search leaves the recordset at
    // EOF, which is why the next one names row 1 as its start.
    EXPECT_FALSE(rs.find("IdOsoby", 1));  // only from the current row on
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.find("IdOsoby", 1, 1));
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_TRUE(rs.find("Nowy", true));
    EXPECT_EQ(rs.absolutePosition(), 2);
    // The start row is searched too: row 1 has no OdKiedy, so the answer is 1 and not 2.
    EXPECT_TRUE(rs.find("OdKiedy", QVariant(), 1));  // Null finds Null
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(errorKindOf([&] { rs.find("Brak", 1); }), DbErrorKind::NotFound);
}

// From addNew on the new row belongs to the recordset and counts in recordCount, but it reaches
// the table only with update. After that the recordset shows the default of Uprawnienia and the
// number in Kolejny, though neither was set here.
TEST_F(RecordsetTest, AddNewWritesTheRowAndRereadsDefaultsAndCounter)
{
    Recordset rs;
    rs.open(db, "SELECT IdOsoby, NazwiskoImie, Uprawnienia, Kolejny, OdKiedy FROM Osoby ORDER BY IdOsoby");
    rs.addNew();
    EXPECT_TRUE(rs.editing());
    EXPECT_EQ(rs.recordCount(), 4);
    rs.setValue("IdOsoby", 4);
    rs.setValue("nazwiskoimie", "Zieliński");
    rs.setValue("OdKiedy", QDate(2024, 5, 6));
    EXPECT_EQ(rs.value("OdKiedy"), QVariant(QDateTime(QDate(2024, 5, 6), QTime(0, 0))));  // converted at once
    rs.update();
    EXPECT_FALSE(rs.editing());
    EXPECT_EQ(rs.value("Uprawnienia"), QVariant(qlonglong(0)));
    EXPECT_EQ(rs.value("Kolejny"), QVariant(qlonglong(4)));
    EXPECT_EQ(db.scalar("SELECT NazwiskoImie FROM Osoby WHERE Kolejny = 4").toString(), "Zieliński");

    // A new row with no value set gets the defaults only.
    rs.addNew();
    rs.update();
    EXPECT_EQ(rs.value("Kolejny"), QVariant(qlonglong(5)));
    // IdOsoby has no default and stays Null, while the counter has gone on to 5.
    EXPECT_FALSE(rs.value("IdOsoby").isValid());

    // Cancelling a new row goes back to where the recordset was.
    rs.moveFirst();
    // Five rows are stored by now. addNew leaves row 1 for a row that exists in memory only;
    // cancelUpdate drops it, so the recordset and the table must both say 5 again.
    rs.addNew();
    rs.setValue("IdOsoby", 9);
    rs.cancelUpdate();
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Osoby").toInt(), 5);
}

// The three rows are equal in every column, so no condition on their values could single one out.
// The write has to go by the identity of the stored row, although the query does not select it.
TEST_F(RecordsetTest, UpdateWritesExactlyTheRowReadEvenAmongDuplicates)
{
    db.execute("CREATE TABLE klucze (NumerUrzadzenia CHAR(4), NRST CHAR(3), TXT CHAR(60))");
    for (int i = 0; i < 3; ++i)
        db.execute("INSERT INTO klucze VALUES ('0001', '001', 'x')");
    Recordset rs;
    rs.open(db, "SELECT TXT FROM klucze WHERE NumerUrzadzenia = ?", {"0001"});
    EXPECT_EQ(rs.sourceTable(), "klucze");
    rs.moveNext();
    rs.setValue("TXT", "OK");
    rs.update();
    // The subquery is ordered by rowid so that the joined text shows which row was written: the
    // second, and no other.
    EXPECT_EQ(db.scalar("SELECT group_concat(TXT, ',') FROM (SELECT TXT FROM klucze ORDER BY rowid)").toString(),
              "x,OK,x");

    // A change left pending is written when the recordset moves on, as ADO does.
    rs.setValue("TXT", "ERR");
    // Leaving row 2 writes ERR over the OK. The edit cancelled below is then made on row 3, which
    // still holds x.
    rs.moveNext();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM klucze WHERE TXT = 'ERR'").toInt(), 1);

    // cancelUpdate restores the values read.
    rs.setValue(0, "zmiana");
    rs.cancelUpdate();
    EXPECT_EQ(rs.value(0).toString(), "x");
}

// The conversion happens in setValue, so value shows the converted form before update has written
// anything: 0 becomes false, the text 12 a number and the number 123 a text, while Null stays
// Null.
TEST_F(RecordsetTest, SetValueConvertsAsTheColumnStoresIt)
{
    Recordset rs;
    rs.open(db, "SELECT * FROM Osoby WHERE IdOsoby = 1");
    rs.setValue("Nowy", 0);
    EXPECT_EQ(rs.value("Nowy"), QVariant(false));
    // With an IdOsoby of 12 the row no longer meets the query's condition, yet it stays current
    // and can be written: rows already read are not filtered again.
    rs.setValue("IdOsoby", "12");
    EXPECT_EQ(rs.value("IdOsoby"), QVariant(qlonglong(12)));
    rs.setValue("NazwiskoImie", 123);
    EXPECT_EQ(rs.value("NazwiskoImie"), QVariant(QString("123")));
    rs.setValue("OdKiedy", QVariant());
    EXPECT_FALSE(rs.value("OdKiedy").isValid());
    rs.update();
    EXPECT_EQ(db.scalar("SELECT IdOsoby FROM Osoby WHERE NazwiskoImie = '123'").toInt(), 12);
}

// The rows after a deleted one move up, so the position then names the row that followed: once
// person 2 is gone, person 3 is current. Behind the last row nothing follows, hence EOF. A loop
// that deletes must not call moveNext as well, or it would skip a row.
TEST_F(RecordsetTest, DeleteRemovesTheCurrentRowAndMovesToTheNext)
{
    Recordset rs;
    rs.open(db, "SELECT * FROM Osoby ORDER BY IdOsoby");
    rs.moveNext();
    rs.deleteRecord();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value("IdOsoby").toInt(), 3);
    rs.deleteRecord();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(db.scalar("SELECT group_concat(IdOsoby) FROM Osoby").toString(), "1");
}

TEST_F(RecordsetTest, ARecordsetSeesOnlyWhatItReadUntilRequery)
{
    Recordset rs;
    rs.open(db, "SELECT * FROM Osoby WHERE Nowy = ? ORDER BY IdOsoby", {true});
    // Both statements go straight to the table, past the recordset: Lis meets the condition and
    // Nowak is gone, but the list read at open shows neither change.
    db.execute("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (4, 'Lis', 1)");
    db.execute("DELETE FROM Osoby WHERE IdOsoby = 1");
    EXPECT_EQ(names(rs), QStringList({"Nowak", "Kowalski", QString::fromUtf8("Wiśniewska")}));
    // The position is moved off row 1 first, so that the check below shows requery starting from
    // the first row again.
    rs.moveLast();
    rs.requery();
    EXPECT_EQ(rs.absolutePosition(), 1);
    // requery repeats the query with the parameter given to open, so Lis, whose Nowy is 1, is now
    // in the list.
    EXPECT_EQ(names(rs), QStringList({"Kowalski", QString::fromUtf8("Wiśniewska"), "Lis"}));

    // Writing a row that another connection deleted fails.
    rs.moveFirst();
    db.execute("DELETE FROM Osoby WHERE IdOsoby = 2");
    rs.setValue("NazwiskoImie", "X");
    // The current row is Kowalski, person 2, who has just been deleted. update finds nothing to
    // write and must say so, or the change would be lost silently.
    EXPECT_EQ(errorKindOf([&] { rs.update(); }), DbErrorKind::Other);
    rs.cancelUpdate();
}

// With a guard, update writes the row only if the guarded column in the table still equals the
// value the recordset holds. Here Nowy was read as true and is false by the time of the first
// update, so the name X must not reach the table.
TEST_F(RecordsetTest, AnUpdateGuardedOnAColumnWritesOnlyWhileItHoldsTheValueRead)
{
    Recordset rs;
    rs.setUpdateGuard("Nowy");
    rs.open(db, "SELECT * FROM Osoby ORDER BY IdOsoby");
    rs.requery();  // the guard stays with the recordset

    // Another connection changed the guarded column since the row was read.
    db.execute("UPDATE Osoby SET Nowy = FALSE, NazwiskoImie = 'Zwolnione' WHERE IdOsoby = 1");
    rs.setValue("NazwiskoImie", "X");
    EXPECT_EQ(errorKindOf([&] { rs.update(); }), DbErrorKind::Other);
    // A refused update leaves the edit open, so the caller has to end it, here with cancelUpdate.
    EXPECT_TRUE(rs.editing());
    rs.cancelUpdate();
    EXPECT_EQ(db.scalar("SELECT NazwiskoImie FROM Osoby WHERE IdOsoby = 1").toString(), "Zwolnione");

    // Another column changed elsewhere, and the guarded one written here: both stand.
    rs.moveNext();
    db.execute("UPDATE Osoby SET Uprawnienia = 7 WHERE IdOsoby = 2");
    rs.setValue("Nowy", false);
    rs.update();
    // The guard now compares with the false just written, not with the true read at open;
    // otherwise this second update would be refused.
    rs.setValue("NazwiskoImie", "Y");
    rs.update();
    // Y is the new name, 0 the false and 7 the value written past the recordset. The 7 survives
    // because update leaves alone the columns that were not set.
    EXPECT_EQ(db.scalar("SELECT NazwiskoImie || Nowy || Uprawnienia FROM Osoby WHERE IdOsoby = 2").toString(), "Y07");
}

// A bookmark names the row and not its place. Ordered by name the list is Kowalski, Nowak,
// Wiśniewska, so the marked row is at 2; Adamska comes in before it and moves it to 3.
TEST_F(RecordsetTest, BookmarksSurviveRequery)
{
    Recordset rs;
    rs.open(db, "SELECT * FROM Osoby ORDER BY NazwiskoImie");
    ASSERT_TRUE(rs.find("IdOsoby", 1));
    const qlonglong mark = rs.bookmark();
    db.execute("INSERT INTO Osoby (IdOsoby, NazwiskoImie) VALUES (0, 'Adamska')");
    rs.requery();
    EXPECT_TRUE(rs.moveToBookmark(mark));
    EXPECT_EQ(rs.value("IdOsoby").toInt(), 1);
    EXPECT_FALSE(rs.moveToBookmark(-7));

    // Any row can be read without moving there.
    const int position = rs.absolutePosition();
    EXPECT_EQ(rs.valueAt(1, rs.fieldIndex("NazwiskoImie")).toString(), "Adamska");
    EXPECT_EQ(rs.bookmarkAt(position), mark);
    EXPECT_EQ(rs.absolutePosition(), position);
    // The list has four rows after the insert, so position 5 is out of range.
    EXPECT_EQ(errorKindOf([&] { rs.valueAt(5, 0); }), DbErrorKind::Other);
}

TEST_F(RecordsetTest, DistinctTextsOfAColumnEachOnceInTheOrderFirstMet)
{
    // Many rows repeating a few names (kept once when texts are shared), a
    // Null, a number in a text column, and a name read in a later slice.
    db.execute("CREATE TABLE Dane (Nr LONG, Nazwa CHAR(20))");
    const QString nazwy[] = {QString::fromUtf8("Depozyt Łódź Żółć 01"), QStringLiteral("Brama"),
                             QString::fromUtf8("Depozyt zewnętrzny 2")};
    // One transaction holds all the inserts; otherwise SQLite would commit each of them
    // separately, which is far slower.
    db.beginTrans();
    for (int i = 0; i < 3000; ++i)
        db.execute("INSERT INTO Dane VALUES (?, ?)", {i, nazwy[i % 3]});
    db.execute("INSERT INTO Dane VALUES (3000, NULL)");
    db.execute("INSERT INTO Dane VALUES (3001, 17)");
    db.execute("INSERT INTO Dane VALUES (3002, 'ostatni')");
    db.commitTrans();
    const QStringList oczekiwane = {nazwy[0], nazwy[1], nazwy[2], QString(), QStringLiteral("17"),
                                    QStringLiteral("ostatni")};

    // The answer must not depend on whether equal texts are kept once or in each row.
    for (const bool wspolne : {false, true}) {
        Recordset rs;
        rs.setSharedTexts(wspolne);
        rs.open(db, "SELECT Nr, Nazwa FROM Dane ORDER BY Nr");
        EXPECT_EQ(rs.distinctTexts(1), oczekiwane) << wspolne;
        // Nr is a number and new in every row: 3000 rows from the loop and 3 after it.
        EXPECT_EQ(rs.distinctTexts(0).size(), 3003) << wspolne;
    }
    // The text ostatni stands in the last row, well past the first part, so distinctTexts has to
    // read the rest before it answers.
    Recordset wCzesciach;
    wCzesciach.setReadInParts(10);
    wCzesciach.open(db, "SELECT * FROM Dane ORDER BY Nr");
    EXPECT_EQ(wCzesciach.distinctTexts(1), oczekiwane);
    EXPECT_EQ(errorKindOf([&] { wCzesciach.distinctTexts(2); }), DbErrorKind::NotFound);
}

TEST_F(RecordsetTest, BookmarksFindTheirRowsAfterRowsComeAndGo)
{
    for (int id = 4; id <= 30; ++id)
        db.execute("INSERT INTO Osoby (IdOsoby, NazwiskoImie) VALUES (?, ?)", {id, QStringLiteral("Osoba %1").arg(id)});
    Recordset rs;
    rs.open(db, "SELECT * FROM Osoby ORDER BY IdOsoby DESC");
    // There are thirty rows, and marks[n] belongs to position n + 1.
    QList<qlonglong> marks;
    for (int position = 1; position <= rs.recordCount(); ++position)
        marks.append(rs.bookmarkAt(position));
    for (int position = 1; position <= rs.recordCount(); ++position)
        EXPECT_EQ(rs.positionOfBookmark(marks[position - 1]), position);

    rs.setAbsolutePosition(5);
    rs.deleteRecord();  // the rows after it move up
    // marks[4] was the deleted row, and 0 means not found. marks[9] moves from 10 to 9, while
    // marks[3] lies before the gap and stays at 4. Anything remembered from the lookups above must
    // be corrected on a delete, or these answers would be stale.
    EXPECT_EQ(rs.positionOfBookmark(marks[4]), 0);
    EXPECT_EQ(rs.positionOfBookmark(marks[9]), 9);
    EXPECT_EQ(rs.positionOfBookmark(marks[3]), 4);

    rs.addNew();
    rs.setValue("IdOsoby", 99);
    rs.update();
    const qlonglong added = rs.bookmark();
    // Moves off the added row, so that the bookmark really has to lead back to it.
    rs.moveFirst();
    ASSERT_TRUE(rs.moveToBookmark(added));
    EXPECT_EQ(rs.value("IdOsoby").toInt(), 99);
    EXPECT_FALSE(rs.moveToBookmark(-1));

    // A row read twice through a join: its bookmark finds the first.
    db.execute("CREATE TABLE OsobyWTerminalu (IdOsoby LONG, IdTerm CHAR(4))");
    for (const int id : {2, 1, 1})
        db.execute("INSERT INTO OsobyWTerminalu VALUES (?, '0001')", {id});
    rs.open(db, "SELECT Osoby.* FROM Osoby JOIN OsobyWTerminalu ON Osoby.IdOsoby = OsobyWTerminalu.IdOsoby "
                "ORDER BY OsobyWTerminalu.rowid");
    ASSERT_EQ(rs.recordCount(), 3);
    // The join gives persons 2, 1 and 1. Rows 2 and 3 are the same row of Osoby and share a
    // bookmark, so the mark of the third leads to position 2.
    EXPECT_EQ(rs.positionOfBookmark(rs.bookmarkAt(3)), 2);

    // Read-only: a bookmark is the position.
    rs.open(db, "SELECT DISTINCT Nowy FROM Osoby");
    EXPECT_EQ(rs.positionOfBookmark(rs.recordCount()), rs.recordCount());
    // Marks run from 1 to the number of rows, so the neighbours on both sides, count + 1 and 0,
    // are not found.
    EXPECT_EQ(rs.positionOfBookmark(rs.recordCount() + 1), 0);
    EXPECT_EQ(rs.positionOfBookmark(0), 0);
}

// The rows are kept packed as stored: every storage class, and numbers and
// texts of every size, read back as they were, in any order.
TEST_F(RecordsetTest, EveryStoredValueReadsBackAsItWas)
{
    // The integers lie at and just past the limits of 1, 2, 4 and 8 bytes, and the texts on both
    // sides of 255 characters, where a packed form that picks its width by size could go wrong.
    // The blob with a zero byte needs its length given, as a C string would end there.
    const QVariant values[] = {
        QVariant(),
        qlonglong(0),
        qlonglong(1),
        qlonglong(-1),
        qlonglong(127),
        qlonglong(-128),
        qlonglong(128),
        qlonglong(-32768),
        qlonglong(40000),
        qlonglong(-2147483648LL),
        qlonglong(2147483648LL),
        std::numeric_limits<qlonglong>::min(),
        std::numeric_limits<qlonglong>::max(),
        0.5,
        -1e300,
        QString(""),
        QString("x"),
        QString(255, u'a'),
        QString(256, u'b'),
        QString(300, QChar(0x0142)),  // 600 bytes of UTF-8
        QByteArray("\0\1\2", 3),
        QByteArray(70000, 'z'),
    };
    db.execute("CREATE TABLE Wartosci (Nr LONG, Wartosc)");  // no declared type: read as stored
    for (int i = 0; i < int(std::size(values)); ++i)
        db.execute("INSERT INTO Wartosci VALUES (?, ?)", {i, values[i]});

    Recordset rs;
    rs.open(db, "SELECT Nr, Wartosc FROM Wartosci ORDER BY Nr");
    ASSERT_EQ(rs.recordCount(), int(std::size(values)));
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < int(std::size(values)); ++i) {
            // The second pass runs backwards, so that rows are not only read right after the one
            // before them.
            const int row = pass == 0 ? i : int(std::size(values)) - 1 - i;
            const QVariant got = rs.valueAt(row + 1, 1);
            EXPECT_EQ(got, values[row]) << row;
            // QVariant can call numbers of different types equal, so the type is checked on its
            // own.
            EXPECT_EQ(got.typeId(), values[row].typeId()) << row;
            EXPECT_EQ(rs.valueAt(row + 1, 0), QVariant(qlonglong(row)));
        }
    }
}

TEST_F(RecordsetTest, JoinsExpressionsAndGroupingAreReadOnly)
{
    db.execute("CREATE TABLE OsobyWTerminalu (IdOsoby LONG, IdTerm CHAR(4))");
    db.execute("INSERT INTO OsobyWTerminalu VALUES (1, '0001')");
    // Most of these have no single stored row behind a row of the result, or hold a column that is
    // an expression. Even the last, a plain column of one table, is read-only once the table goes
    // by an alias.
    const char* readOnly[] = {
        "SELECT o.NazwiskoImie, w.IdTerm FROM Osoby o JOIN OsobyWTerminalu w ON o.IdOsoby = w.IdOsoby",
        "SELECT IdOsoby, NazwiskoImie || '!' AS Wykrzyknik FROM Osoby",
        "SELECT DISTINCT NazwiskoImie FROM Osoby",
        "SELECT Nowy FROM Osoby GROUP BY Nowy",
        "SELECT IdOsoby FROM Osoby UNION SELECT IdOsoby FROM OsobyWTerminalu",
        "SELECT o.IdOsoby FROM Osoby AS o",
    };
    for (const char* sql : readOnly) {
        Recordset rs;
        rs.open(db, QString::fromUtf8(sql));
        // A row must be there, or the calls below could fail for want of a current row and not for
        // being read-only.
        ASSERT_FALSE(rs.eof()) << sql;
        EXPECT_TRUE(rs.sourceTable().isEmpty()) << sql;
        EXPECT_EQ(errorKindOf([&] { rs.setValue(0, 1); }), DbErrorKind::ReadOnly) << sql;
        EXPECT_EQ(errorKindOf([&] { rs.addNew(); }), DbErrorKind::ReadOnly) << sql;
        EXPECT_EQ(errorKindOf([&] { rs.deleteRecord(); }), DbErrorKind::ReadOnly) << sql;
        // Without a source table the bookmark is the position, which is 1 on the first row.
        EXPECT_EQ(rs.bookmark(), 1) << sql;
    }
    // Columns of one table, even from a join, can be written back to it.
    Recordset rs;
    rs.open(db, "SELECT Osoby.* FROM Osoby JOIN OsobyWTerminalu ON Osoby.IdOsoby = OsobyWTerminalu.IdOsoby");
    EXPECT_EQ(rs.sourceTable(), "Osoby");
}

TEST_F(RecordsetTest, ClosedRecordsetHasNoRows)
{
    Recordset rs;
    EXPECT_FALSE(rs.isOpen());
    rs.open(db, "SELECT * FROM Osoby");
    EXPECT_TRUE(rs.isOpen());
    rs.close();
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(errorKindOf([&] { rs.requery(); }), DbErrorKind::Other);

    rs.open(db, "SELECT * FROM Osoby");
    db.close();
    // The rows are held in memory, so an edit can begin with the connection closed; writing it
    // cannot succeed.
    rs.setValue("IdOsoby", 5);
    EXPECT_EQ(errorKindOf([&] { rs.update(); }), DbErrorKind::Other);  // its connection is closed
}

// A list read in parts: a thousand persons, some of them sharing a name,
// read a screen at a time as a grid shows them.
class RecordsetInParts : public RecordsetTest {
protected:
    static constexpr int kRows = 1000;
    static constexpr int kScreen = 40;

    void SetUp() override
    {
        RecordsetTest::SetUp();
        // The base class creates the table; its three persons go, so that IdOsoby runs from 1 to
        // 1000 without duplicates.
        db.execute("DELETE FROM Osoby");
        db.beginTrans();
        // 389 and 1000 share no factor, so the formula gives each number from 1 to 1000 once, in
        // scattered order: id 1 gives 390, id 2 gives 779, id 1000 gives 1. The order of insertion
        // thus differs from that of IdOsoby. Names repeat after 97 rows, every seventh Nowy is
        // false and every third OdKiedy is Null.
        for (int id = 1; id <= kRows; ++id)
            db.execute("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, OdKiedy) VALUES (?, ?, ?, ?)",
                       {(id * 389) % kRows + 1, QStringLiteral("Osoba %1").arg(id % 97), id % 7 != 0,
                        id % 3 ? QVariant(QDate(2024, 1, 1).addDays(id)) : QVariant()});
        db.commitTrans();
    }

    // Every value of every row, each row with its bookmark, read by position.
    static QList<QVariantList> everything(Recordset& rs)
    {
        QList<QVariantList> rows;
        for (int position = 1; position <= rs.recordCount(); ++position) {
            // The bookmark goes first, so field n of a row sits at index n + 1: with SELECT *
            // IdOsoby is at(1).
            QVariantList row = {rs.bookmarkAt(position)};
            for (int field = 0; field < rs.fieldCount(); ++field)
                row.append(rs.valueAt(position, field));
            rows.append(row);
        }
        return rows;
    }
};

TEST_F(RecordsetInParts, GivesTheRowsAndOrderOfAWholeReading)
{
    // The flag inParts tells whether the query can be read in slices. The case with LIMIT 300
    // tests ties: 333 rows have a Null OdKiedy and SQLite sorts Nulls first, so all 300 rows have
    // the same sort key and the slices must keep the order that the whole reading gives them.
    struct {
        const char* sql;
        QVariantList params;
        bool inParts;
    } const cases[] = {
        {"SELECT * FROM Osoby WHERE Nowy = ? ORDER BY IdOsoby", {true}, true},
        {"SELECT * FROM Osoby ORDER BY NazwiskoImie", {}, true},
        {"SELECT IdOsoby, NazwiskoImie FROM Osoby WHERE NazwiskoImie LIKE ? ORDER BY NazwiskoImie DESC, IdOsoby",
         {"%5%"}, true},
        {"SELECT * FROM Osoby", {}, true},
        {"SELECT * FROM Osoby ORDER BY OdKiedy LIMIT 300", {}, true},
        // Read whole: an order by a position, a field under a name of its own, rows of no one table.
        {"SELECT * FROM Osoby ORDER BY 2", {}, false},
        {"SELECT NazwiskoImie AS IdOsoby FROM Osoby ORDER BY IdOsoby", {}, false},
        {"SELECT a.IdOsoby FROM Osoby a JOIN Osoby b ON a.IdOsoby = b.IdOsoby ORDER BY 1", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        Recordset whole;
        whole.open(db, c.sql, c.params);
        Recordset parts;
        parts.setReadInParts(kScreen);
        parts.open(db, c.sql, c.params);
        // A result that fits into the first part is whole at once, even if its query could be read
        // in slices.
        EXPECT_EQ(parts.readWhole(), !c.inParts || whole.recordCount() <= kScreen);
        ASSERT_EQ(parts.recordCount(), whole.recordCount());
        EXPECT_EQ(parts.absolutePosition(), whole.absolutePosition());
        // Read from the end first, as a grid scrolled there reads it.
        ASSERT_GT(parts.recordCount(), 0);
        EXPECT_EQ(parts.valueAt(parts.recordCount(), 0), whole.valueAt(whole.recordCount(), 0));
        EXPECT_EQ(everything(parts), everything(whole));
        // Every position has been asked for by now, so no row is left unread.
        EXPECT_TRUE(parts.readWhole());
    }
}

TEST_F(RecordsetInParts, TheRestIsReadBySlicesOrWhenTheProgramNeedsIt)
{
    const QString sql = "SELECT * FROM Osoby ORDER BY IdOsoby";
    Recordset rs;
    rs.setReadInParts(kScreen);
    rs.open(db, sql);
    ASSERT_FALSE(rs.readWhole());
    int turns = 0;
    // readMore answers true while rows are left. Only a first part of the thousand is there after
    // open, so slices of 100 must take several turns.
    while (rs.readMore(100))
        ++turns;
    EXPECT_GT(turns, 1);
    EXPECT_TRUE(rs.readWhole());

    // Found, edited and deleted before their rows were read.
    rs.requery();
    // requery starts a reading in parts again, so find has to go past the rows already read to
    // reach person 900.
    ASSERT_TRUE(rs.find("IdOsoby", 900, 1));
    EXPECT_EQ(rs.absolutePosition(), 900);
    rs.setValue("NazwiskoImie", "Zmieniona");
    rs.moveLast();
    EXPECT_EQ(db.scalar("SELECT NazwiskoImie FROM Osoby WHERE IdOsoby = 900").toString(), "Zmieniona");
    rs.requery();
    rs.setAbsolutePosition(500);
    rs.deleteRecord();
    EXPECT_EQ(rs.recordCount(), kRows - 1);
    EXPECT_EQ(rs.value("IdOsoby").toInt(), 501);
    rs.addNew();
    // 5000 sorts after every other number, so the row that addNew put at the end is also the last
    // one of the fresh reading below.
    rs.setValue("IdOsoby", 5000);
    rs.update();
    EXPECT_FALSE(rs.readMore(kRows));
    Recordset whole;
    whole.open(db, sql);
    QList<QVariantList> read = everything(rs);
    QList<QVariantList> expected = everything(whole);
    EXPECT_EQ(read.takeLast().at(1), 5000);
    EXPECT_EQ(expected.takeLast().at(1), 5000);
    EXPECT_EQ(read, expected);
}

// Between two slices the recordset holds no lock: another computer writes
// at once. A row changed since the reading shows its new values, one
// deleted reads as Nulls; the list keeps its rows, order and bookmarks.
TEST_F(RecordsetInParts, AnotherConnectionWritesBetweenTheSlices)
{
    Recordset rs;
    rs.setReadInParts(kScreen);
    rs.open(db, "SELECT * FROM Osoby ORDER BY IdOsoby");
    // Taken before the row is deleted; its values are not read yet, or the Nulls expected below
    // would not appear.
    const qlonglong mark = rs.bookmarkAt(800);

    platform::db::Connection other;
    other.open(connectionString());
    other.setCommandTimeout(1);  // a lock held here would fail it
    other.execute("UPDATE Osoby SET NazwiskoImie = 'Zmienione' WHERE IdOsoby = 700");
    other.execute("DELETE FROM Osoby WHERE IdOsoby = 800");
    // Person 0 would sort first, but the list of rows was fixed at open: the count stays 1000 and
    // position 1 is still person 1.
    other.execute("INSERT INTO Osoby (IdOsoby, NazwiskoImie) VALUES (0, 'Nowa')");
    rs.readMore(300);
    other.execute("UPDATE Osoby SET NazwiskoImie = 'Po drugim' WHERE IdOsoby = 999");

    EXPECT_EQ(rs.recordCount(), kRows);
    EXPECT_EQ(rs.valueAt(1, 0).toInt(), 1);
    EXPECT_EQ(rs.valueAt(700, 1).toString(), "Zmienione");
    EXPECT_EQ(rs.bookmarkAt(800), mark);
    for (int field = 0; field < rs.fieldCount(); ++field)
        EXPECT_FALSE(rs.valueAt(800, field).isValid()) << field;
    EXPECT_EQ(rs.valueAt(999, 1).toString(), "Po drugim");
    EXPECT_EQ(rs.valueAt(1000, 0).toInt(), 1000);

    // The deleted row says so: no value of it is taken for an empty row,
    // and a search passes it over.
    EXPECT_EQ(rs.rowState(800), platform::db::RowState::Deleted);
    EXPECT_EQ(rs.rowState(799), platform::db::RowState::Read);
    rs.setAbsolutePosition(800);
    EXPECT_EQ(errorKindOf([&] { rs.value("IdOsoby"); }), DbErrorKind::Deleted);
    EXPECT_EQ(errorKindOf([&] { rs.setValue("NazwiskoImie", "Nowe"); }), DbErrorKind::Deleted);
    EXPECT_FALSE(rs.find("IdOsoby", 800, 1));
    EXPECT_TRUE(rs.find("IdOsoby", 801, 1));
    EXPECT_EQ(rs.absolutePosition(), 801);
}

// A slice that finds the database locked by another process (a copy of the
// program writing on another computer) waits only briefly and leaves its
// rows unread: a view gets Nulls without trying again while the lock is
// seen, the program is told why, and the rows are read once it is gone.
TEST_F(RecordsetInParts, ASliceThatMeetsALockIsReadOnceTheLockIsGone)
{
    Recordset rs;
    rs.setReadInParts(kScreen);
    rs.open(db, "SELECT * FROM Osoby ORDER BY IdOsoby");
    // Read whole before the lock is taken, as it gives the values expected during the lock and
    // after it.
    Recordset whole;
    whole.open(db, "SELECT * FROM Osoby ORDER BY IdOsoby");
    {
        // The lock lasts until the end of this block; the reads after the block count on its
        // release.
        const kavtest::BlokadaBazy lock(path, kavtest::BlokadaBazy::Rodzaj::Wylaczna);
        ASSERT_TRUE(lock.wzieta());
        EXPECT_EQ(errorKindOf([&] { rs.readMore(kRows); }), DbErrorKind::NotRead);
        EXPECT_TRUE(rs.waitingForLock());
        EXPECT_FALSE(rs.readWhole());
        // The first part of 40 rows came with open and stays readable under the lock; row 41 is
        // the first one missing.
        EXPECT_EQ(rs.rowState(kScreen), platform::db::RowState::Read);
        EXPECT_EQ(rs.rowState(kScreen + 1), platform::db::RowState::Unread);
        EXPECT_EQ(rs.valueAt(kScreen, 0), whole.valueAt(kScreen, 0));
        // valueAt answers Null for an unread row, while value, setValue and find fail with
        // NotRead. The program thus cannot take an unread row for an empty one, or an unfinished
        // search for no match.
        EXPECT_FALSE(rs.valueAt(kRows, 0).isValid());
        EXPECT_EQ(rs.rowState(kRows), platform::db::RowState::Unread);
        rs.setAbsolutePosition(kRows);
        EXPECT_EQ(errorKindOf([&] { rs.value("NazwiskoImie"); }), DbErrorKind::NotRead);
        EXPECT_EQ(errorKindOf([&] { rs.setValue("NazwiskoImie", "Nowe"); }), DbErrorKind::NotRead);
        EXPECT_EQ(errorKindOf([&] { rs.find("IdOsoby", 900, 1); }), DbErrorKind::NotRead);
        EXPECT_EQ(rs.readFailure(), nullptr) << "a lock is no failure of the reading";
    }
    // The failed calls left the recordset on the last row, and value itself now reads that row
    // without a call to readMore.
    EXPECT_EQ(rs.value("IdOsoby"), whole.valueAt(kRows, 0));
    // The body is empty because readMore does the work in the condition and answers false once
    // nothing is left.
    while (rs.readMore(kRows)) {
    }
    EXPECT_FALSE(rs.waitingForLock());
    EXPECT_EQ(everything(rs), everything(whole));
}

}  // namespace
