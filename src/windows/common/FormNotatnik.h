#pragma once

// The operator's notepad: a child of the main window with the operator's own
// notes file (core/Notatnik.h), opened by the main window's menu. Each
// opening reads the file anew with a date header on top; whenever the window
// is left or closed the note is saved and the window unloaded. The note
// belongs to the operator who opened it: it is saved under that operator and
// closed before the operator changes (log-off, another login) or the
// program ends. Nothing is read or written while nobody is logged in.

#include "ui/Form.h"

class QTextEdit;

class FormNotatnik : public platform::ui::Form {
    Q_OBJECT
public:
    FormNotatnik();

    QTextEdit* Notka;  // the notes

    // Caption "Notatnik".
    void Form_Load() override;
    // With an operator logged in and no note open yet: the window takes
    // nearly the whole screen, the caption names the operator, and the
    // operator's notes show below a new header, the caret on the line under
    // the date.
    void Form_Activate() override;
    // Leaving the window or its losing the focus closes it: saved and unloaded.
    void Form_Deactivate() override;
    void Form_LostFocus();
    // Closing saves the note; a note that could not be saved keeps the window
    // open with its text.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    // Writes the open note into the file of the operator who opened it. True
    // when nothing is lost (also with no note open); a failure is shown.
    bool ZapiszNotatke();
    // The operator leaves: the note is saved under its operator and the
    // window unloaded, whether or not the save succeeded.
    void ZamknijNotatke();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UlozNotke();
    void Rozladuj();

    long idAutora_ = 0;        // the operator whose note is open; 0: none
    bool rozladowane_ = false;  // unloaded: no handler acts any more
};
