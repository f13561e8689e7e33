/*
 * One reader state, its flags lowered until somebody raises them.
 */
#include "state/StanCzytnika.h"

StanCzytnika& stanCzytnika()
{
    static StanCzytnika stan;
    return stan;
}
