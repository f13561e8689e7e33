#pragma once

// The live key view: a child of the main window that shows the state of every
// key position and locker of one device, as the reader program reports it.
// Opened by the main window's menu for the current device.

#include "ui/Form.h"

#include <QString>

namespace platform::ui {
class Label;
}

class FWidokKluczy : public platform::ui::Form {
    Q_OBJECT
public:
    FWidokKluczy();

    platform::ui::Label* LOpis;  // number and name of the device shown

    void Form_Load() override;

    // Shows the window on device `Numer` named `Nazwa` and the state of its
    // key positions.
    void PokazUrzadzenie(const QString& Numer, const QString& Nazwa);
};

// Shows the state of the key positions of device `Numer` (four digits) in the
// key view.
void PokazStanKluczy(const QString& Numer);
