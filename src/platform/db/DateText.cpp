#include "db/DateText.h"

#include <QString>

#include <utility>

namespace platform::db::datetext {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");
// Enough for the distinct dates of a large table; the cache starts afresh beyond.
constexpr qsizetype kMostKept = 16384;

// Writes `number` in `count` digits, with zeros in front.
void putDigits(char* text, int number, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        text[i] = char('0' + number % 10);
        number /= 10;
    }
}

// "yyyy-MM-dd" into text[0..9]; false for a year outside 1..9999, which Qt
// writes itself.
bool putDate(char* text, QDate date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return false;
    putDigits(text, year, 4);
    text[4] = '-';
    putDigits(text + 5, month, 2);
    text[7] = '-';
    putDigits(text + 8, day, 2);
    return true;
}

// The number written by `count` ASCII digits; -1 when one is no digit.
template <typename Unit>
int digits(const Unit* text, int count)
{
    int number = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned digit = unsigned(text[i]) - unsigned('0');
        if (digit > 9)
            return -1;
        number = number * 10 + int(digit);
    }
    return number;
}

// Date and time of a text in exactly the form the layer writes. A text of
// that shape that is no valid date or time is left to the general reading,
// so that every doubtful case is decided there, as it always was.
template <typename Unit>
std::optional<std::pair<QDate, QTime>> writtenForm(const Unit* text, qsizetype size)
{
    if ((size != 10 && size != 19) || text[4] != Unit('-') || text[7] != Unit('-'))
        return std::nullopt;
    const QDate date(digits(text, 4), digits(text + 5, 2), digits(text + 8, 2));
    QTime time(0, 0);
    if (size == 19) {
        if (text[10] != Unit(' ') || text[13] != Unit(':') || text[16] != Unit(':'))
            return std::nullopt;
        time = QTime(digits(text + 11, 2), digits(text + 14, 2), digits(text + 17, 2));
    }
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return std::pair(date, time);
}

QTime parseTime(const QString& part)
{
    for (const char* format : {"hh:mm:ss", "hh:mm", "hh:mm:ss.zzz"}) {
        const QTime time = QTime::fromString(part, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return QTime();
}

// Date and time of any text the layer accepts. Date and time are read apart
// and joined, so that a wall-clock time in a daylight-saving gap still gives
// a date-time.
std::optional<std::pair<QDate, QTime>> anyForm(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QDate date = QDate::fromString(trimmed.left(10), kDateFormat);
    if (!date.isValid()) {
        const QTime time = parseTime(trimmed);
        return time.isValid() ? std::optional(std::pair(dayZero(), time)) : std::nullopt;
    }
    if (trimmed.size() == 10)
        return std::pair(date, QTime(0, 0));
    const QChar separator = trimmed[10];
    if (separator != u' ' && separator != u'T')
        return std::nullopt;
    const QTime time = parseTime(trimmed.mid(11).trimmed());
    return time.isValid() ? std::optional(std::pair(date, time)) : std::nullopt;
}

std::optional<QDateTime> built(const std::optional<std::pair<QDate, QTime>>& parts, LocalDateTimes* cache)
{
    if (!parts)
        return std::nullopt;
    return cache ? cache->get(parts->first, parts->second) : QDateTime(parts->first, parts->second);
}

}  // namespace

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

QDateTime LocalDateTimes::get(QDate date, QTime time)
{
    const qint64 key = date.toJulianDay() * 86400000 + time.msecsSinceStartOfDay();
    const auto kept = built_.constFind(key);
    if (kept != built_.constEnd())
        return *kept;
    if (built_.size() >= kMostKept)
        built_.clear();
    const QDateTime value(date, time);
    built_.insert(key, value);
    return value;
}

QString toText(QDate date, QTime time)
{
    char text[19];
    if (!putDate(text, date))
        return date.toString(kDateFormat) + u' ' + time.toString(kTimeFormat);
    text[10] = ' ';
    putDigits(text + 11, time.hour(), 2);
    text[13] = ':';
    putDigits(text + 14, time.minute(), 2);
    text[16] = ':';
    putDigits(text + 17, time.second(), 2);
    return QString::fromLatin1(text, sizeof text);
}

QString toText(QDate date)
{
    char text[10];
    if (!putDate(text, date))
        return date.toString(kDateFormat);
    return QString::fromLatin1(text, sizeof text);
}

std::optional<QDateTime> fromText(QStringView text, LocalDateTimes* cache)
{
    if (const auto parts = writtenForm(text.utf16(), text.size()))
        return built(parts, cache);
    return built(anyForm(text.toString()), cache);
}

std::optional<QDateTime> fromText(QByteArrayView utf8, LocalDateTimes* cache)
{
    if (const auto parts = writtenForm(utf8.data(), utf8.size()))
        return built(parts, cache);
    return built(anyForm(QString::fromUtf8(utf8)), cache);
}

}  // namespace platform::db::datetext
