#include "files/SharedAccess.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform::files {

void useGroupSharedMode()
{
#ifdef Q_OS_UNIX
    ::umask(S_IRWXO);
#endif
}

bool shareWithGroup(const QString& path)
{
#ifdef Q_OS_UNIX
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const mode_t mode = info.isDir() ? S_IRWXU | S_IRWXG : S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
#else
    Q_UNUSED(path);
    return true;
#endif
}

bool createSharedFile(const QString& path)
{
#ifdef Q_OS_UNIX
    constexpr mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // The umask may have taken bits away at the creation.
    const bool shared = ::fchmod(fd, mode) == 0;
    ::close(fd);
    return shared;
#else
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
#endif
}

}  // namespace platform::files
