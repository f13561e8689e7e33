/*
 * The pending changes start with nothing raised and KodAkcjiOsoby 0.
 */
#include "state/ZmianyDoWyslania.h"

ZmianyDoWyslania& zmianyDoWyslania()
{
    static ZmianyDoWyslania stan;
    return stan;
}
