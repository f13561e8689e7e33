#pragma once

// The operator's notepad: a child of the main window with the operator's own
// notes file, opened by the main window's menu.

#include "ui/Form.h"

class QTextEdit;

class FormNotatnik : public platform::ui::Form {
    Q_OBJECT
public:
    FormNotatnik();

    QTextEdit* Notka;  // the notes

    void Form_Load() override;
};
