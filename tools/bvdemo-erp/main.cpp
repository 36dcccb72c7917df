// bvdemo-erp: creates the demo ERP company database from the data files of data/demo, its
// dates brought to today.
//
//   bvdemo-erp [--data FOLDER] [--dir INSTALLATION] [--company ID] [--replace]
//
// The installation folder defaults to the one the program uses (BRAVANTO_ERP_DIR, else
// <data folder>/erp); the company id to SAMINC.
#include "tools/demodates/DemoDates.h"

#include "platform/erpsim/CompanyData.h"
#include "platform/erpsim/Session.h"
#include "platform/erpsim/Store.h"
#include "platform/settings/FileModes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Creates the demo ERP company database.");
    p.addHelpOption();
    p.addOption({"data", "Folder of the company's data files.", "folder", BV_DEMO_DATA_DIR});
    p.addOption(
        {"dir", "ERP installation folder.", "folder", erp::sim::Session::installationDir()});
    p.addOption({"company", "Company id.", "id", "SAMINC"});
    p.addOption({"replace", "Replace an existing company database."});
    p.process(app);
    try {
        settings::makePrivateFolder(p.value("dir"));
        const QString file = erp::sim::createCompanyFromData(p.value("dir"), p.value("company"),
                                                             p.value("data"), p.isSet("replace"));
        demo::bringDatesTo(*erp::sim::Store::openSqlite(file, {}), QDate::currentDate());
        std::printf("%s\n", qPrintable(file));
        return 0;
    } catch (const erp::sim::StoreFailure& f) {
        std::fprintf(stderr, "bvdemo-erp: %s\n", qPrintable(f.description));
    } catch (const erp::sim::Refusal& r) {
        std::fprintf(stderr, "bvdemo-erp: %s\n", qPrintable(r.description));
    }
    return 1;
}
