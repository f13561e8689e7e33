#pragma once

#include "db/SqlValue.h"

#include <QVariantList>

#include <deque>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace platform::db {

// The rows a recordset read, each packed into bytes as the engine stored
// it: per value a tag byte, then the number (in as few bytes as it needs) or
// the length and the UTF-8 bytes of a text. A row takes about what its data
// takes; values become QVariants only when asked for (SqlValue.h).
//
// The bytes lie in blocks that are never moved or grown while rows are
// appended: a block that is full is kept and a new one begun (each twice the
// size of the one before, up to 1 MiB), so reading a million rows never
// holds two copies of them, as a buffer grown by copying does for a moment.
// Once the rows are read, squeeze() copies the last block, at most 1 MiB,
// into one of the size it uses.
//
// With shared texts on, a short text that a row holds in the same column as
// an earlier row of the same block is stored once, the later rows pointing
// at it: the columns that repeat a few values (a date, a device, a
// description) then take four bytes a row.
//
// Every row has the same number of values, fixed by the rows appended. A
// row's identity (rowid) is kept beside it. A row may be appended before its
// values are read (appendUnread): it then takes no bytes until replace()
// gives it its values, and cell() must not be asked for it before.
class PackedRows {
public:
    PackedRows();
    ~PackedRows();
    PackedRows(const PackedRows&) = delete;
    PackedRows& operator=(const PackedRows&) = delete;

    // Texts repeated in a column stored once (off unless set; set it before
    // the first row).
    void setSharedTexts(bool on);

    int size() const { return int(rows_.size()); }
    void clear();
    // After the rows are read: gives back the room reserved for more.
    void squeeze();

    // Appends the current row of `statement`, `count` columns from `first`.
    void append(qlonglong rowid, sqlite3_stmt* statement, int first, int count);
    // Appends a row of `count` NULLs.
    void appendNulls(qlonglong rowid, int count);
    // Appends a row whose values are not read yet.
    void appendUnread(qlonglong rowid);
    bool isRead(int row) const { return rows_[size_t(row)].block != kUnread; }
    // Replaces a row's values by those of `statement` or by stored values
    // (SqlValue.h toStored); its old bytes stay unused until clear().
    void replace(int row, sqlite3_stmt* statement, int first, int count);
    void replace(int row, const QVariantList& stored);
    void remove(int row);

    qlonglong rowid(int row) const { return rows_[size_t(row)].rowid; }
    void setRowid(int row, qlonglong rowid) { rows_[size_t(row)].rowid = rowid; }
    // A value of a row; valid until the rows change.
    sqlvalue::StoredCell cell(int row, int column) const;

    // The bytes the blocks hold and the bytes they take (for the tests of
    // how compact the rows are).
    qint64 bytesUsed() const;
    qint64 bytesReserved() const;

private:
    struct Row {
        qlonglong rowid;
        quint32 block;   // in blocks_; kUnread for a row not read yet
        quint32 offset;  // of the row's first value in its block
    };
    static constexpr quint32 kUnread = 0xFFFFFFFF;
    struct Block {
        std::unique_ptr<char[]> data;
        quint32 capacity = 0;
        quint32 used = 0;
    };
    // Where the last value asked for starts: reading a row's values in order
    // goes on from there instead of from the row's start.
    struct Cursor {
        int row = -1;
        int column = 0;
        quint32 at = 0;
    };
    // A text of a column stored whole in the current block.
    struct SharedSlot {
        quint32 offset = 0;  // of its tag
        quint32 size = 0;    // its bytes; 0: none
    };

    template <typename Pack>
    Row packRow(qlonglong rowid, Pack&& pack);
    void packCells(sqlite3_stmt* statement, int first, int count);
    void packStored(const QVariantList& stored);
    void pack(const sqlvalue::StoredCell& cell, int column);
    bool packShared(const sqlvalue::StoredCell& cell, int column);
    void packBytes(const void* data, qsizetype size);
    void beginBlock(qsizetype atLeast);
    quint32 skip(const char* block, quint32 at) const;

    std::vector<Block> blocks_;
    std::deque<Row> rows_;
    std::vector<char> scratch_;   // the row being packed
    quint32 scratchBase_ = 0;     // the offset the row will have in the current block
    bool shareTexts_ = false;
    std::vector<SharedSlot> shared_;  // per column, a few slots chosen by the text
    mutable Cursor cursor_;
};

}  // namespace platform::db
