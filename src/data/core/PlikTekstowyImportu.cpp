#include "core/PlikTekstowyImportu.h"

#include "core/KartaImportu.h"
#include "core/WartoscLiczbowa.h"
#include "core/WierszeImportu.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

constexpr int SeparatoryCsv = 2;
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

// Where the separator stands in the line, at most `ile` times.
QVarLengthArray<qsizetype, SeparatoryTxt> Separatory(QStringView linia, QChar separator, int ile)
{
    QVarLengthArray<qsizetype, SeparatoryTxt> miejsca;
    for (qsizetype i = linia.indexOf(separator); i >= 0 && miejsca.size() < ile; i = linia.indexOf(separator, i + 1))
        miejsca.append(i);
    return miejsca;
}

// The text between two separators' places (-1: the line's start).
QStringView Miedzy(QStringView linia, qsizetype od, qsizetype przed)
{
    return linia.mid(od + 1, przed - od - 1);
}

QString Wypelnione(const QString& tekst, int dlugosc)
{
    return tekst.leftJustified(dlugosc, u' ', true);
}

}  // namespace

std::optional<RodzajPlikuTekstowego> RodzajPlikuTekstowegoZeSciezki(const QString& sciezka)
{
    if (sciezka.endsWith(QLatin1String("csv")))
        return RodzajPlikuTekstowego::Csv;
    if (sciezka.endsWith(QLatin1String("txt")))
        return RodzajPlikuTekstowego::Txt;
    return std::nullopt;
}

int LiczbaSeparatorow(QStringView linia, QChar separator)
{
    return int(linia.count(separator));
}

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
        if (LiczbaSeparatorow(linia, separator) < NajmniejSeparatorow(rodzaj))
            return BladFormatuPliku{BladFormatuPliku::ZaMaloSeparatorow, linia};
        if (++liczone > NajwiecejLiniiPlikuTekstowego)
            return BladFormatuPliku{BladFormatuPliku::ZaDuzoLinii, QString()};
    }
    return std::nullopt;
}

OsobaZPlikuTekstowego CzytajLinieCsv(QStringView linia, QChar separator, long wpis, const QString& domyslnyPin)
{
    const auto s = Separatory(linia, separator, SeparatoryCsv);
    OsobaZPlikuTekstowego osoba;
    osoba.wpis = wpis;
    if (s.size() < SeparatoryCsv)
        return osoba;  // the format check lets no such line through
    const QStringView karta = Miedzy(linia, s[0], s[1]);
    const std::optional<QString> numer = NumerKartyZTekstu(karta);
    osoba.dane.Nazwisko = linia.left(s[0]).left(DlugoscNazwiska).toString();
    // No usable card: the card "<wpis>/9" would decode to.
    osoba.dane.Karta = KartaImportuZNumeru(numer ? *numer : QStringLiteral("09") + CyfryImportu(wpis, 5));
    osoba.dane.Funkcja = linia.mid(s[1] + 1, DlugoscFunkcji).toString();
    osoba.dane.Dzial = QString();
    osoba.dane.Pin = domyslnyPin;
    return osoba;
}

OsobaZPlikuTekstowego CzytajLinieTxt(QStringView linia, QChar separator, long wpis)
{
    const auto s = Separatory(linia, separator, SeparatoryTxt);
    OsobaZPlikuTekstowego osoba;
    osoba.wpis = wpis;
    if (s.size() < SeparatoryTxt) {
        osoba.bezKarty = true;
        return osoba;  // the format check lets no such line through
    }
    osoba.urzadzenie = CyfryImportu(LiczbaPola(linia.left(s[0]).toString()), 4);
    osoba.dane.Urzadzenie = osoba.urzadzenie;
    osoba.dane.Nazwisko = BezOdstepow(Miedzy(linia, s[0], s[1])).left(DlugoscNazwiska).toString();
    QStringList stanowiska;
    for (int i = 2; i < SeparatoryTxt - 1; ++i)
        stanowiska << Miedzy(linia, s[i], s[i + 1]).toString();
    stanowiska << linia.mid(s[SeparatoryTxt - 1] + 1, DlugoscOstatniegoStanowiska).toString();
    osoba.dane.Stanowiska = ListaStanowiskImportu(stanowiska);
    if (const std::optional<QString> numer = NumerKartyZTekstu(Miedzy(linia, s[1], s[2])))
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
    for (const QString& pole : pola.first(std::min<qsizetype>(pola.size(), PolaStanowisk))) {
        const double wartosc = CalkowitaZTekstu(pole);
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
    return QString::number(idOsoby) + u' ' + Wypelnione(nazwisko, DlugoscNazwiska);
}
