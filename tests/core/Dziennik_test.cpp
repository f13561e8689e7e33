#include "core/Dziennik.h"
#include "state/Opcje.h"

#include "state/Globals.h"
#include "state/ProgramState.h"
#include "db/Recordset.h"
#include "time/Clock.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>
#include <optional>

using platform::ui::MsgResult;

namespace {

constexpr long kOperator = 5;
const QDateTime kNow(QDate(2024, 5, 6), QTime(14, 3, 7, 450));

// One journal row as read back from Dane.
struct Row {
    QDateTime data;
    int kodZd = 0;
    QVariant nazwisko, stanowisko, typ, idOsoby, idTerm, nazwaUrzadzenia, opis, firma;
};

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        installation = std::make_unique<kavtest::TestInstallation>();
        platform::time::setFixedTime(kNow);
        addPerson(kOperator, QStringLiteral("Operator Adam"), QStringLiteral("Dział IT"));
        addPerson(123, QStringLiteral("Kowalski Jan"), QStringLiteral("Księgowość"));
        addPerson(77, QStringLiteral("Nowak Anna"), QStringLiteral("Magazyn"));
        Globals& s = g();
        s.IdOperatoraDoDziennika = kOperator;
        s.NazwaBiezacegoUrzadzenia = QStringLiteral("Depozytor główny");
        s.FirmaDoDziennika = QStringLiteral("Poprzednia firma").leftJustified(20);
    }

    void TearDown() override
    {
        installation.reset();
        resetProgramState();
    }

    void addPerson(long id, const QString& name, const QVariant& department)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nazwadziału) VALUES (?, ?, ?)"),
            {qlonglong(id), name, department});
    }

    std::vector<Row> rows() const
    {
        auto db = installation->zdarzenia();
        platform::db::Recordset rs;
        rs.open(*db, QStringLiteral("SELECT Data, KodZd, Nazwisko, stanowisko, Typ, IdOsoby, IdTerm, "
                                    "NazwaUrzadzenia, Opis, Firma FROM Dane ORDER BY rowid"));
        std::vector<Row> found;
        for (; !rs.eof(); rs.moveNext()) {
            found.push_back({rs.value(0).toDateTime(), rs.value(1).toInt(), rs.value(2), rs.value(3), rs.value(4),
                             rs.value(5), rs.value(6), rs.value(7), rs.value(8), rs.value(9)});
        }
        return found;
    }

    Row onlyRow() const
    {
        const std::vector<Row> found = rows();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? Row{} : found.front();
    }

    std::unique_ptr<kavtest::TestInstallation> installation;
    kavtest::ScopedFakeDialogs dialogs;
};

// What the caller leaves before the entry, and what the row must hold.
struct Case {
    const char* what;
    int kod;
    long idOsoby;                       // g().IdOsobyDoDziennika before the call
    std::optional<QString> nazwisko;    // g().NazwiskoDoDziennika before the call, when set
    QString opis;
    QString idTerm;
    // expected
    QString wNazwisko;
    long wIdOsoby;
    QString wUrzadzenie;
    QString wOpis;
    QString wFirma;
};

const QString kDevice = QStringLiteral("Depozytor główny");
const QString kFourBlanks = QStringLiteral("    ");
const QString k150 = QString(150, QLatin1Char('x'));

const Case kCases[] = {
    {"good login", 500, 123, std::nullopt, "", kFourBlanks,
     "Kowalski Jan", 123, "", "Identyfikacja operatora", "Księgowość"},
    {"person added to a device", 503, 77, std::nullopt, "0012", "0012",
     "Nowak Anna", 77, kDevice, "Dopisano osobę 0012", "Magazyn"},
    {"card changed", 506, 77, std::nullopt, "00012345", kFourBlanks,
     "Nowak Anna", 77, "", "Zmiana numeru karty 00012345", "Magazyn"},
    {"time windows of a person", 510, 77, std::nullopt, "", "0012",
     "Nowak Anna", 77, kDevice, "Zmiana czasu dostepu", "Magazyn"},
    // Operator actions name the operator, whoever was edited last. Texts that
    // end in a blank keep it before the caller's blank.
    {"zone changed", 514, 77, std::nullopt, "3", "0012",
     "Operator Adam", kOperator, kDevice, "Zmiana strefy  3", "Dział IT"},
    {"configuration printout", 517, 77, std::nullopt, "", "0012",
     "Operator Adam", kOperator, kDevice, "Wydruk konfiguracji", "Dział IT"},
    {"configuration backup", 519, 77, std::nullopt, "Konfig240506.mdb", kFourBlanks,
     "Operator Adam", kOperator, "", "Kopia konfiguracji Konfig240506.mdb", "Dział IT"},
    {"event archive copy", 520, 0, std::nullopt, "", kFourBlanks,
     "Operator Adam", kOperator, "", "Kopia historii zdarzeń", "Dział IT"},
    {"events deleted", 521, 123, std::nullopt, "", kFourBlanks,
     "Operator Adam", kOperator, "", "Usunięto dane z historii zdarzeń", "Dział IT"},
    {"device deleted", 523, 77, std::nullopt, "0012", "0012",
     "Operator Adam", kOperator, kDevice, "Usunięto urządzenie  0012", "Dział IT"},
    {"device added", 524, 77, std::nullopt, "0013", "0013",
     "Operator Adam", kOperator, kDevice, "Dodano urządzenie  0013", "Dział IT"},
    // No person: generated automatically, the firm as last set.
    {"no person", 515, 0, std::nullopt, "", kFourBlanks,
     "Wygenerowany automatycznie.", 0, "", "Wydruk listy osób", "Poprzednia firma"},
    {"no person on a name change", 512, 0, QStringLiteral("Stary -> Nowy"), "", kFourBlanks,
     "Wygenerowany automatycznie.", 0, "", "Zmiana nazwiska", "Poprzednia firma"},
    // A name change writes the caller's name and leaves the firm alone.
    {"name change", 512, 77, QStringLiteral("Nowak Anna -> Kowalska Anna"), "", kFourBlanks,
     "Nowak Anna -> Kowalska Anna", 77, "", "Zmiana nazwiska", "Poprzednia firma"},
    {"name change of a garbled name", 512, 77, QStringLiteral("Nowak") + QString(2, QChar(0)), "", kFourBlanks,
     " ", 77, "", "Zmiana nazwiska", "Poprzednia firma"},
    {"name change longer than the column", 512, 77, QString(40, u'a') + " -> " + QString(40, u'b'), "", kFourBlanks,
     QString(40, u'a') + " -> " + QString(6, u'b'), 77, "", "Zmiana nazwiska", "Poprzednia firma"},
    {"person that no longer exists", 507, 999, std::nullopt, "", kFourBlanks,
     "Użytkownik (999)", 999, "", "Zmiana PINu", ""},
    {"description cut to 100", 518, 123, std::nullopt, k150, kFourBlanks,
     "Kowalski Jan", 123, "", (QStringLiteral("Wydruk historii zdarzeń ") + k150).left(100), "Księgowość"},
};

TEST_F(JournalTest, RowsFollowTheRulesOfEachCode)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        installation->zdarzenia()->execute(QStringLiteral("DELETE FROM Dane"));
        g().FirmaDoDziennika = QStringLiteral("Poprzednia firma").leftJustified(20);
        g().IdOsobyDoDziennika = c.idOsoby;
        if (c.nazwisko)
            g().NazwiskoDoDziennika = *c.nazwisko;

        ZapiszZdarzenieKonfiguracji(c.kod, c.opis, c.idTerm);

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

TEST_F(JournalTest, OperatorActionLeavesTheOperatorAsTheJournalsPerson)
{
    g().IdOsobyDoDziennika = 77;
    ZapiszZdarzenieKonfiguracji(523, QStringLiteral("0012"), QStringLiteral("0012"));
    EXPECT_EQ(g().IdOsobyDoDziennika, kOperator);
    EXPECT_EQ(g().NazwiskoDoDziennika, QStringLiteral("Operator Adam"));
}

TEST_F(JournalTest, EnglishInterfaceWritesTheEnglishText)
{
    opcje().BazaJezyka = 2000;
    g().IdOsobyDoDziennika = 999;
    ZapiszZdarzenieKonfiguracji(500, QString(), kFourBlanks);
    const Row row = onlyRow();
    EXPECT_EQ(row.opis.toString(), QStringLiteral("Operator identification"));
    EXPECT_EQ(row.nazwisko.toString(), QStringLiteral("User (999)"));
}

TEST_F(JournalTest, MissingEventDatabaseIsShownOnceAndTheCallerGoesOn)
{
    ASSERT_TRUE(QFile::remove(installation->path(QStringLiteral("\\bazy\\zdarzenia.mdb"))));
    dialogs->expectMessage(MsgResult::OK);
    g().IdOsobyDoDziennika = 123;
    ZapiszZdarzenieKonfiguracji(500, QString(), kFourBlanks);
    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().size(), 1);
}

}  // namespace
