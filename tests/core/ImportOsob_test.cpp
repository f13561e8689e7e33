// The reading side of the CSV import of persons: a line read into a person
// (the ID, the fields cut to their columns, the dates, the rest of the line
// as the last description, quoted fields), the lines that are skipped and
// those that stop the run, the file's first 1000 lines, and the person lines
// of the export read back with their fields in place.
#include "core/ImportOsob.h"

#include "core/TekstyListyOsob.h"
#include "files/AnsiText.h"
#include "state/ProgramState.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// One line given to the import with what should come of it. The members after the text have
// defaults, so a row that needs no other separator, date format or result can leave them out.
struct Linia {
    const char* opis;
    QString linia;
    QChar separator = u';';
    QString formatDlugi = QStringLiteral("yyyy-MM-dd");
    enum Wynik { Osoba, Pominieta, Blad } wynik = Osoba;
    OsobaZImportu osoba{};
};

// Lets the test framework print a failed case by its description instead of by its bytes.
std::ostream& operator<<(std::ostream& os, const Linia& l)
{
    return os << l.opis;
}

// Leaves the dates and descriptions empty; ZDatami and ZOpisami each take the person by value and
// fill in one group, so the calls can be nested.
OsobaZImportu Oczekiwana(long id, const QString& nazwisko, const QString& dzial = {})
{
    OsobaZImportu o;
    o.IdOsoby = id;
    o.NazwiskoImie = nazwisko;
    o.Nazwadzialu = dzial;
    return o;
}

OsobaZImportu ZDatami(OsobaZImportu o, std::optional<QDate> od, std::optional<QDate> doDnia)
{
    o.OdKiedy = od;
    o.DoKiedy = doDnia;
    return o;
}

OsobaZImportu ZOpisami(OsobaZImportu o, const QStringList& opisy)
{
    // value() gives an empty string past the end of the list, so a short list leaves the later
    // descriptions empty.
    o.Funkcja = opisy.value(0);
    o.Opis3 = opisy.value(1);
    o.Opis4 = opisy.value(2);
    o.Opis5 = opisy.value(3);
    o.Opis6 = opisy.value(4);
    o.Opis7 = opisy.value(5);
    return o;
}

class LiniaImportu : public ::testing::TestWithParam<Linia> {
protected:
    // The program state is global; it is reset on both sides so that neither an earlier test nor
    // this one leaks into another.
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
};

TEST_P(LiniaImportu, GivesThePersonOrSkipsOrFails)
{
    const Linia& l = GetParam();
    const LiniaImportuOsoby wynik = CzytajLinieImportuOsoby(l.linia, l.separator, l.formatDlugi);
    // The result has three outcomes in two optionals: a person, an error, or neither, which means
    // the line is skipped.
    EXPECT_EQ(wynik.blad.has_value(), l.wynik == Linia::Blad);
    // Stops here on a mismatch, so the fields are compared just when a person is both expected and
    // given.
    ASSERT_EQ(wynik.osoba.has_value(), l.wynik == Linia::Osoba);
    if (wynik.osoba) {
        EXPECT_EQ(wynik.osoba->IdOsoby, l.osoba.IdOsoby);
        EXPECT_EQ(wynik.osoba->NazwiskoImie, l.osoba.NazwiskoImie);
        EXPECT_EQ(wynik.osoba->Nazwadzialu, l.osoba.Nazwadzialu);
        EXPECT_EQ(wynik.osoba->OdKiedy, l.osoba.OdKiedy);
        EXPECT_EQ(wynik.osoba->DoKiedy, l.osoba.DoKiedy);
        EXPECT_EQ(wynik.osoba->Funkcja, l.osoba.Funkcja);
        EXPECT_EQ(wynik.osoba->Opis3, l.osoba.Opis3);
        EXPECT_EQ(wynik.osoba->Opis6, l.osoba.Opis6);
        EXPECT_EQ(wynik.osoba->Opis7, l.osoba.Opis7);
    }
}

// Fifty characters, longer than the columns tried with it: the name is cut to 40 and the
// descriptions to 30.
const QString Dlugie = QStringLiteral("ABCDEFGHIJ").repeated(5);

// A person line needs ten separators outside quotes; nine, or nine more hidden in a quoted field,
// are an error. The ID is judged before that count: "ID;Nazwisko" is skipped though it has one
// separator, while a line with none is an error. " 3x" reads as 3, and 99999999999 is an error,
// not a skip. Double quotes in the department become apostrophes before the cut to 20 characters,
// but stay in names and descriptions. A date that can't be read, such as 2024-13-01, is left
// empty. Tests are named by index because the descriptions contain blanks and commas.
INSTANTIATE_TEST_SUITE_P(
    Linie, LiniaImportu,
    ::testing::Values(
        Linia{"a full line", "0012;Nowak Jan;Kadry;2024-01-01;2024-12-31;Kierownik;o3;o4;o5;o6;o7", u';',
              "yyyy-MM-dd", Linia::Osoba,
              ZOpisami(ZDatami(Oczekiwana(12, "Nowak Jan", "Kadry"), QDate(2024, 1, 1), QDate(2024, 12, 31)),
                       {"Kierownik", "o3", "o4", "o5", "o6", "o7"})},
        Linia{"ten separators, nothing after the tenth", "7;;;;;;;;;;", u';', "yyyy-MM-dd", Linia::Osoba,
              Oczekiwana(7, {})},
        Linia{"the rest of the line is the last description", "7;N;D;;;F;3;4;5;6;a;b;c", u';', "yyyy-MM-dd",
              Linia::Osoba, ZOpisami(Oczekiwana(7, "N", "D"), {"F", "3", "4", "5", "6", "a;b;c"})},
        Linia{"fields cut to their columns, blanks kept",
              " 3x;" + Dlugie + "; Dział \"Zaopatrzenia\" B;;;" + Dlugie + ";;;;;" + Dlugie, u';', "yyyy-MM-dd",
              Linia::Osoba,
              ZOpisami(Oczekiwana(3, Dlugie.left(40), " Dział 'Zaopatrzenia"), {Dlugie.left(30), {}, {}, {}, {},
                                                                             Dlugie.left(30)})},
        Linia{"dates in the long format and not dates", "8;N;D;15.07.2024;2024-13-01;;;;;;", u';', "dd.MM.yyyy",
              Linia::Osoba, ZDatami(Oczekiwana(8, "N", "D"), QDate(2024, 7, 15), std::nullopt)},
        Linia{"both date forms, blanks around", "8;N;D; 2024-07-15 ;31.12.2025 ;;;;;;", u';', "dd.MM.yyyy",
              Linia::Osoba, ZDatami(Oczekiwana(8, "N", "D"), QDate(2024, 7, 15), QDate(2025, 12, 31))},
        Linia{"another separator", "9 N D        ", u' ', "yyyy-MM-dd", Linia::Osoba, Oczekiwana(9, "N", "D")},
        Linia{"quoted fields hold separators", "12;\"Kowalski; Jan\";Kadry;;;\"F;1\";;;;;x", u';', "yyyy-MM-dd",
              Linia::Osoba, ZOpisami(Oczekiwana(12, "Kowalski; Jan", "Kadry"), {"F;1", "", "", "", "", "x"})},
        Linia{"quoted fields hold doubled quotes", "12;\"O\"\"Brien\";\"Dział \"\"A\"\"\";;;;;;;;\"a;\"\"b\"\"\"",
              u';', "yyyy-MM-dd", Linia::Osoba,
              ZOpisami(Oczekiwana(12, "O\"Brien", "Dział 'A'"), {"", "", "", "", "", "a;\"b\""})},
        Linia{"a quoted separator ends no field", "12;\"N;;;;;;;;;\"", u';', "yyyy-MM-dd", Linia::Blad},
        Linia{"a header line", "ID;Nazwisko;Firma;Od;Do;Funkcja;3;4;5;6;7", u';', "yyyy-MM-dd", Linia::Pominieta},
        Linia{"a header with one separator", "ID;Nazwisko", u';', "yyyy-MM-dd", Linia::Pominieta},
        Linia{"an ID of 0 or less", "-4;N;D;;;;;;;;", u';', "yyyy-MM-dd", Linia::Pominieta},
        Linia{"an empty line", "", u';', "yyyy-MM-dd", Linia::Blad},
        Linia{"no separator", "12 Nowak", u';', "yyyy-MM-dd", Linia::Blad},
        Linia{"nine separators", "12;N;D;;;;;;;", u';', "yyyy-MM-dd", Linia::Blad},
        Linia{"an ID out of range", "99999999999;N;D;;;;;;;;", u';', "yyyy-MM-dd", Linia::Blad}),
    [](const auto& info) { return std::to_string(info.index); });

// The first 1000 lines of the file as it has them, line ends kept (a quoted
// field may hold one), and whether more followed.
TEST(PlikImportu, HoldsTheFirst1000LinesAndSaysWhetherMoreFollowed)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("osoby.csv"));
    struct Przypadek {
        int linii;
        const char* koniec;  // after the numbered lines
        bool obciety;
    };
    // Tries the limit from both sides: exactly 1000 lines aren't cut, 1001 are, and 999 plus one
    // without a line end make 1000. An empty line after the thousandth counts as more, so it sets
    // obciety too. The last case has a line break inside quotes, which must come through in the
    // text unchanged.
    for (const Przypadek& p : {Przypadek{1000, "", false}, Przypadek{1001, "", true}, Przypadek{0, "", false},
                               Przypadek{999, "ostatnia bez końca", false}, Przypadek{1000, "\r\n", true},
                               Przypadek{3, "\"Nowak\nJan\";x\r", false}}) {
        SCOPED_TRACE(p.linii);
        QString tekst;
        // The Ł lies outside ASCII, so the text comes back equal just if reading and writing use
        // the same encoding.
        for (int i = 1; i <= p.linii; ++i)
            tekst += QStringLiteral("%1;Ł\r\n").arg(i);
        tekst += QString::fromUtf8(p.koniec);
        ASSERT_TRUE(platform::files::writeAnsiFile(plik, tekst));
        const std::optional<PlikImportuOsob> dane = CzytajPlikImportuOsob(plik);
        ASSERT_TRUE(dane);
        const qsizetype poTysiacu = tekst.indexOf(QStringLiteral("1000;Ł\r\n"));
        EXPECT_EQ(dane->tekst, poTysiacu < 0 ? tekst : tekst.left(poTysiacu + 8));
        // Lines are counted as splitLines sees them, so a break inside quotes starts a new one
        // here, and the count stops at 1000.
        EXPECT_EQ(dane->linii, std::min(1000, int(platform::files::splitLines(tekst).size())));
        EXPECT_EQ(dane->obciety, p.obciety);
    }
    // A file that isn't there gives an empty result, which sets it apart from an empty file: that
    // one gives a result with 0 lines.
    EXPECT_FALSE(CzytajPlikImportuOsob(katalog.filePath(QStringLiteral("brak.csv"))));
}

// A person line of the export read by the import: names holding ";" and
// double quotes come back as they were, and no later field moves (the
// import's third field is the export's "Od daty", never a piece of a name).
TEST(EksportDoImportu, PersonLinesReadBackWithTheirFieldsInPlace)
{
    resetProgramState();
    // Separators and quotes in different places: inside the name, around all of it, and both
    // together; "Lis" is the plain case.
    const QString nazwiska[] = {"Kowalski; Jan", "O\"Brien \"Bob\"", "\"Nowak\"", "Zieliński;\"Ola\"; Anna", "Lis"};
    long id = 1;
    for (const QString& nazwisko : nazwiska) {
        SCOPED_TRACE(nazwisko.toStdString());
        OsobaWykazu osoba;
        osoba.IdOsoby = qlonglong(id);
        osoba.NazwiskoImie = nazwisko;
        osoba.OdKiedy = QDate(2024, 1, 2);
        // The department holds a separator and quotes as well, to show that it doesn't shift the
        // fields around it either.
        osoba.Nazwadzialu = QStringLiteral("Kadry; \"Płace\"");
        const QString pola = PolaEksportuOsoby(osoba);
        // The line is joined from the person's fields and the device part, here for a person with
        // no devices.
        const QString linia = pola + TekstUrzadzenOsoby({}, pola);

        // The last two characters are dropped first; the lines read in the tests above carry no
        // line end either.
        const LiniaImportuOsoby wynik =
            CzytajLinieImportuOsoby(linia.chopped(2), u';', QStringLiteral("yyyy-MM-dd"));
        ASSERT_TRUE(wynik.osoba);
        EXPECT_EQ(wynik.osoba->IdOsoby, id);
        // The export pads the name with blanks to 30 characters and the import keeps them.
        EXPECT_EQ(wynik.osoba->NazwiskoImie, nazwisko.leftJustified(30));
        EXPECT_EQ(wynik.osoba->Nazwadzialu, QStringLiteral("2024-01-02"));
        // The export's department lands in the import's eighth field, Opis4, with a leading blank
        // and padded to 22 characters. It keeps its double quotes there, which the import's own
        // department field would turn into apostrophes.
        EXPECT_EQ(wynik.osoba->Opis4, QStringLiteral(" Kadry; \"Płace\"").leftJustified(22));
        ++id;
    }
    resetProgramState();
}

}  // namespace
