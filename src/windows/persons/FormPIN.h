#pragma once

// The PIN assignment: a window of its own where a person gets a new PIN. The
// persons window fills the person's ID and name and shows it without
// waiting; when it is closed or left it hides itself and the persons grid
// takes input again.

#include "ui/Form.h"

namespace platform::ui {
class Label;
}

class FormPIN : public platform::ui::Form {
    Q_OBJECT
public:
    FormPIN();

    // The person whose PIN is set: the ID (the five-digit start of the
    // stored Pin is built from it) and the name.
    platform::ui::Label* ID;
    platform::ui::Label* OpisOsoby;

    void Form_Load() override;
    void Form_Deactivate() override;

protected:
    void hideEvent(QHideEvent* event) override;
};
