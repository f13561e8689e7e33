#include "db/PackedRows.h"

#include <algorithm>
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
    Shared,     // 3 bytes: the offset, in the same block, of a ShortText stored before
};

// The first block is small (most recordsets hold a few rows); each later one
// twice the size of the one before, up to this.
constexpr quint32 kFirstBlock = 4 * 1024;
constexpr quint32 kLargestBlock = 1024 * 1024;
// A shared text is found through one of these slots per column, chosen by
// the text; a text shorter than kShortestShared takes no more than its
// pointer would.
constexpr int kSharedSlots = 256;
constexpr int kShortestShared = 3;
constexpr quint32 kSharedOffsetLimit = 1u << 24;  // what three bytes hold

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

quint32 loadOffset(const char* at)
{
    return quint32(quint8(at[0])) | quint32(quint8(at[1])) << 8 | quint32(quint8(at[2])) << 16;
}

// The slot of a text: a few of its bytes mixed, so that texts of a column
// that differ anywhere near their ends mostly fall into different slots.
int slotOf(QByteArrayView text)
{
    const qsizetype n = text.size();
    quint64 head = 0;
    quint64 tail = 0;
    std::memcpy(&head, text.data(), size_t(std::min<qsizetype>(n, 8)));
    std::memcpy(&tail, text.data() + std::max<qsizetype>(0, n - 8), size_t(std::min<qsizetype>(n, 8)));
    const quint64 mixed = (head * 0x9E3779B97F4A7C15ULL) ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ quint64(n);
    return int((mixed >> 56) % kSharedSlots);
}

StoredCell decode(const char* at)
{
    const char* data = at + 1;
    switch (Tag(quint8(at[0]))) {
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
    case Shared:
        break;
    }
    return {};
}

}  // namespace

PackedRows::PackedRows() = default;
PackedRows::~PackedRows() = default;

void PackedRows::setSharedTexts(bool on)
{
    shareTexts_ = on;
    shared_.clear();
}

void PackedRows::clear()
{
    blocks_.clear();
    rows_.clear();
    shared_.clear();
    scratch_.clear();
    cursor_ = {};
}

void PackedRows::squeeze()
{
    if (!blocks_.empty() && blocks_.back().used < blocks_.back().capacity) {
        Block& last = blocks_.back();
        auto data = std::make_unique_for_overwrite<char[]>(std::max<quint32>(last.used, 1));
        std::memcpy(data.get(), last.data.get(), last.used);
        last.data = std::move(data);
        last.capacity = last.used;
    }
    rows_.shrink_to_fit();
    scratch_ = {};
}

void PackedRows::append(qlonglong rowid, sqlite3_stmt* statement, int first, int count)
{
    rows_.push_back(packRow(rowid, [&] { packCells(statement, first, count); }));
}

void PackedRows::appendNulls(qlonglong rowid, int count)
{
    const QVariantList nulls(count);
    rows_.push_back(packRow(rowid, [&] { packStored(nulls); }));
}

void PackedRows::appendUnread(qlonglong rowid)
{
    rows_.push_back({rowid, kUnread, 0});
}

void PackedRows::replace(int row, sqlite3_stmt* statement, int first, int count)
{
    rows_[size_t(row)] = packRow(rowid(row), [&] { packCells(statement, first, count); });
    cursor_ = {};
}

void PackedRows::replace(int row, const QVariantList& stored)
{
    rows_[size_t(row)] = packRow(rowid(row), [&] { packStored(stored); });
    cursor_ = {};
}

void PackedRows::remove(int row)
{
    rows_.erase(rows_.begin() + row);
    cursor_ = {};
}

StoredCell PackedRows::cell(int row, int column) const
{
    const Row& r = rows_[size_t(row)];
    const char* block = blocks_[r.block].data.get();
    const bool goOn = cursor_.row == row && cursor_.column <= column;
    quint32 at = goOn ? cursor_.at : r.offset;
    for (int i = goOn ? cursor_.column : 0; i < column; ++i)
        at = skip(block, at);
    cursor_ = {row, column, at};
    if (Tag(quint8(block[at])) == Shared)
        return decode(block + loadOffset(block + at + 1));
    return decode(block + at);
}

qint64 PackedRows::bytesUsed() const
{
    qint64 used = 0;
    for (const Block& block : blocks_)
        used += block.used;
    return used;
}

qint64 PackedRows::bytesReserved() const
{
    qint64 reserved = 0;
    for (const Block& block : blocks_)
        reserved += block.capacity;
    return reserved;
}

quint32 PackedRows::skip(const char* block, quint32 at) const
{
    const char* data = block + at + 1;
    switch (Tag(quint8(block[at]))) {
    case Null:
    case Zero:
    case One:
        return at + 1;
    case Int8:
        return at + 2;
    case Int16:
        return at + 3;
    case Shared:
        return at + 4;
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

// Packs a row into the scratch buffer, pointing its shared texts at the
// current block, then copies it there; a row that does not fit begins a new
// block and is packed again (its shared texts can't point into the old one).
template <typename Pack>
PackedRows::Row PackedRows::packRow(qlonglong rowid, Pack&& pack)
{
    if (blocks_.empty())
        beginBlock(0);
    for (;;) {
        Block& block = blocks_.back();
        scratch_.clear();
        scratchBase_ = block.used;
        pack();
        const auto size = quint32(scratch_.size());
        if (size <= block.capacity - block.used) {
            std::memcpy(block.data.get() + block.used, scratch_.data(), size);
            block.used += size;
            return {rowid, quint32(blocks_.size() - 1), scratchBase_};
        }
        // A row that does not fit even an empty block gets one of its size.
        beginBlock(qsizetype(size));
    }
}

void PackedRows::beginBlock(qsizetype atLeast)
{
    const quint32 next = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().capacity * 2, kLargestBlock);
    Block block;
    block.capacity = std::max(next, quint32(atLeast));
    block.data = std::make_unique_for_overwrite<char[]>(block.capacity);
    blocks_.push_back(std::move(block));
    std::fill(shared_.begin(), shared_.end(), SharedSlot{});
}

void PackedRows::packCells(sqlite3_stmt* statement, int first, int count)
{
    for (int i = 0; i < count; ++i)
        pack(sqlvalue::cellOf(statement, first + i), i);
}

void PackedRows::packStored(const QVariantList& stored)
{
    for (int i = 0; i < stored.size(); ++i) {
        const QVariant& value = stored[i];
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            pack({}, i);
            break;
        case QMetaType::LongLong:
            pack({StoredCell::Integer, value.toLongLong(), 0, {}}, i);
            break;
        case QMetaType::Double:
            pack({StoredCell::Real, 0, value.toDouble(), {}}, i);
            break;
        case QMetaType::QByteArray:
            pack({StoredCell::Blob, 0, 0, *static_cast<const QByteArray*>(value.constData())}, i);
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            pack({StoredCell::Text, 0, 0, text}, i);
            break;
        }
        }
    }
}

void PackedRows::pack(const StoredCell& cell, int column)
{
    const auto tagged = [this](Tag tag, const auto& value) {
        scratch_.push_back(char(tag));
        packBytes(&value, sizeof value);
    };
    switch (cell.storageClass) {
    case StoredCell::Null:
        scratch_.push_back(char(Null));
        break;
    case StoredCell::Integer:
        if (cell.integer == 0 || cell.integer == 1)
            scratch_.push_back(char(cell.integer == 0 ? Zero : One));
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
        if (shareTexts_ && packShared(cell, column))
            break;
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

// A short text: a pointer to the same text of the same column stored before
// in this block, or the text stored whole and remembered for the rows after.
bool PackedRows::packShared(const StoredCell& cell, int column)
{
    const qsizetype size = cell.bytes.size();
    if (cell.storageClass != StoredCell::Text || size < kShortestShared || size > 255)
        return false;
    if (shared_.size() < size_t(column + 1) * kSharedSlots)
        shared_.resize(size_t(column + 1) * kSharedSlots);
    SharedSlot& slot = shared_[size_t(column) * kSharedSlots + size_t(slotOf(cell.bytes))];
    const char* block = blocks_.back().data.get();
    if (slot.size == quint32(size) && std::memcmp(block + slot.offset + 2, cell.bytes.data(), size_t(size)) == 0) {
        scratch_.push_back(char(Shared));
        const char offset[3] = {char(slot.offset & 0xFF), char(slot.offset >> 8 & 0xFF), char(slot.offset >> 16)};
        packBytes(offset, 3);
        return true;
    }
    const auto at = quint32(scratchBase_ + scratch_.size());
    if (at + 2 + quint32(size) <= blocks_.back().capacity && at < kSharedOffsetLimit)
        slot = {at, quint32(size)};
    else
        slot = {};
    scratch_.push_back(char(ShortText));
    scratch_.push_back(char(quint8(size)));
    packBytes(cell.bytes.data(), size);
    return true;
}

void PackedRows::packBytes(const void* data, qsizetype size)
{
    const auto* begin = static_cast<const char*>(data);
    scratch_.insert(scratch_.end(), begin, begin + size);
}

}  // namespace platform::db
