/*
 * Builds the text-index side of a quote search on SQLite: the match text from a LIKE pattern, the
 * statement that yields the matching keys, and a capped test of how many there are. An empty text
 * from either of the first two means the index cannot serve the search.
 */
#include "TextIndex.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>
#include <QStringList>

namespace vevovado {

QString trigramQuery(const QString& pattern) {
    // Pattern %ab_cdef% splits into ab and cdef; ab is too short, which leaves "cdef" as the
    // query.
    static const QRegularExpression wildcards(QStringLiteral("[%_]"));
    QStringList runs;
    for (const QString& run : pattern.split(wildcards, Qt::SkipEmptyParts)) {
        // The index counts characters, not UTF-16 units.
        if (run.toUcs4().size() < 3) continue;
        QString quoted = run;
        // Doubling keeps an inner quote from ending the FTS5 string.
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        runs << QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return runs.join(QStringLiteral(" AND "));
}

QString quoteTextKeys(adodb::Connection& connection, const QString& column) {
    // Quote.CustName gives TX_Quote_CustName.
    const QString index = QStringLiteral("TX_Quote_") + column.section(QLatin1Char('.'), -1);
    adodb::Recordset rs = connection.query(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
        {index});
    if (rs.eof() || rs.field(0).toInt() == 0) return QString();
    return QStringLiteral("SELECT rowid AS k FROM %1 WHERE %1 MATCH ?").arg(index);
}

bool fewerKeys(adodb::Connection& connection, const QString& keys, const QVariantList& values,
               int bound) {
    adodb::Recordset rs = connection.query(QStringLiteral("SELECT count(*) FROM (") + keys +
                                               QStringLiteral(" LIMIT ?)"),
                                           QVariantList(values) << bound);
    // With bound 100, a hundred or more keys count as 100, so the answer is false.
    return !rs.eof() && rs.field(0).toInt() < bound;
}

} // namespace vevovado
