#pragma once

// A button of the key view standing for one key position or locker: a flat
// face in its back colour with a picture in the middle (a key, a locker's
// door). It remembers what it shows, so that code and tests can ask.

#include "link/StanKlucza.h"
#include "ui/Colors.h"

#include <QPushButton>

class PrzyciskKlucza : public QPushButton {
    Q_OBJECT
public:
    explicit PrzyciskKlucza(QWidget* parent = nullptr);

    platform::ui::VbColor kolorTla() const { return kolorTla_; }
    ObrazKlucza obraz() const { return obraz_; }

    // Shows what the state decoded to; a part left empty stays as it is.
    void pokaz(const WygladKlucza& wyglad);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::ui::VbColor kolorTla_ = platform::ui::vbcolor::ButtonFace;
    ObrazKlucza obraz_ = ObrazKlucza::Brak;
};
