#pragma once

#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace platform::db {

// The type a field's values are read as, from the column's declared type.
enum class FieldType { Text, Integer, Boolean, DateTime, Double, Blob };

// What a row of a list read in parts holds (Recordset::setReadInParts).
enum class RowState {
    Read,        // its values
    Unread,      // no values yet: not asked for yet, or another connection held the database locked
    Deleted,     // no values: the row was deleted from its table since the list was read
    Unreadable,  // no values: its slice failed for another reason than a lock
};

// A static, in-memory recordset, in place of an ADO recordset: it holds the
// rows its SELECT read when opened (or requeried) and sees nothing else. The
// rows are kept as stored, packed (PackedRows.h); a value is converted to
// its field's type each time it is asked for.
//
// Fields by name (case-insensitive, also for names with Polish letters) and by
// position (0-based). A Null value is an invalid QVariant (test isValid()),
// distinct from an empty text. CHAR/TEXT read as QString,
// BYTE/INTEGER/LONG/COUNTER as qlonglong, LOGICAL/BIT as bool, DATE as
// QDateTime, DOUBLE/SINGLE/CURRENCY as double; a column without a declared
// type (an expression) by what it holds (qlonglong, double, QString,
// QByteArray).
//
// Writing: a recordset over a single table (SELECT ... FROM one table) can
// add, update and delete rows; each update goes back to exactly the row read
// (by its rowid). A recordset over a join or an expression-only select is
// read-only (writing throws DbErrorKind::ReadOnly), and so is one with any
// computed column, one that names its table by an alias, or one that uses
// DISTINCT, GROUP BY or UNION.
//
// Positions follow ADO: BOF before the first row, EOF after the last;
// absolutePosition() is 1-based (0 at BOF or EOF). Moving past BOF or EOF
// stays there. As in ADO, moving away from a row with unwritten changes
// writes them first (update()); a new row that got no value is dropped.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Texts that a column repeats (a date, a device, a description) kept
    // once and pointed at from the rows after (PackedRows.h): for a
    // recordset of many rows; set before open(), kept across open().
    void setSharedTexts(bool on);

    // Reading in parts, for a list of many rows of which a screen is shown
    // first: open() and requery() then read, in one transaction, which rows
    // the statement gives in its order (their rowids alone) and the values of
    // the first `firstRows` of them. The values of a further row are read
    // when it is asked for (a value, a find, an edit, a view's valueAt), a
    // slice of rows from it on, or by readMore(); each slice is a statement
    // of its own, so between two slices the recordset holds no lock on the
    // database. The count, the order, the positions and the bookmarks are
    // those of the reading at open().
    //
    // A slice waits briefly for another connection's lock, never the command
    // time-out: one that meets a lock leaves its rows unread (RowState), to
    // be read by a later readMore() or when the program asks for them, and
    // until a slice is read again a view's valueAt() tries no reading. A row
    // without values reads as Null in valueAt() and throws in value() and an
    // edit (DbErrorKind::NotRead: not read for a lock; Deleted: gone from the
    // table since; the slice's own failure for an unreadable row); find()
    // passes deleted rows over and throws for the others.
    //
    // Only a writable recordset whose fields keep their columns' names and
    // whose order names no column by its position is read in parts; any
    // other is read whole. 0 (the default) reads every row at once. Set
    // before open(); kept across open().
    void setReadInParts(int firstRows);
    // Reads the values of up to `count` further rows not read yet (a slice
    // at a time); false once every row is read. Throws DbError when a slice
    // can't be read: NotRead for a lock (its rows stay unread), another kind
    // when it fails otherwise (its rows are then unreadable).
    bool readMore(int count);
    // Whether every row has been read or given up (RowState other than Unread).
    bool readWhole() const;
    // The state of row `position` (1-based), without reading it.
    RowState rowState(int position) const;
    // Whether the last slice tried met another connection's lock.
    bool waitingForLock() const;
    // The failure of the first slice of this reading that could not be read
    // for another reason than a lock; none while every slice read.
    const DbError* readFailure() const;

    void open(Connection& connection, const QString& sql, const QVariantList& params = {});
    void close();
    bool isOpen() const;
    // Reads the rows again with the same statement and parameters; the
    // position goes to the first row.
    void requery();

    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    int recordCount() const;
    int absolutePosition() const;
    void setAbsolutePosition(int position);  // 1..recordCount(), else throws

    // Moves to the first row at or after the current one (or from row
    // `start`, 1-based, when given) whose column equals value; EOF when none
    // does. The value is converted as setValue() converts it; texts compare
    // without regard to letter case, Null only equals Null.
    bool find(const QString& column, const QVariant& value, int start = 0);

    int fieldCount() const;
    QString fieldName(int index) const;
    FieldType fieldType(int index) const;
    int fieldIndex(const QString& name) const;  // -1 when there is no such field

    // Values of the current row (throws when at BOF/EOF or no such field,
    // and for a row without values, see setReadInParts).
    QVariant value(const QString& name) const;
    QVariant value(int index) const;
    // Throws as value() does when the current row's values can't be had,
    // reading them when they can be.
    void requireValues() const;
    // Row `position` (1-based) read, for the program, when it is not read
    // yet: false for a row deleted since; throws as value() does otherwise.
    bool readAt(int position);
    // A value of any row (position 1-based) without moving there, for views
    // that show many rows; throws when there is no such row or field.
    QVariant valueAt(int position, int index) const;
    // The texts a column shows over every row, each once, in the order first
    // met (a Null as an empty text): for a view that fits a column to its
    // texts. A text that many rows repeat is made into a QString once.
    QStringList distinctTexts(int index) const;
    // Changes a value of the current row in memory, converted as the column
    // stores it (setValue("Nowy", 1) reads back true); update() writes it.
    void setValue(const QString& name, const QVariant& value);
    void setValue(int index, const QVariant& value);

    // Starts a new row (all Null) at the end and makes it current.
    void addNew();
    // Writes the current row's changes back (INSERT for a new row, UPDATE of
    // the changed columns otherwise) and rereads the row from the database so
    // defaults and counters are seen.
    void update();
    // Optimistic locking on one column (empty: none, the default): an update
    // of a row read earlier writes only while the row still holds, in that
    // column, the value it was read with. When another connection changed it
    // since, nothing is written and update() throws (DbErrorKind::Other, the
    // original engine's "Row cannot be located for updating"); the changes
    // stay pending. Kept across open() and requery(), as a lock type is.
    void setUpdateGuard(const QString& column);
    // Drops unwritten changes of the current row.
    void cancelUpdate();
    bool editing() const;  // unwritten changes pending
    // Deletes the current row from the database and from the recordset; the
    // position stays on the row that followed (or EOF).
    void deleteRecord();

    // An identity of the current row that stays valid across requery (the
    // rowid for a writable recordset, else the 1-based position).
    qlonglong bookmark() const;
    bool moveToBookmark(qlonglong bookmark);
    qlonglong bookmarkAt(int position) const;  // of any row, position 1-based
    // The position (1-based) of the row with this bookmark, 0 when there is
    // none; found through an index of the rows, made again after they change.
    int positionOfBookmark(qlonglong bookmark) const;

    // The name of the single source table, empty for a read-only recordset.
    QString sourceTable() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform::db
