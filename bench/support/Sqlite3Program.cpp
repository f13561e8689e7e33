/*
 * Builds a script for the sqlite3 shell from a statement and its values, feeds it through standard
 * input and collects what the shell prints. Both public run functions share one helper, which
 * blocks until the shell exits and turns a nonzero exit code into an exception. The peak reading
 * appends its own command, so that it runs after the statement.
 */
#include "support/Sqlite3Program.h"

#include <QDate>
#include <QProcess>

#include <stdexcept>

namespace bench {

namespace {

// A value as the sqlite3 program's ".parameter set" takes it: an SQL literal.
QString literal(const QVariant& value)
{
    // Numbers go in bare; the rest is quoted, with inner quotes doubled: O'Neil becomes 'O''Neil'.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toString();
    case QMetaType::QDate:
        return QStringLiteral("'%1'").arg(value.toDate().toString(Qt::ISODate));
    default:
        return QStringLiteral("'%1'").arg(value.toString().replace(u'\'', QStringLiteral("''")));
    }
}

}  // namespace

QByteArray sqlite3Script(const SqlZWartosciami& statement, const QString& output)
{
    // Bailing out stops the shell at the first error, so that a failed statement shows in the exit
    // code.
    QString script = QStringLiteral(".bail on\n.parameter init\n");
    for (int i = 0; i < statement.wartosci.size(); ++i)
        script += QStringLiteral(".parameter set ?%1 \"%2\"\n").arg(i + 1).arg(literal(statement.wartosci[i]));
    script += output + u'\n' + statement.sql + QStringLiteral(";\n");
    return script.toUtf8();
}

namespace {

// Its standard output.
QByteArray sqlite3Output(const QString& database, const QByteArray& script)
{
    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), database});
    if (!sqlite3.waitForStarted())
        throw std::runtime_error("the sqlite3 program can't be started (scripts/packages.txt installs it)");
    sqlite3.write(script);
    // The shell reads until its input ends; left open, the wait below, which has no time limit,
    // would not return.
    sqlite3.closeWriteChannel();
    sqlite3.waitForFinished(-1);
    if (sqlite3.exitCode() != 0)
        throw std::runtime_error("sqlite3: " + sqlite3.readAllStandardError().toStdString());
    return sqlite3.readAllStandardOutput();
}

}  // namespace

void runSqlite3(const QString& database, const QByteArray& script)
{
    sqlite3Output(database, script);
}

qint64 peakOfSqlite3(const QString& database, const QByteArray& script)
{
    // The shell that .shell starts is the sqlite3 program's child.
    const QByteArray output = sqlite3Output(database, script + "\n.shell grep VmHWM /proc/$PPID/status\n");
    const qsizetype at = output.indexOf("VmHWM:");
    if (at < 0)
        throw std::runtime_error("sqlite3: its peak memory could not be read");
    // Skips the six characters of the label: "VmHWM:  5120 kB" gives 5120, returned as 5242880.
    return output.mid(at + 6).trimmed().split(' ').value(0).toLongLong() * 1024;  // in kB
}

}  // namespace bench
