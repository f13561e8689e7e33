/*
 * Turns values into lines of comma-separated items and cuts such text back into typed values. On
 * the way out, each SequentialItem formats its value when it is constructed, and writeItems()
 * joins the results into one line. On the way in, open() loads the whole text, next() cuts one
 * token at pos_ and steps past its delimiter, and the read() overloads convert that token to the
 * target's type. Since pos_ has moved before the conversion starts, a value that doesn't convert
 * is still used up.
 */
#include "files/SequentialFile.h"

#include <QLocale>

#include <cmath>

namespace platform::files {

namespace {

// Shared by writing and parsing: a change here alters both the files produced and the forms
// accepted.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// A time without a date counts from the runtime's day zero.
const QDate kDayZero(1899, 12, 30);

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Tries the longest form first and falls back to shorter ones; each format has to match the whole
// text. A date alone becomes midnight of that day, a time alone falls on day zero: "14:30" gives
// 1899-12-30 14:30.
std::optional<QDateTime> parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const QString& format : {kDateTimeFormat, QStringLiteral("yyyy-MM-dd hh:mm")}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    if (const QDate d = QDate::fromString(t, kDateFormat); d.isValid())
        return QDateTime(d, QTime(0, 0));
    for (const QString& format : {kTimeFormat, QStringLiteral("hh:mm")}) {
        if (const QTime tm = QTime::fromString(t, format); tm.isValid())
            return QDateTime(kDayZero, tm);
    }
    return std::nullopt;
}

std::optional<double> parseNumber(const QString& text)
{
    // The C locale keeps '.' as the decimal sign whatever the user's settings. Group separators
    // must be rejected explicitly, or a quoted "1,234" would read as 1234.
    static const QLocale c = [] {
        QLocale locale = QLocale::c();
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        return locale;
    }();
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    // The locale also accepts words such as "inf" and "nan", which the finite test turns away.
    // Empty text is no number here; callers that want 0 for it test for that first.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// A typed item written between # signs, or nothing when the text is not one.
std::optional<SequentialToken> hashItem(const QString& raw)
{
    // The length test keeps a lone # from counting as both the opening and the closing sign.
    if (raw.size() < 2 || !raw.startsWith(u'#') || !raw.endsWith(u'#'))
        return std::nullopt;
    const QString inner = raw.mid(1, raw.size() - 2).trimmed();
    SequentialToken token;
    token.text = inner;
    if (inner.compare(u"TRUE", Qt::CaseInsensitive) == 0
        || inner.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
        token.kind = SequentialToken::Kind::Boolean;
        token.boolean = inner.compare(u"TRUE", Qt::CaseInsensitive) == 0;
    } else if (inner.compare(u"NULL", Qt::CaseInsensitive) == 0) {
        token.kind = SequentialToken::Kind::Null;
    } else if (const std::optional<QDateTime> dt = parseDateTime(inner)) {
        token.kind = SequentialToken::Kind::Date;
        token.dateTime = *dt;
    } else {
        return std::nullopt;
    }
    return token;
}

}  // namespace

// ---------------------------------------------------------------------------
// Writing

SequentialItem::SequentialItem(const QString& text)
    : written_(u'"' + QString(text).replace(u'"', u'\'') + u'"') {}

// Without this overload a string literal would become a bool, as the built-in pointer conversion
// ranks ahead of the one to QString.
SequentialItem::SequentialItem(const char* text)
    : SequentialItem(QString::fromUtf8(text)) {}

SequentialItem::SequentialItem(bool value)
    : written_(value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#")) {}

// 15 significant digits keep 0.1 as "0.1"; 17 would write 0.10000000000000001.
SequentialItem::SequentialItem(double value)
    : written_(QString::number(value, 'g', 15)) {}

SequentialItem::SequentialItem(const QDate& date)
    : written_(date.isValid() ? u'#' + date.toString(kDateFormat) + u'#' : QStringLiteral("#NULL#")) {}

SequentialItem::SequentialItem(const QTime& time)
    : written_(time.isValid() ? u'#' + time.toString(kTimeFormat) + u'#' : QStringLiteral("#NULL#")) {}

// The format has no milliseconds, so a fraction of a second is lost.
SequentialItem::SequentialItem(const QDateTime& dateTime)
    : written_(dateTime.isValid() ? u'#' + dateTime.toString(kDateTimeFormat) + u'#'
                                  : QStringLiteral("#NULL#")) {}

bool SequentialWriter::writeItems(std::initializer_list<SequentialItem> items)
{
    QStringList written;
    for (const SequentialItem& item : items)
        written.append(item.written());
    return out_.writeLine(written.join(u','));
}

// ---------------------------------------------------------------------------
// Reading

bool SequentialReader::open(const QString& path)
{
    pos_ = 0;
    const std::optional<QString> text = readAnsiFile(path, &error_);
    open_ = text.has_value();
    // After a failed open the text is empty, so atEnd() is true and reads fail instead of
    // continuing in an earlier file.
    text_ = text.value_or(QString());
    return open_;
}

// Looks ahead without moving pos_. A comma counts as something left, because it ends an empty
// item.
bool SequentialReader::atEnd() const
{
    for (qsizetype i = pos_; i < text_.size(); ++i) {
        if (!isBlank(text_[i]) && !isLineEnd(text_[i]))
            return false;
    }
    return true;
}

std::optional<SequentialToken> SequentialReader::next()
{
    if (atEnd())
        return std::nullopt;
    // Needs no bounds check: atEnd() has just found a character ahead that is neither blank nor
    // line end.
    while (isBlank(text_[pos_]))
        ++pos_;

    SequentialToken token;
    // For "a,b" x,5 the closing quote is at 4, the text is a,b, and pos_ goes from 5 over the
    // stray x to the comma at 7. Without a closing quote the item takes the rest of the file, line
    // ends included.
    if (text_[pos_] == u'"') {
        const qsizetype close = text_.indexOf(u'"', pos_ + 1);
        const qsizetype end = close < 0 ? text_.size() : close;
        token.kind = SequentialToken::Kind::Quoted;
        token.text = text_.mid(pos_ + 1, end - pos_ - 1);
        pos_ = close < 0 ? end : close + 1;
        // Whatever stands between the closing quote and the delimiter is passed over.
        while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
            ++pos_;
        qsizetype end = pos_;
        while (end > start && isBlank(text_[end - 1]))
            --end;
        const QString raw = text_.mid(start, end - start);
        token.kind = SequentialToken::Kind::Bare;
        token.text = raw;
        // When hashItem() declines, the token stays Bare and keeps its # signs.
        if (std::optional<SequentialToken> typed = hashItem(raw))
            token = *typed;
    }

    // The delimiter: a comma, or one line end (CR LF, LF or CR).
    if (pos_ < text_.size() && text_[pos_] == u',') {
        // Just one delimiter is taken, so 1,,2 yields 1, an empty item and 2.
        ++pos_;
    } else if (pos_ < text_.size() && text_[pos_] == u'\r') {
        ++pos_;
        // CR LF goes as a pair; a left-over LF would read as an extra empty item.
        if (pos_ < text_.size() && text_[pos_] == u'\n')
            ++pos_;
    } else if (pos_ < text_.size() && text_[pos_] == u'\n') {
        ++pos_;
    }
    return token;
}

bool SequentialReader::skip()
{
    return next().has_value();
}

bool SequentialReader::read(QString& target)
{
    const std::optional<SequentialToken> token = next();
    if (!token)
        return false;
    switch (token->kind) {
    case SequentialToken::Kind::Quoted:
    case SequentialToken::Kind::Bare:
        target = token->text;
        return true;
    case SequentialToken::Kind::Boolean:
        target = token->boolean ? QStringLiteral("True") : QStringLiteral("False");
        return true;
    case SequentialToken::Kind::Date:
        // A time-only item shows day zero too: #08:15:00# reads as "1899-12-30 08:15:00".
        target = token->dateTime.toString(kDateTimeFormat);
        return true;
    case SequentialToken::Kind::Null:
        break;
    }
    return false;
}

bool SequentialReader::read(bool& target)
{
    const std::optional<SequentialToken> token = next();
    if (!token)
        return false;
    switch (token->kind) {
    case SequentialToken::Kind::Boolean:
        target = token->boolean;
        return true;
    case SequentialToken::Kind::Bare:
        // Only an unquoted empty item is false; a quoted empty text goes on to the word tests and
        // fails there.
        if (token->text.isEmpty()) {
            target = false;
            return true;
        }
        [[fallthrough]];
    case SequentialToken::Kind::Quoted: {
        const QString word = token->text.trimmed();
        std::optional<bool> value;
        if (word.compare(u"True", Qt::CaseInsensitive) == 0)
            value = true;
        else if (word.compare(u"False", Qt::CaseInsensitive) == 0)
            value = false;
        else if (const std::optional<double> number = parseNumber(word))
            value = *number != 0.0;
        if (value)
            target = *value;
        return value.has_value();
    }
    case SequentialToken::Kind::Date:
    case SequentialToken::Kind::Null:
        break;
    }
    return false;
}

bool SequentialReader::read(double& target)
{
    const std::optional<double> value = nextDouble();
    if (value)
        target = *value;
    return value.has_value();
}

// Dates are also taken from quoted or bare text without # signs. An empty item fails here, unlike
// in the other overloads.
bool SequentialReader::read(QDateTime& target)
{
    const std::optional<SequentialToken> token = next();
    if (!token)
        return false;
    std::optional<QDateTime> value;
    if (token->kind == SequentialToken::Kind::Date)
        value = token->dateTime;
    else if (token->kind == SequentialToken::Kind::Quoted || token->kind == SequentialToken::Kind::Bare)
        value = parseDateTime(token->text);
    if (value)
        target = *value;
    return value.has_value();
}

// Common source for all numeric targets: read(double&) uses the value as it is, whole-number
// targets get it through nextNumber().
std::optional<double> SequentialReader::nextDouble()
{
    const std::optional<SequentialToken> token = next();
    if (!token)
        return std::nullopt;
    switch (token->kind) {
    case SequentialToken::Kind::Bare:
        if (token->text.isEmpty())
            return 0.0;
        return parseNumber(token->text);
    case SequentialToken::Kind::Quoted:
        return parseNumber(token->text);
    case SequentialToken::Kind::Boolean:
        return token->boolean ? -1.0 : 0.0;
    case SequentialToken::Kind::Date:
    case SequentialToken::Kind::Null:
        break;
    }
    return std::nullopt;
}

std::optional<double> SequentialReader::nextNumber()
{
    const std::optional<double> value = nextDouble();
    if (!value)
        return std::nullopt;
    // 2.5 gives 2 and 3.5 gives 4. Rounding comes before the callers' range check, so for a 16-bit
    // signed target 32767.4 fits and 32767.5 becomes 32768, which doesn't.
    return std::nearbyint(*value);  // half to even, as the runtime rounds
}

}  // namespace platform::files
