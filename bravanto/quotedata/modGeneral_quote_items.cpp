// A detail line filled from an ERP item or from one of the program's own items.
#include "modGeneral_quote.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "modGeneral_quote_support.h"

#include "platform/erp/View.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"

namespace modGeneral {

using namespace quote;

namespace {

QString lineText(const char* column) {
    return runtime::toText(g_rsDetails.value(QLatin1String(column)));
}

void setLine(const char* column, const QVariant& value) {
    g_rsDetails.setValue(QLatin1String(column), value);
}

// The line keeps no trace of an item that is missing or refused.
void emptyItemLine() {
    // Get_APItem() calls this before it returns false, so a refused item leaves blank texts, zero
    // amounts and no tax classes in the current row.
    setLine("APItem", QString());
    setLine("ItemID", 0);
    setLine("deDesc", QString());
    setLine("deCategory", QString());
    setLine("dePriceList", QString());
    setLine("deWeight", 0);
    setLine("deLocation", QString());
    setLine("dePickingSeq", QString());
    setLine("deQuantity", 0);
    setLine("deUofM", QString());
    setLine("deQuotedPrice", 0);
    setLine("deIType", 30);
    setLine("deHasItemCom", false);
    setLine("deComment", QString());
    setLine("deDiscount", 0);
    for (int k = 1; k <= 5; ++k) {
        g_rsDetails.setValue("deTaxClass" + QString::number(k), QString());
        g_rsDetails.setValue("deTaxIncl" + QString::number(k), QString());
    }
}

} // namespace

// Fills the current row of g_rsDetails, and returns false with the row emptied when the item is
// not found or its category is refused. Later steps read APItem, dePriceList, deLocation and
// deUofM back from the row, so the order of the assignments matters.
bool Get_APItem(const QString& strItemNumber, const int& lngItemID) {
    Q_UNUSED(lngItemID);
    return reporter().runErp("modGeneral.Get_APItem", false, [&] {
        const auto item = currentSession().openView("IC0310", "IC");
        item->put("ITEMNO", Remove_Separators(strItemNumber));
        item->put("INACTIVE", 0);
        if (!item->read()) {
            emptyItemLine();
            item->close();
            return false;
        }

        // Customers with a quota are not offered "TCI" items, the others no "NTC" items.
        const bool hasQuota = configureMode() == 2 && Get_QuotaCustomer(g_udtQuote.AccPacID);
        const QString category = runtime::toText(item->get("CATEGORY")).trimmed();
        // Outside configure mode 2 the customer is not looked up and counts as having no quota, so
        // "NTC" items are refused there and "TCI" items pass.
        if ((hasQuota && category == "TCI") || (!hasQuota && category == "NTC")) {
            emptyItemLine();
            item->close();
            return false;
        }

        const QString defaultPriceList = runtime::toText(item->get("DEFPRICLST")).trimmed();
        setLine("APItem", runtime::toText(item->get("ITEMNO")).trimmed());
        setLine("ItemID", 0);
        setLine("deDesc", runtime::toText(item->get("DESC")).trimmed());
        setLine("deCategory", category);
        // Tested on the item number just stored: "RRET-01" begins with the four characters and
        // counts as a return item. Such a line gets price list "10", and the quote's own list does
        // not replace it.
        const bool returnItem = lineText("APItem").left(4).trimmed() == "RRET";
        setLine("dePriceList", returnItem ? QStringLiteral("10") : defaultPriceList);
        setLine("deShipDate", g_udtQuote.quDateShip);
        setLine("deWeight", item->get("UNITWGT"));
        const QString quotePriceList = g_udtQuote.quPriceList.trimmed();
        // With an item default of "A", a quote list of "B" gives "B" and a blank quote list leaves
        // "A". The comparison is made on trimmed texts, so padding alone does not count as a
        // difference.
        if (!quotePriceList.isEmpty() && quotePriceList != lineText("dePriceList").trimmed() &&
            !returnItem)
            setLine("dePriceList", g_udtQuote.quPriceList);

        // The quote's location when the item is stocked there, else the item's first numbered
        // location, else the quote's location all the same.
        const QString apItem = lineText("APItem");
        if (Valid_APItemLocation(apItem, g_udtQuote.quLocation)) {
            setLine("deLocation", g_udtQuote.quLocation.trimmed());
        } else {
            // Return_DefaultLocation() may give a blank, and the quote's location then fills the
            // gap.
            setLine("deLocation", Return_DefaultLocation(apItem));
            if (lineText("deLocation").trimmed().isEmpty())
                setLine("deLocation", g_udtQuote.quLocation.trimmed());
        }
        setLine("dePickingSeq", runtime::toText(item->get("PICKINGSEQ")).trimmed());
        setLine("deQuantity", 0);

        const QString currency = g_udtQuote.quCurCode.trimmed();
        // This call may also write another price list into the row, so the code below reads
        // dePriceList afresh instead of reusing defaultPriceList.
        setLine("deUofM",
                returnBaseUnit(apItem, lineText("dePriceList"), currency, true, defaultPriceList));
        // The factor has to be in the row before returnBasePrice() runs, because the pricing call
        // takes it from there and not from an argument.
        setLine("deConvFactor", Return_APFactor(apItem, lineText("deUofM")));
        // Without a pricing unit there is no price: the old item's price never stays.
        double price = 0;
        if (!lineText("deUofM").trimmed().isEmpty())
            price = returnBasePrice(apItem, lineText("dePriceList"), currency,
                                    g_udtQuote.quCustomerType, 0);
        setLine("deQuotedPrice", price);
        // A cost is worked out only for a price above 0; otherwise deCost is set to -1. The unit
        // is asked for again, this time without an alternative list, because returnBasePrice() may
        // have moved the line to another price list.
        if (runtime::toNumber(g_rsDetails.value("deQuotedPrice")) > 0) {
            const QString unit =
                returnBaseUnit(apItem, lineText("dePriceList"), currency, true, QString());
            setLine("deCost", returnCostPrice(apItem, lineText("deLocation"), unit,
                                              short(runtime::toLong(item->get("COSTMETHOD")))));
        } else {
            setLine("deCost", -1);
        }
        setLine("deIType", 30);
        setLine("deHasItemCom", false);
        setLine("deComment", QString());
        setLine("deDiscount", 0);
        // The taxes are looked up by the APItem stored in the row, so this must follow that
        // assignment.
        Get_APItemTaxes();
        item->close();
        return true;
    });
}

// Fills the current row from the Items table. An unknown ItemID returns false before anything is
// set, so here the line keeps its old content, unlike in Get_APItem().
bool Get_BVItem(const int& ItemID) {
    return reporter().run("modGeneral.Get_BVItem", false, [&] {
        adodb::Recordset rs = quotedb::open({"sprItemOneID",
                                             "SELECT * FROM Items WHERE (ItemID = ?)",
                                             {{"IID", adodb::DataType::Integer, 0, ItemID}}});
        if (rs.bof() && rs.eof()) return false;
        rs.moveFirst();

        // What the new item does not supply is cleared, never kept from the line's old item.
        for (const quotedb::ItemColumn& c : quotedb::kItemLineColumns) {
            // Text columns are trimmed on the way; other types are copied as they come, a Null
            // included.
            const QVariant value = rs.value(QLatin1String(c.name));
            setLine(c.lineColumn, c.type == adodb::DataType::Text
                                      ? QVariant(runtime::toText(value).trimmed())
                                      : value);
        }
        setLine("deShipDate", g_udtQuote.quDateShip);
        if (!g_udtQuote.quPriceList.trimmed().isEmpty() &&
            g_udtQuote.quPriceList.trimmed() != lineText("dePriceList").trimmed())
            setLine("dePriceList", g_udtQuote.quPriceList);
        setLine("deLocation", g_udtQuote.quLocation.trimmed());
        setLine("deDType", 20);
        setLine("deIType", 31);
        // Reads deUofM back from the row, so it has to come after the column copy.
        setLine("deConvFactor", returnBVConvFactor(ItemID, lineText("deUofM")));
        setLine("deSelected", 0);
        setLine("deComment", QString());
        setLine("deHasItemCom", false);
        setLine("deCost", 0);
        setLine("deDiscount", 0);
        Get_BVItemTaxes(ItemID);

        adodb::Recordset price;
        // The search uses the list now in the row, after the quote's list has had its chance to
        // replace the item's. There is no second search with the item's own list.
        price.open("SELECT * FROM IPricing WHERE ItemID = ? AND ipPriceList = ? AND "
                   "ipCurrency = ?",
                   quoteConnection(), adodb::LockType::ReadOnly,
                   {ItemID, lineText("dePriceList"), g_udtQuote.quCurCode.trimmed()});
        // Only the first matching row is used, and its cost replaces the 0 set above.
        if (!price.eof()) {
            setLine("deQuotedPrice", price.value("ipBasePrice"));
            setLine("deCost", price.value("ipCost"));
        } else {
            // A missing price is not a failure: the price and the cost stay 0 and the function
            // still returns true. With quote list "B" and no IPricing row for it the user is told
            // to enter the price; with a blank quote list no message appears.
            setLine("deQuotedPrice", 0);
            if (!g_udtQuote.quPriceList.trimmed().isEmpty())
                ui::MsgBox("The default price information, based on the customer\r\n"
                           "Price List and Currency, could not be found.\r\n"
                           "Please enter the price information manually or configure\r\n"
                           "the Item pricing to include the correct Currency\r\n"
                           "and Price List.",
                           ui::vbOKOnly | ui::vbExclamation, "Default Pricing Unavailable");
        }
        return true;
    });
}

} // namespace modGeneral
