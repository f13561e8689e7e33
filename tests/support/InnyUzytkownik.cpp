/*
 * Runs test work under another user's number by forking a child that gives up root, and builds
 * setpriv arguments for the same identity. The remaining functions read or set the group and mode
 * of shared files. Where Q_OS_UNIX is not defined, each function returns a fixed value for "not
 * available", so callers compile unchanged.
 */
#include "support/InnyUzytkownik.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kavtest {

#ifdef Q_OS_UNIX

bool JakoRoot()
{
    return ::geteuid() == 0;
}

std::optional<Id> GrupaInnaNizWlasna()
{
    if (JakoRoot())
        return GrupaObca;
    // The first call gives only the count, the second fills the vector; a failure (-1) becomes an
    // empty list.
    std::vector<gid_t> grupy(size_t(std::max(::getgroups(0, nullptr), 0)));
    grupy.resize(size_t(std::max(::getgroups(int(grupy.size()), grupy.data()), 0)));
    for (const Id grupa : grupy) {
        if (grupa != ::getegid())
            return grupa;
    }
    return std::nullopt;
}

int JakoUzytkownik(Id uid, const std::vector<Id>& grupy, const std::function<int()>& praca)
{
    if (!JakoRoot())
        return -1;
    std::fflush(nullptr);  // what is buffered written once, not again by the child
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        std::vector<gid_t> wszystkie(grupy.begin(), grupy.end());
        wszystkie.push_back(uid);
        // The user ID changes last: once it is no longer root, the process may not set its groups.
        if (::setgroups(wszystkie.size(), wszystkie.data()) != 0 || ::setresgid(uid, uid, uid) != 0
            || ::setresuid(uid, uid, uid) != 0)
            ::_exit(126);
        ::_exit(praca());
    }
    int stan = 0;
    if (dziecko < 0 || ::waitpid(dziecko, &stan, 0) != dziecko || !WIFEXITED(stan))
        return -1;
    // 126 is kept for a failed change of identity, so `praca` must not return it; only the low
    // eight bits of its result arrive.
    return WEXITSTATUS(stan) == 126 ? -1 : WEXITSTATUS(stan);
}

QStringList SetprivJako(Id uid, const std::vector<Id>& grupy)
{
    QStringList numery{QString::number(uid)};
    for (const Id grupa : grupy)
        numery << QString::number(grupa);
    // User 4301 with {4242} gives --reuid=4301 --regid=4301 --groups=4301,4242 --, the last ending
    // setpriv's own options.
    return {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
            QStringLiteral("--groups=") + numery.join(u','), QStringLiteral("--")};
}

Id GrupaPliku(const QString& sciezka)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(sciezka).constData(), &info) == 0 ? info.st_gid : Id(-1);
}

unsigned TrybPliku(const QString& sciezka)
{
    struct stat info {};
    // A folder's 042770 gives 02770; 0 is also the answer when lstat fails.
    return ::lstat(QFile::encodeName(sciezka).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool UstawFolder(const QString& sciezka, Id wlasciciel, Id grupa, unsigned tryb)
{
    const QByteArray nazwa = QFile::encodeName(sciezka);
    // The mode comes last because a change of owner may clear the set-group-ID bit.
    return QDir().mkpath(sciezka) && ::chown(nazwa.constData(), wlasciciel, grupa) == 0
           && ::chmod(nazwa.constData(), tryb) == 0;
}

#else

bool JakoRoot()
{
    return false;
}

std::optional<Id> GrupaInnaNizWlasna()
{
    return std::nullopt;
}

int JakoUzytkownik(Id, const std::vector<Id>&, const std::function<int()>&)
{
    return -1;
}

QStringList SetprivJako(Id, const std::vector<Id>&)
{
    return {};
}

Id GrupaPliku(const QString&)
{
    return Id(-1);
}

unsigned TrybPliku(const QString&)
{
    return 0;
}

bool UstawFolder(const QString&, Id, Id, unsigned)
{
    return false;
}

#endif

}  // namespace kavtest
