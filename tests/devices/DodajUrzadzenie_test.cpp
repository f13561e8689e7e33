// Adding a device: the number and name prompts, the row with its type's
// defaults, the journal row, the flags and the configuration window, and
// that a refused or failed add changes nothing.
#include "devices/DodajUrzadzenie.h"

#include "core/KodStrefy.h"
#include "core/Uprawnienia.h"
#include "db/Recordset.h"
#include "devices/FNazwyKluczy.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/ProgramState.h"
#include "state/Sesja.h"
#include "state/ZmianyDoWyslania.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"
#include "tables/Terminale.h"
#include "time/Clock.h"
#include "ui/FormRegistry.h"

#include <gtest/gtest.h>

#include <optional>

#include <ostream>

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// With the clock fixed here, the IdUrzadzenia of a new row is known beforehand: 24-05-06 14:03:07.
const QDateTime kNow(QDate(2024, 5, 6), QTime(14, 3, 7));
constexpr long kOperator = kavtest::TestInstallation::kFirstOperatorId;

class DodajUrzadzenieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        installation.emplace();
        platform::time::setFixedTime(kNow);
        // The journal row of an added device has to carry this operator's ID, so the login comes
        // before any command.
        sesja().zaloguj(kOperator, Uprawnienie::KonfiguracjaUrzadzen, QStringLiteral("Operator"));
        // A device selected before the command.
        installation->terminale()->execute(
            "INSERT INTO Terminale (Numer, Idtypu, Typ, Nazwa) VALUES ('0005', 1, 'KAV', 'Recepcja')");
        // The row just inserted is read back and handed to wybierz, so the current device holds
        // real values. Tests of a refused add can then see that the name and type survived, not
        // just the number.
        biezaceUrzadzenie().wybierz(QStringLiteral("0005"), CzytajUrzadzenie(QStringLiteral("0005")));
        ASSERT_EQ(biezaceUrzadzenie().Nazwa(), QStringLiteral("Recepcja"));
    }
    void TearDown() override
    {
        installation.reset();
        resetProgramState();
    }

    int devices() const { return installation->terminale()->scalar("SELECT count(*) FROM Terminale").toInt(); }
    int journalRows() const { return installation->zdarzenia()->scalar("SELECT count(*) FROM Dane").toInt(); }
    static bool configurationWindowShown()
    {
        // The && stops at a window that is not loaded, so the form is fetched only when it already
        // exists.
        return platform::ui::isFormLoaded<FNazwyKluczy>() && platform::ui::form<FNazwyKluczy>().isVisible();
    }

    // Nothing of an add happened: the one device, no journal row, no flag,
    // no window, the previous device still current.
    void expectNothingChanged() const
    {
        // This expects the single row from SetUp. A test that inserts another device cannot use
        // this helper and has to make its checks itself.
        EXPECT_EQ(devices(), 1);
        EXPECT_EQ(journalRows(), 0);
        EXPECT_FALSE(zmianyDoWyslania().ZmianaListyUrzadzen);
        EXPECT_FALSE(zmianyDoWyslania().ZmianaUrzadzen);
        EXPECT_FALSE(configurationWindowShown());
        EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0005"));
        EXPECT_EQ(biezaceUrzadzenie().Nazwa(), QStringLiteral("Recepcja"));
        EXPECT_EQ(biezaceUrzadzenie().Typ(), IdTypuKAV);
    }

    // Being optional, the installation can be built after the program state is reset in SetUp and
    // destroyed in TearDown before the state is reset again; a plain member would exist before
    // SetUp runs and outlive TearDown.
    std::optional<kavtest::TestInstallation> installation;
};

// --- The number typed ---

TEST(NumerUrzadzeniaZOdpowiedziTest, TakesTheLeadingNumberOfTheFirstFourCharacters)
{
    // The answer is cut to four characters, the number at its start is read, and zeros fill it up
    // to four digits: 12ab gives 0012, and 12345 is cut to 1234.
    EXPECT_EQ(NumerUrzadzeniaZOdpowiedzi("12ab"), QStringLiteral("0012"));
    EXPECT_EQ(NumerUrzadzeniaZOdpowiedzi("12345"), QStringLiteral("1234"));
    EXPECT_EQ(NumerUrzadzeniaZOdpowiedzi(" 7"), QStringLiteral("0007"));
    EXPECT_EQ(NumerUrzadzeniaZOdpowiedzi("0001"), QStringLiteral("0001"));
    // The highest number taken, since 9999 is refused below.
    EXPECT_EQ(NumerUrzadzeniaZOdpowiedzi("9998"), QStringLiteral("9998"));
    // The fifth character is not looked at: "99990" is 9999.
    EXPECT_EQ(NumerUrzadzeniaZOdpowiedzi("99990"), std::nullopt);
    // Zero, negative numbers, 9999 and answers that do not start with a number give no value.
    // Digits after a letter, as in x12, are not searched for.
    for (const char* wrong : {"abc", "0", "0000", "-5", "9999", "    ", "x12"})
        EXPECT_EQ(NumerUrzadzeniaZOdpowiedzi(wrong), std::nullopt) << wrong;
}

// --- Adding a device of each type ---

struct TypeCase {
    const char* name;
    std::uint8_t typ;
    const char* slowo;
    const char* odpowiedz;
    const char* numer;
    // The defaults expected in the new row, in the order IloscKluczy, IloscSchowkow, CzasRygla,
    // CzasSchowka.
    int klucze, schowki, rygiel, schowek;
};

// Test names and failure messages show the case by its name.
void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the type as a parameter to the fixture, so each type is added to a fresh installation with
// only device 0005 in it.
class AddEachTypeTest : public DodajUrzadzenieTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(AddEachTypeTest, InsertsTheTypesDefaultsJournalsAndOpensTheConfigurationWindow)
{
    const TypeCase& c = GetParam();
    const QString slowo = QString::fromLatin1(c.slowo);
    const QString numer = QString::fromLatin1(c.numer);
    kavtest::ScopedFakeDialogs dialogs;
    // The answers are queued in the order the prompts come, the number first and then the name.
    dialogs->expectInput(c.odpowiedz, "czterocyfrowy numer urządzenia. " + slowo);
    dialogs->expectInput("Magazyn główny", "nazwę urządzenia");

    EXPECT_TRUE(DodajUrzadzenie(c.typ, slowo));

    ASSERT_TRUE(dialogs->verify());
    const auto inputs = dialogs->calls(kavtest::DialogKind::Input);
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(inputs[0].title, "Numer urządzenia " + slowo);
    // The number offered is itself refused as wrong, so confirming the prompt untouched adds no
    // device.
    EXPECT_EQ(inputs[0].defaultText, QStringLiteral("0000"));
    EXPECT_EQ(inputs[1].defaultText, QStringLiteral(" "));

    // The row, with the type's defaults.
    auto db = installation->terminale();
    // The row is read with plain SQL and not with CzytajUrzadzenie, which fills in missing values:
    // a zone that is NULL in the table comes back from it as 48 zeros, and the checks for empty
    // columns below would see nothing of that.
    platform::db::Recordset rs;
    rs.open(*db, "SELECT * FROM Terminale WHERE Numer = ?", {numer});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Idtypu").toInt(), c.typ);
    EXPECT_EQ(rs.value("Typ").toString(), slowo);
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Magazyn główny"));
    EXPECT_EQ(rs.value("IloscKluczy").toInt(), c.klucze);
    EXPECT_EQ(rs.value("IloscSchowkow").toInt(), c.schowki);
    EXPECT_EQ(rs.value("CzasRygla").toInt(), c.rygiel);
    EXPECT_EQ(rs.value("CzasSchowka").toInt(), c.schowek);
    // Compared as a variant, because toBool would also turn an empty column into false.
    EXPECT_EQ(rs.value("SaBramki"), QVariant(false));
    EXPECT_EQ(rs.value("PortCom").toString(), QStringLiteral("LAN"));
    EXPECT_EQ(rs.value("IdUrzadzenia").toString(), QStringLiteral("24-05-06 14:03:07"));
    EXPECT_EQ(rs.value("IP").toString(), QString(AdresIPNowegoUrzadzenia));
    EXPECT_EQ(rs.value("RemotePort").toString(), QStringLiteral("4001"));
    // The insert writes an empty Monitor zone for all three types, while the sixteen Strefa
    // columns are left NULL.
    EXPECT_EQ(rs.value("Monitor").toString(), QString(48, u'0'));
    // No zones, no version code, not marked for sending.
    for (int z = 1; z <= 16; ++z)
        EXPECT_FALSE(rs.value(QString("Strefa%1").arg(z)).isValid()) << z;
    EXPECT_FALSE(rs.value("WersjaDEP").isValid());
    EXPECT_FALSE(rs.value("DoAktualizacji").isValid());

    // Journal row 524 names the operator and the new device.
    platform::db::Recordset dane;
    // The journal is in the events database, apart from the devices, so it needs a connection of
    // its own.
    auto ev = installation->zdarzenia();
    dane.open(*ev, "SELECT KodZd, IdOsoby, IdTerm, NazwaUrzadzenia, Opis, Typ FROM Dane");
    ASSERT_EQ(dane.recordCount(), 1);
    EXPECT_EQ(dane.value("KodZd").toInt(), 524);
    EXPECT_EQ(dane.value("IdOsoby").toLongLong(), kOperator);
    EXPECT_EQ(dane.value("IdTerm").toString(), numer);
    EXPECT_EQ(dane.value("NazwaUrzadzenia").toString(), QStringLiteral("Magazyn główny"));
    EXPECT_EQ(dane.value("Opis").toString(), QStringLiteral("Dodano urządzenie"));
    EXPECT_EQ(dane.value("Typ").toString(), QStringLiteral("KON"));

    EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
    EXPECT_TRUE(zmianyDoWyslania().ZmianaUrzadzen);
    const BiezaceUrzadzenie& biezace = biezaceUrzadzenie();
    EXPECT_EQ(biezace.Numer(), numer);
    EXPECT_EQ(biezace.Nazwa(), QStringLiteral("Magazyn główny"));
    EXPECT_EQ(biezace.NazwaTypu(), slowo);
    EXPECT_EQ(biezace.Typ(), c.typ);
    EXPECT_EQ(biezace.Dane().IloscKluczy, c.klucze);
    EXPECT_EQ(biezace.Dane().IloscSchowkow, c.schowki);
    for (int z = 1; z <= 16; ++z)
        EXPECT_EQ(biezace.Dane().Strefa[z], QString(48, u'0')) << z;
    // The row has no version code, and the current device shows that as two blanks, just as it
    // shows the NULL zones as zeros.
    EXPECT_EQ(biezace.Wersja(), QStringLiteral("  "));
    // The current device holds what reading the new row back gives.
    const std::optional<Urzadzenie> wiersz = CzytajUrzadzenie(*installation->terminale(), numer);
    // Stops the test before the row is dereferenced below. The comparisons cover fields not
    // checked on the current device so far, such as the address and both times.
    ASSERT_TRUE(wiersz.has_value());
    EXPECT_EQ(biezace.Dane().Numer, wiersz->Numer);
    EXPECT_EQ(biezace.Dane().IdUrzadzenia, wiersz->IdUrzadzenia);
    EXPECT_EQ(biezace.Dane().Monitor, wiersz->Monitor);
    EXPECT_EQ(biezace.Dane().CzasRygla, wiersz->CzasRygla);
    EXPECT_EQ(biezace.Dane().CzasSchowka, wiersz->CzasSchowka);
    EXPECT_EQ(biezace.Dane().PortCom, wiersz->PortCom);
    EXPECT_EQ(biezace.Dane().IP, wiersz->IP);
    EXPECT_TRUE(configurationWindowShown());
}

// Each type also comes with a different kind of answer, so the conversion of the number is tried
// through the whole command. The function at the end names the tests from the cases; such names
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Types, AddEachTypeTest,
    ::testing::Values(TypeCase{"KavFromTwelveAb", IdTypuKAV, "KAV", "12ab", "0012", 16, 0, 5, 20},
                      TypeCase{"TromFromBlankSeven", IdTypuTROM, "TROM", " 7", "0007", 8, 0, 0, 0},
                      TypeCase{"BelFromFiveDigits", IdTypuBEL, "BEL", "12345", "1234", 2, 1, 5, 20}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST_F(DodajUrzadzenieTest, AnEmptyNameIsStoredAsOneBlank)
{
    kavtest::ScopedFakeDialogs dialogs;
    // An empty name does not cancel the command, whereas an empty number does.
    dialogs->expectInput("0020").expectInput("");
    EXPECT_TRUE(DodajUrzadzenie(IdTypuKAV, "KAV"));
    EXPECT_EQ(installation->terminale()->scalar("SELECT Nazwa FROM Terminale WHERE Numer = '0020'").toString(),
              QStringLiteral(" "));
}

TEST_F(DodajUrzadzenieTest, ANameOfExactlyTwentyCharactersIsTaken)
{
    const QString name = QStringLiteral("Śluza północna żółta");  // 20 characters
    // The limit counts characters, not bytes: six Polish letters take two bytes each in UTF-8, so
    // this name has 26 bytes and must still be accepted.
    ASSERT_EQ(name.size(), 20);
    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectInput("0021").expectInput(name);
    EXPECT_TRUE(DodajUrzadzenie(IdTypuTROM, "TROM"));
    EXPECT_EQ(installation->terminale()->scalar("SELECT Nazwa FROM Terminale WHERE Numer = '0021'").toString(), name);
}

// --- Refusals: nothing changes ---

struct WrongNumberCase {
    const char* name;
    const char* odpowiedz;
};

// Test names and failure messages show the case by its name.
void PrintTo(const WrongNumberCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runs each wrong answer on the fixture with device 0005 current, which expectNothingChanged
// needs.
class WrongNumberTest : public DodajUrzadzenieTest, public ::testing::WithParamInterface<WrongNumberCase> {};

TEST_P(WrongNumberTest, ShowsText17AndChangesNothing)
{
    kavtest::ScopedFakeDialogs dialogs;
    // Only one answer is queued, because the name must not be asked for after a wrong number.
    dialogs->expectInput(GetParam().odpowiedz);
    dialogs->expectMessage(MsgResult::OK, "Błędna dana");

    EXPECT_FALSE(DodajUrzadzenie(IdTypuKAV, "KAV"));

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Exclamation);
    expectNothingChanged();
}

// Blanks count as a wrong number and bring the message, while a wholly empty answer counts as
// cancelling and brings none. 9999 is refused although it has four digits.
INSTANTIATE_TEST_SUITE_P(Answers, WrongNumberTest,
                         ::testing::Values(WrongNumberCase{"Letters", "abc"}, WrongNumberCase{"Zero", "0"},
                                           WrongNumberCase{"Negative", "-5"},
                                           WrongNumberCase{"Mailbox", "9999"},
                                           WrongNumberCase{"Blanks", "   "}),
                         [](const ::testing::TestParamInfo<WrongNumberCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DodajUrzadzenieTest, ANumberInUseIsRefusedAndTheCurrentDeviceStays)
{
    // The device in the way is of another type than the one being added, so the number alone
    // decides.
    installation->terminale()->execute("INSERT INTO Terminale (Numer, Idtypu, Typ) VALUES ('0012', 2, 'TROM')");
    kavtest::ScopedFakeDialogs dialogs;
    // The typed 12 becomes 0012 before it is looked up; compared as typed it would not match the
    // stored number.
    dialogs->expectInput("12");
    dialogs->expectMessage(MsgResult::OK, "Urządzenie o numerze 0012 już jest.");

    EXPECT_FALSE(DodajUrzadzenie(IdTypuKAV, "KAV"));

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Exclamation);
    // Two devices are right here, 0005 and the 0012 inserted above, which is why
    // expectNothingChanged is not used.
    EXPECT_EQ(devices(), 2);
    EXPECT_EQ(journalRows(), 0);
    EXPECT_FALSE(zmianyDoWyslania().ZmianaListyUrzadzen);
    EXPECT_FALSE(configurationWindowShown());
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0005"));
    EXPECT_EQ(biezaceUrzadzenie().Nazwa(), QStringLiteral("Recepcja"));
}

TEST_F(DodajUrzadzenieTest, ACancelledNumberPromptEndsWithoutAMessage)
{
    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectInput("");
    EXPECT_FALSE(DodajUrzadzenie(IdTypuKAV, "KAV"));
    ASSERT_TRUE(dialogs->verify());
    // The one call is the prompt itself, so neither a refusal nor the name prompt followed.
    EXPECT_EQ(dialogs->calls().size(), 1);
    expectNothingChanged();
}

TEST_F(DodajUrzadzenieTest, ANameLongerThanTwentyCharactersIsRefusedBeforeTheInsert)
{
    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectInput("0030");
    // One character over the limit, next to the name of exactly twenty that is taken above.
    dialogs->expectInput(QString(21, u'x'));
    dialogs->expectMessage(MsgResult::OK, "najwyżej 20 znaków");

    EXPECT_FALSE(DodajUrzadzenie(IdTypuKAV, "KAV"));

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().size(), 3);  // no database error behind the refusal
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Exclamation);
    expectNothingChanged();
}

// --- A failed insert: reported by the executor, and nothing else happens ---

TEST_F(DodajUrzadzenieTest, AFailedInsertIsNotJournaledFlaggedNorOpened)
{
    // A configuration database whose Terminale lacks a column of the insert.
    installation->terminale()->execute("ALTER TABLE Terminale DROP COLUMN RemotePort");
    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectInput("0040").expectInput("Nowy");
    // The message expected is the database's own error, which names the dropped column. Both
    // prompts are answered by then, so the failure comes at the insert, and the journal row, the
    // flags, the new current device and the window may follow only when it succeeds.
    dialogs->expectMessage(MsgResult::OK, "RemotePort");

    EXPECT_FALSE(DodajUrzadzenie(IdTypuKAV, "KAV"));

    ASSERT_TRUE(dialogs->verify());
    expectNothingChanged();
}

TEST_F(DodajUrzadzenieTest, AnInsertIntoALockedDatabaseIsNotJournaledFlaggedNorOpened)
{
    // Another program holds a write lock on the configuration database until
    // the executor has given up.
    auto other = installation->terminale();
    other->beginTrans();
    // The update changes no value but is still a write, so SQLite gives this connection the write
    // lock and keeps it there until the rollback.
    other->execute("UPDATE Terminale SET Nazwa = Nazwa");
    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectInput("0041").expectInput("Nowy");
    dialogs->expectMessage(MsgResult::OK, "locked");

    EXPECT_FALSE(DodajUrzadzenie(IdTypuTROM, "TROM"));
    // The rollback comes before the assertion, which would leave the test at once on failure and
    // skip it.
    other->rollbackTrans();

    ASSERT_TRUE(dialogs->verify());
    expectNothingChanged();
}

// --- Reading a device row ---

TEST_F(DodajUrzadzenieTest, ANewDeviceReadsBackWithEmptyZonesAndNoVersion)
{
    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectInput("0050").expectInput("Brama");
    ASSERT_TRUE(DodajUrzadzenie(IdTypuTROM, "TROM"));

    const std::optional<Urzadzenie> u = CzytajUrzadzenie(*installation->terminale(), "0050");
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->Nazwa, QStringLiteral("Brama"));
    EXPECT_EQ(u->Idtypu, IdTypuTROM);
    EXPECT_EQ(u->IloscKluczy, 8);
    // The first and last zones stand for all sixteen; they are NULL in the row and read as the
    // empty code.
    EXPECT_EQ(u->Strefa[1], PustyKodStrefy());
    EXPECT_EQ(u->Strefa[16], PustyKodStrefy());
    EXPECT_EQ(u->WersjaDEP, QStringLiteral("  "));
    EXPECT_FALSE(u->PominKAV);

    // A number without a row gives no value at all, not a device filled with defaults.
    EXPECT_FALSE(CzytajUrzadzenie(*installation->terminale(), "0051").has_value());
}

TEST_F(DodajUrzadzenieTest, AnUnreadableDeviceTableCountsTheNumberAsTaken)
{
    EXPECT_TRUE(CzyJestUrzadzenie("0005"));
    // With the table still readable 0006 is free, so the opposite answer after the drop comes from
    // the failed lookup and not from the number.
    EXPECT_FALSE(CzyJestUrzadzenie("0006"));
    installation->terminale()->execute("DROP TABLE Terminale");
    // When the lookup fails the number is treated as in use, so an add is refused rather than
    // tried without knowing.
    EXPECT_TRUE(CzyJestUrzadzenie("0006"));
}

}  // namespace
