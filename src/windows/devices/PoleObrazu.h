#pragma once

// A picture box that shows one of the program's bitmaps by id (the device
// window's card picture, the door of a panel) and remembers which one it
// shows, so that code and tests can ask; or a photo, fitted into the box.

#include <QLabel>

class PoleObrazu : public QLabel {
    Q_OBJECT
public:
    explicit PoleObrazu(QWidget* parent = nullptr);

    // Shows bitmap `id` at its own size.
    void pokazObraz(int id);
    // Shows a photo scaled into the box, its proportions kept.
    void pokazZdjecie(const QImage& zdjecie);
    // Shows no picture.
    void wyczysc();
    // The bitmap shown; 0 when none (a photo or nothing).
    int idObrazu() const { return id_; }
    // Whether a picture of any kind is shown.
    bool pokazuje() const;

private:
    int id_ = 0;
};
