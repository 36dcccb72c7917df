#pragma once
// The rows of one item in one of its tables (IUnits, ITaxes, IPricing), held in memory: grid row
// n shows record n, always, because the grid reads and writes its cells through this set. New
// and changed rows reach the table when the item is saved, in the save's transaction; a stored
// row that is deleted leaves the table at once.
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace itemwindow {

class ItemRows {
public:
    ItemRows(QString table, QString key, QString orderBy);

    // The item's stored rows (item 0 or -1: none, but the columns are known).
    void load(int itemId);
    void release();
    bool isLoaded() const { return m_rows.isOpen(); }
    int count() const;

    // Record n (1-based) for the export and the pricing look-ups; positioned on row 1.
    adodb::Recordset& records() { return m_rows; }

    QVariant value(int row, const QString& column);
    QString text(int row, const QString& column); // trimmed, Null as ""
    void setValue(int row, const QString& column, const QVariant& value);
    // Appends a row with these values; its number.
    int append(const QList<std::pair<QString, QVariant>>& values);
    // Removes a row: a stored one from the table at once.
    void remove(int row);
    bool isStored(int row);
    // The first row (other than skip) whose columns hold these values (trimmed, case as the
    // engine compares codes); 0 when none.
    int find(const QList<std::pair<QString, QString>>& values, int skip);

    // Writes every row (new ones inserted, stored ones updated) for the item inside the caller's
    // transaction; the keys given to new rows are kept only once accepted() follows the commit.
    // A new row for which skip holds is left out.
    void save(int itemId, const std::function<bool(int row)>& skip = {});
    void accepted();
    void rejected();

private:
    void moveTo(int row);

    QString m_table;
    QString m_key;
    QString m_orderBy;
    adodb::Recordset m_rows;
    QList<std::pair<int, int>> m_newKeys; // row, key written but not committed yet
    int m_itemId = 0;
};

} // namespace itemwindow
