// The report settings text of mailbox slot 9999/004.
#include "link/TekstRaportow.h"

#include "state/Opcje.h"
#include "state/ProgramState.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class TekstRaportowTest : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
};

}  // namespace

TEST_F(TekstRaportowTest, JoinsTheEightFieldsWithoutBlanks)
{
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
    EXPECT_EQ(tekst.mid(6, 5), QStringLiteral("18:00"));
    EXPECT_EQ(tekst.at(12), QLatin1Char('2'));
    EXPECT_EQ(tekst, QStringLiteral("7:30 ,18:00,2,0,False,False,255,False"));
    EXPECT_LE(QStringLiteral("07:30,18:00,2,2,False,False,255,False").size(), 60);
}
