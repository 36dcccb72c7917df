#pragma once
#include <QString>

namespace bvtest {

// Puts a fresh copy of the demo ERP company into the ERP installation folder set now
// (erp::Session::setInstallationDir). The company is built from data/demo once per test run
// (see RunCache.h) and copied for each test. False when the copy failed.
bool installDemoCompany(const QString& companyId);

} // namespace bvtest
