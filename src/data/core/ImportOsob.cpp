/*
 * Reads an import of persons in two stages: CzytajPlikImportuOsob takes the text of the first
 * MaksLiniiImportu lines, and CzytajLinieImportuOsoby turns one line into an OsobaZImportu. The
 * separator and the long date format come from the caller. A line's result is a person, an error
 * text, or neither when the line is to be skipped.
 */
#include "core/ImportOsob.h"

#include "core/ListaDzialow.h"
#include "core/PodajTekst.h"
#include "core/PolaLiniiImportu.h"
#include "core/WartoscLiczbowa.h"
#include "files/AnsiText.h"

#include <cstdint>
#include <limits>

namespace {

constexpr int TekstZaMaloSeparatorow = 969;  // "Za mało separatorów w linii."
constexpr int TekstIdPozaZakresem = 970;     // "Numer ID poza zakresem."

constexpr int DlugoscNazwiska = 40;
constexpr int DlugoscDzialu = 20;
constexpr int DlugoscOpisu = 30;
// Fields 1 to 10 each end at a separator; field 11 is the rest.
constexpr int PolZakonczonych = 10;

}  // namespace

std::optional<PlikImportuOsob> CzytajPlikImportuOsob(const QString& sciezka)
{
    const std::optional<QString> tekst = platform::files::readAnsiFile(sciezka);
    if (!tekst)
        return std::nullopt;
    PlikImportuOsob wynik;
    qsizetype koniec = 0;  // after the last whole line taken
    for (qsizetype i = 0; i < tekst->size() && wynik.linii < MaksLiniiImportu;) {
        const qsizetype dlugosc = platform::files::lineEndAt(*tekst, i);
        if (!dlugosc) {
            ++i;
            continue;
        }
        i += dlugosc;
        koniec = i;
        ++wynik.linii;
    }
    if (wynik.linii < MaksLiniiImportu && koniec < tekst->size()) {
        koniec = tekst->size();  // the last line, without a line end
        ++wynik.linii;
    }
    wynik.tekst = tekst->left(koniec);
    wynik.obciety = koniec < tekst->size();
    return wynik;
}

std::optional<QDate> DataZPolaImportu(const QString& pole, const QString& formatDlugi)
{
    const QString tekst = pole.trimmed();
    // A text that neither format reads gives no date rather than an error, so the line still
    // yields its person.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), formatDlugi}) {
        const QDate data = QDate::fromString(tekst, format);
        if (data.isValid())
            return data;
    }
    return std::nullopt;
}

LiniaImportuOsoby CzytajLinieImportuOsoby(const QString& linia, QChar separator, const QString& formatDlugi)
{
    const LiniaImportuOsoby brakSeparatora{std::nullopt, PodajTekst(TekstZaMaloSeparatorow)};
    const PolaLiniiImportu pola = PodzielLinieImportu(linia, separator, PolZakonczonych);
    if (pola.pola.isEmpty())
        return brakSeparatora;
    const double id = CalkowitaZTekstu(pola.pola[0]);
    // Tested before the number of fields, so a header line with too few separators is skipped,
    // while a line with ID 7 and three separators is an error.
    if (!(id > 0))
        return {};
    // The ceiling is 2147483647 whatever the width of long, and it must be tested before the cast
    // below, which is undefined for a double that long can't hold.
    if (id > double(std::numeric_limits<std::int32_t>::max()))
        return {std::nullopt, PodajTekst(TekstIdPozaZakresem)};
    if (pola.pola.size() < PolZakonczonych)
        return brakSeparatora;

    OsobaZImportu o;
    o.IdOsoby = long(id);
    o.NazwiskoImie = pola.pola[1].left(DlugoscNazwiska);
    // Cut after the conversion, so the limit applies to the text in its stored form.
    o.Nazwadzialu = NazwaDzialuDoZapisu(pola.pola[2]).left(DlugoscDzialu);
    o.OdKiedy = DataZPolaImportu(pola.pola[3], formatDlugi);
    o.DoKiedy = DataZPolaImportu(pola.pola[4], formatDlugi);
    o.Funkcja = pola.pola[5].left(DlugoscOpisu);
    o.Opis3 = pola.pola[6].left(DlugoscOpisu);
    o.Opis4 = pola.pola[7].left(DlugoscOpisu);
    o.Opis5 = pola.pola[8].left(DlugoscOpisu);
    o.Opis6 = pola.pola[9].left(DlugoscOpisu);
    o.Opis7 = pola.reszta.left(DlugoscOpisu);
    return {o, std::nullopt};
}
