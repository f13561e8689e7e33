// The two statement executors and the zone write with its copy in the
// monitor database.
#include "core/WykonajSQL.h"

#include "core/Instalacja.h"
#include "state/ProgramState.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QFile>

#include <optional>

#include <ostream>

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// Differs in each position from the 48 zeros that SetUp stores in Strefa3 and from the 48 sevens
// seeded in the monitor, so a comparison also tells which write a value came from.
const QString kZone(48, u'A');

// Each test gets a fresh installation with one device, 0123, in the configuration and no device
// row in the monitor database. The tests call the executors or the zone write, then read the
// result straight from the databases through the helpers below, so a wrong return value and a
// wrong stored value are caught separately.
class WykonajSQLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The state is cleared before the installation is built, and TearDown undoes the two steps
        // in reverse.
        resetProgramState();
        installation.emplace();
        installation->terminale()->execute(
            "INSERT INTO Terminale (Numer, Nazwa, Strefa3, DoAktualizacji) VALUES ('0123', 'Magazyn', ?, 'A')",
            {QString(48, u'0')});
    }
    void TearDown() override
    {
        installation.reset();
        resetProgramState();
    }

    // Queries without a WHERE clause rely on the table holding a single row.
    QVariant configuration(const QString& sql) const { return installation->terminale()->scalar(sql); }
    QVariant monitor(const QString& sql) const { return installation->monitor()->scalar(sql); }

    // Expects exactly one plain message, the database's description, which
    // contains `match`.
    static void expectOneFailure(kavtest::ScopedFakeDialogs& dialogs, const QString& match)
    {
        // A failed ASSERT leaves only this helper, not the calling test. The size check must come
        // before first(), which needs a non-empty list.
        ASSERT_TRUE(dialogs->verify());
        ASSERT_EQ(dialogs->calls().size(), 1);
        EXPECT_EQ(dialogs->calls().first().icon, MsgIcon::None);
        EXPECT_TRUE(dialogs->calls().first().title.isEmpty());  // the program's title
        EXPECT_TRUE(dialogs->calls().first().text.contains(match)) << dialogs->calls().first().text.toStdString();
    }

    // Optional, so that it can be built after the state reset in SetUp and destroyed before the
    // one in TearDown.
    std::optional<kavtest::TestInstallation> installation;
};

TEST_F(WykonajSQLTest, ACommittedStatementIsSeenByTheNextConnection)
{
    kavtest::ScopedFakeDialogs dialogs;  // none expected
    // Values are bound by position: the name goes to the first mark, the device number to the
    // second.
    EXPECT_TRUE(WykonajSQLKonfiguracji("UPDATE Terminale SET Nazwa = ? WHERE Numer = ?", {"Portiernia", "0123"}));
    EXPECT_EQ(configuration("SELECT Nazwa FROM Terminale").toString(), "Portiernia");
    EXPECT_TRUE(WykonajSQLZdarzen("INSERT INTO Dane (KodZd, Typ, Opis) VALUES (?, ?, ?)", {500, "KON", "Logowanie"}));
    EXPECT_EQ(installation->zdarzenia()->scalar("SELECT Opis FROM Dane WHERE KodZd = 500").toString(), "Logowanie");
}

TEST_F(WykonajSQLTest, QuotesInValuesAreBoundNotParsed)
{
    // Pasted into the statement's text, the apostrophe would end the literal and the rest would be
    // parsed as SQL. Bound as a value, it has to come back character for character.
    const QString name = R"(O'Hara "x"; --)";
    EXPECT_TRUE(WykonajSQLKonfiguracji("UPDATE Terminale SET Nazwa = ? WHERE Numer = ?", {name, "0123"}));
    EXPECT_EQ(configuration("SELECT Nazwa FROM Terminale WHERE Numer = '0123'").toString(), name);
}

// A failing statement: one message with the description, false, nothing changed.
struct FailureCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    bool events;  // the event database's executor
    const char* sql;
    QVariantList params;
    // A fragment is enough; the rest of the description's wording is left open.
    const char* inDescription;
};

// Test names and failure messages show the case by its name.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class WykonajSQLFailureTest : public WykonajSQLTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WykonajSQLFailureTest, IsShownOnceAndReportedAsFalse)
{
    const FailureCase& c = GetParam();
    kavtest::ScopedFakeDialogs dialogs;
    // Queued before the call, because the executor shows its message before it returns.
    dialogs->expectMessage(MsgResult::OK);
    const bool ok = c.events ? WykonajSQLZdarzen(c.sql, c.params) : WykonajSQLKonfiguracji(c.sql, c.params);
    EXPECT_FALSE(ok);
    expectOneFailure(dialogs, c.inDescription);
    // Both databases are checked whichever executor ran. Joining the columns tests them together:
    // 'Magazyn' and 'A' give MagazynA, while an update that kept only its first assignment would
    // give MagazynT.
    EXPECT_EQ(configuration("SELECT Nazwa || DoAktualizacji FROM Terminale").toString(), "MagazynA");
    EXPECT_EQ(installation->zdarzenia()->scalar("SELECT count(*) FROM Dane").toInt(), 0);
}

// In TooLongForItsColumn the "T" fits its column and the 21-character name doesn't, so the valid
// half of the statement must be refused along with the bad one. NoSuchTable expects the
// description to name the table.
INSTANTIATE_TEST_SUITE_P(
    Executors, WykonajSQLFailureTest,
    ::testing::Values(
        FailureCase{"SyntaxError", false, "UPDATE Terminale SET Nazwa = ? WHER Numer = ?", {"X", "0123"}, "syntax"},
        FailureCase{"TooLongForItsColumn", false, "UPDATE Terminale SET DoAktualizacji = ?, Nazwa = ?",
                    {"T", QString(21, u'x')}, "too small"},
        FailureCase{"NoSuchTable", true, "INSERT INTO Brak (KodZd) VALUES (?)", {500}, "Brak"},
        FailureCase{"EventSyntaxError", true, "INSERT INTO Dane (KodZd VALUES (?)", {500}, "syntax"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(WykonajSQLTest, ADatabaseThatCantBeOpenedIsShownOnce)
{
    // Removed after SetUp, so the executor meets a missing file. It must report that, not create
    // an empty database in its place.
    ASSERT_TRUE(QFile::remove(installation->path("\\bazy\\zdarzenia.mdb")));
    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectMessage(MsgResult::OK);
    EXPECT_FALSE(WykonajSQLZdarzen("INSERT INTO Dane (KodZd) VALUES (?)", {500}));
    expectOneFailure(dialogs, "zdarzenia.mdb");
}

// The zone write: the configuration row, then the monitor copy.
struct ZoneCase {
    const char* name;
    // Picks the column: 12 stands for Strefa12.
    int zone;
    // Whether the monitor already knows the device, which decides between updating its row and
    // adding one.
    bool monitorRowBefore;
};

// Test names and failure messages show the case by its name.
void PrintTo(const ZoneCase& c, std::ostream* os)
{
    *os << c.name;
}

class ZapiszStrefeTest : public WykonajSQLTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZapiszStrefeTest, CopiesTheCommittedZoneAndNothingElse)
{
    const ZoneCase& c = GetParam();
    const QString column = QString("Strefa%1").arg(c.zone);
    // Any zone but the written one: zone 3 gives Strefa4, zone 16 gives Strefa3. It is used only
    // when a monitor row is seeded.
    const QString other = c.zone == 3 ? "Strefa4" : "Strefa3";
    const QString kept(48, u'7');
    if (c.monitorRowBefore)
        installation->monitor()->execute(QString("INSERT INTO Terminale (numer, %1) VALUES ('0123', ?)").arg(other), {kept});

    kavtest::ScopedFakeDialogs dialogs;  // none expected
    // The last two members are a further assignment and its values, stored in the configuration
    // row along with the zone.
    EXPECT_TRUE(ZapiszStrefe({"0123", c.zone, kZone, "DoAktualizacji = ?", {"T"}}));

    EXPECT_EQ(configuration(QString("SELECT %1 || DoAktualizacji FROM Terminale").arg(column)).toString(), kZone + "T");
    // With a seeded row this shows that the copy updated it and did not insert a second one.
    EXPECT_EQ(monitor("SELECT count(*) FROM Terminale").toInt(), 1);
    EXPECT_EQ(monitor(QString("SELECT %1 FROM Terminale WHERE numer = '0123'").arg(column)).toString(), kZone);
    // The other zones of the monitor row stay as they were (empty for a new row).
    QStringList others;
    // Gathers the 15 zones not written. Without coalesce a single NULL zone would make the whole
    // joined text NULL and hide a value in another one.
    for (int n = 1; n <= 16; ++n) {
        if (n != c.zone)
            others.append(QString("coalesce(Strefa%1, '')").arg(n));
    }
    EXPECT_EQ(monitor("SELECT " + others.join(" || ") + " FROM Terminale").toString(),
              c.monitorRowBefore ? kept : QString());
}

// Zone 3 replaces a value the configuration already holds, zone 12 has a two-digit column number,
// and zone 16 is the highest.
INSTANTIATE_TEST_SUITE_P(Zones, ZapiszStrefeTest,
                         ::testing::Values(ZoneCase{"Zone3NewMonitorRow", 3, false},
                                           ZoneCase{"Zone12NewMonitorRow", 12, false},
                                           ZoneCase{"Zone16ExistingMonitorRow", 16, true}),
                         [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST_F(WykonajSQLTest, AFailedZoneWriteLeavesTheMonitorCopyAlone)
{
    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectMessage(MsgResult::OK);
    // The zone itself would fit; the eight characters meant for DoAktualizacji don't.
    EXPECT_FALSE(ZapiszStrefe({"0123", 5, kZone, "DoAktualizacji = ?", {"TOO LONG"}}));
    expectOneFailure(dialogs, "too small");
    // The refused assignment takes the zone down with it, so there is no committed value to copy.
    EXPECT_TRUE(configuration("SELECT Strefa5 FROM Terminale").isNull());
    EXPECT_EQ(monitor("SELECT count(*) FROM Terminale").toInt(), 0);
}

TEST_F(WykonajSQLTest, AZoneOfADeviceNotInTheConfigurationIsNotCopied)
{
    kavtest::ScopedFakeDialogs dialogs;  // none expected
    // An update that matches no row is not an error, hence true. The empty last members mean that
    // nothing is set besides the zone.
    EXPECT_TRUE(ZapiszStrefe({"0999", 1, kZone, {}, {}}));
    EXPECT_EQ(monitor("SELECT count(*) FROM Terminale").toInt(), 0);
}

TEST_F(WykonajSQLTest, AMissingMonitorDatabaseIsSilent)
{
    ASSERT_TRUE(QFile::remove(installation->path("\\Monitor\\BazaMonitora.mdb")));
    kavtest::ScopedFakeDialogs dialogs;  // none expected
    // The result speaks for the configuration write alone; the copy may fail without a message and
    // without turning it into false.
    EXPECT_TRUE(ZapiszStrefe({"0123", 1, kZone, {}, {}}));
    EXPECT_EQ(configuration("SELECT Strefa1 FROM Terminale").toString(), kZone);
}

// Zones are copied only by the zone write: a statement that merely names a
// zone column is run as it is.
TEST_F(WykonajSQLTest, TheConfigurationExecutorCopiesNoZones)
{
    EXPECT_TRUE(WykonajSQLKonfiguracji("UPDATE Terminale SET Strefa1 = ? WHERE Numer = ?", {kZone, "0123"}));
    EXPECT_EQ(monitor("SELECT count(*) FROM Terminale").toInt(), 0);
}

}  // namespace
