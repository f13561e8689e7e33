// The lines and fields of an import file: lines parted at the line ends
// but for those inside a quoted field, fields parted by the separator, a
// field between double quotes read with its separators, line breaks and
// doubled quotes, the rest of the line, and every field an export quotes
// read back as it was.
#include "core/PolaLiniiImportu.h"

#include <gtest/gtest.h>

namespace {

TEST(PolaLiniiImportu, QuotedFieldsKeepTheirSeparatorsAndQuotes)
{
    struct Przypadek {
        const char* linia;
        int ile;
        QStringList pola;
        QString reszta;
        QChar separator = u';';
    };
    const Przypadek przypadki[] = {
        {"a;b;c", 2, {"a", "b"}, "c"},
        {"\"Kowalski; Jan\";b;c", 2, {"Kowalski; Jan", "b"}, "c"},
        {"\"O\"\"Brien \"\"Bob\"\"\";x", 1, {"O\"Brien \"Bob\""}, "x"},
        {"\"\";x", 1, {""}, "x"},
        {"\"abc\"def;x", 1, {"abcdef"}, "x"},                  // after the closing quote: kept
        {"ab\"c;d", 1, {"ab\"c"}, "d"},                        // a quote inside a field is a character
        {"\"abc;d", 1, {"\"abc"}, "d"},                        // never closed: as it stands
        {"x;\"a;b\";c", 1, {"x"}, "a;b;c"},                    // the rest: its quotes read, separators kept
        {"x;\"a;b", 1, {"x"}, "\"a;b"},
        {"a;b", 5, {"a"}, "b"},                                // fewer separators: fewer fields
        {"\"a;b\"", 1, {}, "a;b"},                             // a quoted separator ends nothing
        {"", 3, {}, ""},
        {"a;b", 0, {}, "a;b"},
        {"\"a\"b\"c", 2, {"", "a"}, "b\"c", u'"'},          // a quote as the separator quotes nothing
        {"\"a b\" c", 1, {"a b"}, "c", u' '},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.linia);
        const PolaLiniiImportu wynik = PodzielLinieImportu(QString::fromUtf8(p.linia), p.separator, p.ile);
        EXPECT_EQ(wynik.pola, p.pola);
        EXPECT_EQ(wynik.reszta, p.reszta);
    }
}

// A file's lines: its line ends part them, but for those of a quoted field
// that closes before a separator, a line end or the end; each line says the
// file line it begins on and how many it takes.
TEST(PolaLiniiImportu, QuotedLineBreaksStayInTheirLine)
{
    struct Linia {
        QString tekst;
        int numer;
        int linii = 1;
    };
    struct Przypadek {
        const char* opis;
        const char* tekst;
        QList<Linia> linie;
        QChar separator = u';';
    };
    const Przypadek przypadki[] = {
        {"plain lines", "a;b\r\nc\nd\re", {{"a;b", 1}, {"c", 2}, {"d", 3}, {"e", 4}}},
        {"a line end at the end opens no line", "a\r\n\r\n", {{"a", 1}, {"", 2}}},
        {"a quoted CR LF, then a line", "1;\"Nowak\r\nJan\";x\r\n2;y", {{"1;\"Nowak\r\nJan\";x", 1, 2}, {"2;y", 3}}},
        {"LF and CR, across three lines", "\"a\nb\rc\"\r\nd", {{"\"a\nb\rc\"", 1, 3}, {"d", 4}}},
        {"closed at the end of the text", "x;\"a\r\nb\"", {{"x;\"a\r\nb\"", 1, 2}}},
        {"doubled quotes inside", "\"O\"\"B\r\n\"\"x\";y", {{"\"O\"\"B\r\n\"\"x\";y", 1, 2}}},
        {"separators on its own line end nothing", "\"a;\";\"b\r\nc\"", {{"\"a;\";\"b\r\nc\"", 1, 2}}},
        {"never closed: a character", "\"a;b\r\nc;d", {{"\"a;b", 1}, {"c;d", 2}}},
        {"closed before other text: a character", "\"a\r\nb\"c;d\r\ne", {{"\"a", 1}, {"b\"c;d", 2}, {"e", 3}}},
        {"a quote inside a field opens nothing", "a\"b\r\nc\";d", {{"a\"b", 1}, {"c\";d", 2}}},
        {"a quote after text closed on its line", "\"a\"x\r\n\";y", {{"\"a\"x", 1}, {"\";y", 2}}},
        {"a quote as the separator quotes nothing", "\"a\r\nb\"", {{"\"a", 1}, {"b\"", 2}}, u'"'},
        {"another separator", "1\t\"a\r\nb\"\t2", {{"1\t\"a\r\nb\"\t2", 1, 2}}, u'\t'},
        {"empty", "", {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QList<LiniaImportu> linie = LinieImportu(QString::fromUtf8(p.tekst), p.separator);
        ASSERT_EQ(linie.size(), p.linie.size());
        for (qsizetype i = 0; i < linie.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(linie[i].tekst, p.linie[i].tekst);
            EXPECT_EQ(linie[i].numer, p.linie[i].numer);
            EXPECT_EQ(linie[i].linii, p.linie[i].linii);
        }
    }
}

// Lines of fields as an export writes them, line breaks in the fields
// included, and then as an import reads them: the same fields.
TEST(PolaLiniiImportu, FieldsAnExportQuotesReadBackAsTheyWere)
{
    const QList<QStringList> wiersze = {
        {"00012", "Kowalski; Jan", "O\"Brien", "\"Nowak\"", ";", "\"", "", " a ; \"b\" ", "zwykły tekst",
         "\"niezamknięty"},
        {"00013", "Nowak\r\nJan", "Kierownik\nzmiany", "\r", "a\"\r\n\"b", "\r\n"},
        {"\nna początku", "ostatnie\r\n"},
    };
    for (const QChar separator : {u';', u',', u'\t', u' ', u'a'}) {
        SCOPED_TRACE(QString(separator).toStdString());
        QString plik;
        for (const QStringList& pola : wiersze) {
            QStringList zapisane;
            for (const QString& pole : pola)
                zapisane << PoleWCudzyslowie(pole, separator);
            plik += zapisane.join(separator) + QStringLiteral("\r\n");
        }
        const QList<LiniaImportu> linie = LinieImportu(plik, separator);
        ASSERT_EQ(linie.size(), wiersze.size());
        for (qsizetype w = 0; w < wiersze.size(); ++w) {
            const PolaLiniiImportu wynik = PodzielLinieImportu(linie[w].tekst, separator, int(wiersze[w].size()) - 1);
            EXPECT_EQ(wynik.pola + QStringList{wynik.reszta}, wiersze[w]);
        }
    }
    EXPECT_EQ(PoleWCudzyslowie(QStringLiteral("Kowalski Jan"), u';'), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(PoleWCudzyslowie(QStringLiteral("a;\"b\""), u';'), QStringLiteral("\"a;\"\"b\"\"\""));
    EXPECT_EQ(PoleWCudzyslowie(QStringLiteral("a\r\nb"), u';'), QStringLiteral("\"a\r\nb\""));
    EXPECT_EQ(PoleWCudzyslowie(QStringLiteral("a\nb"), u';'), QStringLiteral("\"a\nb\""));
}

}  // namespace
