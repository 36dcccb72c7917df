#include "RowStore.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace adodb::detail {
namespace {

// Longer texts are kept as strings of their own. A text reference packs chunk (32 bits),
// offset (16) and length (16).
constexpr qsizetype kMaxArenaText = 1024;
constexpr qsizetype kFirstChunk = 256;
// Small enough that a text read and kept long after its set is gone holds little else.
constexpr qsizetype kMaxChunk = 8192;
constexpr quint64 kNullString = ~quint64(0); // a QString() that is a value, not a Null

// How a column holds its values; decided by the first value that is not Null.
enum class Kind : quint8 { Undecided, Int, LongLong, Double, Bool, Date, DateTime, Text, Variant };

// The kinds held in cells and the type of their values.
constexpr std::pair<Kind, int> kCellTypes[] = {
    {Kind::Int, QMetaType::Int},       {Kind::LongLong, QMetaType::LongLong},
    {Kind::Double, QMetaType::Double}, {Kind::Bool, QMetaType::Bool},
    {Kind::Date, QMetaType::QDate},    {Kind::DateTime, QMetaType::QDateTime},
    {Kind::Text, QMetaType::QString}};

Kind kindOf(int typeId) {
    for (const auto& [kind, type] : kCellTypes) {
        if (type == typeId) return kind;
    }
    return Kind::Variant;
}

// The type of the values a kind holds in its cells; 0 for none (Variant keeps them whole).
int cellType(Kind kind) {
    for (const auto& [k, type] : kCellTypes) {
        if (k == kind) return type;
    }
    return 0;
}

// A growing array of values in blocks that never move once full, so a large column grows
// without being copied. Only the last block grows or shrinks (with realloc, which the values
// allow: numbers and the Qt types that say their bytes may be moved).
template <typename T> class Buffer {
    static_assert(QTypeInfo<T>::isRelocatable);
    static constexpr int kShift = 12;
    static constexpr qsizetype kBlock = qsizetype(1) << kShift;

public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() {
        truncate(0);
        for (T* block : m_blocks)
            std::free(block);
    }

    qsizetype size() const { return m_size; }
    T& operator[](qsizetype i) { return m_blocks[size_t(i >> kShift)][i & (kBlock - 1)]; }
    const T& operator[](qsizetype i) const {
        return m_blocks[size_t(i >> kShift)][i & (kBlock - 1)];
    }

    // Grows to a size; new numbers are left as they are (their rows say they hold no value),
    // new objects are made empty.
    void growTo(qsizetype size) {
        while (m_size < size) {
            const size_t block = size_t(m_size >> kShift);
            const qsizetype start = qsizetype(block) << kShift;
            const qsizetype held = std::min(size - start, kBlock);
            if (block == m_blocks.size())
                addBlock(block == 0 ? std::max(held, qsizetype(16)) : kBlock);
            else if (held > m_lastCapacity)
                resizeLast(std::min(kBlock, std::max(held, m_lastCapacity * 2)));
            T* data = m_blocks[block];
            std::uninitialized_default_construct(data + (m_size - start), data + held);
            m_size = start + held;
        }
    }
    void truncate(qsizetype size) {
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (qsizetype i = size; i < m_size; ++i)
                std::destroy_at(&(*this)[i]);
        }
        m_size = std::min(m_size, size);
    }
    // Gives back the room the values do not use.
    void squeeze() {
        const size_t used = size_t((m_size + kBlock - 1) >> kShift);
        while (m_blocks.size() > used) {
            std::free(m_blocks.back());
            m_blocks.pop_back();
            m_lastCapacity = m_blocks.empty() ? 0 : kBlock;
        }
        if (m_blocks.empty()) return;
        const qsizetype inLast = m_size - (qsizetype(used - 1) << kShift);
        if (inLast < m_lastCapacity) resizeLast(inLast);
    }

private:
    void addBlock(qsizetype capacity) {
        void* block = std::malloc(size_t(capacity) * sizeof(T));
        if (!block) throw std::bad_alloc();
        m_blocks.push_back(static_cast<T*>(block));
        m_lastCapacity = capacity;
    }
    void resizeLast(qsizetype capacity) {
        void* moved =
            std::realloc(static_cast<void*>(m_blocks.back()), size_t(capacity) * sizeof(T));
        if (!moved) throw std::bad_alloc();
        m_blocks.back() = static_cast<T*>(moved);
        m_lastCapacity = capacity;
    }

    std::vector<T*> m_blocks;
    qsizetype m_size = 0;
    qsizetype m_lastCapacity = 0; // the earlier blocks are full
};

bool testBit(const Buffer<quint64>& bits, int i) {
    return (bits[i >> 6] >> (i & 63)) & 1;
}
void setBit(Buffer<quint64>& bits, int i) {
    bits[i >> 6] |= quint64(1) << (i & 63);
}
void clearBit(Buffer<quint64>& bits, int i) {
    bits[i >> 6] &= ~(quint64(1) << (i & 63));
}

// The texts of one column, one after the other in chunks that never move, each text followed
// by a 0 as in a QString. A text is read as a QString that shares its chunk, so reading
// allocates nothing; a chunk lives while its set or a text read from it does. A changed text
// is appended again; the old one stays until the set closes (edits are few).
class TextArena {
public:
    using Chunk = QString::DataPointer;

    quint64 add(QStringView text) {
        const qsizetype n = text.size();
        if (n == 0) return 0;
        std::memcpy(room(n), text.utf16(), size_t(n) * sizeof(char16_t));
        return taken(n);
    }
    // Latin-1 bytes (ASCII as SQLite hands it), widened as they are copied.
    quint64 add(QLatin1StringView text) {
        const qsizetype n = text.size();
        if (n == 0) return 0;
        char16_t* at = room(n);
        const uchar* from = reinterpret_cast<const uchar*>(text.data());
        for (qsizetype i = 0; i < n; ++i)
            at[i] = from[i];
        return taken(n);
    }

    QString get(quint64 ref) const {
        if (ref == kNullString) return QString();
        const qsizetype n = qsizetype(ref & 0xffff);
        if (n == 0) return QString(qsizetype(0), QChar()); // empty, not null
        Chunk& chunk = const_cast<Chunk&>(m_chunks[size_t(ref >> 32)]);
        chunk.ref();
        return QString(Chunk(chunk.d_ptr(), chunk.data() + ((ref >> 16) & 0xffff), n));
    }

private:
    // Where the next text of n units goes, in a new chunk when the last one is full.
    char16_t* room(qsizetype n) {
        if (m_chunks.empty() || m_used + n + 1 > m_capacity) {
            const qsizetype next =
                m_chunks.empty() ? kFirstChunk : std::min(m_capacity * 2, kMaxChunk);
            m_capacity = std::max(next, n + 1);
            auto [header, data] = QTypedArrayData<char16_t>::allocate(m_capacity);
            if (!header) throw std::bad_alloc();
            m_chunks.emplace_back(header, data, 0);
            m_used = 0;
        }
        return m_chunks.back().data() + m_used;
    }
    // Ends the text just copied with its 0 and returns its reference.
    quint64 taken(qsizetype n) {
        m_chunks.back().data()[m_used + n] = u'\0';
        const quint64 ref =
            (quint64(m_chunks.size() - 1) << 32) | (quint64(m_used) << 16) | quint64(n);
        m_used += n + 1;
        return ref;
    }

    std::vector<Chunk> m_chunks;
    qsizetype m_used = 0;
    qsizetype m_capacity = 0;
};

} // namespace

// One field's values. Every row holds a value of the column's kind in its cell, or Null (of the
// column's Null type), or, rarely, something else kept whole as a QVariant ("other"): a Null of
// another type, a stored value that does not read as its column's type, a long text. Rows past
// the last one set read as Null.
class Column {
public:
    void squeeze() {
        m_allotted = m_rows;
        const qsizetype words = (m_rows + 63) / 64;
        m_present.truncate(words);
        m_other.truncate(words);
        m_cells.truncate(m_rows);
        m_words.truncate(m_rows);
        m_flags.truncate(m_rows);
        m_dateTimes.truncate(m_rows);
        m_variants.truncate(m_rows);
        m_present.squeeze();
        m_other.squeeze();
        m_cells.squeeze();
        m_words.squeeze();
        m_flags.squeeze();
        m_dateTimes.squeeze();
        m_variants.squeeze();
    }

    bool isNull(int row) const {
        if (row >= m_rows) return true;
        if (testBit(m_present, row)) return false;
        if (testBit(m_other, row)) return m_others.value(row).isNull();
        return true;
    }

    QVariant value(int row) const {
        if (row >= m_rows || !testBit(m_present, row)) {
            if (row < m_rows && testBit(m_other, row)) return m_others.value(row);
            return m_null;
        }
        switch (m_kind) {
        case Kind::Int:
            return QVariant(int(m_words[row]));
        case Kind::LongLong:
            return QVariant(qlonglong(m_cells[row]));
        case Kind::Double:
            return QVariant(std::bit_cast<double>(m_cells[row]));
        case Kind::Bool:
            return QVariant(m_flags[row] != 0);
        case Kind::Date:
            return QVariant(QDate::fromJulianDay(m_words[row]));
        case Kind::DateTime:
            return QVariant(m_dateTimes[row]);
        case Kind::Text:
            return QVariant(m_text.get(m_cells[row]));
        case Kind::Variant:
            return m_variants[row];
        case Kind::Undecided:
            break;
        }
        return QVariant();
    }

    void set(int row, const QVariant& value) {
        reach(row);
        // The common case, a value of the column's kind, is told by its type's identity.
        const QVariant::Private& v = value.data_ptr();
        if (v.typeInterface() == m_cellType && !v.is_null) {
            const void* data = value.constData();
            switch (m_kind) {
            case Kind::Int:
                return put(m_words, row, qint32(*static_cast<const int*>(data)));
            case Kind::LongLong:
                return put(m_cells, row, quint64(*static_cast<const qlonglong*>(data)));
            case Kind::Double:
                return put(m_cells, row, std::bit_cast<quint64>(*static_cast<const double*>(data)));
            case Kind::Bool:
                return put(m_flags, row, quint8(*static_cast<const bool*>(data)));
            case Kind::Date:
                if (putDate(row, *static_cast<const QDate*>(data))) return;
                return setOther(row, value);
            case Kind::DateTime:
                return put(m_dateTimes, row, *static_cast<const QDateTime*>(data));
            case Kind::Text:
                return putText(row, *static_cast<const QString*>(data), value);
            case Kind::Variant:
            case Kind::Undecided:
                break;
            }
        }
        const int type = value.typeId();
        const Kind kind = kindOf(type);
        // Values of the kinds held in cells are Null only when flagged so; anything else asks.
        if (kind == Kind::Variant ? value.isNull() : v.is_null) {
            if (!putNull(row, type)) setOther(row, value);
            return;
        }
        if (!takes(kind)) {
            if (m_kind == Kind::Variant) return putVariant(row, value);
            return setOther(row, value);
        }
        if (kind == Kind::Variant) return putVariant(row, value);
        set(row, value); // now of the column's kind
    }

    // A Null of the type, without making one unless it is not of the column's Null type.
    void setNull(int row, int type) {
        reach(row);
        if (!putNull(row, type)) setOther(row, type > 0 ? QVariant(QMetaType(type)) : QVariant());
    }

    // Whether the column holds values of a kind in its cells; the first value decides.
    bool takes(Kind kind) {
        if (m_kind == Kind::Undecided) {
            m_kind = kind;
            if (const int type = cellType(kind)) m_cellType = QMetaType(type).iface();
            growCells();
        }
        return m_kind == kind;
    }
    // Values already of a type, without making a QVariant first.
    void setInt(int row, int value) {
        if (!takes(Kind::Int)) return set(row, QVariant(value));
        put(m_words, row, qint32(value));
    }
    void setBool(int row, bool value) {
        if (!takes(Kind::Bool)) return set(row, QVariant(value));
        put(m_flags, row, quint8(value));
    }
    void setDate(int row, QDate value) {
        if (!takes(Kind::Date) || !putDate(row, value)) set(row, QVariant(value));
    }
    void setDateTime(int row, const QDateTime& value) {
        if (!takes(Kind::DateTime)) return set(row, QVariant(value));
        put(m_dateTimes, row, value);
    }
    void setText(int row, QLatin1StringView text) {
        if (!takes(Kind::Text) || text.size() > kMaxArenaText)
            return set(row, QVariant(QString(text)));
        put(m_cells, row, m_text.add(text));
    }

private:
    // Makes the column hold the row: rows up to it read as Null until they are set. Rows come
    // one after the other while a set loads, and room is made 64 rows at a time.
    Q_ALWAYS_INLINE void reach(int row) {
        if (row < m_rows) return;
        if (row >= m_allotted) allot(row);
        m_rows = row + 1;
    }
    Q_NEVER_INLINE void allot(int row) {
        m_allotted = (row / 64 + 1) * 64;
        const qsizetype words = m_allotted / 64;
        const qsizetype had = m_present.size();
        m_present.growTo(words);
        m_other.growTo(words);
        for (qsizetype w = had; w < words; ++w)
            m_present[w] = m_other[w] = 0;
        growCells();
    }
    // Gives the storage of the column's kind a cell for every row there is room for.
    void growCells() {
        switch (m_kind) {
        case Kind::Undecided:
            return;
        case Kind::DateTime:
            return m_dateTimes.growTo(m_allotted);
        case Kind::Variant:
            return m_variants.growTo(m_allotted);
        case Kind::Int:
        case Kind::Date:
            return m_words.growTo(m_allotted);
        case Kind::Bool:
            return m_flags.growTo(m_allotted);
        default:
            return m_cells.growTo(m_allotted);
        }
    }
    // Stores a value of the column's kind in its cell.
    template <typename T> Q_ALWAYS_INLINE void put(Buffer<T>& cells, int row, const T& value) {
        reach(row);
        present(row);
        cells[row] = value;
    }
    // Dates are held as their Julian day, when it is one of the days a cell holds.
    bool putDate(int row, QDate date) {
        const qint64 day = date.toJulianDay();
        if (day < std::numeric_limits<qint32>::min() || day > std::numeric_limits<qint32>::max())
            return false;
        put(m_words, row, qint32(day));
        return true;
    }
    void putText(int row, const QString& text, const QVariant& value) {
        if (text.size() > kMaxArenaText) return setOther(row, value);
        put(m_cells, row, text.isNull() ? kNullString : m_text.add(text));
    }
    // Marks the row Null when the type is the column's Null type, which the first Null sets.
    bool putNull(int row, int type) {
        if (m_nullType < 0) {
            m_nullType = type;
            m_null = type > 0 ? QVariant(QMetaType(type)) : QVariant();
        }
        if (type != m_nullType) return false;
        if (!m_others.isEmpty()) clearOther(row);
        clearBit(m_present, row);
        return true;
    }
    void putVariant(int row, const QVariant& value) {
        present(row);
        m_variants[row] = value;
    }
    // Marks the row's value as held in its cell.
    Q_ALWAYS_INLINE void present(int row) {
        if (!m_others.isEmpty()) clearOther(row);
        setBit(m_present, row);
    }
    Q_NEVER_INLINE void setOther(int row, const QVariant& value) {
        m_others.insert(row, value);
        setBit(m_other, row);
        clearBit(m_present, row);
    }
    Q_NEVER_INLINE void clearOther(int row) {
        if (!testBit(m_other, row)) return;
        m_others.remove(row);
        clearBit(m_other, row);
    }

    Kind m_kind = Kind::Undecided;
    const QtPrivate::QMetaTypeInterface* m_cellType = nullptr; // of the values in the cells
    int m_nullType = -1; // the type id of the column's Nulls, from the first one stored
    QVariant m_null;     // a Null of that type, made once: many rows read as one
    int m_rows = 0;
    int m_allotted = 0;        // rows there is room for
    Buffer<quint64> m_present; // bit per row: the value is in its cell
    Buffer<quint64> m_other;   // bit per row: the value is in m_others
    QHash<int, QVariant> m_others;
    // The cells of the column's kind, by row (only one of them is used): 8 bytes for numbers
    // and references to texts, 4 for whole numbers and days, 1 for flags.
    Buffer<quint64> m_cells;
    Buffer<qint32> m_words;
    Buffer<quint8> m_flags;
    Buffer<QDateTime> m_dateTimes;
    Buffer<QVariant> m_variants;
    TextArena m_text;
};

RowStore::RowStore() = default;
RowStore::~RowStore() = default;

void RowStore::addField(const FieldInfo& info, const QString& sourceTable) {
    m_names.reset(); // built again on the next look-up by name
    m_fields.append(info);
    m_sourceTables.append(sourceTable);
    m_data.push_back(std::make_unique<Column>());
}

const NameIndex& RowStore::names() const {
    // Many sets are only read by position: the index of names waits for the first look-up.
    if (!m_names) {
        auto names = std::make_shared<NameIndex>();
        for (const FieldInfo& f : m_fields)
            names->append(f.name);
        m_names = std::move(names);
    }
    return *m_names;
}

int RowStore::indexOf(const QString& name) const {
    return names().indexOf(name);
}

int RowStore::indexOf(QLatin1StringView name) const {
    return names().indexOf(name);
}

void RowStore::shareNameIndex(std::shared_ptr<const NameIndex> names) {
    Q_ASSERT(names && names->size() == m_fields.size());
    m_names = std::move(names);
}

void RowStore::markDeleted(int row) {
    if (size_t(row) >= m_deleted.size()) m_deleted.resize(size_t(row) + 1, 0);
    m_deleted[size_t(row)] = 1;
}

void RowStore::restoreRow(int row) {
    if (size_t(row) < m_deleted.size()) m_deleted[size_t(row)] = 0;
}

QVariant RowStore::value(int row, int field) const {
    return m_data[size_t(field)]->value(row);
}

bool RowStore::isNull(int row, int field) const {
    return m_data[size_t(field)]->isNull(row);
}

void RowStore::setValue(int row, int field, const QVariant& value) {
    m_data[size_t(field)]->set(row, value);
}

void RowStore::squeeze() {
    for (const auto& column : m_data)
        column->squeeze();
}

void RowStore::setInt(int row, int field, int value) {
    m_data[size_t(field)]->setInt(row, value);
}

void RowStore::setBool(int row, int field, bool value) {
    m_data[size_t(field)]->setBool(row, value);
}

void RowStore::setDate(int row, int field, QDate value) {
    m_data[size_t(field)]->setDate(row, value);
}

void RowStore::setDateTime(int row, int field, const QDateTime& value) {
    m_data[size_t(field)]->setDateTime(row, value);
}

void RowStore::setText(int row, int field, QLatin1StringView value) {
    m_data[size_t(field)]->setText(row, value);
}

void RowStore::fillNulls(int row) {
    for (int i = 0; i < fieldCount(); ++i)
        m_data[size_t(i)]->setNull(row, metaTypeOf(m_fields[i].type).id());
}

} // namespace adodb::detail
