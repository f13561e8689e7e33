// The key list window: the fill and its layout, a position's persons, a
// zone's keys and persons, the removal of one right, the take-out
// statistics, the rights export, the window's own device, and the Ctrl
// deletion of a key row.
#include "rights/OknoDostepuDoKluczaFixture.h"

#include "files/AnsiText.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/Label.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// Builds a person's line as the list shows it: the number padded to 5 characters, a full stop and
// a blank, the name padded to 30, then the slots. The slots of a short name therefore start at
// character 37, counted from zero. leftJustified doesn't cut, so a name over 30 characters would
// push them right.
QString Linia(long id, const QString& nazwisko, const QString& sloty)
{
    return QString::number(id).leftJustified(5) + QStringLiteral(". ") + nazwisko.leftJustified(30) + sloty;
}
// Seven empty slots, four characters apiece, to follow one code. A line with two codes takes
// Puste7.mid(4), which drops one empty slot and keeps the total at eight.
const QString Puste7 = QStringLiteral(",   ,   ,   ,   ,   ,   ,   ");

// Adds to the base fixture a set of persons who reach position 5 in different ways, a temporary
// directory for exports and a writer of event rows. The expected lists in the tests below depend
// on these persons, so a change to one of them shows up in several tests.
class OknoDostepuDoKluczaTest : public OknoDostepuDoKluczaFixture {
protected:
    // The persons cover the ways to position 5: its own code (Adamski), zone 3 through 203
    // (Bielski), and 200 (Cieślak). The last two rows must stay out of the lists for device 0012.
    void SetUp() override
    {
        OknoDostepuDoKluczaFixture::SetUp();
        osoba(Numer, 1, QStringLiteral("Adamski Jan"), {QStringLiteral("005")});
        osoba(Numer, 2, QStringLiteral("Bielski Piotr"), {QStringLiteral("203")});
        osoba(Numer, 3, QStringLiteral("Cieślak Anna"), {QStringLiteral("200")});
        // The order of the two codes matters. 203 gives positions 3 and 5, and the 005 after it
        // takes position 5 back, so Dudek is expected under key 003 but not under 005.
        osoba(Numer, 4, QStringLiteral("Dudek Ewa"), {QStringLiteral("203"), QStringLiteral("005")});
        // An unpadded code and a gap between codes: the list must still find position 5 and show
        // the slots as "005,   ,007", with the gap left in place.
        osoba(Numer, 5, QStringLiteral("Ejsmont Olga"), {QStringLiteral("5"), QStringLiteral(" "),
                                                         QStringLiteral("007")});
        // The last argument marks the row as removed. Its 005 would otherwise put this person in
        // the list of position 5.
        osoba(Numer, 6, QStringLiteral("Usunięty"), {QStringLiteral("005")}, true);
        osoba(QStringLiteral("0013"), 7, QStringLiteral("Inny Depozytor"), {QStringLiteral("005")});
    }

    QString plik(const QString& nazwa) const { return katalog.filePath(nazwa); }
    // Opens the file without text translation, so the \r\n line ends reach the test unchanged. A
    // file that can't be opened gives an empty string, which then fails the comparison of its
    // text.
    static QString zawartosc(const QString& sciezka)
    {
        QFile f(sciezka);
        return f.open(QIODevice::ReadOnly) ? platform::files::decodeAnsi(f.readAll()) : QString();
    }

    // The position is passed as text, not as a number, so that a test can store "5" and "005" as
    // two different values.
    void zdarzenie(const QDateTime& kiedy, const QString& numer, const QString& stanowisko, int kod)
    {
        installation->zdarzenia()->execute(
            QStringLiteral("INSERT INTO Dane (Data, IdTerm, Stanowisko, KodZd, Typ) VALUES (?, ?, ?, ?, 'KAV')"),
            {kiedy, numer, stanowisko, kod});
    }

    // Created anew with the fixture object of each test and deleted with it, so a directory
    // listing shows just the files the running test produced.
    QTemporaryDir katalog;
};

// Reads the freshly filled window: caption, header, the five rows with their dates and colours,
// the zone labels, and then the positions of the controls after a resize.
TEST_F(OknoDostepuDoKluczaTest, TheFillListsTheKeysAndLockersInTheirStates)
{
    FDostepDoKlucza& w = wypelnione();

    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wykaz kluczy z urządzenia 0012 - Magazyn"));
    EXPECT_EQ(w.GridKl->textMatrix(0, 0) + u'|' + w.GridKl->textMatrix(0, 1) + u'|' + w.GridKl->textMatrix(0, 2),
              QStringLiteral("ST|Nazwa stanowiska|Data/Godzina zdarzenia"));
    // 041 lies between the keys and the lockers, 057 after them, 202 is a data row.
    EXPECT_EQ(kolumna(w, 0), (QStringList{"003", "005", "012", "050", "052"}));
    // The name is padded to 20 characters in the cell itself, and the export repeats that padding.
    EXPECT_EQ(kolumna(w, 1)[0], QStringLiteral("Kasa").leftJustified(20));
    // One cell per state: date with time, date alone, nothing, and a word pushed right by 18
    // blanks for the switched-off locker 052.
    EXPECT_EQ(kolumna(w, 2), (QStringList{"24-07-01 08:00", "24-07-02 09:30", "24-07-03", "",
                                          QString(18, u' ') + QStringLiteral("WYŁĄCZONE")}));
    // One colour per data row, in grid order. The values have red in the lowest byte, so
    // 0x000000FF is red and 0x000080FF orange.
    const platform::ui::VbColor kolory[] = {0x00C0FFC0, 0x000080FF, platform::ui::vbcolor::ButtonFace, 0x000000FF,
                                            0x00C0C0C0};
    // Row 0 is the header, so data row r is compared with kolory[r - 1].
    for (int r = 1; r < w.GridKl->rows(); ++r)
        EXPECT_EQ(w.GridKl->cellBackColor(r, 0), kolory[r - 1]) << r;
    EXPECT_EQ(w.GridKl->cols(), 3);
    // Sizes are compared within 15 twips, one pixel at 96 dpi, because converting twips to whole
    // pixels and back rounds.
    EXPECT_NEAR(w.GridKl->colWidth(1), 2000, 15);

    // Zones 3 and 4 are defined: their labels alone show.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(w.STR(i).isVisible(), i == 1 || i == 2) << i;
    // The label index runs two behind the zone number: STR(1) stands for zone 3 and shows its code
    // 203, STR(2) for zone 4.
    EXPECT_EQ(w.STR(1).text(), QStringLiteral("203"));
    EXPECT_FALSE(w.UsunKlucz->isVisible());
    EXPECT_FALSE(w.Bar->isVisible());

    // The resize layout.
    const int szerokosc = platform::ui::widthTwips(&w);
    // Changes the height alone. At 8000 twips the grid should be 6550 high and the list of persons
    // 6500, and the buttons and zone labels move below the grid.
    platform::ui::resizeTwips(&w, szerokosc, 8000);
    EXPECT_NEAR(platform::ui::heightTwips(w.GridKl), 8000 - 1450, 15);
    EXPECT_NEAR(platform::ui::heightTwips(w.ListaOsob), 8000 - 1500, 15);
    // The lower edge of the grid plus a gap of 20 twips, computed from the grid's real geometry so
    // that the rounding of its height is already included.
    const int podSiatka = platform::ui::topTwips(w.GridKl) + platform::ui::heightTwips(w.GridKl) + 20;
    EXPECT_NEAR(platform::ui::topTwips(&w.ComKlucz(0)), podSiatka, 15);
    EXPECT_NEAR(platform::ui::topTwips(&w.ComKlucz(1)), podSiatka, 15);
    EXPECT_GT(platform::ui::topTwips(&w.STR(1)), podSiatka);
}

// A panel, a device without key rows in its ranges, or no device: the
// window neither changes nor shows.
TEST_F(OknoDostepuDoKluczaTest, PanelsAndDevicesWithoutKeyRowsAreNotShown)
{
    // Gives 0013 a row in the key table whose position, 20, lies outside the device's ranges. The
    // row exists, yet the fill must find nothing to show.
    klucz(QStringLiteral("0013"), 20, QStringLiteral("Poza kluczami"), QStringLiteral("1"), 0, QString());
    for (const char* numer : {"0020", "0013", "0099"}) {
        FDostepDoKlucza& w = wypelnione(QString::fromLatin1(numer));
        EXPECT_FALSE(w.isVisible()) << numer;
        // The window must not take the device over either: a device left behind here would become
        // the target of later actions.
        EXPECT_FALSE(w.UrzadzenieOkna()) << numer;
    }

    // The second half starts from a window already filled for 0012. It is hidden first, so that a
    // refused call which wrongly showed it would be noticed.
    FDostepDoKlucza& w = wypelnione();
    w.hide();
    for (const char* numer : {"0020", "0013"}) {
        w.DostepDoKlucza(QString::fromLatin1(numer));
        EXPECT_FALSE(w.isVisible());
        // Device, rows and caption are compared together, because a fill that gave up halfway
        // could leave the new device beside the old rows.
        EXPECT_EQ(w.UrzadzenieOkna()->Numer, Numer);
        EXPECT_EQ(kolumna(w, 0).size(), 5);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Wykaz kluczy z urządzenia 0012 - Magazyn"));
    }
}

// Follows one click on a key row to the list of persons, then a selection in that list, then a
// click on another row, which has to undo the selection.
TEST_F(OknoDostepuDoKluczaTest, APositionsPersonsInFixedPitchLines)
{
    FDostepDoKlucza& w = wypelnione();
    kliknij(w, QStringLiteral("005"));

    EXPECT_EQ(w.WybraneStanowisko, 5);
    EXPECT_TRUE(w.ListaOsob->isVisible());
    EXPECT_TRUE(w.Label2->isVisible());
    // The caption has the number without leading zeros, while the name comes with its padding to
    // 20 characters.
    EXPECT_EQ(w.Label2->text(),
              QStringLiteral("Osoby uprawnione do stanowiska nr 5 - ") + QStringLiteral("Biuro").leftJustified(20));
    // Dudek's own 005 after the zone takes the key away; the removed row
    // and another device's row don't count.
    EXPECT_EQ(linie(w), (QStringList{Linia(1, QStringLiteral("Adamski Jan"), QStringLiteral("005") + Puste7),
                                     Linia(2, QStringLiteral("Bielski Piotr"), QStringLiteral("203") + Puste7),
                                     Linia(3, QStringLiteral("Cieślak Anna"), QStringLiteral("200") + Puste7),
                                     Linia(5, QStringLiteral("Ejsmont Olga"),
                                           QStringLiteral("005,   ,007,   ,   ,   ,   ,   "))}));
    // The columns of the list are made with blanks, so they line up just in a fixed-pitch font.
    // QFontInfo tells which font is really used, not which one was asked for.
    EXPECT_TRUE(QFontInfo(w.ListaOsob->font()).fixedPitch());
    EXPECT_EQ(QFontInfo(w.ListaOsob->font()).pointSize(), 8);
    EXPECT_NEAR(platform::ui::widthTwips(w.ListaOsob), 10000, 15);
    // The list must begin to the right of the grid, and the window must be wide enough to hold it;
    // otherwise part of the lines would be cut off.
    EXPECT_GE(platform::ui::leftTwips(w.ListaOsob),
              platform::ui::leftTwips(w.GridKl) + platform::ui::widthTwips(w.GridKl));
    EXPECT_GE(platform::ui::widthTwips(&w),
              platform::ui::leftTwips(w.ListaOsob) + platform::ui::widthTwips(w.ListaOsob));
    EXPECT_FALSE(w.UsunKlucz->isVisible());

    wybierz(w, 2);
    // The removal button needs a selected person. It appears with the selection and is hidden
    // again once another position is clicked.
    EXPECT_TRUE(w.UsunKlucz->isVisible());
    EXPECT_EQ(w.IdOsobyWybranej, 2);

    // A locker outside every zone: "200" and its own code only.
    kliknij(w, QStringLiteral("052"));
    EXPECT_EQ(linie(w), QStringList{Linia(3, QStringLiteral("Cieślak Anna"), QStringLiteral("200") + Puste7)});
    EXPECT_FALSE(w.UsunKlucz->isVisible());
}

TEST_F(OknoDostepuDoKluczaTest, AZonesKeysAndThePersonsHoldingItsCode)
{
    // The reverse of Dudek's order: his own code first, then the zone. Fik therefore holds
    // position 5 as well as the zone, and the slots are shown in their stored order.
    osoba(Numer, 8, QStringLiteral("Fik Adam"), {QStringLiteral("005"), QStringLiteral("203")});
    FDostepDoKlucza& w = wypelnione();
    QTest::mouseClick(&w.STR(1), Qt::LeftButton);

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wykaz kluczy ze strefy 203 w KAV nr 0012."));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Osoby uprawnione do strefy nr 203."));
    // 041 lies in the gap: no row.
    EXPECT_EQ(kolumna(w, 0), (QStringList{"003", "005", "050"}));
    // The rows keep the colours they had in the full list, although locker 050 has moved up from
    // row 4 to row 3.
    EXPECT_EQ(w.GridKl->cellBackColor(1, 0), platform::ui::VbColor(0x00C0FFC0));
    EXPECT_EQ(w.GridKl->cellBackColor(2, 0), platform::ui::VbColor(0x000080FF));
    EXPECT_EQ(w.GridKl->cellBackColor(3, 0), platform::ui::VbColor(0x000000FF));
    EXPECT_TRUE(w.GridKl->isVisible());
    // Only the zone code itself counts: not "200", not position 5 alone.
    EXPECT_EQ(linie(w), (QStringList{Linia(2, QStringLiteral("Bielski Piotr"), QStringLiteral("203") + Puste7),
                                     Linia(4, QStringLiteral("Dudek Ewa"), QStringLiteral("203,005") + Puste7.mid(4)),
                                     Linia(8, QStringLiteral("Fik Adam"), QStringLiteral("005,203") + Puste7.mid(4))}));

    // Zone 4's only position has no key row: the grid is emptied, not left
    // with zone 3's keys.
    QTest::mouseClick(&w.STR(2), Qt::LeftButton);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wykaz kluczy ze strefy 204 w KAV nr 0012."));
    // One row is the header alone.
    EXPECT_EQ(w.GridKl->rows(), 1);
    EXPECT_TRUE(linie(w).isEmpty());
}

TEST_F(OknoDostepuDoKluczaTest, AZoneOnADeviceWithoutKeyRowsEmptiesTheGrid)
{
    FDostepDoKlucza& w = wypelnione();
    // The rows are deleted after the fill, so the window still shows its zone labels while the key
    // table has nothing left for this device.
    installation->klucze()->execute(QStringLiteral("DELETE FROM klucze WHERE NumerUrzadzenia = ?"), {Numer});
    QTest::mouseClick(&w.STR(1), Qt::LeftButton);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wykaz kluczy ze strefy 203 w KAV nr 0012."));
    EXPECT_EQ(w.GridKl->rows(), 1);
    // The header has to survive the emptying, since the next fill relies on the same columns.
    EXPECT_EQ(w.GridKl->textMatrix(0, 1), QStringLiteral("Nazwa stanowiska"));
    EXPECT_EQ(linie(w).size(), 2);  // the persons holding 203 still
}

// Removes position 5 from two persons who keep it through zone 3. Deleting their own code isn't
// enough there: a 005 after the zone code is what takes the position away.
TEST_F(OknoDostepuDoKluczaTest, RemovingARight)
{
    osoba(Numer, 8, QStringLiteral("Fik Adam"), {QStringLiteral("005"), QStringLiteral("203")});
    FDostepDoKlucza& w = wypelnione();
    kliknij(w, QStringLiteral("005"));
    ASSERT_TRUE(linie(w).join(u'\n').contains(QStringLiteral("Fik Adam")));

    // Zone 3 still gives position 5: its own code goes after the zone.
    wybierz(w, 8);
    w.UsunKlucz->click();
    // Traced: "005, 203" loses its own 005, which leaves 203. Zone 3 still gives position 5, so
    // 005 is written again behind it and the slots become "203, 005".
    EXPECT_EQ(sloty(Numer, 8), (QStringList{"203", "005", " ", " ", " ", " ", " ", " "}));
    // The row is marked as changed, and the shared flag checked below announces that changes to
    // persons are waiting to be sent.
    EXPECT_TRUE(pole(Numer, 8, QStringLiteral("FL1")).toBool());
    EXPECT_EQ(pole(Numer, 8, QStringLiteral("DataUtworzenia")).toString(), QStringLiteral("odczyt"));
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_FALSE(linie(w).join(u'\n').contains(QStringLiteral("Fik Adam")));
    EXPECT_TRUE(w.UsunKlucz->isVisible());

    // Only through zone 3: the position's code after it.
    zmianyDoWyslania().ZmianyOsobDoWyslania = false;
    // The flag was lowered just before, so the value checked after this click can come from the
    // second removal alone.
    wybierz(w, 2);
    w.UsunKlucz->click();
    EXPECT_EQ(sloty(Numer, 2), (QStringList{"203", "005", " ", " ", " ", " ", " ", " "}));
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);

    // Clicks the key again to build the list anew. Both persons must be missing from it because of
    // their stored slots, not just because their lines were taken out of the list.
    kliknij(w, QStringLiteral("005"));
    EXPECT_FALSE(linie(w).join(u'\n').contains(QStringLiteral("Fik Adam")));
    EXPECT_FALSE(linie(w).join(u'\n').contains(QStringLiteral("Bielski")));
    // Person 7 has the same code on device 0013, which shows that the update is limited to the
    // window's device.
    EXPECT_EQ(sloty(QStringLiteral("0013"), 7)[0], QStringLiteral("005"));
    // A removal that succeeds asks and reports nothing.
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// No slot left for the position's code, a device that became a panel, an
// update the database refuses: the line stays, nothing is flagged.
TEST_F(OknoDostepuDoKluczaTest, ARemovalRefusedOrFailedKeepsTheLine)
{
    // Eight codes in eight slots, with 203 giving position 5. Taking the position away needs a 005
    // behind the zone, and no slot is free for it.
    const QStringList pelne{"203", "001", "002", "004", "006", "007", "008", "009"};
    osoba(Numer, 9, QStringLiteral("Pełny"), pelne);
    FDostepDoKlucza& w = wypelnione();
    kliknij(w, QStringLiteral("005"));
    wybierz(w, 9);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Wszystkie pola ST1-ST8 są zajęte. Uprawnienia nie zmieniono."));
    w.UsunKlucz->click();
    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(sloty(Numer, 9), pelne);
    EXPECT_FALSE(pole(Numer, 9, QStringLiteral("FL1")).toBool());
    EXPECT_TRUE(linie(w).join(u'\n').contains(QStringLiteral("Pełny")));
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);

    // The trigger aborts updates of the persons' table, so the failure comes from the database
    // itself. Its text must reach the user in the message.
    installation->terminale()->execute(
        QStringLiteral("CREATE TRIGGER blokada BEFORE UPDATE ON OsobyWTerminalu BEGIN SELECT RAISE(ABORT, "
                       "'wiersz zablokowany'); END"));
    // Adamski has a free slot and no zone, so nothing but the trigger can stop this removal.
    wybierz(w, 1);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("wiersz zablokowany"));
    w.UsunKlucz->click();
    EXPECT_TRUE(dialogs->verify());
    EXPECT_TRUE(linie(w).join(u'\n').contains(QStringLiteral("Adamski")));
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    // The trigger goes before the third case; otherwise it could not be told which of the two
    // causes had refused the change.
    installation->terminale()->execute(QStringLiteral("DROP TRIGGER blokada"));

    // The type changes in the database while the window is open. The refusal shows that the
    // removal goes by the present type, not by the one found at the fill.
    installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET Idtypu = 2, Typ = 'TROM' WHERE Numer = ?"),
                                       {Numer});
    wybierz(w, 1);
    dialogs->expectMessage(MsgResult::OK,
                           QStringLiteral("Dostęp do stanowisk nie dotyczy TROM.\rProszę zmienić urządzenie na KAV."));
    w.UsunKlucz->click();
    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(sloty(Numer, 1)[0], QStringLiteral("005"));
    EXPECT_TRUE(linie(w).join(u'\n').contains(QStringLiteral("Adamski")));
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
}

// The events surround both ends of the period and differ from a counted one in a single property
// each. The expected counts assume that today is 2024-07-15.
TEST_F(OknoDostepuDoKluczaTest, TheTakeOutStatistics)
{
    const QString Stanowisko5 = QStringLiteral("5");
    zdarzenie(QDateTime(QDate(2024, 6, 14), QTime(23, 59, 59)), Numer, Stanowisko5, 102);  // before the start
    zdarzenie(QDateTime(QDate(2024, 6, 15), QTime(0, 0)), Numer, Stanowisko5, 102);
    // Code 103 counts as a take-out just as 102 does; the 101 further down does not.
    zdarzenie(QDateTime(QDate(2024, 7, 1), QTime(10, 0)), Numer, Stanowisko5, 103);
    zdarzenie(QDateTime(QDate(2024, 7, 16), QTime(0, 0)), Numer, Stanowisko5, 102);        // tomorrow's midnight
    zdarzenie(QDateTime(QDate(2024, 7, 16), QTime(0, 0, 1)), Numer, Stanowisko5, 102);     // after it
    zdarzenie(QDateTime(QDate(2024, 7, 1), QTime(10, 0)), Numer, Stanowisko5, 101);        // no take-out
    zdarzenie(QDateTime(QDate(2024, 7, 1), QTime(10, 0)), QStringLiteral("0013"), Stanowisko5, 102);
    // Same position in the three-digit form. Events are matched by the text "5", so this row must
    // not raise the count.
    zdarzenie(QDateTime(QDate(2024, 7, 1), QTime(10, 0)), Numer, QStringLiteral("005"), 102);
    zdarzenie(QDateTime(QDate(2024, 7, 15), QTime(9, 0)), Numer, QStringLiteral("3"), 102);
    FDostepDoKlucza& w = wypelnione();

    // A number of days that is zero, negative or no number ends the action before the grid is
    // touched: the fourth column must not appear.
    for (const char* zla : {"0", "abc", "", "-3"}) {
        dialogs->expectInput(QString::fromLatin1(zla), QStringLiteral("Z ilu dni sprawdzić pobrania?"));
        w.ComKlucz(0).click();
        EXPECT_EQ(w.GridKl->cols(), 3) << zla;
    }
    // Confirms that the question was really asked four times; without it, a click that did nothing
    // would pass the loop too.
    EXPECT_TRUE(dialogs->verify());
    const kavtest::DialogCall pytanie = dialogs->calls().last();
    EXPECT_EQ(pytanie.title, QStringLiteral("Statystyka pobrań"));
    EXPECT_EQ(pytanie.defaultText, QStringLiteral("180"));

    dialogs->expectInput(QStringLiteral("30"));
    w.ComKlucz(0).click();
    EXPECT_EQ(w.GridKl->cols(), 4);
    EXPECT_EQ(w.GridKl->textMatrix(0, 3), QStringLiteral("Pobrania"));
    // 30 days back from 07-15 is 06-15. Position 5 has 06-15 00:00, 07-01 with code 103 and 07-16
    // 00:00, so 3; position 3 has its one event of 07-15. Keys without events get "0", not an
    // empty cell.
    EXPECT_EQ(kolumna(w, 3), (QStringList{"1", "3", "0", "0", "0"}));
    EXPECT_NEAR(w.GridKl->colWidth(2), 4100, 15);
    EXPECT_FALSE(w.Bar->isVisible());
    // The start date itself belongs to the period: the event at its midnight is one of the three.
    EXPECT_EQ(w.StatystykaPobran(5, QDate(2024, 6, 15)), 3);

    // A second run over one day starts at 07-14 and leaves position 5 just the event at midnight
    // of 07-16. The counts replace the old ones instead of being added to them.
    dialogs->expectInput(QStringLiteral("1"));
    w.ComKlucz(0).click();
    EXPECT_EQ(kolumna(w, 3), (QStringList{"1", "1", "0", "0", "0"}));
}

// The statistics run first, so the export has to carry the fourth column along. It writes every
// key row followed by the persons entitled to it.
TEST_F(OknoDostepuDoKluczaTest, TheRightsExportAfterTheStatistics)
{
    FDostepDoKlucza& w = wypelnione();
    dialogs->expectInput(QStringLiteral("30"));
    w.ComKlucz(0).click();

    const QString cel = plik(QStringLiteral("uprawnienia.csv"));
    dialogs->expectSaveFile(cel);
    w.ComKlucz(1).click();
    EXPECT_TRUE(dialogs->verify());
    const QString tekst = zawartosc(cel);
    const QStringList linieTekstu = tekst.split(QStringLiteral("\r\n"));
    // The checks below index the first lines directly, so a shorter file must stop the test here.
    ASSERT_GT(linieTekstu.size(), 4);
    // The date follows the device name with no blank between them and its form is left open. The
    // seconds are open too, as the time may run on during the test.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Uprawnienia do stanowisk w depozytorze nr 0012 Magazyn\\S+ "
                                                  "12:00:\\d\\d$"))
                    .match(linieTekstu[0])
                    .hasMatch())
        << linieTekstu[0].toStdString();
    EXPECT_EQ(linieTekstu[1], QString());
    EXPECT_EQ(linieTekstu[2], QStringLiteral("ST;Nazwa stanowiska;Data/Godzina zdarzenia;Pobrania;"));
    // Four separators move a person's line past the four grid columns, so the slots start in
    // columns of their own beside the key rows.
    const auto osobaWPliku = [](long id, const QString& nazwisko, const QString& sloty) {
        return QStringLiteral(";;;;") + QString::number(id).leftJustified(5) + QStringLiteral(". ") +
               nazwisko.leftJustified(30) + sloty;
    };
    // As in the list, an empty slot is a separator and three blanks. mid(4) leaves six of the
    // seven for a line with two codes, mid(8) five for Ejsmont's three slots.
    const QString puste = QStringLiteral(";   ;   ;   ;   ;   ;   ;   ");
    // Dudek stands under 003 and is missing under 005, as in the window. The name of 012 contains
    // the separator and is therefore quoted, padding included.
    const QStringList oczekiwane{
        QStringLiteral("003;Kasa                ;24-07-01 08:00;0;"),
        osobaWPliku(2, QStringLiteral("Bielski Piotr"), QStringLiteral(";203") + puste),
        osobaWPliku(3, QStringLiteral("Cieślak Anna"), QStringLiteral(";200") + puste),
        osobaWPliku(4, QStringLiteral("Dudek Ewa"), QStringLiteral(";203;005") + puste.mid(4)),
        QStringLiteral("005;Biuro               ;24-07-02 09:30;0;"),
        osobaWPliku(1, QStringLiteral("Adamski Jan"), QStringLiteral(";005") + puste),
        osobaWPliku(2, QStringLiteral("Bielski Piotr"), QStringLiteral(";203") + puste),
        osobaWPliku(3, QStringLiteral("Cieślak Anna"), QStringLiteral(";200") + puste),
        osobaWPliku(5, QStringLiteral("Ejsmont Olga"), QStringLiteral(";005;   ;007") + puste.mid(8)),
        QStringLiteral("012;\"Archiwum; pok. 2    \";24-07-03;0;"),
        osobaWPliku(3, QStringLiteral("Cieślak Anna"), QStringLiteral(";200") + puste),
    };
    // Skips title, blank line and header, and compares as many lines as are expected; the locker
    // rows after them are not compared.
    EXPECT_EQ(linieTekstu.mid(3, oczekiwane.size()), oczekiwane);
    EXPECT_TRUE(tekst.endsWith(QStringLiteral("\r\n")));
    // No line feed may stand without a carriage return before it. Splitting by \r\n alone would
    // not reveal such a mixed ending.
    EXPECT_FALSE(tekst.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    EXPECT_FALSE(w.Bar->isVisible());

    // Cancel writes nothing.
    const QString drugi = plik(QStringLiteral("anulowany.csv"));
    // An empty optional is the scripted answer for a cancelled file dialog.
    dialogs->expectSaveFile(std::nullopt);
    w.ComKlucz(1).click();
    EXPECT_TRUE(dialogs->verify());
    EXPECT_FALSE(QFile::exists(drugi));
    // Lists the whole directory, so a file written under an unexpected name would be found as
    // well.
    EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files), QStringList{QStringLiteral("uprawnienia.csv")});
}

// The device window moved to a panel: the window keeps its depository, and
// every action stays with it.
TEST_F(OknoDostepuDoKluczaTest, TheWindowKeepsItsDeviceWhenTheCurrentOneChanges)
{
    // The same person number and code exist on the panel. If the removal went to the current
    // device instead of the window's own, this row would lose its 005.
    osoba(QStringLiteral("0020"), 1, QStringLiteral("Adamski Jan"), {QStringLiteral("005")});
    FTerminale& f = pokaz(Numer);
    // Opens the key list from the device window, as a user does, so that the current device and
    // the window's device start out equal.
    f.PokazListeNazw->click();
    FDostepDoKlucza& w = platform::ui::form<FDostepDoKlucza>();
    ASSERT_TRUE(w.isVisible());
    pokaz(QStringLiteral("0020"));
    // A precondition of the test: without this change of the current device the checks below would
    // prove nothing.
    ASSERT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0020"));

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wykaz kluczy z urządzenia 0012 - Magazyn"));
    EXPECT_TRUE(w.STR(1).isVisible());
    kliknij(w, QStringLiteral("005"));
    EXPECT_EQ(linie(w).size(), 4);
    wybierz(w, 1);
    w.UsunKlucz->click();
    // Adamski has no zone code, so his slot is just emptied to a blank and no 005 is added.
    EXPECT_EQ(sloty(Numer, 1)[0], QStringLiteral(" "));
    EXPECT_EQ(sloty(QStringLiteral("0020"), 1)[0], QStringLiteral("005"));

    const QString cel = plik(QStringLiteral("uprawnienia.csv"));
    dialogs->expectSaveFile(cel);
    w.ComKlucz(1).click();
    EXPECT_TRUE(zawartosc(cel).startsWith(QStringLiteral("Uprawnienia do stanowisk w depozytorze nr 0012 Magazyn")));

    kliknij(w, QStringLiteral("012"));
    // A part of the text is enough for a scripted message; here it is the part that names the
    // device.
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("urządzenia 0012?"));
    kliknij(w, QStringLiteral("012"), Qt::ControlModifier);
    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(kolumna(w, 0), (QStringList{"003", "005", "050", "052"}));
}

TEST_F(OknoDostepuDoKluczaTest, CtrlAndTheLeftButtonDeleteAKeyRowAfterAsking)
{
    // Position 12 exists on a second device, so a deletion by position number alone would also
    // remove this row.
    klucz(QStringLiteral("0020"), 12, QStringLiteral("Drzwi"), QStringLiteral("1"), 0, QString());
    FDostepDoKlucza& w = wypelnione();
    // Counts the stored rows, because a row gone from the grid may still be in the database.
    const auto wierszy012 = [this](const QString& numer) {
        return installation->klucze()
            ->scalar(QStringLiteral("SELECT count(*) FROM klucze WHERE NumerUrzadzenia = ? AND NRST = '012'"),
                     {numer})
            .toInt();
    };

    // Other buttons and other keys with Ctrl do nothing.
    kliknij(w, QStringLiteral("012"), Qt::ControlModifier, Qt::RightButton);
    kliknij(w, QStringLiteral("012"), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(dialogs->calls().isEmpty());

    dialogs->expectMessage(MsgResult::No,
                           QStringLiteral("Czy na pewno usunąć stanowisko nr 012 z wykazu kluczy urządzenia 0012?"));
    kliknij(w, QStringLiteral("012"), Qt::ControlModifier);
    EXPECT_TRUE(dialogs->verify());
    // After No, both the stored row and the grid row must still be there.
    EXPECT_EQ(wierszy012(Numer), 1);
    EXPECT_EQ(kolumna(w, 0).size(), 5);

    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("stanowisko nr 012"));
    kliknij(w, QStringLiteral("012"), Qt::ControlModifier);
    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().buttons, platform::ui::MsgButtons::YesNo);
    EXPECT_EQ(wierszy012(Numer), 0);
    EXPECT_EQ(wierszy012(QStringLiteral("0020")), 1);
    EXPECT_EQ(kolumna(w, 0), (QStringList{"003", "005", "050", "052"}));
    // The deleted key was in row 3, and the current row stays 3, now holding 050 which moved up.
    EXPECT_EQ(w.GridKl->row(), 3);
}

TEST_F(OknoDostepuDoKluczaTest, DeletingTheLastKeyRowLeavesNoRowShown)
{
    // Ten keys put position 7 within the device's key range; otherwise the fill would refuse the
    // device and show no row.
    installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET IloscKluczy = 10 WHERE Numer = '0013'"));
    klucz(QStringLiteral("0013"), 7, QStringLiteral("Jedyny"), QStringLiteral("1"), 0, QString());
    FDostepDoKlucza& w = wypelnione(QStringLiteral("0013"));
    ASSERT_EQ(kolumna(w, 0), QStringList{"007"});

    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("stanowisko nr 007"));
    kliknij(w, QStringLiteral("007"), Qt::ControlModifier);
    EXPECT_TRUE(dialogs->verify());
    // With its last row gone the window can't simply be refilled like a device that has keys: the
    // refused fill would leave 007 standing in the grid.
    EXPECT_TRUE(kolumna(w, 0).isEmpty());
}

}  // namespace
}  // namespace kavtest
