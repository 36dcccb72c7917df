// The window's set-up from the company row and the signed-on user: which commands, tabs, grid
// columns, totals, credit, quota and order-report controls exist, the first-run prompt, and the
// reapplication of the settings after the defaults window has changed them.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/transfer/modGeneral_export.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

namespace {

int setting(const char* column) {
    return quotestore::defaultsInt(column);
}

void setShown(std::initializer_list<QAction*> actions, bool shown) {
    for (QAction* a : actions)
        if (a) a->setVisible(shown);
}

void setShown(std::initializer_list<QWidget*> widgets, bool shown) {
    for (QWidget* w : widgets)
        if (w) w->setVisible(shown);
}

// The totals and rejected pages build their own controls; they are found here by name so that
// the set-up does not depend on those sources.
//
// Hides or shows every widget in the rows of a grid layout that hold the given widgets, so that
// a frame closes up around the rows that remain.
void setRowsShown(QWidget* frame, std::initializer_list<const char*> names, bool shown) {
    if (!frame) return;
    auto* grid = qobject_cast<QGridLayout*>(frame->layout());
    for (const char* name : names) {
        auto* w = frame->findChild<QWidget*>(QString::fromLatin1(name));
        if (!w) continue;
        int row = -1, column = 0, rowSpan = 1, columnSpan = 1;
        const int index = grid ? grid->indexOf(w) : -1;
        if (index < 0) {
            w->setVisible(shown);
            continue;
        }
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QLayoutItem* item = grid->itemAtPosition(row, c))
                if (item->widget()) item->widget()->setVisible(shown);
    }
}

const QString kFirstRun = QStringLiteral("Bravanto has not been configured.\r\n"
                                         "The default Values are required in order for the\r\n"
                                         "program to operate correctly.\r\n\n");

} // namespace

void frmMain::Load_QuoteDefaults() {
    modGeneral::reporter().run(QStringLiteral("frmMain.Load_QuoteDefaults"), [&] {
        g_rsDefaults = adodb::Recordset();
        if (!g_cnnBV || !g_objSession) return;
        const QString company = g_objSession->companyId().trimmed();
        g_rsDefaults = quotedb::open({"sprQuoteDefaults",
                                      "SELECT * FROM Defaults WHERE Company = ?",
                                      {{"Comp", adodb::DataType::Text, 10, company}}});
        if (modGeneral::Records_Exist(g_rsDefaults)) {
            g_rsDefaults.disconnect();
            g_rsDefaults.moveFirst();
        }
        // A company without its row fails here, with no current row to read, and is reported;
        // the transfer right keeps its previous value.
        g_rsDefaults.value(QStringLiteral("mdTransSecurity"));
        if (setting("mdTransSecurity") == 1)
            modGeneral::Security_TransferAllow();
        else
            g_bolTransferAllow = true;
    });
}

void frmMain::Set_StartupOptions() {
    const auto& r = modGeneral::reporter();
    const QString procedure = QStringLiteral("frmMain.Set_StartupOptions");
    const bool admin = isAdmin();
    r.run(procedure, [&] { setConfigureCommands(admin); });
    r.run(procedure, [&] { Load_Options(); });
    r.run(procedure, [&] {
        const bool masked = g_objSession && g_objSession->company().phoneFormat != 0;
        QWidget* rejected = sstMain->widget(7);
        setShown({rejected->findChild<QWidget*>(QStringLiteral("mebPhone"))}, masked);
        setShown({rejected->findChild<QWidget*>(QStringLiteral("txtPhone"))}, !masked);
    });
    r.run(procedure, [&] {
        setPageShown(7, false);
        sstMain->setCurrentIndex(0);
    });
    r.run(procedure, [&] { askFirstConfiguration(admin); });
    r.run(procedure, [&] { setTransferCommandsShown(); });
    r.run(procedure, [&] {
        QVariant today = QDate::currentDate();
        pdsMain->setPanelText(3, modGeneral::Display_Date(today));
    });
    r.run(procedure, [&] {
        for (QAction* a : {mnuPopDetSub[3], mnuDetailSub[6], mnuFileReviseCurrent, mnuFileCancel,
                           mnuFileDelete, mnuFileClose})
            a->setEnabled(false);
    });
    r.run(procedure, [&] { Show_LocationDetails(false); });
    m_intCommentBoxes = -1;
    // A second run (company or user switch) also brings back what the previous company hid;
    // the grid's columns come back with its headings when the window is cleared.
    r.run(procedure, [&] { setPageShown(4, setting("mdHideSSplit") != 1); });
    r.run(procedure, [&] { setColumnsShown({{4, 1230}}, setting("mdShowCustItem") != 0, false); });
    r.run(procedure, [&] {
        if (setting("mdLeadTime") == 0) msfgMain->setColWidth(25, 0);
    });
    r.run(procedure,
          [&] { setColumnsShown({{7, 900}, {8, 900}}, setting("mdQtyVerify") != 0, false); });
    r.run(procedure, [&] { setDiscountsShown(setting("mdHideDiscount") != 1, false); });
    r.run(procedure, [&] { setCreditShown(setting("ccDoCredit") != 0); });
    r.run(procedure, [&] { setOrderReportCommands(); });
    r.run(procedure, [&] {
        const bool quotas = setting("Configure") == 2;
        if (!quotas) setShown({lblQuotaCaption, lblQuota, gkbQuota}, false);
        mnuFileCreditNote->setVisible(quotas);
    });
    r.run(procedure, [&] { gkbTerritory->setVisible(setting("mdTerritory") != 0); });
    r.run(procedure, [&] { setPageShown(5, false); });
    r.run(procedure, [&] { Get_MRUList(); });
    vsbMain->hide();
    m_bolQuoteChanged = m_bolDetailChanged = m_bolChargeChanged = m_bolLostChanged = false;
}

void frmMain::Reload_QuoteDefaults() {
    const auto& r = modGeneral::reporter();
    const QString procedure = QStringLiteral("frmMain.Reload_QuoteDefaults");
    Load_QuoteDefaults();
    r.run(procedure, [&] { setPageShown(4, setting("mdHideSSplit") != 1); });
    r.run(procedure, [&] {
        const bool known =
            QStringList{"52A", "53A", "54A", "55A", "56A", "60A"}.contains(m_strOEVersion);
        const bool shown = known && setting("mdOptFieldsOE") == 1;
        setPageShown(3, shown);
        setShown({mnuFileOF->menuAction(), f7, mnuOptionsSub[8]}, shown);
    });
    r.run(procedure, [&] {
        const bool items = setting("mdShowCustItem") != 0;
        setColumnsShown({{4, 1230}}, items, true);
        setShown({mnuConfigSub[10], mnuDetailSub[9]}, items);
    });
    r.run(procedure,
          [&] { setColumnsShown({{7, 900}, {8, 900}}, setting("mdQtyVerify") != 0, true); });
    r.run(procedure, [&] {
        if (setting("mdLeadTime") == 0) msfgMain->setColWidth(25, 0);
    });
    r.run(procedure, [&] { setConfigureRanges(true); });
    r.run(procedure, [&] { setDiscountsShown(setting("mdHideDiscount") != 1, true); });
    r.run(procedure, [&] { setCreditShown(setting("ccDoCredit") != 0); });
    Check_ExpiryDateLocking(false);
    r.run(procedure, [&] { setOrderReportCommands(); });
    r.run(procedure, [&] { gkbTerritory->setVisible(setting("mdTerritory") != 0); });
}

// The Configure, Options and Details entries by the user and the company's features.
void frmMain::setConfigureCommands(bool admin) {
    for (int i = 0; i <= 6; ++i)
        mnuConfigSub[i]->setVisible(admin);
    setConfigureRanges(admin);
    mnuDetailSub[9]->setVisible(admin && setting("mdShowCustItem") != 0);
    for (int i = 0; i <= 13; ++i)
        mnuOptionsSub[i]->setVisible(admin);
    const bool quotas = setting("Configure") == 2;
    setShown({mnuConfigSub[14], mnuConfigSub[16]}, quotas);
    mnuConfigSub[15]->setVisible(quotas && admin);
}

// Configure entries 10 to 13 by the company's features, and the separator before them when
// any of them is left.
void frmMain::setConfigureRanges(bool allowed) {
    const bool ranges = setting("mdUseDLRange") == 1;
    const int split = setting("mdEachLoc");
    const bool shown[] = {
        setting("mdShowCustItem") != 0,
        ranges && split == 1,
        (ranges && split == 2) || setting("mdPSSplit") == 2,
        setting("mdTerritory") != 0,
    };
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        mnuConfigSub[std::size_t(10 + i)]->setVisible(allowed && shown[i]);
        any = any || (allowed && shown[i]);
    }
    mnuConfigSub[9]->setVisible(any);
}

// The first-run prompt while the company has not been configured.
void frmMain::askFirstConfiguration(bool admin) {
    if (modGeneral::Check_Configuration()) return;
    const QString title = QStringLiteral("Configuration Required");
    if (!admin) {
        ui::MsgBox(kFirstRun + "Please ask your Sage Accpac ERP administrator to login and\r\nconfigure the defaults before you continue.",
                   ui::vbExclamation, title);
        return;
    }
    if (ui::MsgBox(kFirstRun + "Do you want to configure the defaults now?",
                   ui::vbYesNo | ui::vbExclamation, title) == ui::vbYes)
        mnuConfigSub_Click(2);
}

// The transfer commands exist for users with the transfer right; they wait for an open quote.
void frmMain::setTransferCommandsShown() {
    setShown({mnuFileTransfer, mnuFileLog->menuAction(), fh3, tlbButton[6], mnuPopupSub[6],
              mnuPopupSub[7]},
             g_bolTransferAllow);
    if (!g_bolTransferAllow) return;
    setTransferCommands(false);
    mnuFileLogView->setEnabled(false);
}

// Hides detail-grid columns (width 0); shown ones get their starting widths when restore is set.
void frmMain::setColumnsShown(std::initializer_list<std::pair<int, int>> columns, bool shown,
                              bool restore) {
    for (const auto& [column, width] : columns)
        if (!shown || restore) msfgMain->setColWidth(column, shown ? width : 0);
}

// The discount columns and the discount and net amount rows of the totals frame.
void frmMain::setDiscountsShown(bool shown, bool restore) {
    setColumnsShown({{14, 1110}, {15, 1380}, {16, 1305}}, shown, restore);
    setRowsShown(sstMain->widget(6)->findChild<QWidget*>(QStringLiteral("fraTotal")),
                 {"lmeDiscount", "lblNetAmount"}, shown);
}

void frmMain::setCreditShown(bool shown) {
    setShown({lblCreditCaption, lblCredit, gkbCreditInfo, lblMain[4]}, shown);
}

// The order documents the company prints itself: the Print Order Report commands, the Reports
// entries and the printed marks of the order frame.
void frmMain::setOrderReportCommands() {
    const bool checklist = setting("mdUseDLRange") == 1;
    const bool pickSlip = setting("mdPickingSlip") == 1 && setting("mdUseAPPickSlip") == 1;
    const bool confirm = setting("mdConfirmation") == 1 && setting("mdUseAPConfirm") == 1;
    const bool any = checklist || pickSlip || confirm;
    setShown({mnuFilePrintOrder->menuAction(), mnuReportSub[7], mnuReportSub[17]}, any);
    mnuFilePrintOrderChecklist->setVisible(checklist);
    mnuFilePrintOrderPickSlip->setVisible(pickSlip);
    chkPickSlip->setVisible(pickSlip);
    mnuFilePrintOrderConfirm->setVisible(confirm);
    chkConfirm->setVisible(confirm);
    fraOrder->setVisible(pickSlip || confirm);
}
