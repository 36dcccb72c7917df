// The default report lists of a company, one file per list kind, and its first report settings.
#include "modDBSetup.h"

#include "platform/runtime/Error.h"
#include "platform/settings/FileModes.h"
#include "platform/settings/Paths.h"
#include "platform/settings/UserSettings.h"

#include <QDir>
#include <QSaveFile>

namespace modDBSetup {
namespace {

struct ReportEntry {
    const char* name;
    const char* file;
    int type;
};

// Writes "[Reports]", "Number=", an empty line and a section per report, lines ending CR LF.
// The file is replaced whole or not at all.
void writeList(const QString& company, const QString& folder, const QString& ending,
               std::initializer_list<ReportEntry> entries, const QString& procedure) {
    Run(procedure, [&] {
        const QString path = folder + company.trimmed() + ending;
        QString text = QStringLiteral("[Reports]\r\nNumber=%1\r\n\r\n").arg(entries.size());
        int k = 0;
        for (const ReportEntry& e : entries) {
            ++k;
            text += QStringLiteral("[Report #%1]\r\n").arg(k);
            text += QStringLiteral("Name=") + QString::fromUtf8(e.name) + QStringLiteral("\r\n");
            text += QStringLiteral("Location=") + folder + QString::fromUtf8(e.file) +
                    QStringLiteral("\r\n");
            text += QStringLiteral("Type=%1\r\n").arg(e.type);
        }
        if (!QDir(folder).exists())
            throw runtime::Error(runtime::errPathNotFound,
                                 QStringLiteral("Path not found: ") + folder);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw runtime::Error(runtime::errFileAccess,
                                 QStringLiteral("Path/File access error: ") + file.errorString());
        file.write(text.toUtf8());
        if (!file.commit())
            throw runtime::Error(runtime::errFileAccess,
                                 QStringLiteral("Path/File access error: ") + file.errorString());
    });
}

} // namespace

void Create_INIQuote(const QString& company, const QString& folder) {
    writeList(
        company, folder, QStringLiteral("_QuoteReports.ini"),
        {{"Quote: Show Taxes", "Quote, Show Taxes.rpt", 1},
         {"Quote: Item Tax included", "Quote, Item Tax Included.rpt", 1},
         {"Quote: Show Taxes, Discounts", "Quote, Show Taxes, Discounts.rpt", 1},
         {"Quote: Item Tax included, Discounts", "Quote, Item Tax Included, Discounts.rpt", 1},
         {"Quote: Show Taxes, Back Orders", "Quote, Show Taxes, Back Orders.rpt", 1},
         {"Quote: Item Tax included, Back Orders", "Quote, Item Tax Included, Back Orders.rpt", 1}},
        QStringLiteral("modDBSetup.Create_INIQuote"));
}

void Create_INIOverview(const QString& company, const QString& folder) {
    writeList(company, folder, QStringLiteral("_OverviewReports.ini"),
              {{"Overview Quotes", "Overview Quotes.rpt", 2},
               {"Overview Quotes: One Customer", "Overview Quotes, One Customer.rpt", 2}},
              QStringLiteral("modDBSetup.Create_INIOverview"));
}

void Create_INICustomerList(const QString& company, const QString& folder) {
    writeList(company, folder, QStringLiteral("_CustomerListReports.ini"),
              {{"Bravanto Customer List", "Customer List.rpt", 3}},
              QStringLiteral("modDBSetup.Create_INICustomerList"));
}

void Create_INIItemList(const QString& company, const QString& folder) {
    writeList(company, folder, QStringLiteral("_ItemListReports.ini"),
              {{"Bravanto Item List", "Item List.rpt", 4}},
              QStringLiteral("modDBSetup.Create_INIItemList"));
}

void Create_INIWinLoss(const QString& company, const QString& folder) {
    writeList(company, folder, QStringLiteral("_WinLossReports.ini"),
              {{"Win-Loss Graph", "Win-Loss Graph.rpt", 5},
               {"Win-Loss Graph: One Customer", "Win-Loss Graph, One Customer.rpt", 5}},
              QStringLiteral("modDBSetup.Create_INIWinLoss"));
}

void Create_INILostReasons(const QString& company, const QString& folder) {
    writeList(company, folder, QStringLiteral("_LostReasonReports.ini"),
              {{"Lost Reason Graph", "Lost Reason Graph.rpt", 6},
               {"Lost Reason Graph: One Customer", "Lost Reason Graph, One Customer.rpt", 6}},
              QStringLiteral("modDBSetup.Create_INILostReasons"));
}

void Create_INIOrder(const QString& company, const QString& folder) {
    writeList(company, folder, QStringLiteral("_OrderReports.ini"),
              {{"Order Checklist", "Order Checklist.rpt", 7},
               {"Picking Slip", "Picking Slip.rpt", 8},
               {"Confirmation: Taxes", "Confirmation, Taxes.rpt", 9},
               {"Confirmation: Taxes, Discounts", "Confirmation, Taxes, Discounts.rpt", 9},
               {"Confirmation: Taxes, Back Orders", "Confirmation, Taxes, Back Orders.rpt", 9},
               {"Confirmation: Item Tax included", "Confirmation, Item Tax included.rpt", 9},
               {"Confirmation: Item Tax included, Discounts",
                "Confirmation, Item Tax included, Discounts.rpt", 9},
               {"Confirmation: Item Tax included, Back Orders",
                "Confirmation, Item Tax included, Back Orders.rpt", 9}},
              QStringLiteral("modDBSetup.Create_INIOrder"));
}

void Create_INICustom(const QString& company, const QString& folder) {
    writeList(company, folder, QStringLiteral("_CustomReports.ini"), {},
              QStringLiteral("modDBSetup.Create_INICustom"));
}

void Create_INIExpiration(const QString& company, const QString& folder) {
    writeList(company, folder, QStringLiteral("_ExpirationReports.ini"),
              {{"Quote Expiration", "Quote Expiration.rpt", 10}},
              QStringLiteral("modDBSetup.Create_INIExpiration"));
}

void Create_INIBackOrder(const QString& company, const QString& folder) {
    writeList(company, folder, QStringLiteral("_BackOrderReports.ini"),
              {{"Back Order Items", "Back Order.rpt", 11}},
              QStringLiteral("modDBSetup.Create_INIBackOrder"));
}

void Write_ReportSettings(const QString& company) {
    const QString section = company.trimmed() + QStringLiteral("_Report");
    // Exports and transfer logs live in the data folder, which the user can write.
    const QString data = settings::dataDir();
    const QString exportFolder = data + QStringLiteral("/Export");
    const std::pair<const char*, QString> keys[] = {
        {"Attach", QStringLiteral("0")},
        {"CopyMe", QStringLiteral("0")},
        {"Custom", QString()},
        {"DataPipe", QString()},
        {"Default", QStringLiteral("True")},
        {"Driver", QString()},
        {"Format", QStringLiteral("0")},
        {"Name", QString()},
        {"Port", QString()},
        {"Preview", QStringLiteral("0")},
        {"Quote0", QStringLiteral("True")},
        {"Quote1", QStringLiteral("False")},
        {"Quote2", QStringLiteral("False")},
        {"SendEmail", QString()},
        {"Sender", QString()},
        {"SMTP", QString()},
        {"Export", exportFolder},
        {"LogFolder", data + QStringLiteral("/Log File")},
        {"DeleteLog", QStringLiteral("0")},
    };
    for (const auto& [key, value] : keys)
        if (!settings::saveSetting(kAppName, section, QString::fromLatin1(key), value))
            throw runtime::Error(runtime::errFileAccess,
                                 QStringLiteral("The setting %1 of %2 could not be written.")
                                     .arg(QString::fromLatin1(key), section));
    // The export does not make its folder: the one named here is made now.
    if (!settings::makePrivateFolder(exportFolder))
        throw runtime::Error(
            runtime::errPathNotFound,
            QStringLiteral("The export folder %1 could not be made.").arg(exportFolder));
}

} // namespace modDBSetup
