#pragma once
#include "Context.h"

#include "platform/db/Types.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The company settings row (table Defaults): its columns described once, and a copy of the
// row that the defaults window edits and writes back.
namespace configure {

struct DefaultsColumn {
    const char* name;
    adodb::DataType type; // SmallInt for the tinyint flags and codes
    int width;            // texts: the column's width; 0 otherwise
};

// Every column but the key, in the order of the creation script.
const QList<DefaultsColumn>& defaultsColumns();
// The column of that name (letter case ignored); null when the table has none.
const DefaultsColumn* defaultsColumn(const QString& name);

// A copy of the company's row. Reading it locks nothing; save() writes only the columns whose
// value differs from what was read, in one short transaction.
class DefaultsRow {
public:
    // Reads the row of the company (sprQuoteDefaults on engine 1). False when the company has
    // no row. Database failures throw adodb::Error.
    bool load(const Context& context, const QString& companyId);

    bool isLoaded() const { return m_defaultId != 0; }
    int defaultId() const { return m_defaultId; }

    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const { return value(column).isNull(); }
    // The value as text, trimmed ("" for Null), and as a whole number (0 for Null).
    QString text(const QString& column) const;
    int number(const QString& column) const;

    // Sets a column of the copy; unknown columns are a programming fault.
    void setValue(const QString& column, const QVariant& value);

    // Columns whose value differs from the stored one.
    QStringList changedColumns() const;
    bool isChanged() const { return !changedColumns().isEmpty(); }
    // The value the column held when the row was read (or last saved).
    QVariant storedValue(const QString& column) const { return m_stored.value(key(column)); }

    // Writes the changed columns in one transaction; afterwards they count as stored. Nothing
    // runs when nothing changed. Database failures throw adodb::Error, and the copy keeps its
    // changes.
    void save(const Context& context);

private:
    static QString key(const QString& column) { return column.toLower(); }

    int m_defaultId = 0;
    QHash<QString, QVariant> m_stored;
    QHash<QString, QVariant> m_values;
};

} // namespace configure
