#pragma once

// The time-windows window: a child of the main window where the eight time
// windows of bramki.cfg are edited.

#include "ui/Form.h"

class FPaski : public platform::ui::Form {
    Q_OBJECT
public:
    FPaski();

    void Form_Load() override;
};
