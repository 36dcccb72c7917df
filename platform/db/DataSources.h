#pragma once
#include "Connection.h"
#include "Types.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Named data sources, machine-wide, as the system's data sources were: each names an engine,
// a server and a database (or a file). Passwords are never stored; the caller gives them.
namespace adodb {

struct DataSource {
    QString name;
    Engine engine = eDBNone;
    QString server;   // PostgreSQL host
    int port = 0;     // PostgreSQL port, 0 for the default
    QString database; // PostgreSQL database name, or the SQLite file
    QString description;
};

// The data source of that name for the database these parameters open (no login kept).
DataSource dataSourceFor(const QString& name, const ConnectionParameters& parameters);

// Whether two data sources lead to one database: the same engine and SQLite file, or the same
// server, port (0 the default) and database name (server names and database names without regard
// to case, as the server's own look-ups of them).
bool sameDatabase(const DataSource& a, const DataSource& b);
// The database a data source leads to, as a person reads it: the SQLite file, or
// "<database> on <server>:<port>".
QString describeDatabase(const DataSource& source);

// The file that holds them: datasources.ini in settings::machineDir().
QString dataSourcesFile();

// The driver name shown for an engine ("PostgreSQL", "SQLite"), and back (case-insensitive;
// eDBNone when unknown).
QString driverName(Engine engine);
Engine engineFromDriver(const QString& driver);

// Names match without regard to case. Adding a name that exists replaces that entry.
// Throws Error (adErrInvalidArgument) for an empty name or an engine of eDBNone.
void addDataSource(const DataSource& source);
bool removeDataSource(const QString& name);
std::optional<DataSource> findDataSource(const QString& name);
QList<DataSource> listDataSources();

// Connection texts: "KEY=value;KEY={value; with ; or =}". Keys are returned upper-case,
// in order. Throws Error (adErrInvalidArgument) for a malformed text (no "=", an empty key,
// an unclosed brace, text after a closing brace).
using ConnectionTextPairs = QList<QPair<QString, QString>>;
ConnectionTextPairs parseConnectionText(const QString& text);
// Values holding ; = { } or blanks at their ends are braced (a } inside doubled), never
// spliced bare.
QString buildConnectionText(const ConnectionTextPairs& pairs);
// "DSN=name;UID=user;PWD=password".
QString dataSourceConnectionText(const QString& dataSource, const QString& user,
                                 const QString& password);

} // namespace adodb
