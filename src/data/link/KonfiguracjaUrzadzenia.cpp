#include "link/KonfiguracjaUrzadzenia.h"

#include "core/KodStrefy.h"
#include "core/ZnakiSterujace.h"
#include "reguly/LiczbaZPoczatku.h"
#include "state/StanInstalacji.h"
#include "tables/WersjaUrzadzenia.h"

#include <algorithm>

namespace {

constexpr int NajwiecejKluczy = 192;
constexpr int StanowiskaPonadKlucze = 193;  // the key view of a header with more than 192 keys
constexpr int StanowiskaKrotkiejFormyMaleA = 5;
constexpr int NajwiekszyBajt = 255;
constexpr int NajdluzszyCzasSchowka = 99;
constexpr int DlugoscPanelu = 18;
constexpr int DlugoscFlagDrzwi = 8;
constexpr int DlugoscKarty = 14;
constexpr int DlugoscPinu = 9;
constexpr int NumerOdKtoregoLinieBezESC = 400;  // from here on a person line carries its own ESCs
constexpr int NumerZPiecioCyfrowymId = 3000;    // from here on a record begins with a five-digit ID
constexpr char CyfryHex[] = "0123456789ABCDEF";

// The field at column `kolumna` (counted from 1), as far as the text goes.
QStringView Pole(QStringView tekst, qsizetype kolumna, qsizetype szerokosc)
{
    return tekst.mid(kolumna - 1, szerokosc);
}

int Liczba(QStringView tekst, qsizetype kolumna, qsizetype szerokosc)
{
    return LiczbaZPoczatku(Pole(tekst, kolumna, szerokosc));
}

// A flag digit: set when its number is not 0.
bool Flaga(QStringView tekst, qsizetype kolumna)
{
    return Liczba(tekst, kolumna, 1) != 0;
}

// The three kinds of device whose records differ; an unknown type reads as KAV.
enum class Rodzina { KAV, TROM, BEL };

Rodzina RodzinaUrzadzenia(int idTypu)
{
    switch (idTypu) {
    case IdTypuTROM:
        return Rodzina::TROM;
    case IdTypuBEL:
        return Rodzina::BEL;
    default:
        return Rodzina::KAV;
    }
}

void CzytajFormeDluga(QStringView linia, QStringView wersja, NaglowekKonfiguracji& n)
{
    const int klucze = Liczba(linia, 5, 3);
    if (klucze > NajwiecejKluczy) {
        n.IloscKluczy = NajwiecejKluczy;
        n.IloscSchowkow = 0;
        n.LiczbaStanowisk = StanowiskaPonadKlucze;
    } else {
        n.IloscKluczy = klucze;
        n.IloscSchowkow = std::min(NajwiekszyBajt, Liczba(linia, 8, 3) + Liczba(linia, 11, 3));
        n.LiczbaStanowisk = std::min(NajwiekszyBajt, Liczba(linia, 14, 3));
    }
    n.CzasRygla = Liczba(linia, 18, 2);
    n.CzasSchowka = std::min(NajdluzszyCzasSchowka, Liczba(linia, 20, 2));
    n.SaBramki = Flaga(linia, 22);
    if (WersjaAktywacjaKart(wersja))
        n.AktywacjaKart = Flaga(linia, 23);
}

void CzytajFormeKrotka(QStringView linia, NaglowekKonfiguracji& n)
{
    n.CzasRygla = Liczba(linia, 6, 2);
    n.CzasSchowka = std::min(NajdluzszyCzasSchowka, Liczba(linia, 8, 2));
    n.SaBramki = Flaga(linia, 10);
}

NaglowekKonfiguracji::Panel CzytajPanel(QStringView linia)
{
    const QStringView panel = linia.right(DlugoscPanelu);
    NaglowekKonfiguracji::Panel p;
    p.Monitor = Pole(panel, 1, DlugoscFlagDrzwi).toString();
    p.CzasRygla = Liczba(panel, 14, 2);
    p.CzasSchowka = Liczba(panel, 16, 2);
    p.SaBramki = Flaga(panel, 18);
    return p;
}

// --- Person records ---

QString IdPieciocyfrowe(long id)
{
    return QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'));
}

// Under ZapisKartHex a card character of code 48..63 becomes the hexadecimal
// digit of its code minus 48 (digits stay, ":".."?" become A..F); others stay.
QString KartaZapisuHex(QString karta)
{
    for (QChar& znak : karta) {
        const int kod = znak.unicode() - '0';
        if (kod >= 0 && kod <= 15)
            znak = QLatin1Char(CyfryHex[kod]);
    }
    return karta;
}

// A position code from two hexadecimal digits: "001".."255"; 0, or a pair
// that is no hexadecimal number, gives three blanks.
QString KodStanowiskaHex(QStringView para)
{
    int wartosc = 0;
    for (const QChar znak : para) {
        const int cyfra = CyfraSzesnastkowa(znak);
        if (cyfra < 0)
            return QString(3, u' ');
        wartosc = wartosc * 16 + cyfra;
    }
    return wartosc > 0 ? QStringLiteral("%1").arg(wartosc, 3, 10, QLatin1Char('0')) : QString(3, u' ');
}

// A weekday character stands for its code minus 48 (0..15); any other
// character, or none, for 15: no day of its half allowed.
int PolowaBajtuDni(QStringView znak)
{
    const int kod = znak.isEmpty() ? -1 : znak.front().unicode() - '0';
    return kod >= 0 && kod <= 15 ? kod : 15;
}

struct KawalekPinu {
    std::optional<long> id;  // the person ID the piece carries, in place of the leading one
    QString pin;             // the PIN text
    qsizetype dlugosc = 0;
};

// The PIN piece at `poz`, by the device's type and version.
KawalekPinu CzytajKawalekPinu(QStringView rekord, qsizetype poz, long idWiodace, Rodzina rodzina, QStringView wersja)
{
    const bool wersja35 = WersjaRekordOsoby35(wersja);
    KawalekPinu k;
    if (WersjaSamPin(wersja) || rodzina == Rodzina::TROM) {
        k.pin = IdPieciocyfrowe(idWiodace) + rekord.mid(poz, 4).toString();
        k.dlugosc = 4;
    } else if (rodzina == Rodzina::BEL) {
        k.pin = wersja35 ? rekord.mid(poz + 3, 7).toString() : IdPieciocyfrowe(idWiodace);
        k.dlugosc = wersja35 ? 10 : 7;
    } else if (wersja35) {
        k.id = LiczbaZPoczatku(rekord.mid(poz, 3));
        k.pin = rekord.mid(poz + 3, 7).toString();
        k.dlugosc = 10;
    } else {
        // Versions up to 43 (42 read alike): the three-digit ID, then the PIN.
        k.id = LiczbaZPoczatku(rekord.mid(poz, 3));
        k.pin = IdPieciocyfrowe(*k.id) + rekord.mid(poz + 3, 4).toString();
        k.dlugosc = 7;
    }
    return k;
}

void UstawTryb(int cyfra, Rodzina rodzina, RekordOsobyKonfiguracji& r)
{
    if (rodzina == Rodzina::BEL) {
        r.Tryb = cyfra & 15;
        r.Zablokowany = (cyfra & 8) != 0;
        r.IdTrybu = cyfra & 7;
    } else {
        r.Tryb = cyfra & 7;
        r.Zablokowany = (cyfra & 4) != 0;
        r.IdTrybu = cyfra & 3;
    }
}

// The rights piece of version 35: no second window, no weekdays, no
// language; eight three-digit position codes from column 3.
void CzytajPrawa35(QStringView prawa, RekordOsobyKonfiguracji& r)
{
    r.Dni.fill(true);
    for (int n = 0; n < 8; ++n) {
        const QString kod = Pole(prawa, 3 + 3 * n, 3).toString();
        r.ST[n] = kod == QLatin1String("000") ? QString(3, u' ') : kod;
    }
}

void CzytajPrawa(QStringView prawa, Rodzina rodzina, RekordOsobyKonfiguracji& r)
{
    r.IdBramkiB = Liczba(prawa, 3, 1);
    const int dni = PolowaBajtuDni(Pole(prawa, 4, 1)) * 16 + PolowaBajtuDni(Pole(prawa, 5, 1));
    for (int d = 0; d < 7; ++d)
        r.Dni[d] = (dni & (1 << d)) == 0;
    const int kodow = rodzina == Rodzina::BEL ? 4 : 8;
    for (int n = 0; n < kodow; ++n)
        r.ST[n] = KodStanowiskaHex(Pole(prawa, 6 + 2 * n, 2));
    if (rodzina == Rodzina::KAV) {
        const QStringView jezyk = Pole(prawa, 22, 1);
        if (!jezyk.isEmpty() && jezyk.front() >= u'0' && jezyk.front() <= u'9')
            r.KodJezyka = jezyk.front().unicode() - '0';
    }
}

// A person line of the file as the person buffer takes it.
QString LiniaBuforaOsob(const QString& linia, int numerUrzadzenia, QStringView wersja)
{
    const QString tekst = linia.mid(4);
    if (numerUrzadzenia >= NumerOdKtoregoLinieBezESC)
        return tekst;
    if (tekst.size() <= 4)
        return {};
    if (WersjaLiniaOsobyBezIdOsoby(wersja))
        return ZnakiSterujace::ZnakESC + tekst;
    // The three-digit ID these layouts carry after the card, made the
    // four-digit ID a record begins with.
    return ZnakiSterujace::ZnakESC + QLatin1Char('0') + tekst.mid(14, 3) + tekst;
}

}  // namespace

QString SciezkaOdczytanejKonfiguracji(const QString& numer)
{
    return stanInstalacji().FolderNotatek + QStringLiteral("konfig_") + numer + QStringLiteral(".txt");
}

NaglowekKonfiguracji CzytajNaglowekKonfiguracji(QStringView linia, QStringView wersja)
{
    NaglowekKonfiguracji n;
    switch (UkladNaglowkaKonfiguracji(wersja, linia.size())) {
    case UkladNaglowka::Dlugi:
        CzytajFormeDluga(linia, wersja, n);
        break;
    case UkladNaglowka::KrotkiA:
        CzytajFormeKrotka(linia, n);
        break;
    case UkladNaglowka::KrotkiMaleA:
        CzytajFormeKrotka(linia, n);
        n.LiczbaStanowisk = StanowiskaKrotkiejFormyMaleA;
        n.IloscSchowkow = 0;
        break;
    case UkladNaglowka::Nieczytany:
        break;
    }
    n.panel = CzytajPanel(linia);
    return n;
}

QString StrefaZLiniiKonfiguracji(QStringView linia)
{
    MapaStrefy mapa;
    if (linia.size() >= 7) {
        const QStringView grupy = linia.mid(4);
        for (qsizetype i = 0; i < grupy.size(); i += 3) {
            const int pozycja = LiczbaZPoczatku(grupy.mid(i, 3));
            if (pozycja >= 1 && pozycja <= PozycjeStrefy)
                mapa.set(pozycja - 1);
        }
    }
    return ZapiszKodStrefy(mapa);
}

std::optional<RekordOsobyKonfiguracji> CzytajRekordOsobyKonfiguracji(QStringView rekord,
                                                                     const KontekstKonfiguracji& kontekst)
{
    const QStringView wersja = kontekst.wersja;
    const Rodzina rodzina = RodzinaUrzadzenia(kontekst.idTypu);
    RekordOsobyKonfiguracji r;

    qsizetype poz = 0;
    if (LiczbaZPoczatku(kontekst.numer) >= NumerZPiecioCyfrowymId)
        poz = 5;
    else if (WersjaIdOsobyNaPoczatkuRekordu(wersja))
        poz = 4;
    r.IdOsoby = LiczbaZPoczatku(rekord.left(poz));

    QString karta;
    if (WersjaPelnaKarta(wersja)) {
        karta = rekord.mid(poz, DlugoscKarty).toString();
        poz += DlugoscKarty;
    } else {
        karta = kontekst.prefiksKarty + rekord.mid(poz, 8).toString();
        poz += 8;
    }
    if (kontekst.zapisKartHex)
        karta = KartaZapisuHex(karta);
    r.Karta = karta.left(DlugoscKarty).leftJustified(DlugoscKarty, u' ');

    const KawalekPinu pin = CzytajKawalekPinu(rekord, poz, r.IdOsoby, rodzina, wersja);
    if (pin.id)
        r.IdOsoby = *pin.id;
    r.Pin = pin.pin.left(DlugoscPinu).leftJustified(DlugoscPinu, u' ');
    poz += pin.dlugosc;

    const QStringView prawa = rekord.mid(poz);
    if (r.IdOsoby == 0 || prawa.isEmpty())
        return std::nullopt;
    UstawTryb(Liczba(prawa, 1, 1), rodzina, r);
    r.IdBramki = Liczba(prawa, 2, 1);
    if (WersjaRekordOsoby35(wersja))
        CzytajPrawa35(prawa, r);
    else
        CzytajPrawa(prawa, rodzina, r);
    return r;
}

QStringList RekordyBuforaOsob(const QString& bufor)
{
    QStringList rekordy = bufor.split(ZnakiSterujace::ZnakESC);
    rekordy.removeFirst();
    return rekordy;
}

KonfiguracjaUrzadzenia CzytajKonfiguracjeUrzadzenia(const QStringList& linie, const KontekstKonfiguracji& kontekst)
{
    KonfiguracjaUrzadzenia wynik;
    if (linie.isEmpty())
        return wynik;
    wynik.naglowek = CzytajNaglowekKonfiguracji(linie.front(), kontekst.wersja);

    const qsizetype strefy =
        std::min<qsizetype>(LiczbaLiniiStrefKonfiguracji(kontekst.wersja), linie.size() - 1);
    for (qsizetype i = 1; i <= strefy; ++i)
        wynik.strefy.push_back(StrefaZLiniiKonfiguracji(linie[i]));

    const int numer = LiczbaZPoczatku(kontekst.numer);
    for (qsizetype i = 1 + strefy; i < linie.size(); ++i)
        wynik.buforOsob += LiniaBuforaOsob(linie[i], numer, kontekst.wersja);
    return wynik;
}
