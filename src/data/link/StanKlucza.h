#pragma once

// The state of one key position of a key depository, as the reader program
// reports it in the position's row of klucze: its state code (NrKlucza as a
// number) and its last event's code (TypZD, plus 100 while the operator has
// marked the position in the key view). Decoded here into what the
// position's button in the key view shows; the key view paints it.
//
// The positions of a depository are keys first, in whole rows of 16, then
// lockers; the first locker position is the boundary. A device of version
// "A0" moves the boundary position by position through its state codes.

#include "ui/Colors.h"

#include <QStringView>

#include <cstdint>
#include <optional>

// The key positions of a depository: 1..192.
inline constexpr int LiczbaPozycjiKluczy = 192;

// The picture on a position's button.
enum class ObrazKlucza {
    Brak,              // none
    Klucz,             // the key is in (icon 103)
    SchowekZamkniety,  // a locker's door closed (bitmap 109)
    SchowekOtwarty,    // a locker's door open (bitmap 110)
};

// What a button shows. A part left empty stays as the button was painted
// before (the codes the view does not know keep the last look).
struct WygladKlucza {
    bool widoczny = true;
    std::optional<platform::ui::VbColor> tlo;
    std::optional<ObrazKlucza> obraz;

    friend bool operator==(const WygladKlucza&, const WygladKlucza&) = default;
};

// The first locker position of a depository with `iloscKluczy` keys:
// 16 x (the key count rounded up to whole rows of 16) + 1.
int PierwszySchowek(int iloscKluczy);

// One position decoded within a pass over a device.
struct StanKlucza {
    // Nothing for a position above 192: no button changes.
    std::optional<WygladKlucza> wyglad;
    // The first locker position for this and the following positions of
    // the pass (moved by some state codes of version "A0").
    int pierwszySchowek = 1;
};

// Decodes position `pozycja` with state code `kod` and event code `typZD` on
// a device of version `wersja`, while `pierwszySchowek` is the first locker
// position of the pass.
StanKlucza RozpoznajStanKlucza(int pozycja, std::uint8_t kod, std::int16_t typZD, QStringView wersja,
                               int pierwszySchowek);

// What a key position's button shows for state code `kod` and event code `typZD`.
WygladKlucza WygladPozycjiKlucza(std::uint8_t kod, std::int16_t typZD);

// What a locker's button shows for state code `kod` and event code `typZD`.
WygladKlucza WygladSchowka(std::uint8_t kod, std::int16_t typZD);
