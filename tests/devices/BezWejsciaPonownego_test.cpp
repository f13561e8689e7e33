// The guard that keeps a timer handler of the device window from running
// inside itself: a tick that comes while the handler waits finds the flag
// raised and returns at once; only the run that raised the flag lowers it.
#include "core/BezWejsciaPonownego.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(BezWejsciaPonownegoTest, NestedGuardIsFalseAndOnlyTheOuterLowersTheFlag)
{
    bool zajety = false;
    {
        const BezWejsciaPonownego zewnetrzny(zajety);
        EXPECT_TRUE(zewnetrzny);
        EXPECT_TRUE(zajety);
        {
            const BezWejsciaPonownego wewnetrzny(zajety);
            EXPECT_FALSE(wewnetrzny);
            EXPECT_TRUE(zajety);
            {
                const BezWejsciaPonownego glebszy(zajety);
                EXPECT_FALSE(glebszy);
            }
            EXPECT_TRUE(zajety) << "a nested guard leaves the flag raised";
        }
        EXPECT_TRUE(zajety) << "a nested guard leaves the flag raised";
    }
    EXPECT_FALSE(zajety);

    // Free again: the next run enters.
    const BezWejsciaPonownego nastepny(zajety);
    EXPECT_TRUE(nastepny);
}

TEST(BezWejsciaPonownegoTest, FlagRaisedElsewhereStaysRaised)
{
    bool zajety = true;
    {
        const BezWejsciaPonownego takt(zajety);
        EXPECT_FALSE(takt);
    }
    EXPECT_TRUE(zajety);
}

// A handler as the window's timers have it, whose wait lets another tick in.
struct Handler {
    bool wTakcie = false;
    int przebiegi = 0;
    std::function<void()> podczasCzekania;

    void takt()
    {
        const BezWejsciaPonownego guard(wTakcie);
        if (!guard)
            return;
        ++przebiegi;
        if (podczasCzekania)
            podczasCzekania();
    }
};

TEST(BezWejsciaPonownegoTest, TickDuringTheWaitIsSkippedAndTheNextOneRuns)
{
    Handler term;
    Handler wysylka;
    int ponowneTakty = 0;
    term.podczasCzekania = [&] {
        // The same timer ticks twice more while its handler waits; another
        // timer's handler runs meanwhile.
        ++ponowneTakty;
        term.takt();
        term.takt();
        wysylka.takt();
    };

    term.takt();

    EXPECT_EQ(ponowneTakty, 1) << "the skipped ticks did not run the handler's body";
    EXPECT_EQ(term.przebiegi, 1);
    EXPECT_EQ(wysylka.przebiegi, 1) << "each timer has its own flag";
    EXPECT_FALSE(term.wTakcie);
    EXPECT_FALSE(wysylka.wTakcie);

    term.podczasCzekania = nullptr;
    term.takt();
    EXPECT_EQ(term.przebiegi, 2);
}

}  // namespace
