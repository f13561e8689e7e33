#pragma once

// The live key view: a child of the main window that shows the state of every
// key position and locker of one device, as the reader program reports it.
// Opened by the main window's menu for the current device.
//
// One button per position (Klucz, 1..192) with its number above it
// (LNumer), in 12 rows of 16; the strip Picture1 below. The buttons are
// painted position by position in a pass over the device (UstawStanKlucza),
// from what link/StanKlucza decodes.

#include "ui/ControlArray.h"
#include "ui/Form.h"

#include <QString>

#include <cstdint>

class PrzyciskKlucza;
class QFrame;

namespace platform::ui {
class Label;
}

class FWidokKluczy : public platform::ui::Form {
    Q_OBJECT
public:
    FWidokKluczy();

    platform::ui::ControlArray<PrzyciskKlucza> Klucz;         // 1..192, element n is position n
    platform::ui::ControlArray<platform::ui::Label> LNumer;   // 1..192, the number above button n
    QFrame* Picture1;                                         // the strip below the buttons
    platform::ui::Label* LOpis;  // number and name of the device shown

    // What a pass over the device paints by: the first position painted as a
    // locker (set before each pass, PierwszySchowek of the key count; the
    // state codes of version "A0" move it during the pass) and the version
    // code of the device shown.
    int LiczbaStanowisk = 1;
    QString WersjaUrzadzenia;

    // Creates the buttons and labels 1..192 and lays them out.
    void Form_Load() override;

    // Places the buttons in 12 rows of 16 (position 1 at the top left), the
    // strip below them, and fits the window's width to the rows.
    void UlozPrzyciskiKluczy();

    // Paints the button of position `n` from its state code `c` (NrKlucza as
    // a number, 0 when none) and event code `t` (TypZD, 100 added while the
    // operator marks it). Positions are painted in ascending order within a
    // pass; a position above 192 changes nothing.
    void UstawStanKlucza(int n, std::uint8_t c, std::int16_t t);

    // Shows the window on device `Numer` named `Nazwa` and the state of its
    // key positions.
    void PokazUrzadzenie(const QString& Numer, const QString& Nazwa);
};

// Shows the state of the key positions of device `Numer` (four digits) in the
// key view.
void PokazStanKluczy(const QString& Numer);
