// The fields of an import line: parted by the separator, a field between
// double quotes read with its separators and doubled quotes, the rest of
// the line, and every field an export quotes read back as it was.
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

TEST(PolaLiniiImportu, FieldsAnExportQuotesReadBackAsTheyWere)
{
    const QStringList pola = {"00012", "Kowalski; Jan", "O\"Brien", "\"Nowak\"", ";", "\"", "", " a ; \"b\" ",
                              "zwykły tekst", "\"niezamknięty"};
    for (const QChar separator : {u';', u',', u'\t', u' ', u'a'}) {
        SCOPED_TRACE(QString(separator).toStdString());
        QStringList zapisane;
        for (const QString& pole : pola)
            zapisane << PoleWCudzyslowie(pole, separator);
        const PolaLiniiImportu wynik =
            PodzielLinieImportu(zapisane.join(separator), separator, int(pola.size()) - 1);
        EXPECT_EQ(wynik.pola + QStringList{wynik.reszta}, pola);
    }
    EXPECT_EQ(PoleWCudzyslowie(QStringLiteral("Kowalski Jan"), u';'), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(PoleWCudzyslowie(QStringLiteral("a;\"b\""), u';'), QStringLiteral("\"a;\"\"b\"\"\""));
}

}  // namespace
