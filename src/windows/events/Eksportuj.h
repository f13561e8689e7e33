#pragma once

// The save-as routine of every export (the event review's, the device
// window's, the key-access window's): the save dialog, the question before
// an existing file is replaced, and the caller's text written unchanged.

#include <QString>

namespace platform::files {
class Spool;
}

// Asks for a file (the save dialog offers the name chosen last, starts in
// the program's folder with "*.csv" selected) and writes `tekst` into it in
// Windows-1250, without a byte-order mark and without anything added. An
// existing file is replaced only after the operator's Yes; No shows the
// dialog again. The file is written beside the target and put in its place
// only when written whole, so a failure (shown to the operator with its
// reason) leaves an existing file as it was. Returns whether the text was
// written; a cancelled dialog writes nothing and shows nothing.
bool Eksportuj(const QString& tekst);
// The same for a text gathered in a temporary file (an export too long to
// hold in memory): its bytes copied as they are, a piece at a time.
bool Eksportuj(platform::files::Spool& tekst);
