// The taxes grid: one row per tax authority of the quote's tax group, with the customer's tax
// class and registration number editable while the quote is open or revised. An accepted edit
// goes into the cell, g_udtTaxInfo and the quote record together.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Keys.h"
#include "roravado/BV_APF.h"

#include <QLineEdit>

namespace {

QString* quoteClass(int i) {
    bvQuoteInformation& q = g_udtQuote;
    QString* const classes[] = {&q.quTaxClass1, &q.quTaxClass2, &q.quTaxClass3, &q.quTaxClass4,
                                &q.quTaxClass5};
    return classes[i - 1];
}

QString* quoteRegNumber(int i) {
    bvQuoteInformation& q = g_udtQuote;
    QString* const numbers[] = {&q.quRegNumber1, &q.quRegNumber2, &q.quRegNumber3, &q.quRegNumber4,
                                &q.quRegNumber5};
    return numbers[i - 1];
}

} // namespace

void frmMain::setupTaxGrid() {
    // The authority, the class description, the base and the amount are shown only; they take
    // the editing colour while current.
    const ui::GridColumn shown{.locked = true, .markCurrent = true};
    m_taxEditor = new ui::GridEditor(*msfgTax,
                                     {shown,
                                      shown,
                                      {.editType = TeskEditbox::Uppercase,
                                       .finder = true,
                                       .alignRight = true,
                                       .toolTip = "Tax Class Finder"},
                                      shown,
                                      shown,
                                      shown,
                                      {.editType = TeskEditbox::Normal}},
                                     editbox::gridEditor());
    m_taxEditor->setCellRule([this](int row, int, ui::GridColumn& column) {
        if (!quoteEditable() || row < 1 || row > g_intTaxCount) column = {.locked = true};
    });
    m_taxEditor->setValidator(
        [this](int row, int col, QString& text) { return msfgTax_LeaveCell(row, col, text); });
    // Tab stops on every column of the authority rows; past the last one it goes on to the
    // charges' first line, before the first back to the tab control.
    m_taxEditor->setTabRule(m_taxEditor->everyColumnRule([] { return int(g_intTaxCount); }));
    connect(m_taxEditor, &ui::GridEditor::LeaveGrid, this, [this](bool backward) {
        if (backward) {
            sstMain->setFocus(Qt::BacktabFocusReason);
            return;
        }
        Hide_FloatingControls();
        leaveGridRow(*m_taxEditor);
        scrollGridHome(*msfgTax);
        msfgCharge->setFocus(Qt::TabFocusReason);
        msfgCharge->setCurrentCell(1, 0);
    });
    connect(m_taxEditor, &ui::GridEditor::KeyDown, this, [this](int& keyCode, int) {
        if (keyCode == ui::vbKeyDown && msfgTax->Row() >= g_intTaxCount) keyCode = 0;
    });
    // Scrolled by the user, the grid is entered again: the cell being edited is taken in first.
    connect(msfgTax, &ui::FlexGrid::UserScroll, this, [this] {
        if (m_bolLoading) return;
        Hide_FloatingControls();
        leaveGridRow(*m_taxEditor);
    });
    connect(msfgTax, &ui::FlexGrid::GotFocus, this, [this] {
        if (!m_bolLoading) leaveGridRow(*m_chargeEditor);
    });
    connect(msfgTax, &ui::FlexGrid::EnterCell, this, [this] {
        if (m_bolLoading) return;
        m_intActiveGrid = 1;
        leaveGridRow(*m_chargeEditor);
        // The class is edited with its authority in view.
        const int row = msfgTax->Row();
        if (msfgTax->Col() != 2 || msfgTax->LeftCol() < 2 || !quoteEditable() || row < 1 ||
            row > g_intTaxCount)
            return;
        scrollGridHome(*msfgTax);
    });
    // Typing marks the quote; a class only shown in the editor does not.
    connect(m_taxEditor, &ui::GridEditor::EditChange, this, [this](bool typed) {
        if (!typed) return;
        m_bolValueChanged = true;
        m_bolQuoteChanged = true;
    });
    connect(m_taxEditor, &ui::GridEditor::FinderClicked, this,
            [this](int row, int) { pickTaxClass(row); });
    taxClassFinder = [this](const QString& authority) {
        showStatus(QStringLiteral("Preparing the Tax Class finder..."));
        BV_APF finder;
        finder.FindAP_TaxClass(currentSession(), modGeneral::kAppName, g_bolWinXP, authority, 1, 1);
        return std::pair(finder.Result1(), finder.Result2());
    };
}

// The pick is the finder's own: taken at once with the finder's description, unchecked.
void frmMain::pickTaxClass(int row) {
    if (!taxClassFinder || row < 1 || row > g_intTaxCount) return;
    const auto [code, description] = taxClassFinder(g_udtTaxInfo[row].Authority);
    const QString chosen = code.trimmed();
    if (chosen.isEmpty()) return;
    m_taxPick = {chosen, description.trimmed()};
    m_taxEditor->editor()->setText(chosen);
    m_taxEditor->commit();
    m_taxPick.reset();
}

void frmMain::Show_Taxes() {
    for (int i = 1; i <= 5; ++i) {
        g_udtTaxInfo[i].TaxClass = *quoteClass(i);
        g_udtTaxInfo[i].RegNumber = *quoteRegNumber(i);
    }
    const bool loading = m_bolLoading;
    m_bolLoading = true;
    ui::GridEditor::Loading filling(*m_taxEditor);
    m_taxEditor->hideEditor();
    msfgTax->setRows(6);
    for (int r = 1; r < 6; ++r)
        for (int c = 0; c < msfgTax->Cols(); ++c)
            msfgTax->setTextMatrix(r, c, QString());
    const QString procedure = QStringLiteral("frmMain.Show_Taxes");
    const auto& reporter = modGeneral::reporter();
    for (int i = 1; i <= g_intTaxCount; ++i) {
        const QString authority = g_udtTaxInfo[i].Authority;
        const QString taxClass = *quoteClass(i);
        msfgTax->setTextMatrix(i, 0, authority);
        reporter.run(procedure, [&] {
            msfgTax->setTextMatrix(i, 1, modGeneral::Return_TaxAuthDesc(authority));
        });
        msfgTax->setTextMatrix(i, 2, taxClass);
        reporter.run(procedure, [&] {
            msfgTax->setTextMatrix(i, 3,
                                   modGeneral::Return_TaxClassDesc(authority, 1, 1, taxClass));
        });
        if (!taxClass.trimmed().isEmpty()) {
            msfgTax->setTextMatrix(i, 4, QStringLiteral("0.00"));
            msfgTax->setTextMatrix(i, 5, QStringLiteral("0.00"));
        }
        msfgTax->setTextMatrix(i, 6, *quoteRegNumber(i));
    }
    m_bolLoading = loading;
}

bool frmMain::msfgTax_LeaveCell(int row, int col, QString& text) {
    if (m_bolLoading || row < 1 || row > g_intTaxCount) return true;
    const QString value = text.trimmed();
    if (col == 6) {
        text = value;
        g_udtTaxInfo[row].RegNumber = value;
        *quoteRegNumber(row) = value;
        m_bolQuoteChanged = true;
        return true;
    }
    if (col != 2) return true;
    if (value.isEmpty()) {
        // A class cannot be removed through the grid.
        text = g_udtTaxInfo[row].TaxClass;
        return true;
    }
    const QString authority = g_udtTaxInfo[row].Authority;
    const bool picked = m_taxPick && m_taxPick->first == value;
    if (!picked && !modGeneral::Check_TaxClass(authority, 1, 1, value)) {
        // Back in the cell with the class the quote still holds.
        m_taxEditor->refuseWith(g_udtTaxInfo[row].TaxClass.trimmed());
        return false;
    }
    text = value;
    g_udtTaxInfo[row].TaxClass = value;
    *quoteClass(row) = value;
    msfgTax->setTextMatrix(row, 3,
                           picked ? m_taxPick->second
                                  : modGeneral::Return_TaxClassDesc(authority, 1, 1, value));
    m_bolQuoteChanged = true;
    Calculate_QuoteTotals(true, false);
    return true;
}
