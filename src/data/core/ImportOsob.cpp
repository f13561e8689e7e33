#include "core/ImportOsob.h"

#include "core/ListaDzialow.h"
#include "core/PodajTekst.h"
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
    platform::files::AnsiLineReader plik;
    if (!plik.open(sciezka))
        return std::nullopt;
    PlikImportuOsob wynik;
    while (std::optional<QString> linia = plik.readLine()) {
        if (wynik.linie.size() == MaksLiniiImportu) {
            wynik.obciety = true;
            break;
        }
        wynik.linie << *linia;
    }
    return wynik;
}

std::optional<QDate> DataZPolaImportu(const QString& pole, const QString& formatDlugi)
{
    const QString tekst = pole.trimmed();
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
    qsizetype koniec = linia.indexOf(separator);
    if (koniec < 0)
        return brakSeparatora;
    const double id = CalkowitaZTekstu(QStringView(linia).left(koniec));
    if (!(id > 0))
        return {};
    if (id > double(std::numeric_limits<std::int32_t>::max()))
        return {std::nullopt, PodajTekst(TekstIdPozaZakresem)};

    QStringList pola;  // fields 2 to 10
    for (int pole = 2; pole <= PolZakonczonych; ++pole) {
        const qsizetype poczatek = koniec + 1;
        koniec = linia.indexOf(separator, poczatek);
        if (koniec < 0)
            return brakSeparatora;
        pola << linia.mid(poczatek, koniec - poczatek);
    }
    OsobaZImportu o;
    o.IdOsoby = long(id);
    o.NazwiskoImie = pola[0].left(DlugoscNazwiska);
    o.Nazwadzialu = NazwaDzialuDoZapisu(pola[1]).left(DlugoscDzialu);
    o.OdKiedy = DataZPolaImportu(pola[2], formatDlugi);
    o.DoKiedy = DataZPolaImportu(pola[3], formatDlugi);
    o.Funkcja = pola[4].left(DlugoscOpisu);
    o.Opis3 = pola[5].left(DlugoscOpisu);
    o.Opis4 = pola[6].left(DlugoscOpisu);
    o.Opis5 = pola[7].left(DlugoscOpisu);
    o.Opis6 = pola[8].left(DlugoscOpisu);
    o.Opis7 = linia.mid(koniec + 1).left(DlugoscOpisu);
    return {o, std::nullopt};
}
