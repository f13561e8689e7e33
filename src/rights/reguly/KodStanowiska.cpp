/*
 * Classifies slot codes, turns typed text into stored codes and keeps a row's slots packed.
 * Everything rests on LiczbaZPoczatku: a slot whose leading number is 0 counts as empty, whatever
 * characters it holds. WpiszSlotWSiatceUrzadzen ties the pieces together for one grid edit,
 * choosing the conversion by device family.
 */
#include "reguly/KodStanowiska.h"

#include "reguly/LiczbaZPoczatku.h"
#include "reguly/RodzinaUrzadzenia.h"

#include <algorithm>

RodzajKodu RodzajKoduStanowiska(QStringView kod)
{
    const int liczba = LiczbaZPoczatku(kod);
    if (liczba == 0)
        return RodzajKodu::Pusty;
    // The number is never negative and 0 has been handled, so this covers 1..192.
    if (liczba <= OstatniaPozycja)
        return RodzajKodu::Pozycja;
    if (liczba == KodWszystko)
        return RodzajKodu::Wszystko;
    if (liczba == KodTylkoDeponowanie)
        return RodzajKodu::TylkoDeponowanie;
    if (liczba >= KodPierwszejStrefy && liczba <= KodOstatniejStrefy)
        return RodzajKodu::Strefa;
    return RodzajKodu::Nieznany;
}

int StrefaKodu(QStringView kod)
{
    return RodzajKoduStanowiska(kod) == RodzajKodu::Strefa ? LiczbaZPoczatku(kod) - KodWszystko : 0;
}

QString KodStrefy(int strefa)
{
    const int kod = KodWszystko + strefa;
    // Zone 1 would give 201, the deposit-only code, so the range test rejects it.
    return kod >= KodPierwszejStrefy && kod <= KodOstatniejStrefy ? KodTrzyCyfry(kod) : QString();
}

QString KodTrzyCyfry(int liczba)
{
    return QStringLiteral("%1").arg(liczba, 3, 10, QLatin1Char('0'));
}

bool SlotZajety(QStringView kod)
{
    return LiczbaZPoczatku(kod) > 0;
}

QString KodWpisanyWSiatceUrzadzen(QStringView tekst)
{
    const int liczba = LiczbaZPoczatku(tekst);
    // The cap turns "999" into "216"; 193..199 pass through unchanged.
    return liczba == 0 ? PustySlot : KodTrzyCyfry(std::min(liczba, KodOstatniejStrefy));
}

QString ZnakWpisanyWSiatceUrzadzen(QStringView tekst)
{
    return LiczbaZPoczatku(tekst) == 0 ? PustySlot : ZnakDrzwi;
}

QString KodWpisanyWOknieOsob(QStringView tekst)
{
    const int liczba = LiczbaZPoczatku(tekst);
    if (liczba == 0)
        return PustySlot;
    // A plain number is digits and blanks alone.
    const bool samaLiczba =
        std::all_of(tekst.begin(), tekst.end(), [](QChar z) { return z == u' ' || (z >= u'0' && z <= u'9'); });
    // " 5 " becomes "005", while "5a" is kept as typed.
    return samaLiczba ? KodTrzyCyfry(liczba) : tekst.toString();
}

SlotyStanowisk ZamknijLukiSlotow(const SlotyStanowisk& sloty)
{
    SlotyStanowisk wynik;
    // Filled first, so the places behind the packed codes hold a blank: "005", " ", "200" becomes
    // "005", "200", " ".
    wynik.fill(PustySlot);
    std::size_t i = 0;
    for (const QString& kod : sloty)
        if (SlotZajety(kod))
            wynik[i++] = kod;
    return wynik;
}

int LiczbaZajetychSlotow(const SlotyStanowisk& sloty)
{
    return int(std::count_if(sloty.begin(), sloty.end(), [](const QString& kod) { return SlotZajety(kod); }));
}

QString TekstSlotowDoDziennika(const SlotyStanowisk& sloty)
{
    QString tekst;
    // Pads or cuts to three characters, so eight slots always give 32 characters, the last a
    // comma.
    for (const QString& kod : sloty)
        tekst += kod.leftJustified(3, u' ', true) + u',';
    return tekst;
}

WpisSlotu WpiszSlotWSiatceUrzadzen(int typ, const SlotyStanowisk& sloty, int indeks, QStringView tekst)
{
    constexpr int DlugoscSlotu = 3;
    WpisSlotu wpis{sloty};
    // A negative index becomes a huge unsigned value, so the one test below rejects both ends and
    // the row comes back unchanged.
    const std::size_t k = std::size_t(indeks);
    if (k >= wpis.sloty.size())
        return wpis;
    if (typ == IdTypuKAV) {
        wpis.sloty[k] = KodWpisanyWSiatceUrzadzen(tekst);
        // Packing can move the new code: typed into ST6 of a row with two codes in ST1 and ST2, it
        // lands in ST3. Counting follows on the packed row.
        wpis.sloty = ZamknijLukiSlotow(wpis.sloty);
        wpis.zajete = LiczbaZajetychSlotow(wpis.sloty);
        wpis.doDziennika = true;
    } else if (typ == IdTypuTROM) {
        // Door slots must not be packed, since the slot's place is the door number.
        wpis.sloty[k] = ZnakWpisanyWSiatceUrzadzen(tekst);
    } else {
        wpis.sloty[k] = tekst.left(DlugoscSlotu).toString();
    }
    return wpis;
}
