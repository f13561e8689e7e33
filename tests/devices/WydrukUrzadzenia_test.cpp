// The device window's print and export menu: the three reports printed to
// PDF and read back (pages of 50 lines, every page printed on one sheet of
// the printer's paper, their numbers, the journal), a cancelled printer
// dialog, a printer that fails, and the exports written through the save-as
// routine.

#include "OknoUrzadzenFixture.h"

#include "files/AnsiText.h"
#include "print/Printer.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "support/Pdf.h"
#include "support/Wejscie.h"
#include "tables/Terminale.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

#include <QFile>
#include <QFrame>
#include <QToolButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using kavtest::DialogKind;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

constexpr int KonfiguracjaUrzadzenia = 1;
constexpr int OsobaWSystemie = 2;
constexpr int DostepDoStanowiska = 3;

class WydrukUrzadzeniaTest : public kavtest::OknoUrzadzenFixture {
protected:
    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        dodaj({.numer = "0012", .nazwa = "Magazyn", .portCom = "LAN"});
        dodaj({.numer = "0013", .nazwa = "Zaplecze", .portCom = "LAN"});
        installation->terminale()->execute(
            QStringLiteral("UPDATE Terminale SET Strefa1 = ? WHERE Numer = '0012'"),
            {QStringLiteral("31") + QStringLiteral("0").repeated(46)});
        biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    }

    void osoba(const QString& numer, long id, const QString& nazwisko, bool usunieta = false)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, Aktywny, TrybDostepu, Pn, ST1, "
                           "FL2) VALUES (?, ?, ?, 1, 'KARTA', 1, '005', ?)"),
            {numer, qlonglong(id), nazwisko, usunieta});
    }

    void osoby(int ile)
    {
        for (int i = 1; i <= ile; ++i)
            osoba(QStringLiteral("0012"), i, QStringLiteral("Osoba %1").arg(i, 3, 10, QLatin1Char('0')));
    }

    // The journal's rows of code 517: their device numbers.
    QStringList wydrukiWDzienniku() const
    {
        QStringList numery;
        platform::db::Recordset rs;
        auto db = installation->zdarzenia();
        rs.open(*db, QStringLiteral("SELECT IdTerm FROM Dane WHERE KodZd = 517 ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            numery << rs.value(0).toString().trimmed();
        return numery;
    }

    QString pdf(const QString& nazwa = QStringLiteral("wydruk.pdf")) const { return katalog.filePath(nazwa); }

    static QByteArray zawartosc(const QString& plik)
    {
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir katalog;
};

// 500 persons: the configuration and the first rows on page 1, 47 rows on
// every further page headed by its number, all pages printed, one journal
// row, landscape sheets.
TEST_F(WydrukUrzadzeniaTest, TheConfigurationReportPrintsEveryPageWithItsNumber)
{
    osoby(500);
    FTerminale& f = okno();
    f.Przycisk_Click(6);
    ASSERT_TRUE(f.FrameWydruk->isVisible());
    dialogs->expectPrinterToPdf(pdf());

    QTest::mouseClick(&f.Wydruk(KonfiguracjaUrzadzenia), Qt::LeftButton);

    EXPECT_FALSE(f.FrameWydruk->isVisible());
    const QStringList strony = kavtest::StronyPdf(pdf());
    ASSERT_GT(strony.size(), 9);
    EXPECT_TRUE(strony[0].contains(QStringLiteral("Numer urządzenia: 0012")));
    EXPECT_TRUE(strony[0].contains(QStringLiteral("DEPOZYTOR KLUCZY")));
    EXPECT_TRUE(strony[0].contains(QRegularExpression(QStringLiteral("STREFA 01 \\(śluza\\):001,002,005,"))));
    EXPECT_TRUE(strony[0].contains(QRegularExpression(QStringLiteral("\\| ID +\\| Nazwisko"))));
    const QRegularExpression wiersz(QStringLiteral("\\|\\s*\\d+\\s*\\| Osoba \\d{3}"));
    int razem = int(strony[0].count(wiersz));
    for (int s = 1; s < strony.size(); ++s) {
        SCOPED_TRACE(s + 1);
        EXPECT_TRUE(strony[s].contains(QStringLiteral("Strona %1").arg(s + 1)));
        if (s + 1 < strony.size()) {
            EXPECT_EQ(strony[s].count(wiersz), 47);
        }
        razem += int(strony[s].count(wiersz));
    }
    EXPECT_EQ(razem, 500);
    EXPECT_TRUE(strony.last().contains(QStringLiteral("Osoba 500")));
    EXPECT_EQ(wydrukiWDzienniku(), QStringList{QStringLiteral("0012")});
    EXPECT_TRUE(kavtest::Poppler(QStringLiteral("pdfinfo"), {pdf()})
                    .contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12]\\S* x 595"))));
    EXPECT_TRUE(dialogs->calls(DialogKind::Message).isEmpty());
}

// The configuration of a depository of 192 keys (a first page far longer
// than the others) with 500 persons, printed from the print menu on the
// paper of each printer: every page built comes out as one sheet, the first
// with the configuration, each further one headed by its number, all with
// the column headers and within the margins, and all in the one font size
// at which the first page fits.
TEST_F(WydrukUrzadzeniaTest, EachPageOnOneSheetOfThePrintersPaper)
{
    installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET IloscKluczy = 192 WHERE Numer = '0012'"));
    auto klucze = installation->klucze();
    klucze->beginTrans();
    for (int pozycja = 1; pozycja <= 192; ++pozycja)
        klucze->execute(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, Nazwa) VALUES ('0012', ?, ?)"),
                        {QStringLiteral("%1").arg(pozycja, 3, 10, QLatin1Char('0')),
                         QStringLiteral("Pokój %1").arg(pozycja)});
    klucze->commitTrans();
    biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    osoby(500);
    sesja().zaloguj(90001, 255, QStringLiteral("Operator"));  // rights to print
    FTerminale& f = okno();
    ASSERT_TRUE(kavtest::Aktywuj(f));
    const QRegularExpression wiersz(QStringLiteral("\\|\\s*\\d+\\s*\\| Osoba \\d{3}"));
    const QRegularExpression naglowek(QStringLiteral("\\| ID +\\| Nazwisko"));
    for (const kavtest::Papier& papier : kavtest::PapieryDrukarek) {
        SCOPED_TRACE(papier.nazwa);
        QFile::remove(pdf());
        kavtest::Kliknij(&f.Przycisk(6));
        ASSERT_TRUE(f.FrameWydruk->isVisible());
        dialogs->expectPrinter(platform::ui::PrinterDialogResult::Accepted, kavtest::DrukujNaPapierze(pdf(), papier));
        kavtest::Kliknij(&f.Wydruk(KonfiguracjaUrzadzenia));
        ASSERT_TRUE(dialogs->verify());

        const QStringList arkusze = kavtest::StronyPdf(pdf());
        ASSERT_GT(arkusze.size(), 1);
        EXPECT_TRUE(arkusze[0].contains(QStringLiteral("Numer urządzenia: 0012")));
        EXPECT_TRUE(arkusze[0].contains(QStringLiteral("192 - Pokój 192")));
        const int naPierwszej = int(arkusze[0].count(wiersz));
        ASSERT_GT(naPierwszej, 0);
        // Page 1 ends with the row that fills it; each further page holds 47.
        EXPECT_EQ(kavtest::LiczbaStronPdf(pdf()), 1 + (500 - naPierwszej + 46) / 47);
        int razem = 0;
        for (int a = 0; a < arkusze.size(); ++a) {
            SCOPED_TRACE(a + 1);
            if (a > 0) {
                EXPECT_TRUE(arkusze[a].contains(QRegularExpression(QStringLiteral("Strona %1\\n").arg(a + 1))));
            }
            EXPECT_TRUE(arkusze[a].contains(naglowek));
            razem += int(arkusze[a].count(wiersz));
        }
        EXPECT_EQ(razem, 500);
        EXPECT_TRUE(kavtest::ArkuszeNaPapierze(pdf(), papier));
        EXPECT_TRUE(kavtest::JedenRozmiarCzcionki(pdf()));
    }
    EXPECT_EQ(wydrukiWDzienniku().size(), std::size(kavtest::PapieryDrukarek));
}

// A device without persons: one page, its configuration and the headers.
TEST_F(WydrukUrzadzeniaTest, ADeviceWithoutPersonsPrintsOnePage)
{
    FTerminale& f = okno();
    f.Przycisk_Click(6);
    dialogs->expectPrinterToPdf(pdf());

    QTest::mouseClick(&f.Wydruk(KonfiguracjaUrzadzenia), Qt::LeftButton);

    const QStringList strony = kavtest::StronyPdf(pdf());
    ASSERT_EQ(strony.size(), 1);
    EXPECT_TRUE(strony[0].contains(QRegularExpression(QStringLiteral("\\| ID +\\| Nazwisko"))));
    EXPECT_EQ(wydrukiWDzienniku().size(), 1);
}

// A cancelled printer dialog prints and journals nothing and leaves the menu
// up; a printer that fails is reported and nothing is journaled.
TEST_F(WydrukUrzadzeniaTest, NothingIsJournaledWhenNothingWasPrinted)
{
    osoby(3);
    FTerminale& f = okno();

    f.Przycisk_Click(6);
    dialogs->expectPrinter(false);
    QTest::mouseClick(&f.Wydruk(KonfiguracjaUrzadzenia), Qt::LeftButton);
    EXPECT_TRUE(f.FrameWydruk->isVisible());
    EXPECT_FALSE(QFile::exists(pdf()));

    dialogs->expectPrinterToPdf(pdf(QStringLiteral("brak/wydruk.pdf")));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Błąd wydruku"));
    QTest::mouseClick(&f.Wydruk(KonfiguracjaUrzadzenia), Qt::LeftButton);
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);

    EXPECT_TRUE(wydrukiWDzienniku().isEmpty());
}

// The export: the configuration with its names for the file, the exported
// column headers, one ";"-separated line per person (a field with ";"
// quoted), written whole through the save dialog; no journal row.
TEST_F(WydrukUrzadzeniaTest, TheConfigurationExportGoesToTheChosenFile)
{
    osoba(QStringLiteral("0012"), 7, QStringLiteral("Zieliński Adam"));
    osoba(QStringLiteral("0012"), 3, QStringLiteral("Adamska; Ewa"));
    osoba(QStringLiteral("0012"), 9, QStringLiteral("Usunięta Osoba"), true);
    FTerminale& f = okno();
    f.Przycisk_Click(0);
    const QString plik = katalog.filePath(QStringLiteral("osoby.csv"));
    dialogs->expectSaveFile(plik);

    QTest::mouseClick(&f.Wydruk(KonfiguracjaUrzadzenia), Qt::LeftButton);

    const QString tekst = platform::files::decodeAnsi(zawartosc(plik));
    EXPECT_TRUE(tekst.contains(QStringLiteral("   Numer urządzenia: 0012\r\n   Magazyn")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("\r\n\r\n   ID;Nazwisko;A;Tryb dostępu;Zakres I;Zakres II;P;W;S;C;P;S;N;"
                                              "St1;St2;St3;St4;St5;St6;St7;St8;\r\n")));
    // One line per person, as many fields as the grid shows columns.
    const QStringList linie = tekst.split(QStringLiteral("\r\n")).filter(QRegularExpression(QStringLiteral("^\\d+;")));
    ASSERT_EQ(linie.size(), 2);
    EXPECT_TRUE(linie[0].startsWith(QStringLiteral("3;\"Adamska; Ewa\";X;KARTA;;;X; ; ; ; ; ; ;005;")));
    EXPECT_TRUE(linie[1].startsWith(QStringLiteral("7;Zieliński Adam;X;KARTA;;;X; ; ; ; ; ; ;005;")));
    EXPECT_EQ(linie[1].count(QLatin1Char(';')), std::min(f.WidoczneKolumnyOsob(), 21));
    EXPECT_TRUE(tekst.endsWith(QStringLiteral(";\r\n")));
    EXPECT_FALSE(tekst.contains(QStringLiteral("Usunięta")));
    EXPECT_TRUE(wydrukiWDzienniku().isEmpty());
}

// The export and the print menu open from the shown buttons of the bar, on
// a large and a small screen, whole within the window also for the
// leftmost button (left of which the menu's place lies outside the window):
// each entry shows where it is and takes a click, Cancel closing the menu
// and the configuration report asking for its file.
TEST_F(WydrukUrzadzeniaTest, TheMenusOpenWithinTheWindowAndTheirEntriesTakeClicks)
{
    sesja().zaloguj(90001, 255, QStringLiteral("Operator"));
    for (const QSize ekran : {QSize(1600, 1000), QSize(800, 600)}) {
        platform::ui::setScreenSizeOverride(ekran);
        FTerminale& f = okno();
        ASSERT_TRUE(kavtest::Aktywuj(f));
        f.Form_Activate();  // laid out for this screen, as each activation does
        for (const int przycisk : {0, 6}) {
            SCOPED_TRACE(testing::Message() << ekran.width() << "x" << ekran.height() << " button " << przycisk);
            kavtest::Kliknij(&f.Przycisk(przycisk));
            ASSERT_TRUE(f.FrameWydruk->isVisible());
            EXPECT_TRUE(f.rect().contains(f.FrameWydruk->geometry()));
            for (const int pozycja : {0, KonfiguracjaUrzadzenia, OsobaWSystemie, DostepDoStanowiska}) {
                const platform::ui::Label& wpis = f.Wydruk(pozycja);
                EXPECT_TRUE(f.rect().contains(QRect(wpis.mapTo(&f, QPoint(0, 0)), wpis.size()))) << pozycja;
                EXPECT_EQ(f.childAt(wpis.mapTo(&f, wpis.rect().center())), &wpis) << pozycja;
            }
            // The label at the menu's left edge, its caption's first letter in sight.
            EXPECT_EQ(f.childAt(f.Label1->mapTo(&f, QPoint(2, f.Label1->height() / 2))), f.Label1);

            kavtest::Kliknij(&f.Wydruk(0));
            EXPECT_FALSE(f.FrameWydruk->isVisible());
            kavtest::Kliknij(&f.Przycisk(przycisk));
            if (przycisk == 0)
                dialogs->expectSaveFile(std::nullopt);
            else
                dialogs->expectPrinter(platform::ui::PrinterDialogResult::Cancelled);
            kavtest::Kliknij(&f.Wydruk(KonfiguracjaUrzadzenia));
            EXPECT_TRUE(dialogs->verify());
            f.FrameWydruk->hide();
        }
    }
}

// Reports 2 and 3 list what the grid shows once their choice is made: one
// person's rows in every device (device number first, exported headers also
// when printed), or the persons of one key position under its caption.
TEST_F(WydrukUrzadzeniaTest, ThePersonAndPositionReportsListTheChosenRows)
{
    osoba(QStringLiteral("0012"), 7, QStringLiteral("Zieliński Adam"));
    osoba(QStringLiteral("0013"), 7, QStringLiteral("Zieliński Adam"));
    osoba(QStringLiteral("0013"), 8, QStringLiteral("Inna Osoba"));
    FTerminale& f = okno();

    f.PokazUrzadzeniaOsoby(7);
    platform::print::programPrinter().printToPdf(pdf(QStringLiteral("osoba.pdf")));
    f.WykonajRaport(OsobaWSystemie);
    const QStringList osoba = kavtest::StronyPdf(pdf(QStringLiteral("osoba.pdf")));
    ASSERT_EQ(osoba.size(), 1);
    EXPECT_TRUE(osoba[0].contains(QStringLiteral("Uprawnienia osoby w systemie.")));
    // The headers' indent of 7 stands 4 further in than the rows' 3.
    EXPECT_TRUE(osoba[0].contains(QRegularExpression(QStringLiteral("\n {4}Numer;ID;Nazwisko;"))));
    EXPECT_TRUE(osoba[0].contains(QRegularExpression(QStringLiteral("0012\\|7 +\\| Zieliński Adam"))));
    EXPECT_TRUE(osoba[0].contains(QRegularExpression(QStringLiteral("0013\\|7 +\\| Zieliński Adam"))));
    EXPECT_FALSE(osoba[0].contains(QStringLiteral("Inna Osoba")));

    f.Przycisk_Click(0);  // the export menu
    f.FrameWydruk->hide();
    const QString plik = katalog.filePath(QStringLiteral("osoba.csv"));
    dialogs->expectSaveFile(plik);
    f.WykonajRaport(OsobaWSystemie);
    const QString tekst = platform::files::decodeAnsi(zawartosc(plik));
    EXPECT_TRUE(tekst.contains(QStringLiteral("\r\n       Numer;ID;Nazwisko;")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("\r\n0012;7;Zieliński Adam;X;KARTA;")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("\r\n0013;7;Zieliński Adam;X;KARTA;")));

    f.TrybEksportu = false;
    f.PokazOsobyUrzadzenia(QStringLiteral("0013"));
    f.PokazOsobyZDostepemDoKlucza(QStringLiteral("005"));
    platform::print::programPrinter().printToPdf(pdf(QStringLiteral("stanowisko.pdf")));
    f.WykonajRaport(DostepDoStanowiska);
    const QStringList stanowisko = kavtest::StronyPdf(pdf(QStringLiteral("stanowisko.pdf")));
    ASSERT_EQ(stanowisko.size(), 1);
    EXPECT_TRUE(stanowisko[0].contains(QRegularExpression(QStringLiteral("Uprawnienia do +005"))));
    EXPECT_TRUE(stanowisko[0].contains(QRegularExpression(QStringLiteral("\\| ID +\\| Nazwisko"))));
    // The rows of the current device (0012) that may take key 005.
    EXPECT_TRUE(stanowisko[0].contains(QStringLiteral("Zieliński Adam")));
    EXPECT_FALSE(stanowisko[0].contains(QStringLiteral("Inna Osoba")));
    EXPECT_EQ(wydrukiWDzienniku(), (QStringList{QStringLiteral("0012"), QStringLiteral("0012")}));
}

// Reports 2 and 3 end quietly when nothing is chosen (the chooser closed by
// Esc; the position prompt answered with nothing); "Anuluj" closes the
// menu and describes the device again.
TEST_F(WydrukUrzadzeniaTest, AReportWithoutAChoiceAndCancelEndQuietly)
{
    FTerminale& f = okno();
    for (const int raport : {OsobaWSystemie, DostepDoStanowiska}) {
        f.Przycisk_Click(0);
        if (raport == OsobaWSystemie)
            QTimer::singleShot(0, &f, [&f] { f.Lista_KeyDown(27, {}); });
        else
            dialogs->expectInput(QString(), QStringLiteral("Proszę podać numer stanowiska."));
        QTest::mouseClick(&f.Wydruk(raport), Qt::LeftButton);
        EXPECT_FALSE(f.OczekiwanieNaWybor);
    }
    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().size(), 1);  // the prompt alone: no save dialog
    f.Przycisk_Click(6);
    f.Wizytowka(0).setText(QString());
    QTest::mouseClick(&f.Wydruk(0), Qt::LeftButton);
    EXPECT_FALSE(f.FrameWydruk->isVisible());
    EXPECT_FALSE(f.Wizytowka(0).text().isEmpty());
    EXPECT_EQ(dialogs->calls().size(), 1);
    EXPECT_TRUE(wydrukiWDzienniku().isEmpty());
}

}  // namespace
