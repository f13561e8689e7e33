// The send of changed rights of persons: link/PrzepiszUprawnieniaDoMonitora
// copies them for the reader program, this file shows what came of it and
// hands a committed copy to the send timer.

#include "devices/FTerminale.h"

#include "link/PrzepiszUprawnieniaDoMonitora.h"

void FTerminale::PrzepiszUprawnieniaDoMonitora()
{
    const WynikPrzepisania wynik = ::PrzepiszUprawnieniaDoMonitora();
    if (wynik.blad)
        wynik.blad->pokaz();
    // Asked from the persons window, this window may be hidden: the text
    // goes to the persons window's status line too.
    if (wynik.komunikat)
        PokazKomunikatWysylki(*wynik.komunikat, true, false);
    if (wynik.uruchomWysylke)
        UruchomWysylke();
}
