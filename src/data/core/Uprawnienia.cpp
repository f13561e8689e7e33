/*
 * Turns a stored rights text into a mask and decides which menus and controls a set of rights
 * enables. A check on an element goes through BitElementu to the bit it needs, and that bit is put
 * to the session.
 */
#include "core/Uprawnienia.h"

#include "core/WartoscLiczbowa.h"
#include "state/Sesja.h"

#include <limits>

namespace U = Uprawnienie;
using E = ElementUprawnien;

bool MaskaPozwala(int maska, int bit)
{
    // Dowolne is 0, and an AND with 0 is never non-zero, so it needs its own test. Mask 5 passes
    // for bit 4 (5 & 4 = 4) and fails for bit 8.
    return bit == U::Dowolne ? maska > 0 : (maska & bit) != 0;
}

int MaskaUprawnien(const QString& Uprawnienia)
{
    const double wartosc = CalkowitaZTekstu(Uprawnienia);
    // Written as a negation so that a NaN, for which every comparison is false, also ends as 0.
    if (!(wartosc > 0))
        return 0;
    // Limited before the cast, because converting a double beyond the int range is undefined.
    return wartosc >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(wartosc);
}

int BitElementu(ElementUprawnien element)
{
    switch (element) {
    case E::MDI_MenuOsoby:
    case E::MDI_MenuHarmonogram:
        return U::KonfiguracjaOsob;
    case E::MDI_MenuKonfiguracja:
    case E::MDI_MenuOknaCzasowe:
    case E::MDI_MenuKomunikat:
        return U::KonfiguracjaUrzadzen;
    case E::MDI_MenuPrzeglad:
        return U::PrzegladZdarzen;
    case E::MDI_MenuRejestracja:
        return U::WydawanieKluczy;
    case E::MDI_MenuNotatnik:
    case E::MDI_MenuJezyk:
    case E::MDI_MenuKoniec:
        return U::Dowolne;
    case E::FOsoby_WyborAkcji3:
    case E::FOsoby_WyborAkcji6:
    case E::FOsoby_ComAkcja3:
    case E::FOsoby_ComAkcja6:
        return U::NadawanieUprawnien;
    case E::FOsoby_ComAkcja8:
    case E::FTerminale_Przycisk6:
    case E::FPrzeglad_ComPrint1:
        return U::Wydruki;
    }
    return std::numeric_limits<int>::max();  // not reached: every element is listed
}

bool ElementDozwolony(ElementUprawnien element)
{
    return sesja().pozwala(BitElementu(element));
}
