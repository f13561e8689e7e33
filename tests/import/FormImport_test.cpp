// The import window: opening a source by its extension, the cancelled
// dialogs, the listings of both layouts, a layout the source doesn't have,
// the log list (wholly inside the window on any screen), the range fill and
// the migration.
#include "import/ImportFixture.h"

#include "persons/FOsoby.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// Works the import window on source databases built by the fixture and on the test installation's
// persons. The commands go in by number through Komenda_Click: 0 opens a source, 1 lists it, 3
// copies, 4 fills a range of ids and 5 migrates. Dialog answers are queued before the command that
// asks for them, and results are read from the log list, the persons table or the source file
// itself. okno() hands back the same loaded window, so the open source and the log carry over from
// one command to the next until zamknij() unloads it.
class OknoImportu : public ImportFixture {
protected:
    // The window unloaded: the next use loads it as designed.
    static void zamknij()
    {
        platform::ui::unloadForm<FormImport>();
        // Objects given to deleteLater go only when their events are delivered, and no event loop
        // runs here. Without this the old window could outlive the unloading.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(OknoImportu, ThePersonsWindowOpensItForItsOptionWords)
{
    for (const char* slowo : {"IMPORT", "QEV"}) {
        opcje().OpcjaKlienta = QString::fromLatin1(slowo);
        platform::ui::form<FOsoby>().CommandImport_Click();
        ASSERT_TRUE(platform::ui::isFormLoaded<FormImport>()) << slowo;
        EXPECT_TRUE(okno().isVisible()) << slowo;
        // Without unloading, the second word would find the window left by the first, and the
        // loaded check would prove nothing. The last pass also clears the way for the check after
        // the loop that "BUDOWA" loads no import window.
        zamknij();
    }
    // "BUDOWA" imports a CSV file instead (its file dialog cancelled here).
    opcje().OpcjaKlienta = QStringLiteral("BUDOWA");
    // nullopt stands for a cancelled file dialog; the message that follows is answered but its
    // text is not checked.
    dialogs->expectOpenFile(std::nullopt);
    dialogs->expectMessage(platform::ui::MsgResult::OK);
    platform::ui::form<FOsoby>().CommandImport_Click();
    EXPECT_FALSE(platform::ui::isFormLoaded<FormImport>());
}

TEST_F(OknoImportu, TheLogListLiesInsideTheWindowOnEveryScreen)
{
    for (const QSize ekran : {QSize(1600, 1000), QSize(800, 600)}) {
        // Set before the main window and the form are made, so that both are laid out for this
        // screen.
        platform::ui::setScreenSizeOverride(ekran);
        platform::ui::MdiMainWindow glowne;
        glowne.setGeometry(QRect(QPoint(0, 0), ekran));
        glowne.show();
        FormImport& f = okno();
        f.PokazOkno();
        // Lets pending show, resize and layout events through before the geometry is read.
        QCoreApplication::processEvents();
        // Its scroll bars with it: every line can be scrolled to.
        EXPECT_TRUE(f.rect().contains(f.ListBazy->geometry())) << ekran.width();
        // The designed width is 15090 twips, 1006 pixels at 15 twips to the pixel. A window on the
        // 800-pixel screen cannot hold that, so there the second term decides: the window's width
        // less the left margin on both sides.
        EXPECT_EQ(f.ListBazy->width(), std::min(platform::ui::twipsToPixelsX(15090), f.width() - 2 * f.ListBazy->x()))
            << ekran.width();
        // Unloaded within the pass, while its main window still exists, so that the next screen
        // size gets a form laid out anew.
        zamknij();
    }
    // The override is global and would reach later tests. The checks in the loop are all EXPECT,
    // so a failed one still gets to this reset.
    platform::ui::setScreenSizeOverride({});
}

TEST_F(OknoImportu, DispatchesByTheLowerCaseExtension)
{
    const struct {
        const char* plik;
        // Whether the name is taken for a plain file rather than a database. The match is
        // case-sensitive: "osoby.txt" is a file, while "osoby.TXT" goes the way of a database.
        bool plikiem;
        // Whether the listing button is enabled afterwards. It is for .txt and for names taken for
        // databases, but not for .csv and .osb.
        bool odczytWlaczony;
        bool separator = false;  // a text file's preview asks for it
    } przypadki[] = {
        {"osoby.txt", true, true, true}, {"osoby.csv", true, false, true}, {"X0012.osb", true, false},
        {"osoby.TXT", false, true}, {"OSOBY.Csv", false, true},
    };
    for (const auto& p : przypadki) {
        const QString sciezka = sciezkaZrodla(QString::fromLatin1(p.plik));
        // Makes an empty file, so that the path exists when it is chosen; the temporary QFile
        // closes it at the end of the statement.
        QFile(sciezka).open(QIODevice::WriteOnly);
        if (p.separator) {
            // The queue follows the order in which the window asks: password, file, then the
            // separator for the preview. otworz() has no place for that third question, so this
            // case is spelled out.
            dialogs->expectPassword(QString(), QStringLiteral("Wpisz hasło do bazy"));
            dialogs->expectOpenFile(sciezka, QStringLiteral("Bazy *.mdb"));
            dialogs->expectInput(QString(), QStringLiteral("Proszę wprowadzić znak separatora"));
            okno().Komenda_Click(0);
        } else {
            otworz(sciezka, QString(), !p.plikiem);
        }
        // Checked in each pass, so that a dialog left unasked is blamed on its own file and not on
        // the next one.
        EXPECT_TRUE(dialogs->verify()) << p.plik;
        EXPECT_EQ(okno().ZrodloJestPlikiem(), p.plikiem) << p.plik;
        EXPECT_EQ(okno().Komenda(1).isEnabled(), p.odczytWlaczony) << p.plik;
        if (p.plikiem) {
            EXPECT_EQ(okno().windowTitle(), sciezka) << p.plik;
        }
        // The next file must start from a new window, or the button states and title of this one
        // would remain.
        zamknij();
    }
}

TEST_F(OknoImportu, AMaskedPasswordWithoutDefaultAndACancelledFileKeepTheSource)
{
    const QString zrodlo = zrodlo38x({{1, QStringLiteral("Nowak"), QStringLiteral("00001234567890"), QStringLiteral("1")}});
    otworz(zrodlo, QStringLiteral("tajne"));
    ASSERT_NE(okno().Zrodlo(), nullptr);
    // front() is the first dialog of the whole test, so this checks that the password is asked for
    // before the file, in a masked box with nothing filled in.
    EXPECT_EQ(dialogs->calls().front().kind, DialogKind::Password);
    EXPECT_TRUE(dialogs->calls().front().defaultText.isEmpty());
    EXPECT_TRUE(okno().Label1->text().startsWith(QStringLiteral("Otwarta jest baza - ")));
    EXPECT_TRUE(okno().Label1->text().endsWith(QStringLiteral("stara.mdb")));

    // A second opening given up at the file dialog. It ends in the format message, yet the source
    // and path of the first opening must still be in place.
    dialogs->expectPassword(QString());
    dialogs->expectOpenFile(std::nullopt);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Niewłaściwy format danych"));
    okno().Komenda_Click(0);
    EXPECT_EQ(dialogs->calls().back().icon, MsgIcon::Critical);
    EXPECT_NE(okno().Zrodlo(), nullptr);
    EXPECT_EQ(okno().SciezkaImportu, zrodlo);
}

// Two ways of being no source: a path without a file, and a file whose content is no database
// although its extension says so. The first matters because SQLite by default creates a missing
// file on opening, which would leave an empty database behind a mistyped name.
TEST_F(OknoImportu, AFileThatIsNoSourceIsShownAndNeverCreated)
{
    const QString brak = sciezkaZrodla(QStringLiteral("brak.mdb"));
    otworz(brak, QString(), true);
    EXPECT_FALSE(QFileInfo::exists(brak));
    EXPECT_EQ(okno().Zrodlo(), nullptr);

    const QString tekst = sciezkaZrodla(QStringLiteral("tekst.mdb"));
    QFile plik(tekst);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write("to nie jest baza danych, tylko tekst");
    // Closing writes the buffered text out before the window opens the file.
    plik.close();
    otworz(tekst, QString(), true);
    EXPECT_EQ(okno().Zrodlo(), nullptr);
}

// Of five rows only 7 and 11 are listed, since a card shorter than 14 characters, blank or null is
// passed over; the count in the label still takes in all five. A PIN shows as stars and a null one
// as nothing. The converted card goes back into the source, so 00001234567890 becomes 23456788
// there, while the .bak file keeps the old value.
TEST_F(OknoImportu, Lists38xCardsConvertedAndWritesThemBackAfterACopy)
{
    const QString zrodlo = zrodlo38x({
        {7, QStringLiteral("Nowak Jan"), QStringLiteral("00001234567890"), QStringLiteral("4321")},
        {8, QStringLiteral("Krótka"), QStringLiteral("0000123456789"), QStringLiteral("1")},  // 13 characters
        {9, QStringLiteral("Pusta"), QStringLiteral("   "), QStringLiteral("2")},
        {10, QStringLiteral("Null"), QVariant(), QStringLiteral("3")},
        {11, QStringLiteral("Dziewiątki"), QStringLiteral("00009999999999"), QVariant()},
    });
    otworz(zrodlo);
    okno().Komenda_Click(1);
    EXPECT_EQ(linie(), QStringList({
                           QStringLiteral("0007 | Nowak Jan                      | Karta - 00001234567890 | PIN - **** | "
                                          "KartaHex - 23456788"),
                           QStringLiteral("0011 | Dziewiątki                     | Karta - 00009999999999 | PIN -  | "
                                          "KartaHex - 9999999C"),
                       }));
    EXPECT_TRUE(okno().Label1->text().startsWith(QStringLiteral("Odczytano 5 rekordów z bazy ")));
    EXPECT_TRUE(okno().Label1->text().endsWith(QStringLiteral("stara.mdb")));
    EXPECT_EQ(okno().Zrodlo(), nullptr);  // let go of after the listing
    EXPECT_TRUE(okno().ListBazy->isEnabled());

    // Read through a connection of its own, so the check sees what was written to the file and not
    // what the window holds.
    platform::db::Connection zapisana(polaczenie(zrodlo));
    EXPECT_EQ(zapisana.scalar(QStringLiteral("SELECT Karta FROM Osoby WHERE idosoby = 7")).toString(),
              QStringLiteral("23456788"));
    // A card that was passed over is also left as it was in the source.
    EXPECT_EQ(zapisana.scalar(QStringLiteral("SELECT Karta FROM Osoby WHERE idosoby = 8")).toString(),
              QStringLiteral("0000123456789"));
    platform::db::Connection kopia(polaczenie(zrodlo + QStringLiteral(".bak")));
    EXPECT_EQ(kopia.scalar(QStringLiteral("SELECT Karta FROM Osoby WHERE idosoby = 7")).toString(),
              QStringLiteral("00001234567890"));

    // Listed again, the converted cards are too short; the first copy is kept.
    otworz(zrodlo);
    // The source had to be opened again because the first listing let go of it. The stored
    // 23456788 has 8 characters, so no row is listed this time.
    okno().Komenda_Click(1);
    EXPECT_TRUE(linie().isEmpty());
    // Had the second listing copied again, the .bak file would now hold 23456788 and the original
    // number would be lost.
    EXPECT_EQ(kopia.scalar(QStringLiteral("SELECT Karta FROM Osoby WHERE idosoby = 7")).toString(),
              QStringLiteral("00001234567890"));
}

TEST_F(OknoImportu, AnUnwritableSourceIsListedItsFailureShownOnce)
{
    const QString zrodlo = zrodlo38x({
        {1, QStringLiteral("A"), QStringLiteral("00001234567890"), QStringLiteral("1")},
        {2, QStringLiteral("B"), QStringLiteral("00001234567891"), QStringLiteral("2")},
    });
    {
        // The trigger makes every UPDATE of Osoby fail while reading still works. The inner block
        // closes this connection before the window opens the file.
        platform::db::Connection db(polaczenie(zrodlo));
        db.execute(QStringLiteral("CREATE TRIGGER nie_zmieniaj BEFORE UPDATE ON Osoby BEGIN "
                                  "SELECT RAISE(ABORT, 'tylko do odczytu'); END"));
    }
    otworz(zrodlo);
    // One message is queued although both rows need a write: the failure is reported once for the
    // listing, not once for each row.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie można zapisać kart"));
    okno().Komenda_Click(1);
    EXPECT_EQ(linie().size(), 2);
}

TEST_F(OknoImportu, Lists2004RowsWithTheIdsTheyWouldGet)
{
    // The last id given out, so the three rows are listed with 501, 502 and 503.
    opcje().NoweIdOsoby = 500;
    const QString zrodlo = zrodlo2004({
        {1, QStringLiteral("12"), QStringLiteral("Nowak"), 2, QStringLiteral("001 002"), QStringLiteral("1234567890"),
         QStringLiteral("98765"), 0},
        {QStringLiteral("2x"), QStringLiteral("0400"), QVariant(), 1, QVariant(), QVariant(), QVariant(), 0},
        {3, QStringLiteral("12"), QStringLiteral("Kowal"), 0, QString(), QString(), QStringLiteral("1111"), 0},
    });
    // The "2004" inside the password is what selects the 2004 layout.
    otworz(zrodlo, QStringLiteral("haslo2004"));
    okno().Komenda_Click(1);
    const QStringList l = linie();
    ASSERT_EQ(l.size(), 3);
    // The PIN column shows the new id in five digits, with four stars after it where the source
    // has a PIN. 98765 and 1111 both give four, so the stars don't tell its length; the null PIN
    // of the second row gives none.
    EXPECT_EQ(l[0], QStringLiteral("KAV- 12 | 00001 | NID - 00501 | Nowak | 2 | 001 002 | Karta - 1234567890 | "
                                   "PIN - 00501****"));
    // An ID that is no number, "2x", is listed as 00002, and null columns come out empty instead
    // of stopping the listing.
    EXPECT_EQ(l[1], QStringLiteral("KAV- 0400 | 00002 | NID - 00502 |  | 1 |  | Karta -  | PIN - 00502"));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("KAV- 12 | 00003 | NID - 00503 |")));
    EXPECT_TRUE(l[2].endsWith(QStringLiteral("PIN - 00503****")));
    // Nothing is written into a 2004 source.
    EXPECT_FALSE(QFileInfo::exists(zrodlo + QStringLiteral(".bak")));
}

// The layout comes from the password and not from the file, so each source is opened once under
// the wrong one. The message names the missing columns, and nothing may be listed or copied before
// that check. The card here has the 14 characters the 3.8x listing accepts, so the empty log comes
// from the columns and not from the card.
TEST_F(OknoImportu, ALayoutTheSourceLacksIsNamedBeforeAnythingIsListed)
{
    const QString zrodlo = zrodlo2004({{1, QStringLiteral("12"), QStringLiteral("Nowak"), 2, QString(),
                                        QStringLiteral("00001234567890"), QStringLiteral("1"), 0}});
    otworz(zrodlo);  // no "2004" in the password: the 3.8x layout
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("brak kolumn: idosoby, Nazwiskoimie"));
    okno().Komenda_Click(1);
    EXPECT_TRUE(linie().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(zrodlo + QStringLiteral(".bak")));
    EXPECT_NE(okno().Zrodlo(), nullptr);  // still open for another try

    const QString stara = zrodlo38x({{1, QStringLiteral("A"), QStringLiteral("00001234567890"), QStringLiteral("1")}});
    otworz(stara, QStringLiteral("2004"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("brak kolumn: ID, Nrkav, Nazwisko, Dostep, stanowiska"));
    okno().Komenda_Click(1);
    EXPECT_TRUE(linie().isEmpty());
}

TEST_F(OknoImportu, ListingOrCopyingWithoutASourceSaysSo)
{
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie ma otwartej bazy"));
    okno().Komenda_Click(1);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie ma otwartej bazy"));
    okno().Komenda_Click(3);

    // An empty source ends the listing at once and stays open.
    otworz(zrodlo38x({}));
    okno().Komenda_Click(1);
    // No dialog is queued: had the first listing let go of the source, the message about no open
    // database would come up here.
    okno().Komenda_Click(1);  // an empty source ends at once, still open
    EXPECT_NE(okno().Zrodlo(), nullptr);
}

// "x" is an order to DoGrid and not a line: it moves the insert position back to the top and
// leaves the list as it is. So a, b, x, 1, 2 reads 1, 2, a, b.
TEST_F(OknoImportu, TheLogListInsertsFromItsPositionAndKeeps9999Lines)
{
    FormImport& f = okno();
    f.DoGrid(QStringLiteral("a"));
    f.DoGrid(QStringLiteral("b"));
    f.DoGrid(QStringLiteral("x"));
    f.DoGrid(QStringLiteral("1"));
    f.DoGrid(QStringLiteral("2"));
    EXPECT_EQ(linie(), QStringList({"1", "2", "a", "b"}));

    f.ListBazy->clear();  // emptied without "x": the position lies past the end
    f.DoGrid(QStringLiteral("zgubiona"));
    EXPECT_EQ(f.ListBazy->count(), 0);

    // Puts the position back at 0, without which the lines of the loop would be lost like the one
    // above.
    f.DoGrid(QStringLiteral("x"));
    for (int i = 0; i < 10001; ++i)
        f.DoGrid(QString::number(i));
    // The loop adds 10001 lines, 0 to 10000, and 9999 are kept. The two oldest, "0" and "1", fall
    // off the top, so the list runs from "2" to "10000".
    EXPECT_EQ(f.ListBazy->count(), 9999);
    EXPECT_EQ(f.ListBazy->item(0)->text(), QStringLiteral("2"));
    EXPECT_EQ(f.ListBazy->item(9998)->text(), QStringLiteral("10000"));
}

TEST_F(OknoImportu, ButtonTwoDoesNothingAndButtonFiveLiesUnderTheBar)
{
    EXPECT_FALSE(okno().Komenda(2).isEnabled());
    // Calling the handler directly gets past the disabled button, so this shows that the command
    // itself does nothing.
    okno().Komenda_Click(2);
    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_EQ(okno().Komenda(5).parentWidget(), &okno());
    EXPECT_EQ(okno().Komenda(0).parentWidget(), okno().Picture1);
}

TEST_F(OknoImportu, FillsTheMissingIdsOfARangeWithFreeSlots)
{
    dodajOsobe(6, QStringLiteral("Zajęta"), QStringLiteral("00000000000006"));
    // A free slot with a blank name and card. Its row exists, so the fill must pass over it even
    // though it looks empty.
    dodajOsobe(7, QStringLiteral(" "), QStringLiteral("  "), false);
    dialogs->expectInput(QStringLiteral("5"), QStringLiteral("Wpisz ID początkowe"));
    dialogs->expectInput(QStringLiteral("8"), QStringLiteral("Wpisz ID końcowe"));
    okno().Komenda_Click(4);
    // The range takes in both ends: 6 and 7 are there already, 5 and 8 are added, which makes
    // four.
    EXPECT_EQ(liczbaOsob(), 4);
    // The id in five digits followed by four zeros: 5 gives 00005 and 0000.
    EXPECT_EQ(kolumna(5, QStringLiteral("Pin")).toString(), QStringLiteral("000050000"));
    EXPECT_EQ(kolumna(5, QStringLiteral("Karta")).toString(), QStringLiteral("00000000000000"));
    EXPECT_FALSE(kolumna(8, QStringLiteral("Nowy")).toBool());
    EXPECT_EQ(kolumna(6, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Zajęta"));
    EXPECT_EQ(kolumna(7, QStringLiteral("Karta")).toString(), QStringLiteral("  "));
    EXPECT_EQ(okno().LicznikPostepu->text(), QStringLiteral("8"));
}

// A start of 0 or one that is no number ends the command before the second question. An end below
// the start or one that is no number ends it without a word, and an end of 32768 is refused with a
// message naming 32767, the highest id. None of these may add a row, which is checked once after
// the loop.
TEST_F(OknoImportu, RefusesARangeItCannotFill)
{
    const struct {
        const char* od;
        const char* doId;  // nullptr: not asked
        bool odmowa;
    } przypadki[] = {
        {"0", nullptr, false}, {"abc", nullptr, false}, {"7", "5", false}, {"5", "x", false}, {"1", "32768", true},
    };
    for (const auto& p : przypadki) {
        dialogs->expectInput(QString::fromLatin1(p.od));
        if (p.doId)
            dialogs->expectInput(QString::fromLatin1(p.doId));
        if (p.odmowa)
            dialogs->expectMessage(MsgResult::OK, QStringLiteral("32767"));
        okno().Komenda_Click(4);
        EXPECT_TRUE(dialogs->verify()) << p.od;
    }
    EXPECT_EQ(liczbaOsob(), 0);

    // Equal ends are a valid range of a single id.
    dialogs->expectInput(QStringLiteral("5"));
    dialogs->expectInput(QStringLiteral("5"));
    okno().Komenda_Click(4);
    EXPECT_EQ(liczbaOsob(), 1);
}

// Joining trims both parts and puts one space between them: "  Nowak Jan " and " Kierownik " give
// "Nowak Jan Kierownik", and the function is then emptied. The third person would come to 30 + 1 +
// 15 = 46 characters, which is too long, so neither the name nor the date of that row is touched.
TEST_F(OknoImportu, MigratesThePersonsInUseAfterAQuestion)
{
    dodajOsobe(1, QStringLiteral("  Nowak Jan "), QStringLiteral("1"), true, QStringLiteral(" Kierownik "));
    dodajOsobe(2, QStringLiteral("Kowal"), QStringLiteral("2"));
    dodajOsobe(3, QString(30, u'N'), QStringLiteral("3"), true, QStringLiteral("Funkcja dłuższa"));
    dodajOsobe(4, QStringLiteral("Wolna"), QStringLiteral("4"), false, QStringLiteral("Stara"));

    // Answered No, the command must leave the function as it was, spaces included.
    dialogs->expectMessage(MsgResult::No, QStringLiteral("Migracja"));
    okno().Komenda_Click(5);
    EXPECT_EQ(kolumna(1, QStringLiteral("Funkcja")).toString(), QStringLiteral(" Kierownik "));

    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Migracja"));
    okno().Komenda_Click(5);
    EXPECT_EQ(kolumna(1, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Nowak Jan Kierownik"));
    EXPECT_EQ(kolumna(1, QStringLiteral("Funkcja")).toString(), QString());
    EXPECT_EQ(kolumna(2, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Kowal"));
    // The second person has no function to join but is in use, and so gets the date as well.
    for (long id : {1, 2})
        EXPECT_EQ(kolumna(id, QStringLiteral("OdKiedy")).toDate(), QDate(2018, 6, 15)) << id;
    // Too long joined: the row stays as it was, and the log says so.
    EXPECT_EQ(kolumna(3, QStringLiteral("Funkcja")).toString(), QStringLiteral("Funkcja dłuższa"));
    EXPECT_FALSE(kolumna(3, QStringLiteral("OdKiedy")).isValid());
    EXPECT_TRUE(linie().join(u'\n').contains(QStringLiteral("ID - 3")));
    // A free slot is no person in use.
    EXPECT_EQ(kolumna(4, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Wolna"));

    // A second run changes nothing more: the function was emptied by the first, so it is not
    // appended to the name again.
    dialogs->expectMessage(MsgResult::Yes);
    okno().Komenda_Click(5);
    EXPECT_EQ(kolumna(1, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Nowak Jan Kierownik"));
}

TEST_F(OknoImportu, ClosingWaitsForTheCommandsEnd)
{
    FormImport& f = okno();
    // The lambda runs while the question is open, which is in the middle of command 5. Closing
    // then is only noted: the window stays visible until the command has ended.
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Migracja")).whileOpen([&f] {
        EXPECT_TRUE(f.TrwaPolecenie());
        EXPECT_FALSE(f.Komenda(0).isEnabled());
        f.close();
        EXPECT_TRUE(f.isVisible());
    });
    // The window must be on screen first, or the visibility checks would not tell a close put off
    // from a window that was not shown.
    f.show();
    f.Komenda_Click(5);
    // The close asked for during the question is carried out by the time the command returns, and
    // it unloads the form as well as hiding it.
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(platform::ui::isFormLoaded<FormImport>());
}

}  // namespace
}  // namespace kavtest
