// The installation's settings: the table the upgrade makes where it is
// missing, and the initial PIN of new and freed person slots.
#include "tables/Ustawienia.h"

#include "core/AktualizujStrukturyBaz.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test changes the Ustawienia table by raw SQL and then calls functions that take no
// connection, so the tests also cover how those functions reach the installation's database.
class UstawieniaTest : public kavtest::NaInstalacji {
protected:
    void sql(const QString& polecenie) { installation->terminale()->execute(polecenie); }

};

TEST_F(UstawieniaTest, TheUpgradeMakesAMissingTableThatReadsAsTheFactoryPin)
{
    sql(QStringLiteral("DROP TABLE Ustawienia"));
    // A missing table must read as the factory PIN, not as an error.
    EXPECT_EQ(DomyslnyPin(), "0000");

    AktualizujStrukturyBaz(stanInstalacji().PolaczenieTerminale, stanInstalacji().PolaczenieKlucze,
                           stanInstalacji().PolaczenieZdarzenia);

    EXPECT_TRUE(installation->terminale()->tableExists(QStringLiteral("Ustawienia")));
    EXPECT_EQ(DomyslnyPin(), "0000");  // no row yet
    kavtest::ScopedFakeDialogs dialogs;  // none expected
    EXPECT_TRUE(ZapiszDomyslnyPin(QStringLiteral("2468")));
    EXPECT_EQ(DomyslnyPin(), "2468");
}

TEST_F(UstawieniaTest, AWrittenPinIsReadBackAndReplacedWhole)
{
    kavtest::ScopedFakeDialogs dialogs;  // none expected
    EXPECT_EQ(DomyslnyPin(), "0000");
    EXPECT_TRUE(ZapiszDomyslnyPin(QStringLiteral("4321")));
    EXPECT_EQ(DomyslnyPin(), "4321");
    EXPECT_TRUE(ZapiszDomyslnyPin(QStringLiteral("0007")));
    EXPECT_EQ(DomyslnyPin(), "0007");
    // One row after two writes shows that the second replaced the first; a second row would leave
    // it open which PIN is read.
    EXPECT_EQ(installation->terminale()->scalar(QStringLiteral("SELECT COUNT(*) FROM Ustawienia")).toInt(), 1);
}

TEST_F(UstawieniaTest, OnlyFourDigitsAreStored)
{
    kavtest::ScopedFakeDialogs dialogs;  // none expected
    // A valid PIN goes in first, so a refused write that cleared it would show as "0000" instead
    // of "1357".
    ASSERT_TRUE(ZapiszDomyslnyPin(QStringLiteral("1357")));
    // " 123" has four characters but only three digits. The last entry is four full-width digits,
    // which Unicode counts as digits, so a check by QChar::isDigit alone would let them through.
    for (const char* pin : {"", "123", "12345", "12a4", " 123", "１２３４"}) {
        EXPECT_FALSE(ZapiszDomyslnyPin(QString::fromUtf8(pin))) << pin;
        EXPECT_EQ(DomyslnyPin(), "1357") << pin;
    }
}

TEST_F(UstawieniaTest, AStoredValueThatIsNoPinReadsAsTheFactoryPin)
{
    // The row is written by SQL because ZapiszDomyslnyPin stores only four digits.
    sql(QStringLiteral("INSERT INTO Ustawienia (Nazwa, Wartosc) VALUES ('DomyslnyPin', 'abcd')"));
    EXPECT_EQ(DomyslnyPin(), "0000");
}

TEST_F(UstawieniaTest, AWriteThatFailsIsShownOnceAndReturnsFalse)
{
    sql(QStringLiteral("DROP TABLE Ustawienia"));
    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectMessage(platform::ui::MsgResult::OK, "Ustawienia");

    EXPECT_FALSE(ZapiszDomyslnyPin(QStringLiteral("4321")));

    EXPECT_TRUE(dialogs->verify());
    // An assertion, because the next line takes the first call of a list that must not be empty.
    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_FALSE(dialogs->calls().first().text.contains("4321"));  // the PIN is never shown
    EXPECT_EQ(DomyslnyPin(), "0000");
}

}  // namespace
