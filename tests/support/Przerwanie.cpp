#include "support/Przerwanie.h"

#include "files/CheckedWrite.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <sqlite3.h>

#include <memory>

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kavtest {

namespace {

constexpr int KodPrzerwania = 77;
// How long a test waits for another process at most: a failure shows then,
// a loaded machine never comes near it.
constexpr int MsCzekania = 3 * 60 * 1000;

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

Dziecko::Dziecko(const std::function<void()>& praca)
{
    pid_ = ::fork();
    if (pid_ == 0) {
        praca();
        ::_exit(0);
    }
}

Dziecko::~Dziecko()
{
    zakonczone();
}

bool Dziecko::skonczone()
{
    int stan = 0;
    if (!stan_ && pid_ > 0 && ::waitpid(pid_, &stan, WNOHANG) == pid_)
        stan_ = stan;
    return stan_ || pid_ <= 0;
}

bool Dziecko::zakonczone()
{
    int stan = 0;
    if (!stan_ && pid_ > 0 && ::waitpid(pid_, &stan, 0) == pid_)
        stan_ = stan;
    return stan_ && WIFEXITED(*stan_) && WEXITSTATUS(*stan_) == 0;
}

Wstrzymanie::Wstrzymanie(int krok, const std::function<void()>& praca)
{
    int wstrzymane[2] = {-1, -1};
    int dalej[2] = {-1, -1};
    if (::pipe(wstrzymane) != 0 || ::pipe(dalej) != 0)
        return;
    dziecko_.emplace([&] {
        ::close(wstrzymane[0]);
        ::close(dalej[1]);
        int zmiany = 0;
        platform::files::setBeforeDiskChange([&] {
            if (++zmiany != krok)
                return;
            char znak = 'w';
            if (::write(wstrzymane[1], &znak, 1) != 1 || ::read(dalej[0], &znak, 1) < 0)
                ::_exit(KodPrzerwania);
        });
        praca();
    });
    ::close(wstrzymane[1]);
    ::close(dalej[0]);
    doRodzica_ = wstrzymane[0];
    doDziecka_ = dalej[1];
}

Wstrzymanie::~Wstrzymanie()
{
    zakonczone();
    if (doRodzica_ >= 0)
        ::close(doRodzica_);
}

bool Wstrzymanie::wstrzymane()
{
    pollfd czekany{doRodzica_, POLLIN, 0};
    char znak = 0;
    trzymane_ = trzymane_
                || (doRodzica_ >= 0 && ::poll(&czekany, 1, MsCzekania) == 1 && ::read(doRodzica_, &znak, 1) == 1);
    return trzymane_;
}

void Wstrzymanie::wznow()
{
    // A byte, not the pipe's end alone: a process forked since holds that
    // end open too.
    // (A child that ended before it was held reads nothing.)
    const char znak = 'd';
    if (doDziecka_ < 0)
        return;
    if (trzymane_ && ::write(doDziecka_, &znak, 1) != 1)
        ADD_FAILURE() << "the held child can't be told to go on";
    ::close(doDziecka_);
    doDziecka_ = -1;
}

bool Wstrzymanie::zakonczone()
{
    wznow();
    return dziecko_ && dziecko_->zakonczone();
}

std::optional<bool> KtosCzekaNaBlokade(const QString& sciezka)
{
    struct stat plik {};
    QFile blokady(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(sciezka).constData(), &plik) != 0 || !blokady.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "1: -> OFDLCK ADVISORY WRITE -1 08:02:1234 0 EOF": a request that
    // waits, on inode 1234 (of device 08:02, as the file system's own
    // device, which a stacked file system does not show through stat).
    const QByteArray inode = ':' + QByteArray::number(quint64(plik.st_ino));
    for (const QByteArray& linia : blokady.readAll().split('\n')) {
        const QList<QByteArray> pola = linia.simplified().split(' ');
        if (pola.size() > 6 && pola[1] == "->" && pola[6].endsWith(inode))
            return true;
    }
    return false;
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

Dziecko::Dziecko(const std::function<void()>&) {}
Dziecko::~Dziecko() = default;
bool Dziecko::skonczone()
{
    return true;
}
bool Dziecko::zakonczone()
{
    return false;
}

Wstrzymanie::Wstrzymanie(int, const std::function<void()>&) {}
Wstrzymanie::~Wstrzymanie() = default;
bool Wstrzymanie::wstrzymane()
{
    return false;
}
void Wstrzymanie::wznow() {}
bool Wstrzymanie::zakonczone()
{
    return false;
}

std::optional<bool> KtosCzekaNaBlokade(const QString&)
{
    return std::nullopt;
}

#endif

bool SkonczoneLubCzekaNaBlokade(Dziecko& dziecko, const QString& sciezka)
{
    const QDeadlineTimer koniec(MsCzekania);
    while (!dziecko.skonczone() && !KtosCzekaNaBlokade(sciezka).value_or(false)) {
        if (koniec.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

}  // namespace kavtest
