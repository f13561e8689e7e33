#pragma once

// Ending the process. The program ends itself at a few points (a cancelled
// search for the configuration database, a configuration database that can't
// be opened, a failed schema gate, the end menu, the idle limit). All of them
// go through zakonczProces, which tests replace so that the "end" can be
// observed instead of killing the test program.

#include <functional>

// Ends the process at once with the given exit code (by default: flushes
// nothing further and calls std::exit). Never returns to the caller unless a
// test replaced the handler with one that throws.
[[noreturn]] void zakonczProces(int kod = 0);

// Tests: replaces what zakonczProces does; the handler must not return
// (throw ProgramZakonczony, for instance). An empty function restores the default.
void ustawZakonczenieProcesu(std::function<void(int)> handler);

// Runs one step whose failures the program passes over (the start-up's
// steps, the windows a menu or the login loads): any exception is dropped and
// the caller goes on with its next step. Only the end of the program passes
// through.
void KrokBezBledow(const std::function<void()>& krok);

// What the test handler throws.
struct ProgramZakonczony {
    int kod = 0;
};
