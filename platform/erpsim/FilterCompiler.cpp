#include "FilterCompiler.h"

#include "Values.h"

#include <QDate>

namespace erp::sim {
namespace {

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
    QVariantList params;
    QString error;

    bool fail(const QString& why) { return fail(why, pos); }
    bool fail(const QString& why, int at) {
        if (error.isEmpty())
            error = QString("%1 (at position %2 of the filter)").arg(why).arg(at + 1);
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
            QString inner;
            if (!parseOr(&inner)) return false;
            skipBlanks();
            if (peek() != ')') return fail("A closing parenthesis is missing");
            ++pos;
            *sql = inner;
            return true;
        }
        return parseComparison(sql);
    }

    bool parseComparison(QString* sql) {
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
        // Blanks between the operator and the value are not part of the value.
        while (!atEnd() && s.at(pos) == ' ')
            ++pos;
        return peek() == '"' ? readQuotedValue(c) : readBareValue(c);
    }

    bool readQuotedValue(Comparison* c) {
        c->quoted = true;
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
                int p = pos;
                while (p < s.size() && s.at(p).isSpace())
                    ++p;
                if (p < s.size() && (keywordAt(p, "AND") || keywordAt(p, "OR"))) break;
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
        if (!field) return fail(QString("The view has no field \"%1\"").arg(c.name), c.namePos);
        const QString col = column(*field);
        if (c.like) {
            if (field->type != FieldType::Text)
                return fail(QString("LIKE needs a text field; \"%1\" is not one").arg(c.name));
            *sql = col + (postgres ? " ILIKE ?" : " LIKE ?");
            params << c.value.trimmed();
            return true;
        }
        QVariant bound;
        switch (field->type) {
        case FieldType::Text: {
            QString v = c.value;
            while (!v.isEmpty() && v.back().isSpace())
                v.chop(1);
            bound = v;
            break;
        }
        case FieldType::Integer:
        case FieldType::Bool:
        case FieldType::Decimal: {
            const QString t = c.value.trimmed();
            if (t.isEmpty() && !c.quoted) {
                // "ORDUNIQ = " with nothing after it selects no record.
                *sql = "1 = 0";
                return true;
            }
            if (!bindNumber(*field, t, &bound))
                return fail(QString("\"%1\" is not a number for the field \"%2\"").arg(t, c.name));
            break;
        }
        case FieldType::Date: {
            bool ok = false;
            const QDate d = parseDateText(c.value, &ok);
            if (!ok)
                return fail(QString("\"%1\" is not a date for the field \"%2\"")
                                .arg(c.value.trimmed(), c.name));
            bound = dateToNumber(d);
            break;
        }
        }
        *sql = col + ' ' + c.op + " ?";
        params << bound;
        return true;
    }

    static bool bindNumber(const FieldDef& field, const QString& t, QVariant* bound) {
        bool ok = false;
        double d = t.toDouble(&ok);
        if (!ok && field.type == FieldType::Bool) {
            ok = t.compare("true", Qt::CaseInsensitive) == 0 ||
                 t.compare("false", Qt::CaseInsensitive) == 0;
            d = t.compare("true", Qt::CaseInsensitive) == 0 ? 1 : 0;
        }
        if (!ok) return false;
        if (field.type == FieldType::Decimal)
            *bound = d;
        else if (field.type == FieldType::Bool)
            *bound = qlonglong(d != 0 ? 1 : 0);
        else if (d == qlonglong(d))
            *bound = qlonglong(d);
        else
            *bound = d;
        return true;
    }
};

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

} // namespace erp::sim
