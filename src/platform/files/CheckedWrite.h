#pragma once

// Writes that leave a file whole: a file replaced is written beside the old
// one and takes its place only once every byte is on the disk; an append
// adds all its bytes or none. A full disk or a failing device therefore
// never leaves a file shortened, emptied or ending in a fragment; a crash in
// the middle leaves the old file whole (and, where the system can't make a
// file without a name, a temporary file beside it, "<name>.XXXXXX.tmp"), or
// an append cut short. Error convention as in
// AnsiText.h: nothing throws.
//
// A file made or replaced here is the group's of its folder (SharedAccess.h).
//
// Every change this layer makes on the disk (a file made or opened for
// writing, bytes written, a file put in another's place, renamed or
// removed) is announced to the hook of setBeforeDiskChange first. The
// program sets none; a test stops a child process at a chosen change to see
// what a crash at that point leaves behind. While a hook is set an append is
// written in two parts, each announced, so that a crash can come inside it.

#include "files/AnsiText.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFile;

namespace platform::files {

// Which file a name or an open file is: its device and its number there
// (the inode), the same for every name of one file and for no other file
// while that one lasts.
struct FileIdentity {
    quint64 device = 0;
    quint64 number = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// The file `path` names now; nothing when there is none (or the system
// tells no identity).
std::optional<FileIdentity> identityOf(const QString& path);

// A new file for `path`: written in the same folder (without a name where
// the system allows, else under a temporary one) and put in the place of the old file by commit() only when every write
// succeeded, the file's size on the disk is what was written and its data
// has been synced to the disk (once); the folder is synced after the
// rename, so the new name lasts. A failure anywhere keeps the old file as
// it was and leaves no temporary file behind; the old file itself is never
// opened for writing (a folder that takes no new file fails the open). The
// new file keeps the old one's permissions (a new one: 0666 less the umask).
class FileReplacement {
public:
    FileReplacement();
    ~FileReplacement();  // what was not committed is thrown away
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool open(const QString& path);
    bool isOpen() const;
    QString errorString() const { return error_; }
    DiskFailure failure() const { return failure_; }

    bool write(const QByteArray& bytes);
    // Puts the new file in place; false (the old file kept) when anything
    // written since open was lost.
    bool commit();
    void discard();

private:
    bool fail(const QString& error, DiskFailure failure);
    bool fail(int systemError, const QString& otherwise);

    std::unique_ptr<QFile> file_;  // the new file
    QString temporary_;             // its temporary name; none while it has none

    QString path_;
    qint64 written_ = 0;
    QString error_;
    DiskFailure failure_ = DiskFailure::None;
};

// Adds bytes to the end of a file, made when missing. Each write is whole
// or absent: what a failed write got onto the disk is cut off again.
//
// While open it holds an advisory lock on the file (fcntl), so every other
// FileAppender, in this process or another, on this computer or another
// sharing the folder with working locks, waits: an append and the checks
// made before it (size(), read(), endsWithLineEnd()) see no other copy's
// bytes come between them. Programs that take no lock are not held back:
// the reader program may take or remove the file at any time (an append
// then goes into the file as it is named when the lock is granted).
class FileAppender {
public:
    FileAppender();
    ~FileAppender();
    FileAppender(const FileAppender&) = delete;
    FileAppender& operator=(const FileAppender&) = delete;

    // Waits for the lock as long as another holds it.
    bool open(const QString& path);
    // Takes the lock only when it is free at once: false with busy() set
    // while another holds it.
    bool tryOpen(const QString& path);
    bool isOpen() const;
    bool busy() const { return busy_; }
    QString errorString() const { return error_; }
    DiskFailure failure() const { return failure_; }

    qint64 size() const;
    // Up to `count` bytes from `offset` on; fewer at the end of the file.
    QByteArray read(qint64 offset, qint64 count) const;
    // True for an empty file or one whose last byte ends a line (LF).
    bool endsWithLineEnd() const;

    // The open file, also after another program renamed or removed it.
    std::optional<FileIdentity> identity() const;
    // Gives the open file the further name `path` (a hard link, in the same
    // file system), which must not exist yet: the file then stays readable
    // under it whatever becomes of its own name. False where the file
    // system has no such links or the name can't be made.
    bool linkAs(const QString& path);

    bool write(const QByteArray& bytes);
    // `bytes` as one write that begins on a new line: a file ending in a
    // fragment (an append that a crash cut short) gets CR LF first.
    bool writeOnNewLine(const QByteArray& bytes);
    void close();  // releases the lock

private:
    bool openLocked(const QString& path, bool wait);
    bool fail(const QString& error, int systemError);

    std::unique_ptr<QFile> file_;
    bool busy_ = false;
    QString error_;
    DiskFailure failure_ = DiskFailure::None;
};

// The file replaced by `bytes` (FileReplacement).
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                 DiskFailure* failure = nullptr);
// `bytes` added to the end of the file, whole or not at all (FileAppender).
bool appendToFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Renames a file; false when `to` exists or the rename fails.
bool renameFile(const QString& from, const QString& to, QString* error = nullptr);
// Removes a file; false when it can't be removed (a missing file too).
bool removeFile(const QString& path, QString* error = nullptr);

// An exclusive advisory lock (fcntl) on the file `path`, made empty and the
// group's when missing, held from lock() until the object goes. It guards
// work on other files that several copies of the program must not do at
// once; programs that don't take it are not held back. Where the file system
// keeps no locks the work goes on unguarded.
class ExclusiveLock {
public:
    ExclusiveLock();
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    // Waits for the lock; false when the file can't be opened or made.
    bool lock(const QString& path, QString* error = nullptr);
    // Writes to the locked file and gives the modification time it got, in
    // milliseconds since the epoch: now by the clock of the file system
    // that keeps it (a file server's own, which also dates what other
    // computers write there), whatever this computer's clock says. Nothing
    // when the write fails.
    std::optional<qint64> stampNow();

    enum class Result { Locked, Busy, Failed };
    // Waits for the lock at most `waitMs` milliseconds: Busy when another
    // still holds it then, Failed (with the reason) when the file can't be
    // opened or made.
    Result tryLock(const QString& path, int waitMs, QString* error = nullptr,
                   DiskFailure* failure = nullptr);

private:
    bool openFile(const QString& path, QString* error, DiskFailure* failure);

    std::unique_ptr<QFile> file_;
};

// The hook announced before every change on the disk (an empty one: none).
void setBeforeDiskChange(std::function<void()> hook);
// Announces a change; for the writers of this layer.
void beforeDiskChange();

}  // namespace platform::files
