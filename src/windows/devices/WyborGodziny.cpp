/*
 * Joins a check box and a time field into one optional time. The tick alone decides whether there
 * is a time, and zmieniono is kept for the operator's changes.
 */
#include "devices/WyborGodziny.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QTimeEdit>

WyborGodziny::WyborGodziny(QWidget* parent)
    : QWidget(parent), pole_(new QCheckBox(this)), czas_(new QTimeEdit(this))
{
    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(2);
    uklad->addWidget(pole_);
    uklad->addWidget(czas_, 1);
    czas_->setDisplayFormat(QStringLiteral("HH:mm"));
    czas_->setEnabled(false);
    connect(pole_, &QCheckBox::toggled, czas_, &QWidget::setEnabled);
    // Unlike toggled, clicked isn't emitted by setChecked, so ustawGodzine and wyczysc tick and
    // untick silently while the field is still enabled to match.
    connect(pole_, &QCheckBox::clicked, this, &WyborGodziny::zmieniono);
    connect(czas_, &QTimeEdit::timeChanged, this, [this] {
        if (czas_->hasFocus())
            emit zmieniono();
    });
}

bool WyborGodziny::zaznaczony() const
{
    return pole_->isChecked();
}

QTime WyborGodziny::godzina() const
{
    return czas_->time();
}

// Ticked first: a change of the time the operator's focus reports then
// already reads as a ticked picker.
void WyborGodziny::ustawGodzine(const QTime& godzina)
{
    pole_->setChecked(true);
    czas_->setTime(godzina);
}

// The time itself stays in the field, disabled.
void WyborGodziny::wyczysc()
{
    pole_->setChecked(false);
}
