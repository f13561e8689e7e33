// The names of a device's key positions: which positions are taken for each
// key and locker count, how a name shows in the list and in the text block of
// a printout or export, the tidying of the device's rows, and rows that can't
// be read.

#include "link/NazwyKluczy.h"

#include "link/MailboxFixture.h"

#include <gtest/gtest.h>

#include <QVariant>

namespace {

// The number is text, so its leading zeros belong to it. Rows of other devices, such as 0013, are
// told apart by this text alone.
const QString Numer = QStringLiteral("0012");

// Pads with spaces and also cuts, so the result has 20 characters whatever goes in: "Biuro" gains
// 15 spaces, and a name of 25 characters would lose its last 5.
QString Nazwa20(const QString& nazwa)
{
    return nazwa.leftJustified(20, QLatin1Char(' '), true);
}

// Keeps order and repeats, so a comparison with the result also checks how the rows are sorted and
// that doubled rows stay doubled.
std::vector<int> Pozycje(const NazwyStanowisk& nazwy)
{
    std::vector<int> wynik;
    for (const NazwaStanowiska& s : nazwy.stanowiska)
        wynik.push_back(s.pozycja);
    return wynik;
}

// Both ends are included: Od(1, 3) gives 1, 2, 3. A start above the end gives an empty list.
std::vector<int> Od(int od, int doPozycji)
{
    std::vector<int> wynik;
    for (int p = od; p <= doPozycji; ++p)
        wynik.push_back(p);
    return wynik;
}

std::vector<int> Razem(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class NazwyKluczyTest : public kavtest::MailboxFixture {
protected:
    // The two counts stored here decide which positions are listed, so a test needs this row
    // before it reads any names.
    void urzadzenie(const QString& numer, int klucze, int schowki)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Terminale (Numer, Idtypu, Typ, Nazwa, IloscKluczy, IloscSchowkow) "
                           "VALUES (?, 1, 'KAV', 'Magazyn', ?, ?)"),
            {numer, klucze, schowki});
    }

    // An argument left out stays an invalid QVariant, which the cases use for a column without a
    // value. TXT gets a single space in every row.
    void wiersz(const QString& numer, const QVariant& nrst, const QVariant& nrKlucza = {},
                const QVariant& nazwa = {})
    {
        sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, NrKlucza, Nazwa, TXT) VALUES (?, ?, ?, ?, ' ')"),
            {numer, nrst, nrKlucza, nazwa});
    }

    // NRST is written as three digits, so position 7 is stored as "007" and 45 as "045".
    void pozycje(const QString& numer, int od, int doPozycji)
    {
        for (int p = od; p <= doPozycji; ++p)
            wiersz(numer, QStringLiteral("%1").arg(p, 3, 10, QLatin1Char('0')), {},
                   QStringLiteral("Stanowisko %1").arg(p));
    }

    // Queries the table directly, so the checks see what is really stored and not what the reading
    // code reports.
    qlonglong liczba(const QString& zapytanie, const QVariantList& parametry = {})
    {
        return installation->klucze()->scalar(zapytanie, parametry).toLongLong();
    }
};

// Keys fill whole rows of 16 and the lockers follow the last row.
TEST_F(NazwyKluczyTest, ListsTheKeyAndLockerPositionsOfEachCount)
{
    struct Przypadek {
        int klucze, schowki;
        std::vector<int> pozycje;
    };
    // With 20 keys two rows of 16 are taken up, so the lockers get 33 and 34 while 21 to 32 stay
    // out of the list. 17 keys also take two rows. 32 keys fill them exactly, so 8 lockers follow
    // without a gap, up to 40.
    const Przypadek przypadki[] = {
        {20, 2, Razem(Od(1, 20), {33, 34})},
        {16, 0, Od(1, 16)},
        {0, 3, Od(1, 3)},     // no keys: the lockers start at position 1
        {17, 1, Razem(Od(1, 17), {33})},
        {32, 8, Od(1, 40)},
        {0, 0, {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.klucze << " keys, " << p.schowki << " lockers");
        // The cases share one installation, so the rows of the case before must go or its
        // positions would be listed twice. The rows of device 9999 are kept.
        sql(QStringLiteral("DELETE FROM klucze WHERE NumerUrzadzenia <> '9999'"));
        installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale"));
        urzadzenie(Numer, p.klucze, p.schowki);
        // Stores more rows than any case lists: position 0, the gap between keys and lockers, and
        // everything past the last locker must be left out by the reading code.
        pozycje(Numer, 0, 45);
        pozycje(QStringLiteral("0013"), 1, 5);  // another device's rows are never listed

        const NazwyStanowisk nazwy = CzytajNazwyStanowisk(Numer);
        // No error is expected even with no keys and no lockers: an empty list is a valid result
        // there.
        EXPECT_TRUE(nazwy.blad.isEmpty());
        EXPECT_EQ(Pozycje(nazwy), p.pozycje);
    }
}

TEST_F(NazwyKluczyTest, ADeviceWithoutARowListsNothing)
{
    // The name rows exist, but without a row in Terminale there are no counts, and so no position
    // is taken.
    pozycje(Numer, 1, 5);
    EXPECT_TRUE(CzytajNazwyStanowisk(Numer).stanowiska.empty());
}

TEST_F(NazwyKluczyTest, RowsInTheirOrderTwiceWhenTwiceAndNoneWithoutALeadingDigit)
{
    urzadzenie(Numer, 16, 0);
    wiersz(Numer, "009");
    wiersz(Numer, "003");
    wiersz(Numer, "009");
    wiersz(Numer, " 05");
    wiersz(Numer, "a07");
    wiersz(Numer, "1x");   // leading digits count: position 1
    // The order follows the stored text, not the number: "1x" sorts after "009" and so position 1
    // comes last. " 05" starts with a space and "a07" with a letter, so both are left out.
    EXPECT_EQ(Pozycje(CzytajNazwyStanowisk(Numer)), (std::vector<int>{3, 9, 9, 1}));
}

// A name as stored, how it reads (20 characters) and its line in the list.
TEST_F(NazwyKluczyTest, NamesInTheListAndAsStored)
{
    struct Przypadek {
        const char* co;
        QVariant zapisana;
        QString nazwa;  // as read: 20 characters
        QString linia;
    };
    // QString holds the NUL as an ordinary character, so this name has 5 characters and is padded
    // with 15 spaces like "Biuro".
    const QString zNul = QStringLiteral("Bi") + QChar(0) + QStringLiteral("ro");
    const Przypadek przypadki[] = {
        {"padded", QStringLiteral("Biuro"), Nazwa20("Biuro"), Nazwa20("Biuro") + " - 007"},
        {"full", QStringLiteral("Pokój 12 - zapasowy"), Nazwa20("Pokój 12 - zapasowy"),
         Nazwa20("Pokój 12 - zapasowy") + " - 007"},
        {"blank", QStringLiteral("    "), Nazwa20(""), "x  - 007"},
        {"empty", QString(""), Nazwa20(""), "x  - 007"},
        {"null", QVariant(), Nazwa20(""), "x  - 007"},
        {"holding NUL", zNul, Nazwa20(zNul), "x  - 007"},
    };
    urzadzenie(Numer, 16, 0);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        // Leaves one row per case, so index 0 below is the row of this case.
        sql(QStringLiteral("DELETE FROM klucze WHERE NumerUrzadzenia = ?"), {Numer});
        wiersz(Numer, "007", {}, p.zapisana);

        const NazwyStanowisk nazwy = CzytajNazwyStanowisk(Numer);
        ASSERT_EQ(nazwy.stanowiska.size(), 1u);
        EXPECT_EQ(nazwy.stanowiska[0], (NazwaStanowiska{7, p.nazwa}));
        EXPECT_EQ(LiniaListyNazw(nazwy.stanowiska[0]), p.linia);
        // The text block keeps the name as stored.
        EXPECT_EQ(ZbudujTekstListyNazw(nazwy.stanowiska, false).tekst,
                  "\r\n\r\n   007 - " + p.nazwa + "   \r\n");
    }
}

TEST_F(NazwyKluczyTest, TextBlockLinesOfFourOrSixteenInAnExport)
{
    struct Przypadek {
        int pozycji;
        bool eksport;
        std::vector<int> wLiniach;  // entries on each line
        int liniiWydruku;
    };
    // The line count takes in full lines only: 9 entries at four a line give 9 / 4 = 2, and 20 at
    // sixteen give 1. When the last line is exactly full, another line without entries follows it,
    // hence the closing 0 for 8 and 16.
    const Przypadek przypadki[] = {
        {9, false, {4, 4, 1}, 2},
        {8, false, {4, 4, 0}, 2},
        {0, false, {0}, 0},
        {20, true, {16, 4}, 1},
        {16, true, {16, 0}, 1},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.pozycji << (p.eksport ? " export" : " printout"));
        std::vector<NazwaStanowiska> stanowiska;
        for (int i = 1; i <= p.pozycji; ++i)
            stanowiska.push_back({i, Nazwa20(QStringLiteral("N%1").arg(i))});

        const TekstListyNazw tekst = ZbudujTekstListyNazw(stanowiska, p.eksport);
        EXPECT_EQ(tekst.liniiWydruku, p.liniiWydruku);
        ASSERT_TRUE(tekst.tekst.startsWith("\r\n\r\n   "));
        ASSERT_TRUE(tekst.tekst.endsWith("\r\n"));
        // Removes the two leading line ends but keeps the three spaces that open the first line.
        // The final line end goes too, or the split would yield one empty entry too many.
        const QStringList linie = tekst.tekst.mid(4).chopped(2).split("\r\n");
        // Must stop the test on a mismatch, because the loop uses the line index to look into
        // wLiniach.
        ASSERT_EQ(linie.size(), qsizetype(p.wLiniach.size()));
        // Runs on across the lines and isn't reset, so the second line of a printout starts at
        // 005.
        int numer = 1;
        for (qsizetype l = 0; l < linie.size(); ++l) {
            // Every line opens with three spaces, even one without entries.
            QString oczekiwana = QStringLiteral("   ");
            for (int i = 0; i < p.wLiniach[size_t(l)]; ++i, ++numer)
                oczekiwana += QStringLiteral("%1 - ").arg(numer, 3, 10, QLatin1Char('0')) +
                              Nazwa20(QStringLiteral("N%1").arg(numer)) + "   " + (p.eksport ? ";" : "");
            EXPECT_EQ(linie[l], oczekiwana) << "line " << l;
        }
    }
}

TEST_F(NazwyKluczyTest, TidiesTheDevicesRowsInEitherForm)
{
    // Reading changes the stored rows, so each form gets freshly built data; otherwise the second
    // would find nothing left to tidy.
    for (const bool tekstem : {false, true}) {
        SCOPED_TRACE(tekstem ? "text block" : "list");
        sql(QStringLiteral("DELETE FROM klucze WHERE NumerUrzadzenia <> '9999'"));
        installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale"));
        urzadzenie(Numer, 16, 0);
        wiersz(Numer, {}, {}, QStringLiteral("bez niczego"));
        // The missing NRST is filled in from NrKlucza: "0000012" gives "012", and the name stays
        // with the row.
        wiersz(Numer, {}, QStringLiteral("0000012"), QStringLiteral("Biuro"));
        wiersz(Numer, {}, QStringLiteral("0000040"));  // repaired though not listed
        wiersz(QStringLiteral("0013"), {}, {});         // another device's row stays

        // Just one of the two forms runs in each pass, which shows that either does the tidying by
        // itself. It has to run before the counts below.
        const std::vector<NazwaStanowiska> lista =
            tekstem ? std::vector<NazwaStanowiska>{} : CzytajNazwyStanowisk(Numer).stanowiska;
        const QString tekst = tekstem ? TekstListyNazwKluczy(Numer, false).tekst : QString();

        EXPECT_EQ(liczba(QStringLiteral("SELECT COUNT(*) FROM klucze WHERE NRST IS NULL AND NrKlucza IS NULL AND "
                                        "NumerUrzadzenia = ?"),
                         {Numer}),
                  0);
        EXPECT_EQ(liczba(QStringLiteral("SELECT COUNT(*) FROM klucze WHERE NumerUrzadzenia = '0013'")), 1);
        EXPECT_EQ(liczba(QStringLiteral("SELECT COUNT(*) FROM klucze WHERE NumerUrzadzenia = ? AND NRST = '012' "
                                        "AND Nazwa = 'Biuro'"),
                         {Numer}),
                  1);
        EXPECT_EQ(liczba(QStringLiteral("SELECT COUNT(*) FROM klucze WHERE NumerUrzadzenia = ? AND NRST = '040'"),
                         {Numer}),
                  1);
        // Position 40 was repaired in the table but lies beyond the 16 keys, so both forms show 12
        // alone.
        if (tekstem)
            EXPECT_EQ(tekst, "\r\n\r\n   012 - " + Nazwa20("Biuro") + "   \r\n");
        else
            EXPECT_EQ(lista, (std::vector<NazwaStanowiska>{{12, Nazwa20("Biuro")}}));
    }
}

TEST_F(NazwyKluczyTest, UnreadableRowsGiveNothingAndTheReason)
{
    urzadzenie(Numer, 16, 0);
    // The device row in Terminale stays readable, so the failure can come only from the name rows.
    sql(QStringLiteral("DROP TABLE klucze"));

    const NazwyStanowisk nazwy = CzytajNazwyStanowisk(Numer);
    EXPECT_TRUE(nazwy.stanowiska.empty());
    EXPECT_TRUE(nazwy.blad.contains(QStringLiteral("klucze"))) << nazwy.blad.toStdString();
    // A failed read gives the same text as a printout of no positions: the opening line ends and
    // one line without entries.
    EXPECT_EQ(TekstListyNazwKluczy(Numer, false).tekst, "\r\n\r\n   \r\n");
}

}  // namespace
