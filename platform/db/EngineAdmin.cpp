/*
 * Creates, lists, checks and drops databases on a PostgreSQL server, and creates and lists SQLite
 * database files in a folder. Each server operation opens its own short-lived connection from the
 * login it is given, so no connection is shared between calls. Operations that take a database
 * name check it before connecting or touching the disk. Apart from the server check, which turns
 * an Error into a false result, failures reach the caller as exceptions.
 */
#include "EngineAdmin.h"

#include "Connection.h"
#include "ConnectionState.h"
#include "platform/settings/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

namespace adodb {
namespace {
const QString kSource = QStringLiteral("adodb.EngineAdmin");

// Called first wherever a name is about to become part of an SQL statement or a file path. CREATE
// DATABASE and DROP DATABASE take no bound parameters, so the name has to go into the statement
// text itself.
void requireName(const QString& name) {
    if (!isValidDatabaseName(name))
        detail::throwError(adErrInvalidArgument,
                           QString("[Bravanto] \"%1\" is not a valid database name: use letters, "
                                   "digits and \"_\", not starting with a digit.")
                               .arg(name),
                           kSource);
}

void openServer(Connection& connection, const ServerLogin& login, const QString& database) {
    connection.open(serverParameters(login, database));
}
} // namespace

ConnectionParameters serverParameters(const ServerLogin& login, const QString& database) {
    ConnectionParameters p;
    p.engine = eDBSQLServer;
    p.host = login.host;
    p.port = login.port;
    p.database = database;
    p.user = login.user;
    p.password = login.password;
    p.connectTimeoutSeconds = login.connectTimeoutSeconds;
    return p;
}

bool isValidDatabaseName(const QString& name) {
    // A name of 63 characters passes and one of 64 does not. SQLite databases are held to the same
    // rule.
    return name.size() <= 63 && detail::isIdentifier(name);
}

bool checkServer(const ServerLogin& login, QString* error) {
    Connection connection;
    try {
        // Connects to the "postgres" database, which a PostgreSQL server normally has, so the
        // check does not depend on an application database existing.
        openServer(connection, login, "postgres");
        connection.execute("SELECT 1");
        return true;
    } catch (const Error& e) {
        // The error pointer may be null when only the answer matters. It is written only on
        // failure, so after a success it still holds what the caller put there.
        if (error) *error = e.description();
        return false;
    }
}

QStringList listDatabases(const ServerLogin& login, const QString& prefix) {
    Connection connection;
    openServer(connection, login, "postgres");
    QStringList out;
    // Leaves out templates, databases that accept no connections and those this login may not
    // connect to, so the names returned are ones the caller can try to open.
    Recordset rows =
        connection.query("SELECT datname FROM pg_database WHERE datallowconn AND NOT datistemplate "
                         "AND has_database_privilege(datname, 'CONNECT') ORDER BY datname");
    for (; !rows.eof(); rows.moveNext()) {
        const QString name = rows.field(0).toString();
        // The prefix is matched without regard to case, and an empty one lets every name through.
        if (name.startsWith(prefix, Qt::CaseInsensitive)) out << name;
    }
    return out;
}

bool databaseExists(const ServerLogin& login, const QString& name) {
    requireName(name);
    Connection connection;
    openServer(connection, login, "postgres");
    // The name is compared exactly, case included, which agrees with the quoted name used when a
    // database is created.
    return !connection.query("SELECT 1 FROM pg_database WHERE datname = ?", {name}).eof();
}

void createDatabase(const ServerLogin& login, const QString& name) {
    requireName(name);
    Connection connection;
    openServer(connection, login, "postgres");
    // Quoted, so the database keeps the exact name callers connect with.
    connection.execute("CREATE DATABASE " + detail::quoteIdentifier(name));
}

void createCitextExtension(const ServerLogin& login, const QString& database) {
    requireName(database);
    Connection connection;
    // An extension belongs to a single database, so this connects to the target itself instead of
    // "postgres". IF NOT EXISTS makes a repeated call change nothing.
    openServer(connection, login, database);
    connection.execute("CREATE EXTENSION IF NOT EXISTS citext");
}

void dropDatabase(const ServerLogin& login, const QString& name) {
    requireName(name);
    Connection connection;
    openServer(connection, login, "postgres");
    // Runs from "postgres" because PostgreSQL does not drop the database a session is connected
    // to. FORCE ends the other sessions still using it, and a database that does not exist is not
    // an error.
    connection.execute("DROP DATABASE IF EXISTS " + detail::quoteIdentifier(name) +
                       " WITH (FORCE)");
}

QString sqliteExtension() {
    return QStringLiteral(".sqlite");
}

QString sqliteFilePath(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name + sqliteExtension());
}

QString createSqliteDatabase(const QString& folder, const QString& name) {
    requireName(name);
    const QFileInfo dir(folder);
    if (folder.isEmpty() || !dir.isDir())
        detail::throwError(
            adErrProvider,
            QString("[Bravanto][SQLite] The folder \"%1\" does not exist.").arg(folder), kSource);
    if (!dir.isWritable())
        detail::throwError(
            adErrProvider,
            QString("[Bravanto][SQLite] The folder \"%1\" cannot be written to.").arg(folder),
            kSource);
    const QString path = sqliteFilePath(folder, name);
    // An existing file must be refused before anything is written. The cleanup below deletes the
    // path on failure, and that may only ever hit a file made by this call.
    if (QFileInfo::exists(path))
        detail::throwError(
            adErrProvider,
            QString("[Bravanto][SQLite] The database \"%1\" already exists.").arg(path), kSource);
    // Made for its owner before the engine creates it (the database holds passwords).
    settings::securePrivateFile(path);
    // Qt keeps connections in a registry by name, and reusing one would replace the connection
    // already there. The address of a local variable sets calls running at the same time apart.
    const QString qtName = "adodb_create_" + name + "_" + QString::number(quintptr(&path), 16);
    QString failure;
    {
        // The inner block makes the connection and its query go out of scope before
        // removeDatabase, which expects that nothing still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", qtName);
        db.setDatabaseName(path);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // Opening alone writes nothing into the file; switching the journal mode does. WAL is
            // recorded in the database, so later connections find it set.
            if (!q.exec("PRAGMA journal_mode=WAL")) failure = q.lastError().text();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(qtName);
    // Removing the leftover lets the caller try again with the same name instead of being stopped
    // by the check for an existing file.
    if (!failure.isEmpty()) QFile::remove(path);
    if (!failure.isEmpty() || !QFileInfo::exists(path))
        detail::throwError(
            adErrProvider,
            QString("[Bravanto][SQLite] The database \"%1\" could not be created: %2")
                .arg(path, failure),
            kSource);
    return path;
}

// The pattern is given without the extension: "sales*" looks for "sales*.sqlite", and an empty one
// finds all. A folder that does not exist gives an empty list.
QStringList listSqliteDatabases(const QString& folder, const QString& pattern) {
    QDir dir(folder);
    if (!dir.exists()) return {};
    const QStringList files =
        dir.entryList({(pattern.isEmpty() ? "*" : pattern) + sqliteExtension()}, QDir::Files,
                      QDir::Name | QDir::IgnoreCase);
    QStringList out;
    for (const QString& f : files)
        out << f.left(f.size() - sqliteExtension().size());
    return out;
}

} // namespace adodb
