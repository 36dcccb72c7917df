// Re-pricing of the item lines after a customer or price-list change, and the cost and sale
// checks that colour an ERP item line.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/modGeneral_customer.h"
#include "bravanto/quotedata/modGeneral_totals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/erp/View.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>

namespace {

QString lineText(const char* column) {
    return runtime::toText(g_rsDetails.value(column));
}

// The item type picks the source of unit and price: 30 goes to the ERP lookups by item number,
// anything else to the own-item lookups by ItemID.
bool erpLine() {
    return runtime::toLong(g_rsDetails.value("deIType")) == 30;
}

int itemId() {
    return int(runtime::toLong(g_rsDetails.value("ItemID")));
}

// The currency item prices are kept in: the quote's with multicurrency inventory, else home.
QString lineCurrency() {
    // A blank quote currency falls back to the home currency even with multicurrency inventory on.
    const QString quote = g_udtQuote.quCurCode.trimmed();
    if (g_bolMultiCurrIC && !quote.isEmpty()) return quote;
    return currentSession().company().homeCurrency;
}

// The row of the current line, 0 when the grid holds none for it.
int gridRow(const ui::FlexGrid& grid) {
    // Records and grid rows both count from 1 because row 0 holds the headings. With Rows() at 26,
    // positions 1 to 25 have a row and position 26 gives 0.
    const int row = g_rsDetails.absolutePosition();
    return row >= 1 && row <= grid.Rows() - 1 ? row : 0;
}

// Writes back the price list that a lookup left in the line; an empty optional leaves the column
// as it was. The caller still has to call update().
void takePriceList(const modGeneral::bvPriceLine& line) {
    if (line.dePriceList) g_rsDetails.setValue("dePriceList", *line.dePriceList);
}

modGeneral::bvPriceLine priceLine() {
    modGeneral::bvPriceLine line;
    line.deConvFactor = runtime::toNumber(g_rsDetails.value("deConvFactor"));
    line.deLocation = lineText("deLocation");
    return line;
}

// The pricing unit of the current line; the line's own unit when none is found.
QString pricingUnit(QString& currency) {
    QString unit;
    if (erpLine()) {
        modGeneral::bvPriceLine line = priceLine();
        unit = modGeneral::Return_BaseUnit(lineText("APItem"), lineText("dePriceList"), currency,
                                           true, QString(), line);
        takePriceList(line);
    } else {
        unit = modGeneral::Return_BVBaseUnit(itemId());
    }
    unit = unit.trimmed();
    // A blank lookup result counts as none found, so the grid shows the line's own unit rather
    // than an empty cell.
    return unit.isEmpty() ? lineText("deUofM").trimmed() : unit;
}

// A fresh price per pricing unit for the current line.
double basePrice(QString& currency) {
    // Own items are priced in the quote's currency whatever currency was passed in; the parameter
    // matters to ERP lines alone.
    if (!erpLine())
        return modGeneral::Return_BVBasePrice(itemId(), g_udtQuote.quCurCode.trimmed(),
                                              lineText("dePriceList"));
    QString priceList = lineText("dePriceList");
    // The lookup works on copies of the list and currency, so the caller's currency is still the
    // one it passed when the line total is worked out afterwards.
    QString code = currency.trimmed();
    modGeneral::bvPriceLine line = priceLine();
    const double price =
        modGeneral::Return_BasePrice(lineText("APItem"), priceList, code, g_udtQuote.quCustomerType,
                                     runtime::toNumber(g_rsDetails.value("deQuantity")), line);
    takePriceList(line);
    return price;
}

} // namespace

// Moves the item lines (deDType 20) that name another price list to the quote's list, dropping
// manual prices and discounts. Lines without a list are left alone. Each line has its own reporter
// run, so a return inside skips that line and not the walk.
void frmMain::Check_ItemPricing() {
    if (!modGeneral::Records_Exist(g_rsDetails)) return;
    const QString procedure = QStringLiteral("frmMain.Check_ItemPricing");
    const int kept = g_rsDetails.absolutePosition();
    for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
        modGeneral::reporter().run(procedure, [&] {
            const QVariant list = g_rsDetails.value("dePriceList");
            if (runtime::toLong(g_rsDetails.value("deDType")) != 20 || runtime::isNull(list) ||
                runtime::toText(list) == g_udtQuote.quPriceList)
                return;
            g_rsDetails.setValue("dePriceList", g_udtQuote.quPriceList);
            g_rsDetails.setValue("deManualPrice", false);
            g_rsDetails.setValue("deDiscount", 0);
            g_rsDetails.setValue("deCost", -1);
            const int row = gridRow(*msfgMain);
            if (row > 0) msfgMain->setTextMatrix(row, 21, g_udtQuote.quPriceList);
            QString quoteCurrency = g_udtQuote.quCurCode;
            // The new list must already be in the record here, since basePrice reads dePriceList
            // from it.
            g_rsDetails.setValue("deQuotedPrice", basePrice(quoteCurrency));
            g_rsDetails.update();
            m_bolDetailChanged = true;
            // Lines beyond the grid are re-priced and stored too; what follows is mainly display
            // and needs a row.
            if (row == 0) return;
            QString currency = lineCurrency();
            msfgMain->setTextMatrix(row, 11, pricingUnit(currency));
            // pricingUnit may have put another price list into an ERP line, so the record is
            // updated a second time.
            g_rsDetails.update();
            Show_DetailAmounts();
            // Blanked after Show_DetailAmounts, so nothing it may put in these columns stays.
            // Columns 14 to 16 are the discount percentage, discount and net amount that
            // Calculate_Discounts fills.
            for (int c = 14; c <= 19; ++c)
                msfgMain->setTextMatrix(row, c, QString());
        });
    }
    g_rsDetails.setAbsolutePosition(kept > 0 ? kept : 1);
}

void frmMain::Check_DetailsPriceList(const QString& priceList, bool noQuestion) {
    ui::HourglassGuard wait;
    if (priceList.trimmed().isEmpty() || !modGeneral::Records_Exist(g_rsDetails)) return;
    if (!noQuestion) {
        // The hourglass is let go before the question, as the user has to answer it.
        wait.release();
        if (ui::MsgBox("The Customers Price List has changed.\r\n\nDo you want to change the Price "
                       "List on all the\r\ndetail items to match the Customers Price List?",
                       ui::vbYesNo | ui::vbExclamation, "Customer Price List Change") != ui::vbYes)
            return;
    }
    // The lines are re-priced under the hourglass.
    const ui::HourglassGuard repricing;
    const int kept = g_rsDetails.absolutePosition();
    modGeneral::reporter().run(QStringLiteral("frmMain.Check_DetailsPriceList"), [&] {
        for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
            if (runtime::toLong(g_rsDetails.value("deDType")) != 20) continue;
            g_rsDetails.setValue("dePriceList", priceList.trimmed());
            g_rsDetails.update();
            // Set for each line before the re-pricing: Reset_ItemPricing saves only while this
            // flag is true and clears it after a successful save.
            m_bolDetailChanged = true;
            const int position = g_rsDetails.absolutePosition();
            Reset_ItemPricing(true);
            // The re-pricing may save the line, so the position is put back before the grid row is
            // worked out and the walk moves on.
            g_rsDetails.setAbsolutePosition(position);
            if (const int row = gridRow(*msfgMain))
                msfgMain->setTextMatrix(row, 21, lineText("dePriceList").trimmed());
        }
    });
    // The kept position is held within the records there are now: 5 with three records left gives
    // 3, and 0 or 1 gives 1.
    g_rsDetails.setAbsolutePosition(kept >= 2 ? std::min(kept, g_rsDetails.recordCount()) : 1);
}

// Works on the current record of g_rsDetails, so the caller must stand on the right line. A line
// with a manual price gets its unit refreshed and nothing else: price, discount and saving are
// skipped.
void frmMain::Reset_ItemPricing(bool save) {
    const bool loading = m_bolLoading;
    modGeneral::reporter().run(QStringLiteral("frmMain.Reset_ItemPricing"), [&] {
        QString currency = lineCurrency();
        const int row = gridRow(*msfgMain);
        const QString unit = pricingUnit(currency);
        if (row > 0) msfgMain->setTextMatrix(row, 11, unit);
        if (runtime::toBool(g_rsDetails.value("deManualPrice"))) return;
        m_bolLoading = true;
        g_rsDetails.setValue("deQuotedPrice", basePrice(currency));
        g_rsDetails.update();
        // The pricing unit of the records the price came from.
        const double total = modGeneral::Return_LineTotal(currency);
        // The percentage stays and the amount follows the new price: a total of 200 at 5 percent
        // gives 10. The price is stored before the total is taken, so the total is of the new
        // price.
        g_rsDetails.setValue("deDiscount",
                             total * runtime::toNumber(g_rsDetails.value("deDiscPer")) / 100);
        g_rsDetails.update();
        Show_DetailDiscount();
        // Put back to the caller's value, not simply to false, since the caller may itself be
        // loading.
        m_bolLoading = loading;
        Show_DetailAmounts();
        // A quote without an ID is not saved from here, and a failed save keeps the changed flag
        // so that the line still counts as unsaved.
        if (save && g_udtQuote.QuoteID != 0 && m_bolDetailChanged && Save_CurrentLine())
            m_bolDetailChanged = false;
    });
    // A failure half-way must not leave the window's handlers switched off.
    m_bolLoading = loading;
}

// True when the price reaches the recent cost plus the minimum markup. False also covers a blank
// item number, an item not found at the location and a failed read, so it does not prove a price
// too low.
bool frmMain::Check_Cost(const QString& itemNumber, const QString& location, double price) {
    if (itemNumber.trimmed().isEmpty()) return false;
    return modGeneral::reporter().run(QStringLiteral("frmMain.Check_Cost"), false, [&] {
        auto view = currentSession().openView(QStringLiteral("IC0290"), QStringLiteral("IC"));
        view->put(QStringLiteral("ITEMNO"), itemNumber.trimmed());
        // Location codes may hold letters: the code goes to the ERP as it is.
        view->put(QStringLiteral("LOCATION"), location.trimmed());
        if (!view->read()) return false;
        // The minimum markup by the item number's first characters, compared as codes.
        const QString two = itemNumber.left(2);
        // CA100 takes 1.08 and TA5 takes 1.04, while TCI20 and C100 stay at 1.10, as "C1" sorts
        // before "CA". Lower-case codes sort after the capitals and stay at 1.10 too.
        double markup = 1.10;
        if (two >= QLatin1String("CA") && two <= QLatin1String("CZ"))
            markup = 1.08;
        else if (itemNumber.left(1) >= QLatin1String("T") && two <= QLatin1String("TZ") &&
                 !itemNumber.startsWith(QLatin1String("TCI")))
            markup = 1.04;
        const double cost = runtime::toNumber(view->get(QStringLiteral("RECENTCOST")));
        // The threshold is cut to two decimals before comparing: a cost of 3.33 at 1.10 is 3.663,
        // so a price of 3.66 passes.
        QString threshold = modGeneral::Format_Decimals(cost * markup, 2);
        return price >= modGeneral::Return_NumberValue(threshold);
    });
}

// True while today lies within the item's sale period for this currency and price list. A blank
// key, no record or a failed read all give false.
bool frmMain::Check_SalePrice(const QString& currency, const QString& itemNumber,
                              const QString& priceList) {
    if (currency.trimmed().isEmpty() || itemNumber.trimmed().isEmpty() ||
        priceList.trimmed().isEmpty())
        return false;
    return modGeneral::reporter().run(QStringLiteral("frmMain.Check_SalePrice"), false, [&] {
        const auto view = modGeneral::Read_ERPRecord(QStringLiteral("IC0480"), QStringLiteral("IC"),
                                                     {{QStringLiteral("CURRENCY"), currency},
                                                      {QStringLiteral("ITEMNO"), itemNumber},
                                                      {QStringLiteral("PRICELIST"), priceList}});
        if (!view) return false;
        // The sale date fields have different names depending on the inventory version; a version
        // outside this list reads the names without the leading D.
        const bool dated = QStringList{"54A", "55A", "56A", "60A"}.contains(g_strVersionIC);
        const QVariant start = view->get(dated ? "DSALESTART" : "SALESTART");
        const QVariant end = view->get(dated ? "DSALEEND" : "SALEEND");
        const QDate from = start.toDate(), to = end.toDate();
        const QDate today = QDate::currentDate();
        // Both end days count as sale days. A period lacking a valid start or end date is no sale,
        // so an open-ended one gives false.
        return from.isValid() && to.isValid() && from <= today && today <= to;
    });
}
