#include "DemoCompany.h"

#include "platform/erp/Session.h"
#include "platform/erpsim/CompanyData.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace bvtest {

namespace {

QString demoTemplate(const QString& companyId) {
    static QTemporaryDir dir(QDir::tempPath() + "/bravanto-demo-XXXXXX");
    static QHash<QString, QString> files;
    auto found = files.constFind(companyId);
    if (found != files.cend()) return *found;
    const QString file =
        erp::sim::createCompanyFromData(dir.path(), companyId, BV_DEMO_DATA_DIR, true);
    files.insert(companyId, file);
    return file;
}

} // namespace

bool installDemoCompany(const QString& companyId) {
    return QFile::copy(demoTemplate(companyId), erp::Session::companyFile(companyId));
}

} // namespace bvtest
