#pragma once
#include "Catalogue.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace erp::sim {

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
// of the filter ever reaches SQL but bound values. Parentheses nest at most 200 deep. postgres:
// LIKE is written so that it matches as SQLite's does (ASCII letters without case).
bool compileFilter(const QString& text, const FieldResolver& fields, const ColumnWriter& column,
                   bool postgres, CompiledFilter* out, QString* error);

// The start of a filter (or of a piece of one) as error messages quote it: at most 200
// characters.
QString filterExcerpt(const QString& text);

} // namespace erp::sim
