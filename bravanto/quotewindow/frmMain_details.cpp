// The quote window's two details buttons, which open the detail editor on the current line or
// charge, and the refresh of the grids and totals once the editor closes.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/detaileditor/frmDetails.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/sidewindows/frmDetComIn.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"

#include <QPushButton>
#include <algorithm>

void frmMain::connectDetailsButtons() {
    connect(gkbItemTax, &QPushButton::clicked, this, [this] { gkbItemTax_Click(); });
    connect(gkbMiscTax, &QPushButton::clicked, this, [this] { gkbMiscTax_Click(); });
}

void frmMain::gkbItemTax_Click() {
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbItemTax_Click"), [&] {
        if (g_udtQuote.QuoteID == 0) {
            const int answer = ui::MsgBox(
                QStringLiteral("The Quote/Detail line has not been saved.\r\n"
                               "The Quote/Detail line must be saved before you can\r\n"
                               "access the item detail information.\r\n\r\n"
                               "Do you want to save the Quote/Detail line?"),
                ui::vbExclamation | ui::vbYesNo, QStringLiteral("Quote/Detail line Not Saved"));
            if (answer != ui::vbYes) return;
            mnuFileSave_Click();
        }
        g_intDetailsMode = 0;
        int line = 1;
        if (modGeneral::Records_Exist(g_rsDetails)) {
            if (g_rsDetails.bof() || g_rsDetails.eof()) g_rsDetails.moveFirst();
            line = runtime::toLong(g_rsDetails.value("Line"));
        } else if (modGeneral::Blank_DetailRecordset()) {
            g_rsDetails.addNew();
            g_rsDetails.setValue("Line", 1);
            g_rsDetails.setValue("deDType", 20);
            g_rsDetails.setValue("deIType", 30);
            g_rsDetails.setValue("deManualPrice", 0);
            g_rsDetails.update();
        }
        openDetails(line, 1);
    });
}

void frmMain::gkbMiscTax_Click() {
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbMiscTax_Click"), [&] {
        g_intDetailsMode = 1;
        int line = 1;
        if (!g_udtMiscCharge.empty()) {
            // The charge the last cell entry chose.
            if (m_intChargeLine >= 1 && m_intChargeLine <= int(g_udtMiscCharge.size()))
                line = m_intChargeLine;
        } else {
            bvMiscChargeInformation blank;
            blank.Line = 1;
            g_udtMiscCharge.push_back(blank);
        }
        openDetails(line, 2);
    });
}

void frmMain::openDetails(int line, int call) {
    frmDetails::Host host;
    host.saveQuote = [this] { Save_QuoteInfo(); };
    host.showChargeRow = [this](int row, const QStringList& cells) {
        if (row >= msfgCharge->Rows()) return;
        for (int c = 0; c < cells.size() && c < msfgCharge->Cols(); ++c)
            msfgCharge->setTextMatrix(row, c, cells.at(c));
    };
    host.refresh = [this](bool kept) { Refresh_FromDetails(kept); };
    host.commentsWindow = [](QWidget* owner) {
        frmDetComIn comments(owner);
        ui::showModal(comments);
    };
    auto* editor = new frmDetails(std::move(host), this);
    editor->m_intLine = line;
    editor->m_strCustomer =
        lmeCustomer->text().trimmed() + QStringLiteral(" - ") + m_strCustName.trimmed();
    m_intDetailsCall = call;
    editor->m_bolSaveAll = m_bolCopy || m_bolRevise;
    editor->Form_Load();
    ui::showModeless(*editor, this);
}

// The editor wrote its lines and charges itself; the grids show them again and the totals
// follow. The blank line the line button made for an empty quote is dropped unstored. Edits the
// editor kept without storing them are the quote's changes, for its own save.
void frmMain::Refresh_FromDetails(bool kept) {
    const int call = m_intDetailsCall;
    m_intDetailsCall = 0;
    if (call == 1) {
        if (g_rsDetails.recordCount() == 1 && runtime::toLong(g_rsDetails.value("QuoteID")) == 0 &&
            runtime::toText(g_rsDetails.value("APItem")).trimmed().isEmpty() &&
            runtime::toLong(g_rsDetails.value("deDType")) == 20)
            g_rsDetails = adodb::Recordset();
        const bool repriced = showLines();
        clearCurrentLine();
        m_bolDetailChanged = kept || repriced || !allLinesStored();
    } else if (call == 2) {
        std::erase_if(g_udtMiscCharge, [](const bvMiscChargeInformation& c) {
            return c.ChargeID == 0 && c.ChargeCode.trimmed().isEmpty();
        });
        Fill_ChargeGrid();
        m_bolChargeChanged =
            kept || std::any_of(g_udtMiscCharge.cbegin(), g_udtMiscCharge.cend(),
                                [](const bvMiscChargeInformation& c) { return c.ChargeID == 0; });
        gkbMiscTax->setFocus();
    }
    if (call != 0 && calculateQuoteTotals) calculateQuoteTotals(true, false);
}

// The grid is rebuilt from its first page with no current line: the line the editor showed last
// may not be on that page, and its stock under the grid would be a stale one.
void frmMain::clearCurrentLine() {
    {
        const ui::GridEditor::Loading quiet(*m_detailEditor);
        m_bolLoading = true;
        msfgMain->setCurrentCell(0, 0);
        m_bolLoading = false;
    }
    m_intCurrentRow = -1;
    Show_LocationDetails(false);
}

bool frmMain::allLinesStored() {
    if (!modGeneral::Records_Exist(g_rsDetails)) return true;
    adodb::Recordset rows = g_rsDetails.clone();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        if (runtime::toLong(rows.value("QuoteID")) == 0) return false;
    return true;
}
