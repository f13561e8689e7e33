#pragma once

// The live state of an access-control panel (TROM) as the reader program
// keeps it in the panel's rows of klucze: row 002 holds the panel's option
// flags in TypZD, row 001 the text of its last event in TXT and its state
// value in NrKlucza. Read and decoded here; the device window shows it.

#include <QString>

#include <cstdint>
#include <optional>

struct StanPanelu {
    int flagi = 0;               // option flags (bits 1, 2, 4, 8, 16, 32, 64)
    QString ostatnieZdarzenie;   // the last event's text, blanks trimmed
    std::int16_t stan = 0;       // the state value
};

// Reads the state of panel `numer` (four digits).
StanPanelu CzytajStanPanelu(const QString& numer);

// What a state value shows: the door picture (when the value names one) and
// which alarms are on. A value beyond one byte is no panel state: nothing.
struct WskaznikPanelu {
    std::optional<int> obrazDrzwi;  // picture id: 101 open, 102 closed, 108 blocked
    bool zbytDlugoOtwarte = false;  // ZDO, warning
    bool siloweOtwarcie = false;    // SIL, alarm
    bool awariaPrzejscia = false;   // AWP, alarm
    bool sabotaz = false;           // SAB, alarm
    bool awariaZasilania = false;   // AZAS, warning
};
std::optional<WskaznikPanelu> WskaznikStanuPanelu(int stan);
