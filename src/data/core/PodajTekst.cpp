/*
 * Loads the program's text table from its resource once and answers lookups by id and language.
 * PodajTekst takes the language base from the options at each call and passes it with the shared
 * table to lookUp, which works on its arguments alone, as parse does.
 */
#include "core/PodajTekst.h"

#include "state/Opcje.h"

#include <QFile>

#include <limits>

namespace TextTable {

namespace {

// One pass from left to right keeps an escaped backslash apart from a following "n": two
// backslashes and "n" give a backslash and "n", not a line break. Unknown escapes and a lone
// backslash at the end stay as written.
QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == u'n') { out += u'\n'; ++i; continue; }
            if (next == u'\\') { out += u'\\'; ++i; continue; }
        }
        out += c;
    }
    return out;
}

QHash<int, QString> loadResource()
{
    QFile file(QString::fromLatin1(kResourcePath));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Text table %s can't be opened; every text will be empty", kResourcePath);
        return {};
    }
    QStringList errors;
    QHash<int, QString> table = parse(QString::fromUtf8(file.readAll()), &errors);
    for (const QString& e : errors)
        qWarning("Text table: %s", qPrintable(e));
    return table;
}

}  // namespace

QHash<int, QString> parse(QStringView content, QStringList* errors)
{
    QHash<int, QString> table;
    int lineNumber = 0;
    for (QStringView line : content.split(u'\n')) {
        // Counted before lines are skipped, so that the numbers in the messages match the file.
        ++lineNumber;
        if (line.endsWith(u'\r'))   // a checkout with CR LF line ends
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        const int id = tab > 0 ? line.first(tab).toInt(&ok) : 0;
        if (!ok || id <= 0) {
            if (errors)
                *errors << QStringLiteral("line %1: no id and TAB").arg(lineNumber);
            continue;
        }
        // The first text of an id wins; later ones are only reported.
        if (table.contains(id)) {
            if (errors)
                *errors << QStringLiteral("line %1: id %2 repeated").arg(lineNumber).arg(id);
            continue;
        }
        table.insert(id, unescape(line.sliced(tab + 1)));
    }
    return table;
}

const QHash<int, QString>& all()
{
    // Initialised on the first call only, so a failed load leaves the table empty until the
    // process ends.
    static const QHash<int, QString> table = loadResource();
    return table;
}

bool isLanguageBase(int base)
{
    return base == kPolishBase || base == kEnglishBase || base == kGermanBase;
}

QString lookUp(const QHash<int, QString>& table, int id, int languageBase)
{
    if (id >= kFirstSharedId)
        return table.value(id);
    // Added wide: an id and a base from anywhere must not overflow.
    const qint64 absolute = qint64(id) + languageBase;
    if (absolute >= std::numeric_limits<int>::min() && absolute <= std::numeric_limits<int>::max()) {
        // constFind tells a missing text from an empty one: an entry stored empty is returned as
        // it is, without the Polish fallback.
        const auto found = table.constFind(int(absolute));
        if (found != table.cend())
            return *found;
    }
    // Id 25 with base 2000 looks for 2025, then 1025. The upper bound keeps the fallback inside
    // the Polish block; 1500 would otherwise reach 2500, an English id.
    if (id >= 1 && id < kPolishBase)    // a relative id: the Polish text stands in
        return table.value(id + kPolishBase);
    return {};
}

}  // namespace TextTable

QString PodajTekst(int id)
{
    return TextTable::lookUp(TextTable::all(), id, opcje().BazaJezyka);
}
