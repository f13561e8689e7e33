// The main window's menus: the windows they open, the log-off, the language
// choice and the end of the program.
#include "main/MDI.h"

#include "common/FKomunikaty.h"
#include "common/FormNotatnik.h"
#include "core/PlikKonfiguracji.h"
#include "core/PodajTekst.h"
#include "devices/FNazwyKluczy.h"
#include "devices/FPaski.h"
#include "devices/FTerminale.h"
#include "devices/FWidokKluczy.h"
#include "events/FPrzeglad.h"
#include "files/AnsiText.h"
#include "import/FormImport.h"
#include "main/UprawnieniaOperatora.h"
#include "OknoGlowneFixture.h"
#include "persons/FormPIN.h"
#include "persons/FOsoby.h"
#include "rights/FHarmonogram.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Opcje.h"
#include "state/Sesja.h"
#include "support/PelnyDysk.h"
#include "support/Wejscie.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>

using kavtest::OknoGlowneTest;
using kavtest::TestInstallation;
using platform::ui::form;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

class MDITest : public OknoGlowneTest {
protected:
    // A missing or unreadable file gives an empty list, so the tests check the number of lines
    // before they index into it.
    QStringList plikOpcji() const
    {
        return platform::files::readAnsiLines(SciezkaPlikuKonfiguracji()).value_or(QStringList());
    }
};

}  // namespace

TEST_F(MDITest, LogOffDisablesAllButTheLogOffAndHidesEveryWindowThatNeedsARight)
{
    zalogujPierwszegoOperatora();
    // Taking the references loads the ten windows, so the log-off finds each of them in existence.
    // The next test but one covers the case where none is loaded.
    std::vector<QWidget*> wymagajacePrawa = {
        &form<FOsoby>(),  &form<FNazwyKluczy>(),  &form<FormPIN>(),      &form<FPaski>(),
        &form<FPrzeglad>(), &form<FHarmonogram>(), &form<FKomunikaty>(),
        &form<FTerminale>(), &form<FWidokKluczy>(), &form<FormImport>(),
    };
    // Some windows hide as soon as another one becomes active: each is seen
    // right after it is shown.
    for (QWidget* okno : wymagajacePrawa) {
        okno->show();
        EXPECT_TRUE(okno->isVisible()) << okno->objectName().toStdString();
    }
    // Taken after the login, so that the comparison below sees only what the log-off adds.
    const auto dziennikPrzed = dziennik();

    form<MDI>().MenuWpiszKod->trigger();

    // The comparison works both ways: the log-off entry must be enabled and each other entry of
    // the menu bar disabled, as nobody could log on again without it.
    for (QAction* menu : form<MDI>().menuBar()->actions())
        EXPECT_EQ(menu->isEnabled(), menu == form<MDI>().MenuWpiszKod) << menu->text().toStdString();
    for (QWidget* okno : wymagajacePrawa)
        EXPECT_FALSE(okno->isVisible()) << okno->objectName().toStdString();
    EXPECT_TRUE(form<FWpiszKod>().isVisible());

    // The log-off changes the operator's number and takes the rights away, but the name and the
    // number used for the journal stay those of the last operator. Code that asks who is logged on
    // must not go by the name.
    EXPECT_TRUE(sesja().OperatorWylogowany());
    EXPECT_EQ(sesja().IdOperatora(), IdWylogowanegoOperatora);
    EXPECT_EQ(sesja().UprawnieniaOperatora(), 0);
    EXPECT_FALSE(sesja().pozwala(Uprawnienie::NadawanieUprawnien));
    EXPECT_EQ(sesja().NazwaOperatora(), QStringLiteral("Administrator")) << "the log-off keeps the name";
    EXPECT_EQ(sesja().IdOperatoraDoDziennika(), TestInstallation::kFirstOperatorId);
    EXPECT_EQ(dziennik(), dziennikPrzed) << "the log-off is not journaled";
    EXPECT_EQ(dialogs->calls().size(), 2) << "the log-off says nothing";
}

TEST_F(MDITest, LogOffKeepsTheCountOfFailedEntries)
{
    // Two failures, one short of the number at which the journal gets an entry.
    for (int i = 0; i < 2; ++i) {
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("Błędny kod."));
        wpisz(QStringLiteral("000990000"));
    }
    ASSERT_EQ(sesja().LicznikBlednychPinow(), 2);

    form<MDI>().MenuWpiszKod->trigger();

    EXPECT_TRUE(sesja().OperatorWylogowany());
    EXPECT_EQ(sesja().LicznikBlednychPinow(), 2);
    EXPECT_TRUE(dziennik().empty()) << "neither the two failures nor the log-off are journaled";
    EXPECT_EQ(dialogs->calls().size(), 2) << "the log-off says nothing";

    // The count goes on from there: the third failure is journaled.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Błędny kod."));
    // Had the log-off set the count to zero, this would be failure number one and the journal
    // would stay empty. In that way a log-off between attempts would keep wrong codes out of the
    // journal.
    wpisz(QStringLiteral("000990000"));
    EXPECT_EQ(sesja().LicznikBlednychPinow(), 3);
    EXPECT_EQ(dziennik(), (std::vector<std::pair<int, long>>{{501, 0}}));
}

TEST_F(MDITest, LogOffBeforeAnyWindowWasOpenedLoadsNone)
{
    form<MDI>().MenuWpiszKod_Click();
    // Asked with isFormLoaded, because form would itself load the window it is asked about. The
    // log-off has to check in the same way before it hides a window.
    EXPECT_FALSE(platform::ui::isFormLoaded<FWidokKluczy>());
    EXPECT_FALSE(platform::ui::isFormLoaded<FHarmonogram>());
    EXPECT_FALSE(platform::ui::isFormLoaded<FormPIN>());
    EXPECT_FALSE(platform::ui::isFormLoaded<FormImport>());
    EXPECT_TRUE(form<FWpiszKod>().isVisible());
}

TEST_F(MDITest, LanguageChoiceRewritesTheOptionsFileAndSpeaksTheNewLanguageAtOnce)
{
    zalogujPierwszegoOperatora();
    struct Przypadek {
        int indeks;
        int baza;
        const char* krotka;
        const char* dluga;
        QString komunikat;
    };
    // The order 2, 3, 1 makes each step a real change from the Polish of the start and ends in
    // Polish again. The base is the index times 1000, and only Polish puts the year first in its
    // dates.
    const Przypadek przypadki[] = {
        {2, 2000, "dd-MM-yy", "dd-MM-yyyy",
         QStringLiteral("The changes will take effect when the \rprogram is started again.")},
        {3, 3000, "dd-MM-yy", "dd-MM-yyyy",
         QStringLiteral("Die Änderungen werden beim nächsten \rProgrammstart wirksam.")},
        {1, 1000, "yy-MM-dd", "yyyy-MM-dd",
         QStringLiteral("Zmiany zostaną wprowadzone przy ponownym \ruruchomieniu programu.")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.indeks);
        // With the file gone, the 17 lines checked below can only come from this choice.
        QFile::remove(SciezkaPlikuKonfiguracji());
        // The list of calls grows through the whole test, messages of the login included, so only
        // the difference counts.
        const qsizetype przed = dialogs->calls().size();
        dialogs->expectMessage(MsgResult::OK);

        form<MDI>().SelekcjaJezyka(p.indeks).trigger();

        ASSERT_EQ(dialogs->calls().size(), przed + 1);
        // The notice is already in the language just chosen, so the base has to change before the
        // text is fetched.
        EXPECT_EQ(dialogs->calls().last().text, p.komunikat);
        EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Exclamation);

        EXPECT_EQ(opcje().BazaJezyka, p.baza);
        EXPECT_EQ(opcje().FormatDatyKrotkiej, QLatin1String(p.krotka));
        EXPECT_EQ(opcje().FormatDatyDlugiej, QLatin1String(p.dluga));
        const QStringList linie = plikOpcji();
        ASSERT_EQ(linie.size(), 17);
        // The place of a line is its meaning: the first holds the language base as a bare number,
        // the eighth and ninth the short and long date formats in quotes.
        EXPECT_TRUE(linie[0].startsWith(QString::number(p.baza) + QLatin1Char(','))) << linie[0].toStdString();
        EXPECT_TRUE(linie[7].startsWith(QStringLiteral("\"%1\",").arg(QLatin1String(p.krotka))));
        EXPECT_TRUE(linie[8].startsWith(QStringLiteral("\"%1\",").arg(QLatin1String(p.dluga))));
        // Captions already shown keep their language until the next start.
        EXPECT_EQ(form<MDI>().MenuOsoby->text(), QStringLiteral("&Osoby"));
    }
}

TEST_F(MDITest, FourthLanguageIsNeverOffered)
{
    zalogujPierwszegoOperatora();
    EXPECT_TRUE(form<MDI>().MenuJezyk->menuAction()->isEnabled());
    EXPECT_FALSE(form<MDI>().SelekcjaJezyka(4).isEnabled());
    // A disabled action ignores trigger, so the handler is called directly: it has to turn index 4
    // away by itself, leaving the base at 1000 and writing no file.
    form<MDI>().SelekcjaJezyka_Click(4);
    EXPECT_EQ(opcje().BazaJezyka, 1000);
    EXPECT_FALSE(QFile::exists(SciezkaPlikuKonfiguracji()));
}

TEST_F(MDITest, MenuCaptionsInTheLanguageOfTheStart)
{
    // The base is set without the menu, as it stands at a start. Captions change only when
    // OpisMenuGlownego runs, which a choice in the menu doesn't bring about.
    opcje().BazaJezyka = 2000;
    MDI& glowne = form<MDI>();
    glowne.OpisMenuGlownego();
    EXPECT_EQ(glowne.MenuKonfiguracja->text(), QStringLiteral("Device con&figuration"));
    EXPECT_EQ(glowne.MenuOsoby->text(), QStringLiteral("&Persons"));
    EXPECT_EQ(glowne.MenuWpiszKod->text(), QStringLiteral("Enter PIN"));
    EXPECT_EQ(glowne.MenuJezyk->title(), QStringLiteral("&Language"));
    // A language is listed under its own name, here German in an English menu.
    EXPECT_EQ(glowne.SelekcjaJezyka(3).text(), QStringLiteral("Deutsch"));
    // Two menus keep their designed captions in every language.
    EXPECT_EQ(glowne.MenuRejestracja->text(), QStringLiteral("Klucze&KAV"));
    EXPECT_EQ(glowne.MenuHarmonogram->text(), QStringLiteral("&Harmonogram"));
}

TEST_F(MDITest, EndMenuAndClosingTheMainWindowSaveTheOptionsFileAndEnd)
{
    opcje().BazaJezyka = 3000;
    // The end of the program arrives as an exception, which lets the test go on and look at the
    // file written before it.
    EXPECT_THROW(form<MDI>().MenuKoniec_Click(), ProgramZakonczony);
    QStringList linie = plikOpcji();
    ASSERT_EQ(linie.size(), 17);
    EXPECT_TRUE(linie[0].startsWith(QStringLiteral("3000,")));

    // Removed so that the second way to end has to write the file itself and can't pass on what
    // the first one left.
    QFile::remove(SciezkaPlikuKonfiguracji());
    int anuluj = 0;
    // The two steps of closing in their order: the query may refuse by setting anuluj, and the
    // unload then saves and ends.
    form<MDI>().MDIForm_QueryUnload(anuluj, platform::ui::Form::FormControlMenu);
    EXPECT_EQ(anuluj, 0) << "closing the main window is never refused";
    EXPECT_THROW(form<MDI>().MDIForm_Unload(anuluj), ProgramZakonczony);
    EXPECT_EQ(plikOpcji().size(), 17);
}

// On a full disk the options file keeps what it held, and the operator
// learns it once: at the language chosen from the menu by a click (after
// the language's own notice), not again at the next choice, and again at
// the end after a save that went through; at the end the message comes
// before the process ends, and an end asked for meanwhile (the idle limit
// of the status timer) waits for it.
TEST_F(MDITest, AnOptionsFileThatCantBeSavedIsToldOnceAndAtTheEndBeforeItEnds)
{
    KAVTEST_WYMAGA_PELNEGO_DYSKU();
    zalogujPierwszegoOperatora();
    // The result stands for a failure, so false means saved. This gives the file a known content
    // to compare with later.
    ASSERT_FALSE(ZapiszPlikKonfiguracji());
    const QStringList stary = plikOpcji();
    ASSERT_EQ(stary.size(), 17);
    MDI& glowne = form<MDI>();
    ASSERT_TRUE(kavtest::Aktywuj(glowne));
    // Chooses a language with real clicks, on the menu bar and then on the middle of the entry. An
    // ASSERT in here leaves only the lambda, not the test, so a menu that didn't open shows up as
    // a failure while the test runs on.
    const auto wybierzJezyk = [&](int indeks) {
        kavtest::KliknijMenu(glowne.MenuJezyk->menuAction());
        ASSERT_TRUE(glowne.MenuJezyk->isVisible());
        kavtest::Kliknij(glowne.MenuJezyk, glowne.MenuJezyk->actionGeometry(&glowne.SelekcjaJezyka(indeks)).center());
        QApplication::processEvents();
    };
    {
        // The disk counts as full until this block ends; the save further down depends on that.
        kavtest::PelnyDysk dysk(100);
        // Two messages in this order: the notice of the language, then the failed save. Both are
        // German, since the new language is in force although it could not be stored.
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("Die Änderungen werden"));
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("Die Programmeinstellungen wurden nicht gespeichert."));
        wybierzJezyk(3);
        ASSERT_TRUE(dialogs->verify());
        EXPECT_EQ(dialogs->calls().last().text,
                  QStringLiteral("Die Programmeinstellungen wurden nicht gespeichert.\nDatei: ")
                      + SciezkaPlikuKonfiguracji() + QStringLiteral("\nUrsache: der Datenträger ist voll\n"
                                       "Der bisherige Inhalt der Datei bleibt unverändert."));
        EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
        // Options in memory and on disk now differ: the choice holds for this run, while the file
        // still has the old lines in full.
        EXPECT_EQ(opcje().BazaJezyka, 3000);
        EXPECT_EQ(plikOpcji(), stary);

        // Told once: the next change on the full disk says nothing more.
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("The changes will take effect"));
        wybierzJezyk(2);
        ASSERT_TRUE(dialogs->verify());
        EXPECT_EQ(plikOpcji(), stary);
    }
    // A save that goes through lets the next failure be told again.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Zmiany zostaną wprowadzone"));
    // The disk has room again, so only the notice is expected. This successful save also ends the
    // silence about failures.
    wybierzJezyk(1);
    ASSERT_TRUE(dialogs->verify());
    const QStringList polski = plikOpcji();
    EXPECT_TRUE(polski[0].startsWith(QStringLiteral("1000,")));

    // The end on a full disk: the message, then the end; an end asked for
    // while it is shown returns to it.
    kavtest::PelnyDysk dysk(100);
    // Changed after the save, so the lines to be written differ from those in the file, and a
    // write that got through would show in the last comparison. It also makes the message English.
    opcje().BazaJezyka = 2000;
    // The inner call runs while the message is open and must return without the exception. Thrown
    // there, it would end the program before the operator has answered.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("The program settings were not saved.")).whileOpen([] {
        EXPECT_NO_THROW(ZakonczProgram());
    });
    EXPECT_THROW(glowne.MenuKoniec_Click(), ProgramZakonczony);
    EXPECT_TRUE(dialogs->verify());
    EXPECT_TRUE(dialogs->calls().last().text.contains(QStringLiteral("the disk is full")));
    EXPECT_EQ(plikOpcji(), polski);
}

TEST_F(MDITest, PersonsMenuOpensTheWindowWhenThePersonsCantBeCounted)
{
    zalogujPierwszegoOperatora();
    // Without the table, counting the persons fails in the database. The window has to open all
    // the same, with the failure told in one message.
    instalacja->terminale()->execute(QStringLiteral("DROP TABLE Osoby"));

    // Said once, though the menu and the activation both lay the window out.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Osoby"));
    EXPECT_NO_THROW(form<MDI>().MenuOsoby->trigger());
    EXPECT_TRUE(form<FOsoby>().isVisible());
}

TEST_F(MDITest, MenusOpenTheirWindows)
{
    zalogujPierwszegoOperatora();
    MDI& glowne = form<MDI>();

    // The order of the steps matters: each check that a window is hidden relies on one opened
    // earlier giving way to the new one.
    glowne.MenuOsoby->trigger();
    EXPECT_TRUE(form<FOsoby>().isVisible());
    EXPECT_FALSE(form<FTerminale>().isVisible());
    EXPECT_TRUE(glowne.subWindowOf(&form<FOsoby>())->isMaximized());

    glowne.MenuPrzeglad->trigger();
    EXPECT_TRUE(form<FPrzeglad>().isVisible());
    EXPECT_FALSE(form<FOsoby>().isVisible());

    glowne.MenuKonfiguracja->trigger();
    EXPECT_TRUE(form<FTerminale>().isVisible());
    EXPECT_FALSE(form<FOsoby>().isVisible());
    EXPECT_FALSE(form<FPrzeglad>().isVisible());

    glowne.MenuOknaCzasowe->trigger();
    EXPECT_TRUE(form<FPaski>().isVisible());

    Urzadzenie portiernia;
    portiernia.Numer = QStringLiteral("0007");
    portiernia.Nazwa = QStringLiteral("Portiernia");
    // The device is chosen before the keys window opens, because its heading is made of the number
    // and name of the current device.
    biezaceUrzadzenie().wybierz(portiernia.Numer, portiernia);
    glowne.MenuRejestracja->trigger();
    EXPECT_TRUE(form<FWidokKluczy>().isVisible());
    EXPECT_EQ(form<FWidokKluczy>().LOpis->text(), QStringLiteral("0007 Portiernia"));

    glowne.MenuNotatnik->trigger();
    EXPECT_TRUE(form<FormNotatnik>().isVisible());

    glowne.MenuHarmonogram->trigger();
    FHarmonogram& harmonogram = form<FHarmonogram>();
    EXPECT_TRUE(harmonogram.isVisible());
    EXPECT_EQ(harmonogram.windowTitle(), PodajTekst(366));
    // Inside the main window's area, below the menus, centred across it.
    const auto* podokno = qobject_cast<const QMdiSubWindow*>(harmonogram.parentWidget());
    // The position is that of the frame around the form, so without a subwindow there is nothing
    // to measure and the test stops here.
    ASSERT_NE(podokno, nullptr);
    const QWidget* obszar = podokno->parentWidget();
    EXPECT_EQ(podokno->y(), 0);
    EXPECT_LE(podokno->width(), obszar->width());
    EXPECT_LE(podokno->height(), obszar->height());
    // Half of an odd difference in width is no whole number of pixels, hence the tolerance of 1.
    EXPECT_NEAR(podokno->x(), (obszar->width() - podokno->width()) / 2, 1);

    glowne.MenuKomunikat->trigger();
    FKomunikaty& komunikaty = form<FKomunikaty>();
    EXPECT_TRUE(komunikaty.isVisible());
    EXPECT_TRUE(komunikaty.FrameKom->isEnabled());
    // The window is as wide as the list and the text beside it plus 600 twips. Widths are whole
    // pixels, 15 twips each at 96 dpi, so the sum can be a little off; 30 allows two pixels.
    EXPECT_NEAR(platform::ui::widthTwips(&komunikaty),
                platform::ui::widthTwips(komunikaty.List) + platform::ui::widthTwips(komunikaty.Text1) + 600, 30);
}
