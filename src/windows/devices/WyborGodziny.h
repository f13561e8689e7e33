#pragma once

// A time picker with a check box in front: ticked it holds a time of day,
// unticked it holds none (the report times of the device window).

#include <QTime>
#include <QWidget>

class QCheckBox;
class QTimeEdit;

class WyborGodziny : public QWidget {
    Q_OBJECT
public:
    explicit WyborGodziny(QWidget* parent = nullptr);

    bool zaznaczony() const;
    // The time shown (meaningful while ticked).
    QTime godzina() const;
    // Ticks the box and shows `godzina`.
    void ustawGodzine(const QTime& godzina);
    // Unticks the box: no time.
    void wyczysc();

    QCheckBox* pole() const { return pole_; }
    QTimeEdit* czas() const { return czas_; }

signals:
    // The operator changed the tick or the time.
    void zmieniono();

private:
    QCheckBox* pole_;
    QTimeEdit* czas_;
};
