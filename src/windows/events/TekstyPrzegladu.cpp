/*
 * Builds the texts of the event printout and the opening of the export from values the window
 * hands over. PierwszaStronaZdarzen makes page 1 with its line count, and StronyZdarzen takes that
 * over, adds event lines and starts a new page when the count reaches LiniiStronyZdarzen. Pages
 * are cut by this count, not by measuring text, so whatever adds lines must also raise it. Titles
 * and cells go through the same field table, which keeps them under each other.
 */
#include "events/TekstyPrzegladu.h"

#include "core/PodajTekst.h"

namespace {

const QString KoniecLinii = QStringLiteral("\r\n");
const QString KoniecTytulu = QStringLiteral("\r");

constexpr int KolumnaUwagi = 8;
constexpr int KolumnaOpisu = 9;
// Page 1 counts its header and title, later pages their header and titles.
constexpr int LiniiPoczatkuPierwszej = 6;
// Counts the line break that opens NaglowekTabeliZdarzen and the titles themselves. Page 1 with
// three filter lines thus starts at 6 + 3 + 2 = 11.
constexpr int LiniiTytulowKolumn = 2;
constexpr int LiniiPoczatkuStrony = 5;

constexpr int TekstTytuluWydruku = 407;  // "Wydruk zdarzeń z bazy "
constexpr int TekstOpcje = 408;          // "Opcje: "
constexpr int TekstOkres = 409;          // "za okres"
constexpr int TekstRodzaj = 410;         // "rodzaj zdarzeń"
constexpr int TekstStrona = 411;         // "Strona "
constexpr int TekstZBazy = 611;          // "Zdarzenia z bazy:  "
constexpr int TekstModyfikacji = 612;    // "Data modyfikacji: "

// A column's field: its width and where a title and a cell start in it.
struct Pole {
    int szerokosc;
    int odTytulu;
};

// Columns 0..9; the note mark (8) is never printed.
constexpr Pole PolaWydruku[] = {{10, 4}, {5, 1}, {4, 1}, {4, 1}, {15, 1}, {25, 3}, {15, 1}, {3, 1}, {0, 1}, {72, 1}};
constexpr Pole PolaEksportu[] = {{10, 1}, {5, 1}, {4, 1}, {4, 1}, {20, 1}, {30, 3}, {20, 1}, {3, 1}, {0, 1}, {30, 1}};

// Must be asked before a field table is indexed: the tables end at column 9, while the list of
// titles may be longer.
bool Drukowana(int kolumna)
{
    return kolumna != KolumnaUwagi && kolumna <= KolumnaOpisu;
}

QString SeparatorWydruku(int kolumna)
{
    return kolumna == KolumnaOpisu ? QStringLiteral("|") : QStringLiteral(" | ");
}

// The page header line: the date and time the page is started and its number.
QString NaglowekStrony(const QDateTime& teraz, int numer)
{
    return QStringLiteral("\t\t") + DataICzas(teraz, QStringLiteral("\t")) + QStringLiteral("\t\t")
           + PodajTekst(TekstStrona) + QString::number(numer);
}

// The file label's date and time: what follows the name and its two blanks.
QString DataPliku(const TytulPrzegladu& t)
{
    const QString przed = t.nazwaPliku + QStringLiteral("  ");
    return t.etykietaPliku.startsWith(przed) ? t.etykietaPliku.mid(przed.size()) : t.etykietaPliku;
}

}  // namespace

QStringList LinieFiltru(const FiltrPrzegladu& filtr, const QString& formatDaty)
{
    // The heading is there even when no condition follows, so the list is never empty.
    QStringList linie{PodajTekst(TekstOpcje)};
    for (const QString& rodzina : filtr.rodziny)
        linie << PodajTekst(TekstRodzaj) + QStringLiteral(" - ") + rodzina;
    if (filtr.od || filtr.doDnia) {
        const auto data = [&](const std::optional<QDate>& d) { return d ? d->toString(formatDaty) : QString(); };
        linie << PodajTekst(TekstOkres) + QStringLiteral(" - ") + data(filtr.od) + QStringLiteral("   ")
                     + data(filtr.doDnia);
    }
    for (const auto& [podpis, tekst] : filtr.opcje)
        linie << podpis + QStringLiteral(" - ") + tekst;
    return linie;
}

QString NaglowekTabeliZdarzen(const QStringList& tytuly)
{
    QString linia = KoniecLinii + u'\t';
    for (int k = 0; k < tytuly.size(); ++k) {
        if (Drukowana(k))
            linia += Komorka(PolaWydruku[k].szerokosc, tytuly[k], PolaWydruku[k].odTytulu) + SeparatorWydruku(k);
    }
    return linia + KoniecLinii;
}

QString LiniaWydrukuZdarzenia(const QStringList& komorki)
{
    QString linia(u'\t');
    for (int k = 0; k <= KolumnaOpisu; ++k) {
        // value(k) gives an empty text for a missing cell, so a short list still yields a line
        // with its full set of columns.
        if (Drukowana(k))
            linia += Komorka(PolaWydruku[k].szerokosc, komorki.value(k)) + SeparatorWydruku(k);
    }
    return linia + KoniecLinii;
}

TekstWydruku PierwszaStronaZdarzen(const QDateTime& teraz, const TytulPrzegladu& tytul,
                                   const std::optional<QStringList>& filtr, const QString& naglowekTabeli)
{
    TekstWydruku strona{KoniecLinii + KoniecLinii + NaglowekStrony(teraz, 1) + KoniecLinii + QStringLiteral("\t\t")
                            + PodajTekst(TekstTytuluWydruku) + tytul.etykietaPliku + QStringLiteral("  ")
                            + tytul.podpisLiczby + QStringLiteral("  ") + tytul.liczba + KoniecLinii,
                        LiniiPoczatkuPierwszej};
    if (filtr) {
        // The first line is the heading; the conditions get one more tab and stand indented under
        // it.
        for (int i = 0; i < filtr->size(); ++i)
            strona.tekst += (i == 0 ? QStringLiteral("\t\t") : QStringLiteral("\t\t\t")) + filtr->at(i) + KoniecLinii;
        strona.linii += int(filtr->size());
    }
    strona.tekst += naglowekTabeli;
    strona.linii += LiniiTytulowKolumn;
    return strona;
}

StronyZdarzen::StronyZdarzen(TekstWydruku pierwsza, QString naglowekTabeli)
    : strona_(std::move(pierwsza)), naglowekTabeli_(std::move(naglowekTabeli))
{
}

// Adds a line and tells whether another may follow. The line that fills the last allowed page is
// kept although the answer is false; a line offered after that is dropped.
bool StronyZdarzen::Dodaj(const QString& linia, const QDateTime& teraz)
{
    if (Pelne())
        return false;
    strona_.tekst += linia;
    if (++strona_.linii < LiniiStronyZdarzen)
        return true;
    strony_ << strona_.tekst;
    // The next page is opened at once, before it is known whether an event follows; Zakoncz leaves
    // it out if none did.
    strona_ = {KoniecLinii + KoniecLinii + NaglowekStrony(teraz, NumerStrony()) + naglowekTabeli_,
               LiniiPoczatkuStrony};
    return !Pelne();
}

void StronyZdarzen::Dopisz(const QString& linia)
{
    strona_.tekst += linia;
    ++strona_.linii;
}

// A page holding just its start counts 5 and is left out, while one event makes it 6 and keeps it.
// With the set full, the page opened past the limit is dropped too.
QStringList StronyZdarzen::Zakoncz() const
{
    // Page 1 always counts more than a later page's start.
    if (Pelne() || strona_.linii <= LiniiPoczatkuStrony)
        return strony_;
    return strony_ + QStringList{strona_.tekst};
}

QString PoczatekEksportuZdarzen(const QDateTime& teraz, const TytulPrzegladu& tytul,
                                const std::optional<QStringList>& filtr, const QStringList& tytuly)
{
    QString tekst = DataICzas(teraz, QStringLiteral("   ")) + KoniecTytulu
                    + PodajTekst(TekstZBazy) + tytul.nazwaPliku + KoniecTytulu
                    + PodajTekst(TekstModyfikacji) + DataPliku(tytul) + KoniecTytulu
                    + tytul.podpisLiczby + QStringLiteral("  ") + tytul.liczba + KoniecTytulu + KoniecLinii;
    if (filtr) {
        for (const QString& linia : *filtr)
            tekst += linia + KoniecTytulu;
    }
    // Ends the opening block with or without a filter, so the column titles start on a line of
    // their own.
    tekst += KoniecLinii;
    for (int k = 0; k < tytuly.size(); ++k) {
        if (Drukowana(k))
            tekst += Komorka(PolaEksportu[k].szerokosc, tytuly[k], PolaEksportu[k].odTytulu) + QStringLiteral("; ");
    }
    return tekst + KoniecLinii;
}
