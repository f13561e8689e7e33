#pragma once

#include "db/Recordset.h"

#include <QString>
#include <QVariant>

#include <optional>

// The column types a statement of the original engine's SQL may name for a
// column it changes: one word of those this layer reads (SqlValue.h), a text
// type optionally with its length from 1 to 255, and nothing else. Whatever
// else would be written into the schema as it stands.
namespace platform::db::columntype {

struct ColumnType {
    QString text;  // as it goes into the schema: the word as given, "(n)" after it
    FieldType field = FieldType::Text;
    std::optional<int> length;  // characters, for a text type
    qint64 minimum = 0;         // the range of an integer type
    qint64 maximum = 0;
    bool counter = false;  // COUNTER, AUTOINCREMENT, IDENTITY: numbers the rows that have no value
};

// The type words that carry a length (CHAR, VARCHAR, TEXT, ...) and the
// counter words (COUNTER, AUTOINCREMENT, IDENTITY), in capitals: one list for
// the column rules and for the types a change may name.
bool isLengthWord(const QString& word);
bool isCounterWord(const QString& word);

// The type a text names; none for anything that is not exactly such a type
// ("INTEGER PRIMARY KEY", "CHAR(0)", "INTEGER, z TEXT", an unknown word).
std::optional<ColumnType> parse(const QString& text);

// Whether a stored value (not NULL) of a column declared `before` (none: no
// or an unknown declared type) reads as the same value in a column of type
// `after`: it converts to that type, lies in its range and reads back as
// before. A text converts whenever it can be read as the new type, since it
// is only a way of writing the value. (The length is the caller's to check:
// the engine decides how a number is written as text.)
bool keepsValue(const QVariant& stored, std::optional<FieldType> before, const ColumnType& after);

// The engine's storage affinity of a declared type, by its documented rules:
// "INTEGER", "TEXT", "BLOB", "REAL" or "NUMERIC".
QString affinity(const QString& declaredType);

}  // namespace platform::db::columntype
