#include "db/LockFile.h"

#include "files/SharedAccess.h"

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform::db {

QString LockFile::pathFor(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".ldb");
}

#ifdef Q_OS_WIN

// Windows: the file stays open while the connection is; removing it fails
// while another process still has it open, which keeps it for them.
struct LockFile::Impl {
    QFile file;
};

LockFile::LockFile(const QString& databasePath) : d(std::make_unique<Impl>())
{
    d->file.setFileName(pathFor(databasePath));
    d->file.open(QIODevice::ReadWrite);
}

LockFile::~LockFile()
{
    if (!d->file.isOpen())
        return;
    d->file.close();
    d->file.remove();
}

bool LockFile::held() const
{
    return d->file.isOpen();
}

bool LockFile::inUse(const QString& databasePath)
{
    const QString path = pathFor(databasePath);
    return QFile::exists(path) && !QFile::remove(path);
}

#else

namespace {

bool sameFile(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

// The lock file is the installation group's like the database beside it
// (0660, the folder's group), whatever the umask: another operator's program
// opens it too.
void shareWithGroup(int fd, const QString& path)
{
    constexpr mode_t shared = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 0777) != shared)
        ::fchmod(fd, shared);
    files::giveFolderGroup(fd, path);
}

int lockRetryingOnSignal(int fd, int operation)
{
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

}  // namespace

struct LockFile::Impl {
    QByteArray path;
    int fd = -1;
};

LockFile::LockFile(const QString& databasePath) : d(std::make_unique<Impl>())
{
    const QString path = pathFor(databasePath);
    d->path = QFile::encodeName(path);
    // The last holder of another process may be removing the file right now:
    // once locked, make sure the path still names the file locked, else retry.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(d->path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return;
        if (lockRetryingOnSignal(fd, LOCK_SH) != 0) {
            ::close(fd);
            return;
        }
        if (sameFile(fd, d->path)) {
            shareWithGroup(fd, path);
            d->fd = fd;
            return;
        }
        ::close(fd);
    }
}

LockFile::~LockFile()
{
    if (d->fd < 0)
        return;
    // Only the last holder gets the lock exclusively; it removes the file
    // while holding it, so a newcomer that opened it meanwhile notices.
    if (::flock(d->fd, LOCK_EX | LOCK_NB) == 0 && sameFile(d->fd, d->path))
        ::unlink(d->path.constData());
    ::close(d->fd);
}

bool LockFile::held() const
{
    return d->fd >= 0;
}

bool LockFile::inUse(const QString& databasePath)
{
    const QByteArray path = QFile::encodeName(pathFor(databasePath));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;  // a file that can't be tried counts as held
    // Every holder keeps a shared lock, so an exclusive one is granted only
    // when there is none. Removed while locked, as the last holder does.
    const bool held = lockRetryingOnSignal(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held && sameFile(fd, path))
        ::unlink(path.constData());
    ::close(fd);
    return held;
}

#endif

}  // namespace platform::db
