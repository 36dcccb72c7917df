/*
 * Builds the demo set-up by running the set-up program, and gives each journey a private copy of
 * it. DemoTemplate::make runs the program once per engine, each into its own sub-folder;
 * DemoCopy::make copies one of these into the redirected folders, rewrites the paths held in the
 * settings and points the data sources at the copies. The redirection must therefore stand before
 * DemoCopy::make is called. PostgreSQL databases are cloned on the test server instead, and the
 * destructor of DemoCopy drops the clones.
 */
#include "DemoTemplate.h"

#include "tests/common/TestEnvironment.h"

#include "dbsetup/modDBSetup.h"
#include "platform/db/DataSources.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/Error.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"
#include "platform/settings/UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace journey {
namespace {

// Sub-folder of the set-up and the variable that sends the program there. DemoCopy::make names
// machine, config and data again, so a sub-folder renamed here has to be renamed there too.
const char* const kFolders[][2] = {{"machine", "BRAVANTO_MACHINE_DIR"},
                                   {"config", "XDG_CONFIG_HOME"},
                                   {"share", "XDG_DATA_HOME"},
                                   {"data", "BRAVANTO_DATA_DIR"}};

adodb::ServerLogin serverLogin(const bvtest::PgServer& server) {
    adodb::ServerLogin login;
    login.host = server.host;
    login.port = server.port;
    login.user = server.user;
    login.password = server.password;
    return login;
}

void dropIfThere(const adodb::ServerLogin& login, const QString& name) {
    if (adodb::databaseExists(login, name)) adodb::dropDatabase(login, name);
}

// Without a server the program gets no arguments, which is the SQLite run. The changed variables
// go only into the child's environment; this process keeps its own.
bool runSetup(const QString& folder, const std::optional<bvtest::PgServer>& server, QString* why) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [sub, variable] : kFolders) {
        const QString path = folder + '/' + sub;
        QDir().mkpath(path);
        env.insert(variable, path);
    }
    env.insert("XDG_RUNTIME_DIR", folder + "/share");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("BRAVANTO_ERP_DIR"); // the ERP goes into the data folder, where it is copied
    QStringList arguments;
    if (server) {
        arguments << "--server" << QStringLiteral("%1:%2").arg(server->host).arg(server->port)
                  << "--login" << server->user;
        env.insert("PGPASSWORD", server->password);
    }
    QProcess setup;
    setup.setProcessEnvironment(env);
    // Error output is merged in, so that readAll() below puts it into *why as well.
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.start(BV_DEMO_SETUP, arguments);
    // A program that does not start, runs over ten minutes, crashes or returns non-zero counts as
    // failed. The exit status is asked before the exit code, which means nothing after a crash. On
    // a timeout the destructor of QProcess kills the child.
    if (!setup.waitForFinished(600000) || setup.exitStatus() != QProcess::NormalExit ||
        setup.exitCode() != 0) {
        *why = "bvdemo-setup failed: " + QString::fromLocal8Bit(setup.readAll());
        return false;
    }
    return true;
}

// Goes on after a failure and reports it at the end. QFile::copy does not overwrite, so a file
// already in the target makes the result false. With from "/t/data", the file "/t/data/a/b.db"
// goes to to + "/a/b.db".
bool copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    bool ok = true;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + '/' + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir())
            ok = QDir().mkpath(target) && ok;
        else
            ok = QFile::copy(path, target) && ok;
    }
    return ok;
}

// The process id keeps parallel test processes apart, the counter the copies within one. The first
// call in process 4711 for "bvSAMINC" gives "bvj_4711_1_bvsaminc".
QString serverCopyName(const QString& demoName) {
    static int counter = 0;
    return QStringLiteral("bvj_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(demoName.toLower());
}

} // namespace

bool DemoTemplate::make(const QString& folder, QString* why) {
    QDir(folder).removeRecursively();
    if (!runSetup(engineFolder(folder, bvtest::Engine::SQLite), std::nullopt, why)) return false;
    const auto server = bvtest::pgServer();
    // Still a success: only the SQLite folder exists then, and DemoCopy::make reports the missing
    // one when a journey asks for PostgreSQL.
    if (!server) return true;
    try {
        drop();
    } catch (const runtime::Error& e) {
        *why = e.description();
        return false;
    }
    return runSetup(engineFolder(folder, bvtest::Engine::PostgreSQL), server, why);
}

void DemoTemplate::drop() {
    const auto server = bvtest::pgServer();
    if (!server) return;
    for (const QString& name : {kMainDatabase, kImportDatabase})
        dropIfThere(serverLogin(*server), name);
}

QString DemoTemplate::folder(QString* why) {
    const QString made = qEnvironmentVariable("BRAVANTO_JOURNEY_TEMPLATE");
    if (!made.isEmpty() && QFileInfo::exists(made)) return made;
    // Run outside ctest: this process makes its own, once.
    static QTemporaryDir own(QDir::tempPath() + "/bravanto-journeys-XXXXXX");
    // All three are static, so the set-up is tried once per process. A failed try is not repeated,
    // and the kept text gives later callers the same reason. The folder is removed when the
    // process ends.
    static QString failure;
    static const bool ok = make(own.path(), &failure);
    if (!ok) {
        *why = failure;
        return {};
    }
    return own.path();
}

QString DemoTemplate::engineFolder(const QString& folder, bvtest::Engine engine) {
    return folder + '/' + bvtest::engineName(engine).toLower();
}

DemoCopy::~DemoCopy() {
    const auto server = bvtest::pgServer();
    if (!server) return;
    for (const QString& name : m_serverDatabases) {
        // Caught for each database, because an exception must not leave a destructor and the
        // remaining copies still have to be dropped.
        try {
            adodb::dropDatabase(serverLogin(*server), name);
        } catch (const runtime::Error&) {
            // Left for the server's end.
        }
    }
}

bool DemoCopy::make(bvtest::Engine engine, QString* why) {
    m_engine = engine;
    const QString base = DemoTemplate::folder(why);
    if (base.isEmpty()) return false;
    const QString source = DemoTemplate::engineFolder(base, engine);
    if (!QFileInfo::exists(source)) {
        *why = "no demo set-up for " + bvtest::engineName(engine) +
               " (no test server when the "
               "set-up was made)";
        return false;
    }
    const std::pair<const char*, QString> copies[] = {{"machine", bvtest::machineDir()},
                                                      {"config", bvtest::userConfigDir()},
                                                      {"data", bvtest::dataDir()}};
    for (const auto& [sub, target] : copies)
        if (!copyTree(source + '/' + sub, target)) {
            *why = "the demo set-up could not be copied";
            return false;
        }
    // The report settings name folders of the data folder (exports, transfer logs): the copy's.
    for (const QString& company : {kMainCompany, kImportCompany}) {
        const QString section = company + "_Report";
        // Read after the copying, so these are the copy's own settings. The 5 is the length of
        // "/data": with source "/t/sqlite" (9 characters), "/t/sqlite/data/exports" is cut at 14
        // and becomes dataDir() + "/exports".
        for (const auto& [key, value] : settings::getAllSettings(modDBSetup::kAppName, section))
            if (value.startsWith(source + "/data/"))
                settings::saveSetting(modDBSetup::kAppName, section, key,
                                      bvtest::dataDir() + value.mid(source.size() + 5));
    }
    try {
        for (adodb::DataSource data : adodb::listDataSources()) {
            // Databases kept in a file carry the engine value eDBPervasive here, as in
            // parameters() below. Their files were copied with the data folder, so only the path
            // changes.
            if (data.engine == adodb::eDBPervasive) {
                // Files below the data folder keep their place in it.
                data.database = bvtest::dataDir() + '/' +
                                QDir(source + "/data").relativeFilePath(data.database);
            } else {
                const auto server = bvtest::pgServer();
                if (!server) {
                    *why = "no PostgreSQL test server";
                    return false;
                }
                const QString copy = serverCopyName(data.database);
                adodb::Connection admin;
                // Connects to the "postgres" database because PostgreSQL refuses to clone a
                // template while other sessions are connected to it.
                admin.open(adodb::serverParameters(serverLogin(*server), "postgres"));
                // Names of our own making, never typed by anyone.
                admin.execute(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"")
                                  .arg(copy, data.database));
                // Noted as soon as the database exists, so the destructor drops it even if a later
                // step throws. Both lists grow together: parameters() finds a name in one and
                // takes the same position from the other.
                m_serverDatabases << copy;
                m_demoNames << data.name;
                data.database = copy;
            }
            adodb::addDataSource(data);
        }
    } catch (const runtime::Error& e) {
        *why = e.description();
        return false;
    }
    return true;
}

adodb::ConnectionParameters DemoCopy::parameters(const QString& database) const {
    if (m_engine == bvtest::Engine::SQLite) {
        adodb::ConnectionParameters p;
        p.engine = adodb::eDBPervasive;
        p.file = adodb::sqliteFilePath(bvtest::dataDir(), database);
        p.mustExist = true;
        return p;
    }
    // On PostgreSQL the argument is the data source's name. An unknown one gives index -1, for
    // which value() returns an empty name. The test server must be there, as it was for make().
    const int at = m_demoNames.indexOf(database);
    return adodb::serverParameters(serverLogin(*bvtest::pgServer()), m_serverDatabases.value(at));
}

// Needs no copy object and no engine: the ERP company is a file in both set-ups.
adodb::ConnectionParameters DemoCopy::erpCompany(const QString& company) {
    adodb::ConnectionParameters p;
    p.engine = adodb::eDBPervasive;
    p.file = erp::Session::companyFile(company);
    p.mustExist = true;
    return p;
}

} // namespace journey
