// A person added to the current device from the chooser: the three refusals
// in their order and at their boundaries, the new row as written and read
// back, the journal, the count, the show mode, a row the database refuses,
// and after every outcome the chooser closed, the grid usable and a waiting
// print menu released.
#include "OsobyWUrzadzeniuFixture.h"

#include "ui/Label.h"

#include <QComboBox>

namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// The tests share one path: dodajWybrana opens the chooser and picks the person, Lista_DblClick
// confirms the choice, and zakonczony checks the state that every finished choice leaves.
class DodajOsobeTest : public kavtest::OsobyWUrzadzeniuFixture {
protected:
    // `ile` rows of other persons in device `numer` (removed ones with `usuniete`).
    void wypelnij(const QString& numer, int ile, bool usuniete = false)
    {
        // The recursive query yields its first row without testing the limit, which holds back
        // only the later ones, so a count of 0 would still insert one person.
        if (ile < 1)
            return;
        // One statement counts i from 1 to `ile` and writes persons 5001 to 5000 + `ile`, so a
        // thousand rows need no thousand calls. These IDs lie above those the tests add, at most
        // 1200, so a filler is never taken for a duplicate. The values are bound in the order of
        // the question marks: count, device, removed mark.
        installation->terminale()->execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, FL2) "
                           "SELECT ?, 5000 + i, 'Wypełniacz', ? FROM n"),
            {ile, numer, usuniete});
    }

    // The chooser opened by "Dodaj nową osobę" on device `numer`, person
    // `nazwa` chosen in it.
    FTerminale& dodajWybrana(const QString& numer, const QString& nazwa)
    {
        // The order is fixed: the action opens the chooser, only then can a person be picked in
        // it, and the waiting flag is raised last. Nothing but the confirmation is then left to
        // lower it, which zakonczony relies on.
        FTerminale& f = pokaz(numer);
        f.WyborAkcji_Click(0);
        wybierz(f, nazwa);
        f.OczekiwanieNaWybor = true;
        return f;
    }
    static void wybierz(FTerminale& f, const QString& nazwa)
    {
        // A name that is not in the list gives -1. The assertion needs a function returning void,
        // which dodajWybrana is not, so it stands in this helper; when it fails it leaves only the
        // helper, and the calling test goes on, already marked as failed.
        const int i = f.Lista->findText(nazwa);
        ASSERT_GE(i, 0) << nazwa.toStdString();
        f.Lista->setCurrentIndex(i);
    }

    // Every outcome but an empty choice ends alike.
    static void zakonczony(FTerminale& f)
    {
        EXPECT_FALSE(f.Lista->isVisible());
        EXPECT_TRUE(f.DGO->isEnabled());
        EXPECT_FALSE(f.OczekiwanieNaWybor);
    }
};

struct Przypadek {
    const char* opis;
    QString numer;
    // Only 999 and 1000 work here, because the loop below picks the person's name by comparing the
    // ID with 999.
    long id;
    int innych;            // live rows of other persons in the device
    QString komunikat;     // the refusal, empty when added
};

TEST_F(DodajOsobeTest, TheIdRangeAndTheUserLimitAtTheirBoundaries)
{
    const QString IdZaDuze = QStringLiteral("Do tego urządzenia nie można przypisać osoby z ID > 1000");
    const QString Limit = QStringLiteral("Przekroczono ilość użytkowników dla tego urządzenia.");
    // Two rules are tried on both sides of their limits. ID 1000 is refused in 0350 and 0399 and
    // taken in 0450. The user limit depends on the device number: 0300 still refuses at 254
    // persons, while 0301 takes one more at 999 and refuses at 1000. The last case breaks both
    // rules, and its message shows which is checked first.
    const Przypadek przypadki[] = {
        {"ID 999 below device 400", "0350", 999, 0, {}},
        {"ID 1000 below device 400", "0350", 1000, 0, IdZaDuze},
        {"ID 1000 from device 400", "0450", 1000, 0, {}},
        {"ID 1000 on device 0399", "0399", 1000, 0, IdZaDuze},
        {"253 in a small device", "0250", 999, 253, {}},
        {"254 in a small device", "0250", 999, 254, Limit},
        {"254 in device 300", "0300", 999, 254, Limit},
        {"999 in a large device", "0301", 999, 999, {}},
        {"1000 in a large device", "0301", 999, 1000, Limit},
        // The ID is refused before the limit is counted.
        {"ID 1000 in a full device below 400", "0301", 1000, 1000, IdZaDuze},
    };
    osobaWSystemie(999, QStringLiteral("Dziewięćset Dziewięćdziesiąt"));
    osobaWSystemie(1000, QStringLiteral("Tysiąc Pierwszy"));
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The cases share one database and several use device 0301, so the persons and the
        // device's row are cleared first; rows left over would shift the next count.
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale WHERE Numer = ?"), {p.numer});
        dodaj({.numer = p.numer, .nazwa = "Urządzenie", .portCom = "LAN"});
        wypelnij(p.numer, p.innych);
        FTerminale& f = dodajWybrana(p.numer, p.id == 999 ? QStringLiteral("Dziewięćset Dziewięćdziesiąt")
                                                          : QStringLiteral("Tysiąc Pierwszy"));
        // The answer has to be queued before the double click, because the message is shown and
        // answered while Lista_DblClick runs.
        if (!p.komunikat.isEmpty())
            dialogs->expectMessage(MsgResult::OK, p.komunikat);

        f.Lista_DblClick();

        EXPECT_TRUE(dialogs->verify());
        if (!p.komunikat.isEmpty()) {
            EXPECT_EQ(dialogs->calls().last().text, p.komunikat);
            // The refusals by rule carry no icon, unlike the duplicate refusal, which shows an
            // exclamation mark.
            EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::None);
        }
        EXPECT_EQ(wierszy(p.numer, p.id), p.komunikat.isEmpty() ? 1 : 0);
        // The label counts the new person only when the row was written: 253 others become 254,
        // while a refusal at 254 leaves 254.
        EXPECT_EQ(f.LabelIloscRekordow(1).text(), QString::number(p.innych + (p.komunikat.isEmpty() ? 1 : 0)));
        zakonczony(f);
    }
}

TEST_F(DodajOsobeTest, APersonInTheDeviceAlreadyIsNamedAndNotAddedTwice)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    wiersz({.numer = "0012", .id = 7, .nazwisko = "Adamska Ewa"});
    FTerminale& f = dodajWybrana(QStringLiteral("0012"), QStringLiteral("Adamska Ewa"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Osoba: Adamska Ewa\njuż występuje w tym urządzeniu."));

    f.Lista_DblClick();

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(dialogs->calls().last().title.isEmpty());
    EXPECT_EQ(wierszy(QStringLiteral("0012"), 7), 1);
    // A refusal writes nothing to the journal either.
    EXPECT_TRUE(dziennik().isEmpty());
    zakonczony(f);
}

// Removed rows (FL2) make no duplicate and count towards no limit.
TEST_F(DodajOsobeTest, RemovedRowsAreNoDuplicateAndDontCount)
{
    dodaj({.numer = "0250", .nazwa = "Mały", .portCom = "LAN"});
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    // Live and removed rows come to 553, far over this device's limit of 254, yet the person is
    // added because only the 253 live ones count.
    wypelnij(QStringLiteral("0250"), 253);
    wypelnij(QStringLiteral("0250"), 300, true);
    wiersz({.numer = "0250", .id = 7, .nazwisko = "Adamska Ewa", .fl2 = true});
    FTerminale& f = dodajWybrana(QStringLiteral("0250"), QStringLiteral("Adamska Ewa"));

    f.Lista_DblClick();

    EXPECT_TRUE(dialogs->calls().isEmpty());
    // The removed row stays as it is and a new one is written beside it, so the person now has two
    // rows in the device.
    EXPECT_EQ(wierszy(QStringLiteral("0250"), 7), 2);
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("254"));
    zakonczony(f);
}

TEST_F(DodajOsobeTest, TheNewRowIsPendingWithoutAModeJournaledAndCurrent)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    osobaWSystemie(8, QStringLiteral("Zając Piotr"));
    // With a second person in the device, the check at the end that the grid stands on person 7
    // has another row to tell it from.
    wiersz({.numer = "0012", .id = 8, .nazwisko = "Zając Piotr"});
    FTerminale& f = dodajWybrana(QStringLiteral("0012"), QStringLiteral("Adamska Ewa"));
    ASSERT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("1"));
    ASSERT_FALSE(f.DGO->isEnabled()) << "the grid waits while the chooser adds";

    f.Lista_DblClick();

    EXPECT_TRUE(dialogs->calls().isEmpty());
    const QString n = QStringLiteral("0012");
    EXPECT_EQ(pole(n, 7, "Typ").toInt(), 1);
    EXPECT_EQ(pole(n, 7, "Nazwisko").toString(), QStringLiteral("Adamska Ewa"));
    // The device's name is copied into the person's row, filled with blanks to 20 characters:
    // Magazyn has 7, so 13 follow.
    EXPECT_EQ(pole(n, 7, "Nazwa").toString(), QStringLiteral("Magazyn").leftJustified(20));
    EXPECT_EQ(pole(n, 7, "IdTrybu").toInt(), 0);
    EXPECT_EQ(pole(n, 7, "TrybDostepu").toString(), QStringLiteral("-------------"));
    EXPECT_FALSE(pole(n, 7, "Aktywny").toBool());
    // FL1 raised while Wyslany and Aktywny are not is the pending state of the test's name. No
    // mode has been given yet, so IdTrybu is 0 and TrybDostepu holds dashes.
    EXPECT_TRUE(pole(n, 7, "FL1").toBool());
    EXPECT_FALSE(pole(n, 7, "FL2").toBool());
    EXPECT_FALSE(pole(n, 7, "Wyslany").toBool());
    // The unused text columns hold one blank, not an empty string.
    EXPECT_EQ(pole(n, 7, "DataUtworzenia").toString(), QStringLiteral(" "));
    EXPECT_EQ(pole(n, 7, "IdBramki").toInt(), 0);
    for (const char* dzien : {"Pn", "Wt", "Sr", "Cz", "Pt", "So", "Nd"})
        EXPECT_TRUE(pole(n, 7, dzien).toBool()) << dzien;
    EXPECT_EQ(pole(n, 7, "ST8").toString(), QStringLiteral(" "));
    // The row's ID is a time stamp, compared here only as far as the hour.
    EXPECT_TRUE(pole(n, 7, "ID").toString().startsWith(QStringLiteral("24-07-15 12:"))) << pole(n, 7, "ID").toString().toStdString();
    EXPECT_EQ(dziennik(), QStringList{QStringLiteral("503|Dopisano osobę|7|0012")});
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("2"));
    // The grid reads the row back and stands on it.
    EXPECT_EQ(f.Baza->recordset().value(QStringLiteral("IdOsoby")).toLongLong(), 7);
    zakonczony(f);
}

TEST_F(DodajOsobeTest, APersonWithoutANameGoesInUnderTheId)
{
    // The chooser's entry for this person is an empty text, which can still be picked because the
    // list has an entry for it; the ID then stands in for the surname.
    osobaWSystemie(7, QString());
    FTerminale& f = dodajWybrana(QStringLiteral("0012"), QString());

    f.Lista_DblClick();

    EXPECT_EQ(pole(QStringLiteral("0012"), 7, "Nazwisko").toString(), QStringLiteral("7"));
    zakonczony(f);
}

TEST_F(DodajOsobeTest, NoPersonChosenLeavesTheChooserOpen)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.WyborAkcji_Click(0);
    // The typed text matches no entry, so there is no person to act on. The double click then
    // changes nothing: the chooser stays open, the grid stays disabled and the flag stays raised,
    // and the user can choose again.
    f.Lista->setEditText(QStringLiteral("Nikt Taki"));
    f.OczekiwanieNaWybor = true;

    f.Lista_DblClick();

    EXPECT_TRUE(f.Lista->isVisible());
    EXPECT_TRUE(f.OczekiwanieNaWybor);
    EXPECT_FALSE(f.DGO->isEnabled());
    EXPECT_TRUE(dziennik().isEmpty());
}

TEST_F(DodajOsobeTest, TheShowModeShowsThePersonsDevicesWithoutAnyRule)
{
    dodaj({.numer = "0350", .nazwa = "Mały", .portCom = "LAN"});
    osobaWSystemie(1200, QStringLiteral("Duży Numer"));
    // ID 1200 would be refused in device 0350, which is below 400. Action 2 only lists the devices
    // the person is in, so no rule is applied, no row is written, and the grid shows the one row
    // from 0450.
    wiersz({.numer = "0450", .id = 1200, .nazwisko = "Duży Numer"});
    FTerminale& f = pokaz(QStringLiteral("0350"));
    f.WyborAkcji_Click(2);
    wybierz(f, QStringLiteral("Duży Numer"));

    f.Lista_DblClick();

    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_EQ(f.Widok, WidokOsob::Osoby(1200));
    EXPECT_EQ(f.DGO->model()->rowCount(), 1);
    EXPECT_EQ(wierszy(QStringLiteral("0350"), 1200), 0);
    zakonczony(f);
}

TEST_F(DodajOsobeTest, ARowTheDatabaseRefusesIsReportedAndNothingFollows)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    // The trigger makes the database itself refuse the insert, and its text has to reach the user
    // in the message. The chooser is still closed and the grid released, but no journal row is
    // written and the count stays at 0.
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER zablokuj BEFORE INSERT ON OsobyWTerminalu BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"));
    FTerminale& f = dodajWybrana(QStringLiteral("0012"), QStringLiteral("Adamska Ewa"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("zablokowane"));

    f.Lista_DblClick();

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(wierszy(QStringLiteral("0012"), 7), 0);
    EXPECT_TRUE(dziennik().isEmpty());
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("0"));
    zakonczony(f);
}

// False means that the limit is not reached, so a failed count does not by itself refuse a person.
// The test uses no fixture because the fixture would bring the database that has to be absent.
TEST(CzyNieZaDuzoOsob, ACountThatCantBeMadeIsBelowTheLimit)
{
    // No installation, no database: the count fails.
    EXPECT_FALSE(FTerminale::CzyNieZaDuzoOsob(QStringLiteral("0012")));
}

}  // namespace
