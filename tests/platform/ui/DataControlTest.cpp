// The data control and the bound grid over a real (temporary) database:
// what the grid shows, what an edit writes, what it refuses, and that the
// selection survives a refresh.
#include "db/Connection.h"
#include "support/QtPrinters.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/RecordsetModel.h"
#include "ui/Twips.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace platform::ui;
using platform::db::Connection;

namespace {

// The tests drive a data control, and a RecordsetModel or DataGrid bound to it, over a fresh
// temporary database holding persons 1 to 4. Edits go in through the model or the recordset and
// are checked with stored(), which asks the database itself. Changes made behind the control's
// back go through db and are shown after data.refresh(). Model and grid rows count from 0 but
// record positions from 1, so row 2 is position 3. A model or grid is a local of its test and so
// is gone before the fixture's data control it points to.
class BoundGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends the set-up, and the test body is then not run.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("terminale.mdb");
        Connection::createDatabase(path);
        db.open(connection());
        db.execute("CREATE TABLE Osoby (IdOsoby LONG, NazwiskoImie CHAR(40), Aktywny BIT, "
                   "Karta CHAR(14), Nowy BIT)");
        // Persons 1 and 3 become active, 2 and 4 do not. Person 3 gets the card "00000003", eight
        // characters of the 14 the column holds.
        for (int id : {1, 2, 3, 4})
            db.execute("INSERT INTO Osoby VALUES (?, ?, ?, ?, 1)",
                       {id, QStringLiteral("Osoba %1").arg(id), id % 2 == 1,
                        QStringLiteral("0000000%1").arg(id)});
        data.setConnectionString(connection());
        // The parameter true fills the question mark, so a row a test inserts must have Nowy set
        // to be shown. The ordering puts person n in row n - 1, which the tests count on.
        data.setRecordSource("SELECT * FROM Osoby WHERE Nowy = ? ORDER BY IdOsoby", {true});
        data.refresh();
    }

    QString connection() const
    {
        return "Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=x;Data Source="
            + path;
    }
    // The column name goes into the SQL text because a parameter can stand for a value only; the
    // id is bound. A change still pending in the recordset does not show here.
    QVariant stored(const QString& column, int id)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM Osoby WHERE IdOsoby = ?").arg(column),
                         {id});
    }

    // Members are destroyed in reverse order: the data control and the connection go first, then
    // the directory with the database file in it.
    QTemporaryDir dir;
    QString path;
    Connection db;
    DataControl data;
};

}  // namespace

TEST_F(BoundGrid, ShowsTheRowsWithColumnsByFieldName)
{
    RecordsetModel model(&data);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 5);
    // Column names are found whatever their case.
    EXPECT_EQ(model.data(model.index(2, model.columnOf("nazwiskoimie"))), "Osoba 3");

    // From here on column numbers count within this list, and a header shows the name as written
    // here until a caption replaces it.
    model.setColumns({"IdOsoby", "NAZWISKOIMIE", "Aktywny"});
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), "NAZWISKOIMIE");
    model.setCaption(1, "Nazwisko, Imię");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), "Nazwisko, Imię");
    EXPECT_EQ(model.data(model.index(0, 0)).toLongLong(), 1);
    EXPECT_EQ(model.data(model.index(3, 1)), "Osoba 4");

    // Captions and settings stay across a refresh with another record source.
    data.setRecordSource("SELECT * FROM Osoby WHERE IdOsoby > ?", {2});
    // Persons 3 and 4 remain, hence two rows. The caption belongs to the column list set above, so
    // the new record source does not bring back the field name.
    data.refresh();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), "Nazwisko, Imię");
}

TEST_F(BoundGrid, ReadingDoesNotMoveTheCurrentRecord)
{
    RecordsetModel model(&data);
    data.setAbsolutePosition(3);
    for (int row = 0; row < model.rowCount(); ++row)
        model.data(model.index(row, 1));
    // A bookmark of another row is asked for as well, since finding it must not leave the
    // recordset standing on that row.
    model.bookmarkOf(0);
    EXPECT_EQ(data.absolutePosition(), 3);
    EXPECT_EQ(data.recordset().value("IdOsoby").toLongLong(), 3);
}

TEST_F(BoundGrid, OtherRowsShowWhileTheCurrentRecordHasUnwrittenChanges)
{
    data.setAbsolutePosition(3);
    data.recordset().setValue("NazwiskoImie", "Zmieniona");  // not written yet
    RecordsetModel model(&data);
    const int name = model.columnOf("NazwiskoImie");
    EXPECT_EQ(model.data(model.index(0, name)), "Osoba 1");
    EXPECT_EQ(model.data(model.index(2, name)), "Zmieniona");
    // Row 0 pairs with position 1 and position 4 with row 3. Both lookups concern records other
    // than the one being edited, which must not be left, as leaving it would write the change.
    EXPECT_EQ(model.bookmarkOf(0), data.recordset().bookmarkAt(1));
    EXPECT_EQ(model.rowOfBookmark(data.recordset().bookmarkAt(4)), 3);
    EXPECT_TRUE(data.recordset().editing());  // reading wrote nothing
    EXPECT_EQ(stored("NazwiskoImie", 3), "Osoba 3");
}

TEST_F(BoundGrid, EditWritesThroughTheRecordsetAndReportsAfterUpdate)
{
    RecordsetModel model(&data);
    QSignalSpy after(&model, &RecordsetModel::afterColUpdate);
    // This is person 2, while the refresh left the first record current, so the model has to move
    // the recordset before it can write.
    const QModelIndex cell = model.index(1, model.columnOf("NazwiskoImie"));
    ASSERT_TRUE(model.flags(cell) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.setData(cell, "Kowalski Jan"));
    EXPECT_EQ(stored("NazwiskoImie", 2), "Kowalski Jan");
    EXPECT_EQ(model.data(cell), "Kowalski Jan");
    EXPECT_EQ(data.absolutePosition(), 2);  // the edited row became current
    ASSERT_EQ(after.count(), 1);
    // The signal carries the row and column of the model, hence 1 here although the record's
    // position is 2.
    EXPECT_EQ(after[0][0].toInt(), 1);
    EXPECT_EQ(after[0][1].toInt(), cell.column());
}

TEST_F(BoundGrid, BeforeUpdateHookCanChangeOrRefuseTheValue)
{
    RecordsetModel model(&data);
    const int name = model.columnOf("NazwiskoImie");
    // The new value comes by reference: what the hook leaves in it is what gets written, and
    // returning false stops the edit before anything is stored.
    model.setBeforeColUpdate([](int, int, const QVariant& old, QVariant& value) {
        if (value.toString().isEmpty())
            return false;
        value = value.toString().toUpper() + " (było: " + old.toString() + ")";
        return true;
    });
    EXPECT_FALSE(model.setData(model.index(0, name), ""));
    EXPECT_EQ(stored("NazwiskoImie", 1), "Osoba 1");
    EXPECT_TRUE(model.setData(model.index(0, name), "nowak"));
    EXPECT_EQ(stored("NazwiskoImie", 1), "NOWAK (było: Osoba 1)");
}

TEST_F(BoundGrid, LockedColumnRefusesEdits)
{
    RecordsetModel model(&data);
    const int id = model.columnOf("IdOsoby");
    // The lock must hold in two places: a view asks flags() before it opens an editor, but code
    // can call setData() directly. It covers this one column, so Karta stays editable.
    model.setLocked(id, true);
    EXPECT_FALSE(model.flags(model.index(0, id)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, id), 77));
    EXPECT_EQ(stored("IdOsoby", 1).toLongLong(), 1);
    EXPECT_TRUE(model.flags(model.index(0, model.columnOf("Karta"))) & Qt::ItemIsEditable);
}

TEST_F(BoundGrid, BooleanColumnAsCheckBoxOrMark)
{
    RecordsetModel model(&data);
    const int active = model.columnOf("Aktywny");
    const QModelIndex second = model.index(1, active);  // person 2: not active
    EXPECT_EQ(model.data(second, Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_TRUE(model.flags(second) & Qt::ItemIsUserCheckable);
    // Under this role the value is a check state, which the model has to turn into the truth value
    // of the BIT column.
    EXPECT_TRUE(model.setData(second, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(stored("Aktywny", 2).toBool());
    EXPECT_EQ(model.data(second, Qt::CheckStateRole), Qt::Checked);

    model.setBooleanFormat(active, RecordsetModel::BooleanFormat::Mark);
    // The edit above made person 2 active, so the mark is "X"; person 4 is still inactive and
    // gives empty text. No check state is returned in this format, so a view draws no box beside
    // the mark.
    EXPECT_EQ(model.data(second), "X");
    EXPECT_EQ(model.data(model.index(3, active)), "");
    EXPECT_FALSE(model.data(second, Qt::CheckStateRole).isValid());
}

TEST_F(BoundGrid, FailedWriteIsDroppedAndReportedAsDataError)
{
    RecordsetModel model(&data);
    QSignalSpy errors(&data, &DataControl::dataError);
    const QModelIndex card = model.index(0, model.columnOf("Karta"));
    EXPECT_FALSE(model.setData(card, "123456789012345678901"));  // longer than CHAR(14)
    ASSERT_EQ(errors.count(), 1);
    EXPECT_FALSE(errors[0][0].toString().isEmpty());
    // The refused change must be dropped. If the edit stayed open, the cell would go on showing
    // the long text and the next move would try to write it again.
    EXPECT_FALSE(data.recordset().editing());
    EXPECT_EQ(model.data(card), "00000001");
    EXPECT_EQ(stored("Karta", 1), "00000001");
}

TEST_F(BoundGrid, EditOfAnotherRowReportsTheFailedWriteOfTheRecordLeft)
{
    RecordsetModel model(&data);
    QSignalSpy errors(&data, &DataControl::dataError);
    // The pending change is on record 1, but the cell edited below is in row 2. To get there the
    // model must leave record 1, which writes its change first, and that write fails.
    data.recordset().setValue("Karta", "123456789012345678901");  // too long, not written yet
    const QModelIndex name = model.index(2, model.columnOf("NazwiskoImie"));
    // Starts as true so that a false afterwards can come from setData() alone.
    bool written = true;
    EXPECT_NO_THROW(written = model.setData(name, "Nowak"));
    EXPECT_FALSE(written);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_FALSE(data.recordset().editing());
    EXPECT_EQ(model.data(model.index(0, model.columnOf("Karta"))), "00000001");
    EXPECT_EQ(stored("NazwiskoImie", 3), "Osoba 3");
    // The same edit now succeeds because the failed change was dropped and nothing pending stands
    // in the way of the move.
    EXPECT_TRUE(model.setData(name, "Nowak"));  // the grid goes on working
    EXPECT_EQ(stored("NazwiskoImie", 3), "Nowak");
}

TEST_F(BoundGrid, RecordsetOverAJoinIsReadOnly)
{
    // Joining the table to itself on the key gives one row per person, four in all, yet the rows
    // come from two tables and are not written back.
    data.setRecordSource("SELECT a.IdOsoby, b.NazwiskoImie FROM Osoby a, Osoby b "
                         "WHERE a.IdOsoby = b.IdOsoby");
    data.refresh();
    RecordsetModel model(&data);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 1), "x"));
}

TEST_F(BoundGrid, GridRowAndCurrentRecordFollowEachOther)
{
    DataGrid grid;
    grid.setDataSource(&data);
    EXPECT_EQ(grid.currentRow(), 0);
    data.setAbsolutePosition(3);
    EXPECT_EQ(grid.currentRow(), 2);
    // This is the opposite direction: the grid's current cell moves the record, where before the
    // record moved the grid.
    grid.setCurrentIndex(grid.model()->index(1, 1));
    EXPECT_EQ(data.absolutePosition(), 2);
    EXPECT_EQ(data.recordset().value("IdOsoby").toLongLong(), 2);
}

TEST_F(BoundGrid, SelectionBookmarksSurviveRefresh)
{
    DataGrid grid;
    grid.setDataSource(&data);
    // Rows 1 and 3 hold persons 2 and 4.
    grid.setSelBookmarks({grid.columns().bookmarkOf(1), grid.columns().bookmarkOf(3)});
    const QList<qlonglong> selected = grid.selBookmarks();
    ASSERT_EQ(selected.size(), 2);

    // Another row now sorts first, and one selected person goes away.
    db.execute("INSERT INTO Osoby VALUES (0, 'Pierwsza', 1, '', 1)");
    // The rows are now persons 0, 1, 2 and 3, so person 2 has moved from row 1 to row 2.
    db.execute("DELETE FROM Osoby WHERE IdOsoby = 4");
    data.refresh();

    EXPECT_EQ(grid.selBookmarks(), QList<qlonglong>{selected[0]});
    const QModelIndexList rows = grid.selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    // Reading the person's number shows that the selection followed the record; had it stayed on
    // row 1, this would be person 1.
    EXPECT_EQ(grid.columns().data(grid.columns().index(rows[0].row(), 0)).toLongLong(), 2);

    grid.clearSelBookmarks();
    // The second refresh must not bring back the selection that the first one restored.
    data.refresh();
    EXPECT_TRUE(grid.selBookmarks().isEmpty());
}

TEST_F(BoundGrid, ColumnWidthsInTwipsStayAfterRefresh)
{
    setTwipsPerPixelOverride(15);
    DataGrid grid;
    grid.setDataSource(&data);
    // At 15 twips to the pixel, 2730 twips are 182 pixels on whatever screen the test runs.
    grid.columns().setWidthTwips(1, 2730);
    EXPECT_EQ(grid.columnWidth(1), 182);
    data.refresh();
    EXPECT_EQ(grid.columnWidth(1), 182);
    // The override holds for the whole program, so it is taken back before other tests run.
    setTwipsPerPixelOverride(0);
}

TEST_F(BoundGrid, CloseEmptiesTheGridAndRefreshReopens)
{
    RecordsetModel model(&data);
    data.close();
    EXPECT_FALSE(data.isOpen());
    EXPECT_EQ(model.rowCount(), 0);
    // The control keeps its connection string and record source over a close, so nothing has to be
    // set again.
    data.refresh();
    EXPECT_EQ(model.rowCount(), 4);
}

TEST_F(BoundGrid, PositionKeptFromBeforeARefreshIsTakenOnlyWhileTheRowsReachIt)
{
    DataGrid grid;
    grid.setDataSource(&data);
    struct Przypadek {
        int pozycja;
        bool przeniesiono;
        int biezaca;  // the current record afterwards
    };
    // Positions 3 and 4 exist among four rows; 5, 0 and -1 do not and are refused. The round for 5
    // ends on record 1 although the round before it ended on 4, because every round begins with a
    // refresh.
    for (const Przypadek& p : {Przypadek{3, true, 3}, Przypadek{4, true, 4}, Przypadek{5, false, 1},
                               Przypadek{0, false, 1}, Przypadek{-1, false, 1}}) {
        SCOPED_TRACE(p.pozycja);
        data.refresh();
        EXPECT_EQ(data.moveToPosition(p.pozycja), p.przeniesiono);
        EXPECT_EQ(data.absolutePosition(), p.biezaca);
        EXPECT_EQ(grid.currentRow(), p.biezaca - 1);
    }
    data.close();
    EXPECT_FALSE(data.moveToPosition(1));
}

namespace {

// Selections with gaps and runs, kept across a refresh in which rows come,
// go and move: every selected record still there stays selected, no other
// row is, and consecutive rows form one range.
struct Wybor {
    const char* opis;
    // Must be in ascending order, since the expected list is built in this order and compared with
    // a sorted one.
    QList<int> ids;            // persons selected before the refresh
    QList<int> usuniete;       // persons gone at the refresh
    // Counted after the rows have closed up: {4, 5, 6} without 5 is one range, as 4 and 6 are then
    // neighbours.
    int zakresowPo;            // ranges of the selection after the refresh
};

// BoundGrid already derives from the test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in that base a second time.
class BoundGridSelection : public BoundGrid, public ::testing::WithParamInterface<Wybor> {};

TEST_P(BoundGridSelection, KeptAcrossRefreshWithGapsAndRanges)
{
    for (int id = 5; id <= 12; ++id)
        db.execute("INSERT INTO Osoby VALUES (?, ?, 1, '', 1)", {id, QStringLiteral("Osoba %1").arg(id)});
    data.refresh();
    DataGrid grid;
    grid.setDataSource(&data);
    // Finds the row a person is in at the moment of the call, or -1; rows shift at a refresh, so a
    // result must not be kept across one.
    const auto wierszOsoby = [&](int id) {
        for (int r = 0; r < grid.columns().rowCount(); ++r)
            if (grid.columns().data(grid.columns().index(r, 0)).toInt() == id)
                return r;
        return -1;
    };
    QList<qlonglong> zakladki;
    for (int id : GetParam().ids)
        zakladki << grid.columns().bookmarkOf(wierszOsoby(id));
    grid.setSelBookmarks(zakladki);

    // Two new persons sort before every other, so every kept row moves down.
    db.execute("INSERT INTO Osoby VALUES (-2, 'Nowa', 1, '', 1)");
    db.execute("INSERT INTO Osoby VALUES (-1, 'Nowa', 1, '', 1)");
    for (int id : GetParam().usuniete)
        db.execute("DELETE FROM Osoby WHERE IdOsoby = ?", {id});
    data.refresh();

    QList<int> wybrane;
    for (const QModelIndex& wiersz : grid.selectionModel()->selectedRows())
        wybrane << grid.columns().data(grid.columns().index(wiersz.row(), 0)).toInt();
    // The selection model promises no row order.
    std::sort(wybrane.begin(), wybrane.end());
    QList<int> oczekiwane;
    for (int id : GetParam().ids)
        if (!GetParam().usuniete.contains(id))
            oczekiwane << id;
    EXPECT_EQ(wybrane, oczekiwane);
    // This counts ranges, not rows: {1, 2, 3, 6, 7, 10} must give 3, so neighbouring rows may not
    // be selected one by one.
    EXPECT_EQ(grid.selectionModel()->selection().size(), GetParam().zakresowPo);
}

// The names use the index because a test name may hold only letters, digits and underscores, and
// the descriptions have spaces and commas.
INSTANTIATE_TEST_SUITE_P(
    Wybory, BoundGridSelection,
    ::testing::Values(Wybor{"every row", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, 1},
                      Wybor{"every row, one gone in the middle", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {6}, 1},
                      Wybor{"runs with gaps", {1, 2, 3, 6, 7, 10}, {}, 3},
                      Wybor{"a run split by a person gone from it", {4, 5, 6}, {5}, 1},
                      Wybor{"single rows", {2, 5, 9, 12}, {}, 4},
                      Wybor{"the first and the last", {1, 12}, {}, 2},
                      Wybor{"all selected gone", {3, 4}, {3, 4}, 0},
                      Wybor{"none", {}, {}, 0}),
    [](const ::testing::TestParamInfo<Wybor>& info) { return "Case" + std::to_string(info.index); });

}  // namespace

// A grid over a list read in parts: the rows it shows are there at once, the
// rest comes in while the event loop runs; a refresh or a close meanwhile
// starts the reading anew or ends it.
TEST_F(BoundGrid, AListReadInPartsShowsItsRowsAndReadsTheRestWhileTheEventLoopRuns)
{
    // One transaction spares a commit for each of the 2996 inserts.
    db.beginTrans();
    for (int id = 5; id <= 3000; ++id)
        db.execute("INSERT INTO Osoby VALUES (?, ?, 1, '', 1)", {id, QStringLiteral("Osoba %1").arg(id)});
    db.commitTrans();
    data.setReadInParts(20);
    data.refresh();
    DataGrid grid;
    grid.setDataSource(&data);
    ASSERT_EQ(grid.columns().rowCount(), 3000);
    ASSERT_FALSE(data.recordset().readWhole());
    // The last row is asked for before the reading has got that far, so it has to be fetched on
    // demand.
    EXPECT_EQ(grid.columns().value(2999, 1).toString(), "Osoba 3000");

    // A refresh before the rest is read reads it anew, with what changed.
    db.execute("UPDATE Osoby SET NazwiskoImie = 'Zmieniona' WHERE IdOsoby = 2500");
    data.refresh();
    ASSERT_FALSE(data.recordset().readWhole());
    // Waiting runs the event loop, which is where the rest is read; it gives up after 60 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return data.recordset().readWhole(); }, 60000));
    EXPECT_EQ(grid.columns().value(2499, 1).toString(), "Zmieniona");
    // Checks that the parts joined without a gap or a repeat; the assertion stops at the first
    // wrong row instead of reporting thousands.
    for (int row = 0; row < 3000; ++row)
        ASSERT_EQ(grid.columns().value(row, 0).toInt(), row + 1) << row;

    data.refresh();
    data.close();
    // A reading step still queued from the refresh gets its chance to run here and must not put
    // rows back into the closed control.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.columns().rowCount(), 0);
}
