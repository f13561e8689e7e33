// A person change carried into the person's device rows: the statement of
// each person-change code, the count of the rows waiting anywhere, slot 001,
// the pending flag, the freed record of a removed person, and a statement
// that fails.
#include "link/ZmianyOsoby.h"

#include "link/Skrytki.h"
#include "state/ProgramState.h"
#include "state/ZmianyDoWyslania.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"
#include "tables/Ustawienia.h"
#include "time/Clock.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// The access mode text that a removed person's device rows get, together with mode number 0.
const QString BezDostepu = QStringLiteral("-------------");
const QString SaZmiany = QStringLiteral("Są zmiany do przesłania.");
const QString ZmianySkonczone = QStringLiteral("Wprowadzanie zmian zakończyło się sukcesem.");
// Any text that is not blank would do: it lets a test tell a slot that was emptied from one that
// was left alone.
const QString Zajeta = QStringLiteral("OK");  // what slot 001 holds before a push

// A person's row in a device, as written and read back.
struct Wiersz {
    // Field order matters, because the tests fill this struct by position and leave the rest to
    // the defaults.
    QString IdTerm;
    long IdOsoby = 0;
    QString Nazwisko;
    bool Aktywny = false;
    QString DoKiedy;  // "yyyy-MM-dd", empty for Null
    bool FL1 = false;
    bool FL2 = false;
    // These defaults differ from what a change writes (a blank, 0 and the dashes), so a row that
    // was touched can't look like an untouched one.
    QString DataUtworzenia = QStringLiteral("01-07-2024 10:00");
    int IdTrybu = 2;
    QString TrybDostepu = QStringLiteral("Karta");
    // All ten fields are compared, so a statement that changes a column it should leave alone
    // fails the test even if the expected column is right.
    bool operator==(const Wiersz&) const = default;
};

// GoogleTest uses this to print rows that differ. The creation date stands in quotes because a
// marked row holds a single blank there, which would otherwise be invisible.
std::ostream& operator<<(std::ostream& os, const Wiersz& w)
{
    return os << w.IdTerm.toStdString() << " " << w.IdOsoby << " " << w.Nazwisko.toStdString() << " A" << w.Aktywny
              << " " << w.DoKiedy.toStdString() << " FL1 " << w.FL1 << " FL2 " << w.FL2 << " '"
              << w.DataUtworzenia.toStdString() << "' " << w.IdTrybu << " " << w.TrybDostepu.toStdString();
}

class ZmianyOsobyTest : public ::testing::Test {
protected:
    // The program state is shared by the whole process, so it is reset before each test. The slot
    // is written last because it lives in the installation created just above.
    void SetUp() override
    {
        resetProgramState();
        // All "past" and "future" ends in the tests are relative to this day: 2024-07-14 is over,
        // 2024-07-15 is not.
        platform::time::setFixedTime(QDateTime(QDate(2024, 7, 15), QTime(12, 0)));
        installation = std::make_unique<kavtest::TestInstallation>();
        ZapiszSkrytke(SkrytkaZmianOsob, Zajeta);
    }

    void TearDown() override
    {
        installation.reset();
        resetProgramState();
    }

    // Adds rows without clearing the table; tests that loop over cases delete the old rows first.
    // The order given here becomes the rowid order that wiersze() reads back.
    void dodaj(const std::vector<Wiersz>& wiersze)
    {
        auto db = installation->terminale();
        for (const Wiersz& w : wiersze) {
            // An empty DoKiedy is bound as an invalid QVariant and so stored as Null, not as an
            // empty text. Any other value must be an ISO date.
            db->execute(QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, Aktywny, DoKiedy, FL1, "
                                       "FL2, DataUtworzenia, IdTrybu, TrybDostepu) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {w.IdTerm, qlonglong(w.IdOsoby), w.Nazwisko, w.Aktywny,
                         w.DoKiedy.isEmpty() ? QVariant() : QVariant(QDate::fromString(w.DoKiedy, Qt::ISODate)), w.FL1,
                         w.FL2, w.DataUtworzenia, w.IdTrybu, w.TrybDostepu});
        }
    }

    // Reads the whole table in the order of insertion, so index 0 in a test is the first row it
    // passed to dodaj().
    std::vector<Wiersz> wiersze() const
    {
        auto db = installation->terminale();
        auto rs = db->prepare(QStringLiteral("SELECT IdTerm, IdOsoby, Nazwisko, Aktywny, DoKiedy, FL1, FL2, "
                                             "DataUtworzenia, IdTrybu, TrybDostepu FROM OsobyWTerminalu ORDER BY rowid"));
        std::vector<Wiersz> wynik;
        while (rs.step()) {
            // Only the first ten characters of the end are kept, which drops a time part if there
            // is one. Null comes back as an empty text, the same form that dodaj() accepts.
            wynik.push_back({rs.column(0).toString(), long(rs.column(1).toLongLong()), rs.column(2).toString(),
                             rs.column(3).toBool(), rs.column(4).toString().left(10), rs.column(5).toBool(),
                             rs.column(6).toBool(), rs.column(7).toString(), rs.column(8).toInt(),
                             rs.column(9).toString()});
        }
        return wynik;
    }

    QString skrytka() const { return CzytajSkrytke(SkrytkaZmianOsob); }

    // Declared before the installation and therefore destroyed after it.
    platform::time::ClockGuard zegar;
    std::unique_ptr<kavtest::TestInstallation> installation;
};

// Person 5 in two devices, a removed row of theirs, and person 6.
const std::vector<Wiersz> Poczatek = {
    {"0012", 5, "Nowak Jan", true, "2030-01-01"},
    {"0013", 5, "Nowak Jan", false, "2029-05-05"},
    {"0014", 5, "Nowak Jan", true, "2024-01-01", false, true},  // removed (FL2)
    {"0012", 6, "Kowal Ewa", true, "2030-01-01"},
};

// The mark of a row that has to be sent to its device: FL1 set and the creation date blanked. A
// rename is the one change below that alters rows without it.
void Oznacz(Wiersz& w)
{
    w.FL1 = true;
    w.DataUtworzenia = QStringLiteral(" ");
}

// The expected rows are described as an edit of the starting rows, so whatever a case does not
// mention is expected to stay as it was.
struct Przypadek {
    const char* opis;
    std::uint8_t kod;
    bool aktywny;
    QString doKiedy;
    std::function<void(std::vector<Wiersz>&)> zmiana;  // what happens to Poczatek
};

TEST_F(ZmianyOsobyTest, EachCodeChangesThePersonsLiveRowsOnly)
{
    // Every case passes this new name, but only the name code may store it. The other cases
    // thereby show that the name argument is ignored under their codes.
    const QString nowe = QStringLiteral("Nowak Janusz");
    const Przypadek przypadki[] = {
        {"name", KodOsoby::Nazwisko, true, "", [&](auto& w) { w[0].Nazwisko = w[1].Nazwisko = nowe; }},
        {"card", KodOsoby::Karta, true, "", [](auto& w) { Oznacz(w[0]), Oznacz(w[1]); }},
        {"PIN", KodOsoby::Pin, true, "", [](auto& w) { Oznacz(w[0]), Oznacz(w[1]); }},
        {"made inactive with an end", KodOsoby::PrawaLubWaznosc, false, "2024-06-30",
         [](auto& w) {
             // Only the row in 0012 is active, so only it changes. The row in 0013 is inactive
             // already and keeps its end of 2029-05-05 and stays unmarked.
             w[0].Aktywny = false;
             w[0].DoKiedy = "2024-06-30";
             Oznacz(w[0]);
         }},
        {"made active, open end", KodOsoby::PrawaLubWaznosc, true, "2090-01-01",
         [](auto& w) {
             // Here the row in 0013 is the one whose flag differs. Its end stays 2029-05-05,
             // because 2090-01-01 stands for no limit and isn't stored.
             w[1].Aktywny = true;
             Oznacz(w[1]);
         }},
        {"made active, open start", KodOsoby::PrawaLubWaznosc, true, "2000-01-01",
         [](auto& w) {
             w[1].Aktywny = true;
             Oznacz(w[1]);
         }},
        {"made active, no end", KodOsoby::PrawaLubWaznosc, true, "",
         [](auto& w) {
             w[1].Aktywny = true;
             Oznacz(w[1]);
         }},
        {"made active with an end", KodOsoby::PrawaLubWaznosc, true, "2025-02-28",
         [](auto& w) {
             w[1].Aktywny = true;
             // A real end date replaces the stored 2029-05-05, but only in the row whose active
             // flag changes; 0012 keeps 2030-01-01.
             w[1].DoKiedy = "2025-02-28";
             Oznacz(w[1]);
         }},
        {"removed", KodOsoby::Usunieta, false, "",
         [](auto& w) {
             // A removal takes both live rows whatever their active flag was, and leaves name and
             // end in place.
             for (int i : {0, 1}) {
                 w[i].Aktywny = false;
                 w[i].IdTrybu = 0;
                 w[i].TrybDostepu = BezDostepu;
                 Oznacz(w[i]);
             }
         }},
        {"record freed", KodOsoby::RekordZwolniony, false, "", [](auto&) {}},
    };
    // The fixture is set up once for the whole loop, so each case must restore the starting rows
    // itself.
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        dodaj(Poczatek);
        zmianyDoWyslania().KodAkcjiOsoby = p.kod;
        kavtest::ScopedFakeDialogs dialogs;  // none expected
        EXPECT_TRUE(AktualizujOsobeWUrzadzeniach(5, p.aktywny, nowe, p.doKiedy));
        // No case edits index 2, the row already removed, or index 3, the other person. Both must
        // come back untouched from every code.
        std::vector<Wiersz> oczekiwane = Poczatek;
        p.zmiana(oczekiwane);
        EXPECT_EQ(wiersze(), oczekiwane);
    }
}

TEST_F(ZmianyOsobyTest, PersonZeroExpiresEveryRightEndedBeforeToday)
{
    dodaj({
        {"0012", 5, "Nowak Jan", true, "2024-07-14"},   // ended yesterday
        {"0013", 6, "Kowal Ewa", true, "2024-07-15"},   // ends today
        {"0013", 7, "Lis Adam", false, "2024-01-01"},   // inactive already
        {"0014", 8, "Wrona Ola", true, ""},             // no end
    });
    // The expectation starts from the stored rows, so the only differences allowed are the two set
    // below on the row that ended yesterday.
    std::vector<Wiersz> oczekiwane = wiersze();
    oczekiwane[0].Aktywny = false;
    Oznacz(oczekiwane[0]);
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::Nazwisko;  // whatever the code

    // Person 0 stands for everybody: no single person's name or end is passed, and the stored ends
    // decide.
    const WidokZmianOsoby widok = WprowadzZmianyOsoby(0, false, QString(), QString());

    EXPECT_EQ(wiersze(), oczekiwane);
    EXPECT_FALSE(widok.komunikat);  // a name change ends before the count
    EXPECT_EQ(skrytka(), Zajeta);
}

// Person 0 with another code goes on with the count. A removed row left
// active past its end expires too: otherwise it would count as waiting for
// ever.
TEST_F(ZmianyOsobyTest, PersonZeroExpiresRemovedRowsTooAndCountsUnderTheCode)
{
    // Both rows expire in the same way. They differ only in FL2, and that alone decides whether
    // the count finds something to send.
    struct {
        const char* opis;
        Wiersz wiersz;
        QString komunikat;
    } const przypadki[] = {
        {"a live row", {"0012", 5, "Nowak Jan", true, "2024-07-14"}, SaZmiany},
        {"a removed row", {"0012", 5, "Nowak Jan", true, "2024-07-14", false, true}, ZmianySkonczone},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        // The first case empties the slot and the second expects it untouched, so it has to be
        // filled again for each.
        ZapiszSkrytke(SkrytkaZmianOsob, Zajeta);
        dodaj({p.wiersz});
        zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::PrawaLubWaznosc;

        const WidokZmianOsoby widok = WprowadzZmianyOsoby(0, false, QString(), QString());

        EXPECT_FALSE(wiersze()[0].Aktywny);
        EXPECT_TRUE(wiersze()[0].FL1);
        EXPECT_EQ(widok.komunikat, p.komunikat);
        // The slot is emptied exactly when rows wait, and the beep below is given exactly when
        // none do.
        EXPECT_EQ(SkrytkaPusta(skrytka()), p.komunikat == SaZmiany);
        EXPECT_EQ(widok.sygnal, p.komunikat == ZmianySkonczone);
        EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, KodOsoby::PrawaLubWaznosc);
    }
}

TEST_F(ZmianyOsobyTest, WaitingRowsEmptyTheSlotAndRaiseTheFlagUnderTheCodeSet)
{
    for (const std::uint8_t kod : {KodOsoby::Karta, KodOsoby::PrawaLubWaznosc, KodOsoby::Pin}) {
        SCOPED_TRACE(int(kod));
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        dodaj(Poczatek);
        ZapiszSkrytke(SkrytkaZmianOsob, Zajeta);
        // The pass before raised this flag. Without lowering it the check below would prove
        // nothing from the second code on.
        zmianyDoWyslania().ZmianyOsobDoWyslania = false;
        zmianyDoWyslania().KodAkcjiOsoby = kod;

        // Under the rights code, false makes the active row in 0012 inactive and marks it, so that
        // code too leaves a row waiting.
        const WidokZmianOsoby widok = WprowadzZmianyOsoby(5, false, QStringLiteral("Nowak Jan"), QString());

        EXPECT_EQ(widok.komunikat, SaZmiany);
        EXPECT_TRUE(widok.wlaczWysylke);
        EXPECT_FALSE(widok.sygnal);
        EXPECT_FALSE(widok.rekordZwolniony);
        EXPECT_FALSE(widok.blad);
        EXPECT_TRUE(SkrytkaPusta(skrytka()));
        EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
        EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, kod);
    }
}

TEST_F(ZmianyOsobyTest, ARenameEndsBeforeTheCountAndLeavesSlotAndFlagAlone)
{
    dodaj(Poczatek);
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::Nazwisko;

    const WidokZmianOsoby widok = WprowadzZmianyOsoby(5, true, QStringLiteral("Nowak Janusz"), QString());

    EXPECT_FALSE(widok.komunikat);
    EXPECT_FALSE(widok.wlaczWysylke);
    EXPECT_FALSE(widok.sygnal);
    EXPECT_EQ(skrytka(), Zajeta);
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    // The row in 0013 is renamed although it is inactive: a name change does not look at the
    // active flag.
    EXPECT_EQ(wiersze()[1].Nazwisko, "Nowak Janusz");
    // Without FL1 the rename leaves nothing to send, which is why the slot and the pending flag
    // stay as they were.
    EXPECT_FALSE(wiersze()[1].FL1);
}

TEST_F(ZmianyOsobyTest, NothingWaitingAnywhereGivesTheSuccessNoticeAndABeep)
{
    // The flag is already what the person asks: nothing changes, nothing waits.
    dodaj({{"0012", 5, "Nowak Jan", true, "2030-01-01"}, {"0013", 6, "Kowal Ewa", false, "2020-01-01"}});
    // Person 6's end is long past, but the row is inactive already and unmarked, so it does not
    // count as waiting.
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::PrawaLubWaznosc;

    const WidokZmianOsoby widok = WprowadzZmianyOsoby(5, true, QStringLiteral("Nowak Jan"), "2031-01-01");

    EXPECT_EQ(widok.komunikat, ZmianySkonczone);
    EXPECT_TRUE(widok.sygnal);
    EXPECT_FALSE(widok.wlaczWysylke);
    EXPECT_EQ(skrytka(), Zajeta);
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_EQ(wiersze()[0].DoKiedy, "2030-01-01");  // its flag didn't change: its end stays
}

TEST_F(ZmianyOsobyTest, AnActiveRowPastItsEndElsewhereCountsAsWaiting)
{
    // Person 5 is active already, so the call changes nothing of theirs. The only thing waiting is
    // person 6's row, still active though it ended yesterday.
    dodaj({{"0012", 5, "Nowak Jan", true, "2030-01-01"}, {"0013", 6, "Kowal Ewa", true, "2024-07-14"}});
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::PrawaLubWaznosc;

    const WidokZmianOsoby widok = WprowadzZmianyOsoby(5, true, QStringLiteral("Nowak Jan"), QString());

    EXPECT_EQ(widok.komunikat, SaZmiany);
    EXPECT_TRUE(SkrytkaPusta(skrytka()));
    EXPECT_FALSE(wiersze()[1].FL1);  // expired by the device window's activation, not here
}

// A removal withdraws the rows, then frees the person's slot with the
// installation's initial PIN; the code becomes 100 either way the count goes.
TEST_F(ZmianyOsobyTest, ARemovalFreesThePersonsRecord)
{
    // The second case has nothing to withdraw and nothing to send, yet the person's record must be
    // freed all the same.
    struct {
        const char* opis;
        std::vector<Wiersz> wiersze;
        QString komunikat;
    } const przypadki[] = {
        {"with device rows", {{"0012", 9, "Usuwany Jan", true, "2030-01-01"}}, SaZmiany},
        {"without device rows", {}, ZmianySkonczone},
    };
    // The freed record gets this PIN behind the person's number in five digits: 00009 and 4321
    // give the 000094321 expected below.
    ASSERT_TRUE(ZapiszDomyslnyPin(QStringLiteral("4321")));
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        auto db = installation->terminale();
        db->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        // Freeing keeps the record, so the one from the first case is still there and must go
        // before person 9 is inserted again.
        db->execute(QStringLiteral("DELETE FROM Osoby WHERE IdOsoby = 9"));
        // Each column read back later gets a value other than its freed one, so a column that the
        // freeing forgets would show.
        db->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nazwadziału, Funkcja, Karta, Pin, Nowy, "
                                   "Aktywny, Monitorowana, DostepDoProgramu, Uprawnienia, OdKiedy, DoKiedy, Jezyk, "
                                   "Opis3, Opis7, Dzialanie) VALUES (9, 'Usuwany Jan', 'Biuro', 'Szef', "
                                   "'00001234567890', '000091111', 1, 1, 1, 1, '255', '2024-01-01', '2030-01-01', "
                                   "'Polski', 'x', 'y', 'Wejście')"));
        dodaj(p.wiersze);
        // Set inside the loop because the removal itself replaces the code with RekordZwolniony.
        zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::Usunieta;

        const WidokZmianOsoby widok = WprowadzZmianyOsoby(9, false, QStringLiteral("Usuwany Jan"), QString());

        EXPECT_EQ(widok.komunikat, p.komunikat);
        EXPECT_TRUE(widok.rekordZwolniony);
        EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, KodOsoby::RekordZwolniony);
        // In the case without device rows this loop has nothing to check; the record below is
        // checked in both.
        for (const Wiersz& w : wiersze()) {
            EXPECT_EQ(w.IdTrybu, 0);
            EXPECT_FALSE(w.Aktywny);
            EXPECT_TRUE(w.FL1);
        }
        auto rs = db->prepare(QStringLiteral(
            "SELECT NazwiskoImie, Nazwadziału, Funkcja, Karta, Pin, Nowy, Aktywny, Monitorowana, DostepDoProgramu, "
            "Uprawnienia, OdKiedy, DoKiedy, Jezyk, Opis3, Opis7, Dzialanie FROM Osoby WHERE IdOsoby = 9"));
        // The record must still exist: a removal blanks it for reuse and does not delete it.
        ASSERT_TRUE(rs.step());
        // The values follow the column order of the query above. The card becomes 14 blanks rather
        // than Null, while the two dates do become Null.
        const QVariantList oczekiwane = {" ", " ", " ", QString(14, u' '), "000094321", false, false, false, false,
                                         "0", QVariant(), QVariant(), "", " ", " ", " "};
        for (int i = 0; i < oczekiwane.size(); ++i)
            EXPECT_EQ(rs.column(i), oczekiwane[i]) << i;
    }
}

TEST_F(ZmianyOsobyTest, AFailedStatementIsShownAndNothingFollows)
{
    dodaj(Poczatek);
    // The trigger fires for each row about to be updated, so inserting and reading still work, but
    // a statement that reaches any row fails with this text.
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER zablokuj BEFORE UPDATE ON OsobyWTerminalu BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"));
    // Nowy is set here so that the last check can tell a record left in use from one freed by the
    // removal.
    installation->terminale()->execute(
        QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (5, 'Nowak Jan', 1)"));
    for (const std::uint8_t kod : {KodOsoby::Karta, KodOsoby::PrawaLubWaznosc, KodOsoby::Usunieta}) {
        SCOPED_TRACE(int(kod));
        zmianyDoWyslania().KodAkcjiOsoby = kod;
        kavtest::ScopedFakeDialogs dialogs;
        dialogs->expectMessage(platform::ui::MsgResult::OK, "zablokowane");

        // False is needed for the rights code: the row in 0012 is active, so the update has a row
        // to change and meets the trigger.
        const WidokZmianOsoby widok = WprowadzZmianyOsoby(5, false, QStringLiteral("Nowak Jan"), "2024-06-30");

        EXPECT_TRUE(dialogs->verify());
        EXPECT_FALSE(widok.komunikat);
        EXPECT_FALSE(widok.wlaczWysylke);
        EXPECT_FALSE(widok.rekordZwolniony);
        EXPECT_EQ(skrytka(), Zajeta);
        EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
        // For the removal this means that the code must not have moved on to RekordZwolniony when
        // the withdrawal of the rows failed.
        EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, kod);
        // The failed update leaves every row as it was, so the next code can start without filling
        // the table again.
        EXPECT_EQ(wiersze(), Poczatek);
        EXPECT_TRUE(installation->terminale()
                        ->scalar(QStringLiteral("SELECT Nowy FROM Osoby WHERE IdOsoby = 5"))
                        .toBool());
    }
}

TEST(KoniecWaznosci, OpenBoundsAndTextsThatAreNoDateKeepTheStoredEnd)
{
    EXPECT_EQ(KoniecWaznosci(QStringLiteral("2024-06-30")), QDate(2024, 6, 30));
    // The two open bounds are real dates but give no end. The texts after them aren't in
    // year-month-day form, and the day-first one is not reinterpreted.
    for (const char* tekst : {"", " ", "2090-01-01", "2000-01-01", "30.06.2024", "jutro"})
        EXPECT_FALSE(KoniecWaznosci(QString::fromUtf8(tekst))) << tekst;
}

}  // namespace
