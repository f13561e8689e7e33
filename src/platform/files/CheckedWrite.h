#pragma once

// Writes that leave a file whole: a file replaced is written beside the old
// one and takes its place only once every byte is on the disk; an append
// adds all its bytes or none. A full disk, a failing device or a crash in
// the middle therefore never leaves a file shortened, emptied or ending in
// a fragment. Error convention as in AnsiText.h: nothing throws.
//
// Every change this layer makes on the disk (a file made or opened for
// writing, bytes written, a file put in another's place, renamed or
// removed) is announced to the hook of setBeforeDiskChange first. The
// program sets none; a test stops a child process at a chosen change to see
// what a crash at that point leaves behind.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QFile;
class QSaveFile;

namespace platform::files {

// A new file for `path`: written under a temporary name in the same folder
// and put in the place of the old file by commit() only when every write
// succeeded, the file's size on the disk is what was written and its data
// has been flushed to the disk. A failure anywhere keeps the old file as it
// was and leaves no temporary file behind; the old file itself is never
// opened for writing (a folder that takes no new file fails the open).
class FileReplacement {
public:
    FileReplacement();
    ~FileReplacement();  // what was not committed is thrown away
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool open(const QString& path);
    bool isOpen() const;
    QString errorString() const { return error_; }

    bool write(const QByteArray& bytes);
    // Puts the new file in place; false (the old file kept) when anything
    // written since open was lost.
    bool commit();
    void discard();

private:
    bool fail(const QString& error);

    std::unique_ptr<QSaveFile> file_;
    qint64 written_ = 0;
    bool failed_ = false;
    QString error_;
};

// Adds bytes to the end of a file, made when missing. Each write is whole
// or absent: what a failed write got onto the disk is cut off again.
class FileAppender {
public:
    FileAppender();
    ~FileAppender();
    FileAppender(const FileAppender&) = delete;
    FileAppender& operator=(const FileAppender&) = delete;

    bool open(const QString& path);
    bool isOpen() const;
    QString errorString() const { return error_; }

    bool write(const QByteArray& bytes);
    void close();

private:
    bool fail(const QString& error);

    std::unique_ptr<QFile> file_;
    QString error_;
};

// The file replaced by `bytes` (FileReplacement).
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// `bytes` added to the end of the file, whole or not at all (FileAppender).
bool appendToFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Renames a file; false when `to` exists or the rename fails.
bool renameFile(const QString& from, const QString& to, QString* error = nullptr);
// Removes a file; false when it can't be removed (a missing file too).
bool removeFile(const QString& path, QString* error = nullptr);

// The hook announced before every change on the disk (an empty one: none).
void setBeforeDiskChange(std::function<void()> hook);
// Announces a change; for the writers of this layer.
void beforeDiskChange();

}  // namespace platform::files
