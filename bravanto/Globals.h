#pragma once
// The program-wide state of Bravanto, in one place. Each subsystem keeps its own section.

#include "common/QuoteInformation.h"
#include "common/TaxInformation.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/erp/Session.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// --- Sign-on: session, connection, engine ---------------------------------------------------
// Set and cleared only by signedOn::takeOver and signedOn::release (bravanto/shell/SignedOn.h).
// The ERP session of the signed-on user; replaced by a company or user switch.
extern std::unique_ptr<erp::Session> g_objSession;
// The open connection to the company's quote database; same life as the session.
extern std::unique_ptr<adodb::Connection> g_cnnBV;
// The signed-on session; throws runtime::Error 91 (object not set) when there is none, so a
// procedure's reporter shows the failure instead of the program crashing.
erp::Session& currentSession();
// The open connection to the quote database; throws runtime::Error 91 when there is none and
// adodb::Error adErrObjectClosed when it is closed, so callers need no checks of their own.
adodb::Connection& quoteConnection();
// A second connection straight to the ERP company's own database (engine 1 only), on demand.
extern std::unique_ptr<adodb::Connection> g_cnnAccpac;
// The engine of the quote database: eDBNone, eDBSQLServer or eDBPervasive.
extern int g_intEngine;
// The themed-look flag the libraries receive as pWinXP.
extern bool g_bolWinXP;
// Position minus 1 (0 to 4) of the company slot signed on to.
extern short g_intDBIndex;
// Exit was chosen on the sign-on window: its closing ends the program.
extern bool g_bolLoginExit;

// --- Reference look-ups and options ---------------------------------------------------------
extern bool g_bolMultiCurrAR;
extern bool g_bolMultiCurrIC;
extern bool g_bolFractQty;
extern adodb::Recordset g_rsQuoteStatus;
extern adodb::Recordset g_rsQuoteType;
extern adodb::Recordset g_rsQuoteConfid;
extern adodb::Recordset g_rsReasons;
extern QString g_strVersionAR;
extern QString g_strVersionAP;
extern QString g_strVersionIC;
extern QString g_strVersionGL;
extern QString g_strVersionOE;
// The authorities of the open quote's tax group, positions 1 to 5, and the last one in use.
extern common::TaxInformationArray g_udtTaxInfo;
extern short g_intTaxCount;
// The item categories that draw on customer quotas, in CatQuotaID order.
extern QStringList g_strQuotaCategories;

// --- Quote window ---------------------------------------------------------------------------
// The company's settings row of table Defaults.
extern adodb::Recordset g_rsDefaults;
// The signed-on user may create sales orders from quotes.
extern bool g_bolTransferAllow;
// An automatic transfer runs; the quote in hand failed during it.
extern bool g_bolAutoTransfer;
extern bool g_bolAutoTransferError;
// The open quote's rejected-quote row.
extern adodb::Recordset g_rsLostDetail;

// --- Quote data access ----------------------------------------------------------------------
// The detail lines of the open quote: a detached set with the columns of Details.
extern adodb::Recordset g_rsDetails;
// The header of the open quote (the current-quote record).
extern bvQuoteInformation g_udtQuote;
// The charges of the open quote; element i is charge line i + 1; empty while it has none.
extern std::vector<bvMiscChargeInformation> g_udtMiscCharge;

// --- Pricing --------------------------------------------------------------------------------
// The "USELOWEST" of the last item contract found; reset by the base price right after.
extern bool g_bolUseLowest;

// --- Partner order import (bravanto/import) --------------------------------------------------
// The numbers of the Quenta quotes the last import committed, for the automatic transfer.
extern QStringList g_strImportQuotes;
extern bool g_bolImportQuotes;
