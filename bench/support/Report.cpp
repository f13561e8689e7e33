/*
 * Writes keyed values to standard output as marked lines and splits such lines back into key and
 * value. The split is at the first blank, so a key must hold none, while a value may.
 */
#include "support/Report.h"

#include <cstdio>

namespace bench {

namespace {

const QString kMark = QStringLiteral("@ ");

}  // namespace

void report(const QString& key, const QString& value)
{
    std::printf("%s%s %s\n", qPrintable(kMark), qPrintable(key), qPrintable(value.simplified()));
    // Output to a pipe is buffered in blocks, so without the flush a stopped process would lose
    // lines already printed.
    std::fflush(stdout);
}

void report(const QString& key, double value)
{
    report(key, QString::number(value, 'g', 9));
}

std::optional<Reported> parseReported(const QString& line)
{
    if (!line.startsWith(kMark))
        return std::nullopt;
    // "@ here 12.5" gives the key "here" and the value "12.5".
    const QString rest = line.mid(kMark.size()).trimmed();
    const qsizetype blank = rest.indexOf(u' ');
    if (blank < 0)
        return Reported{rest, {}};
    return Reported{rest.left(blank), rest.mid(blank + 1)};
}

QString lastValue(const QList<Reported>& reported, const QString& key)
{
    for (auto it = reported.crbegin(); it != reported.crend(); ++it) {
        if (it->key == key)
            return it->value;
    }
    return {};
}

QStringList allValues(const QList<Reported>& reported, const QString& key)
{
    QStringList values;
    for (const Reported& r : reported) {
        if (r.key == key)
            values.append(r.value);
    }
    return values;
}

}  // namespace bench
