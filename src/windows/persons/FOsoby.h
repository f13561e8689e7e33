#pragma once

// The persons window: a child of the main window with the list of persons
// and the editing of a person's record.

#include "ui/ControlArray.h"
#include "ui/Form.h"

class QPushButton;
struct WidokZmianOsoby;

namespace platform::ui {
class DataControl;
class Label;
}  // namespace platform::ui

class FOsoby : public platform::ui::Form {
    Q_OBJECT
public:
    FOsoby();

    // The persons shown, on the configuration database.
    platform::ui::DataControl* DatOsoby;
    // The action buttons, 0..9 and 11..18 (3 device rights, 6 card prefix,
    // 8 printout), and the action menu's labels 0..11 (3, 6 as the buttons).
    platform::ui::ControlArray<QPushButton> ComAkcja;
    platform::ui::ControlArray<platform::ui::Label> WyborAkcji;
    // The status label: what a send of the device window says.
    platform::ui::Label* KomunikatOsob;

    void Form_Load() override;

    // Enables the controls that follow the operator's rights (this window's
    // rows of the rights table); run whenever the session's rights change.
    void ZastosujUprawnienia();

    // Puts the persons summary into the caption: "Wykaz użytkowników
    // systemu. Ilość wpisów - N   Ilość osób z flagą "Aktywny" - M" (texts
    // 463, 461, 462), N the persons in use, M those of them with Aktywny set.
    // Persons that can't be counted leave the caption as it was.
    void PodsumowanieOsob();

    // Lays the window out inside the main window before the menu shows it.
    void UlozOknoOsob();

    // A send's status text in the status label.
    void PokazKomunikat(const QString& tekst);
    // Enables or disables the action that leads to the device window to send
    // the changes (ComAkcja 15): a confirmed send of persons disables it.
    void UstawPrzejscieDoWysylki(bool wlaczone);

    // Shows what a push of a person change into the device rows came to
    // (WprowadzZmianyOsoby): the notice in white, its text, the send action
    // enabled, the beep, a failure's message; after a removal the persons
    // are read anew and the row before the freed one becomes current.
    void PokazZmianyOsoby(const WidokZmianOsoby& widok);

    // --- The configuration database copied over (a backup or a restore) ---
    // The current record of the persons shown (1-based; 0 none).
    int PozycjaOsob() const;
    // Lets go of the configuration database: the data control closed.
    void ZwolnijBazeOsob();
    // Shows every person in use, ordered by ID, read anew, and puts the
    // current record back on `pozycja` when the rows reach it. A database
    // that can't be read leaves the list empty, without a message.
    void OtworzBazeOsob(int pozycja);
};

// The caption of the persons summary for the given counts.
QString TekstPodsumowaniaOsob(long osobWUzyciu, long osobAktywnych);
