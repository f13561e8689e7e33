// The PIN login: who gets in, the messages, the failure counter and its
// journal rows, the reader program's state told at login, the close button.
#include "main/FWpiszKod.h"

#include "devices/FTerminale.h"
#include "main/Main.h"
#include "main/UprawnieniaOperatora.h"
#include "OknoGlowneFixture.h"
#include "state/Sesja.h"
#include "state/StanCzytnika.h"
#include "support/CalyProgram.h"
#include "ui/Label.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using kavtest::DialogKind;
using kavtest::OknoGlowneTest;
using kavtest::TestInstallation;
using platform::ui::form;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

const QString kPin = QStringLiteral("4711");
const QString kPowitanie = QStringLiteral("Identyfikacja poprawna.");
const QString kBladKodu = QStringLiteral("Błędny kod.\rProszę spróbować jeszcze raz.");
const QString kCzytnikWylaczony = QStringLiteral("Program KAV-READ jest wyłączony.");
const QString kCzytnikAktywny = QStringLiteral("Program KAV-READ jest aktywny.");

using Dziennik = std::vector<std::pair<int, long>>;

class FWpiszKodTest : public OknoGlowneTest {
protected:
    // A good login's two messages: the greeting and the reader program's state.
    void oczekujZalogowania(const QString& stanCzytnika = kCzytnikWylaczony)
    {
        dialogs->expectMessage(MsgResult::OK, kPowitanie);
        dialogs->expectMessage(MsgResult::OK, stanCzytnika);
    }
    void oczekujOdrzucenia() { dialogs->expectMessage(MsgResult::OK, kBladKodu); }
};

}  // namespace

TEST_F(FWpiszKodTest, FirstOperatorLogsInWithEveryMenuAndIsJournaled)
{
    oczekujZalogowania();
    wpisz(TestInstallation::firstOperatorEntry());

    const auto& wywolania = dialogs->calls();
    ASSERT_EQ(wywolania.size(), 2);
    EXPECT_EQ(wywolania[0].text, QStringLiteral("Identyfikacja poprawna.\rAdministrator"));
    EXPECT_EQ(wywolania[0].icon, MsgIcon::Information);
    // No heartbeat at all: not alive, "od " and the empty slot.
    EXPECT_EQ(wywolania[1].text, kCzytnikWylaczony + QStringLiteral("\r\nod "));
    EXPECT_EQ(wywolania[1].icon, MsgIcon::None);

    EXPECT_EQ(sesja().IdOperatora(), TestInstallation::kFirstOperatorId);
    EXPECT_EQ(sesja().UprawnieniaOperatora(), 255);
    EXPECT_EQ(sesja().NazwaOperatora(), QStringLiteral("Administrator"));
    EXPECT_EQ(sesja().IdOperatoraDoDziennika(), TestInstallation::kFirstOperatorId);
    EXPECT_FALSE(stanCzytnika().ProgramOdczytuAktywny);
    for (QAction* menu : form<MDI>().menuBar()->actions())
        EXPECT_TRUE(menu->isEnabled()) << menu->text().toStdString();

    EXPECT_EQ(dziennik(), (Dziennik{{500, TestInstallation::kFirstOperatorId}}));
    EXPECT_FALSE(form<FWpiszKod>().isVisible());
    EXPECT_TRUE(form<FWpiszKod>().TextPIN->text().isEmpty());
    EXPECT_EQ(form<FTerminale>().windowTitle(), QStringLiteral("Konfiguracja systemu.Brak urządzeń."));
}

TEST_F(FWpiszKodTest, ReaderProgramTold)
{
    struct Przypadek {
        const char* opis;
        std::optional<qint64> wiekSekund;  // nothing: a heartbeat that is no date
        bool aktywny;
    };
    const Przypadek przypadki[] = {
        {"fresh heartbeat", 10, true},
        {"heartbeat older than 17.28 s", 20, false},
        {"no date in the slot", std::nullopt, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        stanCzytnika().ProgramOdczytuAktywny = false;
        if (p.wiekSekund)
            zgloszenieCzytnika(platform::time::now().addSecs(-*p.wiekSekund));
        else
            ZapiszSkrytke(SkrytkaObecnosci, QStringLiteral("wczoraj"));

        oczekujZalogowania(p.aktywny ? kCzytnikAktywny : kCzytnikWylaczony);
        wpisz(TestInstallation::firstOperatorEntry());

        EXPECT_EQ(stanCzytnika().ProgramOdczytuAktywny, p.aktywny);
        EXPECT_EQ(form<FTerminale>().windowTitle(),
                  QStringLiteral("Konfiguracja systemu.") + (p.aktywny ? kCzytnikAktywny : QStringLiteral("Brak urządzeń.")));
        if (!p.aktywny) {
            EXPECT_TRUE(dialogs->calls().last().text.endsWith(QStringLiteral("\r\nod ")
                                                               + CzytajSkrytke(SkrytkaObecnosci).trimmed()));
        }
    }

    // The login never makes a live reader program not alive.
    stanCzytnika().ProgramOdczytuAktywny = true;
    ZapiszSkrytke(SkrytkaObecnosci, QStringLiteral(" "));
    oczekujZalogowania(kCzytnikWylaczony);
    wpisz(TestInstallation::firstOperatorEntry());
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
}

TEST_F(FWpiszKodTest, OnlyTheWholeStoredCodeOfAPersonInUseWithProgramAccessGetsIn)
{
    dodajOsobe(21, QStringLiteral("Bez dostępu"), kod(21, kPin), false, QStringLiteral("255"));
    dodajOsobe(22, QStringLiteral("Dostęp nieznany"), kod(22, kPin), QVariant(), QStringLiteral("255"));
    dodajOsobe(23, QStringLiteral("Wolne miejsce"), kod(23, kPin), true, QStringLiteral("255"), false);
    dodajOsobe(24, QStringLiteral("Kowalski Jan"), kod(24, kPin), true, QStringLiteral("255"));

    const QString przypadki[] = {
        kod(24, kPin) + QLatin1Char(' '),  // a trailing blank
        QLatin1Char(' ') + kod(24, kPin),
        kPin,                              // only the PIN
        kod(24, kPin).left(8),
        QStringLiteral("' OR '1'='1"),     // a quote never changes the search
        QStringLiteral("00024' --"),
        kod(21, kPin),                     // program access not set
        kod(22, kPin),                     // program access Null
        kod(23, kPin),                     // a free slot
        QString(),
    };
    for (const QString& wpis : przypadki) {
        SCOPED_TRACE(wpis.toStdString());
        oczekujOdrzucenia();
        wpisz(wpis);
        EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(sesja().IdOperatora(), 0);
        EXPECT_EQ(sesja().UprawnieniaOperatora(), 0);
        EXPECT_TRUE(form<FWpiszKod>().isVisible()) << "the window stays for the next try";
        EXPECT_TRUE(form<FWpiszKod>().TextPIN->text().isEmpty());
    }
    for (const auto& [kodZd, idOsoby] : dziennik())
        EXPECT_EQ(kodZd, 501) << "no login was journaled";

    oczekujZalogowania();
    wpisz(kod(24, kPin));
    EXPECT_EQ(sesja().IdOperatora(), 24);
}

TEST_F(FWpiszKodTest, NullRightsLogInWithNothingButTheLogOff)
{
    dodajOsobe(31, QStringLiteral("Nowak Anna"), kod(31, kPin), true, QVariant());

    oczekujZalogowania();
    wpisz(kod(31, kPin));

    EXPECT_EQ(sesja().IdOperatora(), 31);
    EXPECT_EQ(sesja().UprawnieniaOperatora(), 0);
    EXPECT_EQ(sesja().NazwaOperatora(), QStringLiteral("Nowak Anna"));
    for (QAction* menu : form<MDI>().menuBar()->actions())
        EXPECT_EQ(menu->isEnabled(), menu == form<MDI>().MenuWpiszKod) << menu->text().toStdString();
    EXPECT_EQ(dziennik(), (Dziennik{{500, 31}}));
}

TEST_F(FWpiszKodTest, FromTheThirdFailureOnEveryFailureIsJournaledUntilAGoodLogin)
{
    const QString zly = kod(99, QStringLiteral("0000"));
    const QString dobry = TestInstallation::firstOperatorEntry();
    const long op = TestInstallation::kFirstOperatorId;
    struct Krok {
        QString wpis;
        int licznik;
        Dziennik dziennik;
    };
    const Krok kroki[] = {
        {zly, 1, {}},
        {zly, 2, {}},
        {zly, 3, {{501, 0}}},
        {zly, 4, {{501, 0}, {501, 0}}},
        {dobry, 0, {{501, 0}, {501, 0}, {500, op}}},
        {zly, 1, {{501, 0}, {501, 0}, {500, op}}},
        {zly, 2, {{501, 0}, {501, 0}, {500, op}}},
        {zly, 3, {{501, 0}, {501, 0}, {500, op}, {501, 0}}},
    };
    int n = 0;
    for (const Krok& k : kroki) {
        SCOPED_TRACE(++n);
        if (k.wpis == dobry)
            oczekujZalogowania();
        else
            oczekujOdrzucenia();
        wpisz(k.wpis);
        EXPECT_EQ(sesja().LicznikBlednychPinow(), k.licznik);
        EXPECT_EQ(dziennik(), k.dziennik);
    }
    // A failure after a good login takes the operator away again.
    EXPECT_EQ(sesja().IdOperatora(), 0);
    EXPECT_TRUE(sesja().NazwaOperatora().isEmpty());
}

TEST_F(FWpiszKodTest, FailureCounterStopsAtItsLimitAndKeepsJournaling)
{
    // As 255 failures leave it.
    for (int i = 0; i < 255; ++i)
        sesja().odrzucWpis();
    ASSERT_EQ(sesja().LicznikBlednychPinow(), 255);
    oczekujOdrzucenia();
    wpisz(QStringLiteral("1"));
    EXPECT_EQ(sesja().LicznikBlednychPinow(), 255);
    EXPECT_EQ(dziennik(), (Dziennik{{501, 0}}));
}

TEST_F(FWpiszKodTest, PersonWithIdTenThousandLogsInLikeAnyoneElse)
{
    dodajOsobe(10000, QStringLiteral("Dziesięciotysięczny Jan"), kod(10000, kPin), true, QStringLiteral("1"));
    for (int i = 0; i < 3; ++i) {
        oczekujOdrzucenia();
        wpisz(QStringLiteral("x"));
    }
    // Logged off first, so the login must also leave that state.
    form<MDI>().MenuWpiszKod_Click();
    ASSERT_TRUE(sesja().OperatorWylogowany());

    oczekujZalogowania();
    wpisz(kod(10000, kPin));

    EXPECT_EQ(dialogs->calls()[3].text, QStringLiteral("Identyfikacja poprawna.\rDziesięciotysięczny Jan"));
    EXPECT_EQ(sesja().IdOperatora(), 10000);
    EXPECT_FALSE(sesja().OperatorWylogowany());
    EXPECT_EQ(sesja().LicznikBlednychPinow(), 0);
    EXPECT_EQ(sesja().NazwaOperatora(), QStringLiteral("Dziesięciotysięczny Jan"));
    EXPECT_TRUE(form<MDI>().MenuOsoby->isEnabled());
    EXPECT_EQ(dziennik(), (Dziennik{{501, 0}, {500, 10000}}));
}

TEST_F(FWpiszKodTest, EnterLogsInFromTheKeyboardAndTheCodeShowsAsAsterisks)
{
    FWpiszKod& okno = form<FWpiszKod>();
    EXPECT_EQ(okno.Label1->text(), QStringLiteral("Wpisz PIN"));
    EXPECT_EQ(okno.TextPIN->maxLength(), 12);
    EXPECT_EQ(okno.TextPIN->echoMode(), QLineEdit::Password);

    oczekujZalogowania();
    QTest::keyClicks(okno.TextPIN, TestInstallation::firstOperatorEntry());
    QTest::keyClick(okno.TextPIN, Qt::Key_Return);
    EXPECT_EQ(sesja().IdOperatora(), TestInstallation::kFirstOperatorId);
}

TEST_F(FWpiszKodTest, CloseButtonHidesTheWindowWithoutLoggingAnybodyInOrOut)
{
    oczekujZalogowania();
    wpisz(TestInstallation::firstOperatorEntry());
    FWpiszKod& okno = form<FWpiszKod>();
    okno.show();
    okno.TextPIN->setText(QStringLiteral("123"));

    QTest::mouseClick(okno.Command1, Qt::LeftButton);

    EXPECT_FALSE(okno.isVisible());
    EXPECT_TRUE(okno.TextPIN->text().isEmpty());
    EXPECT_EQ(sesja().IdOperatora(), TestInstallation::kFirstOperatorId);
    EXPECT_EQ(sesja().UprawnieniaOperatora(), 255);
    EXPECT_EQ(dziennik().size(), 1u);
}

TEST(LogowaniePoStarcieTest, FirstOperatorOfANewInstallationGetsEveryMenuAfterTheStartUp)
{
    kavtest::ScopedFakeDialogs dialogs;
    kavtest::CalyProgram program;

    Main();
    ASSERT_TRUE(form<FWpiszKod>().isVisible());
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Identyfikacja poprawna."));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("KAV-READ"));
    kavtest::OknoGlowneTest::wpisz(TestInstallation::firstOperatorEntry());

    EXPECT_TRUE(form<MDI>().isVisible());
    for (QAction* menu : form<MDI>().menuBar()->actions())
        EXPECT_TRUE(menu->isEnabled()) << menu->text().toStdString();
    EXPECT_FALSE(form<FWpiszKod>().isVisible());
}
