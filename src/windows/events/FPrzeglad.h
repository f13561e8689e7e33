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
};
