#include "files/CheckedWrite.h"

#include "files/SharedAccess.h"
#include "files/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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

// Gives the unnamed file `fd` the name `name`; the system's error number of
// a failure, else 0.
int linkUnnamed(int fd, const QString& name)
{
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    const QByteArray target = QFile::encodeName(name);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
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

// Waits for an exclusive lock on the whole file: an open file description's
// own lock where the system has one (closing another descriptor of the
// same file in this process then leaves it held), else the process's.
// False where the file system keeps no locks.
bool lockWhole(int fd)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
#ifdef F_OFD_SETLKW
    const int command = F_OFD_SETLKW;
#else
    const int command = F_SETLKW;
#endif
    int rc;
    do {
        rc = ::fcntl(fd, command, &whole);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// Whether `path` still names the open file `fd`.
bool namesFile(const QString& path, int fd)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

#else

bool lockWhole(int)
{
    return false;
}

bool namesFile(const QString&, int)
{
    return true;
}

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
            return fail(why(systemError, file_->errorString()));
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
        return fail(why(systemError, file_->errorString()));
    written_ += bytes.size();
    return true;
}

bool FileReplacement::commit()
{
    if (!isOpen())
        return false;
    int systemError = 0;
    if (!flushed(*file_, &systemError))
        return fail(why(systemError, file_->errorString()));
    if (file_->size() != written_)
        return fail(QStringLiteral("%1: %2 of %3 bytes reached the disk").arg(path_).arg(file_->size()).arg(written_));
    if (const int error = syncToDisk(*file_))
        return fail(why(error, {}));
    beforeDiskChange();
    // An unnamed file is named beside the file first: only a name can be
    // put in its place.
    for (int attempt = 0; temporary_.isEmpty(); ++attempt) {
        const QString name = temporaryName(path_);
        const int error = linkUnnamed(file_->handle(), name);
        if (error == 0)
            temporary_ = name;
        else if (error != EEXIST || attempt == 10)
            return fail(why(error, {}));
    }
    file_->close();
    if (const int error = renameOver(temporary_, path_))
        return fail(why(error, {}));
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

bool FileReplacement::fail(const QString& error)
{
    error_ = error;
    discard();
    return false;
}

QString FileReplacement::why(int systemError, const QString& otherwise) const
{
    return QStringLiteral("%1: %2").arg(path_, systemError ? systemErrorText(systemError) : otherwise);
}

// ---------------------------------------------------------------------------

FileAppender::FileAppender() = default;

FileAppender::~FileAppender()
{
    close();
}

bool FileAppender::open(const QString& path)
{
    close();
    error_.clear();
    beforeDiskChange();
    // Unbuffered: each write reaches the file at once, so a failed one is
    // known and can be cut off.
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto file = std::make_unique<QFile>(path);
        bool made = false;
        int systemError = 0;
        if (!openOrMake(*file, mode, &made, &systemError))
            return fail(fileReason(*file, systemError));
        if (made)
            giveFolderGroup(file->handle(), path);
        // The lock may come after the reader program took the file away:
        // the append goes into the file under that name now.
        if (!lockWhole(file->handle()) || namesFile(path, file->handle())) {
            file_ = std::move(file);
            return true;
        }
    }
    return fail(QStringLiteral("%1: the file keeps being replaced").arg(path));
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
    return fail(error);
}

bool FileAppender::writeOnNewLine(const QByteArray& bytes)
{
    return write(endsWithLineEnd() ? bytes : QByteArrayLiteral("\r\n") + bytes);
}

void FileAppender::close()
{
    file_.reset();
}

bool FileAppender::fail(const QString& error)
{
    error_ = error;
    return false;
}

// ---------------------------------------------------------------------------

ExclusiveLock::ExclusiveLock() = default;
ExclusiveLock::~ExclusiveLock() = default;

bool ExclusiveLock::lock(const QString& path, QString* error)
{
    file_ = std::make_unique<QFile>(path);
    bool made = false;
    int systemError = 0;
    if (!openOrMake(*file_, QIODevice::ReadWrite, &made, &systemError)) {
        if (error)
            *error = fileReason(*file_, systemError);
        file_.reset();
        return false;
    }
    if (made)
        giveFolderGroup(file_->handle(), path);
    lockWhole(file_->handle());
    return true;
}

// ---------------------------------------------------------------------------

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error)
{
    FileReplacement file;
    const bool ok = file.open(path) && file.write(bytes) && file.commit();
    if (!ok)
        setError(error, file.errorString());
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
