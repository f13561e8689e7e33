#pragma once

#include "db/SqlValue.h"

#include <QVariantList>

#include <vector>

struct sqlite3_stmt;

namespace platform::db {

// The rows a recordset read, each packed into one byte buffer as the engine
// stored it: per value a tag byte, then the number (in as few bytes as it
// needs) or the length and the UTF-8 bytes of a text. A row takes about what
// its data takes; values become QVariants only when asked for (SqlValue.h).
//
// Every row has the same number of values, fixed by the rows appended. A
// row's identity (rowid) is kept beside it.
class PackedRows {
public:
    int size() const { return int(rows_.size()); }
    void clear();
    // After the rows are read: gives back the room reserved for more.
    void squeeze();

    // Appends the current row of `statement`, `count` columns from `first`.
    void append(qlonglong rowid, sqlite3_stmt* statement, int first, int count);
    // Appends a row of `count` NULLs.
    void appendNulls(qlonglong rowid, int count);
    // Replaces a row's values by those of `statement` or by stored values
    // (SqlValue.h toStored); its old bytes stay unused until clear().
    void replace(int row, sqlite3_stmt* statement, int first, int count);
    void replace(int row, const QVariantList& stored);
    void remove(int row);

    qlonglong rowid(int row) const { return rows_[size_t(row)].rowid; }
    void setRowid(int row, qlonglong rowid) { rows_[size_t(row)].rowid = rowid; }
    // A value of a row; valid until the rows change.
    sqlvalue::StoredCell cell(int row, int column) const;

private:
    struct Row {
        qlonglong rowid;
        qsizetype start;  // in bytes_
    };
    // Where the last value asked for starts: reading a row's values in order
    // goes on from there instead of from the row's start.
    struct Cursor {
        int row = -1;
        int column = 0;
        qsizetype at = 0;
    };

    qsizetype packStatement(sqlite3_stmt* statement, int first, int count);
    qsizetype packStored(const QVariantList& stored);
    void pack(const sqlvalue::StoredCell& cell);
    void packBytes(const void* data, qsizetype size);
    qsizetype skip(qsizetype at) const;

    std::vector<char> bytes_;
    std::vector<Row> rows_;
    mutable Cursor cursor_;
};

}  // namespace platform::db
