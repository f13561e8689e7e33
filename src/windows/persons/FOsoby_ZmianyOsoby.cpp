// The persons window: what a push of a person change into the device rows
// shows.
#include "persons/FOsoby.h"

#include "db/DbError.h"
#include "link/ZmianyOsoby.h"
#include "ui/DataControl.h"
#include "ui/Label.h"

#include <QApplication>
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
        KomunikatOsob->setText(*widok.komunikat);
    if (widok.wlaczWysylke)
        UstawPrzejscieDoWysylki(true);
    if (widok.sygnal)
        QApplication::beep();
    if (!widok.rekordZwolniony)
        return;
    // The freed slot leaves the list: the row before it becomes current (the
    // first row when it was the first).
    const int pozycja = std::max(1, PozycjaOsob() - 1);
    try {
        DatOsoby->refresh();
    } catch (const platform::db::DbError&) {
        return;
    }
    DatOsoby->moveToPosition(pozycja);
}
