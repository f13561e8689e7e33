/*
 * Keeps the single Globals instance; a reset assigns defaults in place, so references to it stay
 * valid.
 */
#include "state/Globals.h"

Globals& g()
{
    static Globals globals;
    return globals;
}

void resetGlobals()
{
    g() = Globals{};
}
