// The person chooser of the device window, used with the keyboard and the
// mouse: opening it and typing into it select nothing; a click on a row looks
// the person up in the view (yellow, selected beside the earlier ones) or
// shows the person on the card (white), while the arrows only move through
// the list; typing searches again keeping the text; Enter and a double click
// choose in each mode; Esc and the right button close it; the record count
// keeps its place after it; the print menu waits on it.
#include "OsobyWUrzadzeniuFixture.h"

#include "files/AnsiText.h"
#include "support/Podpisy.h"
#include "support/Wejscie.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

using platform::ui::MsgResult;

constexpr platform::ui::VbColor Zolty = 0x00FFFF;
constexpr platform::ui::VbColor Bialy = 0xFFFFFF;
constexpr int KolumnaNazwiska = 1;
constexpr int DodajNowaOsobe = 0;
constexpr int UsunZaznaczone = 1;
constexpr int PokazOsobe = 2;

class WyborOsobyTest : public kavtest::OsobyWUrzadzeniuFixture {
protected:
    void SetUp() override
    {
        OsobyWUrzadzeniuFixture::SetUp();
        osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
        osobaWSystemie(8, QStringLiteral("Kowal Jan"));
        osobaWSystemie(9, QStringLiteral("Kozak Ola"));
        osobaWSystemie(10, QStringLiteral("Lis Adam"));
        for (long id : {7, 8, 9})
            wiersz({.numer = "0012", .id = id, .nazwisko = CzytajNazwe(id)});
    }
    QString CzytajNazwe(long id) const
    {
        return installation->terminale()
            ->scalar(QStringLiteral("SELECT NazwiskoImie FROM Osoby WHERE IdOsoby = ?"), {qlonglong(id)})
            .toString();
    }
    // A click of `przycisk` on the name of person `id` in the persons grid.
    static void kliknijOsobe(FTerminale& f, long id, Qt::MouseButton przycisk = Qt::LeftButton)
    {
        const int r = wierszOsoby(f, id);
        ASSERT_GE(r, 0) << id;
        const QModelIndex komorka = f.DGO->model()->index(r, KolumnaNazwiska);
        f.DGO->scrollTo(komorka);
        kavtest::Kliknij(f.DGO->viewport(), f.DGO->visualRect(komorka).center(), przycisk);
    }
    // An action of the menu that the right button opens on person `id`'s row.
    static void akcja(FTerminale& f, long id, int pozycja)
    {
        kliknijOsobe(f, id, Qt::RightButton);
        ASSERT_TRUE(f.FrameDodajUsun->isVisible());
        kavtest::Kliknij(&f.WyborAkcji(pozycja));
    }
    // The chooser opened by "Dodaj nową osobę" (or `pozycja`, another
    // action of the menu) from the menu on person `id`'s row.
    static void otworzDodawanie(FTerminale& f, long id = 7, int pozycja = DodajNowaOsobe)
    {
        akcja(f, id, pozycja);
        ASSERT_TRUE(f.Lista->isVisible());
        ASSERT_EQ(kavtest::Fokus(), f.Lista) << "the chooser opens with the focus";
    }
    // A click on the row of `nazwa` in the chooser's list.
    static void kliknij(FTerminale& f, const QString& nazwa)
    {
        const int i = f.Lista->findText(nazwa);
        ASSERT_GE(i, 0) << nazwa.toStdString();
        QListView* wiersze = f.Lista->rows();
        kavtest::Kliknij(wiersze->viewport(), wiersze->visualRect(wiersze->model()->index(i, 0)).center());
    }
    static QList<long> zaznaczone(FTerminale& f)
    {
        QList<long> wynik;
        const platform::db::Recordset& rs = f.Baza->recordset();
        for (const qlonglong zakladka : f.DGO->selBookmarks())
            wynik << long(rs.valueAt(rs.positionOfBookmark(zakladka), rs.fieldIndex(QStringLiteral("IdOsoby")))
                              .toLongLong());
        return wynik;
    }
    // The names the chooser lists, in its order.
    static QStringList lista(FTerminale& f)
    {
        QStringList wynik;
        for (int i = 0; i < f.Lista->count(); ++i)
            wynik << f.Lista->itemText(i);
        return wynik;
    }
    static long biezaca(FTerminale& f)
    {
        return long(f.Baza->recordset().value(QStringLiteral("IdOsoby")).toLongLong());
    }
    int wierszyUrzadzenia(const QString& numer) const
    {
        return installation->terminale()
            ->scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu WHERE IdTerm = ?"), {numer})
            .toInt();
    }
};

TEST_F(WyborOsobyTest, AClickSelectsThePersonsRowBesideTheEarlierOnesOrShowsTheCard)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    ASSERT_TRUE(kavtest::Aktywuj(f));
    otworzDodawanie(f);
    ASSERT_EQ(f.KolorListy(), Bialy);
    EXPECT_TRUE(zaznaczone(f).isEmpty()) << "opening the chooser selects nothing";
    EXPECT_EQ(f.Lista->rows()->accessibleName(), QStringLiteral("Lista osób w systemie."));

    kliknij(f, QStringLiteral("Kowal Jan"));
    EXPECT_EQ(f.KolorListy(), Zolty);
    EXPECT_EQ(biezaca(f), 8);
    kliknij(f, QStringLiteral("Kozak Ola"));
    EXPECT_EQ(biezaca(f), 9);
    EXPECT_EQ(zaznaczone(f), (QList<long>{8, 9}));
    EXPECT_TRUE(f.DGO->isEnabled());

    // Typing searches again and keeps what the clicks selected.
    for (int znakow = int(f.Lista->currentText().size()); znakow > 0; --znakow)
        kavtest::Nacisnij(Qt::Key_Backspace);
    kavtest::Pisz(QStringLiteral("Ko"));
    EXPECT_EQ(lista(f), (QStringList{"Kowal Jan", "Kozak Ola"}));
    EXPECT_EQ(zaznaczone(f), (QList<long>{8, 9}));

    // A person without a row: white, the grid stays, the card asks for the person.
    for (int znakow = int(f.Lista->currentText().size()); znakow > 0; --znakow)
        kavtest::Nacisnij(Qt::Key_Backspace);
    kavtest::Pisz(QStringLiteral("L"));
    f.WizytowkaDoPokazania = false;
    kliknij(f, QStringLiteral("Lis Adam"));
    EXPECT_EQ(f.KolorListy(), Bialy);
    EXPECT_EQ(biezaca(f), 9);
    EXPECT_EQ(zaznaczone(f), (QList<long>{8, 9}));
    EXPECT_TRUE(f.WizytowkaOsoby);
    EXPECT_TRUE(f.WizytowkaDoPokazania);
    EXPECT_EQ(f.IdOsobyDoWizytowki, 10);
    EXPECT_TRUE(f.Lista->isVisible());
}

TEST_F(WyborOsobyTest, TypingSearchesAgainAndKeepsTheTextWithTheCaretAtItsEnd)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    ASSERT_TRUE(kavtest::Aktywuj(f));
    otworzDodawanie(f);
    QLineEdit* pole = f.Lista->lineEdit();

    kavtest::Pisz(QStringLiteral("K"));
    EXPECT_EQ(lista(f), (QStringList{"Kowal Jan", "Kozak Ola"}));
    kavtest::Pisz(QStringLiteral("oz"));
    EXPECT_EQ(lista(f), QStringList{"Kozak Ola"});
    EXPECT_EQ(f.Lista->currentText(), QStringLiteral("Koz"));
    EXPECT_EQ(f.TekstSzukany, QStringLiteral("Koz"));
    EXPECT_EQ(pole->cursorPosition(), 3);
    EXPECT_FALSE(pole->hasSelectedText());
    EXPECT_TRUE(f.ZnalezionoOsobe) << "the add mode stays";

    // Keys that move or delete search nothing.
    for (const Qt::Key klawisz : {Qt::Key_Left, Qt::Key_Right, Qt::Key_End, Qt::Key_Control, Qt::Key_Alt})
        kavtest::Nacisnij(klawisz);
    kavtest::Nacisnij(Qt::Key_Backspace);
    EXPECT_EQ(f.Lista->currentText(), QStringLiteral("Ko"));
    EXPECT_EQ(lista(f), QStringList{"Kozak Ola"}) << "no search since the z";
    EXPECT_TRUE(f.Lista->isVisible());
}

// The arrows move through the list; the persons they pass are not looked up,
// so nothing in the grid is selected or moved.
TEST_F(WyborOsobyTest, TheArrowsMoveThroughTheListAndSelectNothing)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    ASSERT_TRUE(kavtest::Aktywuj(f));
    otworzDodawanie(f, 7);
    kavtest::Pisz(QStringLiteral("Ko"));

    kavtest::Nacisnij(Qt::Key_Down);
    EXPECT_EQ(f.Lista->currentText(), QStringLiteral("Kowal Jan"));
    kavtest::Nacisnij(Qt::Key_Down);
    EXPECT_EQ(f.Lista->currentText(), QStringLiteral("Kozak Ola"));
    EXPECT_EQ(f.Lista->rows()->currentIndex().row(), 1) << "the list shows the row reached";
    kavtest::Nacisnij(Qt::Key_Up);
    EXPECT_EQ(f.Lista->currentText(), QStringLiteral("Kowal Jan"));

    EXPECT_TRUE(zaznaczone(f).isEmpty());
    EXPECT_EQ(biezaca(f), 7) << "the grid stays on the row the menu was opened on";
    EXPECT_EQ(f.KolorListy(), Bialy);
    EXPECT_EQ(lista(f), (QStringList{"Kowal Jan", "Kozak Ola"})) << "moving searches nothing";
}

// The chooser opened and closed leaves no row selected, so a deletion
// that follows removes nothing; what the operator selected before stays the
// only row it removes. The rows have no access mode and were sent: a
// selected one goes without a question.
TEST_F(WyborOsobyTest, OpenedAndClosedTheChooserLeavesNothingForADeletion)
{
    installation->terminale()->execute(
        QStringLiteral("UPDATE OsobyWTerminalu SET IdTrybu = 0, TrybDostepu = '---------------'"));
    FTerminale& f = pokaz(QStringLiteral("0012"));
    ASSERT_TRUE(kavtest::Aktywuj(f));

    otworzDodawanie(f, 8);
    kavtest::Pisz(QStringLiteral("K"));
    kavtest::Nacisnij(Qt::Key_Escape);
    ASSERT_FALSE(f.Lista->isVisible());
    akcja(f, 8, UsunZaznaczone);
    EXPECT_EQ(wierszyUrzadzenia(QStringLiteral("0012")), 3);

    kliknijOsobe(f, 7);
    ASSERT_EQ(zaznaczone(f), QList<long>{7});
    otworzDodawanie(f, 9);
    kavtest::Nacisnij(Qt::Key_Escape);
    akcja(f, 9, UsunZaznaczone);
    EXPECT_EQ(wierszyUrzadzenia(QStringLiteral("0012")), 2);
    EXPECT_EQ(wierszy(QStringLiteral("0012"), 7), 0);
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(WyborOsobyTest, EnterAddsInTheAddModeAndShowsInTheShowMode)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    ASSERT_TRUE(kavtest::Aktywuj(f));
    f.WyborAkcji_Click(0);
    kavtest::Pisz(QStringLiteral("Lis"));
    kavtest::Nacisnij(Qt::Key_Down);
    kavtest::Nacisnij(Qt::Key_Return);
    EXPECT_EQ(wierszy(QStringLiteral("0012"), 10), 1);
    EXPECT_EQ(biezaca(f), 10) << "the grid on the added person";
    EXPECT_FALSE(f.Lista->isVisible());

    wiersz({.numer = "0020", .typ = 2, .id = 8, .nazwisko = "Kowal Jan"});
    f.WyborAkcji_Click(2);
    EXPECT_TRUE(f.TrybOsobyWSystemie);
    kavtest::Pisz(QStringLiteral("Kowal"));
    kavtest::Nacisnij(Qt::Key_Down);
    kavtest::Nacisnij(Qt::Key_Enter);
    EXPECT_EQ(f.Widok, WidokOsob::Osoby(8));
    EXPECT_EQ(f.DGO->model()->rowCount(), 2);
    EXPECT_EQ(wierszy(QStringLiteral("0012"), 8), 1) << "shown, not added";
    EXPECT_FALSE(f.Lista->isVisible());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// Enter, or a double click on the text, chooses the entry the typed text
// stands for: the one of that name, else the first of the list it narrowed.
// A text that begins no name chooses nobody and the chooser stays.
TEST_F(WyborOsobyTest, EnterChoosesTheFirstEntryOfTheListTheTypedTextNarrowed)
{
    osobaWSystemie(11, QStringLiteral("Lisowska Maria"));
    struct Przypadek {
        const char* opis;
        int akcja;
        const char* tekst;
        bool dwukrotnie;  // a double click on the text in place of Enter
        long wybrana;     // 0: nobody
    };
    const Przypadek przypadki[] = {
        {"the one person left, typed in small letters", DodajNowaOsobe, "lis a", false, 10},
        {"the first of two", DodajNowaOsobe, "Lis", false, 10},
        {"the first of two, by a double click on the text", DodajNowaOsobe, "Lis", true, 10},
        {"the whole name of the second", DodajNowaOsobe, "Lisowska Maria", false, 11},
        {"shown, not added", PokazOsobe, "Koz", false, 9},
        {"a beginning of no name", DodajNowaOsobe, "Lix", false, 0},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        FTerminale& f = pokaz(QStringLiteral("0012"));
        ASSERT_TRUE(kavtest::Aktywuj(f));
        otworzDodawanie(f, 7, p.akcja);
        kavtest::Pisz(QString::fromUtf8(p.tekst));
        ASSERT_EQ(f.Lista->currentIndex(), -1) << "no entry reached by the keys";
        if (p.dwukrotnie)
            kavtest::KliknijDwukrotnie(f.Lista->lineEdit());
        else
            kavtest::Nacisnij(Qt::Key_Return);

        const bool dodana = p.wybrana != 0 && p.akcja == DodajNowaOsobe;
        EXPECT_EQ(wierszyUrzadzenia(QStringLiteral("0012")), dodana ? 4 : 3);
        EXPECT_TRUE(dialogs->calls().isEmpty());
        if (p.wybrana == 0) {
            EXPECT_TRUE(f.Lista->isVisible());
            EXPECT_EQ(f.Lista->currentText(), QString::fromUtf8(p.tekst));
            kavtest::Nacisnij(Qt::Key_Escape);
        } else if (dodana) {
            EXPECT_EQ(wierszy(QStringLiteral("0012"), p.wybrana), 1);
            EXPECT_EQ(biezaca(f), p.wybrana) << "the grid on the added person";
            installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu WHERE IdOsoby >= 10"));
        } else {
            EXPECT_EQ(f.Widok, WidokOsob::Osoby(p.wybrana));
        }
        EXPECT_FALSE(f.Lista->isVisible());
    }
}

// PageDown and PageUp move through the list as the arrows do: the list
// keeps every person and Enter chooses the one reached.
TEST_F(WyborOsobyTest, ThePagingKeysMoveThroughTheListWithoutSearching)
{
    for (long id = 20; id < 60; ++id)
        osobaWSystemie(id, QStringLiteral("Nowak %1").arg(id));
    FTerminale& f = pokaz(QStringLiteral("0012"));
    ASSERT_TRUE(kavtest::Aktywuj(f));
    otworzDodawanie(f);
    kavtest::Pisz(QStringLiteral("Now"));
    const QStringList nowakowie = lista(f);
    ASSERT_EQ(nowakowie.size(), 40);

    struct Krok {
        Qt::Key klawisz;
        bool naprzod;  // the row reached lies after the one before
    };
    int poprzedni = -1;
    for (const Krok& k : {Krok{Qt::Key_PageDown, true}, Krok{Qt::Key_PageDown, true}, Krok{Qt::Key_PageUp, false}}) {
        SCOPED_TRACE(k.klawisz);
        kavtest::Nacisnij(k.klawisz);
        const int wiersz = f.Lista->currentIndex();
        EXPECT_EQ(k.naprzod, wiersz > poprzedni) << wiersz;
        ASSERT_GE(wiersz, 0);
        EXPECT_EQ(f.Lista->currentText(), nowakowie.at(wiersz));
        EXPECT_EQ(lista(f), nowakowie) << "the list searched again";
        poprzedni = wiersz;
    }
    const long osoba = f.Lista->currentText().section(u' ', 1).toLong();
    kavtest::Nacisnij(Qt::Key_Return);
    EXPECT_EQ(wierszy(QStringLiteral("0012"), osoba), 1);
}

// After a click on an entry the text is the entry's name, selected whole:
// typing starts a new search, Ctrl+A selects it all again, and keys that
// change nothing in the text leave the list as it is.
TEST_F(WyborOsobyTest, AfterAClickTypingStartsANewSearchAndCtrlASelectsTheText)
{
    struct Przypadek {
        const char* opis;
        const char* klikniety;  // the entry clicked first, none: only typed
        QString pisane;         // typed after it
        bool zaznaczWszystko;   // Ctrl+A after that
        const char* tekst;      // the text then
        QStringList lista;      // the list then; empty: every person, as it opened
    };
    const Przypadek przypadki[] = {
        {"typing after a click", "Kowal Jan", QStringLiteral("L"), false, "L", {"Lis Adam"}},
        {"Ctrl+A after a click", "Kowal Jan", QString(), true, "Kowal Jan", {}},
        {"Ctrl+A after typing", nullptr, QStringLiteral("Ko"), true, "Ko", {"Kowal Jan", "Kozak Ola"}},
        {"a click, Ctrl+A and typing", "Lis Adam", QStringLiteral("Ada"), true, "Ada", {"Adamska Ewa"}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        FTerminale& f = pokaz(QStringLiteral("0012"));
        ASSERT_TRUE(kavtest::Aktywuj(f));
        otworzDodawanie(f);
        const QStringList wszyscy = lista(f);
        QLineEdit* pole = f.Lista->lineEdit();
        if (p.klikniety) {
            kliknij(f, QString::fromUtf8(p.klikniety));
            EXPECT_EQ(pole->selectedText(), QString::fromUtf8(p.klikniety));
        }
        kavtest::Pisz(p.pisane);
        if (p.zaznaczWszystko) {
            kavtest::Nacisnij(Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(pole->selectedText(), QString::fromUtf8(p.tekst));
        }
        EXPECT_EQ(f.Lista->currentText(), QString::fromUtf8(p.tekst));
        EXPECT_EQ(lista(f), p.lista.isEmpty() ? wszyscy : p.lista);
        if (p.zaznaczWszystko && p.klikniety) {
            // What is typed over the selection is the new search.
            kavtest::Pisz(QStringLiteral("Ko"));
            EXPECT_EQ(f.Lista->currentText(), QStringLiteral("Ko"));
            EXPECT_EQ(lista(f), (QStringList{"Kowal Jan", "Kozak Ola"}));
        }
        kavtest::Nacisnij(Qt::Key_Escape);
        EXPECT_FALSE(f.Lista->isVisible());
    }
}

// A double click on a row of the list chooses that person, as Enter does.
TEST_F(WyborOsobyTest, ADoubleClickOnARowAddsThatPerson)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    ASSERT_TRUE(kavtest::Aktywuj(f));
    f.WyborAkcji_Click(0);
    QListView* wiersze = f.Lista->rows();
    ASSERT_TRUE(wiersze->isVisible());
    const int lis = f.Lista->findText(QStringLiteral("Lis Adam"));
    ASSERT_GE(lis, 0);

    kavtest::KliknijDwukrotnie(wiersze->viewport(), wiersze->visualRect(wiersze->model()->index(lis, 0)).center());

    EXPECT_EQ(wierszy(QStringLiteral("0012"), 10), 1);
    EXPECT_EQ(biezaca(f), 10);
    EXPECT_FALSE(f.Lista->isVisible());
    EXPECT_FALSE(wiersze->isVisible());
}

TEST_F(WyborOsobyTest, EscClosesTheChooserAndTheCardDescribesTheDevice)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    ASSERT_TRUE(kavtest::Aktywuj(f));
    f.WyborAkcji_Click(0);
    f.OczekiwanieNaWybor = true;
    ASSERT_FALSE(f.DGO->isEnabled());
    f.Wizytowka(0).setText(QStringLiteral("karta"));

    kavtest::Nacisnij(Qt::Key_Escape);

    EXPECT_FALSE(f.Lista->isVisible());
    EXPECT_FALSE(f.Lista->rows()->isVisible());
    EXPECT_TRUE(f.DGO->isEnabled());
    EXPECT_FALSE(f.OczekiwanieNaWybor);
    EXPECT_TRUE(f.Wizytowka(0).text().contains(QStringLiteral("0012")));
    EXPECT_EQ(f.DGO->model()->rowCount(), 3);
}

TEST_F(WyborOsobyTest, TheRightButtonDeletesATrailingRowWithoutAPerson)
{
    for (const bool bezOsoby : {false, true}) {
        SCOPED_TRACE(bezOsoby);
        if (bezOsoby)
            wiersz({.numer = "0012", .id = 0, .nazwisko = "Żywy Nikt"});
        FTerminale& f = pokaz(QStringLiteral("0012"));
        f.WyborAkcji_Click(0);
        f.OczekiwanieNaWybor = true;

        ASSERT_TRUE(kavtest::Aktywuj(f));

        kavtest::Kliknij(f.Lista, {}, Qt::RightButton);

        EXPECT_FALSE(f.Lista->isVisible());
        EXPECT_TRUE(f.DGO->isEnabled());
        EXPECT_FALSE(f.OczekiwanieNaWybor);
        EXPECT_TRUE(f.Wizytowka(0).text().contains(QStringLiteral("0012")));
        EXPECT_EQ(wierszy(QStringLiteral("0012"), 0), 0);
        EXPECT_EQ(installation->terminale()->scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu")).toInt(), 3);
        EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("3"));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu of the text";
    }
}

// The print menu's person report waits on the chooser: a choice exports the
// person's devices; Esc or the right button end the wait with nothing done.
TEST_F(WyborOsobyTest, ThePrintMenuWaitsForAChoiceAndEndsWithoutOne)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("osoba.csv"));
    dialogs->expectSaveFile(plik);
    f.Przycisk_Click(0);  // the export menu
    QTimer::singleShot(0, &f, [&] {
        EXPECT_TRUE(f.Lista->isVisible());
        EXPECT_TRUE(f.OczekiwanieNaWybor);
        f.Lista->setCurrentIndex(f.Lista->findText(QStringLiteral("Kowal Jan")));
        f.Lista_KeyUp(13, {});
    });
    QTest::mouseClick(&f.Wydruk(2), Qt::LeftButton);
    EXPECT_FALSE(f.OczekiwanieNaWybor);
    EXPECT_EQ(f.Widok, WidokOsob::Osoby(8));
    QFile csv(plik);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(platform::files::decodeAnsi(csv.readAll()).contains(QStringLiteral("0012;8;Kowal Jan;")));

    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc);
        const int okien = int(dialogs->calls().size());
        f.PokazOsobyUrzadzenia(QStringLiteral("0012"));
        f.Przycisk_Click(0);
        QTimer::singleShot(0, &f, [&] {
            esc ? f.Lista_KeyDown(27, {}) : f.Lista_MouseDown(Qt::RightButton, {});
        });
        QTest::mouseClick(&f.Wydruk(2), Qt::LeftButton);
        EXPECT_FALSE(f.OczekiwanieNaWybor);
        EXPECT_FALSE(f.Lista->isVisible());
        EXPECT_EQ(int(dialogs->calls().size()), okien) << "nothing exported";
    }
}

// The record count and the persons grid keep their places under the device
// list after the chooser was used and the window was left and shown again:
// the chooser opens elsewhere, in the action menu's place.
class MiejsceLiczbyRekordow : public WyborOsobyTest, public ::testing::WithParamInterface<kavtest::UkladOkna> {
protected:
    void SetUp() override
    {
        WyborOsobyTest::SetUp();
        kavtest::UstawUklad(GetParam());
        glowne = std::make_unique<platform::ui::MdiMainWindow>();
        glowne->setGeometry(QRect(QPoint(0, 0), GetParam().ekran));
        glowne->show();
    }
    void TearDown() override
    {
        platform::ui::setScreenSizeOverride({});
        WyborOsobyTest::TearDown();
        glowne.reset();
    }

    std::unique_ptr<platform::ui::MdiMainWindow> glowne;
};

TEST_P(MiejsceLiczbyRekordow, TheRecordCountKeepsItsPlaceAfterTheChooser)
{
    FTerminale& f = oknoZMenu();
    ASSERT_TRUE(kavtest::Aktywuj(f));
    OknoUrzadzenFixture::kliknij(*f.DGU, int(numery(*f.DGU).indexOf(QStringLiteral("0012"))) + 1, 0);
    ASSERT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0012"));
    const QRect opis = f.LabelIloscRekordow(0).geometry();
    const QRect liczba = f.LabelIloscRekordow(1).geometry();
    const QRect osoby = f.DGO->geometry();
    ASSERT_GT(opis.top(), f.DGU->geometry().bottom());

    otworzDodawanie(f, 8);
    kavtest::Nacisnij(Qt::Key_Escape);
    // Another window of the main window, then the device window again.
    auto* inne = new QWidget;
    glowne->addChild(inne);
    inne->show();
    glowne->mdiArea()->setActiveSubWindow(glowne->subWindowOf(inne));
    ASSERT_FALSE(f.isVisible()) << "the device window is left";
    oknoZMenu();
    ASSERT_TRUE(f.isVisible());

    EXPECT_EQ(f.LabelIloscRekordow(0).geometry(), opis);
    EXPECT_EQ(f.LabelIloscRekordow(1).geometry(), liczba);
    EXPECT_EQ(f.DGO->geometry(), osoby);
}

INSTANTIATE_TEST_SUITE_P(Uklady, MiejsceLiczbyRekordow, ::testing::ValuesIn(kavtest::UkladyOkien),
                         kavtest::NazwaUkladu);

}  // namespace
