#pragma once

// The PIN assignment: a window of its own where a person gets a new PIN. The
// persons window fills the person's ID and name and shows it without
// waiting. The PIN is typed twice behind stars into the box TXT, which lies
// over the line of the entry being typed; the two entries are checked, and
// the PIN is stored in the stored form (the ID in five digits, then the
// PIN), journaled and pushed into the person's device rows. When it is
// closed or left the window hides itself and the persons grid takes input
// again. The PIN is never shown or logged.

#include "ui/ControlArray.h"
#include "ui/Form.h"

#include <QString>

#include <optional>

class QLineEdit;

namespace platform::ui {
class Label;
}

class FormPIN : public platform::ui::Form {
    Q_OBJECT
public:
    FormPIN();

    // The person whose PIN is set: the ID (the five-digit start of the
    // stored Pin is built from it) and the name.
    platform::ui::Label* ID;
    platform::ui::Label* OpisOsoby;
    // 2: "Wpisz PIN" (text 803), 3: "Powtórz" (text 804).
    platform::ui::ControlArray<platform::ui::Label> Label1;
    // One star per character of the first and of the second entry.
    platform::ui::Label* WpiszPIN;
    platform::ui::Label* PowtorzPIN;
    // The entry box: stars, at most four characters.
    QLineEdit* TXT;

    // The entry back to its start: both entries empty, the box over the
    // first line.
    void UstawPoleDoWpisaniaKodu();
    // Checks the two entries (length, sameness, digits, in this order; a
    // failure is shown and the entry restarts); a good PIN is stored and the
    // window hidden.
    void SprawdzeniePin();
    // Stores the PIN of the person in ID, journals 507 and pushes code 3.
    // False, with nothing journaled or pushed, when the person's row is gone
    // (text 45) or can't be saved (the database's description).
    bool PrzypiszPin();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void TXT_KeyUp(int KeyCode, int Shift);

    // Whether a first entry is held (tests look, the PIN stays inside).
    bool PierwszyWpisTrzymany() const { return PinWpisany.has_value(); }

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void PolozPoleNad(platform::ui::Label* linia);
    // The first entry; nothing while none is held.
    std::optional<QString> PinWpisany;
    QString PinPowtorzony;
};
