// 100,000 events inserted in one transaction: the program's connection
// against one prepared statement bound as a plain C client binds it, from
// values it holds ready (numbers, UTF-8 texts, dates already written out).
#include "core/Instalacja.h"
#include "db/Connection.h"
#include "figures/Figures.h"
#include "support/GeneratedInstallation.h"
#include "support/RealisticRows.h"
#include "support/Report.h"
#include "support/Sqlite.h"
#include "support/Timing.h"

#include <QFile>

#include <memory>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// Rows in each timed transaction, and also the count each database must hold at the end, since
// every run starts from a copy without events.
constexpr int kInserts = 100000;

// Both sides run this one text, so a difference in time doesn't come from the SQL. It is built on
// the first call and kept, because the connection's side asks for it again for every row.
const QString& insertEvent()
{
    static const QString sql = sqlite::insertStatement(QStringLiteral("Dane"), RealisticRows::eventColumns);
    return sql;
}

// Made once, before the runs, so that both sides insert the same rows and neither one's time
// includes generating them.
std::vector<QVariantList> eventsToInsert(quint32 seed)
{
    // Another seed than the installation's, so the rows are new ones.
    RealisticRows rows(seed + 1, Sizes::full());
    std::vector<QVariantList> events;
    events.reserve(kInserts);
    for (int i = 0; i < kInserts; ++i)
        events.push_back(rows.nextEvent());
    return events;
}

// A fresh copy of the installation's empty event database.
void copyFresh(const QString& original, const QString& copy)
{
    // QFile::copy doesn't overwrite, so the copy of the run before has to go first. On the first
    // run there may be none, which is why the result isn't looked at.
    QFile::remove(copy);
    if (!QFile::copy(original, copy))
        throw std::runtime_error("can't copy the event database");
}

void insertThroughConnection(platform::db::Connection& db, const std::vector<QVariantList>& events)
{
    // Without a transaction around the loop SQLite would commit each row by itself.
    db.beginTrans();
    for (const QVariantList& event : events)
        db.execute(insertEvent(), event);
    db.commitTrans();
}

using ReadyEvent = std::vector<sqlite::ReadyValue>;

std::vector<ReadyEvent> readyEvents(const std::vector<QVariantList>& events)
{
    std::vector<ReadyEvent> ready;
    ready.reserve(events.size());
    for (const QVariantList& event : events)
        ready.push_back(sqlite::readyValues(event));
    return ready;
}

void insertThroughSqlite(sqlite::Database& db, const std::vector<ReadyEvent>& events)
{
    db.execute(QStringLiteral("BEGIN"));
    sqlite::Statement insert(db.get(), insertEvent());
    for (const ReadyEvent& event : events) {
        sqlite::bindReady(insert.get(), event);
        insert.step();
        // SQLite refuses new bindings on a statement that was stepped and not reset. The last pass
        // also leaves the statement reset before the COMMIT.
        insert.reset();
    }
    db.execute(QStringLiteral("COMMIT"));
}

qlonglong rowsIn(const QString& path)
{
    return sqlite::Database(path).scalar(QStringLiteral("SELECT count(*) FROM Dane")).toLongLong();
}

}  // namespace

void measureInserts(const Settings& settings)
{
    // Only copied from, so the cached database stays empty for later runs.
    const QString original = inInstallation(cachedInstallation(settings.dataFolder, settings.seed, Sizes::empty()),
                                            QStringLiteral("\\bazy\\zdarzenia.mdb"));
    const QString folder = workFolder(settings.dataFolder, QStringLiteral("insert"));
    const QString programCopy = folder + QStringLiteral("/program.mdb");
    const QString sqliteCopy = folder + QStringLiteral("/sqlite.mdb");
    const std::vector<QVariantList> events = eventsToInsert(settings.seed);
    const std::vector<ReadyEvent> ready = readyEvents(events);

    std::unique_ptr<platform::db::Connection> program;
    std::unique_ptr<sqlite::Database> plain;
    const Medians medians = alternatingMedians(
        settings.runs,
        {[&] {
             // Closes the connection of the run before, ahead of its file being replaced; on the
             // first run there is none and this does nothing.
             program.reset();
             copyFresh(original, programCopy);
             program = std::make_unique<platform::db::Connection>(PolaczenieDoBazy(programCopy));
         },
         [&] { insertThroughConnection(*program, events); }},
        {[&] {
             plain.reset();
             copyFresh(original, sqliteCopy);
             plain = std::make_unique<sqlite::Database>(sqliteCopy);
         },
         [&] { insertThroughSqlite(*plain, ready); }});
    program.reset();
    plain.reset();
    report(kHere, medians.a);
    report(kBase, medians.b);
    // Each run replaces its file, so after 5 runs a copy still holds 100,000 rows, not 500,000.
    if (rowsIn(programCopy) != kInserts || rowsIn(sqliteCopy) != kInserts)
        report(kNote, QStringLiteral("insert: the databases hold %1 and %2 rows, not %3")
                          .arg(rowsIn(programCopy)).arg(rowsIn(sqliteCopy)).arg(kInserts));
}

}  // namespace bench
