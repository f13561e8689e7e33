// The statement scanner: words at the outermost level and comments dropped,
// with quoted texts, quoted names and comments that look like code.
#include "db/SqlText.h"

#include <gtest/gtest.h>

namespace sqltext = platform::db::sqltext;

namespace {

// Drops the positions so that a case can be compared as a plain list of texts. The words come back
// in upper case, as "select a" giving SELECT and A shows.
QStringList wordsOf(const QString& sql)
{
    QStringList words;
    for (const sqltext::Word& word : sqltext::topLevelWords(sql))
        words.append(word.text);
    return words;
}

TEST(SqlText, TopLevelWordsSkipQuotesCommentsAndParentheses)
{
    // The doubled quote in 'it''s' does not end the text, so x is still found after it, while an
    // unclosed quote swallows the rest. A word before a parenthesis, such as count, stays; those
    // inside go.
    const struct {
        const char* sql;
        QStringList words;
    } cases[] = {
        {"select a from t", {"SELECT", "A", "FROM", "T"}},
        {"SELECT 'from x' FROM \"group\" WHERE [union all] = `d`", {"SELECT", "FROM", "WHERE"}},
        {"SELECT 'it''s' , x", {"SELECT", "X"}},
        {"SELECT -- distinct\n a /* union */ FROM t", {"SELECT", "A", "FROM", "T"}},
        {"SELECT count(DISTINCT a) FROM (SELECT a FROM t)", {"SELECT", "COUNT", "FROM"}},
        {"SELECT 'unclosed FROM t", {"SELECT"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wordsOf(QString::fromUtf8(c.sql)), c.words) << c.sql;
}

TEST(SqlText, WordEndsPointIntoTheText)
{
    const QString sql = QStringLiteral("  SELECT x");
    const QList<sqltext::Word> words = sqltext::topLevelWords(sql);
    ASSERT_EQ(words.size(), 2);
    // The end is an offset into the whole text, just past the word: two blanks and six letters
    // give 8.
    EXPECT_EQ(sql.left(words[0].end), "  SELECT");
    EXPECT_EQ(sqltext::firstKeyword(QStringLiteral("/* x */ insert into t")), "INSERT");
}

TEST(SqlText, WithoutCommentsKeepsQuotedTextsAndLineEnds)
{
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"a -- b, c\nd", "a \nd"},
        {"a/* b, c */d", "a d"},
        {"'-- kept' \"/* kept */\" [a--b]", "'-- kept' \"/* kept */\" [a--b]"},
        {"a -- to the end", "a "},
        {"a /* unclosed", "a  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqltext::withoutComments(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

}  // namespace
