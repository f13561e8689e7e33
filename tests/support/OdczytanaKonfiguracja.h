#pragma once

// The file of a configuration read back from a device, written as the reader
// program writes it: "konfig_" + device number + ".txt" in the installation's
// exchange folder, Windows-1250, each line ended by CR LF.

#include "files/AnsiText.h"

#include <QString>
#include <QStringList>

namespace kavtest {

inline QString plikOdczytanejKonfiguracji(const QString& folderInstalacji, const QString& numer)
{
    return folderInstalacji + QStringLiteral("/notatki/konfig_") + numer + QStringLiteral(".txt");
}

inline bool zapiszOdczytanaKonfiguracje(const QString& folderInstalacji, const QString& numer,
                                        const QStringList& linie)
{
    return platform::files::writeAnsiLines(plikOdczytanejKonfiguracji(folderInstalacji, numer), linie);
}

}  // namespace kavtest
