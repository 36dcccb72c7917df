/*
 * Builds an ERP company from the demo data, keeps it in the run cache and copies it to where the
 * session expects that company's file. The cached name carries a digest of the data, so changed
 * data leads to a new file.
 */
#include "DemoCompany.h"
#include "RunCache.h"

#include "platform/erp/Session.h"
#include "platform/erpsim/CompanyData.h"
#include "platform/erpsim/Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bvtest {

namespace {

// Changes whenever a file of the demo data does.
QString demoDataDigest() {
    QByteArray all;
    const QDir dir(BV_DEMO_DATA_DIR);
    // Sorted by name, so the digest does not depend on the order the file system lists files in.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        all += name.toUtf8() + '\n' + file.readAll() + '\n';
    }
    return digestOf(all);
}

// Builds the company from data/demo into path.
bool buildDemoCompany(const QString& companyId, const QString& path, QString* error) {
    try {
        // The temporary folder lies beside the target, which keeps the rename within one folder
        // tree, and is removed on every way out.
        QTemporaryDir dir(QFileInfo(path).absolutePath() + "/demo-XXXXXX");
        const QString file =
            erp::sim::createCompanyFromData(dir.path(), companyId, BV_DEMO_DATA_DIR, true);
        if (QFile::rename(file, path)) return true;
        *error = "cannot move " + file + " to " + path;
    } catch (const erp::sim::StoreFailure& e) {
        *error = e.description;
    }
    return false;
}

QString demoTemplate(const QString& companyId) {
    static QHash<QString, QString> files;
    auto found = files.constFind(companyId);
    if (found != files.cend()) return *found;
    static const QString digest = demoDataDigest();
    QString error;
    const QString file = runCacheFile(
        "erp-" + companyId + "-" + digest + ".sqlite",
        [&companyId](const QString& path, QString* why) {
            return buildDemoCompany(companyId, path, why);
        },
        &error);
    if (file.isEmpty()) ADD_FAILURE() << "the demo company: " << error.toStdString();
    // A failure is remembered too, as an empty path: later calls neither build again nor report it
    // twice.
    files.insert(companyId, file);
    return file;
}

} // namespace

bool installDemoCompany(const QString& companyId) {
    const QString file = demoTemplate(companyId);
    // QFile::copy does not overwrite, so a company file already in place makes this false.
    return !file.isEmpty() && QFile::copy(file, erp::Session::companyFile(companyId));
}

} // namespace bvtest
