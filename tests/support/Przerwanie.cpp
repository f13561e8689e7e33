#include "support/Przerwanie.h"

#include "files/CheckedWrite.h"

#include <QtGlobal>

#include <sqlite3.h>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kavtest {

namespace {

constexpr int KodPrzerwania = 77;

}  // namespace

#ifdef Q_OS_UNIX

namespace {

// The child's count of row changes and the one it stops at.
int zmianyWierszy = 0;
int ostatniaZmianaWiersza = 0;

void PoZmianieWiersza(void*, int, const char*, const char*, sqlite3_int64)
{
    if (++zmianyWierszy == ostatniaZmianaWiersza)
        ::_exit(KodPrzerwania);
}

// Every connection the child opens counts its row changes.
int LiczZmianyWierszy(sqlite3* baza, const char**, const sqlite3_api_routines*)
{
    sqlite3_update_hook(baza, PoZmianieWiersza, nullptr);
    return SQLITE_OK;
}

// Runs `praca` in a child process after `przygotuj` ran there; true when the
// child stopped with KodPrzerwania.
bool WDziecku(const std::function<void()>& przygotuj, const std::function<void()>& praca)
{
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        przygotuj();
        praca();
        ::_exit(0);
    }
    int stan = 0;
    if (dziecko < 0 || ::waitpid(dziecko, &stan, 0) != dziecko)
        return false;
    return WIFEXITED(stan) && WEXITSTATUS(stan) == KodPrzerwania;
}

}  // namespace

bool PrzerwanieDostepne()
{
    return true;
}

bool PrzerwijPrzedZmiana(int krok, const std::function<void()>& praca)
{
    return WDziecku(
        [krok] {
            auto zmiany = std::make_shared<int>(0);
            platform::files::setBeforeDiskChange([krok, zmiany] {
                if (++*zmiany == krok)
                    ::_exit(KodPrzerwania);
            });
        },
        praca);
}

bool PrzerwijPoZmianieWiersza(int zmiana, const std::function<void()>& praca)
{
    return WDziecku(
        [zmiana] {
            zmianyWierszy = 0;
            ostatniaZmianaWiersza = zmiana;
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(LiczZmianyWierszy));
        },
        praca);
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

bool PrzerwijPoZmianieWiersza(int, const std::function<void()>&)
{
    return false;
}

#endif

}  // namespace kavtest
