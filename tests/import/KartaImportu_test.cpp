// The cards of the import: the 3.8x conversion, the card as Osoby holds it,
// cards that stand for none, a source row's card and PIN.
#include "core/KartaImportu.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"

#include <gtest/gtest.h>

namespace {

class KartaImportu : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    static void prefiks(const QString& p)
    {
        stanInstalacji().PrefiksKarty = p;
        opcje().DlugoscPrefiksuKarty = std::uint8_t(p.size());
    }
};

TEST_F(KartaImportu, ConvertsThe38xCardIntoEightHexDigits)
{
    const struct {
        const char* karta;
        const char* wynik;
    } przypadki[] = {
        {"00001234567890", "23456788"},
        {"00001234567891", "23456788"},  // the lowest bit of character 14 is dropped
        {"00009999999999", "9999999C"},
        {"00000000000000", "00000000"},
        {" 1234567890123", "56789011"},  // characters 5..14 as stored
        {"      12345678", "0123456C"},  // a blank counts as 0
        {"0000ABCDEFGHIJ", "FFFFFFFF"},  // a code above "?" counts as 15
        {"0000          ", "00000000"},  // below "0" counts as 0
        {"00001234", "23400000"},        // characters past the end count as "0"
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(ZamianaTMW(QString::fromLatin1(p.karta)), QString::fromLatin1(p.wynik)) << p.karta;
}

TEST_F(KartaImportu, StoresTheCardWithoutThePrefix)
{
    EXPECT_EQ(KartaImportuWOsobach(QStringLiteral("00001234567890")), QStringLiteral("00001234567890"));
    prefiks(QStringLiteral("AB12"));
    EXPECT_EQ(DlugoscNumeruKarty(), 10);
    EXPECT_EQ(KartaImportuWOsobach(QStringLiteral("AB121234567890")), QStringLiteral("1234567890"));
    EXPECT_EQ(KartaImportuWOsobach(QStringLiteral("AB1212345678")), QStringLiteral("12345678  "));
    opcje().DlugoscPrefiksuKarty = 200;  // taken as 14: nothing left of the number
    EXPECT_EQ(KartaImportuWOsobach(QStringLiteral("AB121234567890")), QString());
}

TEST_F(KartaImportu, BlankAndAllZeroCardsStandForNone)
{
    for (const char* pusta : {"", "   ", "00000000000000", " 000 "})
        EXPECT_TRUE(KartaPusta(QString::fromLatin1(pusta))) << pusta;
    for (const char* karta : {"00000000000001", "0 0", "A0000"})
        EXPECT_FALSE(KartaPusta(QString::fromLatin1(karta))) << karta;
}

TEST_F(KartaImportu, TakesASourceCardOfTheNumbersLengthOnly)
{
    prefiks(QStringLiteral("7777"));
    EXPECT_EQ(KartaZeZrodla(QStringLiteral("1234567890")), QStringLiteral("77771234567890"));
    for (const QVariant& inna : {QVariant(), QVariant(QStringLiteral("12345678")), QVariant(QStringLiteral("123456789012"))})
        EXPECT_EQ(KartaZeZrodla(inna), QStringLiteral("77770000000000")) << inna.toString().toStdString();
}

TEST_F(KartaImportu, TakesTheFirstFourCharactersOfTheSourcePin)
{
    EXPECT_EQ(PinZeZrodla(QStringLiteral("123456"), QStringLiteral("0000")), QStringLiteral("1234"));
    EXPECT_EQ(PinZeZrodla(QStringLiteral("    99"), QStringLiteral("4321")), QStringLiteral("4321"));
    EXPECT_EQ(PinZeZrodla(QVariant(), QStringLiteral("4321")), QStringLiteral("4321"));
}

}  // namespace
