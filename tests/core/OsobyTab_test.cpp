// The person work table: its range, its fixed-length fields that know
// whether they were ever filled, entries that keep what a later fill leaves,
// and its reset with the program's state.

#include "state/OsobyTab.h"
#include "state/ProgramState.h"

#include <gtest/gtest.h>

namespace {

TEST(OsobyTabTest, OnlyNumbersOneTo64000HaveEntries)
{
    OsobyTab tabela;
    const struct {
        long numer;
        bool wpis;
    } przypadki[] = {{-1, false}, {0, false}, {1, true}, {64000, true}, {64001, false}, {99999, false}};
    for (const auto& p : przypadki) {
        // Asked before doZapisu(), which creates the entry; wpis() only looks. Outside 1 to 64000
        // both give null, so callers have to check the pointer.
        EXPECT_FALSE(tabela.wpis(p.numer)) << p.numer << ": nothing exists before it is written";
        EXPECT_EQ(tabela.doZapisu(p.numer) != nullptr, p.wpis) << p.numer;
        EXPECT_EQ(tabela.wpis(p.numer) != nullptr, p.wpis) << p.numer;
    }
}

TEST(OsobyTabTest, TextFieldsAreCutOrPaddedToTheirWidthAndKnowWhetherTheyWereFilled)
{
    WpisOsobyTab wpis;
    EXPECT_FALSE(wpis.Karta.wypelnione());
    EXPECT_EQ(wpis.Karta.tekst(), QString());
    EXPECT_FALSE(wpis.KodJezyka);

    wpis.Karta = QStringLiteral("1234");
    wpis.Pin = QStringLiteral("0001234567890");
    wpis.Nazwisko = QString();
    // The card is 14 characters wide, so "1234" gets 10 blanks; the PIN is 9 wide, so the last 4
    // of its 13 digits are cut off.
    EXPECT_EQ(wpis.Karta.tekst(), QStringLiteral("1234          "));
    EXPECT_EQ(wpis.Pin.tekst(), QStringLiteral("000123456"));
    EXPECT_TRUE(wpis.Nazwisko.wypelnione()) << "a blank name is filled, unlike one never written";
    EXPECT_EQ(wpis.Nazwisko.tekst(), QString(40, u' '));
    EXPECT_FALSE(wpis.Dzial.wypelnione());
}

TEST(OsobyTabTest, AnEntryKeepsWhatALaterFillDoesNotSetUntilTheProgramIsReset)
{
    // osobyTab() is shared by the whole program, so entries left by other tests have to go first.
    resetProgramState();
    osobyTab().doZapisu(45)->Nazwisko = QStringLiteral("Kowalski Jan");
    osobyTab().doZapisu(45)->Karta = QStringLiteral("11111111111111");

    // Writes the card alone into the entry that already exists; a fresh entry here would lose the
    // name.
    osobyTab().doZapisu(45)->Karta = QStringLiteral("22222222222222");

    // Trimmed because the name comes back padded to 40 characters; the card fills its width
    // exactly.
    EXPECT_EQ(osobyTab().wpis(45)->Nazwisko.tekst().trimmed(), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(osobyTab().wpis(45)->Karta.tekst(), QStringLiteral("22222222222222"));
    resetProgramState();
    EXPECT_FALSE(osobyTab().wpis(45));
}

}  // namespace
