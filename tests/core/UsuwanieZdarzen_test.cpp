// The deletion of events with its archive copy, on a test installation: the
// archive's name, what the archive holds, which rows go (the kept conditions
// with their bound values, the day bound included), the emptying written
// into the live file, the journal, a database other than the main one under
// review, and each failing step losing nothing.

#include "core/UsuwanieZdarzen.h"

#include "core/Instalacja.h"
#include "db/Connection.h"
#include "state/Sesja.h"
#include "state/StanInstalacji.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "time/Clock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ostream>

using platform::db::Connection;
using platform::ui::MsgIcon;

namespace {

// The identifier comes back in the journal rows: wpisy() gives "521/17" for code 521 written under
// this operator.
constexpr long Operator = 17;
// The archives made in these tests take their name from this moment: 2024-03-14 09:05:30 gives
// 202403140905, the seconds dropped.
const QDateTime Teraz(QDate(2024, 3, 14), QTime(9, 5, 30));

// Every test starts with a fixed clock, a logged-in operator and four events. The helpers hand out
// or use connections of their own, so what a test reads back comes from the database files and not
// from the state of the code under test.
class UsuwanieZdarzenTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        // The base class comes first: czteryZdarzenia() already needs its installation.
        NaInstalacji::SetUp();
        platform::time::setFixedTime(Teraz);
        sesja().zaloguj(Operator, 255, QStringLiteral("Operator"));
        czteryZdarzenia();
    }

    // Puts the log back to four known events. It is also called in the middle of a test, to start
    // a new case from the same rows.
    void czteryZdarzenia() const
    {
        // Journal rows live in the same table, so they go too and wpisy() starts out empty.
        glowna()->execute(QStringLiteral("DELETE FROM Dane"));
        // Both sides of each midnight of the day searched.
        zdarzenie(glowna(), "2024-03-01 23:59:59", "KAV", "Kowalski Jan");
        zdarzenie(glowna(), "2024-03-02 00:00:00", "KAV", "Kowalski Jan");
        // This name and the next differ only in the third character. If the % of a searched "50%"
        // worked as a wildcard, "500 Nowak" would be found as well.
        zdarzenie(glowna(), "2024-03-02 23:59:59", "TROM", "50% Nowak");
        zdarzenie(glowna(), "2024-03-03 00:00:00", "KAV", "500 Nowak");
    }

    // The caller owns the connection. In a call such as nazwiska(*glowna()) the temporary lives
    // until the whole expression ends, so it outlasts the reading.
    std::unique_ptr<Connection> glowna() const { return installation->zdarzenia(); }

    // The date is bound as a QDateTime and not as text, so it is stored in the form that the
    // connection itself gives to dates.
    static void zdarzenie(const std::unique_ptr<Connection>& baza, const char* data, const char* typ,
                          const char* nazwisko)
    {
        baza->execute(QStringLiteral("INSERT INTO Dane (Data, Typ, KodZd, Nazwisko, IdTerm) VALUES (?, ?, 101, ?, '0012')"),
                      {QDateTime::fromString(QString::fromLatin1(data), QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                       QString::fromLatin1(typ), QString::fromUtf8(nazwisko)});
    }

    // Leaves out the 'KON' rows by default, because a deletion adds its journal to the same table.
    // The order by rowid makes lists comparable element by element. The condition goes into the
    // SQL as plain text, so values in it are not bound.
    static QStringList nazwiska(Connection& baza, const QString& gdzie = QStringLiteral("Typ <> 'KON'"))
    {
        QStringList wynik;
        auto zapytanie = baza.prepare(QStringLiteral("SELECT Nazwisko FROM Dane WHERE %1 ORDER BY rowid").arg(gdzie));
        while (zapytanie.step())
            wynik << zapytanie.column(0).toString();
        return wynik;
    }

    // The journal rows of the main event database: code and person, in order.
    QStringList wpisy() const
    {
        // Each row becomes "code/person", so one list comparison checks the codes, the operator
        // and their order together.
        QStringList wynik;
        auto baza = glowna();
        auto zapytanie =
            baza->prepare(QStringLiteral("SELECT KodZd, IdOsoby FROM Dane WHERE Typ = 'KON' ORDER BY rowid"));
        while (zapytanie.step())
            wynik << zapytanie.column(0).toString() + u'/' + zapytanie.column(1).toString();
        return wynik;
    }

    QString tym() const { return installation->path("\\bazy\\tym.mdb"); }
    // A missing folder gives an empty list, so this also works where no archive was ever made.
    QStringList kopie() const
    {
        return QDir(installation->path("\\KopieBaz")).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    }
    // Takes the bare file name, as kopie() returns it; a full path must first go through
    // QFileInfo::fileName().
    std::unique_ptr<Connection> kopia(const QString& nazwa) const { return installation->open("\\KopieBaz\\" + nazwa); }

    // The functions under test return their messages to the caller. No test here expects a dialog,
    // and one that appeared would be listed in calls().
    kavtest::ScopedFakeDialogs dialogs;
};

TEST_F(UsuwanieZdarzenTest, TheArchiveIsNamedByTheMinuteAndNeverOverwritten)
{
    // The cases show that seconds are cut and not rounded, as 23:59:59 stays 2359, and that month,
    // day and hour keep their leading zeros.
    const struct {
        QDateTime czas;
        QString nazwa;
    } przypadki[] = {
        {QDateTime(QDate(2024, 3, 14), QTime(9, 5, 30)), "202403140905.mdb"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "202412312359.mdb"},
        {QDateTime(QDate(2025, 1, 2), QTime(0, 0, 0)), "202501020000.mdb"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(QFileInfo(NazwaKopiiZdarzen(p.czas)).fileName(), p.nazwa) << p.nazwa.toStdString();

    // QFile makes no folders, so without this line the two placeholder files could not be created.
    ASSERT_TRUE(QDir().mkpath(installation->path("\\KopieBaz")));
    for (const QString& zajety : {QStringLiteral("202403140905.mdb"), QStringLiteral("202403140905_2.mdb")}) {
        QFile plik(installation->path("\\KopieBaz\\" + zajety));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    }
    // The plain name and _2 are both taken, so the next free number is 3. Empty files are enough
    // to block a name.
    EXPECT_EQ(NazwaKopiiZdarzen(Teraz), installation->path("\\KopieBaz\\202403140905_3.mdb"));
}

// One search and what it leaves. The expected number of deleted rows is derived from it: 4 events
// less the 2 that stay after the one-day search gives 2.
struct PrzypadekUsuwania {
    const char* nazwa;
    OpcjeZdarzen opcje;
    QStringList zostaja;  // the names of the events left, in order
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name on a
// failure in place of the raw bytes of the struct.
void PrintTo(const PrzypadekUsuwania& p, std::ostream* os) { *os << p.nazwa; }

// Without a second day the range is the single day given. With two days the order doesn't matter,
// as the case with reversed days shows.
OpcjeZdarzen Dzien(QDate od, std::optional<QDate> doDnia = std::nullopt)
{
    OpcjeZdarzen o;
    o.Od = od;
    o.Do = doDnia;
    return o;
}

OpcjeZdarzen Nazwisko(const QString& poczatek)
{
    OpcjeZdarzen o;
    o.OpcjaOsoby = true;
    o.PoczatekNazwiska = poczatek;
    return o;
}

class UsuwanieZWarunkamiTest : public UsuwanieZdarzenTest, public ::testing::WithParamInterface<PrzypadekUsuwania> {};

// Follows the whole path of a deletion: the condition is built once and handed to both steps, the
// preparation makes the archive and counts the rows, and the deletion gets that preparation back.
TEST_P(UsuwanieZWarunkamiTest, TheSearchsRowsGoAndTheArchiveHoldsThemAll)
{
    const PrzypadekUsuwania& p = GetParam();
    const SqlZWartosciami warunek = ZbudujWarunekZdarzen(p.opcje);
    // Read before anything runs, since this list is what the archive must hold later, whatever the
    // search finds.
    const QStringList wszystkie = nazwiska(*glowna());

    const PrzygotowanieUsuwania przygotowanie = PrzygotujUsuwanieZdarzen(stanInstalacji().PolaczenieZdarzenia, warunek);
    ASSERT_FALSE(przygotowanie.blad) << przygotowanie.blad->tekst.toStdString();
    // The count covers only the rows found, while the archive holds the whole database.
    EXPECT_EQ(przygotowanie.doUsuniecia, wszystkie.size() - p.zostaja.size());
    EXPECT_EQ(przygotowanie.plikKopii, installation->path("\\KopieBaz\\202403140905.mdb"));
    // The question must name the very file and number of this preparation, because the operator
    // decides by them.
    EXPECT_EQ(PytanieOUsuniecie(przygotowanie),
              "Kopia bazy  " + przygotowanie.plikKopii + "\rzostala wykonana.\rIlość rekordów do usunięcia - " +
                  QString::number(przygotowanie.doUsuniecia) + "\rCzy chcesz je usunąć?");
    // The empty database is there after every preparation, with conditions or without, though only
    // an emptying removes it later.
    EXPECT_TRUE(QFileInfo::exists(tym()));

    // The deletion returns a message only when it fails, so an empty optional means success.
    ASSERT_FALSE(UsunZdarzenia(stanInstalacji().PolaczenieZdarzenia, warunek, przygotowanie));
    EXPECT_EQ(nazwiska(*glowna()), p.zostaja);
    EXPECT_EQ(nazwiska(*kopia(QStringLiteral("202403140905.mdb"))), wszystkie);
    // The journal stands in the live log even after an emptying, so its rows must not be lost
    // along with the events.
    EXPECT_EQ(wpisy(), QStringList({"521/17", "520/17"}));
    // An emptying removes the empty database made for it.
    EXPECT_EQ(QFileInfo::exists(tym()), !warunek.sql.isEmpty());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// The tests are named by index because GoogleTest allows no spaces or punctuation in names. In the
// reversed case the range covers 2 and 3 March whole, so three of the four events go and only that
// of 1 March stays.
INSTANTIATE_TEST_SUITE_P(
    Warunki, UsuwanieZWarunkamiTest,
    ::testing::Values(
        PrzypadekUsuwania{"one day, its midnight included and the next one not", Dzien(QDate(2024, 3, 2)),
                          {"Kowalski Jan", "500 Nowak"}},
        PrzypadekUsuwania{"days given in reverse", Dzien(QDate(2024, 3, 3), QDate(2024, 3, 2)), {"Kowalski Jan"}},
        PrzypadekUsuwania{"a name prefix taken literally", Nazwisko(QStringLiteral("50%")),
                          {"Kowalski Jan", "Kowalski Jan", "500 Nowak"}},
        PrzypadekUsuwania{"no condition: the database emptied", OpcjeZdarzen{}, {}}),
    [](const auto& info) { return std::to_string(info.index); });

// Putting a new file in the old one's place would leave a connection that is already open with the
// old file, and what it wrote would be missing from the log.
TEST_F(UsuwanieZdarzenTest, EmptyingWritesIntoTheLiveFileSoAnotherConnectionKeepsWorking)
{
    // The reader program's connection, open before and through the emptying.
    const auto czytnik = glowna();
    // The query makes the connection really read the file before the emptying, not merely be open.
    ASSERT_EQ(czytnik->scalar(QStringLiteral("SELECT count(*) FROM Dane")).toInt(), 4);

    // An SqlZWartosciami without text means no condition, and so the emptying of the whole
    // database.
    const PrzygotowanieUsuwania przygotowanie = PrzygotujUsuwanieZdarzen(stanInstalacji().PolaczenieZdarzenia, {});
    ASSERT_FALSE(przygotowanie.blad);
    EXPECT_EQ(przygotowanie.doUsuniecia, 4);
    ASSERT_FALSE(UsunZdarzenia(stanInstalacji().PolaczenieZdarzenia, {}, przygotowanie));

    EXPECT_EQ(czytnik->scalar(QStringLiteral("SELECT count(*) FROM Dane")).toInt(), 2);  // the two journal rows
    // The row is written through the old connection and read below through a new one, which works
    // only if both have the same file.
    czytnik->execute(QStringLiteral("INSERT INTO Dane (Data, Typ, KodZd, Nazwisko, Firma) VALUES (?, 'KAV', 101, ?, ?)"),
                     {Teraz, QStringLiteral("Po usunięciu"), QStringLiteral("Firma")});
    EXPECT_EQ(nazwiska(*glowna()), QStringList{"Po usunięciu"});
    // The emptied database was brought up to the program's layout again.
    EXPECT_TRUE(glowna()->columnNames(QStringLiteral("Dane")).contains(QStringLiteral("IndexUwagi"), Qt::CaseInsensitive));
}

// Rows that the reader program or another computer writes while the
// operator answers the question are in no archive: they stay, whether the
// conditions find them or not.
TEST_F(UsuwanieZdarzenTest, RowsWrittenAfterTheArchiveStay)
{
    // The row of 2 March at noon meets the day's condition and must stay all the same; the row of
    // 5 March lies outside it. The emptying has no condition, so there only the archive can tell
    // which rows may go.
    const struct {
        const char* opis;
        SqlZWartosciami warunek;
        QStringList zostaja;
    } przypadki[] = {
        {"with conditions", ZbudujWarunekZdarzen(Dzien(QDate(2024, 3, 2))),
         {"Kowalski Jan", "500 Nowak", "Po kopii 2 III", "Po kopii 5 III"}},
        {"the emptying", {}, {"Po kopii 2 III", "Po kopii 5 III"}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        czteryZdarzenia();
        const PrzygotowanieUsuwania przygotowanie =
            PrzygotujUsuwanieZdarzen(stanInstalacji().PolaczenieZdarzenia, p.warunek);
        ASSERT_FALSE(przygotowanie.blad);
        // Both rows are written after the archive is finished and before the deletion, the time in
        // which the operator reads the question.
        zdarzenie(glowna(), "2024-03-02 12:00:00", "KAV", "Po kopii 2 III");
        zdarzenie(glowna(), "2024-03-05 08:00:00", "KAV", "Po kopii 5 III");

        ASSERT_FALSE(UsunZdarzenia(stanInstalacji().PolaczenieZdarzenia, p.warunek, przygotowanie));

        EXPECT_EQ(nazwiska(*glowna()), p.zostaja);
        // The name is taken from the preparation because the clock stands still: the second case's
        // archive gets _2. Four rows show that the late ones are not in it.
        EXPECT_EQ(nazwiska(*kopia(QFileInfo(przygotowanie.plikKopii).fileName())).size(), 4);
    }
}

// Two operators delete at once: A has made its archive and is asked, B
// empties the log or deletes the newest day meanwhile and the reader program
// writes 50 events, which the engine numbers from the highest rowid left, so
// under A's archive's highest. A's Yes takes only rows its archive holds as
// they are: the 50 and B's journal rows stay in the log, and every event is
// in the log or in an archive.
TEST_F(UsuwanieZdarzenTest, TwoDeletionsAtOnceLoseNothing)
{
    const SqlZWartosciami wszystkie;
    const SqlZWartosciami drugiDzien = ZbudujWarunekZdarzen(Dzien(QDate(2024, 3, 2)));
    // The cases hold references to the two conditions above, which therefore must be declared
    // first and outlive the table.
    const struct {
        const char* opis;
        const SqlZWartosciami& a;
        const SqlZWartosciami& b;
        int stareZostaja;  // of the 100 events of 1 III (those of 2 III go either way)
    } przypadki[] = {
        {"B empties, A empties", wszystkie, wszystkie, 0},
        {"B empties, A deletes a day", drugiDzien, wszystkie, 0},
        {"B deletes the newest day, A empties", wszystkie, drugiDzien, 0},
        {"B deletes the newest day, A deletes it too", drugiDzien, drugiDzien, 100},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        QStringList stare;
        QStringList nowe;
        {
            const auto baza = glowna();
            baza->execute(QStringLiteral("DELETE FROM Dane"));
            // One transaction for all the rows spares SQLite a commit for each insert.
            baza->beginTrans();
            for (int i = 1; i <= 200; ++i) {
                stare << QStringLiteral("Stare %1").arg(i);
                // The first 100 events fall on 1 March and the other 100 on 2 March, so deleting
                // the newest day removes the events with the highest row numbers.
                zdarzenie(baza, i <= 100 ? "2024-03-01 10:00:00" : "2024-03-02 10:00:00", "KAV",
                          qPrintable(stare.last()));
            }
            baza->commitTrans();
        }
        // Both archives are made before either deletion, so each holds all 200 events.
        const PrzygotowanieUsuwania a = PrzygotujUsuwanieZdarzen(stanInstalacji().PolaczenieZdarzenia, p.a);
        ASSERT_FALSE(a.blad);
        const PrzygotowanieUsuwania b = PrzygotujUsuwanieZdarzen(stanInstalacji().PolaczenieZdarzenia, p.b);
        ASSERT_FALSE(b.blad);
        ASSERT_FALSE(UsunZdarzenia(stanInstalacji().PolaczenieZdarzenia, p.b, b));
        {
            const auto baza = glowna();
            baza->beginTrans();
            for (int i = 1; i <= 50; ++i) {
                nowe << QStringLiteral("Nowe %1").arg(i);
                // The new events are dated 2 March so that A's condition for that day finds them
                // as well. Neither the date nor the row number then shows that they are missing
                // from A's archive.
                zdarzenie(baza, "2024-03-02 12:00:00", "KAV", qPrintable(nowe.last()));
            }
            baza->commitTrans();
        }

        ASSERT_FALSE(UsunZdarzenia(stanInstalacji().PolaczenieZdarzenia, p.a, a));

        // For 100 the list is the events of 1 March followed by the new ones; for 0 mid() gives
        // nothing, and only the new ones are left.
        EXPECT_EQ(nazwiska(*glowna()), stare.mid(0, p.stareZostaja) + nowe);
        EXPECT_EQ(wpisy(), QStringList({"521/17", "520/17", "521/17", "520/17"})) << "both deletions' journal rows";
        EXPECT_EQ(nazwiska(*kopia(QFileInfo(a.plikKopii).fileName())), stare);
        EXPECT_EQ(nazwiska(*kopia(QFileInfo(b.plikKopii).fileName())), stare);
        // The minute never changes, so archives left behind would push the next case's names on to
        // _3 and _4.
        for (const QString& plik : kopie())
            ASSERT_TRUE(QFile::remove(installation->path("\\KopieBaz\\" + plik)));
        glowna()->execute(QStringLiteral("DELETE FROM Dane WHERE Typ = 'KON'"));
    }
}

// An archive gone before the Yes leaves every row where it is.
TEST_F(UsuwanieZdarzenTest, WithoutItsArchiveNothingIsDeleted)
{
    const PrzygotowanieUsuwania przygotowanie = PrzygotujUsuwanieZdarzen(stanInstalacji().PolaczenieZdarzenia, {});
    ASSERT_FALSE(przygotowanie.blad);
    // The file disappears after the preparation succeeded, so the deletion has to look at the
    // archive itself and can't rely on the earlier result.
    ASSERT_TRUE(QFile::remove(przygotowanie.plikKopii));

    const std::optional<Wiadomosc> blad = UsunZdarzenia(stanInstalacji().PolaczenieZdarzenia, {}, przygotowanie);

    ASSERT_TRUE(blad);
    EXPECT_TRUE(blad->tekst.endsWith(QStringLiteral("\rŻadne zdarzenie nie zostało usunięte."))) << blad->tekst.toStdString();
    EXPECT_EQ(nazwiska(*glowna()).size(), 4);
    // SQLite can create a missing file when it opens it, and such an empty file would look like an
    // archive.
    EXPECT_FALSE(QFileInfo::exists(przygotowanie.plikKopii)) << "no empty archive is made";
    EXPECT_TRUE(wpisy().isEmpty());
}

TEST_F(UsuwanieZdarzenTest, AnEmptiedDatabaseGivesBackItsSpace)
{
    {
        const auto baza = glowna();
        baza->beginTrans();
        // Enough rows to make the file grow well beyond its bare tables, so that the comparison of
        // sizes means something.
        for (int i = 0; i < 3000; ++i)
            zdarzenie(baza, "2024-03-04 10:00:00", "KAV", "Kowalski Jan");
        baza->commitTrans();
    }
    // The block above has already closed its connection, so the size is measured after the rows
    // are committed.
    const qint64 przed = QFileInfo(stanInstalacji().SciezkaZdarzenia).size();
    const PrzygotowanieUsuwania przygotowanie = PrzygotujUsuwanieZdarzen(stanInstalacji().PolaczenieZdarzenia, {});
    ASSERT_FALSE(przygotowanie.blad);

    ASSERT_FALSE(UsunZdarzenia(stanInstalacji().PolaczenieZdarzenia, {}, przygotowanie));

    // In SQLite deleted rows normally leave free pages inside the file. Only a smaller file shows
    // that the space was given back.
    EXPECT_LT(QFileInfo(stanInstalacji().SciezkaZdarzenia).size(), przed / 4);
    EXPECT_EQ(wpisy(), QStringList({"521/17", "520/17"}));
}

TEST_F(UsuwanieZdarzenTest, AnotherDatabaseUnderReviewIsArchivedAndChangedTheMainOneOnlyJournals)
{
    const QString inna = installation->path("\\bazy\\archiwum.mdb");
    // The second database starts as a copy and then loses one event and gains another, so every
    // later list shows which of the two files it came from.
    Connection::copyDatabase(stanInstalacji().SciezkaZdarzenia, inna);
    {
        const auto baza = installation->open("\\bazy\\archiwum.mdb");
        baza->execute(QStringLiteral("DELETE FROM Dane WHERE Typ = 'TROM'"));
        zdarzenie(baza, "2024-03-02 12:00:00", "KAV", "Tylko w archiwum");
    }
    // The functions take a connection string and not a path, for the main database as for this
    // one.
    const QString polaczenie = PolaczenieDoBazy(inna);

    // With conditions: the rows go from the file under review.
    const SqlZWartosciami warunek = ZbudujWarunekZdarzen(Dzien(QDate(2024, 3, 2)));
    PrzygotowanieUsuwania przygotowanie = PrzygotujUsuwanieZdarzen(polaczenie, warunek);
    ASSERT_FALSE(przygotowanie.blad);
    // The two rows of 2 March in this file: the one at midnight and the one added at noon. The
    // event of 23:59:59 was removed above.
    EXPECT_EQ(przygotowanie.doUsuniecia, 2);
    ASSERT_FALSE(UsunZdarzenia(polaczenie, warunek, przygotowanie));
    // The archive holds "Tylko w archiwum" and lacks "50% Nowak", so it was copied from the file
    // under review and not from the main one.
    EXPECT_EQ(nazwiska(*kopia(QStringLiteral("202403140905.mdb"))),
              QStringList({"Kowalski Jan", "Kowalski Jan", "500 Nowak", "Tylko w archiwum"}));
    EXPECT_EQ(nazwiska(*installation->open("\\bazy\\archiwum.mdb")), QStringList({"Kowalski Jan", "500 Nowak"}));

    // Without: the file under review is emptied, not the main one.
    przygotowanie = PrzygotujUsuwanieZdarzen(polaczenie, {});
    ASSERT_FALSE(przygotowanie.blad);
    // The first archive of this minute already has the plain name, so this one is numbered 2.
    EXPECT_EQ(przygotowanie.plikKopii, installation->path("\\KopieBaz\\202403140905_2.mdb"));
    ASSERT_FALSE(UsunZdarzenia(polaczenie, {}, przygotowanie));
    // This counts rows of every type, so 0 also shows that no journal row was written into the
    // file under review.
    EXPECT_EQ(installation->open("\\bazy\\archiwum.mdb")->scalar(QStringLiteral("SELECT count(*) FROM Dane")).toInt(), 0);
    EXPECT_TRUE(installation->open("\\bazy\\archiwum.mdb")
                    ->columnNames(QStringLiteral("Dane"))
                    .contains(QStringLiteral("Firma"), Qt::CaseInsensitive));

    // All four events are still in the main database after both deletions.
    EXPECT_EQ(nazwiska(*glowna()), QStringList({"Kowalski Jan", "Kowalski Jan", "50% Nowak", "500 Nowak"}));
    // One pair of codes for the deletion with conditions and one for the emptying, both in the
    // main database.
    EXPECT_EQ(wpisy(), QStringList({"521/17", "520/17", "521/17", "520/17"}));
}

TEST_F(UsuwanieZdarzenTest, ThePathsOfTheInstallationIgnoreLetterCase)
{
    // "\Bazy\" and "\bazy\" are one folder: no second folder appears.
    ASSERT_FALSE(PrzygotujUsuwanieZdarzen(stanInstalacji().PolaczenieZdarzenia, {}).blad);
    EXPECT_EQ(PlikPustejBazyZdarzen(), tym());
    EXPECT_TRUE(QFileInfo::exists(tym()));
    // On a file system that tells upper and lower case apart, a path spelled with "Bazy" would
    // make a second folder beside "bazy".
    EXPECT_FALSE(QFileInfo::exists(installation->folder() + "/Bazy"));
}

// A database without the table Dane must be turned away in the preparation, before an archive
// exists and before there is anything to confirm.
TEST_F(UsuwanieZdarzenTest, AFileUnderReviewThatHoldsNoEventsIsNeitherArchivedNorEmptied)
{
    const QString plik = installation->path("\\bazy\\obca.mdb");
    Connection::createDatabase(plik);
    installation->open("\\bazy\\obca.mdb")->execute(QStringLiteral("CREATE TABLE Inne (Pole CHAR(10))"));

    const PrzygotowanieUsuwania przygotowanie = PrzygotujUsuwanieZdarzen(PolaczenieDoBazy(plik), {});
    ASSERT_TRUE(przygotowanie.blad);
    // The message has to name the missing table, so that the operator can see why the file was
    // refused.
    EXPECT_TRUE(przygotowanie.blad->tekst.contains(QStringLiteral("Dane"), Qt::CaseInsensitive))
        << przygotowanie.blad->tekst.toStdString();
    EXPECT_TRUE(kopie().isEmpty());
    // The foreign table is still there, so the file was not replaced by an empty event database.
    EXPECT_TRUE(installation->open("\\bazy\\obca.mdb")->tableExists(QStringLiteral("Inne")));
}

// Each step that can fail, and what it must leave: the rows, no journal, and
// the message naming nothing deleted.
struct PrzypadekBledu {
    const char* nazwa;
    // May be empty, when the fault only comes after a good preparation.
    std::function<void(kavtest::TestInstallation&)> przygotuj;  // before the preparation
    // Left empty where the preparation itself must fail. The test asserts that it is set as soon
    // as a preparation succeeds.
    std::function<void(kavtest::TestInstallation&)> przedUsunieciem;  // between the question and the deletion
    // Chooses the deletion of 2 March in place of the emptying, as the two can fail in different
    // ways.
    bool zWarunkiem = false;
    bool bezKopii = false;  // no archive is made
};

void PrintTo(const PrzypadekBledu& p, std::ostream* os) { *os << p.nazwa; }

class BladUsuwaniaTest : public UsuwanieZdarzenTest, public ::testing::WithParamInterface<PrzypadekBledu> {};

// A case fails either in the preparation or in the deletion. Both give the same kind of message,
// so the checks that follow are the same for every case.
TEST_P(BladUsuwaniaTest, AFailedStepStopsWithItsMessageAndLosesNothing)
{
    const PrzypadekBledu& p = GetParam();
    if (p.przygotuj)
        p.przygotuj(*installation);
    const SqlZWartosciami warunek =
        p.zWarunkiem ? ZbudujWarunekZdarzen(Dzien(QDate(2024, 3, 2))) : SqlZWartosciami{};

    std::optional<Wiadomosc> blad;
    const PrzygotowanieUsuwania przygotowanie = PrzygotujUsuwanieZdarzen(stanInstalacji().PolaczenieZdarzenia, warunek);
    blad = przygotowanie.blad;
    if (!blad) {
        // Calling an empty std::function throws. The assertion reports instead that an expected
        // failure of the preparation did not come.
        ASSERT_TRUE(p.przedUsunieciem);
        p.przedUsunieciem(*installation);
        blad = UsunZdarzenia(stanInstalacji().PolaczenieZdarzenia, warunek, przygotowanie);
    }

    ASSERT_TRUE(blad);
    EXPECT_EQ(blad->ikona, MsgIcon::Critical);
    // The ending is the same whichever step failed, so the operator learns each time that the
    // events are still there.
    EXPECT_TRUE(blad->tekst.endsWith(QStringLiteral("\rŻadne zdarzenie nie zostało usunięte."))) << blad->tekst.toStdString();
    EXPECT_EQ(nazwiska(*glowna()).size(), 4);
    EXPECT_TRUE(wpisy().isEmpty());
    // Checked only where the fault comes before the archive. In the other cases the archive was
    // already made when the deletion failed.
    if (p.bezKopii) {
        EXPECT_TRUE(kopie().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kroki, BladUsuwaniaTest,
    ::testing::Values(
        PrzypadekBledu{"the archive folder can't be made",
                       [](kavtest::TestInstallation& i) {
                           // A plain file under the folder's name keeps the folder from being
                           // made.
                           QFile plik(i.path("\\KopieBaz"));
                           ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
                       },
                       {}, false, true},
        PrzypadekBledu{"the empty template is missing",
                       [](kavtest::TestInstallation& i) { ASSERT_TRUE(QFile::remove(i.path("\\bazy\\pusta.mdb"))); },
                       {}, false, true},
        PrzypadekBledu{"the database refuses the emptying", {},
                       [](kavtest::TestInstallation& i) {
                           // The trigger is added after the preparation, so the archive is made
                           // and only the emptying meets it. RAISE(ABORT) stops the statement at a
                           // 'KAV' row.
                           i.zdarzenia()->execute(QStringLiteral(
                               "CREATE TRIGGER nie_usuwaj BEFORE DELETE ON Dane WHEN old.Typ = 'KAV' "
                               "BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"));
                       }},
        PrzypadekBledu{"the database refuses the deletion", {},
                       [](kavtest::TestInstallation& i) {
                           // The search finds a 'KAV' and a 'TROM' row of 2 March, and only the
                           // second is refused. If the first was already deleted by then, it must
                           // come back, as the test expects all four events.
                           i.zdarzenia()->execute(QStringLiteral(
                               "CREATE TRIGGER nie_usuwaj BEFORE DELETE ON Dane WHEN old.Typ = 'TROM' "
                               "BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"));
                       },
                       true}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
