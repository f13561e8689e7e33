/*
 * Turns declared column types into SQLite triggers and keeps those in the database equal to them.
 * sync() builds the wanted triggers from the table columns, reads the stored ones from
 * sqlite_master, and compares the two maps by name and by SQL text. What differs is dropped and
 * created again, and counters still empty are then numbered. drop() takes triggers away ahead of a
 * schema change, and a later sync() puts them back. The refusal text is shared by the length
 * triggers and isTooLongMessage(), which knows a refusal by its first words.
 */
#include "db/ColumnRules.h"

#include "db/ColumnType.h"
#include "db/SqlText.h"
#include "db/Statement.h"

#include <QList>
#include <QMap>
#include <QRegularExpression>

#include <optional>

namespace platform::db::columnrules {

namespace {

using sqltext::quoteName;
using sqltext::quoteText;

// Part of each length trigger's SQL, so a change of wording makes sync() rewrite those triggers in
// a database. The column's name is added after it, never before, or isTooLongMessage() would miss
// the refusal.
const QString kTooLong = QStringLiteral(
    "The field is too small to accept the amount of data you attempted to add. "
    "Try inserting or pasting less data.");

struct Column {
    QString name;
    QString declaredType;
};

// A trigger the schema calls for. SQLite keeps the text of a CREATE TRIGGER as written, which lets
// sync() compare `sql` directly with the stored text.
struct Trigger {
    QString name;
    QString sql;
    QString table;
    QStringList counters;  // counter columns it numbers
};

// Gives 50 for "varchar(50)", but none for "VARCHAR" (no length), "DECIMAL(10,2)" (not a single
// number) or "INTEGER(4)" (not a text word). The word list is in capitals, hence toUpper().
std::optional<int> declaredLength(const QString& declaredType)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\w+)\\s*\\(\\s*(\\d+)\\s*\\)"));
    const QRegularExpressionMatch match = pattern.match(declaredType);
    if (!match.hasMatch() || !columntype::isLengthWord(match.captured(1).toUpper()))
        return std::nullopt;
    return match.captured(2).toInt();
}

// Only the first word counts: "IDENTITY(1,1)" is a counter, "INTEGER AUTOINCREMENT" is not.
bool isCounter(const QString& declaredType)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\w+)\\b"));
    const QRegularExpressionMatch match = pattern.match(declaredType);
    return match.hasMatch() && columntype::isCounterWord(match.captured(1).toUpper());
}

// Every table's columns with their declared types, by table name.
QMap<QString, QList<Column>> readTables(sqlite3* db)
{
    QMap<QString, QList<Column>> tables;
    // The underscore is escaped because LIKE takes a bare one for any character; the engine's own
    // sqlite_ tables are left out. Ordering by cid keeps the columns in table order, so the same
    // schema yields the same trigger text each time.
    Statement query(db, QStringLiteral(
        "SELECT m.name, p.name, p.type FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY m.name, p.cid"));
    while (query.step())
        tables[query.column(0).toString()].append({query.column(1).toString(), query.column(2).toString()});
    return tables;
}

// The trigger texts are joined piece by piece: names and messages are quoted
// whole and never scanned again, so no name (one holding "%1" or a quote,
// say) can change the text around it.

QList<Trigger> lengthTriggers(const QString& table, const QList<Column>& columns)
{
    QString checks;
    QStringList checkedColumns;
    for (const Column& column : columns) {
        const std::optional<int> length = declaredLength(column.declaredType);
        if (!length)
            continue;
        const QString message = kTooLong + QStringLiteral(" (") + table + u'.' + column.name + u')';
        // For a length of 50, a value of 50 characters passes and one of 51 aborts the statement.
        // The length of NULL is NULL, which is not greater than anything, so an empty field
        // passes.
        checks += QStringLiteral(" WHEN length(NEW.") + quoteName(column.name) + QStringLiteral(") > ")
                  + QString::number(*length) + QStringLiteral(" THEN RAISE(ABORT, ") + quoteText(message) + u')';
        checkedColumns.append(quoteName(column.name));
    }
    // A CASE without a WHEN is a syntax error, so a table with no sized column gets no length
    // triggers.
    if (checks.isEmpty())
        return {};
    const QString body = QStringLiteral(" ON ") + quoteName(table) + QStringLiteral(" BEGIN SELECT CASE") + checks
                         + QStringLiteral(" END; END");
    const QString insertName = QStringLiteral("kav_len_ins_") + table;
    const QString updateName = QStringLiteral("kav_len_upd_") + table;
    // Both triggers share one body. The update trigger fires only when a statement sets one of the
    // sized columns, so an overlong value stored earlier doesn't block changes to the unsized
    // ones.
    return {
        {insertName, QStringLiteral("CREATE TRIGGER ") + quoteName(insertName) + QStringLiteral(" BEFORE INSERT") + body,
         table, {}},
        {updateName,
         QStringLiteral("CREATE TRIGGER ") + quoteName(updateName) + QStringLiteral(" BEFORE UPDATE OF ")
             + checkedColumns.join(QStringLiteral(", ")) + body,
         table, {}},
    };
}

std::optional<Trigger> counterTrigger(const QString& table, const QList<Column>& columns)
{
    QString updates;
    QStringList counters;
    const QString quotedTable = quoteName(table);
    for (const Column& column : columns) {
        if (!isCounter(column.declaredType))
            continue;
        const QString name = quoteName(column.name);
        // With 1, 2 and 5 stored, a new row gets 6; in a table without numbers coalesce makes the
        // first one 1. IS NULL leaves a number given in the INSERT alone. As the highest present
        // value decides, the number of a deleted last row is given out again.
        updates += QStringLiteral(" UPDATE ") + quotedTable + QStringLiteral(" SET ") + name
                   + QStringLiteral(" = (SELECT coalesce(max(") + name + QStringLiteral("), 0) + 1 FROM ") + quotedTable
                   + QStringLiteral(") WHERE rowid = NEW.rowid AND ") + name + QStringLiteral(" IS NULL;");
        counters.append(column.name);
    }
    if (counters.isEmpty())
        return std::nullopt;
    const QString name = QStringLiteral("kav_counter_") + table;
    // It must run after the insert: the update finds the new row by its rowid, and before the
    // insert there is no such row to change.
    return Trigger{name,
                   QStringLiteral("CREATE TRIGGER ") + quoteName(name) + QStringLiteral(" AFTER INSERT ON ") + quotedTable
                       + QStringLiteral(" BEGIN") + updates + QStringLiteral(" END"),
                   table, counters};
}

// The triggers the schema asks for, by lower-case name.
QMap<QString, Trigger> expectedTriggers(sqlite3* db)
{
    // SQLite treats names that differ only in letter case as the same trigger, so the keys here
    // and in existingTriggers() are lowered alike to meet.
    QMap<QString, Trigger> triggers;
    const QMap<QString, QList<Column>> tables = readTables(db);
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        for (const Trigger& trigger : lengthTriggers(it.key(), it.value()))
            triggers.insert(trigger.name.toLower(), trigger);
        if (const auto trigger = counterTrigger(it.key(), it.value()))
            triggers.insert(trigger->name.toLower(), *trigger);
    }
    return triggers;
}

struct ExistingTrigger {
    QString name;
    QString sql;
    QString table;
};

// The rule triggers in the database, by lower-case name.
QMap<QString, ExistingTrigger> existingTriggers(sqlite3* db)
{
    QMap<QString, ExistingTrigger> triggers;
    // The prefix alone marks a trigger as one of these rules: sync() drops any trigger so named
    // that the schema doesn't ask for, so nothing else may use "kav_" for its triggers.
    Statement query(db, QStringLiteral("SELECT name, sql, tbl_name FROM sqlite_master WHERE type = 'trigger' "
                                       "AND name LIKE 'kav\\_%' ESCAPE '\\'"));
    while (query.step()) {
        const QString name = query.column(0).toString();
        triggers.insert(name.toLower(), {name, query.column(1).toString(), query.column(2).toString()});
    }
    return triggers;
}

// Gives each row whose counter is empty the next number, in row order (the
// original engine numbers existing rows when a counter column is added).
void numberEmptyCounters(sqlite3* db, const Trigger& trigger)
{
    const QString table = quoteName(trigger.table);
    for (const QString& counter : trigger.counters) {
        const QString column = quoteName(counter);
        // The rowids are gathered before the first update, so the query isn't walking rows while
        // they are being changed.
        QList<qlonglong> rowids;
        Statement empty(db, QStringLiteral("SELECT rowid FROM ") + table + QStringLiteral(" WHERE ") + column
                                + QStringLiteral(" IS NULL ORDER BY rowid"));
        while (empty.step())
            rowids.append(empty.column(0).toLongLong());
        if (rowids.isEmpty())
            continue;
        Statement highest(db, QStringLiteral("SELECT coalesce(max(") + column + QStringLiteral("), 0) FROM ") + table);
        // An aggregate without GROUP BY returns one row even for an empty table, so the result of
        // step() needs no check. With 7 as the highest, two empty rows get 8 and 9.
        highest.step();
        qlonglong next = highest.column(0).toLongLong() + 1;
        Statement update(db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column
                                 + QStringLiteral(" = ? WHERE rowid = ?"));
        for (const qlonglong rowid : rowids) {
            update.bind({next++, rowid});
            update.run();
            update.reset();
        }
    }
}

}  // namespace

void sync(sqlite3* db)
{
    const QMap<QString, Trigger> expected = expectedTriggers(db);
    const QMap<QString, ExistingTrigger> existing = existingTriggers(db);

    QStringList stale;
    // A trigger whose text has changed lands in both lists: here to be dropped under its stored
    // name, below to be created anew.
    for (auto it = existing.cbegin(); it != existing.cend(); ++it) {
        if (!expected.contains(it.key()) || expected[it.key()].sql != it->sql)
            stale.append(it->name);
    }
    QList<Trigger> missing;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!existing.contains(it.key()) || existing[it.key()].sql != it->sql)
            missing.append(*it);
    }
    if (stale.isEmpty() && missing.isEmpty())
        return;

    inSavepoint(db, QStringLiteral("kav_rules"), [&] {
        // Drops come first, since creating a trigger whose name is still taken fails.
        for (const QString& name : stale)
            executePlain(db, QStringLiteral("DROP TRIGGER ") + quoteName(name));
        for (const Trigger& trigger : missing) {
            executePlain(db, trigger.sql);
            // The new trigger acts on later inserts only, so rows already there are numbered here.
            // Length triggers carry no counters, and for them this does nothing.
            numberEmptyCounters(db, trigger);
        }
    });
}

void drop(sqlite3* db, const QString& table)
{
    // The whole list is read before the first DROP, so the schema doesn't change under the query.
    // SQLite's table names ignore letter case, and so does the comparison.
    for (const ExistingTrigger& trigger : existingTriggers(db)) {
        if (table.isEmpty() || trigger.table.compare(table, Qt::CaseInsensitive) == 0)
            executePlain(db, QStringLiteral("DROP TRIGGER ") + quoteName(trigger.name));
    }
}

bool isTooLongMessage(const QString& message)
{
    return message.startsWith(kTooLong);
}

}  // namespace platform::db::columnrules
