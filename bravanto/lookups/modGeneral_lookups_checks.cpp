// ERP code checks: does the ERP have the code typed? One keyed check serves every member; the
// members differ in their view, their keys and the lines of their "Invalid Entry" box.
#include "bravanto/Globals.h"
#include "modGeneral_lookups.h"
#include "modGeneral_lookups_support.h"

#include "common/ProductNames.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"

namespace modGeneral {
using namespace lookups;

namespace {

// The ERP's product name, which opens the second line of the box.
const QString& kErpName = common::kErpProductName;

// One row of data per check, so that check can serve them all. The view and module say where the
// record is read. The procedure name goes to lookUp and is also the name under which sharedAnswer
// is asked, so each check needs its own: a name used twice would let one check's kept answer stand
// for another's.
struct CodeCheck {
    const char* procedure;
    const char* view;
    const char* module;
    // The "Invalid Entry" box; nullptr for the checks that never show one.
    const char* line1 = nullptr;
    // Joined straight onto the product name with nothing between them, so the text has to begin
    // with its own space.
    const char* line2 = nullptr; // follows the ERP's name
    const char* line3 = nullptr;
};

constexpr CodeCheck kTaxClass{"Check_TaxClass",
                              "TX0001",
                              "TX",
                              "The Tax Class that was entered is not a valid",
                              " Tax Class. Please re-enter the Tax Class",
                              "or use the finder."};
constexpr CodeCheck kTaxAuthority{"Check_TaxAuthority",
                                  "TX0002",
                                  "TX",
                                  "The Tax Authority that was entered is not a valid",
                                  " Tax Authority. Please re-enter the Tax Authority",
                                  "or use the finder."};
constexpr CodeCheck kPriceList{"Check_PriceList",
                               "IC0390",
                               "IC",
                               "The Price List that was entered is not a valid",
                               " Price List. Please re-enter the Price List",
                               "or use the finder."};
constexpr CodeCheck kRateType{"Check_RateType",
                              "CS0004",
                              "CS",
                              "The Rate Type that was entered is not a valid",
                              " Rate Type. Please re-enter the Rate Type",
                              "or use the finder."};
constexpr CodeCheck kCurrency{"Check_Currency",
                              "CS0003",
                              "CS",
                              "The Currency Code that was entered is not a valid",
                              " Currency Code. Please re-enter the Currency Code",
                              "or use the finder."};
// The box speaks of the current Account Set because the currency is part of the key: a group the
// ERP does have, but in another currency, ends in this box too.
constexpr CodeCheck kTaxGroup{"Check_TaxGroup",
                              "TX0003",
                              "TX",
                              "The Tax Group that was entered is not a valid",
                              " Tax Group for the current Account Set. Please",
                              "re-enter the Tax Group or use the finder."};
constexpr CodeCheck kTermsCode{"Check_TermsCode",
                               "AR0016",
                               "AR",
                               "The Terms Code that was entered is not a valid",
                               " Terms Code. Please re-enter the Terms Code",
                               "or use the finder."};
constexpr CodeCheck kAccountSet{"Check_AccountSet",
                                "AR0013",
                                "AR",
                                "The Account Set that was entered is not a valid",
                                " Account Set. Please re-enter the Account Set",
                                "or use the finder."};
constexpr CodeCheck kGroupCode{"Check_GroupCode",
                               "AR0025",
                               "AR",
                               "The Group Code that was entered is not a valid",
                               " Group Code. Please re-enter the Group Code",
                               "or use the finder."};
constexpr CodeCheck kShipVia{"Check_ShipVia",
                             "OE0760",
                             "OE",
                             "The Ship Via Code that was entered is not a valid",
                             " Ship Via Code. Please re-enter the Ship Via Code",
                             "or use the finder."};
constexpr CodeCheck kLocation{"Check_Location",
                              "IC0370",
                              "IC",
                              "The Location Code that was entered is not a valid",
                              " Location Code. Please re-enter the Location Code",
                              "or use the finder."};
constexpr CodeCheck kCategory{"Check_Category",
                              "IC0210",
                              "IC",
                              "The Category that was entered is not a valid",
                              " Category. Please re-enter the Category",
                              "or use the finder."};
constexpr CodeCheck kStructureCode{"Check_StructureCode",
                                   "IC0320",
                                   "IC",
                                   "The Structure Code that was entered is not a valid",
                                   " Structure Code. Please re-enter the Structure Code",
                                   "or use the finder."};
constexpr CodeCheck kItemAccountSet{"Check_ItemAccountSet",
                                    "IC0100",
                                    "IC",
                                    "The Item Account Set Code that was entered is not a valid",
                                    " Item Account Set Code. Please re-enter the Item",
                                    "Account Set Code or use the finder."};
// The one row with box lines that a caller can keep quiet, through the silent argument of
// Check_ItemUofM.
constexpr CodeCheck kItemUofM{"Check_ItemUofM",
                              "IC0750",
                              "IC",
                              "The Unit of Measure that was entered is not a valid",
                              " Unit of Measure. Please re-enter the Unit of",
                              "Measure or use the finder."};
constexpr CodeCheck kSalespersonCode{"Check_SalespersonCode",
                                     "AR0018",
                                     "AR",
                                     "The Salesperson Code that was entered is not a valid",
                                     " Salesperson Code. Please re-enter the Salesperson",
                                     "Code or use the finder."};
// This row and the two after it have no lines, so line1 stays nullptr and check shows no box
// whatever its box argument says. Telling the user is then left to the caller.
constexpr CodeCheck kAPCustNumber{"Check_APCustNumber", "AR0024", "AR"};
constexpr CodeCheck kAPChargeCode{"Check_APChargeCode", "OE0440", "OE"};
constexpr CodeCheck kActiveItem{"Verify_ActiveItem", "IC0310", "IC"};

// Builds the three-line text. For kTaxClass it reads "The Tax Class that was entered is not a
// valid", then the product name with " Tax Class. Please re-enter the Tax Class", then "or use the
// finder." Call it only for a row that has its lines; check tests line1 first.
void invalidEntry(const CodeCheck& c) {
    const QString text = QLatin1String(c.line1) + QStringLiteral("\r\n") + kErpName +
                         QLatin1String(c.line2) + QStringLiteral("\r\n") + QLatin1String(c.line3);
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Invalid Entry"));
}

// The keyed check. Found: the field's value (true without a field). Not found: an invalid value,
// after the box when the check has one and box is set. A blank required key answers not found
// at once, without the ERP and without the box.
QVariant check(const CodeCheck& c, const Keys& keys, bool box = true, const char* field = nullptr) {
    // Tested before lookUp, so an emptied text box costs no ERP read and brings up no message. The
    // caller still gets False, because an invalid QVariant is how this function says not found.
    if (anyBlank(keys)) return QVariant();
    // The result starts as an invalid QVariant and stays one unless the body below finds a record,
    // so the callers need nothing more than isValid.
    return lookUp(c.procedure, QVariant(), [&](QVariant& result) {
        // Found and the value, as one answer that can be shared.
        const QVariantList answer =
            sharedAnswer(c.procedure, questionOf(keys) + QLatin1String(field ? field : ""), [&] {
                // Only this read is inside the shared part. While a SharedLookUps lives, the same
                // code asked twice through the same check is read once.
                const auto record = recordOf(c.view, c.module, keys);
                // Not found is an answer like any other and is kept as well, so a wrong code asked
                // about again is not read again.
                if (!record) return QVariant(QVariantList{false, QVariant()});
                // The flag and the value travel separately. A record whose field is empty still
                // counts as found and brings up no box. Without a field the value is simply true,
                // which makes the result valid.
                return QVariant(
                    QVariantList{true, field ? record->get(QLatin1String(field)) : QVariant(true)});
            }).toList();
        // Decided outside the shared answer on purpose: if the box were shown inside it, a wrong
        // code typed a second time would be refused without a word.
        if (answer.value(0).toBool())
            result = answer.value(1);
        else if (box && c.line1)
            invalidEntry(c);
    });
}

// The form for codes that are the whole key of their view. It leaves box at its default, so a
// non-blank code that is not found shows the row's box.
bool checkCode(const CodeCheck& c, const char* keyField, const QString& code) {
    return check(c, {{QLatin1String(keyField), code}}).isValid();
}

} // namespace

// The class alone does not name a record: the same class may exist for one authority and not for
// another, or for customers and not for items. A customer's sales class is asked with classType 1
// and classAxis 1. A blank authority or class gives False without the box.
bool Check_TaxClass(const QString& authority, short classType, short classAxis,
                    const QString& taxClass) {
    return check(kTaxClass, {{QStringLiteral("AUTHORITY"), authority},
                             {QStringLiteral("CLASSTYPE"), int(classType)},
                             {QStringLiteral("CLASSAXIS"), int(classAxis)},
                             {QStringLiteral("CLASS"), taxClass}})
        .isValid();
}
bool Check_TaxAuthority(const QString& authority) {
    return checkCode(kTaxAuthority, "AUTHORITY", authority);
}
bool Check_PriceList(const QString& priceList) {
    return checkCode(kPriceList, "PRICELIST", priceList);
}
bool Check_RateType(const QString& rateType) {
    return checkCode(kRateType, "RATETYPE", rateType);
}
bool Check_Currency(const QString& currency) {
    return checkCode(kCurrency, "CURID", currency);
}
// Both values must match one record. If a group is kept for CAD and is asked with USD, the answer
// is False and the box appears. A blank group is refused silently by check, while a blank
// currency, marked as not required, does go to the ERP and so ends in the box.
bool Check_TaxGroup(const QString& taxGroup, const QString& currency) {
    // A blank currency is put as it is: the group is then not found.
    return check(kTaxGroup, {{QStringLiteral("GROUPID"), taxGroup},
                             {QStringLiteral("SRCCURN"), currency, false}})
        .isValid();
}
bool Check_TermsCode(const QString& termsCode) {
    return checkCode(kTermsCode, "CODETERM", termsCode);
}
// These are the customer account sets, read from the AR view. Check_ItemAccountSet asks a
// different view for the item ones, so the two are not interchangeable even where the codes look
// alike.
bool Check_AccountSet(const QString& accountSet) {
    return checkCode(kAccountSet, "IDACCTSET", accountSet);
}
bool Check_GroupCode(const QString& groupCode) {
    return checkCode(kGroupCode, "IDGRP", groupCode);
}
bool Check_ShipVia(const QString& shipVia) {
    return checkCode(kShipVia, "CODE", shipVia);
}
bool Check_Location(const QString& location) {
    return checkCode(kLocation, "LOCATION", location);
}
bool Check_Category(const QString& category) {
    return checkCode(kCategory, "CATEGORY", category);
}
// Uses the same view and key as Return_StructureCode, so a code accepted here is one whose
// description can be read there.
bool Check_StructureCode(const QString& structureCode) {
    return checkCode(kStructureCode, "ITEMBRKID", structureCode);
}
// Uses the view and key of Return_AccountSetDesc and Return_CostingMethod, so it is the check to
// make before those two.
bool Check_ItemAccountSet(const QString& accountSet) {
    return checkCode(kItemAccountSet, "CNTLACCT", accountSet);
}
// The unit is looked for among the item's own units: one that is valid for another item is still
// refused here. Only silent == 0 shows the box; 1 and -1 both keep it away.
bool Check_ItemUofM(const QString& itemNumber, const QString& unit, short silent) {
    return check(kItemUofM,
                 {{QStringLiteral("ITEMNO"), itemNumber}, {QStringLiteral("UNIT"), unit}},
                 silent == 0)
        .isValid();
}
// Asks check for the name instead of plain existence, and the invalid value of a code not found
// turns into "". A salesperson whose name is blank gives "" as well, though without the box,
// because the record was found.
QString Check_SalespersonCode(const QString& salesperson) {
    return runtime::toText(check(kSalespersonCode, {{QStringLiteral("CODESLSP"), salesperson}},
                                 true, "NAMEEMPL"))
        .trimmed();
}
// Answers without a box, so it can be used to ask whether a customer exists where a no is not an
// error.
bool Check_APCustNumber(const QString& customerNumber) {
    return check(kAPCustNumber, {{QStringLiteral("IDCUST"), customerNumber}}).isValid();
}
// Charges are kept per currency, so the same charge code can pass in one currency and fail in
// another. Unlike in Check_TaxGroup the currency is required here: left blank, it gives False at
// once. No box is shown in either case.
bool Check_APChargeCode(const QString& chargeCode, const QString& currency) {
    return check(kAPChargeCode, {{QStringLiteral("CURRENCY"), currency},
                                 {QStringLiteral("MISCCHARGE"), chargeCode}})
        .isValid();
}
// False covers two cases, an active item and an item the ERP does not have, so it must not be
// taken as proof that the item exists.
bool Verify_ActiveItem(const QString& itemNumber) {
    const QVariant inactive =
        check(kActiveItem, {{QStringLiteral("ITEMNO"), itemNumber}}, false, "INACTIVE");
    // An invalid value means no such item and is ruled out first. The field then goes through text
    // and is trimmed, so that a padded "1 " is read the same as "1".
    return inactive.isValid() && runtime::toBool(runtime::toText(inactive).trimmed());
}

} // namespace modGeneral
