#pragma once

// The PIN login: a small child of the main window where the operator types
// one code, the five-digit person ID followed by the four-digit PIN, exactly
// as it is stored in the person's Pin. Shown by the start-up and by the
// log-off menu; nothing else shows it.

#include "ui/Form.h"

class QLineEdit;
class QPushButton;

namespace platform::ui {
class Label;
}

class FWpiszKod : public platform::ui::Form {
    Q_OBJECT
public:
    FWpiszKod();

    platform::ui::Label* Label1;  // "Wpisz PIN"
    QLineEdit* TextPIN;           // the code, at most 12 characters, shown as asterisks
    QPushButton* Command1;        // the close button

    void Form_Load() override;
    // The window comes up in its normal state with the entry focused.
    void Form_Activate() override;
    // Enter (key code 13) logs in with the typed code; other keys are the
    // entry field's own.
    void TextPIN_KeyDown(int KeyCode, int Shift);
    // Hides the window and empties the entry; nobody is logged in or out.
    void Command1_Click();

    // Placed in the middle of the screen the first time it is shown inside
    // the main window.
    void setVisible(bool visible) override;

private:
    bool wysrodkowane_ = false;
};
