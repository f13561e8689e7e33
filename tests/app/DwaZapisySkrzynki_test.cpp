// Two copies of the program writing mailbox rows that don't exist yet (real
// processes, kavtest-skrzynka): every (device, row) pair ends up once.
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <memory>

namespace {

// Repeats a race between two writer processes five times, each on a fresh installation, then
// checks the mailbox table in the database for the row total and for repeated pairs.
TEST(DwaZapisySkrzynki, TwoWritersNeverCreateARowTwice)
{
    for (int proba = 1; proba <= 5; ++proba) {
        SCOPED_TRACE(proba);
        const kavtest::TestInstallation instalacja;
        // Owns both processes: when an ASSERT returns early, its destructor deletes them, which
        // kills one still running, before the installation declared above it is destroyed.
        QObject procesy;
        std::vector<QProcess*> piszacy;
        for (int i = 0; i < 2; ++i) {
            auto* proces = new QProcess(&procesy);
            proces->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            proces->start(QStringLiteral(KAV_BINARY_DIR "/bin/kavtest-skrzynka"), {instalacja.folder()});
            ASSERT_TRUE(proces->waitForStarted(60000));
            piszacy.push_back(proces);
        }
        // Made only after both processes have started; opening for writing is enough to create the
        // empty file.
        QFile start(instalacja.folder() + "/start");
        ASSERT_TRUE(start.open(QIODevice::WriteOnly));
        for (QProcess* proces : piszacy) {
            ASSERT_TRUE(proces->waitForFinished(60000));
            EXPECT_EQ(proces->exitCode(), 0);
        }
        auto klucze = instalacja.klucze();
        // The total alone could hide a fault: one pair written twice and another missing still
        // gives 100, so the grouped query below looks for repeats.
        EXPECT_EQ(klucze->scalar("SELECT COUNT(*) FROM klucze WHERE NumerUrzadzenia BETWEEN '0100' AND '0119'").toInt(), 100);
        EXPECT_EQ(klucze->scalar("SELECT COUNT(*) FROM (SELECT NumerUrzadzenia, NRST FROM klucze "
                                 "GROUP BY NumerUrzadzenia, NRST HAVING COUNT(*) > 1)").toInt(),
                  0);
    }
}

}  // namespace
