// The PIN login: who gets in (the code looked up through the index on Pin),
// the messages, the failure counter and its journal rows, the reader
// program's state told at login, the close button.
#include "main/FWpiszKod.h"

#include "core/Instalacja.h"
#include "devices/FTerminale.h"
#include "main/Main.h"
#include "main/UprawnieniaOperatora.h"
#include "OknoGlowneFixture.h"
#include "state/Sesja.h"
#include "state/StanCzytnika.h"
#include "support/CalyProgram.h"
#include "support/Wejscie.h"
#include "ui/Label.h"

#include <sqlite3.h>

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using kavtest::DialogKind;
using kavtest::OknoGlowneTest;
using kavtest::TestInstallation;
using platform::ui::form;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

const QString kPin = QStringLiteral("4711");
// Expected messages are matched by a part of their text: the greeting shown goes on with "\r" and
// the operator's name, and the text for a stopped reader program with "\r\nod " and the heartbeat
// slot. Tests that need the exact wording read it from dialogs->calls().
const QString kPowitanie = QStringLiteral("Identyfikacja poprawna.");
const QString kBladKodu = QStringLiteral("Błędny kod.\rProszę spróbować jeszcze raz.");
const QString kCzytnikWylaczony = QStringLiteral("Program KAV-READ jest wyłączony.");
const QString kCzytnikAktywny = QStringLiteral("Program KAV-READ jest aktywny.");

using Dziennik = std::vector<std::pair<int, long>>;

// Records each statement on table Osoby, its values filled in.
int ZapiszCzytanieOsob(unsigned, void* lista, void* polecenie, void*)
{
    // The expanded text has the bound values written in, so it can later be explained on another
    // connection with nothing to bind. SQLite allocates it for the caller, hence the copy into a
    // QString before sqlite3_free.
    char* tekst = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(polecenie));
    const QString sql = QString::fromUtf8(tekst);
    sqlite3_free(tekst);
    // The word boundaries keep out longer names: a statement that names just a table such as
    // OsobyX is not recorded, because the X continues the word.
    static const QRegularExpression osoby(QStringLiteral("\\bOsoby\\b"), QRegularExpression::CaseInsensitiveOption);
    if (osoby.match(sql).hasMatch())
        static_cast<QStringList*>(lista)->append(sql);
    return 0;
}

// The step of `sql`'s plan on `baza` that goes over every row of Osoby;
// empty when none does.
QString PlanPrzechodzi(platform::db::Connection& baza, const QString& sql)
{
    platform::db::Recordset plan;
    // SQLite then describes how it would run the statement instead of running it, one row a step,
    // so the recorded statement has no second effect.
    plan.open(baza, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    for (; !plan.eof(); plan.moveNext()) {
        // Column 3, counted from 0, holds the step's description. "SEARCH Osoby USING INDEX ..."
        // is a lookup and passes; "SCAN Osoby" means a walk over the rows, also when it goes along
        // an index.
        const QString krok = plan.value(3).toString();
        // The first test is a plain prefix and would also catch tables whose names begin with
        // OsobyW, so those are taken out again.
        if (krok.startsWith(QStringLiteral("SCAN Osoby"), Qt::CaseInsensitive) &&
            !krok.startsWith(QStringLiteral("SCAN OsobyW"), Qt::CaseInsensitive))
            return krok;
    }
    return {};
}

// Each helper sets up the answers for one login attempt and has to run before the code is entered,
// because the login shows its messages while it handles the entry.
class FWpiszKodTest : public OknoGlowneTest {
protected:
    // A good login's two messages: the greeting and the reader program's state.
    void oczekujZalogowania(const QString& stanCzytnika = kCzytnikWylaczony)
    {
        // The order matters: the login greets first and tells the reader program's state second.
        dialogs->expectMessage(MsgResult::OK, kPowitanie);
        dialogs->expectMessage(MsgResult::OK, stanCzytnika);
    }
    void oczekujOdrzucenia() { dialogs->expectMessage(MsgResult::OK, kBladKodu); }
};

}  // namespace

// Follows one good login through all it touches: the two messages, the session, the menus, the
// journal, and the titles and fields of the windows.
TEST_F(FWpiszKodTest, FirstOperatorLogsInWithEveryMenuAndIsJournaled)
{
    oczekujZalogowania();
    wpisz(TestInstallation::firstOperatorEntry());

    const auto& wywolania = dialogs->calls();
    // An assertion, not an expectation, since the lines below index both messages.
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

    // A journal row is compared as its event code and person ID: 500 for a good login, 501 for a
    // failed one, the latter with person 0.
    EXPECT_EQ(dziennik(), (Dziennik{{500, TestInstallation::kFirstOperatorId}}));
    EXPECT_FALSE(form<FWpiszKod>().isVisible());
    EXPECT_TRUE(form<FWpiszKod>().TextPIN->text().isEmpty());
    // The terminals window takes its title from the same check; with no live reader program it
    // names no devices.
    EXPECT_EQ(form<FTerminale>().windowTitle(), QStringLiteral("Konfiguracja systemu.Brak urządzeń."));
}

// Tries a heartbeat on either side of the 17.28 s limit and one that can't be read as a date. An
// unreadable slot counts as a stopped program and doesn't stop the login.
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
        // The login can raise this flag but does not lower it, as the last block shows. Without
        // the reset the true left by the first case would fail the two after it.
        stanCzytnika().ProgramOdczytuAktywny = false;
        if (p.wiekSekund)
            zgloszenieCzytnika(platform::time::now().addSecs(-*p.wiekSekund));
        else
            ZapiszSkrytke(SkrytkaObecnosci, QStringLiteral("wczoraj"));

        oczekujZalogowania(p.aktywny ? kCzytnikAktywny : kCzytnikWylaczony);
        wpisz(TestInstallation::firstOperatorEntry());

        EXPECT_EQ(stanCzytnika().ProgramOdczytuAktywny, p.aktywny);
        // The title is checked after each login, so going from the first case to the second also
        // shows that it changes back from active to no devices.
        EXPECT_EQ(form<FTerminale>().windowTitle(),
                  QStringLiteral("Konfiguracja systemu.") + (p.aktywny ? kCzytnikAktywny : QStringLiteral("Brak urządzeń.")));
        if (!p.aktywny) {
            // The message repeats the slot as it stands, date or not: for the last case it ends
            // with "od wczoraj".
            EXPECT_TRUE(dialogs->calls().last().text.endsWith(QStringLiteral("\r\nod ")
                                                               + CzytajSkrytke(SkrytkaObecnosci).trimmed()));
        }
    }

    // The login never makes a live reader program not alive.
    stanCzytnika().ProgramOdczytuAktywny = true;
    // With a blank slot the message says the program is off, yet the flag set just above stays
    // true: the text and the flag can differ after a login.
    ZapiszSkrytke(SkrytkaObecnosci, QStringLiteral(" "));
    oczekujZalogowania(kCzytnikWylaczony);
    wpisz(TestInstallation::firstOperatorEntry());
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
}

TEST_F(FWpiszKodTest, OnlyTheWholeStoredCodeOfAPersonInUseWithProgramAccessGetsIn)
{
    // The arguments after the stored code are program access, the rights and, when given, whether
    // the slot is in use. Persons 21 to 23 each break one condition of the login; 24 meets all of
    // them.
    dodajOsobe(21, QStringLiteral("Bez dostępu"), kod(21, kPin), false, QStringLiteral("255"));
    dodajOsobe(22, QStringLiteral("Dostęp nieznany"), kod(22, kPin), QVariant(), QStringLiteral("255"));
    dodajOsobe(23, QStringLiteral("Wolne miejsce"), kod(23, kPin), true, QStringLiteral("255"), false);
    dodajOsobe(24, QStringLiteral("Kowalski Jan"), kod(24, kPin), true, QStringLiteral("255"));

    // The first six entries are near misses of a valid code or attempts to end the SQL text; the
    // next three are whole stored codes whose owners may not log in; the last is an empty field.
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
        // A rejected entry leaves a session without an operator, with ID 0 and no rights.
        EXPECT_EQ(sesja().IdOperatora(), 0);
        EXPECT_EQ(sesja().UprawnieniaOperatora(), 0);
        EXPECT_TRUE(form<FWpiszKod>().isVisible()) << "the window stays for the next try";
        EXPECT_TRUE(form<FWpiszKod>().TextPIN->text().isEmpty());
    }
    // The failures from the third on do leave rows, so the journal isn't empty here; what is
    // checked is that none of them has code 500.
    for (const auto& [kodZd, idOsoby] : dziennik())
        EXPECT_EQ(kodZd, 501) << "no login was journaled";

    // The counterpart to the rejections: person 24 gets in with the exact code, so the near misses
    // failed because of what was typed and not because of the data.
    oczekujZalogowania();
    wpisz(kod(24, kPin));
    EXPECT_EQ(sesja().IdOperatora(), 24);
}

// The code typed by keys into the login window is looked up as the rules
// say, whatever else the table holds: the person in use whose whole stored
// Pin it is, the first of two, and only with program access. A code without
// letters is found through the index on Pin: no statement of the login goes
// over every person.
TEST_F(FWpiszKodTest, TheTypedCodeFindsTheFirstPersonInUseWithThatPinThroughItsIndex)
{
    // The stored Pin ends in a blank that belongs to the code, so the lookup must trim neither
    // side.
    dodajOsobe(41, QStringLiteral("Spacja Ewa"), QStringLiteral("00041123 "), true, QStringLiteral("1"));
    dodajOsobe(42, QStringLiteral("Kowalski Jan"), kod(42, kPin), true, QStringLiteral("255"));
    // Slot 43 is free but holds the code of person 44, who comes after it. The lookup must pass
    // over the free slot and go on to 44.
    dodajOsobe(43, QStringLiteral("Wolne miejsce"), kod(44, kPin), true, QStringLiteral("255"), false);
    dodajOsobe(44, QStringLiteral("Po wolnym"), kod(44, kPin), true, QStringLiteral("2"));
    dodajOsobe(45, QStringLiteral("Bez dostępu"), kod(45, kPin), false, QStringLiteral("255"));
    dodajOsobe(46, QStringLiteral("Dostęp nieznany"), kod(46, kPin), QVariant(), QStringLiteral("255"));
    // Persons 47 and 48 share a code. The first match decides: 47 has no access, so 48 doesn't get
    // in either, although 48 alone would.
    dodajOsobe(47, QStringLiteral("Pierwszy bez dostępu"), kod(47, kPin), false, QStringLiteral("255"));
    dodajOsobe(48, QStringLiteral("Drugi z dostępem"), kod(47, kPin), true, QStringLiteral("255"));
    // The same doubling with access on both, where the lower ID, 49, is the one logged in.
    dodajOsobe(49, QStringLiteral("Pierwszy z dostępem"), kod(49, kPin), true, QStringLiteral("4"));
    dodajOsobe(50, QStringLiteral("Drugi też"), kod(49, kPin), true, QStringLiteral("255"));
    // Stored as a number instead of text; typing the same digits must still find it.
    dodajOsobe(51, QStringLiteral("Liczba"), qlonglong(510004), true, QStringLiteral("8"));
    dodajOsobe(52, QStringLiteral("Litery"), QStringLiteral("ABC52"), true, QStringLiteral("16"));

    struct Przypadek {
        const char* opis;
        QString wpis;
        // Also the ID expected in the session afterwards, since a rejected entry leaves 0 there.
        long kto;  // 0: nobody gets in
    };
    const Przypadek przypadki[] = {
        {"the whole code", kod(42, kPin), 42},
        {"a trailing blank typed", kod(42, kPin) + u' ', 0},
        {"a leading blank typed", u' ' + kod(42, kPin), 0},
        {"only the PIN", kPin, 0},
        {"a stored trailing blank typed", QStringLiteral("00041123 "), 41},
        {"a stored trailing blank not typed", QStringLiteral("00041123"), 0},
        {"a free slot holds the code before the person", kod(44, kPin), 44},
        {"a free slot's own code", kod(43, kPin), 0},
        {"no program access", kod(45, kPin), 0},
        {"program access Null", kod(46, kPin), 0},
        {"the first of two has no access", kod(47, kPin), 0},
        {"the first of two with access", kod(49, kPin), 49},
        {"a Pin stored as a number", QStringLiteral("510004"), 51},
        {"letters in another case", QStringLiteral("abc52"), 52},
        {"a quote never changes the search", QStringLiteral("00042' --"), 0},
    };
    FWpiszKod& okno = form<FWpiszKod>();
    // The keys below go to whatever widget has the focus, so the window has to be active before
    // the first case.
    ASSERT_TRUE(kavtest::Aktywuj(okno));
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        ASSERT_EQ(kavtest::Fokus(), okno.TextPIN) << "the window takes the keys";
        if (p.kto)
            oczekujZalogowania();
        else
            oczekujOdrzucenia();
        QStringList osobyCzytane;
        // Traces the program's own connection just while the code is typed and submitted. The
        // trace is taken off before osobyCzytane goes out of scope, as the callback keeps a
        // pointer to that list.
        sqlite3_trace_v2(BazaTerminale().handle(), SQLITE_TRACE_STMT, ZapiszCzytanieOsob, &osobyCzytane);
        kavtest::Pisz(p.wpis);
        kavtest::Nacisnij(Qt::Key_Return);
        sqlite3_trace_v2(BazaTerminale().handle(), 0, nullptr, nullptr);

        // Stops at the first case whose messages didn't come as expected, so that leftovers aren't
        // taken for those of the next case.
        ASSERT_TRUE(dialogs->verify());
        EXPECT_EQ(sesja().IdOperatora(), p.kto);
        EXPECT_TRUE(okno.TextPIN->text().isEmpty());
        EXPECT_EQ(okno.isVisible(), p.kto == 0);
        // Without this a login that read nothing from Osoby, or a trace that missed it, would pass
        // the plan check below with an empty loop.
        ASSERT_FALSE(osobyCzytane.isEmpty());
        // "abc52" is left out: it must match the stored "ABC52" in another letter case, and the
        // index is required just for codes without letters.
        if (std::none_of(p.wpis.begin(), p.wpis.end(), [](QChar z) { return z.isLetter(); })) {
            for (const QString& sql : osobyCzytane)
                EXPECT_EQ(PlanPrzechodzi(*instalacja->terminale(), sql).toStdString(), "") << sql.toStdString();
        }
        // The next code after a log-off, as the menu shows the window again.
        if (p.kto)
            kavtest::KliknijMenu(form<MDI>().MenuWpiszKod);
    }
}

TEST_F(FWpiszKodTest, NullRightsLogInWithNothingButTheLogOff)
{
    // The empty QVariant stores Null rights. They count as 0: the person is logged in and
    // journaled, but of the menu bar just the log-off entry stays enabled.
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
    // No person 99 is in the table, so this entry fails each time.
    const QString zly = kod(99, QStringLiteral("0000"));
    const QString dobry = TestInstallation::firstOperatorEntry();
    const long op = TestInstallation::kFirstOperatorId;
    struct Krok {
        QString wpis;
        int licznik;
        // The whole journal after the step, not just what the step added.
        Dziennik dziennik;
    };
    // Failures 1 and 2 write nothing, 3 and 4 add a 501 row each, and the good login adds its 500
    // row and sets the counter to 0. The count then starts afresh: two more silent failures, and a
    // row at the third.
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
    // The counter stays at 255. If it wrapped to 0, the next failures would again count as the
    // first ones and go unjournaled.
    EXPECT_EQ(sesja().LicznikBlednychPinow(), 255);
    EXPECT_EQ(dziennik(), (Dziennik{{501, 0}}));
}

TEST_F(FWpiszKodTest, PersonWithIdTenThousandLogsInLikeAnyoneElse)
{
    dodajOsobe(10000, QStringLiteral("Dziesięciotysięczny Jan"), kod(10000, kPin), true, QStringLiteral("1"));
    // Three failures bring the counter to 3 and leave one 501 row, so the login below has a
    // counter to clear.
    for (int i = 0; i < 3; ++i) {
        oczekujOdrzucenia();
        wpisz(QStringLiteral("x"));
    }
    // Logged off first, so the login must also leave that state.
    form<MDI>().MenuWpiszKod_Click();
    ASSERT_TRUE(sesja().OperatorWylogowany());

    oczekujZalogowania();
    wpisz(kod(10000, kPin));

    // Index 3 because the three rejections took 0 to 2; the log-off shows no message of its own.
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
    // These keys are sent straight to the field, so this test doesn't depend on which window is
    // active.
    QTest::keyClicks(okno.TextPIN, TestInstallation::firstOperatorEntry());
    QTest::keyClick(okno.TextPIN, Qt::Key_Return);
    EXPECT_EQ(sesja().IdOperatora(), TestInstallation::kFirstOperatorId);
}

TEST_F(FWpiszKodTest, CloseButtonHidesTheWindowWithoutLoggingAnybodyInOrOut)
{
    oczekujZalogowania();
    wpisz(TestInstallation::firstOperatorEntry());
    FWpiszKod& okno = form<FWpiszKod>();
    // The good login hid the window, so it is shown again with a half-typed code in it before the
    // button is pressed.
    okno.show();
    okno.TextPIN->setText(QStringLiteral("123"));

    QTest::mouseClick(okno.Command1, Qt::LeftButton);

    EXPECT_FALSE(okno.isVisible());
    EXPECT_TRUE(okno.TextPIN->text().isEmpty());
    EXPECT_EQ(sesja().IdOperatora(), TestInstallation::kFirstOperatorId);
    EXPECT_EQ(sesja().UprawnieniaOperatora(), 255);
    // Just the row of the login: closing the window writes none.
    EXPECT_EQ(dziennik().size(), 1u);
}

TEST(LogowaniePoStarcieTest, FirstOperatorOfANewInstallationGetsEveryMenuAfterTheStartUp)
{
    // Declared before the program, so it is destroyed after it and can still answer while the
    // program is taken down.
    kavtest::ScopedFakeDialogs dialogs;
    kavtest::CalyProgram program;

    Main();
    ASSERT_TRUE(form<FWpiszKod>().isVisible());
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Identyfikacja poprawna."));
    // The name common to both state texts, so the test passes whether or not the reader program is
    // reported alive.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("KAV-READ"));
    kavtest::OknoGlowneTest::wpisz(TestInstallation::firstOperatorEntry());

    EXPECT_TRUE(form<MDI>().isVisible());
    for (QAction* menu : form<MDI>().menuBar()->actions())
        EXPECT_TRUE(menu->isEnabled()) << menu->text().toStdString();
    EXPECT_FALSE(form<FWpiszKod>().isVisible());
}
