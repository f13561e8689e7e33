/*
 * Builds the shared card-reading state once, on its first use.
 */
#include "state/OdczytKarty.h"

OdczytKarty& odczytKarty()
{
    static OdczytKarty stan;
    return stan;
}
