/*
 * Gathers bytes in pending_, moves them to a temporary file in large pieces, and later reads that
 * file back from its start into a FileReplacement. open comes first and resets all state. When
 * open or flush fails, failed_ makes isOpen false, so write, flush and copyTo refuse until the
 * next open. A failure inside copyTo's own loop goes to its caller and leaves the spool usable.
 */
#include "files/Spool.h"

#include "files/CheckedWrite.h"
#include "files/SystemError.h"

#include <QDir>
#include <QTemporaryFile>

#include <cerrno>

namespace platform::files {

namespace {

// Bytes gathered before they go to the file, and the piece a copy reads.
constexpr qsizetype kPiece = 512 * 1024;

}  // namespace

Spool::Spool() = default;
Spool::~Spool() = default;

bool Spool::open()
{
    file_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("kavkon-XXXXXX.tmp")));
    pending_.clear();
    size_ = 0;
    onDisk_ = 0;
    failed_ = false;
    error_.clear();
    // Cleared so that an older error number can't pass for this one; left at 0, fileErrorText
    // falls back to the file's own text.
    errno = 0;
    if (!file_->open())
        return fail(QStringLiteral("%1: %2").arg(file_->fileTemplate(), fileErrorText(*file_, errno)));
    pending_.reserve(kPiece);
    return true;
}

bool Spool::isOpen() const
{
    return file_ && file_->isOpen() && !failed_;
}

bool Spool::write(QByteArrayView bytes)
{
    if (!isOpen())
        return false;
    pending_.append(bytes);
    size_ += bytes.size();
    return pending_.size() < kPiece || flush();
}

bool Spool::flush()
{
    if (!isOpen())
        return false;
    if (pending_.isEmpty())
        return true;
    // At the end of what is there, wherever a copy left the file's position.
    errno = 0;
    const bool whole = file_->seek(onDisk_) && file_->write(pending_) == pending_.size() && file_->flush();
    onDisk_ += pending_.size();
    pending_.truncate(0);  // its room kept for the next piece
    return whole || fail(fileReason(*file_, errno));
}

bool Spool::copyTo(FileReplacement& target, QString* error)
{
    const auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!flush())
        return failed(error_);
    errno = 0;
    if (!file_->seek(0))
        return failed(fileReason(*file_, errno));
    qint64 copied = 0;
    while (copied < size_) {
        errno = 0;
        const QByteArray piece = file_->read(std::min<qint64>(kPiece, size_ - copied));
        // An empty read before size_ bytes is a failure; without this check the loop would not
        // end.
        if (piece.isEmpty())
            return failed(fileReason(*file_, errno));
        if (!target.write(piece))
            return failed(target.errorString());
        copied += piece.size();
    }
    return true;
}

bool Spool::fail(const QString& error)
{
    failed_ = true;
    error_ = error;
    return false;
}

}  // namespace platform::files
