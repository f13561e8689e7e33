#pragma once

// The device configuration window: a child of the main window with the
// parameters, the key-position names and the zones of the current device.

#include "ui/Form.h"

#include <QString>

namespace platform::ui {
class Label;
}

class FNazwyKluczy : public platform::ui::Form {
    Q_OBJECT
public:
    FNazwyKluczy();

    // The status label: what a send of the device window says.
    platform::ui::Label* LKom;
    // The zone shown and edited: 0 the position names, 1..16, 17 Monitor.
    int BiezacaStrefa = 0;

    void Form_Load() override;

    // A send's status text in the status label.
    void PokazKomunikat(const QString& tekst);
    // Shows zone `NumerStrefy` (0 the position names, 1..16, 17 Monitor) of
    // the current device with its caption and zone string; "", "" and 0 go
    // back to the position names.
    void PokazKlucze(const QString& Opis, const QString& Strefa, int NumerStrefy);
};
