/*
 * Checks how a text id becomes a text in the current language, how the text table is parsed, and
 * whether the compiled-in table is consistent. The language option holds a base (1000, 2000 or
 * 3000) that is added to a relative id to form the table key, while a shared id is itself the key.
 * A key without a text falls back to the Polish entry and then to an empty string. PodajTekst
 * takes the base from the global options, so its tests must set that first; lookUp and parse work
 * on what they are handed and are tested without any options.
 */
#include "core/PodajTekst.h"

#include "state/Opcje.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include <limits>
#include <set>

namespace {

// The language is a global option, so it is put back to its initial value on both sides of each
// test; otherwise one test's language would leak into the next.
class PodajTekstTest : public ::testing::Test {
protected:
    void SetUp() override { opcje() = Opcje{}; }
    void TearDown() override { opcje() = Opcje{}; }
};

// Base 2000 with id 5 asks for entry 2005. For a shared id such as 10001 the base makes no
// difference, which is why those cases repeat one text for all three languages.
struct LookupCase {
    int base;
    int id;
    const char* expected;   // UTF-8
};

// Texts every language must give, including the shared ones (id >= 10000).
TEST_F(PodajTekstTest, GivesTheTextOfTheCurrentLanguage)
{
    const LookupCase cases[] = {
        {1000, 5, "Użytkownik"},
        {2000, 5, "User"},
        {3000, 5, "Benutzer"},
        {3000, 500, "Bedieneridentifikation"},
        {1000, 500, "Identyfikacja operatora"},
        {1000, 10001, "Wprowadzanie zmian zakończyło się sukcesem."},
        {2000, 10001, "Wprowadzanie zmian zakończyło się sukcesem."},
        {3000, 10001, "Wprowadzanie zmian zakończyło się sukcesem."},
        {1000, 23013, "DEPOZYTOR ZEWNĘTRZNEGO KLUCZA"},
        {2000, 23013, "DEPOZYTOR ZEWNĘTRZNEGO KLUCZA"},
        {3000, 23013, "DEPOZYTOR ZEWNĘTRZNEGO KLUCZA"},
        {2000, 23202, "Angielski"},
        // Blanks at either end belong to the text: callers join texts without separators.
        {1000, 979, " Proszę czekać. Trwa tworzenie kopii konfiguracji."},
        {1000, 423, "Operator:   "},
        {2000, 487, "   Remove right"},
        {1000, 462, "Ilość osób z flagą \"Aktywny\" - "},
        // The options-file comments read the same in every language, one spelling apart.
        {2000, 378, " - język programu."},
        {3000, 380, " - IMPORT, do konwesji danych w bazach."},
        {1000, 380, " - IMPORT, do konwersji danych w bazach."},
    };
    for (const LookupCase& c : cases) {
        opcje().BazaJezyka = c.base;
        EXPECT_EQ(PodajTekst(c.id), QString::fromUtf8(c.expected))
            << "id " << c.id << ", base " << c.base;
    }
}

TEST_F(PodajTekstTest, RelativeIdsFollowTheTableEntryOfTheBase)
{
    for (int base : {TextTable::kPolishBase, TextTable::kEnglishBase, TextTable::kGermanBase}) {
        opcje().BazaJezyka = base;
        EXPECT_EQ(PodajTekst(500), TextTable::all().value(base + 500));
        // A missing key gives an empty string from the table too, so the comparison above would
        // also hold for two missing texts; this line rules that out.
        EXPECT_FALSE(PodajTekst(500).isEmpty());
    }
}

TEST_F(PodajTekstTest, ReadsTheLanguageBaseAtEachCall)
{
    opcje().BazaJezyka = 1000;
    // The same id is asked for twice with only the option changed between the calls, so a text
    // remembered from the first call would be caught.
    const QString polish = PodajTekst(244);
    opcje().BazaJezyka = 2000;
    const QString english = PodajTekst(244);
    EXPECT_EQ(polish, QStringLiteral("Anuluj"));
    EXPECT_EQ(english, QStringLiteral("Cancel"));
}

TEST_F(PodajTekstTest, LanguageNotChosenYetGivesPolish)
{
    opcje().BazaJezyka = 0;
    EXPECT_EQ(PodajTekst(5), QString::fromUtf8("Użytkownik"));
}

TEST_F(PodajTekstTest, IdWithoutAnyTextGivesEmpty)
{
    // The ids cover zero and a negative number, gaps within the language range, and gaps among the
    // shared ids up to 32767.
    for (int id : {0, -1, 58, 999, 9999, 10000, 23999, 32767}) {
        EXPECT_TRUE(PodajTekst(id).isEmpty()) << "id " << id;
    }
}

// The fallback, on a small table with gaps in each language.
TEST(TextTableLookUp, MissingTextFallsBackToPolishElseEmpty)
{
    const QHash<int, QString> table{
        {1007, "pl 7"}, {2007, "en 7"},
        {1008, "pl 8"},                  // missing in English and German
        {2009, "en 9"},                  // missing in Polish
        {10001, "shared"},
    };
    struct Case { int base; int id; const char* expected; };
    // For base 3000 and id 7 the key 3007 is missing, so 1007 gives "pl 7". For id 9 both 3009 and
    // 1009 are missing and the result is empty: the English 2009 is not tried, because Polish is
    // the only fallback.
    const Case cases[] = {
        {2000, 7, "en 7"},
        {3000, 7, "pl 7"},
        {2000, 8, "pl 8"},
        {3000, 8, "pl 8"},
        {0, 8, "pl 8"},           // no language chosen
        {4000, 8, "pl 8"},        // a base without texts
        {2000, 9, "en 9"},
        {3000, 9, ""},            // neither German nor Polish
        {1000, 9, ""},
        {3000, 10001, "shared"},
        {1000, 10002, ""},
        // Any base and id are safe: nothing wraps around onto a text (this
        // id plus this base, wrapped to 32 bits, would be 2009).
        {std::numeric_limits<int>::min(), -2147481639, ""},
        {std::numeric_limits<int>::max(), 8, "pl 8"},
        {std::numeric_limits<int>::min(), 8, "pl 8"},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextTable::lookUp(table, c.id, c.base), QString::fromUtf8(c.expected))
            << "id " << c.id << ", base " << c.base;
}

TEST(TextTableParse, KeepsBlanksAndDecodesEscapes)
{
    QStringList errors;
    // Comments and empty lines give neither an entry nor an error. The first tab ends the id and
    // later ones belong to the text; of the CR LF only the line end goes, and the blanks before it
    // stay. In the parsed text the escapes are a backslash with n, and a doubled backslash.
    const auto table = TextTable::parse(
        u"# comment\n"
        u"\n"
        u"1001\t  two blanks first\n"
        u"1002\ttrailing   \r\n"           // CR LF line end
        u"1003\tline one\\nline two\n"
        u"1004\tC:\\\\dir\n"
        u"1005\t\n"                          // an empty text
        u"1006\tone\ttab inside\n",
        &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(table.value(1001), QStringLiteral("  two blanks first"));
    EXPECT_EQ(table.value(1002), QStringLiteral("trailing   "));
    EXPECT_EQ(table.value(1003), QStringLiteral("line one\nline two"));
    EXPECT_EQ(table.value(1004), QStringLiteral("C:\\dir"));
    // value() would return an empty string for a missing key as well, so only contains() shows
    // that the empty text was stored.
    EXPECT_TRUE(table.contains(1005));
    EXPECT_EQ(table.value(1006), QStringLiteral("one\ttab inside"));
}

TEST(TextTableParse, ReportsBadAndRepeatedLines)
{
    QStringList errors;
    // The second 1001, the line without a tab and the id that isn't a number give one error each.
    // Parsing goes on after an error, and the first text of a repeated id wins.
    const auto table = TextTable::parse(u"1001\tfirst\n1001\tsecond\nno tab\nx1\ttext\n", &errors);
    EXPECT_EQ(table.value(1001), QStringLiteral("first"));
    EXPECT_EQ(table.size(), 1);
    EXPECT_EQ(errors.size(), 3);
}

// The compiled-in table itself.
class TextTableIntegrity : public ::testing::Test {
protected:
    // EXPECT is used because ASSERT can't be used in a function that returns a value. If the
    // resource can't be opened, the test is marked failed and goes on with an empty text.
    static QString content()
    {
        QFile file(QString::fromLatin1(TextTable::kResourcePath));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "resource missing";
        return QString::fromUtf8(file.readAll());
    }
    // Both bounds are exclusive: with base 2000 the keys 2001 to 2999 give 1 to 999, so neither
    // another language nor the shared texts get in.
    static QSet<int> relativeIds(const QHash<int, QString>& table, int base)
    {
        QSet<int> ids;
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            if (it.key() > base && it.key() < base + 1000)
                ids.insert(it.key() - base);
        return ids;
    }
};

TEST_F(TextTableIntegrity, EveryLineIsReadableUnrepeatedAndSorted)
{
    const QString text = content();
    // Decoding puts the replacement character in place of invalid bytes, so finding one means that
    // the resource is not proper UTF-8.
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << "not valid UTF-8";
    QStringList errors;
    const auto table = TextTable::parse(text, &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(table.size(), TextTable::all().size());

    int previous = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const int id = line.first(line.indexOf(u'\t')).toInt();
        // Requiring each id to be strictly greater than the last catches both a repeated id and a
        // wrong order in one check.
        EXPECT_GT(id, previous) << "out of order or repeated: " << id;
        previous = id;
    }
}

TEST_F(TextTableIntegrity, IdsLieInTheLanguageRangesOrTheSharedRange)
{
    for (int id : TextTable::all().keys()) {
        // Multiples of 1000 are the bases themselves, so 2000 or 3000 as a key would be an entry
        // for relative id 0 and is refused.
        const bool inLanguage = id % 1000 != 0 && id > 1000 && id < 4000;
        const bool shared = id >= TextTable::kFirstSharedId && id <= 32767;   // a 16-bit id
        EXPECT_TRUE(inLanguage || shared) << "id " << id;
    }
}

TEST_F(TextTableIntegrity, EveryPolishTextHasAnEnglishAndAGermanOne)
{
    const auto& table = TextTable::all();
    // Relative ids the original table lacks in one language; the lookup falls back for them.
    const QSet<int> notInEnglish{210, 220, 919, 977, 998, 999};
    const QSet<int> notInGerman{210, 220, 240, 499, 700, 759, 849, 977, 998, 999};

    const QSet<int> polish = relativeIds(table, TextTable::kPolishBase);
    const QSet<int> english = relativeIds(table, TextTable::kEnglishBase);
    const QSet<int> german = relativeIds(table, TextTable::kGermanBase);
    EXPECT_FALSE(polish.isEmpty());
    for (int id : polish) {
        EXPECT_TRUE(english.contains(id) || notInEnglish.contains(id)) << "no English text " << id;
        EXPECT_TRUE(german.contains(id) || notInGerman.contains(id)) << "no German text " << id;
    }
    // This direction allows no exceptions. Polish is the fallback, so a text that existed only in
    // English would come out empty in German.
    for (int id : english)
        EXPECT_TRUE(polish.contains(id)) << "English text without Polish " << id;
    for (int id : german)
        EXPECT_TRUE(polish.contains(id)) << "German text without Polish " << id;
}

TEST_F(TextTableIntegrity, AccessModeNamesDifferWithinALanguage)
{
    // A stored access mode is found again by comparing it with texts 1..4.
    for (int base : {TextTable::kPolishBase, TextTable::kEnglishBase, TextTable::kGermanBase}) {
        std::set<QString> names;
        for (int mode = 1; mode <= 4; ++mode)
            names.insert(TextTable::all().value(base + mode));
        // Equal names collapse into one element of the set, so fewer than four means that two
        // modes could not be told apart by their text.
        EXPECT_EQ(names.size(), 4u) << "base " << base;
    }
}

}  // namespace
