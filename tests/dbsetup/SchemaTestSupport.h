#pragma once
#include "tests/common/TestDatabase.h"
#include "platform/db/Connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << "{\n";
    for (const QString& s : list)
        *os << "  " << s.toStdString() << "\n";
    *os << "}";
}

namespace schematest {

adodb::Engine adodbEngine(bvtest::Engine engine);
adodb::ConnectionParameters parametersOf(const bvtest::TestDatabase& db);

// One column as the database's catalog describes it, in the spelling of SchemaExpectation.h.
QString describeColumn(const QString& name, const QString& type, bool notNull, bool identity,
                       const QString& defaultValue);

// Catalog reads through a plain Qt connection.
QStringList actualTables(QSqlDatabase db, adodb::Engine engine); // lower case
QStringList actualColumns(QSqlDatabase db, adodb::Engine engine, const QString& table);
QStringList actualPrimaryKey(QSqlDatabase db, adodb::Engine engine, const QString& table);
// "name: columns" of the unique constraints (server) or unique indexes (embedded), lower case.
QStringList actualUniques(QSqlDatabase db, adodb::Engine engine, const QString& table);
// "name: FOREIGN KEY (...) REFERENCES t(...)" of every foreign key, lower case, sorted.
QStringList actualForeignKeys(QSqlDatabase db, adodb::Engine engine);

// Opens a fresh connection on the test database; on SQLite its file is made first.
void openConnection(adodb::Connection& connection, const bvtest::TestDatabase& db);

// Rows of a query, each as its values joined by "|" (Null as "<null>").
QStringList rows(QSqlDatabase db, const QString& sql);

} // namespace schematest
