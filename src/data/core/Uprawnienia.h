#pragma once

// The operator rights bits of Osoby.Uprawnienia and the one table of what
// each bit enables. The table names each menu or control that follows the
// rights; the window that owns it applies its rows (ZastosujUprawnienia in
// each window) whenever the session's rights change. The mask is read only
// at a login: a change of a person's bits takes effect at that person's next
// login.

#include <QString>

// The rights bits.
namespace Uprawnienie {
inline constexpr int KonfiguracjaOsob = 1;      // persons window, schedule
inline constexpr int KonfiguracjaUrzadzen = 2;  // device window, time windows, alert texts
inline constexpr int RejestracjaZdarzen = 4;    // hides the login window (every good login does)
inline constexpr int PrzegladZdarzen = 8;       // event review
inline constexpr int NadawanieUprawnien = 16;   // a person's device rights, card prefix, program access
inline constexpr int OtwieraniePrzejsc = 32;    // nothing in this program
inline constexpr int WydawanieKluczy = 64;      // live key view (it can send key commands)
inline constexpr int Wydruki = 128;             // printouts
// Not a bit: enabled by any right at all (mask above 0).
inline constexpr int Dowolne = 0;
}  // namespace Uprawnienie

// The ID the log-off gives the operator.
inline constexpr long IdWylogowanegoOperatora = 10000;

// Whether `maska` enables what needs `bit` (Uprawnienie::Dowolne: any right).
bool MaskaPozwala(int maska, int bit);

// The mask a stored rights text stands for: its leading number (blanks before
// it skipped), rounded to a whole number; no number, or a negative one, is 0.
int MaskaUprawnien(const QString& Uprawnienia);

// Every menu and control that follows the rights, named by its window.
enum class ElementUprawnien {
    MDI_MenuOsoby,
    MDI_MenuHarmonogram,
    MDI_MenuKonfiguracja,
    MDI_MenuOknaCzasowe,
    MDI_MenuKomunikat,
    MDI_MenuPrzeglad,
    MDI_MenuRejestracja,
    MDI_MenuNotatnik,
    MDI_MenuJezyk,
    MDI_MenuKoniec,
    FOsoby_WyborAkcji3,
    FOsoby_WyborAkcji6,
    FOsoby_ComAkcja3,
    FOsoby_ComAkcja6,
    FOsoby_ComAkcja8,
    FTerminale_Przycisk6,
    FPrzeglad_ComPrint1,
};

// The bit that enables an element (the table).
int BitElementu(ElementUprawnien element);

// Whether the logged-in operator's rights enable `element`.
bool ElementDozwolony(ElementUprawnien element);
