// ERP field look-ups: one field of the ERP record a code names. One keyed look-up serves every
// member that reads by key; the three that browse are written out below.
#include "bravanto/Globals.h"
#include "modGeneral_lookups.h"
#include "modGeneral_lookups_support.h"

#include "platform/erp/Filter.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <functional>

namespace modGeneral {
using namespace lookups;

namespace {

// How the field taken becomes the result.
enum class Take {
    Trimmed,       // text, trimmed
    AsGiven,       // text exactly as the ERP gives it
    CostingMethod, // the method's name
    TruthText,     // "1" or "0"
};

// One row per look-up, read by fieldOf. The procedure name also tells shared answers apart:
// Return_AccountSetDesc and Return_CostingMethod put the same key to the same view, and the
// question passed to sharedAnswer does not include the field. Two rows with one name would
// therefore hand each other's field out.
struct FieldLookup {
    const char* procedure;
    const char* view;
    const char* module;
    const char* keyField; // nullptr: the view's one record
    const char* field;
    Take take = Take::Trimmed;
};

constexpr FieldLookup kPriceListDesc{"Return_PriceListDesc", "IC0390", "IC", "PRICELIST", "DESC"};
constexpr FieldLookup kRateTypeDesc{"Return_RateTypeDesc", "CS0004", "CS", "RATETYPE", "RATEDESC"};
// No key field: fieldOf then skips its blank test and reads with an empty key list.
constexpr FieldLookup kDefaultRateType{"Return_DefaultRateType", "CS0001", "CS", nullptr,
                                       "RATETYPE"};
constexpr FieldLookup kStructureCode{"Return_StructureCode", "IC0320", "IC", "ITEMBRKID", "DESC"};
constexpr FieldLookup kAccountSetDesc{"Return_AccountSetDesc", "IC0100", "IC", "CNTLACCT", "DESC"};
// The ERP holds a number here and the caller gets a name: 2 comes back as "FIFO".
constexpr FieldLookup kCostingMethod{"Return_CostingMethod", "IC0100",           "IC", "CNTLACCT",
                                     "COSTMETHOD",           Take::CostingMethod};
constexpr FieldLookup kCustAccountSetDesc{"Return_CustAccountSetDesc", "AR0013", "AR", "IDACCTSET",
                                          "TEXTDESC"};
// The one row taken AsGiven, so any padding in the field reaches the caller, who must allow for it
// when comparing currencies.
constexpr FieldLookup kCustCurrencyCode{
    "Check_CustCurrencyCode", "AR0013", "AR", "IDACCTSET", "CURNCODE", Take::AsGiven};
constexpr FieldLookup kCategoryDesc{"Return_CategoryDesc", "IC0210", "IC", "CATEGORY", "DESC"};
constexpr FieldLookup kLocationName{"Return_LocationName", "IC0370", "IC", "LOCATION", "DESC"};
constexpr FieldLookup kFormatItem{"Return_FormatItem", "IC0310", "IC", "ITEMNO", "FMTITEMNO"};
// In this row and the next, ITEMNO only tells fieldOf that a code is needed. The keys really put
// come from itemFieldOf.
constexpr FieldLookup kAPItemDesc{"Return_APItemDesc", "IC0310", "IC", "ITEMNO", "DESC"};
constexpr FieldLookup kAPItemCategory{"Return_APItemCategory", "IC0310", "IC", "ITEMNO",
                                      "CATEGORY"};
constexpr FieldLookup kTaxAuthDesc{"Return_TaxAuthDesc", "TX0002", "TX", "AUTHORITY", "DESC"};
// TruthText keeps three answers apart: "1" and "0" for a known authority, "" for an unknown one.
constexpr FieldLookup kTaxAuthIncl{"Return_TaxAuthIncl", "TX0002",     "TX",
                                   "AUTHORITY",          "INCLUDABLE", Take::TruthText};
constexpr FieldLookup kTaxBase{"Return_TaxBase", "TX0002", "TX", "AUTHORITY", "TXBASE"};
constexpr FieldLookup kTaxGroupDesc{"Return_TaxGroupDesc", "TX0003", "TX", "GROUPID", "DESC"};
constexpr FieldLookup kTermsCodeDesc{"Return_TermsCodeDesc", "AR0016", "AR", "CODETERM",
                                     "TEXTDESC"};
constexpr FieldLookup kShipViaDesc{"Return_ShipViaDesc", "OE0760", "OE", "CODE", "NAME"};
constexpr FieldLookup kGroupCodeDesc{"Return_GroupCodeDesc", "AR0025", "AR", "IDGRP", "TEXTDESC"};
constexpr FieldLookup kAPGroupCode{"Return_APGroupCode", "AR0024", "AR", "IDCUST", "IDGRP"};
constexpr FieldLookup kAccPacName{"Return_AccPacName", "AR0024", "AR", "IDCUST", "NAMECUST"};
constexpr FieldLookup kCustCurCode{"Return_CustCurCode", "AR0024", "AR", "IDCUST", "CODECURN"};
constexpr FieldLookup kCustType{"Return_CustType", "AR0024", "AR", "IDCUST", "CUSTTYPE"};
constexpr FieldLookup kCustPriceList{"Return_CustPriceList", "AR0024", "AR", "IDCUST", "PRICLIST"};
// The charge code alone is not the whole key. Return_APChargeDesc supplies the currency with it,
// and the key field here serves for the blank test.
constexpr FieldLookup kAPChargeDesc{"Return_APChargeDesc", "OE0440", "OE", "MISCCHARGE", "DESC"};

QString costingMethodName(int method) {
    switch (method) {
    case 1:
        return QStringLiteral("Moving Average");
    case 2:
        return QStringLiteral("FIFO");
    case 3:
        return QStringLiteral("LIFO");
    case 4:
        return QStringLiteral("Standard Cost");
    case 5:
        return QStringLiteral("Most Recent Cost");
    case 6:
        return QStringLiteral("User-Specified");
    // Reached by any number outside 1 to 6, including the 0 that a blank field turns into, so an
    // unknown method shows as no name.
    default:
        return QString();
    }
}

QString converted(const QVariant& value, Take take) {
    switch (take) {
    case Take::Trimmed:
        return runtime::toText(value).trimmed();
    case Take::AsGiven:
        return runtime::toText(value);
    case Take::CostingMethod:
        // Goes through text and val, so a number and its text form are read alike: 4 and "4" both
        // give "Standard Cost".
        return costingMethodName(int(runtime::val(runtime::toText(value))));
    case Take::TruthText:
        return runtime::toBool(value) ? QStringLiteral("1") : QStringLiteral("0");
    }
    // Each Take returns above; this line only gives the function a result for a value outside the
    // enum.
    return QString();
}

// The keys of a look-up whose key is more than its code; built inside the look-up, so that a
// lock runs them again too.
using KeyMaker = std::function<Keys()>;

// The keyed look-up: put the keys, read by key, take the field. "" for a blank code and for a
// code the ERP does not have.
QString fieldOf(const FieldLookup& l, const QString& code, const KeyMaker& makeKeys = {}) {
    // The test applies only to rows that name a key field. Without that condition
    // Return_DefaultRateType, which passes an empty code, would always give "".
    if (l.keyField && code.trimmed().isEmpty()) return QString();
    return lookUp(l.procedure, QString(), [&](QString& result) {
        Keys keys;
        // A key maker replaces the single key altogether, so it has to put the code itself as well
        // as whatever else the key needs.
        if (makeKeys)
            keys = makeKeys();
        else if (l.keyField)
            keys << KeyValue{QLatin1String(l.keyField), code};
        // What is kept is the converted text, not the raw field, and a code the ERP does not have
        // is kept as "". Either way, a repeat of the question under a SharedLookUps needs no
        // second read.
        result = sharedAnswer(l.procedure, questionOf(keys), [&] {
                     const auto record = recordOf(l.view, l.module, keys);
                     return QVariant(record ? converted(record->get(QLatin1String(l.field)), l.take)
                                            : QString());
                 }).toString();
    });
}

// The item look-ups find an item by its number as typed or as formatted.
QString itemFieldOf(const FieldLookup& l, const QString& itemNumber) {
    return fieldOf(l, itemNumber, [&] {
        // Where the dash is a separator, "A-100" and "A100" put the same key and so share one
        // answer. Blankness was already tested by fieldOf on the number as typed, and both keys
        // are marked as not required here.
        return Keys{{QStringLiteral("ITEMNO"), Remove_Separators(itemNumber), false},
                    {QStringLiteral("INACTIVE"), 0, false}};
    });
}

// Text without a number counts as 0, so the "" that fieldOf gives for an unknown code becomes 0 in
// the members that return a short.
short integerOf(const QString& text) {
    return runtime::CInt(runtime::val(text.trimmed()));
}

} // namespace

QString Return_PriceListDesc(const QString& priceList) {
    return fieldOf(kPriceListDesc, priceList);
}
QString Return_RateTypeDesc(const QString& rateType) {
    return fieldOf(kRateTypeDesc, rateType);
}
QString Return_DefaultRateType() {
    return fieldOf(kDefaultRateType, QString());
}
QString Return_StructureCode(const QString& structureCode) {
    return fieldOf(kStructureCode, structureCode);
}
QString Return_AccountSetDesc(const QString& accountSet) {
    return fieldOf(kAccountSetDesc, accountSet);
}
QString Return_CostingMethod(const QString& accountSet) {
    return fieldOf(kCostingMethod, accountSet);
}
QString Return_CustAccountSetDesc(const QString& accountSet) {
    return fieldOf(kCustAccountSetDesc, accountSet);
}
QString Check_CustCurrencyCode(const QString& accountSet) {
    return fieldOf(kCustCurrencyCode, accountSet);
}
QString Return_CategoryDesc(const QString& category) {
    return fieldOf(kCategoryDesc, category);
}
QString Return_LocationName(const QString& location) {
    return fieldOf(kLocationName, location);
}
// Puts the number as it is given, without Remove_Separators, so it expects the plain item number
// and gives back the formatted one. The description and category look-ups accept both forms.
QString Return_FormatItem(const QString& itemNumber) {
    return fieldOf(kFormatItem, itemNumber);
}
QString Return_APItemDesc(const QString& itemNumber) {
    return itemFieldOf(kAPItemDesc, itemNumber);
}
QString Return_APItemCategory(const QString& itemNumber) {
    return itemFieldOf(kAPItemCategory, itemNumber);
}
QString Return_TaxAuthDesc(const QString& authority) {
    return fieldOf(kTaxAuthDesc, authority);
}
QString Return_TaxAuthIncl(const QString& authority) {
    return fieldOf(kTaxAuthIncl, authority);
}
// 0 stands for a blank or unknown authority; Check_TaxAuthority tells whether the authority
// exists.
short Return_TaxBase(const QString& authority) {
    return integerOf(fieldOf(kTaxBase, authority));
}
QString Return_TaxGroupDesc(const QString& taxGroup) {
    return fieldOf(kTaxGroupDesc, taxGroup);
}
QString Return_TermsCodeDesc(const QString& termsCode) {
    return fieldOf(kTermsCodeDesc, termsCode);
}
QString Return_ShipViaDesc(const QString& shipVia) {
    return fieldOf(kShipViaDesc, shipVia);
}
QString Return_GroupCodeDesc(const QString& groupCode) {
    return fieldOf(kGroupCodeDesc, groupCode);
}
QString Return_APGroupCode(const QString& customerNumber) {
    return fieldOf(kAPGroupCode, customerNumber);
}
QString Return_AccPacName(const QString& customerNumber) {
    return fieldOf(kAccPacName, customerNumber);
}
QString Return_CustCurCode(const QString& customerNumber) {
    return fieldOf(kCustCurCode, customerNumber);
}
// An unknown customer gives 0, which cannot be told from a customer whose type is 0. Where that
// matters, ask Check_APCustNumber first.
short Return_CustType(const QString& customerNumber) {
    return integerOf(fieldOf(kCustType, customerNumber));
}
QString Return_CustPriceList(const QString& customerNumber) {
    return fieldOf(kCustPriceList, customerNumber);
}

QString Return_APChargeDesc(const QString& chargeCode) {
    // Charges are kept per currency: the quote's when inventory keeps several, else the home one.
    return fieldOf(kAPChargeDesc, chargeCode, [&] {
        // Depends on shared state: g_bolMultiCurrIC must have been set by Check_MultiCurrency, and
        // with several currencies the quote's own must already be in g_udtQuote. The currency
        // becomes part of the question, so a change of quote currency is not answered with the
        // description kept for the former one.
        const QString currency =
            g_bolMultiCurrIC ? g_udtQuote.quCurCode.trimmed() : session().company().homeCurrency;
        return Keys{{QStringLiteral("CURRENCY"), currency.trimmed(), false},
                    {QStringLiteral("MISCCHARGE"), chargeCode}};
    });
}

// Walks the item's units instead of reading by key, so that the unit can be matched without regard
// to case or padding. The answer is not shared and is read on each call. A unit the item does not
// have gives 0, so a caller must test for that before dividing by the factor.
double Return_APFactor(const QString& itemNumber, const QString& unit) {
    return lookUp("Return_APFactor", 0.0, [&](double& result) {
        auto view = openView(QStringLiteral("IC0750"), QStringLiteral("IC"));
        view->init();
        view->order(0);
        view->browse(erp::FilterBuilder()
                         .equals(QStringLiteral("ITEMNO"), Remove_Separators(itemNumber))
                         .text(),
                     true);
        // Prepared once before the loop, in the same way as each unit read below: " ea" as typed
        // matches "EA" as stored.
        const QString wanted = unit.trimmed().toUpper();
        while (view->fetch()) {
            if (runtime::toText(view->get(QStringLiteral("UNIT"))).trimmed().toUpper() == wanted) {
                result =
                    runtime::val(runtime::toText(view->get(QStringLiteral("FACTOR"))).trimmed());
                // The first match settles it; leaving the loop here still passes through the close
                // below.
                break;
            }
        }
        view->close();
    });
}

QString Return_TaxClassDesc(const QString& authority, short classType, short classAxis,
                            const QString& taxClass) {
    // Both parts are needed to name a class, so a blank one is answered with "" before any view is
    // opened.
    if (taxClass.trimmed().isEmpty() || authority.trimmed().isEmpty()) return QString();
    return lookUp("Return_TaxClassDesc", QString(), [&](QString& result) {
        auto view = openView(QStringLiteral("TX0001"), QStringLiteral("TX"));
        view->init();
        view->order(0);
        // A class that is no number names no class: nothing to browse for.
        if (fitsField(*view, QStringLiteral("CLASS"), taxClass.trimmed())) {
            // Authority, type, axis and class all go into the filter. With the class alone, the
            // first record fetched could belong to another authority or to the other axis.
            view->browse(erp::FilterBuilder()
                             .equals(QStringLiteral("AUTHORITY"), authority.trimmed())
                             .equals(QStringLiteral("CLASSTYPE"), int(classType))
                             .equals(QStringLiteral("CLASSAXIS"), int(classAxis))
                             .equals(QStringLiteral("CLASS"), taxClass.trimmed())
                             .text(),
                         true);
            // When nothing is fetched, the result keeps the "" it started with, and the view is
            // still closed.
            if (view->fetch())
                result = runtime::toText(view->get(QStringLiteral("DESC"))).trimmed();
        }
        view->close();
    });
}

// Meant for a set of classes, such as those of a whole tax group, where calling
// Return_TaxClassDesc for each would open a view each time. Type and axis are common to the call,
// so customer and item classes need a call each.
QStringList Return_TaxClassDescs(const QList<std::pair<QString, QString>>& classes, short classType,
                                 short classAxis) {
    // Sized in full beforehand, so that positions match those of the pairs. With three pairs of
    // which the second has a blank class, the list still has three entries and the second is "".
    QStringList descriptions(classes.size());
    return lookUp("Return_TaxClassDesc", descriptions, [&](QStringList& result) {
        // One view for all of them, each class read by its key.
        auto view = openView(QStringLiteral("TX0001"), QStringLiteral("TX"));
        for (int i = 0; i < classes.size(); ++i) {
            const auto& [authority, taxClass] = classes[i];
            // Skips the read but not the position: the entry stays "" and the later descriptions
            // do not move up.
            if (taxClass.trimmed().isEmpty() || authority.trimmed().isEmpty()) continue;
            // A class not found leaves its own entry "" and the loop goes on, so one unknown class
            // does not cost the others their text.
            if (readByKey(*view, {{QStringLiteral("AUTHORITY"), authority},
                                  {QStringLiteral("CLASSTYPE"), int(classType)},
                                  {QStringLiteral("CLASSAXIS"), int(classAxis)},
                                  {QStringLiteral("CLASS"), taxClass}}))
                result[i] = runtime::toText(view->get(QStringLiteral("DESC"))).trimmed();
        }
        view->close();
    });
}

// Reads the terms record first and then its schedule. 0 is given for a blank code, for unknown
// terms and for terms without a schedule row, as well as for terms due in 0 days.
double Return_TermsDays(const QString& termsCode) {
    if (termsCode.trimmed().isEmpty()) return 0;
    return lookUp("Return_TermsDays", 0.0, [&](double& result) {
        auto terms = openView(QStringLiteral("AR0016"), QStringLiteral("AR"));
        auto schedule = openView(QStringLiteral("AR0017"), QStringLiteral("AR"));
        // The two views are tied to each other, in both directions, before either is browsed, so
        // that they work as header and detail of the same terms.
        terms->compose({schedule.get()});
        schedule->compose({terms.get()});
        const QString filter =
            erp::FilterBuilder().equals(QStringLiteral("CODETERM"), termsCode.trimmed()).text();
        terms->browse(filter, true);
        if (terms->fetch()) {
            // The same filter serves both views, as both carry CODETERM. Only the first schedule
            // row is fetched: for terms paid in several parts, the result is the due days of that
            // row and not a sum or the last date.
            schedule->browse(filter, true);
            if (schedule->fetch())
                result = runtime::toNumber(schedule->get(QStringLiteral("DUEDAYS")));
        }
        terms->close();
    });
}

} // namespace modGeneral
