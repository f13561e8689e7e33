#pragma once

// The device configuration window: a child of the main window with the
// parameters, the key-position names and the zones of the current device.

#include "ui/Form.h"

class FNazwyKluczy : public platform::ui::Form {
    Q_OBJECT
public:
    FNazwyKluczy();

    void Form_Load() override;
};
