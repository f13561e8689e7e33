#pragma once

// The BASIC runtime's sequential file form ("Write #" / "Input #"), used by the
// options file, the department list and a few small files beside them.
//
// One write is one line: its items separated by commas, CR LF at the end.
// Texts are written between double quotes as they are (the form has no
// escape), numbers bare with a '.' for decimals, Booleans as #TRUE#/#FALSE#,
// dates as #yyyy-mm-dd hh:mm:ss# (#yyyy-mm-dd# for a QDate, #hh:mm:ss# for a
// QTime). The files are Windows-1250 (AnsiText.h), and follow its error
// convention: nothing throws.

#include "files/AnsiText.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <concepts>
#include <limits>
#include <optional>

namespace platform::files {

// One item of a write, already in its written form.
class SequentialItem {
public:
    // A double quote inside a text would end the item early and shift every
    // later value of the file when it is read back, so it is written as an
    // apostrophe. The constructors are implicit so that write() takes plain
    // values; an invalid date is written as #NULL#.
    SequentialItem(const QString& text);
    SequentialItem(const char* text);
    SequentialItem(bool value);
    SequentialItem(double value);
    SequentialItem(const QDate& date);
    SequentialItem(const QTime& time);
    SequentialItem(const QDateTime& dateTime);
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    SequentialItem(T value)
        : written_(QString::number(value)) {}

    const QString& written() const { return written_; }

private:
    QString written_;
};

// Writes a file in the sequential form, one line per write().
class SequentialWriter {
public:
    using Mode = AnsiTextWriter::Mode;

    // Replace: the file is new (the old one is replaced when it is closed);
    // Append: lines go to the end of the file, which is created when missing.
    bool open(const QString& path, Mode mode = Mode::Replace)
    {
        return out_.open(path, mode);
    }
    bool isOpen() const { return out_.isOpen(); }
    QString errorString() const { return out_.errorString(); }
    DiskFailure failure() const { return out_.failure(); }

    // Writes the items as one line: write(1000, " - język programu.").
    template <typename... Items>
    bool write(const Items&... items)
    {
        return writeItems({SequentialItem(items)...});
    }
    bool writeItems(std::initializer_list<SequentialItem> items);

    // Finishes the file; false when anything written since open was lost.
    bool close() { return out_.close(); }

private:
    AnsiTextWriter out_;
};

// One item as read from the file, before it is given a type.
struct SequentialToken {
    enum class Kind {
        Quoted,    // "text"
        Bare,      // anything unquoted: a number, a word, nothing at all
        Boolean,   // #TRUE# / #FALSE#
        Date,      // #yyyy-mm-dd hh:mm:ss#, #yyyy-mm-dd#, #hh:mm:ss#
        Null,      // #NULL#
    };
    Kind kind = Kind::Bare;
    QString text;         // the text between the delimiters
    bool boolean = false;
    QDateTime dateTime;
};

// A whole-number target read without failing on its type's range: a number
// outside it reads as `fallback`. (Anything that is no number still fails.)
template <std::integral T>
    requires(!std::same_as<T, bool>)
struct InRangeOr {
    T& target;
    T fallback;
};

// Reads a file in the sequential form item by item from the current position,
// across line ends, the way the runtime's "Input #" does:
// - leading blanks of an item are skipped;
// - a quoted item runs to its closing quote (commas inside it belong to it);
//   whatever follows up to the next comma or line end is passed over;
// - an unquoted item ends at a comma or the end of its line; its trailing
//   blanks are dropped; an empty line is one empty item;
// - #TRUE#, #FALSE#, #NULL# and #date# are typed items.
//
// A read that fails leaves its target as it was: at the end of the file
// (nothing is consumed), or when the item doesn't fit the target's type (the
// item is consumed, so reading goes on with the next item of the file).
// Conversions: any number or text that is a number reads into a number
// (fractions rounded half to even, values out of the target's range fail, or
// read as the fallback of an InRangeOr target);
// an empty unquoted item reads as 0, false or empty text; a number or word
// reads into text as it stands in the file, a Boolean as "True"/"False";
// #TRUE#/#FALSE# read into a number as -1/0; a number reads into a Boolean as
// "not 0", a text "True"/"False" (any case) as that value; #NULL# fails.
class SequentialReader {
public:
    bool open(const QString& path);
    bool isOpen() const { return open_; }
    QString errorString() const { return error_; }

    // No item is left (only blanks and line ends may remain).
    bool atEnd() const;

    bool read(QString& target);
    bool read(bool& target);
    bool read(double& target);
    bool read(QDateTime& target);
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    bool read(T& target)
    {
        const std::optional<double> value = nextNumber();
        if (!value || !fitsIn<T>(*value))
            return false;
        target = static_cast<T>(*value);
        return true;
    }
    template <std::integral T>
    bool read(InRangeOr<T> item)
    {
        const std::optional<double> value = nextNumber();
        if (value)
            item.target = fitsIn<T>(*value) ? static_cast<T>(*value) : item.fallback;
        return value.has_value();
    }

    // One "Input #" statement: reads the targets in order and stops at the
    // first that fails, which leaves it and every later target as they were.
    template <typename... Targets>
    bool input(Targets&&... targets)
    {
        return (read(targets) && ...);
    }

    // Reads one item and throws it away (a comment item); false at the end.
    bool skip();

    // The next item as it stands in the file; nullopt at the end.
    std::optional<SequentialToken> next();

private:
    template <std::integral T>
    static bool fitsIn(double value)
    {
        // max() + 1 is exact in a double even where max() itself is not.
        return value >= double(std::numeric_limits<T>::min()) && value < double(std::numeric_limits<T>::max()) + 1.0;
    }
    std::optional<double> nextNumber();  // rounded to a whole number
    std::optional<double> nextDouble();

    QString text_;
    qsizetype pos_ = 0;
    bool open_ = false;
    QString error_;
};

}  // namespace platform::files
