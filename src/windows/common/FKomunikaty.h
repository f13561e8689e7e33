#pragma once

// The alert texts: a window of its own where the operator writes the text
// the reader program shows for each event type (file Monitor\komunikat.txt).
// Opened, sized and centred by the main window's menu.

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
};
