#pragma once

// The alert texts: a window of its own where the operator writes the text
// the reader program shows for each event type (file Monitor\komunikat.txt).
// Opened by the main window's menu.

#include "ui/Form.h"

class QFrame;
class QListWidget;
class QTextEdit;

class FKomunikaty : public platform::ui::Form {
    Q_OBJECT
public:
    FKomunikaty();

    QFrame* FrameKom;    // holds the list and the text
    QListWidget* List;   // the event types
    QTextEdit* Text1;    // the alert text of the chosen event type

    void Form_Load() override;

    // Sizes the window to its list and text, centres it on the screen, makes
    // the list and the texts usable and shows it.
    void PokazNaSrodku();
};
