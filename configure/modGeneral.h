#pragma once
// The library's general module: its reporters, the option-list loaders and the ERP look-ups
// and code checks that every window of the library uses. Every procedure works on the context
// its window was given and never throws to its caller.

#include "Context.h"

#include "common/TaxInformation.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace configure::modGeneral {

// ---- Reporters ("Configuration Error", "Sage Accpac Error", "ADO Database Error")

void ErrorMessenger(const Context& context, long number, const QString& description,
                    const QString& procedure);
bool ErrorACCPAC(const Context& context, long number, const QString& description,
                 const QString& procedure, int retry);
void ErrorADO(const Context& context, long number, const QString& description,
              const QString& procedure);

// ---- Option lists: every row (all) or the active ones, in id order, on an editable set
// connected to the quote database. A failure is reported and leaves the set closed.

adodb::Recordset Get_QuoteStatus(const Context& context, bool all);
adodb::Recordset Get_QuoteType(const Context& context, bool all);
adodb::Recordset Get_QuoteConfid(const Context& context, bool all);
adodb::Recordset Get_Reasons(const Context& context, bool all);

// ---- ERP code checks: true when the ERP has the code; otherwise the "Invalid Entry" box and
// false. A blank code is false without a box.

bool Check_AccountSet(const Context& context, const QString& accountSet);
bool Check_Category(const Context& context, const QString& category);
bool Check_GroupCode(const Context& context, const QString& groupCode);
bool Check_ItemAccountSet(const Context& context, const QString& accountSet);
bool Check_Location(const Context& context, const QString& location);
bool Check_PriceList(const Context& context, const QString& priceList);
bool Check_StructureCode(const Context& context, const QString& structureCode);
bool Check_TaxClass(const Context& context, const QString& authority, int classType, int classAxis,
                    const QString& taxClass);
// The group must exist for the source currency of the customer account set.
bool Check_TaxGroup(const Context& context, const QString& taxGroup, const QString& accountSet);
bool Check_TermsCode(const Context& context, const QString& termsCode);
// As the checks, without a box.
bool Check_APCustNumber(const Context& context, const QString& customer);

// ---- ERP look-ups: one field of the code's record, trimmed; "" when there is none.

QString Check_CustCurrencyCode(const Context& context, const QString& accountSet);
QString Return_AccountSetDesc(const Context& context, const QString& accountSet);
QString Return_AccPacName(const Context& context, const QString& customer);
QString Return_CategoryDesc(const Context& context, const QString& category);
QString Return_CostingMethod(const Context& context, const QString& accountSet);
QString Return_CustAccountSetDesc(const Context& context, const QString& accountSet);
QString Return_FormatItem(const Context& context, const QString& itemNumber);
QString Return_GroupCodeDesc(const Context& context, const QString& groupCode);
QString Return_LocationName(const Context& context, const QString& location);
QString Return_PriceListDesc(const Context& context, const QString& priceList);
QString Return_StructureCode(const Context& context, const QString& structureCode);
QString Return_TaxClassDesc(const Context& context, const QString& authority, int classType,
                            int classAxis, const QString& taxClass);
QString Return_TaxGroupDesc(const Context& context, const QString& taxGroup);
QString Return_TermsCodeDesc(const Context& context, const QString& termsCode);

// The authorities of a tax group into positions 1 to 5 (Authority and CascadeTax only); count
// is the position of the last authority, 0 when the ERP has no such group (taxes untouched).
void Get_TaxAuthorities(const Context& context, const QString& taxGroup,
                        common::TaxInformationArray& taxes, int& count);
// The item number without the separators the ERP's item options use; "" when the options
// cannot be read.
QString Remove_Separators(const Context& context, const QString& itemNumber);
// The release of an active ERP application ("" when it is not active).
QString AP_ModuleVersion(const Context& context, const QString& applicationId);

// ---- Display helpers

// A phone or fax number as common::phoneFaxText lays it out.
QString Format_PhoneFax(const QString& text);

// The number with grouping and count decimals (0 to 5; any other count five) in the user's
// regional form; "" for a value that is no number.
QString Format_Decimals(const QVariant& value, int count);

// The text of the "Invalid Entry" box for a kind of code ("Price List").
QString invalidEntryText(const QString& name);

} // namespace configure::modGeneral
