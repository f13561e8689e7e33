#include "files/CheckedWrite.h"

#include "files/SharedAccess.h"
#include "files/SystemError.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace platform::files {

namespace {

std::function<void()>& diskChangeHook()
{
    static std::function<void()> hook;
    return hook;
}

// Writes all of `bytes`; the system's error number of a failure, else 0.
bool writeAll(QFileDevice& file, QByteArrayView bytes, int* systemError)
{
    errno = 0;
    const bool whole = file.write(bytes.data(), bytes.size()) == bytes.size();
    *systemError = whole ? 0 : errno;
    return whole;
}

bool flushed(QFileDevice& file, int* systemError)
{
    errno = 0;
    const bool ok = file.flush();
    *systemError = ok ? 0 : errno;
    return ok;
}

// The file's data on the disk; the system's error number of a failure, else 0.
int syncToDisk(QFileDevice& file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0 ? 0 : errno;
#elif defined(Q_OS_WIN)
    return ::_commit(file.handle()) == 0 ? 0 : errno;
#else
    Q_UNUSED(file);
    return 0;
#endif
}

// The folder's entries on the disk, so that a rename in it lasts. A failure
// changes nothing of what was done (the file is in place either way).
void syncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);  // MoveFileEx with MOVEFILE_WRITE_THROUGH has done it
#endif
}

// Puts `from` in the place of `to`, replacing it; the system's error number
// of a failure, else 0.
int renameOver(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    if (::MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()), reinterpret_cast<const wchar_t*>(to.utf16()),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return EACCES;
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
#endif
}

// "<path>.XXXXXX.tmp" with six random letters.
QString temporaryName(const QString& path)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = path + u'.';
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name + QStringLiteral(".tmp");
}

// A file without a name in `folder`, where the system makes one (Linux, on
// most local file systems): a process that dies before the file is named
// leaves nothing behind. -1 where it can't.
int openUnnamed(const QString& folder)
{
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    return ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    Q_UNUSED(folder);
    return -1;
#endif
}

#ifdef Q_OS_UNIX
// Gives the open file `fd` the further name `target` through its entry in
// /proc (Linux): the file as it is open, whatever its name is now.
bool linkThroughProc(int fd, const QByteArray& target)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
}
#endif

// Gives the unnamed file `fd` the name `name`; the system's error number of
// a failure, else 0.
int linkUnnamed(int fd, const QString& name)
{
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    const QByteArray target = QFile::encodeName(name);
    if (linkThroughProc(fd, target))
        return 0;
    const int error = errno;
    // Without /proc, the privileged way.
    if (error != EEXIST && ::linkat(fd, "", AT_FDCWD, target.constData(), AT_EMPTY_PATH) == 0)
        return 0;
    return error;
#else
    Q_UNUSED(fd);
    Q_UNUSED(name);
    return ENOTSUP;
#endif
}

#ifdef Q_OS_UNIX

enum class LockOutcome { Locked, Busy, NoLocks };

// Takes an exclusive lock on the whole file, waiting for it while another
// holds it when `wait` is set: an open file description's own lock where
// the system has one (closing another descriptor of the same file in this
// process then leaves it held), else the process's. NoLocks where the file
// system keeps none.
LockOutcome lockWhole(int fd, bool wait = true)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
#ifdef F_OFD_SETLKW
    const int command = wait ? F_OFD_SETLKW : F_OFD_SETLK;
#else
    const int command = wait ? F_SETLKW : F_SETLK;
#endif
    int rc;
    do {
        rc = ::fcntl(fd, command, &whole);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return LockOutcome::Locked;
    return errno == EAGAIN || errno == EACCES ? LockOutcome::Busy : LockOutcome::NoLocks;
}

// Whether `path` still names the open file `fd`.
bool namesFile(const QString& path, int fd)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

std::optional<FileIdentity> identityOfHandle(int fd)
{
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return std::nullopt;
    return FileIdentity{quint64(opened.st_dev), quint64(opened.st_ino)};
}

// The open file `fd` under the further name `path`: through /proc where
// there is one, else through its name `named` when that still names it.
bool linkHandle(int fd, const QString& named, const QString& path)
{
    const QByteArray target = QFile::encodeName(path);
    if (linkThroughProc(fd, target))
        return true;
    if (errno == EEXIST || ::link(QFile::encodeName(named).constData(), target.constData()) != 0)
        return false;
    if (namesFile(path, fd))
        return true;
    ::unlink(target.constData());  // renamed meanwhile: that was another file
    return false;
}

// The modification time of the open file `fd` in milliseconds since the epoch.
std::optional<qint64> modifiedMs(int fd)
{
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return std::nullopt;
#ifdef Q_OS_MACOS
    const timespec& m = opened.st_mtimespec;
#else
    const timespec& m = opened.st_mtim;
#endif
    return qint64(m.tv_sec) * 1000 + m.tv_nsec / 1000000;
}

#else

enum class LockOutcome { Locked, Busy, NoLocks };

LockOutcome lockWhole(int, bool = true)
{
    return LockOutcome::NoLocks;
}

bool namesFile(const QString&, int)
{
    return true;
}

#ifdef Q_OS_WIN

std::optional<FileIdentity> identityOfHandle(int fd)
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (!::GetFileInformationByHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &info))
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool linkHandle(int, const QString& named, const QString& path)
{
    return ::CreateHardLinkW(reinterpret_cast<const wchar_t*>(path.utf16()),
                             reinterpret_cast<const wchar_t*>(named.utf16()), nullptr);
}

std::optional<qint64> modifiedMs(int fd)
{
    FILETIME written {};
    if (!::GetFileTime(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), nullptr, nullptr, &written))
        return std::nullopt;
    // 100-nanosecond steps since 1601.
    const qint64 steps = (qint64(written.dwHighDateTime) << 32) | written.dwLowDateTime;
    return (steps - 116444736000000000LL) / 10000;
}

#else

std::optional<FileIdentity> identityOfHandle(int)
{
    return std::nullopt;
}

bool linkHandle(int, const QString&, const QString&)
{
    return false;
}

std::optional<qint64> modifiedMs(int)
{
    return std::nullopt;
}

#endif

#endif

// Opens `file` in `mode`, making it when missing (then `made` is set); on
// failure `*systemError` is the error of the last opening.
bool openOrMake(QFile& file, QIODevice::OpenMode mode, bool* made, int* systemError)
{
    *made = false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        errno = 0;
        if (file.open(mode | QIODevice::ExistingOnly))
            return true;
        *systemError = errno;
        if (file.exists())
            return false;  // there, but not to be opened
        errno = 0;
        if (file.open(mode | QIODevice::NewOnly)) {
            *made = true;
            return true;
        }
        *systemError = errno;
        if (!file.exists())
            return false;  // not to be made
        // Made by another process meanwhile: open that one.
    }
    return false;
}

}  // namespace

void setBeforeDiskChange(std::function<void()> hook)
{
    diskChangeHook() = std::move(hook);
}

void beforeDiskChange()
{
    if (diskChangeHook())
        diskChangeHook()();
}

std::optional<FileIdentity> identityOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return identityOfHandle(file.handle());
}

DiskFailure diskFailureOf(int systemError)
{
    switch (systemError) {
    case 0:
        return DiskFailure::None;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return DiskFailure::Full;
    case EACCES:
    case EPERM:
    case EROFS:
        return DiskFailure::Denied;
    default:
        return DiskFailure::Other;
    }
}

// ---------------------------------------------------------------------------

FileReplacement::FileReplacement() = default;

FileReplacement::~FileReplacement()
{
    discard();
}

bool FileReplacement::open(const QString& path)
{
    discard();
    error_.clear();
    failure_ = DiskFailure::None;
    written_ = 0;
    // A link is followed: the file it names is replaced, the link stays.
    const QFileInfo named(path);
    path_ = named.isSymLink() ? named.symLinkTarget() : path;
    beforeDiskChange();
    temporary_.clear();
    file_ = std::make_unique<QFile>();
    const int unnamed = openUnnamed(QFileInfo(path_).absolutePath());
    bool opened = unnamed >= 0 && file_->open(unnamed, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
#ifdef Q_OS_UNIX
    if (unnamed >= 0 && !opened)
        ::close(unnamed);
#endif
    for (int attempt = 0; !opened; ++attempt) {
        file_ = std::make_unique<QFile>(temporaryName(path_));
        errno = 0;
        opened = file_->open(QIODevice::WriteOnly | QIODevice::NewOnly);
        const int systemError = errno;
        if (opened)
            temporary_ = file_->fileName();
        else if (!file_->exists() || attempt == 10)
            return fail(systemError, file_->errorString());
    }
    const QFileInfo old(path_);
    if (old.exists())
        file_->setPermissions(old.permissions());
    giveFolderGroup(file_->handle(), path_);
    return true;
}

bool FileReplacement::isOpen() const
{
    return file_ && file_->isOpen();
}

bool FileReplacement::write(const QByteArray& bytes)
{
    if (!isOpen())
        return false;
    beforeDiskChange();
    int systemError = 0;
    if (!writeAll(*file_, bytes, &systemError))
        return fail(systemError, file_->errorString());
    written_ += bytes.size();
    return true;
}

bool FileReplacement::commit()
{
    if (!isOpen())
        return false;
    int systemError = 0;
    if (!flushed(*file_, &systemError))
        return fail(systemError, file_->errorString());
    if (file_->size() != written_)
        return fail(QStringLiteral("%1: %2 of %3 bytes reached the disk").arg(path_).arg(file_->size()).arg(written_),
                    DiskFailure::Full);
    if (const int error = syncToDisk(*file_))
        return fail(error, {});
    beforeDiskChange();
    // An unnamed file is named beside the file first: only a name can be
    // put in its place.
    for (int attempt = 0; temporary_.isEmpty(); ++attempt) {
        const QString name = temporaryName(path_);
        const int error = linkUnnamed(file_->handle(), name);
        if (error == 0)
            temporary_ = name;
        else if (error != EEXIST || attempt == 10)
            return fail(error, {});
    }
    file_->close();
    if (const int error = renameOver(temporary_, path_))
        return fail(error, {});
    temporary_.clear();
    file_.reset();
    syncFolder(QFileInfo(path_).absolutePath());
    return true;
}

void FileReplacement::discard()
{
    if (!file_)
        return;
    file_->close();
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
    temporary_.clear();
    file_.reset();
}

bool FileReplacement::fail(const QString& error, DiskFailure failure)
{
    error_ = error;
    failure_ = failure;
    discard();
    return false;
}

bool FileReplacement::fail(int systemError, const QString& otherwise)
{
    const DiskFailure failure = systemError ? diskFailureOf(systemError) : DiskFailure::Other;
    return fail(QStringLiteral("%1: %2").arg(path_, systemError ? systemErrorText(systemError) : otherwise), failure);
}

// ---------------------------------------------------------------------------

FileAppender::FileAppender() = default;

FileAppender::~FileAppender()
{
    close();
}

bool FileAppender::open(const QString& path)
{
    return openLocked(path, true);
}

bool FileAppender::tryOpen(const QString& path)
{
    return openLocked(path, false);
}

bool FileAppender::openLocked(const QString& path, bool wait)
{
    close();
    error_.clear();
    failure_ = DiskFailure::None;
    busy_ = false;
    beforeDiskChange();
    // Unbuffered: each write reaches the file at once, so a failed one is
    // known and can be cut off.
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto file = std::make_unique<QFile>(path);
        bool made = false;
        int systemError = 0;
        if (!openOrMake(*file, mode, &made, &systemError))
            return fail(fileReason(*file, systemError), systemError);
        if (made)
            giveFolderGroup(file->handle(), path);
        const LockOutcome lock = lockWhole(file->handle(), wait);
        if (lock == LockOutcome::Busy) {
            busy_ = true;
            return fail(QStringLiteral("%1: another program holds the file's lock").arg(path), 0);
        }
        // The lock may come after the reader program took the file away:
        // the append goes into the file under that name now.
        if (lock == LockOutcome::NoLocks || namesFile(path, file->handle())) {
            file_ = std::move(file);
            return true;
        }
    }
    return fail(QStringLiteral("%1: the file keeps being replaced").arg(path), 0);
}

bool FileAppender::isOpen() const
{
    return file_ && file_->isOpen();
}

qint64 FileAppender::size() const
{
    return isOpen() ? file_->size() : 0;
}

QByteArray FileAppender::read(qint64 offset, qint64 count) const
{
    if (!isOpen() || offset < 0 || count <= 0)
        return {};
#ifdef Q_OS_UNIX
    QByteArray bytes(count, Qt::Uninitialized);
    qint64 got = 0;
    while (got < count) {
        const ssize_t n = ::pread(file_->handle(), bytes.data() + got, size_t(count - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
#else
    if (!file_->seek(offset))
        return {};
    return file_->read(count);
#endif
}

bool FileAppender::endsWithLineEnd() const
{
    const qint64 end = size();
    return end == 0 || read(end - 1, 1) == "\n";
}

std::optional<FileIdentity> FileAppender::identity() const
{
    return isOpen() ? identityOfHandle(file_->handle()) : std::nullopt;
}

bool FileAppender::linkAs(const QString& path)
{
    if (!isOpen())
        return false;
    beforeDiskChange();
    return linkHandle(file_->handle(), file_->fileName(), path);
}

bool FileAppender::write(const QByteArray& bytes)
{
    if (!isOpen())
        return false;
    const qint64 before = file_->size();
    // One write; two when a test watches, so that it can stop between them.
    const qsizetype half = diskChangeHook() && bytes.size() > 1 ? bytes.size() / 2 : bytes.size();
    int systemError = 0;
    bool whole = true;
    for (const QByteArrayView part : {QByteArrayView(bytes).first(half), QByteArrayView(bytes).sliced(half)}) {
        if (part.isEmpty())
            continue;
        beforeDiskChange();
        if (!writeAll(*file_, part, &systemError) || !flushed(*file_, &systemError)) {
            whole = false;
            break;
        }
    }
    if (whole)
        return true;
    const QString error = fileReason(*file_, systemError);
    // Only this append can have grown the file since `before` (the lock);
    // a file the reader program emptied meanwhile is not made longer.
    if (file_->size() > before)
        file_->resize(before);
    return fail(error, systemError);
}

bool FileAppender::writeOnNewLine(const QByteArray& bytes)
{
    return write(endsWithLineEnd() ? bytes : QByteArrayLiteral("\r\n") + bytes);
}

void FileAppender::close()
{
    file_.reset();
}

bool FileAppender::fail(const QString& error, int systemError)
{
    error_ = error;
    failure_ = busy_ ? DiskFailure::None : systemError ? diskFailureOf(systemError) : DiskFailure::Other;
    return false;
}

// ---------------------------------------------------------------------------

ExclusiveLock::ExclusiveLock() = default;
ExclusiveLock::~ExclusiveLock() = default;

bool ExclusiveLock::openFile(const QString& path, QString* error, DiskFailure* failure)
{
    file_ = std::make_unique<QFile>(path);
    bool made = false;
    int systemError = 0;
    if (!openOrMake(*file_, QIODevice::ReadWrite, &made, &systemError)) {
        if (error)
            *error = fileReason(*file_, systemError);
        if (failure)
            *failure = systemError ? diskFailureOf(systemError) : DiskFailure::Other;
        file_.reset();
        return false;
    }
    if (made)
        giveFolderGroup(file_->handle(), path);
    return true;
}

bool ExclusiveLock::lock(const QString& path, QString* error)
{
    if (!openFile(path, error, nullptr))
        return false;
    lockWhole(file_->handle());
    return true;
}

std::optional<qint64> ExclusiveLock::stampNow()
{
    if (!file_)
        return std::nullopt;
    beforeDiskChange();
    // One byte in place: the file stays as small as it is.
    int systemError = 0;
    if (!file_->seek(0) || !writeAll(*file_, "\n", &systemError) || !flushed(*file_, &systemError))
        return std::nullopt;
    return modifiedMs(file_->handle());
}

ExclusiveLock::Result ExclusiveLock::tryLock(const QString& path, int waitMs, QString* error, DiskFailure* failure)
{
    if (!openFile(path, error, failure))
        return Result::Failed;
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (lockWhole(file_->handle(), false) != LockOutcome::Busy)
            return Result::Locked;
        if (deadline.hasExpired())
            break;
        QThread::msleep(std::min<qint64>(50, std::max<qint64>(1, deadline.remainingTime())));
    }
    file_.reset();
    if (error)
        *error = QStringLiteral("%1: another program holds the lock").arg(path);
    return Result::Busy;
}

// ---------------------------------------------------------------------------

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error, DiskFailure* failure)
{
    FileReplacement file;
    const bool ok = file.open(path) && file.write(bytes) && file.commit();
    if (!ok)
        setError(error, file.errorString());
    if (failure)
        *failure = file.failure();
    return ok;
}

bool appendToFile(const QString& path, const QByteArray& bytes, QString* error)
{
    FileAppender file;
    const bool ok = file.open(path) && file.write(bytes);
    if (!ok)
        setError(error, file.errorString());
    return ok;
}

bool renameFile(const QString& from, const QString& to, QString* error)
{
    beforeDiskChange();
    QFile file(from);
    if (QFile::exists(to)) {
        setError(error, QStringLiteral("%1: %2").arg(to, systemErrorText(EEXIST)));
        return false;
    }
    errno = 0;
    if (file.rename(to))
        return true;
    setError(error, fileReason(file, errno));
    return false;
}

bool removeFile(const QString& path, QString* error)
{
    beforeDiskChange();
    QFile file(path);
    errno = 0;
    if (file.remove())
        return true;
    setError(error, fileReason(file, errno));
    return false;
}

}  // namespace platform::files
