#pragma once

// The key list window: the key positions of one device with their names and
// states, opened from the device window's tool bar. A window of its own
// beside the main window, so the device window stays in view.

#include "ui/Form.h"

#include <QString>

class FDostepDoKlucza : public platform::ui::Form {
    Q_OBJECT
public:
    FDostepDoKlucza();

    // Shows the key positions of device `NumerUrzadzenia` (four digits) and
    // the window, not modal; the caller sets the caption first.
    void DostepDoKlucza(const QString& NumerUrzadzenia);
};
