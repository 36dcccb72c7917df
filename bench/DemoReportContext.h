#pragma once
// What the report benchmarks run in: the demo ERP company and a fresh SQLite quote database in
// a temporary folder, signed on and stored in the report library's context, exporting as PDF.
// Benchmarks define BV_DEMO_DATA_DIR.

#include "report/ReportSettings.h"
#include "report/ReportState.h"
#include "report/modGeneral.h"

#include "dbsetup/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineAdmin.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/CompanyData.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

struct DemoReportContext {
    QTemporaryDir dir;
    erp::Session session;
    adodb::Connection cnn;
    bool ok = false;

    DemoReportContext() {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        erp::sim::createCompanyFromData(dir.path(), "SAMINC", BV_DEMO_DATA_DIR, true);
        erp::Session::setInstallationDir(dir.path());
        session.signOn("ADMIN", "ADMIN", "SAMINC", QDate::currentDate());
        cnn.open("Engine=2;File=" + adodb::createSqliteDatabase(dir.path(), "bench"));
        ok = dbsetup::Schema::create(cnn).ok();
    }
    // Stores the session and connection in the library, exports into the temporary folder.
    void store() {
        bvreport::g_objSession = &session;
        bvreport::g_cnnBV = &cnn;
        bvreport::g_intEngine = cnn.engine();
        bvreport::g_strSection = bvreport::sectionOf("SAMINC");
        // The export refuses a folder that is not there.
        QDir().mkpath(dir.filePath("out"));
        bvreport::Save_ReportSetting("Export", dir.filePath("out"));
        bvreport::Save_ReportSetting("Format", "0");
    }
};
