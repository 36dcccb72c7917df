#pragma once
// Internal: the criteria of Recordset::setFilter and Recordset::find ("Line = 5 AND deDesc
// LIKE 'a*'"), parsed once and tested against rows.
#include "Types.h"

#include <QRegularExpression>
#include <QVariant>
#include <memory>
#include <vector>

namespace adodb::detail {

class RowStore;

class Criteria {
public:
    // Throws Error (adErrInvalidArgument / adErrItemNotFound) for a malformed text or an
    // unknown field.
    static Criteria parse(const QString& text, const RowStore& store);
    bool isEmpty() const { return m_root < 0; }
    bool matches(const RowStore& store, int row) const;

private:
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, NotLike };
    enum class Kind { Compare, And, Or };
    struct Node {
        Kind kind = Kind::Compare;
        int left = -1, right = -1; // And / Or
        int field = -1;            // Compare
        DataType type = DataType::Empty;
        Op op = Op::Eq;
        QVariant literal; // null for Null
        bool literalIsText = false;
        std::shared_ptr<QRegularExpression> like;
    };
    bool eval(int node, const RowStore& store, int row) const;
    std::vector<Node> m_nodes;
    int m_root = -1;
    friend class CriteriaParser;
};

// Compares two values of a field for sorting and criteria: Null first, numbers as numbers,
// dates as dates, texts without regard to case.
int compareValues(const QVariant& a, const QVariant& b, DataType type);

} // namespace adodb::detail
