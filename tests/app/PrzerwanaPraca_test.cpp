// Work killed part-way and run again (real processes, kavtest-awaria): the
// take-over of a configuration read back and the repair of the event
// database are ended at every row they change, one run after the other, and
// then run to their end. Each crash leaves the databases as they were before
// a transaction or after it, never in between, and the next run ends with
// exactly what an uninterrupted run gives: nothing missing, nothing twice.
#include "core/ZnakiSterujace.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "files/AnsiText.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"
#include "support/OdczytanaKonfiguracja.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>

#include <functional>
#include <memory>

using platform::db::Connection;

namespace {

constexpr int KodAwarii = 9;  // kavtest-awaria's exit at the crash
constexpr int NajwiecejAwarii = 400;

// kavtest-awaria on `folder`, ended at the `n`-th row changed (0: never).
// Its exit code; -1 when it did not end by itself.
int Uruchom(const QString& folder, int n, const QStringList& praca)
{
    QProcess proces;
    proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proces.start(QStringLiteral(KAV_BINARY_DIR "/bin/kavtest-awaria"), QStringList{folder, QString::number(n)} + praca);
    if (!proces.waitForFinished(120000) || proces.exitStatus() != QProcess::NormalExit)
        return -1;
    return proces.exitCode();
}

// The rows of a query, each as its values joined by "|".
QStringList Wiersze(Connection& baza, const QString& sql)
{
    QStringList wiersze;
    platform::db::Statement odczyt(baza.handle(), sql);
    while (odczyt.step()) {
        QStringList wartosci;
        for (int i = 0; i < odczyt.columnCount(); ++i)
            wartosci << (odczyt.column(i).isNull() ? QStringLiteral("NULL") : odczyt.column(i).toString());
        wiersze << wartosci.join(u'|');
    }
    return wiersze;
}

// Runs `praca` crashed at row 1, 2, ... on fresh installations made by
// `przygotuj`, each checked by `poAwarii` and then run again to its end and
// checked by `poPonownym`, until a run ends before its crash. The number of
// crashes.
int PrzerywajDoKonca(const QStringList& praca, const std::function<void(const kavtest::TestInstallation&)>& przygotuj,
                     const std::function<void(const kavtest::TestInstallation&)>& poAwarii,
                     const std::function<void(const kavtest::TestInstallation&)>& poPonownym)
{
    for (int n = 1; n <= NajwiecejAwarii; ++n) {
        SCOPED_TRACE(testing::Message() << "crash at row change " << n);
        const kavtest::TestInstallation instalacja;
        przygotuj(instalacja);
        const int kod = Uruchom(instalacja.folder(), n, praca);
        if (kod == 0)
            return n - 1;
        EXPECT_EQ(kod, KodAwarii);
        poAwarii(instalacja);
        EXPECT_EQ(Uruchom(instalacja.folder(), 0, praca), 0);
        poPonownym(instalacja);
        if (testing::Test::HasFailure())
            return n;
    }
    ADD_FAILURE() << "the work never ended";
    return NajwiecejAwarii;
}

class PrzerwanaPracaTest : public testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
};

// --- The take-over of a configuration read back ---

const QString ESC = ZnakiSterujace::ZnakESC;
const QString Numer = QStringLiteral("0412");

// Device 0412 with two persons and their rights copy, a person in use (45)
// and a free slot (47); the file read back: parameters, two zones and three
// records (45 in use, 46 unknown, 47 the free slot).
void PrzygotujOdbior(const kavtest::TestInstallation& instalacja)
{
    const auto terminale = instalacja.terminale();
    terminale->execute(QStringLiteral("INSERT INTO Terminale (Numer, Idtypu, Typ, Nazwa, WersjaDEP, IloscKluczy, "
                                      "IloscSchowkow, CzasRygla, CzasSchowka) VALUES (?, 1, 'KAV', 'Magazyn', '57', 16, 1, 5, 20)"),
                       {Numer});
    for (const int id : {7, 8})
        terminale->execute(QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, FL2) VALUES (?, ?, 'Stary', FALSE)"),
                           {Numer, id});
    terminale->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Pin, Karta, Aktywny) VALUES "
                                      "(45, 'Nowak Jan', TRUE, '000450000', 'STARA', TRUE), "
                                      "(47, ' ', FALSE, '000470000', '', FALSE)"));
    instalacja.monitor()->execute(QStringLiteral("INSERT INTO Uprawnienia (NrKAV, IDosoby, ST1) VALUES (?, 7, 1)"), {Numer});

    const QString karta = QStringLiteral("00000012345678");
    const QString prawa = QStringLiteral("2" "1" "9" "03" "0102C80000000000" "2");
    QStringList linie = {Numer + QStringLiteral("032" "002" "003" "035" " " "07" "25" "1"), Numer + "001", Numer + "002192"};
    for (int k = 3; k <= 16; ++k)
        linie << Numer;
    linie << Numer + ESC + "0045" + karta + "4321" + prawa + ESC + "0046" + karta + "1111" + prawa;
    linie << Numer + ESC + "0047" + karta + "2222" + prawa;
    ASSERT_TRUE(kavtest::zapiszOdczytanaKonfiguracje(instalacja.folder(), Numer, linie));
}

// What the take-over touches, without the columns that carry the time.
QStringList StanKonfiguracji(const kavtest::TestInstallation& instalacja)
{
    const auto terminale = instalacja.terminale();
    return Wiersze(*terminale, QStringLiteral("SELECT IdTerm, IdOsoby, Nazwisko, TrybDostepu, Aktywny, ST1, ST3, FL2, "
                                              "Wyslany FROM OsobyWTerminalu ORDER BY IdTerm, IdOsoby, rowid"))
        + Wiersze(*terminale, QStringLiteral("SELECT IdOsoby, NazwiskoImie, Nowy, Pin, Karta, Aktywny FROM Osoby "
                                             "ORDER BY IdOsoby, rowid"))
        + Wiersze(*terminale, QStringLiteral("SELECT Numer, IloscKluczy, IloscSchowkow, CzasRygla, CzasSchowka, "
                                             "Strefa1, Strefa2 FROM Terminale ORDER BY Numer"));
}

QStringList StanMonitora(const kavtest::TestInstallation& instalacja)
{
    const auto monitor = instalacja.monitor();
    return Wiersze(*monitor, QStringLiteral("SELECT NrKAV, IDosoby, Nazwisko, ST1, ST3 FROM Uprawnienia ORDER BY NrKAV, IDosoby"))
        + Wiersze(*monitor, QStringLiteral("SELECT numer, Strefa1, Strefa2 FROM Terminale ORDER BY numer"));
}

bool JestPlik(const kavtest::TestInstallation& instalacja)
{
    return QFile::exists(kavtest::plikOdczytanejKonfiguracji(instalacja.folder(), Numer));
}

const QStringList PracaOdbioru = {QStringLiteral("odbior"), Numer};

// What the take-over touches before it and after an uninterrupted run.
struct StanyOdbioru {
    QStringList konfiguracjaPrzed, monitorPrzed, konfiguracjaPo, monitorPo;
};

StanyOdbioru WzorOdbioru()
{
    StanyOdbioru s;
    const kavtest::TestInstallation wzor;
    PrzygotujOdbior(wzor);
    s.konfiguracjaPrzed = StanKonfiguracji(wzor);
    s.monitorPrzed = StanMonitora(wzor);
    EXPECT_EQ(Uruchom(wzor.folder(), 0, PracaOdbioru), 0);
    s.konfiguracjaPo = StanKonfiguracji(wzor);
    s.monitorPo = StanMonitora(wzor);
    EXPECT_FALSE(JestPlik(wzor));
    EXPECT_NE(s.konfiguracjaPo, s.konfiguracjaPrzed);
    EXPECT_NE(s.monitorPo, s.monitorPrzed);
    return s;
}

TEST_F(PrzerwanaPracaTest, ATakeOverKilledAtAnyRowEndsWholeWhenRunAgain)
{
    const auto [konfiguracjaPrzed, monitorPrzed, konfiguracjaPo, monitorPo] = WzorOdbioru();
    ASSERT_FALSE(HasFailure());

    const int awarie = PrzerywajDoKonca(
        PracaOdbioru, PrzygotujOdbior,
        [&](const kavtest::TestInstallation& instalacja) {
            // Each database as before its transaction or after it, and the file
            // kept until both are stored.
            const QStringList konfiguracja = StanKonfiguracji(instalacja);
            const QStringList monitor = StanMonitora(instalacja);
            EXPECT_TRUE(konfiguracja == konfiguracjaPrzed || konfiguracja == konfiguracjaPo) << konfiguracja.join('\n').toStdString();
            EXPECT_TRUE(monitor == monitorPrzed || (monitor == monitorPo && konfiguracja == konfiguracjaPo))
                << monitor.join('\n').toStdString();
            EXPECT_TRUE(JestPlik(instalacja));
        },
        [&](const kavtest::TestInstallation& instalacja) {
            EXPECT_EQ(StanKonfiguracji(instalacja), konfiguracjaPo);
            EXPECT_EQ(StanMonitora(instalacja), monitorPo);
            EXPECT_FALSE(JestPlik(instalacja));
        });
    EXPECT_GT(awarie, 10);
}

// A take-over killed after the configuration database's transaction and
// before the monitor database's: the next start makes the rights copy and
// the zone copies from what was stored, and deletes the file, as the
// take-over run to its end does. A start after a kill before the first
// transaction leaves everything as it was, the file to take over.
TEST_F(PrzerwanaPracaTest, ATakeOverKilledBetweenItsTransactionsIsCompletedAtTheNextStart)
{
    const auto [konfiguracjaPrzed, monitorPrzed, konfiguracjaPo, monitorPo] = WzorOdbioru();
    ASSERT_FALSE(HasFailure());

    bool przedPierwsza = false;
    bool miedzy = false;
    for (int n = 1; n <= NajwiecejAwarii && !miedzy; ++n) {
        SCOPED_TRACE(testing::Message() << "crash at row change " << n);
        const kavtest::TestInstallation instalacja;
        PrzygotujOdbior(instalacja);
        const int kod = Uruchom(instalacja.folder(), n, PracaOdbioru);
        if (kod == 0)
            break;
        ASSERT_EQ(kod, KodAwarii);
        const bool pierwszaZapisana = StanKonfiguracji(instalacja) == konfiguracjaPo;
        const bool drugaZapisana = StanMonitora(instalacja) == monitorPo;
        bool& sprawdzony = pierwszaZapisana ? miedzy : przedPierwsza;
        if (drugaZapisana || sprawdzony)
            continue;
        sprawdzony = true;

        ASSERT_EQ(kavtest::UruchomStart(instalacja.folder()), 0);

        EXPECT_EQ(StanKonfiguracji(instalacja), pierwszaZapisana ? konfiguracjaPo : konfiguracjaPrzed);
        EXPECT_EQ(StanMonitora(instalacja), pierwszaZapisana ? monitorPo : monitorPrzed);
        EXPECT_EQ(JestPlik(instalacja), !pierwszaZapisana);
        EXPECT_FALSE(instalacja.terminale()->tableExists(QStringLiteral("OdbioryDoDokonczenia")));
    }
    EXPECT_TRUE(przedPierwsza);
    EXPECT_TRUE(miedzy);
}

// The first row change at which a kill leaves the take-over between its two
// transactions (none: 0).
int AwariaMiedzyTransakcjami(const QStringList& konfiguracjaPo, const QStringList& monitorPo)
{
    for (int n = 1; n <= NajwiecejAwarii; ++n) {
        const kavtest::TestInstallation instalacja;
        PrzygotujOdbior(instalacja);
        if (Uruchom(instalacja.folder(), n, PracaOdbioru) != KodAwarii)
            return 0;
        if (StanKonfiguracji(instalacja) == konfiguracjaPo && StanMonitora(instalacja) != monitorPo)
            return n;
    }
    return 0;
}

// A take-over killed between its transactions, and the reader program
// writes a later reading of the device before the next start, with other
// records or the same ones again: the start completes the take-over from
// what was stored and leaves the later reading for a take-over of its own.
TEST_F(PrzerwanaPracaTest, ATakeOverCompletedAtTheNextStartLeavesALaterReadingOfTheDevice)
{
    const auto [konfiguracjaPrzed, monitorPrzed, konfiguracjaPo, monitorPo] = WzorOdbioru();
    ASSERT_FALSE(HasFailure());
    const int awaria = AwariaMiedzyTransakcjami(konfiguracjaPo, monitorPo);
    ASSERT_GT(awaria, 0);

    struct Przypadek {
        const char* opis;
        bool inneRekordy;
    };
    for (const Przypadek& p : {Przypadek{"other records", true}, Przypadek{"the same records", false}}) {
        SCOPED_TRACE(p.opis);
        const kavtest::TestInstallation instalacja;
        PrzygotujOdbior(instalacja);
        ASSERT_EQ(Uruchom(instalacja.folder(), awaria, PracaOdbioru), KodAwarii);
        const QString plik = kavtest::plikOdczytanejKonfiguracji(instalacja.folder(), Numer);
        QStringList pozniejszy = platform::files::readAnsiLines(plik).value_or(QStringList());
        ASSERT_FALSE(pozniejszy.isEmpty());
        if (p.inneRekordy)
            pozniejszy.removeLast();
        ASSERT_TRUE(kavtest::zapiszOdczytanaKonfiguracje(instalacja.folder(), Numer, pozniejszy));
        // Written a minute later, whatever the file system's grain of time.
        QFile zapisany(plik);
        ASSERT_TRUE(zapisany.open(QIODevice::ReadWrite));
        ASSERT_TRUE(zapisany.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        zapisany.close();

        ASSERT_EQ(kavtest::UruchomStart(instalacja.folder()), 0);

        EXPECT_EQ(StanKonfiguracji(instalacja), konfiguracjaPo);
        EXPECT_EQ(StanMonitora(instalacja), monitorPo);
        EXPECT_EQ(platform::files::readAnsiLines(plik), pozniejszy);
        EXPECT_FALSE(instalacja.terminale()->tableExists(QStringLiteral("OdbioryDoDokonczenia")));
    }
}

// --- The repair of the event database ---

// The event database emptied, and a damaged copy of it with five events.
void PrzygotujNaprawe(const kavtest::TestInstallation& instalacja)
{
    instalacja.zdarzenia()->execute(QStringLiteral("DELETE FROM Dane"));
    Connection::copyDatabase(stanInstalacji().SciezkaZdarzenia, instalacja.path(QStringLiteral("\\bazy\\oldzdarzenia.mdb")));
    const auto kopia = instalacja.open(QStringLiteral("\\bazy\\oldzdarzenia.mdb"));
    for (int i = 1; i <= 5; ++i) {
        kopia->execute(QStringLiteral("INSERT INTO Dane (Data, Typ, KodZd, IdOsoby, Opis) VALUES (?, 'KAV', 101, ?, ?)"),
                       {QStringLiteral("2024-01-0%1 10:00:00").arg(i), i, QStringLiteral(" Zdarzenie %1 ").arg(i)});
    }
}

QStringList Zdarzenia(const kavtest::TestInstallation& instalacja)
{
    return Wiersze(*instalacja.zdarzenia(), QStringLiteral("SELECT Data, KodZd, IdOsoby, Opis FROM Dane ORDER BY rowid"));
}

TEST_F(PrzerwanaPracaTest, ARepairKilledAtAnyRowAppendsEveryRowOnceWhenRunAgain)
{
    const QStringList praca = {QStringLiteral("naprawa")};
    QStringList wszystkie;
    {
        const kavtest::TestInstallation wzor;
        PrzygotujNaprawe(wzor);
        ASSERT_EQ(Uruchom(wzor.folder(), 0, praca), 0);
        wszystkie = Zdarzenia(wzor);
    }
    ASSERT_EQ(wszystkie.size(), 5);

    const int awarie = PrzerywajDoKonca(
        praca, PrzygotujNaprawe,
        [&](const kavtest::TestInstallation& instalacja) {
            // Whole slices only: the first rows of the copy, each once.
            const QStringList zdarzenia = Zdarzenia(instalacja);
            EXPECT_EQ(zdarzenia, wszystkie.mid(0, zdarzenia.size()));
        },
        [&](const kavtest::TestInstallation& instalacja) {
            EXPECT_EQ(Zdarzenia(instalacja), wszystkie);
            EXPECT_FALSE(instalacja.zdarzenia()->tableExists(QStringLiteral("PostepNaprawy")));
        });
    EXPECT_GT(awarie, 5);
}

}  // namespace
