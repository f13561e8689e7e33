// Qt's own texts and the default locale set for an interface language: a
// language Qt has no translation for leaves the texts English and fails
// nothing; widgets made before take the new locale; numbers have no group
// separators; the reset goes back to the start.
#include "ui/InterfaceLocale.h"

#include "support/TekstyQt.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QWidget>

using namespace platform::ui;

namespace {

class InterfaceLocaleTest : public ::testing::Test {
protected:
    void TearDown() override { resetInterfaceLocale(); }
};

TEST_F(InterfaceLocaleTest, ALanguageWithoutQtsTranslationKeepsEnglish)
{
    const QLocale yoruba(QLocale::Yoruba, QLocale::Nigeria);
    setInterfaceLocale(yoruba);
    EXPECT_FALSE(interfaceTranslated());
    EXPECT_EQ(kavtest::OdczytajTekstyQt().tak, QStringLiteral("&Yes"));
    EXPECT_EQ(QLocale().language(), QLocale::Yoruba);
}

TEST_F(InterfaceLocaleTest, WidgetsMadeBeforeTakeTheLocaleAndTheResetGoesBack)
{
    const QLocale start;
    QWidget okno;
    setInterfaceLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(interfaceTranslated());
    EXPECT_EQ(okno.locale().language(), QLocale::German);
    EXPECT_EQ(QLocale().toString(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(kavtest::OdczytajTekstyQt().tak, QStringLiteral("&Ja"));

    setInterfaceLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_FALSE(interfaceTranslated()) << "Qt speaks English of itself";
    EXPECT_EQ(kavtest::OdczytajTekstyQt().tak, QStringLiteral("&Yes"));

    setInterfaceLocale(QLocale(QLocale::Polish, QLocale::Poland));
    resetInterfaceLocale();
    EXPECT_FALSE(interfaceTranslated());
    EXPECT_EQ(kavtest::OdczytajTekstyQt().tak, QStringLiteral("&Yes"));
    EXPECT_EQ(QLocale(), start);
    EXPECT_EQ(okno.locale(), start);
}

}  // namespace
