#pragma once

// The pending changes: what waits to be sent to the reader program. Raised
// by whoever changes the configuration; the send timer of the device window
// posts them and lowers them.

struct ZmianyDoWyslania {
    bool ZmianyOsobDoWyslania = false;  // person rows of devices changed
    bool ZmianaListyUrzadzen = false;   // device records wait for "SAZMIANY"
    bool ZmianaUrzadzen = false;        // the set of devices changed: post "DODAJ"
    bool BramkiDoWyslania = false;      // time-window records appended
    bool ParametryDoWyslania = false;   // parameter records appended
    bool StrefyDoWyslania = false;      // zone records appended
};

ZmianyDoWyslania& zmianyDoWyslania();
