#pragma once

// Table Harmonogram of the configuration database: timed changes of a
// person's rights on one device, one row each, keyed by the counter
// IdRekordu. This program lists, writes and deletes the rows; a component
// outside it carries them out and sets Wykonano TRUE on each row it did.
// Reads go to the program-wide connection BazaTerminale and never throw;
// writes go through the executor (a failure is shown once).

#include "reguly/KodStanowiska.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The two lists of the schedule window.
enum class WidokHarmonogramu { Czekajace, Wykonane };

// The cells of a listed row, in the window's column order.
inline constexpr int LiczbaKolumnHarmonogramu = 16;
using KomorkiHarmonogramu = std::array<QString, LiczbaKolumnHarmonogramu>;

// The active mark of column 7.
inline const QString ZnakAktywnosci = QStringLiteral(" X ");
inline const QString BrakAktywnosci = QStringLiteral("   ");

// A row as the window lists it: the due date "yyyy-MM-dd", the 24-hour time
// "hh:mm", device number, device name, person ID (as text without blanks),
// person name, mode text, the active mark " X " or three blanks, ST1..ST8
// (Null cells empty); with its key and stored mode index, which are not
// shown.
struct WierszHarmonogramu {
    KomorkiHarmonogramu komorki;
    qint64 IdRekordu = 0;
    int IDtrybu = 0;
};

// The rows of a view (waiting: Wykonano FALSE; executed: TRUE) in the order
// of their keys, that is of insertion. Empty when the table can't be read.
std::vector<WierszHarmonogramu> CzytajWidokHarmonogramu(WidokHarmonogramu widok);

// One scheduled change as it is stored.
struct ZmianaHarmonogramu {
    QDateTime DataWykonania;
    QString NrKAV;
    QString NazwaKAV;
    qint64 IDosoby = 0;
    QString Nazwisko;
    QString TrybLogowania;
    bool Aktywny = false;
    SlotyStanowisk ST;
    int IDtrybu = 0;
};

// Stores a new change, waiting (Wykonano FALSE); its key is the database's.
// The key, or nothing when the insert failed (shown once).
std::optional<qint64> WstawZmianeHarmonogramu(const ZmianaHarmonogramu& zmiana);
// Writes the change into row `idRekordu` and lets it wait again (Wykonano
// FALSE). False when the update failed (shown once).
bool ZmienZmianeHarmonogramu(qint64 idRekordu, const ZmianaHarmonogramu& zmiana);
// Deletes row `idRekordu`. True once no row with that key is left: the
// delete succeeded, or (after a failure, shown once) the row is gone all
// the same.
bool UsunZmianeHarmonogramu(qint64 idRekordu);
// Deletes every executed row. False when the delete failed (shown once).
bool UsunWykonaneZmianyHarmonogramu();
