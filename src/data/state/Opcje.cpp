/*
 * Builds the options with their defaults once, on first use.
 */
#include "state/Opcje.h"

Opcje& opcje()
{
    static Opcje stan;
    return stan;
}
