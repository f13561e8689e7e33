// The printed list's texts: the column header and a person's line line up
// (105 characters), fields are padded and cut, a description without text
// is blanks; the pages' headers.
#include "core/TekstyListyOsob.h"

#include "state/ProgramState.h"

#include <gtest/gtest.h>

namespace {

// Program state is global to the process, so it is reset both before and after each test: nothing
// left by an earlier test gets in, and nothing set here leaks out.
class TekstyListyOsob : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
};

// Only the two flags set to true print an X. The middle one of the three flag columns is left at
// its default, which is why the expected lines hold "|X| |X|".
OsobaWykazu Osoba(const QVariant& nazwisko, const QVariant& dzial, const QVariant& funkcja)
{
    OsobaWykazu o;
    o.IdOsoby = 42;
    o.NazwiskoImie = nazwisko;
    o.Nazwadzialu = dzial;
    o.Funkcja = funkcja;
    o.Aktywny = true;
    o.DostepDoProgramu = true;
    return o;
}

TEST_F(TekstyListyOsob, APersonsLineLinesUpWithTheHeader)
{
    // Ten column names go in, but "Od", "Do" and "Karta" do not appear in the printed header.
    const QString tabela = TekstTabeliWykazu(
        {"ID", "Nazwisko, Imię", "Od", "Do", "A", "M", "P", "Firma", "Opis 2", "Karta"});
    EXPECT_EQ(tabela, QStringLiteral("    |ID   | ") + QStringLiteral("Nazwisko, Imię").leftJustified(30)
                          + QStringLiteral("|A|M|P| ") + QStringLiteral("Firma").leftJustified(20) + QStringLiteral(" | ")
                          + QStringLiteral("Opis 2").leftJustified(30)
                          + QStringLiteral(" |"));
    // Widths add up as 12 for the margin and number, 30 for the name, 8 for the flags, 20, 3, 30
    // and 2 for the end: 105. Values are trimmed before padding, and a leading NUL blanks the
    // whole field even though "x" follows it.
    const struct {
        const char* opis;
        OsobaWykazu osoba;
        QString oczekiwany;
    } przypadki[] = {
        {"values", Osoba("  Nowak Jan  ", "Kadry", "Kierownik"),
         "    |00042| " + QStringLiteral("Nowak Jan").leftJustified(30) + "|X| |X| " + QStringLiteral("Kadry").leftJustified(20)
             + " | " + QStringLiteral("Kierownik").leftJustified(30) + " |\r\n"},
        {"cut at the fields' ends", Osoba(QString(35, u'N'), QString(25, u'D'), QString(40, u'F')),
         "    |00042| " + QString(30, u'N') + "|X| |X| " + QString(20, u'D') + " | " + QString(30, u'F') + " |\r\n"},
        {"Null, blank and NUL-led values are blanks", Osoba(QVariant(), "   ", QString(QChar(0)) + "x"),
         "    |00042| " + QString(30, u' ') + "|X| |X| " + QString(20, u' ') + " | " + QString(30, u' ') + " |\r\n"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QString linia = WierszWydrukuOsoby(p.osoba);
        EXPECT_EQ(linia, p.oczekiwany);
        // The extra 2 are the line's own CR LF; the header has none, as the page builder adds it.
        EXPECT_EQ(linia.size(), 105 + 2);
        EXPECT_EQ(tabela.size(), 105);
    }
}

TEST_F(TekstyListyOsob, PagesHoldTheirHeaderAnd43ThenEach44Lines)
{
    const QDateTime teraz(QDate(2024, 7, 10), QTime(9, 15));
    // 89 lines split as 43 + 44 + 2, so the last page is partly filled.
    const QStringList linie(89, QStringLiteral("L\r\n"));
    const QStringList strony = StronyWydrukuOsob(linie, QStringLiteral("TABELA"), teraz);
    // Fatal on mismatch, because the checks below index pages 0 to 2.
    ASSERT_EQ(strony.size(), 3);
    EXPECT_EQ(strony[0],
              QStringLiteral("\r\n\r\n\t\tLista osób w systemie.\tśroda, 10 lipca 2024\t09:15:00\tStrona 1\r\n\r\n"
                             "TABELA\r\n")
                  + linie.mid(0, 43).join(QString()));
    // Later pages start with one more line break than the first, and have two spaces instead of a
    // tab before the date.
    EXPECT_TRUE(strony[1].startsWith(QStringLiteral(
        "\r\n\r\n\r\n\t\tLista osób w systemie.  środa, 10 lipca 2024\t09:15:00\tStrona 2\r\n\r\nTABELA\r\nL\r\n")));
    EXPECT_EQ(strony[1].count(QStringLiteral("L\r\n")), 44);
    EXPECT_EQ(strony[2].count(QStringLiteral("L\r\n")), 2);
    // An empty list still gives one page.
    EXPECT_EQ(StronyWydrukuOsob({}, QStringLiteral("TABELA"), teraz).size(), 1);
}

}  // namespace
