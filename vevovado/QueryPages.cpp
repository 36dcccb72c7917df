#include "QueryPages.h"

#include "General.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace vevovado {

namespace {

QString whereClause(const QStringList& where) {
    if (where.isEmpty()) return QString();
    return QStringLiteral(" WHERE (") + where.join(QStringLiteral(") AND (")) + QLatin1Char(')');
}

} // namespace

QString FinderQuery::statement(bool reversed) const {
    QStringList keys;
    for (const Key& k : order)
        keys.append(k.column +
                    (k.descending != reversed ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    QString sql =
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from + whereClause(where);
    if (!keys.isEmpty()) sql += QStringLiteral(" ORDER BY ") + keys.join(QLatin1Char(','));
    return sql + QStringLiteral(" LIMIT ? OFFSET ?");
}

QString FinderQuery::countStatement() const {
    return QStringLiteral("SELECT COUNT(*) FROM ") + from + whereClause(where);
}

QueryPages::QueryPages(adodb::Connection& connection, FinderQuery query, RowBuilder build,
                       QString fillProcedure)
    : m_connection(connection), m_query(std::move(query)), m_build(std::move(build)),
      m_fillProcedure(std::move(fillProcedure)) {}

qint64 QueryPages::count() {
    adodb::Recordset rs = m_connection.query(m_query.countStatement(), m_query.params);
    m_count = rs.eof() ? 0 : rs.field(0).toLongLong();
    return m_count;
}

QList<QStringList> QueryPages::fetch(qint64 first, int rows) {
    QList<QStringList> page;
    if (m_count < 0) count();
    first = std::max<qint64>(first, 1);
    const qint64 last = std::min(first + rows - 1, m_count);
    if (rows <= 0 || first > last) return page;
    const bool fromEnd = first - 1 > m_count - last;
    QVariantList params = m_query.params;
    params << (last - first + 1) << (fromEnd ? m_count - last : first - 1);
    reporter().run(m_fillProcedure, [&] {
        adodb::Recordset rs = m_connection.query(m_query.statement(fromEnd), params);
        if (fromEnd && !rs.eof()) rs.moveLast();
        for (; fromEnd ? !rs.bof() : !rs.eof(); fromEnd ? rs.movePrevious() : rs.moveNext()) {
            QStringList cells = m_build(rs);
            if (!cells.isEmpty()) page.append(std::move(cells));
        }
    });
    return page;
}

} // namespace vevovado
