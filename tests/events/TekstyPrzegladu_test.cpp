// The texts of the event review's printout and export compared as text: the
// page breaks (page 1 exactly full, one row more, filter lines shortening
// page 1, the 50-page limit), the fields and their cuts, the page headers,
// the filter lines, and the export's head with its CR and CR LF.

#include "events/TekstyPrzegladu.h"

#include "link/TekstyWydrukow.h"
#include "state/ProgramState.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

const QDateTime Teraz(QDate(2024, 5, 6), QTime(10, 14, 28));

// The header titles a search sets (the blanks around them included).
const QStringList Tytuly = {QStringLiteral("  Data  "),      QStringLiteral("   Czas   "),
                            QStringLiteral(" Nr "),          QStringLiteral(" Typ "),
                            QStringLiteral("          Nazwa urządzenia         "),
                            QStringLiteral("                   Nazwisko,Imię                 "),
                            QStringLiteral("           Firma           "), QStringLiteral("  St  "),
                            QStringLiteral(" U "),           QStringLiteral("       Opis        ")};

const TytulPrzegladu Tytul{QStringLiteral("zdarzenia.mdb"), QStringLiteral("zdarzenia.mdb  06.05.2024 09:00"),
                           QStringLiteral("Ilość rekordów = "), QStringLiteral("3000")};

QStringList Komorki(int n)
{
    return {QStringLiteral("2024-05-06"), QStringLiteral("10:14:28"), QStringLiteral("0012"), QStringLiteral("KAV"),
            QStringLiteral("Magazyn"),    QStringLiteral("Osoba %1").arg(n), QStringLiteral("Firma"),
            QStringLiteral("17"),         QStringLiteral(" X "),              QStringLiteral("Zdarzenie %1").arg(n)};
}

class TekstyPrzegladuTest : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    // The pages of `wierszy` events under page 1 with `filtr`.
    static QStringList Strony(int wierszy, const std::optional<QStringList>& filtr = std::nullopt,
                              int* odrzucony = nullptr)
    {
        const QString naglowek = NaglowekTabeliZdarzen(Tytuly);
        StronyZdarzen strony(PierwszaStronaZdarzen(Teraz, Tytul, filtr, naglowek), naglowek);
        for (int i = 1; i <= wierszy; ++i) {
            if (!strony.Dodaj(LiniaWydrukuZdarzenia(Komorki(i)), Teraz)) {
                if (odrzucony)
                    *odrzucony = i;
                break;
            }
        }
        return strony.Zakoncz();
    }

    static int Zdarzen(const QString& strona) { return int(strona.count(QStringLiteral("| Osoba "))); }
};

// Page 1 holds 57 events less one per filter line, later pages 60; a page
// that holds no event is not kept; page 50 full ends the printout, also
// when it is full at the very last row.
TEST_F(TekstyPrzegladuTest, PagesBreakWhereTheLinesCountSays)
{
    const struct {
        const char* nazwa;
        int wierszy;
        int filtrLinii;
        QList<int> zdarzenNaStronach;
    } przypadki[] = {
        {"page 1 exactly full", 57, 0, {57}},
        {"one row more", 58, 0, {57, 1}},
        {"two pages exactly full", 117, 0, {57, 60}},
        {"four filter lines", 54, 4, {53, 1}},
        {"one filter line", 56, 1, {56}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::optional<QStringList> filtr;
        if (p.filtrLinii > 0)
            filtr = QStringList(p.filtrLinii, QStringLiteral("opcja"));
        const QStringList strony = Strony(p.wierszy, filtr);
        QList<int> zdarzen;
        for (const QString& s : strony)
            zdarzen << Zdarzen(s);
        EXPECT_EQ(zdarzen, p.zdarzenNaStronach);
    }
}

TEST_F(TekstyPrzegladuTest, FiftyPagesAtMost)
{
    for (const int wierszy : {2997, 2998, 5000}) {
        SCOPED_TRACE(wierszy);
        int odrzucony = 0;
        const QStringList strony = Strony(wierszy, std::nullopt, &odrzucony);
        ASSERT_EQ(strony.size(), 50);
        EXPECT_EQ(Zdarzen(strony.first()), 57);
        EXPECT_EQ(Zdarzen(strony.last()), 60);
        EXPECT_TRUE(strony.last().contains(QStringLiteral("| Osoba 2997 ")));
        // Completing page 50 ends it: the row that did it is the last taken.
        EXPECT_EQ(odrzucony, wierszy == 2997 ? 2997 : 2997);
    }
}

// Two empty lines, the page header with two tabs before "Strona " on every
// page; page 1 then the title, later pages the column titles at once.
TEST_F(TekstyPrzegladuTest, PageHeadersAndTitle)
{
    const QStringList strony = Strony(200, QStringList{QStringLiteral("Opcje: "), QStringLiteral("rodzaj")});
    ASSERT_EQ(strony.size(), 4);
    const QString naglowek = QStringLiteral("\t\t") + DataICzas(Teraz, QStringLiteral("\t")) + QStringLiteral("\t\tStrona ");
    for (int s = 0; s < strony.size(); ++s) {
        SCOPED_TRACE(s + 1);
        EXPECT_TRUE(strony[s].startsWith(QStringLiteral("\r\n\r\n") + naglowek + QString::number(s + 1)));
        EXPECT_EQ(strony[s].count(QStringLiteral("\t\tStrona ")), 1);
    }
    EXPECT_TRUE(strony[0].contains(QStringLiteral("1\r\n\t\tWydruk zdarzeń z bazy zdarzenia.mdb  06.05.2024 09:00  "
                                                  "Ilość rekordów =   3000\r\n\t\tOpcje: \r\n\t\t\trodzaj\r\n\r\n\t")));
    EXPECT_TRUE(strony[1].contains(QStringLiteral("Strona 2\r\n\t     Data ")));
}

// Each field has its width; a title starts at its position; a longer text is
// cut; the time keeps hours and minutes; the note mark is never printed.
TEST_F(TekstyPrzegladuTest, FieldsAndCuts)
{
    QStringList komorki = Komorki(1);
    komorki[5] = QStringLiteral("Konstantynopolitańczykiewicz Bartłomiej");
    komorki[9] = QString(80, u'o') + QStringLiteral("KONIEC");
    EXPECT_EQ(LiniaWydrukuZdarzenia(komorki),
              QStringLiteral("\t2024-05-06 | 10:14 | 0012 | KAV  | Magazyn         | Konstantynopolitańczykiew |"
                             " Firma           | 17  | ")
                  + QString(72, u'o') + QStringLiteral("|\r\n"));
    EXPECT_EQ(NaglowekTabeliZdarzen(Tytuly),
              QStringLiteral("\r\n\t     Data  |    Cz |  Nr  |  Typ |           Nazwa |                      Nazw |"
                             "            Firm |   S |        Opis")
                  + QString(61, u' ') + QStringLiteral("|\r\n"));
}

TEST_F(TekstyPrzegladuTest, FilterLines)
{
    FiltrPrzegladu f;
    EXPECT_EQ(LinieFiltru(f, QStringLiteral("yyyy-MM-dd")), QStringList{QStringLiteral("Opcje: ")});
    f.rodziny = {QStringLiteral("TROM"), QStringLiteral("PRG")};
    f.doDnia = QDate(2024, 5, 6);
    f.opcje = {{QStringLiteral("Urządzenie"), QStringLiteral("0012 Magazyn")}};
    EXPECT_EQ(LinieFiltru(f, QStringLiteral("dd-MM-yyyy")),
              (QStringList{QStringLiteral("Opcje: "), QStringLiteral("rodzaj zdarzeń - TROM"),
                           QStringLiteral("rodzaj zdarzeń - PRG"), QStringLiteral("za okres -    06-05-2024"),
                           QStringLiteral("Urządzenie - 0012 Magazyn")}));
}

// The title lines end with CR, the separators, the column titles and the
// events with CR LF; no filter block without conditions.
TEST_F(TekstyPrzegladuTest, ExportHead)
{
    const QString tytul = DataICzas(Teraz, QStringLiteral("   ")) + QStringLiteral("\r")
                          + QStringLiteral("Zdarzenia z bazy:  zdarzenia.mdb\r")
                          + QStringLiteral("Data modyfikacji: 06.05.2024 09:00\r")
                          + QStringLiteral("Ilość rekordów =   3000\r\r\n");
    const QString tabela = QStringLiteral("  Data    ;    Cz;  Nr ;  Typ;           Nazwa urzą;                      "
                                          "Nazwisko,;            Firma    ;   S;        Opis                   ; \r\n");
    EXPECT_EQ(PoczatekEksportuZdarzen(Teraz, Tytul, std::nullopt, Tytuly), tytul + QStringLiteral("\r\n") + tabela);
    EXPECT_EQ(PoczatekEksportuZdarzen(Teraz, Tytul, QStringList{QStringLiteral("Opcje: "), QStringLiteral("a - b")},
                                      Tytuly),
              tytul + QStringLiteral("Opcje: \ra - b\r\r\n") + tabela);
}

// The file's date and time follow its name and two blanks in any date
// format, not only one of 17 characters.
TEST_F(TekstyPrzegladuTest, TheModificationDateIsWhatFollowsTheName)
{
    for (const char* data : {"24-05-06 09:00:00", "06.05.2024 09:00", "5/6/24 9:00 AM", ""}) {
        SCOPED_TRACE(data);
        const TytulPrzegladu t{QStringLiteral("kopia 2.mdb"), QStringLiteral("kopia 2.mdb  ") + QString::fromUtf8(data),
                               QStringLiteral("Ilość rekordów = "), QStringLiteral("0")};
        EXPECT_TRUE(PoczatekEksportuZdarzen(Teraz, t, std::nullopt, Tytuly)
                        .contains(QStringLiteral("\rData modyfikacji: ") + QString::fromUtf8(data) + u'\r'));
    }
}

}  // namespace
