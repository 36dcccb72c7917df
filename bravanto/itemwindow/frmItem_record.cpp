// The item shown: defaults, load, display, clearing, save in one transaction, and deletion with
// the quotes that hold it.
#include "frmItem.h"

#include "ItemNumberBox.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/optfields/OptFieldStore.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/transfer/OwnExport.h"
#include "bravanto/transfer/QuoteOrders.h"
#include "common/NumberDisplay.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

namespace {

using adodb::DataType;

} // namespace

// Keeps one item as a disconnected record, m_rsItem, beside the form's controls and the unit, tax,
// price and optional rows, and moves data between these and the quote database. Get_ItemInfo reads
// a record, clears the form and fills it; Save_ItemInfo checks the entries, has storeItem write
// them in one transaction, and storedState settles the form afterwards. An ItemID of 0 means that
// there is no record or that the item is not stored yet, which makes storeItem insert instead of
// update. Save and delete both ask ownexport whether the item may be touched, and showFound brings
// the form in line with the answer once the transaction is over.
int frmItem::itemId() const {
    if (!modGeneral::Records_Exist(m_rsItem)) return 0;
    return int(runtime::toLong(m_rsItem.value("ItemID")));
}

// A null column and a missing record both give an empty string, so callers cannot tell them apart.
QString frmItem::itemText(const char* column) const {
    if (!modGeneral::Records_Exist(m_rsItem)) return QString();
    const QVariant v = m_rsItem.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : runtime::toText(v).trimmed();
}

// Changes the copy in memory; the database sees the value when storeItem writes the row. Without a
// record the call does nothing.
void frmItem::setItemValue(const char* column, const QVariant& value) {
    if (!modGeneral::Records_Exist(m_rsItem)) return;
    m_rsItem.setValue(QString::fromLatin1(column), value);
    m_rsItem.update();
}

void frmItem::Load_ItemDefaults() {
    modGeneral::reporter().run("frmItem.Load_ItemDefaults", [&] {
        adodb::Recordset rs = quotedb::open(quotedb::text(
            "SELECT idCategory, idPriceList, idStructureCode, idAccountSet FROM Defaults WHERE "
            "Company = ?",
            {{"Company", DataType::Text, 0, currentSession().companyId()}}));
        // A company without a row in Defaults keeps the members as they are; below, a null column
        // likewise leaves its own member alone.
        if (rs.eof()) return;
        const std::pair<const char*, QString*> columns[] = {{"idCategory", &m_strDefCategory},
                                                            {"idPriceList", &m_strDefPriceList},
                                                            {"idStructureCode", &m_strDefStructure},
                                                            {"idAccountSet", &m_strDefAccountSet}};
        for (const auto& [column, member] : columns) {
            const QVariant v = rs.value(QString::fromLatin1(column));
            if (!v.isNull()) *member = runtime::toText(v).trimmed();
        }
    });
}

void frmItem::Enable_ItemControls(bool enabled) {
    lblDescription->setEnabled(enabled);
    txtDescription->setEnabled(enabled);
    sstItems->setEnabled(enabled);
    for (QWidget* w : {static_cast<QWidget*>(lmeCategory), static_cast<QWidget*>(lmeAccountSet),
                       static_cast<QWidget*>(lmePriceList), static_cast<QWidget*>(gkbCategory),
                       static_cast<QWidget*>(gkbAccountSet), static_cast<QWidget*>(gkbPriceList),
                       static_cast<QWidget*>(txtPickSeq), static_cast<QWidget*>(lmeWeight)})
        w->setEnabled(enabled);
    for (QLineEdit* box : txtAdditional)
        box->setEnabled(enabled);
    // The structure code is typed only while a new item is created.
    lmeStructureCode->setEnabled(false);
    gkbStructureCode->setEnabled(false);
    for (int i = 2; i <= 5; ++i)
        mnuSearchSub[size_t(i)]->setEnabled(enabled);
    // These two are switched off whatever the argument says, like the structure code above.
    mnuFileSub[11]->setEnabled(false);
    tlbButton[4]->setEnabled(false);
}

void frmItem::layGrid(ui::FlexGrid* grid, const QString& format, int rows) {
    // The format string serves as the sign that the grid has been laid out, so a grid whose
    // columns change must be given a different format.
    if (grid->FormatString() == format) {
        // Laid out already: only its rows go (an item is shown after every clearing).
        grid->setRows(1);
    } else {
        grid->Clear();
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setFormatString(format);
    }
    // One row is added for the header and at least one blank row stays under it: 0 rows of data
    // give 2 grid rows, 3 give 4.
    grid->setRows(std::max(2, rows + 1));
}

// Empties the controls and the child rows but leaves m_rsItem alone; Clear_ItemVariable drops that
// as well.
void frmItem::Clear_TheForm() {
    Hide_FloatingControls();
    mebItem->clearAll();
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(txtDescription), static_cast<QLineEdit*>(txtPickSeq)})
        box->clear();
    for (TeskEditbox* box : {lmeStructureCode, lmeCategory, lmeAccountSet, lmePriceList, lmeWeight})
        box->clear();
    for (QLineEdit* box : txtAdditional)
        box->clear();
    for (QLabel* label : {lblSCodeDetail, lblCatDetail, lblASDetail, lblCMDetail, lblPLDetail,
                          lblLMDetail, lblWeightUnit, lblStockUnit, lblBasePriceUofM})
        label->clear();
    // The rows are released first and then fetched for id -1, so the grids are set up again with
    // nothing of the previous item in them.
    m_rsUnits.release();
    m_rsTaxes.release();
    m_rsPricing.release();
    Get_UnitInfo(-1);
    Get_TaxInfo(-1);
    Get_PricingInfo(-1);
    m_optFields->clear();
    // The mask belongs to the cleared item's structure, so it has to be fetched again before
    // Set_ItemMask can work.
    m_bolStructureFetched = false;
    // Reset after all the clearing, so that emptying the boxes does not count as an edit.
    m_bolChanged = false;
}

void frmItem::Clear_ItemVariable() {
    Clear_TheForm();
    // From here itemId() is 0 and itemText() is empty until a new record is assigned.
    m_rsItem = adodb::Recordset();
}

// Fills the controls from m_rsItem. Each description is looked up from the code just put into its
// box, so the box must be set before its label.
void frmItem::Show_ItemInfo() {
    mebItem->setNumber(itemText("ItemNumber"));
    txtDescription->setText(itemText("itDesc"));
    lmeStructureCode->setText(itemText("itStructureCode"));
    setLabel(lblSCodeDetail, modGeneral::Return_StructureCode(lmeStructureCode->text().trimmed()));
    lmeCategory->setText(itemText("itCategory"));
    setLabel(lblCatDetail, modGeneral::Return_CategoryDesc(lmeCategory->text().trimmed()));
    lmeAccountSet->setText(itemText("itAccountSet"));
    setLabel(lblASDetail, modGeneral::Return_AccountSetDesc(lmeAccountSet->text().trimmed()));
    // The costing method hangs on the account set, not on a column of the item itself.
    setLabel(lblCMDetail, modGeneral::Return_CostingMethod(lmeAccountSet->text().trimmed()));
    lmePriceList->setText(itemText("itPriceList"));
    setLabel(lblPLDetail, modGeneral::Return_PriceListDesc(lmePriceList->text().trimmed()));
    QVariant maintained = m_rsItem.value("itLastMaintained");
    setLabel(lblLMDetail, modGeneral::Display_Date(maintained));
    txtPickSeq->setText(itemText("itPickingSeq"));
    lmeWeight->setText(common::Format_Decimals(m_rsItem.value("itWeight"), 4));
    const char* const additional[] = {"itAdditional", "itAdditional1", "itAdditional2",
                                      "itAdditional3"};
    // The order of the names ties each column to its box; storeItem writes with the same order,
    // and the two lists must agree.
    for (size_t i = 0; i < 4; ++i)
        txtAdditional[i]->setText(itemText(additional[i]));
    setLabel(lblStockUnit, itemText("itStockUnit"));
    // The base price is quoted per stocking unit, so both labels show the same column.
    setLabel(lblBasePriceUofM, itemText("itStockUnit"));
}

// With byId the row is found by id, exported or not; otherwise by the number in the box, and then
// just among items not yet exported. page is the tab to show afterwards.
void frmItem::Get_ItemInfo(bool byId, int id, int page) {
    // Taken now, because Clear_ItemVariable empties the box further down.
    const QString number = mebItem->content().number();
    adodb::Recordset found;
    const bool read = modGeneral::reporter().run("frmItem.Get_ItemInfo", [&] {
        found = byId ? quotedb::open(quotedb::text("SELECT * FROM Items WHERE ItemID = ?",
                                                   {{"IID", DataType::Integer, 0, id}}),
                                     adodb::LockType::Optimistic)
                     : quotedb::open(quotedb::text("SELECT * FROM Items WHERE ItemNumber = ? AND "
                                                   "Exported = 0",
                                                   {{"INum", DataType::Text, 0, number}}),
                                     adodb::LockType::Optimistic);
        // Cut off from the connection, so later edits stay in memory until storeItem writes them.
        found.disconnect();
    });
    // If the read fails, the item on the screen stays as it was; nothing has been cleared yet.
    if (!read) return;
    // Clearing comes before the assignment, since it replaces m_rsItem with an empty recordset and
    // would throw away the record just read.
    Clear_ItemVariable();
    m_rsItem = std::move(found);
    if (m_rsItem.recordCount() == 0) {
        // Only a search by number reports a miss; a search by id ends with a cleared form and no
        // message.
        if (!byId) {
            ui::MsgBox("The Item that you requested does not exist in the database.\r\nUse the "
                       "Item finder to search for a specific Item?",
                       ui::vbOKOnly | ui::vbInformation, "Item Not Found");
            Enable_ItemControls(false);
        }
        m_bolChanged = false;
        applyState();
        return;
    }
    m_rsItem.moveFirst();
    // Brought to 0 or 1 in the copy: a stored -1 becomes 1.
    setItemValue("itTaxAdded", runtime::toLong(m_rsItem.value("itTaxAdded")) != 0 ? 1 : 0);
    Enable_ItemControls(true);
    Show_ItemInfo();
    const int stored = itemId();
    // Run apart from the first read: if the child rows fail to load, the error is reported and the
    // item stays on the screen.
    modGeneral::reporter().run("frmItem.Get_ItemInfo", [&] {
        Get_UnitInfo(stored);
        Get_TaxInfo(stored);
        Get_PricingInfo(stored);
    });
    if (optionalFieldsOn()) m_optFields->load(false);
    sstItems->setCurrentIndex(page);
    // Filling the controls is no edit and no typing, so both flags are reset after it and before
    // applyState.
    m_bolChanged = false;
    m_bolTyped = false;
    applyState();
    // Comes after applyState so that what it enables stays enabled.
    offerSave();
}

void frmItem::unitRequired() {
    ui::MsgBox("The Unit of Measure cannot be blank.\r\nThe Units of Measure must be completed "
               "before \r\nthe Unit can be added.",
               ui::vbExclamation, "Required Information Missing");
}

void frmItem::taxRequired() {
    ui::MsgBox("The Tax Authority cannot be blank.\r\nThe Tax Authority must be completed "
               "before \r\nthe Tax can be added.",
               ui::vbExclamation, "Required Information Missing");
}

// A tax or price row added but given nothing yet (a look into an empty grid makes one) is no row
// of the item: it is neither stored nor asked to be completed.
bool frmItem::untouchedTax(int row) {
    return !m_rsTaxes.isStored(row) && m_rsTaxes.text(row, "txAuthority").isEmpty();
}

bool frmItem::untouchedPrice(int row) {
    // A price list or a stored row settles it at once. Otherwise the row is untouched when both
    // amounts are 0 and the currency is blank or the home currency: a row with just the home
    // currency is ignored, one with a cost of 2.50 must be completed.
    if (m_rsPricing.isStored(row) || !m_rsPricing.text(row, "ipPriceList").isEmpty()) return false;
    if (runtime::toNumber(m_rsPricing.value(row, "ipBasePrice")) != 0 ||
        runtime::toNumber(m_rsPricing.value(row, "ipCost")) != 0)
        return false;
    const QString currency = m_rsPricing.text(row, "ipCurrency");
    return currency.isEmpty() || currency == homeCurrency();
}

// Every row is complete before anything is written; the first gap is shown.
bool frmItem::checkChildRows() {
    // Child rows count from 1. Units have no exception for untouched rows, so any blank unit stops
    // the save.
    for (int row = 1; row <= m_rsUnits.count(); ++row)
        if (m_rsUnits.text(row, "umUnit").isEmpty()) {
            unitRequired();
            return false;
        }
    for (int row = 1; row <= m_rsTaxes.count(); ++row)
        if (m_rsTaxes.text(row, "txAuthority").isEmpty() && !untouchedTax(row)) {
            taxRequired();
            return false;
        }
    for (int row = 1; row <= m_rsPricing.count(); ++row)
        if ((m_rsPricing.text(row, "ipPriceList").isEmpty() ||
             m_rsPricing.text(row, "ipCurrency").isEmpty()) &&
            !untouchedPrice(row)) {
            ui::MsgBox("The Price List and/or Currency cannot be blank.\r\nThe Price List and "
                       "Currency must be completed before \r\nthe Pricing inforamtion can be "
                       "added.",
                       ui::vbExclamation, "Required Information Missing");
            return false;
        }
    return true;
}

// Returns true when there is nothing to save, so callers that save before moving on can carry on.
// False means that nothing was stored and the form still holds the entries.
bool frmItem::Save_ItemInfo() {
    if (!modGeneral::Records_Exist(m_rsItem)) return true;
    // A cell refused here is refused as leaving it would be; the save goes on with what the
    // cell then holds.
    if (ui::GridEditor* editor = currentEditor()) editor->commit();
    // On page 4 the open edit belongs to the optional fields. It is committed before the checks,
    // so that what the user sees is what gets saved.
    if (sstItems->currentIndex() == 4) m_optFields->commit();
    if (mebItem->content().clipText().trimmed().isEmpty()) {
        ui::MsgBox("The Item Number cannot be blank.\r\nAn Item Number must be entered before "
                   "the Item can be added.",
                   ui::vbExclamation, "Item Number Required");
        return false;
    }
    // The label is the source of the stocking unit here, and storeItem writes it to itStockUnit.
    const QString stockUnit = lblStockUnit->text().trimmed();
    if (stockUnit.isEmpty()) {
        ui::MsgBox("The Stocking Unit of Measure cannot be blank.\r\nThe Units of Measure must "
                   "be completed before \r\nthe Item can be added.",
                   ui::vbExclamation, "Stocking Unit Required");
        return false;
    }
    // Done before the transaction opens, so no message box waits on the user while rows are
    // locked.
    if (!checkChildRows()) return false;
    ui::HourglassGuard hourglass;
    if (!storeItem()) return false;
    storedState();
    return true;
}

// The item row, its units, taxes, prices and optional fields in one transaction.
bool frmItem::storeItem() {
    // The id before saving decides between insert and update, and is put back if the save fails.
    const int before = itemId();
    // The number is written for a new item alone. A stored item keeps the number it was read with,
    // even if something else stands in the box.
    if (before == 0) setItemValue("ItemNumber", mebItem->content().number());
    // The controls go into m_rsItem before the transaction. A failed save does not undo this, so
    // the copy goes on matching what the user typed.
    setItemValue("itDesc", txtDescription->text().trimmed());
    setItemValue("itStructureCode", lmeStructureCode->text().trimmed());
    setItemValue("itCategory", lmeCategory->text().trimmed());
    setItemValue("itAccountSet", lmeAccountSet->text().trimmed());
    setItemValue("itPriceList", lmePriceList->text().trimmed());
    setItemValue("itStockUnit", lblStockUnit->text().trimmed());
    setItemValue("itPickingSeq", txtPickSeq->text().trimmed());
    QString weight = lmeWeight->text();
    setItemValue("itWeight", modGeneral::Return_NumberValue(weight));
    const char* const additional[] = {"itAdditional", "itAdditional1", "itAdditional2",
                                      "itAdditional3"};
    for (size_t i = 0; i < 4; ++i)
        setItemValue(additional[i], txtAdditional[i]->text().trimmed());
    setItemValue("itLastMaintained", QDate::currentDate());
    // The optional rows' owners as they were, for a save that is rolled back.
    adodb::Recordset& options = m_optFields->rows();
    QList<QVariant> owners;
    if (modGeneral::Records_Exist(options))
        for (options.moveFirst(); !options.eof(); options.moveNext())
            owners.append(options.value("ItemID"));
    bool stored = false;
    // Declared outside the lambda because showFound needs it after the transaction has ended.
    transfer::ownexport::Found found = transfer::ownexport::Found::AsRead;
    modGeneral::reporter().run("frmItem.Save_ItemInfo", [&] {
        adodb::Transaction transaction(quoteConnection());
        // Checked inside the transaction and before the first write. A new item has no stored row
        // to check.
        if (before != 0)
            transfer::ownexport::checkSave(transfer::ownexport::Record::Item, before,
                                           itemText("ItemNumber"), found);
        quotedb::Values values;
        for (int i = 0; i < m_rsItem.fieldCount(); ++i) {
            const adodb::FieldInfo& info = m_rsItem.fieldInfo(i);
            // The key is not written as a value, and the columns that belong to the export are
            // left out so that a save cannot overwrite them with what was read earlier.
            if (info.name.compare("ItemID", Qt::CaseInsensitive) == 0 ||
                transfer::ownexport::exportOnly(info.name))
                continue;
            QVariant v = m_rsItem.value(info.name);
            // The date goes through its own parameter builder; the other columns take type and
            // size from the recordset's field.
            if (info.name.compare("itLastMaintained", Qt::CaseInsensitive) == 0) {
                values.add(info.name, quotedb::dateParam(info.name, v));
                continue;
            }
            values.add(info.name, quotedb::columnParam(info.name, info.type, info.definedSize, v));
        }
        int id = before;
        if (id == 0) {
            // The insert yields the new id, which the child rows need as their owner; that is why
            // they are saved after the item row.
            id = quotedb::insert(quotedb::insertQuery("Items", values), "ItemID");
        } else {
            quotedb::Values keys;
            keys.add("ItemID", {"ItemID", DataType::Integer, 0, id});
            quotedb::execute(quotedb::updateQuery("Items", values, keys));
        }
        m_rsUnits.save(id);
        m_rsTaxes.save(id, [this](int row) { return untouchedTax(row); });
        m_rsPricing.save(id, [this](int row) { return untouchedPrice(row); });
        // Set before the optional fields are saved, as that call is given no id.
        setItemValue("ItemID", id);
        // Leaving here skips the commit, so the item row and the child rows written above are
        // rolled back too.
        if (optionalFieldsOn() && !m_optFields->save(true)) return;
        transaction.commit();
        stored = true;
    });
    if (!stored) {
        // The copy must not keep an id that was rolled back. If a new item was given 57 and the
        // optional fields then failed, the id returns to 0 and the next save inserts again,
        // instead of updating a row that does not exist.
        setItemValue("ItemID", before);
        for (itemwindow::ItemRows* rows : {&m_rsUnits, &m_rsTaxes, &m_rsPricing})
            rows->rejected();
        if (modGeneral::Records_Exist(options)) {
            int i = 0;
            // Owners are put back by position, in the order in which they were collected; the
            // index check covers a row count that has changed since.
            for (options.moveFirst(); !options.eof() && i < owners.size(); options.moveNext())
                options.setValue("ItemID", owners[i++]);
            // Marked as changed so that the next save writes these rows again.
            m_optFields->setChanged(true);
        }
        showFound(found, before);
        return false;
    }
    // The rows are told of success after the commit, not after their own save, since a later step
    // could still have undone it.
    for (itemwindow::ItemRows* rows : {&m_rsUnits, &m_rsTaxes, &m_rsPricing})
        rows->accepted();
    return true;
}

// The stored row's flag alone, under the same check as a save's.
void frmItem::storeTaxAdded(const QString& procedure) {
    const int id = itemId();
    // Writes this one column directly, so other edits on the form remain unsaved. The copy in
    // m_rsItem is not changed here, and a refused check leaves the flag in the database as it was.
    modGeneral::reporter().run(procedure, [&] {
        adodb::Transaction transaction(quoteConnection());
        transfer::ownexport::Found found = transfer::ownexport::Found::AsRead;
        transfer::ownexport::checkSave(transfer::ownexport::Record::Item, id,
                                       itemText("ItemNumber"), found);
        quotedb::execute(quotedb::text("UPDATE Items SET itTaxAdded = 1 WHERE ItemID = ?",
                                       {{"ItemID", DataType::Integer, 0, id}}));
        transaction.commit();
    });
}

// Puts the form into its state after a save: no pending change, the structure code locked, the new
// date shown and no grid cell active.
void frmItem::storedState() {
    m_bolChanged = false;
    lmeStructureCode->setEnabled(false);
    gkbStructureCode->setEnabled(false);
    QVariant maintained = m_rsItem.value("itLastMaintained");
    setLabel(lblLMDetail, modGeneral::Display_Date(maintained));
    Hide_FloatingControls();
    for (ui::GridEditor* editor :
         {m_unitsEditor, m_taxesEditor, m_pricingEditor, &m_optFields->editor()}) {
        editor->unmark();
        // Signals are blocked while the row moves, so that going to the header row does not run
        // the grid's handlers as if the user had moved there.
        const QSignalBlocker quiet(&editor->grid());
        editor->grid().setRow(0);
    }
    applyState();
    offerSave();
}

// A stored item, loaded or saved, can be saved again, whatever of its other fields is blank.
void frmItem::offerSave() {
    mnuFileSub[3]->setEnabled(true);
    tlbButton[3]->setEnabled(true);
}

void frmItem::Reset_TabStops() {
    // Does nothing unless grid mode is on, so it can be called at any time; the last line switches
    // the mode off.
    if (!m_bolKeyPreview) return;
    Hide_FloatingControls();
    Set_HeaderTabStops(true);
    parkCurrentGrid();
    mnuFileSub[7]->setEnabled(false);
    m_bolKeyPreview = false;
}

// The counterpart of Reset_TabStops: the header leaves the tab order and keys are previewed while
// a grid has the focus.
void frmItem::gridFocused() {
    Set_HeaderTabStops(false);
    m_bolKeyPreview = true;
}

// The shown page's grid on its header row, its cell given its colour back; a cell still being
// edited keeps it.
void frmItem::parkCurrentGrid() {
    ui::GridEditor* editor = currentEditor();
    // A page without a grid has no editor and needs no parking.
    if (!editor || editor->isEditing()) return;
    editor->unmark();
    const QSignalBlocker quiet(&editor->grid());
    editor->grid().setRow(0);
}

// Deletes the item and the quotes that contain it in one transaction: either all of it goes or,
// after an error or a refused check, nothing does.
void frmItem::Delete_ItemInfo(int id) {
    // The command checks the user itself, not only the menu.
    if (!isAdmin() || id <= 0) return;
    ui::HourglassGuard hourglass;
    transfer::ownexport::Found found = transfer::ownexport::Found::AsRead;
    const bool done = modGeneral::reporter().run("frmItem.Delete_ItemInfo", [&] {
        using transfer::ownexport::Record;
        adodb::Connection& cnn = quoteConnection();
        adodb::Transaction transaction(cnn);
        // Nothing goes while another workstation exports the item, once it did, or when an
        // export that did not end left it in the ERP; nor while one of its quotes is being
        // transferred or a transfer of one did not end. Transferred quotes go as Delete Quote
        // takes them.
        transfer::ownexport::checkDelete(Record::Item, id, itemText("ItemNumber"), found);
        // Each quote once, however many of its lines hold the item.
        adodb::Recordset quotes = cnn.query(
            "SELECT DISTINCT Quote.QuoteID, Quote.QuoteNumber, Quote.BillToID, Quote.ShipToID "
            "FROM Details INNER JOIN Quote ON Details.QuoteID = Quote.QuoteID WHERE "
            "Details.ItemID = ?",
            {id});
        // Held in memory, because the loop that follows deletes the very rows this query was read
        // from.
        quotes.disconnect();
        transfer::deleteRecordQuotes(
            quotes, QStringLiteral("the Item and the Quotes that contain it were not deleted"),
            [&](const QString& number) { setStatus("Deleting Quote " + number + " ..."); });
        setStatus("Deleting Item " + itemText("ItemNumber") + " ...");
        // Rows that refer to the item go before the item row itself, so no step leaves rows
        // pointing at a missing item.
        for (const char* table : {"ITaxes", "IPricing", "IUnits"})
            cnn.execute(QStringLiteral("DELETE FROM %1 WHERE ItemID = ?").arg(QLatin1String(table)),
                        {id});
        for (const quotedb::Query& query :
             optfields::deleteAllQueries(optfields::RecordKind::Item, id))
            quotedb::execute(query);
        cnn.execute("DELETE FROM Items WHERE ItemID = ?", {id});
        transaction.commit();
    });
    if (!done) {
        // Removes the last progress message, which would otherwise look as if the deletion were
        // still running.
        setStatus(QString());
        showFound(found, id);
        return;
    }
    // The quote window keeps its quote, even one of those deleted.
    holdNoItem();
    setStatus("Item deleted successfully.");
}

// Leaves the form empty, on the first page and disabled. Used after a deletion and when the item
// turns out to be gone.
void frmItem::holdNoItem() {
    Clear_ItemVariable();
    sstItems->setCurrentIndex(0);
    Enable_ItemControls(false);
    m_bolChanged = false;
    applyState();
}

void frmItem::showFound(transfer::ownexport::Found found, int id) {
    using transfer::ownexport::Found;
    // Exported: the ERP's item now, not to be changed, deleted or exported here.
    if (found == Found::Exported) Get_ItemInfo(true, id, 0);
    if (found == Found::Gone) holdNoItem();
}
