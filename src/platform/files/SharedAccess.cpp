#include "files/SharedAccess.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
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

}  // namespace platform::files
