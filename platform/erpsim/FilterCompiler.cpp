#include "FilterCompiler.h"

#include "Values.h"

#include <QDate>
#include <cmath>

namespace erp::sim {
namespace {

// Deeper nesting is refused before it can exhaust the stack.
constexpr int kMaxDepth = 200;
// A longer filter is refused before the engines spend minutes on it: SQLite tests every term
// of an OR against every row.
constexpr int kMostComparisons = 5000;
QString excerpt(const QString& s) {
    return filterExcerpt(s);
}

// Terms joined as a balanced tree, so that a long run of ORs stays shallow for the engines.
QString joinBalanced(const QStringList& parts, qsizetype from, qsizetype to, const QString& op) {
    if (to - from == 1) return parts[from];
    const qsizetype mid = from + (to - from) / 2;
    return "(" + joinBalanced(parts, from, mid, op) + ' ' + op + ' ' +
           joinBalanced(parts, mid, to, op) + ")";
}

// One comparison as written: the field's name, the operator and the value's text.
struct Comparison {
    QString name; // upper case
    int namePos = 0;
    QString op; // = <> < <= > >=; empty for LIKE
    bool like = false;
    QString value;
    bool quoted = false;
};

struct Parser {
    Parser(const QString& text, const FieldResolver& f, const ColumnWriter& c, bool pg)
        : s(text), fields(f), column(c), postgres(pg) {}
    const QString& s;
    const FieldResolver& fields;
    const ColumnWriter& column;
    bool postgres;
    int pos = 0;
    int depth = 0;
    int comparisons = 0;
    QVariantList params;
    QString error;

    bool fail(const QString& why) { return fail(why, pos); }
    bool fail(const QString& why, int at) {
        if (error.isEmpty())
            error = QString("%1 (at position %2 of the filter)").arg(why, QString::number(at + 1));
        return false;
    }
    bool atEnd() const { return pos >= s.size(); }
    QChar peek(int ahead = 0) const { return pos + ahead < s.size() ? s.at(pos + ahead) : QChar(); }
    void skipBlanks() {
        while (!atEnd() && s.at(pos).isSpace())
            ++pos;
    }
    static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

    // AND or OR at p, standing alone as a word.
    int keywordAt(int p, const QString& word) const {
        if (s.mid(p, word.size()).compare(word, Qt::CaseInsensitive) != 0) return 0;
        const int after = p + int(word.size());
        if (after < s.size() && isNameChar(s.at(after))) return 0;
        return int(word.size());
    }

    bool parseOr(QString* sql) {
        QStringList parts;
        QString part;
        if (!parseAnd(&part)) return false;
        parts << part;
        for (;;) {
            skipBlanks();
            const int n = keywordAt(pos, "OR");
            if (!n) break;
            pos += n;
            if (!parseAnd(&part)) return false;
            parts << part;
        }
        *sql = joinBalanced(parts, 0, parts.size(), "OR");
        return true;
    }

    bool parseAnd(QString* sql) {
        QStringList parts;
        QString part;
        if (!parseFactor(&part)) return false;
        parts << part;
        for (;;) {
            skipBlanks();
            const int n = keywordAt(pos, "AND");
            if (!n) break;
            pos += n;
            if (!parseFactor(&part)) return false;
            parts << part;
        }
        *sql = joinBalanced(parts, 0, parts.size(), "AND");
        return true;
    }

    bool parseFactor(QString* sql) {
        skipBlanks();
        if (atEnd()) return fail("A comparison is missing");
        if (peek() == '(') {
            if (depth == kMaxDepth)
                return fail(QString("Parentheses are nested deeper than %1").arg(kMaxDepth));
            ++pos;
            QString inner;
            ++depth;
            const bool ok = parseOr(&inner);
            --depth;
            if (!ok) return false;
            skipBlanks();
            if (peek() != ')') return fail("A closing parenthesis is missing");
            ++pos;
            *sql = inner;
            return true;
        }
        return parseComparison(sql);
    }

    bool parseComparison(QString* sql) {
        if (++comparisons > kMostComparisons)
            return fail(QString("The filter holds more than %1 comparisons").arg(kMostComparisons));
        Comparison c;
        return readComparison(&c) && bindComparison(c, sql);
    }

    // Reads a comparison as written, without looking at the view.
    bool readComparison(Comparison* c) {
        const int start = pos;
        while (!atEnd() && isNameChar(s.at(pos)))
            ++pos;
        if (pos == start) return fail("A field name is expected");
        c->name = s.mid(start, pos - start).toUpper();
        c->namePos = start;
        skipBlanks();
        static const char* const ops[] = {"<=", ">=", "<>", "!=", "=", "<", ">"};
        for (const char* o : ops) {
            if (s.mid(pos, int(qstrlen(o))) == QLatin1String(o)) {
                c->op = QLatin1String(o);
                break;
            }
        }
        if (c->op.isEmpty()) {
            const int n = keywordAt(pos, "LIKE");
            if (!n) return fail(QString("An operator is expected after \"%1\"").arg(c->name));
            c->like = true;
            pos += n;
        } else {
            pos += int(c->op.size());
        }
        if (c->op == "!=") c->op = "<>";
        // Blanks between the operator and the value are not part of the value; any white space
        // may stand before a quoted one.
        int p = pos;
        while (p < s.size() && s.at(p).isSpace())
            ++p;
        if (p < s.size() && s.at(p) == '"') {
            pos = p;
            return readQuotedValue(c);
        }
        while (!atEnd() && s.at(pos) == ' ')
            ++pos;
        // A missing value never takes what follows for itself.
        if (p == s.size() || s.at(p) == ')' || keywordAt(p, "AND") || keywordAt(p, "OR"))
            return fail(QString("A value is expected after \"%1 %2\"")
                            .arg(c->name, c->like ? QStringLiteral("LIKE") : c->op),
                        p);
        return readBareValue(c);
    }

    bool readQuotedValue(Comparison* c) {
        c->quoted = true;
        c->value = QLatin1String(""); // "" is an empty text, never Null
        ++pos;
        for (;;) {
            if (atEnd()) return fail("A closing double quote is missing");
            if (s.at(pos) == '"') {
                if (peek(1) == '"') {
                    c->value += '"';
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            c->value += s.at(pos++);
        }
        skipBlanks();
        if (!atEnd() && peek() != ')' && !keywordAt(pos, "AND") && !keywordAt(pos, "OR"))
            return fail("AND, OR or the end of the filter is expected after a value");
        return true;
    }

    bool readBareValue(Comparison* c) {
        const int vstart = pos;
        // Parentheses inside a bare value pair up ("%Acme (US)%"); an unpaired ")" ends it.
        int inner = 0;
        while (!atEnd()) {
            const QChar ch = s.at(pos);
            if (ch == '(') ++inner;
            if (ch == ')' && inner-- == 0) break;
            if (ch.isSpace()) {
                // The whole run of blanks at once, so that long runs stay linear.
                int p = pos;
                while (p < s.size() && s.at(p).isSpace())
                    ++p;
                if (p < s.size() && (keywordAt(p, "AND") || keywordAt(p, "OR"))) break;
                pos = p;
                continue;
            }
            ++pos;
        }
        c->value = s.mid(vstart, pos - vstart);
        return true;
    }

    // Binds a comparison read to the view's field: its column and the value in the field's
    // type, as a bound parameter.
    bool bindComparison(const Comparison& c, QString* sql) {
        const FieldDef* field = fields(c.name);
        if (!field)
            return fail(QString("The view has no field \"%1\"").arg(excerpt(c.name)), c.namePos);
        // No field holds a NUL, and the engines do not agree on one: refused alike on both.
        if (c.value.contains(QChar(0)))
            return fail(
                QString("The value for the field \"%1\" holds a NUL character").arg(c.name));
        const QString col = column(*field);
        if (c.like) return bindLike(*field, col, c, sql);
        QVariant bound;
        switch (field->type) {
        case FieldType::Text: {
            QString v = c.value;
            while (!v.isEmpty() && v.back().isSpace())
                v.chop(1);
            bound = v.isNull() ? QString(QLatin1String("")) : v;
            break;
        }
        case FieldType::Integer:
            return bindInteger(c, col, sql);
        case FieldType::Bool:
        case FieldType::Decimal: {
            const QString t = c.value.trimmed();
            bool ok = false;
            double d = t.toDouble(&ok);
            if (!ok && field->type == FieldType::Bool) {
                ok = t.compare("true", Qt::CaseInsensitive) == 0 ||
                     t.compare("false", Qt::CaseInsensitive) == 0;
                d = t.compare("true", Qt::CaseInsensitive) == 0 ? 1 : 0;
            }
            if (!ok || !std::isfinite(d)) return notANumber(c, t);
            if (field->type == FieldType::Bool)
                bound = qlonglong(d != 0 ? 1 : 0);
            else
                bound = d;
            break;
        }
        case FieldType::Date: {
            // 0 is the blank date as stored, so that "F = 0 AND F <> 0" fits every field.
            if (c.value.trimmed() == QLatin1String("0")) {
                bound = qlonglong(0);
                break;
            }
            bool ok = false;
            const QDate d = parseDateText(c.value, &ok);
            if (!ok)
                return fail(QString("\"%1\" is not a date for the field \"%2\"")
                                .arg(excerpt(c.value.trimmed()), c.name));
            bound = dateToNumber(d);
            break;
        }
        }
        *sql = col + ' ' + c.op + " ?";
        params << bound;
        return true;
    }

    bool notANumber(const Comparison& c, const QString& t) {
        return fail(QString("\"%1\" is not a number for the field \"%2\"").arg(excerpt(t), c.name));
    }

    // Whole numbers are read exactly; a fraction is compared as the whole numbers around it,
    // so that both engines agree without comparing a float with a 64-bit integer.
    bool bindInteger(const Comparison& c, const QString& col, QString* sql) {
        const QString t = c.value.trimmed();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok) {
            *sql = col + ' ' + c.op + " ?";
            params << n;
            return true;
        }
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d)) return notANumber(c, t);
        // Outside [-2^63, 2^63): no value of the field comes near.
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return fail(
                QString("%1 is out of the range of the field \"%2\"").arg(excerpt(t), c.name));
        if (d == std::floor(d)) {
            *sql = col + ' ' + c.op + " ?";
            params << qlonglong(d);
            return true;
        }
        if (c.op == "=" || c.op == "<>") {
            *sql = c.op == "=" ? "1 = 0" : "1 = 1";
            return true;
        }
        const bool below = c.op.startsWith('<');
        *sql = col + (below ? " <= ?" : " >= ?");
        params << qlonglong(below ? std::floor(d) : std::ceil(d));
        return true;
    }

    // LIKE means the same on both engines: % and _ are the only special characters (a backslash
    // is an ordinary one) and ASCII letters match without case, all others with case.
    bool bindLike(const FieldDef& field, const QString& col, const Comparison& c, QString* sql) {
        if (field.type != FieldType::Text)
            return fail(QString("LIKE needs a text field; \"%1\" is not one").arg(c.name));
        QString pattern = c.value.trimmed();
        for (QChar& ch : pattern)
            if (ch >= 'a' && ch <= 'z') ch = QChar(ch.unicode() - 'a' + 'A');
        static const QString lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        // SQLite's LIKE knows no escape character by default and folds ASCII letters only.
        *sql = postgres ? QString("translate(%1, '%2', '%3') LIKE ? ESCAPE ''")
                              .arg(col, lower, lower.toUpper())
                        : col + " LIKE ?";
        params << pattern;
        return true;
    }
};

} // namespace

QString filterExcerpt(const QString& text) {
    constexpr int kMaxQuoted = 200;
    return text.size() <= kMaxQuoted ? text : text.left(kMaxQuoted) + QStringLiteral("...");
}

bool compileFilter(const QString& text, const FieldResolver& fields, const ColumnWriter& column,
                   bool postgres, CompiledFilter* out, QString* error) {
    *out = CompiledFilter();
    if (text.trimmed().isEmpty()) return true;
    Parser p(text, fields, column, postgres);
    QString sql;
    if (!p.parseOr(&sql)) {
        *error = p.error;
        return false;
    }
    p.skipBlanks();
    if (!p.atEnd()) {
        p.fail(p.peek() == ')' ? "An opening parenthesis is missing" : "AND or OR is expected");
        *error = p.error;
        return false;
    }
    out->sql = sql;
    out->params = p.params;
    return true;
}

} // namespace erp::sim
