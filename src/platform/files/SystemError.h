#pragma once

#include <QString>

class QFileDevice;

namespace platform::files {

// Why a call of the system failed, error number `error` (errno), in the
// interface language: the language of the default locale, which the
// program sets to its interface language (InterfaceLocale.h). Polish and
// German have a text of their own for every error a file operation meets;
// other errors, and other languages, have the system's English one. Qt's
// own reasons are no help here: its translations know four errors, and
// the system's own texts follow the process's locale, not the program's.
QString systemErrorText(int error);

// Why an operation on `file` failed: `error` in the interface language when
// the call left an error number, else what the file says.
QString fileErrorText(const QFileDevice& file, int error);

// The reason the file layer gives for a failed operation on `file`: its
// name and fileErrorText, "name: why".
QString fileReason(const QFileDevice& file, int error);

}  // namespace platform::files
