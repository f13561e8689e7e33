// The person name lookup and the removal of a device's persons, on the
// configuration database of a test installation.

#include "core/Instalacja.h"
#include "db/Connection.h"
#include "link/PodajNazweOsoby.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "support/TestInstallation.h"
#include "tables/OsobyWTerminalu.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <memory>

namespace {

// Exercises two operations against the configuration database of a test installation: turning a
// person ID into a name with a 20-character firm, and deleting a device's person rows. The fixture
// writes rows with plain SQL, the tests call the function under test, and the results are checked
// in the returned struct, in the rows read back and in the recorded change signals. Removal tests
// insert their rows first and then start listening, so the recording covers the removal. Two tests
// close the database between setup and call to reach the failure paths.
class PersonsOfDevicesTest : public kavtest::NaInstalacji {
protected:
    void addPerson(long id, const QVariant& name, const QVariant& department)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nazwadziału) VALUES (?, ?, ?)"),
            {qlonglong(id), name, department});
    }

    // Rows with `fl2` true are the ones a removal has to keep. The person needs no row in Osoby
    // here, as the removal tests insert none.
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
        // `scalar` yields one value per query, so the rows are counted first and then fetched one
        // at a time by offset. A device without rows counts 0 and gives an empty list.
        const QVariant count = db->scalar(QStringLiteral("SELECT COUNT(*) FROM OsobyWTerminalu WHERE IdTerm = ?"),
                                          {device});
        // The ORDER BY is repeated in each query because an offset means nothing without a fixed
        // order: for rows 1 and 3, offset 0 gives 1 and offset 1 gives 3.
        for (int i = 0; i < count.toInt(); ++i)
            ids << db->scalar(QStringLiteral("SELECT IdOsoby FROM OsobyWTerminalu WHERE IdTerm = ? "
                                             "ORDER BY IdOsoby LIMIT 1 OFFSET ?"),
                              {device, i})
                       .toLongLong();
        return ids;
    }

    // Records the devices whose person rows were announced as changed, for
    // as long as the test runs.
    void listenForChanges()
    {
        // With `listener` as context, a signal emitted on the test's own thread runs the lambda
        // before the emit returns, so `announced` can be checked right after the call without an
        // event loop.
        QObject::connect(&zmianyOsobWTerminalu(), &ZmianyOsobWTerminalu::zmienione, &listener,
                         [this](const QString& device) { announced << device; });
    }

    kavtest::ScopedFakeDialogs dialogs;  // nothing here shows a dialog
    QObject listener;                    // its end disconnects the recording
    QStringList announced;
};

// --- PodajNazweOsoby ---

struct NameCase {
    const char* what;
    long id;
    QVariant name;        // the person's row, when `stored`
    QVariant department;
    // False inserts no row at all, which differs from a stored row whose name is Null; both must
    // end in the fallback name.
    bool stored;
    QString expectedName;
    QString expectedFirm;  // always 20 characters
};

// Built by count because a C string literal with embedded NULs would end at the first one when
// converted. It must stay above the table below, whose initialisers use it.
const QString kTwoNuls = QString(2, QChar(0));

// Name and firm fall back independently: 127 keeps its name and gets a blank firm, while 130 gets
// the fallback name and keeps "Magazyn". A firm is padded or cut to 20: "Księgowość" has 10
// letters and gains 10 spaces, and the longer department is cut after "Dział zaopatrzenia i".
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
    // The rows go in before the first lookup, so each lookup has to pick its person among the
    // others.
    for (const NameCase& c : kNameCases) {
        if (c.stored)
            addPerson(c.id, c.name, c.department);
    }
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.what);
        const NazwaOsoby osoba = PodajNazweOsoby(c.id);
        EXPECT_EQ(osoba.Nazwisko, c.expectedName);
        EXPECT_EQ(osoba.Firma, c.expectedFirm);
    }
}

// Name and firm come together from one lookup: a lookup never takes the firm
// of the person looked up before it.
TEST_F(PersonsOfDevicesTest, EachLookupGivesNameAndFirmOfItsOwnPerson)
{
    addPerson(123, "Kowalski Jan", "Księgowość");
    addPerson(125, "Wiśniewski Piotr", QVariant());
    struct Case {
        const char* what;
        long id;
        QString expectedName;
        QString expectedFirm;
    };
    // The order of the cases matters: 125 and 777 each follow 123, so a firm kept from the
    // previous lookup would show as "Księgowość" instead of 20 spaces.
    const Case cases[] = {
        {"with a department", 123, "Kowalski Jan", QStringLiteral("Księgowość").leftJustified(20)},
        {"without a department, after one with", 125, "Wiśniewski Piotr", QString(20, u' ')},
        {"with a department again", 123, "Kowalski Jan", QStringLiteral("Księgowość").leftJustified(20)},
        {"missing, after one with a department", 777, "Użytkownik (777)", QString(20, u' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NazwaOsoby osoba = PodajNazweOsoby(c.id);
        EXPECT_EQ(osoba.Nazwisko, c.expectedName);
        EXPECT_EQ(osoba.Firma, c.expectedFirm);
    }
}

TEST_F(PersonsOfDevicesTest, FallbackNameFollowsTheLanguage)
{
    // No person 1234 is stored, so the lookup reaches the fallback, whose word is chosen from the
    // language set at the time of the call.
    opcje().BazaJezyka = 2000;
    EXPECT_EQ(PodajNazweOsoby(1234).Nazwisko, QStringLiteral("User (1234)"));
    opcje().BazaJezyka = 3000;
    EXPECT_EQ(PodajNazweOsoby(1234).Nazwisko, QStringLiteral("Benutzer (1234)"));
}

TEST_F(PersonsOfDevicesTest, ClosedDatabaseGivesTheFallbackWithoutAMessage)
{
    // The person is stored first, so the fallback below comes from the closed database and not
    // from a missing row.
    addPerson(123, "Kowalski Jan", "Księgowość");
    BazaTerminale().close();
    const NazwaOsoby osoba = PodajNazweOsoby(123);
    EXPECT_EQ(osoba.Nazwisko, QStringLiteral("Użytkownik (123)"));
    EXPECT_EQ(osoba.Firma, QString(20, u' '));
}

// --- UsunOsobyUrzadzenia: the rows go and the change is announced ---

TEST_F(PersonsOfDevicesTest, RemovesTheDevicesRowsButThoseMarkedFL2)
{
    addPersonInDevice("0012", 1, false);
    addPersonInDevice("0012", 2, true);
    addPersonInDevice("0012", 3, false);
    // Person 1 is in both devices, so a removal that ignored the device number would show up in
    // 0013.
    addPersonInDevice("0013", 1, false);
    listenForChanges();

    EXPECT_TRUE(UsunOsobyUrzadzenia("0012"));

    EXPECT_EQ(personsOf("0012"), QList<long>{2});
    EXPECT_EQ(personsOf("0013"), QList<long>{1});
    // Comparing the whole list also proves a single announcement, although two rows were deleted.
    EXPECT_EQ(announced, QStringList{"0012"});
}

TEST_F(PersonsOfDevicesTest, DeviceWhoseRowsAreAllMarkedFL2KeepsThemAndIsAnnounced)
{
    addPersonInDevice("0012", 1, true);
    addPersonInDevice("0012", 2, true);
    listenForChanges();

    // Deleting no row still counts as success; only the return value tells this case from a failed
    // removal, as both announce the device.
    EXPECT_TRUE(UsunOsobyUrzadzenia("0012"));

    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(personsOf("0012"), (QList<long>{1, 2}));
    EXPECT_EQ(announced, QStringList{"0012"});
}

TEST_F(PersonsOfDevicesTest, FailingRemovalLeavesTheRowsSilentlyAndStillAnnounces)
{
    addPersonInDevice("0012", 1, false);
    listenForChanges();
    // Closed only after the insert, so there is a row that the failed removal can be seen to leave
    // behind.
    BazaTerminale().close();

    EXPECT_FALSE(UsunOsobyUrzadzenia("0012"));

    EXPECT_EQ(personsOf("0012"), QList<long>{1});
    EXPECT_EQ(announced, QStringList{"0012"});
}

}  // namespace
