/*
 * Swaps in the real dialog service for a guard's life, and answers a message box from a timer. The
 * timer must be started before the box opens, because the box's own event loop then runs it.
 */
#include "support/PrawdziweKomunikaty.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

namespace kavtest {

PrawdziweOkna::PrawdziweOkna() : poprzednie_(platform::ui::setDialogService(&okna_)) {}

PrawdziweOkna::~PrawdziweOkna()
{
    platform::ui::setDialogService(poprzednie_);
}

OdpowiedzNaKomunikat::OdpowiedzNaKomunikat(QMessageBox::StandardButton przycisk,
                                           std::function<void(QMessageBox&)> gdyOtwarty)
{
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, przycisk, gdyOtwarty = std::move(gdyOtwarty)] {
        auto* okno = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box not yet active is left for the next tick.
        if (!okno || QApplication::activeWindow() != okno)
            return;
        // Stopped first, so events handled in `gdyOtwarty` can't answer twice.
        timer_.stop();
        tekst_ = okno->text();
        if (gdyOtwarty)
            gdyOtwarty(*okno);
        odpowiedziano_ = true;
        QAbstractButton* odpowiedz = okno->button(przycisk);
        if (!odpowiedz) {
            ADD_FAILURE() << "the box has no such button: " << tekst_.toStdString();
            // Some button must still be clicked, or the box would stay open and block the test.
            odpowiedz = okno->buttons().constFirst();
        }
        odpowiedz->click();
    });
    timer_.start();
}

}  // namespace kavtest
