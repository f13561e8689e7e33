// The reader program's state as the device window shows it: the liveness
// steps of the status timer decide caption, icon and status line
// (ObecnoscCzytnika.h); the window puts up what they decided.

#include "devices/FTerminale.h"

#include "core/ObrazyZasobow.h"
#include "link/ObecnoscCzytnika.h"
#include "ui/Label.h"

void FTerminale::PokazWidokCzytnika(const WidokCzytnika& widok)
{
    if (widok.wiadomosc)
        widok.wiadomosc->pokaz();
    if (widok.tytul)
        setWindowTitle(*widok.tytul);
    if (widok.ikona)
        UstawIkoneOkna(*widok.ikona);
    if (widok.komunikat)
        Komunikat->setText(*widok.komunikat);
}

void FTerminale::UstawIkoneOkna(int id)
{
    // The status timer names the icon on every tick; the window is changed
    // only when the icon differs.
    if (id == ikonaOkna_)
        return;
    ikonaOkna_ = id;
    setWindowIcon(IkonaZasobu(id));
}
