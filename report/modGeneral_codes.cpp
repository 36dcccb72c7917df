// ERP code descriptions and item units of the lines the library prints.
#include "modGeneral_lookups.h"
#include "modGeneral_support.h"

#include "common/ItemLocation.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"

#include <memory>

namespace bvreport::modGeneral {
using namespace support;

namespace {

// One text of the first record whose key field equals the code.
struct CodeLookup {
    // Passed to lookUp, which runs the lookup under this name; each wrapper below gives its own.
    const char* procedure;
    const char* view;
    // Also the module under which the companion view is opened.
    const char* module;
    const char* keyField;
    const char* field;
    // A view of the same module composed with it, each with the other.
    const char* composedWith = nullptr;
    // The code goes into the filter as given, blanks around it included.
    bool asGiven = false;
    // A blank code is looked up too (and finds nothing).
    bool blankLookedUp = false;
};

// The shared body of the one-text lookups below: it opens the view, links the companion if there
// is one, browses for the code and takes one field of the first match. The result starts as an
// empty text and is set only on a match, so an unknown code gives "" without a message from here.
QString codeText(const CodeLookup& l, const QString& code) {
    if (!l.blankLookedUp && code.trimmed().isEmpty()) return QString();
    return lookUp(l.procedure, QString(), [&](QString& result) {
        auto view = openView(l.view, l.module);
        // Declared outside the if so that the companion outlives the browse; the view still refers
        // to it then.
        std::unique_ptr<erp::View> companion;
        if (l.composedWith) {
            companion = openView(l.composedWith, l.module);
            view->compose({companion.get()});
            companion->compose({view.get()});
        }
        // With asGiven a code such as " A1 " keeps its blanks in the filter; otherwise "A1" is
        // looked for.
        const QString value = l.asGiven ? code : code.trimmed();
        if (browseFirst(*view, erp::filterTerm(QLatin1String(l.keyField), "=", value)))
            result = text(*view, l.field);
        view->close();
    });
}

} // namespace

QString Return_LocationName(const QString& location) {
    return codeText({"Return_LocationName", "IC0370", "IC", "LOCATION", "DESC"}, location);
}

QString Return_TaxGroupDesc(const QString& taxGroup) {
    return codeText({"Return_TaxGroupDesc", "TX0003", "TX", "GROUPID", "DESC"}, taxGroup);
}

// The only lookup here that names a companion view, AR0017, which is composed with AR0016 before
// the browse.
QString Return_TermsCodeDesc(const QString& termsCode) {
    return codeText({"Return_TermsCodeDesc", "AR0016", "AR", "CODETERM", "TEXTDESC", "AR0017"},
                    termsCode);
}

QString Return_PriceListDesc(const QString& priceList) {
    return codeText({"Return_PriceListDesc", "IC0390", "IC", "PRICELIST", "DESC"}, priceList);
}

QString Return_CategoryDesc(const QString& category) {
    return codeText({"Return_CategoryDesc", "IC0210", "IC", "CATEGORY", "DESC", nullptr, true},
                    category);
}

// Turns an unformatted item number into its formatted form. An item that is not found gives "",
// not the number that was passed in, so a caller that needs some text must fall back on its own.
QString Return_FormatItem(const QString& item) {
    return codeText(
        {"Return_FormatItem", "IC0310", "IC", "ITEMNO", "FMTITEMNO", nullptr, false, true}, item);
}

QString Return_APStockUnit(const QString& item) {
    return codeText({"Return_APStockUnit", "IC0310", "IC", "ITEMNO", "STOCKUNIT"}, item);
}

QString Return_APDefaultPriceList(const QString& item) {
    return codeText({"Return_APDefaultPriceList", "IC0310", "IC", "ITEMNO", "DEFPRICLST"}, item);
}

QString Return_DefaultLocation(const QString& item) {
    if (item.trimmed().isEmpty()) return QString();
    // The first location the item is stocked at, as the program gives a new line.
    return lookUp("Return_DefaultLocation", QString(), [&](QString& result) {
        auto view = openView("IC0290", "IC");
        view->init();
        view->order(0);
        view->browse(erp::filterTerm("ITEMNO", "=", item.trimmed()), true);
        // The filter names the item only, so each record's location is tested here. Records that
        // fail the test are passed over, and if none passes the result stays "".
        while (view->fetch()) {
            const QString code = text(*view, "LOCATION");
            if (!common::isStockingLocation(code)) continue;
            result = code;
            break;
        }
        view->close();
    });
}

QString Return_ItemWeightUnit() {
    return lookUp("Return_ItemWeightUnit", QString(), [](QString& result) {
        auto view = openView("IC0380", "IC");
        if (view->read()) result = text(*view, "WEIGHTUNIT");
        view->close();
    });
}

// Two conditions must both hold: the company itself is multicurrency, and the option MULTICURR in
// IC0380 is on. The company is asked first, so for a single-currency company the view is not
// opened at all.
bool Return_MultiCurrency() {
    return lookUp("Return_MultiCurrency", false, [](bool& result) {
        if (reportSession().company().multicurrency == 0) return;
        auto options = openView("IC0380", "IC");
        if (options->read()) result = runtime::toBool(options->get("MULTICURR"));
        options->close();
    });
}

// True when the item has the unit. The box appears only when the lookup ran to its end and found
// nothing, and the caller did not ask for silence.
bool Check_ItemUofM(const QString& item, const QString& unit, bool silent) {
    // Tells "unit not found" from "lookup failed", which both give False. It is cleared as the
    // last step of the lookup, so after a failure the user is not also told that the unit is
    // invalid.
    bool failed = true;
    const bool found = lookUp("Check_ItemUofM", false, [&](bool& result) {
        auto items = openView("IC0310", "IC");
        auto units = openView("IC0750", "IC");
        auto taxes = openView("IC0330", "IC");
        // Views are matched to the places of the list by position, so the null entries have to
        // stay.
        items->compose({units.get(), taxes.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
        units->compose({items.get()});
        taxes->compose({items.get(), nullptr, nullptr});
        const QString filter = erp::FilterBuilder()
                                   .equals("ITEMNO", item.trimmed())
                                   .equals("UNIT", unit.trimmed())
                                   .text();
        result = browseFirst(*units, filter);
        units->close();
        failed = false;
    });
    if (!found && !failed && !silent)
        ui::MsgBox(QStringLiteral("The Unit of Measure that was entered is not a valid\r\n"
                                  "Sage Accpac Unit of Measure. Please re-enter the Unit of\r\n"
                                  "Measure or use the finder."),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Invalid Entry"));
    return found;
}

// The factor of one unit of the item, or 0 when the item lacks that unit; a caller that divides by
// the result must test for 0 first.
double Return_APFactor(const QString& item, const QString& unit) {
    // The item may arrive formatted, while the browse needs the bare number. This runs ahead of
    // the lookup below, as a lookup of its own with its own error report.
    const QString plain = Remove_Separators(item);
    return lookUp("Return_APFactor", 0.0, [&](double& result) {
        auto units = openView("IC0750", "IC");
        units->init();
        units->order(0);
        units->browse(erp::filterTerm("ITEMNO", "=", plain), true);
        while (units->fetch()) {
            // The browse is by item only, so the unit is compared here, and the comparison is
            // case-sensitive: "EA" does not match "Ea".
            if (text(*units, "UNIT") != unit.trimmed()) continue;
            result = runtime::toNumber(units->get("FACTOR"));
            break;
        }
        units->close();
    });
}

// Takes out only the separators that the options record switches on. With HYHEN on and FWDSLASH
// off, "12-345/A" becomes "12345/A". If the options record cannot be read, the result is "", not
// the item unchanged.
QString Remove_Separators(const QString& item) {
    return lookUp("Remove_Separators", QString(), [&](QString& result) {
        auto options = openView("IC0380", "IC");
        if (!options->read()) return;
        const std::pair<QChar, const char*> separators[] = {
            {'-', "HYHEN"},  {'/', "FWDSLASH"},  {'\\', "BCKSLASH"}, {'*', "ASTERISK"},
            {'.', "PERIOD"}, {'(', "LFTPARENS"}, {')', "RGTPARENS"}, {'#', "POUNDSGN"}};
        QString enabled;
        for (const auto& [character, flag] : separators)
            if (options->hasField(QLatin1String(flag)) &&
                runtime::toBool(options->get(QLatin1String(flag))))
                enabled += character;
        for (const QChar c : item)
            if (!enabled.contains(c)) result += c;
        result = result.trimmed();
        options->close();
    });
}

} // namespace bvreport::modGeneral
