// The reader program's pause around work on the databases (slot 002),
// against the simulated reader working on the same mailbox: when "STOP" is
// written and waited for, which answers end the wait, and when "KOPIAOK"
// lets the reader go on.

#include "link/MailboxFixture.h"
#include "link/Skrytki.h"
#include "link/UzgodnienieKopii.h"
#include "state/StanCzytnika.h"

#include <gtest/gtest.h>

#include <ostream>

using kavtest::SimulatedReader;

namespace {

class UzgodnienieKopiiTest : public kavtest::MailboxFixture {
protected:
    QString skrytka() const { return reader->slotText(SkrytkaKopii).trimmed(); }
    void wpisz(const QString& tekst)
    {
        SimulatedReader::RowValues w;
        w.txt = tekst;
        reader->writeRow(SkrzynkaWymiany, SkrytkaKopii, w);
    }
};

TEST_F(UzgodnienieKopiiTest, StopIsWrittenOnlyForARunningReaderThatCanBeReached)
{
    struct Przypadek {
        const char* opis;
        bool aktywny;
        bool skrzynka;  // the mailbox can be written
        bool czeka;
    };
    const Przypadek przypadki[] = {
        {"reader running", true, true, true},
        {"reader not running", false, true, false},
        {"mailbox can't be written", true, false, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        wpisz(QStringLiteral("KOPIAOK"));
        if (!p.skrzynka)
            sql(QStringLiteral("CREATE TRIGGER blokada BEFORE UPDATE ON klucze BEGIN SELECT RAISE(ABORT, 'x'); END"));
        stanCzytnika().ProgramOdczytuAktywny = p.aktywny;
        UzgodnienieKopii uzgodnienie;

        EXPECT_EQ(uzgodnienie.rozpocznij(), p.czeka);

        EXPECT_EQ(uzgodnienie.stopZapisany(), p.czeka);
        EXPECT_EQ(skrytka(), p.czeka ? QStringLiteral("STOP") : QStringLiteral("KOPIAOK"));
        // With nothing written there is nothing to wait for and nothing to end.
        EXPECT_TRUE(uzgodnienie.zakoncz());
        if (!p.czeka) {
            EXPECT_EQ(skrytka(), QStringLiteral("KOPIAOK"));
        }
        sql(QStringLiteral("DROP TRIGGER IF EXISTS blokada"));
    }
}

struct PrzypadekOdpowiedzi {
    const char* nazwa;
    QString przed;      // the slot's text before the start
    bool czytnikTakt;   // the reader looks at the slot before the program does
    QString odpowiedz;  // the reader's answer to STOP ("" answers nothing)
    bool dopelnij;      // the reader pads its answer to the column
    bool koniec;        // the program's tick ends the wait
};

void PrintTo(const PrzypadekOdpowiedzi& p, std::ostream* os) { *os << p.nazwa; }

class OdpowiedzCzytnikaTest : public UzgodnienieKopiiTest,
                              public ::testing::WithParamInterface<PrzypadekOdpowiedzi> {};

TEST_P(OdpowiedzCzytnikaTest, OnlyTheReadersCzekamAfterStopEndsTheWait)
{
    const PrzypadekOdpowiedzi& p = GetParam();
    wpisz(p.przed);
    reader->setReply(SimulatedReader::Command::Stop, p.odpowiedz);
    reader->setPadTexts(p.dopelnij);
    stanCzytnika().ProgramOdczytuAktywny = true;
    UzgodnienieKopii uzgodnienie;

    EXPECT_FALSE(uzgodnienie.takt()) << "nothing is awaited before the start";
    ASSERT_TRUE(uzgodnienie.rozpocznij());
    if (p.czytnikTakt)
        reader->tick();

    EXPECT_EQ(uzgodnienie.takt(), p.koniec);
    // Looking does not change the slot: the next tick sees the same.
    EXPECT_EQ(uzgodnienie.takt(), p.koniec);
}

INSTANTIATE_TEST_SUITE_P(
    Odpowiedzi, OdpowiedzCzytnikaTest,
    ::testing::Values(
        PrzypadekOdpowiedzi{"ReaderPaused", {}, true, "CZEKAM", false, true},
        PrzypadekOdpowiedzi{"PausedWithMoreText", {}, true, "CZEKAM 10:00", false, true},
        PrzypadekOdpowiedzi{"PaddedToTheColumn", {}, true, "CZEKAM", true, true},
        PrzypadekOdpowiedzi{"OldCzekamIsOverwrittenByStop", "CZEKAM", false, "CZEKAM", false, false},
        PrzypadekOdpowiedzi{"LowerCase", {}, true, "czekam", false, false},
        PrzypadekOdpowiedzi{"NoAnswerYet", {}, true, {}, false, false},
        PrzypadekOdpowiedzi{"AnotherWord", {}, true, "GOTOWE", false, false}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST_F(UzgodnienieKopiiTest, KopiaOkLetsTheReaderGoOnWhenStopWasWrittenAndItIsStillAlive)
{
    struct Przypadek {
        const char* opis;
        bool aktywnyNaKoncu;
        QString skrytkaPo;
        bool czytnikWstrzymany;  // after its next tick
    };
    const Przypadek przypadki[] = {
        {"reader alive", true, "KOPIAOK", false},
        {"reader stopped during the wait", false, "CZEKAM", true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        stanCzytnika().ProgramOdczytuAktywny = true;
        UzgodnienieKopii uzgodnienie;
        ASSERT_TRUE(uzgodnienie.rozpocznij());
        reader->tick();
        ASSERT_TRUE(uzgodnienie.takt());
        stanCzytnika().ProgramOdczytuAktywny = p.aktywnyNaKoncu;

        EXPECT_TRUE(uzgodnienie.zakoncz());

        EXPECT_FALSE(uzgodnienie.stopZapisany());
        EXPECT_EQ(skrytka(), p.skrytkaPo);
        reader->tick();
        EXPECT_EQ(reader->paused(), p.czytnikWstrzymany);
        // The exchange is over: a second end writes nothing.
        wpisz(QStringLiteral("inne"));
        stanCzytnika().ProgramOdczytuAktywny = true;
        EXPECT_TRUE(uzgodnienie.zakoncz());
        EXPECT_EQ(skrytka(), QStringLiteral("inne"));
        wpisz(QStringLiteral("KOPIAOK"));
        reader->tick();  // a reader left paused goes on before the next case
    }
}

TEST_F(UzgodnienieKopiiTest, AStartDuringTheWaitWritesStopAgainAndTheWaitGoesOn)
{
    stanCzytnika().ProgramOdczytuAktywny = true;
    UzgodnienieKopii uzgodnienie;
    ASSERT_TRUE(uzgodnienie.rozpocznij());
    reader->setReply(SimulatedReader::Command::Stop, {});
    reader->tick();

    // The reader stopped in the meantime: the second STOP is not written,
    // but the first one is still awaited.
    stanCzytnika().ProgramOdczytuAktywny = false;
    wpisz(QStringLiteral("CZEKAM"));
    EXPECT_TRUE(uzgodnienie.rozpocznij());
    EXPECT_EQ(skrytka(), QStringLiteral("CZEKAM"));
    EXPECT_TRUE(uzgodnienie.takt());

    stanCzytnika().ProgramOdczytuAktywny = true;
    EXPECT_TRUE(uzgodnienie.rozpocznij());
    EXPECT_EQ(skrytka(), QStringLiteral("STOP"));
    EXPECT_FALSE(uzgodnienie.takt());
}

TEST_F(UzgodnienieKopiiTest, AKopiaOkThatCannotBeWrittenIsReported)
{
    stanCzytnika().ProgramOdczytuAktywny = true;
    UzgodnienieKopii uzgodnienie;
    ASSERT_TRUE(uzgodnienie.rozpocznij());
    sql(QStringLiteral("CREATE TRIGGER blokada BEFORE UPDATE ON klucze BEGIN SELECT RAISE(ABORT, 'x'); END"));

    EXPECT_FALSE(uzgodnienie.zakoncz());
    EXPECT_FALSE(uzgodnienie.stopZapisany());
    EXPECT_EQ(skrytka(), QStringLiteral("STOP"));
}

}  // namespace
