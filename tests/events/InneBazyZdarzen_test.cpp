// Other event databases in the review window: a chosen file reviewed until
// the next activation, a cancelled choice, a file that is no event database;
// and the repair from a damaged copy run from the window: its counters, a
// missing copy, a row that fails part-way, and the window's commands refused
// while it runs.

#include "OknoPrzegladuFixture.h"

#include "core/Instalacja.h"
#include "db/Connection.h"
#include "events/ModelZdarzen.h"
#include "state/Opcje.h"
#include "state/StanCzytnika.h"
#include "state/StanInstalacji.h"
#include "ui/Label.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using kavtest::DialogKind;
using platform::db::Connection;
using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// Points the review window at other database files and runs the repair that appends a damaged
// copy's rows to the main event database. Choosing a file replaces the connection, the label and
// the rows in the grid, and the next activation brings the main database back. The repair works in
// slices and lets events run between them, yet its handler returns only when it has ended, so the
// tests read counters and row counts right after the call. Copies are prepared on disk before the
// handler that opens them.
class InneBazyZdarzenTest : public kavtest::OknoPrzegladuFixture {
protected:
    // The repair button is shown only with this option word, so it is set before a test takes the
    // window.
    void SetUp() override
    {
        OknoPrzegladuFixture::SetUp();
        opcje().OpcjaKlienta = QStringLiteral("IMPORT");
    }

    // A copy of the event database under `wzgledna` with one more event.
    QString bazaZJednymZdarzeniem(const QString& wzgledna, const QString& opis)
    {
        const QString plik = installation->path(wzgledna);
        QDir().mkpath(QFileInfo(plik).path());
        // Copying the main database gives the file the same tables, but also whatever events the
        // main one holds by then; a test wanting exactly one event calls this before adding its
        // own.
        Connection::copyDatabase(stanInstalacji().SciezkaZdarzenia, plik);
        installation->open(wzgledna)->execute(
            QStringLiteral("INSERT INTO Dane (Data, Typ, KodZd, Opis) VALUES ('2020-01-01 10:00:00', 'KAV', 101, ?)"), {opis});
        return plik;
    }

    // Counts the rows of the main event database, where the repair appends, and not those of the
    // grid.
    int wiersze() const { return installation->zdarzenia()->scalar(QStringLiteral("SELECT count(*) FROM Dane")).toInt(); }
};

TEST_F(InneBazyZdarzenTest, AChosenFileIsReviewedUntilTheWindowIsActivatedAgain)
{
    // The archive is copied before the main event is inserted, so each database holds one event
    // with its own description, and the text in column 9 shows which one was searched.
    const QString archiwum = bazaZJednymZdarzeniem("\\KopieBaz\\202401011200.mdb", "w archiwum");
    zdarzenie({.data = "2024-03-01 08:00:00", .opis = "w głównej"});
    FPrzeglad& f = okno();
    szukaj(f);
    ASSERT_EQ(f.Zdarzenia->rowCount(), 1);

    dialogs->expectOpenFile(archiwum);
    f.ComOpen_Click();

    ASSERT_TRUE(dialogs->verify());
    const kavtest::DialogCall& wywolanie = dialogs->calls().back();
    EXPECT_EQ(wywolanie.kind, DialogKind::OpenFile);
    EXPECT_EQ(wywolanie.file.filter, "Wszystkie pliki |*.*|*.mdb|*.mdb");
    EXPECT_EQ(wywolanie.file.filterIndex, 2);
    // Canonical paths are compared, so a different spelling of the same folder doesn't matter.
    EXPECT_EQ(QDir(wywolanie.file.initialDir).canonicalPath(), QDir(installation->path("\\KopieBaz")).canonicalPath());
    EXPECT_TRUE(wywolanie.file.fileName.isEmpty());
    // The old rows must go at once, or events of the main database would stand under the archive's
    // name until the next search.
    EXPECT_EQ(f.Zdarzenia->rowCount(), 0);
    EXPECT_TRUE(f.Label3(1).text().startsWith("202401011200.mdb  "));
    szukaj(f);
    ASSERT_EQ(f.Zdarzenia->rowCount(), 1);
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 9), "w archiwum");

    // Leaving the window and coming back: the main event database again.
    f.Form_Deactivate();
    f.Form_Activate();
    EXPECT_EQ(f.PolaczeniePrzegladu, stanInstalacji().PolaczenieZdarzenia);
    EXPECT_TRUE(f.Label3(1).text().startsWith("zdarzenia.mdb  "));
    szukaj(f);
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 9), "w głównej");
}

TEST_F(InneBazyZdarzenTest, ACancelledChoiceChangesNothing)
{
    zdarzenie({.data = "2024-03-01 08:00:00", .opis = "w głównej"});
    FPrzeglad& f = okno();
    szukaj(f);
    const QString etykieta = f.Label3(1).text();

    // nullopt stands for a cancelled dialog; the connection, the label and the listed row must all
    // survive it.
    dialogs->expectOpenFile(std::nullopt);
    f.ComOpen_Click();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(f.PolaczeniePrzegladu, stanInstalacji().PolaczenieZdarzenia);
    EXPECT_EQ(f.Label3(1).text(), etykieta);
    EXPECT_EQ(f.Zdarzenia->rowCount(), 1);
    EXPECT_TRUE(f.BazaPrzegladu.isOpen());
}

TEST_F(InneBazyZdarzenTest, AFileThatIsNoEventDatabaseOpensAndFailsAtTheSearch)
{
    const QString obca = installation->path("\\KopieBaz\\obca.mdb");
    QDir().mkpath(QFileInfo(obca).path());
    // A database in which this test creates no tables: opening it succeeds, and the trouble
    // appears only when the search reads Dane.
    Connection::createDatabase(obca);
    const QString brak = installation->path("\\KopieBaz\\brak.mdb");
    FPrzeglad& f = okno();

    dialogs->expectOpenFile(obca);
    f.ComOpen_Click();
    EXPECT_TRUE(f.BazaPrzegladu.isOpen());
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("1000"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Dane"));
    f.Command2_Click(0);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().back().icon, MsgIcon::Critical);

    // A file that is not there is not made.
    dialogs->expectOpenFile(brak);
    f.ComOpen_Click();
    // The previous database is closed even though the new one can't be opened, so the window is
    // left without a connection.
    EXPECT_FALSE(f.BazaPrzegladu.isOpen());
    EXPECT_FALSE(QFileInfo::exists(brak));
}

TEST_F(InneBazyZdarzenTest, TheRepairCountsWhileItRunsAndRefusesTheWindowsCommands)
{
    bazaZJednymZdarzeniem("\\bazy\\oldzdarzenia.mdb", "pierwsze");
    {
        // The block ends this connection's life before the repair opens the same file. With the
        // event copied in above, the copy holds five rows.
        const auto kopia = installation->open("\\bazy\\oldzdarzenia.mdb");
        for (int i = 2; i <= 5; ++i)
            kopia->execute(QStringLiteral("INSERT INTO Dane (Data, Typ, KodZd, Opis) VALUES ('2020-01-02 10:00:00', 'KAV', 101, ?)"),
                           {QString::number(i)});
    }
    stanCzytnika().ProgramOdczytuAktywny = false;
    FPrzeglad& f = okno();
    EXPECT_TRUE(f.Command3->isVisibleTo(&f));
    f.PlasterPrzygotowaniaMs = 0;  // one row a slice, the events between

    bool trwala = false;
    bool zablokowane = false;
    // A zero timer fires when events are next processed, which here happens between two slices of
    // the repair. Had the repair let no events through, both flags would still be false at the
    // checks below. Capturing locals by reference works because the handler returns only after the
    // repair.
    QTimer::singleShot(0, &f, [&] {
        trwala = f.NaprawaTrwa();
        // The buttons are disabled, but the handlers are then called directly, which passes the
        // disabled buttons by; each handler has to refuse on its own.
        zablokowane = !f.ComUsun->isEnabled() && !f.ComOpen->isEnabled() && !f.Command3->isEnabled();
        // Refused: none of them shows a dialog or appends a row.
        f.Command3_Click();
        f.ComUsun_Click();
        f.ComOpen_Click();
    });
    f.Command3_Click();

    EXPECT_TRUE(trwala);
    EXPECT_TRUE(zablokowane);
    EXPECT_TRUE(dialogs->calls().isEmpty());
    // Five rows and not ten: the nested repair call appended nothing.
    EXPECT_EQ(wiersze(), 5);
    EXPECT_EQ(f.Label6->text(), "5");
    EXPECT_EQ(f.IloscRekordow->text(), "5");
    EXPECT_FALSE(f.NaprawaTrwa());
    EXPECT_TRUE(f.ComUsun->isEnabled());
    EXPECT_TRUE(f.Command3->isEnabled());

    // A repair after one has ended appends again.
    f.Command3_Click();
    // The repair appends without looking for duplicates, so the same five rows are added again.
    // Label6 counts the current run alone and shows 5, not 10.
    EXPECT_EQ(wiersze(), 10);
    EXPECT_EQ(f.Label6->text(), "5");
}

TEST_F(InneBazyZdarzenTest, AMissingCopyShowsTheProcedureAndNothingElse)
{
    FPrzeglad& f = okno();
    // A marker value: finding 7 afterwards proves that the counter isn't reset when the copy is
    // missing.
    f.Label6->setText(QStringLiteral("7"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Brak lub uszkodzenie \\Bazy\\oldzdarzenia.mdb.\r\n"));
    f.Command3_Click();

    ASSERT_TRUE(dialogs->verify());
    const kavtest::DialogCall& wywolanie = dialogs->calls().back();
    EXPECT_EQ(wywolanie.buttons, MsgButtons::OK);
    EXPECT_TRUE(wywolanie.text.endsWith("3. Wykonać kopię pliku pusta.mdb i zmienić nazwę kopii na zdarzenia.mdb."));
    EXPECT_EQ(f.Label6->text(), "7");
    EXPECT_FALSE(QFileInfo::exists(installation->path("\\bazy\\oldzdarzenia.mdb")));
    // No lock file may be left beside a copy that was never there.
    EXPECT_FALSE(QFileInfo::exists(installation->path("\\bazy\\oldzdarzenia.ldb")));
    EXPECT_EQ(wiersze(), 0);
}

TEST_F(InneBazyZdarzenTest, ARowThatFailsIsShownWithTheRowsBeforeItKeptAndCounted)
{
    const QString plik = installation->path("\\bazy\\oldzdarzenia.mdb");
    Connection::createDatabase(plik);
    {
        const auto kopia = installation->open("\\bazy\\oldzdarzenia.mdb");
        // The copy is built by hand with just three columns, and the repair still has to take its
        // rows.
        kopia->execute(QStringLiteral("CREATE TABLE dane (Data DATE, KodZd INTEGER, Typ CHAR(10))"));
        // The fifth type is 10 characters long and just fits the copy's CHAR(10), so the insert
        // here succeeds and the failure comes only when the repair appends it.
        for (int i = 1; i <= 6; ++i)
            kopia->execute(QStringLiteral("INSERT INTO dane VALUES ('2021-01-01 00:00:00', 101, ?)"),
                           {i == 5 ? QStringLiteral("ZBYT DŁUGI") : QStringLiteral("KAV")});
    }
    FPrzeglad& f = okno();
    dialogs->expectMessage(MsgResult::OK);
    f.Command3_Click();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_FALSE(dialogs->calls().back().text.isEmpty());
    // Rows 1 to 4 stay although row 5 failed, and row 6 is not tried. Label6 shows the 4 appended,
    // IloscRekordow the 6 the copy holds.
    EXPECT_EQ(wiersze(), 4);
    EXPECT_EQ(f.Label6->text(), "4");
    EXPECT_EQ(f.IloscRekordow->text(), "6");
    // A failed repair must also end its running state, or the window's commands would stay
    // refused.
    EXPECT_FALSE(f.NaprawaTrwa());
    EXPECT_FALSE(QFileInfo::exists(installation->path("\\bazy\\oldzdarzenia.ldb")));
}

}  // namespace
