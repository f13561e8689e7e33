/*
 * Drives the replaceable clock through its fixed, stepping and running modes and checks what each
 * reading gives. The setting is shared by the whole process, so a ClockGuard in the fixture hands
 * the system clock back after each test.
 */
#include "time/Clock.h"

#include <gtest/gtest.h>

namespace zegar = platform::time;

namespace {

const QDateTime Poludnie(QDate(2024, 3, 15), QTime(12, 0));

class ClockTest : public ::testing::Test {
protected:
    zegar::ClockGuard guard_;
};

}  // namespace

TEST_F(ClockTest, FixedClockStandsStillUntilMoved)
{
    zegar::setFixedTime(Poludnie);
    EXPECT_EQ(zegar::now(), Poludnie);
    EXPECT_EQ(zegar::now(), Poludnie);
    zegar::advance(1500);
    EXPECT_EQ(zegar::now(), Poludnie.addMSecs(1500));
}

TEST_F(ClockTest, SteppingClockMovesOnWithEveryReading)
{
    zegar::setFixedTime(Poludnie, 250);
    EXPECT_EQ(zegar::now(), Poludnie);
    EXPECT_EQ(zegar::now(), Poludnie.addMSecs(250));
    // This is the third reading, and each one moves the clock by 250 ms, so it falls 0.5 s after
    // noon.
    EXPECT_DOUBLE_EQ(zegar::secondsSinceMidnight(), 12 * 3600 + 0.5);
}

TEST_F(ClockTest, SecondsSinceMidnightKeepFractionsAndWrapAtMidnight)
{
    // The first reading gives 86399.95; the 50 ms step then lands exactly on midnight, so the
    // seconds restart at 0 and the date moves on.
    zegar::setFixedTime(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59, 950)), 50);
    EXPECT_DOUBLE_EQ(zegar::secondsSinceMidnight(), 86399.95);
    EXPECT_DOUBLE_EQ(zegar::secondsSinceMidnight(), 0.0);
    EXPECT_EQ(zegar::now().date(), QDate(2024, 3, 16));
}

TEST_F(ClockTest, RunningClockStartsWhereItWasSetAndKeepsGoing)
{
    zegar::setRunningTimeFrom(Poludnie);
    const QDateTime first = zegar::now();
    EXPECT_GE(first, Poludnie);
    // The hour is only slack for a slow machine.
    EXPECT_LT(first, Poludnie.addSecs(3600));
    EXPECT_GE(zegar::now(), first);

    zegar::advance(-3600 * 1000);
    EXPECT_LT(zegar::now(), Poludnie);
}

TEST_F(ClockTest, AdvancingTheSystemClockRunsItAhead)
{
    const QDateTime before = QDateTime::currentDateTime();
    zegar::advance(2 * 86400 * 1000LL);
    EXPECT_TRUE(zegar::isClockSet());
    EXPECT_GE(zegar::now(), before.addDays(2));
}

TEST(ClockGuardTest, GivesTheSystemClockBack)
{
    {
        zegar::ClockGuard guard;
        zegar::setFixedTime(Poludnie);
        ASSERT_TRUE(zegar::isClockSet());
    }
    EXPECT_FALSE(zegar::isClockSet());
    EXPECT_NE(zegar::now(), Poludnie);
}
