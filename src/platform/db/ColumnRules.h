#pragma once

#include <QString>

struct sqlite3;

// Rules the original engine drew from declared column types and SQLite does
// not: a text column of declared length n (CHAR(n), VARCHAR(n), TEXT(n))
// refuses a longer value, and a counter column (COUNTER, AUTOINCREMENT,
// IDENTITY) numbers new rows by itself.
//
// They are kept as triggers named "kav_len_ins_<table>", "kav_len_upd_<table>"
// and "kav_counter_<table>", made from the tables' declared types. The
// triggers' own text is their signature: sync() rewrites only those that differ
// from what the schema asks for, so a database that is up to date is only read.
namespace platform::db::columnrules {

// Brings the triggers of every table in line with its declared types (in one
// savepoint). Rows with an empty counter get numbers when their trigger is new.
void sync(sqlite3* db);

// Drops the rule triggers of a table, or of every table when `table` is empty
// (before a schema change that they would obstruct, such as dropping a
// column they name).
void drop(sqlite3* db, const QString& table = {});

// Whether an engine message is the refusal of a too-long text.
bool isTooLongMessage(const QString& message);

}  // namespace platform::db::columnrules
