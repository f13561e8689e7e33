#pragma once

// The operator of the running program and what the operator may use.
//
// A person logs in with the rights bits stored in Osoby.Uprawnienia; the bits
// enable the main window's menus and a few controls of other windows. The
// mask is read only at a login: a change of a person's bits takes effect at
// that person's next login.
//
// States (g().IdOperatora, g().OperatorWylogowany):
//   nobody identified   IdOperatora 0      at start and after a failed entry
//   operator            the person's ID    after a good entry (any ID, 10000 too)
//   logged off          10000, and OperatorWylogowany set, after the log-off menu

#include <QString>

// The rights bits and what a set bit enables.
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

// The ID the log-off gives the operator; the notepad names its file by it.
inline constexpr long IdWylogowanegoOperatora = 10000;

// Whether `maska` enables what needs `bit` (Uprawnienie::Dowolne: any right).
bool MaskaPozwala(int maska, int bit);

// The mask a stored rights text stands for: its leading number (blanks before
// it skipped), rounded to a whole number; no number, or a negative one, is 0.
int MaskaUprawnien(const QString& Uprawnienia);

// Applies a login result. A good entry passes the person's rights text, ID
// (above 0) and name; a failed one "0", 0 and an empty name.
//
// Sets the operator and the rights mask and enables or disables every menu
// and control that follows the mask. A good login greets the operator (text
// 207 and the name), resets the failure counter and journals code 500; a
// failed one says so (texts 208, 209) and counts it, and from the third
// failure on, every failure is journaled with code 501.
void UstawUprawnieniaOperatora(const QString& Uprawnienia, long IdOsoby, const QString& Nazwa);

// The log-off: the operator becomes IdWylogowanegoOperatora with no rights
// and every menu but the log-off is disabled. No message, no journal row; the
// failure counter and the operator's name stay as they were.
void WylogujOperatora();

// Enables or disables every menu and control of the rights table from `maska`.
void ZastosujUprawnienia(int maska);
