#pragma once

// The installation's backup folder KopieBaz and the names of the copies made
// in it (configuration backups, the event database's archive copies).

#include <QString>

// Base-relative, in the installation's Windows form.
inline const QString FolderKopii = QStringLiteral("\\KopieBaz");

// The file for a new copy named `nazwa` (base-relative, without ".mdb"):
// nazwa + ".mdb", or, when that name is taken (a second copy in the same
// minute), nazwa + "_2.mdb", "_3.mdb", ..., so that no copy is ever
// overwritten. A path of this file system.
QString WolnyPlikKopii(const QString& nazwa);

// Copies database `zrodlo` into the new copy `plik` (a name WolnyPlikKopii
// gave). The copy is written under a temporary name beside it (not ending in
// ".mdb") and renamed into place only when complete, so that a copy cut short
// (the program killed, the power gone) never leaves a file that looks like a
// copy made. The copy is shared with the installation's group (0660). Throws
// platform::db::DbError; nothing is left under either name then.
void ZrobKopieBazy(const QString& zrodlo, const QString& plik);
