// A press on a cell of the persons grid: the active flag under its rules,
// the weekdays with journal 511, a panel's doors, an external-key row's
// slot, the validity cleared with Shift or the calendar opened over it; each
// change with the common ending (marked, slot 001 emptied, code 2, the
// pending flag); a save that fails.
#include "OsobyWUrzadzeniuFixture.h"

#include "state/ZmianyDoWyslania.h"

#include <QCalendarWidget>

#include <cstdlib>

namespace {

using platform::ui::MsgResult;

// A test stores a person and a device row, opens the window on that device with pokaz and presses
// a cell with nacisnij, giving the person's id and the grid column. It then reads the row with
// pole and the journal with dziennik. The tests count on the window being the same one throughout,
// so a reference taken at the first opening serves later presses too.
class AkcjeKolumnTest : public kavtest::OsobyWUrzadzeniuFixture {
protected:
    // Whether the common ending ran for the row: marked, slot emptied, code 2, flag.
    void oznaczony(const QString& numer, long id, bool tak)
    {
        // The five checks go together: with `tak` false each expects the value from before the
        // press, so a partly run ending fails as well.
        EXPECT_EQ(pole(numer, id, "FL1").toBool(), tak);
        // A single space replaces the stored "odczyt" once the row is marked.
        EXPECT_EQ(pole(numer, id, "DataUtworzenia").toString(), tak ? QStringLiteral(" ") : QStringLiteral("odczyt"));
        EXPECT_EQ(SkrytkaPusta(skrytka()), tak);
        EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, tak ? KodOsoby::PrawaLubWaznosc : KodOsoby::Nazwisko);
        EXPECT_EQ(zmianyDoWyslania().ZmianyOsobDoWyslania, tak);
    }
    void odnow()
    {
        // Marks stay once set, so a case that follows another in the same test needs a new row.
        // Persons and journal entries are kept.
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        // The slot must hold something beforehand, or finding it empty would prove nothing.
        ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral("OK"));
        zmianyDoWyslania() = {};
    }
};

TEST_F(AkcjeKolumnTest, TheActiveFlagTurnsOverOnlyWithAModeForAPersonActiveNow)
{
    struct {
        const char* opis;
        int tryb;
        QVariant doKiedy;
        bool osobaAktywna;
        // Kept apart from the flag's expected value because the two can differ: with a validity
        // that ended yesterday the flag stays TRUE, yet the row is marked.
        bool oznaczony;
        bool poNacisnieciu;  // from TRUE
    } const przypadki[] = {
        {"PIN, no end", 1, QVariant(), true, true, false},
        {"PIN, ends today", 1, QDate(2024, 7, 15), true, true, false},
        {"PIN, ended yesterday: kept but marked", 1, QDate(2024, 7, 14), true, true, true},
        {"mode 0: nothing", 0, QVariant(), true, false, true},
        {"person inactive now: nothing", 2, QVariant(), false, false, true},
    };
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        odnow();
        // The person's own flag in Osoby, not the row's flag of the same name, which starts as
        // TRUE in each case.
        installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Aktywny = ? WHERE IdOsoby = 7"),
                                           {p.osobaAktywna});
        wiersz({.numer = "0012", .id = 7, .idTrybu = p.tryb, .aktywny = true, .doKiedy = p.doKiedy});
        FTerminale& f = pokaz(QStringLiteral("0012"));

        // Column 2 holds the active flag.
        nacisnij(f, 7, 2);

        EXPECT_EQ(pole(QStringLiteral("0012"), 7, "Aktywny").toBool(), p.poNacisnieciu);
        oznaczony(QStringLiteral("0012"), 7, p.oznaczony);
        // Unlike a weekday, this change leaves no journal entry.
        EXPECT_TRUE(dziennik().isEmpty());
    }
    // A second press turns it back.
    FTerminale& f = okno();
    odnow();
    // The last case left the person inactive, which would block both presses.
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Aktywny = TRUE WHERE IdOsoby = 7"));
    wiersz({.numer = "0012", .id = 7, .idTrybu = 1, .aktywny = true});
    // The row was replaced behind the open window, so the grid has to be loaded again before a
    // press.
    f.PokazOsobyUrzadzenia(QStringLiteral("0012"));
    // TRUE turns to FALSE, then back to TRUE.
    nacisnij(f, 7, 2);
    nacisnij(f, 7, 2);
    EXPECT_TRUE(pole(QStringLiteral("0012"), 7, "Aktywny").toBool());
}

TEST_F(AkcjeKolumnTest, AWeekdayTurnsOverAndIsJournaled)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    wiersz({.numer = "0012", .id = 7, .nazwisko = "Adamska Ewa"});
    FTerminale& f = pokaz(QStringLiteral("0012"));

    // Weekdays take columns 6 to 12, Monday to Sunday, so Friday is 10.
    nacisnij(f, 7, 10);  // "P", Friday
    EXPECT_FALSE(pole(QStringLiteral("0012"), 7, "Pt").toBool());
    oznaczony(QStringLiteral("0012"), 7, true);
    nacisnij(f, 7, 12);  // Sunday
    EXPECT_TRUE(pole(QStringLiteral("0012"), 7, "Nd").toBool());

    // The digits run from Monday to Sunday and show the state after the press. The row starts as
    // 1111100; clearing Friday gives 1111000, then setting Sunday gives 1111001.
    EXPECT_EQ(dziennik(), (QStringList{QStringLiteral("511|Zmiana dni dostępu 1111000|7|0012"),
                                       QStringLiteral("511|Zmiana dni dostępu 1111001|7|0012")}));
    EXPECT_EQ(f.DGO->currentColumn(), 12);
}

TEST_F(AkcjeKolumnTest, SlotsAreDoorsOfAPanelAMarkOfAnExternalKeyRowAndNothingOfADepository)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    wiersz({.numer = "0020", .typ = 2, .id = 7});
    FTerminale& f = pokaz(QStringLiteral("0020"));
    // Columns 13 and 14 belong to ST1 and ST2. On a panel a press switches between " X " and three
    // spaces, so the text keeps its width of three.
    nacisnij(f, 7, 14);
    EXPECT_EQ(pole(QStringLiteral("0020"), 7, "ST2").toString(), QStringLiteral(" X "));
    oznaczony(QStringLiteral("0020"), 7, true);
    nacisnij(f, 7, 14);
    EXPECT_EQ(pole(QStringLiteral("0020"), 7, "ST2").toString(), QStringLiteral("   "));
    EXPECT_TRUE(dziennik().isEmpty());

    odnow();
    wiersz({.numer = "0030", .typ = 3, .id = 7, .slot1 = "005"});
    pokaz(QStringLiteral("0030"));
    // On an external-key row the slot's number stays as it is; only the common ending runs.
    nacisnij(f, 7, 13);
    EXPECT_EQ(pole(QStringLiteral("0030"), 7, "ST1").toString(), QStringLiteral("005"));
    oznaczony(QStringLiteral("0030"), 7, true);

    odnow();
    // The same slot on a row of the default type is left alone, and so is the mark.
    wiersz({.numer = "0012", .id = 7, .slot1 = "005"});
    pokaz(QStringLiteral("0012"));
    nacisnij(f, 7, 13);
    oznaczony(QStringLiteral("0012"), 7, false);
    // Columns without an action; checking after each press shows which one broke the rule.
    for (const int kolumna : {1, 22, 23, 24}) {
        nacisnij(f, 7, kolumna);
        oznaczony(QStringLiteral("0012"), 7, false);
    }
}

TEST_F(AkcjeKolumnTest, ShiftClearsTheValidityAndAPressOpensTheCalendarOverIt)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    wiersz({.numer = "0012", .id = 7, .doKiedy = QDate(2024, 12, 31)});
    FTerminale& f = pokaz(QStringLiteral("0012"));

    nacisnij(f, 7, 21, Qt::ShiftModifier);
    EXPECT_FALSE(pole(QStringLiteral("0012"), 7, "DoKiedy").isValid());
    // Clearing the validity stores the change but does not run the common ending.
    oznaczony(QStringLiteral("0012"), 7, false);
    EXPECT_FALSE(f.WyborDaty->isVisible());

    // Set on purpose, so that the check below shows the opening clears it.
    f.TrybCofnieciaZdarzen = true;  // left from a re-read opening
    nacisnij(f, 7, 21);
    EXPECT_TRUE(f.WyborDaty->isVisible());
    // The validity was cleared above, so the calendar has no stored date to show and starts at
    // today.
    EXPECT_EQ(f.WyborDaty->selectedDate(), Dzis);
    EXPECT_FALSE(f.TrybCofnieciaZdarzen);
    // visualRect counts from the viewport, so the offsets of the grid and of its viewport are
    // added to reach window coordinates.
    const QRect komorka = f.DGO->visualRect(f.DGO->model()->index(0, 21));
    // Over the cell, kept within the window.
    const int x = f.DGO->x() + f.DGO->viewport()->x() + komorka.x();
    // A calendar that would pass the right edge is moved left: in a window 1000 wide, with a
    // calendar 300 wide, a cell at 850 puts it at 700. One pixel of difference is allowed.
    EXPECT_LE(std::abs(f.WyborDaty->x() - std::min(x, f.width() - f.WyborDaty->width())), 1);
    EXPECT_LE(std::abs(f.WyborDaty->y() - (f.DGO->y() + f.DGO->viewport()->y() + komorka.y())), 1);
    // Opening the calendar changes nothing yet, so the row stays unmarked.
    oznaczony(QStringLiteral("0012"), 7, false);
}

TEST_F(AkcjeKolumnTest, ASaveThatFailsIsReportedAndNothingFollows)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    wiersz({.numer = "0012", .id = 7});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    // Refuses updates of this table only; reading it back still works.
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER zablokuj BEFORE UPDATE ON OsobyWTerminalu BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"));
    // The active flag and Monday, one column that is never journaled and one that is.
    for (const int kolumna : {2, 6}) {
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("zablokowane"));
        nacisnij(f, 7, kolumna);
        EXPECT_TRUE(dialogs->verify()) << kolumna;
    }
    EXPECT_TRUE(pole(QStringLiteral("0012"), 7, "Aktywny").toBool());
    EXPECT_TRUE(pole(QStringLiteral("0012"), 7, "Pn").toBool());
    // Marking, slot and flags must wait for a successful save, and so must the journal entry.
    oznaczony(QStringLiteral("0012"), 7, false);
    EXPECT_TRUE(dziennik().isEmpty());
    EXPECT_EQ(f.DGO->model()->rowCount(), 1);
}

}  // namespace
