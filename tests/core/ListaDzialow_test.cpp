// The department and firm list read at start.
#include "core/ListaDzialow.h"

#include "files/AnsiText.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"
#include "support/FakeDialogService.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

class ListaDzialowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        resetProgramState();
        // Set after the reset, so that the path in force is the temporary folder, where the tests
        // write and look for ListaDzialow.txt.
        opcje().SciezkaBazowa = folder.path();
    }
    // The options and the list are program-wide, so a test must not leave its names or the path of
    // its deleted folder to the next one.
    void TearDown() override { resetProgramState(); }

    void zapiszListe(const QStringList& linie)
    {
        ASSERT_TRUE(platform::files::writeAnsiLines(folder.filePath(QStringLiteral("ListaDzialow.txt")), linie));
    }

    // Lines as the file holds them, in quotes. Numbering starts at 1, so a name's number is also
    // its index in the list read.
    static QStringList dzialy(int ile)
    {
        QStringList linie;
        for (int i = 1; i <= ile; ++i)
            linie << QStringLiteral("\"Dział %1\"").arg(i);
        return linie;
    }

    QTemporaryDir folder;
    kavtest::ScopedFakeDialogs dialogs;
};

}  // namespace

TEST_F(ListaDzialowTest, MoreThan255EntriesKeepTheFirst255AfterAMessage)
{
    // Too long a list is cut and not refused: 45 names are dropped and the first 255 stay usable.
    zapiszListe(dzialy(300));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Przekroczono liczbę działów/firm."));

    WczytajListeDzialow();

    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls().first().icon, MsgIcon::Critical);
    EXPECT_EQ(stanInstalacji().ListaDzialow[1], QStringLiteral("Dział 1"));
    EXPECT_EQ(stanInstalacji().ListaDzialow[255], QStringLiteral("Dział 255"));
    // Names are stored from index 1, and entry 0 stays empty.
    EXPECT_TRUE(stanInstalacji().ListaDzialow[0].isEmpty());
}

TEST_F(ListaDzialowTest, ExactlyFullListGivesNoMessage)
{
    // The limit itself: the message comes with the 256th name, not with the 255th.
    zapiszListe(dzialy(255));
    WczytajListeDzialow();
    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_EQ(stanInstalacji().ListaDzialow[255], QStringLiteral("Dział 255"));
}

// A blank line of a hand-edited file loses nothing behind it.
TEST_F(ListaDzialowTest, BlankEntriesArePassedOver)
{
    // The four forms of a blank entry: an empty line, empty quotes, quotes around spaces only, and
    // the unquoted #NULL#.
    for (const QString& pusty : {QString(), QStringLiteral("\"\""), QStringLiteral("\"   \""), QStringLiteral("#NULL#")}) {
        // Three names fill entries 1 to 3. The old text in entry 4 shows that a reading also
        // clears what lies behind its last name.
        stanInstalacji().ListaDzialow[4] = QStringLiteral("z poprzedniego odczytu");
        // The blank stands in the middle and at the end. The comma within the quotes of the second
        // name belongs to the name and doesn't split it.
        zapiszListe({QStringLiteral("\"Księgowość\""), QStringLiteral("\"Firma, sp. z o.o.\""), pusty,
                     QStringLiteral("\"Magazyn\""), pusty});

        WczytajListeDzialow();

        SCOPED_TRACE(pusty.toStdString());
        EXPECT_EQ(stanInstalacji().ListaDzialow[1], QStringLiteral("Księgowość"));
        EXPECT_EQ(stanInstalacji().ListaDzialow[2], QStringLiteral("Firma, sp. z o.o."));
        EXPECT_EQ(stanInstalacji().ListaDzialow[3], QStringLiteral("Magazyn"));
        EXPECT_TRUE(stanInstalacji().ListaDzialow[4].isEmpty());
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// Blank entries don't count towards the 255.
TEST_F(ListaDzialowTest, BlankEntriesDontCountTowardsTheLimit)
{
    // 256 names and as many blanks make 512 lines. If blanks took up places, entry 255 would be
    // "Dział 128"; the message is due to the 256th name alone.
    QStringList linie;
    for (const QString& dzial : dzialy(256))
        linie << dzial << QStringLiteral("\" \"");
    zapiszListe(linie);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Przekroczono liczbę działów/firm."));

    WczytajListeDzialow();

    EXPECT_EQ(stanInstalacji().ListaDzialow[255], QStringLiteral("Dział 255"));
}

// The list rewritten with a name added: every name quoted, CR LF,
// Windows-1250, and the program-wide list the same.
TEST_F(ListaDzialowTest, AnAddedNameRewritesTheFileWhole)
{
    // There is no file yet: the lines come from the names passed in and the new one, not from an
    // earlier content of the file.
    const DodanieDzialu wynik =
        DodajDoListyDzialow({QStringLiteral("Kadry"), QStringLiteral("Żłobek, 2")}, QStringLiteral("Magazyn "));

    EXPECT_TRUE(wynik.dodany);
    EXPECT_FALSE(wynik.wiadomosc);
    QFile plik(folder.filePath(QStringLiteral("ListaDzialow.txt")));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    // AF and B3 are Ż and ł in Windows-1250. The space at the end of "Magazyn " is kept, in the
    // file as in the list.
    EXPECT_EQ(plik.readAll(), QByteArray("\"Kadry\"\r\n\"\xAF\xB3obek, 2\"\r\n\"Magazyn \"\r\n"));
    EXPECT_EQ(stanInstalacji().ListaDzialow[2], QStringLiteral("Żłobek, 2"));
    EXPECT_EQ(stanInstalacji().ListaDzialow[3], QStringLiteral("Magazyn "));
    EXPECT_TRUE(stanInstalacji().ListaDzialow[4].isEmpty());

    // Read back from the file, a name with a comma comes out whole because it was written in
    // quotes.
    WczytajListeDzialow();
    EXPECT_EQ(stanInstalacji().ListaDzialow[2], QStringLiteral("Żłobek, 2"));
}

TEST_F(ListaDzialowTest, AFullListTakesNoMoreNames)
{
    zapiszListe(dzialy(255));
    WczytajListeDzialow();
    QStringList pelna;
    for (int i = 1; i <= 255; ++i)
        pelna << stanInstalacji().ListaDzialow[std::size_t(i)];

    // The refusal comes back in the result for the caller to show, and the file on disk keeps its
    // 255 names.
    const DodanieDzialu wynik = DodajDoListyDzialow(pelna, QStringLiteral("Nowy"));

    EXPECT_FALSE(wynik.dodany);
    ASSERT_TRUE(wynik.wiadomosc);
    EXPECT_EQ(wynik.wiadomosc->tekst, QStringLiteral("Przekroczono liczbę działów/firm."));
    EXPECT_EQ(wynik.wiadomosc->ikona, MsgIcon::Critical);
    EXPECT_EQ(platform::files::readAnsiLines(folder.filePath(QStringLiteral("ListaDzialow.txt"))), dzialy(255));
}

TEST_F(ListaDzialowTest, ADoubleQuoteIsStoredAsAnApostrophe)
{
    // The names are written between double quotes, so one inside a name would end it too early.
    EXPECT_EQ(NazwaDzialuDoZapisu(QStringLiteral("\"Alfa\" i \"Beta\"")), QStringLiteral("'Alfa' i 'Beta'"));
}

TEST_F(ListaDzialowTest, MissingFileLeavesTheListEmptyWithoutAMessage)
{
    // A name left from before must go even when there is nothing to read.
    stanInstalacji().ListaDzialow[1] = QStringLiteral("stary");
    WczytajListeDzialow();
    EXPECT_TRUE(stanInstalacji().ListaDzialow[1].isEmpty());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}
