/*
 * Lowers the process's soft file size limit for the object's life and then restores it together
 * with the signal's old handling. The signal is ignored before the limit drops and restored after
 * it rises, since by default SIGXFSZ ends the process.
 */
#include "support/PelnyDysk.h"

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace kavtest {

#ifdef Q_OS_UNIX

struct PelnyDysk::Poprzednie {
    rlimit granica{};
    struct sigaction sygnal {};
};

PelnyDysk::PelnyDysk(qint64 bajty)
    : poprzednie_(std::make_unique<Poprzednie>())
{
    struct sigaction pomin {};
    pomin.sa_handler = SIG_IGN;
    EXPECT_EQ(sigaction(SIGXFSZ, &pomin, &poprzednie_->sygnal), 0);
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &poprzednie_->granica), 0);
    rlimit granica = poprzednie_->granica;
    // The hard limit stays, as an unprivileged process couldn't raise it again.
    granica.rlim_cur = rlim_t(bajty);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &granica), 0);
}

PelnyDysk::~PelnyDysk()
{
    // Raising the soft limit back up to where it was needs no privilege.
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &poprzednie_->granica), 0);
    EXPECT_EQ(sigaction(SIGXFSZ, &poprzednie_->sygnal, nullptr), 0);
}

bool PelnyDysk::dostepny()
{
    return true;
}

#else

struct PelnyDysk::Poprzednie {};

PelnyDysk::PelnyDysk(qint64) {}
PelnyDysk::~PelnyDysk() = default;

bool PelnyDysk::dostepny()
{
    return false;
}

#endif

}  // namespace kavtest
