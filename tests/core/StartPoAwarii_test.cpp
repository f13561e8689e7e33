// The start after a copy of the program died while it wrote a database (a
// crash, a power cut, a kill): the journal it left beside the database is
// rolled back, and the start goes on; the journal of a copy still writing is
// that copy's.
#include "StartProgramuFixture.h"
#include "db/Connection.h"
#include "support/BlokadaBazy.h"
#include "support/Przerwanie.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

class StartPoAwariiTest : public kavtest::StartProgramu {
protected:
    int wierszy(const QString& baza, const QString& tabela, const QString& kolumna, const QString& poczatek) const
    {
        return instalacja->open(baza)
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 LIKE ?").arg(tabela, kolumna),
                     {poczatek + u'%'})
            .toInt();
    }
};

constexpr int WierszePrzerwanej = 3000;

TEST_F(StartPoAwariiTest, AJournalLeftByAWriterKilledInItsTransactionIsRolledBackAndTheStartGoesOn)
{
    if (!kavtest::PrzerwanieDostepne())
        GTEST_SKIP() << "no child processes here";
    ASSERT_EQ(uruchom(), std::nullopt);  // every database made
    const struct {
        const char* baza;
        const char* tabela;
        const char* kolumna;  // a text column of the rows written
        const char* wstaw;    // a row: a number and that text
    } przypadki[] = {
        {"\\bazy\\terminale.mdb", "Osoby", "NazwiskoImie",
         "INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (?, ?, TRUE)"},
        {"\\bazy\\zdarzenia.mdb", "Dane", "Opis", "INSERT INTO Dane (KodZd, Opis) VALUES (?, ?)"},
        {"\\Monitor\\klucze.mdb", "klucze", "TXT", "INSERT INTO klucze (CZAS, TXT) VALUES (?, ?)"},
        {"\\Monitor\\BazaMonitora.mdb", "Uprawnienia", "Nazwisko",
         "INSERT INTO Uprawnienia (IDosoby, Nazwisko) VALUES (?, ?)"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.baza);
        doKolejnegoStartu();
        const QString baza = QString::fromLatin1(p.baza);
        const QString plik = instalacja->path(baza);
        const QString wstaw = QString::fromLatin1(p.wstaw);

        // One row committed, then a transaction too large for the writer's
        // page cache, so that its pages reach the file before the commit,
        // cut short by the crash.
        const bool przerwany = kavtest::PrzerwijPoZmianieWiersza(1 + WierszePrzerwanej - 10, [&] {
            platform::db::Connection pisarz(PolaczenieDoBazy(plik));
            pisarz.execute(QStringLiteral("PRAGMA cache_size = 1"));
            pisarz.execute(wstaw, {500, QStringLiteral("Zatwierdzony")});
            pisarz.beginTrans();
            for (int i = 0; i < WierszePrzerwanej; ++i)
                pisarz.execute(wstaw, {1000 + i, QStringLiteral("Przerwany %1 ").arg(i).leftJustified(30, u'x')});
            pisarz.commitTrans();
        });
        ASSERT_TRUE(przerwany);
        ASSERT_TRUE(QFileInfo::exists(plik + QStringLiteral("-journal")));
        const qsizetype wczesniej = dialogs->calls().size();

        ASSERT_EQ(uruchom(), std::nullopt);

        EXPECT_EQ(dialogs->calls().size(), wczesniej) << "no message: nothing is damaged";
        EXPECT_TRUE(platform::ui::form<FWpiszKod>().isVisible());
        const QString tabela = QString::fromLatin1(p.tabela);
        const QString kolumna = QString::fromLatin1(p.kolumna);
        EXPECT_EQ(wierszy(baza, tabela, kolumna, QStringLiteral("Zatwierdzony")), 1);
        EXPECT_EQ(wierszy(baza, tabela, kolumna, QStringLiteral("Przerwany")), 0);
        EXPECT_FALSE(QFileInfo::exists(plik + QStringLiteral("-journal")));
    }
}

// Another copy in the middle of its transaction: its journal is no journal
// left behind (the copy holds the database's lock for writing), the start
// reads what was committed and leaves the journal alone, and the copy's
// commit then counts.
TEST_F(StartPoAwariiTest, TheJournalOfACopyStillWritingIsLeftToIt)
{
    ASSERT_EQ(uruchom(), std::nullopt);
    doKolejnegoStartu();
    const QString baza = QStringLiteral("\\Monitor\\BazaMonitora.mdb");
    const QString plik = instalacja->path(baza);
    kavtest::BlokadaBazy innaKopia(plik, kavtest::BlokadaBazy::Rodzaj::Zapis);
    ASSERT_TRUE(innaKopia.wzieta());
    ASSERT_TRUE(innaKopia.wykonaj("INSERT INTO Uprawnienia (NrKAV, Nazwisko) VALUES ('0001', 'W toku');"));
    ASSERT_TRUE(QFileInfo::exists(plik + QStringLiteral("-journal")));

    ASSERT_EQ(uruchom(), std::nullopt);

    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(plik + QStringLiteral("-journal")));
    ASSERT_TRUE(innaKopia.wykonaj("COMMIT;"));
    EXPECT_EQ(wierszy(baza, QStringLiteral("Uprawnienia"), QStringLiteral("Nazwisko"), QStringLiteral("W toku")), 1);
}

}  // namespace
