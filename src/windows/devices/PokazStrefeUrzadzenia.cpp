/*
 * Looks up one zone of whichever device is current at the call and hands its description and
 * content to the shared FNazwyKluczy window.
 */
#include "devices/PokazStrefeUrzadzenia.h"

#include "devices/FNazwyKluczy.h"
#include "state/BiezaceUrzadzenie.h"
#include "tables/Terminale.h"
#include "ui/FormRegistry.h"

void PokazStrefeUrzadzenia(int NumerStrefy)
{
    const StrefaUrzadzenia strefa = CzytajStrefeUrzadzenia(biezaceUrzadzenie().Numer(), NumerStrefy);
    platform::ui::form<FNazwyKluczy>().PokazKlucze(strefa.Opis, strefa.Strefa, NumerStrefy);
}
