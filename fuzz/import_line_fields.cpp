// The lines and fields of an import text file (LinieImportu,
// PodzielLinieImportu), which the CSV import of persons and the import
// window's csv and txt files read, and the exports' quoting of a field
// (PoleWCudzyslowie). The input's first byte is the separator; the rest is
// read as a line and as a file, and also as the lines (parted by the byte
// 0x02) of fields (parted by 0x01) that an export writes out.
//
// Properties:
// - a line gives at most the fields asked for; when it gives fewer, asking
//   for more gives no more, and asking for more never changes the fields
//   given before;
// - a line without a double quote gives the fields between its separators;
// - a file's lines follow one another: each begins on the file line after
//   the last of the one before, holds one line end fewer than the file
//   lines it takes, and together they take every file line; without a
//   double quote they are the file's lines;
// - fields written as the exports write them (each through
//   PoleWCudzyslowie, joined by the separator, each line ended by CR LF),
//   line breaks in them included, read back as they were, for every
//   separator but the double quote (which quotes nothing) and a line end.

#include "core/PolaLiniiImportu.h"
#include "files/AnsiText.h"
#include "support/FuzzSupport.h"

namespace {

void SprawdzLinie(const QString& linia, QChar separator)
{
    PolaLiniiImportu poprzednie;
    for (const int ile : {0, 1, 2, 3, 10, 11, 64}) {
        const PolaLiniiImportu wynik = PodzielLinieImportu(linia, separator, ile);
        kavfuzz::require(wynik.pola.size() <= ile, "at most the fields asked for", linia);
        kavfuzz::require(wynik.pola.mid(0, poprzednie.pola.size()) == poprzednie.pola,
                         "asking for more keeps the fields before", linia);
        poprzednie = wynik;
    }
    const PolaLiniiImportu krotko = PodzielLinieImportu(linia, separator, 3);
    if (krotko.pola.size() < 3) {
        const PolaLiniiImportu dluzej = PodzielLinieImportu(linia, separator, 64);
        kavfuzz::require(dluzej.pola == krotko.pola && dluzej.reszta == krotko.reszta,
                         "a line with fewer fields gives no more", linia);
    }
    if (!linia.contains(u'"')) {
        const QStringList proste = linia.split(separator);
        const PolaLiniiImportu wszystkie = PodzielLinieImportu(linia, separator, int(proste.size()) - 1);
        kavfuzz::require(wszystkie.pola + QStringList{wszystkie.reszta} == proste,
                         "without quotes the fields are those between the separators", linia);
    }
}

void SprawdzPlik(const QString& tekst, QChar separator)
{
    const QList<LiniaImportu> linie = LinieImportu(tekst, separator);
    int nastepna = 1;
    for (const LiniaImportu& linia : linie) {
        kavfuzz::require(linia.numer == nastepna && linia.linii >= 1, "lines follow one another", tekst);
        kavfuzz::require(platform::files::splitLines(linia.tekst + u'x').size() == linia.linii,
                         "a line holds one line end fewer than the file lines it takes", linia.tekst);
        nastepna = linia.numer + linia.linii;
    }
    kavfuzz::require(nastepna - 1 == platform::files::splitLines(tekst).size(), "the lines take every file line", tekst);
    if (!tekst.contains(u'"')) {
        QStringList teksty;
        for (const LiniaImportu& linia : linie)
            teksty << linia.tekst;
        kavfuzz::require(teksty == platform::files::splitLines(tekst), "without quotes the lines are the file's", tekst);
    }
}

void SprawdzZapisane(const QList<QStringList>& wiersze, QChar separator)
{
    if (separator == u'"' || separator == u'\r' || separator == u'\n')
        return;
    QString plik;
    for (const QStringList& pola : wiersze) {
        QStringList zapisane;
        for (const QString& pole : pola)
            zapisane << PoleWCudzyslowie(pole, separator);
        plik += zapisane.join(separator) + QStringLiteral("\r\n");
    }
    const QList<LiniaImportu> linie = LinieImportu(plik, separator);
    kavfuzz::require(linie.size() == wiersze.size(), "every line an export writes is read as one", plik);
    for (qsizetype w = 0; w < wiersze.size() && w < linie.size(); ++w) {
        const QStringList& pola = wiersze[w];
        const PolaLiniiImportu wynik = PodzielLinieImportu(linie[w].tekst, separator, int(pola.size()) - 1);
        kavfuzz::require(wynik.pola + QStringList{wynik.reszta} == pola, "fields an export writes read back as they were",
                         linie[w].tekst);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QChar separator = QChar::fromLatin1(char(data[0]));
    const QString tekst = kavfuzz::textOf(data + 1, size - 1);
    SprawdzLinie(tekst, separator);
    SprawdzPlik(tekst, separator);
    QList<QStringList> wiersze;
    for (const QString& wiersz : tekst.split(QChar(2)))
        wiersze << wiersz.split(QChar(1));
    SprawdzZapisane(wiersze, separator);
    return 0;
}
