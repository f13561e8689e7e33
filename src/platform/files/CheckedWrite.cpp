#include "files/CheckedWrite.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace platform::files {

namespace {

std::function<void()>& diskChangeHook()
{
    static std::function<void()> hook;
    return hook;
}

// The reason of the last failure on `file`: the system's own words where a
// call left them (a write cut short leaves no error on the file itself).
QString reason(const QFileDevice& file, int systemError)
{
    const QString why = systemError ? qt_error_string(systemError) : file.errorString();
    return QStringLiteral("%1: %2").arg(file.fileName(), why);
}

// Writes all of `bytes`; the system's error number of a failure, else 0.
bool writeAll(QFileDevice& file, const QByteArray& bytes, int* systemError)
{
    errno = 0;
    const bool whole = file.write(bytes) == bytes.size();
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
    failed_ = false;
    error_.clear();
    written_ = 0;
    beforeDiskChange();
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly))
        return fail(reason(*file_, 0));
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
        return fail(reason(*file_, systemError));
    written_ += bytes.size();
    return true;
}

bool FileReplacement::commit()
{
    if (!isOpen())
        return false;
    int systemError = 0;
    if (!flushed(*file_, &systemError))
        return fail(reason(*file_, systemError));
    if (file_->size() != written_) {
        return fail(QStringLiteral("%1: %2 of %3 bytes reached the disk")
                        .arg(file_->fileName())
                        .arg(file_->size())
                        .arg(written_));
    }
#ifdef Q_OS_UNIX
    if (::fsync(file_->handle()) != 0)
        return fail(reason(*file_, errno));
#endif
    beforeDiskChange();
    if (!file_->commit())
        return fail(reason(*file_, 0));
    file_.reset();
    return true;
}

void FileReplacement::discard()
{
    if (file_)
        file_->cancelWriting();
    file_.reset();  // an uncommitted QSaveFile removes its temporary file
}

bool FileReplacement::fail(const QString& error)
{
    failed_ = true;
    error_ = error;
    discard();
    return false;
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
    file_ = std::make_unique<QFile>(path);
    // Unbuffered: each write reaches the file at once, so a failed one is
    // known and can be cut off.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fail(reason(*file_, 0));
    return true;
}

bool FileAppender::isOpen() const
{
    return file_ && file_->isOpen();
}

bool FileAppender::write(const QByteArray& bytes)
{
    if (!isOpen())
        return false;
    beforeDiskChange();
    const qint64 before = file_->size();
    int systemError = 0;
    if (writeAll(*file_, bytes, &systemError) && flushed(*file_, &systemError))
        return true;
    const QString error = reason(*file_, systemError);
    file_->resize(before);
    return fail(error);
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
        setError(error, QStringLiteral("%1: the file exists").arg(to));
        return false;
    }
    if (file.rename(to))
        return true;
    setError(error, reason(file, 0));
    return false;
}

bool removeFile(const QString& path, QString* error)
{
    beforeDiskChange();
    QFile file(path);
    if (file.remove())
        return true;
    setError(error, reason(file, 0));
    return false;
}

}  // namespace platform::files
