/*
 * Formats the records for the reader program as text and appends them to the send file. The
 * Dane... functions only build data; the Wyslij... functions pass it through DopiszLinie to
 * DopiszDoPlikuDoWyslania, the one function here that writes. RekordCaly works the other way round
 * and judges a finished line by its length, so a change to a record's layout has to be made in the
 * formatting and in the length constants together. WyslijStrefy also raises flags in the shared
 * zmianyDoWyslania().
 */
#include "link/PlikDoWyslania.h"

#include "core/Bramki.h"
#include "core/KodStrefy.h"
#include "core/PodajTekst.h"
#include "files/AnsiText.h"
#include "files/CheckedWrite.h"
#include "link/NieWyslaneDane.h"
#include "reguly/LiczbaZPoczatku.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/WersjaUrzadzenia.h"

#include <algorithm>

using platform::ui::MsgIcon;

namespace {

constexpr int PozycjiWLiniiStrefy = 32;    // positions of one zone line of older versions
constexpr int LiniiStrefyStarszych = 6;
constexpr int OstatniaStrefaStarszych = 8;
constexpr int NumerZeStrefami9Do16 = 400;  // a device numbered below has zones 1..8 only
constexpr int TekstWysylamStrefy = 328;    // "Wysyłam definicje stref"
constexpr int TekstNieMoznaDopisac = 588;  // "Nie można dopisać rekordu do pliku %1."

// The data's lengths of the records whose length is the same for every device.
constexpr int DaneBramkiZnakow = 10;
constexpr int DaneCofnieciaZdarzenZnakow = 6;
constexpr int DaneStanowiskaZnakow = 3;
constexpr int DaneStrefyZnakow = 1 + 48;         // from version "52" on
constexpr int DaneStrefyStarszychZnakow = 2 + PozycjiWLiniiStrefy;
constexpr int NumerZnakow = 4;

// Three is a minimum width: 7 becomes "007", but 1200 keeps its four digits and lengthens the
// record.
QString TrzyCyfry(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// At least two digits: "05", "20", "100".
QString DwieCyfry(int n)
{
    return n >= 0 && n < 10 ? QLatin1Char('0') + QString::number(n) : QString::number(n);
}

QString Flaga(bool ustawiona)
{
    return ustawiona ? QStringLiteral("1") : QStringLiteral("0");
}

// The language of the texts as the device takes it: 0 Polish, 1 English,
// 2 German for a TROM panel; a KAV depository has English and German the
// other way round.
QString CyfraJezyka(const Urzadzenie& u, int bazaJezyka)
{
    // Bases count in thousands and the division drops the rest: 1000 gives 0, 2000 and 2500 give
    // 1, 3000 gives 2. A base of 0 gives -1, which ends as "0" below.
    const int n = bazaJezyka / 1000 - 1;
    if (u.Idtypu == IdTypuKAV)
        return n == 1 ? QStringLiteral("2") : n == 2 ? QStringLiteral("1") : QStringLiteral("0");
    // One character whatever the base: a base that names no language is Polish.
    return n >= 0 && n <= 9 ? QString::number(n) : QStringLiteral("0");
}

// The 48 digit values of a zone string (missing ones 0).
QList<int> CyfryStrefy(const QString& strefaHex)
{
    // The list has DlugoscKoduStrefy entries whatever the input's length, because both record
    // forms need a full set; characters beyond that length are ignored.
    QList<int> cyfry;
    for (int i = 0; i < DlugoscKoduStrefy; ++i)
        cyfry << (i < strefaHex.size() ? WartoscCyfryStrefy(strefaHex[i]) : 0);
    return cyfry;
}

// Appends lines of one device's record kind, stopping at the first that fails.
std::optional<Wiadomosc> DopiszLinie(const QString& numer, const QString& litera, const QStringList& dane)
{
    // Lines appended before the failing one stay in the file. An empty list opens no file and
    // counts as success.
    for (const QString& linia : dane) {
        std::optional<Wiadomosc> blad;
        if (!DopiszDoPlikuDoWyslania(numer, litera, linia, &blad))
            return blad;
    }
    return std::nullopt;
}

}  // namespace

QString SciezkaPlikuDoWyslania()
{
    // The folder and the name are joined as they are, so FolderNotatek has to end with its
    // separator.
    return stanInstalacji().FolderNotatek + QStringLiteral("PlikDoWyslania.txt");
}

QString SciezkaNieWyslanychDanych()
{
    return stanInstalacji().FolderNotatek + QStringLiteral("NieWyslaneDane.txt");
}

bool DopiszDoPlikuDoWyslania(const QString& numer, const QString& litera, const QString& dane,
                             std::optional<Wiadomosc>* blad)
{
    platform::files::FileAppender plik;
    // Set only when DokonczPrzerwanyBlok fails. If it is still empty on the failure path, the open
    // or the write failed and the reason comes from plik.errorString().
    std::optional<Wiadomosc> wiadomosc;
    // A re-queue's block stopped midway is made whole before the line.
    if (plik.open(SciezkaPlikuDoWyslania()) && !(wiadomosc = DokonczPrzerwanyBlok(plik))
        && plik.writeOnNewLine(platform::files::encodeAnsi(numer + litera + dane + QStringLiteral("\r\n"))))
        return true;
    if (blad)
        *blad = wiadomosc ? *wiadomosc : BladDopisaniaDoPlikuDoWyslania(plik.errorString());
    return false;
}

Wiadomosc BladDopisaniaDoPlikuDoWyslania(const QString& powod)
{
    // The path is filled in before the reason is joined on, so a "%1" inside the reason is left
    // untouched.
    return {PodajTekst(TekstNieMoznaDopisac).arg(SciezkaPlikuDoWyslania()) + QStringLiteral("\r\n") + powod,
            MsgIcon::Critical};
}

bool RekordCaly(QStringView linia, const std::function<std::optional<Urzadzenie>()>& urzadzenie)
{
    // The length test comes first: it guarantees that the four digits and the record letter can be
    // read below.
    if (linia.size() <= NumerZnakow
        || !std::all_of(linia.begin(), linia.begin() + NumerZnakow, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    // Counts neither the number nor the letter: "0012k0308001630" has 15 characters, so 10 of
    // data.
    const qsizetype dane = linia.size() - NumerZnakow - 1;
    switch (linia[NumerZnakow].unicode()) {
    case u'k':
        return dane == DaneBramkiZnakow;
    case u'i':
        return dane == DaneCofnieciaZdarzenZnakow;
    case u'8':
        return dane == DaneStanowiskaZnakow;
    case u'n':
        return dane == 0;
    case u'm': {
        // The older form is the beginning of a zone line of the newer one.
        if (dane != DaneStrefyStarszychZnakow)
            return dane == DaneStrefyZnakow;
        // The device is asked for only at 34 characters of data, where the length alone can't
        // decide. From version "52" on such a line is a zone line cut short, so it is not whole.
        const std::optional<Urzadzenie> u = urzadzenie();
        return u && !WersjaStrefaJednaLinia(u->WersjaDEP);
    }
    // The expected length comes from formatting the device's parameters as they are now; the
    // contents are not compared. A bolt time changed from 99 to 100 makes the expected record one
    // character longer.
    case u'B': {
        const std::optional<Urzadzenie> u = urzadzenie();
        return u && dane == DaneParametrow(*u, opcje().BazaJezyka).size();
    }
    default:
        return false;
    }
}

QString DaneParametrow(const Urzadzenie& u, int bazaJezyka)
{
    const QString jezyk = CyfraJezyka(u, bazaJezyka);
    // Padding before cutting makes this exactly two characters: 5 gives "05", 120 gives "12".
    const QString czasSchowka = DwieCyfry(u.CzasSchowka).left(2);
    switch (u.Idtypu) {
    case IdTypuKAV: {
        // The usual width is 3 + 3 + 3 + 3 + 1 + 2 + 2 + 1 = 18 characters, 19 with the activation
        // flag. The fields have no separators, so their order and widths are the format.
        QString dane = TrzyCyfry(u.IloscKluczy) + TrzyCyfry(u.IloscSchowkow) + TrzyCyfry(u.CzasAZAS) +
                       QStringLiteral("000") + jezyk + DwieCyfry(u.CzasRygla) + czasSchowka + Flaga(u.SaBramki);
        if (WersjaAktywacjaKart(u.WersjaDEP))
            dane += Flaga(u.AktywacjaKart);
        return dane;
    }
    case IdTypuTROM:
        return u.Monitor.left(8) + QStringLiteral("0000") + jezyk + DwieCyfry(u.CzasRygla) + czasSchowka +
               Flaga(u.SaBramki);
    default:
        return {};
    }
}

QString DaneBramki(int okno, const RekordBramki& bramka)
{
    const QString forma = QStringLiteral("HHmm");
    // Window 3 from 08:00 to 16:30 gives "0308001630". The ten characters RekordCaly expects
    // depend on okno being a single digit.
    return QLatin1Char('0') + QString::number(okno) + bramka.DataOd.toString(forma) + bramka.DataDo.toString(forma);
}

QChar ZnakStrefy(int strefa)
{
    return QChar(u'0' + strefa);
}

QStringList DaneStrefy(int strefa, const QString& strefaHex, const QString& wersja)
{
    const QList<int> cyfry = CyfryStrefy(strefaHex);
    if (WersjaStrefaJednaLinia(wersja)) {
        QString dane(ZnakStrefy(strefa));
        // Values above 9 run on past the digits instead of becoming letters: 10 is ":" and 15 is
        // "?". Each value thus stays one character.
        for (const int v : cyfry)
            dane += QChar(u'0' + v);
        return {dane};
    }
    if (strefa > OstatniaStrefaStarszych)
        return {};
    // Position 4(i-1)+1+b is the bit of value 2^b of digit i.
    QString bity;
    // The lowest bit comes first, so a digit of value 5 gives "1010". With i and b as above, bit 0
    // of digit 1 is position 1 and bit 3 of digit 48 is position 192.
    for (const int v : cyfry)
        for (int b = 0; b < 4; ++b)
            bity += (v >> b) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    QStringList linie;
    for (int j = 0; j < LiniiStrefyStarszych; ++j)
        linie << ZnakStrefy(strefa) + QString::number(j) + bity.mid(j * PozycjiWLiniiStrefy, PozycjiWLiniiStrefy);
    return linie;
}

std::optional<Wiadomosc> WyslijParametryUrzadzenia(const QString& numer)
{
    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(numer);
    if (!urzadzenie)
        return std::nullopt;
    // A device of a type without parameter data still gets a record, made of its number and "B"
    // alone; RekordCaly accepts that length too.
    return DopiszLinie(numer, QStringLiteral("B"), {DaneParametrow(*urzadzenie, opcje().BazaJezyka)});
}

std::optional<Wiadomosc> WyslijBramki(const QString& numer)
{
    QStringList dane;
    // Bramki() is indexed from 1 and takes no device: the same windows go to every device, and
    // only the number in front differs.
    for (int okno = 1; okno <= 8; ++okno)
        dane << DaneBramki(okno, Bramki()[okno]);
    return DopiszLinie(numer, QStringLiteral("k"), dane);
}

WynikWysylkiStrefy WyslijStrefy(const Urzadzenie& urzadzenie, int indeks)
{
    const int strefa = indeks + 1;
    // Index 8 is zone 9: skipped for device "0399", handled for "0400". Returning here leaves
    // komunikat empty, which tells the caller there is nothing to show.
    if (strefa > OstatniaStrefaStarszych && LiczbaZPoczatku(urzadzenie.Numer) < NumerZeStrefami9Do16)
        return {};

    WynikWysylkiStrefy wynik;
    wynik.komunikat = urzadzenie.Numer + QLatin1Char(' ') + PodajTekst(TekstWysylamStrefy) + QStringLiteral(" ( ") +
                      QString::number(strefa) + QStringLiteral(" )");
    // Strefa is indexed by zone number, not by indeks. A zone beyond its end is sent as an empty
    // zone, all digits 0, and not left out.
    const QString strefaHex = strefa < int(urzadzenie.Strefa.size()) ? urzadzenie.Strefa[strefa] : QString();
    wynik.blad =
        DopiszLinie(urzadzenie.Numer, QStringLiteral("m"), DaneStrefy(strefa, strefaHex, urzadzenie.WersjaDEP));
    if (!wynik.blad)
        zmianyDoWyslania().StrefyDoWyslania = true;
    zmianyDoWyslania().ZmianaListyUrzadzen = true;
    return wynik;
}
