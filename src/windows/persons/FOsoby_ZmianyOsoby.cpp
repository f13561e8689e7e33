// The persons window: what a push of a person change into the device rows
// shows.
#include "persons/FOsoby.h"

#include "link/ZmianyOsoby.h"
#include "ui/DataControl.h"
#include "ui/Label.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr platform::ui::VbColor Bialy = 0xFFFFFF;

}  // namespace

void FOsoby::PokazZmianyOsoby(const WidokZmianOsoby& widok)
{
    KomunikatOsob->setForeColor(Bialy);
    if (widok.blad)
        widok.blad->pokaz();
    if (widok.komunikat)
        PokazKomunikat(*widok.komunikat);
    if (widok.wlaczWysylke)
        UstawPrzejscieDoWysylki(true);
    if (widok.sygnal)
        QApplication::beep();
    if (!widok.rekordZwolniony)
        return;
    // The row before the freed one becomes current (the first row when it
    // was the first): a freed slot leaves the list of persons in use.
    const int pozycja = std::max(1, PozycjaOsob() - 1);
    // The window comes to the front first, so that whatever its activation
    // does to the list is done before the row is chosen.
    show();
    zOrderFront();
    QCoreApplication::processEvents();
    ChronBaze([&] {
        DatOsoby->refresh();
        DatOsoby->moveToPosition(pozycja);
    });
    QCoreApplication::processEvents();
}
