#include "files/SharedAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <mutex>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform::files {

namespace {

std::mutex& hookMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<void(const QString&, const QString&)>& refusedHook()
{
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}

std::atomic<bool>& refusalTold()
{
    static std::atomic<bool> told{false};
    return told;
}

#ifdef Q_OS_UNIX

constexpr mode_t kFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
constexpr mode_t kFolderMode = S_ISGID | S_IRWXU | S_IRWXG;

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// The group of `folder` when it is shared with one: its group may write
// into it, others may not (a world-writable folder such as /tmp, or a
// user's own, is no installation's).
bool sharedGroupOf(const QString& folder, gid_t* group)
{
    struct stat info {};
    if (::stat(nativePath(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (!(info.st_mode & S_IWGRP) || (info.st_mode & S_IWOTH))
        return false;
    *group = info.st_gid;
    return true;
}

bool isMemberOf(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int read = ::getgroups(count, groups.data());
    for (int i = 0; i < read; ++i) {
        if (groups[static_cast<size_t>(i)] == group)
            return true;
    }
    return false;
}

QString groupName(gid_t group)
{
    struct group entry {};
    struct group* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(group);
}

void tellRefused(const QString& path, gid_t group)
{
    if (refusalTold().exchange(true))
        return;
    std::function<void(const QString&, const QString&)> hook;
    {
        const std::lock_guard<std::mutex> lock(hookMutex());
        hook = refusedHook();
    }
    if (hook)
        hook(QDir::toNativeSeparators(path), groupName(group));
}

// Gives the file or folder (its status in `info`, changed by `change`) the
// group; a refusal because this user is outside the group is told. Another
// user's file is left as it is: only its owner may change it.
template <class Change>
void giveGroup(const struct stat& info, gid_t group, const QString& path, Change change)
{
    if (info.st_gid == group || (info.st_uid != ::geteuid() && ::geteuid() != 0))
        return;
    if (change() == 0)
        return;
    // A file system without groups (or one that ignores them) refuses the
    // members too: nothing to tell them.
    if (errno == EPERM && !isMemberOf(group))
        tellRefused(path, group);
}

QString parentOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Gives `native` the mode `wanted` unless it has it already (see
// makeSharedFolder: a change by a user outside the group drops the
// set-group-ID bit).
bool setModeWhereNeeded(const QByteArray& native, mode_t wanted)
{
    struct stat info {};
    if (::stat(native.constData(), &info) == 0 && (info.st_mode & 07777) == wanted)
        return true;
    return ::chmod(native.constData(), wanted) == 0;
}

bool refused(const QString& path, int mode)
{
    if (::faccessat(AT_FDCWD, nativePath(path).constData(), mode, AT_EACCESS) == 0)
        return false;
    return errno == EACCES || errno == EPERM;
}

#endif

}  // namespace

void useGroupSharedMode()
{
#ifdef Q_OS_UNIX
    ::umask(S_IRWXO);
#endif
}

void setGroupRefused(std::function<void(const QString& path, const QString& group)> hook)
{
    const std::lock_guard<std::mutex> lock(hookMutex());
    refusedHook() = std::move(hook);
    refusalTold() = false;
}

void giveFolderGroup(int fd, const QString& path)
{
#ifdef Q_OS_UNIX
    gid_t group = 0;
    struct stat info {};
    if (fd < 0 || !sharedGroupOf(parentOf(path), &group) || ::fstat(fd, &info) != 0)
        return;
    giveGroup(info, group, path, [&] { return ::fchown(fd, static_cast<uid_t>(-1), group); });
#else
    Q_UNUSED(fd);
    Q_UNUSED(path);
#endif
}

void giveFolderGroup(const QString& path)
{
#ifdef Q_OS_UNIX
    gid_t group = 0;
    struct stat info {};
    const QByteArray native = nativePath(path);
    if (!sharedGroupOf(parentOf(path), &group) || ::lstat(native.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return;
    giveGroup(info, group, path, [&] { return ::lchown(native.constData(), static_cast<uid_t>(-1), group); });
#else
    Q_UNUSED(path);
#endif
}

bool makeSharedFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(absolute);
    if (info.isDir())
        return true;
    if (info.exists() || absolute == QDir::rootPath())
        return false;
    if (!makeSharedFolder(info.absolutePath()))
        return false;
#ifdef Q_OS_UNIX
    const QByteArray native = nativePath(absolute);
    if (::mkdir(native.constData(), S_IRWXU | S_IRWXG) != 0)
        return errno == EEXIST && QFileInfo(absolute).isDir();  // another process made it meanwhile
    // The group first: only a folder of one of this user's groups takes the
    // set-group-ID bit.
    giveFolderGroup(absolute);
    setModeWhereNeeded(native, kFolderMode);
    return true;
#else
    return QDir().mkdir(absolute) || QFileInfo(absolute).isDir();
#endif
}

bool shareWithGroup(const QString& path)
{
#ifdef Q_OS_UNIX
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    giveFolderGroup(path);
    return setModeWhereNeeded(nativePath(path), info.isDir() ? kFolderMode : kFileMode);
#else
    Q_UNUSED(path);
    return true;
#endif
}

bool accessRefused(const QString& path)
{
#ifdef Q_OS_UNIX
    return refused(path, R_OK | W_OK) || refused(parentOf(path), W_OK | X_OK);
#else
    Q_UNUSED(path);
    return false;
#endif
}

QString groupNameOf(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(nativePath(path).constData(), &info) != 0)
        return {};
    return groupName(info.st_gid);
#else
    Q_UNUSED(path);
    return {};
#endif
}

bool createSharedFile(const QString& path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return false;
    giveFolderGroup(fd, path);
    // The umask may have taken bits away at the creation.
    const bool shared = ::fchmod(fd, kFileMode) == 0;
    ::close(fd);
    return shared;
#else
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
#endif
}

}  // namespace platform::files
