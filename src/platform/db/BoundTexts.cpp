#include "db/BoundTexts.h"

#include <QStringEncoder>

namespace platform::db {

void BoundTexts::reserveFor(const QVariantList& values)
{
    qsizetype room = 0;
    for (const QVariant& value : values) {
        switch (value.typeId()) {
        case QMetaType::QString:
            room += 3 * static_cast<const QString*>(value.constData())->size();  // UTF-8's most per UTF-16 unit
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
        case QMetaType::QTime:
            room += 32;
            break;
        default:
            break;
        }
    }
    bytes_.reserve(bytes_.size() + size_t(room));
}

void BoundTexts::clear()
{
    bytes_.clear();
    others_.clear();
}

QByteArrayView BoundTexts::add(const QString& text)
{
    if (text.isEmpty())
        return QByteArrayView("", 0);  // an empty text, not NULL as a null pointer would bind

    // QString::toUtf8() writes '?' for a lone surrogate, the encoder U+FFFD:
    // such a text takes the first way, so every text is stored as it always was.
    const size_t most = 3 * size_t(text.size());
    if (bytes_.capacity() - bytes_.size() < most || !QStringView(text).isValidUtf16()) {
        others_.append(text.toUtf8());
        return others_.constLast();
    }
    const size_t start = bytes_.size();
    bytes_.resize(start + most);
    QStringEncoder toUtf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const char* end = toUtf8.appendToBuffer(bytes_.data() + start, text);
    bytes_.resize(size_t(end - bytes_.data()));
    return QByteArrayView(bytes_.data() + start, end - (bytes_.data() + start));
}

}  // namespace platform::db
