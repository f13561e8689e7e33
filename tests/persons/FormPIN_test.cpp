// The PIN window: the two entries and their checks in order, the box that
// takes no fifth character, Enter on an empty first entry, the PIN stored
// (its stored form, journal 507, code 3 pushed), a person gone or a row
// that can't be saved, and the window left.
#include "persons/EdycjaOsobFixture.h"

#include "persons/FormPIN.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

#include <QLineEdit>
#include <QTest>

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// Each test starts from the rows put in by SetUp, opens the PIN window with otworzPIN and drives
// it with wpisz. Results are read back from the database, the journal and the scripted dialogs.
class FormPINTest : public EdycjaOsobFixture {
protected:
    void SetUp() override
    {
        EdycjaOsobFixture::SetUp();
        // The stored form is the ID padded to five digits followed by the four PIN digits: 12 with
        // PIN 0000 gives 000120000.
        dodaj({.id = 12, .nazwisko = QStringLiteral("Adamska Ewa"), .pin = QStringLiteral("000120000")});
        // Person 12 has two device rows and person 13 one, so a test can tell a push to one person
        // from a push to everybody.
        dodaj(std::vector<WierszUrzadzenia>{{QStringLiteral("0012"), 12, QStringLiteral("Adamska Ewa")},
                                            {QStringLiteral("0013"), 12, QStringLiteral("Adamska Ewa")},
                                            {QStringLiteral("0012"), 13, QStringLiteral("Nowak Jan")}});
    }

    // The window opened for the grid's current person, as its action opens it.
    FormPIN& otworzPIN()
    {
        otworz().WpiszPIN();
        FormPIN& okno = platform::ui::form<FormPIN>();
        okno.Form_Activate();
        return okno;
    }

    // Both entries go through the same box, so the window's own state decides whether an Enter
    // ends the first or the second. The handler is called directly with key code 13, without real
    // key events.
    static void wpisz(FormPIN& okno, const QString& tekst)
    {
        okno.TXT->setText(tekst);
        okno.TXT_KeyUp(13, 0);
    }

    QString pin(long id) const { return kolumna(id, QStringLiteral("Pin")).toString(); }
};

TEST_F(FormPINTest, ChecksInOrderAndRestartsAfterEachFailure)
{
    struct Przypadek {
        const char* pierwszy;
        const char* drugi;
        QString komunikat;
        MsgIcon ikona;
    };
    // The table pins the order of the checks. 12a and 12b differ and hold letters, yet the length
    // is reported; 12a4 and 12b4 have the right length and report the mismatch; only 12a4 entered
    // twice gets as far as the digit check.
    const Przypadek przypadki[] = {
        {"123", "123", QStringLiteral("PIN musi zawierać cztery cyfry."), MsgIcon::Critical},
        {"12a", "12b", QStringLiteral("PIN musi zawierać cztery cyfry."), MsgIcon::Critical},
        {"1234", "1235", QStringLiteral("Wpisy nie są jednakowe.\rProcedura będzie powtórzona."),
         MsgIcon::Exclamation},
        {"12a4", "12b4", QStringLiteral("Wpisy nie są jednakowe.\rProcedura będzie powtórzona."),
         MsgIcon::Exclamation},
        {"12a4", "12a4", QStringLiteral("Błąd danych. Powinne być same cyfry.\rProcedura będzie powtórzona."),
         MsgIcon::Critical},
    };
    // One window serves all the cases, so a case that left something behind would upset the next
    // one.
    FormPIN& okno = otworzPIN();
    for (const auto& [pierwszy, drugi, komunikat, ikona] : przypadki) {
        SCOPED_TRACE(pierwszy + std::string(" / ") + drugi);
        dialogs->expectMessage(MsgResult::OK, komunikat);
        wpisz(okno, QString::fromLatin1(pierwszy));
        // The first entry is not checked on its own: even 123 is accepted and shown as three
        // stars.
        EXPECT_EQ(okno.WpiszPIN->text(), QString(int(qstrlen(pierwszy)), u'*'));
        EXPECT_EQ(okno.TXT->geometry(), okno.PowtorzPIN->geometry());
        wpisz(okno, QString::fromLatin1(drugi));

        // Stops here if the message never came, since constLast needs a recorded call.
        ASSERT_TRUE(dialogs->verify());
        EXPECT_EQ(dialogs->calls().constLast().text, komunikat);
        EXPECT_EQ(dialogs->calls().constLast().icon, ikona);
        // Restarted: nothing held, the box over the first line.
        EXPECT_FALSE(okno.PierwszyWpisTrzymany());
        EXPECT_TRUE(okno.WpiszPIN->text().isEmpty());
        EXPECT_EQ(okno.TXT->geometry(), okno.WpiszPIN->geometry());
        EXPECT_TRUE(okno.isVisible());
    }
    EXPECT_EQ(pin(12), QStringLiteral("000120000"));
    EXPECT_TRUE(dziennik().empty());
}

TEST_F(FormPINTest, TheBoxTakesNoFifthCharacterAndShowsStars)
{
    FormPIN& okno = otworzPIN();
    // Real key clicks, unlike wpisz, so that the box itself has to refuse the 5.
    QTest::keyClicks(okno.TXT, QStringLiteral("12345"));
    EXPECT_EQ(okno.TXT->text(), QStringLiteral("1234"));
    EXPECT_EQ(okno.TXT->echoMode(), QLineEdit::Password);
    // Compared with its own first character, because the mask character depends on the style.
    EXPECT_EQ(okno.TXT->displayText(), QString(4, okno.TXT->displayText().at(0)));
    EXPECT_NE(okno.TXT->displayText(), QStringLiteral("1234"));
}

TEST_F(FormPINTest, EnterOnAnEmptyFirstEntryKeepsTheFirstState)
{
    FormPIN& okno = otworzPIN();
    wpisz(okno, QString());
    EXPECT_FALSE(okno.PierwszyWpisTrzymany());
    // The box moves to the second line although nothing is held, so the position alone doesn't
    // tell which entry comes next.
    EXPECT_EQ(okno.TXT->geometry(), okno.PowtorzPIN->geometry());

    // The next entry counts as the first: no check yet.
    wpisz(okno, QStringLiteral("4321"));
    EXPECT_TRUE(okno.PierwszyWpisTrzymany());
    EXPECT_TRUE(dialogs->calls().isEmpty());
    wpisz(okno, QStringLiteral("4321"));
    EXPECT_EQ(pin(12), QStringLiteral("000124321"));
}

TEST_F(FormPINTest, AGoodPinIsStoredJournaledAndPushed)
{
    // A Null name makes it visible that saving the PIN also turns the name into an empty string.
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET NazwiskoImie = NULL WHERE IdOsoby = 12"));
    FormPIN& okno = otworzPIN();
    // The leading zero has to survive: 00012 and 0815 give 000120815.
    wpisz(okno, QStringLiteral("0815"));
    wpisz(okno, QStringLiteral("0815"));

    EXPECT_EQ(pin(12), QStringLiteral("000120815"));
    EXPECT_EQ(kolumna(12, QStringLiteral("NazwiskoImie")).toString(), QString());
    // toString gives an empty string for Null as well, so only isNull tells the two apart.
    EXPECT_FALSE(kolumna(12, QStringLiteral("NazwiskoImie")).isNull());
    ASSERT_EQ(dziennik().size(), 1u);
    EXPECT_EQ(dziennik().front().KodZd, 507);
    EXPECT_EQ(dziennik().front().IdOsoby, 12);
    EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, KodOsoby::Pin);
    // Both rows of person 12 must be marked, and the row of person 13 must not.
    for (const WierszUrzadzenia& w : wierszeUrzadzen())
        EXPECT_EQ(w.FL1, w.IdOsoby == 12) << w;
    EXPECT_FALSE(okno.isVisible());
    EXPECT_TRUE(OknoOsobFixture::okno().DataGridOsob->isEnabled());
    // The PIN must not appear in the text of any dialog.
    for (const DialogCall& c : dialogs->calls())
        EXPECT_FALSE(c.text.contains(QStringLiteral("0815")));
}

TEST_F(FormPINTest, APersonGoneMeanwhileIsSaidAndNothingIsJournaled)
{
    FormPIN& okno = otworzPIN();
    // Deleted only after the window has opened, so the loss first shows when the second entry is
    // saved.
    installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby WHERE IdOsoby = 12"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie została wybrana żadna osoba."));
    wpisz(okno, QStringLiteral("1111"));
    wpisz(okno, QStringLiteral("1111"));

    ASSERT_TRUE(dialogs->verify());
    EXPECT_TRUE(dziennik().empty());
    EXPECT_NE(zmianyDoWyslania().KodAkcjiOsoby, KodOsoby::Pin);
    for (const WierszUrzadzenia& w : wierszeUrzadzen())
        EXPECT_FALSE(w.FL1) << w;
    EXPECT_TRUE(okno.isVisible());
    EXPECT_FALSE(okno.PierwszyWpisTrzymany());
}

TEST_F(FormPINTest, ARowThatCantBeSavedShowsTheDatabasesReason)
{
    // An ID of six digits makes a stored PIN too long for its column.
    dodaj({.id = 123456, .nazwisko = QStringLiteral("Zbyt Długi")});
    FormPIN& okno = otworzPIN();
    // Points the open window at the new person without going through the grid. 123456 and 1111
    // make ten characters, where a five-digit ID gives nine.
    okno.ID->setText(QStringLiteral("123456"));
    dialogs->expectMessage(MsgResult::OK);
    wpisz(okno, QStringLiteral("1111"));
    wpisz(okno, QStringLiteral("1111"));

    ASSERT_TRUE(dialogs->verify());
    // Rules out the message for a missing person, which would also satisfy the expectation without
    // a text above.
    EXPECT_FALSE(dialogs->calls().constLast().text.contains(QStringLiteral("Nie została")));
    EXPECT_TRUE(dziennik().empty());
    EXPECT_TRUE(okno.isVisible());
    EXPECT_FALSE(okno.PierwszyWpisTrzymany());
}

TEST_F(FormPINTest, LeavingTheWindowHidesItAndGivesTheGridBack)
{
    FormPIN& okno = otworzPIN();
    // Leaves a first entry held, so the checks after reopening prove that it was dropped.
    wpisz(okno, QStringLiteral("1234"));
    EXPECT_FALSE(OknoOsobFixture::okno().DataGridOsob->isEnabled());

    okno.Form_Deactivate();

    EXPECT_FALSE(okno.isVisible());
    EXPECT_TRUE(OknoOsobFixture::okno().DataGridOsob->isEnabled());
    // Shown again, the entry starts anew.
    okno.show();
    okno.Form_Activate();
    EXPECT_FALSE(okno.PierwszyWpisTrzymany());
    EXPECT_EQ(okno.Label1(2).text(), QStringLiteral("Wpisz PIN"));
    EXPECT_EQ(okno.Label1(3).text(), QStringLiteral("Powtórz"));
}

}  // namespace
}  // namespace kavtest
