// The person name lookup and the removal of a device's persons, on the
// configuration database of a test installation.

#include "link/PodajNazweOsoby.h"
#include "state/Opcje.h"
#include "link/UsunOsobyUrzadzenia.h"

#include "state/Globals.h"
#include "core/Instalacja.h"
#include "state/ProgramState.h"
#include "db/Connection.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PersonsOfDevicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        installation = std::make_unique<kavtest::TestInstallation>();
    }

    void TearDown() override
    {
        UstawOdswiezanieOsobUrzadzenia({});
        installation.reset();
        resetProgramState();
    }

    void addPerson(long id, const QVariant& name, const QVariant& department)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nazwadziału) VALUES (?, ?, ?)"),
            {qlonglong(id), name, department});
    }

    void addPersonInDevice(const QString& device, long id, bool fl2)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, FL2) VALUES (?, ?, ?)"),
            {device, qlonglong(id), fl2});
    }

    // The person IDs of a device's rows, in ID order.
    QList<long> personsOf(const QString& device) const
    {
        auto db = installation->terminale();
        QList<long> ids;
        const QVariant count = db->scalar(QStringLiteral("SELECT COUNT(*) FROM OsobyWTerminalu WHERE IdTerm = ?"),
                                          {device});
        for (int i = 0; i < count.toInt(); ++i)
            ids << db->scalar(QStringLiteral("SELECT IdOsoby FROM OsobyWTerminalu WHERE IdTerm = ? "
                                             "ORDER BY IdOsoby LIMIT 1 OFFSET ?"),
                              {device, i})
                       .toLongLong();
        return ids;
    }

    std::unique_ptr<kavtest::TestInstallation> installation;
    kavtest::ScopedFakeDialogs dialogs;  // nothing here shows a dialog
};

// --- PodajNazweOsoby ---

struct NameCase {
    const char* what;
    long id;
    QVariant name;        // the person's row, when `stored`
    QVariant department;
    bool stored;
    QString expectedName;
    QString expectedFirm;  // g().FirmaDoDziennika, always 20 characters
};

const QString kTwoNuls = QString(2, QChar(0));

const NameCase kNameCases[] = {
    {"a person with a department", 123, "Kowalski Jan", "Księgowość", true,
     "Kowalski Jan", QStringLiteral("Księgowość").leftJustified(20)},
    {"department longer than 20", 124, "Nowak Anna", "Dział zaopatrzenia i logistyki", true,
     "Nowak Anna", "Dział zaopatrzenia i"},
    {"no department", 125, "Wiśniewski Piotr", QVariant(), true, "Wiśniewski Piotr", QString(20, u' ')},
    {"blank department", 126, "Wójcik Ewa", "   ", true, "Wójcik Ewa", QString(20, u' ')},
    {"garbled department", 127, "Kamiński Adam", "Ma" + kTwoNuls + "zyn", true, "Kamiński Adam", QString(20, u' ')},
    {"ID 0", 0, QVariant(), QVariant(), false, "Użytkownik (0)", QString(20, u' ')},
    {"negative ID", -5, QVariant(), QVariant(), false, "Użytkownik (-5)", QString(20, u' ')},
    {"ID in no row", 4321, QVariant(), QVariant(), false, "Użytkownik (4321)", QString(20, u' ')},
    {"blank name", 128, "    ", "Magazyn", true, "Użytkownik (128)", QStringLiteral("Magazyn").leftJustified(20)},
    {"no name", 129, QVariant(), "Magazyn", true, "Użytkownik (129)", QStringLiteral("Magazyn").leftJustified(20)},
    {"garbled name", 130, "Zieliń" + kTwoNuls + "ski", "Magazyn", true, "Użytkownik (130)",
     QStringLiteral("Magazyn").leftJustified(20)},
};

TEST_F(PersonsOfDevicesTest, NameAndFirmOfAPersonOrTheFallback)
{
    // A department wider than the firm takes a wider column than this
    // installation's (an older or altered database).
    installation->terminale()->execute(QStringLiteral("ALTER TABLE Osoby ALTER COLUMN Nazwadziału CHAR(50)"));
    for (const NameCase& c : kNameCases) {
        if (c.stored)
            addPerson(c.id, c.name, c.department);
    }
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.what);
        g().FirmaDoDziennika = QStringLiteral("z poprzedniej osoby").leftJustified(20);
        EXPECT_EQ(PodajNazweOsoby(c.id), c.expectedName);
        EXPECT_EQ(g().FirmaDoDziennika, c.expectedFirm);
    }
}

TEST_F(PersonsOfDevicesTest, FallbackNameFollowsTheLanguage)
{
    opcje().BazaJezyka = 2000;
    EXPECT_EQ(PodajNazweOsoby(1234), QStringLiteral("User (1234)"));
    opcje().BazaJezyka = 3000;
    EXPECT_EQ(PodajNazweOsoby(1234), QStringLiteral("Benutzer (1234)"));
}

TEST_F(PersonsOfDevicesTest, ClosedDatabaseGivesTheFallbackWithoutAMessage)
{
    addPerson(123, "Kowalski Jan", "Księgowość");
    BazaTerminale().close();
    EXPECT_EQ(PodajNazweOsoby(123), QStringLiteral("Użytkownik (123)"));
    EXPECT_EQ(g().FirmaDoDziennika, QString(20, u' '));
}

// --- UsunOsobyUrzadzenia ---

TEST_F(PersonsOfDevicesTest, RemovesTheDevicesRowsButThoseMarkedFL2)
{
    addPersonInDevice("0012", 1, false);
    addPersonInDevice("0012", 2, true);
    addPersonInDevice("0012", 3, false);
    addPersonInDevice("0013", 1, false);
    int refreshed = 0;
    UstawOdswiezanieOsobUrzadzenia([&] { ++refreshed; });

    UsunOsobyUrzadzenia("0012");

    EXPECT_EQ(personsOf("0012"), QList<long>{2});
    EXPECT_EQ(personsOf("0013"), QList<long>{1});
    EXPECT_EQ(refreshed, 1);
}

TEST_F(PersonsOfDevicesTest, DeviceWhoseRowsAreAllMarkedFL2KeepsThemAndIsRefreshed)
{
    addPersonInDevice("0012", 1, true);
    addPersonInDevice("0012", 2, true);
    int refreshed = 0;
    UstawOdswiezanieOsobUrzadzenia([&] { ++refreshed; });

    UsunOsobyUrzadzenia("0012");

    EXPECT_EQ(personsOf("0012"), (QList<long>{1, 2}));
    EXPECT_EQ(refreshed, 1);
}

TEST_F(PersonsOfDevicesTest, FailingRemovalLeavesTheRowsSilentlyAndStillRefreshes)
{
    addPersonInDevice("0012", 1, false);
    int refreshed = 0;
    UstawOdswiezanieOsobUrzadzenia([&] { ++refreshed; });
    BazaTerminale().close();

    UsunOsobyUrzadzenia("0012");

    EXPECT_EQ(personsOf("0012"), QList<long>{1});
    EXPECT_EQ(refreshed, 1);
}

}  // namespace
