// Focus moves of the detail editor: the Tab order of the page, and the ring by which Tab walks
// from the comments controls through the tax grid to the buttons below it and back to the top.
#include "frmDetails.h"

#include "bravanto/Globals.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

void frmDetails::setupTabOrder() {
    const QList<QWidget*> order{
        gkbFirst,     gkbPrevious,   lmeLine,        gkbNext,       gkbLast,     gkbFind,
        gkbNew,       cboDetail,     cboType,        lmeItemNumber, gkbItem,     txtItemDesc,
        txtCustItem,  gkbCustItem,   lmeQuantity,    txtQuanUOM,    gkbQuanUOM,  lmeUnitPrice,
        gkbUnitPrice, lmeDiscount,   lmeDiscPercent, txtLeadTime,   lmeLocation, gkbLocation,
        lmePriceList, gkbPriceList,  lmeCategory,    gkbCategory,   lmeCost,     gkbCost,
        lmeProfit,    lmeMargin,     lmeShip,        gkbShip,       chkItemCom,  gkbItemCom,
        gkbMCFirst,   gkbMCPrevious, lmeMCLine,      gkbMCNext,     gkbMCLast,   gkbMCFind,
        gkbMCNew,     lmeMCCode,     gkbMCCode,      txtMCCodeDesc, lmeMCAmount, msfgTax,
        msfgLocation, gkbSave,       gkbDelete,      gkbClose,      gkbItemInfo};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    for (QWidget* w : std::initializer_list<QWidget*>{chkItemCom, gkbItemCom, lmeMCAmount, gkbSave,
                                                      gkbDelete, gkbClose})
        w->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { trackGridMode(now); });
}

void frmDetails::trackGridMode(QWidget* now) {
    if (!now || now->window() != this) return;
    const auto within = [now](QWidget* w) { return w && (w == now || w->isAncestorOf(now)); };
    // Controls that leave the mode as it was.
    for (QWidget* w : {static_cast<QWidget*>(gkbSave), static_cast<QWidget*>(gkbDelete),
                       static_cast<QWidget*>(lmeFloat), static_cast<QWidget*>(cboDetail),
                       static_cast<QWidget*>(lmeDiscount), static_cast<QWidget*>(lmeDiscPercent),
                       static_cast<QWidget*>(gkbFirst), static_cast<QWidget*>(gkbLast),
                       static_cast<QWidget*>(gkbItemInfo), static_cast<QWidget*>(gkbCustItem),
                       static_cast<QWidget*>(gkbCost), static_cast<QWidget*>(gkbShip),
                       static_cast<QWidget*>(gkbMCFirst), static_cast<QWidget*>(gkbMCLast),
                       static_cast<QWidget*>(gkbMCFind), static_cast<QWidget*>(msfgLocation),
                       static_cast<QWidget*>(mvwDetail)})
        if (within(w)) return;
    m_bolGridMode = false;
    for (QWidget* w : {static_cast<QWidget*>(chkItemCom), static_cast<QWidget*>(gkbItemCom),
                       static_cast<QWidget*>(msfgTax), static_cast<QWidget*>(gkbClose),
                       static_cast<QWidget*>(lmeMCAmount)})
        if (within(w)) m_bolGridMode = true;
}

// In grid mode every tab stop is off: Tab on a control that makes no move of its own leaves the
// focus where it is.
bool frmDetails::focusNextPrevChild(bool next) {
    if (m_bolGridMode) return true;
    return ui::ClosingDialog::focusNextPrevChild(next);
}

// The first authority cell of the tax grid; false when the grid cannot take the focus.
bool frmDetails::focusTaxGrid() {
    if (!msfgTax->isEnabled() || !msfgTax->isVisible() || g_intTaxCount < 1) return false;
    msfgTax->setCurrentCell(1, 0);
    msfgTax->setFocus();
    return true;
}

namespace {

// The first control of the list that can take the focus gets it.
void focusFirst(std::initializer_list<QWidget*> candidates) {
    for (QWidget* w : candidates)
        if (w && w->isEnabled() && w->isVisible()) {
            w->setFocus();
            return;
        }
}

} // namespace

// Tab and Shift+Tab on the controls around the tax grid; true when the key was taken.
bool frmDetails::tabRing(QObject* watched, bool back) {
    const bool charges = g_intDetailsMode == 1;
    // After the grid, the first enabled button below it.
    const auto grid = [this](std::initializer_list<QWidget*> otherwise) {
        if (!focusTaxGrid()) focusFirst(otherwise);
    };
    if (watched == chkItemCom) {
        if (back)
            focusFirst({lmeMargin, lmeShip, gkbClose});
        else if (gkbItemCom->isEnabled())
            gkbItemCom->setFocus();
        else
            grid({gkbSave, gkbDelete, gkbClose});
    } else if (watched == gkbItemCom) {
        if (back)
            chkItemCom->setFocus();
        else
            grid({gkbSave, gkbDelete, gkbClose});
    } else if (watched == lmeMCAmount) {
        if (back)
            focusFirst({gkbMCCode, lmeMCCode, gkbClose});
        else
            grid({gkbSave, gkbDelete, gkbClose});
    } else if ((watched == gkbSave || watched == gkbDelete) && !m_bolGridMode) {
        return false; // the tab order
    } else if (watched == gkbSave) {
        if (back)
            grid({gkbClose});
        else
            focusFirst({gkbDelete, gkbClose});
    } else if (watched == gkbDelete) {
        if (back && gkbSave->isEnabled())
            gkbSave->setFocus();
        else if (back)
            grid({gkbClose});
        else
            gkbClose->setFocus();
    } else if (watched == gkbClose) {
        if (!back)
            focusFirst(charges ? std::initializer_list<QWidget*>{gkbMCPrevious, lmeMCLine}
                               : std::initializer_list<QWidget*>{gkbPrevious, lmeLine});
        else if (gkbDelete->isEnabled() || gkbSave->isEnabled())
            focusFirst({gkbDelete, gkbSave});
        else
            grid({gkbClose});
    } else if (watched == lmeLine) {
        if (back) {
            focusFirst({gkbPrevious, gkbClose});
        } else if (m_bolValueChanged) {
            if (!lmeLine_Confirm()) lmeLine->setFocus();
        } else {
            focusFirst({gkbNext, gkbFind});
        }
    } else {
        return false;
    }
    return true;
}
