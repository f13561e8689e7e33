// The report settings text of mailbox slot 9999/004.
#include "link/TekstRaportow.h"

#include "state/Opcje.h"
#include "state/ProgramState.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The tests fill fields of the shared settings object behind opcje(), build the comma-separated
// text with TekstUstawienRaportow and compare it whole or by position; the last test also parses
// it back with CzytajTekstUstawienRaportow. Since opcje() hands out a reference to state that
// outlives a test, the program state is reset before and after each one, and a field a test leaves
// alone has its reset value.
class TekstRaportowTest : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
};

}  // namespace

TEST_F(TekstRaportowTest, JoinsTheEightFieldsWithoutBlanks)
{
    // The text groups by kind, not by report: both times, both types, both run flags, then the
    // hours and the detection flag. The two reports get different values, so a swapped pair would
    // show.
    Opcje& o = opcje();
    o.GodzinaRaportu1 = QStringLiteral("07:30");
    o.TypRaportu1 = 1;
    o.WykonajRaport1 = true;
    o.GodzinaRaportu2 = QStringLiteral("18:00");
    o.TypRaportu2 = 2;
    o.WykonajRaport2 = false;
    o.MaksCzasPobrania = 12;
    o.WykrywanieKluczyPrzetrzymanych = true;
    EXPECT_EQ(TekstUstawienRaportow(), QStringLiteral("07:30,18:00,1,2,True,False,12,True"));
}

TEST_F(TekstRaportowTest, TimesNeverSetAreFiveBlanksAndTheTextKeepsEightFields)
{
    opcje().MaksCzasPobrania = 24;
    const QString tekst = TekstUstawienRaportow();
    // A time that was not set still takes five positions, so the commas stay at indexes 5 and 11.
    EXPECT_EQ(tekst, QStringLiteral("     ,     ,0,0,False,False,24,False"));
    EXPECT_EQ(tekst.split(QLatin1Char(',')).size(), 8);
}

TEST_F(TekstRaportowTest, FieldsTwoAndThreeStandWhereAReaderCutsThem)
{
    // A time of another length would shift the fields a reader takes by
    // position: it is padded or cut to five characters.
    opcje().GodzinaRaportu1 = QStringLiteral("7:30");
    opcje().GodzinaRaportu2 = QStringLiteral("18:00:00");
    opcje().TypRaportu1 = 2;
    opcje().MaksCzasPobrania = 255;
    const QString tekst = TekstUstawienRaportow();
    // The first time fills indexes 0 to 4 and its comma index 5, so the second time starts at 6
    // and the first type stands at 12. Unpadded, "7:30" would move both one place to the left.
    EXPECT_EQ(tekst.mid(6, 5), QStringLiteral("18:00"));
    EXPECT_EQ(tekst.at(12), QLatin1Char('2'));
    EXPECT_EQ(tekst, QStringLiteral("7:30 ,18:00,2,0,False,False,255,False"));
    // The widest values add up to 37 characters, well within the 60 that the read-back test pads
    // to.
    EXPECT_LE(QStringLiteral("07:30,18:00,2,2,False,False,255,False").size(), 60);
}

TEST_F(TekstRaportowTest, TheWrittenTextReadsBackAsTheSameSettings)
{
    struct Przypadek {
        QString godzina1, godzina2;
        int typ1, typ2;
        bool wykonaj1, wykonaj2;
        int godziny;
        bool wykrywanie;
    };
    // Blank times must come back as five blanks rather than as an empty string, "7:05 " must keep
    // its padding, and 255 is the largest value the one-byte hours field can hold.
    const Przypadek przypadki[] = {
        {"07:30", "18:00", 1, 2, true, false, 12, true},
        {"     ", "     ", 0, 0, false, false, 24, false},
        {"7:05 ", "23:59", 2, 1, true, true, 255, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.godzina1.toStdString());
        Opcje& o = opcje();
        o.GodzinaRaportu1 = p.godzina1;
        o.GodzinaRaportu2 = p.godzina2;
        o.TypRaportu1 = std::uint8_t(p.typ1);
        o.TypRaportu2 = std::uint8_t(p.typ2);
        o.WykonajRaport1 = p.wykonaj1;
        o.WykonajRaport2 = p.wykonaj2;
        o.MaksCzasPobrania = std::uint8_t(p.godziny);
        o.WykrywanieKluczyPrzetrzymanych = p.wykrywanie;
        // As a fixed-width column may give it back, too.
        for (const QString& tekst : {TekstUstawienRaportow(), TekstUstawienRaportow().leftJustified(60)}) {
            // In the padded variant blanks follow the last field, so "True" with a tail of blanks
            // must still read as true. The result is optional and is checked before it is
            // dereferenced.
            const std::optional<UstawieniaRaportow> u = CzytajTekstUstawienRaportow(tekst);
            ASSERT_TRUE(u);
            EXPECT_EQ(u->GodzinaRaportu1, p.godzina1);
            EXPECT_EQ(u->GodzinaRaportu2, p.godzina2);
            EXPECT_EQ(u->TypRaportu1, p.typ1);
            EXPECT_EQ(u->TypRaportu2, p.typ2);
            EXPECT_EQ(u->WykonajRaport1, p.wykonaj1);
            EXPECT_EQ(u->WykonajRaport2, p.wykonaj2);
            EXPECT_EQ(u->MaksCzasPobrania, p.godziny);
            EXPECT_EQ(u->WykrywanieKluczyPrzetrzymanych, p.wykrywanie);
        }
    }
}
