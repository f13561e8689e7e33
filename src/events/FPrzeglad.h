#pragma once

// The event review: a child of the main window that shows, filters, prints
// and exports the events of the event database.

#include "platform/ui/Form.h"

class FPrzeglad : public platform::ui::Form {
    Q_OBJECT
public:
    FPrzeglad();

    void Form_Load() override;
};
