#include "core/Czekaj.h"

#include "time/Clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zegar = platform::time;

// The clock is set to move on by a fixed step with every reading, so a pause
// is measured in clock readings, not in the machine's real time.
namespace {

const QDate Dzien(2024, 3, 15);

class CzekajTest : public ::testing::Test {
protected:
    // The pause's own length on the clock: from its first reading (the
    // clock's start) to its last (one step before the test's own reading).
    static double DlugoscPauzy(const QDateTime& start, qint64 krokMs)
    {
        const QDateTime poPauzie = zegar::now();
        return start.msecsTo(poPauzie.addMSecs(-krokMs)) / 1000.0;
    }

    zegar::ClockGuard guard_;
};

struct Pauza {
    double sekundy;
    qint64 krokMs;
};

void PrintTo(const Pauza& pauza, std::ostream* os)
{
    *os << pauza.sekundy << " s, clock step " << pauza.krokMs << " ms";
}

class CzekajDlugoscTest : public CzekajTest, public ::testing::WithParamInterface<Pauza> {};

}  // namespace

TEST_P(CzekajDlugoscTest, EndsOnceTheTimeHasPassedAndNoLater)
{
    const auto [sekundy, krokMs] = GetParam();
    const QDateTime start(Dzien, QTime(10, 0));
    zegar::setFixedTime(start, krokMs);

    Czekaj(sekundy);

    const double dlugosc = DlugoscPauzy(start, krokMs);
    EXPECT_GE(dlugosc, sekundy);
    EXPECT_LE(dlugosc, sekundy + krokMs / 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Pauzy, CzekajDlugoscTest,
                         ::testing::Values(Pauza{0.1, 10}, Pauza{0.5, 20}, Pauza{1.0, 50},
                                           Pauza{59.0, 1000}),
                         [](const ::testing::TestParamInfo<Pauza>& info) {
                             return "ms" + std::to_string(static_cast<int>(info.param.sekundy * 1000));
                         });

TEST_F(CzekajTest, SixtySecondsOrMoreReturnAtOnceWithoutProcessingEvents)
{
    for (const double sekundy : {60.0, 61.0, 3600.0}) {
        SCOPED_TRACE(sekundy);
        const QDateTime start(Dzien, QTime(10, 0));
        zegar::setFixedTime(start, 10);
        bool zegarWywolany = false;
        QTimer::singleShot(0, [&zegarWywolany] { zegarWywolany = true; });

        Czekaj(sekundy);

        EXPECT_EQ(DlugoscPauzy(start, 10), 0.0);  // one look at the clock
        EXPECT_FALSE(zegarWywolany);
        QCoreApplication::processEvents();  // lets the pending timer go before the next round
    }
}

TEST_F(CzekajTest, NegativePauseReturnsAtOnceAndZeroLooksOnceMore)
{
    const QDateTime start(Dzien, QTime(10, 0));
    zegar::setFixedTime(start, 10);
    Czekaj(-5.0);
    EXPECT_EQ(DlugoscPauzy(start, 10), 0.0);

    zegar::setFixedTime(start, 10);
    Czekaj(0.0);
    EXPECT_EQ(DlugoscPauzy(start, 10), 0.01);
}

TEST_F(CzekajTest, PauseAcrossMidnightEndsAtMidnight)
{
    struct Przypadek {
        QTime start;
        double sekundy;
        qint64 krokMs;
    };
    for (const auto& [godzina, sekundy, krokMs] :
         {Przypadek{QTime(23, 59, 59, 950), 0.1, 10}, Przypadek{QTime(23, 59, 58), 5.0, 100}}) {
        SCOPED_TRACE(sekundy);
        zegar::setFixedTime(QDateTime(Dzien, godzina), krokMs);

        Czekaj(sekundy);

        const QDateTime koniec = zegar::now().addMSecs(-krokMs);  // the pause's last reading
        EXPECT_EQ(koniec, QDateTime(Dzien.addDays(1), QTime(0, 0)));
    }
}

TEST_F(CzekajTest, WindowEventsKeepRunningDuringThePause)
{
    zegar::setFixedTime(QDateTime(Dzien, QTime(10, 0)), 10);
    int wywolania = 0;
    // A timer that fires during the pause starts another one, which fires
    // during the same pause as well.
    QTimer::singleShot(0, [&wywolania] {
        ++wywolania;
        QTimer::singleShot(0, [&wywolania] { ++wywolania; });
    });

    Czekaj(0.2);

    EXPECT_EQ(wywolania, 2);
}
