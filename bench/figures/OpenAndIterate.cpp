// Reading every person: the program's recordset against a plain C reader of
// the same query, which copies each value into rows of its own
// (sqlite3_column_* into a struct: numbers as they are, texts into one
// buffer), its buffers kept from one reading to the next.
#include "core/Instalacja.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "figures/Figures.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Sqlite.h"
#include "support/Timing.h"

#include <sqlite3.h>

#include <vector>

namespace bench {

namespace {

const QString kQuery = QStringLiteral("SELECT * FROM Osoby");

// What one side read, to check that both read the same, and the memory the
// rows took while they were held.
struct Reading {
    qint64 rows = 0;
    qint64 values = 0;
    qint64 nonNull = 0;
    qint64 heapBytes = 0;

    bool sameAs(const Reading& other) const
    {
        return rows == other.rows && values == other.values && nonNull == other.nonNull;
    }
    // Nothing where the allocator can't tell (under a sanitizer).
    QString perRow() const
    {
        return rows && heapBytes > 0 ? formatBytes(heapBytes / rows) + QStringLiteral(" a row held") : QString();
    }
};

Reading readThroughRecordset(platform::db::Connection& connection)
{
    Reading reading;
    const qint64 heapBefore = heapInUse();
    platform::db::Recordset persons;
    persons.open(connection, kQuery);
    reading.heapBytes = heapInUse() - heapBefore;
    const int fields = persons.fieldCount();
    for (persons.moveFirst(); !persons.eof(); persons.moveNext()) {
        ++reading.rows;
        for (int field = 0; field < fields; ++field) {
            ++reading.values;
            reading.nonNull += persons.value(field).isValid();
        }
    }
    return reading;
}

// A value as a plain C reader keeps it: its storage class, and the number or
// where its text lies in the reader's buffer of texts.
struct PlainValue {
    union {
        qint64 integer;
        double real;
        struct {
            quint32 offset;
            quint32 length;
        } text;
    };
    int type;
};

// The rows one after the other, and their texts. A reader that reads again
// keeps its buffers: the time is that of reading and copying the values,
// not of the system handing out fresh memory.
struct PlainRows {
    std::vector<PlainValue> values;
    std::vector<char> texts;
};

Reading readThroughSqlite(sqlite3* db, PlainRows& rows)
{
    Reading reading;
    rows.values.clear();
    rows.texts.clear();
    sqlite::Statement persons(db, kQuery);
    sqlite3_stmt* statement = persons.get();
    const int columns = persons.columnCount();
    while (persons.step()) {
        for (int column = 0; column < columns; ++column) {
            PlainValue value{};
            value.type = sqlite3_column_type(statement, column);
            switch (value.type) {
            case SQLITE_INTEGER:
                value.integer = sqlite3_column_int64(statement, column);
                break;
            case SQLITE_FLOAT:
                value.real = sqlite3_column_double(statement, column);
                break;
            case SQLITE_NULL:
                break;
            default: {
                const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
                value.text.offset = quint32(rows.texts.size());
                value.text.length = quint32(sqlite3_column_bytes(statement, column));
                rows.texts.insert(rows.texts.end(), text, text + value.text.length);
                break;
            }
            }
            rows.values.push_back(value);
        }
    }
    // What is held, without the room the buffers keep for more.
    reading.heapBytes = qint64(rows.values.size() * sizeof(PlainValue) + rows.texts.size());
    reading.rows = columns ? qint64(rows.values.size()) / columns : 0;
    for (const PlainValue& value : rows.values) {
        ++reading.values;
        reading.nonNull += value.type != SQLITE_NULL;
    }
    return reading;
}

}  // namespace

void measureOpenAndIterate(const Settings& settings)
{
    const QString installation = cachedInstallation(settings.dataFolder, settings.seed, Sizes::full());
    const QString path = inInstallation(installation, QStringLiteral("\\bazy\\terminale.mdb"));
    platform::db::Connection connection(PolaczenieDoBazy(path));
    sqlite::Database direct(path);

    Reading program;
    Reading plain;
    PlainRows plainRows;
    const Medians medians = alternatingMedians(settings.runs, {{}, [&] { program = readThroughRecordset(connection); }},
                                               {{}, [&] { plain = readThroughSqlite(direct.get(), plainRows); }});
    report(kHere, medians.a);
    report(kHereRemark, program.perRow());
    report(kBase, medians.b);
    report(kBaseRemark, plain.perRow());
    if (!program.sameAs(plain))
        report(kDiffer, QStringLiteral("open: the recordset read %1 rows, %2 values (%3 not null), SQLite %4, %5 (%6)")
                          .arg(program.rows).arg(program.values).arg(program.nonNull)
                          .arg(plain.rows).arg(plain.values).arg(plain.nonNull));
}

}  // namespace bench
