/*
 * Converts between Unicode text and Windows-1250 bytes, and reads, replaces and extends files in
 * that encoding. Both directions go through one shared pair of tables, and lineEndAt() decides
 * what a line end is for splitting, normalizing and line-by-line reading alike. Reading loads and
 * decodes a whole file before any line is cut from it. Writing encodes first and passes the bytes
 * to replaceFile(), FileReplacement or FileAppender. Failures come back as results, with the
 * reason in an error string.
 */
#include "files/AnsiText.h"

#include "files/CheckedWrite.h"
#include "files/SystemError.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

namespace platform::files {

namespace {

// The code page as two tables, built once from Qt's Windows-1250 decoder.
// Encoding goes through our own reverse table rather than QStringEncoder,
// because the encoder writes SUB (0x1A) for a missing character where the
// installation's files have always had '?'.
struct CodePage {
    std::array<char16_t, 256> toUnicode{};
    // The byte of each UTF-16 code unit, -1 where the code page has none.
    std::array<qint16, 65536> fromUnicode{};

    CodePage()
    {
        // Decoding all 256 byte values in one go gives both tables: byte 0xB3 decodes to U+0142,
        // so toUnicode[0xB3] is 0x142 and fromUnicode[0x142] is 0xB3. The size check matters
        // because the position in the decoded text stands for the byte.
        QStringDecoder decoder("windows-1250");
        if (!decoder.isValid())
            qFatal("The Windows-1250 code page is not available in this Qt build");
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString chars = decoder.decode(all);
        if (chars.size() != 256)
            qFatal("The Windows-1250 decoder does not map one byte to one character");
        // Zero is a valid byte, so the zero-filled table has to be set to -1 before the known
        // characters go in.
        fromUnicode.fill(-1);
        for (int b = 0; b < 256; ++b) {
            toUnicode[b] = chars[b].unicode();
            fromUnicode[chars[b].unicode()] = qint16(b);
        }
    }

    char byteOf(char16_t c) const { return fromUnicode[c] < 0 ? '?' : char(fromUnicode[c]); }
};

// The table is built on the first call; C++ makes that initialization happen once even when
// threads race for it.
const CodePage& codePage()
{
    static const CodePage table;
    return table;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

// A position at or past the end gives 0, so callers may ask without checking. In "a\r\nb" position
// 1 gives 2, which keeps the pair from counting as two line ends.
qsizetype lineEndAt(QStringView text, qsizetype pos)
{
    if (pos >= text.size())
        return 0;
    if (text[pos] == u'\r')
        return pos + 1 < text.size() && text[pos + 1] == u'\n' ? 2 : 1;
    return text[pos] == u'\n' ? 1 : 0;
}

QByteArray encodeAnsi(const QString& text)
{
    QByteArray bytes;
    // Each UTF-16 unit gives at most one byte, so this reservation is enough.
    bytes.reserve(text.size());
    appendAnsi(bytes, text);
    return bytes;
}

void appendAnsi(QByteArray& out, QStringView text)
{
    const CodePage& cp = codePage();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        // A pair of surrogates is one character and gives one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out.append(cp.byteOf(c));
    }
}

namespace {

bool continuation(char byte)
{
    return (quint8(byte) & 0xC0) == 0x80;
}

// The code point of the well-formed UTF-8 sequence at `at` and its length;
// a length of 0 for anything else.
std::pair<char32_t, int> utf8At(QByteArrayView text, qsizetype at)
{
    const auto b = [&](qsizetype i) { return quint8(text[at + i]); };
    const qsizetype left = text.size() - at;
    const quint8 lead = b(0);
    // Leads 0xC0 and 0xC1 could only start overlong forms and are left out. Bytes C5 82 give 5 <<
    // 6 | 2 = 0x142. The length is tested before the following bytes are read.
    if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && continuation(text[at + 1]))
        return {char32_t(lead & 0x1F) << 6 | (b(1) & 0x3F), 2};
    if (lead >= 0xE0 && lead <= 0xEF && left >= 3 && continuation(text[at + 1]) && continuation(text[at + 2])) {
        const char32_t c = char32_t(lead & 0x0F) << 12 | char32_t(b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        // Refuses overlong forms (E0 80 80 would be 0) and surrogates, which UTF-8 may not carry.
        if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF))
            return {c, 3};
    }
    if (lead >= 0xF0 && lead <= 0xF4 && left >= 4 && continuation(text[at + 1]) && continuation(text[at + 2])
        && continuation(text[at + 3])) {
        const char32_t c = char32_t(lead & 0x07) << 18 | char32_t(b(1) & 0x3F) << 12 | char32_t(b(2) & 0x3F) << 6
                           | (b(3) & 0x3F);
        // F0 can still start an overlong form, and F4 a value beyond the last code point.
        if (c >= 0x10000 && c <= 0x10FFFF)
            return {c, 4};
    }
    return {0, 0};
}

}  // namespace

void appendAnsiFromUtf8(QByteArray& out, QByteArrayView utf8)
{
    const CodePage& cp = codePage();
    // Remembered so that a fallback can drop just what this call added and leave the caller's
    // earlier bytes alone.
    const qsizetype start = out.size();
    // A byte-order mark at the start is the decoder's to judge.
    bool wellFormed = !utf8.startsWith("\xEF\xBB\xBF");
    for (qsizetype i = 0; wellFormed && i < utf8.size();) {
        // A run of ASCII is the same in both encodings and is copied as one block.
        qsizetype ascii = i;
        while (ascii < utf8.size() && quint8(utf8[ascii]) < 0x80)
            ++ascii;
        out.append(utf8.sliced(i, ascii - i));
        if ((i = ascii) >= utf8.size())
            break;
        const auto [c, length] = utf8At(utf8, i);
        if (length == 0) {
            wellFormed = false;
            break;
        }
        // A character beyond the 16-bit range is one '?', as its surrogates are.
        out.append(c > 0xFFFF ? '?' : cp.byteOf(char16_t(c)));
        i += length;
    }
    if (!wellFormed) {
        // Malformed input is converted again from its beginning through QString, so that Qt's
        // decoder decides how many replacement characters it yields, as it does for encodeAnsi().
        out.truncate(start);
        appendAnsi(out, QString::fromUtf8(utf8));
    }
}

// Surrogates are looked up one by one and have no byte, so a character outside the 16-bit range
// does not fit. An empty text fits.
bool fitsAnsi(const QString& text)
{
    const CodePage& cp = codePage();
    return std::all_of(text.begin(), text.end(),
                       [&](QChar c) { return c.unicode() < 0x80 || cp.fromUnicode[c.unicode()] >= 0; });
}

QString decodeAnsi(const QByteArray& bytes)
{
    const CodePage& cp = codePage();
    QString text(bytes.size(), Qt::Uninitialized);
    // The cast matters where char is signed: byte 0xB3 would otherwise index the table at -77.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(cp.toUnicode[quint8(bytes[i])]);
    return text;
}

QString toCrLf(const QString& text)
{
    QString out;
    // The extra 1/32 is only a guess at the CRs to be added; the string grows when it falls short.
    out.reserve(text.size() + text.size() / 32);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = lineEndAt(text, i);
        if (end) {
            out += QStringLiteral("\r\n");
            i += end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = lineEndAt(text, i);
        if (end) {
            // Two line ends in a row give an empty line: "a\n\nb\n" becomes "a", "" and "b".
            lines.append(text.mid(start, i - start));
            i += end;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

std::optional<QString> readAnsiFile(const QString& path, QString* error)
{
    QFile file(path);
    // Cleared so that fileReason() is not handed a number left over from some earlier call.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, fileReason(file, errno));
        return std::nullopt;
    }
    errno = 0;
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got even when reading breaks off, so only the file's error
    // state tells a cut-off read from a complete one.
    if (file.error() != QFileDevice::NoError) {
        setError(error, fileReason(file, errno));
        return std::nullopt;
    }
    return decodeAnsi(bytes);
}

std::optional<QStringList> readAnsiLines(const QString& path, QString* error)
{
    const std::optional<QString> text = readAnsiFile(path, error);
    // Keeps a failed read apart from an empty file, which gives an empty list.
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

bool writeAnsiFile(const QString& path, const QString& text, QString* error)
{
    return replaceFile(path, encodeAnsi(text), error);
}

bool writeAnsiLines(const QString& path, const QStringList& lines, QString* error)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return writeAnsiFile(path, text, error);
}

bool appendAnsiLine(const QString& path, const QString& line, QString* error)
{
    FileAppender file;
    // The CR LF is in the same buffer as the line, so both go out in one write.
    const bool ok = file.open(path) && file.writeOnNewLine(encodeAnsi(line + QStringLiteral("\r\n")));
    if (!ok)
        setError(error, file.errorString());
    return ok;
}

AppendResult tryAppendAnsiLines(const QString& path, const QStringList& lines, QString* error)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    FileAppender file;
    if (file.tryOpen(path) && file.writeOnNewLine(encodeAnsi(text)))
        return AppendResult::Appended;
    setError(error, file.errorString());
    // The error text is set for Busy too; busy() only picks which result the caller sees.
    return file.busy() ? AppendResult::Busy : AppendResult::Failed;
}

// ---------------------------------------------------------------------------

bool AnsiLineReader::open(const QString& path)
{
    // A failed open leaves an empty text at position 0, so atEnd() is true and readLine() returns
    // nullopt at once.
    pos_ = 0;
    const std::optional<QString> text = readAnsiFile(path, &error_);
    open_ = text.has_value();
    text_ = text.value_or(QString());
    return open_;
}

bool AnsiLineReader::atEnd() const
{
    return pos_ >= text_.size();
}

std::optional<QString> AnsiLineReader::readLine()
{
    if (atEnd())
        return std::nullopt;
    qsizetype i = pos_;
    while (i < text_.size() && !lineEndAt(text_, i))
        ++i;
    const QString line = text_.mid(pos_, i - pos_);
    // At the end of the text lineEndAt() gives 0, so a last line without a line end is still
    // returned and the position stops at the text's size. A blank line comes back as an empty
    // string, not nullopt.
    pos_ = i + lineEndAt(text_, i);
    return line;
}

// ---------------------------------------------------------------------------

AnsiTextWriter::AnsiTextWriter() = default;

AnsiTextWriter::~AnsiTextWriter()
{
    // The result is lost here; a caller that needs to know whether the file was kept calls close()
    // itself.
    close();
}

bool AnsiTextWriter::open(const QString& path, Mode mode)
{
    // A file still open is finished first, which commits a pending replacement. Only then is the
    // failure state cleared, so an error from that close is not carried into the new file.
    close();
    failed_ = false;
    error_.clear();
    failure_ = DiskFailure::None;
    if (mode == Mode::Replace) {
        replacement_ = std::make_unique<FileReplacement>();
        if (!replacement_->open(path))
            return fail(replacement_->errorString(), replacement_->failure());
    } else {
        appender_ = std::make_unique<FileAppender>();
        if (!appender_->open(path))
            return fail(appender_->errorString(), appender_->failure());
    }
    return true;
}

bool AnsiTextWriter::isOpen() const
{
    return !failed_ && ((replacement_ && replacement_->isOpen()) || (appender_ && appender_->isOpen()));
}

bool AnsiTextWriter::write(const QString& text)
{
    if (!isOpen())
        return false;
    // Each call is encoded on its own, so a surrogate pair split over two calls gives two '?'
    // instead of one.
    const QByteArray bytes = encodeAnsi(text);
    if (replacement_ && !replacement_->write(bytes))
        return fail(replacement_->errorString(), replacement_->failure());
    if (appender_ && !appender_->write(bytes))
        return fail(appender_->errorString(), appender_->failure());
    return true;
}

bool AnsiTextWriter::writeLine(const QString& line)
{
    return write(line + QStringLiteral("\r\n"));
}

bool AnsiTextWriter::close()
{
    // After a failure commit() is skipped, so the old file stays. A second close() finds both
    // pointers empty and repeats the first result, as failed_ holds until the next open().
    if (replacement_ && !failed_ && !replacement_->commit())
        fail(replacement_->errorString(), replacement_->failure());
    replacement_.reset();  // a replacement not committed is thrown away
    appender_.reset();
    return !failed_;
}

// Returns false in every case so that callers can record a failure and return in one statement.
bool AnsiTextWriter::fail(const QString& error, DiskFailure failure)
{
    failed_ = true;
    error_ = error;
    failure_ = failure;
    return false;
}

}  // namespace platform::files
