#pragma once

// The device window: a child of the main window and the hub of the program
// (device list, persons of the selected device, the exchange timers). It is
// created once at start-up, hidden, and then only shown and hidden.

#include "platform/ui/Form.h"

class FTerminale : public platform::ui::Form {
    Q_OBJECT
public:
    FTerminale();

    // Runs the schema upgrade unless another program holds the event
    // database open (its lock file bazy\zdarzenia.ldb exists).
    void Form_Load() override;
};
