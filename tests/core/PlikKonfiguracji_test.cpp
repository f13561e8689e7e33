// The options file KavKon.cfg: defaults, reading of damaged and short files,
// the exact form written, and a program folder where it can't be written.
#include "core/Instalacja.h"
#include "core/PlikKonfiguracji.h"
#include "files/AnsiText.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "support/FakeDialogService.h"
#include "support/PelnyDysk.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using platform::files::encodeAnsi;

namespace {

// Every test starts from reset program state with an empty temporary directory as the program
// folder. Tests lay down a file with zapiszLinie, load it with wczytaj, and compare options or raw
// bytes.
class PlikKonfiguracjiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written when
        // the temporary directory could not be made.
        ASSERT_TRUE(folder.isValid());
        resetProgramState();
        UstawFolderProgramu(folder.path());
    }
    // The state and the program folder are shared by the whole process, and the directory goes
    // away when the fixture is destroyed. Clearing both keeps a later test from inheriting options
    // or a path to a deleted folder.
    void TearDown() override
    {
        resetProgramState();
        UstawFolderProgramu({});
    }

    // The path is joined here from the temporary folder rather than asked of the program, so the
    // tests also check where the program puts its file.
    QString sciezka() const { return folder.filePath(QStringLiteral("KavKon.cfg")); }

    // Writes the options file as the given lines (Windows-1250, CR LF).
    void zapiszLinie(const QStringList& linie)
    {
        // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
        ASSERT_TRUE(platform::files::writeAnsiLines(sciezka(), linie));
    }

    // Returns raw bytes, so comparisons also cover encoding and line ends. A file that can't be
    // opened gives an empty array, the same as an empty file.
    QByteArray zawartosc() const
    {
        QFile plik(sciezka());
        return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
    }

    // Reads the file as the start screen does.
    static void wczytaj()
    {
        // The defaults and corrections the tests expect describe the options after both calls, in
        // this order; a test calling only the first would be checking an unfinished state.
        WczytajPlikKonfiguracji();
        DokonczOpcje();
    }

    QTemporaryDir folder;
};

// The file the defaults give, line by line, for a base folder.
QStringList liniePlikuDomyslnego(const QString& folderBazowy)
{
    return {
        QStringLiteral("1000,\" - język programu.\""),
        QStringLiteral("\"9600\",\" - prędkość portu COM do czytnika\""),
        QStringLiteral("\"\",\" - IMPORT, do konwersji danych w bazach.\""),
        QStringLiteral("0,\" - numer portu COM czytnika.255-przy odczycie karty z czytnika LYR-TOK.\""),
        QStringLiteral("24,\" - maksymalny czas pobrania klucza.\""),
        QStringLiteral("#FALSE#,\"- wykrywanie kluczy przetrzymanych.\""),
        QStringLiteral("\"     \",\"     \",0,0,\" - godz. Raporu1,godz. Raporu2,typ Raportu1,typ Raportu2.\""),
        QStringLiteral("\"yy-MM-dd\",\" - format daty krótkiej.\""),
        QStringLiteral("\"yyyy-MM-dd\",\" - format daty długiej.\""),
        QStringLiteral("#FALSE#,#FALSE#,\" - wykonaj Raport1, wykonaj Raport2.\""),
        QStringLiteral("0,\" - długość prefiksu karty.\""),
        QStringLiteral("0,\" - nowe Id osoby. Nie zmieniać.\""),
        QStringLiteral("0,\" - rezerwa. Nie zmieniać.\""),
        QStringLiteral("\"%1\",\"- lokalizacja bazy terminale.mdb.\"").arg(folderBazowy),
        QStringLiteral("#FALSE#,\" - zapis kart HEX.\""),
        QStringLiteral("\" \",\"WUL - dla Veltrax Odunca\""),
        QStringLiteral("0,\"W oknie Osoby: 1 - wybór stanowisk z listy, 0 - wpisywanie stanowisk ręczne\""),
    };
}

// The join puts CR LF between lines only, so the last one is added by hand: lines a and b give
// "a\r\nb\r\n". The expected bytes are thus complete down to the end of the file.
QByteArray jakoPlik(const QStringList& linie)
{
    return encodeAnsi(linie.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

}  // namespace

TEST_F(PlikKonfiguracjiTest, NoFileGivesTheDefaultsAndTheFirstWriteHasSeventeenCommentedLines)
{
    // These two values differ from the defaults 1000 and 9600, so finding the defaults afterwards
    // proves that reading without a file sets them, and doesn't just leave the options alone.
    opcje().BazaJezyka = 0;
    opcje().PredkoscCzytnika = QStringLiteral("19200");
    wczytaj();

    EXPECT_EQ(opcje().BazaJezyka, 1000);
    EXPECT_EQ(opcje().PredkoscCzytnika, QStringLiteral("9600"));
    EXPECT_EQ(opcje().FormatDatyKrotkiej, QStringLiteral("yy-MM-dd"));
    EXPECT_EQ(opcje().FormatDatyDlugiej, QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(opcje().MaksCzasPobrania, 24);
    EXPECT_EQ(opcje().SciezkaBazowa, folder.path());
    EXPECT_EQ(opcje().OpcjaWUL, QStringLiteral(" "));
    EXPECT_FALSE(QFile::exists(sciezka())) << "reading never creates the file";

    // The function returns an optional message, so an empty result, not a true one, is what goes
    // with a successful write.
    ASSERT_FALSE(ZapiszPlikKonfiguracji());
    EXPECT_EQ(zawartosc(), jakoPlik(liniePlikuDomyslnego(folder.path())));
}

TEST_F(PlikKonfiguracjiTest, ShortFileKeepsTheDefaultsOfTheMissingLines)
{
    // Only the first three of the seventeen lines exist. Their values must be taken, although the
    // file ends early, and the options from the port onwards must come out as the defaults.
    zapiszLinie({QStringLiteral("2000,\" - język programu.\""),
                 QStringLiteral("\"19200\",\" - prędkość portu COM do czytnika\""),
                 QStringLiteral("\"IMPORT\",\" - IMPORT, do konwersji danych w bazach.\"")});
    wczytaj();

    EXPECT_EQ(opcje().BazaJezyka, 2000);
    EXPECT_EQ(opcje().PredkoscCzytnika, QStringLiteral("19200"));
    EXPECT_EQ(opcje().OpcjaKlienta, QStringLiteral("IMPORT"));
    EXPECT_EQ(opcje().PortCzytnika, 0);
    EXPECT_EQ(opcje().MaksCzasPobrania, 24);
    EXPECT_EQ(opcje().GodzinaRaportu1, QStringLiteral("     "));
    EXPECT_EQ(opcje().FormatDatyKrotkiej, QStringLiteral("yy-MM-dd"));
    // The default base folder is the program folder itself, not an empty path.
    EXPECT_EQ(opcje().SciezkaBazowa, folder.path());
    EXPECT_EQ(opcje().OpcjaWUL, QStringLiteral(" "));
    EXPECT_EQ(opcje().TrybWyboruStanowisk, 0);
}

TEST_F(PlikKonfiguracjiTest, ZeroHoursBecomeTwentyFourAndAreWrittenBackSo)
{
    QStringList linie = liniePlikuDomyslnego(folder.path());
    // Only the hours differ from the default file. Reading turns 0 into 24, so the file written
    // next must equal the untouched default list byte for byte.
    linie[4] = QStringLiteral("0,\" - maksymalny czas pobrania klucza.\"");
    zapiszLinie(linie);

    wczytaj();
    EXPECT_EQ(opcje().MaksCzasPobrania, 24);

    ASSERT_FALSE(ZapiszPlikKonfiguracji());
    EXPECT_EQ(zawartosc(), jakoPlik(liniePlikuDomyslnego(folder.path())));
}

TEST_F(PlikKonfiguracjiTest, HandWrittenValuesAreReadWithTheirTypes)
{
    // The comma stands inside a quoted value, so the reader may split a line only at commas
    // outside the quotes; otherwise the path would end at "Instalacja".
    const QString zPrzecinkiem = folder.filePath(QStringLiteral("Instalacja, firma"));
    zapiszLinie({
        QStringLiteral("0,\" - język programu.\""),
        QStringLiteral("\"19200\",\" - prędkość portu COM do czytnika\""),
        QStringLiteral("\"BUDOWA\",\" - IMPORT, do konwersji danych w bazach.\""),
        QStringLiteral("255,\" - numer portu COM czytnika.255-przy odczycie karty z czytnika LYR-TOK.\""),
        QStringLiteral("12,\" - maksymalny czas pobrania klucza.\""),
        QStringLiteral("#TRUE#,\"- wykrywanie kluczy przetrzymanych.\""),
        QStringLiteral("\"07:30\",\"18:00\",1,2,\" - godz. Raporu1,godz. Raporu2,typ Raportu1,typ Raportu2.\""),
        QStringLiteral("\"dd-MM-yy\",\" - format daty krótkiej.\""),
        QStringLiteral("\"dd-MM-yyyy\",\" - format daty długiej.\""),
        QStringLiteral("#TRUE#,#FALSE#,\" - wykonaj Raport1, wykonaj Raport2.\""),
        QStringLiteral("3,\" - długość prefiksu karty.\""),
        QStringLiteral("40000,\" - nowe Id osoby. Nie zmieniać.\""),
        QStringLiteral("17,\" - rezerwa. Nie zmieniać.\""),
        QStringLiteral("\"%1\",\"- lokalizacja bazy terminale.mdb.\"").arg(zPrzecinkiem),
        QStringLiteral("#TRUE#,\" - zapis kart HEX.\""),
        QStringLiteral("\"WUL\",\"WUL - dla Veltrax Odunca\""),
        QStringLiteral("1,\"W oknie Osoby: 1 - wybór stanowisk z listy, 0 - wpisywanie stanowisk ręczne\""),
    });
    wczytaj();

    // All the values except WykonajRaport2 differ from the defaults, so a line that was skipped
    // would show up here.
    const Opcje& o = opcje();
    // Zero is accepted as a language value and stays 0, unlike 1500, which the range test expects
    // to become 1000.
    EXPECT_EQ(o.BazaJezyka, 0);
    EXPECT_EQ(o.PredkoscCzytnika, QStringLiteral("19200"));
    EXPECT_EQ(o.OpcjaKlienta, QStringLiteral("BUDOWA"));
    EXPECT_EQ(o.PortCzytnika, 255);
    EXPECT_EQ(o.MaksCzasPobrania, 12);
    EXPECT_TRUE(o.WykrywanieKluczyPrzetrzymanych);
    EXPECT_EQ(o.GodzinaRaportu1, QStringLiteral("07:30"));
    EXPECT_EQ(o.GodzinaRaportu2, QStringLiteral("18:00"));
    EXPECT_EQ(o.TypRaportu1, 1);
    EXPECT_EQ(o.TypRaportu2, 2);
    EXPECT_EQ(o.FormatDatyKrotkiej, QStringLiteral("dd-MM-yy"));
    EXPECT_EQ(o.FormatDatyDlugiej, QStringLiteral("dd-MM-yyyy"));
    EXPECT_TRUE(o.WykonajRaport1);
    EXPECT_FALSE(o.WykonajRaport2);
    EXPECT_EQ(o.DlugoscPrefiksuKarty, 3);
    // 40000 is above 32767, so this option can't be narrowed to a signed 16-bit number.
    EXPECT_EQ(o.NoweIdOsoby, 40000);
    // The line labelled "rezerwa" in the file is the one that carries this counter.
    EXPECT_EQ(o.LicznikUwag, 17);
    EXPECT_EQ(o.SciezkaBazowa, zPrzecinkiem);
    EXPECT_TRUE(o.ZapisKartHex);
    EXPECT_EQ(o.OpcjaWUL, QStringLiteral("WUL"));
    EXPECT_EQ(o.TrybWyboruStanowisk, 1);
}

namespace {

// Every option as text, in file order.
QStringList opcjeJakoTekst()
{
    const Opcje& o = opcje();
    const auto n = [](qint64 liczba) { return QString::number(liczba); };
    const auto b = [](bool wartosc) { return wartosc ? QStringLiteral("true") : QStringLiteral("false"); };
    return {n(o.BazaJezyka),        o.PredkoscCzytnika,      o.OpcjaKlienta,       n(o.PortCzytnika),
            n(o.MaksCzasPobrania),  b(o.WykrywanieKluczyPrzetrzymanych),             o.GodzinaRaportu1,
            o.GodzinaRaportu2,      n(o.TypRaportu1),        n(o.TypRaportu2),     o.FormatDatyKrotkiej,
            o.FormatDatyDlugiej,    b(o.WykonajRaport1),     b(o.WykonajRaport2),  n(o.DlugoscPrefiksuKarty),
            n(o.NoweIdOsoby),       n(o.LicznikUwag),        o.SciezkaBazowa,      b(o.ZapisKartHex),
            o.OpcjaWUL,             n(o.TrybWyboruStanowisk)};
}

}  // namespace

// A number beyond its option's type (or a language the texts don't have) is
// taken as the option's default; the rest of the file reads as written.
TEST_F(PlikKonfiguracjiTest, ANumberOutOfItsRangeIsTakenAsTheDefault)
{
    // Each line that a case below damages first gets a value other than its default. The default
    // can then appear only because the bad number was refused.
    QStringList wlasne = liniePlikuDomyslnego(folder.filePath(QStringLiteral("baza")));
    wlasne[0] = QStringLiteral("2000,\" - język programu.\"");
    wlasne[3] = QStringLiteral("7,\" - numer portu COM czytnika.\"");
    wlasne[4] = QStringLiteral("12,\" - maksymalny czas pobrania klucza.\"");
    wlasne[6] = QStringLiteral("\"07:30\",\"18:00\",1,2,\" - godz.\"");
    wlasne[10] = QStringLiteral("3,\" - długość prefiksu karty.\"");
    wlasne[11] = QStringLiteral("40000,\" - nowe Id osoby. Nie zmieniać.\"");
    wlasne[12] = QStringLiteral("17,\" - rezerwa. Nie zmieniać.\"");
    wlasne[16] = QStringLiteral("1,\"W oknie Osoby\"");
    zapiszLinie(wlasne);
    wczytaj();
    // The reading of the undamaged file is the baseline; every case is expected to differ from it
    // in one entry.
    const QStringList zPliku = opcjeJakoTekst();

    struct Przypadek {
        int linia;
        const char* tekst;
        int opcja;  // in opcjeJakoTekst()
        const char* domyslna;
    };
    // The range has to be checked before the number is narrowed: cut to a byte, port 300 would
    // become 44 and -1 would become 255, which is a valid port. The number 1500 fits an int but
    // lies between two languages, and "1e3" must not be read as 1000.
    const Przypadek przypadki[] = {
        {0, "2147483647,\" - język programu.\"", 0, "1000"},
        {0, "-2147483649,\" - język programu.\"", 0, "1000"},
        {0, "1500,\" - język programu.\"", 0, "1000"},
        {0, "-1000,\" - język programu.\"", 0, "1000"},
        {3, "300,\" - numer portu COM czytnika.\"", 3, "0"},
        {3, "-1,\" - numer portu COM czytnika.\"", 3, "0"},
        {4, "256,\" - maksymalny czas pobrania klucza.\"", 4, "24"},
        {6, "\"07:30\",\"18:00\",999,2,\" - godz.\"", 8, "0"},
        {6, "\"07:30\",\"18:00\",1,-5,\" - godz.\"", 9, "0"},
        {10, "1e3,\" - długość prefiksu karty.\"", 14, "0"},
        {11, "99999999999999999999,\" - nowe Id osoby.\"", 15, "0"},
        {12, "4294967296,\" - rezerwa.\"", 16, "0"},
        {16, "256,\"W oknie Osoby\"", 20, "0"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        // Each case damages a fresh copy, so faults don't add up. The options are not reset
        // between cases, so a refused number must actively set the default instead of keeping what
        // the previous reading left.
        QStringList linie = wlasne;
        linie[p.linia] = QString::fromUtf8(p.tekst);
        zapiszLinie(linie);
        wczytaj();
        QStringList oczekiwane = zPliku;
        // Comparing the whole list also guards the neighbours: with 999 as the first report type,
        // entry 8 becomes 0 while entry 9 on the same line must stay 2.
        oczekiwane[p.opcja] = QString::fromUtf8(p.domyslna);
        EXPECT_EQ(opcjeJakoTekst(), oczekiwane);
    }
}

TEST_F(PlikKonfiguracjiTest, EveryValueSurvivesAWriteAndARead)
{
    // This reference is used again after resetProgramState(), so the test relies on the reset
    // refilling the same object rather than replacing it.
    Opcje& o = opcje();
    o.BazaJezyka = 3000;
    o.PredkoscCzytnika = QStringLiteral("4800");
    o.OpcjaKlienta = QStringLiteral("QEV");
    o.PortCzytnika = 7;
    // 200 lies above 127, so it would not come back if the hours were handled as a signed byte.
    o.MaksCzasPobrania = 200;
    o.WykrywanieKluczyPrzetrzymanych = true;
    o.GodzinaRaportu1 = QStringLiteral("23:59");
    // Five blanks must return as five blanks; trimming quoted text would break this.
    o.GodzinaRaportu2 = QStringLiteral("     ");
    o.TypRaportu1 = 2;
    o.TypRaportu2 = 0;
    o.FormatDatyKrotkiej = QStringLiteral("dd-MM-yy");
    o.FormatDatyDlugiej = QStringLiteral("dd-MM-yyyy");
    o.WykonajRaport1 = false;
    o.WykonajRaport2 = true;
    o.DlugoscPrefiksuKarty = 4;
    o.NoweIdOsoby = 123456;
    o.LicznikUwag = 999;
    o.SciezkaBazowa = folder.filePath(QStringLiteral("Biuro, piętro 2"));
    o.ZapisKartHex = true;
    o.OpcjaWUL = QStringLiteral("WUL");
    o.TrybWyboruStanowisk = 1;
    // A copy by value is needed because o refers to the live options, which the reset below wipes.
    const Opcje zapisane = o;

    ASSERT_FALSE(ZapiszPlikKonfiguracji());
    // With the state wiped between the write and the read, the values can come back only from the
    // file. The folder is set again so that the reader looks where the writer wrote.
    resetProgramState();
    UstawFolderProgramu(folder.path());
    wczytaj();

    EXPECT_EQ(o.BazaJezyka, zapisane.BazaJezyka);
    EXPECT_EQ(o.PredkoscCzytnika, zapisane.PredkoscCzytnika);
    EXPECT_EQ(o.OpcjaKlienta, zapisane.OpcjaKlienta);
    EXPECT_EQ(o.PortCzytnika, zapisane.PortCzytnika);
    EXPECT_EQ(o.MaksCzasPobrania, zapisane.MaksCzasPobrania);
    EXPECT_EQ(o.WykrywanieKluczyPrzetrzymanych, zapisane.WykrywanieKluczyPrzetrzymanych);
    EXPECT_EQ(o.GodzinaRaportu1, zapisane.GodzinaRaportu1);
    EXPECT_EQ(o.GodzinaRaportu2, zapisane.GodzinaRaportu2);
    EXPECT_EQ(o.TypRaportu1, zapisane.TypRaportu1);
    EXPECT_EQ(o.TypRaportu2, zapisane.TypRaportu2);
    EXPECT_EQ(o.FormatDatyKrotkiej, zapisane.FormatDatyKrotkiej);
    EXPECT_EQ(o.FormatDatyDlugiej, zapisane.FormatDatyDlugiej);
    EXPECT_EQ(o.WykonajRaport1, zapisane.WykonajRaport1);
    EXPECT_EQ(o.WykonajRaport2, zapisane.WykonajRaport2);
    EXPECT_EQ(o.DlugoscPrefiksuKarty, zapisane.DlugoscPrefiksuKarty);
    EXPECT_EQ(o.NoweIdOsoby, zapisane.NoweIdOsoby);
    EXPECT_EQ(o.LicznikUwag, zapisane.LicznikUwag);
    EXPECT_EQ(o.SciezkaBazowa, zapisane.SciezkaBazowa);
    EXPECT_EQ(o.ZapisKartHex, zapisane.ZapisKartHex);
    EXPECT_EQ(o.OpcjaWUL, zapisane.OpcjaWUL);
    EXPECT_EQ(o.TrybWyboruStanowisk, zapisane.TrybWyboruStanowisk);
}

TEST_F(PlikKonfiguracjiTest, CommentsFollowTheLanguageOfTheWrite)
{
    // The English spelling on the third line is what shows the language of the comments; the
    // Polish text has "konwersji" there and would not match.
    opcje().BazaJezyka = 2000;
    ASSERT_FALSE(ZapiszPlikKonfiguracji());
    // Text 380 reads "konwesji" in the English table.
    EXPECT_TRUE(zawartosc().contains("\"\",\" - IMPORT, do konwesji danych w bazach.\"\r\n"));
    EXPECT_TRUE(zawartosc().startsWith("2000,"));
}

TEST_F(PlikKonfiguracjiTest, ReportTimesAreKeptAtFiveCharacters)
{
    QStringList linie = liniePlikuDomyslnego(folder.path());
    // The first time is one character short and gets a trailing blank; the second is eight
    // characters long and is cut after the fifth. The default of five blanks has the same width.
    linie[6] = QStringLiteral("\"7:30\",\"18:00:00\",1,2,\" - godz.\"");
    zapiszLinie(linie);
    wczytaj();
    EXPECT_EQ(opcje().GodzinaRaportu1, QStringLiteral("7:30 "));
    EXPECT_EQ(opcje().GodzinaRaportu2, QStringLiteral("18:00"));
}

// A full disk keeps the old file whole and leaves no temporary file; the
// message naming the file and the reason comes back (the function shows
// nothing itself) once, until a save goes through again.
TEST_F(PlikKonfiguracjiTest, AFullDiskKeepsTheOldFileWholeAndIsToldOnceUntilASaveGoesThrough)
{
    KAVTEST_WYMAGA_PELNEGO_DYSKU();
    kavtest::ScopedFakeDialogs dialogs;
    ASSERT_FALSE(ZapiszPlikKonfiguracji());
    const QByteArray stary = zawartosc();
    // Both the old and the new contents must be far longer than the 100-byte limit set below; a
    // file that fitted would be saved, and the test would show nothing.
    ASSERT_GT(stary.size(), 700);
    // A changed option makes the new contents differ from the old, so the byte comparisons can
    // tell a kept file from a replaced one.
    opcje().SciezkaBazowa = folder.filePath(QStringLiteral("Inny folder bazowy"));
    const QString komunikat = QStringLiteral("Ustawienia programu nie zostały zapisane.\nPlik: ") + sciezka()
                              + QStringLiteral("\nPrzyczyna: dysk jest pełny\n"
                                               "Poprzednia zawartość pliku pozostała bez zmian.");
    {
        // The limit ends with this block, so the checks after it and the next save run with room
        // on the disk again.
        kavtest::PelnyDysk dysk(100);
        const std::optional<Wiadomosc> pierwszy = ZapiszPlikKonfiguracji();
        ASSERT_TRUE(pierwszy);
        EXPECT_EQ(pierwszy->tekst, komunikat);
        EXPECT_EQ(pierwszy->ikona, platform::ui::MsgIcon::Critical);
        // The disk is still full, so this save fails too. An empty result can therefore mean
        // "already told" as well as "saved", and callers can't take it as proof of a write.
        EXPECT_FALSE(ZapiszPlikKonfiguracji()) << "told once";
    }
    EXPECT_EQ(zawartosc(), stary);
    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"KavKon.cfg"}) << "no temporary file stays";

    ASSERT_FALSE(ZapiszPlikKonfiguracji());
    // The empty result above doesn't prove the save, so the changed bytes do. That successful save
    // is also what lets the next failure be reported again.
    EXPECT_NE(zawartosc(), stary);
    kavtest::PelnyDysk dysk(100);
    const std::optional<Wiadomosc> znowu = ZapiszPlikKonfiguracji();
    ASSERT_TRUE(znowu);
    EXPECT_EQ(znowu->tekst, komunikat);
}

// This test doesn't use the fixture, because TestInstallation supplies its own folder and
// databases; the state is therefore reset by hand on both sides.
TEST(PlikKonfiguracjiNiezapisywalny, ReportSlotIsWrittenAllTheSameAndTheFailureIsReturned)
{
    resetProgramState();
    {
        // The inner block destroys the dialogs and the installation before the final reset.
        kavtest::TestInstallation instalacja;
        kavtest::ScopedFakeDialogs dialogs;
        // Run as root, a read-only folder would still take the file: a folder
        // standing where the file should be makes the path unwritable for anyone.
        const QString sciezka = instalacja.path(QStringLiteral("\\KavKon.cfg"));
        ASSERT_TRUE(QDir().mkdir(sciezka));
        // Values other than the defaults make the report slot recognisable: 18:00 must turn up as
        // the second field and 2 as the fourth in the text read back below.
        opcje().GodzinaRaportu2 = QStringLiteral("18:00");
        opcje().TypRaportu2 = 2;

        const std::optional<Wiadomosc> blad = ZapiszPlikKonfiguracji();

        EXPECT_TRUE(QFileInfo(sciezka).isDir());
        EXPECT_TRUE(dialogs->calls().isEmpty());
        ASSERT_TRUE(blad);
        // Only the fixed part of the message is compared, since the reason after "błąd systemu: "
        // is the system's own wording.
        EXPECT_TRUE(
            blad->tekst.contains(QStringLiteral("\nPlik: ") + sciezka + QStringLiteral("\nPrzyczyna: błąd systemu: ")))
            << blad->tekst.toStdString();
        // The slot is a row in the key database, separate from the options file, so it must be
        // filled in even though the file could not be written.
        auto klucze = instalacja.klucze();
        EXPECT_EQ(klucze->scalar(QStringLiteral("SELECT TXT FROM klucze WHERE NumerUrzadzenia = '9999' AND NRST = '004'"))
                      .toString(),
                  QStringLiteral("     ,18:00,0,2,False,False,24,False"));
        EXPECT_EQ(klucze->scalar(QStringLiteral("SELECT TypZD FROM klucze WHERE NumerUrzadzenia = '9999' AND NRST = '004'"))
                      .toInt(),
                  1);
    }
    resetProgramState();
}
