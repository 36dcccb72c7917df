// The finder button of the lines grid: the finder that suits the current column, its choice
// committed into the cell as if typed, so the cell's own check writes the line.
#include "frmCNote.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "common/ProductNames.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"
#include "vevovado/SQLFinder.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

// Fills the current grid cell from a finder. picFloat_Click checks the cell and dispatches by
// column; items and costs have their own methods, the other columns share one path. The finders
// are reached through lineFinder and costFinder, which Set_LineFinders installs and which can be
// replaced. A choice is put into the grid editor's text and committed, so no line field is set
// directly here. An empty text, or a cost of -1, means that nothing was chosen and leaves the cell
// alone.
const QString kRegistry = QStringLiteral("Corvanel\\Bravanto");

// The grid's columns that have a finder.
enum Column { Item = 3, PriceList = 5, Location = 6, Unit = 8, Cost = 10, Category = 12 };

} // namespace

void frmCNote::Set_LineFinders() {
    // The item matters just to the Unit finder and hasQuota just to the Item finder, so callers
    // pass an empty text or false for the rest. A column without a finder gives the same empty
    // result as no choice.
    lineFinder = [](int col, const QString& item, bool hasQuota) {
        BV_APF finder;
        erp::Session& session = currentSession();
        switch (col) {
        case Item:
            finder.FindAP_Item(session, kRegistry, g_bolWinXP, hasQuota);
            break;
        case PriceList:
            finder.FindAP_PriceList(session, kRegistry, g_bolWinXP);
            break;
        case Location:
            finder.FindAP_Location(session, kRegistry, g_bolWinXP);
            break;
        case Unit:
            finder.FindAP_UOM(session, kRegistry, g_bolWinXP, item);
            break;
        case Category:
            finder.FindAP_Category(session, kRegistry, g_bolWinXP);
            break;
        default:
            return QString();
        }
        return finder.Result1().trimmed();
    };
    costFinder = [](const QString& item, const QString& unit, const QString& location) {
        SQLFinder finder;
        // Find_Cost is given local copies, so a change it made to an argument could not reach the
        // globals or the caller's strings.
        bool winXP = g_bolWinXP;
        int engine = g_intEngine;
        int kind = eMSCost;
        QString apItem = item, uofm = unit, loc = location;
        finder.Find_Cost(currentSession(), quoteConnection(), winXP, engine, kind, apItem, uofm,
                         loc);
        return double(finder.ResultAmt());
    };
}

void frmCNote::picFloat_Click() {
    const int row = flgNote->Row();
    const int col = flgNote->Col();
    // Row 0 is the heading, and a grid can show a blank row with no record behind it, as after
    // Clear_TheForm.
    if (row < 1 || row > m_rsDetailNote.recordCount()) return;
    ui::HourglassGuard wait;
    modGeneral::reporter().run("frmCNote.picFloat_Click", [&] {
        // ItemNum is read from the set's current record, so this check has to come first.
        if (!onLine(row)) return;
        const QString item = m_rsDetailNote.value("ItemNum").toString();
        switch (col) {
        case Item:
            return pickItem(row);
        case PriceList:
        case Location:
        case Unit:
        case Category: {
            const QString chosen = lineFinder ? lineFinder(col, item, false) : QString();
            if (chosen.isEmpty()) return;
            m_gridEditor->editor()->setText(chosen);
            // Totals are recalculated here just for the price list, and not when the editor
            // refuses the value.
            if (m_gridEditor->commit() && col == PriceList) Calculate_CNTotals();
            return;
        }
        case Cost:
            return pickCost(item);
        default:
            return;
        }
    });
    QCoreApplication::processEvents();
}

void frmCNote::pickItem(int row) {
    setStatus("Preparing the " + common::kErpProductName + " Item Finder...");
    // The same category rule as a typed item: quota customers never get "TCI" items.
    const bool hasQuota = quotestore::defaultsInt("Configure") == 2 &&
                          modGeneral::Get_QuotaCustomer(lmeCustomer->text().trimmed());
    // No item is passed, since the Item finder does not use one.
    const QString chosen = lineFinder ? lineFinder(Item, QString(), hasQuota) : QString();
    if (chosen.isEmpty()) return;
    QCoreApplication::processEvents();
    m_gridEditor->editor()->setText(chosen);
    if (!m_gridEditor->commit()) return;
    // On to the quantity of the same line.
    m_gridEditor->editCell(row, 7);
}

void frmCNote::pickCost(const QString& item) {
    if (item.trimmed().isEmpty()) {
        ui::MsgBox("Please select a valid Item first.", ui::vbExclamation, "Invalid Item");
        return;
    }
    adodb::Recordset& line = m_rsDetailNote;
    QString currency = noteCurrency();
    modGeneral::bvPriceLine priceLine;
    // The cost is looked up for the pricing unit of the item and price list; the line's own unit
    // serves when that lookup gives none.
    QString unit = modGeneral::Return_BaseUnit(item, line.value("PriceList").toString(), currency,
                                               true, QString(), priceLine)
                       .trimmed();
    if (unit.isEmpty()) unit = line.value("CNUnit").toString().trimmed();
    const double cost =
        costFinder ? costFinder(item.trimmed(), unit, line.value("Location").toString().trimmed())
                   : -1.0;
    // Comparing exactly works because -1 has an exact double form. A cost of 0 is a real choice
    // and goes on.
    if (cost == -1.0) return;
    QString shown = m_gridEditor->editor()->text();
    // Compared as float, so digits beyond float's precision don't count as a change: 12.34 and
    // 12.3400000001 are equal here. An unchanged cost is not committed again.
    if (float(cost) == float(common::Return_NumberValue(shown))) return;
    QCoreApplication::processEvents();
    const int decimals = currentSession().currency(currency).decimals;
    // Fixed notation with the currency's decimals: at two decimals 12.3 becomes "12.30", without
    // an exponent.
    m_gridEditor->editor()->setText(
        QString::number(common::roundDecimals(cost, decimals), 'f', decimals));
    m_gridEditor->commit();
}
