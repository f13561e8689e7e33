#include "support/Przerwanie.h"

#include "files/CheckedWrite.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kavtest {

namespace {

constexpr int KodPrzerwania = 77;

}  // namespace

#ifdef Q_OS_UNIX

bool PrzerwanieDostepne()
{
    return true;
}

bool PrzerwijPrzedZmiana(int krok, const std::function<void()>& praca)
{
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        int zmiany = 0;
        platform::files::setBeforeDiskChange([&] {
            if (++zmiany == krok)
                ::_exit(KodPrzerwania);
        });
        praca();
        ::_exit(0);
    }
    int stan = 0;
    if (dziecko < 0 || ::waitpid(dziecko, &stan, 0) != dziecko)
        return false;
    return WIFEXITED(stan) && WEXITSTATUS(stan) == KodPrzerwania;
}

#else

bool PrzerwanieDostepne()
{
    return false;
}

bool PrzerwijPrzedZmiana(int, const std::function<void()>&)
{
    return false;
}

#endif

}  // namespace kavtest
