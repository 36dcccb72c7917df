// The customer tax-class grid: the authorities of the default tax group, each with the class new
// customers get, edited in place.
#include "frmDefaults.h"

#include "modGeneral.h"

#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace configure {

namespace {

const QString kTaxFormat = QStringLiteral(
    "<Tax Authority   |>Tax Class        |<Tax Class Description                        ");
constexpr int kClassCol = 1;
constexpr int kDescCol = 2;

QString classColumn(int position) {
    return QStringLiteral("cuTaxClass%1").arg(position);
}

} // namespace

void frmDefaults::setupTaxGrid() {
    msfgTax->setCols(3);
    msfgTax->setRows(6);
    msfgTax->setFixedRows(1);
    msfgTax->setFixedCols(0);
    msfgTax->setFormatString(kTaxFormat);
    m_taxEditor = new ui::GridEditor(*msfgTax,
                                     {
                                         {.locked = true, .markCurrent = true},
                                         {.editType = TeskEditbox::Uppercase,
                                          .finder = true,
                                          .alignRight = true,
                                          .toolTip = QStringLiteral("Tax Class Finder")},
                                         {.locked = true, .markCurrent = true},
                                     },
                                     editbox::gridEditor());
    m_taxEditor->setColumnArrows(true);
    // Left for another control, the grid goes to its title row, no cell marked.
    m_taxEditor->setTitleRowOnLeave(true);
    // Rows past the group's authorities are not edited.
    m_taxEditor->setCellRule([this](int row, int, ui::GridColumn& column) {
        if (row > m_intTaxCount) column = {.locked = true};
    });
    m_taxEditor->setValidator([this](int row, int col, QString& text) {
        return col != kClassCol || validateTaxClass(row, text);
    });
    connect(m_taxEditor, &ui::GridEditor::FinderClicked, this,
            [this](int row, int) { pickTaxClass(row); });
    // The tree takes the focus without leaving the class cell: a page chosen there commits the
    // class (a refused one is not stored, and the page goes), a root expanded leaves it waiting.
    m_taxEditor->keepEditingFor(tvwDefault);
    // A class typed is a change of the row, to be committed at the latest when the window closes.
    // A class only shown in the box is none: looking through the grid does not mark the company
    // configured.
    connect(m_taxEditor, &ui::GridEditor::EditChange, this, [this](bool typed) {
        if (typed) markChanged();
    });
    // The class box is a plain box: Up and Down do nothing in it.
    m_taxEditor->setRowArrows(false);
    // Tab stops on every column of the authorities' rows; past them the grid is left for the OK
    // button, before them for the customer type.
    m_taxEditor->setTabRule(m_taxEditor->everyColumnRule([this] { return m_intTaxCount; }));
    connect(m_taxEditor, &ui::GridEditor::LeaveGrid, this, [this](bool backward) {
        if (backward)
            cboCustType->setFocus(Qt::BacktabFocusReason);
        else
            gkbOK->setFocus(Qt::TabFocusReason);
    });
    for (QWidget* w : {static_cast<QWidget*>(cboCustType), static_cast<QWidget*>(gkbOK)})
        w->installEventFilter(this);
}

// The first authority's cell; without authorities Tab goes on to the OK button.
void frmDefaults::enterTaxGrid() {
    if (m_intTaxCount < 1) {
        gkbOK->setFocus(Qt::TabFocusReason);
        return;
    }
    msfgTax->setFocus(Qt::TabFocusReason);
    m_taxEditor->editCell(1, 0);
}

// Tab in the customer type and on the OK button: into the tax grid, back to the tax group's
// finder, or on to the tree. Only Shift alone goes back.
bool frmDefaults::tabKey(QObject* watched, QKeyEvent* key) {
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    const bool backward = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    if (watched == cboCustType) {
        if (backward)
            gkbTaxGroup->setFocus(Qt::BacktabFocusReason);
        else
            enterTaxGrid();
        return true;
    }
    if (!backward) {
        tvwDefault->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (m_enmFrame != eFQuCustomer) return false;
    enterTaxGrid();
    return true;
}

void frmDefaults::Reset_TaxClasses() {
    for (bvTaxInformation& tax : m_udtTaxInfo)
        tax.TaxClass = tax.Authority.trimmed().isEmpty() ? QString() : QStringLiteral("1");
}

void frmDefaults::Fill_TaxGrid() {
    reporter(m_context).run(QStringLiteral("frmDefaults.Fill_TaxGrid"), [&] {
        ui::GridEditor::Loading filling(*m_taxEditor);
        m_taxEditor->hideEditor();
        msfgTax->Clear();
        msfgTax->setFormatString(kTaxFormat);
        for (int n = 1; n <= common::TaxInformationArray::kPositions; ++n) {
            bvTaxInformation& tax = m_udtTaxInfo[n];
            if (!m_row.isNull(classColumn(n))) tax.TaxClass = m_row.text(classColumn(n));
            msfgTax->setTextMatrix(n, 0, tax.Authority);
            msfgTax->setTextMatrix(n, kClassCol, tax.TaxClass);
            msfgTax->setTextMatrix(
                n, kDescCol,
                modGeneral::Return_TaxClassDesc(m_context, tax.Authority, 1, 1, tax.TaxClass));
        }
        msfgTax->setRow(0);
    });
}

bool frmDefaults::validateTaxClass(int row, QString& text) {
    bvTaxInformation& tax = m_udtTaxInfo[row];
    const QString typed = text.trimmed().toUpper();
    if (modGeneral::Check_TaxClass(m_context, tax.Authority, 1, 1, typed)) {
        text = typed;
        tax.TaxClass = typed;
        msfgTax->setTextMatrix(
            row, kDescCol, modGeneral::Return_TaxClassDesc(m_context, tax.Authority, 1, 1, typed));
        writeColumn(classColumn(row).toLatin1().constData(), typed);
        markChanged();
        return true;
    }
    // Refused (or emptied): the stored class comes back and the user stays in the cell.
    const QString stored =
        m_row.isNull(classColumn(row)) ? QStringLiteral("1") : m_row.text(classColumn(row));
    m_taxEditor->editor()->setText(stored);
    return false;
}

void frmDefaults::pickTaxClass(int row) {
    if (row < 1 || row > m_intTaxCount) return;
    reporter(m_context).run(QStringLiteral("frmDefaults.picFloat_Click"), [&] {
        bvTaxInformation& tax = m_udtTaxInfo[row];
        const ErpFinderPick pick =
            findErp(m_context, {ErpFinderKind::TaxClass, QString(), tax.Authority});
        if (pick.code.isEmpty()) return;
        m_taxEditor->editor()->setText(pick.code);
        msfgTax->setTextMatrix(row, kClassCol, pick.code);
        msfgTax->setTextMatrix(row, kDescCol, pick.description);
        tax.TaxClass = pick.code;
        writeColumn(classColumn(row).toLatin1().constData(), pick.code);
        markChanged();
    });
}

bool frmDefaults::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched == tvwDefault->viewport())
        m_nodeAtPress = tvwDefault->currentItem();
    // Entering a code box starts a new edit: only what is typed from here is checked on leave.
    if (event->type() == QEvent::FocusIn && qobject_cast<TeskEditbox*>(watched))
        m_bolValueChanged = false;
    if (event->type() == QEvent::KeyPress && (watched == cboCustType || watched == gkbOK) &&
        tabKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace configure
