/*
 * Defines the state shared by the report windows with its starting values; sectionOf turns " 01 "
 * into "01_Report".
 */
#include "ReportState.h"

namespace bvreport {

QString g_strSection;
QString g_strSessUser;
long g_lngQuoteID = 0;
bool g_bolOwnQuotes = false;
int g_intWhichReport = eRptQuote;
short g_intShowCust = 0;
bool g_bolExported = false;
QString g_strExportFile;

QString sectionOf(const QString& companyId) {
    return companyId.trimmed() + QStringLiteral("_Report");
}

} // namespace bvreport
