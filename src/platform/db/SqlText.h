#pragma once

#include <QString>
#include <QStringList>

namespace platform::db::sqltext {

// A word of a statement outside strings, quoted names, comments and
// parentheses, upper-cased, with where it ends in the text.
struct Word {
    QString text;
    qsizetype end = 0;
};

// The words of a statement at the outermost level, in order.
QList<Word> topLevelWords(const QString& sql);

// The first word of a statement ("SELECT", "ALTER", ...), upper-cased.
QString firstKeyword(const QString& sql);

// The table an "ALTER TABLE <name> ..." statement changes, unquoted; empty
// for another statement.
QString alteredTable(const QString& sql);

// The statement without its comments ("--" to the end of the line and
// "/* ... */"); quoted texts and names are kept whole. A line comment's line
// end is kept.
QString withoutComments(const QString& sql);

// A name quoted for use in SQL ("Osoby" -> "\"Osoby\"").
QString quoteName(const QString& name);
// A text quoted as an SQL string literal.
QString quoteText(const QString& text);

}  // namespace platform::db::sqltext
