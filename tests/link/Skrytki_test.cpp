// How replies of the reader program are recognised, and the fixed-length
// form of the row buffers.

#include "link/Skrytki.h"

#include <gtest/gtest.h>

namespace {

TEST(SkrytkiTest, RepliesAreRecognisedByHowTheyBegin)
{
    struct Case {
        const char* text;
        // At most one of the three is true for a text; a text that matches none is no recognised
        // reply.
        bool ok, err, czekam;
    };
    // Whatever follows the word is ignored, whether padding blanks or a message, while a blank in
    // front of it prevents a match.
    const Case cases[] = {
        {"OK", true, false, false},
        {"OK                                                          ", true, false, false},
        {"OK 12 rekordow", true, false, false},
        {"ERR", false, true, false},
        {"ERR  brak polaczenia", false, true, false},
        {"CZEKAM", false, false, true},
        {"CZEKAM                ", false, false, true},
        {"ok", false, false, false},       // letter case matters
        {"czekam", false, false, false},
        {" OK", false, false, false},      // a reply begins with its word
        {"SAZMIANY", false, false, false},
        {"", false, false, false},
        {" ", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(PasujeOK(text), c.ok);
        EXPECT_EQ(PasujeERR(text), c.err);
        EXPECT_EQ(PasujeCZEKAM(text), c.czekam);
    }
}

TEST(SkrytkiTest, ASlotOfBlanksIsEmpty)
{
    // A null QString counts as empty, just like one blank or sixty.
    EXPECT_TRUE(SkrytkaPusta(QString()));
    EXPECT_TRUE(SkrytkaPusta(QStringLiteral(" ")));
    EXPECT_TRUE(SkrytkaPusta(QString(60, QLatin1Char(' '))));
    EXPECT_FALSE(SkrytkaPusta(QStringLiteral("0")));
    // Blanks around a text don't make the slot empty; one other character is enough, even "0".
    EXPECT_FALSE(SkrytkaPusta(QStringLiteral("  KOMPUTER1  ")));
}

TEST(SkrytkiTest, FixedLengthTextsAreCutOrPaddedWithBlanks)
{
    // The result has exactly the requested length: "12" gains three blanks to reach 5, seven
    // digits lose the last two, and a null text becomes blanks only.
    EXPECT_EQ(TekstStalejDlugosci(QStringLiteral("12"), 5), QStringLiteral("12   "));
    EXPECT_EQ(TekstStalejDlugosci(QStringLiteral("1234567"), 5), QStringLiteral("12345"));
    EXPECT_EQ(TekstStalejDlugosci(QString(), 3), QStringLiteral("   "));
}

}  // namespace
