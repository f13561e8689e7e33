// A line of the CSV import of persons (CzytajLinieImportuOsoby): the first
// byte of the input is the separator, the rest the line.
//
// Properties:
// - a line gives a person, is skipped, or fails with a reason, never two;
// - a person has an ID above 0 and its texts fit their columns (name 40,
//   department 20 without a double quote, the others 30); in a line
//   without double quotes fields 2 to 10 hold no separator;
// - the person written back as a line (ID, texts, dates as "yyyy-MM-dd"),
//   each field quoted as the exports quote one holding the separator or a
//   double quote, reads back alike, for every separator but the double
//   quote (which quotes nothing).

#include "core/ImportOsob.h"
#include "core/PolaLiniiImportu.h"
#include "support/FuzzSupport.h"

namespace {

const QString FormatDlugi = QStringLiteral("dd.MM.yyyy");

QString Dzien(const std::optional<QDate>& dzien)
{
    return dzien ? dzien->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

void SprawdzOsobe(const OsobaZImportu& o, QChar separator, bool cudzyslowy)
{
    kavfuzz::require(o.IdOsoby > 0, "an ID above 0", QString::number(o.IdOsoby));
    kavfuzz::require(o.NazwiskoImie.size() <= 40, "the name fits", o.NazwiskoImie);
    kavfuzz::require(o.Nazwadzialu.size() <= 20 && !o.Nazwadzialu.contains(u'"'), "the department fits, unquoted",
                     o.Nazwadzialu);
    for (const QString* pole : {&o.Funkcja, &o.Opis3, &o.Opis4, &o.Opis5, &o.Opis6, &o.Opis7})
        kavfuzz::require(pole->size() <= 30, "a description fits", *pole);
    if (cudzyslowy)
        return;  // a quoted field may hold the separator
    for (const QString* pole : {&o.NazwiskoImie, &o.Funkcja, &o.Opis3, &o.Opis4, &o.Opis5, &o.Opis6})
        kavfuzz::require(!pole->contains(separator), "a field holds no separator", *pole);
    // The department's double quotes became apostrophes, which may be the
    // separator.
    kavfuzz::require(separator == u'\'' || !o.Nazwadzialu.contains(separator), "a field holds no separator",
                     o.Nazwadzialu);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QChar separator = QChar::fromLatin1(char(data[0]));
    const QString linia = kavfuzz::textOf(data + 1, size - 1);
    const LiniaImportuOsoby wynik = CzytajLinieImportuOsoby(linia, separator, FormatDlugi);
    kavfuzz::require(!(wynik.osoba && wynik.blad), "a person or a failure, never both", linia);
    if (!wynik.osoba)
        return 0;
    const OsobaZImportu& o = *wynik.osoba;
    SprawdzOsobe(o, separator, linia.contains(u'"'));
    if (separator == u'"')
        return 0;
    QStringList pola;
    for (const QString& pole : {QString::number(o.IdOsoby), o.NazwiskoImie, o.Nazwadzialu, Dzien(o.OdKiedy),
                                Dzien(o.DoKiedy), o.Funkcja, o.Opis3, o.Opis4, o.Opis5, o.Opis6, o.Opis7})
        pola << PoleWCudzyslowie(pole, separator);
    const LiniaImportuOsoby ponownie = CzytajLinieImportuOsoby(pola.join(separator), separator, FormatDlugi);
    kavfuzz::require(ponownie.osoba && *ponownie.osoba == o, "the person written back reads back alike", linia);
    return 0;
}
