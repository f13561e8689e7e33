#pragma once

// The check that comes before anything is sent to a device or asked of it:
// the reader program must be running, the device connected and, for a
// configuration send, its version one whose configuration this program may
// change.

#include "core/Wiadomosc.h"

#include <QString>

#include <optional>

// Checks, in this order: the reader program is alive (else text 981), row
// 208 of device `numer` does not report "Brak" (else text 280 with the
// number), and, when `sprawdzWersje`, the version code `wersja` is not "35"
// (else the fixed message that this depository takes no changes). Nothing
// when the send may go on; otherwise the refusal to show.
std::optional<Wiadomosc> SprawdzWysylkeKonfiguracji(const QString& numer, const QString& wersja,
                                                    bool sprawdzWersje = true);

// Whether a refusal is the one of a device without connection: that one goes
// to the status line only, the others to a message box (text 981 to the
// status line as well).
bool OdmowaBrakPolaczenia(const Wiadomosc& odmowa);
bool OdmowaCzytnikWylaczony(const Wiadomosc& odmowa);
