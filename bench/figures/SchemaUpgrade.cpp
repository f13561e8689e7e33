// The first upgrade of an old installation: the databases it was supplied
// with, empty, and the same databases holding a full-size installation's
// rows; the program's upgrade against SQLite running the same schema
// statements in one transaction per database.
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
    {"\\monitor\\klucze.mdb", "konfig"},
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
    QDir().mkpath(folder + QStringLiteral("/monitor"));
    for (const OldDatabase& db : kOldDatabases)
        UtworzBazeZeSchematu(at(folder, db.path), QString::fromLatin1(db.schema));
}

QStringList column(sqlite::Database& db, const QString& query)
{
    sqlite::Statement rows(db.get(), query);
    QStringList values;
    while (rows.step())
        values.append(sqlite::columnValue(rows.get(), 0).toString());
    return values;
}

QStringList column(const QString& path, const QString& query)
{
    sqlite::Database db(path);
    return column(db, query);
}

// The columns of `table` in the schema `schema` of `db` with their declared
// types, by name in lower case.
QMap<QString, QString> columnTypes(sqlite::Database& db, const QString& schema, const QString& table)
{
    sqlite::Statement columns(db.get(), QStringLiteral("SELECT name, type FROM pragma_table_info(?1, ?2)"));
    sqlite::bindPlain(columns.get(), 1, table);
    sqlite::bindPlain(columns.get(), 2, schema);
    QMap<QString, QString> types;
    while (columns.step())
        types.insert(sqlite::columnValue(columns.get(), 0).toString().toLower(),
                     sqlite::columnValue(columns.get(), 1).toString());
    return types;
}

// A column of the old layout as copied into it: a text cut to the length
// the old layout allows.
QString copiedColumn(const QString& name, const QString& declaredType)
{
    static const QRegularExpression length(QStringLiteral("^\\s*CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = length.match(declaredType);
    const QString quoted = u'"' + name + u'"';
    return match.hasMatch() ? QStringLiteral("substr(%1, 1, %2)").arg(quoted, match.captured(1)) : quoted;
}

// Fills the old-layout database `target` with the rows of the same tables of
// `source` (a database of the current layout): the columns both have, each
// table that holds rows there replacing the template's own. A source not
// made yet (the mailbox, made by the first start) leaves the template.
void copyRows(const QString& target, const QString& source)
{
    if (!QFileInfo::exists(source))
        return;
    sqlite::Database db(target);
    {
        sqlite::Statement attach(db.get(), QStringLiteral("ATTACH DATABASE ?1 AS source"));
        sqlite::bindPlain(attach.get(), 1, source);
        attach.step();
    }
    db.execute(QStringLiteral("BEGIN"));
    const QStringList tables = column(db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                                         "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    for (const QString& table : tables) {
        const QMap<QString, QString> old = columnTypes(db, QStringLiteral("main"), table);
        const QMap<QString, QString> current = columnTypes(db, QStringLiteral("source"), table);
        QStringList names;
        QStringList values;
        for (auto it = old.cbegin(); it != old.cend(); ++it) {
            if (current.contains(it.key())) {
                names.append(u'"' + it.key() + u'"');
                values.append(copiedColumn(it.key(), it.value()));
            }
        }
        const QString quoted = u'"' + table + u'"';
        if (names.isEmpty() || db.scalar(QStringLiteral("SELECT count(*) FROM source.%1").arg(quoted)).toLongLong() == 0)
            continue;
        db.execute(QStringLiteral("DELETE FROM main.%1").arg(quoted));
        db.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM source.%1")
                       .arg(quoted, names.join(u", "), values.join(u", ")));
    }
    db.execute(QStringLiteral("COMMIT"));
    db.execute(QStringLiteral("DETACH DATABASE source"));
}

// The old layout holding the rows of the installation in `installation`.
void makeFilledOldLayout(const QString& folder, const QString& installation)
{
    makeOldLayout(folder);
    for (const OldDatabase& db : kOldDatabases)
        copyRows(at(folder, db.path), at(installation, db.path));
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

// The upgrade of the old layout `makeOld` makes, in the work folder `name`.
void measureUpgrade(const Settings& settings, const QString& name, const std::function<void(const QString&)>& makeOld)
{
    const QString folder = workFolder(settings.dataFolder, name);
    const QString oldLayout = folder + QStringLiteral("/old-layout");
    const QString scratch = folder + QStringLiteral("/traced");
    const QString run = folder + QStringLiteral("/run");
    makeOld(oldLayout);
    const QList<Replay> replays = traceUpgrade(oldLayout, scratch);

    copyInstallation(oldLayout, run);
    const int failed = replay(run, replays);
    if (const QStringList differing = differences(scratch, run); !differing.isEmpty())
        report(kNote, QStringLiteral("%1: SQLite's replay leaves another schema than the program in %2")
                          .arg(name, differing.join(u", ")));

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
        report(kNote, QStringLiteral("%1: %2 of the traced statements failed when SQLite ran them again")
                          .arg(name)
                          .arg(failed));
}

}  // namespace

void measureSchemaUpgrade(const Settings& settings)
{
    measureUpgrade(settings, QStringLiteral("upgrade"), makeOldLayout);
}

void measureFullSizeUpgrade(const Settings& settings)
{
    const QString full = cachedInstallation(settings.dataFolder, settings.seed, Sizes::full());
    measureUpgrade(settings, QStringLiteral("upgrade-full"),
                   [&full](const QString& folder) { makeFilledOldLayout(folder, full); });
}

}  // namespace bench
