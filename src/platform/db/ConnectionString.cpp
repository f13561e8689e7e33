/*
 * Splits connection-string text into settings and writes settings back as text. parse() is the one
 * reader, which valueOf() runs afresh for each lookup; join() writes through quotedValue(). Both
 * sides must agree on quoting, or a value holding ';' would come back cut short.
 */
#include "db/ConnectionString.h"

#include <QStringList>

namespace platform::db::connectionstring {

namespace {

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// A quoted value from its opening quote at `i`; `i` ends past the closing one.
QString readQuoted(const QString& text, qsizetype& i)
{
    // The caller must have checked that `i` is on a quote. Without a closing quote the value runs
    // to the end of the text.
    const QChar quote = text[i++];
    QString value;
    while (i < text.size()) {
        if (text[i] != quote) {
            value += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == quote) {
            value += quote;
            i += 2;
            continue;
        }
        ++i;
        break;
    }
    return value;
}

}  // namespace

QList<Setting> parse(const QString& text)
{
    QList<Setting> settings;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        const qsizetype equals = text.indexOf(u'=', i);
        const qsizetype semicolon = text.indexOf(u';', i);
        // In "x;a=1" the ';' at 1 comes before the '=' at 3, so "x" is dropped and reading goes on
        // at 2.
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {  // a part without '='
            if (semicolon < 0)
                break;
            i = semicolon + 1;
            continue;
        }
        Setting setting{text.mid(i, equals - i).trimmed(), {}};
        i = equals + 1;
        while (i < size && text[i].isSpace())
            ++i;
        if (i < size && isQuote(text[i])) {
            setting.value = readQuoted(text, i);
            // Searched afresh, as `semicolon` may lie inside the quotes: in a="x;y";b=1 it is the
            // one after x.
            const qsizetype end = text.indexOf(u';', i);  // anything after the closing quote is passed over
            i = end < 0 ? size : end + 1;
        } else {
            const qsizetype end = semicolon < 0 ? size : semicolon;
            setting.value = text.mid(i, end - i).trimmed();
            i = end + 1;
        }
        if (!setting.key.isEmpty())
            settings.append(setting);
    }
    return settings;
}

QString quotedValue(const QString& value)
{
    // A quote further inside is harmless, since parse() looks for one only where a value starts:
    // a"b stays as it is, but a;"b becomes "a;""b".
    const bool safe = value.isEmpty()
                      || (!value.contains(u';') && !isQuote(value.front()) && !value.front().isSpace()
                          && !value.back().isSpace());
    if (safe)
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString join(const QList<Setting>& settings)
{
    QStringList parts;
    for (const Setting& setting : settings)
        parts.append(setting.key + u'=' + quotedValue(setting.value));
    return parts.join(u';');
}

QString valueOf(const QString& text, const QString& key)
{
    for (const Setting& setting : parse(text)) {
        // An empty result can also mean that the setting is there with an empty value.
        if (setting.key.compare(key, Qt::CaseInsensitive) == 0)
            return setting.value;
    }
    return {};
}

}  // namespace platform::db::connectionstring
