/*
 * Pages rows held in memory, cutting off positions outside them: first 0 with 3 rows gives records
 * 1 and 2.
 */
#include "PageSource.h"

namespace finder {

QList<QStringList> ListSource::fetch(qint64 first, int rows) {
    QList<QStringList> page;
    for (qint64 i = std::max<qint64>(first, 1); i < first + rows && i <= m_rows.size(); ++i)
        page.append(m_rows[i - 1]);
    return page;
}

} // namespace finder
