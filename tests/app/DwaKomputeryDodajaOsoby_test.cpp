// Two computers adding persons at the same moment (real processes,
// kavtest-osoby): the persons window's new person, on the first free ID and
// on the IDs from 1000, the import's copy of persons without a card and the
// range fill, each against another copy of itself or another way. Every
// person added ends in a row of its own: no ID is held twice, no name was
// written over another's, and so no two persons share a login entry. Two
// imports of the same cards make one person of each card, and two imports'
// reports in one raport.txt keep every line whole, once.
#include "files/AnsiText.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <map>

#include <memory>
#include <vector>

namespace {

constexpr int OsobNaKomputer = 8;

struct Komputer {
    const char* sposob;
    const char* znak;
};

struct Para {
    const char* nazwa;
    Komputer pierwszy;
    Komputer drugi;
};

class DwaKomputeryDodajaOsoby : public testing::TestWithParam<Para> {};

// Runs both copies from the same moment, each adding `ile` persons; fails
// the test when one did not end well.
void Uruchom(const kavtest::TestInstallation& instalacja, const Para& para, int ile = OsobNaKomputer)
{
    QObject procesy;
    std::vector<QProcess*> komputery;
    for (const Komputer& k : {para.pierwszy, para.drugi}) {
        auto* proces = new QProcess(&procesy);
        proces->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proces->start(QStringLiteral(KAV_BINARY_DIR "/bin/kavtest-osoby"),
                      {instalacja.folder(), QString::fromLatin1(k.sposob), QString::number(ile),
                       QString::fromLatin1(k.znak)});
        ASSERT_TRUE(proces->waitForStarted(60000));
        komputery.push_back(proces);
    }
    // Both ready before either starts.
    const QDeadlineTimer termin(120000);
    for (const Komputer& k : {para.pierwszy, para.drugi}) {
        while (!QFile::exists(instalacja.folder() + "/gotowy-" + k.znak) && !termin.hasExpired())
            QThread::msleep(5);
    }
    QFile start(instalacja.folder() + "/start");
    ASSERT_TRUE(start.open(QIODevice::WriteOnly));
    for (QProcess* proces : komputery) {
        ASSERT_TRUE(proces->waitForFinished(120000));
        EXPECT_EQ(proces->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(proces->exitCode(), 0);
    }
}

TEST_P(DwaKomputeryDodajaOsoby, GiveEveryPersonAnIdOfItsOwn)
{
    const Para& para = GetParam();
    for (int proba = 1; proba <= 3; ++proba) {
        SCOPED_TRACE(proba);
        const kavtest::TestInstallation instalacja;
        Uruchom(instalacja, para);
        const auto baza = instalacja.terminale();
        EXPECT_EQ(baza->scalar("SELECT COUNT(*) FROM (SELECT IdOsoby FROM Osoby GROUP BY IdOsoby HAVING COUNT(*) > 1)")
                      .toInt(),
                  0)
            << "an ID held twice";
        EXPECT_EQ(baza->scalar("SELECT COUNT(*) FROM (SELECT substr(Pin, 1, 5) FROM Osoby WHERE Nowy = TRUE "
                               "GROUP BY substr(Pin, 1, 5) HAVING COUNT(*) > 1)")
                      .toInt(),
                  0)
            << "a login entry shared";
        for (const Komputer& k : {para.pierwszy, para.drugi}) {
            if (QByteArray(k.sposob) == "uzupelnianie")
                continue;
            for (int i = 1; i <= OsobNaKomputer; ++i) {
                const QString nazwisko = QStringLiteral("%1-%2").arg(QLatin1String(k.znak)).arg(i);
                EXPECT_EQ(baza->scalar("SELECT COUNT(*) FROM Osoby WHERE NazwiskoImie = ? AND Nowy = TRUE", {nazwisko})
                              .toInt(),
                          1)
                    << nazwisko.toStdString();
            }
        }
    }
}

// Both copies import the same cards in the same order, so each card's
// look-up of one meets the other's write of it: every card ends with one
// person in use, under the name of whichever copy came first.
TEST(DwaKomputeryImportujaKarty, MakeOnePersonOfEachCard)
{
    constexpr int Kart = 200;
    for (int proba = 1; proba <= 3; ++proba) {
        SCOPED_TRACE(proba);
        const kavtest::TestInstallation instalacja;
        Uruchom(instalacja, Para{"cards_and_cards", {"karty", "A"}, {"karty", "B"}}, Kart);
        const auto baza = instalacja.terminale();
        for (int i = 1; i <= Kart; ++i) {
            const QString karta = QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0'));
            EXPECT_EQ(baza->scalar("SELECT COUNT(*) FROM Osoby WHERE Karta = ? AND Nowy = TRUE", {karta}).toInt(), 1)
                << karta.toStdString();
        }
        EXPECT_EQ(baza->scalar("SELECT COUNT(*) FROM Osoby WHERE Nowy = TRUE AND NazwiskoImie LIKE '_-%'").toInt(), Kart);
    }
}

// Two computers' imports append their report lines to one raport.txt at
// once, each line under the file's lock: every line of both is there once,
// whole (kavtest-osoby writes "MARK-i|" and 150 times MARK).
TEST(DwaKomputeryImportujaKarty, KeepEveryReportLineWholeOnce)
{
    constexpr int Linii = 300;
    const kavtest::TestInstallation instalacja;
    Uruchom(instalacja, Para{"report_and_report", {"raport", "A"}, {"raport", "B"}}, Linii);
    const QStringList linie = platform::files::readAnsiLines(instalacja.path(QStringLiteral("\\notatki\\raport.txt")))
                                  .value_or(QStringList{"<none>"});
    static const QRegularExpression wzor(QStringLiteral("^([AB])-(\\d+)\\|(\\1{150})$"));
    std::map<QString, int> ile;
    for (const QString& linia : linie) {
        const QRegularExpressionMatch m = wzor.match(linia);
        EXPECT_TRUE(m.hasMatch()) << "a torn line: " << linia.toStdString();
        ++ile[m.captured(1) + u'-' + m.captured(2)];
    }
    EXPECT_EQ(linie.size(), 2 * Linii);
    for (const char* znak : {"A", "B"}) {
        for (int i = 1; i <= Linii; ++i)
            EXPECT_EQ(ile[QStringLiteral("%1-%2").arg(QLatin1String(znak)).arg(i)], 1) << znak << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sposoby, DwaKomputeryDodajaOsoby,
    testing::Values(Para{"window_and_window", {"okno", "A"}, {"okno", "B"}},
                    Para{"from_1000_and_from_1000", {"okno1000", "A"}, {"okno1000", "B"}},
                    Para{"import_and_import", {"import", "A"}, {"import", "B"}},
                    Para{"window_and_import", {"okno", "A"}, {"import", "B"}},
                    Para{"range_fill_and_window", {"uzupelnianie", "A"}, {"okno", "B"}}),
    [](const auto& info) { return std::string(info.param.nazwa); });

}  // namespace
