// The quote window's print, export and e-mail commands, the order documents and the Reports
// menu: each hands its work to a fresh report library object.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "report/Report.h"
#include "report/ReportSettings.h"
#include "report/ReportState.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

namespace {

// The report settings of the signed-on company, read again at every command so that a change
// in the options window applies at once.
QString reportSetting(const QString& key) {
    return settings::getSetting(modGeneral::kAppName,
                                bvreport::sectionOf(currentSession().company().id.trimmed()), key,
                                bvreport::reportSettingDefault(key));
}

bool settingBool(const QString& key) {
    return bvreport::settingTruth(reportSetting(key));
}

double settingNumber(const QString& key) {
    bool numeric = false;
    const double value = reportSetting(key).trimmed().toDouble(&numeric);
    if (!numeric) throw runtime::Error::standard(runtime::errTypeMismatch);
    return value;
}

// The customer group of the open quote: the own customer's record or the ERP customer's.
QString quoteCustomerGroup() {
    if (g_udtQuote.CustFrom != 0) return modGeneral::Return_BVCustomerGroup(g_udtQuote.CustomerID);
    return modGeneral::Return_APGroupCode(g_udtQuote.AccPacID);
}

short showCustItems() {
    return short(quotestore::defaultsInt("mdShowCustItem"));
}

bool printQuote(bvreport::Report& report, const QString& reportFile, bool exportIt, bool preview) {
    return report.Print_CurrentQuote(currentSession(), quoteConnection(), g_intEngine,
                                     g_bolMultiCurrIC, g_udtQuote.QuoteID, quoteCustomerGroup(),
                                     showCustItems(), reportFile, exportIt, preview);
}

// The printed flag (quPrConfirm or quPrPickSlip) of a stored quote; false for none.
bool printedFlag(const char* column, int quoteId, const char* procedure) {
    bool printed = false;
    modGeneral::reporter().run(QLatin1String(procedure), [&] {
        adodb::Recordset rs = quoteConnection().query(
            QStringLiteral("SELECT %1 FROM Quote WHERE QuoteID = ?").arg(QLatin1String(column)),
            {quoteId});
        printed = !rs.eof() && rs.field(0).value().toInt() != 0;
    });
    return printed;
}

} // namespace

QString frmMain::Retrieve_ReportName() {
    return modGeneral::reporter().run(QStringLiteral("frmMain.Retrieve_ReportName"), QString(), [] {
        if (settingBool(QStringLiteral("Quote1")))
            return reportSetting(QStringLiteral("Datapipe")).trimmed();
        if (settingBool(QStringLiteral("Quote2")))
            return reportSetting(QStringLiteral("Custom")).trimmed();
        return QString();
    });
}

bool frmMain::outputCurrentQuote(const QString& procedure, bool exportIt) {
    ui::HourglassGuard busy;
    return modGeneral::reporter().run(procedure, false, [&] {
        mnuFileSave_Click();
        const QString reportFile = Retrieve_ReportName();
        if (reportFile.isEmpty()) {
            mnuReportSub_Click(0);
            return false;
        }
        const bool preview = !exportIt && settingNumber(QStringLiteral("Preview")) == 1;
        bvreport::Report report;
        return printQuote(report, reportFile, exportIt, preview);
    });
}

bool frmMain::mnuFilePrint_Click() {
    return outputCurrentQuote(QStringLiteral("frmMain.mnuFilePrint_Click"), false);
}

bool frmMain::mnuFileExport_Click() {
    return outputCurrentQuote(QStringLiteral("frmMain.mnuFileExport_Click"), true);
}

bool frmMain::mnuFileEmail_Click() {
    ui::HourglassGuard busy;
    ui::keepPainting();
    showStatus(QStringLiteral("Preparing the Quote for emailing..."));
    return modGeneral::reporter().run(QStringLiteral("frmMain.mnuFileEmail_Click"), false, [&] {
        mnuFileSave_Click();
        const QString reportFile = Retrieve_ReportName();
        if (reportFile.isEmpty()) {
            mnuReportSub_Click(0);
            return false;
        }
        bvreport::Report report;
        report.parent = this;
        // Only a file that was written is offered as attachment.
        if (!printQuote(report, reportFile, true, false)) return false;
        return report.Show_Emailer(currentSession(), g_bolWinXP, g_intEngine);
    });
}

void frmMain::mnuReportSub_Click(int Index) {
    modGeneral::reporter().run(
        QStringLiteral("frmMain.mnuReportSub_Click ") + QString::number(Index), [&] {
            // The report kinds of the entries 0 and 2 to 11; the option pages of 13 to 17.
            static const int kinds[] = {0, -1, 5, 1, 2, 3, 4, 10, 9, 11, -1, 22};
            static const int pages[] = {0, 1, 6, 7, 8};
            bvreport::Report report;
            report.parent = this;
            const QString user = currentSession().userId().trimmed();
            if (Index == 0) {
                if (g_udtQuote.QuoteID != 0) mnuFileSave_Click();
                report.Open_Reports(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine, 0,
                                    g_bolMultiCurrIC, user, g_udtQuote.QuoteID,
                                    quoteCustomerGroup(), ownQuotesOnly(), false, showCustItems());
                return;
            }
            if (Index >= 2 && Index <= 11 && kinds[Index] >= 0) {
                report.Open_Reports(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                    kinds[Index], g_bolMultiCurrIC, user);
                return;
            }
            if (Index >= 13 && Index <= 17)
                report.Show_Printers(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                     pages[Index - 13]);
        });
}

bool frmMain::printOrderDocument(
    const QString& procedure, const QString& settingKey, bool silent, const QString& noReport,
    const std::function<bool(bvreport::Report&, const QString&)>& print) {
    ui::HourglassGuard busy;
    try {
        const QString reportFile = reportSetting(settingKey).trimmed();
        // No report configured: nothing to print, and nothing went wrong.
        if (reportFile.isEmpty()) return true;
        bvreport::Report report;
        print(report, reportFile);
        return true;
    } catch (...) {
        // The transfer logs the failure itself.
        if (silent) return false;
        const std::exception_ptr failure = std::current_exception();
        bool missingReport = false;
        try {
            std::rethrow_exception(failure);
        } catch (const runtime::Error& e) {
            missingReport = e.number() == runtime::errInvalidNull;
        } catch (...) {
        }
        if (missingReport) {
            ui::MsgBox(noReport, ui::vbExclamation | ui::vbOKOnly,
                       QStringLiteral("No Default Report Configured"));
        } else {
            int retry = 0;
            modGeneral::reporter().report(failure, procedure, retry);
        }
        return false;
    }
}

bool frmMain::Print_OrderChecklist(bool silent) {
    return printOrderDocument(
        QStringLiteral("frmMain.Print_OrderChecklist"), QStringLiteral("Checklist"), silent,
        QStringLiteral("The default report for the Order Checklist report\r\nhas not been "
                       "configured. Please notify an administrator\r\nand ensure that the "
                       "default report has been selected."),
        [](bvreport::Report& r, const QString& file) {
            return r.Print_OrderChecklist(currentSession(), quoteConnection(), g_intEngine,
                                          g_udtQuote.QuoteID, file, false, false);
        });
}

bool frmMain::Print_PickingSlips(bool silent) {
    const bool ran = printOrderDocument(
        QStringLiteral("frmMain.Print_PickingSlips"), QStringLiteral("PickingSlip"), silent,
        QStringLiteral("The default Order Picking Slip report has not been\r\nconfigured. "
                       "Please notify an administrator and\r\nensure that the default report "
                       "has been selected."),
        [](bvreport::Report& r, const QString& file) {
            return r.Print_OrderPickingSlip(currentSession(), quoteConnection(), g_intEngine,
                                            g_udtQuote.QuoteID, file, false, false,
                                            quotestore::defaultsInt("Configure") == 2);
        });
    if (ran)
        markPrinted(Check_PickSlipFlag(g_udtQuote.QuoteID), g_udtQuote.quPrPickSlip, chkPickSlip,
                    mnuFilePrintOrderPickSlip, "mdPSReprint");
    return ran;
}

bool frmMain::Print_OrderConfirmation(bool silent) {
    const bool ran = printOrderDocument(
        QStringLiteral("frmMain.Print_OrderConfirmation"), QStringLiteral("Confirmation"), silent,
        QStringLiteral("The default report for the Order Confirmation report\r\nhas not been "
                       "configured. Please notify an administrator\r\nand ensure that the "
                       "default report has been selected."),
        [](bvreport::Report& r, const QString& file) {
            return r.Print_OrderConfirmation(currentSession(), quoteConnection(), g_intEngine,
                                             g_udtQuote.QuoteID, file, false, false);
        });
    if (ran)
        markPrinted(Check_ConfirmationFlag(g_udtQuote.QuoteID), g_udtQuote.quPrConfirm, chkConfirm,
                    mnuFilePrintOrderConfirm, "mdOCReprint");
    return ran;
}

bool frmMain::Check_ConfirmationFlag(int quoteId) {
    return printedFlag("quPrConfirm", quoteId, "frmMain.Check_ConfirmationFlag");
}

bool frmMain::Check_PickSlipFlag(int quoteId) {
    return printedFlag("quPrPickSlip", quoteId, "frmMain.Check_PickSlipFlag");
}

// The printer of a document sets its flag on the quote; the window shows it and offers the
// document again only where the company allows reprints. A document not printed is offered.
void frmMain::markPrinted(bool printed, bool& flag, QCheckBox* box, QAction* entry,
                          const char* reprint) {
    const bool shown = mnuFilePrintOrder->menuAction()->isVisible() && entry->isVisible();
    if (!printed) {
        if (shown) entry->setEnabled(true);
        return;
    }
    flag = true;
    box->setChecked(true);
    if (shown) entry->setEnabled(quotestore::defaultsInt(reprint) == 1);
}
