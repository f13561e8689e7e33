// The alert texts: the records of Monitor\komunikat.txt, the window that
// shows and stores them, and "Zmiana" in slot 008 after every store.
#include "link/TekstyAlarmow.h"

#include "common/FKomunikaty.h"
#include "link/Skrytki.h"
#include "MailboxFixture.h"
#include "support/FakeDialogService.h"
#include "ui/FormRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>

using platform::ui::form;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// The tests store alert texts either directly with ZapiszTekstAlarmu or by typing into the window
// and pressing Enter. They then compare three places: the raw bytes of the file, the text
// CzytajTekstAlarmu gives back, and the mailbox slot that should announce the change. Records have
// a fixed length and are numbered from 1, so a record's place in the file follows from its number
// alone. Messages go to a fake dialog service, which lets a test demand one or prove that there
// was none.
class TekstyAlarmowTest : public kavtest::MailboxFixture {
protected:
    void SetUp() override
    {
        MailboxFixture::SetUp();
        // The slot starts blank, so a "Zmiana" found later can come only from the store under
        // test.
        ZapiszSkrytke(SkrytkaKomunikatow, QStringLiteral(" "));
    }

    // A file that can't be opened reads as no bytes, so a missing file and an empty one look alike
    // here; tests that care about existence ask for it separately.
    static QByteArray plik()
    {
        QFile f(PlikTekstowAlarmow());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Record 1 starts at byte 0 and record 2 at byte 500. Past the end of the file the result is
    // short or empty, which the size and content checks would show.
    static QByteArray rekord(int n) { return plik().mid((n - 1) * TekstKomunikatu::Dlugosc, TekstKomunikatu::Dlugosc); }

    // Chooses the list item of `rekord` in the window.
    static void wybierz(FKomunikaty& okno, int rekord)
    {
        // The item is found by the record number in its user data, because row and record differ:
        // row 22 holds record 26.
        for (int i = 0; i < okno.List->count(); ++i)
            if (okno.List->item(i)->data(Qt::UserRole).toInt() == rekord)
                return okno.List->setCurrentRow(i);
        FAIL() << "no item for record " << rekord;
    }

    // Types `tekst` for the event type of `rekord` and presses Enter.
    static void zapiszWOknie(int rekord, const QString& tekst)
    {
        // This is the same window the test holds, so the test can look at its fields afterwards.
        // The item is chosen before the text is set because choosing one loads its stored text
        // into Text1 and would replace what was typed.
        FKomunikaty& okno = form<FKomunikaty>();
        wybierz(okno, rekord);
        okno.Text1->setPlainText(tekst);
        QTest::keyClick(okno.Text1, Qt::Key_Return);
    }

    kavtest::ScopedFakeDialogs dialogs;
};

}  // namespace

TEST_F(TekstyAlarmowTest, ATextStoredReadsBackAsTheRecordHoldsIt)
{
    // This makes 600 characters. The cut at 500 keeps the first letter and 499 of the x's, and the
    // closing letter is lost.
    const QString dlugi = QStringLiteral("Ą") + QString(598, QLatin1Char('x')) + QStringLiteral("ż");
    struct Przypadek {
        const char* opis;
        QString tekst;
        QString odczyt;       // what showing it gives
        QByteArray poczatek;  // how the record begins on disk
    };
    // Each character takes one byte on disk, ę being EA and Ą being A5 as in Windows-1250, so 500
    // characters fill a record exactly. A character the code page lacks becomes one question mark,
    // so four Cyrillic letters give four and the blank after them stays. Where the expected
    // beginning ends in a blank, it also shows that the padding starts right after the text.
    const Przypadek przypadki[] = {
        {"plain", QStringLiteral("Wezwij ochronę"), QStringLiteral("Wezwij ochronę"),
         QByteArray("Wezwij ochron\xEA ")},
        {"blanks around it dropped", QStringLiteral("   Alarm  "), QStringLiteral("Alarm"), QByteArray("Alarm ")},
        {"cut at 500", dlugi, dlugi.left(500), QByteArray("\xA5xxx")},
        {"empty", QString(), QString(), QByteArray(500, ' ')},
        {"outside the code page", QStringLiteral("Ключ 日"), QStringLiteral("???? ?"), QByteArray("???? ? ")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // A result that tests as false means the text was stored.
        ASSERT_FALSE(ZapiszTekstAlarmu(14, p.tekst));
        const QByteArray naDysku = rekord(14);
        EXPECT_EQ(naDysku.size(), TekstKomunikatu::Dlugosc);
        EXPECT_TRUE(naDysku.startsWith(p.poczatek));
        EXPECT_EQ(CzytajTekstAlarmu(14), p.odczyt);
    }
    // All five cases wrote to record 14, each over the one before, so the file ends where that
    // record ends, at 7000 bytes.
    EXPECT_EQ(plik().size(), 14 * TekstKomunikatu::Dlugosc);
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(TekstyAlarmowTest, TheHighestRecordInANewFileLeavesTheRecordsBeforeItEmpty)
{
    ASSERT_FALSE(QFile::exists(PlikTekstowAlarmow()));
    ASSERT_FALSE(ZapiszTekstAlarmu(34, QStringLiteral("Sprawdź akumulator")));

    // 34 records of 500 bytes: the file grows to the end of the record written, not just by one
    // record.
    EXPECT_EQ(plik().size(), 17000);
    for (int n = 1; n <= 33; ++n) {
        SCOPED_TRACE(n);
        // The gap holds zero bytes, while an empty text that was stored is 500 blanks. Both must
        // read back as an empty string.
        EXPECT_EQ(rekord(n), QByteArray(TekstKomunikatu::Dlugosc, '\0')) << "never written";
        EXPECT_EQ(CzytajTekstAlarmu(n), QString());
    }
    EXPECT_EQ(CzytajTekstAlarmu(34), QStringLiteral("Sprawdź akumulator"));
    // Record 35 would start at byte 17000, exactly the end of the file.
    EXPECT_EQ(CzytajTekstAlarmu(35), QString()) << "beyond the end";

    // A record in the gap is written in place; the others stay as they were.
    ASSERT_FALSE(ZapiszTekstAlarmu(2, QStringLiteral("Klucz pobrany")));
    // Record 2 covers bytes 500 to 999, inside the file, so the length must not change and the
    // neighbours must keep their content.
    EXPECT_EQ(plik().size(), 17000);
    EXPECT_EQ(CzytajTekstAlarmu(2), QStringLiteral("Klucz pobrany"));
    EXPECT_EQ(rekord(1), QByteArray(TekstKomunikatu::Dlugosc, '\0'));
    EXPECT_EQ(CzytajTekstAlarmu(34), QStringLiteral("Sprawdź akumulator"));
}

TEST_F(TekstyAlarmowTest, ShowingATextNeverMakesTheFile)
{
    FKomunikaty& okno = form<FKomunikaty>();
    // The leftover text shows that choosing an event type without a stored text clears the field
    // instead of leaving the previous text under the new choice.
    okno.Text1->setPlainText(QStringLiteral("z poprzedniego"));
    wybierz(okno, 5);
    EXPECT_EQ(okno.Text1->toPlainText(), QString());
    EXPECT_FALSE(QFileInfo::exists(PlikTekstowAlarmow()));

    // The first store makes it.
    zapiszWOknie(5, QStringLiteral("Napięcie za niskie"));
    EXPECT_EQ(CzytajTekstAlarmu(5), QStringLiteral("Napięcie za niskie"));
    EXPECT_EQ(reader->slotText(SkrytkaKomunikatow), QStringLiteral("Zmiana"));
}

TEST_F(TekstyAlarmowTest, TheListOffersTheEventTypesWithTheirRecords)
{
    FKomunikaty& okno = form<FKomunikaty>();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Komunikaty"));
    // There are fewer items than record numbers. Row 21 holds record 22 but row 22 holds record
    // 26, so the difference between row and record goes from 1 to 4 and a record can't be worked
    // out as row plus one.
    ASSERT_EQ(okno.List->count(), 31);
    // The ends of each numbering, and the two types that once shared a record.
    const std::pair<int, std::pair<int, QString>> wiersze[] = {
        {0, {1, QStringLiteral("Zdeponowanie klucza")}},
        {21, {22, QStringLiteral("Wyjście z opcji zmiany czasu.")}},
        {22, {26, QStringLiteral("SERWIS")}},
        {23, {27, QStringLiteral("Identyfikacja")}},
        {24, {28, QStringLiteral("Przekroczono czas pobrania")}},
        {30, {34, QStringLiteral("Akumulator")}},
    };
    for (const auto& [wiersz, oczekiwane] : wiersze) {
        SCOPED_TRACE(wiersz);
        EXPECT_EQ(okno.List->item(wiersz)->data(Qt::UserRole).toInt(), oczekiwane.first);
        EXPECT_EQ(okno.List->item(wiersz)->text(), oczekiwane.second);
    }

    // Both texts are stored before either is shown again. If the two types shared a record, the
    // second store would replace the first and "Serwis w drodze" would not come back.
    zapiszWOknie(26, QStringLiteral("Serwis w drodze"));
    zapiszWOknie(27, QStringLiteral("Kto to?"));
    wybierz(okno, 26);
    EXPECT_EQ(okno.Text1->toPlainText(), QStringLiteral("Serwis w drodze"));
    wybierz(okno, 27);
    EXPECT_EQ(okno.Text1->toPlainText(), QStringLiteral("Kto to?"));
}

TEST_F(TekstyAlarmowTest, EveryEnterStoresAndPostsAndNoneBreaksTheLine)
{
    FKomunikaty& okno = form<FKomunikaty>();
    // The second round stores an unchanged text. The slot is blanked before each round, so a store
    // that skipped the announcement for equal texts would leave it blank.
    for (int raz = 1; raz <= 2; ++raz) {
        SCOPED_TRACE(raz);
        ZapiszSkrytke(SkrytkaKomunikatow, QStringLiteral(" "));  // the reader program took the last one
        zapiszWOknie(30, QStringLiteral("Brak uprawnień - wezwij kierownika"));
        EXPECT_EQ(reader->slotText(SkrytkaKomunikatow), QStringLiteral("Zmiana")) << "the same text again posts again";
        EXPECT_EQ(CzytajTekstAlarmu(30), QStringLiteral("Brak uprawnień - wezwij kierownika"));
    }
    EXPECT_EQ(okno.Text1->toPlainText(), QStringLiteral("Brak uprawnień - wezwij kierownika"));
    // Record 30 lies in the second numbering, at row 30 - 4 = 26.
    EXPECT_EQ(okno.List->currentRow(), 26) << "the list keeps its choice";

    // Other keys are the text field's own; nothing is stored by them.
    ZapiszSkrytke(SkrytkaKomunikatow, QStringLiteral(" "));
    QTest::keyClicks(okno.Text1, QStringLiteral("!"));
    EXPECT_EQ(reader->slotText(SkrytkaKomunikatow), QStringLiteral(" "));
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(TekstyAlarmowTest, EnterWithNoEventTypeChosenDoesNothing)
{
    FKomunikaty& okno = form<FKomunikaty>();
    okno.Text1->setPlainText(QStringLiteral("Dla nikogo"));
    QTest::keyClick(okno.Text1, Qt::Key_Return);
    // The handler is also called directly with 13, the code of the Enter key, so it has to refuse
    // the missing choice itself, whichever way the key reaches it.
    okno.Text1_KeyDown(13, 0);

    EXPECT_FALSE(QFile::exists(PlikTekstowAlarmow()));
    EXPECT_EQ(reader->slotText(SkrytkaKomunikatow), QStringLiteral(" "));
    EXPECT_EQ(okno.Text1->toPlainText(), QStringLiteral("Dla nikogo"));
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(TekstyAlarmowTest, AFailedStoreSaysSoAndPostsNothing)
{
    // A folder where the file should be: the record can't be written.
    ASSERT_TRUE(QDir().mkpath(PlikTekstowAlarmow()));
    // The expectation is set before the key press because the message opens while the key is being
    // handled.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("komunikat.txt"));

    zapiszWOknie(3, QStringLiteral("Skrytka otwarta"));

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
    EXPECT_EQ(reader->slotText(SkrytkaKomunikatow), QStringLiteral(" ")) << "no \"Zmiana\" for a text not stored";
    EXPECT_EQ(form<FKomunikaty>().Text1->toPlainText(), QStringLiteral("Skrytka otwarta")) << "the text stays";
}

TEST_F(TekstyAlarmowTest, AStoredTextWhoseAnnouncementFailsSaysSo)
{
    // The alert texts and the mailbox are separate files. With the mailbox gone the store succeeds
    // and only the announcement fails, so the message must name "Zmiana" and not the text file.
    QFile::remove(mailboxPath());
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Zmiana"));

    zapiszWOknie(3, QStringLiteral("Skrytka otwarta"));

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
    EXPECT_EQ(CzytajTekstAlarmu(3), QStringLiteral("Skrytka otwarta")) << "the text itself is stored";
}
