// The send file and its records: the layouts of the parameter, time-window
// and zone records by device type, language and version, the records the
// reader program gives back, and a notes folder that takes no line.
#include "core/Bramki.h"
#include "core/DataJezyka.h"
#include "files/AnsiText.h"
#include "link/MailboxFixture.h"
#include "link/PlikDoWyslania.h"
#include "state/Opcje.h"
#include "state/ZmianyDoWyslania.h"
#include "support/PelnyDysk.h"
#include "support/Przerwanie.h"
#include "time/Clock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

class PlikDoWyslaniaTest : public kavtest::MailboxFixture {
protected:
    QString notes(const QString& file) const { return reader->notesFolder() + file; }

    QStringList sendFile() const
    {
        return platform::files::readAnsiLines(SciezkaPlikuDoWyslania()).value_or(QStringList());
    }

    // What the copy of the returned records left in the notes folder besides
    // the send file, its lock file and the files it took (kept while the
    // reader program may still write to them): a returned file not taken, a
    // work not finished.
    QStringList workLeft() const
    {
        QStringList pliki = QDir(notes(QString())).entryList(QDir::Files);
        pliki.removeIf([](const QString& plik) {
            return plik == u"PlikDoWyslania.txt" || plik == u"NieWyslaneDane.lck" || isTaken(plik);
        });
        return pliki;
    }

    // A taken file's name: the time of the take, the bytes appended.
    static const QRegularExpression& takenName()
    {
        static const QRegularExpression wzor(QStringLiteral("^NieWyslaneDane\\.(\\d+)\\.(\\d+)\\.pob$"));
        return wzor;
    }

    static bool isTaken(const QString& plik) { return takenName().match(plik).hasMatch(); }

    QStringList takenFiles() const
    {
        return QDir(notes(QString())).entryList(QDir::Files).filter(QStringLiteral(".pob"));
    }

    // The taken files as if they were taken, and last written to, eleven
    // minutes ago by the file server's clock: the name's first number is the
    // time of the take there, the file's own time that of its last write.
    void restTakenFiles() const
    {
        constexpr qint64 Odpoczynek = 11 * 60;
        for (const QString& nazwa : takenFiles()) {
            const QRegularExpressionMatch m = takenName().match(nazwa);
            ASSERT_TRUE(m.hasMatch()) << nazwa.toStdString();
            const QString odpoczety = QStringLiteral("NieWyslaneDane.%1.%2.pob")
                                          .arg(m.captured(1).toLongLong() - Odpoczynek * 1000)
                                          .arg(m.captured(2));
            ASSERT_TRUE(QFile::rename(notes(nazwa), notes(odpoczety)));
            QFile plik(notes(odpoczety));
            ASSERT_TRUE(plik.open(QIODevice::ReadWrite));
            ASSERT_TRUE(plik.setFileTime(QDateTime::currentDateTime().addSecs(-Odpoczynek),
                                         QFileDevice::FileModificationTime));
        }
    }

    // The devices whose records' length depends on their type and version.
    void addDevices()
    {
        installation->terminale()->execute(QStringLiteral(
            "INSERT INTO Terminale (Numer, Idtypu, Typ, IloscKluczy, CzasRygla, CzasSchowka, WersjaDEP) VALUES "
            "('0012', 1, 'KAV', 20, 5, 20, '56'), ('0013', 1, 'KAV', 20, 5, 20, '57'), "
            "('0014', 1, 'KAV', 20, 5, 20, '51')"));
    }

    // For each step of the copy, until one runs to its end: a notes folder
    // whose send file holds "0001n" and whose returned file `zwrocone`, the
    // copy run in a child stopped dead before its step-th change on the disk
    // (in the middle of an append too), then `potem` and the check that no
    // work stays.
    void atEveryStepOfACopy(const QStringList& zwrocone, const std::function<void()>& potem)
    {
        bool przerwany = true;
        for (int krok = 1; przerwany; ++krok) {
            SCOPED_TRACE(krok);
            ASSERT_TRUE(QDir(notes(QString())).removeRecursively() && QDir().mkpath(notes(QString())));
            ASSERT_TRUE(platform::files::appendAnsiLine(SciezkaPlikuDoWyslania(), "0001n"));
            ASSERT_TRUE(platform::files::writeAnsiLines(SciezkaNieWyslanychDanych(), zwrocone));

            przerwany = kavtest::PrzerwijPrzedZmiana(krok, [] { PrzepiszNieWyslaneDane(); });
            potem();
            EXPECT_EQ(workLeft(), QStringList());
            ASSERT_LT(krok, 100) << "the copy never ends";
        }
    }

    // The notes folder becomes a file: nothing can be created in it.
    void blockNotesFolder()
    {
        const QString folder = notes(QString()).chopped(1);
        ASSERT_TRUE(QDir(folder).removeRecursively());
        QFile plik(folder);
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    }
};

Urzadzenie Kav(const QString& wersja)
{
    Urzadzenie u;
    u.Numer = QStringLiteral("0012");
    u.Idtypu = IdTypuKAV;
    u.IloscKluczy = 20;
    u.IloscSchowkow = 2;
    u.CzasAZAS = 5;
    u.CzasRygla = 5;
    u.CzasSchowka = 20;
    u.SaBramki = true;
    u.WersjaDEP = wersja;
    return u;
}

Urzadzenie Trom()
{
    Urzadzenie u;
    u.Numer = QStringLiteral("0013");
    u.Idtypu = IdTypuTROM;
    // The always-open flag: code 48 + 64 in the first character.
    u.Monitor = QChar(48 + 64) + QString(47, u'0');
    u.WersjaDEP = QStringLiteral("57");
    return u;
}

TEST(RekordParametrow, ByTypeLanguageAndVersion)
{
    struct Przypadek {
        const char* opis;
        Urzadzenie urzadzenie;
        int bazaJezyka;
        QString dane;
    };
    Urzadzenie kav57 = Kav(QStringLiteral("57"));
    kav57.AktywacjaKart = true;
    Urzadzenie dlugiRygiel = Kav(QStringLiteral("56"));
    dlugiRygiel.CzasRygla = 100;
    dlugiRygiel.CzasSchowka = 120;
    Urzadzenie trom = Trom();
    trom.CzasRygla = 7;
    trom.CzasSchowka = 35;
    trom.SaBramki = true;
    Urzadzenie bel = Kav(QStringLiteral("57"));
    bel.Idtypu = IdTypuBEL;
    const QString drzwi = trom.Monitor.left(8);

    const Przypadek przypadki[] = {
        {"KAV 56 Polish", Kav(QStringLiteral("56")), 1000, QStringLiteral("020002005000005201")},
        {"KAV 56 English: 2", Kav(QStringLiteral("56")), 2000, QStringLiteral("020002005000205201")},
        {"KAV 56 German: 1", Kav(QStringLiteral("56")), 3000, QStringLiteral("020002005000105201")},
        {"KAV 57 card activation on", kav57, 1000, QStringLiteral("0200020050000052011")},
        {"KAV 57 card activation off", Kav(QStringLiteral("57")), 1000, QStringLiteral("0200020050000052010")},
        {"KAV A0 counts as 57 or later", Kav(QStringLiteral("A0")), 1000, QStringLiteral("0200020050000052010")},
        {"KAV 5 is below 57", Kav(QStringLiteral("5")), 1000, QStringLiteral("020002005000005201")},
        {"KAV without a version", Kav(QStringLiteral("  ")), 1000, QStringLiteral("020002005000005201")},
        {"KAV bolt time not cut, locker time cut", dlugiRygiel, 1000, QStringLiteral("0200020050000100121")},
        {"TROM Polish", Trom(), 1000, QChar(48 + 64) + QString(17, u'0')},
        {"TROM English: 1", Trom(), 2000, drzwi + QStringLiteral("0000") + "1" + "00" + "00" + "0"},
        {"TROM German: 2", Trom(), 3000, drzwi + QStringLiteral("0000") + "2" + "00" + "00" + "0"},
        {"TROM times and windows", trom, 1000, drzwi + QStringLiteral("0000") + "0" + "07" + "35" + "1"},
        {"BEL: no data", bel, 1000, QString()},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        EXPECT_EQ(DaneParametrow(p.urzadzenie, p.bazaJezyka), p.dane);
    }
}

TEST(RekordStrefy, ZoneCharactersAndDigitsFromVersion52On)
{
    struct Przypadek {
        int strefa;
        QString hex;
        QString wersja;
        QString dane;
    };
    const QString zera(45, u'0');
    const Przypadek przypadki[] = {
        {10, QStringLiteral("A1F") + zera, QStringLiteral("52"), QStringLiteral("::1?") + zera},
        {16, QStringLiteral("a1f") + zera, QStringLiteral("60"), QStringLiteral("@:1?") + zera},
        {11, QStringLiteral("BCDE") + QString(44, u'9'), QStringLiteral("A0"),
         QStringLiteral(";;<=>") + QString(44, u'9')},
        {1, QString(), QStringLiteral("52"), QStringLiteral("1") + QString(48, u'0')},
        {2, QString(48, u' '), QStringLiteral("53"), QStringLiteral("2") + QString(48, u'0')},
        // Not a digit, and a string too short: 0.
        {12, QStringLiteral("G2"), QStringLiteral("52"), QStringLiteral("<02") + QString(46, u'0')},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.strefa);
        EXPECT_EQ(DaneStrefy(p.strefa, p.hex, p.wersja), QStringList{p.dane});
    }
    EXPECT_EQ(ZnakStrefy(9), QLatin1Char('9'));
    EXPECT_EQ(ZnakStrefy(13), QLatin1Char('='));
}

TEST(RekordStrefy, SixLinesOfPositionBitsBelowVersion52)
{
    // Digit 1 "1" is position 1; digit 9 "F" positions 33..36; digit 48 "8"
    // position 192.
    QString hex(48, u'0');
    hex[0] = u'1';
    hex[8] = u'F';
    hex[47] = u'8';
    for (const QString& wersja : {QStringLiteral("51"), QStringLiteral("5"), QStringLiteral("  ")}) {
        SCOPED_TRACE(wersja.toStdString());
        const QStringList linie = DaneStrefy(3, hex, wersja);
        ASSERT_EQ(linie.size(), 6);
        EXPECT_EQ(linie[0], QStringLiteral("30") + QStringLiteral("1") + QString(31, u'0'));
        EXPECT_EQ(linie[1], QStringLiteral("31") + QStringLiteral("1111") + QString(28, u'0'));
        EXPECT_EQ(linie[5], QStringLiteral("35") + QString(31, u'0') + QStringLiteral("1"));
        for (int j = 2; j <= 4; ++j)
            EXPECT_EQ(linie[j], QStringLiteral("3") + QString::number(j) + QString(32, u'0'));
    }
    const QStringList puste = DaneStrefy(2, QString(), QStringLiteral("51"));
    ASSERT_EQ(puste.size(), 6);
    EXPECT_EQ(puste[4], QStringLiteral("24") + QString(32, u'0'));
    EXPECT_TRUE(DaneStrefy(9, hex, QStringLiteral("51")).isEmpty());
}

TEST_F(PlikDoWyslaniaTest, ParameterRecordOfAStoredDeviceAndNoneWithoutARow)
{
    // Lockers and the power-failure alarm time left Null count as 0.
    installation->terminale()->execute(
        QStringLiteral("INSERT INTO Terminale (Numer, Idtypu, Typ, IloscKluczy, CzasRygla, CzasSchowka, SaBramki, "
                       "WersjaDEP) VALUES ('0007', 1, 'KAV', 16, 5, 20, 0, '57')"));
    installation->terminale()->execute(
        QStringLiteral("INSERT INTO Terminale (Numer, Idtypu, Typ) VALUES ('0005', 3, 'BEL')"));

    EXPECT_FALSE(WyslijParametryUrzadzenia(QStringLiteral("0007")));
    EXPECT_FALSE(WyslijParametryUrzadzenia(QStringLiteral("0005")));
    EXPECT_FALSE(WyslijParametryUrzadzenia(QStringLiteral("0099")));

    EXPECT_EQ(sendFile(), QStringList({"0007B0160000000000052000", "0005B"}));
}

TEST_F(PlikDoWyslaniaTest, EightTimeWindowRecordsInOrder)
{
    for (int i = 1; i <= 8; ++i) {
        Bramki()[i].DataOd = QDateTime(QDate(1899, 12, 30), QTime(i, 0));
        Bramki()[i].DataDo = QDateTime(QDate(1899, 12, 30), QTime(12 + i, 59));
    }
    Bramki()[3].DataOd = QDateTime(QDate(1899, 12, 30), QTime(7, 30));
    Bramki()[3].DataDo = QDateTime(QDate(1899, 12, 30), QTime(16, 5));

    EXPECT_FALSE(WyslijBramki(QStringLiteral("0012")));

    const QStringList linie = sendFile();
    ASSERT_EQ(linie.size(), 8);
    EXPECT_EQ(linie[0], QStringLiteral("0012k0101001359"));
    EXPECT_EQ(linie[2], QStringLiteral("0012k0307301605"));
    EXPECT_EQ(linie[7], QStringLiteral("0012k0808002059"));
}

TEST_F(PlikDoWyslaniaTest, ZonesNineToSixteenBelowDevice400AndForAnOldVersion)
{
    struct Przypadek {
        const char* opis;
        QString numer, wersja;
        int indeks;
        QString komunikat;  // empty: none
        int linii;
        bool flagi;
    };
    const Przypadek przypadki[] = {
        {"0399 zone 9: nothing at all", "0399", "52", 8, {}, 0, false},
        {"0399 zone 16: nothing at all", "0399", "52", 15, {}, 0, false},
        {"0399 zone 8: sent", "0399", "52", 7, "0399 Wysyłam definicje stref ( 8 )", 1, true},
        {"0400 zone 9 of version 51: shown and flagged, nothing appended", "0400", "51", 8,
         "0400 Wysyłam definicje stref ( 9 )", 0, true},
        {"0400 zone 10 of version 52: one line", "0400", "52", 9, "0400 Wysyłam definicje stref ( 10 )", 1, true},
        {"0012 zone 2 of version 51: six lines", "0012", "51", 1, "0012 Wysyłam definicje stref ( 2 )", 6, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        zmianyDoWyslania() = ZmianyDoWyslania{};
        QFile::remove(SciezkaPlikuDoWyslania());
        Urzadzenie u;
        u.Numer = p.numer;
        u.WersjaDEP = p.wersja;

        const WynikWysylkiStrefy wynik = WyslijStrefy(u, p.indeks);

        EXPECT_EQ(wynik.komunikat.value_or(QString()), p.komunikat);
        EXPECT_FALSE(wynik.blad);
        EXPECT_EQ(sendFile().size(), p.linii);
        for (const QString& linia : sendFile())
            EXPECT_TRUE(linia.startsWith(p.numer + QLatin1Char('m') + ZnakStrefy(p.indeks + 1)));
        EXPECT_EQ(zmianyDoWyslania().StrefyDoWyslania, p.flagi);
        EXPECT_EQ(zmianyDoWyslania().ZmianaListyUrzadzen, p.flagi);
    }
}

TEST_F(PlikDoWyslaniaTest, ReturnedFileWithAnEmptyLineIsCopiedInOrderAndGone)
{
    ASSERT_TRUE(platform::files::writeAnsiLines(SciezkaNieWyslanychDanych(),
                                                {"0012k0307301605", "", "0012B020002005000005201"}));
    ASSERT_TRUE(platform::files::appendAnsiLine(SciezkaPlikuDoWyslania(), "0001n"));

    EXPECT_FALSE(PrzepiszNieWyslaneDane());

    EXPECT_EQ(sendFile(), QStringList({"0001n", "0012k0307301605", "", "0012B020002005000005201"}));
    EXPECT_EQ(workLeft(), QStringList());

    // Nothing given back: nothing to copy.
    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    EXPECT_EQ(sendFile().size(), 4);
}

TEST_F(PlikDoWyslaniaTest, ReturnedRecordsAreNeverLostNorCopiedTwice)
{
    ASSERT_TRUE(platform::files::writeAnsiLines(SciezkaNieWyslanychDanych(), {"0012k01", "0012k02", "0012k03"}));
    // The send file can't take a line: it is a folder for now.
    ASSERT_TRUE(QDir().mkpath(SciezkaPlikuDoWyslania()));

    const std::optional<Wiadomosc> blad = PrzepiszNieWyslaneDane();
    ASSERT_TRUE(blad);
    EXPECT_EQ(blad->ikona, platform::ui::MsgIcon::Critical);
    EXPECT_TRUE(blad->tekst.contains(SciezkaPlikuDoWyslania())) << blad->tekst.toStdString();

    // The reader program gives back another record meanwhile; the send file
    // becomes writable again.
    ASSERT_TRUE(platform::files::writeAnsiLines(SciezkaNieWyslanychDanych(), {"0013k01"}));
    ASSERT_TRUE(QDir(SciezkaPlikuDoWyslania()).removeRecursively());

    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    EXPECT_EQ(sendFile(), QStringList({"0012k01", "0012k02", "0012k03", "0013k01"}));
    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    EXPECT_EQ(sendFile().size(), 4);
    EXPECT_EQ(workLeft(), QStringList());
}

// A copy stopped dead before any of its changes on the disk or in the middle
// of its append (a crash, a kill) and run again: the records given back are
// in the send file once each, in order, after what it held, and no work
// file stays.
TEST_F(PlikDoWyslaniaTest, ACopyStoppedAtAnyStepAndRunAgainEndsWholeWithoutDuplicates)
{
    if (!kavtest::PrzerwanieDostepne())
        GTEST_SKIP() << "no child processes on this system";
    const QStringList zwrocone = {"0012k0101001359", "", "0012B020002005000005201", "0013n"};
    atEveryStepOfACopy(zwrocone, [&] {
        EXPECT_FALSE(PrzepiszNieWyslaneDane());
        EXPECT_EQ(sendFile(), QStringList{"0001n"} + zwrocone);
    });
}

// Each of `rekordy` is whole, once, in the lines the reader program took
// and the send file's; there is no other line, but for one at the end of
// the lines taken when `ucietyPobrany`: the beginning of a record that a
// send file ended in when the reader program took it, before anything
// could finish it.
void EachRecordWholeOnce(const QStringList& pobrane, const QStringList& plik, const QStringList& rekordy,
                         bool ucietyPobrany)
{
    const QStringList linie = pobrane + plik;
    for (const QString& rekord : rekordy)
        EXPECT_EQ(linie.count(rekord), 1) << rekord.toStdString();
    for (qsizetype i = 0; i < linie.size(); ++i) {
        const QString& linia = linie[i];
        if (rekordy.contains(linia))
            continue;
        const bool poczatekRekordu = std::any_of(rekordy.begin(), rekordy.end(),
                                                 [&](const QString& r) { return r.startsWith(linia); });
        EXPECT_TRUE(ucietyPobrany && poczatekRekordu && i == pobrane.size() - 1)
            << "not a whole record: " << linia.toStdString() << " in " << linie.join(u'|').toStdString();
    }
}

// A copy stopped dead at any step, in the middle of its append too; then
// another computer appends a record, or the reader program takes the send
// file, or both, before the copy runs again. Every record reaches the
// reader program whole and once: the other's record follows the whole
// block, and a block the reader program took whole is not appended again.
TEST_F(PlikDoWyslaniaTest, ACopyStoppedAtAnyStepThenMetByAnotherCopyOrTheReaderSendsEachRecordWholeOnce)
{
    if (!kavtest::PrzerwanieDostepne())
        GTEST_SKIP() << "no child processes on this system";
    struct Przypadek {
        const char* opis;
        bool drugaKopia;  // another copy appends
        bool czytnik;     // then the reader program takes the send file
    };
    const Przypadek przypadki[] = {
        {"another copy appends", true, false},
        {"the reader program takes the send file", false, true},
        {"another copy appends, then the reader program takes the send file", true, true},
    };
    const QStringList zwrocone = {"0012k0101001359", "0012B020002005000005201", "0013n"};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        atEveryStepOfACopy(zwrocone, [&] {
            const qsizetype pobranePrzed = reader->sentLines().size();
            QStringList rekordy = QStringList{"0001n"} + zwrocone;
            if (p.drugaKopia) {
                EXPECT_TRUE(DopiszDoPlikuDoWyslania(QStringLiteral("0099"), QStringLiteral("n"), QString()));
                rekordy << QStringLiteral("0099n");
            }
            if (p.czytnik)
                reader->takeSendFile();
            EXPECT_FALSE(PrzepiszNieWyslaneDane());
            EachRecordWholeOnce(reader->sentLines().mid(pobranePrzed), sendFile(), rekordy,
                                p.czytnik && !p.drugaKopia);
        });
    }
}

#ifdef Q_OS_UNIX

// A copy held at any step of its work, in the middle of its append too,
// while another computer appends a record like the first one given back:
// the other waits for the send file's lock where the copy holds it. No
// record is lost (counted as the copy's own), torn or joined to another.
TEST_F(PlikDoWyslaniaTest, ACopyHeldAtAnyStepWhileAnotherAppendsLosesTearsAndJoinsNoRecord)
{
    if (!kavtest::PrzerwanieDostepne())
        GTEST_SKIP() << "no child processes on this system";
    ASSERT_TRUE(platform::files::appendAnsiLine(SciezkaPlikuDoWyslania(), "0001n"));
    if (!kavtest::KtosCzekaNaBlokade(SciezkaPlikuDoWyslania()))
        GTEST_SKIP() << "the system shows no table of locks";
    const QStringList zwrocone = {"0012k0101001359", "0012B020002005000005201", "0013n"};
    QStringList oczekiwane = QStringList{"0001n", "0012k0101001359"} + zwrocone;
    oczekiwane.sort();
    for (int krok = 1;; ++krok) {
        SCOPED_TRACE(krok);
        ASSERT_LT(krok, 100) << "the copy never ends";
        ASSERT_TRUE(QDir(notes(QString())).removeRecursively() && QDir().mkpath(notes(QString())));
        ASSERT_TRUE(platform::files::appendAnsiLine(SciezkaPlikuDoWyslania(), "0001n"));
        ASSERT_TRUE(platform::files::writeAnsiLines(SciezkaNieWyslanychDanych(), zwrocone));

        kavtest::Wstrzymanie kopia(krok, [] {
            if (PrzepiszNieWyslaneDane())
                ::_exit(1);
        });
        if (!kopia.wstrzymane()) {
            EXPECT_TRUE(kopia.zakonczone());
            break;
        }
        kavtest::Dziecko druga([] {
            if (!DopiszDoPlikuDoWyslania(QStringLiteral("0012"), QStringLiteral("k"), QStringLiteral("0101001359")))
                ::_exit(1);
        });
        ASSERT_TRUE(kavtest::SkonczoneLubCzekaNaBlokade(druga, SciezkaPlikuDoWyslania()))
            << "the other copy neither appended nor waited";
        EXPECT_TRUE(kopia.zakonczone());
        EXPECT_TRUE(druga.zakonczone());

        QStringList linie = sendFile();
        linie.sort();
        EXPECT_EQ(linie.join(u'|'), oczekiwane.join(u'|'));
        EXPECT_EQ(workLeft(), QStringList());
    }
}

#endif

// What a copy of the earlier form left when it stopped: the returned file
// moved aside (NieWyslaneDane.tmp), with or without its work (the send
// file's length, then the lines). The next copy appends those lines once.
TEST_F(PlikDoWyslaniaTest, WorkLeftByTheEarlierFormOfTheCopyIsFinishedOnce)
{
    const QStringList zwrocone = {"0012k01", "0013n"};
    for (const bool zPraca : {false, true}) {
        SCOPED_TRACE(zPraca);
        ASSERT_TRUE(QDir(notes(QString())).removeRecursively() && QDir().mkpath(notes(QString())));
        ASSERT_TRUE(platform::files::appendAnsiLine(SciezkaPlikuDoWyslania(), "0001n"));
        ASSERT_TRUE(platform::files::writeAnsiLines(notes(QStringLiteral("NieWyslaneDane.tmp")), zwrocone));
        if (zPraca) {
            ASSERT_TRUE(platform::files::writeAnsiLines(notes(QStringLiteral("NieWyslaneDane.dop")),
                                                        QStringList{"7"} + zwrocone));
        }

        EXPECT_FALSE(PrzepiszNieWyslaneDane());
        EXPECT_FALSE(PrzepiszNieWyslaneDane());
        EXPECT_EQ(sendFile(), QStringList{"0001n"} + zwrocone);
        EXPECT_EQ(workLeft(), QStringList());
    }
}

// The reader program wrote into the returned file through a handle it
// opened before the copy took the file away: that record is appended by
// the next copy, once. The taken file is removed once it has rested.
TEST_F(PlikDoWyslaniaTest, ARecordWrittenIntoTheTakenFileIsAppendedNextTimeAndTheRestedFileGoes)
{
    QFile zwrocony(SciezkaNieWyslanychDanych());
    ASSERT_TRUE(zwrocony.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    ASSERT_EQ(zwrocony.write("0012k01\r\n"), 9);

    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    EXPECT_EQ(sendFile(), QStringList{"0012k01"});
    EXPECT_FALSE(QFile::exists(SciezkaNieWyslanychDanych()));

    ASSERT_EQ(zwrocony.write("0013k02\r\n0014k0"), 15);  // the last one not ended yet
    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    EXPECT_EQ(sendFile(), QStringList({"0012k01", "0013k02"}));
    ASSERT_EQ(zwrocony.write("3\r\n"), 3);
    zwrocony.close();

    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    EXPECT_EQ(sendFile(), QStringList({"0012k01", "0013k02", "0014k03"}));
    EXPECT_EQ(takenFiles().size(), 1) << "kept while a writer may still hold it";

    restTakenFiles();
    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    EXPECT_EQ(takenFiles(), QStringList());
    EXPECT_EQ(sendFile().size(), 3);
    EXPECT_EQ(workLeft(), QStringList());
}

// The reader program is still writing a record into the taken file when a
// computer whose clock runs eleven minutes ahead sends again: the taken
// file has not rested by the file server's clock, so the unfinished record
// stays there, and goes whole once the reader program has ended it.
TEST_F(PlikDoWyslaniaTest, AComputerWhoseClockRunsAheadLeavesTheReadersUnfinishedRecordInTheTakenFile)
{
    const platform::time::ClockGuard zegar;
    QFile zwrocony(SciezkaNieWyslanychDanych());
    ASSERT_TRUE(zwrocony.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    ASSERT_EQ(zwrocony.write("0012k0101001359\r\n"), 17);
    EXPECT_FALSE(PrzepiszNieWyslaneDane());

    ASSERT_EQ(zwrocony.write("0013k0201"), 9);
    platform::time::setRunningTimeFrom(QDateTime::currentDateTime().addSecs(11 * 60));
    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    EXPECT_EQ(sendFile(), QStringList{"0012k0101001359"});
    EXPECT_EQ(takenFiles().size(), 1);

    ASSERT_EQ(zwrocony.write("001359\r\n"), 8);
    zwrocony.close();
    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    EXPECT_EQ(sendFile(), QStringList({"0012k0101001359", "0013k0201001359"}));
    EXPECT_EQ(takenFiles().size(), 1) << "kept while the reader program may still write to it";
}

// The reader program's last record has no line end yet: it goes with the
// others when it is whole by its layout (the parameter record's and an
// older zone record's length by the device's type and version), else it
// waits. The line end written after it later makes no line of its own.
TEST_F(PlikDoWyslaniaTest, ALastRecordWithoutItsLineEndGoesWhenItIsWhole)
{
    addDevices();
    const QString zera32(32, u'0');
    struct Przypadek {
        const char* opis;
        QByteArray zwrocone;  // the returned file, its last line without its end
        QStringList wyslane;  // the send file then
        QByteArray dalej;     // what the reader program writes after it
        QStringList potem;    // the send file after the next send again
    };
    const Przypadek przypadki[] = {
        {"a time window", "0012k0101001359\r\n0012k0201001359", {"0012k0101001359", "0012k0201001359"},
         "\r\n0012k0301001359\r\n", {"0012k0101001359", "0012k0201001359", "0012k0301001359"}},
        {"a time window's beginning", "0012k0101001359\r\n0012k0201", {"0012k0101001359"}, "001359\r\n",
         {"0012k0101001359", "0012k0201001359"}},
        {"a time window and a carriage return", "0012k0101001359\r", {"0012k0101001359"}, "\n0013n\r\n",
         {"0012k0101001359", "0013n"}},
        {"an acknowledgement", "0013n", {"0013n"}, "\r\n", {"0013n"}},
        {"a re-read", "0013i240131", {"0013i240131"}, "\r\n", {"0013i240131"}},
        {"a key position", "0013" "8" "017", {"00138017"}, "\r\n", {"00138017"}},
        {"parameters of version 56", "0012B020002005000005201", {"0012B020002005000005201"}, "\r\n",
         {"0012B020002005000005201"}},
        {"parameters of version 57 lack their last character", "0013B020002005000005201", {}, "1\r\n",
         {"0013B0200020050000052011"}},
        {"parameters of a device the installation lacks", "0099B020002005000005201", {}, "\r\n",
         {"0099B020002005000005201"}},
        {"a zone of version 51", "0014m20" + zera32.toLatin1(), {"0014m20" + zera32}, "\r\n", {"0014m20" + zera32}},
        {"the beginning of a zone of version 56", "0012m20" + zera32.toLatin1(), {}, "000000000000000\r\n",
         {"0012m2" + QString(48, u'0')}},
        {"a zone of version 56", "0012m2" + QByteArray(48, '0'), {"0012m2" + QString(48, u'0')}, "\r\n",
         {"0012m2" + QString(48, u'0')}},
        {"no device number", "012k0101001359", {}, "\r\n", {"012k0101001359"}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        ASSERT_TRUE(QDir(notes(QString())).removeRecursively() && QDir().mkpath(notes(QString())));
        QFile zwrocony(SciezkaNieWyslanychDanych());
        ASSERT_TRUE(zwrocony.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
        ASSERT_EQ(zwrocony.write(p.zwrocone), p.zwrocone.size());

        EXPECT_FALSE(PrzepiszNieWyslaneDane());
        EXPECT_EQ(sendFile(), p.wyslane);

        ASSERT_EQ(zwrocony.write(p.dalej), p.dalej.size());
        zwrocony.close();
        EXPECT_FALSE(PrzepiszNieWyslaneDane());
        EXPECT_EQ(sendFile(), p.potem);
    }
}

#ifdef Q_OS_UNIX

// The reader program's way of giving a record back: its own runtime opens
// the file, writes the line and closes it, taking no lock of this program;
// here with a pause between the open and the write.
void ZwracajLinie(const QString& plik, int ile)
{
    const QByteArray nazwa = QFile::encodeName(plik);
    for (int i = 0; i < ile; ++i) {
        const int fd = ::open(nazwa.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0660);
        if (fd < 0)
            ::_exit(3);
        ::usleep(useconds_t(i % 7) * 100);
        const QByteArray linia = QByteArrayLiteral("9999k") + QByteArray::number(i) + "\r\n";
        if (::write(fd, linia.constData(), size_t(linia.size())) != linia.size())
            ::_exit(4);
        ::close(fd);
        ::usleep(500);
    }
}

// The reader program gives records back in a loop while two copies of the
// program send them again, one of them appending records of its own between
// its copies: every line is in the send file once.
TEST_F(PlikDoWyslaniaTest, AReaderGivingBackInALoopWhileTwoCopiesSendAgainLosesAndRepeatsNoLine)
{
    constexpr int Zwrocone = 2000;
    const QString koniec = notes(QStringLiteral("koniec"));
    kavtest::Dziecko czytnik([] { ZwracajLinie(SciezkaNieWyslanychDanych(), Zwrocone); });
    kavtest::Dziecko drugaKopia([&koniec] {
        while (!QFile::exists(koniec)) {
            if (PrzepiszNieWyslaneDane())
                ::_exit(5);
        }
    });
    ASSERT_TRUE(czytnik.uruchomione());
    ASSERT_TRUE(drugaKopia.uruchomione());

    QStringList wlasne;
    while (!czytnik.skonczone()) {
        EXPECT_FALSE(PrzepiszNieWyslaneDane());
        wlasne << QStringLiteral("0001k%1").arg(wlasne.size());
        EXPECT_TRUE(DopiszDoPlikuDoWyslania(wlasne.back().left(4), QStringLiteral("k"), wlasne.back().mid(5)));
    }
    ASSERT_TRUE(czytnik.zakonczone()) << "the reader program's loop failed";
    ASSERT_TRUE(platform::files::writeAnsiLines(koniec, {}));
    ASSERT_TRUE(drugaKopia.zakonczone()) << "the other copy failed";

    // What the reader program wrote last, and the taken files once they rest.
    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    restTakenFiles();
    EXPECT_FALSE(PrzepiszNieWyslaneDane());

    QStringList oczekiwane = wlasne;
    for (int i = 0; i < Zwrocone; ++i)
        oczekiwane << QStringLiteral("9999k%1").arg(i);
    const QStringList linie = sendFile();
    QStringList zleLinie;  // lost, repeated or foreign
    for (const QString& linia : oczekiwane) {
        if (linie.count(linia) != 1)
            zleLinie << QStringLiteral("%1 x%2").arg(linia).arg(linie.count(linia));
    }
    for (const QString& linia : linie) {
        if (!oczekiwane.contains(linia))
            zleLinie << QStringLiteral("foreign: ") + linia;
    }
    EXPECT_TRUE(zleLinie.isEmpty()) << zleLinie.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(linie.size(), oczekiwane.size());
    EXPECT_EQ(takenFiles(), QStringList());
    EXPECT_EQ(workLeft(), QStringList{"koniec"});
}

#endif

// A send file that can take only part of the records: none of them is
// there, the work is kept, and it is finished whole once there is room.
TEST_F(PlikDoWyslaniaTest, AFullDiskAppendsNoPartOfTheRecordsAndTheCopyIsFinishedLater)
{
    KAVTEST_WYMAGA_PELNEGO_DYSKU();
    const QStringList zwrocone(20, QStringLiteral("0012k0101001359"));
    // The send file longer than the work file (the records and two names).
    const QStringList przed(40, QStringLiteral("0001n"));
    for (const QString& linia : przed)
        ASSERT_TRUE(platform::files::appendAnsiLine(SciezkaPlikuDoWyslania(), linia));
    ASSERT_TRUE(platform::files::writeAnsiLines(SciezkaNieWyslanychDanych(), zwrocone));

    // Room for the work file, not for all the records in the send file.
    const qint64 blok = zwrocone.size() * (zwrocone[0].size() + 2);
    std::optional<Wiadomosc> blad;
    {
        kavtest::PelnyDysk dysk(QFileInfo(SciezkaPlikuDoWyslania()).size() + blok - 10);
        blad = PrzepiszNieWyslaneDane();
    }
    ASSERT_TRUE(blad);
    EXPECT_EQ(blad->ikona, platform::ui::MsgIcon::Critical);
    EXPECT_TRUE(blad->tekst.contains(SciezkaPlikuDoWyslania())) << blad->tekst.toStdString();
    EXPECT_EQ(sendFile(), przed);

    EXPECT_FALSE(PrzepiszNieWyslaneDane());
    EXPECT_EQ(sendFile(), przed + zwrocone);
    EXPECT_EQ(workLeft(), QStringList());
}

TEST_F(PlikDoWyslaniaTest, ReturnedFileThatCantBeReadStaysAndNothingIsAppended)
{
    // A returned "file" that can't be read as one.
    ASSERT_TRUE(QDir().mkpath(SciezkaNieWyslanychDanych() + QStringLiteral("/x")));

    const std::optional<Wiadomosc> blad = PrzepiszNieWyslaneDane();

    ASSERT_TRUE(blad);
    EXPECT_EQ(blad->ikona, platform::ui::MsgIcon::Critical);
    EXPECT_TRUE(blad->tekst.contains(QStringLiteral("NieWyslaneDane"))) << blad->tekst.toStdString();
    EXPECT_FALSE(QFile::exists(SciezkaPlikuDoWyslania()));
    EXPECT_TRUE(QFileInfo(SciezkaNieWyslanychDanych()).isDir()) << "back under its own name";
}

TEST_F(PlikDoWyslaniaTest, AReQueueThatCantReadItsWorkSaysSoAndWhyInTheInterfaceLanguage)
{
    // The work file of a re-queue that is a folder: neither read nor put away.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(SciezkaNieWyslanychDanych()).dir().filePath(QStringLiteral("NieWyslaneDane.dop"))));
    ASSERT_TRUE(platform::files::writeAnsiLines(SciezkaNieWyslanychDanych(), {QStringLiteral("0012k0101001359")}));
    struct Przypadek {
        int bazaJezyka;
        const char* co;
        const char* powod;  // a word of the reason: the folder in place of the file
    };
    const Przypadek przypadki[] = {
        {1000, "Nie można odczytać pliku ", "katalogiem"},
        {3000, "kann nicht gelesen werden.", "Verzeichnis"},
        {2000, "Cannot read the file ", "directory"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.bazaJezyka);
        opcje().BazaJezyka = p.bazaJezyka;
        UstawJezykInterfejsu();

        const std::optional<Wiadomosc> blad = PrzepiszNieWyslaneDane();

        ASSERT_TRUE(blad);
        EXPECT_TRUE(blad->tekst.contains(QString::fromUtf8(p.co))) << blad->tekst.toStdString();
        EXPECT_TRUE(blad->tekst.contains(QStringLiteral("NieWyslaneDane.dop"))) << blad->tekst.toStdString();
        EXPECT_TRUE(blad->tekst.section(QStringLiteral("\r\n"), 1).contains(QString::fromUtf8(p.powod)))
            << blad->tekst.toStdString();
    }
    EXPECT_EQ(sendFile(), QStringList()) << "nothing appended";
}

TEST_F(PlikDoWyslaniaTest, UnwritableNotesFolderFailsTheFirstLineWithTheFileAndTheReason)
{
    blockNotesFolder();
    Urzadzenie u = Kav(QStringLiteral("52"));

    std::optional<Wiadomosc> blad;
    EXPECT_FALSE(DopiszDoPlikuDoWyslania(QStringLiteral("0012"), QStringLiteral("n"), QString(), &blad));
    ASSERT_TRUE(blad);
    EXPECT_EQ(blad->ikona, platform::ui::MsgIcon::Critical);
    EXPECT_TRUE(blad->tekst.contains(SciezkaPlikuDoWyslania())) << blad->tekst.toStdString();
    EXPECT_TRUE(blad->tekst.contains(QStringLiteral("\r\n")));
    EXPECT_FALSE(blad->tekst.section(QStringLiteral("\r\n"), 1).trimmed().isEmpty()) << "the reason";

    EXPECT_TRUE(WyslijBramki(u.Numer));
    const WynikWysylkiStrefy strefa = WyslijStrefy(u, 0);
    EXPECT_TRUE(strefa.blad);
    EXPECT_FALSE(zmianyDoWyslania().StrefyDoWyslania) << "no zone record is in the file";
    EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
}

}  // namespace
