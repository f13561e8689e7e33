// The first upgrade of the databases an installation is supplied with: the
// program's upgrade against SQLite running the same schema statements in one
// transaction per database.
//
// The upgrade's statements live inside it, so they are read off SQLite
// itself: a scratch copy is upgraded by the program with every connection
// traced, and what was written is kept per database. The column-rule
// triggers are left out of that list: the layer renews them after each
// change, and SQLite's side drops them first and makes the final ones once.
#include "core/NowaInstalacja.h"
#include "figures/Figures.h"
#include "state/ProgramState.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Sqlite.h"
#include "support/StatementTrace.h"
#include "support/SyncCounter.h"
#include "support/Timing.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace bench {

namespace {

// The databases the upgrade changes, by the schema each is supplied with
// (the mailbox is a copy of the mailbox template).
struct OldDatabase {
    const char* path;
    const char* schema;
};
constexpr OldDatabase kOldDatabases[] = {
    {"\\bazy\\terminale.mdb", "terminale"},
    {"\\Monitor\\klucze.mdb", "konfig"},
    {"\\bazy\\zdarzenia.mdb", "zdarzenia"},
};

// What SQLite runs on one database.
struct Replay {
    QString path;               // relative to the installation
    QStringList dropRules;      // the rule triggers of the old layout
    QStringList statements;     // the upgrade's own, in order
    QStringList createRules;    // the rule triggers of the new layout
};

bool isRuleTrigger(const QString& sql)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(CREATE|DROP)\\s+TRIGGER\\s+(IF\\s+(NOT\\s+)?EXISTS\\s+)?[\"\\[`]?kav_"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).hasMatch();
}

bool setsSchemaVersion(const QString& sql)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*PRAGMA\\s+schema_version\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).hasMatch();
}

QString at(const QString& folder, const char* path)
{
    return inInstallation(folder, QString::fromLatin1(path));
}

void makeOldLayout(const QString& folder)
{
    QDir().mkpath(folder + QStringLiteral("/bazy"));
    QDir().mkpath(folder + QStringLiteral("/Monitor"));
    for (const OldDatabase& db : kOldDatabases)
        UtworzBazeZeSchematu(at(folder, db.path), QString::fromLatin1(db.schema));
}

QStringList column(const QString& path, const QString& query)
{
    sqlite::Database db(path);
    sqlite::Statement rows(db.get(), query);
    QStringList values;
    while (rows.step())
        values.append(sqlite::columnValue(rows.get(), 0).toString());
    return values;
}

QStringList ruleTriggers(const QString& path)
{
    return column(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' "
                                       "AND name LIKE 'kav\\_%' ESCAPE '\\' ORDER BY name"));
}

QStringList schemaOf(const QString& path)
{
    return column(path, QStringLiteral("SELECT type || ' ' || name || ': ' || coalesce(sql, '') FROM sqlite_master "
                                       "ORDER BY type, name"));
}

QStringList tracedFor(const StatementTrace& trace, const QString& path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    for (auto it = trace.byFile().cbegin(); it != trace.byFile().cend(); ++it) {
        if (QFileInfo(it.key()).canonicalFilePath() == wanted)
            return it.value();
    }
    return {};
}

// Upgrades a copy of the old layout with the program, traced.
QList<Replay> traceUpgrade(const QString& oldLayout, const QString& scratch)
{
    copyInstallation(oldLayout, scratch);
    QList<Replay> replays;
    for (const OldDatabase& db : kOldDatabases) {
        Replay replay{QString::fromLatin1(db.path), {}, {}, {}};
        for (const QString& trigger : ruleTriggers(at(scratch, db.path)))
            replay.dropRules.append(QStringLiteral("DROP TRIGGER \"%1\"").arg(trigger));
        replays.append(replay);
    }
    {
        StatementTrace trace;
        upgradeInstallation(scratch);
        for (Replay& replay : replays) {
            for (const QString& sql : tracedFor(trace, inInstallation(scratch, replay.path))) {
                if (!isRuleTrigger(sql))
                    replay.statements.append(sql);
            }
        }
    }
    for (Replay& replay : replays)
        replay.createRules = column(inInstallation(scratch, replay.path),
                                    QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name"));
    return replays;
}

// The layer writes a declared type into the schema's text and then moves the
// schema's version on by one; so does the replay, from the version it finds.
void nextSchemaVersion(sqlite::Database& db)
{
    const qlonglong version = db.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    db.execute(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
}

// Runs the replays on the installation in `folder`; returns the statements
// that failed (the upgrade passes over failures, and so does this).
int replay(const QString& folder, const QList<Replay>& replays)
{
    int failed = 0;
    for (const Replay& r : replays) {
        sqlite::Database db(inInstallation(folder, r.path));
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 0, static_cast<int*>(nullptr));
        db.execute(QStringLiteral("BEGIN"));
        for (const QString& sql : r.dropRules)
            db.execute(sql);
        for (const QString& sql : r.statements) {
            if (setsSchemaVersion(sql))
                nextSchemaVersion(db);
            else if (sqlite3_exec(db.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                ++failed;
        }
        for (const QString& sql : r.createRules)
            db.execute(sql);
        db.execute(QStringLiteral("COMMIT"));
    }
    return failed;
}

// Whether the replay leaves the schema the program's upgrade leaves.
QStringList differences(const QString& upgraded, const QString& replayed)
{
    QStringList differing;
    for (const OldDatabase& db : kOldDatabases) {
        if (schemaOf(at(upgraded, db.path)) != schemaOf(at(replayed, db.path)))
            differing.append(QString::fromLatin1(db.path));
    }
    return differing;
}

qsizetype statementCount(const QList<Replay>& replays)
{
    qsizetype count = 0;
    for (const Replay& r : replays)
        count += r.dropRules.size() + r.statements.size() + r.createRules.size();
    return count;
}

}  // namespace

void measureSchemaUpgrade(const Settings& settings)
{
    const QString folder = workFolder(settings.dataFolder, QStringLiteral("upgrade"));
    const QString oldLayout = folder + QStringLiteral("/old-layout");
    const QString scratch = folder + QStringLiteral("/traced");
    const QString run = folder + QStringLiteral("/run");
    makeOldLayout(oldLayout);
    const QList<Replay> replays = traceUpgrade(oldLayout, scratch);

    copyInstallation(oldLayout, run);
    const int failed = replay(run, replays);
    if (const QStringList differing = differences(scratch, run); !differing.isEmpty())
        report(kNote, QStringLiteral("upgrade: SQLite's replay leaves another schema than the program in %1")
                          .arg(differing.join(u", ")));

    SyncCounter counter;
    long programSyncs = 0;
    long sqliteSyncs = 0;
    const auto counted = [&counter](long& syncs, const std::function<void()>& work) {
        const long before = counter.syncs();
        work();
        syncs = counter.syncs() - before;
    };
    // Whatever the program keeps open between statements is closed before
    // the files under it are replaced.
    const auto freshCopy = [&] {
        resetProgramState();
        copyInstallation(oldLayout, run);
    };
    const Medians medians = alternatingMedians(
        settings.runs, {freshCopy, [&] { counted(programSyncs, [&] { upgradeInstallation(run); }); }},
        {freshCopy, [&] { counted(sqliteSyncs, [&] { replay(run, replays); }); }});
    report(kHere, medians.a);
    report(kHereRemark, QStringLiteral("%1 syncs").arg(programSyncs));
    report(kBase, medians.b);
    report(kBaseRemark, QStringLiteral("%1 statements, %2 syncs").arg(statementCount(replays)).arg(sqliteSyncs));
    if (failed > 0)
        report(kNote, QStringLiteral("upgrade: %1 of the traced statements failed when SQLite ran them again").arg(failed));
}

}  // namespace bench
