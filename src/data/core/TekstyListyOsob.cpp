/*
 * Composes the text of the persons list in two forms, printed pages and a CSV export, without
 * writing or printing it. CzytajOsobeWykazu copies a recordset row into an OsobaWykazu, from which
 * both forms take their fields through the same padding helpers. For print, the rows are made
 * first and StronyWydrukuOsob then parts them into pages under repeated headings. For the export,
 * a person's fields are followed by the lines of their devices, so the order of fields in both
 * must match the column captions.
 */
#include "core/TekstyListyOsob.h"

#include "core/DataJezyka.h"
#include "core/PodajTekst.h"
#include "db/Recordset.h"
#include "files/AnsiText.h"
#include "link/TekstyWydrukow.h"
#include "state/Opcje.h"

namespace {

constexpr int TekstNazwiskoImie = 84;     // "Nazwisko,Imię"
constexpr int TekstNazwa = 87;            // "Nazwa"
constexpr int TekstBrakUrzadzen = 373;    // "Dana Osoba nie wystepuje w żadnym urządzeniu."
constexpr int TekstListaOsob = 406;       // "Lista osób w systemie."
constexpr int TekstStrona = 411;          // "Strona "
constexpr int TekstOpis2 = 472;           // "Opis 2" .. 477 "Opis 7"
constexpr int TekstTrybDostepu = 730;     // "Tryb dostępu"
constexpr int TekstNumer = 741;           // "Numer"
constexpr int TekstZnakiSpozaStrony = 954;  // "Znaków spoza strony kodowej Windows-1250 ..."

constexpr int NajwiecejWymienionychOsob = 20;

constexpr int LiniiNaglowkaPierwszejStrony = 7;
constexpr int LiniiNaglowkaStrony = 6;

const QString KoniecLinii = QStringLiteral("\r\n");
const QString Kreska = QStringLiteral("|");
const QString Tab = QStringLiteral("\t");

// The text in a field of `n` characters: left-aligned, padded, cut.
QString WPolu(const QString& tekst, int n)
{
    // The last argument cuts a longer text, so a long name can't push the columns after it out of
    // line.
    return tekst.leftJustified(n, u' ', true);
}

QString Znacznik(bool wlaczony)
{
    return wlaczony ? QStringLiteral("X") : QStringLiteral(" ");
}

// A description's text when it has one: not Null, not blank, not starting
// with NUL; otherwise nothing (the field is all blanks).
QString TekstOpisu(const QVariant& wartosc)
{
    if (!wartosc.isValid() || wartosc.isNull())
        return {};
    const QString tekst = wartosc.toString();
    if (tekst.trimmed().isEmpty() || tekst.startsWith(QChar(0)))
        return {};
    return tekst.trimmed();
}

// A description framed by blanks in a field of `n` characters.
QString PoleOpisu(const QVariant& wartosc, int n)
{
    // The field takes n + 2 characters, 22 for n = 20; the captions in TekstTabeliWykazu allow for
    // the same two blanks.
    return u' ' + WPolu(TekstOpisu(wartosc), n) + u' ';
}

QString IdPiecioCyfrowe(const QVariant& id)
{
    // 42 gives "00042" and Null "00000". Five is the least width: 123456 is not cut and shifts the
    // rest of its row.
    return QStringLiteral("%1").arg(id.toLongLong(), 5, 10, QLatin1Char('0'));
}

QString Nazwisko30(const QVariant& nazwisko)
{
    return WPolu(nazwisko.isNull() ? QString() : nazwisko.toString().trimmed(), 30);
}

QString DzienEksportu(const QVariant& dzien)
{
    return dzien.isNull() || !dzien.isValid() ? QString() : dzien.toDate().toString(opcje().FormatDatyDlugiej);
}

QString NaglowekStrony(int numer, const QString& tabela, const QDateTime& teraz)
{
    const QString data = DataDlugaJezyka(teraz.date());
    const QString czas = CzasDlugiJezyka(teraz.time());
    const QString strona = Tab + PodajTekst(TekstStrona) + QString::number(numer);
    if (numer == 1)
        return KoniecLinii + KoniecLinii + Tab + Tab + PodajTekst(TekstListaOsob) + Tab + data + Tab + czas + strona
            + KoniecLinii + KoniecLinii + tabela + KoniecLinii;
    return KoniecLinii + KoniecLinii + KoniecLinii + Tab + Tab + PodajTekst(TekstListaOsob) + QStringLiteral("  ")
        + data + Tab + czas + strona + KoniecLinii + KoniecLinii + tabela + KoniecLinii;
}

}  // namespace

OsobaWykazu CzytajOsobeWykazu(const platform::db::Recordset& osoby, int pozycja)
{
    const auto pole = [&](const char* nazwa) {
        // The names are read as UTF-8 because one of them holds a letter outside ASCII.
        const int indeks = osoby.fieldIndex(QString::fromUtf8(nazwa));
        // A column the recordset lacks gives an empty value, which reads as false in a mark and as
        // blanks in a text, so the row is still made.
        return indeks < 0 ? QVariant() : osoby.valueAt(pozycja, indeks);
    };
    OsobaWykazu o;
    o.IdOsoby = pole("IdOsoby");
    o.NazwiskoImie = pole("NazwiskoImie");
    o.OdKiedy = pole("OdKiedy");
    o.DoKiedy = pole("DoKiedy");
    o.Aktywny = pole("Aktywny").toBool();
    o.Monitorowana = pole("Monitorowana").toBool();
    o.DostepDoProgramu = pole("DostepDoProgramu").toBool();
    o.Nazwadzialu = pole("Nazwadziału");
    o.Funkcja = pole("Funkcja");
    o.Opis3 = pole("Opis3");
    o.Opis4 = pole("Opis4");
    o.Opis5 = pole("Opis5");
    o.Opis6 = pole("Opis6");
    o.Opis7 = pole("Opis7");
    o.Dzialanie = pole("Dzialanie");
    return o;
}

// --- The printed list ---

QString TekstTabeliWykazu(const QStringList& podpisy)
{
    // value() gives an empty text for a caption that is missing, so a short list leaves a blank
    // heading instead of reading past its end.
    const auto podpis = [&](int kolumna) { return podpisy.value(kolumna); };
    // Captions 2 and 3 are passed over. Captions 4 to 6 are not padded, so they line up with the
    // one-character marks of the rows only when one character long.
    return QStringLiteral("    |") + WPolu(podpis(0), 5) + QStringLiteral("| ") + WPolu(podpis(1), 30) + Kreska
        + podpis(4) + Kreska + podpis(5) + Kreska + podpis(6) + Kreska + u' ' + WPolu(podpis(7), 20)
        + QStringLiteral(" |") + u' ' + WPolu(podpis(8), 30) + QStringLiteral(" |");
}

QString WierszWydrukuOsoby(const OsobaWykazu& o)
{
    return QStringLiteral("    |") + IdPiecioCyfrowe(o.IdOsoby) + QStringLiteral("| ") + Nazwisko30(o.NazwiskoImie)
        + Kreska + Znacznik(o.Aktywny) + Kreska + Znacznik(o.Monitorowana) + Kreska + Znacznik(o.DostepDoProgramu)
        + Kreska + PoleOpisu(o.Nazwadzialu, 20) + Kreska + PoleOpisu(o.Funkcja, 30) + Kreska + KoniecLinii;
}

QStringList StronyWydrukuOsob(const QStringList& wiersze, const QString& tabela, const QDateTime& teraz)
{
    QStringList strony;
    QString strona = NaglowekStrony(1, tabela, teraz);
    int linii = LiniiNaglowkaPierwszejStrony;
    for (const QString& wiersz : wiersze) {
        // The count starts at 7 on the first page and at 6 on later ones, so later pages take one
        // row more. Testing before a row is added keeps a full last page from being followed by an
        // empty one; with no rows a single page with its heading is left.
        if (linii == LiniiStronyOsob) {
            strony << strona;
            strona = NaglowekStrony(int(strony.size()) + 1, tabela, teraz);
            linii = LiniiNaglowkaStrony;
        }
        strona += wiersz;
        ++linii;
    }
    strony << strona;
    return strony;
}

// --- The CSV export ---

QString NaglowekEksportuOsob(const QString& podsumowanie, const QDateTime& teraz)
{
    const QString tytul = podsumowanie + QStringLiteral("    Data: ") + teraz.date().toString(opcje().FormatDatyDlugiej)
        + QStringLiteral("  Godzina: ") + teraz.time().toString(QStringLiteral("HH:mm:ss"));
    QStringList kolumny = {QStringLiteral("ID"),  PodajTekst(TekstNazwiskoImie), QStringLiteral("Od daty"),
                           QStringLiteral("Do daty"), QStringLiteral("A"), QStringLiteral("M"),
                           QStringLiteral("P"),   QStringLiteral("Firma")};
    // Six captions with consecutive numbers, 472 to 477; they head Funkcja and Opis3 to Opis7.
    for (int i = 0; i < 6; ++i)
        kolumny << PodajTekst(TekstOpis2 + i);
    // From TekstNumer on, the captions belong to the device fields that TekstUrzadzenOsoby writes;
    // the ST values begin under the last one.
    kolumny << QStringLiteral("Działanie") << PodajTekst(TekstNumer) << PodajTekst(TekstNazwa)
            << PodajTekst(TekstTrybDostepu) << QStringLiteral("A") << QStringLiteral("Uprawnienia");
    return tytul + KoniecLinii + KoniecLinii + kolumny.join(u';') + KoniecLinii + KoniecLinii;
}

QString PolaEksportuOsoby(const OsobaWykazu& o)
{
    // These fifteen fields stand in the order of the first fifteen captions of
    // NaglowekEksportuOsob; a change to one needs the same change in the other.
    const QString pola[] = {
        IdPiecioCyfrowe(o.IdOsoby),     Nazwisko30(o.NazwiskoImie),     DzienEksportu(o.OdKiedy),
        DzienEksportu(o.DoKiedy),       Znacznik(o.Aktywny),            Znacznik(o.Monitorowana),
        Znacznik(o.DostepDoProgramu),   PoleOpisu(o.Nazwadzialu, 20),   PoleOpisu(o.Funkcja, 30),
        PoleOpisu(o.Opis3, 30),         PoleOpisu(o.Opis4, 30),         PoleOpisu(o.Opis5, 30),
        PoleOpisu(o.Opis6, 30),         PoleOpisu(o.Opis7, 30),         PoleOpisu(o.Dzialanie, 50),
    };
    QString tekst;
    // The last field gets its separator too, so the first device's fields can follow on the same
    // line.
    for (const QString& pole : pola)
        tekst += PoleCsv(pole) + u';';
    return tekst;
}

std::optional<QString> OsobaSpozaStronyKodowej(const OsobaWykazu& o)
{
    // The test runs on the export's own text, after padding and cutting: a character beyond a
    // field's width is not written and so does not count.
    if (platform::files::fitsAnsi(PolaEksportuOsoby(o)))
        return std::nullopt;
    return IdPiecioCyfrowe(o.IdOsoby) + u' ' + o.NazwiskoImie.toString().trimmed();
}

Wiadomosc WiadomoscZnakowSpozaStrony(const QStringList& osoby)
{
    QStringList wymienione = osoby.mid(0, NajwiecejWymienionychOsob);
    // Twenty persons are listed as they are; with 21 the first twenty are followed by "...".
    if (osoby.size() > NajwiecejWymienionychOsob)
        wymienione << QStringLiteral("...");
    return {PodajTekst(TekstZnakiSpozaStrony) + KoniecLinii + wymienione.join(KoniecLinii),
            platform::ui::MsgIcon::Exclamation};
}

QString TekstUrzadzenOsoby(const std::vector<UrzadzenieOsoby>& urzadzenia, const QString& prefiks)
{
    // This text ends the line as a device would, so a person without devices still closes their
    // row.
    if (urzadzenia.empty())
        return PodajTekst(TekstBrakUrzadzen) + KoniecLinii;
    QStringList linie;
    for (const UrzadzenieOsoby& u : urzadzenia) {
        QStringList pola = {u.IdTerm.toString(), u.Nazwa.toString(), u.TrybDostepu.toString(), Znacznik(u.Aktywny)};
        for (const QVariant& st : u.ST)
            pola << st.toString();
        for (QString& pole : pola)
            pole = PoleCsv(pole);
        linie << pola.join(u';') + KoniecLinii;
    }
    // `prefiks` goes between the lines, not before the first: three devices have it twice, one
    // device not at all. As each line already ends in CR LF, it opens the next one.
    return linie.join(prefiks);
}
