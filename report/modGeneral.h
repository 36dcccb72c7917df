#pragma once
// The report library's module context and the helpers of its module modGeneral: the three error
// boxes, the ERP releases, the stored-password forwarding and the display and entry helpers.
// Everything lives in namespace bvreport, so that the library's procedures never stand in for
// the program's procedures of the same names in one process.

#include "common/ErrorReporting.h"
#include "common/QuoteInformation.h"
#include "common/TaxInformation.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

class QLineEdit;
class QWidget;
namespace adodb {
class Connection;
}
namespace erp {
class Session;
struct Currency;
} // namespace erp

namespace bvreport {

// ---- Module context. Each method of class Report stores what its caller hands over before it
// calls into modGeneral; nothing is restored when the method returns.

// The caller's ERP session and quote-database connection, held by reference (never owned).
extern erp::Session* g_objSession;
extern adodb::Connection* g_cnnBV;
// The quote database's engine: adodb::eDBSQLServer (1) or adodb::eDBPervasive (2).
extern int g_intEngine;
extern bool g_bolWinXP;
// The ERP keeps several currencies: stored by every method of class Report as it is entered,
// from pMultiCurr where the method takes it, else as the ERP says (Return_MultiCurrency).
extern bool g_bolMultiCurr;
// The option lists and the company's Defaults row, detached from the connection.
extern adodb::Recordset g_rsQuoteStatus;
extern adodb::Recordset g_rsQuoteType;
extern adodb::Recordset g_rsQuoteConfid;
extern adodb::Recordset g_rsReasons;
extern adodb::Recordset g_rsDefaults;
// The authorities of the tax group handed over as pCustGroup, and the last position in use.
extern common::TaxInformationArray g_udtTaxInfo;
extern short g_intTaxCount;
// The header, detail lines and charges of the quote being printed.
extern bvQuoteInformation g_udtQuote;
extern adodb::Recordset g_rsDetails;
extern std::vector<bvMiscChargeInformation> g_udtMiscCharge;
// Releases of the ERP modules; empty until read.
extern QString g_strVersionAR;
extern QString g_strVersionAP;
extern QString g_strVersionIC;
extern QString g_strVersionGL;
extern QString g_strVersionOE;

// The stored session and connection; runtime::Error 91 (object not set) when none is stored, so
// the failing procedure's box says so.
erp::Session& reportSession();
adodb::Connection& reportConnection();

namespace modGeneral {

// ---- Error boxes: "Reporting Error", "Sage Accpac Error" (no retry), "ADO Database Error".

const common::Reporter& reporter();
// Number 0 shows nothing.
void ErrorMessenger(long number, const QString& description, const QString& procedure);
// The session's error list (first three and last two entries), then cleared; an empty list
// falls back to ErrorMessenger.
void ErrorACCPAC(long number, const QString& description, const QString& procedure);
// One box per entry of the connection's error list, then cleared; an empty list falls back to
// ErrorMessenger.
void ErrorADO(long number, const QString& description, const QString& procedure);

// ---- ERP releases and stored passwords

// The release of the first active application whose id equals the trimmed module id; "" when
// none is active.
QString AP_ModuleVersion(const QString& moduleId);
// Reads the releases of AR, AP, IC, GL and OE that are still empty.
void Get_ModuleVersions();
// Through the password library; "" after a failure.
QString Encrypt(const QString& clearText);
QString Decrypt(const QString& scrambledText);

// ---- Display and entry helpers

// A stored date in the regional short form; "" for Null, blanks and days before 1900. A text
// that is no date is reported and gives "".
QString Display_Date(const QVariant& value);
// As common::phoneFaxText lays it out.
QString Format_PhoneFax(const QString& text);
// The value with 0 to 5 decimals ("#,###,##0.00" for 2) in the regional number form; any other
// count gives 5. Null or a value that is no number gives "", without a box.
QString Format_Decimals(const QVariant& value, int decimals);
// One address or several separated by ";"; the first bad one shows "Invalid Email Address".
// An empty text is False without a box.
bool IsValid_Email(const QString& text);
// The date a date box holds; today when its text is no date.
QDate Return_LMEDate(const QString& text);
// The push buttons' look by g_bolWinXP.
void Set_ButtonStyle(QWidget& form);
void Select_AllText(QLineEdit& box);
// True when the array holds elements.
template <class T> bool ArrayHasElements(const std::vector<T>& array) {
    return !array.empty();
}

// An amount in the ERP currency's own form: its decimals, separators, negative display and,
// when asked, its symbol. A blank code becomes the home currency, in the caller's variable too.
// A negative amount keeps its sign whatever the currency's negative display. "" after a
// failure (no session, unknown currency, no number, a whole part beyond 32 bits).
QString Display_AccpacCurrency(const QVariant& amount, QString& currencyCode, bool showSymbol);
// The same in a currency already read, for callers that write many amounts in one currency.
QString Display_CurrencyAmount(const QVariant& amount, const erp::Currency& currency,
                               bool showSymbol);

} // namespace modGeneral
} // namespace bvreport
