#pragma once
#include "common/finder/PageSource.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace adodb {
class Connection;
class Recordset;
} // namespace adodb

// A finder search as one parameterised statement, read a page at a time: the count, then
// LIMIT/OFFSET pages. A page in the second half of a result counted whole is read from its end in
// the reversed order, so the last page costs what the first does.
namespace vevovado {

struct FinderQuery {
    struct Key {
        QString column;
        bool descending = false;
    };
    QString columns; // the select list
    QString from;    // tables and joins
    // What the count reads, when the joins of from that only add columns can be left out of it.
    QString countFrom;
    QStringList where;   // conditions, joined by AND
    QVariantList params; // in the order of the place holders of where
    // The order; its keys together identify a row, so the reversed order is the exact mirror.
    QList<Key> order;
    // When set, a statement of the keys (its one column k) of the only records the conditions
    // can match, as a text index names them, with its values: the records are read by key, the
    // keys first, instead of the whole table. keyColumn is what the keys are values of.
    QString keys;
    QVariantList keyParams;
    QString keyColumn;
    // The keys serve the count alone: the page reads the table in the order.
    bool keysCountOnly = false;
    // The page statement's form of a condition where it differs from the count's (with the same
    // place holders), by the condition's place in where.
    QHash<qsizetype, QString> pageForms;

    void add(const QString& condition, const QVariantList& values = {}) {
        where.append(condition);
        params.append(values);
    }
    // The page's form of the condition added last.
    void addPageForm(const QString& condition) { pageForms.insert(where.size() - 1, condition); }
    QString statement(bool reversed) const;
    // The count of the rows, or of at most a bound number of them (one more place holder).
    QString countStatement(bool bounded = false) const;
    // The values of the place holders of the page statement and of the count (the page's and
    // the bound after them).
    QVariantList values() const { return keysCountOnly ? params : keyParams + params; }
    QVariantList countValues() const { return keyParams + params; }
};

// Builds a row's cell texts from the current record; an empty list leaves the record out.
using RowBuilder = std::function<QStringList(adodb::Recordset&)>;
// Makes the builder of one page: what it holds (the ERP views of a look-up) lives for the page.
using PageRows = std::function<RowBuilder()>;

class QueryPages : public finder::PageSource {
public:
    // Fill failures are reported in the general box with the fill procedure's name and end
    // the page there.
    QueryPages(adodb::Connection& connection, FinderQuery query, PageRows rows,
               QString fillProcedure);
    QueryPages(adodb::Connection& connection, FinderQuery query, RowBuilder build,
               QString fillProcedure);

    // Throws the database's error: the search reports it.
    qint64 count(qint64 limit) override;
    QList<QStringList> fetch(qint64 first, int rows) override;
    QList<QStringList> firstRows(int rows) override;

private:
    // Runs a page fill; a failure of the database or of the ERP is shown in the general box
    // under the fill's name, and the rows read before it stay. False when it failed.
    bool fill(const std::function<void()>& body);

    adodb::Connection& m_connection;
    FinderQuery m_query;
    PageRows m_rows;
    QString m_fillProcedure;
    qint64 m_count = -1;
    bool m_exact = false;
};

} // namespace vevovado
