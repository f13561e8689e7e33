#pragma once

// Captions that don't fit the room their control gives them, as a person
// sees them: a label's text cut at its right edge (or below, for a label that
// wraps), a button's, check box's or group's caption wider than the control.
// Lengths are measured with each control's own font, so a test lays out its
// window in the language and at the screen size it checks first.

#include <QStringList>

class QWidget;

namespace kavtest {

// One line for every shown caption under `okno` (itself included) that is
// cut: the control's name and class, its text, the room it needs and has.
// Empty when every caption fits.
QStringList UcietePodpisy(const QWidget& okno);

}  // namespace kavtest
