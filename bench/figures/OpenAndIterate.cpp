// Reading every person: the program's recordset against SQLite stepping the
// same query into QVariants.
#include "core/Instalacja.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "figures/Figures.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Sqlite.h"
#include "support/Timing.h"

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

Reading readThroughSqlite(sqlite3* db)
{
    Reading reading;
    const qint64 heapBefore = heapInUse();
    std::vector<QVariant> values;
    sqlite::Statement persons(db, kQuery);
    const int columns = persons.columnCount();
    while (persons.step()) {
        ++reading.rows;
        for (int column = 0; column < columns; ++column)
            values.push_back(sqlite::columnValue(persons.get(), column));
    }
    values.shrink_to_fit();  // what is held, without the room the growing vector kept
    reading.heapBytes = heapInUse() - heapBefore;
    for (const QVariant& value : values) {
        ++reading.values;
        reading.nonNull += value.isValid();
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
    const Medians medians = alternatingMedians(settings.runs, {{}, [&] { program = readThroughRecordset(connection); }},
                                               {{}, [&] { plain = readThroughSqlite(direct.get()); }});
    report(kHere, medians.a);
    report(kHereRemark, program.perRow());
    report(kBase, medians.b);
    report(kBaseRemark, plain.perRow());
    if (!program.sameAs(plain))
        report(kNote, QStringLiteral("open: the recordset read %1 rows, %2 values (%3 not null), SQLite %4, %5 (%6)")
                          .arg(program.rows).arg(program.values).arg(program.nonNull)
                          .arg(plain.rows).arg(plain.values).arg(plain.nonNull));
}

}  // namespace bench
