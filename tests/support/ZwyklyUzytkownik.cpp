#include "support/ZwyklyUzytkownik.h"

#include <QFile>
#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kavtest {

namespace {

constexpr int KodBezZmianyUzytkownika = 3;

// The failed parts of the running test so far.
int Niepowodzenia()
{
    const ::testing::TestResult* wynik = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int ile = 0;
    for (int i = 0; i < wynik->total_part_count(); ++i)
        ile += wynik->GetTestPartResult(i).failed() ? 1 : 0;
    return ile;
}

::testing::AssertionResult WMiejscu(const std::function<void()>& sprawdzenie)
{
    const int przed = Niepowodzenia();
    sprawdzenie();
    if (Niepowodzenia() > przed)
        return ::testing::AssertionFailure() << "the check failed";
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult JakoZwyklyUzytkownik(const QString& folder, const std::function<void()>& sprawdzenie)
{
    if (!QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther
                                           | QFile::ReadGroup | QFile::ExeGroup))
        return ::testing::AssertionFailure() << "can't open " << folder.toStdString() << " to every user";
#ifdef Q_OS_UNIX
    if (::geteuid() != 0)
        return WMiejscu(sprawdzenie);
    std::fflush(nullptr);
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        const gid_t grupa = ZwyklyUzytkownik;
        if (::setgroups(1, &grupa) != 0 || ::setgid(ZwyklyUzytkownik) != 0 || ::setuid(ZwyklyUzytkownik) != 0)
            ::_exit(KodBezZmianyUzytkownika);
        const int przed = Niepowodzenia();
        sprawdzenie();
        const bool zawiodlo = Niepowodzenia() > przed;
        std::fflush(nullptr);
        ::_exit(zawiodlo ? 1 : 0);
    }
    int stan = 0;
    if (dziecko < 0 || ::waitpid(dziecko, &stan, 0) != dziecko)
        return ::testing::AssertionFailure() << "no child process";
    if (WIFEXITED(stan) && WEXITSTATUS(stan) == 0)
        return ::testing::AssertionSuccess();
    if (WIFEXITED(stan) && WEXITSTATUS(stan) == KodBezZmianyUzytkownika)
        return ::testing::AssertionFailure() << "the child could not become user " << ZwyklyUzytkownik;
    return ::testing::AssertionFailure() << "the check failed as user " << ZwyklyUzytkownik
                                         << " (its failures are printed above)";
#else
    return WMiejscu(sprawdzenie);
#endif
}

}  // namespace kavtest
