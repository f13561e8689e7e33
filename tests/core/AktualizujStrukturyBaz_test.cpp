// The schema upgrade on databases in the layout an installation was supplied
// with, the two gates that end the program, and a new monitor database.
#include "core/AktualizujStrukturyBaz.h"

#include "core/Instalacja.h"
#include "core/NowaInstalacja.h"
#include "core/PodajTekst.h"
#include "core/ZakonczenieProgramu.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"
#include "support/FakeDialogService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <ostream>

#include <sys/wait.h>
#include <unistd.h>

using platform::db::Connection;
using platform::db::DbError;
using platform::db::DbErrorKind;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

QStringList numbered(const QString& prefix, int from, int to)
{
    QStringList names;
    for (int n = from; n <= to; ++n)
        names.append(prefix + QString::number(n));
    return names;
}

// An installation folder whose databases are in the layout before the
// upgrade, with a few rows, as the program's installation.
class OldLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        ustawZakonczenieProcesu([](int kod) { throw ProgramZakonczony{kod}; });
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("bazy"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("Monitor"));
        UtworzBazeZeSchematu(dir.path() + "/bazy/terminale.mdb", "terminale");
        UtworzBazeZeSchematu(dir.path() + "/bazy/zdarzenia.mdb", "zdarzenia");
        UtworzBazeZeSchematu(dir.path() + "/Monitor/klucze.mdb", "konfig");  // the copy of the template
        opcje().SciezkaBazowa = dir.path();
        ZbudujPolaczenia();

        auto db = terminale();
        db->execute("INSERT INTO Terminale (Numer, Nazwa, Strefa1, PortCom, Tel1, UstTel8, Aktywny) "
                    "VALUES ('0001', 'Wejście', ?, 'LAN', '600100200', 'x', 1)",
                    {QString(48, u'F')});
        db->execute("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Pin, Nowy) VALUES (7, 'Kowalski Jan', '000071234', 1)");
        db->execute("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Pn, Nd, ST1, ST8, ID) "
                    "VALUES ('0001', 7, 1, 1, '001', '216', 'stamp')");
        zdarzenia()->execute("INSERT INTO Dane (KodZd, Opis) VALUES (500, 'Logowanie')");
    }

    void TearDown() override
    {
        ustawZakonczenieProcesu({});
        resetProgramState();
    }

    std::unique_ptr<Connection> open(const QString& relative) const
    {
        return OtworzPolaczenie(PolaczenieDoBazy(dir.path() + relative));
    }
    std::unique_ptr<Connection> terminale() const { return open("/bazy/terminale.mdb"); }
    std::unique_ptr<Connection> zdarzenia() const { return open("/bazy/zdarzenia.mdb"); }
    std::unique_ptr<Connection> klucze() const { return open("/Monitor/klucze.mdb"); }

    static QString declaredType(Connection& db, const QString& table, const QString& column)
    {
        return db.scalar("SELECT type FROM pragma_table_info(?) WHERE name = ?", {table, column}).toString();
    }

    // The bytes of every database file: a run that changes nothing leaves them as they were.
    static inline const QStringList kFiles = {"/bazy/terminale.mdb", "/bazy/zdarzenia.mdb", "/Monitor/klucze.mdb"};
    QList<QByteArray> files() const
    {
        QList<QByteArray> contents;
        for (const QString& name : kFiles) {
            QFile file(dir.path() + name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            contents.append(file.readAll());
        }
        return contents;
    }

    QTemporaryDir dir;
};

TEST_F(OldLayoutTest, TheFirstRunBringsTheCurrentLayoutAndKeepsTheRows)
{
    {
        kavtest::ScopedFakeDialogs dialogs;  // none expected
        AktualizujStrukturyBaz();
    }
    auto db = terminale();

    QStringList device = {"Numer", "Idtypu", "Typ", "Nazwa", "IloscKluczy", "IloscSchowkow", "CzasRygla", "CzasSchowka"};
    device += numbered("Strefa", 1, 8);
    device += QStringList{"SaBramki", "PortCom", "IdUrzadzenia", "Monitor", "Aktywny"};
    device += numbered("Strefa", 9, 16);
    device += QStringList{"DoAktualizacji", "IP", "WersjaDEP", "RemotePort", "CzasAZAS", "AktywacjaKart", "PominKAV"};
    EXPECT_EQ(db->columnNames("Terminale"), device);

    const QStringList persons = db->columnNames("Osoby");
    EXPECT_EQ(persons.mid(12), QStringList({"OdKiedy", "DoKiedy", "Obecnosc", "DataPrzyjscia", "KodJezyka", "Jezyk",
                                            "Opis3", "Opis4", "Opis5", "Opis6", "Opis7"}));

    // Rows of persons in devices are written by position.
    const QStringList rights = db->columnNames("OsobyWTerminalu");
    EXPECT_EQ(rights.mid(9, 7), QStringList({"Pn", "Wt", "Sr", "Cz", "Pt", "So", "Nd"}));
    EXPECT_EQ(rights.mid(16, 8), numbered("ST", 1, 8));
    EXPECT_EQ(rights.mid(31), QStringList({"DoKiedy", "Nazwa", "DataUtworzenia"}));

    QStringList schedule = {"DataWykonania", "NrKAV", "NazwaKAV", "IDosoby", "Nazwisko", "TrybLogowania", "Aktywny"};
    schedule += numbered("ST", 1, 8);
    schedule += QStringList{"IDtrybu", "Wykonano", "IdRekordu"};
    EXPECT_EQ(db->columnNames("Harmonogram"), schedule);

    for (const char* table : {"Osoby", "OsobyWTerminalu"})
        EXPECT_EQ(declaredType(*db, table, "IdOsoby").toUpper(), "LONG") << table;

    // The rows are all there, with their values in the columns that stayed.
    EXPECT_EQ(db->scalar("SELECT Nazwa || PortCom || Strefa1 || Aktywny FROM Terminale WHERE Numer = '0001'").toString(),
              "WejścieLAN" + QString(48, u'F') + "1");
    EXPECT_EQ(db->scalar("SELECT Pin FROM Osoby WHERE IdOsoby = 7").toString(), "000071234");
    EXPECT_EQ(db->scalar("SELECT Pn || Nd || ST1 || ST8 || ID FROM OsobyWTerminalu").toString(), "11001216stamp");

    auto events = zdarzenia();
    EXPECT_EQ(events->columnNames("Dane").mid(11), QStringList({"Uwaga", "IndexUwagi", "Firma"}));
    EXPECT_EQ(declaredType(*events, "Dane", "IdOsoby").toUpper(), "LONG");
    events->execute("UPDATE Dane SET Opis = ?", {QString(100, u'x')});  // the widened limit holds
    try {
        events->execute("UPDATE Dane SET Opis = ?", {QString(101, u'x')});
        ADD_FAILURE() << "a description of 101 characters was taken";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbErrorKind::TooLong);
    }

    // The mailbox keeps only its own table.
    auto mailbox = klucze();
    for (const char* table : {"Dnitygodnia", "Osoby", "OsobyWTerminalu", "Terminale", "BramkiCzasowe"})
        EXPECT_FALSE(mailbox->tableExists(table)) << table;
    EXPECT_EQ(mailbox->columnNames("klucze"),
              QStringList({"TXT", "CZAS", "TypZD", "Nazwa", "NumerUrzadzenia", "NrKlucza", "NRST"}));

    // The lookups' indexes, on the columns each looks rows up by.
    const auto kolumnyIndeksu = [](Connection& baza, const QString& indeks) {
        QStringList kolumny;
        const QVariant tabela = baza.scalar("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?", {indeks});
        for (int i = 0; i < 2; ++i)
            kolumny << baza.scalar("SELECT name FROM pragma_index_info(?) WHERE seqno = ?", {indeks, i}).toString();
        return tabela.toString() + ":" + kolumny.join(u',');
    };
    EXPECT_EQ(kolumnyIndeksu(*db, "kav_osoby_id"), "Osoby:IdOsoby,");
    EXPECT_EQ(kolumnyIndeksu(*db, "kav_osoby_pin"), "Osoby:Pin,");
    EXPECT_EQ(kolumnyIndeksu(*db, "kav_osobywterminalu_idterm"), "OsobyWTerminalu:IdTerm,IdOsoby");
    EXPECT_EQ(kolumnyIndeksu(*db, "kav_osobywterminalu_idosoby"), "OsobyWTerminalu:IdOsoby,");
    // The marks' index holds only the rows that hold a mark.
    EXPECT_EQ(kolumnyIndeksu(*db, "kav_osobywterminalu_fl3"), "OsobyWTerminalu:FL3,");
    EXPECT_TRUE(db->scalar("SELECT sql FROM sqlite_master WHERE name = 'kav_osobywterminalu_fl3'")
                    .toString()
                    .endsWith("WHERE FL3 IS NOT FALSE"));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'OsobyWTerminalu'")
                  .toInt(),
              3);
    EXPECT_EQ(kolumnyIndeksu(*mailbox, "kav_klucze_wiersz"), "klucze:NumerUrzadzenia,NRST");
    EXPECT_EQ(kolumnyIndeksu(*events, "kav_dane_data"), "Dane:Data,");
}

TEST_F(OldLayoutTest, TheSecondRunChangesNothingAndShowsNothing)
{
    AktualizujStrukturyBaz();
    const QList<QByteArray> before = files();

    kavtest::ScopedFakeDialogs dialogs;  // none expected
    AktualizujStrukturyBaz();
    const QList<QByteArray> after = files();
    for (int i = 0; i < kFiles.size(); ++i)
        EXPECT_TRUE(after[i] == before[i]) << kFiles[i].toStdString() << " was written";
}

// Two rows never hold one person ID after the upgrade, unless the table
// already did: that table is left as it is, every time, without a message.
TEST_F(OldLayoutTest, PersonIdsBecomeUniqueWhereTheTableAllows)
{
    const auto indeksy = [&] {
        return terminale()->scalar("SELECT group_concat(name || ':' || \"unique\", ',') FROM "
                                   "(SELECT name, \"unique\" FROM pragma_index_list('Osoby') ORDER BY name)").toString();
    };
    {
        kavtest::ScopedFakeDialogs dialogs;  // none expected
        AktualizujStrukturyBaz();
    }
    EXPECT_EQ(indeksy(), "kav_osoby_id:1,kav_osoby_pin:0");
    try {
        terminale()->execute("INSERT INTO Osoby (IdOsoby, NazwiskoImie) VALUES (7, 'Drugi')");
        ADD_FAILURE() << "ID 7 given twice";
    } catch (const DbError& blad) {
        EXPECT_EQ(blad.kind(), DbErrorKind::Constraint);
    }

    // A database where one ID is held twice.
    terminale()->execute("DROP INDEX kav_osoby_id");
    terminale()->execute("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (7, 'Nowak Adam', 1)");
    for (int run = 1; run <= 2; ++run) {
        kavtest::ScopedFakeDialogs dialogs;  // none expected
        AktualizujStrukturyBaz();
        EXPECT_EQ(indeksy(), "kav_osoby_idosoby:0,kav_osoby_pin:0") << run;
        EXPECT_EQ(terminale()->scalar("SELECT group_concat(NazwiskoImie, ',') FROM Osoby WHERE IdOsoby = 7").toString(),
                  "Kowalski Jan,Nowak Adam")
            << run;
    }
}

// The schedule of an older version without its row key: the rows get keys
// 1, 2, ... in their order, and keys are never given twice.
TEST_F(OldLayoutTest, AnOlderScheduleGetsItsRowKey)
{
    auto db = terminale();
    db->execute("CREATE TABLE Harmonogram (DataWykonania DATE,NrKAV CHAR(4),NazwaKAV CHAR(20),IDosoby Long,"
                "Nazwisko CHAR(40),TrybLogowania CHAR(15),Aktywny Logical, ST1 CHAR(3))");
    db->execute("INSERT INTO Harmonogram (NrKAV, Nazwisko, ST1) VALUES ('0001', 'Pierwszy', '001')");
    db->execute("INSERT INTO Harmonogram (NrKAV, Nazwisko, ST1) VALUES ('0002', 'Drugi', '002')");
    db.reset();

    AktualizujStrukturyBaz();

    db = terminale();
    EXPECT_EQ(db->columnNames("Harmonogram").last(), "IdRekordu");
    EXPECT_EQ(db->scalar("SELECT group_concat(IdRekordu || Nazwisko || ST1, ',') FROM "
                         "(SELECT * FROM Harmonogram ORDER BY IdRekordu)")
                  .toString(),
              "1Pierwszy001,2Drugi002");
    db->execute("INSERT INTO Harmonogram (NrKAV) VALUES ('0003')");
    EXPECT_EQ(db->scalar("SELECT max(IdRekordu) FROM Harmonogram").toInt(), 3);
    db->execute("DELETE FROM Harmonogram WHERE IdRekordu = 3");
    db->execute("INSERT INTO Harmonogram (NrKAV) VALUES ('0004')");
    EXPECT_EQ(db->scalar("SELECT IdRekordu FROM Harmonogram WHERE NrKAV = '0004'").toInt(), 4);
    // The length rules hold for the rebuilt table too.
    EXPECT_THROW(db->execute("UPDATE Harmonogram SET NrKAV = '00001'"), DbError);
}

TEST_F(OldLayoutTest, MissingMailboxAndEventDatabasesAreSkippedSilently)
{
    ASSERT_TRUE(QFile::remove(dir.path() + "/bazy/zdarzenia.mdb"));
    ASSERT_TRUE(QFile::remove(dir.path() + "/Monitor/klucze.mdb"));
    kavtest::ScopedFakeDialogs dialogs;  // none expected
    AktualizujStrukturyBaz();
    EXPECT_TRUE(terminale()->tableExists("Harmonogram"));
}

// A gate that fails as a command error (the table or column is not there)
// ends the program with the description and text 394; the statements after
// it don't run.
struct GateCase {
    const char* name;
    const char* damage;        // what makes the gate fail
    const char* inDescription; // what the engine's description names
    bool doKiedyAdded;         // statement 1 ran before the end
};

// Test names and failure messages show the case by its name.
void PrintTo(const GateCase& c, std::ostream* os)
{
    *os << c.name;
}

class GateTest : public OldLayoutTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, ACommandErrorEndsTheProgram)
{
    terminale()->execute(GetParam().damage);

    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectMessage(MsgResult::OK, "\r\n" + PodajTekst(394));
    EXPECT_THROW(AktualizujStrukturyBaz(), ProgramZakonczony);
    ASSERT_TRUE(dialogs->verify());

    const kavtest::DialogCall& shown = dialogs->calls().first();
    EXPECT_TRUE(shown.text.contains(GetParam().inDescription, Qt::CaseInsensitive)) << shown.text.toStdString();
    EXPECT_EQ(shown.icon, MsgIcon::None);
    auto db = terminale();
    EXPECT_TRUE(db->columnNames("Terminale").contains("Tel1"));  // nothing after the gate ran
    EXPECT_EQ(db->columnNames("OsobyWTerminalu").contains("DoKiedy"), GetParam().doKiedyAdded);
    EXPECT_FALSE(db->tableExists("Harmonogram"));
}

INSTANTIATE_TEST_SUITE_P(
    Gates, GateTest,
    ::testing::Values(GateCase{"NoPersonsInDevices", "DROP TABLE OsobyWTerminalu", "osobywterminalu", false},
                      GateCase{"NoPortColumn", "ALTER TABLE Terminale DROP COLUMN PortCom", "PortCom", true}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(OldLayoutTest, AConfigurationDatabaseThatCantBeOpenedEndsTheProgram)
{
    ASSERT_TRUE(QFile::remove(dir.path() + "/bazy/terminale.mdb"));
    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectMessage(MsgResult::OK, PodajTekst(262) + "\r\n" + PodajTekst(263));
    EXPECT_THROW(AktualizujStrukturyBaz(), ProgramZakonczony);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().first().icon, MsgIcon::Critical);
}

// How the statements of the original dialect are carried out.
TEST_F(OldLayoutTest, SchemaStatementsFailAsTheOriginalDid)
{
    auto db = terminale();
    const auto kindOf = [&db](const QString& statement) {
        try {
            WykonajZmianeSchematu(*db, statement);
        } catch (const DbError& error) {
            return error.kind();
        }
        return DbErrorKind::Other;  // no failure
    };
    const int version = db->scalar("PRAGMA schema_version").toInt();
    EXPECT_EQ(kindOf("ALTER TABLE Terminale ALTER COLUMN PortCom CHAR (3)"), DbErrorKind::Other);
    EXPECT_EQ(db->scalar("PRAGMA schema_version").toInt(), version) << "an unchanged type was rewritten";

    EXPECT_EQ(kindOf("ALTER TABLE Terminale ADD COLUMN Nazwa CHAR(20)"), DbErrorKind::AlreadyExists);
    EXPECT_EQ(kindOf("ALTER TABLE Terminale DROP COLUMN Brak"), DbErrorKind::NotFound);
    EXPECT_EQ(kindOf("ALTER TABLE Brak ADD COLUMN Id IDENTITY (1,1)"), DbErrorKind::NotFound);
    EXPECT_EQ(kindOf("ALTER TABLE Osoby ADD COLUMN IdOsoby IDENTITY (1,1)"), DbErrorKind::AlreadyExists);

    // Several tables in one removal: every one is tried, the first failure reported.
    db->execute("CREATE TABLE A (x CHAR(1))");
    db->execute("CREATE TABLE B (x CHAR(1))");
    EXPECT_EQ(kindOf("DROP TABLE A,Brak,B"), DbErrorKind::NotFound);
    EXPECT_FALSE(db->tableExists("A"));
    EXPECT_FALSE(db->tableExists("B"));
}

}  // namespace

namespace {

// Another program writing the configuration database when the upgrade
// starts: the upgrade waits for it, then runs whole; nothing of it is taken
// as done while the database is busy.
TEST_F(OldLayoutTest, TheUpgradeWaitsForAnotherWriterAndThenRunsWhole)
{
    int doRodzica[2];
    ASSERT_EQ(::pipe(doRodzica), 0);
    const QString polaczenie = PolaczenieDoBazy(dir.path() + "/bazy/terminale.mdb");
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        int wynik = 1;
        try {
            Connection inny(polaczenie);
            inny.beginTrans(Connection::TransactionMode::Immediate);
            inny.execute("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (8, 'Inny program', 1)");
            if (::write(doRodzica[1], "w", 1) == 1) {
                ::usleep(700 * 1000);
                inny.commitTrans();
                wynik = 0;
            }
        } catch (...) {
        }
        ::_exit(wynik);
    }
    ASSERT_GT(dziecko, 0);
    char znak = 0;
    ASSERT_EQ(::read(doRodzica[0], &znak, 1), 1);  // the other program holds the write lock now

    {
        kavtest::ScopedFakeDialogs dialogs;  // none expected
        AktualizujStrukturyBaz();
    }
    int stan = 0;
    ::waitpid(dziecko, &stan, 0);
    EXPECT_TRUE(WIFEXITED(stan) && WEXITSTATUS(stan) == 0);
    ::close(doRodzica[0]);
    ::close(doRodzica[1]);

    auto db = terminale();
    EXPECT_EQ(db->scalar("SELECT NazwiskoImie FROM Osoby WHERE IdOsoby = 8").toString(), "Inny program");
    EXPECT_EQ(db->columnNames("Osoby").mid(12, 2), QStringList({"OdKiedy", "DoKiedy"}));
    EXPECT_TRUE(db->tableExists("Harmonogram"));
    EXPECT_EQ(declaredType(*db, "Terminale", "PortCom").toUpper(), "CHAR(3)");
}

}  // namespace
