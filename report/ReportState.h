#pragma once
// The report library's state beside modGeneral's context: the kind and quote of the Reports
// window, the settings section, the report list shown and the outcome of the last export.

#include <QString>
#include <vector>

namespace bvreport {

enum WhichReport : int {
    eRptQuote = 0,
    eRptCustomerList = 1,
    eRptItemList = 2,
    eRptWinLossGraph = 3,
    eRptLostReasonGraph = 4,
    eRptOverviewQuotes = 5,
    eRptOrderChecklist = 6,
    eRptPickingSlip = 7,
    eRptOrderConfirmation = 8,
    eRptExpireQuotes = 9,
    eRptAllOrder = 10,
    eRptBackOrder = 11,
    eRptCustom = 22,
};

// The pages of the report options window.
enum WhichFrame : int {
    eFPrinter = 0,
    eFRptQuote = 1,
    eFRptExpiration = 2,
    eFRptChecklist = 3,
    eFRptConfirmation = 4,
    eFRptPickingSlip = 5,
    eFExport = 6,
    eFEmail = 7,
    eFLogFile = 8,
    eFMiscOptions = 9,
};

// One entry of a report list.
struct bvReportInformation {
    QString Name;
    QString Location;
    short Type = 0;
    bool operator==(const bvReportInformation&) const = default;
};

// The settings section of the signed-on company: its trimmed id followed by "_Report".
extern QString g_strSection;
extern QString g_strSessUser;
extern long g_lngQuoteID;
extern bool g_bolOwnQuotes;
extern int g_intWhichReport;
extern short g_intShowCust;
// The last export finished, and the file it wrote.
extern bool g_bolExported;
extern QString g_strExportFile;

// g_strSection for the session's company.
QString sectionOf(const QString& companyId);

} // namespace bvreport
