#pragma once

// Taking over the configuration read back from the current device, once the
// operator accepted it and the backup handshake has copied the configuration
// database (the reader program waits meanwhile): the header sets the
// device's parameters, the zone lines its zones, and the person records
// rebuild the device's persons, the rights copy of the monitor database and
// the persons' own rows. The file is deleted once read.
//
// The device window asks the operator and shows the progress; these steps
// decide and write.

#include "link/KonfiguracjaUrzadzenia.h"
#include "tables/Terminale.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The layouts of the current device (biezaceUrzadzenie()) with the
// installation's card prefix and the option ZapisKartHex.
KontekstKonfiguracji KontekstBiezacegoUrzadzenia();

// Applies a header to device `numer`'s row, by the row's type: a KAV
// depository gets its counts, times and flags, a TROM panel its door flags,
// times and flag from the panel part, any other device nothing. Nothing is
// written for a device without a row. A failed update is shown by the
// executor.
void ZapiszNaglowekKonfiguracji(const QString& numer, const NaglowekKonfiguracji& naglowek);

// Stores zone strings as zones 1, 2, ... of device `numer`, each through the
// zone write (which copies it into the monitor database and shows a failure;
// the next zone goes on). Zones beyond the list keep their strings.
void ZapiszStrefyKonfiguracji(const QString& numer, const std::vector<QString>& strefy);

// The part of the take-over before the person records. Reads the file of
// device `kontekst.numer`; when it is missing or can't be read nothing
// changes and nothing comes back. Otherwise removes the device's persons
// (those not removed already, FL2 FALSE), applies the header and the zones,
// deletes the file, reloads the current device from its row (when it is
// still the current one and has a row) and returns the person buffer.
std::optional<QString> PrzyjmijKonfiguracjeUrzadzenia(const KontekstKonfiguracji& kontekst);

// --- Person records ---

struct OdbiorOsob {
    KontekstKonfiguracji kontekst;
    bool wprowadzPinIKarte = false;  // the operator's answer to text 920
};

struct WynikOdbioruOsob {
    int rekordy = 0;  // records taken from the buffer
    // Records whose person row, person-in-device row or row of the rights
    // copy could not be written.
    int bledne = 0;
};

// The text of time window `okno` as a person's row shows it: 12 blanks for
// none (0), the window's hours for 1..8, text 393 for 9.
QString TekstOknaCzasowego(int okno);
// An access mode's text: text 1..4 ("-------------", "PIN", "KARTA",
// "KARTA + PIN"); on a BEL depository "GSM" for 4 and the mode's digit for 5..7.
QString TekstTrybuDostepu(int idTypu, int idTrybu);
// Language `kod`'s name (text 23200 + kod; "Polski" for a code without one).
QString NazwaJezyka(int kod);

// Rebuilds the device's persons from the records of `bufor`: first the
// device's rows of the rights copy go; then for every record the person's
// entry of the person work table takes its card, PIN text and language; a
// record with a mode also brings the person's own row up to date and adds
// the person's row in the device (as sent, with the device's name as its row
// holds it) and its row of the rights copy.
// `postep` is told the number of each record before it is written.
WynikOdbioruOsob ZapiszOsobyKonfiguracji(const QString& bufor, const OdbiorOsob& odbior,
                                          const std::function<void(int)>& postep);
