#pragma once

// The PIN login: a child of the main window where the operator types the
// five-digit person ID and the four-digit PIN.

#include "platform/ui/Form.h"

class FWpiszKod : public platform::ui::Form {
    Q_OBJECT
public:
    FWpiszKod();

    void Form_Load() override;
};
