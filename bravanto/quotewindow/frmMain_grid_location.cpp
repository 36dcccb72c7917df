// The location quantities under the detail grid: the current line's ERP item at its location
// and over all of its locations.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QScopeGuard>
#include <optional>

namespace {

// Quantities show four decimals when g_bolFractQty is set and none otherwise. Only the text is
// shortened: the sums are kept in doubles and formatted once at the end.
QString figure(double value) {
    return modGeneral::Format_Decimals(value, g_bolFractQty ? 4 : 0);
}

// Stands in for the figures when there is no ERP item to look up: both row labels, zeros in the
// four quantity columns and a blank unit. The column headings that setup wrote in row 0, columns 1
// to 5, stay as they are.
void emptyState(ui::FlexGrid& grid) {
    grid.setTextMatrix(0, 0, QString());
    grid.setTextMatrix(1, 0, QStringLiteral("Location"));
    grid.setTextMatrix(2, 0, QStringLiteral("All Locations"));
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 4; ++c)
            grid.setTextMatrix(r, c, QStringLiteral("0"));
        grid.setTextMatrix(r, 5, QString());
    }
}

// Cell (0,0): the item number as the detail grid shows it, bold.
void itemHeading(ui::FlexGrid& grid, const QString& item) {
    grid.setTextMatrix(0, 0, item);
    // The bold setting takes no row or column and works on the current cell, so (0,0) must be made
    // current first.
    grid.setCurrentCell(0, 0);
    grid.setCellFontBold(true);
}

} // namespace

// Row 0 carries the headings, row 1 the line's own location, row 2 the totals. No row or column is
// fixed, so the headings are ordinary cells that the fill code writes by the same indexes.
void frmMain::Setup_LocationGrid() {
    ui::FlexGrid& grid = *msfgLocation;
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setRows(3);
    grid.setCols(6);
    const struct {
        int width;
        int align;
        const char* heading;
    } columns[] = {{3000, ui::flexAlignLeftCenter, ""},
                   {1200, ui::flexAlignCenterCenter, "On Hand"},
                   {1200, ui::flexAlignCenterCenter, "Sales Order"},
                   {1200, ui::flexAlignCenterCenter, "Purchase Order"},
                   {1200, ui::flexAlignRightCenter, "Available"},
                   {1000, ui::flexAlignLeftCenter, "UOM"}};
    // A heading wider in this font than the design's column widens its column. The widths are
    // measured once for the grid's font: the grid is set up again for every line shown.
    static struct {
        std::optional<QFont> font;
        int twips[6] = {};
    } needed;
    // The font starts out empty, which compares unequal to every font, so the first call measures.
    // Later calls measure again only after the grid's font has changed.
    if (needed.font != grid.font()) {
        needed.font = grid.font();
        for (int c = 0; c < 6; ++c) {
            const QString heading = QString::fromLatin1(columns[c].heading);
            needed.twips[c] = ui::pixelsToTwips(grid.fontMetrics().horizontalAdvance(heading) + 12);
        }
    }
    for (int c = 0; c < 6; ++c) {
        // The design's width is the minimum: with 1200 twips designed, a heading needing 1350 gets
        // 1350 and one needing 900 keeps 1200.
        grid.setColWidth(c, qMax(columns[c].width, needed.twips[c]));
        grid.setColAlignment(c, columns[c].align);
        grid.setTextMatrix(0, c, QString::fromLatin1(columns[c].heading));
    }
}

// One pass over the item's location records does both jobs: the record matching the line's
// location fills row 1, and every record adds to the totals of row 2. The unit comes last, as it
// depends on which unit the figures are in.
void frmMain::Show_LocationDetails(bool showLine) {
    ui::FlexGrid& grid = *msfgLocation;
    // Emptied and filled again whole: the grid is shown once, filled.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    // Puts back the redraw state found on entry, on the early returns too. A caller that had
    // already switched redrawing off keeps it off.
    const auto shown = qScopeGuard([&] { grid.setRedraw(redraw); });
    grid.Clear();
    Setup_LocationGrid();
    if (!showLine) {
        emptyState(grid);
        return;
    }
    const int row = msfgMain->Row();
    modGeneral::reporter().run("frmMain.Show_LocationDetails", [&] {
        // This moves the shared recordset, and the field reads below depend on its position.
        if (modGeneral::Records_Exist(g_rsDetails) && row >= 1 && row <= g_rsDetails.recordCount())
            g_rsDetails.setAbsolutePosition(row);
        const QString item = modGeneral::Records_Exist(g_rsDetails)
                                 ? runtime::toText(g_rsDetails.value("APItem")).trimmed()
                                 : QString();
        if (item.isEmpty() || runtime::toLong(g_rsDetails.value("deIType")) != 30) {
            emptyState(grid);
            return;
        }
        const QString location = runtime::toText(g_rsDetails.value("deLocation")).trimmed();
        const double factor = runtime::toNumber(g_rsDetails.value("deConvFactor"));
        const bool lineUnit = quotestore::defaultsInt("mdLocDetail") == 1;
        // Floating-point division by zero would give infinity rather than stop, so the error is
        // raised by hand. In stock units the factor is not used, and zero is accepted.
        if (lineUnit && factor == 0) throw runtime::Error(11, QStringLiteral("Division by zero"));
        // The factor counts stock units per line unit: 120 on hand with a factor of 12 shows as
        // 10.
        const auto inUnit = [&](double value) { return lineUnit ? value * (1 / factor) : value; };
        const QString shown = msfgMain->TextMatrix(row, 3);
        const QString filter = erp::filterTerm("ITEMNO", "=", item);
        double onHand = 0, salesOrders = 0, purchaseOrders = 0;
        const auto locations = currentSession().openView("IC0290", "IC");
        locations->browse(filter, true);
        while (locations->fetch()) {
            const double hand = runtime::toNumber(locations->get("AQTYONHAND"));
            const double sales = runtime::toNumber(locations->get("QTYSALORDR"));
            const double ordered = runtime::toNumber(locations->get("QTYONORDER"));
            if (runtime::toText(locations->get("LOCATION")).trimmed() == location) {
                itemHeading(grid, shown);
                grid.setTextMatrix(
                    1, 0, location + " - " + runtime::toText(locations->get("LOCDESC")).trimmed());
                grid.setTextMatrix(1, 1, figure(inUnit(hand)));
                grid.setTextMatrix(1, 2, figure(inUnit(sales)));
                grid.setTextMatrix(1, 3, figure(inUnit(ordered)));
                // Goods on purchase order don't count as available: 50 on hand, 20 on sales orders
                // and 30 on purchase orders give 30.
                grid.setTextMatrix(1, 4, figure(inUnit(hand - sales)));
            }
            // Line units are summed at four decimals, whatever the display shows.
            const auto add = [&](double value) {
                // Rounding comes before adding: 10 on hand at each of three locations with a
                // factor of 12 gives 0.8333 three times, so 2.4999 and not 2.5.
                return lineUnit ? common::roundDecimals(inUnit(value), 4) : value;
            };
            onHand += add(hand);
            salesOrders += add(sales);
            purchaseOrders += add(ordered);
        }
        locations->close();
        // The heading cell doubles as the sign of a match, since setup leaves it blank and the
        // loop fills it at the line's location. Without one, row 1 names the location with zeros,
        // while row 2 still shows the other locations' totals.
        if (grid.TextMatrix(0, 0).trimmed().isEmpty()) {
            itemHeading(grid, shown);
            QString code = location;
            grid.setTextMatrix(1, 0, location + " - " + modGeneral::Return_LocationName(code));
            for (int c = 1; c <= 4; ++c)
                grid.setTextMatrix(1, c, QStringLiteral("0"));
            grid.setTextMatrix(1, 5, QString());
        }
        grid.setTextMatrix(2, 0, QStringLiteral("All Locations"));
        grid.setTextMatrix(2, 1, figure(onHand));
        grid.setTextMatrix(2, 2, figure(salesOrders));
        grid.setTextMatrix(2, 3, figure(purchaseOrders));
        grid.setTextMatrix(2, 4, figure(onHand - salesOrders));
        // The unit must fit the figures: the line's own after conversion, otherwise the item's
        // stock unit, which stays blank if the item is not found. Both rows share it.
        QString unit;
        if (lineUnit) {
            unit = runtime::toText(g_rsDetails.value("deUofM")).trimmed();
        } else {
            const auto items = currentSession().openView("IC0310", "IC");
            items->browse(filter, true);
            if (items->fetch()) unit = runtime::toText(items->get("STOCKUNIT")).trimmed();
            items->close();
        }
        grid.setTextMatrix(1, 5, unit);
        grid.setTextMatrix(2, 5, unit);
    });
}
