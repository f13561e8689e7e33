/*
 * Turns the text of a person list into staged persons and formats the lines reported about them.
 * The text passes through LinieTekstuImportu, then SprawdzFormatPliku, then CzytajLiniePliku,
 * which gives each line that is not blank to the reader of its kind. Every one of these steps
 * needs the same separator, because it decides both where a quoted field may start and how many
 * fields a line has.
 */
#include "core/PlikTekstowyImportu.h"

#include "core/KartaImportu.h"
#include "core/PolaLiniiImportu.h"
#include "core/WartoscLiczbowa.h"
#include "core/WierszeImportu.h"

#include <algorithm>

namespace {

constexpr int SeparatoryCsv = 2;
// Device, name, card and positions 1 to 7 each end at a separator; position 8 is what follows the
// tenth.
constexpr int SeparatoryTxt = 10;
constexpr int PolaStanowisk = 8;
constexpr int DlugoscOstatniegoStanowiska = 3;
constexpr int DlugoscNazwiska = 40;
constexpr int DlugoscFunkcji = 20;
constexpr int NajwiekszeStanowisko = 999;

int NajmniejSeparatorow(RodzajPlikuTekstowego rodzaj)
{
    return rodzaj == RodzajPlikuTekstowego::Csv ? SeparatoryCsv : SeparatoryTxt;
}

QString Wypelnione(const QString& tekst, int dlugosc)
{
    return tekst.leftJustified(dlugosc, u' ', true);
}

}  // namespace

// The comparison is case-sensitive and does not look at the dot: "osoby.CSV" gives nothing,
// "osobycsv" gives Csv.
std::optional<RodzajPlikuTekstowego> RodzajPlikuTekstowegoZeSciezki(const QString& sciezka)
{
    if (sciezka.endsWith(QLatin1String("csv")))
        return RodzajPlikuTekstowego::Csv;
    if (sciezka.endsWith(QLatin1String("txt")))
        return RodzajPlikuTekstowego::Txt;
    return std::nullopt;
}

QStringList LinieTekstuImportu(QStringView tekst, QChar separator)
{
    QStringList linie;
    for (const LiniaImportu& linia : LinieImportu(tekst, separator))
        linie << linia.tekst;
    return linie;
}

// The result is a view into the caller's text, so it must not outlive that text. Tabs stay, so a
// line holding just a tab is not blank and has to pass the format check.
QStringView BezOdstepow(QStringView tekst)
{
    while (tekst.startsWith(u' '))
        tekst = tekst.mid(1);
    while (tekst.endsWith(u' '))
        tekst.chop(1);
    return tekst;
}

bool LiniaPusta(QStringView linia)
{
    return BezOdstepow(linia).isEmpty();
}

std::optional<BladFormatuPliku> SprawdzFormatPliku(const QStringList& linie, RodzajPlikuTekstowego rodzaj,
                                                   QChar separator)
{
    long liczone = 0;
    for (const QString& linia : linie) {
        if (LiniaPusta(linia))
            continue;
        // The split stops at the required number of fields and counts a field only when a
        // separator ends it. With ';' in a csv file, "A;123" gives one field and is refused, while
        // "A;123;" gives two and an empty rest and passes.
        if (PodzielLinieImportu(linia, separator, NajmniejSeparatorow(rodzaj)).pola.size() < NajmniejSeparatorow(rodzaj))
            return BladFormatuPliku{BladFormatuPliku::ZaMaloSeparatorow, linia};
        if (++liczone > NajwiecejLiniiPlikuTekstowego)
            return BladFormatuPliku{BladFormatuPliku::ZaDuzoLinii, QString()};
    }
    return std::nullopt;
}

OsobaZPlikuTekstowego CzytajLinieCsv(QStringView linia, QChar separator, long wpis, const QString& domyslnyPin)
{
    const PolaLiniiImportu pola = PodzielLinieImportu(linia, separator, SeparatoryCsv);
    OsobaZPlikuTekstowego osoba;
    osoba.wpis = wpis;
    if (pola.pola.size() < SeparatoryCsv)
        return osoba;  // the format check lets no such line through
    // Without a usable number the entry number stands in, so entry 12 gets the card made from
    // "0900012" and the person is still imported.
    const std::optional<QString> numer = NumerKartyZTekstu(pola.pola[1]);
    // The name is not trimmed here, unlike in a txt line, so leading blanks use up part of its 40
    // characters.
    osoba.dane.Nazwisko = pola.pola[0].left(DlugoscNazwiska);
    // No usable card: the card "<wpis>/9" would decode to.
    osoba.dane.Karta = KartaImportuZNumeru(numer ? *numer : QStringLiteral("09") + CyfryImportu(wpis, 5));
    osoba.dane.Funkcja = pola.reszta.left(DlugoscFunkcji);
    osoba.dane.Dzial = QString();
    osoba.dane.Pin = domyslnyPin;
    return osoba;
}

OsobaZPlikuTekstowego CzytajLinieTxt(QStringView linia, QChar separator, long wpis)
{
    const PolaLiniiImportu pola = PodzielLinieImportu(linia, separator, SeparatoryTxt);
    OsobaZPlikuTekstowego osoba;
    osoba.wpis = wpis;
    if (pola.pola.size() < SeparatoryTxt) {
        osoba.bezKarty = true;
        return osoba;  // the format check lets no such line through
    }
    osoba.urzadzenie = CyfryImportu(LiczbaPola(pola.pola[0]), 4);
    osoba.dane.Urzadzenie = osoba.urzadzenie;
    osoba.dane.Nazwisko = BezOdstepow(pola.pola[1]).left(DlugoscNazwiska).toString();
    // Fields 3 to 9 are positions 1 to 7. The eighth has no closing separator and comes from the
    // rest, cut to three characters so that anything behind it is not read as part of the number.
    QStringList stanowiska = pola.pola.mid(3);
    stanowiska << pola.reszta.left(DlugoscOstatniegoStanowiska);
    osoba.dane.Stanowiska = ListaStanowiskImportu(stanowiska);
    if (const std::optional<QString> numer = NumerKartyZTekstu(pola.pola[2]))
        osoba.dane.Karta = KartaImportuZNumeru(*numer);
    else
        osoba.bezKarty = true;
    return osoba;
}

std::vector<OsobaZPlikuTekstowego> CzytajLiniePliku(const QStringList& linie, RodzajPlikuTekstowego rodzaj,
                                                    QChar separator, const QString& domyslnyPin)
{
    std::vector<OsobaZPlikuTekstowego> osoby;
    long wpis = 1;
    for (const QString& linia : linie) {
        if (LiniaPusta(linia))
            continue;
        if (rodzaj == RodzajPlikuTekstowego::Csv) {
            osoby.push_back(CzytajLinieCsv(linia, separator, wpis, domyslnyPin));
        } else {
            osoby.push_back(CzytajLinieTxt(linia, separator, wpis));
            // A person without a card stays in the result but does not use up its number: three
            // lines of which the second has no card get entries 1, 2 and 2. Callers must therefore
            // test bezKarty before using wpis as a key.
            if (osoby.back().bezKarty)
                continue;  // its entry goes to the next line
        }
        ++wpis;
    }
    return osoby;
}

QString ListaStanowiskImportu(const QStringList& pola)
{
    QString lista;
    // QList::first needs a count within the list, hence the minimum; fields past the eighth are
    // ignored.
    for (const QString& pole : pola.first(std::min<qsizetype>(pola.size(), PolaStanowisk))) {
        const double wartosc = CalkowitaZTekstu(pole);
        // The range is tested on the double, before the cast, so a huge number never reaches the
        // integer conversion. Values out of range leave no gap: "5", "0", "12" give "005012".
        if (wartosc >= 1 && wartosc <= NajwiekszeStanowisko)
            lista += CyfryImportu(qlonglong(wartosc), 3);
    }
    return lista;
}

QString LiniaZnanejKartyCsv(const OsobaZPlikuTekstowego& osoba, const QString& opisOsoby, const QString& kartaOsoby)
{
    return CyfryImportu(osoba.wpis, 4) + QStringLiteral("| ") + osoba.dane.Nazwisko.tekst() + QStringLiteral("| ")
           + osoba.dane.Karta.tekst() + QStringLiteral("| ") + opisOsoby + QStringLiteral("| ") + kartaOsoby;
}

QString LiniaRaportuCsv(const OsobaZPlikuTekstowego& osoba, const QString& opisOsoby, const QString& kartaOsoby)
{
    return osoba.dane.Nazwisko.tekst() + QStringLiteral("| ") + osoba.dane.Karta.tekst() + QStringLiteral("| ")
           + kartaOsoby + QStringLiteral("| ") + opisOsoby;
}

QString LiniaPodgladuCsv(const OsobaZPlikuTekstowego& osoba)
{
    return CyfryImportu(osoba.wpis, 4) + QStringLiteral(" | ") + osoba.dane.Nazwisko.tekst() + QStringLiteral(" | ")
           + osoba.dane.Funkcja.tekst() + QStringLiteral(" | ") + osoba.dane.Karta.tekst();
}

QString LiniaPodgladuTxt(const OsobaZPlikuTekstowego& osoba)
{
    return osoba.urzadzenie + QStringLiteral(" | ") + osoba.dane.Nazwisko.tekst() + QStringLiteral(" | ")
           + osoba.dane.Karta.tekst() + QStringLiteral(" | ") + osoba.dane.Stanowiska.tekst();
}

QString LiniaNowejOsobyTxt(long idOsoby, const QString& nazwisko)
{
    // The name comes as a plain string, so it is padded or cut to exactly 40 characters here.
    return QString::number(idOsoby) + u' ' + Wypelnione(nazwisko, DlugoscNazwiska);
}
