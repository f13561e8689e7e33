#pragma once

// The program's main window: a multiple-document window that holds the other
// windows. Its load shows the start screen, runs the start animation and
// waits until a language is chosen.

#include "platform/ui/MdiMainWindow.h"

class MDI : public platform::ui::MdiMainWindow {
    Q_OBJECT
public:
    MDI();

    void MDIForm_Load() override;
    // Closing the main window ends the program, options file included.
    void MDIForm_Unload(int& Cancel) override;
};

// Waits, letting window events run, until a language has been chosen
// (language base 1000 or more).
void CzekajNaWyborJezyka();
