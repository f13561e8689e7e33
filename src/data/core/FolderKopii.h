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
