// The event review's printout through its frame: the pages read back from
// the PDF, each on one sheet of the printer's paper, the visible-events mode, the 50-page limit, the message for an
// empty grid, cancel emptying the pages, the output button of an opening
// without pages, a failing printer, and journal row 518 naming the operator.

#include "OknoPrzegladuFixture.h"

#include "events/ModelZdarzen.h"
#include "state/Sesja.h"
#include "support/Pdf.h"
#include "support/Wejscie.h"
#include "time/Clock.h"
#include "ui/Label.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

constexpr long Operator = 125;

class WydrukZdarzenTest : public kavtest::OknoPrzegladuFixture {
protected:
    void SetUp() override
    {
        OknoPrzegladuFixture::SetUp();
        osoba(Operator, QStringLiteral("Operator Olga"));
        sesja().zaloguj(Operator, 255, QStringLiteral("Operator Olga"));
        platform::time::setFixedTime(QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
    }

    // `n` events of one day, the newest "Osoba n".
    void zdarzeniaOsob(int n)
    {
        std::vector<kavtest::ZdarzenieTestowe> lista;
        for (int i = 1; i <= n; ++i) {
            lista.push_back({.data = QDateTime(QDate(2024, 5, 1), QTime(0, 0)).addSecs(i).toString(
                                 QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                             .nazwisko = QStringLiteral("Osoba %1").arg(i),
                             .opis = QStringLiteral("Zdarzenie %1").arg(i)});
        }
        zdarzenia(lista);
    }

    // The frame opened in print mode on the PDF, the pages prepared.
    void przygotuj(FPrzeglad& f, bool wszystkie)
    {
        dialogs->expectPrinterToPdf(pdf());
        f.ComPrint_Click(1);
        f.OpcjaWydruku(wszystkie ? 0 : 1).setChecked(true);
        f.Command1_Click(0);
    }

    QString pdf() const { return katalog.filePath(QStringLiteral("wydruk.pdf")); }

    QList<long> wydrukiWDzienniku()
    {
        QList<long> osoby;
        platform::db::Recordset rs;
        rs.open(*installation->zdarzenia(), QStringLiteral("SELECT IdOsoby FROM Dane WHERE KodZd = 518"));
        for (; !rs.eof(); rs.moveNext())
            osoby << long(rs.value(0).toLongLong());
        return osoby;
    }

    static int Zdarzen(const QString& strona)
    {
        return int(strona.count(QRegularExpression(QStringLiteral("Osoba \\d+"))));
    }

    QTemporaryDir katalog;
};

// All events: page 1 full with 57, the rest on page 2, each page on a
// landscape sheet of its own headed by its number; printed once, journaled
// with the operator.
TEST_F(WydrukZdarzenTest, AllEventsPrintOnPagesAndAreJournaled)
{
    zdarzeniaOsob(58);
    FPrzeglad& f = okno();
    szukaj(f);
    przygotuj(f, true);
    EXPECT_EQ(f.IloscStron->text(), "2");
    ASSERT_TRUE(f.Command1(2).isEnabled());
    ASSERT_EQ(f.StronyWydruku.size(), 2);

    f.Command1_Click(2);

    EXPECT_FALSE(f.FrameWydruku->isVisible());
    EXPECT_FALSE(f.Command1(2).isEnabled());
    const QStringList arkusze = kavtest::StronyPdf(pdf());
    ASSERT_EQ(arkusze.size(), 2);
    EXPECT_TRUE(arkusze[0].contains(QStringLiteral("Strona 1")));
    EXPECT_TRUE(arkusze[0].contains(QStringLiteral("Wydruk zdarzeń z bazy zdarzenia.mdb")));
    EXPECT_TRUE(arkusze[0].contains(QStringLiteral("Osoba 58 ")));
    EXPECT_EQ(Zdarzen(arkusze[0]), 57);
    EXPECT_TRUE(arkusze[1].contains(QStringLiteral("Strona 2")));
    EXPECT_TRUE(arkusze[1].contains(QStringLiteral("Osoba 1 ")));
    EXPECT_EQ(Zdarzen(arkusze[1]), 1);
    EXPECT_TRUE(kavtest::Poppler(QStringLiteral("pdfinfo"), {pdf()})
                    .contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12]\\S* x 595"))));
    EXPECT_EQ(wydrukiWDzienniku(), QList<long>{Operator});
}

// 120 pages' worth of events, printed on the paper of each printer with
// clicks on the frame: the 50 pages built come out as 50 sheets, each headed
// by its date, time and number and the column titles, every event line whole
// within the margins, all sheets in one font size.
TEST_F(WydrukZdarzenTest, EachPageOnOneSheetOfThePrintersPaper)
{
    zdarzeniaOsob(57 + 119 * 60);
    FPrzeglad& f = okno();
    dialogs->expectMessage(MsgResult::No, QStringLiteral("1000"));
    dialogs->expectInput(QString());
    f.Command2_Click(0);
    ASSERT_EQ(f.Zdarzenia->rowCount(), 57 + 119 * 60);
    ASSERT_TRUE(kavtest::Aktywuj(f));
    const QRegularExpression tytulyKolumn(QStringLiteral("\\n *Data +\\|.* NRU +\\|.*\\| +Opis zdarzenia +\\|\\n"));
    const QRegularExpression liniaZdarzenia(QStringLiteral("Osoba \\d+ .*Zdarzenie \\d+ +\\|"));

    for (const kavtest::Papier& papier : kavtest::PapieryDrukarek) {
        SCOPED_TRACE(papier.nazwa);
        QFile::remove(pdf());
        dialogs->expectPrinter(platform::ui::PrinterDialogResult::Accepted, kavtest::DrukujNaPapierze(pdf(), papier));
        kavtest::Kliknij(&f.ComPrint(1));
        ASSERT_TRUE(f.FrameWydruku->isVisible());
        kavtest::Kliknij(&f.OpcjaWydruku(0));
        ASSERT_TRUE(f.OpcjaWydruku(0).isChecked());
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("Można wydrukować maksymalnie 50 stron.\r\n"
                                                             "Spróbuj wyeksportować dane do pliku (.csv)."));
        kavtest::Kliknij(&f.Command1(0));
        ASSERT_EQ(f.IloscStron->text(), "50");
        kavtest::Kliknij(&f.Command1(2));

        EXPECT_EQ(kavtest::LiczbaStronPdf(pdf()), 50);
        const QStringList arkusze = kavtest::StronyPdf(pdf());
        ASSERT_EQ(arkusze.size(), 50);
        int zdarzen = 0;
        for (int a = 0; a < arkusze.size(); ++a) {
            SCOPED_TRACE(a + 1);
            const std::string poczatek = arkusze[a].left(800).toStdString();
            EXPECT_TRUE(arkusze[a].contains(
                QRegularExpression(QStringLiteral("2024\\s+12:00:00\\s+Strona %1\\n").arg(a + 1))))
                << poczatek;
            EXPECT_TRUE(arkusze[a].contains(tytulyKolumn)) << poczatek;
            EXPECT_EQ(arkusze[a].count(liniaZdarzenia), Zdarzen(arkusze[a]));
            zdarzen += Zdarzen(arkusze[a]);
        }
        EXPECT_EQ(zdarzen, 2997);
        EXPECT_TRUE(kavtest::ArkuszeNaPapierze(pdf(), papier));
        EXPECT_TRUE(kavtest::JedenRozmiarCzcionki(pdf()));
    }
    EXPECT_EQ(wydrukiWDzienniku().size(), std::size(kavtest::PapieryDrukarek));
}

// The visible events: the rows on screen from the top one, on one page.
TEST_F(WydrukZdarzenTest, TheVisibleEventsOfAScrolledGrid)
{
    zdarzeniaOsob(300);
    FPrzeglad& f = okno();
    szukaj(f);
    f.DataZdarzen->scrollTo(f.Zdarzenia->index(40, 0), QAbstractItemView::PositionAtTop);
    const int gora = f.DataZdarzen->rowAt(0);
    const int dol = f.DataZdarzen->rowAt(f.DataZdarzen->viewport()->height() - 1);
    ASSERT_GT(gora, 0);
    ASSERT_GT(dol, gora);
    przygotuj(f, false);
    ASSERT_EQ(f.StronyWydruku.size(), 1);
    EXPECT_EQ(f.IloscStron->text(), "1");
    EXPECT_EQ(Zdarzen(f.StronyWydruku[0]), dol - gora + 1);
    EXPECT_TRUE(f.StronyWydruku[0].contains(f.Zdarzenia->Tekst(gora, 5) + u' '));
    EXPECT_TRUE(f.StronyWydruku[0].contains(f.Zdarzenia->Tekst(dol, 5) + u' '));
    EXPECT_FALSE(f.StronyWydruku[0].contains(f.Zdarzenia->Tekst(gora - 1, 5) + u' '));
}

// 2998 rows: 50 pages, the message, the 50 pages print.
TEST_F(WydrukZdarzenTest, FiftyPagesAndTheMessage)
{
    zdarzeniaOsob(2998);
    FPrzeglad& f = okno();
    dialogs->expectMessage(MsgResult::No, QStringLiteral("1000"));
    dialogs->expectInput(QString());
    f.Command2_Click(0);
    ASSERT_EQ(f.Zdarzenia->rowCount(), 2998);
    dialogs->expectPrinterToPdf(pdf());
    f.ComPrint_Click(1);
    f.OpcjaWydruku(0).setChecked(true);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Można wydrukować maksymalnie 50 stron.\r\n"
                                                         "Spróbuj wyeksportować dane do pliku (.csv)."));
    f.Command1_Click(0);
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
    EXPECT_EQ(f.StronyWydruku.size(), 50);
    EXPECT_EQ(f.IloscStron->text(), "50");
    f.Command1_Click(2);
    const QString wydruk = kavtest::StronyPdf(pdf()).join(u'\f');
    EXPECT_TRUE(wydruk.contains(QStringLiteral("Strona 50")));
    EXPECT_FALSE(wydruk.contains(QStringLiteral("Strona 51")));
    EXPECT_EQ(Zdarzen(wydruk), 2997);
}

// An empty grid, also before the first search: the message, the frame
// closes, nothing to print.
TEST_F(WydrukZdarzenTest, NoRowsNoPages)
{
    FPrzeglad& f = okno();
    dialogs->expectPrinterToPdf(pdf());
    f.ComPrint_Click(1);
    f.OpcjaWydruku(0).setChecked(true);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Brak danych do wydruku.Proszę ponownie wyszykać dane."));
    f.Command1_Click(0);
    EXPECT_EQ(dialogs->calls().last().title, QStringLiteral("Błąd wydruku"));
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
    EXPECT_FALSE(f.FrameWydruku->isVisible());
    EXPECT_TRUE(f.StronyWydruku.isEmpty());
    EXPECT_FALSE(f.Command1(2).isEnabled());
}

// Cancel empties the pages and the count; the output button of an opening
// that built no pages (left enabled by an export) prints nothing.
TEST_F(WydrukZdarzenTest, CancelEmptiesThePages)
{
    zdarzeniaOsob(10);
    FPrzeglad& f = okno();
    szukaj(f);
    przygotuj(f, true);
    ASSERT_EQ(f.StronyWydruku.size(), 1);
    f.Command1_Click(1);
    EXPECT_TRUE(f.StronyWydruku.isEmpty());
    EXPECT_TRUE(f.IloscStron->text().isEmpty());
    EXPECT_EQ(f.Postep->value(), 0);
    EXPECT_FALSE(f.FrameWydruku->isVisible());

    f.ComPrint_Click(0);
    f.Command1_Click(0);  // an export prepared: the output button is enabled
    ASSERT_TRUE(f.Command1(2).isEnabled());
    dialogs->expectPrinter(true);
    f.ComPrint_Click(1);
    EXPECT_EQ(f.Label4->text(), QStringLiteral("Ilość stron do wydruku "));
    f.Command1_Click(2);
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(wydrukiWDzienniku().isEmpty());
}

// A cancel while the pages are being built stops there and leaves none;
// every command of the window but the cancel is disabled meanwhile.
TEST_F(WydrukZdarzenTest, CancelWhileBuilding)
{
    zdarzeniaOsob(500);
    FPrzeglad& f = okno();
    szukaj(f);
    f.PlasterPrzygotowaniaMs = 0;
    bool zablokowane = false;
    QObject::connect(f.Postep, &QProgressBar::valueChanged, &f, [&](int wartosc) {
        if (wartosc != 100)
            return;
        zablokowane = !f.ComPrint(0).isEnabled() && !f.Command1(0).isEnabled() && !f.Command2(0).isEnabled()
                      && f.Command1(1).isEnabled();
        f.Command1_Click(1);
    });
    przygotuj(f, true);
    EXPECT_TRUE(zablokowane);
    EXPECT_TRUE(f.StronyWydruku.isEmpty());
    EXPECT_FALSE(f.Command1(2).isEnabled());
    EXPECT_TRUE(f.ComPrint(0).isEnabled());
    EXPECT_TRUE(f.Command1(0).isEnabled());
}

// A printer that fails is reported and nothing is journaled; the pages stay.
TEST_F(WydrukZdarzenTest, APrinterThatFailsJournalsNothing)
{
    zdarzeniaOsob(3);
    FPrzeglad& f = okno();
    szukaj(f);
    dialogs->expectPrinterToPdf(katalog.filePath(QStringLiteral("brak/wydruk.pdf")));
    f.ComPrint_Click(1);
    f.Command1_Click(0);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Błąd wydruku"));
    f.Command1_Click(2);
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
    EXPECT_TRUE(wydrukiWDzienniku().isEmpty());
}

// A cancelled printer dialog opens nothing.
TEST_F(WydrukZdarzenTest, ACancelledPrinterDialogOpensNoFrame)
{
    FPrzeglad& f = okno();
    dialogs->expectPrinter(false);
    f.ComPrint_Click(1);
    EXPECT_FALSE(f.FrameWydruku->isVisible());
}

}  // namespace
