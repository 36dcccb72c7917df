// Finding things for a detail line: the item finder, the in-cell finder button of the detail
// grid, the customer item mapping, and moving the lines' ship dates after the quote's.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_accpacdb.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"
#include "vevovado/SQLFinder.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString kErpName = QStringLiteral("Sage Accpac ERP");

// Reads the line g_rsDetails stands on, so a caller has to position the recordset first. The
// trimming lets a text of blanks count as empty in the tests below.
QString field(const char* column) {
    return runtime::toText(g_rsDetails.value(QLatin1String(column))).trimmed();
}

int lineInt(const char* column) {
    return int(runtime::toLong(g_rsDetails.value(QLatin1String(column))));
}

// A new finder of the quote database, asked once; the caller reads its results.
template <class Ask> SQLFinder askSqlFinder(int kind, Ask&& ask) {
    // The theme flag, engine and kind are handed on as local copies: ask takes them by reference,
    // and whatever a finder writes there stays out of the globals.
    SQLFinder finder;
    bool themed = g_bolWinXP;
    int engine = g_intEngine;
    int find = kind;
    ask(finder, themed, engine, find);
    return finder;
}

} // namespace

// ---- The item finder of a line.

void frmMain::Find_DetailItem() {
    // Grid row and record position are the same number, with row 0 as the heading. With 3 lines,
    // rows 1 to 3 pass and row 4, which has no record behind it yet, ends here.
    const int row = msfgMain->Row();
    if (!modGeneral::Records_Exist(g_rsDetails) || row < 1 || row > g_rsDetails.recordCount())
        return;
    g_rsDetails.setAbsolutePosition(row);
    ui::HourglassGuard wait;
    // Type 30 is a line with an ERP item, and other types take the Bravanto path. It is read once,
    // before a lookup can change the line, so the whole run keeps to one path.
    const bool erpItem = lineInt("deIType") == 30;
    bool openedErpDb = false;
    const bool ok = modGeneral::reporter().run("frmMain.Find_DetailItem", [&] {
        QString chosen;
        int chosenId = 0;
        if (erpItem) {
            showStatus("Preparing the " + kErpName + " Item Finder...");
            bool hasQuota = false;
            if (quotestore::defaultsInt("Configure") == 2) {
                hasQuota = modGeneral::Get_QuotaCustomer(lmeCustomer->text().trimmed());
                modGeneral::Open_AccpacDBConnection();
                openedErpDb = true;
            }
            // This finder needs a connection opened by this very run. One left behind by an
            // earlier failed run does not count: without Configure 2 the flag stays false and
            // BV_APF is asked instead.
            if (g_cnnAccpac && openedErpDb) {
                QString customer = g_udtQuote.AccPacID;
                const SQLFinder finder = askSqlFinder(
                    eMSSAICItem, [&](SQLFinder& f, bool& themed, int& engine, int& find) {
                        f.Find_SAICItem(currentSession(), *g_cnnAccpac, themed, engine, find,
                                        hasQuota, customer);
                    });
                chosen = finder.Result1().trimmed();
            } else {
                BV_APF finder;
                finder.FindAP_Item(currentSession(), modGeneral::kAppName, g_bolWinXP, hasQuota);
                chosen = finder.Result1().trimmed();
            }
            // Nothing was chosen. The line, its cells and the change flag stay as they were, as
            // they do below for a chosen id of 0.
            if (chosen.isEmpty()) return;
        } else {
            showStatus(QStringLiteral("Preparing the Bravanto Item Finder..."));
            const SQLFinder finder =
                askSqlFinder(eMSItem, [](SQLFinder& f, bool& themed, int& engine, int& find) {
                    f.Find_Item(currentSession(), quoteConnection(), themed, engine, find);
                });
            chosenId = int(finder.ResultID());
            if (chosenId == 0) return;
        }
        // The lookups fill the current record, so the recordset is put back on the clicked line
        // after the finder has run.
        g_rsDetails.setAbsolutePosition(row);
        // Get_APItem runs only for an ERP line, and Get_BVItem further down only for the others. A
        // failed ERP lookup is stored and shown before the question, while a failed Bravanto
        // lookup returns without an update.
        if (erpItem && !modGeneral::Get_APItem(chosen, 0)) {
            // The line lost its item: the row shows that too.
            g_rsDetails.update();
            QString currency = fillCurrency();
            if (sstMain->currentIndex() == 0) showLineRow(row, currency, true);
            Show_LocationDetails(false);
            if (ui::MsgBox("The Item that you requested does not exist in the database.\r\nDo "
                           "you want to use the Item finder to search for a specific Item?",
                           ui::vbExclamation | ui::vbYesNo, "Item Not Found") == ui::vbYes)
                picFloat_Click();
            return;
        }
        if (!erpItem && !modGeneral::Get_BVItem(chosenId)) return;
        g_rsDetails.update();
        m_detailEditor->hideEditor(); // the line is filled: nothing typed is taken over
        QString currency = fillCurrency();
        if (sstMain->currentIndex() == 0) {
            if (erpItem) {
                // With false as the third argument an inactive item is coloured even while an
                // automatic transfer runs, instead of being reported to it. The colouring reads
                // APItem from the current record, so the line must already be filled.
                colourItemCell(row, g_udtQuote.quCurCode.trimmed(), false);
                g_rsDetails.setValue("deCustItem", modGeneral::Return_MappedCustItem(
                                                       field("APItem"), g_udtQuote.AccPacID));
                // A second update, because the customer's item number was set after the one that
                // stored the looked-up item.
                g_rsDetails.update();
            }
            showItemCells(row, currency, erpItem);
        }
        m_bolDetailChanged = true;
        Show_LocationDetails(erpItem);
        // Entry goes on in column 6 of the same line. This comes after the row is drawn, so the
        // editor opens on the new values.
        m_detailEditor->editCell(row, 6);
        showStatus("Retrieved information for Item " +
                   (erpItem ? modGeneral::Return_FormatItem(field("APItem"))
                            : runtime::toText(g_rsDetails.value("APItem"))) +
                   ".");
    });
    // The ERP's own database is the finder's for one run: an ERP line's run lets it go.
    if (erpItem && ok) g_cnnAccpac.reset();
}

// The cells of a line that just received its item; the customer's own description shows for
// an ERP item, and the comments mark is the line's own.
void frmMain::showItemCells(int row, QString& currency, bool erpItem) {
    // The whole row is written first and single cells are then overwritten, so the order matters.
    // Those replacements touch only the grid: a deCost of -1, meaning no known cost, stays -1 in
    // the record although column 17 shows 0.00.
    showLineRow(row, currency, true);
    if (erpItem) {
        msfgMain->setTextMatrix(
            row, 5,
            modGeneral::Return_MappedDesc(field("APItem"), g_udtQuote.AccPacID, field("deDesc")));
        // An ERP item found without a cost shows a cost of nothing.
        if (runtime::toNumber(g_rsDetails.value("deCost")) == -1)
            msfgMain->setTextMatrix(row, 17, QStringLiteral("0.00"));
    }
    showCommentMark(row, runtime::toBool(g_rsDetails.value("deHasItemCom")));
}

// ---- The finder button of the detail grid.

void frmMain::picFloat_Click() {
    if (m_intActiveGrid != 0) return; // the other grids' buttons belong to their own pages
    ui::FlexGrid& grid = *msfgMain;
    // The scroll position and its flag are set ahead of the checks below, so they are set even
    // when the click ends without a finder.
    m_bolRestoreGrid = true;
    m_intTopRow = grid.TopRow();
    m_intLeftCol = grid.LeftCol();
    const int row = grid.Row();
    const int col = grid.Col();
    if (!modGeneral::Records_Exist(g_rsDetails) || row < 1 || row > g_rsDetails.recordCount())
        return;
    g_rsDetails.setAbsolutePosition(row);
    // Column 3 leaves before the item check, since it is where a line gets its item.
    // Find_DetailItem brings its own wait cursor and error run.
    if (col == 3) {
        Find_DetailItem();
        return;
    }
    // An ERP line (30) has an item when APItem is filled, a Bravanto line (31) when ItemID is
    // above 0; a line of another type never has one.
    const bool hasItem = (lineInt("deIType") == 30 && !field("APItem").isEmpty()) ||
                         (lineInt("deIType") == 31 && lineInt("ItemID") > 0);
    // Price, unit, cost and price list are looked up for an item and need one. An ERP line with an
    // empty APItem is stopped in column 12 but may still use column 4, whose finder supplies the
    // item.
    if ((col == 9 || col == 12 || col == 17 || col == 21) && !hasItem) {
        ui::MsgBox("An Item must be selected first. Please select an Item.",
                   ui::vbExclamation | ui::vbOKOnly, "Missing Information");
        return;
    }
    ui::HourglassGuard wait;
    modGeneral::reporter().run("frmMain.picFloat_Click", [&] {
        switch (col) {
        case 4:
            pickCustomerItem(row);
            break;
        case 9:
            pickUnit(row);
            break;
        case 12:
            pickPrice(row);
            break;
        case 17:
            pickCost(row);
            break;
        case 21:
        case 22:
        case 23:
            pickCode(row, col);
            break;
        default:
            break;
        }
    });
}

// A pick is written into the editor and committed like a typed value.
namespace {
void takePick(ui::GridEditor& editor, const QString& text) {
    // The commit takes what the editor holds, so the text has to go in first. The pick methods
    // rely on the editor standing on the clicked cell.
    editor.editor()->setText(text);
    editor.commit();
}
} // namespace

// One pick brings three values: Result1 is the customer's item number, Result2 the ERP item that
// fills the line, and Result3 the description. The cells are written directly here, not through
// takePick, because several change at once.
void frmMain::pickCustomerItem(int row) {
    showStatus(QStringLiteral("Preparing the Mapped Customer Item number Finder..."));
    QString customer = g_udtQuote.AccPacID;
    const SQLFinder finder =
        askSqlFinder(eMSMapped, [&](SQLFinder& f, bool& themed, int& engine, int& find) {
            f.Find_MappedItem(currentSession(), quoteConnection(), themed, engine, find, customer);
        });
    const QString custItem = finder.Result1().trimmed();
    if (custItem.isEmpty()) return;
    g_rsDetails.setAbsolutePosition(row);
    g_rsDetails.setValue("deCustItem", custItem);
    // The item is looked up without its separators, since the ERP reads items by their unformatted
    // number.
    const bool found =
        modGeneral::Get_APItem(modGeneral::Remove_Separators(finder.Result2().trimmed()), 0);
    // Written again after the lookup, which works on this same record, so the picked code stands
    // whatever the lookup left in the field.
    g_rsDetails.setValue("deCustItem", custItem);
    m_bolDetailChanged = true;
    if (!found) {
        // Without its item the line keeps the picked code, in the cell and in the editor, which
        // leaving the cell checks like a typed one.
        g_rsDetails.update();
        msfgMain->setTextMatrix(row, 4, custItem);
        if (m_detailEditor->isEditing()) m_detailEditor->editor()->setText(custItem);
        return;
    }
    m_detailEditor->hideEditor();
    // The picked description replaces the one from the item lookup, so it has to be set after
    // Get_APItem and before the update.
    g_rsDetails.setValue("deDesc", finder.Result3().trimmed());
    g_rsDetails.update();
    QString currency = fillCurrency();
    if (sstMain->currentIndex() == 0) {
        showItemCells(row, currency, true);
        // showItemCells has just drawn the row and put the mapped description into column 5. Both
        // cells are set afterwards so that they show the picked code and description.
        msfgMain->setTextMatrix(row, 4, custItem);
        msfgMain->setTextMatrix(row, 5, field("deDesc"));
    }
    Show_LocationDetails(true);
    m_detailEditor->editCell(row, 6);
}

// An ERP line asks for the units of its APItem, another line for those of its ItemID. The unit is
// committed even when it equals the present one; only an empty result is dropped.
void frmMain::pickUnit(int row) {
    QString unit;
    if (lineInt("deIType") == 30) {
        BV_APF finder;
        finder.FindAP_UOM(currentSession(), modGeneral::kAppName, g_bolWinXP, field("APItem"));
        unit = finder.Result1().trimmed();
    } else {
        showStatus(QStringLiteral("Preparing the Bravanto Unit of Measure Finder..."));
        long item = lineInt("ItemID");
        const SQLFinder finder =
            askSqlFinder(eMSUofM, [&](SQLFinder& f, bool& themed, int& engine, int& find) {
                f.Find_UofM(currentSession(), quoteConnection(), themed, engine, find, item);
            });
        unit = finder.Result1().trimmed();
    }
    if (unit.isEmpty()) return;
    g_rsDetails.setAbsolutePosition(row);
    takePick(*m_detailEditor, unit);
}

// The line's values are gathered before the finder opens. An ERP line is priced by item number and
// location, a Bravanto line by ItemID; unit, currency, price list and conversion factor go to
// both.
void frmMain::pickPrice(int row) {
    showStatus(QStringLiteral("Preparing the Unit Price Finder..."));
    QString currency = fillCurrency();
    QString unit = field("deUofM"), item = field("APItem"), priceList = field("dePriceList");
    float factor = float(runtime::toNumber(g_rsDetails.value("deConvFactor")));
    long itemId = lineInt("ItemID");
    const bool erpItem = lineInt("deIType") == 30;
    const QString location = runtime::toText(g_rsDetails.value("deLocation"));
    const SQLFinder finder =
        askSqlFinder(erpItem ? eMSUnitPrice : eMSBVPrice, [&](SQLFinder& f, bool& themed,
                                                              int& engine, int& find) {
            if (erpItem)
                f.Find_UnitPrice(currentSession(), quoteConnection(), themed, engine, find, unit,
                                 item, currency, priceList, factor, location);
            else
                f.Find_BVPrice(currentSession(), quoteConnection(), themed, engine, find, itemId,
                               priceList, currency, unit, factor);
        });
    const double price = finder.ResultAmt();
    // A result of -1 means no pick, and an unchanged price is not committed. On a line at 12.50,
    // picking 12.50 does nothing, while picking 0 is a real price and goes through.
    if (price == -1 || price == runtime::toNumber(g_rsDetails.value("deQuotedPrice"))) return;
    g_rsDetails.setAbsolutePosition(row);
    QString code = g_udtQuote.quCurCode;
    // The comparison above used the plain number; only now is it turned into text in the quote's
    // currency, because the editor takes text.
    takePick(*m_detailEditor, modGeneral::Display_AccpacCurrency(price, code, false));
}

// Works like pickPrice, but an ERP cost is looked up per base unit of the item, not per unit of
// the line.
void frmMain::pickCost(int row) {
    showStatus(QStringLiteral("Preparing the Item cost Finder..."));
    QString currency = fillCurrency();
    QString item = field("APItem"), priceList = field("dePriceList");
    QString location = field("deLocation");
    long itemId = lineInt("ItemID");
    const bool erpItem = lineInt("deIType") == 30;
    QString unit;
    if (erpItem) {
        // Only the conversion factor and the location are filled in for the base unit search. If
        // it finds no unit, the line's own unit is used.
        modGeneral::bvPriceLine line;
        line.deConvFactor = runtime::toNumber(g_rsDetails.value("deConvFactor"));
        line.deLocation = location;
        unit =
            modGeneral::Return_BaseUnit(item, priceList, currency, true, QString(), line).trimmed();
        if (unit.isEmpty()) unit = field("deUofM");
    }
    const SQLFinder finder = askSqlFinder(
        erpItem ? eMSCost : eMSBVCost, [&](SQLFinder& f, bool& themed, int& engine, int& find) {
            if (erpItem)
                f.Find_Cost(currentSession(), quoteConnection(), themed, engine, find, item, unit,
                            location);
            else
                f.Find_BVCost(currentSession(), quoteConnection(), themed, engine, find, itemId,
                              item, currency, priceList);
        });
    const double cost = finder.ResultAmt();
    // A line without a known cost holds -1, so any real pick differs from it and is committed,
    // even a cost of 0.
    if (cost == -1 || cost == runtime::toNumber(g_rsDetails.value("deCost"))) return;
    g_rsDetails.setAbsolutePosition(row);
    QString code = g_udtQuote.quCurCode;
    takePick(*m_detailEditor, modGeneral::Display_AccpacCurrency(cost, code, false));
}

// Called for columns 21 to 23 only: price list, location and, as the remaining case, category. All
// three come from the ERP finder whatever the line's type.
void frmMain::pickCode(int row, int col) {
    BV_APF finder;
    if (col == 21)
        finder.FindAP_PriceList(currentSession(), modGeneral::kAppName, g_bolWinXP);
    else if (col == 22)
        finder.FindAP_Location(currentSession(), modGeneral::kAppName, g_bolWinXP);
    else
        finder.FindAP_Category(currentSession(), modGeneral::kAppName, g_bolWinXP);
    const QString code = finder.Result1().trimmed();
    if (code.isEmpty()) return;
    g_rsDetails.setAbsolutePosition(row);
    // The line's own price list chosen again still prices the line again, though the cell's
    // text does not change.
    if (col == 21 && code == msfgMain->TextMatrix(row, col).trimmed()) {
        QString text = code;
        msfgMain_LeaveCell(row, col, text);
        return;
    }
    takePick(*m_detailEditor, code);
}

// ---- Customer item mapping.

bool frmMain::Not_Mapped(const QString& custItem, const QString& apItem, const QString& customer) {
    // With any of the three values blank there is nothing to map, so the answer is false and no
    // query runs.
    if (custItem.trimmed().isEmpty() || apItem.trimmed().isEmpty() || customer.trimmed().isEmpty())
        return false;
    // The false passed here is the answer when the query fails, so a failed check does not report
    // a missing mapping.
    return modGeneral::reporter().run("frmMain.Not_Mapped", false, [&] {
        const adodb::Recordset found = quotedb::open(quotedb::text(
            "SELECT MapID FROM CustItemMap WHERE CustItem = ? AND APItem = ? AND AccpacID = ?",
            {{"CustItem", adodb::DataType::Text, 0, custItem.trimmed()},
             {"APItem", adodb::DataType::Text, 0, apItem.trimmed()},
             {"AccpacID", adodb::DataType::Text, 0, customer.trimmed()}}));
        // An empty result stands at its beginning and its end at once; a found row makes both
        // tests false.
        return found.bof() || found.eof();
    });
}

void frmMain::Map_CurrentDetailItem() {
    ui::HourglassGuard wait;
    showStatus("Preparing to Map " + kErpName + " and Customer Item numbers...");
    // Only a quote whose CustFrom is 0 has its lines mapped; otherwise the command ends with the
    // same message as for a quote without lines.
    if (!modGeneral::Records_Exist(g_rsDetails) || g_udtQuote.CustFrom != 0) {
        showStatus(QStringLiteral("No Item numbers to map."));
        return;
    }
    int mapped = 0;
    // A failed insert is told in its box and ends the command without a count.
    const bool done = modGeneral::reporter().run("frmMain.Map_CurrentDetailItem", [&] {
        // A clone has a position of its own, so walking through the lines does not move the
        // current line of g_rsDetails, which the grid code depends on.
        adodb::Recordset lines = g_rsDetails.clone();
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            const QString item = runtime::toText(lines.value("APItem"));
            const QString custItem = runtime::toText(lines.value("deCustItem"));
            // Only ERP lines carrying both numbers give a mapping; the rest are passed over and
            // not counted.
            if (runtime::toLong(lines.value("deIType")) != 30 || item.trimmed().isEmpty() ||
                custItem.trimmed().isEmpty())
                continue;
            // The texts are cut to the lengths given here: of an item number of 35 characters the
            // first 30 are stored, of a description the first 60.
            quoteConnection().execute("INSERT INTO CustItemMap (AccpacID, APItem, CustItem, "
                                      "Description) VALUES (?, ?, ?, ?)",
                                      {g_udtQuote.AccPacID.left(20), item.left(30),
                                       custItem.left(30),
                                       runtime::toText(lines.value("deDesc")).left(60)});
            // Counted after the insert has returned, so the number covers stored rows only.
            ++mapped;
        }
    });
    if (done) showStatus(QString::number(mapped) + kErpName + " Items mapped.");
}

// ---- Ship dates.

// No item line ships before the quote: earlier lines take the quote's ship date.
void frmMain::Check_DetailShipDate() {
    if (!modGeneral::Records_Exist(g_rsDetails)) return;
    modGeneral::reporter().run("frmMain.Check_DetailShipDate", [&] {
        const QDateTime shipDate = g_udtQuote.quDateShip;
        adodb::Recordset lines = g_rsDetails.clone();
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            QVariant date = lines.value("deShipDate");
            // Only item lines (deDType 20) that have a date are looked at; an empty ship date
            // stays empty.
            if (runtime::toLong(lines.value("deDType")) != 20 || runtime::isNull(date)) continue;
            // Strictly earlier dates move. With the quote shipping on the 10th, a line for the 8th
            // becomes the 10th, while lines for the 10th or 12th keep their dates.
            if (!(date.toDateTime() < shipDate)) continue;
            lines.setValue("deShipDate", shipDate);
            lines.update();
            // The moved dates are stored with the next save of the lines.
            m_bolDetailChanged = true;
            // The clone's position is also the grid row, as both count lines from 1.
            const int position = lines.absolutePosition();
            QVariant shown = shipDate;
            if (position < msfgMain->Rows())
                msfgMain->setTextMatrix(position, 20, modGeneral::Display_Date(shown));
        }
    });
}
