// The event review's deletion against the simulated reader program and the
// scripted dialogs: the reader not running (no slot written, the question at
// once), the wait for its pause and what does not end it, "KOPIAOK" whatever
// came of the deletion, the count the question states, the window reset
// after it, the rows another operator changed while the question was open
// kept and shown with their count, a log-off calling off a deletion that
// waits for the reader, two deletions in a minute, a failed step,
// and a deletion while an archive copy is reviewed.

#include "OknoPrzegladuFixture.h"

#include "core/Instalacja.h"
#include "events/ModelZdarzen.h"
#include "link/Skrytki.h"
#include "state/Sesja.h"
#include "state/StanCzytnika.h"
#include "state/StanInstalacji.h"
#include "support/Podpisy.h"
#include "support/SimulatedReader.h"
#include "support/Wejscie.h"
#include "support/ZapisySkrytki.h"
#include "time/Clock.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <ostream>

using kavtest::SimulatedReader;
using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// Seeds an event database, searches it in the review window, presses delete, then reads the
// outcome from the database, the archive folder and the reader's slot as well as from the window.
// With the reader marked as running, a deletion takes three calls in this order: ComUsun_Click
// writes "STOP", reader->tick() lets the simulated reader answer, and TimerKopiiZdarzen_Timer
// reads the answer, makes the archive copy and asks. With it marked as not running, ComUsun_Click
// does all of this alone. An expected dialog has to be queued before the call that opens it.
const QString Pytanie = QStringLiteral("Czy chcesz je usunąć?");
const QString NicNieUsunieto = QStringLiteral("Żadne zdarzenie nie zostało usunięte.");

class UsuwanieZdarzenOknaTest : public kavtest::OknoPrzegladuFixture {
protected:
    void SetUp() override
    {
        // Comes first because the installation, whose folder the simulated reader works on below,
        // belongs to the base fixture.
        OknoPrzegladuFixture::SetUp();
        // Archives are named by the minute, so this moment makes the first one 202403141000.mdb,
        // and a second deletion under the same fixed time meets a name already taken.
        platform::time::setFixedTime(QDateTime(QDate(2024, 3, 14), QTime(10, 0, 0)));
        sesja().zaloguj(17, 255, QStringLiteral("Operator"));
        reader = std::make_unique<SimulatedReader>(installation->folder());
        // A running reader is the default here; tests of the direct path set this to false before
        // they press delete.
        stanCzytnika().ProgramOdczytuAktywny = true;
    }

    void TearDown() override
    {
        // The reader was built on the installation's folder, so it goes before the base fixture
        // clears up.
        reader.reset();
        OknoPrzegladuFixture::TearDown();
    }

    // Two events of the family KAV, one of TROM.
    void trzyZdarzenia()
    {
        // Where .typ is left out the default family applies, so a search for KAV finds "pierwsze"
        // and "trzecie", two of the three rows.
        zdarzenia({{.data = "2024-03-01 08:00:00", .opis = "pierwsze"},
                   {.data = "2024-03-02 08:00:00", .typ = "TROM", .opis = "drugie"},
                   {.data = "2024-03-03 08:00:00", .opis = "trzecie"}});
    }

    // A search of the family KAV.
    void szukajKAV(FPrzeglad& f)
    {
        // setChecked does not emit clicked(), so the click handler is called by hand before the
        // search.
        f.Check1(1).setChecked(true);
        f.Check1_Click(1);
        szukaj(f);
    }

    // Descriptions of the events left, in rowid order. The KON rows are filtered out because a
    // deletion writes its own journal rows into the same table; wpisy() reads those.
    QStringList opisy() const
    {
        QStringList wynik;
        auto baza = installation->zdarzenia();
        auto z = baza->prepare(QStringLiteral("SELECT Opis FROM Dane WHERE Typ <> 'KON' ORDER BY rowid"));
        while (z.step())
            wynik << z.column(0).toString();
        return wynik;
    }

    // Codes of the journal rows in rowid order. A completed deletion adds 521 and then 520, so an
    // empty list means that none was carried out.
    QList<int> wpisy() const
    {
        QList<int> wynik;
        auto baza = installation->zdarzenia();
        auto z = baza->prepare(QStringLiteral("SELECT KodZd FROM Dane WHERE Typ = 'KON' ORDER BY rowid"));
        while (z.step())
            wynik << z.column(0).toInt();
        return wynik;
    }

    // A folder that does not exist gives an empty list, so "no archive made" can be tested without
    // the folder being there.
    QStringList kopie() const
    {
        return QDir(installation->path("\\KopieBaz")).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    }
    // Counts the whole table, journal rows included, unlike opisy().
    int wierszeKopii(const QString& nazwa) const
    {
        return installation->open("\\KopieBaz\\" + nazwa)->scalar(QStringLiteral("SELECT count(*) FROM Dane")).toInt();
    }
    // The file is there after a deletion by conditions, even one answered No, and gone after one
    // that empties the database.
    bool tym() const { return QFileInfo::exists(installation->path("\\bazy\\tym.mdb")); }

    std::unique_ptr<SimulatedReader> reader;
};

TEST_F(UsuwanieZdarzenOknaTest, WithoutTheReaderTheQuestionComesAtOnceAndTheWindowIsReset)
{
    trzyZdarzenia();
    stanCzytnika().ProgramOdczytuAktywny = false;
    FPrzeglad& f = okno();
    // The device option and the notes option ticked, beside the family.
    f.Opcja(1).setChecked(true);
    f.IdTermSzukany = QStringLiteral("0012");
    f.TekstOpcji(1).setText(QStringLiteral("0012 Magazyn"));
    // Disabled by hand so that the end of the test can see the window's reset enable them again.
    for (int i = 0; i <= 2; ++i)
        f.Check1(i).setEnabled(false);
    f.Opcja(4).setChecked(true);
    // The comparison yields 1 for "drugie" and "trzecie" and 0 for "pierwsze", so the notes option
    // narrows three events to two.
    installation->zdarzenia()->execute(QStringLiteral("UPDATE Dane SET Uwaga = (Opis <> 'pierwsze')"));
    szukaj(f);
    ASSERT_EQ(f.IloscRekordow->text(), "2");
    kavtest::ZapisySkrytki zapisy(SkrytkaKopii);

    // A part of the message is enough for the match: the real text begins with the archive's path,
    // which is checked separately below.
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Ilość rekordów do usunięcia - 2\rCzy chcesz je usunąć?"));
    f.ComUsun_Click();

    ASSERT_TRUE(dialogs->verify());
    const kavtest::DialogCall& pytanie = dialogs->calls().back();
    EXPECT_EQ(pytanie.buttons, MsgButtons::YesNo);
    EXPECT_EQ(pytanie.icon, MsgIcon::Exclamation);
    EXPECT_TRUE(pytanie.text.startsWith("Kopia bazy  " + installation->path("\\KopieBaz\\202403141000.mdb") +
                                        "\rzostala wykonana.\r"));
    EXPECT_TRUE(zapisy.teksty().isEmpty());
    EXPECT_FALSE(f.TimerKopiiZdarzen->isActive());
    EXPECT_EQ(opisy(), QStringList{"pierwsze"});
    EXPECT_EQ(wpisy(), QList<int>({521, 520}));
    // The archive holds the whole database as it stood before the deletion, all three events and
    // not just the two deleted.
    EXPECT_EQ(wierszeKopii(QStringLiteral("202403141000.mdb")), 3);
    EXPECT_TRUE(tym());

    // The window: no grid, the options open, the conditions and options 0 to 3 cleared.
    EXPECT_FALSE(f.DataZdarzen->isVisibleTo(&f));
    EXPECT_TRUE(f.FrameOpcjeSzukania->isVisibleTo(&f));
    EXPECT_EQ(f.Zdarzenia->rowCount(), 0);
    EXPECT_EQ(f.IloscRekordow->text(), "0") << "the count of the rows gone";
    EXPECT_TRUE(f.WarunekZdarzen.sql.isEmpty());
    EXPECT_NE(f.ComSelekcja->palette().color(QPalette::Button), platform::ui::fromVbColor(platform::ui::vbRGB(0, 255, 0)));
    for (int i = 0; i <= 3; ++i) {
        EXPECT_FALSE(f.Opcja(i).isChecked()) << i;
        EXPECT_TRUE(f.TekstOpcji(i).text().isEmpty()) << i;
    }
    for (int i = 0; i <= 2; ++i)
        EXPECT_TRUE(f.Check1(i).isEnabled()) << i;
    // Option 4 lies outside the reset and stays ticked, although the condition built from it has
    // been cleared.
    EXPECT_TRUE(f.Opcja(4).isChecked());
    EXPECT_TRUE(f.BazaPrzegladu.isOpen());
}

struct PrzypadekCzekania {
    const char* nazwa;
    QString odpowiedz;  // the reader's answer to "STOP"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; a failure then shows the case's name instead of raw bytes.
void PrintTo(const PrzypadekCzekania& p, std::ostream* os) { *os << p.nazwa; }

class CzekanieNaPauzeTest : public UsuwanieZdarzenOknaTest, public ::testing::WithParamInterface<PrzypadekCzekania> {};

// The comparison is exact from the first character: "czekam" fails on case and " CZEKAM" on its
// leading blank. The answer is set before the delete command because the reader gives it at its
// next tick.
TEST_P(CzekanieNaPauzeTest, OnlyAnAnswerBeginningWithCzekamEndsTheWait)
{
    trzyZdarzenia();
    FPrzeglad& f = okno();
    szukajKAV(f);
    reader->setReply(SimulatedReader::Command::Stop, GetParam().odpowiedz);
    kavtest::ZapisySkrytki zapisy(SkrytkaKopii);
    const qsizetype okna = dialogs->calls().size();

    f.ComUsun_Click();
    EXPECT_EQ(reader->slotText(SkrytkaKopii).trimmed(), "STOP");
    EXPECT_TRUE(f.TimerKopiiZdarzen->isActive());
    EXPECT_FALSE(f.DataZdarzen->isVisibleTo(&f));
    reader->tick();
    for (int takt = 0; takt < 3; ++takt) {
        f.TimerKopiiZdarzen_Timer();
        f.ComUsun_Click();  // a second command while waiting does nothing
    }

    EXPECT_EQ(dialogs->calls().size(), okna);
    EXPECT_TRUE(f.TimerKopiiZdarzen->isActive());
    // The slot carries both the command and the answer, so a second "STOP" would overwrite what
    // the reader had written. The recorder lists the program's writes, not the reader's.
    EXPECT_EQ(zapisy.teksty(), QStringList{"STOP"});
    // Copying starts only once the pause is confirmed, so a wait that never ends leaves no
    // archive.
    EXPECT_TRUE(kopie().isEmpty());
    EXPECT_EQ(opisy().size(), 3);
}

// Tests are named by index because the case names contain blanks, which GoogleTest does not accept
// in a test name.
INSTANTIATE_TEST_SUITE_P(Odpowiedzi, CzekanieNaPauzeTest,
                         ::testing::Values(PrzypadekCzekania{"lower case", "czekam"},
                                           PrzypadekCzekania{"a leading blank", " CZEKAM"},
                                           PrzypadekCzekania{"the resume word", "KOPIAOK"},
                                           PrzypadekCzekania{"no answer yet", ""}),
                         [](const auto& info) { return std::to_string(info.index); });

struct PrzypadekPauzy {
    const char* nazwa;
    QString odpowiedz;
    MsgResult decyzja;
};

void PrintTo(const PrzypadekPauzy& p, std::ostream* os) { *os << p.nazwa; }

class PauzaCzytnikaTest : public UsuwanieZdarzenOknaTest, public ::testing::WithParamInterface<PrzypadekPauzy> {};

TEST_P(PauzaCzytnikaTest, TheDeletionRunsOnceThePauseIsAnsweredAndTheReaderGoesOnAfterIt)
{
    const PrzypadekPauzy& p = GetParam();
    const bool tak = p.decyzja == MsgResult::Yes;
    trzyZdarzenia();
    FPrzeglad& f = okno();
    szukajKAV(f);
    reader->setReply(SimulatedReader::Command::Stop, p.odpowiedz);
    // At each write: whether the journal rows were already there.
    kavtest::ZapisySkrytki zapisy(SkrytkaKopii, [&] { return !wpisy().isEmpty(); });

    f.ComUsun_Click();
    reader->tick();
    ASSERT_TRUE(reader->paused());
    // The timer has to be stopped before the question opens: a modal dialog keeps processing
    // events, and a further tick could start the same deletion again. The reader stays paused for
    // as long as the question is open.
    dialogs->expectMessage(p.decyzja, Pytanie).whileOpen([&] {
        EXPECT_FALSE(f.TimerKopiiZdarzen->isActive());
        EXPECT_TRUE(PasujeCZEKAM(reader->slotText(SkrytkaKopii)));
    });
    f.TimerKopiiZdarzen_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_FALSE(f.TimerKopiiZdarzen->isActive());
    ASSERT_EQ(zapisy.teksty(), QStringList({"STOP", "KOPIAOK"}));
    // Entry 1 is the "KOPIAOK" write. After Yes the journal rows must already exist at that
    // moment, so the reader resumes only when the deletion is finished; after No there are none.
    EXPECT_EQ(zapisy.zapisy()[1].sonda, tak);
    reader->tick();
    EXPECT_FALSE(reader->paused());

    // The copy is made before the question, so it remains even when the answer is No.
    EXPECT_EQ(kopie(), QStringList{"202403141000.mdb"});
    EXPECT_TRUE(tym());
    // The wait hid the grid, and the end of the pause shows it again whatever the answer; without
    // a reader it stays hidden after a deletion.
    EXPECT_TRUE(f.DataZdarzen->isVisibleTo(&f));
    EXPECT_TRUE(f.FrameOpcjeSzukania->isVisibleTo(&f));
    if (tak) {
        EXPECT_EQ(opisy(), QStringList{"drugie"});
        EXPECT_EQ(wpisy(), QList<int>({521, 520}));
        EXPECT_EQ(f.Zdarzenia->rowCount(), 0);
        EXPECT_EQ(f.IloscRekordow->text(), "0");
        EXPECT_TRUE(f.WarunekZdarzen.sql.isEmpty());
    } else {
        EXPECT_EQ(opisy().size(), 3);
        EXPECT_TRUE(wpisy().isEmpty());
        EXPECT_EQ(f.Zdarzenia->rowCount(), 2);
        EXPECT_EQ(f.IloscRekordow->text(), "2");
        // After No the search condition survives, so the operator can repeat the command without
        // searching again.
        EXPECT_EQ(f.WarunekZdarzen.wartosci, QVariantList{"KAV"});
    }
}

INSTANTIATE_TEST_SUITE_P(Odpowiedzi, PauzaCzytnikaTest,
                         ::testing::Values(PrzypadekPauzy{"Yes", "CZEKAM", MsgResult::Yes},
                                           PrzypadekPauzy{"No", "CZEKAM", MsgResult::No},
                                           PrzypadekPauzy{"Yes after a longer answer", "CZEKAM na polecenie",
                                                          MsgResult::Yes}),
                         [](const auto& info) { return std::to_string(info.index); });

// Whether the reader program runs: it then pauses and the grid shows again
// after the deletion.
class ZmianaWTrakcieUsuwania : public UsuwanieZdarzenOknaTest, public ::testing::WithParamInterface<bool> {};

// The KAV search finds "pierwsze", "trzecie" and "czwarte". "trzecie" is changed and "nowe" added
// while the question is open, so only "pierwsze" and "czwarte" go. Beside the TROM event "drugie",
// two KAV rows remain, and the window must show 2 instead of the usual 0.
TEST_P(ZmianaWTrakcieUsuwania, RowsAnotherOperatorChangedMeanwhileStayAndTheWindowCountsThem)
{
    const bool czytnik = GetParam();
    trzyZdarzenia();
    zdarzenie({.data = "2024-03-04 08:00:00", .opis = "czwarte"});
    stanCzytnika().ProgramOdczytuAktywny = czytnik;
    FPrzeglad& f = okno();
    ASSERT_TRUE(kavtest::Aktywuj(f));
    // On the box itself, left of its caption.
    kavtest::Kliknij(&f.Check1(1), QPoint(8, f.Check1(1).height() / 2));
    ASSERT_TRUE(f.Check1(1).isChecked());
    szukajPrzyciskiem(f);
    ASSERT_EQ(f.IloscRekordow->text(), "3");

    // While the operator reads the question, another operator puts a note
    // on one event found and the reader program writes a new one.
    dialogs->expectMessage(MsgResult::Yes, Pytanie).whileOpen([&] {
        auto inny = installation->zdarzenia();
        inny->execute(QStringLiteral("UPDATE Dane SET Uwaga = TRUE, IndexUwagi = 1 WHERE Opis = 'trzecie'"));
        inny->execute(QStringLiteral("INSERT INTO Dane (Data, Typ, KodZd, IdTerm, Opis) "
                                     "VALUES ('2024-03-14 09:59:00', 'KAV', 101, '0012', 'nowe')"));
    });
    kavtest::Kliknij(f.ComUsun);
    // Without the reader the click has already run the whole deletion; with it, the click only
    // wrote "STOP".
    if (czytnik) {
        reader->tick();
        f.TimerKopiiZdarzen_Timer();
    }
    ASSERT_TRUE(dialogs->verify());

    EXPECT_EQ(opisy(), QStringList({"drugie", "trzecie", "nowe"}));
    const int wBazie = installation->zdarzenia()
                           ->scalar(QStringLiteral("SELECT count(*) FROM Dane WHERE Typ IN ('KAV')"))
                           .toInt();
    ASSERT_EQ(wBazie, 2);
    EXPECT_EQ(f.IloscRekordow->text(), QString::number(wBazie));
    ASSERT_EQ(f.Zdarzenia->rowCount(), wBazie);
    // Newest first: "nowe" is of 14 March, "trzecie" of 3 March.
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 9), "nowe");
    EXPECT_EQ(f.Zdarzenia->Tekst(1, 9), "trzecie");
    // The mark was set by the other connection during the question, so seeing it shows that the
    // rows were read again afterwards.
    EXPECT_EQ(f.Zdarzenia->Tekst(1, 8), " X ");
    EXPECT_EQ(f.DataZdarzen->isVisibleTo(&f), czytnik);
    const QStringList uciete = kavtest::UcietePodpisy(f);
    EXPECT_TRUE(uciete.isEmpty()) << uciete.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(CzytnikDziala, ZmianaWTrakcieUsuwania, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ReaderRunning" : "NoReader"; });

TEST_F(UsuwanieZdarzenOknaTest, ALogOffWhileTheReaderIsAwaitedCallsTheDeletionOff)
{
    trzyZdarzenia();
    FPrzeglad& f = okno();
    szukajKAV(f);
    kavtest::ZapisySkrytki zapisy(SkrytkaKopii);
    ASSERT_TRUE(kavtest::Aktywuj(f));
    kavtest::Kliknij(f.ComUsun);
    ASSERT_TRUE(f.TimerKopiiZdarzen->isActive());
    reader->tick();
    ASSERT_TRUE(reader->paused());

    // The operator logs off before the next tick: no question is asked of
    // whoever comes next (a dialog not queued would fail the test).
    sesja().wyloguj();
    // Logging off ends the wait by itself, with no timer call in between. It must also write
    // "KOPIAOK", or the reader, already paused, would have nothing to release it.
    EXPECT_FALSE(f.TimerKopiiZdarzen->isActive());
    EXPECT_FALSE(f.CzekaNaCzytnik());
    EXPECT_EQ(zapisy.teksty(), QStringList({"STOP", "KOPIAOK"}));
    reader->tick();
    EXPECT_FALSE(reader->paused());
    EXPECT_TRUE(kopie().isEmpty());
    EXPECT_EQ(opisy().size(), 3);
    EXPECT_TRUE(wpisy().isEmpty());
}

TEST_F(UsuwanieZdarzenOknaTest, TheQuestionCountsEveryRowToGoNotTheGridsLimit)
{
    std::vector<kavtest::ZdarzenieTestowe> lista;
    // One event a second from 00:00:00 to 00:16:44, five more than the grid shows.
    for (int i = 0; i < 1005; ++i)
        lista.push_back({.data = QDateTime(QDate(2024, 3, 1), QTime(0, 0)).addSecs(i).toString("yyyy-MM-dd hh:mm:ss")});
    lista.push_back({.data = "2024-03-02 08:00:00", .typ = "TROM", .opis = "zostaje"});
    zdarzenia(lista);
    stanCzytnika().ProgramOdczytuAktywny = false;
    FPrzeglad& f = okno();
    szukajKAV(f);
    ASSERT_EQ(f.IloscRekordow->text(), "1000");

    // The closing \r ends the number, so a longer count beginning with 1005 would not match.
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Ilość rekordów do usunięcia - 1005\r"));
    f.ComUsun_Click();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(opisy(), QStringList{"zostaje"});
}

TEST_F(UsuwanieZdarzenOknaTest, TwoDeletionsInOneMinuteKeepBothArchives)
{
    trzyZdarzenia();
    stanCzytnika().ProgramOdczytuAktywny = false;
    FPrzeglad& f = okno();
    szukajKAV(f);
    dialogs->expectMessage(MsgResult::Yes, Pytanie);
    f.ComUsun_Click();
    // The second, without conditions: the event database emptied.
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Ilość rekordów do usunięcia - 3\r"));
    f.ComUsun_Click();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(kopie(), QStringList({"202403141000.mdb", "202403141000_2.mdb"}));
    EXPECT_EQ(wierszeKopii(QStringLiteral("202403141000.mdb")), 3);
    EXPECT_EQ(wierszeKopii(QStringLiteral("202403141000_2.mdb")), 3);  // "drugie" and the first journal rows
    EXPECT_TRUE(opisy().isEmpty());
    // Two codes, not four: the first pair went with the other rows, and the second deletion wrote
    // its own pair after emptying the table.
    EXPECT_EQ(wpisy(), QList<int>({521, 520}));
    EXPECT_FALSE(tym());
}

TEST_F(UsuwanieZdarzenOknaTest, AFailedStepIsShownLosesNothingAndLetsTheReaderGoOn)
{
    trzyZdarzenia();
    QFile zajete(installation->path("\\KopieBaz"));  // a file where the archive folder should be
    ASSERT_TRUE(zajete.open(QIODevice::WriteOnly));
    zajete.close();
    FPrzeglad& f = okno();
    szukajKAV(f);
    kavtest::ZapisySkrytki zapisy(SkrytkaKopii);

    f.ComUsun_Click();
    reader->tick();
    // Queued after the click because copying, the step that fails here, is first tried when the
    // timer sees the pause. The error takes the place of the question, so no answer is needed.
    dialogs->expectMessage(MsgResult::OK, NicNieUsunieto);
    f.TimerKopiiZdarzen_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().back().icon, MsgIcon::Critical);
    EXPECT_EQ(zapisy.teksty(), QStringList({"STOP", "KOPIAOK"}));
    EXPECT_EQ(opisy().size(), 3);
    EXPECT_TRUE(wpisy().isEmpty());
    EXPECT_FALSE(f.TimerKopiiZdarzen->isActive());
    // Condition and grid are kept as after a No, so the command can be given again once the cause
    // is removed.
    EXPECT_EQ(f.WarunekZdarzen.wartosci, QVariantList{"KAV"});
    EXPECT_TRUE(f.DataZdarzen->isVisibleTo(&f));
    EXPECT_TRUE(f.BazaPrzegladu.isOpen());
}

TEST_F(UsuwanieZdarzenOknaTest, AnArchiveUnderReviewIsTheDatabaseBothDeletionsChange)
{
    trzyZdarzenia();
    const QString archiwum = installation->path("\\KopieBaz\\stare.mdb");
    ASSERT_TRUE(QDir().mkpath(installation->path("\\KopieBaz")));
    // Copied while all three events are present, so the archive under review starts with the same
    // rows as the main database.
    platform::db::Connection::copyDatabase(stanInstalacji().SciezkaZdarzenia, archiwum);
    stanCzytnika().ProgramOdczytuAktywny = false;
    FPrzeglad& f = okno();
    dialogs->expectOpenFile(archiwum);
    f.ComOpen_Click();
    const auto wArchiwum = [&] {
        return installation->open("\\KopieBaz\\stare.mdb")->scalar(QStringLiteral("SELECT count(*) FROM Dane")).toInt();
    };

    szukajKAV(f);
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Ilość rekordów do usunięcia - 2\r"));
    f.ComUsun_Click();
    // Three rows less the two of KAV. No journal rows are added here, since they go to the main
    // database.
    EXPECT_EQ(wArchiwum(), 1);
    EXPECT_EQ(wierszeKopii(QStringLiteral("202403141000.mdb")), 3);  // the archive's copy, made before

    // With the family unticked the new search sets no condition, so the second deletion takes the
    // emptying path, here for the one TROM event left.
    f.Check1(1).setChecked(false);
    f.Check1_Click(1);
    szukaj(f);
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Ilość rekordów do usunięcia - 1\r"));
    f.ComUsun_Click();
    EXPECT_EQ(wArchiwum(), 0);

    ASSERT_TRUE(dialogs->verify());
    // The window stays on the archive after both deletions and does not fall back to the main
    // database.
    EXPECT_EQ(f.PolaczeniePrzegladu, PolaczenieDoBazy(archiwum));
    // The main event database keeps its events and gets the journal rows.
    EXPECT_EQ(opisy().size(), 3);
    // One pair for each deletion. The first pair survives because the second deletion emptied the
    // archive, not the database holding the journal.
    EXPECT_EQ(wpisy(), QList<int>({521, 520, 521, 520}));
}

}  // namespace
