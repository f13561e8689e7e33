#pragma once

// The PIN assignment: a window of its own where a person gets a new PIN.

#include "ui/Form.h"

class FormPIN : public platform::ui::Form {
    Q_OBJECT
public:
    FormPIN();

    void Form_Load() override;
};
