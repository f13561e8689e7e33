// The operator's notepad: its file per operator, the header of each opening,
// the 41000-character cut, the dates of the interface language, and the note
// saved under the operator who opened it when the window is left, on log-off
// and at the end of the program.
#include "core/Notatnik.h"

#include "common/FormNotatnik.h"
#include "core/DataJezyka.h"
#include "core/Uprawnienia.h"
#include "files/AnsiText.h"
#include "main/MDI.h"
#include "OknoGlowneFixture.h"
#include "state/Opcje.h"
#include "state/Sesja.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMdiSubWindow>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <functional>

using kavtest::OknoGlowneTest;
using platform::ui::form;
using platform::ui::isFormLoaded;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// The line end in the files; the text box itself gives its lines back separated by \n.
const QString CRLF = QStringLiteral("\r\n");
const QString Kreska = QString(40, QLatin1Char('_'));

class NotatnikTest : public OknoGlowneTest {
protected:
    void SetUp() override
    {
        OknoGlowneTest::SetUp();
        // People can be added only after the base SetUp, which creates the installation. The
        // stored code is the number padded to five digits plus the PIN, here "000121212".
        dodajOsobe(12, QStringLiteral("Nowak Jan"), kod(12, QStringLiteral("1212")), true, 255);
        dodajOsobe(125, QStringLiteral("Lis Anna"), kod(125, QStringLiteral("2525")), true, 1);
    }

    void zaloguj(long id, const QString& pin)
    {
        // Both messages are queued before the code is typed, because they come up while wpisz() is
        // still running.
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("Identyfikacja poprawna."));
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("KAV-READ"));
        wpisz(kod(id, pin));
        ASSERT_TRUE(dialogs->verify());
        ASSERT_EQ(sesja().IdOperatora(), id);
    }

    // Opens the notepad from the menu at `kiedy`.
    FormNotatnik& otworz(const QDateTime& kiedy = kTeraz)
    {
        // The clock is set before the menu is used, since the opening writes the current date and
        // time into the header.
        platform::time::setFixedTime(kiedy, 10);  // pauses pass at once
        form<MDI>().MenuNotatnik->trigger();
        return form<FormNotatnik>();
    }

    // Closes it with its close box.
    static void zamknij()
    {
        // The close goes to the sub-window around the form, so the notepad's own handling of
        // leaving, with its save, takes part.
        form<MDI>().subWindowOf(&form<FormNotatnik>())->close();
    }

    // Types at the caret.
    static void wpiszNotke(const QString& tekst) { form<FormNotatnik>().Notka->insertPlainText(tekst); }

    // Operator 12 has \notatki\12not.txt.
    QString sciezka(long id) const { return instalacja->path(QStringLiteral("\\notatki\\%1not.txt").arg(id)); }

    QString plik(long id) const
    {
        return platform::files::readAnsiFile(sciezka(id)).value_or(QStringLiteral("(none)"));
    }

    void zapiszPlik(long id, const QString& tekst) const
    {
        ASSERT_TRUE(platform::files::writeAnsiFile(sciezka(id), tekst));
    }
};

// Date, tab and time, then an empty line, then the rule of 40 underscores. The empty line is the
// place for the note, so typing there leaves the rule below it as the border to older notes.
QString naglowek(const QString& data, const QString& czas)
{
    return data + QLatin1Char('\t') + czas + CRLF + CRLF + Kreska + CRLF;
}

}  // namespace

TEST(DataJezyka, LongDatesAndTimesFollowTheInterfaceLanguageNotTheMachine)
{
    const QLocale maszyny = QLocale();
    // A French default locale would show up as French day and month names wherever the code asked
    // the machine instead of the interface language.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    struct Przypadek {
        int baza;
        QString data;
        QString czas;
    };
    // Base 0, with no language chosen, has to give the same Polish texts as 1000.
    const Przypadek przypadki[] = {
        {1000, QStringLiteral("środa, 10 kwietnia 2024"), QStringLiteral("09:05:07")},
        {2000, QStringLiteral("Wednesday, 10 April 2024"), QStringLiteral("09:05:07")},
        {3000, QStringLiteral("Mittwoch, 10. April 2024"), QStringLiteral("09:05:07")},
        {0, QStringLiteral("środa, 10 kwietnia 2024"), QStringLiteral("09:05:07")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.baza);
        opcje().BazaJezyka = p.baza;
        EXPECT_EQ(DataDlugaJezyka(QDate(2024, 4, 10)), p.data);
        EXPECT_EQ(CzasDlugiJezyka(QTime(9, 5, 7)), p.czas) << "no made-up time zone";
        EXPECT_EQ(NaglowekNotatki(QDateTime(QDate(2024, 4, 10), QTime(9, 5, 7))), naglowek(p.data, p.czas));
    }
    // The default locale and the options are global, so both are put back for the tests that
    // follow. The checks in the loop are EXPECTs, which don't leave the test early and skip this.
    QLocale::setDefault(maszyny);
    opcje() = Opcje{};
}

TEST_F(NotatnikTest, EachOpeningPutsOneHeaderOnTopWithTheCaretUnderTheDate)
{
    zaloguj(12, QStringLiteral("1212"));
    const QString pierwszy = naglowek(QStringLiteral("środa, 10 kwietnia 2024"), QStringLiteral("09:15:00"));
    const QString drugi = naglowek(QStringLiteral("czwartek, 11 kwietnia 2024"), QStringLiteral("16:40:05"));
    const QString podpis = QStringLiteral("Notatnik          Operator:   Nowak Jan");

    FormNotatnik& okno = otworz();
    // The expected header is split at its CRLFs and joined with \n to match toPlainText(); the
    // last \n is the line end after the rule.
    EXPECT_EQ(okno.Notka->toPlainText(),
              platform::files::splitLines(pierwszy).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_EQ(okno.windowTitle(), podpis);
    const QTextCursor kursor = okno.Notka->textCursor();
    // Blocks count from 0, so block 1 is the empty line between the date and the rule.
    EXPECT_EQ(kursor.blockNumber(), 1);
    EXPECT_EQ(kursor.positionInBlock(), 0);
    wpiszNotke(QStringLiteral("Klucz 5 oddany\nżółty brelok"));
    zamknij();
    EXPECT_FALSE(isFormLoaded<FormNotatnik>()) << "the notepad is unloaded whenever it is left";
    // The note takes over the empty line of the header, and its \n is written as CRLF. The file is
    // therefore date, two lines of note and rule, with no blank line left.
    const QString poPierwszym = QStringLiteral("środa, 10 kwietnia 2024\t09:15:00") + CRLF
                                + QStringLiteral("Klucz 5 oddany") + CRLF + QStringLiteral("żółty brelok") + CRLF
                                + Kreska + CRLF;
    EXPECT_EQ(plik(12), poPierwszym);

    // Opened and closed without typing: one more header on top, nothing else.
    otworz(QDateTime(QDate(2024, 4, 11), QTime(16, 40, 5)));
    EXPECT_EQ(form<FormNotatnik>().windowTitle(), podpis) << "the caption doesn't grow";
    zamknij();
    // This header keeps its empty line because nothing was typed. The older text already ended in
    // CRLF, and the save adds no second one, so repeated openings don't pile up blank lines at the
    // end.
    EXPECT_EQ(plik(12), drugi + poPierwszym);
    otworz(QDateTime(QDate(2024, 4, 11), QTime(16, 40, 5)));
    zamknij();
    // The same second gives an equal header again, and it is still added: one for each opening.
    EXPECT_EQ(plik(12), drugi + drugi + poPierwszym);
}

TEST_F(NotatnikTest, ActivatingAnOpenNoteAgainAddsNothing)
{
    zaloguj(12, QStringLiteral("1212"));
    FormNotatnik& okno = otworz();
    const QString tekst = okno.Notka->toPlainText();
    const QString podpis = okno.windowTitle();
    // Both ways back to an open notepad are tried, the activation itself and the menu. Either
    // could add a second header or lengthen the caption if it were treated as a new opening.
    okno.Form_Activate();
    form<MDI>().MenuNotatnik->trigger();
    EXPECT_EQ(okno.Notka->toPlainText(), tekst);
    EXPECT_EQ(okno.windowTitle(), podpis);
}

TEST_F(NotatnikTest, AnOpeningKeepsTheFirst41000CharactersOfTheFile)
{
    QString stare;
    // The phrase has 19 characters, so the loop stops at 2632 of them, 50008 characters without a
    // line end.
    while (stare.size() < 50000)
        stare += QStringLiteral("Zażółć gęślą jaźń. ");
    zapiszPlik(12, stare);
    zaloguj(12, QStringLiteral("1212"));

    otworz();
    zamknij();

    // The limit applies to the old text alone, with the header on top of it. 41000 = 2157 × 19 +
    // 17, so the cut falls just before a full stop; the text then has no line end and the save
    // adds one.
    EXPECT_EQ(plik(12), naglowek(QStringLiteral("środa, 10 kwietnia 2024"), QStringLiteral("09:15:00"))
                            + stare.left(DlugoscNotatek) + CRLF);
}

TEST_F(NotatnikTest, EveryOperatorHasAFileOfTheirOwn)
{
    zaloguj(12, QStringLiteral("1212"));
    otworz();
    wpiszNotke(QStringLiteral("od dwunastki"));
    zamknij();
    // This menu item logs the operator off, which the next login needs.
    form<MDI>().MenuWpiszKod->trigger();

    zaloguj(125, QStringLiteral("2525"));
    FormNotatnik& okno = otworz();
    EXPECT_FALSE(okno.Notka->toPlainText().contains(QStringLiteral("od dwunastki")));
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Notatnik          Operator:   Lis Anna"));
    wpiszNotke(QStringLiteral("od stodwudziestkipiątki"));
    zamknij();

    EXPECT_TRUE(plik(12).contains(QStringLiteral("od dwunastki")));
    EXPECT_FALSE(plik(12).contains(QStringLiteral("od stodwudziestkipiątki")));
    EXPECT_TRUE(plik(125).contains(QStringLiteral("od stodwudziestkipiątki")));
    EXPECT_FALSE(plik(125).contains(QStringLiteral("od dwunastki")));
    // A save made after the operator had changed to the logged-off one would leave this file
    // behind.
    EXPECT_FALSE(QFile::exists(sciezka(IdWylogowanegoOperatora)));
}

// However the operator leaves, the open note goes into the file of the
// operator who opened it, never into the logged-off operator's.
TEST_F(NotatnikTest, LeavingSavesTheNoteUnderTheOperatorWhoOpenedIt)
{
    struct Przypadek {
        const char* opis;
        std::function<void()> odejdz;
    };
    const Przypadek przypadki[] = {
        {"log-off", [] { form<MDI>().MenuWpiszKod->trigger(); }},
        {"another window", [] { form<MDI>().MenuKonfiguracja->trigger(); }},
        {"end menu", [] { EXPECT_THROW(form<MDI>().MenuKoniec_Click(), ProgramZakonczony); }},
        {"main window closed", [] {
             int anuluj = 0;
             EXPECT_THROW(form<MDI>().MDIForm_Unload(anuluj), ProgramZakonczony);
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Some ways of leaving log the operator off and others don't. Logging in only when needed
        // matters because zaloguj() waits for two messages that a login brings.
        if (!sesja().OperatorZalogowany())
            zaloguj(12, QStringLiteral("1212"));
        otworz();
        // The text differs from case to case, as all of them write into the same file and an
        // earlier note would otherwise satisfy the check.
        const QString notka = QStringLiteral("przed: ") + QLatin1String(p.opis);
        wpiszNotke(notka);

        p.odejdz();

        EXPECT_FALSE(isFormLoaded<FormNotatnik>());
        EXPECT_TRUE(plik(12).contains(notka)) << plik(12).toStdString();
        EXPECT_FALSE(QFile::exists(sciezka(IdWylogowanegoOperatora)));
    }
    // A failed save is announced with the critical icon, so none may appear among the dialogs.
    EXPECT_TRUE(std::none_of(dialogs->calls().begin(), dialogs->calls().end(),
                             [](const kavtest::DialogCall& c) { return c.icon == MsgIcon::Critical; }));
}

TEST_F(NotatnikTest, NothingIsReadOrWrittenWhileNobodyIsLoggedIn)
{
    // Both files hold known text beforehand: reading one would show in the window, and writing one
    // would change it.
    zapiszPlik(0, QStringLiteral("zero"));
    zapiszPlik(IdWylogowanegoOperatora, QStringLiteral("wylogowany"));
    const std::function<void()> stany[] = {
        [] {},                                                    // nobody identified yet
        [this] {
            zaloguj(12, QStringLiteral("1212"));
            form<MDI>().MenuWpiszKod->trigger();
        },
    };
    for (const auto& ustaw : stany) {
        ustaw();
        SCOPED_TRACE(sesja().IdOperatora());
        // The form is opened directly, without the menu, so the notepad itself has to notice that
        // nobody is logged in.
        FormNotatnik& okno = form<FormNotatnik>();
        okno.show();
        okno.zOrderFront();
        okno.Form_Activate();
        EXPECT_EQ(okno.windowTitle(), QStringLiteral("Notatnik"));
        EXPECT_EQ(okno.Notka->toPlainText(), QString());
        // Puts something in the box that the closing could save.
        okno.Notka->setPlainText(QStringLiteral("cudze"));
        zamknij();
        EXPECT_FALSE(isFormLoaded<FormNotatnik>());
    }
    EXPECT_EQ(plik(0), QStringLiteral("zero"));
    EXPECT_EQ(plik(IdWylogowanegoOperatora), QStringLiteral("wylogowany"));
    // Operator 12 logged in and out in the second state but never opened the notepad, so no file
    // may appear.
    EXPECT_FALSE(QFile::exists(sciezka(12)));
}

TEST_F(NotatnikTest, ANoteThatCantBeSavedStaysOpenUntilTheOperatorLeaves)
{
    // A folder of that name can't be opened for writing as a file, which makes each save fail.
    ASSERT_TRUE(QDir().mkpath(sciezka(12)));  // a folder where the file should be
    zaloguj(12, QStringLiteral("1212"));
    FormNotatnik& okno = otworz();
    wpiszNotke(QStringLiteral("ważne"));

    dialogs->expectMessage(MsgResult::OK, QStringLiteral("12not.txt"));
    zamknij();
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
    // The failed save calls off the closing, so the typed text isn't lost and `okno` still refers
    // to a live form.
    ASSERT_TRUE(isFormLoaded<FormNotatnik>());
    EXPECT_TRUE(okno.isVisible());
    EXPECT_TRUE(okno.Notka->toPlainText().contains(QStringLiteral("ważne")));

    // The log-off says so again, and closes it all the same: the next person
    // must not see it.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("12not.txt"));
    form<MDI>().MenuWpiszKod->trigger();
    ASSERT_TRUE(dialogs->verify());
    EXPECT_FALSE(isFormLoaded<FormNotatnik>());
}
