// The quote's totals: the run that turns the lines and charges into money and shows it on the
// totals page, the taxes grid and the quote page, the credit check of the total, and the money
// columns of one detail line.
#include "QuoteAmounts.h"
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/StoredRanges.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/modGeneral_totals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/sidewindows/frmCredit.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownText.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <utility>

namespace {

// The currency code goes in as a local copy, so the formatter works on its own string and the code
// in the quote record stays as it is.
QString amountText(double amount) {
    QString code = g_udtQuote.quCurCode;
    return modGeneral::Display_AccpacCurrency(amount, code, false);
}

// Only the word False, in any case and with spaces around it, turns automatic calculation off. A
// missing setting reads as True, and other text, such as 0 or a blank, also leaves it on.
bool autoCalc() {
    return settings::getSetting(modGeneral::kAppName, QStringLiteral("ConnectInfo"),
                                QStringLiteral("AutoCalc"), QStringLiteral("True"))
               .trimmed()
               .compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0;
}

// The parent widget owns the label and deletes it. The object name is set so that the label can be
// found among the children by it.
QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(110);
    return label;
}

// An invalid back colour keeps the background the palette already has and changes the text colour
// alone. The fill is switched on in both cases, because a label does not paint its Window colour
// without it.
void setColours(QLabel* label, const QColor& back, const QColor& fore) {
    QPalette colours = label->palette();
    if (back.isValid()) colours.setColor(QPalette::Window, back);
    colours.setColor(QPalette::WindowText, fore);
    label->setAutoFillBackground(true);
    label->setPalette(colours);
}

} // namespace

// The order matters at the end: connectTotals goes through the editors' finder buttons, the grids
// and the discount boxes, so the page has to be built and the grids set up before it.
// setupTaxGrid, for one, is what creates m_taxEditor.
void frmMain::buildTotals() {
    buildTotalsPage();
    buildRatesPage();
    buildRejectedPage();
    setupTaxGrid();
    setupChargeGrid();
    setupSplitGrid();
    connectTotals();
}

void frmMain::buildTotalsPage() {
    QWidget* page = sstMain->widget(6);
    // The cast is unchecked: page 6 must already carry a QGridLayout when this runs, and so must
    // page 0 for the subtotal row added at the end.
    auto* layout = static_cast<QGridLayout*>(page->layout());
    const char* const captions[] = {"Notes",
                                    "Number of Item Lines",
                                    "Number of Comment Lines",
                                    "Number of Misc. Charges",
                                    "Items Subtotal",
                                    "Misc. Charges Total",
                                    "Included Tax",
                                    "Total Tax",
                                    "Total Cost ()",
                                    "Total Profit",
                                    "Average Margin",
                                    "Estimated Weight",
                                    "Quote Subtotal",
                                    "Discount"};
    // The index is the caption's fixed number, and other code relies on it: 0 heads the notes, 1
    // to 11 stand beside the figures, 12 and 13 move into the totals frame, and showTotals
    // rewrites 8 with the count of costed lines.
    for (int i = 0; i < 14; ++i) {
        lblTotals[std::size_t(i)] = new QLabel(QString::fromLatin1(captions[i]), page);
        lblTotals[std::size_t(i)]->setObjectName(QStringLiteral("lblTotals%1").arg(i));
    }
    auto* figures = new QGridLayout();
    lblItemLines = valueLabel("lblItemLines", page);
    lblCommentNum = valueLabel("lblCommentNum", page);
    lblMiscChargeNum = valueLabel("lblMiscChargeNum", page);
    lblItemSubtotal = valueLabel("lblItemSubtotal", page);
    lblMiscTotal = valueLabel("lblMiscTotal", page);
    lblIncludedTax = valueLabel("lblIncludedTax", page);
    lblTax = valueLabel("lblTax", page);
    lblTotalCost = valueLabel("lblTotalCost", page);
    lblTotalProfit = valueLabel("lblTotalProfit", page);
    lblAvgMargin = valueLabel("lblAvgMargin", page);
    lblEstWeight = valueLabel("lblEstWeight", page);
    QLabel* const values[] = {lblItemLines,   lblCommentNum,  lblMiscChargeNum, lblItemSubtotal,
                              lblMiscTotal,   lblIncludedTax, lblTax,           lblTotalCost,
                              lblTotalProfit, lblAvgMargin,   lblEstWeight};
    // Caption 0 belongs to the notes, so figure i takes caption i + 1: i = 0 pairs "Number of Item
    // Lines" with lblItemLines, and i = 10 pairs "Estimated Weight" with lblEstWeight. A figure
    // added to one array needs its place in the other.
    for (int i = 0; i < 11; ++i) {
        figures->addWidget(lblTotals[std::size_t(i + 1)], i, 0);
        figures->addWidget(values[i], i, 1);
    }
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("fraTotal"));
    fraTotal = frame;
    auto* block = new QGridLayout(frame);
    lblSubtotal = valueLabel("lblSubtotal", frame);
    lmeDiscPercent = new TeskEditbox(frame);
    lmeDiscPercent->setObjectName(QStringLiteral("lmeDiscPercent"));
    lmeDiscPercent->setEditType(TeskEditbox::Numeric);
    lmeDiscPercent->setDecimals(5);
    lmeDiscPercent->setAlignment(Qt::AlignRight);
    lmeDiscount = new TeskEditbox(frame);
    lmeDiscount->setObjectName(QStringLiteral("lmeDiscount"));
    lmeDiscount->setEditType(TeskEditbox::CurrencySys);
    lmeDiscount->setDecimals(2);
    lmeDiscount->setAlignment(Qt::AlignRight);
    for (TeskEditbox* box : {lmeDiscPercent, lmeDiscount}) {
        QFont larger = box->font();
        larger.setPointSizeF(9.75);
        box->setFont(larger);
    }
    lblNetAmount = valueLabel("lblNetAmount", frame);
    lblTotalTax = valueLabel("lblTotalTax", frame);
    lblTotal = valueLabel("lblTotal", frame);
    QFont bold = lblTotal->font();
    bold.setBold(true);
    lblTotal->setFont(bold);
    lblTotalCurr = new QLabel(frame);
    lblTotalCurr->setObjectName(QStringLiteral("lblTotalCurr"));
    lblTotalCurr->hide();
    lblTotals[12]->setParent(frame);
    lblTotals[13]->setParent(frame);
    block->addWidget(lblTotals[12], 0, 0);
    block->addWidget(lblSubtotal, 0, 2);
    block->addWidget(lblTotals[13], 1, 0);
    block->addWidget(lmeDiscPercent, 1, 1);
    block->addWidget(lmeDiscount, 1, 2);
    block->addWidget(new QLabel(QStringLiteral("Net Amount"), frame), 2, 0);
    block->addWidget(lblNetAmount, 2, 2);
    block->addWidget(new QLabel(QStringLiteral("Taxes"), frame), 3, 0);
    block->addWidget(lblTotalTax, 3, 2);
    block->addWidget(new QLabel(QStringLiteral("Quote Total"), frame), 4, 0);
    block->addWidget(lblTotal, 4, 2);
    block->addWidget(lblTotalCurr, 4, 3);
    layout->addLayout(figures, 3, 0, 1, 2);
    layout->addWidget(frame, 3, 2);
    // The figures stand under the notes; the space left goes below them.
    layout->setRowStretch(2, 0);
    layout->setRowStretch(4, 1);
    // Deleting the widget also takes its item out of the layout, which frees the cell for caption
    // 0. An item without a widget gives a null pointer, and deleting that does nothing.
    if (QLayoutItem* notes = layout->itemAtPosition(0, 0)) delete notes->widget();
    layout->addWidget(lblTotals[0], 0, 0);

    // The items subtotal of the quote page, with its currency.
    QWidget* quotePage = sstMain->widget(0);
    auto* row = new QHBoxLayout();
    lblQuSubtotal = valueLabel("lblQuSubtotal", quotePage);
    // Without mouse tracking a label gets move events only while a button is held down, and the
    // hint would not appear on a plain hover.
    lblQuSubtotal->setMouseTracking(true);
    watchEvent(lblQuSubtotal, QEvent::MouseMove, [this](QEvent*) {
        showStatus(QStringLiteral("The Item subtotal for the current Quote."));
        return false;
    });
    lblSubtotalCur = new QLabel(quotePage);
    lblSubtotalCur->setObjectName(QStringLiteral("lblSubtotalCur"));
    lblSubtotalCur->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Its designed 645 x 315 twips, wider where the font needs it for the code.
    lblSubtotalCur->setMinimumSize(ui::twipsToPixels(645), ui::twipsToPixels(315, Qt::Vertical));
    lblSubtotalCur->hide();
    // Both buttons must exist by now; they are only placed here, to the left of the stretch that
    // pushes the subtotal to the right edge.
    row->addWidget(gkbItemTax);
    row->addWidget(gkbHistory);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Items Subtotal"), quotePage));
    row->addWidget(lblQuSubtotal);
    row->addWidget(lblSubtotalCur);
    static_cast<QGridLayout*>(quotePage->layout())->addLayout(row, 2, 0, 1, 2);
}

void frmMain::connectTotals() {
    calculateQuoteTotals = [this](bool automatic, bool credit) {
        Calculate_QuoteTotals(automatic, credit);
    };
    checkItemPricing = [this] { Check_ItemPricing(); };
    checkDetailsPriceList = [this](const QString& priceList, bool noQuestion) {
        Check_DetailsPriceList(priceList, noQuestion);
    };
    // Despite the similar name this refreshes the whole grid, not the current line: it runs
    // Show_AllDetailAmounts, which calls Show_DetailAmounts for the item lines.
    showDetailAmounts = [this] { Show_AllDetailAmounts(); };
    checkCost = [this](const QString& item, const QString& location, double price) {
        return Check_Cost(item, location, price);
    };
    checkSalePrice = [this](const QString& currency, const QString& item,
                            const QString& priceList) {
        return Check_SalePrice(currency, item, priceList);
    };
    showTaxesAndSplit = [this] {
        Show_Taxes();
        Show_SalesSplit();
    };
    // The lambda's return type is deduced, so both returns have to be double; that is why the kept
    // rate is converted explicitly beside the plain 1.0.
    currencyRate = [this](const QString& rateType, const QString& currency) {
        // A quote in the home currency needs no rate.
        if (currency.trimmed() == currentSession().company().homeCurrency.trimmed()) return 1.0;
        return double(keepRate(Return_CurrencyRate(rateType, currency, false, 1), false));
    };
    // The finder button of each grid names what it finds when the mouse is over it.
    const std::pair<ui::GridEditor*, const char*> finderHints[] = {
        {m_taxEditor, "Click the finder to select a new Tax Class."},
        {m_chargeEditor, "Click the finder to select a new Miscellaneous Charge."},
        {m_splitEditor, "Click the finder to select a new Salesperson."}};
    for (const auto& [editor, hint] : finderHints)
        hintOnMouse(editor->finderButton(), QString::fromLatin1(hint));
    // The detail lines' pop-up entry is the File command too.
    for (QAction* calculate : {mnuFileCalculate, mnuPopupSub[1], tlbButton[4], mnuPopDetSub[9]})
        connect(calculate, &QAction::triggered, this,
                [this] { Calculate_QuoteTotals(false, true); });
    // The right button over the grids opens their popup menus.
    const std::pair<ui::FlexGrid*, QMenu*> popups[] = {
        {msfgTax, mnuPopup}, {msfgCharge, mnuPopMisc}, {msfgSSplit, mnuPopup}};
    // The taxes and sales split grids share one menu, while the charges grid has its own. The menu
    // pointer is captured by value, since the loop variable is gone when the button is released.
    for (const auto& [grid, menu] : popups)
        connect(grid, &ui::FlexGrid::MouseUp, this, [menu](int button, int, int, int) {
            if (button == 2) menu->popup(QCursor::pos());
        });
    connect(lmeDiscount, &TeskEditbox::Change, this, [this] {
        m_bolQuoteChanged = true;
        m_bolValueChanged = true;
    });
    connect(lmeDiscPercent, &TeskEditbox::Change, this, [this] {
        m_bolQuoteChanged = true;
        m_bolValueChanged = true;
    });
    // The program writes the notes with the box's signals blocked: what changes them here is
    // the user's typing.
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        m_bolQuoteChanged = true;
        m_bolValueChanged = true;
    });
    const std::pair<TeskEditbox*, const char*> discountHints[] = {
        {lmeDiscount, "Enter a Discount amount for the Quote."},
        {lmeDiscPercent, "Enter a Discount percentage for the Quote."}};
    for (const auto& [box, text] : discountHints) {
        const QString hint = QString::fromLatin1(text);
        watchEvent(box, QEvent::FocusIn, [this, hint](QEvent*) {
            // The flag covers one visit to the box: it is cleared on entry and set again by the
            // Change handler. m_bolQuoteChanged is left alone, because an earlier edit still has
            // to count for the quote as a whole.
            m_bolValueChanged = false;
            showStatus(hint);
            return false;
        });
        hintOnMouse(box, hint);
    }
    watchEvent(txtNotes, QEvent::FocusIn, [this](QEvent*) {
        m_bolValueChanged = false;
        return false;
    });
    // Both discount checks answer true whatever their method did, so they do not hold the user in
    // the box. The notes differ: there the answer of txtNotes_Validate itself is passed on.
    ui::LeaveGuard::addValidator(lmeDiscount, this, [this] {
        lmeDiscount_Validate();
        return true;
    });
    ui::LeaveGuard::addValidator(lmeDiscPercent, this, [this] {
        lmeDiscPercent_Validate();
        return true;
    });
    ui::LeaveGuard::addValidator(txtNotes, this, [this] { return txtNotes_Validate(); });
}

// Takes in the edit in progress, then parks the grid on heading row 0, so that no data row is
// current and a later visit enters its cell afresh. A grid already on row 0 is left as it is. If
// the edit is refused, the row stays current and the editor stays open.
void frmMain::leaveGridRow(ui::GridEditor& editor) {
    ui::FlexGrid& grid = editor.grid();
    if (grid.Row() == 0) return;
    if (editor.isEditing() && !editor.commit()) return;
    // The flag goes up only after the commit. The taxes validator accepts text unseen while
    // m_bolLoading is set, so raising it earlier would let a typed class through without being
    // checked or stored in the quote. From here on it keeps the move to row 0 from running the
    // grid's enter handler.
    const bool loading = std::exchange(m_bolLoading, true);
    {
        const ui::GridEditor::Loading quiet(editor);
        editor.hideEditor();
        grid.setRow(0);
    }
    // The former value is put back rather than false, so a call made in the middle of a load does
    // not end that load's quiet period.
    m_bolLoading = loading;
}

// Handlers that test m_bolLoading ignore what the scroll sets off; for the taxes grid those are
// the ones that would close the editor or react to a cell being entered.
void frmMain::scrollGridHome(ui::FlexGrid& grid) {
    const bool loading = std::exchange(m_bolLoading, true);
    grid.setLeftCol(0);
    m_bolLoading = loading;
}

// With dropRefused false the run stops at the first refused edit, and the editors after it keep
// theirs. With true, all three are dealt with and the result tells whether every edit was taken: a
// refused tax class followed by a good charge still stores the charge and returns false.
bool frmMain::commitTotalsGrids(bool dropRefused) {
    bool taken = true;
    for (ui::GridEditor* editor : {m_taxEditor, m_chargeEditor, m_splitEditor}) {
        // An editor not yet created counts as having nothing to commit, so a call before the grids
        // are set up succeeds.
        if (!editor || !editor->isEditing()) continue;
        if (dropRefused)
            taken = editor->commitOrDrop() && taken;
        else if (!editor->commit())
            return false;
    }
    return taken;
}

// An edit that affects money, such as a new tax class, calls this with (true, false) and obeys the
// AutoCalc setting; the menu and toolbar commands use (false, true), which calculates regardless
// and asks for the credit check. If the calculation fails, the figures already on the page stay,
// and only the status text says so.
void frmMain::Calculate_QuoteTotals(bool bolAutomatic, bool bolCheckCredit) {
    if (m_bolResizing) return;
    if (bolAutomatic && !autoCalc()) return;
    ui::HourglassGuard wait;
    const int charges = int(g_udtMiscCharge.size());
    // One unit of progress stands for one detail line or one charge, so 7 lines and 2 charges give
    // a maximum of 9. The record count is read only when there are records.
    pdsMain->setProgressMax(
        (modGeneral::Records_Exist(g_rsDetails) ? g_rsDetails.recordCount() : 0) + charges);
    pdsMain->setProgressValue(0);
    bool chargesShown = false;
    int done = 0;
    // The totals let no other event run while they add up.
    ui::PacedProgress progress(*pdsMain, false);
    modGeneral::TotalsHooks hooks;
    // The step is counted even when nothing is drawn, so the next paced update shows the true
    // position. Charges arrive with a line number of 0 or less; their message is shown once,
    // without waiting for the pacing.
    hooks.step = [&](int line, int count) {
        ++done;
        if (line > 0 && progress.due())
            progress.show(QStringLiteral("Calculating the Quote financial totals. Detail line %1 "
                                         "of %2.")
                              .arg(line)
                              .arg(count),
                          done);
        else if (line <= 0 && !chargesShown) {
            progress.show(QStringLiteral("Calculating the Quote financial totals, Misc. Charges."),
                          done);
            chargesShown = true;
        }
    };
    hooks.completeLine = [this] {
        QString currency = g_udtQuote.quCurCode;
        Fetch_ItemDetails(currency, 1);
    };
    const QString procedure = QStringLiteral("frmMain.Calculate_QuoteTotals");
    std::optional<modGeneral::bvQuoteTotals> totals;
    bool invalid = false;
    modGeneral::reporter().run(procedure, [&] {
        // Invalid input is caught inside the reporter's run, so it is not reported as an error as
        // well. It leaves totals empty, and after its own message box the method ends in the same
        // "not complete" branch as other failures.
        try {
            totals = modGeneral::Calculate_Totals(hooks);
        } catch (const modGeneral::InvalidTotals&) {
            invalid = true;
            return;
        }
        // Totals beyond what an amount holds are no totals: the run overflows.
        if (!quotedb::holds(quotedb::StoredColumn::QuoteTotal, modGeneral::largestTotal(*totals))) {
            // The reset must come before the throw. The reporter takes the error and control goes
            // on below, where a filled totals would be shown as a good result.
            totals.reset();
            throw runtime::Error::standard(runtime::errOverflow);
        }
    });
    if (invalid)
        ui::MsgBox("The Quote Totals could not be calculated.\r\nPlease ensure that all Values are "
                   "information\r\nand correct for each Details Item.",
                   ui::vbOKOnly | ui::vbExclamation, "Information Missing or Invalid");
    // A run that failed never says it is complete.
    if (!totals || !modGeneral::reporter().run(procedure, [&] {
            // This block runs only when totals exist, and it has its own reporter run, so an error
            // while filling the labels also leads to the "not complete" message and an emptied
            // progress bar.
            pdsMain->setProgressValue(pdsMain->progressMax());
            showTotals(*totals);
        })) {
        showStatus(QStringLiteral("Calculation of the Quote financial totals not complete. An "
                                  "error has occurred."));
        pdsMain->setProgressValue(0);
        return;
    }
    // The hourglass ends before the credit check, which can hand over to the credit window and
    // wait for the user's decision.
    wait.release();
    Check_QuoteCredit(totals->quoteTotal(), bolCheckCredit);
    showStatus(QStringLiteral("Calculation of the Quote financial totals complete."));
    pdsMain->setProgressValue(0);
}

// The counts of the totals page from the lines and charges as they stand: they need no
// calculation, so a save shows them as it stored them.
void frmMain::showStoredCounts() {
    int items = 0, comments = 0;
    if (modGeneral::Records_Exist(g_rsDetails)) {
        // The count walks a clone with its own current record, so the line selected in g_rsDetails
        // does not move. Type 20 is an item and any other type counts as a comment.
        adodb::Recordset lines = g_rsDetails.clone();
        for (lines.moveFirst(); !lines.eof(); lines.moveNext())
            ++(runtime::toLong(lines.value("deDType")) == 20 ? items : comments);
    }
    lblItemLines->setText(QString::number(items));
    lblCommentNum->setText(QString::number(comments));
    lblMiscChargeNum->setText(QString::number(g_udtMiscCharge.size()));
}

void frmMain::showTotals(const modGeneral::bvQuoteTotals& t) {
    QuoteAmounts amounts;
    const short decimals = t.decimals;
    // Row 0 is the heading, so authority j sits in row j. The second bound keeps the loop inside
    // the grid if it has fewer rows than there are authorities.
    for (int j = 1; j <= g_intTaxCount && j < msfgTax->Rows(); ++j) {
        // An authority marked in altAuthority shows its own base. The others share one: with an
        // item subtotal of 900 and an altTaxTotal of 50 they show 950.
        const double base = t.altAuthority[std::size_t(j)] ? t.taxBase[std::size_t(j)]
                                                           : t.itemSubtotal + t.altTaxTotal;
        msfgTax->setTextMatrix(j, 4, modGeneral::Format_Decimals(base, decimals));
        msfgTax->setTextMatrix(
            j, 5, modGeneral::Format_Decimals(t.taxByAuthority[std::size_t(j)], decimals));
    }
    lblItemLines->setText(QString::number(t.itemLines));
    lblCommentNum->setText(QString::number(t.commentLines));
    lblMiscChargeNum->setText(QString::number(t.charges));
    // itemSubtotal is already net of the discount, so the gross figures add it back. With 900 net,
    // 100 discount and 50 of charges, the items subtotal reads 1000, the quote subtotal 1050 and
    // the net amount 950.
    lblQuSubtotal->setText(amounts(t.itemSubtotal + t.lineDiscount));
    lblItemSubtotal->setText(amounts(t.itemSubtotal + t.lineDiscount));
    lblMiscTotal->setText(amounts(t.chargesTotal));
    lblSubtotal->setText(amounts(t.itemSubtotal + t.chargesTotal + t.lineDiscount));
    lblNetAmount->setText(amounts(t.itemSubtotal + t.chargesTotal));
    lblIncludedTax->setText(amounts(t.includedTax));
    lblTax->setText(amounts(t.totalTax));
    // Tax contained in the prices is already part of the net amount, so this label shows only what
    // comes on top: a total of 80 with 30 included reads 50, while lblTax above shows the full 80.
    lblTotalTax->setText(amounts(t.totalTax - t.includedTax));
    lblTotals[8]->setText(
        QStringLiteral("Total Cost (%1 of %2 items)").arg(t.costedLines).arg(t.itemLines));
    // Profit and margin are measured against costedSubtotal, not the items subtotal. With 800 and
    // a cost of 600 the profit is 200 and the margin 25.00%. A loss leaves the profit blank, but
    // the margin is still shown, with its minus sign.
    const double profit = t.costedSubtotal - t.totalCost;
    lblTotalCost->setText(t.totalCost > 0 ? amounts(t.totalCost) : QString());
    lblTotalProfit->setText(profit > 0 ? amounts(profit) : QString());
    lblAvgMargin->setText(
        t.costedSubtotal > 0
            ? ' ' + modGeneral::Format_Decimals(profit / t.costedSubtotal * 100, 2) + '%'
            : QString());
    ui::showText(*lmeDiscount, amounts(t.lineDiscount));
    // The percentage is taken of the items before discount, charges left out: 100 on 900 net is
    // 100 / 1000, shown as 10.00000%. With no discount the box reads 0.00000%.
    ui::showText(*lmeDiscPercent,
                 t.itemSubtotal + t.chargesTotal > 0 && t.lineDiscount > 0
                     ? modGeneral::Format_Decimals(
                           t.lineDiscount / (t.itemSubtotal + t.lineDiscount) * 100, 5) +
                           '%'
                     : QStringLiteral("0.00000%"));
    lblTotal->setText(amounts(t.quoteTotal()));
    lblEstWeight->setText(modGeneral::Format_Decimals(t.weight, 4));
}

void frmMain::Check_QuoteCredit(double quoteTotal, bool bolCheckCredit) {
    bvQuoteInformation& q = g_udtQuote;
    // A customer counts only with the key that fits its source: a code when CustFrom is 0, a
    // nonzero number when it is 1. Otherwise there is no credit to compare and the labels stay
    // untouched.
    const bool customer = (q.CustFrom == 0 && !q.AccPacID.trimmed().isEmpty()) ||
                          (q.CustFrom == 1 && q.CustomerID != 0);
    if (!customer || quotestore::defaultsInt("ccDoCredit") != 1) return;
    // When automatic checking is off, the check runs only for a caller that asked for it, which is
    // why the calculation can call this method after each successful run.
    if (quotestore::defaultsInt("ccCreditAuto") != 1 && !bolCheckCredit) return;
    modGeneral::reporter().run(QStringLiteral("frmMain.Calculate_QuoteTotals"), [&] {
        // Exactly 0 left is still within credit. With 1000 available, a quote of 1200 leaves -200
        // and goes on to the red display.
        const double left = q.CreditAvailable - quoteTotal;
        lblCredit->setText(modGeneral::Display_AccpacCurrency(left, q.quCurCode, true));
        const QColor windowText = palette().color(QPalette::WindowText);
        if (left >= 0) {
            // Back within credit, an earlier approval lapses. It has to be cleared, because a name
            // left in quCrApproval would keep a later overrun from being put to the user again.
            if (q.quOverCredit) {
                q.quOverCredit = false;
                q.quCrApproval.clear();
                q.quCrApprPwd.clear();
                q.quCrApprLimit = 0;
                m_bolQuoteChanged = true;
            }
            setColours(lblCredit, palette().color(QPalette::Button), windowText);
            setColours(lblMain[4], QColor(), windowText);
            lblMain[4]->clear();
            return;
        }
        setColours(lblCredit, QColor(255, 0, 0), QColor(255, 255, 255));
        // A quote already approved, on hold or won keeps the red figure but raises no new
        // question, so recalculating does not bring the credit window up again.
        if (!q.quCrApproval.trimmed().isEmpty() || q.quOnHold ||
            q.QuoteStatusID == quotestore::defaultsInt("qdStatusWon"))
            return;
        QApplication::beep();
        q.quOverCredit = true;
        if (q.CreditLimit < 0) return;
        // The decision comes back through the quote record: q refers to g_udtQuote, and the hold
        // flag and approval are read from it afterwards. If neither was set, the status stays as
        // it was and the next check asks again.
        frmCredit::Check_Credit(this, quoteTotal,
                                lmeCustomer->text().trimmed() + " - " + m_strCustName.trimmed());
        if (q.quOnHold) {
            q.QuoteStatusID = short(quotestore::defaultsInt("qdStatusOnHold"));
            m_bolQuoteChanged = true;
            cboStatus->setCurrentIndex(
                modGeneral::Return_ListIndex(g_rsQuoteStatus, q.QuoteStatusID));
        } else if (!q.quCrApproval.trimmed().isEmpty()) {
            m_bolQuoteChanged = true;
            setColours(lblMain[4], QColor(), windowText);
            lblMain[4]->setText("Approved by: " + q.quCrApproval.trimmed());
            q.quCrApprLimit = quoteTotal - q.BalanceDue;
        }
    });
}

// ---- The money columns of one line.

void frmMain::Show_DetailAmounts() {
    // The record position counts from 1 and the grid's row 0 is the heading, so record 3 fills row
    // 3. A position below 1 or past the last row is skipped.
    const int row = g_rsDetails.absolutePosition();
    if (row < 1 || row > msfgMain->Rows() - 1) return;
    // The look-up gets the quote's currency itself: a blank one comes back as the home currency.
    const double factor = modGeneral::Return_LineFactor(g_udtQuote.quCurCode);
    const double price = runtime::toNumber(g_rsDetails.value("deQuotedPrice"));
    const double cost = runtime::toNumber(g_rsDetails.value("deCost"));
    // The stored price is converted into the price of the line's unit: 10 with a conversion of 12
    // and a factor of 6 gives 20, and a quantity of 3 then shows 60 in column 13. Column 12 keeps
    // the unconverted 10.
    const double unit = price * (runtime::toNumber(g_rsDetails.value("deConvFactor")) / factor);
    msfgMain->setTextMatrix(row, 10, amountText(unit));
    msfgMain->setTextMatrix(row, 12, amountText(price));
    msfgMain->setTextMatrix(row, 13,
                            amountText(runtime::toNumber(g_rsDetails.value("deQuantity")) * unit));
    // A negative cost stands for no cost. The three cells are emptied so that figures from an
    // earlier cost do not remain; a cost of 0 is a real one and is shown.
    if (cost < 0) {
        for (int c : {17, 18, 19})
            msfgMain->setTextMatrix(row, c, QString());
        return;
    }
    msfgMain->setTextMatrix(row, 17, amountText(cost));
    msfgMain->setTextMatrix(row, 18, amountText(price - cost));
    // The margin is a share of the price, not of the cost: a price of 50 and a cost of 40 give
    // 20.00%. A price of 0 or less has no margin, which also avoids the division by zero.
    msfgMain->setTextMatrix(
        row, 19,
        price > 0 ? modGeneral::Format_Decimals(100 * ((price - cost) / price), 2) + '%'
                  : QString());
}

// Works on the current record of g_rsDetails, like Show_DetailAmounts. The line total is the
// amount before discount: 200 with a discount of 25 shows 12.50000, 25 and 175. A total of 0 shows
// a zero percentage instead of dividing by it.
void frmMain::Show_DetailDiscount() {
    const int row = g_rsDetails.absolutePosition();
    if (row < 1 || row > msfgMain->Rows() - 1) return;
    const double total = modGeneral::Return_LineTotal(g_udtQuote.quCurCode);
    const double discount = runtime::toNumber(g_rsDetails.value("deDiscount"));
    msfgMain->setTextMatrix(row, 14,
                            total == 0 ? QStringLiteral("0.00000")
                                       : modGeneral::Format_Decimals(100 * (discount / total), 5));
    msfgMain->setTextMatrix(row, 15, amountText(discount));
    msfgMain->setTextMatrix(row, 16, amountText(total - discount));
}

void frmMain::Show_AllDetailAmounts() {
    // Leaving early also protects the clamp at the end, whose upper limit must be at least 1.
    if (!modGeneral::Records_Exist(g_rsDetails)) return;
    // Show_DetailAmounts reads the current record, so the shared recordset itself has to be moved
    // through the lines, and its place is kept to be restored.
    const int kept = g_rsDetails.absolutePosition();
    modGeneral::reporter().run(QStringLiteral("frmMain.Show_DetailAmounts"), [&] {
        for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext())
            if (runtime::toLong(g_rsDetails.value("deDType")) == 20) Show_DetailAmounts();
    });
    // This stands outside the reporter's run, so the place is restored even after an error in the
    // loop. The clamp turns a position that names no record, such as -1, into the first line.
    g_rsDetails.setAbsolutePosition(std::clamp(kept, 1, g_rsDetails.recordCount()));
}
