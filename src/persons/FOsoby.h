#pragma once

// The persons window: a child of the main window with the list of persons
// and the editing of a person's record.

#include "platform/ui/Form.h"

class FOsoby : public platform::ui::Form {
    Q_OBJECT
public:
    FOsoby();

    void Form_Load() override;

    // Puts the persons summary into the caption: "Wykaz użytkowników
    // systemu. Ilość wpisów - N   Ilość osób z flagą "Aktywny" - M" (texts
    // 463, 461, 462), N the persons in use, M those of them with Aktywny set.
    void PodsumowanieOsob();
};

// The caption of the persons summary for the given counts.
QString TekstPodsumowaniaOsob(long osobWUzyciu, long osobAktywnych);
