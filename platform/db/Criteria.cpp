/*
 * Turns a filter text into a tree of comparisons joined by AND and OR, then tests single rows
 * against it. A recursive-descent parser reads the text once from left to right, resolves field
 * names to indexes through the row store, and appends nodes to a vector in which children are
 * referred to by index. The finished tree is only read afterwards: a match walks it from the root,
 * and each leaf fetches the row's value and hands it to the shared comparison routine. A blank
 * text produces no root, which counts as a match for every row.
 */
#include "Criteria.h"

#include "RowStore.h"

namespace adodb::detail {
namespace {
const QString kSource = QStringLiteral("adodb.Recordset");

// Boolean counts as a number here, so true and false compare as 1 and 0 and a field of that type
// can be tested with "= 1".
bool isNumeric(DataType t) {
    switch (t) {
    case DataType::SmallInt:
    case DataType::Integer:
    case DataType::BigInt:
    case DataType::Double:
    case DataType::Currency:
    case DataType::Decimal:
    case DataType::Boolean:
        return true;
    default:
        return false;
    }
}

// Stands in for the field's type when that is Empty. Whole numbers and fractions all become
// Double, because the comparison is done in doubles anyway; whatever is not listed is compared as
// text.
DataType typeOfValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return DataType::Double;
    case QMetaType::Bool:
        return DataType::Boolean;
    case QMetaType::QDate:
        return DataType::Date;
    case QMetaType::QDateTime:
        return DataType::DateTime;
    default:
        return DataType::Text;
    }
}

// Both "*" and "%" stand for any run of characters, even an empty one. Everything else is escaped
// and matches itself, "_" and "?" included. The anchors make the pattern cover the whole value:
// "a*" becomes "^a.*$", which accepts "abc" but not "bac".
QString likePattern(const QString& pattern) {
    QString re = "^";
    for (const QChar c : pattern) {
        if (c == '*' || c == '%')
            re += ".*";
        else
            re += QRegularExpression::escape(QString(c));
    }
    return re + "$";
}
} // namespace

int compareValues(const QVariant& a, const QVariant& b, DataType type) {
    const bool an = a.isNull(), bn = b.isNull();
    // Two Nulls are equal and a single Null sorts before any value. Settling this first keeps Null
    // from being converted to 0 or an empty text further down.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    // Only the left value decides the type here, so with Empty the order of the arguments can
    // matter when the two sides hold different kinds of value.
    if (type == DataType::Empty) type = typeOfValue(a);
    if (isNumeric(type)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        // When either side does not read as a number, control falls through to the text comparison
        // at the end rather than treating the bad side as 0. Dates that do not convert take the
        // same way out.
        if (okA && okB) return x < y ? -1 : (x > y ? 1 : 0);
    } else if (type == DataType::Date || type == DataType::DateTime) {
        // A plain date is raised to the start of its day so that it can be compared with a date
        // and time: 2024-03-05 equals 2024-03-05 00:00 and lies before 2024-03-05 08:00.
        const QDateTime x =
            a.typeId() == QMetaType::QDate ? a.toDate().startOfDay() : a.toDateTime();
        const QDateTime y =
            b.typeId() == QMetaType::QDate ? b.toDate().startOfDay() : b.toDateTime();
        if (x.isValid() && y.isValid()) return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// Works on one cursor, m_pos: each parse step starts there and leaves it just behind what it
// consumed. The text, the store and the result are held by reference, so all three must outlive
// the parser. Errors leave by exception, which is why no step returns a failure value.
class CriteriaParser {
public:
    CriteriaParser(const QString& text, const RowStore& store, Criteria& out)
        : m_text(text), m_store(store), m_out(out) {}

    void run() {
        skipBlanks();
        // A blank text is not an error: m_root stays at -1.
        if (atEnd()) return;
        m_out.m_root = parseOr();
        skipBlanks();
        // The grammar stops at the first thing it can't continue with, so leftovers must be
        // refused here. "A = 1 B = 2" fails at "B = 2", and a stray ")" is caught the same way.
        if (!atEnd()) fail(QString("unexpected text at \"%1\"").arg(m_text.mid(m_pos)));
    }

private:
    using Node = Criteria::Node;
    using Kind = Criteria::Kind;
    using Op = Criteria::Op;

    [[noreturn]] void fail(const QString& why) const {
        throwError(adErrInvalidArgument,
                   QString("[Bravanto] Invalid criteria \"%1\": %2.").arg(m_text, why), kSource);
    }
    bool atEnd() const { return m_pos >= m_text.size(); }
    void skipBlanks() {
        while (!atEnd() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    // Consumes a keyword (AND, OR, LIKE, NOT) when it stands next as a whole word.
    bool keyword(const char* word) {
        // Blanks are skipped even when the word does not match; apart from that, a failed try
        // leaves the cursor alone, so callers can test one keyword after another.
        skipBlanks();
        const QLatin1String w(word);
        if (m_text.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
        const int end = m_pos + int(w.size());
        // Without this check a longer word would be cut in two, such as "ORDER" being taken for OR
        // followed by "DER".
        if (end < m_text.size() && (m_text.at(end).isLetterOrNumber() || m_text.at(end) == '_'))
            return false;
        m_pos = end;
        return true;
    }
    // Returns an index rather than a pointer, since the vector may move its nodes as it grows.
    // Children are added before their parent, so the root ends up last.
    int add(Node node) {
        m_out.m_nodes.push_back(std::move(node));
        return int(m_out.m_nodes.size()) - 1;
    }
    // A run of terms becomes a balanced tree, so that evaluating thousands of ORs stays
    // shallow on the stack.
    int joined(const std::vector<int>& terms, size_t from, size_t to, Kind kind) {
        // The range must hold at least one term, which both callers ensure by parsing one first. A
        // single term is returned as it is, without a wrapping node. Five terms split into two and
        // three, and a thousand need only about ten levels. The terms keep their written order, so
        // evaluation still tries the leftmost first.
        if (to - from == 1) return terms[from];
        const size_t mid = from + (to - from) / 2;
        Node n;
        n.kind = kind;
        n.left = joined(terms, from, mid, kind);
        n.right = joined(terms, mid, to, kind);
        return add(std::move(n));
    }
    // The top level of the grammar. Because each OR term is a whole AND run, AND binds tighter: "A
    // = 1 OR B = 2 AND C = 3" means A = 1 OR (B = 2 AND C = 3).
    int parseOr() {
        std::vector<int> terms{parseAnd()};
        while (keyword("OR"))
            terms.push_back(parseAnd());
        return joined(terms, 0, terms.size(), Kind::Or);
    }
    int parseAnd() {
        std::vector<int> terms{parseFactor()};
        while (keyword("AND"))
            terms.push_back(parseFactor());
        return joined(terms, 0, terms.size(), Kind::And);
    }
    int parseFactor() {
        skipBlanks();
        if (!atEnd() && m_text.at(m_pos) == '(') {
            // Deeper nesting is refused before it can exhaust the stack.
            constexpr int kMaxDepth = 200;
            // The depth counts only parentheses open at this moment, so many groups side by side
            // are fine. The 200th open one is accepted and the 201st is refused.
            if (m_depth == kMaxDepth)
                fail(QString("parentheses are nested deeper than %1").arg(kMaxDepth));
            ++m_pos;
            ++m_depth;
            const int inner = parseOr();
            --m_depth;
            skipBlanks();
            if (atEnd() || m_text.at(m_pos) != ')') fail("a \"(\" is not closed");
            ++m_pos;
            return inner;
        }
        return parseComparison();
    }
    QString parseFieldName() {
        skipBlanks();
        if (atEnd()) fail("a field name is missing");
        // Brackets allow names that hold blanks or punctuation, as in "[Order No]". Everything up
        // to the first "]" is taken untrimmed, so a name containing "]" can't be written.
        if (m_text.at(m_pos) == '[') {
            const int close = m_text.indexOf(']', m_pos);
            if (close < 0) fail("a \"[\" is not closed");
            const QString name = m_text.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            return name;
        }
        const int start = m_pos;
        while (!atEnd() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == '_'))
            ++m_pos;
        if (m_pos == start)
            fail(QString("a field name is expected at \"%1\"").arg(m_text.mid(start)));
        return m_text.mid(start, m_pos - start);
    }
    // The word operators are tried before the symbols. NOT is accepted only as part of NOT LIKE,
    // with any blanks between the two words.
    Op parseOperator() {
        skipBlanks();
        if (keyword("LIKE")) return Op::Like;
        if (keyword("NOT")) {
            if (!keyword("LIKE")) fail("NOT must be followed by LIKE");
            return Op::NotLike;
        }
        // Two characters are enough for the longest symbol. The two-character operators must be
        // tested before "<" and ">": otherwise "<=5" would be read as "<" and leave "=5" behind as
        // a bad value.
        const QString rest = m_text.mid(m_pos, 2);
        if (rest.startsWith("<>")) {
            m_pos += 2;
            return Op::Ne;
        }
        if (rest.startsWith("<=")) {
            m_pos += 2;
            return Op::Le;
        }
        if (rest.startsWith(">=")) {
            m_pos += 2;
            return Op::Ge;
        }
        if (rest.startsWith("=")) {
            ++m_pos;
            return Op::Eq;
        }
        if (rest.startsWith("<")) {
            ++m_pos;
            return Op::Lt;
        }
        if (rest.startsWith(">")) {
            ++m_pos;
            return Op::Gt;
        }
        fail(QString("an operator is expected at \"%1\"").arg(m_text.mid(m_pos)));
    }
    // Tells four forms apart by how they start: quoted text, a date between "#" signs, NULL, and
    // otherwise a number. Only the quoted form sets literalIsText, which the evaluation uses to
    // choose between number and text comparison.
    void parseValue(Node& n) {
        skipBlanks();
        if (atEnd()) fail("a value is missing");
        const QChar c = m_text.at(m_pos);
        if (c == '\'' || c == '"') {
            // A quote character inside is written twice.
            QString value;
            ++m_pos;
            for (;;) {
                if (atEnd()) fail("a quoted value is not closed");
                if (m_text.at(m_pos) == c) {
                    // A doubled quote adds one quote and the text goes on: 'it''s' yields it's.
                    // The other kind of quote needs no doubling.
                    if (m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == c) {
                        value += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                value += m_text.at(m_pos++);
            }
            n.literal = value;
            n.literalIsText = true;
            return;
        }
        if (c == '#') {
            const int close = m_text.indexOf('#', m_pos + 1);
            if (close < 0) fail("a date is not closed by \"#\"");
            const QString text = m_text.mid(m_pos + 1, close - m_pos - 1).trimmed();
            m_pos = close + 1;
            QDateTime dt;
            // The first format that fits wins. With slashes the month comes first, so #3/4/2024#
            // is the 4th of March.
            for (const char* format :
                 {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "M/d/yyyy H:mm:ss", "M/d/yyyy"}) {
                dt = QDateTime::fromString(text, QLatin1String(format));
                if (dt.isValid()) break;
            }
            if (!dt.isValid()) fail(QString("\"%1\" is not a date").arg(text));
            // A time of midnight is dropped, so "#2024-03-05#" and "#2024-03-05 00:00:00#" give
            // the same plain date.
            n.literal = dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
            return;
        }
        if (keyword("NULL")) {
            // An empty QVariant is the marker for NULL that the evaluation looks for before
            // anything else.
            n.literal = QVariant();
            return;
        }
        const int start = m_pos;
        if (c == '-' || c == '+') ++m_pos;
        while (!atEnd() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == '.' ||
                            m_text.at(m_pos) == 'e' || m_text.at(m_pos) == 'E'))
            ++m_pos;
        bool ok = false;
        const QString number = m_text.mid(start, m_pos - start);
        const double d = number.toDouble(&ok);
        // The conversion judges the collected characters as a whole, so "1.2.3" and a lone "-" are
        // refused. An unquoted word such as TRUE collects nothing and fails here too.
        if (!ok) fail(QString("a value is expected at \"%1\"").arg(m_text.mid(start)));
        n.literal = d;
        n.literalIsText = false;
    }
    int parseComparison() {
        Node n;
        n.kind = Kind::Compare;
        const QString name = parseFieldName();
        // The field is resolved to its position once, at parse time. The criteria therefore fit
        // only a store whose fields keep this order.
        n.field = m_store.indexOf(name);
        if (n.field < 0)
            throwError(adErrItemNotFound,
                       QString("[Bravanto] The record set has no field \"%1\".").arg(name),
                       kSource);
        n.type = m_store.field(n.field).type;
        n.op = parseOperator();
        parseValue(n);
        if (n.op == Op::Like || n.op == Op::NotLike) {
            // The pattern is compiled once here instead of for each row, and copies of the
            // criteria share it. A "*" also runs across line breaks, and case is ignored.
            n.like = std::make_shared<QRegularExpression>(
                likePattern(n.literal.toString()),
                QRegularExpression::CaseInsensitiveOption |
                    QRegularExpression::DotMatchesEverythingOption);
        }
        return add(std::move(n));
    }

    const QString& m_text;
    const RowStore& m_store;
    Criteria& m_out;
    int m_pos = 0;
    int m_depth = 0;
};

// If parsing throws, the half-built criteria are dropped with the exception and the caller gets
// nothing.
Criteria Criteria::parse(const QString& text, const RowStore& store) {
    Criteria c;
    CriteriaParser(text, store, c).run();
    return c;
}

bool Criteria::matches(const RowStore& store, int row) const {
    return m_root < 0 || eval(m_root, store, row);
}

// Recurses through And and Or nodes, stopping as soon as the left side settles the answer; a
// Compare node is worked out below the switch.
bool Criteria::eval(int index, const RowStore& store, int row) const {
    const Node& n = m_nodes[size_t(index)];
    switch (n.kind) {
    case Kind::And:
        return eval(n.left, store, row) && eval(n.right, store, row);
    case Kind::Or:
        return eval(n.left, store, row) || eval(n.right, store, row);
    case Kind::Compare:
        break;
    }
    if (n.literal.isNull()) {
        const bool null = store.isNull(row, n.field);
        // Only "= Null" and "<> Null" mean something.
        if (n.op == Op::Eq) return null;
        if (n.op == Op::Ne) return !null;
        return false;
    }
    const QVariant v = store.value(row, n.field);
    // A Null in the row satisfies no comparison with a real value, not even "<>" or NOT LIKE:
    // "City <> 'Rome'" leaves out rows without a city.
    if (v.isNull()) return false;
    if (n.like) {
        const bool hit = n.like->match(v.toString()).hasMatch();
        return n.op == Op::Like ? hit : !hit;
    }
    // A text compared with a number field compares as a number when it reads as one; a number
    // compared with a text field compares as a number where the field's text reads as one.
    DataType type = n.type == DataType::Empty ? typeOfValue(v) : n.type;
    // For a number field holding 10, '9' is compared as a number and 10 is greater; '9a' does not
    // read as one, so the texts are compared and "10" sorts before "9a".
    if (n.literalIsText && isNumeric(type)) {
        bool ok = false;
        n.literal.toString().trimmed().toDouble(&ok);
        if (!ok) type = DataType::Text;
    }
    // For a text field holding "10", the test "> 9" is true as numbers, though it would be false
    // as texts. A field text that is no number still ends up compared as text inside
    // compareValues. Date literals are kept out by the check for a Double.
    if (!n.literalIsText && !isNumeric(type) && type != DataType::Date &&
        type != DataType::DateTime && n.literal.typeId() == QMetaType::Double)
        type = DataType::Double;
    const int cmp = compareValues(v, n.literal, type);
    switch (n.op) {
    case Op::Eq:
        return cmp == 0;
    case Op::Ne:
        return cmp != 0;
    case Op::Lt:
        return cmp < 0;
    case Op::Gt:
        return cmp > 0;
    case Op::Le:
        return cmp <= 0;
    case Op::Ge:
        return cmp >= 0;
    // LIKE and NOT LIKE never get this far; they were answered above.
    default:
        return false;
    }
}

} // namespace adodb::detail
