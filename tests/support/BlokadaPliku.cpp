/*
 * Forks a child that locks the file and reports back with one byte through a pipe. A second pipe
 * works the other way: the parent sends nothing and simply closes its end, which wakes the child,
 * and the child's exit drops the lock. fcntl locks belong to a process, so the parent itself meets
 * this one as a stranger's.
 */
#include "support/BlokadaPliku.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kavtest {

namespace {

constexpr int CzekanieNaBlokadeMs = 60000;
constexpr int NajdluzszaBlokadaMs = 120000;

}  // namespace

bool BlokadaPliku::dostepna()
{
#ifdef Q_OS_UNIX
    return true;
#else
    return false;
#endif
}

BlokadaPliku::BlokadaPliku(const QString& plik, const QByteArray& dopisz)
{
#ifdef Q_OS_UNIX
    // Everything the child needs is made before the fork: it only calls the
    // system.
    const QByteArray nazwa = QFile::encodeName(plik);
    int gotowa[2];
    int zwolnienie[2];
    if (::pipe2(gotowa, O_CLOEXEC) != 0)
        return;
    if (::pipe2(zwolnienie, O_CLOEXEC) != 0) {
        ::close(gotowa[0]);
        ::close(gotowa[1]);
        return;
    }
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        ::close(gotowa[0]);
        ::close(zwolnienie[1]);
        const int fd = ::open(nazwa.constData(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0660);
        struct flock calosc {};
        calosc.l_type = F_WRLCK;
        calosc.l_whence = SEEK_SET;
        // With start and length left at zero the lock covers the whole file, however far it grows.
        // The call waits for another holder.
        if (fd < 0 || ::fcntl(fd, F_SETLKW, &calosc) != 0)
            ::_exit(1);
        if (!dopisz.isEmpty() && ::write(fd, dopisz.constData(), size_t(dopisz.size())) != dopisz.size())
            ::_exit(2);
        // Sent after the append, so the added text is already in the file when the constructor
        // returns.
        const char znak = 'x';
        if (::write(gotowa[1], &znak, 1) != 1)
            ::_exit(3);
        struct pollfd czekaj {zwolnienie[0], POLLIN, 0};
        while (::poll(&czekaj, 1, NajdluzszaBlokadaMs) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::close(gotowa[1]);
    ::close(zwolnienie[0]);
    doDziecka_ = zwolnienie[1];
    dziecko_ = dziecko;
    if (dziecko > 0) {
        struct pollfd czekaj {gotowa[0], POLLIN, 0};
        char znak = 0;
        // A child that fails closes its pipe end by exiting: poll then returns at once, read gives
        // 0 bytes and wzieta_ stays false.
        wzieta_ = ::poll(&czekaj, 1, CzekanieNaBlokadeMs) == 1 && ::read(gotowa[0], &znak, 1) == 1;
    }
    ::close(gotowa[0]);
#else
    Q_UNUSED(plik);
    Q_UNUSED(dopisz);
#endif
}

BlokadaPliku::~BlokadaPliku()
{
    zwolnij();
}

void BlokadaPliku::zwolnij()
{
#ifdef Q_OS_UNIX
    // Closing must precede waitpid, which would otherwise wait out the child's two minutes. The -1
    // values make a second call harmless.
    if (doDziecka_ >= 0) {
        ::close(doDziecka_);
        doDziecka_ = -1;
    }
    if (dziecko_ > 0) {
        int stan = 0;
        ::waitpid(dziecko_, &stan, 0);
        dziecko_ = -1;
    }
#endif
}

}  // namespace kavtest
