#pragma once
#include "Catalogue.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace erp {

// A browse filter of the ERP's syntax turned into an SQL condition with bound values:
//   field op value, op one of = != <> < <= > >= LIKE (with % and _ in the pattern),
//   value "quoted" (a double quote inside written twice), or bare (a number, a code, a
//   pattern; a bare value runs to the next AND or OR, or to a closing parenthesis),
//   terms joined by AND and OR (AND binds first) with parentheses.
// Field names ignore letter case. An empty filter selects every record.
struct CompiledFilter {
    QString sql;         // empty when the filter selects every record
    QVariantList params; // in the order of the ? placeholders
};

// Finds a field by its upper-case name; null when the view has none.
using FieldResolver = std::function<const FieldDef*(const QString&)>;
// How a field's column is written in SQL.
using ColumnWriter = std::function<QString(const FieldDef&)>;

// Compiles a filter. On a malformed filter returns false with *error describing it; nothing
// of the filter ever reaches SQL but bound values. postgres: LIKE is written ILIKE, so that
// LIKE ignores letter case on both engines.
bool compileFilter(const QString& text, const FieldResolver& fields, const ColumnWriter& column,
                   bool postgres, CompiledFilter* out, QString* error);

// A text value quoted for a filter: "A ""B""" for A "B".
QString filterQuote(const QString& value);

// One comparison of a filter with its value written safely: texts quoted, numbers bare,
// dates quoted as yyyy-MM-dd, truth values 1 or 0. The field name must be a plain name and the
// operator one of the filter's operators (else the term is refused with an empty text).
QString filterTerm(const QString& field, const QString& op, const QVariant& value);

// Builds a filter text from values, terms joined by AND:
//   FilterBuilder().add("IDCUST", "=", id).add("OPTFIELD", "=", "CIGLEVEL").text()
class FilterBuilder {
public:
    FilterBuilder& add(const QString& field, const QString& op, const QVariant& value);
    FilterBuilder& equals(const QString& field, const QVariant& value) {
        return add(field, "=", value);
    }
    // A parenthesised group of alternatives: (BTCHSTTS = 1 OR BTCHSTTS = 7).
    FilterBuilder& addAnyOf(const QString& field, const QVariantList& values);
    QString text() const { return m_terms.join(" AND "); }

private:
    QStringList m_terms;
};

} // namespace erp
