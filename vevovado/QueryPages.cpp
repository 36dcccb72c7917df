/*
 * Turns a finder's search into SQL and reads the result a page at a time, from the front or, once
 * its whole size is known, from the nearer end. FinderQuery lays out the page and count statements
 * from the same parts; QueryPages binds their values and turns records into cell texts through a
 * row builder. The size that count or firstRows leaves behind steers later fetch calls. The order
 * of values matters throughout: key values, then those of the conditions, then limit and offset.
 */
#include "QueryPages.h"

#include "General.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace vevovado {

namespace {

// Each condition gets its own parentheses, so an OR inside one cannot swallow its neighbours: "a =
// 1 OR b = 2" and "c = 3" give WHERE (a = 1 OR b = 2) AND (c = 3).
QString whereClause(const QStringList& where) {
    if (where.isEmpty()) return QString();
    return QStringLiteral(" WHERE (") + where.join(QStringLiteral(") AND (")) + QLatin1Char(')');
}

// The tables and conditions, read from the keys when the query has them: a cross join keeps
// the keys the outer loop, whatever indexes the other conditions have.
QString rowsOf(const FinderQuery& q, const QString& tables, bool page) {
    QStringList where = q.where;
    if (page)
        for (auto form = q.pageForms.cbegin(); form != q.pageForms.cend(); ++form)
            where[form.key()] = form.value();
    // This choice has to agree with FinderQuery::values, which drops the key values under
    // keysCountOnly; otherwise the place holders and the values would no longer pair up.
    if (q.keys.isEmpty() || (page && q.keysCountOnly)) return tables + whereClause(where);
    return QStringLiteral("(") + q.keys + QStringLiteral(") AS found CROSS JOIN ") + tables +
           whereClause(QStringList{q.keyColumn + QStringLiteral(" = found.k")} + where);
}

} // namespace

QString FinderQuery::statement(bool reversed) const {
    QStringList sortKeys;
    // Comparing with reversed flips each key's direction: DESC, ASC turns into ASC, DESC.
    for (const Key& k : order)
        sortKeys.append(k.column + (k.descending != reversed ? QStringLiteral(" DESC")
                                                             : QStringLiteral(" ASC")));
    QString sql =
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + rowsOf(*this, from, true);
    if (!sortKeys.isEmpty()) sql += QStringLiteral(" ORDER BY ") + sortKeys.join(QLatin1Char(','));
    return sql + QStringLiteral(" LIMIT ? OFFSET ?");
}

QString FinderQuery::countStatement(bool bounded) const {
    const QString rows = rowsOf(*this, countFrom.isEmpty() ? from : countFrom, false);
    if (!bounded) return QStringLiteral("SELECT COUNT(*) FROM ") + rows;
    // The limit sits inside the subquery, where it stops the reading of rows; outside, it would
    // act on the single count row.
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ") + rows +
           QStringLiteral(" LIMIT ?) AS counted");
}

QueryPages::QueryPages(adodb::Connection& connection, FinderQuery query, PageRows rows,
                       QString fillProcedure)
    : m_connection(connection), m_query(std::move(query)), m_rows(std::move(rows)),
      m_fillProcedure(std::move(fillProcedure)) {}

QueryPages::QueryPages(adodb::Connection& connection, FinderQuery query, RowBuilder build,
                       QString fillProcedure)
    : QueryPages(connection, std::move(query), PageRows([build] { return build; }),
                 std::move(fillProcedure)) {}

qint64 QueryPages::count(qint64 limit) {
    QVariantList params = m_query.countValues();
    if (limit >= 0) params << limit;
    adodb::Recordset rs = m_connection.query(m_query.countStatement(limit >= 0), params);
    m_count = rs.eof() ? 0 : rs.field(0).toLongLong();
    // With a limit of 1000, a count of 1000 may have been cut short and is not exact, while 999 is
    // the true size.
    m_exact = limit < 0 || m_count < limit;
    return m_count;
}

bool QueryPages::fill(const std::function<void()>& body) {
    return reporter().runInGeneralBox(m_fillProcedure, body);
}

QList<QStringList> QueryPages::fetch(qint64 first, int rows) {
    QList<QStringList> page;
    if (m_count < 0) count(-1);
    first = std::max<qint64>(first, 1);
    // Past a partial count the page is read forward: the result's end is not known.
    const qint64 last = m_exact ? std::min(first + rows - 1, m_count) : first + rows - 1;
    if (rows <= 0 || first > last) return page;
    // For 95 records, fetch(81, 20) has last = 95; 80 records lie before the page and 0 after it,
    // so the reversed statement runs with LIMIT 15 OFFSET 0. Its records are then walked
    // backwards, which puts the page in its normal order again.
    const bool fromEnd = m_exact && first - 1 > m_count - last;
    QVariantList params = m_query.values();
    params << (last - first + 1) << (fromEnd ? m_count - last : first - 1);
    fill([&] {
        // Made inside fill, so a failure to make the builder is reported like a failed read.
        const RowBuilder build = m_rows();
        adodb::Recordset rs = m_connection.query(m_query.statement(fromEnd), params);
        if (fromEnd && !rs.eof()) rs.moveLast();
        for (; fromEnd ? !rs.bof() : !rs.eof(); fromEnd ? rs.movePrevious() : rs.moveNext()) {
            QStringList cells = build(rs);
            if (!cells.isEmpty()) page.append(std::move(cells));
        }
    });
    return page;
}

QList<QStringList> QueryPages::firstRows(int rows) {
    QList<QStringList> page;
    qint64 read = 0;
    bool ended = false;
    RowBuilder build; // made at the page's first record
    // Records the builder leaves out are read past: fewer rows than asked mean the result's end.
    while (!ended && page.size() < rows) {
        // Asked for 50 rows, a first batch of 50 records of which 3 are left out gives 47 rows;
        // the next turn reads 3 more from offset 50.
        const int wanted = rows - int(page.size());
        QVariantList params = m_query.values();
        params << wanted << read;
        // A statement the database refuses fails the search, as a refused count does.
        adodb::Recordset rs = m_connection.query(m_query.statement(false), params);
        int batch = 0;
        const bool filled = fill([&] {
            if (!build && !rs.eof()) build = m_rows();
            for (; !rs.eof(); rs.moveNext(), ++batch) {
                QStringList cells = build(rs);
                if (!cells.isEmpty()) page.append(std::move(cells));
            }
        });
        // A failed batch was not read through, so neither the offset nor the end may be taken from
        // it.
        if (!filled) return page;
        read += batch;
        ended = batch < wanted;
    }
    // The size counts records, including those the builder left out, as the count statement does.
    // A page that fills up exactly leaves the size as it was.
    if (ended) {
        m_count = read;
        m_exact = true;
    }
    return page;
}

} // namespace vevovado
