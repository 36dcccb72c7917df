// Type and item entry of a detail line, its comments, and the connections of the window's
// boxes: typing marks a box (m_bolValueChanged), a change by typing marks the line changed, and
// leaving a typed box runs its check, which may keep the focus there.
#include "frmDetails.h"
#include "frmDetails_support.h"

#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/sidewindows/frmInfo.h"
#include "editbox/TeskEditbox.h"

#include "common/ProductNames.h"
#include "platform/db/Connection.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"
#include "vevovado/SQLFinder.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace detaileditor;

namespace {

void resetLine(const std::initializer_list<const char*>& blanks,
               const std::initializer_list<std::pair<const char*, QVariant>>& values) {
    // Empty texts, not Null: the line can be stored as it stands.
    const QString empty = QStringLiteral("");
    for (const char* column : blanks)
        g_rsDetails.setValue(QLatin1String(column), empty);
    for (const auto& [column, value] : values)
        g_rsDetails.setValue(QLatin1String(column), value);
    for (int j = 1; j <= 5; ++j)
        g_rsDetails.setValue(numbered("deTaxIncl", j), empty);
}

// The ERP item's mapped customer number and description, after the item was read.
void takeMapping() {
    const QString item = lineText("APItem");
    g_rsDetails.setValue("deCustItem",
                         modGeneral::Return_MappedCustItem(item, g_udtQuote.AccPacID));
    g_rsDetails.setValue(
        "deDesc", modGeneral::Return_MappedDesc(item, g_udtQuote.AccPacID, lineText("deDesc")));
}

} // namespace

// A type change empties the comments box as a user would, so a line with comments asks about
// them; the answer says whether the line keeps them.
bool frmDetails::commentsKeptOnTypeChange() {
    if (!chkItemCom->isChecked() || !runtime::toBool(g_rsDetails.value("deHasItemCom")))
        return false;
    chkItemCom->setChecked(false);
    chkItemCom_Click();
    return runtime::toBool(g_rsDetails.value("deHasItemCom"));
}

// The comments box shows what the line kept after the fields were emptied.
void frmDetails::showKeptComments(bool kept) {
    g_rsDetails.setValue("deHasItemCom", kept);
    if (!kept) return;
    m_bolLoading = true;
    chkItemCom->setChecked(true);
    m_bolLoading = false;
    gkbItemCom->setEnabled(true);
}

void frmDetails::cboDetail_Click() {
    if (m_bolLoading || m_bolFormLoad) return;
    const bool keptComments = commentsKeptOnTypeChange();
    clearItemFields();
    // The item box keeps its kind of entry until the line is shown again.
    const bool comment = cboDetail->currentIndex() == 1;
    Show_ItemFields(!comment);
    g_rsDetails.setValue("deDType", comment ? 21 : 20);
    g_rsDetails.setValue("deIType", comment ? 0 : 30);
    if (!comment && cboType->currentIndex() != 0) {
        cboType->setCurrentIndex(0);
        cboType_Click();
    }
    resetLine({"deDesc", "deUofM", "APItem", "deLocation", "deCategory", "dePriceList",
               "dePickingSeq", "deCustItem", "deLeadTime", "deComment"},
              {{"ItemID", 0},
               {"deQuantity", 0},
               {"deQuotedPrice", 0},
               {"deManualPrice", 0},
               {"deDiscount", 0},
               {"deWeight", 0},
               {"deSelected", 0},
               {"deConvFactor", 1},
               {"deCost", -1},
               {"deShipDate", g_udtQuote.quDateShip}});
    showKeptComments(keptComments);
    markChanged();
    Display_LocationDetails();
    lmeItemNumber->setFocus();
}

void frmDetails::cboType_Click() {
    if (m_bolLoading || m_bolFormLoad) return;
    const bool keptComments = commentsKeptOnTypeChange();
    clearItemFields();
    const bool own = cboType->currentIndex() == 1;
    g_rsDetails.setValue("deIType", own ? 31 : 30);
    gkbItem->setToolTip(own ? QStringLiteral("Bravanto Item Finder")
                            : common::kErpProductName + QStringLiteral(" Item Finder"));
    for (QWidget* w : std::initializer_list<QWidget*>{txtCustItem, gkbCustItem, lblCustItem})
        w->setEnabled(!own);
    ui::setBoxColour(*txtCustItem, !own);
    resetLine({"deUofM", "APItem", "deLocation", "deCategory", "dePriceList", "deCustItem",
               "deComment", "deLeadTime"},
              {{"deQuantity", 0},
               {"deQuotedPrice", 0},
               {"deSelected", 0},
               {"deCost", 0},
               {"deWeight", 0},
               {"deDiscount", 0},
               {"deManualPrice", 0}});
    showKeptComments(keptComments);
    markChanged();
    Display_LocationDetails();
    lmeItemNumber->setFocus();
}

// A comment line takes the text; an item line the item of the typed number.
bool frmDetails::lmeItemNumber_Validate() {
    const QString typed = lmeItemNumber->text().trimmed();
    if (!m_bolValueChanged || typed.isEmpty()) return true;
    if (!isItemLine()) {
        if (lmeItemNumber->text().size() <= 250) {
            g_rsDetails.setValue("deComment", typed);
            markChanged();
            return true;
        }
        ui::MsgBox(QStringLiteral("The length of a Quote comment cannot exceed\r\n"
                                  "250 characters. Please shorten your comment."),
                   ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Comment Too Long"));
        lmeItemNumber->setText(lmeItemNumber->text().left(250));
        lmeItemNumber->end(false);
        return false;
    }
    bool found = false;
    if (!isErpItem()) {
        const int id = modGeneral::Check_BVItemNumber(typed);
        found = id != 0 && modGeneral::Get_BVItem(id);
    } else if (readErpItem(typed)) {
        takeMapping();
        found = true;
    }
    if (found) {
        markChanged();
        Display_ItemTax();
        Calculate_DetailTotal();
        gkbSave->setEnabled(true);
        return true;
    }
    const int answer =
        ui::MsgBox(QStringLiteral("The Item that you requested does not exist in the database.\r\n"
                                  "Do you want to use the Item finder to search for a specific "
                                  "Item?"),
                   ui::vbExclamation | ui::vbYesNo, QStringLiteral("Item Not Found"));
    if (answer == ui::vbYes) {
        gkbItem_Click();
        return true;
    }
    takeFilled(fillBoxes([this] {
        const QString shownLine = lmeLine->text();
        Clear_DetailFields();
        lmeLine->setText(shownLine);
        for (QLabel* l : {lblExtPrice, lblItemTotal, lblDiscAmt, lblExtWeight})
            l->setText(QStringLiteral("0.00"));
        for (QLineEdit* b :
             std::initializer_list<QLineEdit*>{lmeUnitPrice, lmeDiscount, lmeDiscPercent})
            b->setText(QStringLiteral("0.00"));
        lmeItemNumber->setText(lineText("APItem").trimmed());
    }));
    lmeItemNumber->selectAll();
    return false;
}

void frmDetails::gkbItem_Click() {
    ui::HourglassGuard hourglass;
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbItem_Click"), [&] {
        bool found = false;
        if (!isErpItem()) {
            int id = 0;
            if (codeFinder) {
                id = codeFinder(QStringLiteral("OwnItem")).toInt();
            } else {
                SQLFinder finder;
                int kind = eMSItem;
                finder.Find_Item(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                 kind);
                id = int(finder.ResultID());
            }
            found = id != 0 && modGeneral::Get_BVItem(id);
        } else {
            const bool quota = quotestore::defaultsInt("Configure") == 2 &&
                               modGeneral::Get_QuotaCustomer(g_udtQuote.AccPacID);
            const QString item = chooseCode(QStringLiteral("Item"), [quota](BV_APF& f) {
                f.FindAP_Item(currentSession(), QStringLiteral("Corvanel\\Bravanto"), g_bolWinXP,
                              quota);
            });
            if (item.isEmpty()) {
                // A cancelled finder leaves the boxes empty, the line number's too; the line
                // keeps its item.
                takeFilled(fillBoxes([this] { Clear_DetailFields(); }));
                return;
            }
            found = readErpItem(item);
            if (found) takeMapping();
        }
        if (!found) return;
        markChanged();
        Display_ItemTax();
        Calculate_DetailTotal();
        gkbSave->setEnabled(true);
        lmeQuantity->setFocus();
    });
}

void frmDetails::gkbCustItem_Click() {
    ui::HourglassGuard hourglass;
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbCustItem_Click"), [&] {
        SQLFinder finder;
        int kind = eMSMapped;
        QString customer = g_udtQuote.AccPacID;
        finder.Find_MappedItem(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine, kind,
                               customer);
        const QString custItem = finder.Result1().trimmed();
        if (custItem.isEmpty()) return;
        g_rsDetails.setValue("deCustItem", custItem);
        if (!readErpItem(modGeneral::Remove_Separators(finder.Result2()))) {
            g_rsDetails.setValue("deCustItem", custItem);
            return;
        }
        g_rsDetails.setValue("deCustItem", custItem);
        g_rsDetails.setValue("deDesc", finder.Result3().trimmed());
        markChanged();
        Display_ItemTax();
        Calculate_DetailTotal();
        gkbSave->setEnabled(true);
        lmeQuantity->setFocus();
    });
}

void frmDetails::gkbItemInfo_Click() {
    frmInfo::Request request;
    if (isErpItem()) {
        request.CustomerDetails = frmInfo::ERPItem;
        request.APCustomer = lineText("APItem").trimmed();
    } else {
        request.CustomerDetails = frmInfo::OwnItem;
        request.BVCustomer = lineInt("ItemID");
    }
    // The card is a window of its own: it stays open when the editor closes.
    frmInfo::Show_Info(request, lmeItemNumber, false);
}

// A mapped customer item fills the line from its item, as the item box does; an unmapped one
// leaves the line's item as it was.
bool frmDetails::txtCustItem_Validate() {
    const QString typed = txtCustItem->text().trimmed();
    if (!m_bolValueChanged || typed.isEmpty()) return true;
    g_rsDetails.setValue("deCustItem", typed);
    markChanged();
    const QString item = modGeneral::Return_MappedAPItem(typed, g_udtQuote.AccPacID);
    if (item.isEmpty()) return true;
    if (!readErpItem(item)) {
        g_rsDetails.setValue("deCustItem", typed);
        return true;
    }
    g_rsDetails.setValue("deCustItem", typed);
    g_rsDetails.setValue(
        "deDesc", modGeneral::Return_MappedDesc(item, g_udtQuote.AccPacID, lineText("deDesc")));
    Display_ItemTax();
    Calculate_DetailTotal();
    gkbSave->setEnabled(true);
    return true;
}

// Unticking removes the line's comment rows after a question; the flag follows what is stored.
void frmDetails::chkItemCom_Click() {
    if (m_bolLoading) return;
    const bool on = chkItemCom->isChecked();
    if (!on && runtime::toBool(g_rsDetails.value("deHasItemCom"))) {
        const int answer =
            ui::MsgBox(QStringLiteral("Are you sure that you want to remove all the\r\n"
                                      "Comments/Instructions for the current Item?"),
                       ui::vbExclamation | ui::vbYesNo | ui::vbDefaultButton2,
                       QStringLiteral("Remove Comments/Instructions"));
        const bool removed =
            answer == ui::vbYes &&
            modGeneral::reporter().run(QStringLiteral("frmDetails.chkItemCom_Click"), [&] {
                quotestore::QuoteWrite write(g_udtQuote);
                quoteConnection().execute("DELETE FROM CommIns WHERE QuoteID = ? AND Line = ?",
                                          {lineInt("QuoteID"), lineInt("Line")});
                write.commit();
            });
        // Ticked again, the box counts as ticked: the line keeps its comments.
        if (!removed) {
            m_bolLoading = true;
            chkItemCom->setChecked(true);
            m_bolLoading = false;
            g_rsDetails.setValue("deHasItemCom", true);
            gkbItemCom->setEnabled(true);
            markChanged();
            return;
        }
    }
    g_rsDetails.setValue("deHasItemCom", on);
    gkbItemCom->setEnabled(on);
    markChanged();
}

// Comments belong to a stored line: a line never stored is saved first, and they open only
// when it was. A stored line's other edits wait for its own save.
void frmDetails::gkbItemCom_Click() {
    if (lineInt("QuoteID") == 0) {
        const int answer = ui::MsgBox(
            QStringLiteral("The Quote/Detail line has not been saved.\r\n"
                           "The Quote/Detail line must be saved before a\r\n"
                           "Comment/Instruction can be added.\r\n\r\n"
                           "Do you want to save the Quote/Detail line?"),
            ui::vbExclamation | ui::vbYesNo, QStringLiteral("Quote/Detail line Not Saved"));
        if (answer != ui::vbYes) return;
        m_bolChanged = true;
        if (!gkbSave_Click() || lineInt("QuoteID") == 0) return;
    }
    if (m_host.commentsWindow) m_host.commentsWindow(this);
    const int rows =
        modGeneral::reporter().run(QStringLiteral("frmDetails.gkbItemCom_Click"), 0, [&] {
            adodb::Recordset rs = quoteConnection().query(
                "SELECT COUNT(*) FROM CommIns WHERE QuoteID = ? AND Line = ?",
                {lineInt("QuoteID"), lineInt("Line")});
            return rs.eof() ? 0 : rs.field(0).toInt();
        });
    const bool has = rows > 0;
    g_rsDetails.setValue("deHasItemCom", has);
    m_bolLoading = true;
    chkItemCom->setChecked(has);
    m_bolLoading = false;
    gkbItemCom->setEnabled(true);
    markChanged();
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
    connect(gkbItem, &QPushButton::clicked, this, [this] { gkbItem_Click(); });
    connect(gkbCustItem, &QPushButton::clicked, this, [this] { gkbCustItem_Click(); });
    connect(gkbItemInfo, &QPushButton::clicked, this, [this] { gkbItemInfo_Click(); });
    connectItemBoxes();
    connectChargeBoxes();
}

// The line numbers move the window; every other box typed into changes the line or charge. A
// profit, an item number or a charge code enables Save only once its check has taken it; a
// comment at once.
void frmDetails::boxTyped(QLineEdit* box) {
    m_bolValueChanged = true;
    if (box == lmeLine || box == lmeMCLine) return;
    const bool checkedFirst =
        box == lmeProfit || box == lmeMCCode || (box == lmeItemNumber && isItemLine());
    if (checkedFirst)
        m_bolChanged = true;
    else
        markChanged();
}

frmDetails::Filled frmDetails::fillBoxes(const std::function<void()>& fill) {
    Filled filled;
    QObject watching; // the connections end with it
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{
             lmeItemNumber, txtCustItem, lmeQuantity, txtQuanUOM, lmeUnitPrice, lmeDiscount,
             lmeDiscPercent, lmeLocation, lmePriceList, lmeCategory, lmeCost, lmeProfit, lmeMargin,
             txtItemDesc, txtLeadTime, lmeMCCode, lmeShip, txtMCCodeDesc, lmeMCAmount}) {
        // The discount boxes offer Save only; an item number, a profit and a charge's code or
        // amount mark the line or charge only.
        const bool marks = box != lmeDiscount && box != lmeDiscPercent;
        const bool offersSave =
            box != lmeItemNumber && box != lmeProfit && box != lmeMCCode && box != lmeMCAmount;
        connect(box, &QLineEdit::textChanged, &watching, [&filled, marks, offersSave] {
            filled.marks = filled.marks || marks;
            filled.offersSave = filled.offersSave || offersSave;
        });
    }
    fill();
    return filled;
}

void frmDetails::takeFilled(Filled filled) {
    if (!quoteOpen()) return;
    if (filled.marks) m_bolChanged = true;
    if (filled.offersSave) gkbSave->setEnabled(true);
}

void frmDetails::connectItemBoxes() {
    const std::initializer_list<QLineEdit*> boxes{
        lmeLine,     lmeItemNumber,  txtCustItem, lmeQuantity,  txtQuanUOM,  lmeUnitPrice,
        lmeDiscount, lmeDiscPercent, lmeLocation, lmePriceList, lmeCategory, lmeCost,
        lmeProfit,   lmeMargin,      txtItemDesc, txtLeadTime,  lmeMCLine,   lmeMCCode,
        lmeShip,     txtMCCodeDesc,  lmeMCAmount};
    for (QLineEdit* box : boxes) {
        box->installEventFilter(this);
        const auto typed = [this, box] { boxTyped(box); };
        // Whatever way the user changes the text: keys, a paste from the box's menu or by the
        // middle button, a drop.
        connect(box, &QLineEdit::textEdited, this, typed);
        auto* edit = qobject_cast<TeskEditbox*>(box);
        if (!edit) continue;
        // The edit box writes the keys it takes itself, which the line edit does not count as
        // an edit: a key it took, or a deletion, is typing too.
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
    // An emptied description or lead time leaves the line's text as it was.
    for (const auto& [box, column] :
         {std::pair<QLineEdit*, const char*>{txtItemDesc, "deDesc"},
          std::pair<QLineEdit*, const char*>{txtLeadTime, "deLeadTime"}})
        validateOnLeave(box, [this, box = box, column = column] {
            const QString typed = box->text().trimmed();
            if (m_bolValueChanged && !typed.isEmpty())
                g_rsDetails.setValue(QLatin1String(column), typed);
            return true;
        });
}

void frmDetails::connectChargeBoxes() {
    // A key the number box refuses puts the number of the charge on show back.
    connect(lmeMCLine, &TeskEditbox::KeyPress, this, [this](int& key) {
        if (key == 0) lmeMCLine->setText(QString::number(m_intLine));
    });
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
    if (watched == lmeFloat && event->type() == QEvent::MouseButtonDblClick) {
        lmeFloat_DblClick();
        return true;
    }
    // Only the boxes start untyped. The discount boxes keep a mark left by an entry in another
    // box, so leaving one checks the figure it shows against the line's figures as they are now.
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched) &&
        watched != lmeDiscount && watched != lmeDiscPercent) {
        // A closed menu (the box's own, with its Paste) or the window coming back is no new
        // visit of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            m_bolValueChanged = false;
        return false;
    }
    // A text dropped on a box is an entry in that box: the box takes the focus first, so that
    // leaving it checks the text; when the box left refuses, the drop is refused too.
    if (event->type() == QEvent::Drop && watched != lmeFloat) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || box->window()->focusWidget() == box) return false;
        box->setFocus(Qt::OtherFocusReason);
        if (box->window()->focusWidget() == box) return false;
        event->ignore();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        // Back is Shift alone; any other shift state goes forward (a bare back-tab is Shift's).
        const Qt::KeyboardModifiers shift = key->modifiers() & ~Qt::KeypadModifier;
        const bool back = shift == Qt::ShiftModifier ||
                          (key->key() == Qt::Key_Backtab && shift == Qt::NoModifier);
        if (tabRing(watched, back)) return true;
    }
    if (key->key() == Qt::Key_F5) {
        const std::pair<QObject*, void (frmDetails::*)()> finders[] = {
            {txtQuanUOM, &frmDetails::gkbQuanUOM_Click},
            {lmeUnitPrice, &frmDetails::gkbUnitPrice_Click},
            {lmeCost, &frmDetails::gkbCost_Click},
            {lmePriceList, &frmDetails::gkbPriceList_Click},
            {lmeLocation, &frmDetails::gkbLocation_Click},
            {lmeCategory, &frmDetails::gkbCategory_Click},
            {lmeShip, &frmDetails::gkbShip_Click},
            {lmeMCCode, &frmDetails::gkbMCCode_Click},
            {lmeItemNumber, &frmDetails::gkbItem_Click}};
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
