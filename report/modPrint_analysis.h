#pragma once
// The analysis and list reports: win/loss, lost reasons, the quote overview, the own customers
// and items not yet exported, the expiring quotes and the back-ordered lines. Each builder fills
// its data set from one parameterised selection, then ends in Output_Report; the data sets are
// also open to callers that only want the rows.

#include "ReportBuilders.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Dates.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace bvreport::modPrint {

// True when the company's ERP orders take the quote's own number (anUseQuoteNum of Defaults row
// 1 is 1). A failure shows the database boxes and gives False.
bool Use_BVNumber();

// ---- The data sets, filled. A run that selects nothing gives an open, empty set. They throw
// on a failure that is not a Null value; the builders below report it. Given the fields wanted
// (as a report definition names them), only those are worked out and the rest stay Null.

adodb::Recordset WinLossPipeFields(const RunCriteria& criteria, const QStringList& wanted = {});
adodb::Recordset LostReasonPipeFields(const RunCriteria& criteria, const QStringList& wanted = {});
// With the company's lost status (qdStatusLost) as the status, the rows carry the quote's lost
// records and their reasons, one row per record.
adodb::Recordset OverviewPipeFields(const RunCriteria& criteria, const QStringList& wanted = {});
adodb::Recordset CustomerListPipeFields(const QStringList& wanted = {});
adodb::Recordset ItemListPipeFields(const QStringList& wanted = {});
// Open quotes expired or expiring within seven days of today, with their expiration group.
adodb::Recordset ExpirationPipeFields(const QDate& today = runtime::today(),
                                      const QStringList& wanted = {});
// Item lines of transferred, incomplete quotes not yet wholly transferred; each line priced
// and formatted in its own quote's currency.
adodb::Recordset BackOrderPipeFields(const RunCriteria& criteria, const QStringList& wanted = {});

// ---- The builders, registered in builders(). True when anything was output; an empty
// selection shows the report's "No Data Found" box and outputs nothing.

bool Print_WinLoss(const QString& location, const RunCriteria& criteria, bool preview,
                   bool exportIt);
bool Print_LostReason(const QString& location, const RunCriteria& criteria, bool preview,
                      bool exportIt);
bool Print_Overview(const QString& location, const RunCriteria& criteria, bool preview,
                    bool exportIt);
bool Print_CustomerList(const QString& location, bool preview, bool exportIt);
bool Print_ItemList(const QString& location, bool preview, bool exportIt);
// Prints on the printer of the settings "Default" and "Name": "Default" False with a name
// prints on that printer; anything else on the default printer. A "Default" that is neither
// True, False nor a number is reported as an error, and nothing is output.
bool Print_Expiration(const QString& location, bool preview, bool exportIt);
bool Print_BackOrder(const QString& location, const RunCriteria& criteria, bool preview,
                     bool exportIt);

} // namespace bvreport::modPrint
