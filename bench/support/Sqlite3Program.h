#pragma once

// The sqlite3 program as a figure's comparison: a statement of the program
// run by it with the same values bound, its rows written where the figure
// says.

#include "tables/Dane.h"

#include <QByteArray>
#include <QString>

namespace bench {

// The script the sqlite3 program reads: the values bound by position, the
// dot-commands of `output` (e.g. ".output /dev/null"), the statement.
QByteArray sqlite3Script(const SqlZWartosciami& statement, const QString& output);

// Runs the sqlite3 program read-only on `database` with `script`; throws
// when it can't be started or fails.
void runSqlite3(const QString& database, const QByteArray& script);
// The same, and the largest resident set the sqlite3 program had, in bytes,
// as it reads it itself at the end (its VmHWM): a child's peak as the system
// counts it for the parent includes the parent's pages it was forked with.
qint64 peakOfSqlite3(const QString& database, const QByteArray& script);

}  // namespace bench
