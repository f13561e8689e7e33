#pragma once

// The installations the figures run on. Each is made the way the
// installation tool makes one (UtworzNowaInstalacje: the supplied databases,
// upgraded, the first operator), then filled with RealisticRows in one
// transaction per table, and kept under the data folder, named by its seed
// and sizes, for the next runs: a million events take a while to make.

#include "support/RealisticRows.h"

#include <QString>

namespace bench {

// The folder of the installation of this seed and these sizes under
// `dataFolder`, made first when it isn't there yet.
QString cachedInstallation(const QString& dataFolder, quint32 seed, const Sizes& sizes);

// Brings an installation's databases to the program's current layout with
// the program's own upgrade, as every start-up does (a kept installation may
// have been made by an older program).
void upgradeInstallation(const QString& folder);

// Replaces `to` with a copy of the installation folder `from`, without lock
// files.
void copyInstallation(const QString& from, const QString& to);

// "<folder>/bazy/terminale.mdb" and the like, from a Windows-style relative path.
QString inInstallation(const QString& folder, const QString& relative);

// An empty work folder of a figure under the data folder.
QString workFolder(const QString& dataFolder, const QString& name);

}  // namespace bench
