#pragma once

// Input as a person gives it. Keys go to the widget that has the focus at
// that moment (QApplication::focusWidget()); mouse buttons act at a place of
// the shown window, through the window system's queue, so that the widget
// under the pointer, the grab of a pressed button and double clicks are
// decided as for a real mouse. A window test shows its window and makes it
// active first (Aktywuj).

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

class QAbstractScrollArea;
class QAction;
class QMdiSubWindow;
class QWidget;

namespace kavtest {

// Shows the window of `kontrolka`, makes it the active window and waits for
// that; false when it did not become active.
[[nodiscard]] bool Aktywuj(QWidget& kontrolka);

// The widget that has the focus (nullptr: none).
QWidget* Fokus();

// One key pressed and released where the focus is; a test fails when no
// widget has the focus.
void Nacisnij(Qt::Key klawisz, Qt::KeyboardModifiers modyfikatory = Qt::NoModifier);
// The characters of `tekst` typed one by one, each where the focus is then.
void Pisz(const QString& tekst);

// A click, a double click, a press and a release of `przycisk` at point
// `gdzie` of `kontrolka` (its centre when not given).
void Kliknij(QWidget* kontrolka, QPoint gdzie = {}, Qt::MouseButton przycisk = Qt::LeftButton);
void KliknijDwukrotnie(QWidget* kontrolka, QPoint gdzie = {});

// A click on `pozycja`, an entry of a shown menu bar, where the bar shows
// it (on a bar too narrow for it, in the list of its extension button);
// then the events the click brings are handled. A test fails when the
// entry is on no menu bar.
void KliknijMenu(QAction* pozycja);

// The close button on the title bar of `podokno`, a subwindow of the main
// window, in the subwindow's own coordinates.
QRect PrzyciskZamknieciaPodokna(QMdiSubWindow& podokno);
// A click on that close button of the subwindow that holds `okno`; a test
// fails when `okno` is in no subwindow.
void KliknijZamkniecie(QWidget& okno);

// The pointer moved, no button pressed, to point `gdzie` of `kontrolka` (its
// centre when not given).
void Najedz(QWidget* kontrolka, QPoint gdzie = {});

// A point of `okno`'s own background: no control lies under it.
QPoint PunktTla(QWidget& okno);

// Clicks on the empty track of `obszar`'s scroll bars, a page at a time,
// until the rectangle `miejsce` of `kontrolka` (all of it when not given)
// lies within the viewport; false when the scroll bars can't bring it there.
[[nodiscard]] bool PrzewinDo(QAbstractScrollArea& obszar, QWidget* kontrolka, QRect miejsce);
[[nodiscard]] bool PrzewinDo(QAbstractScrollArea& obszar, QWidget* kontrolka);

// The left button pressed at `od` of `skad`, the pointer moved in a few
// steps to `doPunktu` of `dokad` and the button released there.
void Przeciagnij(QWidget* skad, QPoint od, QWidget* dokad, QPoint doPunktu);

}  // namespace kavtest
