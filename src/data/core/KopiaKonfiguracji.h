#pragma once

// The backup of the configuration database (bazy\terminale.mdb) into the
// installation's backup folder KopieBaz, and the restore of a chosen backup
// in its place. Both copy the whole database with the database layer's
// consistent copy; the restore writes into the existing file, never replaces
// it on disk.
//
// It runs while the reader program has paused (the backup handshake of the
// device window). The windows' data controls on the database are the
// windows' to let go of before and to take again after; this takes care of
// the program connection and the executors' connections.

#include "core/Wiadomosc.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// What a backup did, and what to show the operator, in order.
struct WynikKopiiKonfiguracji {
    QString plikKopii;         // the backup made; empty when the copy failed
    bool przywrocono = false;  // the chosen backup is now the configuration database
    std::vector<Wiadomosc> wiadomosci;
};

// The backup file for a backup made at `czas`: base folder +
// "\KopieBaz\Konfig" + yymmdd + hhmm (24-hour) + ".mdb". A name already taken
// (a second backup in the same minute) gets "_2", "_3", ... before the
// extension, so no backup is ever overwritten.
QString NazwaKopiiKonfiguracji(const QDateTime& czas);

// Whether a file may be restored as the configuration database: a database
// holding the configuration's tables (Terminale, Osoby, OsobyWTerminalu,
// Harmonogram) in which the engine's integrity check of the whole file finds
// no damage (each index compared with its table too). The file is read
// exactly as it lies (a copy made aside: nothing is written into it or made
// beside it).
bool JestKopiaKonfiguracji(const QString& plik);

// Makes a backup of the configuration database now (the program clock) and,
// when `plikDoPrzywrocenia` is given and the backup succeeded, copies that
// file into the configuration database.
//
// - The backup folder is created when missing; a backup that fails (also
//   when the folder can't be made) shows the database's description
//   (critical) and leaves no file; nothing is restored then. The backup
//   takes its name only once complete (ZrobKopieBazy).
// - A backup made shows text 455 + its path + CR + text 401 and is journalled
//   (519, the operator's action).
// - A file to restore that JestKopiaKonfiguracji refuses is refused (text
//   281 and the file, critical); the database stays as it was.
// - A restore copy that fails shows the database's description (critical);
//   the database stays as it was.
// - A restore made shows text 294 + the file. The configuration database
//   keeps its journal mode, whatever the backup's, and nothing is made
//   beside the chosen file (a journal beside it is read as the engine would).
// The program connection is closed during the copies and opened again after.
WynikKopiiKonfiguracji KopiujBazeKonfiguracji(const std::optional<QString>& plikDoPrzywrocenia);
