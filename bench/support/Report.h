#pragma once

// What a measuring process hands to the process that started it: one line on
// its standard output per value, as soon as it is known ("@ key value"), so
// that a figure stopped at its time limit still shows what it had measured.
// Other output of the program passes through untouched.

#include <QList>
#include <QString>

#include <optional>

namespace bench {

// The keys of a figure: its time and the time it is compared with, each
// with an optional remark shown beside it, notes shown below the table, and
// what made the two sides' results differ (the row then never meets its goal).
inline const QString kHere = QStringLiteral("here");
inline const QString kBase = QStringLiteral("base");
inline const QString kHereRemark = QStringLiteral("here-remark");
inline const QString kBaseRemark = QStringLiteral("base-remark");
inline const QString kNote = QStringLiteral("note");
inline const QString kDiffer = QStringLiteral("differ");

void report(const QString& key, const QString& value);
void report(const QString& key, double value);

struct Reported {
    QString key;
    QString value;
};
// A reported line read back; nothing for any other line.
std::optional<Reported> parseReported(const QString& line);

// The last value reported under `key` (empty when none).
QString lastValue(const QList<Reported>& reported, const QString& key);
QStringList allValues(const QList<Reported>& reported, const QString& key);

}  // namespace bench
