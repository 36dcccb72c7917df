/*
 * Holds the one definition of each program-wide variable, with its value before sign-on, and two
 * accessors that turn missing sign-on state into a runtime error instead of a null dereference.
 * Whatever is still held at program end is destroyed in reverse order of definition, so the
 * recordsets go before the connections and these before the session.
 */
#include "Globals.h"

#include "platform/db/Error.h"
#include "platform/runtime/Error.h"

// --- Sign-on: session, connection, engine ---------------------------------------------------
std::unique_ptr<erp::Session> g_objSession;
std::unique_ptr<adodb::Connection> g_cnnBV;
// Neither accessor covers this pointer, and closing the credit-note window resets it, so it can be
// null while a user is signed on.
std::unique_ptr<adodb::Connection> g_cnnAccpac;

// A session object that exists but is not signed on counts as none. The reference dies with the
// object in g_objSession, so fetch it anew after a company switch.
erp::Session& currentSession() {
    if (!g_objSession || !g_objSession->isSignedOn())
        throw runtime::Error::standard(runtime::errObjectNotSet);
    return *g_objSession;
}
adodb::Connection& quoteConnection() {
    // The null test must come first, because isOpen() is called through the pointer.
    if (!g_cnnBV) throw runtime::Error::standard(runtime::errObjectNotSet);
    if (!g_cnnBV->isOpen())
        throw adodb::Error(adodb::adErrObjectClosed,
                           QStringLiteral("Operation is not allowed when the object is closed."));
    return *g_cnnBV;
}

int g_intEngine = adodb::eDBNone;
bool g_bolWinXP = true;
// Zero-based: the third slot is stored as 2, and 0 is also the value before sign-on.
short g_intDBIndex = 0;
bool g_bolLoginExit = false;

// --- Reference look-ups and options ---------------------------------------------------------
bool g_bolMultiCurrAR = false;
bool g_bolMultiCurrIC = false;
bool g_bolFractQty = false;
adodb::Recordset g_rsQuoteStatus;
adodb::Recordset g_rsQuoteType;
adodb::Recordset g_rsQuoteConfid;
adodb::Recordset g_rsReasons;
QString g_strVersionAR;
QString g_strVersionAP;
QString g_strVersionIC;
QString g_strVersionGL;
QString g_strVersionOE;
common::TaxInformationArray g_udtTaxInfo;
// At 0 no position of g_udtTaxInfo is in use.
short g_intTaxCount = 0;
QStringList g_strQuotaCategories;

// --- Quote window ---------------------------------------------------------------------------
adodb::Recordset g_rsDefaults;
bool g_bolTransferAllow = false;
bool g_bolAutoTransfer = false;
bool g_bolAutoTransferError = false;
adodb::Recordset g_rsLostDetail;

// --- Quote data access ----------------------------------------------------------------------
adodb::Recordset g_rsDetails;
bvQuoteInformation g_udtQuote;
std::vector<bvMiscChargeInformation> g_udtMiscCharge;

// --- Pricing --------------------------------------------------------------------------------
bool g_bolUseLowest = false;

// --- Partner order import (bravanto/import) --------------------------------------------------
QStringList g_strImportQuotes;
bool g_bolImportQuotes = false;
