#pragma once

// The schedule: a window of its own with the timed permission changes that
// wait to be carried out (table Harmonogram), opened by the main window's menu.

#include "ui/Form.h"

class FHarmonogram : public platform::ui::Form {
    Q_OBJECT
public:
    FHarmonogram();

    void Form_Load() override;

    // Fills the window with the changes still to be carried out.
    void WypelnijGrid();

    // Centres the window across the screen, shows it on top and fills it;
    // each step that fails is passed over.
    void PokazNaSrodku();
};
