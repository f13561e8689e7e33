/*
 * Holds the zone marks; clearing them leaves entry 17 untouched.
 */
#include "state/StanStref.h"

void StanStref::WyczyscStrefyUrzadzenia()
{
    for (int z = 1; z <= 16; ++z)
        Strefa.at(std::size_t(z)) = StanStrefy{};
}

StanStref& stanStref()
{
    static StanStref stan;
    return stan;
}
