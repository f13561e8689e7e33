#pragma once

// The position codes of a person's slots ST1..ST8: three characters whose
// leading number says what the person may use on the device.
//
//   value 0 ("000", "   ", " ", "", letters)  an empty slot, names nothing
//   1..192     one key position or locker of the device
//   200        every position of the device
//   201        deposit only: no position and no zone
//   202..216   zone 2..16 (zone 1 has no code)
//   anything else (193..199, above 216) names nothing the program knows;
//   such a code is stored as typed and left to the device.
//
// A panel (TROM) uses its slots as door marks instead: slot N holds " X "
// when the person may pass door N, a single blank otherwise.

#include <QString>
#include <QStringView>

#include <array>

inline constexpr int LiczbaSlotow = 8;
using SlotyStanowisk = std::array<QString, LiczbaSlotow>;

inline constexpr int KodWszystko = 200;
inline constexpr int KodTylkoDeponowanie = 201;
inline constexpr int KodPierwszejStrefy = 202;  // zone 2
inline constexpr int KodOstatniejStrefy = 216;  // zone 16
inline constexpr int OstatniaPozycja = 192;

// What a slot's code names.
enum class RodzajKodu {
    Pusty,              // value 0: names nothing
    Pozycja,            // 1..192
    Wszystko,           // 200
    TylkoDeponowanie,   // 201
    Strefa,             // 202..216
    Nieznany,           // 193..199, above 216
};
RodzajKodu RodzajKoduStanowiska(QStringView kod);

// The zone a zone code names (2..16), 0 for any other code.
int StrefaKodu(QStringView kod);
// The code of zone `strefa` (2..16): "202".."216"; empty for zone 1 and
// numbers outside.
QString KodStrefy(int strefa);

// A number written with at least three digits ("000"): 5 is "005", 1234 is
// "1234".
QString KodTrzyCyfry(int liczba);

// The door mark of a panel's slot. Stored the same in every language: the
// devices, the toggle and the key checks compare it.
inline const QString ZnakDrzwi = QStringLiteral(" X ");
// The empty slot the device window and the persons window write.
inline const QString PustySlot = QStringLiteral(" ");

// A slot names something (its leading number is above 0): such a slot keeps
// its characters when the slots are packed.
bool SlotZajety(QStringView kod);

// --- What a typed slot becomes (each writer as it always wrote) ---

// The device window's grid, depository (KAV) rows: the leading number, at
// most 216, in three digits; 0 (a word, nothing) is an empty slot " ".
QString KodWpisanyWSiatceUrzadzen(QStringView tekst);
// The device window's grid, panel (TROM) rows: the door mark, or " " for 0.
QString ZnakWpisanyWSiatceUrzadzen(QStringView tekst);
// The persons window's slot editor: a plain number in three digits ("5" is
// "005", no cap); a number followed by other characters stays as it is; a
// value of 0 is " ".
QString KodWpisanyWOknieOsob(QStringView tekst);

// Packs the slots as both windows do: the slots that name something keep
// their characters and order and close up towards ST1; the others become " ".
SlotyStanowisk ZamknijLukiSlotow(const SlotyStanowisk& sloty);
// How many slots name something.
int LiczbaZajetychSlotow(const SlotyStanowisk& sloty);

// The journal's text of a row's slots: each slot's three characters (three
// blanks for an empty one) followed by ",".
QString TekstSlotowDoDziennika(const SlotyStanowisk& sloty);

// A slot typed into the device window's persons grid: slot `indeks` (0..7)
// of a row of family `typ` (RodzinaUrzadzenia.h) got `tekst`.
struct WpisSlotu {
    SlotyStanowisk sloty;   // the row's eight slots to store
    int zajete = 0;         // a depository row: how many slots name something
    bool doDziennika = false;  // a depository row's slots are journaled
};
// A depository (KAV): the code (KodWpisanyWSiatceUrzadzen), then the slots
// packed, journaled. A panel (TROM): the door mark or " ", nothing else
// moves. An external-key depository (BEL) and any other family: the text as
// typed, cut to the slot's three characters.
WpisSlotu WpiszSlotWSiatceUrzadzen(int typ, const SlotyStanowisk& sloty, int indeks, QStringView tekst);
