#include "db/ColumnRules.h"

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

const QString kTooLong = QStringLiteral(
    "The field is too small to accept the amount of data you attempted to add. "
    "Try inserting or pasting less data.");

struct Column {
    QString name;
    QString declaredType;
};

struct Trigger {
    QString name;
    QString sql;
    QString table;
    QStringList counters;  // counter columns it numbers
};

std::optional<int> declaredLength(const QString& declaredType)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(N?VARCHAR|N?CHAR|CHARACTER|TEXT|STRING|ALPHANUMERIC)\\s*\\(\\s*(\\d+)\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(declaredType);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(2).toInt();
}

bool isCounter(const QString& declaredType)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(COUNTER|AUTOINCREMENT|IDENTITY)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(declaredType).hasMatch();
}

// Every table's columns with their declared types, by table name.
QMap<QString, QList<Column>> readTables(sqlite3* db)
{
    QMap<QString, QList<Column>> tables;
    Statement query(db, QStringLiteral(
        "SELECT m.name, p.name, p.type FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY m.name, p.cid"));
    while (query.step())
        tables[query.column(0).toString()].append({query.column(1).toString(), query.column(2).toString()});
    return tables;
}

QList<Trigger> lengthTriggers(const QString& table, const QList<Column>& columns)
{
    QString checks;
    QStringList checkedColumns;
    for (const Column& column : columns) {
        const std::optional<int> length = declaredLength(column.declaredType);
        if (!length)
            continue;
        const QString message = kTooLong + QStringLiteral(" (%1.%2)").arg(table, column.name);
        checks += QStringLiteral(" WHEN length(NEW.%1) > %2 THEN RAISE(ABORT, %3)")
                      .arg(quoteName(column.name))
                      .arg(*length)
                      .arg(quoteText(message));
        checkedColumns.append(quoteName(column.name));
    }
    if (checks.isEmpty())
        return {};
    const QString body = QStringLiteral(" ON %1 BEGIN SELECT CASE%2 END; END").arg(quoteName(table), checks);
    const QString insertName = QStringLiteral("kav_len_ins_") + table;
    const QString updateName = QStringLiteral("kav_len_upd_") + table;
    return {
        {insertName, QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT").arg(quoteName(insertName)) + body, table, {}},
        {updateName,
         QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2").arg(quoteName(updateName), checkedColumns.join(", "))
             + body,
         table,
         {}},
    };
}

std::optional<Trigger> counterTrigger(const QString& table, const QList<Column>& columns)
{
    QString updates;
    QStringList counters;
    for (const Column& column : columns) {
        if (!isCounter(column.declaredType))
            continue;
        const QString name = quoteName(column.name);
        updates += QStringLiteral(" UPDATE %1 SET %2 = (SELECT coalesce(max(%2), 0) + 1 FROM %1) "
                                  "WHERE rowid = NEW.rowid AND %2 IS NULL;")
                       .arg(quoteName(table), name);
        counters.append(column.name);
    }
    if (counters.isEmpty())
        return std::nullopt;
    const QString name = QStringLiteral("kav_counter_") + table;
    return Trigger{name,
                   QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN%3 END")
                       .arg(quoteName(name), quoteName(table), updates),
                   table, counters};
}

// The triggers the schema asks for, by lower-case name.
QMap<QString, Trigger> expectedTriggers(sqlite3* db)
{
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
        QList<qlonglong> rowids;
        Statement empty(db, QStringLiteral("SELECT rowid FROM %1 WHERE %2 IS NULL ORDER BY rowid").arg(table, column));
        while (empty.step())
            rowids.append(empty.column(0).toLongLong());
        if (rowids.isEmpty())
            continue;
        Statement highest(db, QStringLiteral("SELECT coalesce(max(%2), 0) FROM %1").arg(table, column));
        highest.step();
        qlonglong next = highest.column(0).toLongLong() + 1;
        for (const qlonglong rowid : rowids) {
            Statement update(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, column));
            update.bind({next++, rowid});
            update.run();
        }
    }
}

}  // namespace

void sync(sqlite3* db)
{
    const QMap<QString, Trigger> expected = expectedTriggers(db);
    const QMap<QString, ExistingTrigger> existing = existingTriggers(db);

    QStringList stale;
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
        for (const QString& name : stale)
            executePlain(db, QStringLiteral("DROP TRIGGER %1").arg(quoteName(name)));
        for (const Trigger& trigger : missing) {
            executePlain(db, trigger.sql);
            numberEmptyCounters(db, trigger);
        }
    });
}

void drop(sqlite3* db, const QString& table)
{
    for (const ExistingTrigger& trigger : existingTriggers(db)) {
        if (table.isEmpty() || trigger.table.compare(table, Qt::CaseInsensitive) == 0)
            executePlain(db, QStringLiteral("DROP TRIGGER %1").arg(quoteName(trigger.name)));
    }
}

bool isTooLongMessage(const QString& message)
{
    return message.startsWith(kTooLong);
}

}  // namespace platform::db::columnrules
