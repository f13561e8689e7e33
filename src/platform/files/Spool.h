#pragma once

// Bytes gathered in a temporary file of their own before they are written
// where they belong: a long text (an export of a million events) is built
// there a piece at a time, whatever its size, instead of in memory, and
// copied into its file once it is whole. Error convention as in
// AnsiText.h: nothing throws; after a failure nothing more is written and
// errorString() says why.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QTemporaryFile;

namespace platform::files {

class FileReplacement;

class Spool {
public:
    Spool();
    ~Spool();  // the temporary file is removed
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    // A new, empty temporary file.
    bool open();
    bool isOpen() const;
    QString errorString() const { return error_; }

    // Adds bytes; they reach the file in pieces of some hundred kilobytes.
    bool write(QByteArrayView bytes);
    // Every byte written so far in the file.
    bool flush();
    qint64 size() const { return size_; }

    // Writes every byte, in pieces, into `target`, which is open (it is not
    // committed here). False with the reason (the spool's or the target's)
    // when a read or a write fails.
    bool copyTo(FileReplacement& target, QString* error = nullptr);

private:
    bool fail(const QString& error);

    std::unique_ptr<QTemporaryFile> file_;
    QByteArray pending_;
    qint64 size_ = 0;    // written, pending included
    qint64 onDisk_ = 0;  // in the file
    bool failed_ = false;
    QString error_;
};

}  // namespace platform::files
