#pragma once

// A full disk for a step of a test, without privileges: while the value
// lives, no file of this process may grow past `bajty` bytes (the soft
// RLIMIT_FSIZE), and a write beyond fails as a full file system fails it,
// with part of the data written and an error (SIGXFSZ is ignored meanwhile).
// Files already longer stay as they are, and their bytes below the limit may
// be rewritten. Everything is put back when the value goes.
//
// Only where the system has such limits (kavtest::PelnyDysk::dostepny());
// a test skips itself elsewhere.

#include <QtGlobal>

#include <memory>

namespace kavtest {

class PelnyDysk {
public:
    explicit PelnyDysk(qint64 bajty);
    ~PelnyDysk();
    PelnyDysk(const PelnyDysk&) = delete;
    PelnyDysk& operator=(const PelnyDysk&) = delete;

    static bool dostepny();

private:
    struct Poprzednie;
    std::unique_ptr<Poprzednie> poprzednie_;
};

}  // namespace kavtest

// Skips the test where a full disk can't be made.
#define KAVTEST_WYMAGA_PELNEGO_DYSKU()                                               \
    do {                                                                              \
        if (!kavtest::PelnyDysk::dostepny())                                          \
            GTEST_SKIP() << "no limit of file sizes on this system";                  \
    } while (false)
