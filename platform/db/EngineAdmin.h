#pragma once
#include "Connection.h"

#include <QString>
#include <QStringList>

// Administration of the two engines, as the company setup needs it. Database names must be
// identifiers ([A-Za-z_][A-Za-z0-9_]*, at most 63 characters); others are refused.
namespace adodb {

struct ServerLogin {
    QString host;
    int port = 5432;
    QString user;
    QString password;
    int connectTimeoutSeconds = 10;
};

bool isValidDatabaseName(const QString& name);

// What a Connection opens a database of the server with, under this login.
ConnectionParameters serverParameters(const ServerLogin& login, const QString& database);

// PostgreSQL. checkServer answers whether the server takes the login; *error gets the
// reason when not. The others throw Error.
bool checkServer(const ServerLogin& login, QString* error = nullptr);
// Names of the databases a login can connect to, sorted, optionally only those starting
// with prefix (case-insensitive).
QStringList listDatabases(const ServerLogin& login, const QString& prefix = {});
bool databaseExists(const ServerLogin& login, const QString& name);
void createDatabase(const ServerLogin& login, const QString& name);
// Makes the citext type available in the database (CREATE EXTENSION IF NOT EXISTS).
void createCitextExtension(const ServerLogin& login, const QString& database);
void dropDatabase(const ServerLogin& login, const QString& name);

// SQLite. A database called name lives in folder as name + sqliteExtension().
QString sqliteExtension(); // ".sqlite"
QString sqliteFilePath(const QString& folder, const QString& name);
// Creates the empty database file and returns its path; throws Error when the folder is
// missing or not writable, the name is not valid, or the file already exists.
QString createSqliteDatabase(const QString& folder, const QString& name);
// Names (without extension) of the SQLite databases in folder whose names match the
// wildcard pattern ("bv*"), case-insensitive, sorted.
QStringList listSqliteDatabases(const QString& folder, const QString& pattern = "*");

} // namespace adodb
