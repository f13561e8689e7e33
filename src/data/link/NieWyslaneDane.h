#pragma once

// What the send file's writer (PlikDoWyslania.cpp) needs of the re-queue of
// the records given back (NieWyslaneDane.cpp).

#include "core/Wiadomosc.h"

#include <optional>

namespace platform::files {
class FileAppender;
}

// Before a line is appended to the send file, open in `plik` with its lock
// held: the block of a re-queue that stopped midway (a crash, a full disk)
// is finished first, so that no other record comes between its parts or
// after a part of one of its lines. Nothing when there was none or it is
// finished now, else the message to show (the line is then not appended).
std::optional<Wiadomosc> DokonczPrzerwanyBlok(platform::files::FileAppender& plik);
