// Order documents printed by the ERP's own Order Entry reports at the end of a transfer: the
// picking slips and the order confirmation over the range of orders the transfer created, and
// the ERP's print state of those orders.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/erp/Report.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"

namespace {

const QString kErpName = QStringLiteral("Sage Accpac");

// "NAME[FILE.RPT]" from the report's file name; a name too short to hold an extension gives no
// id, before anything reaches the ERP.
QString reportId(const QString& setting) {
    const QString file = setting.trimmed();
    if (file.size() < 4) throw runtime::Error::standard(runtime::errInvalidCall);
    return file.left(file.size() - 4) + '[' + file + ']';
}

bool preparesPrintSession(const QString& release) {
    return QStringList{"54A", "55A", "56A", "60A"}.contains(release);
}

} // namespace

// The report's file name from the company row, and the range of orders; false (with its log
// line) when either is missing. A name of blanks is no missing one: it gives no report id.
bool frmMain::erpDocumentRange(const char* setting, const QString& kind, QString& file) {
    file = runtime::toText(g_rsDefaults.value(setting));
    if (file.isEmpty()) {
        Write_TransferLog("The default " + kErpName + " Order " + kind +
                          " report has not been\r\nconfigured. Please notify an administrator "
                          "and ensure\r\nthat the default report has been selected.");
        return false;
    }
    while (m_strOrderNums.size() < 2)
        m_strOrderNums.append(QString());
    if (m_strOrderNums[0].trimmed().isEmpty()) {
        Write_TransferLog("The " + kErpName + " Order Number could not be found.\r\nThe " +
                          (kind == "Picking Slip" ? QStringLiteral("Picking Slip")
                                                  : QStringLiteral("Order Confirmation")) +
                          " report has failed.");
        return false;
    }
    if (m_strOrderNums[1].isEmpty()) m_strOrderNums[1] = m_strOrderNums[0].trimmed();
    return true;
}

bool frmMain::Print_AccpacPickSlip() {
    QString file;
    if (!erpDocumentRange("mdAPPickSlipRpt", "Picking Slip", file)) return false;
    const QString release = g_strVersionOE;
    const QString procedure = QStringLiteral("frmMain.Print_AccpacPickSlip");
    const QString from = m_strOrderNums[0], to = m_strOrderNums[1];
    std::unique_ptr<erp::View> view;
    QString id, sessionHandle;
    // Each step is retried on its own after a lock, so nothing is printed twice.
    const bool prepared = modGeneral::reporter().run(procedure, [&] {
        const bool laterRelease = QStringList{"55A", "56A", "60A"}.contains(release);
        if (QStringList{"53A", "53B", "54A"}.contains(release) || laterRelease)
            id = laterRelease && file.trimmed() == "OEPICKORDER1.RPT"
                     ? QStringLiteral("OEPICK01[OEPICKORDER1.RPT]")
                     : reportId(file);
        if (!view) view = currentSession().openView("OE0270", "OE");
        if (!preparesPrintSession(release)) return;
        view->recordClear();
        view->recordCreate(0);
        view->put("OPTYPE", 13, false);
        view->put("FROMORDER", from, false);
        view->put("TOORDER", to, false);
        view->put("FROMLOC", " ", false);
        view->put("TOLOC", "Z", false);
        view->put("LBLREQUIRE", 0, false);
        view->process();
        sessionHandle = runtime::toText(view->get("SESHNDL"));
    });
    if (!prepared) return false;
    const bool printed = modGeneral::reporter().run(procedure, [&] {
        erp::Report report;
        report.select(currentSession(), id, QString());
        const std::pair<const char*, QString> parameters[] = {
            {"CMPNAME", currentSession().company().id},
            {"SELECTBY", "0"},
            {"SORTBY", "2"},
            {"FROMSELECT", from},
            {"TOSELECT", to},
            {"FROMLOC", " "},
            {"TOLOC", "ZZZZZZ"},
            {"REPRINT", "1"},
            {"QTYDEC", g_bolFractQty ? "4" : "0"},
            {"COMPLETED", "0"},
            {"PRINTKIT", "0"},
            {"PRINTBOM", "0"},
            {"PRINTBY", "0"}};
        for (const auto& [name, value] : parameters)
            report.setParameter(name, value);
        if (preparesPrintSession(release)) report.setParameter("SESHNDL", sessionHandle);
        report.setDestination(g_bolAutoTransfer ? 1 : 4);
        report.print(1);
    });
    if (!printed) return false;
    return modGeneral::reporter().run(procedure, [&] {
        view->put("OPTYPE", 4);
        view->put("FROMORDER", from);
        view->put("TOORDER", to);
        view->put("FROMLOC", "1");
        view->put("TOLOC", "ZZZZZZ");
        view->process();
    });
}

bool frmMain::Print_AccpacConfirmation() {
    QString file;
    if (!erpDocumentRange("mdAPConfirmRpt", "Confirmation", file)) return false;
    const QString procedure = QStringLiteral("frmMain.Print_AccpacConfirmation");
    const QString from = m_strOrderNums[0], to = m_strOrderNums[1];
    const bool printed = modGeneral::reporter().run(procedure, [&] {
        const QString id = reportId(file);
        erp::Report report;
        report.select(currentSession(), id, QString());
        const std::pair<const char*, QString> parameters[] = {
            {"SORTFROM", from},   {"SORTTO", to},
            {"PRINTED", "1"},     {"QTYDEC", g_bolFractQty ? "4" : "0"},
            {"SWDELMETHOD", "1"}, {"PRINTKIT", "0"},
            {"PRINTBOM", "0"}};
        for (const auto& [name, value] : parameters)
            report.setParameter(name, value);
        report.setDestination(1);
        report.print(1);
    });
    if (!printed) return false;
    return modGeneral::reporter().run(procedure, [&] {
        std::unique_ptr<erp::View> view = currentSession().openView("OE0270", "OE");
        view->init();
        view->put("OPTYPE", 3);
        view->put("FROMORDER", from);
        view->put("TOORDER", to);
        view->put("FROMLOC", QString());
        view->put("TOLOC", "ZZZZZZ");
        view->process();
    });
}
