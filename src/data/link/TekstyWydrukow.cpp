/*
 * Builds fixed-width printouts and semicolon-separated files from the same Raport. Pieces of
 * printout travel as TekstWydruku, and Dopisz adds up text and line count together; StronyRaportu
 * breaks pages by that count, not by the line ends in the text, so a changed count moves the page
 * breaks. Printed rows and their header line take their columns from two separate lists of cases,
 * KawalekWydruku and TekstTabeli, whose widths have to agree. Heading parts are shared by print
 * and file, rows are not.
 */
#include "link/TekstyWydrukow.h"

#include "core/DataJezyka.h"
#include "core/KodStrefy.h"
#include "core/PodajTekst.h"
#include "core/PolaLiniiImportu.h"
#include "link/NazwyKluczy.h"
#include "tables/Terminale.h"

#include <algorithm>

namespace {

const QString KoniecLinii = QStringLiteral("\r\n");
const QString Odstep = QStringLiteral("   ");
constexpr int PozycjiWLinii = 28;
constexpr int KolumnyWydruku = 21;      // columns after these are never printed
constexpr int KolumnyPominieteWEksporcie = 4;

// Texts.
constexpr int TekstNumerUrzadzenia = 46;
constexpr int TekstKontrolaDostepu = 47;
constexpr int TekstDepozytorKluczy = 48;
constexpr int TekstDepozytorZewnetrzny = 23013;
constexpr int TekstIloscKluczy = 314;
constexpr int TekstIloscSchowkow = 315;
constexpr int TekstCzasRygla = 404;
constexpr int TekstCzasSchowka = 405;
constexpr int TekstStrona = 411;
constexpr int TekstStrefy1do8 = 23;     // + zone: "STREFA 01 (śluza)" .. "STREFA 08 (208)"
constexpr int TekstStrefy9do16 = 922;   // + zone: "STREFA 09 (209)" .. "STREFA 16 (216)"

QString Tekst(const QVariant& wartosc)
{
    return wartosc.isValid() && !wartosc.isNull() ? wartosc.toString().trimmed() : QString();
}

QString Znacznik(const QVariant& wartosc)
{
    // One character in every case, with Null and false both blank, so the printed columns after it
    // keep their place.
    return wartosc.isValid() && !wartosc.isNull() && wartosc.toBool() ? QStringLiteral("X") : QStringLiteral(" ");
}

// The printed piece of grid column `kolumna`.
QString KawalekWydruku(int kolumna, const QVariant& wartosc)
{
    // Column 0 gives nothing here because TekstOsobUrzadzenia writes it together with the left
    // margin. With columns 0 to 20 and a three-blank margin a line has 133 characters before its
    // CR LF: 11 for margin and column 0, then 27, 4, 14, 16 and 15, seven times 2 and eight times
    // 4.
    switch (kolumna) {
    case 1:
        return Komorka(24, Tekst(wartosc)) + QStringLiteral(" | ");
    case 2:
        return Znacznik(wartosc) + QStringLiteral(" | ");
    case 3:
        return Komorka(11, Tekst(wartosc)) + QStringLiteral(" | ");
    case 4:
        return Komorka(13, Tekst(wartosc)) + QStringLiteral(" | ");
    case 5:
        return Komorka(13, Tekst(wartosc)) + QStringLiteral(" |");
    default:
        break;
    }
    if (kolumna >= 6 && kolumna <= 12)
        return Znacznik(wartosc) + QLatin1Char('|');
    if (kolumna >= 13 && kolumna <= 20)
        return Komorka(3, Tekst(wartosc)) + QLatin1Char('|');
    return {};
}

bool KolumnaZnacznika(int kolumna)
{
    return kolumna == 2 || (kolumna >= 6 && kolumna <= 12);
}

// The file piece of grid column `kolumna` (its ";" apart): a Null gives nothing.
QString KawalekPliku(int kolumna, const QVariant& wartosc)
{
    if (!wartosc.isValid() || wartosc.isNull())
        return {};
    return KolumnaZnacznika(kolumna) ? Znacznik(wartosc) : PoleCsv(Tekst(wartosc));
}

QString NazwaStrefy(int strefa)
{
    // Both constants are added to the zone number itself: zone 8 gives text 31, zone 9 gives text
    // 931.
    return strefa <= 8 ? PodajTekst(TekstStrefy1do8 + strefa) : PodajTekst(TekstStrefy9do16 + strefa);
}

// What breaks a zone's line after every 28 positions.
QString PrzerwaStrefy(int strefa)
{
    if (strefa == 1)
        return KoniecLinii + Odstep + QString(18, QLatin1Char(' '));
    if (strefa <= 8)
        return KoniecLinii + Odstep + QString(15, QLatin1Char(' '));
    return Odstep + KoniecLinii + QString(15, QLatin1Char(' '));
}

QString TytulTypu(const QString& typ)
{
    if (typ == QLatin1String("KAV"))
        return PodajTekst(TekstDepozytorKluczy);
    if (typ == QLatin1String("BEL"))
        return PodajTekst(TekstDepozytorZewnetrzny);
    // Any other type, an empty one included, gets the access-control title.
    return PodajTekst(TekstKontrolaDostepu);
}

QString LiniaIlosci(const Urzadzenie& u)
{
    return Odstep + PodajTekst(TekstIloscKluczy) + QString::number(u.IloscKluczy) + QStringLiteral(", ") +
           PodajTekst(TekstIloscSchowkow) + QString::number(u.IloscSchowkow) + QStringLiteral(", ") +
           PodajTekst(TekstCzasRygla) + QString::number(u.CzasRygla) + QStringLiteral(", ") +
           PodajTekst(TekstCzasSchowka) + QString::number(u.CzasSchowka) + QStringLiteral(".") + KoniecLinii;
}

void Dopisz(TekstWydruku& cel, const TekstWydruku& co)
{
    cel.tekst += co.tekst;
    cel.linii += co.linii;
}

void DopiszLinie(TekstWydruku& cel, const QString& linia)
{
    Dopisz(cel, {linia + KoniecLinii, 1});
}

QString Wciecie(bool formatCsv)
{
    // The seven blanks match the three blanks and the four-digit device number that begin a row
    // printed with formatCsv, so the headers stand over their columns.
    return formatCsv ? QString(7, QLatin1Char(' ')) : Odstep;
}

// The column headers under the heading part: an empty line, then the indent
// and the header line. Counts 2 lines.
TekstWydruku NaglowekTabeli(const Raport& raport)
{
    // raport.tabela has to bring its own CR LF, as TekstTabeli and TekstTabeliEksport give it;
    // none is added here.
    return {KoniecLinii + Wciecie(raport.formatCsv) + raport.tabela, 2};
}

}  // namespace

QString Komorka(int szerokosc, const QString& tekst, int od)
{
    QString komorka(szerokosc, QLatin1Char(' '));
    const int poczatek = od - 1;
    // As many blanks are taken out as characters go in, so the width stays szerokosc. Komorka(13,
    // "Karta", 3) gives two blanks, the word and six blanks. The column od has to lie within
    // 1..szerokosc.
    komorka.replace(poczatek, std::min<qsizetype>(tekst.size(), szerokosc - poczatek),
                    tekst.left(szerokosc - poczatek));
    return komorka;
}

QString DataICzas(const QDateTime& teraz, const QString& miedzy)
{
    return DataDlugaJezyka(teraz.date()) + miedzy + CzasDlugiJezyka(teraz.time());
}

TekstWydruku NaglowekWydruku(const QDateTime& teraz)
{
    return {KoniecLinii + KoniecLinii + KoniecLinii + Odstep + DataICzas(teraz, QStringLiteral("\t")) + KoniecLinii,
            5};
}

TekstWydruku TekstStrefy(int strefa, const QString& kod)
{
    // The count starts at 0 because the line is still open; the DopiszLinie at the end closes and
    // counts it. With 30 positions set there is one break, after the 28th, so the zone counts 2
    // lines.
    TekstWydruku wynik{Odstep + NazwaStrefy(strefa) + (strefa == 1 ? QStringLiteral(":") : QStringLiteral("  :")),
                       0};
    const MapaStrefy mapa = OdczytajKodStrefy(kod);
    int wLinii = 0;
    for (int pozycja = 1; pozycja <= PozycjeStrefy; ++pozycja) {
        if (!mapa.test(pozycja - 1))
            continue;
        wynik.tekst += QStringLiteral("%1,").arg(pozycja, 3, 10, QLatin1Char('0'));
        if (++wLinii == PozycjiWLinii) {
            wynik.tekst += PrzerwaStrefy(strefa);
            ++wynik.linii;
            wLinii = 0;
        }
    }
    DopiszLinie(wynik, {});
    return wynik;
}

TekstWydruku TekstKonfiguracjiUrzadzenia(const QString& numer, const QDateTime& teraz, bool trybEksportu)
{
    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(numer);
    const Urzadzenie u = urzadzenie.value_or(Urzadzenie{});

    TekstWydruku wynik = NaglowekWydruku(teraz);
    DopiszLinie(wynik, Odstep + PodajTekst(TekstNumerUrzadzenia) + QStringLiteral(": ") + numer);
    DopiszLinie(wynik, Odstep + u.Nazwa);
    DopiszLinie(wynik, Odstep + TytulTypu(u.Typ));
    if (urzadzenie && (u.Idtypu == IdTypuKAV || u.Idtypu == IdTypuBEL)) {
        // LiniaIlosci ends its own line, so it goes in through Dopisz; DopiszLinie would put a
        // second CR LF after it.
        Dopisz(wynik, {LiniaIlosci(u), 1});
        for (int strefa = 1; strefa <= 16; ++strefa)
            Dopisz(wynik, TekstStrefy(strefa, u.Strefa[strefa]));
    }
    const TekstListyNazw nazwy = TekstListyNazwKluczy(numer, trybEksportu);
    Dopisz(wynik, {nazwy.tekst, nazwy.liniiWydruku});
    return wynik;
}

QString TekstOsobUrzadzenia(const WierszOsobyWydruku& wiersz, bool formatCsv)
{
    QString linia;
    for (int kolumna = 0; kolumna < wiersz.kolumny.size(); ++kolumna) {
        const QVariant& wartosc = wiersz.kolumny[kolumna];
        if (kolumna == 0)
            linia += (formatCsv ? Odstep + Tekst(wiersz.IdTerm) : QStringLiteral("   ")) + QLatin1Char('|') +
                     Komorka(5, Tekst(wartosc)) + QStringLiteral("| ");
        else
            linia += KawalekWydruku(kolumna, wartosc);
    }
    return linia + KoniecLinii;
}

QString PoleCsv(const QString& pole)
{
    return PoleWCudzyslowie(pole, QLatin1Char(';'));
}

QString WierszOsobyUrzadzenia(const WierszOsobyWydruku& wiersz, bool formatCsv)
{
    QString linia;
    // A row without columns gives just the line end. Otherwise the device number fills the column
    // that TekstTabeliEksport heads with "Numer;", so both need the same formatCsv.
    if (formatCsv && !wiersz.kolumny.isEmpty())
        linia += PoleCsv(Tekst(wiersz.IdTerm)) + QLatin1Char(';');
    for (int kolumna = 0; kolumna < wiersz.kolumny.size() && kolumna < KolumnyWydruku; ++kolumna) {
        linia += KawalekPliku(kolumna, wiersz.kolumny[kolumna]) + QLatin1Char(';');
    }
    return linia + KoniecLinii;
}

QString TekstTabeli(const QStringList& podpisy)
{
    // The widths repeat those of KawalekWydruku and have to change with them. The captions of
    // columns 2 and 6 to 12 go in unpadded, so they must be one character long to stand over their
    // marks.
    QString linia;
    for (int kolumna = 0; kolumna < podpisy.size() && kolumna < KolumnyWydruku; ++kolumna) {
        const QString& podpis = podpisy[kolumna];
        if (kolumna == 0)
            linia += QLatin1Char('|') + Komorka(5, podpis.trimmed(), 2) + QStringLiteral("| ");
        else if (kolumna == 1)
            linia += Komorka(24, podpis) + QStringLiteral(" | ");
        else if (kolumna == 2)
            linia += podpis + QStringLiteral(" | ");
        else if (kolumna == 3)
            linia += Komorka(11, podpis) + QStringLiteral(" | ");
        else if (kolumna == 4)
            linia += Komorka(13, podpis.trimmed(), 3) + QStringLiteral(" | ");
        else if (kolumna == 5)
            linia += Komorka(13, podpis.trimmed(), 3) + QStringLiteral(" |");
        else if (kolumna <= 12)
            linia += podpis + QLatin1Char('|');
        else
            linia += Komorka(3, podpis) + QLatin1Char('|');
    }
    return linia + KoniecLinii;
}

QString TekstTabeliEksport(const QStringList& podpisy, bool formatCsv)
{
    QString linia = formatCsv ? QStringLiteral("Numer;") : QString();
    // With 25 captions the last index is 25 - 1 - 4 = 20, so 21 are written, as many as a file row
    // has at most. The loop lets column 0 through even when four or fewer captions make this
    // negative.
    const int ostatnia = int(podpisy.size()) - 1 - KolumnyPominieteWEksporcie;
    for (int kolumna = 0; kolumna < podpisy.size() && (kolumna == 0 || kolumna <= ostatnia); ++kolumna)
        linia += PoleCsv(podpisy[kolumna].trimmed()) + QLatin1Char(';');
    return linia + KoniecLinii;
}

QStringList StronyRaportu(const Raport& raport)
{
    QStringList strony;
    TekstWydruku strona = raport.czescNaglowkowa;
    Dopisz(strona, NaglowekTabeli(raport));
    for (const WierszOsobyWydruku& wiersz : raport.wiersze) {
        Dopisz(strona, {TekstOsobUrzadzenia(wiersz, raport.formatCsv), 1});
        // Tested only after a row is added, so a long heading part is never split. If the heading
        // part counts 6, the column headers make it 8 and the first page closes after 42 rows;
        // later pages start at 3 and take 47.
        if (strona.linii < LiniiNaStronie)
            continue;
        strony << strona.tekst;
        const QString naglowekStrony = KoniecLinii + KoniecLinii + QStringLiteral("\t\t") +
                                       DataICzas(raport.teraz, QStringLiteral("\t")) + QStringLiteral("\t\t") +
                                       PodajTekst(TekstStrona) + QString::number(strony.size() + 1) + KoniecLinii;
        strona = {naglowekStrony + Wciecie(raport.formatCsv) + raport.tabela, 3};
    }
    // 3 is the count a further page starts with, so one still at 3 has no rows; the two numbers
    // have to change together.
    if (strona.linii > 3)
        strony << strona.tekst;
    return strony;
}

QString TekstEksportuRaportu(const Raport& raport)
{
    // The line counts play no part here. The fields agree with the headers only when raport.tabela
    // comes from TekstTabeliEksport, not from TekstTabeli.
    QString tekst = raport.czescNaglowkowa.tekst + NaglowekTabeli(raport).tekst;
    for (const WierszOsobyWydruku& wiersz : raport.wiersze)
        tekst += WierszOsobyUrzadzenia(wiersz, raport.formatCsv);
    return tekst;
}
