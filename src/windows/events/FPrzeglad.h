#pragma once

// The event review: a child of the main window that shows, filters, prints
// and exports the events of the event database.

#include "ui/ControlArray.h"
#include "ui/Form.h"

class QPushButton;

class FPrzeglad : public platform::ui::Form {
    Q_OBJECT
public:
    FPrzeglad();

    platform::ui::ControlArray<QPushButton> ComPrint;  // 0 export, 1 print

    void Form_Load() override;

    // Enables the controls that follow the operator's rights (this window's
    // rows of the rights table); run whenever the session's rights change.
    void ZastosujUprawnienia();
};
