#pragma once

// A button of the key view standing for one key position or locker: a flat
// face in its back colour with a picture in the middle (a key, a locker's
// door). It remembers what it shows, so that code and tests can ask, and
// tells of every mouse button let go over it, not only the left one.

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

signals:
    // The pointer moved over the button (with or without a button held).
    void mouseMoved();
    // A mouse button was let go after it was pressed on the button, whichever
    // button it was, with the keys held at that moment.
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    platform::ui::VbColor kolorTla_ = platform::ui::vbcolor::ButtonFace;
    ObrazKlucza obraz_ = ObrazKlucza::Brak;
};
