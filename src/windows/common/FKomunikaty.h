#pragma once

// The alert texts: a window of its own where the operator writes the text
// the reader program shows for each event type (file Monitor\komunikat.txt,
// link/TekstyAlarmow.h). Opened by the main window's menu.

#include "ui/Form.h"

class QFrame;
class QListWidget;
class QTextEdit;

class FKomunikaty : public platform::ui::Form {
    Q_OBJECT
public:
    FKomunikaty();

    QFrame* FrameKom;    // holds the list and the text
    QListWidget* List;   // the event types, each item carrying its record number
    QTextEdit* Text1;    // the alert text of the chosen event type

    // Caption and the list of event types in the current language.
    void Form_Load() override;

    // Sizes the window to its list and text, centres it on the screen, makes
    // the list and the texts usable and shows it.
    void PokazNaSrodku();

    // Another event type chosen: its stored text.
    void List_Click();
    // Enter (key code 13) stores the text for the chosen event type and tells
    // the reader program; with none chosen it does nothing. Other keys are
    // the text field's own.
    void Text1_KeyDown(int KeyCode, int Shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The record of the chosen event type, 0 when none is chosen.
    int WybranyRekord() const;
};
