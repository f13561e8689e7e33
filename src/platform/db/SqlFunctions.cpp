/*
 * Teaches one SQLite connection to treat case and order by Unicode and Polish rules.
 * registerSqlFunctions() hands SQLite the callbacks, which turn UTF-8 arguments into QStrings, let
 * Qt do the work and give back UTF-8 or an integer. The matching and ordering themselves sit in
 * likeMatches() and comparePolish(), which know nothing of SQLite and can be called directly with
 * the same results as in a query.
 */
#include "db/SqlFunctions.h"

#include <QCollator>
#include <QLocale>

#include <sqlite3.h>

namespace platform::db {

namespace {

QString textArgument(sqlite3_value* value)
{
    // The text is asked for before its length: the call may convert a number to text, and the
    // length must be that of the converted bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with `utf8` on return.
    sqlite3_result_text64(context, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

template <QString (QString::*convert)() const &>
void changeCase(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        resultText(context, (textArgument(argv[0]).*convert)());
}

// like(pattern, text [, escape]), as "text LIKE pattern [ESCAPE escape]".
void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // A Null operand makes the result Null, neither true nor false.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    QChar escape;
    if (argc == 3) {
        const QString escapeText = textArgument(argv[2]);
        if (escapeText.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText[0];
    }
    sqlite3_result_int(context, likeMatches(textArgument(argv[0]), textArgument(argv[1]), escape) ? 1 : 0);
}

}  // namespace

bool likeMatches(const QString& pattern, const QString& text, QChar escape)
{
    const QString p = pattern.toCaseFolded();
    const QString s = text.toCaseFolded();
    const bool escapes = !escape.isNull();
    const QChar esc = escape.toCaseFolded();
    qsizetype pi = 0;
    qsizetype si = 0;
    // Only the last % matters. For "%ab" against "aab", the first "a" matches, "b" fails on the
    // second "a", so the run grows by one character and "ab" is tried again from there.
    qsizetype starP = -1;  // the last % seen, to go back to on a mismatch
    qsizetype starS = 0;
    while (si < s.size()) {
        if (pi < p.size()) {
            const QChar c = p[pi];
            // Tested before % and _, so that an escaped one is literal. An escape ending the
            // pattern has nothing to escape and counts as an ordinary character.
            if (escapes && c == esc && pi + 1 < p.size()) {
                if (p[pi + 1] == s[si]) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (c == u'%') {
                starP = pi++;
                starS = si;
                continue;
            } else if (c == u'_' || c == s[si]) {
                ++pi;
                ++si;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP + 1;
        si = ++starS;
    }
    // The text is used up, so what is left of the pattern may only be % signs, each matching an
    // empty run.
    while (pi < p.size() && p[pi] == u'%')
        ++pi;
    return pi == p.size();
}

int comparePolish(const QString& a, const QString& b)
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Polish, QLocale::Poland)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // "Kowal" and "kowal" tie here and are then ordered by code, so 0 comes back only for
    // identical texts.
    const int order = collator.compare(a, b);
    // Names the collator holds equal still get one fixed order.
    return order != 0 ? order : QString::compare(a, b);
}

namespace {

int polishCollation(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return comparePolish(QString::fromUtf8(static_cast<const char*>(a), lengthA),
                         QString::fromUtf8(static_cast<const char*>(b), lengthB));
}

}  // namespace

void registerSqlFunctions(sqlite3* db)
{
    sqlite3_create_collation_v2(db, "POLSKI", SQLITE_UTF8, nullptr, polishCollation, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, changeCase<&QString::toLower>, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, changeCase<&QString::toUpper>, nullptr, nullptr,
                               nullptr);
    // SQLite turns LIKE into a call with two arguments, or three with ESCAPE, and each count is
    // registered separately.
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, like, nullptr, nullptr, nullptr);
}

}  // namespace platform::db
