// The Transfer command: the checks before a transfer, the save, the log, the export of the
// quote's own customer and items, the transfer run and what a finished transfer leaves on the
// window; with the Transfer Logs submenu.
#include "bravanto/quotedata/QuoteStore.h"
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/optfields/OptFieldKinds.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/modGeneral_totals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/shell/modStart.h"
#include "bravanto/transfer/QuoteTransfer.h"
#include "bravanto/transfer/frmAutoTransfer.h"
#include "bravanto/transfer/modGeneral_export.h"
#include "bravanto/transfer/modGeneral_transfer.h"

#include "common/ProductNames.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/StatusBar.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTime>
#include <QUrl>
#include <memory>
#include <utility>

namespace {

const QString& erpName() {
    return common::kErpProductName;
}

QString reportSection() {
    return currentSession().companyId().trimmed() + QStringLiteral("_Report");
}

QString reportSetting(const char* key, const QString& fallback) {
    return settings::getSetting(modGeneral::kAppName, reportSection(), QLatin1String(key),
                                fallback);
}

void autoStop() {
    if (g_bolAutoTransfer) g_bolAutoTransferError = true;
}

QString longTime() {
    return QLocale().toString(QTime::currentTime(), QLocale::LongFormat);
}

} // namespace

void frmMain::connectTransfer() {
    connect(mnuFileTransfer, &QAction::triggered, this, [this] { mnuFileTransfer_Click(); });
    connect(mnuFileAutoTransfer, &QAction::triggered, this,
            [this] { mnuFileAutoTransfer_Click(); });
    connect(mnuFileLogView, &QAction::triggered, this, [this] { View_TransferLog(); });
    const QList<QAction*> entries = mnuFileLog->actions();
    if (entries.size() >= 3) {
        connect(entries[1], &QAction::triggered, this, [this] { Delete_TransferLogs(false); });
        connect(entries[2], &QAction::triggered, this, [this] { mnuFileLogOptions_Click(); });
    }
}

// ---- The log

void frmMain::LogStart() {
    if (!m_transferLog) m_transferLog = std::make_unique<transfer::TransferLog>();
    modGeneral::reporter().run(QStringLiteral("frmMain.LogStart"), [&] {
        m_transferLog->start(transfer::logFolder(), transfer::fallbackLogFolder(),
                             g_udtQuote.QuoteNumber);
    });
}

void frmMain::Write_TransferLog(const QString& line) {
    if (m_transferLog) m_transferLog->write(line);
}

void frmMain::End_TransferLog() {
    if (!m_transferLog || !m_transferLog->isOpen()) return;
    m_transferLog->end(QString("%1.%2.%3")
                           .arg(modStart::kVersionMajor)
                           .arg(modStart::kVersionMinor)
                           .arg(modStart::kVersionRevision));
    mnuFileLogView->setEnabled(!m_transferLog->path().trimmed().isEmpty());
}

// A running transfer's log is shown as it stands (every line is on disk when written) and stays
// open, so the transfer's later lines still reach it.
void frmMain::View_TransferLog() {
    const QString path = m_transferLog ? m_transferLog->path() : QString();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        ui::MsgBox("No log file can be found.", ui::vbInformation | ui::vbOKOnly,
                   "Cannot Open Log File");
        return;
    }
    ui::shellOpen(path);
}

void frmMain::Delete_TransferLogs(bool currentOnly) {
    if (currentOnly) {
        if (m_transferLog) m_transferLog->deleteCurrent();
        return;
    }
    if (ui::MsgBox("Do you want to delete all log files?\r\nIt is a good idea if you want to clean "
                   "up a bit.",
                   ui::vbInformation | ui::vbYesNo, "Delete All Log Files") != ui::vbYes)
        return;
    transfer::TransferLog::deleteAll(transfer::logFolder());
}

void frmMain::mnuFileLogOptions_Click() {
    modGeneral::reporter().run(QStringLiteral("frmMain.mnuFileLogOptions_Click"), [&] {
        bvreport::Report report;
        report.Show_Printers(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine, 8);
    });
}

// ---- Checks before the question

bool frmMain::transferChecks() {
    QLabel* territory = territoryCaption();
    if (quotestore::defaultsInt("mdPORequired") == 1 && txtPONumber->text().trimmed().isEmpty()) {
        ui::MsgBox("The Quote cannot be transferred to " + erpName() +
                       " without a PO Number.\r\nPlease enter a valid PO Number and try the "
                       "transfer again.",
                   ui::vbExclamation | ui::vbOKOnly, "Required PO Number Missing");
        markCaption(lblQuote[0], true);
        txtPONumber->setFocus();
        return false;
    }
    markCaption(lblQuote[0], false);
    if (quotestore::defaultsInt("mdTerrRequired") == 1 &&
        txtTerritory->text().trimmed().isEmpty()) {
        ui::MsgBox("The Quote cannot be transferred to " + erpName() +
                       " without a Territory.\r\nPlease enter a valid Territory and try the "
                       "transfer again.",
                   ui::vbExclamation | ui::vbOKOnly, "Required Territory Missing");
        if (sstMain->currentIndex() != 1) sstMain->setCurrentIndex(1);
        markCaption(territory, true);
        txtTerritory->setFocus();
        return false;
    }
    markCaption(territory, false);
    if (g_udtQuote.OverdueInvoices) {
        ui::MsgBox("This customer has overdue invoices. No Quotes for this customer\r\ncan be "
                   "transferred until the invoices are paid and posted.",
                   ui::vbExclamation | ui::vbOKOnly, "Overdue Invoices");
        return false;
    }
    // Every line of the quote, not the grid page on show.
    bool ok = true;
    const bool read =
        modGeneral::reporter().run(QStringLiteral("frmMain.mnuFileTransfer_Click"), [&] {
            if (!g_rsDetails.isOpen() || (g_rsDetails.bof() && g_rsDetails.eof())) return;
            for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
                if (runtime::toLong(g_rsDetails.value("deDType")) == 21) continue;
                if (runtime::toNumber(g_rsDetails.value("deQuantity")) > 0) continue;
                ui::MsgBox("Detail line '" + runtime::toText(g_rsDetails.value("Line")) +
                               "' has an invalid quantity.\r\n\nPlease verify the quanity and try "
                               "the transfer again.",
                           ui::vbExclamation | ui::vbOKOnly, "Invalid Quantity");
                ok = false;
                return;
            }
        });
    if (!read) return false; // a guard that cannot be evaluated stops the transfer
    if (!ok) return false;
    if (g_bolAutoTransfer && linesNeedAttention()) return false;
    return true;
}

// True to go on. Reads every line, not the texts of the grid page: a unit price that shows as
// nothing but zeros in the quote's currency, as the order gets it.
bool frmMain::checkUnitPrices() {
    bool zero = false;
    const bool read =
        modGeneral::reporter().run(QStringLiteral("frmMain.mnuFileTransfer_Click"), [&] {
            if (!g_rsDetails.isOpen() || (g_rsDetails.bof() && g_rsDetails.eof())) return;
            // Every line asks for its currency and item again: read once for the walk.
            const modGeneral::SharedErpReads reads;
            const modGeneral::LineFactorRun factors;
            static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
            for (g_rsDetails.moveFirst(); !g_rsDetails.eof() && !zero; g_rsDetails.moveNext()) {
                if (runtime::toLong(g_rsDetails.value("deDType")) != 20) continue;
                QString currency = g_udtQuote.quCurCode;
                const double unit = runtime::toNumber(g_rsDetails.value("deQuotedPrice")) *
                                    (runtime::toNumber(g_rsDetails.value("deConvFactor")) /
                                     modGeneral::Return_LineFactor(currency));
                const QString shown = modGeneral::Display_AccpacCurrency(unit, currency, false);
                zero = !shown.isEmpty() && !shown.contains(nonZero);
            }
        });
    if (!read) return false;
    if (!zero) return true;
    if (settings::getSetting(modGeneral::kAppName, "Transfer", "UnitPrice", "False") == "False") {
        if (ui::MsgBox("At least one detail line has a unit price of 0.00.\r\n\r\nWould you "
                       "like to continue transferring the quote to \r\n" +
                           erpName() + "?",
                       ui::vbInformation | ui::vbYesNo | ui::vbDefaultButton2,
                       "Invalid Unit Price") == ui::vbYes)
            return true;
        autoStop(); // an automatic run counts every stop
        return false;
    }
    ui::MsgBox("At least one detail line has a unit price of 0.00.\r\n\r\nThe Quote cannot be "
               "transferred to " +
                   erpName() + ".\r\nPlease verify each detail line and make any changes.",
               ui::vbCritical | ui::vbOKOnly, "Invalid Unit Price");
    autoStop();
    return false;
}

// ---- Own customer and items

frmMain::OwnExport frmMain::exportOwnRecords() {
    bvQuoteInformation& q = g_udtQuote;
    auto optionalStop = [&](const QString& word) {
        Write_TransferLog("At least one required " + word + " Optional Field Value is missing.");
        Write_TransferLog("Check your Optional Fields and try again.");
        Write_TransferLog("Transfer aborted.");
        autoStop();
        return OwnExport::Stopped;
    };
    auto optionalRows = [&](bool customer, int id, adodb::Recordset& rows) -> bool {
        const bool on = quotestore::defaultsInt(customer ? "mdOptFieldsAR" : "mdOptFieldsIC") == 1;
        const QString release = customer ? g_strVersionAR : g_strVersionIC;
        if (!on) return true;
        if (release == "52A") {
            customer ? modGeneral::Get_OptionalAR52(id, rows)
                     : modGeneral::Get_OptionalIC52(id, rows);
            return !modGeneral::Still_RequireOptional52(rows, customer ? "AROE" : "ICOE");
        }
        if (optfields::schemeOf(release) == optfields::Scheme::OptField) {
            customer ? modGeneral::Get_OFTransferAR(id, rows)
                     : modGeneral::Get_OFTransferIC(id, rows);
            if (!optfields::checksRequired(release)) return true;
            const bool missing = customer ? modGeneral::Still_OptFieldRequiredAR(rows)
                                          : modGeneral::Still_OptFieldRequiredIC(rows);
            if (!missing) return true;
            ui::MsgBox(QString("At least one required Optional Field does not have a\r\nValue "
                               "entered. Please %1\r\nand ensure that all required Values are "
                               "entered.\r\n\nThe Quote cannot be transferred to ")
                               .arg(customer ? "Please check your Bravanto Customers"
                                             : "check your Bravanto Items") +
                           erpName() + ".",
                       ui::vbCritical | ui::vbOKOnly, "Required Information Missing");
            return false;
        }
        return true;
    };
    // A reader that fails has told so in the database box: the quote cannot go without the
    // record it could not read, so the export fails. On the server the setup's function reads
    // the rows (param: its parameter), in its order.
    struct Reader {
        const char* procedure;
        const char* function;
        const char* param;
        const char* table;
        const char* key;
        const char* order = nullptr;
    };
    auto readRows = [](const Reader& r, int id, adodb::Recordset& rs) {
        QString sql = QString("SELECT * FROM %1 WHERE (%2=?)").arg(r.table, r.key);
        if (r.order) sql += QStringLiteral(" ORDER BY ") + QLatin1String(r.order);
        return modGeneral::reporter().run(QLatin1String(r.procedure), [&] {
            rs = quotedb::open({QLatin1String(r.function),
                                sql,
                                {{QLatin1String(r.param), adodb::DataType::Integer, 0, id}}},
                               adodb::LockType::Optimistic);
        });
    };
    if (q.CustFrom == 1) {
        adodb::Recordset customer;
        if (!readRows({"frmMain.Get_CustomerExportInfo", "sprCustomerOneID", "CID", "Customer",
                       "CustomerID"},
                      q.CustomerID, customer)) {
            Write_TransferLog("** ERROR **");
            Write_TransferLog(
                "The Quote could not be exported because the Customer export failed.");
            return OwnExport::Failed;
        }
        if (!customer.eof()) {
            // An exported customer goes through the export too: it moves the quotes that an
            // export stopped before their move left naming the own customer.
            const bool exported = runtime::toLong(customer.value("Exported")) != 0;
            const QString number = runtime::toText(customer.value("CustomerNumber")).trimmed();
            adodb::Recordset rows;
            if (!exported) {
                Write_TransferLog("Transfer for BV Customer: " + number + ".");
                if (!optionalRows(true, q.CustomerID, rows)) return optionalStop("AR");
                showStatus("Transferring Bravanto Customer information...");
                Write_TransferLog("Transferring Bravanto Customer information...");
            }
            if (!modGeneral::Export_CustomerDetails(customer, rows)) {
                Write_TransferLog("** ERROR **");
                Write_TransferLog(
                    "The Quote could not be exported because the Customer export failed.");
                return OwnExport::Failed;
            }
            // The quote now names the ERP customer, as the export stored it.
            takeCustomerExport(number);
            if (!exported) {
                Write_TransferLog("Customer transfer successful.");
                Write_TransferLog("-------------");
                Write_TransferLog(" ");
            }
        }
    }
    letEventsRun();
    if (!modGeneral::Records_Exist(g_rsDetails)) {
        ui::MsgBox("The Quote cannot be transferred to " + erpName() +
                       " without any items.\r\nPlease enter the items and try the transfer again.",
                   ui::vbExclamation | ui::vbOKOnly, "Required Items Missing");
        Write_TransferLog("** ERROR **");
        Write_TransferLog("The Quote could not be exported because there are no details.");
        autoStop();
        return OwnExport::Stopped;
    }
    QList<int> items;
    for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext())
        if (runtime::toLong(g_rsDetails.value("deDType")) == 20 &&
            runtime::toLong(g_rsDetails.value("deIType")) == 31)
            items << runtime::toLong(g_rsDetails.value("ItemID"));
    const auto itemFailed = [&] {
        Write_TransferLog("** ERROR **");
        Write_TransferLog("The Quote could not be exported because an Item export failed.");
        return OwnExport::Failed;
    };
    for (int id : items) {
        adodb::Recordset item, units, taxes, prices;
        if (!readRows({"frmItem.Get_ItemExportInfo", "sprItemOneID", "IID", "Items", "ItemID"}, id,
                      item))
            return itemFailed();
        if (item.eof() || runtime::toLong(item.value("Exported")) != 0) continue;
        Write_TransferLog(
            "Transfer for BV Item: " + runtime::toText(item.value("ItemNumber")).trimmed() + ".");
        if (!readRows({"frmItem.Get_UnitExportInfo", "sprItemUnitsAll", "IID", "IUnits", "ItemID",
                       "umStocking DESC, umUnit"},
                      id, units) ||
            !readRows({"frmItem.Get_TaxExportInfo", "sprItemTaxesAll", "IID", "ITaxes", "ItemID"},
                      id, taxes) ||
            !readRows(
                {"frmItem.Get_PriceExportInfo", "sprItemPriceAll", "IID", "IPricing", "ItemID"}, id,
                prices))
            return itemFailed();
        adodb::Recordset rows;
        if (!optionalRows(false, id, rows)) return optionalStop("IC");
        showStatus("Exporting Bravanto Item information...");
        if (!modGeneral::Export_Item(item, units, taxes, prices, rows)) return itemFailed();
        Write_TransferLog("Item transfer successful.");
        Write_TransferLog(" ");
    }
    return OwnExport::Done;
}

// ---- The command

// The first panel of the status bar on red while it tells of a failed transfer.
void frmMain::showFailure(bool failed) {
    QLabel* panel = pdsMain->panel(1);
    if (!panel) return;
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window,
                     failed ? QColor(255, 0, 0) : pdsMain->palette().color(QPalette::Window));
    panel->setAutoFillBackground(failed);
    panel->setPalette(colours);
}

transfer::Host frmMain::transferHost() {
    transfer::Host host;
    host.log = [this](const QString& line) { Write_TransferLog(line); };
    host.status = [this](const QString& text) { showStatus(text); };
    host.recorded = [this](const QString& number, bool oneOrder) {
        if (oneOrder) lblACCPACNum->setText("Sage Accpac OE: " + number);
        QVariant day = g_udtQuote.quDateTransfer;
        lblDateTransfer->setText("Transfer Date: " + modGeneral::Display_Date(day));
    };
    return host;
}

bool frmMain::Transfer_Quote(bool& split) {
    transfer::QuoteTransfer run(transferHost(), m_strOEVersion, m_rsOptFields);
    return runTransfer(run, split);
}

bool frmMain::runTransfer(transfer::QuoteTransfer& run, bool& split) {
    const bool ok = run.run(split);
    m_strOrderNums = run.orderNumbers();
    if (!ok) autoStop();
    return ok;
}

void frmMain::mnuFileTransfer_Click() {
    if (m_bolTransferring) return;
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{m_bolTransferring = true};
    if (!g_bolTransferAllow || !transferChecks()) {
        autoStop();
        return;
    }
    if (!g_bolAutoTransfer &&
        ui::MsgBox("Are you sure that the Quote has been accepted and\r\nis ready to be "
                   "transferred to " +
                       erpName() + " Order Entry?",
                   ui::vbExclamation | ui::vbYesNo | ui::vbDefaultButton2,
                   "Quote Ready to Transfer") != ui::vbYes)
        return;
    // A quote that could not be saved is not sent: the ERP would get what the database lacks.
    const int saving = g_udtQuote.QuoteID;
    if (!g_bolAutoTransfer && !mnuFileSave_Click()) return;
    // One deleted elsewhere and kept here as a new quote is not sent before the user has seen it.
    if (saving != 0 && g_udtQuote.QuoteID != saving) return;
    if (g_udtQuote.QuoteID == 0) {
        autoStop();
        return;
    }
    showPage(0);
    Hide_FloatingControls();
    ui::HourglassGuard wait;
    showFailure(false);
    showStatus("Preparing the Quote for export to " + erpName() + "...");
    LogStart();
    Write_TransferLog("Logging started.");
    Write_TransferLog("Started at " + longTime() + ".");
    Write_TransferLog("-------------");
    Write_TransferLog(" ");
    bool success = true;
    // The unit-price stop leaves a log only of why the quote did not go: it goes, where the
    // company keeps no logs, whatever the run's success.
    auto endRun = [&](bool priceStop = false) {
        Write_TransferLog("-------------");
        Write_TransferLog(" ");
        Write_TransferLog("Finished at " + longTime() + ".");
        Write_TransferLog("Logging stopped.");
        End_TransferLog();
        letEventsRun();
        if ((success || priceStop) && runtime::val(reportSetting("DeleteLog", "0")) == 1) {
            Delete_TransferLogs(true);
            mnuFileLogView->setEnabled(false);
        }
        if (success) return;
        showStatus(priceStop ? "The Quote was not transferred: at least one detail line has a "
                               "unit price of 0.00."
                             : "Quote Transfer failures or errors have occured. Please view the "
                               "log file.");
        showFailure(true);
    };
    if (!checkUnitPrices()) {
        success = false;
        endRun(true);
        return;
    }
    // ---- Order optional fields (frmMain_optfields.cpp): a required value missing.
    if (quotestore::defaultsInt("mdOptFieldsOE") == 1 && Check_OptFieldsRequired()) {
        Write_TransferLog("At least one required OE Optional Field Value is missing.");
        Write_TransferLog("Check your Optional Fields and try again.");
        Write_TransferLog("Transfer aborted.");
        autoStop();
        endRun();
        return;
    }
    // Lines outside every order are found before anything is sent to the ERP; the lines that
    // say how the orders were formed go to the log with the transfer itself.
    transfer::QuoteTransfer run(transferHost(), m_strOEVersion, m_rsOptFields);
    // Nothing goes to the ERP, the quote's own customer and items neither, unless the quote is
    // this workstation's to transfer as the database holds it.
    const bool formed = run.formOrders() && run.claim();
    if (!formed) {
        success = false;
        autoStop();
        if (run.refusal() != transfer::Refusal::None) {
            // An automatic run's list says which quote another workstation has.
            if (auto* automatic = g_bolAutoTransfer ? findChild<frmAutoTransfer*>() : nullptr)
                automatic->Send_Message(run.refusalText());
            showStoredQuote();
        }
        endRun();
        return;
    }
    // A stop for a missing value or line leaves the run's success as it was: the log goes where
    // the company keeps none, and the status tells of no failure.
    if (const OwnExport exported = exportOwnRecords(); exported != OwnExport::Done) {
        success = exported == OwnExport::Stopped;
        autoStop();
        endRun();
        return;
    }
    showStatus("Transferring the Quote information...");
    Write_TransferLog("Transferring Quote " + g_udtQuote.QuoteNumber + ".");
    bool split = false;
    success = runTransfer(run, split);
    // Only a failed transfer is read back: what a failed document leaves is the quote as saved.
    const bool refresh = !success;
    if (success) {
        m_bolLoading = true;
        g_udtQuote.QuoteStatusID = short(quotestore::defaultsInt("qdStatusWon"));
        cboStatus->setCurrentIndex(
            modGeneral::Return_ListIndex(g_rsQuoteStatus, g_udtQuote.QuoteStatusID));
        setPageShown(7, false);
        Lock_Controls(false);
        greyDetailGrid();
        m_bolLoading = false;
        Write_TransferLog("The Quote was transferred to " + erpName() + " successfully.");
        Write_TransferLog(" ");
        if (quotestore::defaultsInt("Configure") == 2 && g_udtQuote.CustFrom == 0)
            Track_ShippedQuota(g_udtQuote.AccPacID.trimmed());
        success = printOrderDocuments(split);
    } else {
        Write_TransferLog("** ERROR **");
        Write_TransferLog("Check your Quote data and try again.");
    }
    letEventsRun();
    modGeneral::reporter().run(QStringLiteral("frmMain.Update_QuoteInfo"),
                               [&] { writeTransferredHeader(); });
    if (refresh) mnuFileRefresh_Click();
    endRun();
}

// A transferred quote's lines in grey text, every cell of the grid page on show.
void frmMain::greyDetailGrid() {
    ui::FlexGrid& grid = *msfgMain;
    if (grid.Rows() < 2 || grid.Cols() < 1) return;
    grid.setRow(1);
    grid.setCol(0);
    grid.setRowSel(grid.Rows() - 1);
    grid.setColSel(grid.Cols() - 1);
    grid.setFillStyle(ui::flexFillRepeat);
    grid.setCellForeColor(palette().color(QPalette::Disabled, QPalette::Text));
    grid.setFillStyle(ui::flexFillSingle);
}

// The header as the transfer left it, over the version the transfer wrote: a save made on
// another workstation meanwhile is not undone.
void frmMain::writeTransferredHeader() {
    quotestore::QuoteWrite write(g_udtQuote);
    quotestore::updateQuote(g_udtQuote);
    write.commit();
}

bool frmMain::printOrderDocuments(bool split) {
    auto document = [&](bool printed, const QString& name, const QString& plural) {
        if (printed) {
            showStatus("Printing the Order " + name + " report" + plural + "...");
            Write_TransferLog("Order " + name + " report" + plural + " has been printed.");
            return true;
        }
        Write_TransferLog("** ERROR **");
        Write_TransferLog("Order " + name + " report" + plural +
                          " received an error and was NOT printed.");
        showStatus("Order " + name + " report" + plural + " failed...");
        return false;
    };
    // A document not printed here can be printed later from "Print Order Report".
    auto offerLater = [&](QAction* entry) {
        if (mnuFilePrintOrder->menuAction()->isVisible() && entry->isVisible())
            entry->setEnabled(true);
    };
    bool ok = true;
    const auto setting = [](const char* column) { return quotestore::defaultsInt(column); };
    if (setting("mdChecklist") == 1 && split)
        ok = document(Print_OrderChecklist(true), "Checklist", "") && ok;
    offerLater(mnuFilePrintOrderChecklist);
    // The confirmation first, from the library or the ERP's own report, then the picking slips.
    if (setting("mdUseAPConfirm") == 1) {
        if (setting("mdAutoOC") == 1) {
            ok = document(Print_OrderConfirmation(true), "Confirmation", "") && ok;
            QCoreApplication::processEvents();
        } else {
            offerLater(mnuFilePrintOrderConfirm);
        }
    }
    if (setting("mdUseAPConfirm") == 2) {
        ok = document(Print_AccpacConfirmation(), "Confirmation", "") && ok;
        QCoreApplication::processEvents();
    }
    if (setting("mdUseAPPickSlip") == 1) {
        if (setting("mdAutoPS") == 1) {
            ok = document(Print_PickingSlips(true), "Picking Slip", "(s)") && ok;
            QCoreApplication::processEvents();
        } else {
            offerLater(mnuFilePrintOrderPickSlip);
        }
    }
    if (setting("mdUseAPPickSlip") == 2) {
        ok = document(Print_AccpacPickSlip(), "Picking Slip", "(s)") && ok;
        QCoreApplication::processEvents();
    }
    if (ok) showStatus("The Quote was transferred to " + erpName() + " successfully.");
    return ok;
}

// An automatic run would otherwise paint the whole filled window several times for each quote.
void frmMain::letEventsRun() {
    if (m_eventsRun.isValid() && !m_eventsRun.hasExpired(100)) return;
    QCoreApplication::processEvents();
    m_eventsRun.start();
}

void frmMain::mnuFileAutoTransfer_Click() {
    frmAutoTransfer::QuoteWindow quoteWindow;
    quoteWindow.release = [this] { return Check_ToSaveQuote(); };
    quoteWindow.open = [this](const QString& number) { openRunQuote(number); };
    quoteWindow.transfer = [this] { mnuFileTransfer_Click(); };
    quoteWindow.reset = [this] { resetAfterRunQuote(); };
    quoteWindow.end = [this] { endRun(); };
    frmAutoTransfer window(quoteWindow, this);
    ui::showModal(window);
}

void frmMain::openRunQuote(const QString& number) {
    // The window as the run's last reset left it: the quote opens into it without another.
    if (!std::exchange(m_bolRunCleared, false)) Reset_MainForm();
    m_bolDetailGridCleared = true; // either reset left the detail grid empty and headed
    // A quote deleted since the list was read opens nothing: the Transfer command then finds
    // the empty window and fails that quote alone, and the run goes on.
    Get_QuoteInfo(false, 0, number);
    m_bolDetailGridCleared = false;
    m_runTexts.release(); // what the reset held and no quote, or a failed showing, wrote
}

void frmMain::resetAfterRunQuote() {
    m_bolRunReset = true;
    resetWindow(false);
    m_bolRunReset = false;
    m_bolRunCleared = true;
}

void frmMain::endRun() {
    m_runTexts.release();
    if (std::exchange(m_bolRunCleared, false)) Enable_QuoteNumberOnly();
}

