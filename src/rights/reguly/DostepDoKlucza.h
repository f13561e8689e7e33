#pragma once

// Who may take the key of one position of a device, from a person's slots
// ST1..ST8, the codes of the device's zones that hold the position
// (KodyStrefZPozycja) and the device's family.
//
// Two readings of the slots are in use and they differ on purpose; each is
// kept as the view that uses it has always shown it:
//   - the device window's marks (MozePobracKlucz): a slot names the position
//     only by its exact three-digit text, every later containing zone moves
//     the granting slot, only "200" stops zone codes from counting;
//   - the key list window's persons (UprawnionyDoStanowiska): a slot names
//     the position by its number ("5" as "005"), only the first containing
//     zone counts, and a slot naming the position after the granting one
//     cancels both.
// In both a slot naming the position after "200" or a containing zone takes
// the key away again.

#include "reguly/KodStanowiska.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The device window's mark of a row for position `stanowisko`, the position
// as exactly three digits ("005"). A depository (KAV): by the slots as
// above. A panel (TROM): slot N holds the door mark " X " exactly, N being
// the position; positions above 8 lie beyond the doors and mark nobody.
// Any other family (BEL): nobody.
bool MozePobracKlucz(int typ, const SlotyStanowisk& sloty, const QStringList& kodyStref, QStringView stanowisko);

// Whether the key list window lists a person for position `pozycja` (its
// number, above 0). Families as MozePobracKlucz, but a depository's slot
// names the position by its leading number.
bool UprawnionyDoStanowiska(int typ, const SlotyStanowisk& sloty, const QStringList& kodyStref, int pozycja);

// --- The person line of the key list window ---

inline constexpr int SzerokoscIdLinii = 5;
inline constexpr int SzerokoscNazwiskaLinii = 30;
// ID, ". ", name, the eight slot texts with their seven commas.
inline constexpr int DlugoscLiniiOsoby = SzerokoscIdLinii + 2 + SzerokoscNazwiskaLinii + 31;

// A slot as the line shows it: the leading number in three digits when it
// is above 0, otherwise three blanks (an empty slot, "000", a door mark).
QString TekstSlotuLinii(QStringView slot);
// The ID cut or blank-padded to 5 characters, the name to 30.
QString PoleIdLinii(long idOsoby);
QString PoleNazwiskaLinii(const QString& nazwisko);
// The listed line: ID, ". ", name, the slot texts joined by ",".
QString LiniaOsobyUprawnionej(long idOsoby, const QString& nazwisko, const SlotyStanowisk& sloty);

// --- Taking one position's right away from a listed person ---

struct UsuniecieUprawnienia {
    enum class Wynik {
        Zmiana,        // `sloty` to store
        BrakMiejsca,   // the position's code would need a ninth slot
        NieDotyczy,    // a panel (TROM): its slots are door marks
    };
    Wynik wynik = Wynik::Zmiana;
    SlotyStanowisk sloty;  // the new codes in three digits, then " "
};

// The slots of a listed person after the right to position `pozycja` is
// taken away. `sloty` are the person's slots as the line shows them. Every
// slot naming the position is emptied; should the remaining slots still
// list the person for it (through "200" or a zone holding it), the
// position's own code goes after them, where it takes the key away. A code
// that gives no key ("201", a zone without the position) gets nothing
// after it: that would give the key. The codes close up towards ST1 in
// three digits.
UsuniecieUprawnienia UsunUprawnienieDoStanowiska(int typ, const SlotyStanowisk& sloty, const QStringList& kodyStref,
                                                 int pozycja);
