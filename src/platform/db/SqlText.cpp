#include "db/SqlText.h"

#include <QRegularExpression>

namespace platform::db::sqltext {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Index just past the quoted part opened at `i` (closed by `close`; a doubled
// closing character stands for itself).
qsizetype skipQuoted(const QString& sql, qsizetype i, QChar close)
{
    for (++i; i < sql.size(); ++i) {
        if (sql[i] == close) {
            if (i + 1 < sql.size() && sql[i + 1] == close && close != u']')
                ++i;
            else
                return i + 1;
        }
    }
    return sql.size();
}

// What starts at `i`: a quoted text or name, a comment ("--" up to its line
// end, which is not part of it; "/* ... */"), or else one character of code;
// and where it ends.
struct Span {
    enum Kind { Code, Quoted, Comment } kind;
    qsizetype end;
};

Span spanAt(const QString& sql, qsizetype i)
{
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"' || c == u'`')
        return {Span::Quoted, skipQuoted(sql, i, c)};
    if (c == u'[')
        return {Span::Quoted, skipQuoted(sql, i, u']')};
    if (c == u'-' && sql.mid(i, 2) == u"--") {
        const qsizetype end = sql.indexOf(u'\n', i);
        return {Span::Comment, end < 0 ? sql.size() : end};
    }
    if (c == u'/' && sql.mid(i, 2) == u"/*") {
        const qsizetype end = sql.indexOf(u"*/", i + 2);
        return {Span::Comment, end < 0 ? sql.size() : end + 2};
    }
    return {Span::Code, i + 1};
}

// Hands each word at the outermost level to `take` (its start and end), in
// order, while `take` returns true.
template <typename Take>
void takeTopLevelWords(const QString& sql, Take&& take)
{
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const Span span = spanAt(sql, i);
        const QChar c = sql[i];
        if (span.kind != Span::Code) {
            i = span.end;
        } else if (isWordChar(c)) {
            const qsizetype start = i;
            while (i < sql.size() && isWordChar(sql[i]))
                ++i;
            if (depth == 0 && !take(start, i))
                return;
        } else {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            ++i;
        }
    }
}

}  // namespace

QList<Word> topLevelWords(const QString& sql)
{
    QList<Word> words;
    takeTopLevelWords(sql, [&](qsizetype start, qsizetype end) {
        words.append({sql.mid(start, end - start).toUpper(), end});
        return true;
    });
    return words;
}

QString withoutComments(const QString& sql)
{
    QString result;
    result.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const Span span = spanAt(sql, i);
        if (span.kind != Span::Comment)
            result += sql.mid(i, span.end - i);
        else if (sql[i] == u'/')
            result += u' ';  // a block comment still parts the words around it
        i = span.end;
    }
    return result;
}

// Stops at the first word: this runs for every statement a connection executes.
QString firstKeyword(const QString& sql)
{
    QString keyword;
    takeTopLevelWords(sql, [&](qsizetype start, qsizetype end) {
        keyword = sql.mid(start, end - start).toUpper();
        return false;
    });
    return keyword;
}

QString alteredTable(const QString& sql)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(?:\"((?:[^\"]|\"\")+)\"|\\[([^\\]]+)\\]|`([^`]+)`|([^\\s\"\\[`]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(sql);
    if (!match.hasMatch())
        return {};
    if (match.hasCaptured(1))
        return match.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (match.hasCaptured(2))
        return match.captured(2);
    if (match.hasCaptured(3))
        return match.captured(3);
    return match.captured(4).section(u'.', -1);  // without a "main." in front
}

QString quoteName(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString quoteText(const QString& text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

}  // namespace platform::db::sqltext
