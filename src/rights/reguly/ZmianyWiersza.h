#pragma once

// What the device window's persons grid does to a person's row in a device:
// the active flag an access mode or a press on the "A" column gives, the
// entries of the choice lists, and which selected rows a deletion removes.

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// The end of a right as a row stores it in DoKiedy: nothing for Null (or
// a value that is no date).
std::optional<QDate> KoniecPrawa(const QVariant& doKiedy);

// Whether a right ending on `doKiedy` still holds on `dzis` (no end: it does).
bool WaznoscTrwa(const std::optional<QDate>& doKiedy, const QDate& dzis);

// The active flag of a row given access mode `idTrybu`: none without a mode
// (0); with one, the person's own flag `osobaAktywna`, while the row's right
// holds.
bool AktywnyPoWyborzeTrybu(int idTrybu, bool osobaAktywna, const std::optional<QDate>& doKiedy, const QDate& dzis);

// A press on a row's active flag `aktywny`: nothing happens (nothing) for a
// row without an access mode or a person who is not active; a row whose
// right has ended keeps its flag (but is marked all the same); otherwise the
// flag turns over.
std::optional<bool> AktywnyPoKliknieciu(bool aktywny, int idTrybu, bool osobaAktywna,
                                        const std::optional<QDate>& doKiedy, const QDate& dzis);

// The entries of the access-mode list of a row of family `typ`: the modes
// 0..3, and "GSM" (mode 4) for an external-key depository.
int LiczbaTrybowNaLiscie(int typ);

// The text id of the ninth entry of a time-window list (index 9), nothing
// without one: only a key depository (family `typ` 1) has it, "Nadzór" (130),
// or in the second window's list of a version with card activation "Bez
// aktyw. kart" (138).
std::optional<int> TekstDziewiatejBramki(int typ, bool wersjaZAktywacjaKart, bool drugieOkno);

// What "delete the selected rows" does with one row.
enum class UsuniecieWiersza {
    Usun,      // mode 0 and sent, no person, a row the device doesn't hold, a mode 0 never sent
    Ostrzez,   // a mode on a sent row: first mode 0 and a send; the row stays
    Zostaw,    // a mode on a row never sent: it stays, nothing said
};
UsuniecieWiersza DecyzjaUsuniecia(int idTrybu, bool wyslany, long idOsoby, const QString& dataUtworzenia);
