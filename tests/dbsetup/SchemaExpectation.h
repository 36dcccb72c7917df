#pragma once
#include "platform/db/Types.h"

#include <QList>
#include <QString>
#include <QStringList>

// The quote database as it must come out of the creation: every table with its columns,
// keys, unique indexes and foreign keys, for one engine, written out from the table
// descriptions (not from the creation statements).
namespace schematest {

struct Column {
    QString name;
    QString type; // the engine's spelling: "citext30", "numeric(19,4)", "VARCHAR(30)", ...
    bool notNull = false;
    bool identity = false;
    QString defaultValue; // empty for none
    int width = 0;        // texts: the most characters it takes
    int maxValue = 0;     // small whole numbers checked by range on the server engine
};

struct Table {
    QString name;
    QList<Column> columns;
    QStringList primaryKey;
    QStringList uniqueColumns; // one unique constraint or index per column named here
    QStringList uniqueNames;
};

struct ForeignKey {
    QString name;
    QString table;
    QStringList columns;
    QString refTable;
    QStringList refColumns;
};

QList<Table> expectedTables(adodb::Engine engine);
QList<ForeignKey> expectedForeignKeys(adodb::Engine engine);
const Table* findTable(const QList<Table>& tables, const QString& name);

} // namespace schematest
