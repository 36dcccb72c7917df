#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace erp {

// Browse filters of the ERP's language, built from values so that a typed code can never change
// the filter:
//   field op value, op one of = != <> < <= > >= LIKE (with % and _ in the pattern),
//   value "quoted" (a double quote inside written twice) or bare (a number),
//   terms joined by AND and OR (AND binds first) with parentheses.

// A text value quoted for a filter: "A ""B""" for A "B".
QString filterQuote(const QString& value);

// One comparison of a filter with its value written safely: texts quoted, numbers bare,
// dates quoted as yyyy-MM-dd, truth values 1 or 0. The field name must be a plain name and the
// operator one of the filter's operators, else erp::Error (errTypeMismatch) is thrown: a refused
// term never widens a filter.
QString filterTerm(const QString& field, const QString& op, const QVariant& value);

// Builds a filter text from values, terms joined by AND; a refused term throws as filterTerm:
//   FilterBuilder().add("IDCUST", "=", id).add("OPTFIELD", "=", "CIGLEVEL").text()
class FilterBuilder {
public:
    FilterBuilder& add(const QString& field, const QString& op, const QVariant& value);
    FilterBuilder& equals(const QString& field, const QVariant& value) {
        return add(field, "=", value);
    }
    // A parenthesised group of alternatives: (BTCHSTTS = 1 OR BTCHSTTS = 7); no alternative
    // selects no record.
    FilterBuilder& addAnyOf(const QString& field, const QVariantList& values);
    QString text() const { return m_terms.join(" AND "); }

private:
    QStringList m_terms;
};

} // namespace erp
