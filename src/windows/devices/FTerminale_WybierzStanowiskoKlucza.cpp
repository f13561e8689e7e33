// Who may take a key: the key position asked for.

#include "devices/FTerminale.h"

#include "state/BiezaceUrzadzenie.h"

void FTerminale::WybierzStanowiskoKlucza()
{
    // The position prompt comes with the persons who may take a key; until
    // then the card describes the device and nothing is awaited.
    PokazOpisUrzadzenia(biezaceUrzadzenie().Numer());
    OczekiwanieNaWybor = false;
}
