// The device window's persons grid: its columns, the typed slots of
// depository, panel and external-key rows, the header's orders and the
// access-mode question, Esc and Enter, the mouse, the font buttons, the
// person card filled at the status timer's tick, and the name search.
#include "OknoUrzadzenFixture.h"
#include "common/RozmiarCzcionkiSiatki.h"
#include "core/Instalacja.h"
#include "db/Recordset.h"
#include "devices/PoleObrazu.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Terminale.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>

namespace {

using platform::ui::MsgResult;

class SiatkaOsobTest : public kavtest::OknoUrzadzenFixture {
protected:
    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        sesja().zaloguj(1, 255, QStringLiteral("Operator"));
        // One device of each type, since typed slots are treated differently on a depository, a
        // panel and external keys. The Typ that tests pass to osoba() matches the device: 1 for
        // 0012, 2 for 0020, 3 for 0030.
        dodaj({.numer = "0012", .nazwa = "Magazyn", .portCom = "LAN"});
        dodaj({.numer = "0020", .idTypu = 2, .typ = "TROM", .nazwa = "Brama", .portCom = "LAN"});
        dodaj({.numer = "0030", .idTypu = 3, .typ = "BEL", .nazwa = "Klucze zewn", .portCom = "LAN"});
    }

    // A sent, unchanged row of a person with its slots.
    void osoba(const QString& numer, int typ, long id, const QString& nazwisko,
               const std::array<QString, 8>& sloty = {" ", " ", " ", " ", " ", " ", " ", " "})
    {
        // The list fills the twelve placeholders in order: four fixed values, then ST1 to ST8. FL1
        // FALSE and DataUtworzenia 'odczyt' are the resting state; storing a slot turns them into
        // TRUE and a single space, which is how the tests tell a changed row from an untouched
        // one.
        QVariantList w{numer, typ, qlonglong(id), nazwisko};
        for (const QString& s : sloty)
            w << s;
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, Typ, IdOsoby, Nazwisko, ST1, ST2, ST3, ST4, ST5, "
                           "ST6, ST7, ST8, FL1, FL2, Wyslany, DataUtworzenia, Aktywny) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, FALSE, FALSE, TRUE, 'odczyt', TRUE)"),
            w);
    }
    // `nowy` true means a person in use: the name search lists such rows and leaves out those with
    // false. A null `dzial` gives a person without a department. The row goes to Osoby alone, so a
    // test that needs the person in the grid also calls osoba().
    void osobaWSystemie(long id, const QString& nazwisko, bool nowy = true, bool aktywny = true,
                        const QVariant& dzial = QStringLiteral("Magazyn"))
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nazwadziału, Funkcja, Aktywny, Nowy) "
                           "VALUES (?, ?, ?, 'Kierowca', ?, ?)"),
            {qlonglong(id), nazwisko, dzial, aktywny, nowy});
    }

    // The device chosen in the device list: it becomes current, its persons shown.
    FTerminale& pokaz(const QString& numer)
    {
        FTerminale& f = okno();
        f.WypelnijSiatkeUrzadzen();
        // The devices start at row 1, so row 0 is passed over. If no row carries the number,
        // nothing is selected here, and the check below fails unless that device was already
        // current.
        for (int r = 1; r < f.DGU->rows(); ++r)
            if (f.NumerWDGU(r) == numer)
                f.ZaznaczWDGU(r, 0, false);
        EXPECT_EQ(biezaceUrzadzenie().Numer(), numer);
        return f;
    }
    // Types `tekst` into a cell as the grid's editor hands it over.
    static bool wpisz(FTerminale& f, int wiersz, int kolumna, const QString& tekst)
    {
        // The result is setData()'s own: false for a depository cell, because the window stores
        // the row itself and leaves the model nothing to write.
        return f.DGO->model()->setData(f.DGO->model()->index(wiersz, kolumna), tekst);
    }
    QStringList sloty(const QString& numer, long id) const
    {
        QStringList wynik;
        for (int i = 1; i <= 8; ++i)
            wynik << installation->terminale()
                         ->scalar(QStringLiteral("SELECT ST%1 FROM OsobyWTerminalu WHERE IdTerm = ? AND IdOsoby = ?")
                                      .arg(i),
                                  {numer, qlonglong(id)})
                         .toString();
        return wynik;
    }
    QVariant pole(const QString& numer, long id, const QString& nazwa) const
    {
        return installation->terminale()->scalar(
            QStringLiteral("SELECT %1 FROM OsobyWTerminalu WHERE IdTerm = ? AND IdOsoby = ?").arg(nazwa),
            {numer, qlonglong(id)});
    }
    // The journal's rows: code and description.
    QStringList dziennik() const
    {
        auto ev = installation->zdarzenia();
        platform::db::Recordset rs;
        rs.open(*ev, QStringLiteral("SELECT KodZd, Opis, IdOsoby, IdTerm FROM Dane ORDER BY rowid"));
        QStringList wynik;
        for (; !rs.eof(); rs.moveNext())
            wynik << QStringLiteral("%1|%2|%3|%4")
                         .arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                              rs.value(3).toString());
        return wynik;
    }
    // Names in the order of the grid's rows, so an index in this list is also a row number for
    // wpisz() and setCurrentCell().
    static QStringList nazwiska(FTerminale& f)
    {
        QStringList wynik;
        for (int r = 0; r < f.DGO->model()->rowCount(); ++r)
            wynik << f.DGO->columns().value(r, FTerminale::KolumnaNazwiska).toString();
        return wynik;
    }
};

// An empty slot is stored as one space, not as an empty string, so comparisons with sloty() need
// this value.
const QString B = QStringLiteral(" ");

TEST_F(SiatkaOsobTest, ColumnsCaptionsWidthsAlignmentsAndLocks)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    const platform::ui::RecordsetModel& k = f.DGO->columns();
    ASSERT_EQ(k.columnCount(), 25);
    // Columns 13 to 20, the eight of 345 twips, are ST1 to ST8, so slot n is in column 12 + n.
    // They are also the ones left unlocked in the loop below.
    const int szerokosci[] = {495, 2205, 195, 1305, 1305, 1305, 225, 225, 225, 225, 225, 225, 225,
                              345, 345, 345, 345, 345, 345, 345, 345, 1005, 1620, 705, 1695};
    for (int c = 0; c < 25; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(k.widthTwips(c), szerokosci[c]);
        const bool srodek = c == 0 || (c >= 2 && c <= 12) || c == 23;
        EXPECT_EQ(k.alignment(c) & Qt::AlignHorizontal_Mask, srodek ? Qt::AlignHCenter : Qt::AlignLeft);
        EXPECT_EQ(k.isLocked(c), c < 13 || c > 20);
    }
    EXPECT_EQ(k.caption(1), QStringLiteral("Nazwisko"));
    EXPECT_EQ(k.caption(3), QStringLiteral("Tryb dostępu"));
    EXPECT_EQ(k.caption(21), QStringLiteral("Do daty"));
    EXPECT_EQ(k.caption(24), QStringLiteral("Wysłane/Odczytane"));
    EXPECT_EQ(k.booleanFormat(2), platform::ui::RecordsetModel::BooleanFormat::Mark);
    EXPECT_EQ(k.booleanFormat(12), platform::ui::RecordsetModel::BooleanFormat::Mark);
    EXPECT_EQ(f.DGO->horizontalHeader()->font().pointSizeF(), 8.25);
}

TEST_F(SiatkaOsobTest, TypedSlotsOfADepositoryArePackedJournaledAndMarked)
{
    struct Przypadek {
        const char* nazwa;
        std::array<QString, 8> przed;
        int kolumna;
        QString tekst;
        QStringList po;
        int kolumnaPo;
    };
    // A typed number is padded to three digits and filled slots close up to the left. In the first
    // case 7 goes into ST3, but ST2 is blank, so 007 ends in ST2. The current column is then the
    // first blank slot: two filled slots give 13 + 2 = 15. With eight filled the sum would be 21,
    // and the column stays at 20.
    const Przypadek przypadki[] = {
        {"7 into ST3 after 001", {"001", B, B, B, B, B, B, B}, 15, "7", {"001", "007", B, B, B, B, B, B}, 15},
        {"250 is capped", {B, B, B, B, B, B, B, B}, 13, "250", {"216", B, B, B, B, B, B, B}, 14},
        {"195 stored as typed", {B, B, B, B, B, B, B, B}, 13, "195", {"195", B, B, B, B, B, B, B}, 14},
        {"a word empties and closes up", {"001", "002", "003", B, B, B, B, B}, 13, "abc",
         {"002", "003", B, B, B, B, B, B}, 15},
        {"0 into a middle slot", {"001", "002", "003", B, B, B, B, B}, 14, "0", {"001", "003", B, B, B, B, B, B}, 15},
        {"a full row stays on ST8", {"001", "002", "003", "004", "005", "006", "007", B}, 20, "8",
         {"001", "002", "003", "004", "005", "006", "007", "008"}, 20},
    };
    long id = 100;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A new person for each case, so that its slots and journal entry can be told from those
        // of earlier cases, whose rows stay in the table.
        ++id;
        osoba(QStringLiteral("0012"), 1, id, QStringLiteral("Osoba %1").arg(id), p.przed);
        FTerminale& f = pokaz(QStringLiteral("0012"));
        // The flag outlives a case, and the earlier ones set it. It is cleared after the window
        // has shown the device, so that true below comes from the typed slot.
        zmianyDoWyslania().ZmianyOsobDoWyslania = false;
        const int wiersz = nazwiska(f).indexOf(QStringLiteral("Osoba %1").arg(id));
        ASSERT_GE(wiersz, 0);

        EXPECT_FALSE(wpisz(f, wiersz, p.kolumna, p.tekst)) << "the window writes the row itself";

        EXPECT_EQ(sloty("0012", id), p.po);
        EXPECT_TRUE(pole("0012", id, "FL1").toBool());
        EXPECT_EQ(pole("0012", id, "DataUtworzenia").toString(), B);
        EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
        EXPECT_EQ(f.DGO->currentRow(), wiersz);
        EXPECT_EQ(f.DGO->currentColumn(), p.kolumnaPo);
        // The grid shows what was stored.
        EXPECT_EQ(f.DGO->columns().value(wiersz, 13).toString(), p.po[0]);
        // The journal pads each slot to three characters and ends it with a comma: 001 and 007
        // followed by six blanks become "001,007," and then six groups of three spaces and a
        // comma.
        QString opis;
        for (const QString& s : p.po)
            opis += s.leftJustified(3) + u',';
        EXPECT_EQ(dziennik().last(), QStringLiteral("509|Stanowiska  %1|%2|0012").arg(opis).arg(id));
    }
    EXPECT_EQ(dziennik().size(), std::size(przypadki));
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(SiatkaOsobTest, PanelAndExternalKeySlotsAreMarkedButNotJournaled)
{
    struct Przypadek {
        const char* nazwa;
        QString numer;
        int typ;
        QString tekst;
        QString zapisany;
    };
    // Column 15 is ST3, and ST2 is left blank, so a row that closed up would be noticed. On a
    // panel 3 becomes the mark " X " and 0 a blank; on external keys 12 stays 12, without the
    // padding to 012 that a depository gives it.
    const Przypadek przypadki[] = {
        {"panel: a door", "0020", 2, "3", " X "},
        {"panel: no door", "0020", 2, "0", " "},
        {"external keys: as typed", "0030", 3, "12", "12"},
    };
    long id = 200;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        ++id;
        osoba(p.numer, p.typ, id, QStringLiteral("Osoba %1").arg(id), {" X ", B, B, B, B, B, B, B});
        FTerminale& f = pokaz(p.numer);
        zmianyDoWyslania().ZmianyOsobDoWyslania = false;
        const int wiersz = nazwiska(f).indexOf(QStringLiteral("Osoba %1").arg(id));

        wpisz(f, wiersz, 15, p.tekst);

        EXPECT_EQ(sloty(p.numer, id), (QStringList{" X ", B, p.zapisany, B, B, B, B, B})) << "nothing moves";
        EXPECT_TRUE(pole(p.numer, id, "FL1").toBool());
        EXPECT_EQ(pole(p.numer, id, "DataUtworzenia").toString(), B);
        EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
        EXPECT_EQ(f.DGO->currentColumn(), 15);
    }
    EXPECT_TRUE(dziennik().isEmpty());
}

TEST_F(SiatkaOsobTest, ThePanelsDoorMarkIsTheSameInEveryLanguage)
{
    // The language is set before the window opens, and the stored mark must still be the " X " of
    // the test above, since it is data in the row and not a translated caption.
    opcje().BazaJezyka = 2000;  // English
    osoba(QStringLiteral("0020"), 2, 7, QStringLiteral("Nowak Jan"));
    FTerminale& f = pokaz(QStringLiteral("0020"));
    wpisz(f, 0, 13, QStringLiteral("1"));
    EXPECT_EQ(sloty(QStringLiteral("0020"), 7).first(), QStringLiteral(" X "));
}

TEST_F(SiatkaOsobTest, ASlotSaveThatFailsIsShownOnceAndTheRowsReadAgain)
{
    osoba(QStringLiteral("0012"), 1, 7, QStringLiteral("Nowak Jan"));
    osoba(QStringLiteral("0012"), 1, 8, QStringLiteral("Zając Ewa"));
    FTerminale& f = pokaz(QStringLiteral("0012"));
    zmianyDoWyslania().ZmianyOsobDoWyslania = false;
    // Another computer removed the row meanwhile.
    installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu WHERE IdOsoby = 7"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Row cannot be located"));

    // The grid still holds row 0, but its record is gone, so the update finds nothing to change.
    // The message has to be announced beforehand, and neither the journal nor the send flag may
    // record a change that was not stored.
    wpisz(f, 0, 13, QStringLiteral("5"));

    dialogs->verify();
    EXPECT_EQ(dialogs->calls().size(), 1);
    EXPECT_TRUE(dziennik().isEmpty());
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_EQ(nazwiska(f), QStringList{QStringLiteral("Zając Ewa")});
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("1"));
}

TEST_F(SiatkaOsobTest, TypingIntoTheOpenEditorStoresTheSlot)
{
    osoba(QStringLiteral("0012"), 1, 7, QStringLiteral("Nowak Jan"), {"001", B, B, B, B, B, B, B});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    // visualRect() is relative to the viewport, while the handler is given positions relative to
    // the grid, in twips. The viewport's offset is added first, or the point would be off by the
    // size of the headers.
    const QRect komorka = f.DGO->visualRect(f.DGO->model()->index(0, 15)).translated(f.DGO->viewport()->pos());
    // The release over a slot selects its text in an open editor.
    f.DGO_MouseUp(Qt::LeftButton, {}, platform::ui::pixelsToTwipsX(komorka.center().x()),
                  platform::ui::pixelsToTwipsY(komorka.center().y()));
    QLineEdit* edytor = nullptr;
    for (QLineEdit* e : f.DGO->viewport()->findChildren<QLineEdit*>())
        if (e->isVisibleTo(f.DGO->viewport()))
            edytor = e;
    ASSERT_TRUE(edytor);
    // With the text selected, the typed 12 replaces the blank in the cell instead of being added
    // to it.
    EXPECT_EQ(edytor->selectedText(), edytor->text());
    QTest::keyClicks(edytor, QStringLiteral("12"));
    QTest::keyClick(edytor, Qt::Key_Return);
    // After Return, Qt's item delegate commits and closes the editor through queued calls, so the
    // event loop has to run before the row is read.
    QCoreApplication::processEvents();

    EXPECT_EQ(sloty(QStringLiteral("0012"), 7), (QStringList{"001", "012", B, B, B, B, B, B}));
    EXPECT_FALSE(f.DGO->editing());
}

TEST_F(SiatkaOsobTest, APanelsSlotIsNotOpenedForTyping)
{
    osoba(QStringLiteral("0020"), 2, 7, QStringLiteral("Nowak Jan"));
    FTerminale& f = pokaz(QStringLiteral("0020"));
    const QRect komorka = f.DGO->visualRect(f.DGO->model()->index(0, 15)).translated(f.DGO->viewport()->pos());
    // The same release over the same column opens the editor on a depository; here the device's
    // type has to prevent it.
    f.DGO_MouseUp(Qt::LeftButton, {}, platform::ui::pixelsToTwipsX(komorka.center().x()),
                  platform::ui::pixelsToTwipsY(komorka.center().y()));
    EXPECT_FALSE(f.DGO->editing());
}

TEST_F(SiatkaOsobTest, HeaderClicksOrderTheDevicesPersons)
{
    // Id order and name order are opposite here: 3 is Źródło and 9 is Adamska, so the two headers
    // give different lists. The row on 0013 would show up if a click ignored the device, and it
    // gives person 9 a second device for the person view.
    osoba(QStringLiteral("0012"), 1, 9, QStringLiteral("Adamska Ewa"));
    osoba(QStringLiteral("0012"), 1, 3, QStringLiteral("Źródło Piotr"));
    osoba(QStringLiteral("0013"), 1, 9, QStringLiteral("Inny"));
    FTerminale& f = pokaz(QStringLiteral("0012"));

    f.DGO_HeadClick(0);
    EXPECT_EQ(nazwiska(f), (QStringList{"Źródło Piotr", "Adamska Ewa"}));
    EXPECT_EQ(f.Widok, WidokOsob::Urzadzenia(QStringLiteral("0012"), WidokOsob::Porzadek::IdOsoby));
    // KolumnaWyboru keeps the clicked column plus 100, so column 3 gives 103 and column 5 gives
    // 105.
    EXPECT_EQ(f.KolumnaWyboru, 100);

    // From the person view back to the current device's persons, by name.
    f.PokazUrzadzeniaOsoby(9);
    ASSERT_EQ(f.DGO->model()->rowCount(), 2);
    // The grid is showing one person's devices at this point, so the click must take the device
    // from the current one rather than from the rows.
    f.DGO_HeadClick(1);
    EXPECT_EQ(nazwiska(f), (QStringList{"Adamska Ewa", "Źródło Piotr"}));
    EXPECT_EQ(f.Widok, WidokOsob::Urzadzenia(QStringLiteral("0012")));
    EXPECT_TRUE(f.DGO->isEnabled());

    // Another column: nothing but the selection cleared.
    f.DGO->selectAll();
    f.DGO_HeadClick(5);
    EXPECT_TRUE(f.DGO->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(f.KolumnaWyboru, 105);
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(SiatkaOsobTest, TheAccessModeHeaderAsksFirst)
{
    osoba(QStringLiteral("0012"), 1, 9, QStringLiteral("Adamska Ewa"));
    FTerminale& f = pokaz(QStringLiteral("0012"));

    // Answering No must leave the list closed and the grid usable. The list opens on Yes, and even
    // then the row's IdTrybu stays 0 until a mode is chosen.
    dialogs->expectMessage(MsgResult::No, QStringLiteral("Zmiany trybu logowania będą dotyczyły"));
    f.DGO_HeadClick(3);
    EXPECT_FALSE(f.ListBox->isVisible());
    EXPECT_TRUE(f.DGO->isEnabled());
    const kavtest::DialogCall pytanie = dialogs->calls().last();
    EXPECT_EQ(pytanie.title, QStringLiteral("Zmiana trybu logowania."));
    EXPECT_EQ(pytanie.text, QStringLiteral("UWAGA:\nZmiany trybu logowania będą dotyczyły wszystkich użytkowników.\n"
                                           "Czy chcesz kontynuować?"));
    EXPECT_EQ(pytanie.buttons, platform::ui::MsgButtons::YesNo);

    dialogs->expectMessage(MsgResult::Yes);
    f.DGO_HeadClick(3);
    ASSERT_TRUE(f.ListBox->isVisible());
    QStringList tryby;
    for (int i = 0; i < f.ListBox->count(); ++i)
        tryby << f.ListBox->item(i)->text();
    EXPECT_EQ(tryby, (QStringList{"-------------", "PIN", "KARTA", "KARTA + PIN"}));
    EXPECT_EQ(f.KolumnaWyboru, 103);
    EXPECT_TRUE(f.DGO->isEnabled());
    EXPECT_EQ(pole(QStringLiteral("0012"), 9, "IdTrybu").toInt(), 0) << "the choice is what changes the rows";
}

TEST_F(SiatkaOsobTest, EscAndEnterMoveTheCurrentColumn)
{
    osoba(QStringLiteral("0012"), 1, 9, QStringLiteral("Adamska Ewa"));
    FTerminale& f = pokaz(QStringLiteral("0012"));
    // Esc (27) in a slot goes to the name column, Enter (13) one slot to the right, stopping at
    // ST8. Enter outside the slots, as in column 5, and another key, such as 65 for A, change
    // nothing.
    const struct {
        int kolumna, klawisz, po;
    } przypadki[] = {
        {15, 27, 1}, {13, 13, 14}, {19, 13, 20}, {20, 13, 20}, {5, 13, 5}, {15, 65, 15},
    };
    for (const auto& p : przypadki) {
        f.DGO->setCurrentCell(0, p.kolumna);
        f.DGO_KeyUp(p.klawisz, {});
        EXPECT_EQ(f.DGO->currentColumn(), p.po) << p.kolumna << " key " << p.klawisz;
    }
    // The grid's own key release reaches the handler.
    f.DGO->setCurrentCell(0, 16);
    QTest::keyRelease(f.DGO, Qt::Key_Escape);
    EXPECT_EQ(f.DGO->currentColumn(), 1);
}

TEST_F(SiatkaOsobTest, MouseDownOpensTheActionMenuOrMakesTheCellCurrent)
{
    osoba(QStringLiteral("0012"), 1, 9, QStringLiteral("Adamska Ewa"));
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.FrameUrzadzen->show();
    const QRect id = f.DGO->visualRect(f.DGO->model()->index(0, 0)).translated(f.DGO->viewport()->pos());
    const QRect tryb = f.DGO->visualRect(f.DGO->model()->index(0, 3)).translated(f.DGO->viewport()->pos());
    const auto twipsX = [](int x) { return double(platform::ui::pixelsToTwipsX(x)); };
    const auto twipsY = [](int y) { return double(platform::ui::pixelsToTwipsY(y)); };

    // The right button, even over column 0: the action menu, not left of the grid.
    f.DGO_MouseDown(Qt::RightButton, {}, twipsX(id.center().x()), twipsY(id.center().y()));
    EXPECT_TRUE(f.WizytowkaOsoby);
    EXPECT_FALSE(f.FrameUrzadzen->isVisible());
    EXPECT_TRUE(f.FrameDodajUsun->isVisible());
    EXPECT_GE(f.FrameDodajUsun->x(), f.DGO->x());
    EXPECT_GE(f.FrameDodajUsun->y(), f.DGO->y());

    // Column 0: nothing more.
    f.DGO->setCurrentCell(0, 5);
    f.DGO_MouseDown(Qt::LeftButton, {}, twipsX(id.center().x()), twipsY(id.center().y()));
    EXPECT_FALSE(f.FrameDodajUsun->isVisible());
    EXPECT_EQ(f.DGO->currentColumn(), 5);

    // A cell: current.
    f.DGO_MouseDown(Qt::LeftButton, {}, twipsX(tryb.center().x()), twipsY(tryb.center().y()));
    EXPECT_EQ(f.DGO->currentColumn(), 3);
    // Below the rows: nothing.
    f.DGO_MouseDown(Qt::LeftButton, {}, twipsX(tryb.center().x()), twipsY(f.DGO->viewport()->y() + f.DGO->viewport()->height() - 2));
    EXPECT_EQ(f.DGO->currentColumn(), 3);
}

TEST_F(SiatkaOsobTest, FontButtonsStepWithinTheirBounds)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    const auto rozmiar = [&] { return f.DGO->horizontalHeader()->font().pointSizeF(); };
    const int wysokosc = f.DGO->verticalHeader()->defaultSectionSize();

    // One step up and one down do not cancel out: 8.25 + 2 = 10.25, then 10.25 - 1 = 9.25. The
    // header and the cells must end at the same size.
    f.Command1->click();
    f.Command2->click();
    EXPECT_EQ(rozmiar(), 9.25);
    EXPECT_EQ(f.DGO->font().pointSizeF(), 9.25);
    EXPECT_GE(f.DGO->verticalHeader()->defaultSectionSize(), wysokosc);
    EXPECT_GE(f.DGO->columns().widthTwips(1), 2205);

    // More clicks than needed: from 9.25 the tenth step of 2 passes 28, and from 28 it takes 22
    // steps of 1 to reach 6. The remaining clicks press against the bound.
    for (int i = 0; i < 20; ++i)
        f.Command1_Click();
    EXPECT_EQ(rozmiar(), 28);
    const int szerokosc = f.DGO->columns().widthTwips(1);
    f.Command1_Click();
    EXPECT_EQ(f.DGO->columns().widthTwips(1), szerokosc) << "at the bound nothing changes";
    for (int i = 0; i < 40; ++i)
        f.Command2_Click();
    EXPECT_EQ(rozmiar(), 6);
    EXPECT_LT(f.DGO->columns().widthTwips(1), 2205);
    EXPECT_EQ(KrokCzcionkiSiatki(7, -1), 6);
    // A step that would pass a bound ends on it: 6.5 - 1 = 5.5 becomes 6, and 27 + 2 = 29 becomes
    // 28.
    EXPECT_EQ(KrokCzcionkiSiatki(6.5, -1), 6);
    EXPECT_EQ(KrokCzcionkiSiatki(27, 2), 28);
}

// Adds the Osoby rows that the card and the name search read. Persons 5 and 7 are complete, 6 is
// inactive with no department, and 8 has a grid row but no Osoby row, for the empty card.
class WizytowkaOsobyTest : public SiatkaOsobTest {
protected:
    void SetUp() override
    {
        SiatkaOsobTest::SetUp();
        osobaWSystemie(5, QStringLiteral("Kowalski Jan"));
        osobaWSystemie(6, QStringLiteral("Nowak Ewa"), true, false, QVariant());
        osobaWSystemie(7, QStringLiteral("Zając Piotr"));
        osoba(QStringLiteral("0012"), 1, 5, QStringLiteral("Kowalski Jan"));
        osoba(QStringLiteral("0012"), 1, 6, QStringLiteral("Nowak Ewa"));
        osoba(QStringLiteral("0012"), 1, 7, QStringLiteral("Zając Piotr"));
        osoba(QStringLiteral("0012"), 1, 8, QStringLiteral("Bez Wiersza"));
    }
    void zdjecie(long id, const char* format)
    {
        QImage obraz(40, 30, QImage::Format_RGB32);
        obraz.fill(Qt::red);
        // The file name ends in .kav whatever the content, so the format has to be passed to
        // save() explicitly. A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(obraz.save(SciezkaWBazie(QStringLiteral("\\zdjecia\\foto%1.kav").arg(id)), format));
    }
    void wybierzWiersz(FTerminale& f, const QString& nazwisko)
    {
        f.DGO->setCurrentCell(nazwiska(f).indexOf(nazwisko), 1);
    }
};

TEST_F(WizytowkaOsobyTest, TheCardIsFilledAtTheTickForTheLatestRow)
{
    zdjecie(5, "PNG");
    FTerminale& f = pokaz(QStringLiteral("0012"));
    EXPECT_EQ(f.Wizytowka(1).text(), QStringLiteral("Magazyn")) << "the device's description first";
    f.WizytowkaOsoby = true;  // a click in the grid

    wybierzWiersz(f, QStringLiteral("Nowak Ewa"));
    wybierzWiersz(f, QStringLiteral("Zając Piotr"));
    wybierzWiersz(f, QStringLiteral("Kowalski Jan"));
    EXPECT_TRUE(f.WizytowkaDoPokazania);
    EXPECT_EQ(f.IdOsobyDoWizytowki, 5);
    EXPECT_EQ(f.Wizytowka(1).text(), QStringLiteral("Magazyn")) << "nothing before the tick";

    f.TimerTerm_Timer();
    EXPECT_FALSE(f.WizytowkaDoPokazania);
    EXPECT_EQ(f.Wizytowka(0).text(), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(f.Wizytowka(1).text(), QStringLiteral("Magazyn"));
    EXPECT_EQ(f.Wizytowka(2).text(), QStringLiteral("Kierowca"));
    EXPECT_FALSE(f.Wizytowka(3).isVisible());
    EXPECT_TRUE(f.Obraz->pokazuje()) << "a PNG under the .kav name";

    // An inactive person without a photo and without a department.
    wybierzWiersz(f, QStringLiteral("Nowak Ewa"));
    f.TimerTerm_Timer();
    EXPECT_EQ(f.Wizytowka(0).text(), QStringLiteral("Nowak Ewa"));
    // A null department gives a single space, not an empty string. The label for inactivity is
    // shown on this card and must be hidden again on the next one.
    EXPECT_EQ(f.Wizytowka(1).text(), QStringLiteral(" "));
    EXPECT_TRUE(f.Wizytowka(3).isVisible());
    EXPECT_EQ(f.Wizytowka(3).text(), QStringLiteral("Nieaktywny"));
    EXPECT_FALSE(f.Obraz->pokazuje());

    // A row whose person has no Osoby row: an empty card, not the previous person.
    wybierzWiersz(f, QStringLiteral("Bez Wiersza"));
    f.TimerTerm_Timer();
    EXPECT_EQ(f.Wizytowka(0).text(), QString());
    EXPECT_EQ(f.Wizytowka(2).text(), QString());
    EXPECT_FALSE(f.Wizytowka(3).isVisible());
    EXPECT_FALSE(f.Obraz->pokazuje());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(WizytowkaOsobyTest, PhotosAreReadByContentAndABrokenOneLeavesNoPicture)
{
    zdjecie(5, "JPG");
    zdjecie(7, "BMP");
    // foto6 holds plain text under the usual name. It must end as no picture and no message,
    // although a picture was shown just before it.
    QFile zepsute(SciezkaWBazie(QStringLiteral("\\zdjecia\\foto6.kav")));
    ASSERT_TRUE(zepsute.open(QIODevice::WriteOnly));
    zepsute.write("not a picture");
    zepsute.close();
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.WizytowkaOsoby = true;
    for (const auto& [id, jest] : {std::pair{5L, true}, {7L, true}, {6L, false}}) {
        // The wanted id is set along with the argument, because a differing one would win, as the
        // next test shows.
        f.IdOsobyDoWizytowki = id;
        f.PokazWizytowkeOsoby(id);
        EXPECT_EQ(f.Obraz->pokazuje(), jest) << id;
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(WizytowkaOsobyTest, ARequestMadeWhileLoadingWins)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.WizytowkaOsoby = true;
    f.IdOsobyDoWizytowki = 7;  // asked for while person 5 was loading
    // The call starts with person 5 but IdOsobyDoWizytowki says 7, so the card must end on 7.
    // Otherwise a request made during a load would be lost and the earlier person would stay on
    // the card.
    f.PokazWizytowkeOsoby(5);
    EXPECT_EQ(f.Wizytowka(0).text(), QStringLiteral("Zając Piotr"));
}

TEST_F(WizytowkaOsobyTest, WhileTheCardDescribesTheDeviceRequestsAreIgnored)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    ASSERT_FALSE(f.WizytowkaOsoby);
    wybierzWiersz(f, QStringLiteral("Kowalski Jan"));
    f.TimerTerm_Timer();
    EXPECT_EQ(f.Wizytowka(1).text(), QStringLiteral("Magazyn"));
}

TEST_F(WizytowkaOsobyTest, NameSearchListsPersonsInUseByPrefix)
{
    // Konrad has the searched letters at the start of the second word, which a prefix search must
    // not match. Kowalczyk has the prefix but is not in use.
    osobaWSystemie(10, QStringLiteral("Kozak Ewa"));
    osobaWSystemie(11, QStringLiteral("Nowak Konrad"));
    osobaWSystemie(12, QStringLiteral("Kowalczyk Wolny"), false);  // a free slot
    osobaWSystemie(13, QStringLiteral("Łukasz Łoś"));
    osobaWSystemie(14, QStringLiteral("Lis Adam"));
    FTerminale& f = pokaz(QStringLiteral("0012"));
    const auto lista = [&] {
        QStringList wynik;
        for (int i = 0; i < f.Lista->count(); ++i)
            wynik << f.Lista->itemText(i);
        return wynik;
    };

    // With true the search sets ZnalezionoOsobe and disables the grid while the list is open; with
    // false, below, ZnalezionoOsobe ends false and the grid stays enabled. Lower-case "ko" has to
    // find "Ko".
    f.SzukajOsobPoNazwisku(true, QStringLiteral("ko"));
    EXPECT_EQ(lista(), (QStringList{"Kowalski Jan", "Kozak Ewa"}));
    EXPECT_TRUE(f.ZnalezionoOsobe);
    EXPECT_FALSE(f.DGO->isEnabled());
    EXPECT_EQ(f.DGO->currentColumn(), 1);
    EXPECT_TRUE(f.Lista->isVisible());
    EXPECT_FALSE(f.FrameDodajUsun->isVisible());
    EXPECT_EQ(f.Lista->x(), f.FrameDodajUsun->x());

    f.DGO->setEnabled(true);
    f.SzukajOsobPoNazwisku(false, QStringLiteral("łu"));
    EXPECT_EQ(lista(), QStringList{"Łukasz Łoś"});
    EXPECT_FALSE(f.ZnalezionoOsobe);
    EXPECT_TRUE(f.DGO->isEnabled());

    // Everyone in use, Polish letters in their place.
    f.SzukajOsobPoNazwisku(false, QString());
    // Administrator was not added here, so that row is already in the installation. Inactive Nowak
    // Ewa is listed, since being in use is a separate flag, and Ł sorts between L and N rather
    // than after Z.
    EXPECT_EQ(lista(), (QStringList{"Administrator", "Kowalski Jan", "Kozak Ewa", "Lis Adam", "Łukasz Łoś", "Nowak Ewa",
                                    "Nowak Konrad", "Zając Piotr"}));
}

TEST_F(SiatkaOsobTest, ThePersonViewAndTheRenumberedDevicesEmptyGrid)
{
    osoba(QStringLiteral("0012"), 1, 9, QStringLiteral("Adamska Ewa"));
    osoba(QStringLiteral("0020"), 2, 9, QStringLiteral("Adamska Ewa"));
    osoba(QStringLiteral("0030"), 3, 9, QStringLiteral("Adamska Ewa"));
    osoba(QStringLiteral("0012"), 1, 4, QStringLiteral("Nowak Jan"));
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.Wizytowka(0).setText(QStringLiteral("karta"));
    f.OczekiwanieNaWybor = true;

    f.PokazUrzadzeniaOsoby(9);
    EXPECT_EQ(f.DGO->model()->rowCount(), 3);
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("3"));
    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Uprawnienia osoby w systemie."));
    EXPECT_EQ(f.Widok, WidokOsob::Osoby(9));
    EXPECT_EQ(f.BiezacaKwerenda, WidokOsob::Urzadzenia(QStringLiteral("0012"))) << "the last device view kept";
    EXPECT_EQ(f.Wizytowka(0).text(), QStringLiteral("karta")) << "the card keeps what it shows";
    EXPECT_FALSE(f.OczekiwanieNaWybor);

    // The device renumbered while its persons are shown: they move, the
    // grid (still on the old number) is empty.
    f.PokazOsobyUrzadzenia(QStringLiteral("0012"));
    ASSERT_TRUE(PrzeniesOsobyNaNowyNumer(QStringLiteral("0012"), QStringLiteral("0015")));
    EXPECT_EQ(f.DGO->model()->rowCount(), 0);
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("0"));
    // The row moved to 0015 is marked as changed, like a typed slot. The row on 0020 keeps
    // 'odczyt', so renumbering one device leaves the same person's row on another alone.
    EXPECT_TRUE(pole(QStringLiteral("0015"), 4, "FL1").toBool());
    EXPECT_EQ(pole(QStringLiteral("0020"), 9, "DataUtworzenia").toString(), QStringLiteral("odczyt"));
}

}  // namespace
