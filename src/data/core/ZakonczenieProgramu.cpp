/*
 * Ends the process through a replaceable handler, and runs steps whose exceptions are swallowed.
 */
#include "core/ZakonczenieProgramu.h"

#include <cstdlib>

namespace {
std::function<void(int)>& handler()
{
    static std::function<void(int)> h;
    return h;
}
}  // namespace

void zakonczProces(int kod)
{
    if (handler())
        handler()(kod);
    // Reached also when an installed handler returns.
    std::exit(kod);
}

void ustawZakonczenieProcesu(std::function<void(int)> h)
{
    handler() = std::move(h);
}

void KrokBezBledow(const std::function<void()>& krok)
{
    try {
        krok();
    } catch (const ProgramZakonczony&) {
        // Must be caught ahead of the catch-all, which would swallow it.
        throw;
    } catch (...) {
    }
}
