#pragma once
#include "tests/common/TestDatabase.h"

#include <QString>

// The demo set-up that tools/bvdemo-setup makes, made once per test run and copied for each
// journey: per engine a folder with the machine settings, the per-user settings and the data
// folder (the demo ERP company, and on SQLite the two quote databases). On PostgreSQL the two
// quote databases live on the test server and each journey gets copies of them.
namespace journey {

// The ERP companies of the demo's two slots and their quote databases, as the set-up names them.
inline const QString kMainCompany = QStringLiteral("SAMINC");
inline const QString kImportCompany = QStringLiteral("SAMLTD");
inline const QString kMainDatabase = QStringLiteral("bv") + kMainCompany;
inline const QString kImportDatabase = QStringLiteral("bv") + kImportCompany;

class DemoTemplate {
public:
    // Makes the set-up of both engines under folder (the PostgreSQL one when the test server is
    // there); what was there is replaced. False with *why when it failed.
    static bool make(const QString& folder, QString* why);
    // Drops the template databases of the test server.
    static void drop();

    // The folder made for the run (BRAVANTO_JOURNEY_TEMPLATE, set by ctest), else one made now
    // for this process.
    static QString folder(QString* why);
    static QString engineFolder(const QString& folder, bvtest::Engine engine);
};

// One journey's copy of the set-up, in the settings and data folders of the process's current
// redirection: the files copied, the data sources pointed at the copies, and on PostgreSQL
// copies of the two quote databases made on the test server (dropped again by the destructor).
class DemoCopy {
public:
    DemoCopy() = default;
    ~DemoCopy();
    DemoCopy(const DemoCopy&) = delete;
    DemoCopy& operator=(const DemoCopy&) = delete;

    bool make(bvtest::Engine engine, QString* why);
    // What a check beside the program opens a quote database of the copy with.
    adodb::ConnectionParameters parameters(const QString& database) const;
    // And the demo ERP company's database.
    static adodb::ConnectionParameters erpCompany(const QString& company = kMainCompany);

private:
    bvtest::Engine m_engine = bvtest::Engine::SQLite;
    QStringList m_serverDatabases; // name on the server, by the demo's names
    QStringList m_demoNames;
};

} // namespace journey
