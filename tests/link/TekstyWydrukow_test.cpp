// The texts of the device window's printouts and exports: the page header,
// a device's configuration for each device type, zones wrapped at 28
// positions, the person lines printed and for the file (narrowed grid, one
// person across devices, fields that need quoting), the column headers, and
// the report cut into pages.

#include "link/TekstyWydrukow.h"

#include "core/KodStrefy.h"
#include "link/MailboxFixture.h"

#include <gtest/gtest.h>

#include <QVariant>

namespace {

// The expected texts are put together from these constants and the small helpers below, then
// compared with what the print functions return for fixed input. Many of those functions return a
// text with its number of lines, and that number matters as much as the text, because pages are
// cut by it. Zone tests start from encoded position strings, person tests from one full grid row
// that is shortened or altered, and report tests from a Raport made of heading, column headers and
// rows. The configuration test alone reads a database and so uses the fixture.
const QString CRLF = QStringLiteral("\r\n");
const QDateTime Teraz(QDate(2024, 4, 10), QTime(9, 15, 0));
// This is Teraz written out in Polish, with a tab between date and time; 10 April 2024 was a
// Wednesday.
const QString DataICzas = QStringLiteral("środa, 10 kwietnia 2024\t09:15:00");

// A zone string holding positions `pozycje`.
QString Strefa(std::initializer_list<int> pozycje)
{
    // Positions count from 1 and the map's bits from 0, so position 1 is bit 0.
    MapaStrefy mapa;
    for (const int p : pozycje)
        mapa.set(p - 1);
    return ZapiszKodStrefy(mapa);
}

// A run without gaps makes the number of positions equal to the last one, which puts a zone
// exactly at the wrap limit (28) or one past it (29).
QString StrefaOd1Do(int ostatnia)
{
    MapaStrefy mapa;
    for (int p = 1; p <= ostatnia; ++p)
        mapa.set(p - 1);
    return ZapiszKodStrefy(mapa);
}

// Each number has three digits and its own comma, the last one too: Pozycje(1, 2) gives
// "001,002,".
QString Pozycje(int od, int doPozycji)
{
    QString wynik;
    for (int p = od; p <= doPozycji; ++p)
        wynik += QStringLiteral("%1,").arg(p, 3, 10, QLatin1Char('0'));
    return wynik;
}

// The persons grid's captions as the device window sets them (Polish).
QStringList Podpisy()
{
    // The order matches the columns of PelnyWiersz. There are 25 captions, of which the first 21,
    // up to St8, are printed or exported. The blanks in front of ID are dropped in the column
    // headers.
    QStringList podpisy{QStringLiteral("  ID"), QStringLiteral("Nazwisko i imię"), QStringLiteral("A"),
                        QStringLiteral("Tryb"), QStringLiteral("Okno I"), QStringLiteral("Okno II")};
    for (const char* dzien : {"Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"})
        podpisy << QString::fromUtf8(dzien);
    for (int st = 1; st <= 8; ++st)
        podpisy << QStringLiteral("St%1").arg(st);
    podpisy << QStringLiteral("Do kiedy") << QStringLiteral("Urządzenie") << QStringLiteral("Numer")
            << QStringLiteral("Utworzono");
    return podpisy;
}

// A full row of the persons grid (25 columns as the grid binds them).
WierszOsobyWydruku PelnyWiersz()
{
    WierszOsobyWydruku w;
    w.IdTerm = QStringLiteral("0012");
    // St3 holds three blanks and St4 to St7 are Null. Printed they look the same, and in the file
    // both give an empty field, so "202;" is followed by five bare semicolons before "192;".
    w.kolumny = {qlonglong(345), QStringLiteral("Kowalski Jan"), true, QStringLiteral("KARTA"),
                 QStringLiteral("07:00-15:00"), QStringLiteral("Bez ograniczeń"),
                 true, true, false, true, true, false, false,
                 QStringLiteral("001"), QStringLiteral("202"), QStringLiteral("   "), QVariant(), QVariant(),
                 QVariant(), QVariant(), QStringLiteral("192"),
                 QDateTime(QDate(2030, 1, 1), QTime()), QStringLiteral("Magazyn"), QStringLiteral("0012"),
                 QStringLiteral(" ")};
    return w;
}

// The row is taken by value, so shortening it leaves the caller's row whole. Dropping columns from
// the end stands for a grid that shows fewer of them.
WierszOsobyWydruku Pierwsze(WierszOsobyWydruku w, int kolumny)
{
    w.kolumny = w.kolumny.mid(0, kolumny);
    return w;
}

class TekstyWydrukowTest : public kavtest::MailboxFixture {
protected:
    // The row is inserted first because the zone updates find it by its number. Zones not passed
    // keep whatever the insert left in their columns, and the tests expect those to print as empty
    // zones.
    void urzadzenie(const QString& numer, int idTypu, const QString& typ, const QStringList& strefy = {})
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Terminale (Numer, Idtypu, Typ, Nazwa, IloscKluczy, IloscSchowkow, "
                           "CzasRygla, CzasSchowka) VALUES (?, ?, ?, 'Magazyn', 16, 2, 5, 20)"),
            {numer, idTypu, typ});
        // A column name can't be a bound parameter, so the zone number goes into the statement
        // text while the values are bound. List index 0 is column Strefa1.
        for (int z = 0; z < strefy.size(); ++z)
            installation->terminale()->execute(
                QStringLiteral("UPDATE Terminale SET Strefa%1 = ? WHERE Numer = ?").arg(z + 1), {strefy[z], numer});
    }

    // The position is stored as three digits with leading zeros, so 1 becomes "001", the form in
    // which it is printed before the name.
    void nazwa(const QString& numer, int pozycja, const QString& tekst)
    {
        sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, Nazwa, TXT) VALUES (?, ?, ?, ' ')"),
            {numer, QStringLiteral("%1").arg(pozycja, 3, 10, QLatin1Char('0')), tekst});
    }
};

TEST(NaglowekWydrukuTest, ThreeEmptyLinesThenDateAndTimeOfTheInterfaceLanguage)
{
    const TekstWydruku naglowek = NaglowekWydruku(Teraz);
    EXPECT_EQ(naglowek.tekst, CRLF + CRLF + CRLF + QStringLiteral("   ") + DataICzas + CRLF);
    // The count is 5 although the text has four line ends. The page test builds on this number: 5,
    // one added line, 2 for the column headers and 42 rows make a page of 50.
    EXPECT_EQ(naglowek.linii, 5);
}

// Every zone 1..16 is listed; its line breaks after every 28 positions.
TEST(TekstStrefyTest, ZonesWrapAtTwentyEightPositionsAndCountTheirLines)
{
    // The indent after a break depends on the zone. Zone 1 continues after 21 blanks, the width of
    // its label, and zone 2 after 18. Zones 9 and 16 put three blanks before the break and 15
    // after it.
    const QString wciecie1 = CRLF + QString(21, QLatin1Char(' '));
    const QString wciecie2 = CRLF + QString(18, QLatin1Char(' '));
    const QString przerwa9 = QStringLiteral("   ") + CRLF + QString(15, QLatin1Char(' '));
    struct Przypadek {
        const char* nazwa;
        int strefa;
        QString kod, tekst;
        int linii;
    };
    // A zone string has 48 hex digits of four positions each, 192 in all, and the lowest bit of a
    // digit is its lowest position. The last digit covers 189 to 192, so "c", which is 4 + 8,
    // gives 191 and 192. The break is written right after the 28th position even when nothing
    // follows, so 28 positions already count as two lines. A full zone is six lines of 28 and one
    // of 24, seven in all. A string of the wrong length, such as "12", prints as an empty zone.
    const Przypadek przypadki[] = {
        {"three positions", 1, Strefa({1, 2, 5}), QStringLiteral("   STREFA 01 (śluza):001,002,005,") + CRLF, 1},
        {"empty: name and colon alone", 3, PustyKodStrefy(), QStringLiteral("   STREFA 03 (203)  :") + CRLF, 1},
        {"a NULL or damaged value is empty", 4, QStringLiteral("12"), QStringLiteral("   STREFA 04 (204)  :") + CRLF,
         1},
        {"lower-case digits", 2, QStringLiteral("0").repeated(47) + QStringLiteral("c"),
         QStringLiteral("   STREFA 02 (202)  :191,192,") + CRLF, 1},
        {"exactly 28 ends on a line of blanks", 2, StrefaOd1Do(28),
         QStringLiteral("   STREFA 02 (202)  :") + Pozycje(1, 28) + wciecie2 + CRLF, 2},
        {"29: the last on the next line", 1, StrefaOd1Do(29),
         QStringLiteral("   STREFA 01 (śluza):") + Pozycje(1, 28) + wciecie1 + QStringLiteral("029,") + CRLF, 2},
        {"zones 9..16 break after three blanks", 9, StrefaOd1Do(29),
         QStringLiteral("   STREFA 09 (209)  :") + Pozycje(1, 28) + przerwa9 + QStringLiteral("029,") + CRLF, 2},
        {"a full zone: every position", 16, QStringLiteral("F").repeated(48),
         QStringLiteral("   STREFA 16 (216)  :") + Pozycje(1, 28) + przerwa9 + Pozycje(29, 56) + przerwa9 +
             Pozycje(57, 84) + przerwa9 + Pozycje(85, 112) + przerwa9 + Pozycje(113, 140) + przerwa9 +
             Pozycje(141, 168) + przerwa9 + Pozycje(169, 192) + CRLF,
         7},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const TekstWydruku strefa = TekstStrefy(p.strefa, p.kod);
        EXPECT_EQ(strefa.tekst, p.tekst);
        EXPECT_EQ(strefa.linii, p.linii);
    }
}

TEST_F(TekstyWydrukowTest, ConfigurationOfEachDeviceType)
{
    // Zone 2 gets 29 positions so that it wraps. The 16 zones of this device then take 17 lines,
    // and the expected count shows whether the extra line was added.
    urzadzenie(QStringLiteral("0012"), 1, QStringLiteral("KAV"), {Strefa({1, 2, 5}), StrefaOd1Do(29)});
    urzadzenie(QStringLiteral("0013"), 3, QStringLiteral("BEL"));
    urzadzenie(QStringLiteral("0014"), 2, QStringLiteral("TROM"));
    nazwa(QStringLiteral("0012"), 1, QStringLiteral("Brama"));
    // With "Brama" this makes five names. Printed four to a line they need a second line, the last
    // 1 in the expected count: 5 + 3 + 1 + 17 + 1 = 27.
    for (int p = 2; p <= 5; ++p)
        nazwa(QStringLiteral("0012"), p, QStringLiteral("Drzwi %1").arg(p));
    const QString liczby = QStringLiteral(
        "   Ilość kluczy - 16, Ilość schowków - 2, Czas rygla - 5, Czas otworzenia schowka - 20.\r\n");

    struct Przypadek {
        const char* nazwa;
        QString numer, tytul;
        bool strefy;
        int linii;  // header 5, number, name, title; counts and 16 zones (zone 2 two lines); name lines after the first
    };
    // The external-key depository has no zones stored, yet all 16 are still listed, one line each.
    // A number without a device prints an empty name under the access-control title and adds
    // neither counts nor zones.
    const Przypadek przypadki[] = {
        {"key depository", "0012", "DEPOZYTOR KLUCZY", true, 5 + 3 + 1 + 17 + 1},
        {"external-key depository", "0013", "DEPOZYTOR ZEWNĘTRZNEGO KLUCZA", true, 5 + 3 + 1 + 16},
        {"access-control panel: no counts, no zones", "0014", "KONTROLA DOSTĘPU", false, 5 + 3},
        {"no such device", "0099", "KONTROLA DOSTĘPU", false, 5 + 3},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const TekstWydruku t = TekstKonfiguracjiUrzadzenia(p.numer, Teraz, false);
        const QString nazwaUrzadzenia = p.numer == QLatin1String("0099") ? QString() : QStringLiteral("Magazyn");
        EXPECT_TRUE(t.tekst.startsWith(NaglowekWydruku(Teraz).tekst + QStringLiteral("   Numer urządzenia: ") +
                                       p.numer + CRLF + QStringLiteral("   ") + nazwaUrzadzenia + CRLF +
                                       QStringLiteral("   ") + p.tytul + CRLF))
            << t.tekst.toStdString();
        EXPECT_EQ(t.tekst.contains(liczby), p.strefy);
        // The positions 1, 2 and 5 belong to device 0012. Finding them under 0013 would mean that
        // the zones were read from the wrong device.
        EXPECT_EQ(t.tekst.contains(QStringLiteral("   STREFA 01 (śluza):001,002,005,\r\n")),
                  p.strefy && p.numer == QLatin1String("0012"));
        EXPECT_EQ(t.tekst.contains(QStringLiteral("   STREFA 16 (216)  :\r\n")), p.strefy);
        EXPECT_EQ(t.linii, p.linii);
    }
    // The names of the key positions close the text, four to a line.
    const TekstWydruku kav = TekstKonfiguracjiUrzadzenia(QStringLiteral("0012"), Teraz, false);
    EXPECT_TRUE(kav.tekst.contains(QStringLiteral("   STREFA 16 (216)  :\r\n\r\n\r\n   001 - Brama")));
    // In an export the names take 16 to a line, each followed by ";".
    const TekstWydruku eksport = TekstKonfiguracjiUrzadzenia(QStringLiteral("0012"), Teraz, true);
    // "001 - Brama" has 11 characters and 18 blanks follow, so the name is padded to 29 positions
    // before its semicolon.
    EXPECT_TRUE(eksport.tekst.contains(QStringLiteral("001 - Brama") + QString(18, QLatin1Char(' ')) +
                                       QStringLiteral(";002 - Drzwi 2")));
}

TEST(TekstOsobUrzadzeniaTest, PrintedAndFileLinesOfARow)
{
    // In print each value is cut or padded to its column, so "Bez ograniczeń" loses its last
    // letter. The file line below carries the same value whole.
    const QString pelnyWydruk = QStringLiteral("   |345  | Kowalski Jan             | X | KARTA       | 07:00-15:00   "
                                               "| Bez ogranicze |X|X| |X|X| | |001|202|   |   |   |   |   |192|\r\n");
    const QString pelnyPlik =
        QStringLiteral("345;Kowalski Jan;X;KARTA;07:00-15:00;Bez ograniczeń;X;X; ;X;X; ; ;001;202;;;;;;192;\r\n");
    struct Przypadek {
        const char* nazwa;
        WierszOsobyWydruku wiersz;
        bool formatCsv;
        QString wydruk, plik;
    };
    WierszOsobyWydruku pusty = PelnyWiersz();
    for (QVariant& v : pusty.kolumny)
        v = QVariant();
    WierszOsobyWydruku dlugi = Pierwsze(PelnyWiersz(), 2);
    // The printed ID field holds five characters and the name field 24, so 1234567 prints as 12345
    // and the name stops after "Chrz". The file line keeps both in full, since its fields have no
    // width.
    dlugi.kolumny[0] = qlonglong(1234567);
    dlugi.kolumny[1] = QStringLiteral("Brzęczyszczykiewicz-Chrząszczewski Grzegorz");
    WierszOsobyWydruku srednik = Pierwsze(PelnyWiersz(), 4);
    // A semicolon separates fields in the file, so this value must be enclosed in quotes there and
    // its own quotes doubled. In print it stays as it is.
    srednik.kolumny[1] = QStringLiteral("Nowak; \"Kuba\"");
    // The flag formatCsv acts on both functions: when it is set, the device number comes first in
    // the printed line as well as in the file line. A narrowed row ends after its last column in
    // both forms, and a Null column keeps its place as blanks in print or as a bare semicolon in
    // the file.
    const Przypadek przypadki[] = {
        {"every column shown: the 21 printed, no more", PelnyWiersz(), false, pelnyWydruk, pelnyPlik},
        {"a narrowed grid: the columns shown only", Pierwsze(PelnyWiersz(), 10), false,
         QStringLiteral("   |345  | Kowalski Jan             | X | KARTA       | 07:00-15:00   "
                        "| Bez ogranicze |X|X| |X|\r\n"),
         QStringLiteral("345;Kowalski Jan;X;KARTA;07:00-15:00;Bez ograniczeń;X;X; ;X;\r\n")},
        {"one person across devices: the device first", Pierwsze(PelnyWiersz(), 3), true,
         QStringLiteral("   0012|345  | Kowalski Jan             | X | \r\n"),
         QStringLiteral("0012;345;Kowalski Jan;X;\r\n")},
        {"long values cut to their fields", dlugi, false,
         QStringLiteral("   |12345| Brzęczyszczykiewicz-Chrz | \r\n"),
         QStringLiteral("1234567;Brzęczyszczykiewicz-Chrząszczewski Grzegorz;\r\n")},
        {"Null values: blanks printed, nothing in the file", Pierwsze(pusty, 14), false,
         QStringLiteral("   |     |                          |   |             |               "
                        "|               | | | | | | | |   |\r\n"),
         QStringLiteral(";;;;;;;;;;;;;;\r\n")},
        {"a field with ; or a quote is quoted in the file", srednik, false,
         QStringLiteral("   |345  | Nowak; \"Kuba\"            | X | KARTA       | \r\n"),
         QStringLiteral("345;\"Nowak; \"\"Kuba\"\"\";X;KARTA;\r\n")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(TekstOsobUrzadzenia(p.wiersz, p.formatCsv).toStdString(), p.wydruk.toStdString());
        EXPECT_EQ(WierszOsobyUrzadzenia(p.wiersz, p.formatCsv).toStdString(), p.plik.toStdString());
    }
}

TEST(TekstTabeliTest, ColumnHeadersForPrintAndExport)
{
    EXPECT_EQ(TekstTabeli(Podpisy()),
              QStringLiteral("| ID  | Nazwisko i imię          | A | Tryb        |   Okno I      |   Okno II     "
                             "|Pn|Wt|Śr|Cz|Pt|So|Nd|St1|St2|St3|St4|St5|St6|St7|St8|\r\n"));
    const QString eksport = QStringLiteral("ID;Nazwisko i imię;A;Tryb;Okno I;Okno II;Pn;Wt;Śr;Cz;Pt;So;Nd;"
                                           "St1;St2;St3;St4;St5;St6;St7;St8;\r\n");
    EXPECT_EQ(TekstTabeliEksport(Podpisy(), false), eksport);
    // With the flag set a "Numer" column leads the headers, matching rows that begin with the
    // device number. The two must be switched together or each header would stand over the wrong
    // field.
    EXPECT_EQ(TekstTabeliEksport(Podpisy(), true), QStringLiteral("Numer;") + eksport);
}

// Pages of 50 counted lines, however many, each further one headed by its
// number; no page that would hold only the next page's heading.
TEST(StronyRaportuTest, PagesOfFiftyLinesEachWithItsNumber)
{
    const QString tabela = TekstTabeli(Podpisy());
    // 43 rows leave one for a second page. 42 + 47 * 9 + 5 = 470 rows fill ten pages and put five
    // rows on the eleventh, which also tries a page number of two digits. With 42 + 94 = 136 rows
    // the third page is exactly full, and no fourth page may follow.
    struct Przypadek {
        const char* nazwa;
        int wiersze;
        int strony;
        int wierszeOstatniej;
    };
    // The first page: heading 6 lines, headers 2, then 42 rows; the others 3 and 47 rows.
    const Przypadek przypadki[] = {
        {"no rows: the heading and headers", 0, 1, 0},
        {"a first page exactly full", 42, 1, 42},
        {"one row over", 43, 2, 1},
        {"more than nine pages", 42 + 47 * 9 + 5, 11, 5},
        {"the last page exactly full", 42 + 47 * 2, 3, 47},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Raport raport;
        raport.teraz = Teraz;
        raport.tabela = tabela;
        raport.czescNaglowkowa = NaglowekWydruku(Teraz);
        raport.czescNaglowkowa.tekst += QStringLiteral("   Uprawnienia do\r\n");
        // Text and count are separate fields, so a line appended to the heading has to be counted
        // by hand. Without this the first page would take one row too many.
        ++raport.czescNaglowkowa.linii;
        // Each row carries the word "Osoba" once, so counting that word later counts rows.
        for (int i = 1; i <= p.wiersze; ++i)
            raport.wiersze.push_back({QStringLiteral("0012"), {qlonglong(i), QStringLiteral("Osoba %1").arg(i)}});

        const QStringList strony = StronyRaportu(raport);

        ASSERT_EQ(strony.size(), p.strony);
        EXPECT_TRUE(strony[0].startsWith(raport.czescNaglowkowa.tekst + CRLF + QStringLiteral("   ") + tabela));
        // The loop starts at the second page because the first opens with the report heading and
        // bears no number. Index 1 is page 2.
        for (int s = 1; s < strony.size(); ++s)
            EXPECT_TRUE(strony[s].startsWith(CRLF + CRLF + QStringLiteral("\t\t") + DataICzas +
                                             QStringLiteral("\t\tStrona %1").arg(s + 1) + CRLF +
                                             QStringLiteral("   ") + tabela));
        EXPECT_EQ(strony.last().count(QStringLiteral("Osoba ")), p.wierszeOstatniej);
        // Counting over all pages together shows that no row is lost or printed twice where a page
        // ends.
        EXPECT_EQ(strony.join(QString()).count(QStringLiteral("Osoba ")), p.wiersze);
    }
}

TEST(StronyRaportuTest, AnExportIsOneTextOfFileLines)
{
    Raport raport;
    raport.formatCsv = true;
    // The headers are built for the form with the device number in front, in step with formatCsv
    // above.
    raport.tabela = TekstTabeliEksport(Podpisy(), true);
    raport.czescNaglowkowa = {QStringLiteral("naglowek\r\n"), 1};
    // 120 rows would need three printed pages (42 + 47 + 31), enough to show that an export is not
    // cut.
    for (int i = 1; i <= 120; ++i)
        raport.wiersze.push_back({QStringLiteral("0012"), {qlonglong(i)}});

    const QString tekst = TekstEksportuRaportu(raport);

    EXPECT_TRUE(tekst.startsWith(QStringLiteral("naglowek\r\n\r\n       Numer;ID;")));
    // The last two rows follow each other directly, and nothing is added after the final one.
    EXPECT_TRUE(tekst.endsWith(QStringLiteral("\r\n0012;119;\r\n0012;120;\r\n")));
    EXPECT_FALSE(tekst.contains(QStringLiteral("Strona")));
}

}  // namespace
