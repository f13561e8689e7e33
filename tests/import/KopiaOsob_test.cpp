// The copy of a 2004 source's persons into Osoby: cards known, new,
// repeated and missing, the next ID, a failing write, the report and the
// rights the rows give.
#include "import/ImportFixture.h"

#include "core/Instalacja.h"
#include "core/PlikKonfiguracji.h"
#include "files/AnsiText.h"
#include "state/StanInstalacji.h"
#include "support/BlokadaBazy.h"

#include <QFile>

namespace kavtest {
namespace {

using platform::ui::MsgResult;

class KopiaOsob : public ImportFixture {
protected:
    // Opening makes the new file the window's current source and command 3 then copies from it.
    // The prefix, the counter and the persons already in Osoby have to be set before this call.
    void kopiuj(const std::vector<Wiersz2004>& wiersze)
    {
        otworz(zrodlo2004(wiersze), QStringLiteral("2004"));
        okno().Komenda_Click(3);
    }

    QString raport() const { return installation->path(QStringLiteral("\\notatki\\raport.csv")); }

    // One joined text lets a test look for a fragment of a line; contains() on the list itself
    // matches whole lines.
    QString dziennik() { return linie().join(u'\n'); }

    static void prefiks(const QString& p)
    {
        // The text and its length are kept in two places and have to agree: "AB12" goes with 4.
        stanInstalacji().PrefiksKarty = p;
        opcje().DlugoscPrefiksuKarty = std::uint8_t(p.size());
    }
};

TEST_F(KopiaOsob, FindsKnownCardsAndMakesNewPersonsUnderTheCounter)
{
    // A prefix of 4 leaves 10 of the card's 14 characters for the number. The ten-digit cards
    // below therefore count, while "12345678" is taken as no card.
    prefiks(QStringLiteral("AB12"));
    opcje().NoweIdOsoby = 100;
    dodajOsobe(3, QStringLiteral("Stary"), QStringLiteral("1111111111 "));  // trailing blanks aside
    // Row 1 matches person 3 by card. Row 2 is new and gets ID 100, and row 3 finds that same
    // person although it names another device. The missing card gives 101, the short one 102, and
    // the row without a name 103, named after its ID.
    kopiuj({
        {1, QStringLiteral("12"), QStringLiteral("Nowak"), 2, QStringLiteral("001 002"), QStringLiteral("1111111111"),
         QStringLiteral("1234"), 0},
        {2, QStringLiteral("12"), QStringLiteral("  Nowa Anna "), 1, QVariant(), QStringLiteral("2222222222"),
         QStringLiteral("5678"), 3},
        {2, QStringLiteral("0400"), QStringLiteral("Nowa Anna"), 3, QVariant(), QStringLiteral("2222222222"),
         QStringLiteral("5678"), 0},
        {3, QStringLiteral("12"), QStringLiteral("Bez Karty"), 0, QVariant(), QVariant(), QVariant(), 0},
        {4, QStringLiteral("12"), QStringLiteral("Krótka"), 2, QVariant(), QStringLiteral("12345678"), QVariant(), 0},
        {5, QStringLiteral("9999"), QVariant(), 2, QVariant(), QStringLiteral("3333333333"), QVariant(), 0},
    });

    // Known: unchanged. New: the counter's IDs, each cardless row a person of its own.
    EXPECT_EQ(kolumna(3, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Stary"));
    // A PIN is the ID in five digits followed by the source's four: 100 and 5678 give 001005678.
    // Without a source PIN the last four are 0000, and a person without a card gets ten zeros.
    const struct {
        long id;
        const char* nazwisko;
        const char* karta;
        const char* pin;
    } nowe[] = {
        {100, "Nowa Anna", "2222222222", "001005678"},
        {101, "Bez Karty", "0000000000", "001010000"},
        {102, "Krótka", "0000000000", "001020000"},
        {103, "Użytkownik (103)", "3333333333", "001030000"},
    };
    for (const auto& n : nowe) {
        EXPECT_EQ(kolumna(n.id, QStringLiteral("NazwiskoImie")).toString(), QString::fromUtf8(n.nazwisko)) << n.id;
        EXPECT_EQ(kolumna(n.id, QStringLiteral("Karta")).toString(), QString::fromLatin1(n.karta)) << n.id;
        EXPECT_EQ(kolumna(n.id, QStringLiteral("Pin")).toString(), QString::fromLatin1(n.pin)) << n.id;
        EXPECT_TRUE(kolumna(n.id, QStringLiteral("Nowy")).toBool()) << n.id;
        EXPECT_TRUE(kolumna(n.id, QStringLiteral("Aktywny")).toBool()) << n.id;
    }
    // Person 3 and the four new ones; the counter then stands one past the last ID given, 103.
    EXPECT_EQ(liczbaOsob(), 5);
    EXPECT_EQ(opcje().NoweIdOsoby, 104);
    // Clearing the value in memory makes the next check see what the options file holds, not what
    // the run left behind.
    opcje().NoweIdOsoby = 0;
    WczytajPlikKonfiguracji();
    EXPECT_EQ(opcje().NoweIdOsoby, 104);  // written after the run

    // A row is reported when its card is already known, even if the person was made earlier in the
    // same run. The device stays as the source wrote it, 12 and not 0012, followed by the source's
    // ID and name, then the person found.
    const QStringList znane = {QStringLiteral("12; (1)Nowak; ID - 3 Stary; 1111111111"),
                               QStringLiteral("0400; (3)Nowa Anna; ID - 100 Nowa Anna; 2222222222")};
    EXPECT_EQ(platform::files::readAnsiLines(raport()).value_or(QStringList()), znane);
    for (const QString& linia : znane)
        EXPECT_TRUE(linie().contains(linia)) << linia.toStdString();
    EXPECT_TRUE(dziennik().contains(QStringLiteral("Brak karty: Bez Karty")));
    EXPECT_TRUE(dziennik().contains(QStringLiteral("Urządzenie 9999")));

    // The rights: mode 0 none, an unknown device none.
    const std::vector<Prawo> p = prawa();
    // The loop below runs over p and indexes the four expected entries, so another count has to
    // stop the test here.
    ASSERT_EQ(p.size(), 4u);
    const struct {
        const char* urzadzenie;
        long id;
        int tryb;
        int bramka;
    } oczekiwane[] = {{"0012", 3, 2, 0}, {"0012", 100, 1, 3}, {"0400", 100, 3, 0}, {"0012", 102, 2, 0}};
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].IdTerm, QString::fromLatin1(oczekiwane[i].urzadzenie)) << i;
        EXPECT_EQ(p[i].IdOsoby, oczekiwane[i].id) << i;
        EXPECT_EQ(p[i].IdTrybu, oczekiwane[i].tryb) << i;
        EXPECT_EQ(p[i].IdBramki, oczekiwane[i].bramka) << i;
        EXPECT_TRUE(p[i].FL1 && !p[i].Wyslany) << i;
    }
    // The source's "001 002" is split at the blank into ST1 and ST2.
    EXPECT_EQ(p[0].ST[0], QStringLiteral("001"));
    EXPECT_EQ(p[0].ST[1], QStringLiteral("002"));
}

TEST_F(KopiaOsob, TakesOverAFreeSlotAndSkipsAnIdInUse)
{
    opcje().NoweIdOsoby = -5;  // below 1: from 1
    dodajOsobe(1, QStringLiteral("W użyciu"), QStringLiteral("00000000000077"));
    // The blank name with Nowy false is what makes row 2 a free slot, although its ID and card are
    // present in the table.
    dodajOsobe(2, QStringLiteral(" "), QStringLiteral("00000000000088"), false, QStringLiteral("Stara funkcja"));
    kopiuj({
        {1, QStringLiteral("12"), QStringLiteral("Pierwsza"), 0, QVariant(), QStringLiteral("00000000000088"),
         QVariant(), 0},
        {2, QStringLiteral("12"), QStringLiteral("Druga"), 0, QVariant(), QStringLiteral("00000000000011"), QVariant(),
         0},
    });
    // The free slot's card never matches: the first row is a new person,
    // who takes that slot over as the next free ID.
    EXPECT_EQ(kolumna(1, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("W użyciu"));
    EXPECT_EQ(kolumna(2, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Pierwsza"));
    EXPECT_TRUE(kolumna(2, QStringLiteral("Nowy")).toBool());
    EXPECT_TRUE(kolumna(2, QStringLiteral("Aktywny")).toBool());
    EXPECT_EQ(kolumna(2, QStringLiteral("Karta")).toString(), QStringLiteral("00000000000088"));
    // Taking over a slot updates its row in place: a column the source doesn't supply keeps its
    // old value.
    EXPECT_EQ(kolumna(2, QStringLiteral("Funkcja")).toString(), QStringLiteral("Stara funkcja"));
    EXPECT_EQ(kolumna(3, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Druga"));
    // ID 1 is in use, 2 goes to the first row and 3 to the second, which leaves the counter at 4.
    EXPECT_EQ(opcje().NoweIdOsoby, 4);
    // The "?" makes an unreadable report fail the check; an empty default would pass for an empty
    // report.
    EXPECT_TRUE(platform::files::readAnsiLines(raport()).value_or(QStringList{"?"}).isEmpty());
}

TEST_F(KopiaOsob, CreatesNobodyPastTheLastId)
{
    // 64000 is the last ID allowed and is already taken, so the search has nowhere to go and the
    // counter stays where it was.
    opcje().NoweIdOsoby = 64000;
    dodajOsobe(64000, QStringLiteral("Ostatni"), QStringLiteral("00000000000001"));
    kopiuj({{1, QStringLiteral("12"), QStringLiteral("Nikt"), 2, QVariant(), QStringLiteral("00000000000002"),
             QVariant(), 0}});
    EXPECT_EQ(liczbaOsob(), 1);
    EXPECT_TRUE(prawa().empty());
    EXPECT_EQ(opcje().NoweIdOsoby, 64000);
    EXPECT_TRUE(dziennik().contains(QStringLiteral("Brak wolnego ID")));
}

TEST_F(KopiaOsob, AFailingWriteIsLoggedAndAddsNoRight)
{
    opcje().NoweIdOsoby = 10;
    // The trigger makes the insert of this one name fail inside the database, while the other row
    // of the same run can still be written.
    installation->terminale()->execute(
        QStringLiteral("CREATE TRIGGER bez_zlego BEFORE INSERT ON Osoby WHEN NEW.NazwiskoImie = 'Zły' BEGIN "
                       "SELECT RAISE(ABORT, 'odmowa'); END"));
    kopiuj({
        {1, QStringLiteral("12"), QStringLiteral("Zły"), 2, QVariant(), QStringLiteral("00000000000005"), QVariant(), 0},
        {2, QStringLiteral("12"), QStringLiteral("Dobry"), 2, QVariant(), QStringLiteral("00000000000006"), QVariant(),
         0},
    });
    EXPECT_TRUE(dziennik().contains(QStringLiteral("Błąd zapisu osoby ID - 10 Zły")));
    // The failed write doesn't use up its ID: the next row gets 10 and the counter moves on to 11
    // only.
    EXPECT_EQ(kolumna(10, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Dobry"));
    const std::vector<Prawo> p = prawa();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].IdOsoby, 10);
    EXPECT_EQ(opcje().NoweIdOsoby, 11);
}

// Another program holds the write lock past the wait: the log says the
// database was busy, not that the table could not be read, and nobody is
// added.
TEST_F(KopiaOsob, ADatabaseLockedPastTheWaitIsLoggedAsBusy)
{
    opcje().NoweIdOsoby = 10;
    // Shortens the wait for a locked database, so that the test soon gets past it.
    BazaTerminale().setCommandTimeout(1);
    {
        // The lock lasts as long as this block, so it covers the copy and is released before the
        // checks read the database.
        const BlokadaBazy blokada(stanInstalacji().SciezkaTerminale, BlokadaBazy::Rodzaj::Zapis);
        // Without the lock the copy would simply succeed and the test would prove nothing.
        ASSERT_TRUE(blokada.wzieta());
        kopiuj({{1, QStringLiteral("12"), QStringLiteral("Nowak"), 0, QVariant(), QStringLiteral("00000000000005"),
                 QVariant(), 0}});
    }
    EXPECT_TRUE(dziennik().contains(
        QStringLiteral("Baza terminale.mdb zajęta przez inny program lub komputer: osoba Nowak nie została dopisana")))
        << dziennik().toStdString();
    EXPECT_FALSE(dziennik().contains(QStringLiteral("Nie odczytano tabeli Osoby")));
    EXPECT_EQ(liczbaOsob(), 0);
    EXPECT_EQ(opcje().NoweIdOsoby, 10);
}

TEST_F(KopiaOsob, RefusesASourceItCannotCopyBeforeWritingAnything)
{
    // An old line in the report shows whether a refused copy touched the file; a copy that goes
    // ahead starts the report anew.
    ASSERT_TRUE(platform::files::writeAnsiLines(raport(), {QStringLiteral("poprzedni")}));
    // A 3.8x source lacks the copy's columns.
    otworz(zrodlo38x({{1, QStringLiteral("A"), QStringLiteral("00000000000001"), QStringLiteral("1")}}));
    // Names count as they are spelt: the 3.8x table has Nazwiskoimie, which doesn't stand in for
    // Nazwisko.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("brak kolumn: Nazwisko, Nrkav, dostep, Stanowiska, NrBramki"));
    okno().Komenda_Click(3);
    EXPECT_EQ(liczbaOsob(), 0);
    EXPECT_EQ(platform::files::readAnsiLines(raport()).value_or(QStringList()), QStringList{"poprzedni"});

    // A source of over 64000 persons.
    const QString duze = zrodlo2004({}, QStringLiteral("duza.mdb"));
    {
        platform::db::Connection db(polaczenie(duze));
        // One transaction for the 64001 rows, one more than is allowed, spares a separate commit
        // for each insert.
        db.beginTrans();
        for (int i = 1; i <= 64001; ++i)
            db.execute(QStringLiteral("INSERT INTO Osoby (ID, Nowy) VALUES (?, TRUE)"), {i});
        db.commitTrans();
    }
    otworz(duze, QStringLiteral("2004"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("ponad 64000"));
    okno().Komenda_Click(3);
    EXPECT_EQ(liczbaOsob(), 0);
}

TEST_F(KopiaOsob, AnEmptySourceLeavesAnEmptyReport)
{
    ASSERT_TRUE(platform::files::writeAnsiLines(raport(), {QStringLiteral("poprzedni")}));
    okno().DoGrid(QStringLiteral("stara linia"));
    kopiuj({});
    // QFile::size() is 0 for a missing file too, so the file's existence is checked on its own.
    EXPECT_TRUE(QFile::exists(raport()));
    EXPECT_EQ(QFile(raport()).size(), 0);
    EXPECT_TRUE(linie().isEmpty());
}

}  // namespace
}  // namespace kavtest
