// The stock of the line's ERP item at every location, in the stocking unit or the quote unit.
#include "frmDetails.h"
#include "frmDetails_support.h"

#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/erp/Filter.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"

#include <cmath>

using namespace detaileditor;

namespace {

// The bars separate the six columns. The leading <, ^ or > aligns a column left, centred or right,
// and the trailing spaces widen it.
const QString kLocationFormat =
    QStringLiteral("<") + QString(37, ' ') + QStringLiteral("|^On Hand") + QString(13, ' ') +
    QStringLiteral("|^Sales Order") + QString(11, ' ') + QStringLiteral("|^Purchase Order") +
    QString(6, ' ') + QStringLiteral("|>Available") + QString(12, ' ') + QStringLiteral("|<UOM") +
    QString(11, ' ');

struct StockTotals {
    double onHand = 0, salesOrders = 0, purchaseOrders = 0;
};

} // namespace

void frmDetails::Display_LocationDetails() {
    ui::FlexGrid& grid = *msfgLocation;
    const int d = g_bolFractQty ? 4 : 0;
    const auto quantity = [d](double v) { return modGeneral::Format_Decimals(v, d); };
    // The offset lets a caller fill the quantity cells from column 1 on and leave the location
    // name in column 0 alone.
    const auto row = [&grid](int r, const QStringList& cells, int from = 0) {
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, from + c, cells.at(c));
    };
    grid.Clear();
    grid.setCols(6);
    grid.setFormatString(kLocationFormat);
    // Fits columns 1 to 5: four quantities and an empty unit. A caller that fills a whole row puts
    // the name in front.
    const QStringList zeros{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("0"), QString()};
    const auto null = [](const char* column) {
        return runtime::isNull(g_rsDetails.value(QLatin1String(column)));
    };
    // A value the fill needs without one ends it: the first row shows no stock, the rest of the
    // grid stays as far as it was filled.
    const auto endWithoutValue = [&] {
        // Row 0 holds the titles, so a grid with nothing else needs a second row before the zeros
        // can be written to row 1.
        if (grid.Rows() < 2) grid.setRows(2);
        row(1, zeros, 1);
    };
    if (null("APItem")) {
        endWithoutValue();
        return;
    }
    const QString item = lineText("APItem").trimmed();
    // Without an ERP item there is no stock to look up, so the line's own location and the total
    // are shown with zeros and no view is opened.
    if (item.isEmpty() || !isErpItem()) {
        grid.setRows(3);
        if (null("deLocation")) {
            endWithoutValue();
            return;
        }
        row(1, QStringList{modGeneral::Return_LocationName(lineText("deLocation"))} + zeros);
        row(2, QStringList{QStringLiteral("All Locations")} + zeros);
        return;
    }
    const bool quoteUnit = quotestore::defaultsInt("mdLocDetail") == 1;
    StockTotals totals;
    // Row of the line's own location. 0 is the title row and so stands for "not found".
    int lineRow = 0;
    QString unit;
    bool ended = false;
    // A failure ends the fill where it stood, without the totals row.
    const bool filled =
        modGeneral::reporter().runErp(QStringLiteral("frmDetails.Display_LocationDetails"), [&] {
            // A run again after an ERP lock starts the rows and totals afresh.
            grid.setRows(1);
            totals = {};
            lineRow = 0;
            unit.clear();
            const QString filter = erp::filterTerm("ITEMNO", "=", item);
            // The stocking unit comes from the item itself. If the item is not found the unit
            // stays empty, and the locations are still listed.
            if (!quoteUnit) {
                auto items =
                    currentSession().openView(QStringLiteral("IC0310"), QStringLiteral("IC"));
                items->browse(filter);
                if (items->fetch()) unit = runtime::toText(items->get("STOCKUNIT")).trimmed();
            }
            // In the quote unit each quantity is rounded to four decimals before it is added, so
            // the total agrees with rows shown to four decimals. With a factor of 3, two locations
            // of 10 add 3.3333 each and give 6.6666, not 6.6667.
            const auto add = [quoteUnit](double& total, double v) {
                total += quoteUnit ? std::nearbyint(v * 10000) / 10000 : v;
            };
            auto v = currentSession().openView(QStringLiteral("IC0290"), QStringLiteral("IC"));
            v->browse(filter);
            while (v->fetch()) {
                const int r = grid.Rows();
                grid.setRows(r + 1);
                // These values belong to the line, not to the location, so a Null ends the fill at
                // the first location. An item without any location does not get here and receives
                // the zero totals row.
                if (null("deLocation") || (quoteUnit && (null("deUofM") || null("deConvFactor")))) {
                    ended = true;
                    return;
                }
                const QString code = runtime::toText(v->get("LOCATION")).trimmed();
                if (code == lineText("deLocation").trimmed()) lineRow = r;
                grid.setTextMatrix(r, 0,
                                   code + QStringLiteral(" - ") +
                                       runtime::toText(v->get("LOCDESC")).trimmed());
                // The quote unit divides each quantity by the line's factor.
                const double conv = lineNumber("deConvFactor");
                // Checked before dividing, because a double divided by zero gives infinity, not an
                // error. The row then keeps its location name without quantities.
                if (quoteUnit && conv == 0) throw runtime::Error::standard(11);
                if (quoteUnit) unit = lineText("deUofM").trimmed();
                // With a factor of 12, a stock of 144 is shown as 12.
                const double scale = quoteUnit ? 1.0 / conv : 1.0;
                const double onHand = runtime::toNumber(v->get("AQTYONHAND")) * scale;
                const double sales = runtime::toNumber(v->get("QTYSALORDR")) * scale;
                const double purchase = runtime::toNumber(v->get("QTYONORDER")) * scale;
                // Available is stock less sales orders; purchase orders do not count. 10 on hand,
                // 4 sold and 5 on order leave 6.
                row(r,
                    {quantity(onHand), quantity(sales), quantity(purchase),
                     quantity(onHand - sales), unit},
                    1);
                add(totals.onHand, onHand);
                add(totals.salesOrders, sales);
                add(totals.purchaseOrders, purchase);
            }
        });
    // The return inside the lambda leaves only the lambda, so the flag carries the early end out
    // here, where the totals row must be skipped as well.
    if (ended) endWithoutValue();
    if (!filled || ended) return;
    const int r = grid.Rows();
    grid.setRows(r + 1);
    // Only the title row exists, so the ERP listed no location for the item.
    if (r == 1)
        row(r, QStringList{QStringLiteral("All Locations")} + zeros);
    else
        row(r,
            {QStringLiteral("All Locations"), quantity(totals.onHand), quantity(totals.salesOrders),
             quantity(totals.purchaseOrders), quantity(totals.onHand - totals.salesOrders), unit});
    if (lineRow > 0) grid.setTopRow(lineRow);
}
