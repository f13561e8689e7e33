/*
 * Decides from a person's eight slots who may take a key, formats the person's line and works out
 * the slots left after a right is removed. For a panel the answer is a single door mark. For a
 * depository both checks scan the slots in order, remembering where a grant and where the position
 * itself was seen, and compare the two places. Removal builds the remaining codes and asks
 * UprawnionyDoStanowiska whether they still list the person, so a change to that check also
 * changes what removal writes.
 */
#include "reguly/DostepDoKlucza.h"

#include "reguly/LiczbaZPoczatku.h"
#include "reguly/RodzinaUrzadzenia.h"

#include <vector>

namespace {

// A panel's door slot N (1..8) holds the door mark; doors beyond 8 don't exist.
bool DrzwiOtwarte(const SlotyStanowisk& sloty, int drzwi)
{
    // The range test comes first, so door 0 or 9 never reaches the array.
    return drzwi >= 1 && drzwi <= LiczbaSlotow && sloty[std::size_t(drzwi - 1)] == ZnakDrzwi;
}

// The zone codes as one text, each followed by ",": "203,209,".
QString ListaKodow(const QStringList& kodyStref)
{
    // No zones give an empty text, which makes both scans skip their zone branch.
    QString lista;
    for (const QString& kod : kodyStref)
        lista += kod + u',';
    return lista;
}

}  // namespace

bool MozePobracKlucz(int typ, const SlotyStanowisk& sloty, const QStringList& kodyStref, QStringView stanowisko)
{
    if (typ == IdTypuTROM)
        return DrzwiOtwarte(sloty, LiczbaZPoczatku(stanowisko));
    if (typ != IdTypuKAV)
        return false;

    const QString lista = ListaKodow(kodyStref);
    int z = 0;  // the granting slot taken last
    int p = 0;  // the last slot naming the position
    bool wszystko = false;
    for (int i = 1; i <= LiczbaSlotow; ++i) {
        const QString& slot = sloty[std::size_t(i - 1)];
        const int v = LiczbaZPoczatku(slot);
        if (v == KodWszystko) {
            z = i;
            wszystko = true;
        } else if (v >= KodPierwszejStrefy && !wszystko && !lista.isEmpty()) {
            if (lista.contains(slot))
                z = i;
        } else if (slot == stanowisko) {
            p = i;
        }
    }
    if (z == 0)
        return p > 0;
    // A later grant beats the position's own code. For "005" with "005" in ST1 and "200" in ST2, p
    // = 1 and z = 2, so the key is given; swapped, p = 2 and z = 1, and it is refused.
    return p == 0 || p < z;
}

bool UprawnionyDoStanowiska(int typ, const SlotyStanowisk& sloty, const QStringList& kodyStref, int pozycja)
{
    // Empty slots read as 0, so position 0 would otherwise match each of them.
    if (pozycja < 1)
        return false;
    if (typ == IdTypuTROM)
        return DrzwiOtwarte(sloty, pozycja);
    if (typ != IdTypuKAV)
        return false;

    const QString lista = ListaKodow(kodyStref);
    bool f = false;  // granted through "200" or a zone
    int z = 0;
    int p = 0;
    for (int i = 1; i <= LiczbaSlotow; ++i) {
        const QString& slot = sloty[std::size_t(i - 1)];
        const int v = LiczbaZPoczatku(slot);
        if (v == KodWszystko) {
            f = true;
            z = i;
        } else if (v >= KodPierwszejStrefy && !f && !lista.isEmpty()) {
            if (lista.contains(slot)) {
                // Setting f stops later zones from moving z. With "203", "005", "204" and both
                // zones holding position 5, z stays 1 and p is 2, so the person is not listed,
                // while MozePobracKlucz ends with z = 3 and gives the key.
                z = i;
                f = true;
            }
        } else if (v == pozycja) {
            p = i;
        }
    }
    if (p > z && f)
        return false;
    return p > 0 || z > 0;
}

QString TekstSlotuLinii(QStringView slot)
{
    const int v = LiczbaZPoczatku(slot);
    return v > 0 ? KodTrzyCyfry(v) : QStringLiteral("   ");
}

QString PoleIdLinii(long idOsoby)
{
    return QString::number(idOsoby).leftJustified(SzerokoscIdLinii, u' ', true);
}

QString PoleNazwiskaLinii(const QString& nazwisko)
{
    return nazwisko.leftJustified(SzerokoscNazwiskaLinii, u' ', true);
}

QString LiniaOsobyUprawnionej(long idOsoby, const QString& nazwisko, const SlotyStanowisk& sloty)
{
    QStringList teksty;
    for (const QString& slot : sloty)
        teksty << TekstSlotuLinii(slot);
    // Widths add up to 5 + 2 + 30 + 31 = 68 characters when each code has three digits.
    return PoleIdLinii(idOsoby) + QStringLiteral(". ") + PoleNazwiskaLinii(nazwisko) + teksty.join(u',');
}

UsuniecieUprawnienia UsunUprawnienieDoStanowiska(int typ, const SlotyStanowisk& sloty, const QStringList& kodyStref,
                                                 int pozycja)
{
    UsuniecieUprawnienia wynik;
    if (typ == IdTypuTROM) {
        wynik.wynik = UsuniecieUprawnienia::Wynik::NieDotyczy;
        return wynik;
    }

    std::vector<int> kody;
    for (const QString& slot : sloty) {
        const int c = LiczbaZPoczatku(slot);
        // Drops empty slots as well as those naming the position, which closes the gaps.
        if (c >= 1 && c != pozycja)
            kody.push_back(c);
    }
    // Codes go back to three-digit text because the zone check compares text, not numbers.
    const auto naSloty = [](const std::vector<int>& k) {
        SlotyStanowisk s;
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = i < k.size() ? KodTrzyCyfry(k[i]) : PustySlot;
        return s;
    };
    // Still listed through "200" or a zone: the position's code after them
    // takes the key away.
    if (UprawnionyDoStanowiska(typ, naSloty(kody), kodyStref, pozycja))
        kody.push_back(pozycja);

    // Happens when eight other codes remain and the position's code would be the ninth. The
    // result's slots are left unfilled here and must not be stored.
    if (kody.size() > std::size_t(LiczbaSlotow)) {
        wynik.wynik = UsuniecieUprawnienia::Wynik::BrakMiejsca;
        return wynik;
    }
    wynik.sloty = naSloty(kody);
    return wynik;
}
