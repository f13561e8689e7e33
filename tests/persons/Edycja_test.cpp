// Editing a person in the persons window: the grid's release by column and
// place, the right button's menu, the flags, the text editors of the grid
// and of the detail panel, the commit of a person row, the language list,
// the detail values, and a database that refuses a write.
#include "persons/EdycjaOsobFixture.h"

#include "db/Recordset.h"
#include "state/Opcje.h"
#include "state/Sesja.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Ustawienia.h"
#include "ui/Label.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

namespace kavtest {
namespace {

using platform::ui::MsgResult;

// The texts of KomunikatOsob are compared whole, so a changed space or letter in the window's
// message fails the cases that expect it.
const QString SaZmiany = QStringLiteral("Są zmiany do przesłania.");
const QString PinPoczatkowyOstrzezenie = QStringLiteral("Uwaga: PIN tej osoby jest początkowy - nadaj jej nowy PIN.");
// Passed to otworz() by the suites that have a free slot (Nowy false) among their cases, because
// the window's own record source lists the persons in use. The order by IdOsoby keeps the row
// numbers predictable.
const QString WszystkieOsoby = QStringLiteral("SELECT * FROM Osoby ORDER BY IdOsoby");

// --- The release by column and place ---

enum class Edytor { Brak, Tekst, Kalendarz, Dzial, Lista, Menu };
// The place decides only the Y of the click; the X comes from the column in every case, so a
// header case still points at a real column.
enum class Miejsce { Komorka, Naglowek, PodWierszami };

// One release and the single editor it may open. Brak means that all five editors stay hidden.
struct Zwolnienie {
    const char* opis;
    int kolumna;
    Miejsce miejsce;
    int przycisk;
    Edytor edytor;
};

// A case of a table shows as its description.
template <class Przypadek, class = decltype(Przypadek::opis)>
std::ostream& operator<<(std::ostream& os, const Przypadek& p)
{
    // The second template parameter of the operator exists only if the type has an opis member, so
    // the operator takes the case structs and leaves other types, such as the int parameter of
    // JezykInterfejsu, to their usual printing. A new case struct needs an opis to be shown by
    // name.
    return os << p.opis;
}

// A press and release on a cell of the grid (column, shown row).
using Klik = std::function<void(int, int)>;

// Value-parameterised: each Zwolnienie runs in a fresh fixture, so an editor opened by one case
// can't be seen by the next.
class ZwolnienieNadSiatka : public EdycjaOsobFixture, public ::testing::WithParamInterface<Zwolnienie> {};

// Checks all five editors after one release, not just the expected one, so a release that opens
// two editors fails as well as one that opens none.
TEST_P(ZwolnienieNadSiatka, OpensTheEditorOfTheColumnAndOnlyOverACell)
{
    const Zwolnienie& z = GetParam();
    // Two persons are needed: the click goes to row 1, counted from 0, which is person 6. With one
    // person a window that ignored the row and stayed on the first record would pass.
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .dzial = QStringLiteral("Kadry")});
    dodaj({.id = 6, .nazwisko = QStringLiteral("Kowal Ewa"), .dzial = QStringLiteral("Biuro"),
           .funkcja = QStringLiteral("Kierownik")});
    FOsoby& f = otworz();
    const float Y = z.miejsce == Miejsce::Komorka ? y(1) : z.miejsce == Miejsce::Naglowek ? yNaglowka() : yPodWierszami();
    // klikNa() follows the press and release with the Click handler only for the left button, so
    // the right button cases run without it.
    klikNa(x(z.kolumna), Y, z.przycisk);

    // Pairs each kind of editor with its widget. A new editor has to be added here, or its wrong
    // opening goes unnoticed.
    const std::vector<std::pair<Edytor, QWidget*>> edytory = {
        {Edytor::Tekst, f.Text2}, {Edytor::Kalendarz, f.WyborDaty}, {Edytor::Dzial, f.Combo},
        {Edytor::Lista, f.ListBox}, {Edytor::Menu, f.FrameDodajUsun}};
    // Both sides are booleans: for Edytor::Brak each comparison is false with false, for
    // Edytor::Tekst only Text2 may give true.
    for (const auto& [edytor, kontrolka] : edytory)
        EXPECT_EQ(!kontrolka->isHidden(), edytor == z.edytor) << kontrolka->metaObject()->className();
    // The calendar, the department box and the language list lock the grid while they are open;
    // the text editor and the menu leave it enabled.
    const bool wylaczona = z.edytor == Edytor::Kalendarz || z.edytor == Edytor::Dzial || z.edytor == Edytor::Lista;
    EXPECT_EQ(f.DataGridOsob->isEnabled(), !wylaczona);
    // An editor works on the current record, so the click must have moved both the current cell
    // and the record. Row 1 of the grid is absolutePosition 2, as the recordset counts from 1.
    if (z.edytor != Edytor::Brak && z.edytor != Edytor::Menu) {
        EXPECT_EQ(f.DataGridOsob->currentColumn(), z.kolumna);
        EXPECT_EQ(f.DatOsoby->absolutePosition(), 2);
    }
    if (z.edytor == Edytor::Tekst) {
        // Text2 serves the name and the function column alike, so its content shows which column
        // it was opened for.
        EXPECT_EQ(f.Text2->text(), z.kolumna == KFunkcja ? QStringLiteral("Kierownik") : QStringLiteral("Kowal Ewa"));
    }
    if (z.edytor == Edytor::Dzial) {
        EXPECT_EQ(f.Combo->currentText(), QStringLiteral("Biuro"));
    }
    // Opening an editor is not yet a change: the journal stays empty until something is stored.
    EXPECT_TRUE(dziennik().empty());
}

// The left button needs a cell of an editable column, while the right button opens the menu on a
// cell, on the header and below the rows. The flag columns are left out because a click there
// switches the flag; the flag suites below cover them.
INSTANTIATE_TEST_SUITE_P(
    PoKolumnieIMiejscu, ZwolnienieNadSiatka,
    ::testing::Values(Zwolnienie{"the ID column", KId, Miejsce::Komorka, 1, Edytor::Brak},
                      Zwolnienie{"the header", KNazwisko, Miejsce::Naglowek, 1, Edytor::Brak},
                      Zwolnienie{"beside the rows", KNazwisko, Miejsce::PodWierszami, 1, Edytor::Brak},
                      Zwolnienie{"the name", KNazwisko, Miejsce::Komorka, 1, Edytor::Tekst},
                      Zwolnienie{"the function", KFunkcja, Miejsce::Komorka, 1, Edytor::Tekst},
                      Zwolnienie{"the start", KOd, Miejsce::Komorka, 1, Edytor::Kalendarz},
                      Zwolnienie{"the end", KDo, Miejsce::Komorka, 1, Edytor::Kalendarz},
                      Zwolnienie{"the department", KDzial, Miejsce::Komorka, 1, Edytor::Dzial},
                      Zwolnienie{"the language", KJezyk, Miejsce::Komorka, 1, Edytor::Lista},
                      Zwolnienie{"the last activity", KDzialanie, Miejsce::Komorka, 1, Edytor::Brak},
                      Zwolnienie{"the right button on a cell", KFunkcja, Miejsce::Komorka, 2, Edytor::Menu},
                      Zwolnienie{"the right button on the header", KNazwisko, Miejsce::Naglowek, 2, Edytor::Menu},
                      Zwolnienie{"the right button beside the rows", KDzialanie, Miejsce::PodWierszami, 2,
                                 Edytor::Menu}));

using PrzewinietaSiatka = EdycjaOsobFixture;

// Guards the step from a point to a row and column when the grid is scrolled both ways, where an
// index counted from the visible corner differs from the index in the model.
TEST_F(PrzewinietaSiatka, CountsTheRowsFromTheFirstShownAndTakesEveryColumnShown)
{
    // The numbers run from 1 without a gap, so model row r, counted from 0, holds person r + 1.
    // The expectations below rest on this.
    for (long id = 1; id <= 60; ++id)
        dodaj({.id = id, .nazwisko = QStringLiteral("Osoba %1").arg(id)});
    FOsoby& f = otworz();
    // otworz() made the columns 840 twips wide to fit them all. At 1500 the twelve take 18000
    // twips against a grid 11700 wide, so there is something to scroll, and the language column,
    // which starts at 15000, begins off screen.
    for (int k = KId; k <= KDzialanie; ++k)
        f.DataGridOsob->columns().setWidthTwips(k, 1500);
    f.DataGridOsob->scrollTo(f.DataGridOsob->model()->index(59, KNazwisko), QAbstractItemView::PositionAtBottom);
    QCoreApplication::processEvents();
    // The first row shown may be cut by the header: the next one is whole.
    const int pierwszy = f.DataGridOsob->rowAt(0);
    // Proves that the grid really scrolled; at row 0 the test would pass without checking
    // anything.
    ASSERT_GT(pierwszy, 0);
    klik(KNazwisko, pierwszy + 1);
    // For example, with row 40 first, the click goes to row 41, which holds person 42, that is
    // pierwszy + 2.
    EXPECT_EQ(f.Text2->text(), QStringLiteral("Osoba %1").arg(pierwszy + 2));
    // Esc closes the text editor without storing, so the next click starts with no edit open.
    f.Text2_KeyDown(27, 0);

    // Now the horizontal direction: at the far right the first visible column is no longer column
    // 0, which the assertion confirms before the click.
    f.DataGridOsob->horizontalScrollBar()->setValue(f.DataGridOsob->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    ASSERT_GT(f.DataGridOsob->columnAt(0), 0);
    klik(KJezyk, pierwszy + 2);
    EXPECT_FALSE(f.ListBox->isHidden());
    // The click was one row further down than before, so the person is pierwszy + 3. Reading the
    // recordset checks that the record moved with the click and not only the list's position.
    EXPECT_EQ(f.DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toInt(), pierwszy + 3);
}

using MenuAkcji = EdycjaOsobFixture;

// Three releases of the right button: one with room on every side, one too near the top left
// corner and one too near the bottom right corner.
TEST_F(MenuAkcji, IsCentredOnThePointerAndKeptInsideTheGrid)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    using namespace platform::ui;
    // A fixed size makes the halves known: 1200 twips across and 900 down, which the expected
    // positions subtract from the pointer.
    resizeTwips(f.FrameDodajUsun, 2400, 1800);
    const int lewa = leftTwips(f.DataGridOsob);
    const int gora = topTwips(f.DataGridOsob);
    const int prawa = lewa + widthTwips(f.DataGridOsob);
    const int dol = gora + heightTwips(f.DataGridOsob);

    klikNa(3000, 2505, 2);
    // With room on every side the menu's middle lies on the pointer: its left edge is 3000 - 1200
    // = 1800 and its top 2505 - 900 = 1605 twips from the grid's corner.
    EXPECT_EQ(leftTwips(f.FrameDodajUsun), lewa + 3000 - 1200);
    EXPECT_EQ(topTwips(f.FrameDodajUsun), gora + 2505 - 900);
    EXPECT_TRUE(f.FrameDodajUsun->isVisible());

    // The middle of the first column, 840 wide, is about 420 twips from the left, less than half
    // the menu. Centring would put the menu outside the grid, so it stops at the grid's left and
    // top edges.
    klikNa(x(KId), yNaglowka(), 2);
    EXPECT_EQ(leftTwips(f.FrameDodajUsun), lewa);
    EXPECT_EQ(topTwips(f.FrameDodajUsun), gora);

    // 30 twips from the far corner the menu would stick out by most of its half, so its right and
    // bottom edges must meet those of the grid.
    klikNa(float(widthTwips(f.DataGridOsob) - 30), float(heightTwips(f.DataGridOsob) - 30), 2);
    EXPECT_EQ(leftTwips(f.FrameDodajUsun) + widthTwips(f.FrameDodajUsun), prawa);
    EXPECT_EQ(topTwips(f.FrameDodajUsun) + heightTwips(f.FrameDodajUsun), dol);

    // The left button on a cell closes it.
    klik(KDzialanie, 0);
    // The last activity column opens no editor, so it is the left click itself that has to hide
    // the menu.
    EXPECT_TRUE(f.FrameDodajUsun->isHidden());
}

// --- The flags ---

struct Aktywnosc {
    // The dates are null variants where the person has none. przelaczony tells whether the click
    // is expected to switch the flag at all.
    const char* opis;
    bool nowy;
    bool aktywny;
    QVariant odKiedy;
    QVariant doKiedy;
    bool przelaczony;
};

class FlagaAktywny : public EdycjaOsobFixture, public ::testing::WithParamInterface<Aktywnosc> {};

// The person's flag, the copies in the devices, the mark for sending and the message must change
// together, or all stay as they were when a date is set.
TEST_P(FlagaAktywny, SwitchesOnlyWithoutDatesAndTakesASlotIntoUse)
{
    const Aktywnosc& p = GetParam();
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .nowy = p.nowy, .aktywny = p.aktywny,
           .odKiedy = p.odKiedy, .doKiedy = p.doKiedy});
    // The two device rows have opposite flags, so whichever way the person's flag switches,
    // exactly one of them differs and has to follow.
    dodaj({{"0012", 5, "Nowak Jan", true}, {"0013", 5, "Nowak Jan", false}});
    FOsoby& f = otworz(WszystkieOsoby);
    klik(KAktywny, 0);

    const bool aktywny = p.przelaczony ? !p.aktywny : p.aktywny;
    EXPECT_EQ(kolumna(5, "Aktywny").toBool(), aktywny);
    // Switching a free slot also sets Nowy, which takes the slot into use; a person already in use
    // keeps it set.
    EXPECT_EQ(kolumna(5, "Nowy").toBool(), p.nowy || p.przelaczony);
    // The device rows whose own flag differs take it and wait to be sent.
    std::vector<WierszUrzadzenia> oczekiwane = {{"0012", 5, "Nowak Jan", true}, {"0013", 5, "Nowak Jan", false}};
    // Example: an active person switches to inactive. Row 0012 was active, so it becomes inactive
    // with FL1 set; row 0013 was inactive already and must keep FL1 unset. For the free slot it is
    // 0013 that changes.
    for (WierszUrzadzenia& w : oczekiwane) {
        if (p.przelaczony && w.Aktywny != aktywny)
            w = {w.IdTerm, 5, w.Nazwisko, aktywny, {}, true};
    }
    EXPECT_EQ(wierszeUrzadzen(), oczekiwane);
    // The global mark and the message follow the switch; a refused click must leave both
    // untouched, or the operator would be told of changes that don't exist.
    EXPECT_EQ(zmianyDoWyslania().ZmianyOsobDoWyslania, p.przelaczony);
    EXPECT_EQ(f.KomunikatOsob->text(), p.przelaczony ? SaZmiany : QString());
    EXPECT_TRUE(dziennik().empty());
}

// One date is enough to block the switch, even an end in 2030, long after the fixed day of 15 July
// 2024.
INSTANTIATE_TEST_SUITE_P(Przypadki, FlagaAktywny,
                         ::testing::Values(Aktywnosc{"in use, no dates", true, true, {}, {}, true},
                                           Aktywnosc{"a free slot", false, false, {}, {}, true},
                                           Aktywnosc{"with a start", true, true, QDate(2024, 1, 1), {}, false},
                                           Aktywnosc{"with an end", true, false, {}, QDate(2030, 1, 1), false}));

using Flagi = EdycjaOsobFixture;

// Counterpart of the Aktywny flag: this one stays in the person's row, so neither the devices nor
// the mark for sending may react.
TEST_F(Flagi, TheMonitoredFlagSwitchesAloneAndAnEmptyNameBecomesText)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("x")});
    // The Null is set by SQL after the insert, as dodaj() was given a name. It reproduces a row
    // whose name was never filled in.
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET NazwiskoImie = NULL"));
    dodaj({{"0012", 5, "Nowak Jan", true}});
    otworz();
    klik(KMonitorowana, 0);
    EXPECT_TRUE(kolumna(5, "Monitorowana").toBool());
    // Storing the flag writes the row's name too: the Null comes back as empty text.
    EXPECT_EQ(kolumna(5, "NazwiskoImie"), QVariant(QString()));
    klik(KMonitorowana, 0);
    EXPECT_FALSE(kolumna(5, "Monitorowana").toBool());
    EXPECT_EQ(wierszeUrzadzen(), (std::vector<WierszUrzadzenia>{{"0012", 5, "Nowak Jan", true}}));
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_TRUE(dziennik().empty());
}

// The PIN column holds the person's number padded to five digits and then the four digits of the
// PIN: person 5 with PIN 1234 has "000051234".
struct Dostep {
    const char* opis;
    // Rights are a sum of bits. The refused case has 1 + 2 + 8, everything around the needed bit;
    // the cases that switch have 16 alone.
    int uprawnienia;
    QString domyslnyPin;
    QString pin;
    bool dostep;        // before the click
    bool przelaczony;
    bool ostrzezenie;   // the initial PIN warned about
};

class DostepDoProgramu : public EdycjaOsobFixture, public ::testing::WithParamInterface<Dostep> {};

// Access is the flag that gets a journal row, and granting it is the moment to warn of a PIN still
// at its initial value. The warning goes to KomunikatOsob and opens no dialog.
TEST_P(DostepDoProgramu, NeedsTheRightIsJournaledAndWarnsOfTheInitialPin)
{
    const Dostep& p = GetParam();
    ASSERT_TRUE(ZapiszDomyslnyPin(p.domyslnyPin));
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .pin = p.pin, .dostepDoProgramu = p.dostep});
    dodaj({{"0012", 5, "Nowak Jan", true}});
    sesja().zaloguj(1, p.uprawnienia, QStringLiteral("Operator"));
    FOsoby& f = otworz();
    klik(KDostep, 0);

    EXPECT_EQ(kolumna(5, "DostepDoProgramu").toBool(), p.przelaczony ? !p.dostep : p.dostep);
    const std::vector<WierszDziennika> wiersze = dziennik();
    if (p.przelaczony) {
        ASSERT_EQ(wiersze.size(), 1u);
        EXPECT_EQ(wiersze[0].KodZd, 513);
        EXPECT_EQ(wiersze[0].IdOsoby, 5);
        // p.dostep is the state before the click, so a person who had access is journaled with NIE
        // and one who had none with TAK.
        EXPECT_EQ(wiersze[0].Opis, QStringLiteral("Dostęp do programu   ") + (p.dostep ? "NIE" : "TAK"));
    } else {
        EXPECT_TRUE(wiersze.empty());
    }
    EXPECT_EQ(f.KomunikatOsob->text(), p.ostrzezenie ? PinPoczatkowyOstrzezenie : QString());
    // Access to the program doesn't concern the devices: their row keeps its values and FL1 stays
    // unset.
    EXPECT_EQ(wierszeUrzadzen(), (std::vector<WierszUrzadzenia>{{"0012", 5, "Nowak Jan", true}}));
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// The initial PIN is the configured one, not a constant: with "4321" configured, "00005" + "4321"
// draws the warning. Withdrawing access gives no warning even though the PIN is the initial one.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, DostepDoProgramu,
    ::testing::Values(Dostep{"without the right", 1 + 2 + 8, "0000", "000050000", false, false, false},
                      Dostep{"granted, own PIN", 16, "0000", "000051234", false, true, false},
                      Dostep{"granted, initial PIN", 16, "0000", "000050000", false, true, true},
                      Dostep{"granted, initial PIN of its own", 16, "4321", "000054321", false, true, true},
                      Dostep{"withdrawn, initial PIN", 16, "0000", "000050000", true, true, false}));

// --- The text editors ---

using Edytory = EdycjaOsobFixture;

// The limits belong to the columns, not to the controls. Text2 and Text1 are each used for a name
// (40) and for a shorter field (30), so the limit has to be set anew at every opening.
TEST_F(Edytory, TakeAtMostTheirLength)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    // Longer than both limits, so the field has to cut the text in each of the four checks.
    const QString dlugi(50, QLatin1Char('x'));
    klik(KNazwisko, 0);
    f.Text2->setText(dlugi);
    EXPECT_EQ(f.Text2->text().size(), 40);
    klik(KFunkcja, 0);
    f.Text2->setText(dlugi);
    EXPECT_EQ(f.Text2->text().size(), 30);
    f.WyswietlDaneOsoby();
    f.Label4_Click(0);
    f.Text1->setText(dlugi);
    EXPECT_EQ(f.Text1->text().size(), 40);
    // In the detail panel Esc stores a changed text, so this closes the editor with the cut name
    // written to the person.
    f.Text1_KeyDown(27, 0);
    f.Label4_Click(3);
    f.Text1->setText(dlugi);
    EXPECT_EQ(f.Text1->text().size(), 30);
}

// Enter hides the editor, and hiding it moves the focus, which raises Validate as well. The second
// event must find nothing left to store, or the name would be journaled twice.
TEST_F(Edytory, EnterCommitsTheNameOnceAndTheFocusMovingOnCommitsNothing)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .pin = QStringLiteral("000051111")});
    dodaj({{"0012", 5, "Nowak Jan", true}});
    FOsoby& f = otworz();
    klik(KNazwisko, 0);
    ASSERT_TRUE(f.Text2->isVisible());
    // The old text is selected whole, so that typing replaces it.
    EXPECT_EQ(f.Text2->selectedText(), QStringLiteral("Nowak Jan"));
    // The blanks at both ends are there to be trimmed; the row, the device and the journal below
    // must all have the name without them.
    f.Text2->setText(QStringLiteral("  Nowak Adam "));
    f.Text2_KeyDown(13, 0);
    f.Text2_Validate();

    EXPECT_TRUE(f.Text2->isHidden());
    EXPECT_EQ(kolumna(5, "NazwiskoImie").toString(), QStringLiteral("Nowak Adam"));
    // The device row takes the new name, but FL1 stays unset, unlike after a switch of the Aktywny
    // flag.
    EXPECT_EQ(wierszeUrzadzen(), (std::vector<WierszUrzadzenia>{{"0012", 5, "Nowak Adam", true}}));
    ASSERT_EQ(dziennik().size(), 1u);
    EXPECT_EQ(dziennik()[0], (WierszDziennika{512, QStringLiteral("Zmiana nazwiska  (ID=5)"), 5,
                                              QStringLiteral("Nowak Adam")}));
}

// The same rule with real key events, so that the order of Enter, hiding and loss of focus comes
// from Qt and not from the test.
TEST_F(Edytory, EnterTypedCommitsOnceWhenTheFocusMovesOn)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    f.activateWindow();
    klik(KNazwisko, 0);
    QCoreApplication::processEvents();
    // Without the focus the control's own focus events wouldn't occur and the test would prove
    // nothing, so it is skipped rather than failed.
    if (!f.Text2->hasFocus())
        GTEST_SKIP() << "the platform gives no focus";
    // No clearing is needed: the editor opens with its text selected, and the first key typed
    // replaces it.
    QTest::keyClicks(f.Text2, QStringLiteral("Nowak Adam"));
    QTest::keyClick(f.Text2, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Text2->isHidden());
    EXPECT_EQ(kolumna(5, "NazwiskoImie").toString(), QStringLiteral("Nowak Adam"));
    EXPECT_EQ(dziennik().size(), 1u);
}

// zakoncz calls the handlers in the order of one way of leaving the editor; nazwisko, funkcja and
// wierszyDziennika are the state expected afterwards.
struct ZakonczenieTekstu {
    const char* opis;
    int kolumna;
    bool zmieniony;
    std::function<void(FOsoby&)> zakoncz;
    QString nazwisko;
    QString funkcja;
    std::size_t wierszyDziennika;
};

class EdytorSiatki : public EdycjaOsobFixture, public ::testing::WithParamInterface<ZakonczenieTekstu> {};

TEST_P(EdytorSiatki, StoresOnEnterOrWhenLeftChangedAndEscDiscards)
{
    const ZakonczenieTekstu& p = GetParam();
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .funkcja = QStringLiteral("Kadrowy")});
    FOsoby& f = otworz();
    klik(p.kolumna, 0);
    if (p.zmieniony)
        f.Text2->setText(QStringLiteral("Inny"));
    p.zakoncz(f);
    EXPECT_TRUE(f.Text2->isHidden());
    EXPECT_EQ(kolumna(5, "NazwiskoImie").toString(), p.nazwisko);
    EXPECT_EQ(kolumna(5, "Funkcja").toString(), p.funkcja);
    // A journal row belongs to a change of the name; a stored function leaves the journal empty.
    EXPECT_EQ(dziennik().size(), p.wierszyDziennika);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, EdytorSiatki,
    ::testing::Values(
        ZakonczenieTekstu{"Esc", KNazwisko, true,
                          [](FOsoby& f) {
                              // Esc is followed by Validate, as the focus leaves the hidden
                              // editor. Validate must not store the "Inny" still typed in it.
                              f.Text2_KeyDown(27, 0);
                              f.Text2_Validate();
                          },
                          "Nowak Jan", "Kadrowy", 0},
        ZakonczenieTekstu{"left changed", KNazwisko, true,
                          [](FOsoby& f) {
                              f.Text2_Validate();
                              f.Text2_LostFocus();
                          },
                          "Inny", "Kadrowy", 1},
        ZakonczenieTekstu{"left unchanged", KNazwisko, false,
                          [](FOsoby& f) {
                              // Nothing was typed, so leaving must not write: a journal row here
                              // would report a change that never happened.
                              f.Text2_Validate();
                              f.Text2_LostFocus();
                          },
                          "Nowak Jan", "Kadrowy", 0},
        ZakonczenieTekstu{"the function, Enter", KFunkcja, true,
                          [](FOsoby& f) {
                              f.Text2_KeyDown(13, 0);
                              f.Text2_Validate();
                          },
                          "Nowak Jan", "Inny", 0},
        ZakonczenieTekstu{"the function, left changed", KFunkcja, true,
                          [](FOsoby& f) {
                              f.Text2_Validate();
                              f.Text2_LostFocus();
                          },
                          "Nowak Jan", "Inny", 0}));

struct ZakonczenieDanej {
    const char* opis;
    bool zmieniony;
    std::function<void(FOsoby&)> zakoncz;
    // Tells whether a commit ran, seen by its journal row, and not whether the name differs: Enter
    // on an unchanged name commits too.
    bool zapisany;
    bool otwarty = false;  // the editor stays open
};

class EdytorDanych : public EdycjaOsobFixture, public ::testing::WithParamInterface<ZakonczenieDanej> {};

// The panel's Text1 differs from the grid's Text2: here Esc stores a changed text, and leaving an
// unchanged one keeps the editor open.
TEST_P(EdytorDanych, OpensOverTheLabelAndStoresEvenOnEsc)
{
    const ZakonczenieDanej& p = GetParam();
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    dodaj({{"0012", 5, "Nowak Jan", true}});
    FOsoby& f = otworz();
    f.WyswietlDaneOsoby();
    f.Label4_Click(0);
    EXPECT_EQ(f.Text1->geometry(), f.Label4(0).geometry());
    EXPECT_EQ(f.Text1->text(), QStringLiteral("Nowak Jan"));
    if (p.zmieniony)
        f.Text1->setText(QStringLiteral("Nowak Adam"));
    p.zakoncz(f);
    const QString nazwisko = p.zmieniony ? QStringLiteral("Nowak Adam") : QStringLiteral("Nowak Jan");
    EXPECT_EQ(f.Text1->isHidden(), !p.otwarty);
    EXPECT_EQ(kolumna(5, "NazwiskoImie").toString(), nazwisko);
    // The label, the person's row and the device's row have to agree after every way of closing; a
    // label left behind would show the old name until the next refill.
    EXPECT_EQ(f.Label4(0).text(), nazwisko);
    EXPECT_EQ(wierszeUrzadzen(), (std::vector<WierszUrzadzenia>{{"0012", 5, nazwisko, true}}));
    EXPECT_EQ(dziennik().size(), p.zapisany ? 1u : 0u);
}

// Compare the two cases without a change: Enter commits and journals the same name again, while
// Esc only closes the editor.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, EdytorDanych,
    ::testing::Values(ZakonczenieDanej{"Enter, unchanged", false, [](FOsoby& f) { f.Text1_KeyDown(13, 0); }, true},
                      ZakonczenieDanej{"Esc, changed", true, [](FOsoby& f) { f.Text1_KeyDown(27, 0); }, true},
                      ZakonczenieDanej{"Esc, unchanged", false, [](FOsoby& f) { f.Text1_KeyDown(27, 0); }, false},
                      ZakonczenieDanej{"left changed", true, [](FOsoby& f) { f.Text1_LostFocus(); }, true},
                      ZakonczenieDanej{"left unchanged", false, [](FOsoby& f) { f.Text1_LostFocus(); }, false, true}));

TEST_F(Edytory, TheDetailValuesAreStoredInTheirColumns)
{
    // Indexed by the label's number, so the order matters. The loop starts at 2 because label 0 is
    // the name, tested above, and label 1 opens the department box instead of Text1.
    const char* const pola[] = {"NazwiskoImie", "Nazwadziału", "Funkcja", "Opis3", "Opis4", "Opis5", "Opis6", "Karta"};
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    f.WyswietlDaneOsoby();
    for (int i = 2; i <= 7; ++i) {
        SCOPED_TRACE(pola[i]);
        f.Label4_Click(i);
        f.Text1->setText(QStringLiteral("W%1").arg(i));
        f.Text1_KeyDown(13, 0);
        EXPECT_EQ(kolumna(5, pola[i]).toString(), QStringLiteral("W%1").arg(i));
        EXPECT_EQ(f.Label4(i).text(), QStringLiteral("W%1").arg(i));
        // The editor is emptied after the commit, so one field's text can't be carried over to the
        // next.
        EXPECT_TRUE(f.Text1->text().isEmpty());
    }
    EXPECT_TRUE(dziennik().empty());
}

TEST_F(Edytory, TheDepartmentLabelOpensTheDepartmentEditorOverIt)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .dzial = QStringLiteral("Kadry")});
    FOsoby& f = otworz();
    // The label's place is relative to its frame, the box's to the window, so the two add up: 990
    // + 1500 = 2490 from the left and 2880 + 705 = 3585 from the top. The box is also 300 twips
    // wider than the label, 2400 + 300 = 2700.
    platform::ui::setGeometryTwips(f.FrameDaneOsoby, 990, 2880, 12645, 3195);
    platform::ui::setGeometryTwips(&f.Label4(1), 1500, 705, 2400, 285);
    f.WyswietlDaneOsoby();
    f.Label4_Click(1);
    EXPECT_TRUE(f.Text1->isHidden());
    EXPECT_FALSE(f.Combo->isHidden());
    EXPECT_EQ(f.Combo->currentText(), QStringLiteral("Kadry"));
    EXPECT_EQ(platform::ui::leftTwips(f.Combo), 2490);
    EXPECT_EQ(platform::ui::topTwips(f.Combo), 3585);
    EXPECT_EQ(platform::ui::widthTwips(f.Combo), 2700);
}

TEST_F(Edytory, TheDetailFrameShowsTheCurrentPersonOrNothing)
{
    FOsoby& f = otworz();
    // The frame fills while it is open; with nobody listed it keeps what it
    // showed (here nothing yet).
    f.FrameDaneOsoby->show();
    f.WyswietlDaneOsoby();
    // With no current record the title stays without a number, and the call must cope with an
    // empty recordset.
    EXPECT_EQ(f.FrameDaneOsoby->title(), QStringLiteral("Dane Osoby"));
    EXPECT_TRUE(f.Label4(0).text().isEmpty());

    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .dzial = QStringLiteral("Kadry"),
           .funkcja = QStringLiteral("Kierownik")});
    // The person was added behind the window's back; without the refresh the recordset would still
    // be empty.
    f.DatOsoby->refresh();
    f.WyswietlDaneOsoby();
    EXPECT_EQ(f.FrameDaneOsoby->title(), QStringLiteral("Dane Osoby ID = 5"));
    EXPECT_EQ(f.Label4(0).text(), QStringLiteral("Nowak Jan"));
    EXPECT_EQ(f.Label4(1).text(), QStringLiteral("Kadry"));
    EXPECT_EQ(f.Label4(2).text(), QStringLiteral("Kierownik"));
}

// --- The commit of a person row ---

struct Zatwierdzenie {
    const char* opis;
    bool nowy;
    bool aktywny;
    QString pin;
    QVariant odKiedy;
    bool czekajaZmiany;  // rows waited to be sent before
    QString nazwisko;
    QString oczekiwanyPin;
    QString oczekiwanyOd;
    bool oczekiwanyAktywny;
    QString komunikat;
};

class ZatwierdzenieOsoby : public EdycjaOsobFixture, public ::testing::WithParamInterface<Zatwierdzenie> {};

// The same edit of a name means two things: in a free slot it starts a new person with fresh PIN,
// start and activity, while for a person in use it changes nothing but the name.
TEST_P(ZatwierdzenieOsoby, TakesAFreeSlotIntoUseAndKeepsAPersonInUse)
{
    const Zatwierdzenie& p = GetParam();
    // Not "0000", so that the PIN given to a new person can be recognised: "00007" + "1234".
    ASSERT_TRUE(ZapiszDomyslnyPin(QStringLiteral("1234")));
    dodaj({.id = 7, .nazwisko = QStringLiteral("stare"), .nowy = p.nowy, .aktywny = p.aktywny,
           .odKiedy = p.odKiedy, .pin = p.pin});
    // The second row belongs to person 8 and must keep its name, which shows that the update of
    // the devices is limited to the edited person.
    dodaj({{"0012", 7, "stare", true}, {"0013", 8, "Inna", true}});
    // Set before the edit, as the final message depends on it: with changes already waiting the
    // operator is told that the data needs an update, otherwise that the update succeeded.
    zmianyDoWyslania().ZmianyOsobDoWyslania = p.czekajaZmiany;
    FOsoby& f = otworz(WszystkieOsoby);
    klik(KNazwisko, 0);
    f.Text2->setText(p.nazwisko);
    f.Text2_KeyDown(13, 0);

    EXPECT_EQ(kolumna(7, "NazwiskoImie").toString(), p.nazwisko);
    EXPECT_EQ(kolumna(7, "Pin").toString(), p.oczekiwanyPin);
    EXPECT_EQ(data(7, "OdKiedy"), p.oczekiwanyOd);
    EXPECT_EQ(kolumna(7, "Aktywny").toBool(), p.oczekiwanyAktywny);
    EXPECT_TRUE(kolumna(7, "Nowy").toBool());
    EXPECT_EQ(wierszeUrzadzen(), (std::vector<WierszUrzadzenia>{{"0012", 7, p.nazwisko, true},
                                                                {"0013", 8, "Inna", true}}));
    EXPECT_EQ(dziennik(), (std::vector<WierszDziennika>{
                              {512, QStringLiteral("Zmiana nazwiska  (ID=7)"), 7, p.nazwisko}}));
    EXPECT_EQ(f.KomunikatOsob->text(), p.komunikat);
}

// In the free slot the old PIN 000079999 gives way to 000071234, the start becomes the fixed day
// and the person active. The inactive person in use stays inactive with the old start, and an
// empty name is accepted and journaled like any other.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, ZatwierdzenieOsoby,
    ::testing::Values(Zatwierdzenie{"a free slot", false, false, "000079999", {}, false, "Lis Anna", "000071234",
                                    "2024-07-15", true, "Aktualizacja zakończona sukcesem."},
                      Zatwierdzenie{"in use", true, false, "000075555", QDate(2024, 1, 2), true, "Lis Anna",
                                    "000075555", "2024-01-02", false, "Dane wymagają aktualizacji."},
                      Zatwierdzenie{"in use, an empty name", true, true, "000075555", {}, false, "", "000075555", "",
                                    true, "Aktualizacja zakończona sukcesem."}));

// --- The language list ---

class JezykInterfejsu : public EdycjaOsobFixture, public ::testing::WithParamInterface<int> {};

// The names offered and stored must not depend on the language of the interface, because they are
// data in the person's row.
TEST_P(JezykInterfejsu, TheLanguageListOffersThePolishNamesAndStoresTheChoice)
{
    opcje().BazaJezyka = GetParam();
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    klik(KJezyk, 0);
    ASSERT_EQ(f.ListBox->count(), 3);
    EXPECT_EQ(f.ListBox->item(0)->text(), QStringLiteral("Polski"));
    EXPECT_EQ(f.ListBox->item(1)->text(), QStringLiteral("Niemiecki"));
    EXPECT_EQ(f.ListBox->item(2)->text(), QStringLiteral("Angielski"));
    // The person has no language yet, and the first entry is selected all the same, so a double
    // click without a choice would store that one.
    EXPECT_EQ(f.ListBox->currentRow(), 0);
    EXPECT_EQ(platform::ui::leftTwips(f.ListBox), int(f.DataGridOsob->columnLeftTwips(KJezyk)));

    f.ListBox->setCurrentRow(2);
    f.ListBox_DblClick();
    EXPECT_EQ(kolumna(5, "Jezyk").toString(), QStringLiteral("Angielski"));
    // The code stored is the position in the list: row 2, Angielski, gives 2. Reordering the list
    // would therefore change the meaning of stored codes.
    EXPECT_EQ(kolumna(5, "KodJezyka").toInt(), 2);
    EXPECT_TRUE(f.ListBox->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(PolskiAngielskiNiemiecki, JezykInterfejsu, ::testing::Values(1000, 2000, 3000));

struct ZamkniecieListy {
    const char* opis;
    std::function<void(FOsoby&)> zamknij;
};

class ListaJezykow : public EdycjaOsobFixture, public ::testing::WithParamInterface<ZamkniecieListy> {};

TEST_P(ListaJezykow, ClosedWithoutAChoiceStoresNothingAndEnablesTheGrid)
{
    const auto& [opis, zamknij] = GetParam();
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    klik(KJezyk, 0);
    // Checked before closing, so that the enabled grid at the end is the result of the closing and
    // not of a lock that never came.
    ASSERT_FALSE(f.DataGridOsob->isEnabled());
    zamknij(f);
    EXPECT_TRUE(f.ListBox->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    EXPECT_TRUE(kolumna(5, "Jezyk").isNull());
}

// The last case calls no handler of the window: hiding the list has to be enough to enable the
// grid, or any other code that hides it would leave the grid locked.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, ListaJezykow,
    ::testing::Values(ZamkniecieListy{"Esc", [](FOsoby& f) { f.ListBox_KeyDown(27, 0); }},
                      ZamkniecieListy{"the right button", [](FOsoby& f) { f.ListBox_MouseDown(2, 0, 100, 100); }},
                      ZamkniecieListy{"the focus lost", [](FOsoby& f) { f.ListBox_LostFocus(); }},
                      ZamkniecieListy{"hidden by another", [](FOsoby& f) { f.ListBox->hide(); }}));

using OtwartaLista = EdycjaOsobFixture;

// Enter is no choice here, unlike in the text editors: the list stores on a double click, and a
// left press only selects.
TEST_F(OtwartaLista, TheLeftButtonAndOtherKeysKeepItOpen)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    klik(KJezyk, 0);
    f.ListBox_MouseDown(1, 0, 100, 100);
    f.ListBox_KeyDown(13, 0);
    EXPECT_FALSE(f.ListBox->isHidden());
    EXPECT_FALSE(f.DataGridOsob->isEnabled());
}

// --- A database that refuses a write ---

struct EdycjaOdrzucona {
    const char* opis;
    // The click is handed in because klik() is a protected member of the fixture, out of reach for
    // lambdas written in the table of cases.
    std::function<void(FOsoby&, const Klik&)> edycja;
};

class BladBazy : public EdycjaOsobFixture, public ::testing::WithParamInterface<EdycjaOdrzucona> {};

// Every kind of edit has to end the same way after a refused write: one message, no record left in
// edit, no editor open and the grid usable again.
TEST_P(BladBazy, IsShownTheRowEditCancelledTheEditorsClosedTheGridEnabled)
{
    const EdycjaOdrzucona& p = GetParam();
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .funkcja = QStringLiteral("Kadrowy")});
    FOsoby& f = otworz();
    // Created after the person was inserted and the window opened, so it hits just the edit.
    // RAISE(ABORT) undoes the statement, and its text is what the dialog must show.
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER zablokuj BEFORE UPDATE ON Osoby BEGIN SELECT RAISE(ABORT, 'Osoby zablokowane'); END"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Osoby zablokowane"));
    p.edycja(f, [this](int kolumna, int wiersz) { klik(kolumna, wiersz); });

    EXPECT_TRUE(dialogs->verify());
    // A record left in edit would make the next click start on a half-finished change.
    EXPECT_FALSE(f.DatOsoby->recordset().editing());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    EXPECT_TRUE(f.DataGridOsob->isVisible());
    for (QWidget* edytor : {static_cast<QWidget*>(f.Text1), static_cast<QWidget*>(f.Text2),
                            static_cast<QWidget*>(f.ListBox), static_cast<QWidget*>(f.WyborDaty)})
        EXPECT_TRUE(edytor->isHidden());
    // The four cases share these checks: whichever column was edited must have its old value, and
    // the others prove that nothing else was written.
    EXPECT_FALSE(kolumna(5, "Monitorowana").toBool());
    EXPECT_EQ(kolumna(5, "NazwiskoImie").toString(), QStringLiteral("Nowak Jan"));
    EXPECT_EQ(kolumna(5, "Funkcja").toString(), QStringLiteral("Kadrowy"));
    EXPECT_TRUE(kolumna(5, "Jezyk").isNull());
    // Matters for the name, whose change is journaled: a refused write must leave no row claiming
    // it.
    EXPECT_TRUE(dziennik().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, BladBazy,
    ::testing::Values(EdycjaOdrzucona{"a flag", [](FOsoby&, const Klik& klik) { klik(KMonitorowana, 0); }},
                      EdycjaOdrzucona{"the name",
                                      [](FOsoby& f, const Klik& klik) {
                                          klik(KNazwisko, 0);
                                          f.Text2->setText(QStringLiteral("Inny"));
                                          f.Text2_KeyDown(13, 0);
                                      }},
                      EdycjaOdrzucona{"the language",
                                      [](FOsoby& f, const Klik& klik) {
                                          klik(KJezyk, 0);
                                          // No row is chosen first; the list opens with its first
                                          // entry current, so the double click tries to store
                                          // that.
                                          f.ListBox_DblClick();
                                      }},
                      EdycjaOdrzucona{"a detail value", [](FOsoby& f, const Klik&) {
                                          f.WyswietlDaneOsoby();
                                          // Label 2 is the function, hence the check above that
                                          // Funkcja is still "Kadrowy".
                                          f.Label4_Click(2);
                                          f.Text1->setText(QStringLiteral("Inna"));
                                          f.Text1_KeyDown(13, 0);
                                      }}));

}  // namespace
}  // namespace kavtest
