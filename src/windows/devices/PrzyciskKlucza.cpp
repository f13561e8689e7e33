/*
 * Draws one key position itself and reports the mouse over it. What pokaz stores, a back colour
 * and a picture kind, is all that paintEvent reads, so a change of state is a store followed by a
 * queued repaint. The mouse overrides let the base class do its work first and then emit signals
 * of their own.
 */
#include "devices/PrzyciskKlucza.h"

#include "core/ObrazyZasobow.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int BokIkony = 32;

QPixmap Obraz(ObrazKlucza obraz)
{
    switch (obraz) {
    case ObrazKlucza::Klucz:
        return IkonaZasobu(103).pixmap(BokIkony, BokIkony);
    case ObrazKlucza::SchowekZamkniety:
        return ObrazZasobu(109);
    case ObrazKlucza::SchowekOtwarty:
        return ObrazZasobu(110);
    case ObrazKlucza::Brak:
        break;
    }
    return {};
}

}  // namespace

PrzyciskKlucza::PrzyciskKlucza(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void PrzyciskKlucza::mousePressEvent(QMouseEvent* event)
{
    // The base class ignores other buttons, and an ignored press would pass to the parent, which
    // would then get the release as well.
    if (event->button() == Qt::LeftButton)
        QPushButton::mousePressEvent(event);
    else
        event->accept();  // so that its release comes here too
}

void PrzyciskKlucza::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    emit mouseMoved();
}

void PrzyciskKlucza::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before the base class runs, because its handling may emit clicked and run connected
    // code first.
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QPushButton::mouseReleaseEvent(event);
    emit mouseReleased(button, modifiers);
}

void PrzyciskKlucza::pokaz(const WygladKlucza& wyglad)
{
    if (wyglad.tlo)
        kolorTla_ = *wyglad.tlo;
    if (wyglad.obraz)
        obraz_ = *wyglad.obraz;
    setVisible(wyglad.widoczny);
    update();
}

void PrzyciskKlucza::paintEvent(QPaintEvent* /*event*/)
{
    QPainter malarz(this);
    const QBrush tlo(platform::ui::fromVbColor(kolorTla_));
    // The window system's raised button, sunken while pressed.
    qDrawWinButton(&malarz, rect(), palette(), isDown(), &tlo);
    const QPixmap obraz = Obraz(obraz_);
    if (obraz.isNull())
        return;
    // Measured in logical pixels, so a 64-pixel image of ratio 2 is centred as 32 wide.
    const QSize rozmiar = obraz.deviceIndependentSize().toSize();
    QRect miejsce(QPoint(), rozmiar);
    miejsce.moveCenter(rect().center());
    if (isDown())
        miejsce.translate(1, 1);
    malarz.drawPixmap(miejsce, obraz);
}
