// The fields of an import text line (PodzielLinieImportu), which the CSV
// import of persons and the import window's csv and txt files read, and
// the exports' quoting of a field (PoleWCudzyslowie). The input's first
// byte is the separator; the rest is read as a line, and also as fields
// parted by the byte 0x01 that an export writes out.
//
// Properties:
// - a line gives at most the fields asked for; when it gives fewer, asking
//   for more gives no more, and asking for more never changes the fields
//   given before;
// - a line without a double quote gives the fields between its separators;
// - fields written as the exports write them (each through
//   PoleWCudzyslowie, joined by the separator) read back as they were, for
//   every separator but the double quote (which quotes nothing).

#include "core/PolaLiniiImportu.h"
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

void SprawdzZapisane(const QStringList& pola, QChar separator)
{
    if (separator == u'"')
        return;
    QStringList zapisane;
    for (const QString& pole : pola)
        zapisane << PoleWCudzyslowie(pole, separator);
    const QString linia = zapisane.join(separator);
    const PolaLiniiImportu wynik = PodzielLinieImportu(linia, separator, int(pola.size()) - 1);
    kavfuzz::require(wynik.pola + QStringList{wynik.reszta} == pola, "fields an export writes read back as they were",
                     linia);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QChar separator = QChar::fromLatin1(char(data[0]));
    const QString tekst = kavfuzz::textOf(data + 1, size - 1);
    SprawdzLinie(tekst, separator);
    SprawdzZapisane(tekst.split(QChar(1)), separator);
    return 0;
}
