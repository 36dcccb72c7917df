#pragma once
// The finder library's module: the state of the running call, its error boxes and the helpers
// its window uses (date and number display, quote statuses, company defaults, ERP look-ups).
#include "common/ErrorReporting.h"
#include "common/QuoteDb.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace adodb {
class Connection;
}
namespace erp {
class Session;
}

namespace vevovado {

// The state of the running call: what the caller handed to its Find_ method. One finder runs
// at a time; each variable keeps the last value written to it.
struct CallState {
    erp::Session* session = nullptr;      // g_objSession
    adodb::Connection* conn = nullptr;    // g_cnnBV
    bool winXP = false;                   // g_bolWinXP
    int engine = 0;                       // g_intEngine
    int finder = 0;                       // g_intFinder
    int quoteStatus = 0;                  // g_intQuoteStatus
    QString sessUser;                     // g_strSessUser
    bool ownOnly = false;                 // g_bolOwnOnly
    QString seed;                         // g_strSeed
    bool hasQuota = false;                // g_bolHasQuota
    QString accpacId;                     // g_strAccpacID
    QString customer;                     // g_strCustomer
    long itemId = 0;                      // g_lngItemID
    long quoteId = 0;                     // g_lngQuoteID
    QString apItem;                       // g_strAPItem
    QString uofm;                         // g_strUofM
    float factor = 0;                     // g_sngFactor
    QString currency;                     // g_strCurrency
    QString priceList;                    // g_strPriceList
    QString location;                     // g_strLocation
    int showCust = 0;                     // g_intShowCust
    QString homeCur, rateType, sourceCur; // g_strHomeCur, g_strRateType, g_strSourceCur
};

// What the window chose, handed back by the Find_ methods.
struct Results {
    long id = 0;      // g_lngResultID
    QString text1;    // g_strResult1
    QString text2;    // g_strResult2
    QString text3;    // g_strResult3
    float amount = 0; // g_sngResultAmt
};

CallState& state();
Results& results();

// One quote status of the company.
struct bvQuoteStatusInformation {
    short QuoteStatusID = 0;
    QString qsName;
    QString qsCode;
    QString qsDescription;
    short qsActive = 0;
};

// The quote statuses loaded by the last quote finder (g_udtQuoteStatus) and the company's
// Defaults row (g_rsDefaults).
QList<bvQuoteStatusInformation>& quoteStatuses();
adodb::Recordset& defaultsRow();

// The library's boxes: "Bravanto Error", "Sage Accpac Error", "ADO Database Error", over the
// session and connection of the running call.
const common::Reporter& reporter();
void ErrorMessenger(long number, const QString& description, const QString& information,
                    const QString& procedure);

// The quote database of the running call: the caller's connection, with the engine code that
// chooses each statement.
quotedb::Database quoteDatabase();

// The program name of the finder windows' titles.
QString programName();

// Sets the results to nothing chosen.
void Clear_Results();
// The value by the library's decimals patterns: 0 to 5 and 7 decimals, five for any other count
// (there is no six-decimal pattern), grouped in the user's form. A value that is no number comes
// back as it was; a failure of the formatting gives "".
QString Format_Decimals(const QVariant& value, int count);
// The number Format_Decimals shows for the value, read back: how the library rounds an amount.
double decimalsValue(double value, int count);
// The edit box's text as a date (trimmed in the caller's variable); any other text is today.
QDate Return_LMEDate(QString& text);
QString Display_Date(QVariant value);
// As common::phoneFaxText lays it out.
QString Format_PhoneFax(QString text);
// An amount in the ERP currency's form; a blank code is the home currency.
QString Display_AccpacCurrency(double amount, QString code, bool withSymbol);

// The quote statuses into quoteStatuses(): all or the active ones. An empty result keeps the
// list as it was.
void Get_QuoteStatus(bool allStatuses);
// The name of the status with that id in the list, "" when none.
QString Return_ItemName(const QList<bvQuoteStatusInformation>& list, int id);
// The company's Defaults row into defaultsRow().
void Get_StatusDefaults();
// A Defaults column of the loaded row as a whole number (0 when no row is loaded).
long defaultsNumber(const QString& column);

// ERP look-ups through the session of the running call; failures show the ERP box.
QString Return_FormatItem(const QString& item);
QString Return_AccPacName(const QString& customer);
float Return_BasePriceType(const QString& item, const QString& priceList, const QString& currency);
float Return_ContractCostPrice(const QString& item, const QString& location, float percent,
                               float amount, int markupKind, int costType, const QString& currency);
QString AP_ModuleVersion(const QString& applicationId);
// True for the IC releases whose price records carry the newer fields.
bool newerPricing(const QString& release);

} // namespace vevovado
