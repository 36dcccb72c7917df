/*
 * Builds filter text in which values stay data. filterTerm checks the field name and operator,
 * renders the value by its type and joins the three with single spaces. FilterBuilder gets its
 * terms from there, so both checks cover whatever it adds, and a refused term throws before the
 * list is touched.
 */
#include "Filter.h"

#include "Error.h"

#include <QDate>

namespace erp {
namespace {

// The name goes into the filter unquoted, so quotes, spaces and brackets have to be turned away
// here.
bool isPlainName(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == '_')) return false;
    return true;
}

} // namespace

QString filterQuote(const QString& value) {
    QString quoted;
    quoted.reserve(value.size() + 2);
    quoted += u'"';
    if (value.contains(u'"'))
        quoted += QString(value).replace(u'"', QStringLiteral("\"\""));
    else
        quoted += value;
    quoted += u'"';
    return quoted;
}

QString filterTerm(const QString& field, const QString& op, const QVariant& value) {
    static const QStringList ops{"=", "!=", "<>", "<", "<=", ">", ">=", "LIKE"};
    // Callers pass the operators as they stand; others are made so first.
    const bool asItStands = ops.contains(op);
    // An operator given as " like " becomes LIKE in the term, while a refusal quotes it as it was
    // passed.
    const QString o = asItStands ? op : op.trimmed().toUpper();
    if (!isPlainName(field))
        throw Error(errTypeMismatch,
                    QString("\"%1\" is not a field name for a filter.").arg(field));
    if (!asItStands && !ops.contains(o))
        throw Error(errTypeMismatch, QString("\"%1\" is not an operator of a filter.").arg(op));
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
    // An invalid variant ends here too and is compared as empty quoted text.
    default:
        v = filterQuote(value.toString());
    }
    QString term;
    term.reserve(field.size() + o.size() + v.size() + 2);
    term += field;
    term += u' ';
    term += o;
    term += u' ';
    term += v;
    return term;
}

FilterBuilder& FilterBuilder::add(const QString& field, const QString& op, const QVariant& value) {
    m_terms << filterTerm(field, op, value);
    return *this;
}

FilterBuilder& FilterBuilder::addAnyOf(const QString& field, const QVariantList& values) {
    if (values.isEmpty()) {
        // No alternative: a term no record meets, of the field's own name so it is checked.
        m_terms << "(" + filterTerm(field, "=", 0) + " AND " + filterTerm(field, "<>", 0) + ")";
        return *this;
    }
    QStringList alts;
    for (const auto& v : values)
        alts << filterTerm(field, "=", v);
    // The parentheses keep the group whole among the other terms: AND binds first, so A = 1 AND B
    // = 1 OR B = 7 would select records with B = 7 whatever their A.
    m_terms << "(" + alts.join(" OR ") + ")";
    return *this;
}

} // namespace erp
