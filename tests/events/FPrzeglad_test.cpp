// The event review window end to end: opening on the options frame, the
// search with its limit question, count, colour and file label, the return
// to the main event database, a database the search can't read, and a
// search of many rows as the grid holds them.

#include "OknoPrzegladuFixture.h"

#include "core/Instalacja.h"
#include "db/Recordset.h"
#include "events/ModelZdarzen.h"
#include "state/StanInstalacji.h"
#include "ui/Colors.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTableView>

#include <vector>

using kavtest::DialogKind;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// Drives the review window through its own handlers and checks what the widgets, the grid model
// and the stored query hold afterwards. A test that needs events inserts them first, takes the
// window from okno(), and then searches with szukaj or with Command2_Click(0), where 0 searches
// and 1 cancels. Dialog answers are queued before the handler that asks for them, and results are
// read straight after the call, so a search has to be finished when its handler returns.
// Activation and deactivation are called by hand and don't depend on the desktop's focus.
class FPrzegladTest : public kavtest::OknoPrzegladuFixture {
protected:
    // Reads the palette entry and not the painted pixels, so the colour can be checked without
    // showing the window.
    static QColor KolorPrzycisku(const QWidget& w) { return w.palette().color(QPalette::Button); }
};

TEST_F(FPrzegladTest, OpensOnTheOptionsFrameWithTheFileLabel)
{
    FPrzeglad& f = okno();
    // isVisibleTo tells whether the frame would show if the window did, so it works on a window
    // that was never shown; isVisible would be false there.
    EXPECT_TRUE(f.FrameOpcjeSzukania->isVisibleTo(&f));
    EXPECT_FALSE(f.DataZdarzen->isVisibleTo(&f));
    EXPECT_TRUE(f.Label3(1).text().startsWith(QStringLiteral("zdarzenia.mdb  ")));
    // Longer than the name and its two blanks: for a file that exists, something has to follow
    // them. A missing file gives just the name and the blanks.
    EXPECT_GT(f.Label3(1).text().size(), QStringLiteral("zdarzenia.mdb  ").size());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Przegląd zdarzeń"));
    EXPECT_FALSE(f.Command3->isVisibleTo(&f));  // no option word "IMPORT"
    // The grid, still hidden, has the header every search shows.
    EXPECT_EQ(f.Zdarzenia->columnCount(), 10);
    EXPECT_EQ(f.Zdarzenia->Naglowek().value(5), QStringLiteral("                   Nazwisko,Imię                 "));
}

TEST_F(FPrzegladTest, ASearchListsNewestFirstWithCountAndColour)
{
    // Inserted oldest first, so row 0 holding the third event proves the order comes from the
    // search and not from the insertion. Only the second is of type TROM, which leaves the
    // filtered search further down exactly one row.
    zdarzenie({.data = "2024-03-01 08:00:00", .opis = "pierwsze"});
    zdarzenie({.data = "2024-03-02 08:00:00", .typ = "TROM", .opis = "drugie"});
    zdarzenie({.data = "2024-03-03 08:00:00", .opis = "trzecie"});
    FPrzeglad& f = okno();
    const QStringList naglowek = f.Zdarzenia->Naglowek();
    // Widths are noted before the search, so a search that resized the columns to their contents
    // would be caught.
    QList<int> szerokosci;
    for (int c = 0; c < naglowek.size(); ++c)
        szerokosci.append(f.DataZdarzen->columnWidth(c));
    szukaj(f);
    EXPECT_FALSE(f.FrameOpcjeSzukania->isVisibleTo(&f));
    EXPECT_TRUE(f.DataZdarzen->isVisibleTo(&f));
    ASSERT_EQ(f.Zdarzenia->rowCount(), 3);
    EXPECT_EQ(f.Zdarzenia->columnCount(), 10);
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 9), "trzecie");
    EXPECT_EQ(f.Zdarzenia->Tekst(2, 9), "pierwsze");
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 0), "2024-03-03");
    // The header and its widths as the window set them when it loaded.
    EXPECT_EQ(f.Zdarzenia->Naglowek(), naglowek);
    for (int c = 0; c < naglowek.size(); ++c)
        EXPECT_EQ(f.DataZdarzen->columnWidth(c), szerokosci[c]) << c;
    EXPECT_GT(f.Zdarzenia->Rowid(2), 0);
    EXPECT_EQ(f.IloscRekordow->text(), "3");
    // With no option ticked the condition stays empty, and the options button must not be green.
    EXPECT_TRUE(f.WarunekZdarzen.sql.isEmpty());
    EXPECT_NE(KolorPrzycisku(*f.ComSelekcja), platform::ui::fromVbColor(platform::ui::vbRGB(0, 255, 0)));

    // A filtered search paints the options button green.
    f.ComSelekcja_Click();
    EXPECT_TRUE(f.FrameOpcjeSzukania->isVisibleTo(&f));
    // setChecked emits toggled but not clicked, so the click handler is called by hand.
    f.Check1(0).setChecked(true);
    f.Check1_Click(0);
    szukaj(f);
    EXPECT_EQ(f.IloscRekordow->text(), "1");
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 9), "drugie");
    EXPECT_EQ(KolorPrzycisku(*f.ComSelekcja), platform::ui::fromVbColor(platform::ui::vbRGB(0, 255, 0)));
    // The filter's value travels beside the statement as a bound value, while the condition's text
    // has to reappear inside the full query.
    EXPECT_EQ(f.WarunekZdarzen.wartosci, QVariantList({"TROM"}));
    EXPECT_TRUE(f.KwerendaZdarzen.sql.contains(f.WarunekZdarzen.sql));
}

// A search of many events, held with the texts a column repeats kept once:
// the count, the order newest first and every cell of every row as the
// search's statement reads them, across many blocks of rows; each row's
// event found again by its rowid.
TEST_F(FPrzegladTest, ManyRowsAreShownCountedAndOrderedAsRead)
{
    std::vector<kavtest::ZdarzenieTestowe> lista;
    const QStringList opisy = {QStringLiteral("Pobranie klucza"), QStringLiteral("Zwrot klucza"),
                               QStringLiteral("Odmowa dostępu - poza strefą czasową"), QString()};
    // Events 97 seconds apart, so no two share a moment: the last, i = 5999, falls on 2024-01-07
    // at 23:38:23. The texts repeat with different periods (3, 4, 5, 40, 192, 700), which mixes
    // repeated and empty cells in changing combinations. The terminal is padded to four digits, 7
    // becoming "0007".
    for (int i = 0; i < 6000; ++i) {
        lista.push_back({.data = QDateTime(QDate(2024, 1, 1), QTime(6, 0)).addSecs(97 * i).toString(
                             QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                         .typ = i % 3 ? QStringLiteral("KAV") : QStringLiteral("TROM"),
                         .nazwisko = QStringLiteral("Osoba %1 Żółć").arg(i % 700),
                         .idTerm = QStringLiteral("%1").arg(i % 40, 4, 10, QLatin1Char('0')),
                         .stanowisko = i % 5 ? QString::number(i % 192) : QString(),
                         .opis = opisy[i % opisy.size()]});
    }
    zdarzenia(lista);
    // Marks 120 of the 6000 rows. As 6000 is divisible by 50, the newest event is among them,
    // which the check on column 8 at the end relies on.
    installation->zdarzenia()->execute(QStringLiteral("UPDATE Dane SET Uwaga = 1 WHERE rowid % 50 = 0"));
    FPrzeglad& f = okno();
    // No to the limit question and then an empty answer means no limit; all 6000 rows are needed
    // here.
    dialogs->expectMessage(MsgResult::No).expectInput(QString());
    f.Command2_Click(0);

    ASSERT_EQ(f.Zdarzenia->rowCount(), 6000);
    EXPECT_EQ(f.IloscRekordow->text(), "6000");
    // A second, independent reading of the window's own statement with the same bound values, to
    // compare the model against.
    platform::db::Recordset odczyt;
    odczyt.open(*installation->zdarzenia(), f.KwerendaZdarzen.sql, f.KwerendaZdarzen.wartosci);
    ASSERT_EQ(odczyt.recordCount(), 6000);
    // Sorts after any text starting with "2024", so the first row passes the comparison too.
    QString poprzedni = QStringLiteral("9999");
    for (int wiersz = 0; wiersz < 6000; ++wiersz) {
        for (int kolumna = 0; kolumna < LiczbaKolumnZdarzenia; ++kolumna) {
            // The recordset counts rows from 1 and the model from 0, hence the + 1; columns start
            // at 0 in both.
            ASSERT_EQ(f.Zdarzenia->Tekst(wiersz, kolumna), odczyt.valueAt(wiersz + 1, kolumna).toString())
                << wiersz << "/" << kolumna;
            ASSERT_EQ(f.Zdarzenia->data(f.Zdarzenia->index(wiersz, kolumna)).toString(),
                      f.Zdarzenia->Tekst(wiersz, kolumna));
        }
        // Date and time run from year down to second with fixed widths, so comparing them as text
        // compares them in time. The strict less-than holds because no two moments are equal.
        const QString chwila = f.Zdarzenia->Tekst(wiersz, 0) + u' ' + f.Zdarzenia->Tekst(wiersz, 1);
        ASSERT_LT(chwila, poprzedni) << wiersz;
        poprzedni = chwila;
        ASSERT_EQ(f.Zdarzenia->Rowid(wiersz), odczyt.valueAt(wiersz + 1, KolumnaRowidZdarzenia).toLongLong());
    }
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 8), QStringLiteral(" X "));  // the newest event, rowid 6000
    // The lookup by rowid must undo Rowid: row 4321 gives its rowid, and that rowid gives row 4321
    // back.
    EXPECT_EQ(f.Zdarzenia->WierszZdarzenia(f.Zdarzenia->Rowid(4321)), 4321);
}

TEST_F(FPrzegladTest, TheLimitAnswersThroughTheDialogs)
{
    // Five days with one event each, then a second event on the fourth: six in all, ordered 5, 4,
    // 4, 3, 2, 1.
    for (int i = 0; i < 5; ++i)
        zdarzenie({.data = QStringLiteral("2024-03-0%1 08:00:00").arg(i + 1)});
    zdarzenie({.data = "2024-03-04 08:00:00"});  // ties with the second newest
    FPrzeglad& f = okno();
    const struct {
        const char* odpowiedz;
        // A limit of 2 gives 3 rows, because both events of the fourth tie for second place and
        // neither is cut. "1.6" acts as 2 and "1xyz" as 1, while an empty, zero, negative or
        // non-numeric answer lists all 6.
        int wierszy;
    } przypadki[] = {{"2", 3}, {"", 6}, {"0", 6}, {"-3", 6}, {"abc", 6}, {"1xyz", 1}, {"1.6", 3}};
    for (const auto& p : przypadki) {
        dialogs->expectMessage(MsgResult::No, QStringLiteral("1000"));
        dialogs->expectInput(QString::fromUtf8(p.odpowiedz), QStringLiteral("32000"));
        f.Command2_Click(0);
        EXPECT_EQ(f.Zdarzenia->rowCount(), p.wierszy) << p.odpowiedz;
    }
    const auto wywolania = dialogs->calls();
    ASSERT_GE(wywolania.size(), 2);
    // The first two calls belong to the first case: the yes-no question, then the input box that
    // No leads to.
    EXPECT_EQ(wywolania[0].buttons, platform::ui::MsgButtons::YesNo);
    EXPECT_EQ(wywolania[1].title, QStringLiteral("Ilość zdarzeń do wyswietlenia."));
}

TEST_F(FPrzegladTest, ADatabaseWithoutTheReviewsColumnsReportsItsErrorAndShowsNoGrid)
{
    FPrzeglad& f = okno();
    // The review's connection is swapped directly, without the file dialog, so that the next
    // search meets a database lacking the columns it reads.
    f.BazaPrzegladu.close();
    f.BazaPrzegladu.open(PolaczenieDoBazy(installation->path(QStringLiteral("bazy/pusta.mdb"))));
    // Yes accepts the limit of 1000, so no input box follows; the next dialog is the error, whose
    // text must contain "Firma".
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("1000"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Firma"));
    f.Command2_Click(0);
    EXPECT_FALSE(f.DataZdarzen->isVisibleTo(&f));
    EXPECT_FALSE(f.FrameOpcjeSzukania->isVisibleTo(&f));
    EXPECT_EQ(dialogs->calls().back().icon, MsgIcon::Critical);
}

TEST_F(FPrzegladTest, EveryActivationReturnsToTheMainEventDatabase)
{
    FPrzeglad& f = okno();
    const QString inna = installation->path(QStringLiteral("bazy/pusta.mdb"));
    // Sets the connection and the label by hand, as if another file were under review; activation
    // has to put both back.
    f.PolaczeniePrzegladu = PolaczenieDoBazy(inna);
    f.DanePliku(QStringLiteral("C:\\KopieBaz\\pusta.mdb"));
    EXPECT_TRUE(f.Label3(1).text().startsWith(QStringLiteral("pusta.mdb  ")));
    f.Form_Deactivate();
    EXPECT_FALSE(f.BazaPrzegladu.isOpen());
    f.Form_Activate();
    EXPECT_TRUE(f.Label3(1).text().startsWith(QStringLiteral("zdarzenia.mdb  ")));
    EXPECT_EQ(f.PolaczeniePrzegladu, stanInstalacji().PolaczenieZdarzenia);
    EXPECT_TRUE(f.BazaPrzegladu.path().endsWith(QStringLiteral("zdarzenia.mdb")));
}

TEST_F(FPrzegladTest, AMissingFileShowsItsNameAndTwoBlanks)
{
    FPrzeglad& f = okno();
    f.DanePliku(QStringLiteral("C:\\nigdzie\\brak.mdb"));
    EXPECT_EQ(f.Label3(1).text(), QStringLiteral("brak.mdb  "));
    EXPECT_EQ(f.NazwaPlikuBazy, QStringLiteral("brak.mdb"));
}

TEST_F(FPrzegladTest, FamilyBoxesTurnGreenWhenTickedAndGreyWhenCleared)
{
    FPrzeglad& f = okno();
    const QColor zielony = platform::ui::fromVbColor(platform::ui::vbRGB(0, 255, 0));
    const QColor szary = platform::ui::fromVbColor(platform::ui::vbRGB(192, 192, 192));
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(f.Check1(i).palette().color(QPalette::Window), szary);
        // click() runs the handler as a user's click would, so nothing is called by hand here; the
        // second click clears the box again.
        f.Check1(i).click();
        EXPECT_EQ(f.Check1(i).palette().color(QPalette::Window), zielony);
        f.Check1(i).click();
        EXPECT_EQ(f.Check1(i).palette().color(QPalette::Window), szary);
    }
}

TEST_F(FPrzegladTest, CancelKeepsTheOptionsOpenAndHidesTheGridAndThePersonPicker)
{
    zdarzenie({.data = "2024-03-01 08:00:00"});
    FPrzeglad& f = okno();
    // Ticking option 0 brings up the person picker, so there is something for the cancel to hide.
    zaznacz(f, 0);
    EXPECT_TRUE(f.FrameOsoba->isVisibleTo(&f));
    f.Command2_Click(1);
    EXPECT_TRUE(f.FrameOpcjeSzukania->isVisibleTo(&f));
    EXPECT_FALSE(f.DataZdarzen->isVisibleTo(&f));
    EXPECT_FALSE(f.FrameOsoba->isVisibleTo(&f));
    EXPECT_FALSE(f.ListaOsob->isVisibleTo(&f));
}

TEST_F(FPrzegladTest, TheCloseButtonHidesAndKeepsTheOptions)
{
    FPrzeglad& f = okno();
    // isVisible needs a window that is really shown; without this the check after closing would
    // pass even if the button did nothing.
    f.show();
    f.Check1(1).click();
    f.ComEnd_Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.Check1(1).isChecked());
}

}  // namespace
