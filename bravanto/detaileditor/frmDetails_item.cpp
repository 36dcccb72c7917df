// Type and item entry of a detail line, its comments, and the connections of the window's
// boxes: typing marks a box (m_bolValueChanged), a change by typing marks the line changed, and
// leaving a typed box runs its check, which may keep the focus there.
#include "frmDetails.h"
#include "frmDetails_support.h"

#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace detaileditor;

void frmDetails::cboDetail_Click() {
    if (m_bolLoading || m_bolFormLoad) return;
    const int type = cboDetail->currentIndex() == 1 ? 21 : 20;
    if (lineInt("deDType") == type) return;
    g_rsDetails.setValue("deDType", type);
    markChanged();
    Show_ItemFields(type == 20);
    lmeItemNumber->setEditType(type == 20 ? TeskEditbox::Uppercase : TeskEditbox::Normal);
    lmeItemNumber->clear();
    Display_LocationDetails();
}

void frmDetails::cboType_Click() {
    if (m_bolLoading || m_bolFormLoad) return;
    const int type = cboType->currentIndex() == 1 ? 31 : 30;
    if (lineInt("deIType") == type) return;
    g_rsDetails.setValue("deIType", type);
    markChanged();
    Display_LocationDetails();
}

// A comment line takes the text; an item line the item of the typed number.
bool frmDetails::lmeItemNumber_Validate() {
    if (!m_bolValueChanged) return true;
    const QString typed = lmeItemNumber->text().trimmed();
    if (!isItemLine()) {
        g_rsDetails.setValue("deComment", typed);
        markChanged();
        return true;
    }
    if (typed.isEmpty()) return true;
    bool found = false;
    if (isErpItem()) {
        found = modGeneral::Get_APItem(typed, 0);
        if (found) {
            g_rsDetails.setValue("deQuantity", 1);
            QString mapped = modGeneral::Return_MappedCustItem(lineText("APItem"),
                                                               g_udtQuote.AccPacID);
            if (!mapped.isEmpty()) g_rsDetails.setValue("deCustItem", mapped);
        }
    } else {
        const int id = modGeneral::Check_BVItemNumber(typed);
        found = id != 0 && modGeneral::Get_BVItem(id);
        if (found) g_rsDetails.setValue("deQuantity", 1);
    }
    if (!found) {
        lmeItemNumber->selectAll();
        return false;
    }
    markChanged();
    Display_ItemTax();
    Calculate_DetailTotal();
    gkbSave->setEnabled(true);
    return true;
}

// A mapped customer item fills the line from its item, as the item box does; an unmapped one
// leaves the line's item as it was.
bool frmDetails::txtCustItem_Validate() {
    if (!m_bolValueChanged) return true;
    const QString typed = txtCustItem->text().trimmed();
    const QString item = modGeneral::Return_MappedAPItem(typed, g_udtQuote.AccPacID);
    g_rsDetails.setValue("deCustItem", typed);
    markChanged();
    if (item.isEmpty() || !modGeneral::Get_APItem(item, 0)) return true;
    g_rsDetails.setValue("deCustItem", typed);
    if (lineNumber("deQuantity") == 0) g_rsDetails.setValue("deQuantity", 1);
    Display_ItemTax();
    Calculate_DetailTotal();
    gkbSave->setEnabled(true);
    return true;
}

// Unticking removes the line's comment rows; the flag follows what is stored.
void frmDetails::chkItemCom_Click() {
    if (m_bolLoading) return;
    const bool on = chkItemCom->isChecked();
    if (!on && runtime::toBool(g_rsDetails.value("deHasItemCom")) &&
        runtime::toLong(g_rsDetails.value("QuoteID")) != 0) {
        const bool removed = modGeneral::reporter().run(QStringLiteral("frmDetails.chkItemCom_Click"), [&] {
            quoteConnection().execute("DELETE FROM CommIns WHERE QuoteID = ? AND Line = ?",
                                      {lineInt("QuoteID"), lineInt("Line")});
        });
        if (!removed) {
            m_bolLoading = true;
            chkItemCom->setChecked(true);
            m_bolLoading = false;
            return;
        }
    }
    g_rsDetails.setValue("deHasItemCom", on);
    gkbItemCom->setEnabled(on);
    markChanged();
}

// Comments belong to a stored line: the line is saved first.
void frmDetails::gkbItemCom_Click() {
    if (m_bolChanged && !gkbSave_Click()) return;
    if (runtime::toLong(g_rsDetails.value("QuoteID")) == 0) return;
    if (m_host.commentsWindow) m_host.commentsWindow(this);
    const int rows = modGeneral::reporter().run(QStringLiteral("frmDetails.gkbItemCom_Click"), 0, [&] {
        adodb::Recordset rs = quoteConnection().query(
            "SELECT COUNT(*) FROM CommIns WHERE QuoteID = ? AND Line = ?",
            {lineInt("QuoteID"), lineInt("Line")});
        return rs.eof() ? 0 : rs.field(0).toInt();
    });
    const bool has = rows > 0;
    if (has != runtime::toBool(g_rsDetails.value("deHasItemCom"))) {
        g_rsDetails.setValue("deHasItemCom", has);
        m_bolLoading = true;
        chkItemCom->setChecked(has);
        m_bolLoading = false;
        markChanged();
    }
}

// ---- Connections.

void frmDetails::validateOnLeave(QWidget* box, std::function<bool()> check) {
    ui::LeaveGuard::addValidator(box, this, std::move(check));
}

void frmDetails::connectControls() {
    connect(gkbFirst, &QPushButton::clicked, this, [this] { gkbFirst_Click(); });
    connect(gkbPrevious, &QPushButton::clicked, this, [this] { gkbPrevious_Click(); });
    connect(gkbNext, &QPushButton::clicked, this, [this] { gkbNext_Click(); });
    connect(gkbLast, &QPushButton::clicked, this, [this] { gkbLast_Click(); });
    connect(gkbFind, &QPushButton::clicked, this, [this] { gkbFind_Click(); });
    connect(gkbNew, &QPushButton::clicked, this, [this] { gkbNew_Click(); });
    connect(gkbSave, &QPushButton::clicked, this, [this] { gkbSave_Click(); });
    connect(gkbDelete, &QPushButton::clicked, this, [this] { gkbDelete_Click(); });
    connect(gkbClose, &QPushButton::clicked, this, [this] { gkbClose_Click(); });
    connect(cboDetail, &QComboBox::activated, this, [this] { cboDetail_Click(); });
    connect(cboType, &QComboBox::activated, this, [this] { cboType_Click(); });
    connect(chkItemCom, &QCheckBox::clicked, this, [this] { chkItemCom_Click(); });
    connect(gkbItemCom, &QPushButton::clicked, this, [this] { gkbItemCom_Click(); });
    connect(gkbMCFirst, &QPushButton::clicked, this, [this] { gkbMCFirst_Click(); });
    connect(gkbMCPrevious, &QPushButton::clicked, this, [this] { gkbMCPrevious_Click(); });
    connect(gkbMCNext, &QPushButton::clicked, this, [this] { gkbMCNext_Click(); });
    connect(gkbMCLast, &QPushButton::clicked, this, [this] { gkbMCLast_Click(); });
    connect(gkbMCFind, &QPushButton::clicked, this, [this] { gkbMCFind_Click(); });
    connect(gkbMCNew, &QPushButton::clicked, this, [this] { gkbMCNew_Click(); });
    connect(gkbMCCode, &QPushButton::clicked, this, [this] { gkbMCCode_Click(); });
    connect(gkbQuanUOM, &QPushButton::clicked, this, [this] { gkbQuanUOM_Click(); });
    connect(gkbUnitPrice, &QPushButton::clicked, this, [this] { gkbUnitPrice_Click(); });
    connect(gkbCost, &QPushButton::clicked, this, [this] { gkbCost_Click(); });
    connect(gkbPriceList, &QPushButton::clicked, this, [this] { gkbPriceList_Click(); });
    connect(gkbLocation, &QPushButton::clicked, this, [this] { gkbLocation_Click(); });
    connect(gkbCategory, &QPushButton::clicked, this, [this] { gkbCategory_Click(); });
    connect(gkbShip, &QPushButton::clicked, this, [this] { gkbShip_Click(); });
    connectItemBoxes();
    connectChargeBoxes();
}

void frmDetails::connectItemBoxes() {
    const std::initializer_list<QLineEdit*> boxes{
        lmeLine,      lmeItemNumber, txtCustItem,    lmeQuantity, txtQuanUOM, lmeUnitPrice,
        lmeDiscount,  lmeDiscPercent, lmeLocation,   lmePriceList, lmeCategory, lmeCost,
        lmeProfit,    lmeMargin,     txtItemDesc,    txtLeadTime, lmeMCLine,  lmeMCCode, lmeShip,
        txtMCCodeDesc, lmeMCAmount};
    for (QLineEdit* box : boxes) {
        box->installEventFilter(this);
        // The line numbers move the window; every other box changes the line or charge.
        const auto typed = [this, box] {
            m_bolValueChanged = true;
            if (box != lmeLine && box != lmeMCLine) markChanged();
        };
        auto* edit = qobject_cast<TeskEditbox*>(box);
        if (!edit) {
            connect(box, &QLineEdit::textEdited, this, typed);
            continue;
        }
        // The edit box puts accepted keys in itself: a key it took, or a deletion, is typing.
        connect(edit, &TeskEditbox::KeyPress, this, [typed](int& key) {
            if (key != 0) typed();
        });
        connect(edit, &TeskEditbox::KeyDown, this, [typed](int& key, int&) {
            if (key == ui::vbKeyDelete) typed();
        });
    }
    const auto leave = [this](QWidget* box, bool (frmDetails::*check)()) {
        validateOnLeave(box, [this, check] { return (this->*check)(); });
    };
    validateOnLeave(lmeLine, [this] { return lmeLine_Confirm(); });
    leave(lmeItemNumber, &frmDetails::lmeItemNumber_Validate);
    leave(txtCustItem, &frmDetails::txtCustItem_Validate);
    leave(lmeQuantity, &frmDetails::lmeQuantity_Validate);
    leave(txtQuanUOM, &frmDetails::txtQuanUOM_Validate);
    leave(lmeUnitPrice, &frmDetails::lmeUnitPrice_Validate);
    leave(lmeDiscount, &frmDetails::lmeDiscount_Validate);
    leave(lmeDiscPercent, &frmDetails::lmeDiscPercent_Validate);
    leave(lmeCost, &frmDetails::lmeCost_Validate);
    leave(lmeMargin, &frmDetails::lmeMargin_Validate);
    leave(lmeProfit, &frmDetails::lmeProfit_Validate);
    validateOnLeave(lmeLocation, [this] { return codeBox_Validate(lmeLocation, "deLocation"); });
    validateOnLeave(lmePriceList, [this] { return codeBox_Validate(lmePriceList, "dePriceList"); });
    validateOnLeave(lmeCategory, [this] { return codeBox_Validate(lmeCategory, "deCategory"); });
    leave(lmeShip, &frmDetails::lmeShip_Validate);
    validateOnLeave(txtItemDesc, [this] {
        if (m_bolValueChanged) g_rsDetails.setValue("deDesc", txtItemDesc->text().trimmed());
        return true;
    });
    validateOnLeave(txtLeadTime, [this] {
        if (m_bolValueChanged) g_rsDetails.setValue("deLeadTime", txtLeadTime->text().trimmed());
        return true;
    });
}

void frmDetails::connectChargeBoxes() {
    validateOnLeave(lmeMCLine, [this] {
        if (!m_bolValueChanged || !Goto_ChargeLine()) return true;
        lmeMCLine->setText(QString::number(m_intLine));
        lmeMCLine->selectAll();
        return false;
    });
    validateOnLeave(lmeMCCode, [this] { return lmeMCCode_Validate(); });
    validateOnLeave(txtMCCodeDesc, [this] { return txtMCCodeDesc_Validate(); });
    validateOnLeave(lmeMCAmount, [this] { return lmeMCAmount_Validate(); });
}

// A box that gets the focus starts untyped; Enter confirms the line number boxes.
bool frmDetails::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mvwDetail && event->type() == QEvent::FocusOut) {
        if (!mvwDetail->isAncestorOf(QApplication::focusWidget())) mvwDetail->hide();
        return false;
    }
    if (watched == lmeFloat && event->type() == QEvent::MouseButtonDblClick) {
        lmeFloat_DblClick();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        m_bolValueChanged = false;
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F5) {
        const std::pair<QObject*, void (frmDetails::*)()> finders[] = {
            {txtQuanUOM, &frmDetails::gkbQuanUOM_Click},  {lmeUnitPrice, &frmDetails::gkbUnitPrice_Click},
            {lmeCost, &frmDetails::gkbCost_Click},        {lmePriceList, &frmDetails::gkbPriceList_Click},
            {lmeLocation, &frmDetails::gkbLocation_Click}, {lmeCategory, &frmDetails::gkbCategory_Click},
            {lmeShip, &frmDetails::gkbShip_Click},        {lmeMCCode, &frmDetails::gkbMCCode_Click}};
        for (const auto& [box, run] : finders)
            if (watched == box) {
                (this->*run)();
                return true;
            }
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && watched == lmeLine) {
        lmeLine_Confirm();
        return true;
    }
    if (enter && watched == lmeMCLine) {
        if (m_bolValueChanged && Goto_ChargeLine()) lmeMCLine->selectAll();
        return true;
    }
    return false;
}
