#pragma once

// Why a file could not be written, told in the interface language: the disk
// full, no right to write there, or else the system's reason, as the file
// layer gives it (in the interface language where it knows the error),
// after "system error: ".

#include "files/AnsiText.h"

#include <QString>

// `bladSystemu` is the writer's errorString(); a leading "`plik`: " of it
// is left out, since the messages name the file themselves.
QString PowodBleduZapisu(platform::files::DiskFailure rodzaj, const QString& bladSystemu, const QString& plik);
