#include "RowStore.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <bit>
#include <cstring>

namespace adodb::detail {
namespace {

// Longer texts are kept as strings of their own, so an arena chunk never wastes much at its
// end. A text reference packs chunk (32 bits), offset (16) and length (16).
constexpr qsizetype kMaxArenaText = 1024;
constexpr qsizetype kFirstChunk = 256;
constexpr qsizetype kMaxChunk = 65536;
constexpr quint64 kNullString = ~quint64(0); // a QString() that is a value, not a Null

// How a column holds its values; decided by the first value that is not Null.
enum class Kind : quint8 { Undecided, Int, LongLong, Double, Bool, Date, DateTime, Text, Variant };

Kind kindOf(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
        return Kind::Int;
    case QMetaType::LongLong:
        return Kind::LongLong;
    case QMetaType::Double:
        return Kind::Double;
    case QMetaType::Bool:
        return Kind::Bool;
    case QMetaType::QDate:
        return Kind::Date;
    case QMetaType::QDateTime:
        return Kind::DateTime;
    case QMetaType::QString:
        return Kind::Text;
    default:
        return Kind::Variant;
    }
}

bool testBit(const std::vector<quint64>& bits, int i) {
    return (bits[size_t(i >> 6)] >> (i & 63)) & 1;
}
void setBit(std::vector<quint64>& bits, int i) {
    bits[size_t(i >> 6)] |= quint64(1) << (i & 63);
}
void clearBit(std::vector<quint64>& bits, int i) {
    bits[size_t(i >> 6)] &= ~(quint64(1) << (i & 63));
}

// The texts of one column, one after the other in chunks that never move. A changed text is
// appended again; the old one stays until the set closes (edits are few).
class TextArena {
public:
    quint64 add(QStringView text) {
        const qsizetype n = text.size();
        if (n == 0) return 0;
        if (m_chunks.empty() || m_used + n > m_capacity) {
            const qsizetype next =
                m_chunks.empty() ? kFirstChunk : std::min(m_capacity * 2, kMaxChunk);
            m_capacity = std::max(next, n);
            m_chunks.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(m_capacity)));
            m_used = 0;
        }
        std::memcpy(m_chunks.back().get() + m_used, text.utf16(), size_t(n) * sizeof(char16_t));
        const quint64 ref =
            (quint64(m_chunks.size() - 1) << 32) | (quint64(m_used) << 16) | quint64(n);
        m_used += n;
        return ref;
    }
    QString get(quint64 ref) const {
        if (ref == kNullString) return QString();
        const qsizetype n = qsizetype(ref & 0xffff);
        if (n == 0) return QString(qsizetype(0), QChar()); // empty, not null
        const char16_t* chunk = m_chunks[size_t(ref >> 32)].get();
        return QString(reinterpret_cast<const QChar*>(chunk + ((ref >> 16) & 0xffff)), n);
    }

private:
    std::vector<std::unique_ptr<char16_t[]>> m_chunks;
    qsizetype m_used = 0;
    qsizetype m_capacity = 0;
};

} // namespace

// One field's values. Every row holds a value of the column's kind in its cell, or Null (of the
// column's Null type), or, rarely, something else kept whole as a QVariant ("other"): a Null of
// another type, a stored value that does not read as its column's type, a long text.
class Column {
public:
    void squeeze() {
        m_cells.resize(std::min(m_cells.size(), size_t(m_rows)));
        m_cells.shrink_to_fit();
        m_dateTimes.resize(std::min(m_dateTimes.size(), size_t(m_rows)));
        m_dateTimes.shrink_to_fit();
        m_variants.resize(std::min(m_variants.size(), size_t(m_rows)));
        m_variants.shrink_to_fit();
    }

    void appendRow() {
        if ((m_rows & 63) == 0) {
            m_present.push_back(0);
            m_other.push_back(0);
        }
        ++m_rows;
    }

    bool isNull(int row) const {
        if (testBit(m_present, row)) return false;
        if (testBit(m_other, row)) return m_others.value(row).isNull();
        return true;
    }

    QVariant value(int row) const {
        if (!testBit(m_present, row)) {
            if (testBit(m_other, row)) return m_others.value(row);
            return m_nullType > 0 ? QVariant(QMetaType(m_nullType)) : QVariant();
        }
        const size_t at = size_t(row);
        switch (m_kind) {
        case Kind::Int:
            return QVariant(int(qint64(m_cells[at])));
        case Kind::LongLong:
            return QVariant(qlonglong(m_cells[at]));
        case Kind::Double:
            return QVariant(std::bit_cast<double>(m_cells[at]));
        case Kind::Bool:
            return QVariant(m_cells[at] != 0);
        case Kind::Date:
            return QVariant(QDate::fromJulianDay(qint64(m_cells[at])));
        case Kind::DateTime:
            return QVariant(m_dateTimes[at]);
        case Kind::Text:
            return QVariant(m_text.get(m_cells[at]));
        case Kind::Variant:
            return m_variants[at];
        case Kind::Undecided:
            break;
        }
        return QVariant();
    }

    void set(int row, const QVariant& value) {
        const int type = value.typeId();
        const Kind kind = kindOf(type);
        // Values of the kinds held in cells are Null only when flagged so; anything else asks.
        if (kind == Kind::Variant ? value.isNull() : value.data_ptr().is_null) {
            if (m_nullType < 0) m_nullType = type;
            if (type != m_nullType) return setOther(row, value);
            clearOther(row);
            clearBit(m_present, row);
            return;
        }
        if (!takes(kind)) {
            if (m_kind == Kind::Variant) return putVariant(row, value);
            return setOther(row, value);
        }
        const void* data = value.constData();
        switch (kind) {
        case Kind::Int:
            return putCell(row, quint64(qint64(*static_cast<const int*>(data))));
        case Kind::LongLong:
            return putCell(row, quint64(*static_cast<const qlonglong*>(data)));
        case Kind::Double:
            return putCell(row, std::bit_cast<quint64>(*static_cast<const double*>(data)));
        case Kind::Bool:
            return putCell(row, *static_cast<const bool*>(data) ? 1 : 0);
        case Kind::Date:
            return putCell(row, quint64(static_cast<const QDate*>(data)->toJulianDay()));
        case Kind::DateTime:
            return putDateTime(row, *static_cast<const QDateTime*>(data));
        case Kind::Text: {
            const QString& text = *static_cast<const QString*>(data);
            if (text.size() > kMaxArenaText) return setOther(row, value);
            return putCell(row, text.isNull() ? kNullString : m_text.add(text));
        }
        case Kind::Variant:
            return putVariant(row, value);
        case Kind::Undecided:
            break;
        }
    }

    // Whether the column holds values of a kind in its cells; the first value decides.
    bool takes(Kind kind) {
        if (m_kind == Kind::Undecided) m_kind = kind;
        return m_kind == kind;
    }
    // Stores a value of the column's kind.
    void putCell(int row, quint64 cell) {
        present(row);
        grow(m_cells, row);
        m_cells[size_t(row)] = cell;
    }
    void putDateTime(int row, const QDateTime& value) {
        present(row);
        grow(m_dateTimes, row);
        m_dateTimes[size_t(row)] = value;
    }
    void putVariant(int row, const QVariant& value) {
        present(row);
        grow(m_variants, row);
        m_variants[size_t(row)] = value;
    }

private:
    // Makes the storage of the column's kind hold the row. It doubles as rows come in;
    // squeeze() gives back what a finished load left over.
    template <typename T> static void grow(std::vector<T>& cells, int row) {
        if (size_t(row) < cells.size()) return;
        cells.resize(std::max(size_t(row) + 1, cells.size() * 2 + 16));
    }
    // Marks the row's value as held in its cell.
    void present(int row) {
        clearOther(row);
        setBit(m_present, row);
    }
    void setOther(int row, const QVariant& value) {
        m_others.insert(row, value);
        setBit(m_other, row);
        clearBit(m_present, row);
    }
    void clearOther(int row) {
        if (!testBit(m_other, row)) return;
        m_others.remove(row);
        clearBit(m_other, row);
    }

    Kind m_kind = Kind::Undecided;
    int m_nullType = -1; // the type id of the column's Nulls, from the first one stored
    int m_rows = 0;
    std::vector<quint64> m_present; // bit per row: the value is in its cell
    std::vector<quint64> m_other;   // bit per row: the value is in m_others
    QHash<int, QVariant> m_others;
    // The cells of the column's kind, by row (only one of them is used).
    std::vector<quint64> m_cells;
    std::vector<QDateTime> m_dateTimes;
    std::vector<QVariant> m_variants;
    TextArena m_text;
};

RowStore::RowStore() = default;
RowStore::~RowStore() = default;

void RowStore::addField(const FieldInfo& info, const QString& sourceTable) {
    m_byName.insert(fold(info.name), int(m_fields.size()));
    m_fields.append(info);
    m_sourceTables.append(sourceTable);
    auto column = std::make_unique<Column>();
    for (int r = 0; r < m_rowCount; ++r)
        column->appendRow();
    m_data.push_back(std::move(column));
}

int RowStore::appendRow() {
    for (const auto& column : m_data)
        column->appendRow();
    m_deleted.push_back(0);
    return m_rowCount++;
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
    Column& column = *m_data[size_t(field)];
    if (column.takes(Kind::Int))
        column.putCell(row, quint64(qint64(value)));
    else
        column.set(row, QVariant(value));
}

void RowStore::setBool(int row, int field, bool value) {
    Column& column = *m_data[size_t(field)];
    if (column.takes(Kind::Bool))
        column.putCell(row, value ? 1 : 0);
    else
        column.set(row, QVariant(value));
}

void RowStore::setDate(int row, int field, QDate value) {
    Column& column = *m_data[size_t(field)];
    if (column.takes(Kind::Date))
        column.putCell(row, quint64(value.toJulianDay()));
    else
        column.set(row, QVariant(value));
}

void RowStore::setDateTime(int row, int field, const QDateTime& value) {
    Column& column = *m_data[size_t(field)];
    if (column.takes(Kind::DateTime))
        column.putDateTime(row, value);
    else
        column.set(row, QVariant(value));
}

void RowStore::fillNulls(int row) {
    for (int i = 0; i < fieldCount(); ++i)
        m_data[size_t(i)]->set(row, nullOf(m_fields[i].type));
}

} // namespace adodb::detail
