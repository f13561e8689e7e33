#include "db/PackedRows.h"

#include <cstring>
#include <limits>

namespace platform::db {

namespace {

using sqlvalue::StoredCell;

// What a value's first byte says it is, and so how many bytes follow.
enum Tag : quint8 {
    Null,
    Zero,       // the integers 0 and 1, the values of every truth column, take no more
    One,
    Int8,       // an integer in 1, 2, 4 or 8 bytes
    Int16,
    Int32,
    Int64,
    Real,       // 8 bytes
    ShortText,  // a length byte, then up to 255 bytes of UTF-8
    Text,       // 4 length bytes, then the UTF-8 bytes
    Blob,       // 4 length bytes, then the bytes
};

template <typename T>
T load(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
bool fits(qint64 value)
{
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

}  // namespace

void PackedRows::clear()
{
    bytes_.clear();
    rows_.clear();
    cursor_ = {};
}

void PackedRows::squeeze()
{
    bytes_.shrink_to_fit();
    rows_.shrink_to_fit();
}

void PackedRows::append(qlonglong rowid, sqlite3_stmt* statement, int first, int count)
{
    rows_.push_back({rowid, packStatement(statement, first, count)});
}

void PackedRows::appendNulls(qlonglong rowid, int count)
{
    rows_.push_back({rowid, packStored(QVariantList(count))});
}

void PackedRows::replace(int row, sqlite3_stmt* statement, int first, int count)
{
    rows_[size_t(row)].start = packStatement(statement, first, count);
    cursor_ = {};
}

void PackedRows::replace(int row, const QVariantList& stored)
{
    rows_[size_t(row)].start = packStored(stored);
    cursor_ = {};
}

void PackedRows::remove(int row)
{
    rows_.erase(rows_.begin() + row);
    cursor_ = {};
}

StoredCell PackedRows::cell(int row, int column) const
{
    const bool goOn = cursor_.row == row && cursor_.column <= column;
    qsizetype at = goOn ? cursor_.at : rows_[size_t(row)].start;
    for (int i = goOn ? cursor_.column : 0; i < column; ++i)
        at = skip(at);
    cursor_ = {row, column, at};

    const char* data = bytes_.data() + at + 1;
    switch (Tag(bytes_[size_t(at)])) {
    case Null:
        return {};
    case Zero:
        return {StoredCell::Integer, 0, 0, {}};
    case One:
        return {StoredCell::Integer, 1, 0, {}};
    case Int8:
        return {StoredCell::Integer, load<qint8>(data), 0, {}};
    case Int16:
        return {StoredCell::Integer, load<qint16>(data), 0, {}};
    case Int32:
        return {StoredCell::Integer, load<qint32>(data), 0, {}};
    case Int64:
        return {StoredCell::Integer, load<qint64>(data), 0, {}};
    case Real:
        return {StoredCell::Real, 0, load<double>(data), {}};
    case ShortText:
        return {StoredCell::Text, 0, 0, QByteArrayView(data + 1, load<quint8>(data))};
    case Text:
        return {StoredCell::Text, 0, 0, QByteArrayView(data + 4, load<quint32>(data))};
    case Blob:
        return {StoredCell::Blob, 0, 0, QByteArrayView(data + 4, load<quint32>(data))};
    }
    return {};
}

qsizetype PackedRows::skip(qsizetype at) const
{
    const char* data = bytes_.data() + at + 1;
    switch (Tag(bytes_[size_t(at)])) {
    case Null:
    case Zero:
    case One:
        return at + 1;
    case Int8:
        return at + 2;
    case Int16:
        return at + 3;
    case Int32:
        return at + 5;
    case Int64:
    case Real:
        return at + 9;
    case ShortText:
        return at + 2 + load<quint8>(data);
    case Text:
    case Blob:
        return at + 5 + load<quint32>(data);
    }
    return at + 1;
}

qsizetype PackedRows::packStatement(sqlite3_stmt* statement, int first, int count)
{
    const qsizetype start = qsizetype(bytes_.size());
    for (int i = 0; i < count; ++i)
        pack(sqlvalue::cellOf(statement, first + i));
    return start;
}

qsizetype PackedRows::packStored(const QVariantList& stored)
{
    const qsizetype start = qsizetype(bytes_.size());
    for (const QVariant& value : stored) {
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            pack({});
            break;
        case QMetaType::LongLong:
            pack({StoredCell::Integer, value.toLongLong(), 0, {}});
            break;
        case QMetaType::Double:
            pack({StoredCell::Real, 0, value.toDouble(), {}});
            break;
        case QMetaType::QByteArray:
            pack({StoredCell::Blob, 0, 0, *static_cast<const QByteArray*>(value.constData())});
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            pack({StoredCell::Text, 0, 0, text});
            break;
        }
        }
    }
    return start;
}

void PackedRows::pack(const StoredCell& cell)
{
    const auto tagged = [this](Tag tag, const auto& value) {
        bytes_.push_back(char(tag));
        packBytes(&value, sizeof value);
    };
    switch (cell.storageClass) {
    case StoredCell::Null:
        bytes_.push_back(char(Null));
        break;
    case StoredCell::Integer:
        if (cell.integer == 0 || cell.integer == 1)
            bytes_.push_back(char(cell.integer == 0 ? Zero : One));
        else if (fits<qint8>(cell.integer))
            tagged(Int8, qint8(cell.integer));
        else if (fits<qint16>(cell.integer))
            tagged(Int16, qint16(cell.integer));
        else if (fits<qint32>(cell.integer))
            tagged(Int32, qint32(cell.integer));
        else
            tagged(Int64, qint64(cell.integer));
        break;
    case StoredCell::Real:
        tagged(Real, cell.real);
        break;
    case StoredCell::Text:
    case StoredCell::Blob: {
        const qsizetype size = cell.bytes.size();
        if (cell.storageClass == StoredCell::Text && size <= 255)
            tagged(ShortText, quint8(size));
        else
            tagged(cell.storageClass == StoredCell::Text ? Text : Blob, quint32(size));
        packBytes(cell.bytes.data(), size);
        break;
    }
    }
}

void PackedRows::packBytes(const void* data, qsizetype size)
{
    const auto* begin = static_cast<const char*>(data);
    bytes_.insert(bytes_.end(), begin, begin + size);
}

}  // namespace platform::db
