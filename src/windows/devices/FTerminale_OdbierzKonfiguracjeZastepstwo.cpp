// Stands in for the take-over of a configuration read back from a device
// until it is built: it only consumes the device's file, as the take-over
// does at its end. To be removed with the take-over's arrival.

#include "devices/FTerminale.h"

#include "link/TaktStatusu.h"
#include "state/BiezaceUrzadzenie.h"

void FTerminale::OdbierzKonfiguracjeUrzadzenia()
{
    UsunOdczytanaKonfiguracje(biezaceUrzadzenie().Numer());
}
