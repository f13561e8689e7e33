// The person action menu (each label's action, the hover, the deletion of
// the selected rows under rules a-e with its messages) and the calendar of
// the validity (today, later and earlier days, stored as a date, a save that
// fails, the re-read mode ended by a future day).
#include "OsobyWUrzadzeniuFixture.h"

#include "state/ZmianyDoWyslania.h"
#include "ui/Label.h"
#include "ui/LabelMenu.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>

namespace {

using platform::ui::MsgResult;

class MenuAkcjiTest : public kavtest::OsobyWUrzadzeniuFixture {
protected:
    void zaznaczWszystkie(FTerminale& f)
    {
        // The selection is held as bookmarks, not row numbers, and positions in the recordset
        // count from 1. The recordset is that of the rows shown, so this is called after pokaz.
        QList<qlonglong> zakladki;
        const platform::db::Recordset& rs = f.Baza->recordset();
        for (int i = 1; i <= rs.recordCount(); ++i)
            zakladki << rs.bookmarkAt(i);
        f.DGO->setSelBookmarks(zakladki);
    }
    QList<long> osoby(const QString& numer) const
    {
        QList<long> wynik;
        auto db = installation->terminale();
        platform::db::Recordset rs;
        // Sorted, so the result can be compared with a fixed list whatever the order of insertion.
        rs.open(*db, QStringLiteral("SELECT IdOsoby FROM OsobyWTerminalu WHERE IdTerm = ? ORDER BY IdOsoby"), {numer});
        for (; !rs.eof(); rs.moveNext())
            wynik << long(rs.value(0).toLongLong());
        return wynik;
    }
};

TEST_F(MenuAkcjiTest, EachLabelHidesTheMenuEmptiesTheCardAndRunsItsAction)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    wiersz({.numer = "0012", .id = 7});
    FTerminale& f = pokaz(QStringLiteral("0012"));

    f.Narzedzia_Click(1);
    // A real click, which also tests the connection from label to handler; the later labels are
    // tested by calling the handler directly.
    QTest::mouseClick(&f.WyborAkcji(0), Qt::LeftButton);
    EXPECT_FALSE(f.FrameDodajUsun->isVisible());
    EXPECT_TRUE(f.Lista->isVisible());
    EXPECT_EQ(f.KolorListy(), 0xFFFFFFu);
    // Labels 0 and 2 open the same list and differ in these flags: here TrybDodawania and
    // ZnalezionoOsobe are set and TrybOsobyWSystemie is not, while label 2 gives the reverse. The
    // grid is disabled here but enabled there.
    EXPECT_TRUE(f.TrybDodawania);
    EXPECT_TRUE(f.ZnalezionoOsobe);
    EXPECT_FALSE(f.TrybOsobyWSystemie);
    EXPECT_FALSE(f.DGO->isEnabled());
    EXPECT_EQ(f.Widok, WidokOsob::Urzadzenia(QStringLiteral("0012")));

    // The tool button ends the open chooser; the card is emptied.
    f.Narzedzia_Click(1);
    EXPECT_TRUE(f.DGO->isEnabled());
    // A text put in by hand, so an empty field afterwards shows that the action cleared the card.
    f.Wizytowka(2).setText(QStringLiteral("karta"));
    f.WyborAkcji_Click(2);
    EXPECT_TRUE(f.Wizytowka(2).text().isEmpty());
    EXPECT_FALSE(f.TrybDodawania);
    EXPECT_TRUE(f.TrybOsobyWSystemie);
    EXPECT_FALSE(f.ZnalezionoOsobe);
    EXPECT_TRUE(f.Lista->isVisible());
    EXPECT_TRUE(f.DGO->isEnabled());

    f.Lista->hide();
    // Leaves the device view, so that action 4 has something to undo: it must return to device
    // 0012 and end with TrybOsobyWSystemie off.
    f.PokazUrzadzeniaOsoby(7);
    f.WyborAkcji_Click(4);
    EXPECT_EQ(f.Widok, WidokOsob::Urzadzenia(QStringLiteral("0012")));
    EXPECT_FALSE(f.TrybOsobyWSystemie);

    f.WyborAkcji_Click(3);
    EXPECT_TRUE(f.Wizytowka(0).text().contains(QStringLiteral("0012")));

    // Set by hand, so the check after the click shows that the action resets it.
    f.OczekiwanieNaWybor = true;
    dialogs->expectInput(QString(), QStringLiteral("Proszę podać numer stanowiska."));
    f.WyborAkcji_Click(5);
    EXPECT_FALSE(f.OczekiwanieNaWybor);
    EXPECT_TRUE(dialogs->verify());
    // One call in the whole test: the earlier actions open no dialog.
    EXPECT_EQ(dialogs->calls().size(), 1);
}

TEST_F(MenuAkcjiTest, HoverHighlightsExactlyOneLabel)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.Narzedzia_Click(1);
    // Two labels in turn, so the second round also shows that label 2 loses its highlight when
    // label 5 gets it. The lit label is opaque with black text, the other five are transparent
    // with white.
    for (const int podswietlona : {2, 5}) {
        f.MenuAkcji->highlight(podswietlona);
        for (const int i : {0, 1, 2, 3, 4, 5}) {
            EXPECT_EQ(f.WyborAkcji(i).isOpaque(), i == podswietlona) << i;
            EXPECT_EQ(f.WyborAkcji(i).foreColor(), i == podswietlona ? 0x000000u : 0xFFFFFFu) << i;
        }
    }
}

// a mode 0 sent, c mode 0 never sent, b "brak KAV", a no person: deleted;
// d a mode on a sent row: stays with the message, once; e a mode never
// sent: stays silently. Nothing journaled, slot and code untouched.
TEST_F(MenuAkcjiTest, DeletingTheSelectedRowsFollowsTheirModeAndSending)
{
    // One row per case on 0012, and on 0013 a row of the same person as the first, to show that
    // the deletion stays within the shown device. The letters that start the names are not the
    // letters of the rules above: row B falls under rule c, row C under d.
    wiersz({.numer = "0012", .id = 11, .nazwisko = "A tryb 0 wysłany", .idTrybu = 0, .wyslany = true});
    wiersz({.numer = "0012", .id = 12, .nazwisko = "B tryb 0 niewysłany", .idTrybu = 0, .wyslany = false});
    wiersz({.numer = "0012", .id = 13, .nazwisko = "C PIN wysłany", .idTrybu = 1, .wyslany = true});
    wiersz({.numer = "0012", .id = 14, .nazwisko = "D KARTA niewysłany", .idTrybu = 2, .wyslany = false});
    // Mode 1 and sent would keep this row under rule d; the text brak KAV in dataUtworzenia takes
    // precedence and the row is deleted.
    wiersz({.numer = "0012", .id = 15, .nazwisko = "E brak KAV", .idTrybu = 1, .wyslany = true,
            .dataUtworzenia = "24-05-06 brak KAV"});
    // Likewise mode 2 and sent, but person number 0 is enough for the deletion.
    wiersz({.numer = "0012", .id = 0, .nazwisko = "F bez osoby", .idTrybu = 2, .wyslany = true});
    wiersz({.numer = "0013", .id = 11, .nazwisko = "A tryb 0 wysłany", .idTrybu = 0, .wyslany = true});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    zaznaczWszystkie(f);
    zmianyDoWyslania().ZmianyOsobDoWyslania = false;
    // Expected once: of the six selected rows, 13 alone has a mode and was sent without having
    // another ground for deletion.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("1. Proszę zmienić tryb dostępu na ---------------.\n"
                                                         "2. Wysłać dane do urządzenia.\n"
                                                         "3. Po potwierdzeniu, zaznaczyć i usunąć."));

    f.WyborAkcji_Click(1);

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().size(), 1);
    // Rows 0, 11, 12 and 15 are gone. Row 13 stays with the message and 14 without one.
    EXPECT_EQ(osoby(QStringLiteral("0012")), (QList<long>{13, 14}));
    EXPECT_EQ(osoby(QStringLiteral("0013")), QList<long>{11});
    EXPECT_TRUE(dziennik().isEmpty());
    EXPECT_EQ(skrytka(), QStringLiteral("OK"));
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    // The grid and the count label both show the two rows left, so the view follows the deletion.
    EXPECT_EQ(f.DGO->model()->rowCount(), 2);
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("2"));
    EXPECT_TRUE(f.Wizytowka(0).text().contains(QStringLiteral("0012")));
}

TEST_F(MenuAkcjiTest, AFailedDeletionIsReportedInEveryCase)
{
    // Three rows that would each be deleted, on different grounds: mode 0 sent, the brak KAV text,
    // mode 0 never sent. Each failure is reported by itself, hence three messages.
    wiersz({.numer = "0012", .id = 11, .nazwisko = "A", .idTrybu = 0, .wyslany = true});
    // No date stands before the text here, unlike in the test above, and the mark still counts.
    wiersz({.numer = "0012", .id = 12, .nazwisko = "B", .idTrybu = 1, .dataUtworzenia = "brak KAV"});
    wiersz({.numer = "0012", .id = 13, .nazwisko = "C", .idTrybu = 0, .wyslany = false});
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER zablokuj BEFORE DELETE ON OsobyWTerminalu BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"));
    FTerminale& f = pokaz(QStringLiteral("0012"));
    zaznaczWszystkie(f);
    for (int i = 0; i < 3; ++i)
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("zablokowane\nProszę wyszukać ten rekord w następnym widoku."));

    f.WyborAkcji_Click(1);

    EXPECT_TRUE(dialogs->verify());
    for (const kavtest::DialogCall& okno : dialogs->calls())
        EXPECT_EQ(okno.title, QStringLiteral("Błąd usunięcia."));
    // A failure on one row doesn't stop the attempt on the next, and the rows the database kept
    // stay in the grid.
    EXPECT_EQ(osoby(QStringLiteral("0012")), (QList<long>{11, 12, 13}));
    EXPECT_EQ(f.DGO->model()->rowCount(), 3);
}

// --- The calendar of a row's validity ---

TEST_F(MenuAkcjiTest, TheCalendarStoresTodayOrALaterDayAsADateAndMarksNothing)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    // Today is 15 July 2024 here, so the cases are tomorrow, today and yesterday. The limit is
    // inclusive: today is accepted.
    struct {
        QDate dzien;
        QVariant zapisany;
    } const przypadki[] = {
        {QDate(2024, 7, 16), QDate(2024, 7, 16)},
        {QDate(2024, 7, 15), QDate(2024, 7, 15)},
        {QDate(2024, 7, 14), QDate(2030, 1, 1)},  // an earlier day changes nothing
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.dzien.toString(Qt::ISODate).toStdString());
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        // Made anew with an end in 2030, which none of the picked days equals, so both a missing
        // and an unwanted write are visible.
        wiersz({.numer = "0012", .id = 7, .doKiedy = QDate(2030, 1, 1)});
        FTerminale& f = pokaz(QStringLiteral("0012"));
        // Column 21 is the validity; pressing it opens the calendar.
        nacisnij(f, 7, 21);
        f.DGO->setEnabled(false);

        // Stands for the user picking a day: the calendar's signal is raised directly.
        emit f.WyborDaty->activated(p.dzien);

        EXPECT_EQ(pole(QStringLiteral("0012"), 7, "DoKiedy").toDate(), p.zapisany.toDate());
        // Stored as a date in the layer's form, whatever the language's format.
        EXPECT_TRUE(installation->terminale()
                        ->scalar(QStringLiteral("SELECT CAST(DoKiedy AS TEXT) FROM OsobyWTerminalu"))
                        .toString()
                        .startsWith(p.zapisany.toDate().toString(Qt::ISODate)));
        // Unlike a mode or a time window, a validity sets no FL1 and writes no journal entry.
        EXPECT_FALSE(pole(QStringLiteral("0012"), 7, "FL1").toBool());
        EXPECT_EQ(skrytka(), QStringLiteral("OK"));
        EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
        EXPECT_TRUE(dziennik().isEmpty());
        EXPECT_FALSE(f.WyborDaty->isVisible());
        EXPECT_TRUE(f.DGO->isEnabled());
    }
}

TEST_F(MenuAkcjiTest, AFutureDayEndsTheReReadModeAndTheNextOpeningSetsTheValidity)
{
    wiersz({.numer = "0012", .id = 7});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    // The answers are used in this order: Yes to the first box, OK to the second.
    dialogs->expectMessage(MsgResult::Yes).expectMessage(MsgResult::OK);
    f.PolecenieUrzadzen_Click(9);
    // An assertion, because outside this mode the day picked next would be saved as a validity and
    // the test would check something else.
    ASSERT_TRUE(f.TrybCofnieciaZdarzen);
    emit f.WyborDaty->activated(QDate(2024, 8, 1));
    EXPECT_FALSE(f.TrybCofnieciaZdarzen);
    EXPECT_FALSE(pole(QStringLiteral("0012"), 7, "DoKiedy").isValid()) << "a re-read day is no validity";

    // The same day, picked after opening the calendar from the row's own column, is now saved; the
    // earlier pick ended the mode without touching DoKiedy.
    nacisnij(f, 7, 21);
    emit f.WyborDaty->activated(QDate(2024, 8, 1));
    EXPECT_EQ(pole(QStringLiteral("0012"), 7, "DoKiedy").toDate(), QDate(2024, 8, 1));
}

TEST_F(MenuAkcjiTest, AValidityThatCantBeSavedIsReportedAndTheCalendarCloses)
{
    wiersz({.numer = "0012", .id = 7, .doKiedy = QDate(2030, 1, 1)});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER zablokuj BEFORE UPDATE ON OsobyWTerminalu BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"));
    nacisnij(f, 7, 21);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("zablokowane"));

    emit f.WyborDaty->activated(QDate(2024, 8, 1));

    EXPECT_TRUE(dialogs->verify());
    // The database and the grid are checked separately: the first shows that the day wasn't saved,
    // the second that the grid doesn't go on showing 1 August.
    EXPECT_EQ(pole(QStringLiteral("0012"), 7, "DoKiedy").toDate(), QDate(2030, 1, 1));
    EXPECT_EQ(f.DGO->columns().value(0, 21).toDate(), QDate(2030, 1, 1)) << "the row read again";
    EXPECT_FALSE(f.WyborDaty->isVisible());
    EXPECT_TRUE(f.DGO->isEnabled());
}

TEST_F(MenuAkcjiTest, EscAndTheRightButtonCloseTheCalendarWritingNothing)
{
    wiersz({.numer = "0012", .id = 7});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    for (const bool esc : {true, false}) {
        nacisnij(f, 7, 21);
        // Disabled in each round, as the first closing has enabled the grid again.
        f.DGO->setEnabled(false);
        if (esc)
            QTest::keyClick(f.WyborDaty, Qt::Key_Escape);
        else
            f.WyborDaty_MouseDown(Qt::RightButton, {});
        EXPECT_FALSE(f.WyborDaty->isVisible());
        EXPECT_TRUE(f.DGO->isEnabled());
    }
    // The row was created without a validity, so a value here could only have come from the
    // calendar.
    EXPECT_FALSE(pole(QStringLiteral("0012"), 7, "DoKiedy").isValid());
}

}  // namespace
