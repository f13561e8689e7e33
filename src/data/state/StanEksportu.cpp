/*
 * Keeps the export state alive between calls; OstatniPlik starts empty.
 */
#include "state/StanEksportu.h"

StanEksportu& stanEksportu()
{
    static StanEksportu stan;
    return stan;
}
