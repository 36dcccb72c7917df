/*
 * Supplies the limits for custom reports and the login they read a server database with. The
 * login's password is kept in the database itself: reportReader looks it up under a lock, makes
 * role and password anew when either is missing, renews the grants and commits. It then returns
 * connection parameters that take host and port from the owner's connection and the user from the
 * reader role.
 */
#include "ReportReader.h"

#include "modDBSetup.h"

#include "platform/db/Recordset.h"

#include <QRandomGenerator>

namespace dbsetup {
namespace {

QString randomPassword() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString password;
    for (int i = 0; i < 32; ++i)
        password += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(62)]);
    return password;
}

} // namespace

adodb::ReadLimits reportLimits() {
    adodb::ReadLimits limits;
    limits.hiddenColumns = {QStringLiteral("Users.UserSAPWD"), QStringLiteral("Users.UserBVPWD"),
                            QStringLiteral("Quote.quCrApprPwd")};
    limits.timeoutMs = 120000;
    return limits;
}

adodb::ConnectionParameters reportReader(adodb::Connection& quoteDb) {
    const QString role = adodb::readerRoleName(quoteDb.databaseName());
    const adodb::ReadLimits limits = reportLimits();
    QString password;
    {
        // The advisory lock lasts until the transaction ends, so a second workstation waits here
        // and then finds the committed row instead of making another password.
        adodb::Transaction transaction(quoteDb);
        // One workstation at a time makes the login.
        quoteDb.execute(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('bvreader'))"));
        // A schema of its own grants nothing to other logins.
        quoteDb.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS bvprivate"));
        quoteDb.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS bvprivate.readerlogin "
                                       "(rolename varchar(63) PRIMARY KEY, "
                                       "secret varchar(500) NOT NULL)"));
        adodb::Recordset stored = quoteDb.query(
            QStringLiteral("SELECT secret FROM bvprivate.readerlogin WHERE rolename = ?"), {role});
        if (!stored.eof()) password = modDBSetup::Decrypt(stored.field(0).toString());
        const bool roleThere =
            !quoteDb.query(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role})
                 .eof();
        // Roles belong to the whole PostgreSQL server but the row to this one database, so either
        // can exist without the other. A new password then replaces the old row.
        if (password.isEmpty() || !roleThere) {
            password = randomPassword();
            adodb::makeReaderRole(quoteDb, role, password, limits);
            quoteDb.execute(QStringLiteral("DELETE FROM bvprivate.readerlogin WHERE rolename = ?"),
                            {role});
            quoteDb.execute(
                QStringLiteral(
                    "INSERT INTO bvprivate.readerlogin (rolename, secret) VALUES (?, ?)"),
                {role, modDBSetup::Encrypt(password)});
        }
        // Also runs for a login found in place, so that tables added since get their grants.
        adodb::grantReaderReads(quoteDb, role, limits);
        transaction.commit();
    }
    const QSqlDatabase owner = quoteDb.qtDatabase();
    adodb::ConnectionParameters reader;
    reader.engine = adodb::eDBSQLServer;
    reader.host = owner.hostName();
    reader.port = owner.port();
    reader.database = quoteDb.databaseName();
    reader.user = role;
    reader.password = password;
    return reader;
}

} // namespace dbsetup
