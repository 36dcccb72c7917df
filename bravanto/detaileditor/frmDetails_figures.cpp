// The figures of the current detail line: totals, taxes, profit and margin, and the boxes that
// change them (price, discount, cost, margin, profit, quantity, unit, codes).
#include "frmDetails.h"
#include "frmDetails_support.h"

#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/StoredRanges.h"
#include "bravanto/quotedata/modGeneral_totals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace detaileditor;

namespace {

// A typed number read whole: group separators dropped, then the leading number.
double typedNumber(const QString& text) {
    // The reader gets a copy, so the caller's text stays as it was typed.
    QString t = text;
    return common::Return_NumberValue(t);
}

// Any position outside 1 to 4 gets the fifth class. The function has no range check of its own;
// taxInputs keeps j between 1 and 5.
QString quoteClass(int position) {
    switch (position) {
    case 1:
        return g_udtQuote.quTaxClass1.trimmed();
    case 2:
        return g_udtQuote.quTaxClass2.trimmed();
    case 3:
        return g_udtQuote.quTaxClass3.trimmed();
    case 4:
        return g_udtQuote.quTaxClass4.trimmed();
    default:
        return g_udtQuote.quTaxClass5.trimmed();
    }
}

void setBoxEnabled(QWidget* box, bool enabled) {
    box->setEnabled(enabled);
    ui::setBoxColour(*box, enabled);
}

} // namespace

// The divisor between the line's unit and the unit its price is quoted in. Callers work out
// quantity * price * deConvFactor / factor: 24 units at 12 with a conversion factor of 1 and a
// pricing factor of 12 come to 24. A looked-up 0 is returned as 1, so callers divide without
// checking.
double frmDetails::pricingFactor() {
    if (isErpItem()) {
        modGeneral::bvPriceLine line = priceLine();
        // The price line goes through the lookup first and to takePriceList afterwards.
        // repriceLine, gkbCost_Click and applyPriceList keep the same order around their own
        // lookups.
        const double f =
            modGeneral::Return_BaseConvFactor(lineText("APItem").trimmed(), lineText("dePriceList"),
                                              g_udtQuote.quCurCode, false, line);
        takePriceList(line);
        return f == 0 ? 1 : f;
    }
    const double f = modGeneral::Return_BVBaseConvFactor(lineInt("ItemID"));
    return f == 0 ? 1 : f;
}

// Builds one entry for each tax, in tax order, so entry j - 1 belongs to tax j;
// Calculate_DetailTotal counts on this to find the grid row. The caller's functions decide where
// the class and the included flag are read from. Without withBaseKinds the base kind and
// alternative amount keep the defaults of TaxInput.
std::vector<detailfigures::TaxInput>
frmDetails::taxInputs(const std::function<QString(int)>& lineClass,
                      const std::function<QString(int)>& included, bool withBaseKinds) {
    std::vector<detailfigures::TaxInput> taxes;
    // Stops at five even if g_intTaxCount is larger, since the quote has five tax classes. A count
    // of 0 gives an empty list.
    for (int j = 1; j <= g_intTaxCount && j <= 5; ++j) {
        detailfigures::TaxInput t;
        const QString authority = g_udtTaxInfo[j].Authority;
        const QString cls = lineClass(j).trimmed();
        t.rate = modGeneral::Return_TaxRate(authority, quoteClass(j), cls);
        t.included = included(j).trimmed() == QLatin1String("1");
        // A class of blanks only counts as no class, because cls is already trimmed.
        t.hasClass = !cls.isEmpty();
        if (withBaseKinds) {
            t.baseKind = modGeneral::Return_TaxBase(authority);
            // Kinds 4 and 5 take their amount from the item and the quote's location, so the
            // lookup is made for these two alone.
            if (t.baseKind == 4 || t.baseKind == 5) {
                QString amount = modGeneral::Return_AltAmount(
                    lineText("APItem"), g_udtQuote.quLocation.trimmed(), t.baseKind);
                t.altAmount = common::Return_NumberValue(amount);
            }
        }
        taxes.push_back(t);
    }
    return taxes;
}

// Gathers the figures from the line's stored columns, not from the boxes. A typed value must
// therefore be stored before a recalculation can see it.
detailfigures::LineInput frmDetails::lineInput() {
    detailfigures::LineInput in;
    in.hasItem = !lineText("APItem").trimmed().isEmpty();
    // Without an item there is nothing to look a factor up for, so priceFactor keeps the default
    // of LineInput, which Calculate_DetailTotal then divides by.
    if (in.hasItem) in.priceFactor = pricingFactor();
    in.quantity = lineNumber("deQuantity");
    in.price = lineNumber("deQuotedPrice");
    in.convFactor = lineNumber("deConvFactor");
    in.discount = lineNumber("deDiscount");
    // Decimals are passed twice because the window's currency may differ from the quote's.
    in.decimals = currencyDecimals(m_strCurrency);
    in.quoteDecimals = currencyDecimals(g_udtQuote.quCurCode);
    in.taxes = taxInputs([](int j) { return lineText(numbered("deTaxClass", j)); },
                         [](int j) { return lineText(numbered("deTaxIncl", j)); }, true);
    return in;
}

// Redraws the tax grid, totals, discount and weight from the stored line: lineInput reads the
// columns, lineFigures does the arithmetic and the rest is display. Callers store their change
// first and call this last.
void frmDetails::Calculate_DetailTotal() {
    modGeneral::reporter().run(QStringLiteral("frmDetails.Calculate_DetailTotal"), [&] {
        // With no records, or the cursor before the first or after the last one, there is no
        // current line to read.
        if (!modGeneral::Records_Exist(g_rsDetails) || g_rsDetails.eof() || g_rsDetails.bof())
            return;
        // Other kinds of line carry no figures; the boxes and the grid are then left as they
        // stand.
        if (lineInt("deDType") != 20) return;
        const detailfigures::LineInput in = lineInput();
        const detailfigures::LineFigures out = detailfigures::lineFigures(in);
        for (int j = 1; j <= int(out.taxes.size()); ++j) {
            const detailfigures::TaxFigure& t = out.taxes.at(j - 1);
            // The row of a tax that is not shown keeps its old text; it is not cleared here.
            if (!t.shown) continue;
            msfgTax->setTextMatrix(j, 5, display(t.base));
            msfgTax->setTextMatrix(j, 6, display(t.tax));
        }
        const double discount = in.discount;
        lblExtPrice->setText(display(out.unitPrice));
        // The discount is added back to the net, so this label shows the total before discount. A
        // net of 90 with a discount of 10 shows 100 here and 90 in lblDiscAmt.
        lblItemTotal->setText(display(discount + out.net));
        lmeDiscount->setText(display(discount));
        // A line with quantity or price 0 has no amount to take a percent of, so the box reads
        // 0.00000 whatever deDiscPer holds. The stored percent is not touched.
        const double extended = in.quantity * in.price * in.convFactor / in.priceFactor;
        lmeDiscPercent->setText(extended == 0 ? QStringLiteral("0.00000")
                                              : runtime::numberText(lineNumber("deDiscPer")));
        lblDiscAmt->setText(display(out.net));
        lmeUnitPrice->setText(display(in.price));
        // The weight is extended over the converted quantity: a weight of 2.5, a quantity of 3 and
        // a conversion factor of 12 give 2.5 * 36 = 90.
        lblExtWeight->setText(
            modGeneral::Format_Decimals(lineNumber("deWeight") * (in.quantity * in.convFactor), 4));
    });
}

// Redraws price, cost, profit and margin from the stored line. It shares lblExtPrice, lmeUnitPrice
// and lblItemTotal with Calculate_DetailTotal; where both run, this one goes first and the other's
// values remain on screen.
void frmDetails::Calculate_ProfitMargin() {
    const double f = pricingFactor();
    const double price = lineNumber("deQuotedPrice");
    const double conv = lineNumber("deConvFactor");
    lblExtPrice->setText(display(price * (conv / f)));
    lmeUnitPrice->setText(display(price));
    lblItemTotal->setText(display(lineNumber("deQuantity") * (price * (conv / f))));
    const QVariant costValue = g_rsDetails.value("deCost");
    // A null cost and a negative one both mean that no cost is known. lmeCost_Validate stores -1
    // when the box is emptied, while 0 is a real cost.
    const double cost = runtime::isNull(costValue) ? -1 : runtime::toNumber(costValue);
    // Without a cost there is no profit or margin to show or to type, so the boxes are emptied and
    // locked.
    if (cost < 0) {
        for (QLineEdit* b : std::initializer_list<QLineEdit*>{lmeCost, lmeProfit, lmeMargin})
            b->clear();
        lblProfit->setEnabled(false);
        lblMargin->setEnabled(false);
        setBoxEnabled(lmeProfit, false);
        setBoxEnabled(lmeMargin, false);
        return;
    }
    // When the quote is not open, the enabled state of these boxes is left as it was.
    if (quoteOpen()) {
        lblProfit->setEnabled(true);
        lblMargin->setEnabled(true);
        // A profit or margin sets the price: only for those who may change it.
        setBoxEnabled(lmeProfit, cost != 0 && m_bolPriceRight);
        setBoxEnabled(lmeMargin, cost != 0 && m_bolPriceRight);
    }
    lmeCost->setText(display(cost));
    lmeProfit->setText(display(price - cost));
    // The margin is a share of the price, not of the cost: a price of 125 and a cost of 100 give
    // 25 / 125, shown as 20.00%. A price of 0 or less leaves the box empty, which also avoids
    // dividing by 0.
    lmeMargin->setText(price > 0 ? modGeneral::Format_Decimals((price - cost) / price * 100, 2) +
                                       QStringLiteral("%")
                                 : QString());
}

// Also gives Save back after codeBox_Validate or lmeShip_Validate has disabled it over a refused
// entry.
void frmDetails::markChanged() {
    m_bolChanged = true;
    gkbSave->setEnabled(true);
}

// Undoes a refused entry. The checks run before anything is stored, so redrawing from g_rsDetails
// brings the old figures back. The false it returns is the validator's own answer.
bool frmDetails::refuseFigure(QLineEdit* box) {
    // Neither recalculation writes the quantity box, so it is restored here by hand.
    lmeQuantity->setText(
        modGeneral::Format_Decimals(lineNumber("deQuantity"), g_bolFractQty ? 4 : 0));
    Calculate_ProfitMargin();
    Calculate_DetailTotal();
    box->selectAll();
    return false;
}

namespace {

using quotedb::StoredColumn;

// Whether the line's columns hold a price: the price itself, the item total it makes and the
// quote's totals with it. what names the entry that gave the price, when not the price itself.
bool priceStored(double price, double quantity, double factor, const QString& what = QString()) {
    // The price check gets the name as passed; the two total checks need one to show, so an empty
    // name becomes Price.
    const QString entry = what.isEmpty() ? QStringLiteral("Price") : what;
    // The checks go from the price outwards and stop at the first refusal, so one entry is not
    // refused several times over.
    return quotedb::acceptStored(StoredColumn::DetailPrice, price, what) &&
           quotedb::acceptStored(StoredColumn::LineTotal,
                                 quantity * price * lineNumber("deConvFactor") / factor, entry) &&
           modGeneral::acceptTypedTotals({.price = price}, entry);
}

} // namespace

// ---- Money boxes. Each check runs only after typing (m_bolValueChanged); it refuses only a
// figure the line's columns cannot hold.

bool frmDetails::lmeUnitPrice_Validate() {
    if (!m_bolValueChanged) return true;
    const double typed = typedNumber(lmeUnitPrice->text());
    if (!priceStored(typed, lineNumber("deQuantity"), pricingFactor()))
        return refuseFigure(lmeUnitPrice);
    const bool manual = runtime::toBool(g_rsDetails.value("deManualPrice"));
    // Retyping the list price leaves the line priced by its list. Another price, or 0, sets
    // deManualPrice, after which repriceLine leaves the price alone. With 12.5 stored, typing 12.5
    // changes nothing here, while 13 makes the price manual.
    if (manual || typed == 0 || typed != lineNumber("deQuotedPrice")) {
        g_rsDetails.setValue("deManualPrice", 1);
        g_rsDetails.setValue("deQuotedPrice", typed);
    }
    markChanged();
    Calculate_ProfitMargin();
    Calculate_DetailTotal();
    return true;
}

bool frmDetails::lmeDiscount_Validate() {
    if (!m_bolValueChanged) return true;
    const double discount = typedNumber(lmeDiscount->text());
    if (!quotedb::acceptStored(StoredColumn::DetailDiscount, discount))
        return refuseFigure(lmeDiscount);
    modGeneral::reporter().run(QStringLiteral("frmDetails.lmeDiscount_Validate"), [&] {
        // Stored before the percent is worked out, because the formula below reads deDiscount back
        // from the line.
        g_rsDetails.setValue("deDiscount", discount);
        const double f = pricingFactor();
        const double extended = lineNumber("deQuantity") *
                                (lineNumber("deQuotedPrice") * (lineNumber("deConvFactor") / f));
        // A discount of 5 on 10 units at 5, with both factors 1, is 5 / 50, stored as 10 percent.
        // An extended amount of 0 gives 0 instead of a division by 0.
        const double percent =
            extended == 0 ? 0
                          : common::roundDecimals(100 * (lineNumber("deDiscount") / extended), 5);
        g_rsDetails.setValue("deDiscPer", percent);
        markChanged();
        Calculate_DetailTotal();
    });
    return true;
}

bool frmDetails::lmeDiscPercent_Validate() {
    if (!m_bolValueChanged) return true;
    const double percent = typedNumber(lmeDiscPercent->text());
    const double f = pricingFactor();
    // The amount follows from the percent and is rounded to four decimals: 3.333 percent of 1 unit
    // at 10.01 is 0.3336333, kept as 0.3336. The percent itself is stored as typed, not worked
    // back from the rounded amount.
    const double discount =
        std::nearbyint((percent / 100 * lineNumber("deQuantity")) *
                       (lineNumber("deQuotedPrice") * (lineNumber("deConvFactor") / f)) * 10000) /
        10000;
    if (!quotedb::acceptStored(StoredColumn::DetailDiscount, discount,
                               QStringLiteral("Discount Percent")))
        return refuseFigure(lmeDiscPercent);
    g_rsDetails.setValue("deDiscPer", percent);
    g_rsDetails.setValue("deDiscount", discount);
    markChanged();
    Calculate_DetailTotal();
    return true;
}

bool frmDetails::lmeCost_Validate() {
    if (!m_bolValueChanged) return true;
    const QString t = lmeCost->text().trimmed();
    // An emptied box becomes -1, which Calculate_ProfitMargin reads as no cost. The price stays as
    // it is; only profit and margin move with the cost.
    const double cost = t.isEmpty() ? -1.0 : typedNumber(t);
    if (!quotedb::acceptStored(StoredColumn::DetailCost, cost) ||
        !modGeneral::acceptTypedTotals({.cost = cost}, QStringLiteral("Cost")))
        return refuseFigure(lmeCost);
    g_rsDetails.setValue("deCost", cost);
    markChanged();
    Calculate_ProfitMargin();
    Calculate_DetailTotal();
    return true;
}

bool frmDetails::lmeMargin_Validate() {
    if (!m_bolValueChanged) return true;
    // Set inside the function handed to the reporter, which returns nothing itself, and passed on
    // as the validator's answer.
    bool accepted = true;
    modGeneral::reporter().run(QStringLiteral("frmDetails.lmeMargin_Validate"), [&] {
        QString m = lmeMargin->text();
        // The box ends up with a percent sign either way, but the number is read without it: both
        // 20 and 20% are worked out as 20.
        if (!m.endsWith('%')) {
            m = m.trimmed();
            lmeMargin->setText(m + '%');
        } else {
            m.chop(1);
            m = m.trimmed();
        }
        const QVariant costValue = g_rsDetails.value("deCost");
        const double cost = runtime::isNull(costValue) ? -1 : runtime::toNumber(costValue);
        double price = 0;
        // When no price can be made from the cost and margin, nothing is stored, and the redraw
        // below puts the old margin back in the box.
        const bool priced = detailfigures::priceFromMargin(cost, typedNumber(m),
                                                           currencyDecimals(m_strCurrency), price);
        if (priced && !priceStored(price, lineNumber("deQuantity"), pricingFactor(),
                                   QStringLiteral("Margin"))) {
            accepted = refuseFigure(lmeMargin);
            return;
        }
        // Not a typed price: the line stays priced by its list.
        if (priced) {
            g_rsDetails.setValue("deQuotedPrice", price);
            markChanged();
        }
        Calculate_ProfitMargin();
        Calculate_DetailTotal();
    });
    return accepted;
}

bool frmDetails::lmeProfit_Validate() {
    if (!m_bolValueChanged) return true;
    const double cost = lineNumber("deCost");
    // Without a cost above 0 the typed profit is dropped and the redraw restores the box.
    // Otherwise a cost of 80 and a profit of 20 set the price to 100. As with the margin,
    // deManualPrice is not set.
    if (cost > 0) {
        const double price = cost + typedNumber(lmeProfit->text());
        if (!priceStored(price, lineNumber("deQuantity"), pricingFactor(),
                         QStringLiteral("Profit")))
            return refuseFigure(lmeProfit);
        g_rsDetails.setValue("deQuotedPrice", price);
        markChanged();
    }
    Calculate_ProfitMargin();
    Calculate_DetailTotal();
    return true;
}

// ---- Quantity, unit and location.

void frmDetails::checkStock(detailfigures::StockEntry entry) {
    // For other items, or when mdQtyVerify is not 1, the stored transfer quantity and both labels
    // stay untouched.
    if (!isErpItem() || quotestore::defaultsInt("mdQtyVerify") != 1) return;
    const double onHand =
        modGeneral::Return_QuantityOnHand(lineText("APItem"), lineText("deLocation"));
    bool shortage = false;
    const double quantity = lineNumber("deQuantity");
    const double transfer = detailfigures::transferQuantity(onHand, lineNumber("deConvFactor"),
                                                            quantity, entry, shortage);
    g_rsDetails.setValue("deQtyTransfer", transfer);
    // A shortage only warns; the quantity or location just entered stays on the line.
    if (shortage)
        ui::MsgBox(QStringLiteral("There is not enough quantity on hand to fulfill\r\nthe quantity "
                                  "ordered for the current detail line.\r\n\r\nPlease check you "
                                  "quantities and make any necesary changes."),
                   ui::vbExclamation | ui::vbOKOnly,
                   QStringLiteral("Insufficient Quantities on Hand"));
    const int decimals = g_bolFractQty ? 4 : 0;
    lblAvail->setText(modGeneral::Format_Decimals(transfer, decimals));
    // What the transfer does not cover: 10 ordered with 7 transferred shows 3.
    lblBO->setText(modGeneral::Format_Decimals(quantity - transfer, decimals));
}

void frmDetails::repriceLine(QString currency, bool discountFollows) {
    const QVariant manual = g_rsDetails.value("deManualPrice");
    // A price set by hand is kept, and a null flag is treated the same way. The return also skips
    // the discount step below. Callers must store the new quantity, unit or price list first, as
    // the lookups read them from the line.
    if (runtime::isNull(manual) || runtime::toBool(manual)) return;
    if (isErpItem()) {
        modGeneral::bvPriceLine line = priceLine();
        QString priceList = lineText("dePriceList");
        g_rsDetails.setValue("deQuotedPrice",
                             modGeneral::Return_BasePrice(lineText("APItem"), priceList, currency,
                                                          g_udtQuote.quCustomerType,
                                                          lineNumber("deQuantity"), line));
        takePriceList(line);
    } else {
        g_rsDetails.setValue(
            "deQuotedPrice",
            modGeneral::Return_BVBasePrice(lineInt("ItemID"), currency, lineText("dePriceList")));
    }
    if (!discountFollows) return;
    const double factor = pricingFactor();
    // The percent is the fixed part and the amount follows it: 10 percent of 20 units at 5, with
    // both factors 1, makes a discount of 10.
    g_rsDetails.setValue("deDiscount",
                         (lineNumber("deDiscPer") / 100 * lineNumber("deQuantity")) *
                             (lineNumber("deQuotedPrice") * lineNumber("deConvFactor") / factor));
}

bool frmDetails::lmeQuantity_Validate() {
    if (!m_bolValueChanged) return true;
    bool accepted = true;
    modGeneral::reporter().run(QStringLiteral("frmDetails.lmeQuantity_Validate"), [&] {
        const double quantity = typedNumber(lmeQuantity->text());
        if (!quotedb::acceptStored(StoredColumn::DetailQuantity, quantity) ||
            !quotedb::acceptStored(StoredColumn::LineTotal,
                                   quantity * lineNumber("deQuotedPrice") *
                                       lineNumber("deConvFactor") / pricingFactor(),
                                   QStringLiteral("Quantity")) ||
            !modGeneral::acceptTypedTotals({.quantity = quantity}, QStringLiteral("Quantity"))) {
            accepted = refuseFigure(lmeQuantity);
            return;
        }
        // The order matters from here on: the price lookup and the stock check both read the
        // stored quantity, and the redraws show what those two have written.
        g_rsDetails.setValue("deQuantity", quantity);
        markChanged();
        repriceLine(g_udtQuote.quCurCode.trimmed(), true);
        checkStock(detailfigures::StockEntry::Quantity);
        Calculate_ProfitMargin();
        Calculate_DetailTotal();
    });
    return accepted;
}

bool frmDetails::txtQuanUOM_Validate() {
    if (!m_bolValueChanged) return true;
    const QString unit = txtQuanUOM->text().trimmed();
    const bool erp = isErpItem();
    const bool valid = erp ? modGeneral::Check_ItemUofM(lineText("APItem"), unit, 0)
                           : modGeneral::Check_BVItemUofM(lineInt("ItemID"), unit);
    // The box is emptied, but the line keeps its old unit and factor.
    if (!valid) {
        txtQuanUOM->clear();
        return false;
    }
    // The same unit would only repeat the lookups, so the line is neither repriced nor marked as
    // changed.
    if (unit == lineText("deUofM")) return true;
    g_rsDetails.setValue("deUofM", unit);
    // The factor must be in place before the totals are redrawn, since they multiply by it.
    g_rsDetails.setValue("deConvFactor",
                         erp ? modGeneral::Return_APFactor(lineText("APItem"), unit)
                             : modGeneral::Return_BVConvFactor(lineInt("ItemID"), unit));
    markChanged();
    repriceLine(g_udtQuote.quCurCode.trimmed());
    Calculate_DetailTotal();
    if (erp) Display_LocationDetails();
    return true;
}

// Price list, category and location: an empty box keeps the line's code; an unknown code is
// refused with its check's box.
bool frmDetails::codeBox_Validate(TeskEditbox* box, const char* column) {
    const QString code = box->text().trimmed();
    if (!m_bolValueChanged || code.isEmpty()) return true;
    // The box decides which check is used; one that is neither price list nor category is taken as
    // the location.
    const bool valid = box == lmePriceList  ? modGeneral::Check_PriceList(code)
                       : box == lmeCategory ? modGeneral::Check_Category(code)
                                            : modGeneral::Check_Location(code);
    if (!valid) {
        // The line's own code comes back, selected for retyping, and Save stays off until
        // markChanged runs again.
        box->setText(lineText(QLatin1String(column)).trimmed());
        box->selectAll();
        gkbSave->setEnabled(false);
        return false;
    }
    markChanged();
    if (box == lmePriceList) {
        // applyPriceList stores the code and redraws the totals itself.
        applyPriceList(code);
        return true;
    }
    if (box == lmeCategory) {
        // The default price list is offered in its box only: it reaches the line when the user
        // takes it there.
        const QString priceList = Fetch_PriceListDefault(code);
        if (!priceList.isEmpty()) lmePriceList->setText(priceList);
        g_rsDetails.setValue("deCategory", code);
        return true;
    }
    // Stored first, because checkStock looks up the quantity on hand at the line's deLocation.
    g_rsDetails.setValue("deLocation", code);
    checkStock(detailfigures::StockEntry::Location);
    Display_LocationDetails();
    return true;
}
