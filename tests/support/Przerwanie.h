#pragma once

// Work cut short or held at a chosen point, in a child process of the test.
//
// A crash: `praca` runs in a child process that stops dead (no clean-up, no
// destructors, no commit, as after a kill) just before its `krok`-th change
// on the disk (files/CheckedWrite.h: setBeforeDiskChange), or right after its
// `zmiana`-th row change in any database it opens. True when the child was
// stopped there, false when `praca` ended before. The caller closes its own
// connections to the databases first: the child must not share the engine's
// handles with it.
//
// A pause (Wstrzymanie): the child is held just before that change, for the
// test to let another process meet it there, and goes on when told.
//
// Only on systems with fork(); kavtest::PrzerwanieDostepne() tells.

#include <QString>

#include <functional>
#include <optional>

namespace kavtest {

bool PrzerwanieDostepne();
bool PrzerwijPrzedZmiana(int krok, const std::function<void()>& praca);
bool PrzerwijPoZmianieWiersza(int zmiana, const std::function<void()>& praca);

// A child process of its own running `praca`.
class Dziecko {
public:
    explicit Dziecko(const std::function<void()>& praca);
    ~Dziecko();  // waits for its end
    Dziecko(const Dziecko&) = delete;
    Dziecko& operator=(const Dziecko&) = delete;

    bool uruchomione() const { return pid_ > 0; }
    // Whether it has ended (without waiting).
    bool skonczone();
    // Waits for its end: true when `praca` ran to its end (exit code 0).
    bool zakonczone();

private:
    int pid_ = -1;
    std::optional<int> stan_;
};

// `praca` in a child process held just before its `krok`-th change on the
// disk until wznow(); it then goes on to its end.
class Wstrzymanie {
public:
    Wstrzymanie(int krok, const std::function<void()>& praca);
    ~Wstrzymanie();  // lets it go on and waits for its end
    Wstrzymanie(const Wstrzymanie&) = delete;
    Wstrzymanie& operator=(const Wstrzymanie&) = delete;

    // Waits (for minutes at most, however loaded the machine) until the
    // child is held: true, or has ended before that change: false.
    bool wstrzymane();
    void wznow();
    // Lets it go on and waits for its end: true when `praca` ran to its end.
    bool zakonczone();

private:
    int doRodzica_ = -1;  // the child tells it is held
    int doDziecka_ = -1;  // the test tells it to go on
    bool trzymane_ = false;
    std::optional<Dziecko> dziecko_;
};

// Whether some process waits for a lock on the file `sciezka` (fcntl or
// flock), as the system's table of locks (/proc/locks) shows it; nothing
// where there is no such table.
std::optional<bool> KtosCzekaNaBlokade(const QString& sciezka);

// Waits (for minutes at most) until `dziecko` has ended or some process
// waits for a lock on `sciezka`: true, false at the deadline.
bool SkonczoneLubCzekaNaBlokade(Dziecko& dziecko, const QString& sciezka);

}  // namespace kavtest
