// Person slots: a new person on the first free ID, on the IDs from 1000 on
// and on a typed ID; the removal of a person with its device rows withdrawn
// and its slot freed; a database failure in these handlers.
#include "persons/OknoOsobFixture.h"

#include "link/Skrytki.h"
#include "state/Opcje.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Osoby.h"
#include "tables/Ustawienia.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"

#include <QTimer>

#include <functional>
#include <vector>

namespace kavtest {
namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// The limit named in the prompt is exclusive: 31999 is accepted below, while 32000 is refused
// without a message.
const QString PytanieId = QStringLiteral("Wpisz numer ID osoby.\rNumer ID musi być mniejszy niż 32000.");
const QString PytanieNazwisko = QStringLiteral("Wpisz nazwisko nowej osoby.");
const QString BrakOsoby = QStringLiteral("Nie została wybrana żadna osoba.");

// Fixture for the slot tests. A slot is a row of Osoby whose Nowy is false: the row exists but its
// ID may be given out again, so the tests look at both the row count and the flags.
class SlotyTest : public OknoOsobFixture {
protected:
    void SetUp() override
    {
        OknoOsobFixture::SetUp();
        // The default PIN supplies the last four digits of each new person's Pin, after the ID
        // padded to five: ID 25 gives 00025 and 4321, stored as 000254321. It is written after the
        // base SetUp, which provides the installation it is stored in.
        ASSERT_TRUE(ZapiszDomyslnyPin(QStringLiteral("4321")));
    }

    // The persons window with its list read.
    FOsoby& lista()
    {
        FOsoby& f = okno();
        // The window stays the same from one case to the next while the tests rewrite the table
        // behind it, so the list has to be read again before each action.
        f.DatOsoby->refresh();
        return f;
    }

    // Taken from the window's recordset and not from the database, so it tells which row the
    // handler left selected.
    long biezacaOsoba() { return long(okno().DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toLongLong()); }

    long liczbaOsob() const
    {
        // Counts free slots as well as persons in use. An unchanged count therefore means that a
        // slot was reused, and one more means that a row was added.
        return long(installation->terminale()->scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby")).toLongLong());
    }

    // Persons in use with the IDs from `od` to `doId`, written at once.
    void dodajZakres(long od, long doId)
    {
        // Both ends are included, so 1000 to 9998 gives 8999 rows. A single transaction spares a
        // commit for each of them.
        auto db = installation->terminale();
        db->beginTrans();
        for (long id = od; id <= doId; ++id)
            db->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (?, 'Osoba', 1)"),
                        {qlonglong(id)});
        db->commitTrans();
    }

    // What a new slot row holds: not in use, inactive, not monitored.
    void oczekujNowegoMiejsca(long id)
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(kolumna(id, QStringLiteral("Nowy")), false);
        EXPECT_EQ(kolumna(id, QStringLiteral("Aktywny")), false);
        EXPECT_EQ(kolumna(id, QStringLiteral("Monitorowana")), false);
    }
};

// A free slot wins over a gap in the numbering: with rows 1, 2, 4 and a free 6, the result is 6
// and not 3. Only when no slot is free does the lowest unused ID, here 3, get a new row.
TEST_F(SlotyTest, TheFirstFreeIdTakesAFreeSlotBeforeAnyIdNoRowHolds)
{
    struct {
        const char* opis;
        std::vector<OsobaTestowa> osoby;
        long biezaca;
        bool dodana;
    } const przypadki[] = {
        {"empty table", {}, 1, true},
        {"slot 6 free", {{.id = 1}, {.id = 2}, {.id = 4}, {.id = 6, .nowy = false, .aktywny = false}}, 6, false},
        {"no free slot", {{.id = 1}, {.id = 2}, {.id = 4}}, 3, true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The cases share one installation, so rows left by the case before would change which ID
        // is free.
        installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby"));
        for (const OsobaTestowa& o : p.osoby)
            dodaj(o);
        FOsoby& f = lista();
        bool ukrytaWTrakcie = false;
        // A zero timer fires only once events are processed, so the flag turns true only if the
        // handler lets events run while the grid is hidden. Reading it after the call could not
        // show this, because the grid is back by then.
        QTimer::singleShot(0, &f, [&] { ukrytaWTrakcie = f.DataGridOsob->isHidden(); });

        f.DodajNowaOsobe();

        EXPECT_TRUE(ukrytaWTrakcie);
        // isHidden() reports an explicit hide, so it works here although the test never shows the
        // window; isVisible() would depend on the window too.
        EXPECT_FALSE(f.DataGridOsob->isHidden());
        // The new slot is not in use yet, so the handler has to switch to the list of all persons
        // for the slot to be found and made current.
        EXPECT_EQ(f.DatOsoby->recordSource(), ListaWszystkichOsob().sql());
        EXPECT_EQ(biezacaOsoba(), p.biezaca);
        EXPECT_EQ(liczbaOsob(), long(p.osoby.size()) + (p.dodana ? 1 : 0));
        oczekujNowegoMiejsca(p.biezaca);
    }
}

// The first call adds ID 2 with Nowy false. The second finds that row free and selects it again,
// so the count stays at 2 instead of growing to 3.
TEST_F(SlotyTest, ASlotWhoseNameIsNeverEnteredIsOfferedAgain)
{
    dodaj({.id = 1});
    FOsoby& f = lista();
    f.DodajNowaOsobe();
    f.DodajNowaOsobe();
    EXPECT_EQ(biezacaOsoba(), 2);
    EXPECT_EQ(liczbaOsob(), 2);
}

// The same preference as for the first free ID, but starting at 1000. Slot 5 is free in two of the
// cases and must be passed over; 1005 is taken although 1002 has no row, and 1001 is added only
// when no slot from 1000 on is free.
TEST_F(SlotyTest, TheIdsFrom1000OfferTheirFirstFreeSlotOrTheFirstIdNoRowHolds)
{
    struct {
        const char* opis;
        std::vector<OsobaTestowa> osoby;
        long biezaca;
        bool dodana;
    } const przypadki[] = {
        {"empty table", {}, 1000, true},
        {"slot 1005 free; slot 5 is below the range",
         {{.id = 5, .nowy = false}, {.id = 1000}, {.id = 1001}, {.id = 1005, .nowy = false, .aktywny = false}},
         1005,
         false},
        {"1001 unused", {{.id = 5, .nowy = false}, {.id = 1000}, {.id = 1002}}, 1001, true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby"));
        for (const OsobaTestowa& o : p.osoby)
            dodaj(o);
        FOsoby& f = lista();

        f.DodajID1000();

        EXPECT_FALSE(f.DataGridOsob->isHidden());
        EXPECT_EQ(f.DatOsoby->recordSource(), ListaOsobOd1000().sql());
        EXPECT_EQ(biezacaOsoba(), p.biezaca);
        EXPECT_EQ(liczbaOsob(), long(p.osoby.size()) + (p.dodana ? 1 : 0));
        oczekujNowegoMiejsca(p.biezaca);
    }
}

// 1000..9998 all in use: 9999 becomes the slot, listed and current; once it
// is there, no second row ever takes the same ID.
TEST_F(SlotyTest, TheIdsFrom1000End9999WhenEveryOtherIsInUse)
{
    dodajZakres(1000, 9998);
    FOsoby& f = lista();

    f.DodajID1000();

    EXPECT_EQ(biezacaOsoba(), 9999);
    oczekujNowegoMiejsca(9999);
    // Marking 9999 as in use straight in the table leaves the range with neither a free slot nor a
    // gap for the next call.
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Nowy = TRUE WHERE IdOsoby = 9999"));

    f.DodajID1000();

    auto db = installation->terminale();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby WHERE IdOsoby = 9999")).toLongLong(), 1);
    // 8999 rows plus the one added by the first call. The second call adds nothing, and the
    // selection falls on 1000, the first row of the list.
    EXPECT_EQ(liczbaOsob(), 9000);
    EXPECT_EQ(biezacaOsoba(), 1000);
}

TEST_F(SlotyTest, ATypedIdTakesANewRowOrAFreeSlotAndLeavesAPersonInUseAlone)
{
    const QString dlugie = QString(50, u'ż');
    struct {
        const char* opis;
        QString id;
        QString nazwisko;
        long oczekiwane;
        // Stored afterwards: name, in use, active, monitored, Pin, Karta.
        QVariantList wiersz;
    } const przypadki[] = {
        {"a new ID", "25", "Nowak Jan", 25, {"Nowak Jan", true, true, false, "000254321", QVariant()}},
        {"a free slot", "7", "Kowal Ewa", 7, {"Kowal Ewa", true, false, false, "000070000", "          "}},
        {"a person in use", "8", "Inny", 8, {"Stary Adam", true, true, false, "000081111", QVariant()}},
        {"a number read from its start, half to even", " 12.5x", "Lis", 12,
         {"Lis", true, true, false, "000124321", QVariant()}},
        {"an empty name", "31999", "", 31999, {"", true, true, false, "319994321", QVariant()}},
        {"a long name", "26", dlugie, 26, {dlugie.left(40), true, true, false, "000264321", QVariant()}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby"));
        // Slot 7 is free and person 8 is in use in every case. They are inserted directly because
        // dodaj() does not write Monitorowana or Karta, which are checked below.
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny, Monitorowana, Pin, Karta) "
                           "VALUES (7, ' ', 0, 0, 0, '000070000', '          '), (8, 'Stary Adam', 1, 1, 0, "
                           "'000081111', NULL)"));
        FOsoby& f = lista();
        // The answers are queued in the order of the prompts, the ID first and then the name.
        dialogs->expectInput(p.id, PytanieId).expectInput(p.nazwisko, PytanieNazwisko);

        f.DodajOsobePoID();

        ASSERT_TRUE(dialogs->verify());
        for (const DialogCall& c : dialogs->calls())
            EXPECT_TRUE(c.title.isEmpty() && c.defaultText.isEmpty());
        // The order must match that of `wiersz`, since names and expected values are paired by
        // position.
        const QStringList kolumny = {"NazwiskoImie", "Nowy", "Aktywny", "Monitorowana", "Pin", "Karta"};
        for (int i = 0; i < kolumny.size(); ++i)
            EXPECT_EQ(kolumna(p.oczekiwane, kolumny[i]), p.wiersz[i]) << kolumny[i].toStdString();
        EXPECT_EQ(f.DatOsoby->recordSource(), ZrodloOsobWUzyciu());
        EXPECT_EQ(biezacaOsoba(), p.oczekiwane);
        EXPECT_FALSE(f.DataGridOsob->isHidden());
    }
}

// 31999.5 is refused because half to even rounds it up to 32000, just past the limit. Zero, a
// negative number, text without a leading number and an empty answer are refused as well, and the
// name typed with them is not stored.
TEST_F(SlotyTest, AnInvalidTypedIdDoesNothingWithoutAMessage)
{
    dodaj({.id = 1, .nazwisko = QStringLiteral("Jedyny")});
    for (const QString id : {"0", "32000", "31999.5", "-5", "abc", ""}) {
        SCOPED_TRACE(id.toStdString());
        FOsoby& f = lista();
        dialogs->expectInput(id, PytanieId).expectInput(QStringLiteral("Nowak"), PytanieNazwisko);

        f.DodajOsobePoID();

        EXPECT_TRUE(dialogs->verify());
        EXPECT_EQ(liczbaOsob(), 1);
        EXPECT_EQ(f.DatOsoby->recordSource(), ZrodloOsobWUzyciu());
    }
    // Checked once after the loop, so it covers all the cases: a refused ID brings up no message
    // box.
    EXPECT_EQ(dialogs->calls(DialogKind::Message).size(), 0);
}

// Fixture for removals: persons 3, 5 and 7 in use with their columns filled, so that freeing a
// slot visibly changes them. Only person 5 has rows in devices, one in each of the two.
class UsuwanieOsobyTest : public SlotyTest {
protected:
    void SetUp() override
    {
        SlotyTest::SetUp();
        opcje().DlugoscPrefiksuKarty = 4;
        auto db = installation->terminale();
        db->execute(QStringLiteral("INSERT INTO Terminale (Numer, Nazwa, Idtypu) VALUES ('0012', 'Magazyn', 1), "
                                   "('0013', 'Biuro', 1)"));
        for (const long id : {3L, 5L, 7L}) {
            db->execute(
                QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nazwadziału, Funkcja, Karta, Pin, Nowy, "
                               "Aktywny, Monitorowana, DostepDoProgramu, Uprawnienia, OdKiedy, DoKiedy, Jezyk, Opis3, "
                               "Opis7, Dzialanie) VALUES (?, ?, 'Biuro', 'Szef', '00001234567890', ?, 1, 1, 1, 1, "
                               "'255', '2024-01-01', '2030-01-01', 'Polski', 'x', 'y', 'Wejście')"),
                {qlonglong(id), QStringLiteral("Osoba %1").arg(id), QStringLiteral("0000%11111").arg(id)});
        }
        // The rows start with access mode 2 and FL1 at 0, the opposite of what a removal must
        // leave, so a removal that skipped them would be noticed.
        for (const char* urzadzenie : {"0012", "0013"})
            db->execute(QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, Aktywny, IdTrybu, "
                                       "TrybDostepu, FL1, FL2) VALUES (?, 5, 'Osoba 5', 1, 2, 'Karta', 0, 0)"),
                        {QString::fromLatin1(urzadzenie)});
        // A known text to start from: a removal has to empty it, while a cancelled or impossible
        // one has to leave OK in place.
        ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral("OK"));
    }

    // The persons window shown with its list read and person `id` current.
    FOsoby& wybierz(long id)
    {
        // The window is really shown and its pending events are run before the list is read again,
        // so that nothing left over from showing it moves the selection afterwards. The search
        // then moves the recordset itself, and the data control is told of the new position last.
        FOsoby& f = lista();
        f.show();
        QCoreApplication::processEvents();
        f.DatOsoby->refresh();
        EXPECT_TRUE(f.DatOsoby->recordset().find(QStringLiteral("IdOsoby"), qlonglong(id), 1));
        f.DatOsoby->repositioned();
        return f;
    }

    bool wUzyciu(long id) const { return kolumna(id, QStringLiteral("Nowy")).toBool(); }
};

// The cases depend on their order, as the table is not filled again between them. Removing 5
// selects 3; removing 3 then finds no row before it, so 7, the only one left, becomes current.
TEST_F(UsuwanieOsobyTest, ARemovalWithdrawsTheDeviceRowsFreesTheSlotAndSelectsTheRowBefore)
{
    struct {
        long id;
        long nastepna;
    } const przypadki[] = {
        {5, 3},  // the row before
        {3, 7},  // the first row (5 is gone already): the list stays on its first row
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.id);
        FOsoby& f = wybierz(p.id);
        dialogs->expectMessage(MsgResult::OK,
                               QStringLiteral("Czy chcesz usunąć osobę?\r%1. Osoba %1").arg(p.id));
        bool siatkaWylaczona = false;
        // Runs while the question is open, the only moment at which the disabled grid can be
        // observed.
        dialogs->whileOpen([&] { siatkaWylaczona = !f.DataGridOsob->isEnabled(); });

        f.UsunOsobe();

        // A fatal check, because the last call is read next and an empty list has none.
        ASSERT_TRUE(dialogs->verify());
        const DialogCall pytanie = dialogs->calls().constLast();
        EXPECT_EQ(pytanie.buttons, MsgButtons::OKCancel);
        EXPECT_EQ(pytanie.icon, MsgIcon::Critical);
        EXPECT_TRUE(siatkaWylaczona);
        EXPECT_EQ(biezacaOsoba(), p.nastepna);
        EXPECT_FALSE(wUzyciu(p.id));
        EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, KodOsoby::RekordZwolniony);
    }
    // Person 5's rows in both devices: no access, inactive, to be sent.
    const auto baza = installation->terminale();
    // The device rows are changed and not deleted, so they can still be sent to the devices.
    auto rs = baza->prepare(
        QStringLiteral("SELECT IdTrybu, TrybDostepu, Aktywny, FL1 FROM OsobyWTerminalu WHERE IdOsoby = 5"));
    int wierszy = 0;
    while (rs.step()) {
        ++wierszy;
        EXPECT_EQ(rs.column(0), 0);
        EXPECT_EQ(rs.column(1), QStringLiteral("-------------"));
        EXPECT_EQ(rs.column(2), false);
        EXPECT_EQ(rs.column(3), true);
    }
    // Without this count the test would pass if the rows had been deleted, as the checks in the
    // loop would never run.
    EXPECT_EQ(wierszy, 2);
    EXPECT_TRUE(SkrytkaPusta(CzytajSkrytke(SkrytkaZmianOsob)));
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_TRUE(wUzyciu(7));
}

TEST_F(UsuwanieOsobyTest, AFreedSlotHoldsTheFreedValues)
{
    FOsoby& f = wybierz(5);
    // Only the start of the question is given here; the test above expects the full text with the
    // ID and the name.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Czy chcesz usunąć osobę?"));

    f.UsunOsobe();

    const QStringList kolumny = {"NazwiskoImie", "Nazwadziału", "Funkcja", "Karta", "Pin", "Nowy", "Aktywny",
                                 "Monitorowana", "DostepDoProgramu", "Uprawnienia", "OdKiedy", "DoKiedy", "Jezyk",
                                 "Opis3", "Opis7", "Dzialanie"};
    // Paired with `kolumny` by position. Most texts become one space, but Jezyk becomes empty,
    // Karta ten spaces and Uprawnienia the text 0. Pin returns to the default: 00005 for the ID,
    // then 4321.
    const QVariantList wolne = {" ", " ", " ", QString(10, u' '), "000054321", false, false, false, false,
                                "0", QVariant(), QVariant(), "", " ", " ", " "};
    for (int i = 0; i < kolumny.size(); ++i)
        EXPECT_EQ(kolumna(5, kolumny[i]), wolne[i]) << kolumny[i].toStdString();
}

TEST_F(UsuwanieOsobyTest, ACancelledRemovalChangesNothing)
{
    FOsoby& f = wybierz(5);
    dialogs->expectMessage(MsgResult::Cancel, QStringLiteral("Czy chcesz usunąć osobę?"));

    f.UsunOsobe();

    EXPECT_TRUE(wUzyciu(5));
    EXPECT_EQ(CzytajSkrytke(SkrytkaZmianOsob), QStringLiteral("OK"));
    // Both device rows of person 5 must still have their access mode and must not be marked for
    // sending.
    EXPECT_EQ(installation->terminale()
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM OsobyWTerminalu WHERE IdTrybu = 2 AND FL1 = FALSE"))
                  .toLongLong(),
              2);
    EXPECT_EQ(biezacaOsoba(), 5);
}

TEST_F(UsuwanieOsobyTest, ARemovalWithoutARowOnlySaysSo)
{
    // With no person in use the list is empty, so there is no current row to remove. The flags are
    // cleared before lista() so that its refresh already sees this.
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Nowy = FALSE"));
    FOsoby& f = lista();
    dialogs->expectMessage(MsgResult::OK, BrakOsoby);

    f.UsunOsobe();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().constLast().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    EXPECT_EQ(CzytajSkrytke(SkrytkaZmianOsob), QStringLiteral("OK"));
}

// A write the database refuses: its description, nothing added, the grid
// shown and enabled.
TEST_F(SlotyTest, ADatabaseFailureIsShownAndLeavesTheGridUsable)
{
    // The typed ID goes straight to DodajOsobezID, past the two prompts, so the database's message
    // is the only dialog in each case.
    const std::pair<const char*, std::function<void(FOsoby&)>> przypadki[] = {
        {"first free ID", [](FOsoby& f) { f.DodajNowaOsobe(); }},
        {"from 1000", [](FOsoby& f) { f.DodajID1000(); }},
        {"typed ID", [](FOsoby& f) { f.DodajOsobezID(12, QStringLiteral("Nowak")); }},
    };
    // The trigger makes SQLite abort each insert into Osoby with the given text as the error. The
    // table is empty at this point, so there is no free slot to reuse and every handler has to
    // attempt an insert.
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER zablokuj BEFORE INSERT ON Osoby BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"));
    for (const auto& [opis, dzialanie] : przypadki) {
        SCOPED_TRACE(opis);
        FOsoby& f = lista();
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("zablokowane"));

        dzialanie(f);

        EXPECT_TRUE(dialogs->verify());
        EXPECT_EQ(liczbaOsob(), 0);
        EXPECT_FALSE(f.DataGridOsob->isHidden());
        EXPECT_TRUE(f.DataGridOsob->isEnabled());
    }
}

}  // namespace
}  // namespace kavtest
