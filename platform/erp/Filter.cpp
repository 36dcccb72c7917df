#include "Filter.h"

#include "Values.h"

#include <QDate>

namespace erp {
namespace {

struct Parser {
    Parser(const QString& text, const FieldResolver& f, const ColumnWriter& c, bool pg)
        : s(text), fields(f), column(c), postgres(pg) {}
    const QString& s;
    const FieldResolver& fields;
    const ColumnWriter& column;
    bool postgres;
    int pos = 0;
    int depth = 0;
    QVariantList params;
    QString error;

    bool fail(const QString& why) {
        if (error.isEmpty())
            error = QString("%1 (at position %2 of the filter)").arg(why).arg(pos + 1);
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
        *sql = parts.size() == 1 ? parts[0] : "(" + parts.join(" OR ") + ")";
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
        *sql = parts.size() == 1 ? parts[0] : "(" + parts.join(" AND ") + ")";
        return true;
    }

    bool parseFactor(QString* sql) {
        skipBlanks();
        if (atEnd()) return fail("A comparison is missing");
        if (peek() == '(') {
            ++pos;
            ++depth;
            QString inner;
            if (!parseOr(&inner)) return false;
            skipBlanks();
            if (peek() != ')') return fail("A closing parenthesis is missing");
            ++pos;
            --depth;
            *sql = inner;
            return true;
        }
        return parseComparison(sql);
    }

    bool parseComparison(QString* sql) {
        const int start = pos;
        while (!atEnd() && isNameChar(s.at(pos)))
            ++pos;
        if (pos == start) return fail("A field name is expected");
        const QString name = s.mid(start, pos - start).toUpper();
        const FieldDef* field = fields(name);
        if (!field) {
            pos = start;
            return fail(QString("The view has no field \"%1\"").arg(name));
        }
        skipBlanks();
        QString op;
        static const char* const ops[] = {"<=", ">=", "<>", "!=", "=", "<", ">"};
        for (const char* o : ops) {
            if (s.mid(pos, int(qstrlen(o))) == QLatin1String(o)) {
                op = QLatin1String(o);
                break;
            }
        }
        bool like = false;
        if (op.isEmpty()) {
            const int n = keywordAt(pos, "LIKE");
            if (!n) return fail(QString("An operator is expected after \"%1\"").arg(name));
            like = true;
            pos += n;
        } else {
            pos += int(op.size());
        }
        if (op == "!=") op = "<>";
        // Blanks between the operator and the value are not part of the value.
        while (!atEnd() && s.at(pos) == ' ')
            ++pos;
        QString value;
        bool quoted = false;
        if (peek() == '"') {
            quoted = true;
            ++pos;
            for (;;) {
                if (atEnd()) return fail("A closing double quote is missing");
                if (s.at(pos) == '"') {
                    if (peek(1) == '"') {
                        value += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                value += s.at(pos++);
            }
            skipBlanks();
            if (!atEnd() && peek() != ')' && !keywordAt(pos, "AND") && !keywordAt(pos, "OR"))
                return fail("AND, OR or the end of the filter is expected after a value");
        } else {
            const int vstart = pos;
            // Parentheses inside a bare value pair up ("%Acme (US)%"); an unpaired ")" ends it.
            int inner = 0;
            while (!atEnd()) {
                const QChar c = s.at(pos);
                if (c == '(') ++inner;
                if (c == ')' && inner-- == 0) break;
                if (c.isSpace()) {
                    int p = pos;
                    while (p < s.size() && s.at(p).isSpace())
                        ++p;
                    if (p < s.size() && (keywordAt(p, "AND") || keywordAt(p, "OR"))) break;
                }
                ++pos;
            }
            value = s.mid(vstart, pos - vstart);
        }
        const QString col = column(*field);
        if (like) {
            if (field->type != FieldType::Text)
                return fail(QString("LIKE needs a text field; \"%1\" is not one").arg(name));
            *sql = col + (postgres ? " ILIKE ?" : " LIKE ?");
            params << value.trimmed();
            return true;
        }
        QVariant bound;
        switch (field->type) {
        case FieldType::Text: {
            QString v = value;
            while (!v.isEmpty() && v.back().isSpace())
                v.chop(1);
            bound = v;
            break;
        }
        case FieldType::Integer:
        case FieldType::Bool:
        case FieldType::Decimal: {
            const QString t = value.trimmed();
            if (t.isEmpty() && !quoted) {
                // "ORDUNIQ = " with nothing after it selects no record.
                *sql = "1 = 0";
                return true;
            }
            bool ok = false;
            double d = t.toDouble(&ok);
            if (!ok && field->type == FieldType::Bool) {
                ok = t.compare("true", Qt::CaseInsensitive) == 0 ||
                     t.compare("false", Qt::CaseInsensitive) == 0;
                d = t.compare("true", Qt::CaseInsensitive) == 0 ? 1 : 0;
            }
            if (!ok)
                return fail(QString("\"%1\" is not a number for the field \"%2\"").arg(t, name));
            if (field->type == FieldType::Decimal)
                bound = d;
            else if (field->type == FieldType::Bool)
                bound = qlonglong(d != 0 ? 1 : 0);
            else if (d == qlonglong(d))
                bound = qlonglong(d);
            else
                bound = d;
            break;
        }
        case FieldType::Date: {
            bool ok = false;
            const QDate d = parseDateText(value, &ok);
            if (!ok)
                return fail(QString("\"%1\" is not a date for the field \"%2\"")
                                .arg(value.trimmed(), name));
            bound = dateToNumber(d);
            break;
        }
        }
        *sql = col + ' ' + op + " ?";
        params << bound;
        return true;
    }
};

bool isPlainName(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == '_')) return false;
    return true;
}

} // namespace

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

QString filterQuote(const QString& value) {
    QString v = value;
    v.replace('"', "\"\"");
    return '"' + v + '"';
}

QString filterTerm(const QString& field, const QString& op, const QVariant& value) {
    static const QStringList ops{"=", "!=", "<>", "<", "<=", ">", ">=", "LIKE"};
    const QString o = op.trimmed().toUpper();
    if (!isPlainName(field) || !ops.contains(o)) return QString();
    QString v;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        v = QString::number(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        v = QString::number(value.toDouble(), 'g', 15);
        break;
    case QMetaType::Bool:
        v = value.toBool() ? "1" : "0";
        break;
    case QMetaType::QDate:
        v = filterQuote(value.toDate().toString(Qt::ISODate));
        break;
    default:
        v = filterQuote(value.toString());
    }
    return field + ' ' + o + ' ' + v;
}

FilterBuilder& FilterBuilder::add(const QString& field, const QString& op, const QVariant& value) {
    m_terms << filterTerm(field, op, value);
    return *this;
}

FilterBuilder& FilterBuilder::addAnyOf(const QString& field, const QVariantList& values) {
    QStringList alts;
    for (const auto& v : values)
        alts << filterTerm(field, "=", v);
    if (!alts.isEmpty()) m_terms << "(" + alts.join(" OR ") + ")";
    return *this;
}

} // namespace erp
