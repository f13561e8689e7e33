/*
 * Runs ZapiszZdarzenieKonfiguracji against a test installation and reads back the rows it leaves
 * in the table Dane. The setup adds the persons, logs an operator in, picks a device and fixes the
 * clock; each test then writes entries and compares the rows, read through rows() or onlyRow(),
 * with what the code of the entry calls for. The session, the chosen device, the options and the
 * table are shared state that lasts through a whole test, so a loop over cases empties Dane before
 * each entry, and the session carries over from one case to the next.
 */
#include "core/Dziennik.h"

#include "db/Recordset.h"
#include "link/PodajNazweOsoby.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/Sesja.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "support/QtPrinters.h"
#include "support/TestInstallation.h"
#include "time/Clock.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <iterator>
#include <memory>

using platform::ui::MsgResult;

namespace {

// No case passes this id as its person, so a row that holds it can only have taken it from the
// session.
constexpr long kOperator = 5;
// A person with a department of its own, looked up right before an entry: no
// row may take that department unless it names the person.
constexpr long kLookedUpLast = 88;
// The 450 ms are there to be dropped: the rows are expected to hold 14:03:07 exactly.
const QDateTime kNow(QDate(2024, 5, 6), QTime(14, 3, 7, 450));

// One journal row as read back from Dane.
struct Row {
    QDateTime data;
    int kodZd = 0;
    // QVariant keeps a missing value apart from an empty text, which toString() alone would not:
    // it gives an empty string for both.
    QVariant nazwisko, stanowisko, typ, idOsoby, idTerm, nazwaUrzadzenia, opis, firma;
};

class JournalTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        // The base setup goes first, because addPerson works on the installation.
        NaInstalacji::SetUp();
        platform::time::setFixedTime(kNow);
        addPerson(kOperator, QStringLiteral("Operator Adam"), QStringLiteral("Dział IT"));
        addPerson(123, QStringLiteral("Kowalski Jan"), QStringLiteral("Księgowość"));
        addPerson(77, QStringLiteral("Nowak Anna"), QStringLiteral("Magazyn"));
        addPerson(kLookedUpLast, QStringLiteral("Wiśniewski Piotr"), QStringLiteral("Ochrona"));
        // The empty QVariant leaves this person without a department, for the cases where the
        // row's Firma must stay empty although the person exists.
        addPerson(55, QStringLiteral("Zieliński Adam"), QVariant());
        sesja().zaloguj(kOperator, 255, QStringLiteral("Operator Adam"));
        Urzadzenie urzadzenie;
        urzadzenie.Numer = QStringLiteral("0012");
        // Rows are expected to take the device name from this choice, so the text must stay equal
        // to kDevice.
        urzadzenie.Nazwa = QStringLiteral("Depozytor główny");
        biezaceUrzadzenie().wybierz(urzadzenie.Numer, urzadzenie);
    }

    void addPerson(long id, const QString& name, const QVariant& department)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nazwadziału) VALUES (?, ?, ?)"),
            {qlonglong(id), name, department});
    }

    std::vector<Row> rows() const
    {
        // The connection is declared before the recordset, so the recordset is destroyed first and
        // never outlives it.
        auto db = installation->zdarzenia();
        platform::db::Recordset rs;
        // The columns are read by position below and must keep the order of the fields of Row.
        // Sorting by rowid gives the rows in the order they were written, which the test that
        // compares several rows by index relies on.
        rs.open(*db, QStringLiteral("SELECT Data, KodZd, Nazwisko, stanowisko, Typ, IdOsoby, IdTerm, "
                                    "NazwaUrzadzenia, Opis, Firma FROM Dane ORDER BY rowid"));
        std::vector<Row> found;
        for (; !rs.eof(); rs.moveNext()) {
            found.push_back({rs.value(0).toDateTime(), rs.value(1).toInt(), rs.value(2), rs.value(3), rs.value(4),
                             rs.value(5), rs.value(6), rs.value(7), rs.value(8), rs.value(9)});
        }
        return found;
    }

    // Uses EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
    // With no row found it returns an empty Row, because front() on an empty vector is undefined;
    // the caller's comparisons then fail as well.
    Row onlyRow() const
    {
        const std::vector<Row> found = rows();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? Row{} : found.front();
    }

    kavtest::ScopedFakeDialogs dialogs;
};

// The person the caller passes, and what the row must hold.
struct Case {
    const char* what;
    int kod;
    long idOsoby;                       // OsobaDziennika::Id
    // Expected in the row only with code 512 and a nonzero id. With id 0 the row counts as
    // generated automatically, even when a name is passed.
    QString nazwisko;                   // OsobaDziennika::Nazwisko
    // Follows the text of the code after one blank: 506 with 00012345 gives "Zmiana numeru karty
    // 00012345". When it is empty, the expected description ends without a blank.
    QString opis;
    QString idTerm;
    // expected
    QString wNazwisko;
    long wIdOsoby;
    // The chosen device's name whenever idTerm holds a number, even that of another device:
    // "device added" passes 0013 while 0012 is chosen, and still expects kDevice.
    QString wUrzadzenie;
    QString wOpis;
    // The department of the person the row names, so for an operator action it is the operator's
    // and not that of the person passed.
    QString wFirma;
};

const QString kDevice = QStringLiteral("Depozytor główny");
// Stands for no device: the row keeps the four blanks in IdTerm as they are, and its device name
// is empty.
const QString kFourBlanks = QStringLiteral("    ");
// Long enough to overrun the description: the text of code 518 with its blank takes 24 characters,
// so 76 of the 150 fit into the 100.
const QString k150 = QString(150, QLatin1Char('x'));

// The long name change shows the limit of the name column: 40 letters, 4 characters of arrow and 6
// more letters make 50, and the other 34 are cut. A name with zero characters in it is expected as
// a single blank.
const Case kCases[] = {
    {"good login", 500, 123, "", "", kFourBlanks,
     "Kowalski Jan", 123, "", "Identyfikacja operatora", "Księgowość"},
    {"person added to a device", 503, 77, "", "0012", "0012",
     "Nowak Anna", 77, kDevice, "Dopisano osobę 0012", "Magazyn"},
    {"card changed", 506, 77, "", "00012345", kFourBlanks,
     "Nowak Anna", 77, "", "Zmiana numeru karty 00012345", "Magazyn"},
    {"time windows of a person", 510, 77, "", "", "0012",
     "Nowak Anna", 77, kDevice, "Zmiana czasu dostepu", "Magazyn"},
    // A name passed with any code but 512 is not written.
    {"a name passed with another code", 507, 77, "Kowalska Anna", "", kFourBlanks,
     "Nowak Anna", 77, "", "Zmiana PINu", "Magazyn"},
    // Operator actions name the operator, whoever the caller passed. Texts
    // that end in a blank keep it before the caller's blank.
    {"zone changed", 514, 77, "", "3", "0012",
     "Operator Adam", kOperator, kDevice, "Zmiana strefy  3", "Dział IT"},
    {"configuration printout", 517, 77, "", "", "0012",
     "Operator Adam", kOperator, kDevice, "Wydruk konfiguracji", "Dział IT"},
    {"configuration backup", 519, 77, "", "Konfig240506.mdb", kFourBlanks,
     "Operator Adam", kOperator, "", "Kopia konfiguracji Konfig240506.mdb", "Dział IT"},
    {"event archive copy", 520, 0, "", "", kFourBlanks,
     "Operator Adam", kOperator, "", "Kopia historii zdarzeń", "Dział IT"},
    {"events deleted", 521, 123, "", "", kFourBlanks,
     "Operator Adam", kOperator, "", "Usunięto dane z historii zdarzeń", "Dział IT"},
    {"device deleted", 523, 77, "", "0012", "0012",
     "Operator Adam", kOperator, kDevice, "Usunięto urządzenie  0012", "Dział IT"},
    {"device added", 524, 77, "Nowak Anna -> Kowalska Anna", "0013", "0013",
     "Operator Adam", kOperator, kDevice, "Dodano urządzenie  0013", "Dział IT"},
    // No person: generated automatically, no firm whoever was looked up last.
    {"no person", 515, 0, "", "", kFourBlanks,
     "Wygenerowany automatycznie.", 0, "", "Wydruk listy osób", ""},
    {"no person on a name change", 512, 0, "Stary -> Nowy", "", kFourBlanks,
     "Wygenerowany automatycznie.", 0, "", "Zmiana nazwiska", ""},
    // A name change writes the caller's name with the person's department.
    {"name change", 512, 77, "Nowak Anna -> Kowalska Anna", "", kFourBlanks,
     "Nowak Anna -> Kowalska Anna", 77, "", "Zmiana nazwiska", "Magazyn"},
    {"name change of a person without a department", 512, 55, "Zieliński Adam -> Zieliński Artur", "", kFourBlanks,
     "Zieliński Adam -> Zieliński Artur", 55, "", "Zmiana nazwiska", ""},
    {"name change of a person that no longer exists", 512, 999, "Stary -> Nowy", "", kFourBlanks,
     "Stary -> Nowy", 999, "", "Zmiana nazwiska", ""},
    {"name change of a garbled name", 512, 77, QStringLiteral("Nowak") + QString(2, QChar(0)), "", kFourBlanks,
     " ", 77, "", "Zmiana nazwiska", "Magazyn"},
    {"name change longer than the column", 512, 77, QString(40, u'a') + " -> " + QString(40, u'b'), "", kFourBlanks,
     QString(40, u'a') + " -> " + QString(6, u'b'), 77, "", "Zmiana nazwiska", "Magazyn"},
    {"person that no longer exists", 507, 999, "", "", kFourBlanks,
     "Użytkownik (999)", 999, "", "Zmiana PINu", ""},
    {"person without a department", 507, 55, "", "", kFourBlanks,
     "Zieliński Adam", 55, "", "Zmiana PINu", ""},
    {"description cut to 100", 518, 123, "", k150, kFourBlanks,
     "Kowalski Jan", 123, "", (QStringLiteral("Wydruk historii zdarzeń ") + k150).left(100), "Księgowość"},
};

TEST_F(JournalTest, RowsFollowTheRulesOfEachCode)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // onlyRow() expects exactly one row, so the row of the previous case has to go first.
        installation->zdarzenia()->execute(QStringLiteral("DELETE FROM Dane"));
        // No case expects "Ochrona", so a department left over from this lookup would show up in
        // the Firma check. ASSERT stops the test if the lookup itself fails, since the check would
        // then prove nothing.
        ASSERT_EQ(PodajNazweOsoby(kLookedUpLast).Firma.trimmed(), QStringLiteral("Ochrona"));

        ZapiszZdarzenieKonfiguracji(c.kod, c.opis, c.idTerm, {c.idOsoby, c.nazwisko});

        const Row row = onlyRow();
        EXPECT_EQ(row.kodZd, c.kod);
        EXPECT_EQ(row.nazwisko.toString(), c.wNazwisko);
        EXPECT_EQ(row.idOsoby.toLongLong(), c.wIdOsoby);
        EXPECT_EQ(row.nazwaUrzadzenia.toString(), c.wUrzadzenie);
        EXPECT_EQ(row.opis.toString(), c.wOpis);
        EXPECT_EQ(row.firma.toString(), c.wFirma);
        EXPECT_EQ(row.idTerm.toString(), c.idTerm);
        EXPECT_EQ(row.typ.toString(), QStringLiteral("KON"));
        ASSERT_TRUE(row.stanowisko.isValid());  // an empty text, not Null
        EXPECT_EQ(row.stanowisko.toString(), QString());
        EXPECT_EQ(row.data, QDateTime(kNow.date(), QTime(14, 3, 7)));
    }
}

// Each row stands on its own arguments: what an earlier row named (a person
// with a department, the operator of an operator action) never reaches the next.
TEST_F(JournalTest, ARowTakesNothingFromTheRowsBeforeIt)
{
    // The order matters: each entry is followed by one that would show its leftovers. The
    // automatic row comes right after a person with a department, and the person without a
    // department right after the operator's row.
    ZapiszZdarzenieKonfiguracji(503, QStringLiteral("0012"), QStringLiteral("0012"), {123, {}});
    ZapiszZdarzenieKonfiguracji(515, QString(), kFourBlanks);
    ZapiszZdarzenieKonfiguracji(523, QStringLiteral("0012"), QStringLiteral("0012"), {77, {}});
    ZapiszZdarzenieKonfiguracji(512, QString(), kFourBlanks, {55, QStringLiteral("Zieliński Adam -> Zieliński Artur")});
    ZapiszZdarzenieKonfiguracji(512, QString(), kFourBlanks, {0, QStringLiteral("Stary -> Nowy")});
    ZapiszZdarzenieKonfiguracji(507, QString(), kFourBlanks, {77, {}});

    const std::vector<Row> found = rows();
    const struct {
        int kod;
        long idOsoby;
        QString nazwisko;
        QString firma;
    } expected[] = {
        {503, 123, "Kowalski Jan", "Księgowość"},
        {515, 0, "Wygenerowany automatycznie.", ""},
        {523, kOperator, "Operator Adam", "Dział IT"},
        {512, 55, "Zieliński Adam -> Zieliński Artur", ""},
        {512, 0, "Wygenerowany automatycznie.", ""},
        {507, 77, "Nowak Anna", "Magazyn"},
    };
    // Must stop the test on a mismatch, because the loop below indexes expected by the number of
    // rows found.
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].kodZd, expected[i].kod);
        EXPECT_EQ(found[i].idOsoby.toLongLong(), expected[i].idOsoby);
        EXPECT_EQ(found[i].nazwisko.toString(), expected[i].nazwisko);
        EXPECT_EQ(found[i].firma.toString(), expected[i].firma);
    }
}

// Operator actions name the operator of the last good login: a log-off or a
// failed entry afterwards leaves nobody logged in, but the journal still names
// who did the work.
TEST_F(JournalTest, OperatorActionsNameTheOperatorOfTheLastGoodLogin)
{
    // The cases build on each other and can't be reordered: the first logs in 123, the next two
    // end that session but still expect 123, and the last one clears the remembered operator,
    // which leaves id 0.
    const struct {
        const char* what;
        std::function<void()> session;
        long operatorId;
        QString name;
    } cases[] = {
        {"another operator logged in", [] { sesja().zaloguj(123, 1, QStringLiteral("Kowalski Jan")); }, 123,
         "Kowalski Jan"},
        {"logged off since", [] { sesja().wyloguj(); }, 123, "Kowalski Jan"},
        {"a failed entry since", [] { sesja().odrzucWpis(); }, 123, "Kowalski Jan"},
        {"nobody logged in since the start", [] { sesja().przywroc(); }, 0, "Wygenerowany automatycznie."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        installation->zdarzenia()->execute(QStringLiteral("DELETE FROM Dane"));
        c.session();

        // Passes person 77, whom no case expects, so a row naming the caller's person would fail.
        ZapiszZdarzenieKonfiguracji(521, QString(), kFourBlanks, {77, {}});

        const Row row = onlyRow();
        EXPECT_EQ(row.idOsoby.toLongLong(), c.operatorId);
        EXPECT_EQ(row.nazwisko.toString(), c.name);
    }
}

TEST_F(JournalTest, EnglishInterfaceWritesTheEnglishText)
{
    opcje().BazaJezyka = 2000;
    // Person 999 doesn't exist, so the substitute name is tested in English together with the
    // description.
    ZapiszZdarzenieKonfiguracji(500, QString(), kFourBlanks, {999, {}});
    const Row row = onlyRow();
    EXPECT_EQ(row.opis.toString(), QStringLiteral("Operator identification"));
    EXPECT_EQ(row.nazwisko.toString(), QStringLiteral("User (999)"));
}

TEST_F(JournalTest, MissingEventDatabaseIsShownOnceAndTheCallerGoesOn)
{
    // ASSERT, because with the database still in place no message would be due.
    ASSERT_TRUE(QFile::remove(installation->path(QStringLiteral("\\bazy\\zdarzenia.mdb"))));
    // The answer has to be scripted before the entry is written, as the message comes up during
    // that call.
    dialogs->expectMessage(MsgResult::OK);
    ZapiszZdarzenieKonfiguracji(500, QString(), kFourBlanks, {123, {}});
    EXPECT_TRUE(dialogs->verify());
    // One call in all: the failure isn't reported a second time, and reaching this line shows that
    // the entry returned to its caller.
    EXPECT_EQ(dialogs->calls().size(), 1);
}

}  // namespace
