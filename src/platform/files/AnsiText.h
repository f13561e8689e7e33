#pragma once

// Text files as the installation keeps them: Windows-1250 ("ANSI"), one byte
// per character, lines ended by CR LF.
//
// Error convention for the whole file layer: nothing throws. Every operation
// that touches the disk reports failure through its result (false, an empty
// optional); free functions take an optional QString* that receives the
// system's description, classes offer errorString(). Callers that must
// "stop silently" when a file can't be opened just test the result.
//
// Paths are paths of this file system; resolve installation paths written the
// Windows way with toLocalPath/underBase (WinPath.h) first.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

namespace platform::files {

class FileAppender;
class FileReplacement;

// What kind of failure stopped a write, for a message in the operator's own
// language (the system's words stay in errorString()).
enum class DiskFailure {
    None,
    Full,    // no room left: the disk, the user's quota or the file size limit
    Denied,  // no right to write there (permissions, a read-only file system)
    Other,
};
// The kind of the system's error number (errno); 0 is None.
DiskFailure diskFailureOf(int systemError);

// Windows-1250 bytes of a text; a character the code page lacks becomes '?'.
QByteArray encodeAnsi(const QString& text);
// The same bytes appended to `out`.
void appendAnsi(QByteArray& out, QStringView text);
// The bytes encodeAnsi(QString::fromUtf8(utf8)) gives, appended to `out`
// without making the text (a long export's millions of values).
void appendAnsiFromUtf8(QByteArray& out, QByteArrayView utf8);
// Whether every character of the text has its byte in Windows-1250 (none
// would become '?').
bool fitsAnsi(const QString& text);
// Text of Windows-1250 bytes. Every byte maps to a character.
QString decodeAnsi(const QByteArray& bytes);

// The length of the line end at `pos` (2 for CR LF, 1 for a bare LF or a
// bare CR), 0 when none starts there.
qsizetype lineEndAt(QStringView text, qsizetype pos);
// Line ends turned into CR LF (CR LF, a bare LF and a bare CR each count as one).
QString toCrLf(const QString& text);

// Splits text into lines at CR LF, a bare LF or a bare CR. A line end at the
// very end of the text opens no further line; an empty text has no lines.
QStringList splitLines(const QString& text);

// The whole file decoded, line ends as they are in the file.
std::optional<QString> readAnsiFile(const QString& path, QString* error = nullptr);
// The file's lines (see splitLines).
std::optional<QStringList> readAnsiLines(const QString& path, QString* error = nullptr);

// Replaces the file with text, written as it is (use toCrLf for line ends).
// The old contents stay whole when the write fails (CheckedWrite.h).
bool writeAnsiFile(const QString& path, const QString& text, QString* error = nullptr);
// Replaces the file with the lines, each ended by CR LF.
bool writeAnsiLines(const QString& path, const QStringList& lines, QString* error = nullptr);
// Appends one line and CR LF, whole or not at all, under the file's lock
// (FileAppender); creates the file when it is missing. The line begins a
// line of the file: one that ends in a fragment (an append cut short by a
// crash) gets CR LF first.
bool appendAnsiLine(const QString& path, const QString& line, QString* error = nullptr);

// Appends the lines (each with CR LF) as one write, whole or not at all,
// beginning a line of the file as appendAnsiLine does, only when the file's
// lock is free at once: Busy while another holds it, nothing written.
enum class AppendResult { Appended, Busy, Failed };
AppendResult tryAppendAnsiLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// Reads a file one line at a time (line ends as in splitLines).
class AnsiLineReader {
public:
    bool open(const QString& path);
    bool isOpen() const { return open_; }
    QString errorString() const { return error_; }

    bool atEnd() const;
    // The next line without its line end; nullopt at the end of the file.
    std::optional<QString> readLine();

private:
    QString text_;
    qsizetype pos_ = 0;
    bool open_ = false;
    QString error_;
};

// Writes a file while it is open: a new file replacing the old one when it is
// closed (Replace; the old one stays whole unless every write got onto the
// disk), or lines added to the end of a file (Append, creating it; each
// write whole or absent). After a failed write nothing more is written.
class AnsiTextWriter {
public:
    enum class Mode { Replace, Append };

    AnsiTextWriter();
    ~AnsiTextWriter();  // closes (a Replace writer commits what it wrote)
    AnsiTextWriter(const AnsiTextWriter&) = delete;
    AnsiTextWriter& operator=(const AnsiTextWriter&) = delete;

    bool open(const QString& path, Mode mode = Mode::Replace);
    bool isOpen() const;
    QString errorString() const { return error_; }
    // The kind of the failure errorString() tells of.
    DiskFailure failure() const { return failure_; }

    bool write(const QString& text);       // as it is
    bool writeLine(const QString& line);   // line + CR LF
    // Finishes the file; false when anything written since open was lost.
    bool close();

private:
    bool fail(const QString& error, DiskFailure failure);

    std::unique_ptr<FileReplacement> replacement_;
    std::unique_ptr<FileAppender> appender_;
    bool failed_ = false;
    QString error_;
    DiskFailure failure_ = DiskFailure::None;
};

}  // namespace platform::files
