// The key-position names in the device configuration window: the grid's
// cells for keys and lockers, the name editor's keys, what a name is stored
// as, and a name that can't be stored.
#include "OknoKonfiguracjiFixture.h"
#include "core/PodajTekst.h"
#include "ui/Colors.h"

#include <QLineEdit>

using namespace platform::ui;

namespace {

class NazwyStanowisk : public kavtest::OknoKonfiguracjiFixture {
protected:
    void nazwa(int p, const QString& tekst)
    {
        // Called before the window is opened, so the name is there when the grid is filled.
        reader->writeRow(QStringLiteral("0012"), p, nazwaWiersza(tekst));
    }
    // Opens the editor on the name cell of position p.
    void edytuj(FNazwyKluczy& k, int p)
    {
        // The grid has 32 rows per pair of columns, an even one for numbers and an odd one for
        // names, below a header row. Position 35 gives row 34 % 32 + 1 = 3 and column 2 * 1 + 1 =
        // 3; position 192 gives row 32, column 11.
        komorka(k, (p - 1) % 32 + 1, 2 * ((p - 1) / 32) + 1);
        k.GridKl_Click();
    }
    // Pads to the twenty characters a name is stored with. A longer text would be returned uncut.
    static QString dwadziescia(const QString& tekst) { return tekst.leftJustified(20, u' '); }
};

TEST_F(NazwyStanowisk, KeysAndLockersGetTheirCellsAndNothingElseDoes)
{
    // Ten keys take positions 1 to 10 and four lockers 17 to 20, so 11 to 16 and those from 21 on
    // are no positions of this device.
    urzadzenie({.numer = "0012", .nazwa = "Magazyn"}, 10, 4);
    nazwa(1, QStringLiteral("  Pokój 1"));
    nazwa(17, QStringLiteral("Schowek A"));
    // A name stored for a position the device doesn't have; the grid must leave it out.
    nazwa(11, QStringLiteral("Nie ma"));
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    struct Komorka {
        int p;
        QString numer, nazwa;
        VbColor kolor;
    };
    const Komorka komorki[] = {
        {1, "001", "Pokój 1", vbcolor::White}, {10, "010", "", vbcolor::White},
        {11, "", "", vbcolor::Grey},            {17, "017", "Schowek A", 0xE0E0E0},
        {20, "020", "", 0xE0E0E0},              {21, "", "", vbcolor::Grey},
    };
    for (const Komorka& c : komorki) {
        SCOPED_TRACE(c.p);
        // The positions tested are below 33, so they lie in the first pair, columns 0 and 1.
        const int r = (c.p - 1) % 32 + 1;
        EXPECT_EQ(k.GridKl->textMatrix(r, 0), c.numer);
        EXPECT_EQ(k.GridKl->textMatrix(r, 1), c.nazwa);
        EXPECT_EQ(k.GridKl->cellBackColor(r, 1), c.kolor);
    }
    EXPECT_EQ(k.GridKl->textMatrix(0, 0), PodajTekst(91));
    EXPECT_EQ(k.GridKl->textMatrix(0, 1), PodajTekst(87));
    // Cells are counted row by row with twelve columns each, so row 2, column 3 is 27.
    EXPECT_EQ(k.PoleGridu(2, 3), 2 * 12 + 3);

    edytuj(k, 11);
    EXPECT_TRUE(k.TXT->isHidden()) << "no position of the device";
    komorka(k, 1, 0);
    k.GridKl_Click();
    EXPECT_TRUE(k.TXT->isHidden()) << "a number cell";

    // Another device's zone colours go with the next fill.
    k.GridKl->setCellBackColor(15, 0, vbcolor::Green);
    // With no keys and no lockers the former cells become unused: the green set by hand turns grey
    // and the name of position 1 disappears.
    k.DaneKluczyWGridzie(QStringLiteral("0012"), 0, 0);
    EXPECT_EQ(k.GridKl->cellBackColor(15, 0), vbcolor::Grey);
    EXPECT_EQ(k.GridKl->textMatrix(1, 1), QString());
}

TEST_F(NazwyStanowisk, EnterStoresAndMovesDownEscAndArrowsStoreNothing)
{
    // Forty keys, so that position 35, to the right of 3, exists for the right arrow.
    urzadzenie({.numer = "0012", .nazwa = "Magazyn"}, 40, 0);
    nazwa(2, QStringLiteral("Drugi"));
    nazwa(3, QStringLiteral("Trzeci"));
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));

    edytuj(k, 1);
    ASSERT_FALSE(k.TXT->isHidden());
    EXPECT_EQ(k.EdytowaneStanowisko, 1);
    k.TXT->setText(QStringLiteral("Pokój 12"));
    QTest::keyClick(k.TXT, Qt::Key_Return);
    // The table keeps the name padded to twenty, while the grid shows it without the blanks.
    EXPECT_EQ(nazwaWKluczach(QStringLiteral("0012"), QStringLiteral("001")), dwadziescia(QStringLiteral("Pokój 12")));
    EXPECT_EQ(k.GridKl->textMatrix(1, 1), QStringLiteral("Pokój 12"));
    EXPECT_FALSE(k.TXT->isHidden());
    EXPECT_EQ(k.EdytowaneStanowisko, 2);
    EXPECT_EQ(k.TXT->text(), QStringLiteral("Drugi"));

    // An arrow loads the name moved to; what was typed is gone.
    k.TXT->setText(QStringLiteral("porzucone"));
    QTest::keyClick(k.TXT, Qt::Key_Down);
    EXPECT_EQ(k.EdytowaneStanowisko, 3);
    EXPECT_EQ(k.TXT->text(), QStringLiteral("Trzeci"));
    EXPECT_EQ(nazwaWKluczach(QStringLiteral("0012"), QStringLiteral("002")).trimmed(), QStringLiteral("Drugi"));
    // A step sideways is 32 positions: 3 to 35 and back. The second left arrow starts in the first
    // pair and changes nothing.
    QTest::keyClick(k.TXT, Qt::Key_Right);
    EXPECT_EQ(k.EdytowaneStanowisko, 35);
    QTest::keyClick(k.TXT, Qt::Key_Left);
    QTest::keyClick(k.TXT, Qt::Key_Left);  // pair 0: nowhere to go
    EXPECT_EQ(k.EdytowaneStanowisko, 3);
    QTest::keyClick(k.TXT, Qt::Key_Up);
    EXPECT_EQ(k.EdytowaneStanowisko, 2);

    k.TXT->setText(QStringLiteral("Nie zapisane"));
    QTest::keyClick(k.TXT, Qt::Key_Escape);
    EXPECT_TRUE(k.TXT->isHidden());
    EXPECT_EQ(k.GridKl->textMatrix(2, 1), QStringLiteral("Drugi"));
    EXPECT_EQ(nazwaWKluczach(QStringLiteral("0012"), QStringLiteral("002")).trimmed(), QStringLiteral("Drugi"));
}

TEST_F(NazwyStanowisk, TheLastRowClosesTheEditorAndAnArrowOffTheDeviceStaysPut)
{
    urzadzenie({.numer = "0012", .nazwa = "Magazyn"}, 192, 0);
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    // The bottom of the first and of the last pair. Enter saves but doesn't go on to the top of
    // the next pair, not even from 32, where position 33 exists.
    for (const int p : {32, 192}) {
        SCOPED_TRACE(p);
        edytuj(k, p);
        k.TXT->setText(QStringLiteral("Ostatni"));
        k.TXT_KeyDown(13, 0);
        EXPECT_TRUE(k.TXT->isHidden());
        EXPECT_EQ(k.GridKl->row(), 32);
        EXPECT_EQ(nazwaWKluczach(QStringLiteral("0012"), QStringLiteral("%1").arg(p, 3, 10, QLatin1Char('0'))),
                  dwadziescia(QStringLiteral("Ostatni")));
    }
    // Position 180 is row 20 of the sixth pair, since 179 is 5 * 32 + 19.
    edytuj(k, 180);
    k.TXT_KeyDown(39, 0);  // column 11: no pair to the right
    EXPECT_EQ(k.EdytowaneStanowisko, 180);

    // 10 keys: the down arrow from position 10 finds no position and stays.
    k.DaneKluczyWGridzie(QStringLiteral("0012"), 10, 0);
    edytuj(k, 10);
    k.TXT->setText(QStringLiteral("wpisane"));
    k.TXT_KeyDown(40, 0);
    EXPECT_EQ(k.GridKl->row(), 10);
    // An arrow that can't move keeps the typed text, where one that moves drops it, so the Enter
    // below can still save it.
    EXPECT_EQ(k.TXT->text(), QStringLiteral("wpisane"));
    k.TXT_KeyDown(13, 0);
    EXPECT_EQ(nazwaWKluczach(QStringLiteral("0012"), QStringLiteral("010")), dwadziescia(QStringLiteral("wpisane")));
    EXPECT_EQ(k.GridKl->textMatrix(10, 1), QStringLiteral("wpisane"));
    // The cell under the last key stays empty: the text must not be carried into a row without a
    // position.
    EXPECT_EQ(k.GridKl->textMatrix(11, 1), QString());
}

TEST_F(NazwyStanowisk, NamesAreCutToTwentyAndAnEmptyNameIsTwentyBlanks)
{
    urzadzenie({.numer = "0012", .nazwa = "Magazyn"}, 16, 0);
    nazwa(5, QStringLiteral("Stara"));
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    edytuj(k, 4);
    k.TXT->clear();
    // 25 letters are typed; the last five, u to y, are not taken.
    QTest::keyClicks(k.TXT, QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    EXPECT_EQ(k.TXT->text(), QStringLiteral("abcdefghijklmnopqrst"));
    k.TXT_KeyDown(13, 0);
    EXPECT_EQ(nazwaWKluczach(QStringLiteral("0012"), QStringLiteral("004")), QStringLiteral("abcdefghijklmnopqrst"));

    // Enter has moved the editor to position 5, whose name is Stara, so this empties an existing
    // name.
    k.TXT->clear();
    k.TXT_KeyDown(13, 0);
    EXPECT_EQ(nazwaWKluczach(QStringLiteral("0012"), QStringLiteral("005")), QString(20, u' '));
    EXPECT_EQ(k.GridKl->textMatrix(5, 1), QString());
}

TEST_F(NazwyStanowisk, ANameThatCantBeStoredIsReportedAndTheCellKeepsItsName)
{
    urzadzenie({.numer = "0012", .nazwa = "Magazyn"}, 16, 0);
    nazwa(7, QStringLiteral("Stara"));
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    // Refuses the update for position 7 alone, so the failure is tied to the name edited here.
    installation->klucze()->execute(QStringLiteral(
        "CREATE TRIGGER odmowa BEFORE UPDATE ON klucze WHEN NEW.NRST = '007' BEGIN SELECT RAISE(ABORT, 'nazwa odrzucona'); END"));
    edytuj(k, 7);
    k.TXT->setText(QStringLiteral("Nowa"));
    // The message is text 966 with the three-digit position added.
    dialogs->expectMessage(MsgResult::OK, PodajTekst(966) + QStringLiteral("007"));
    k.TXT_KeyDown(13, 0);
    dialogs->verify();
    EXPECT_EQ(k.GridKl->textMatrix(7, 1), QStringLiteral("Stara"));
    EXPECT_EQ(nazwaWKluczach(QStringLiteral("0012"), QStringLiteral("007")).trimmed(), QStringLiteral("Stara"));
    // The editor moves down just as after a successful save, while Stara stays in both the grid
    // and the table.
    EXPECT_EQ(k.EdytowaneStanowisko, 8) << "the editor goes on";
}

}  // namespace
