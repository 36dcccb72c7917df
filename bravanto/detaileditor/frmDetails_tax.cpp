// The tax grid of a line or charge: its tax class per authority, checked when typed or taken from
// the finder, and the included flag switched by a double click where the authority allows it.
#include "frmDetails.h"
#include "frmDetails_support.h"

#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "roravado/BV_APF.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace detaileditor;

namespace {

constexpr int kClassCol = 2;
constexpr int kIncludedCol = 4;

QString* chargeField(int index, const char* prefix, int row) {
    if (index < 0 || index >= int(g_udtMiscCharge.size()) || row < 1 || row > 5) return nullptr;
    bvMiscChargeInformation& c = g_udtMiscCharge.at(size_t(index));
    const bool cls = QLatin1String(prefix) == QLatin1String("TaxClass");
    QString* classes[] = {&c.TaxClass1, &c.TaxClass2, &c.TaxClass3, &c.TaxClass4, &c.TaxClass5};
    QString* flags[] = {&c.TaxIncl1, &c.TaxIncl2, &c.TaxIncl3, &c.TaxIncl4, &c.TaxIncl5};
    return cls ? classes[row - 1] : flags[row - 1];
}

} // namespace

void frmDetails::setupTaxEditor() {
    // A cell that takes no entry is marked while current.
    ui::GridColumn locked;
    locked.locked = true;
    locked.markCurrent = true;
    ui::GridColumn cls;
    cls.editType = TeskEditbox::Uppercase;
    cls.finder = true;
    cls.alignRight = true;
    cls.toolTip = QStringLiteral("Tax Class Finder");
    ui::GridColumn included;
    m_taxEditor = new ui::GridEditor(
        *msfgTax, {locked, locked, cls, locked, included, locked, locked}, editbox::gridEditor());
    lmeFloat = m_taxEditor->editor();
    m_taxEditor->setColumnArrows(true);
    // Up and Down do nothing in the class box.
    m_taxEditor->setRowArrows(false);
    // Left for another control, the grid goes to its title row, no cell marked.
    m_taxEditor->setTitleRowOnLeave(true);
    // Tab and Enter stop on every column of the authority rows, as in the quote window's grid.
    m_taxEditor->setTabRule(m_taxEditor->everyColumnRule([] { return int(g_intTaxCount); }));
    lmeFloat->setObjectName(QStringLiteral("lmeFloat"));
    m_taxEditor->setCellRule([this](int row, int col, ui::GridColumn& column) {
        // A quote neither open nor revised is read-only here too; rows past the group hold
        // nothing.
        if (!taxesEditable() || row < 1 || row > g_intTaxCount || !msfgTax->isEnabled()) {
            column.locked = true;
            column.markCurrent = false;
        } else if (col == kIncludedCol && modGeneral::Return_TaxAuthIncl(
                                              g_udtTaxInfo[row].Authority) != QLatin1String("1")) {
            column.locked = true;
            column.markCurrent = true;
        }
    });
    m_taxEditor->setValidator([this](int row, int col, QString& text) {
        if (col == kIncludedCol) {
            text = msfgTax->TextMatrix(row, col); // typing does not change the flag
            return true;
        }
        if (col != kClassCol) return true;
        const QString previous = msfgTax->TextMatrix(row, col);
        const QString authority = g_udtTaxInfo[row].Authority;
        if (!modGeneral::Check_TaxClass(authority, 1, 2, text.trimmed())) {
            lmeFloat->setText(previous);
            return false;
        }
        setTaxClass(row, text.trimmed());
        msfgTax->setTextMatrix(row, 3,
                               modGeneral::Return_TaxClassDesc(authority, 1, 2, text.trimmed()));
        return true;
    });
    connect(m_taxEditor, &ui::GridEditor::FinderClicked, this,
            [this](int row, int) { picFloat_Click(row); });
    connect(m_taxEditor, &ui::GridEditor::LeaveGrid, this, [this](bool backward) {
        if (!backward) {
            QPushButton* to = gkbSave->isEnabled()     ? gkbSave
                              : gkbDelete->isEnabled() ? gkbDelete
                                                       : gkbClose;
            to->setFocus();
        } else if (g_intDetailsMode == 1) {
            lmeMCAmount->setFocus();
        } else if (gkbItemCom->isEnabled()) {
            gkbItemCom->setFocus();
        } else {
            chkItemCom->setFocus();
        }
    });
    lmeFloat->installEventFilter(this);
}

// The class of an authority on the line or charge on show, and its figures again.
void frmDetails::setTaxClass(int row, const QString& taxClass) {
    if (g_intDetailsMode == 1) {
        if (QString* field = chargeField(m_intLine - 1, "TaxClass", row)) *field = taxClass;
        Calculate_MiscChargeTotal(m_intLine - 1);
    } else {
        g_rsDetails.setValue(numbered("deTaxClass", row), taxClass);
        Calculate_DetailTotal();
    }
    markChanged();
}

void frmDetails::picFloat_Click(int row) {
    if (row < 1 || row > g_intTaxCount) return;
    ui::HourglassGuard hourglass;
    const QString authority = g_udtTaxInfo[row].Authority;
    QString description;
    const QString cls = chooseCode(QStringLiteral("TaxClass"), [&](BV_APF& f) {
        f.FindAP_TaxClass(currentSession(), QStringLiteral("Corvanel\\Bravanto"), g_bolWinXP,
                          authority, 1, 2);
        description = f.Result2().trimmed();
    });
    if (cls.isEmpty()) return;
    if (description.isEmpty()) description = modGeneral::Return_TaxClassDesc(authority, 1, 2, cls);
    lmeFloat->setText(cls);
    msfgTax->setTextMatrix(row, kClassCol, cls);
    msfgTax->setTextMatrix(row, 3, description);
    setTaxClass(row, cls);
}

// Switches the included flag of the current row, where the cell can be edited.
void frmDetails::lmeFloat_DblClick() {
    const int row = msfgTax->Row();
    if (msfgTax->Col() != kIncludedCol || !m_taxEditor->isEditable(row, kIncludedCol)) return;
    QString flag;
    if (g_intDetailsMode == 1) {
        QString* field = chargeField(m_intLine - 1, "TaxIncl", row);
        if (!field) return;
        *field = field->trimmed() == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
        flag = *field;
        Calculate_MiscChargeTotal(m_intLine - 1);
    } else {
        const QString column = numbered("deTaxIncl", row);
        flag = lineText(column).trimmed() == QLatin1String("0") ? QStringLiteral("1")
                                                                : QStringLiteral("0");
        g_rsDetails.setValue(column, flag);
        Calculate_DetailTotal();
    }
    const QString shown = flag == QLatin1String("1") ? QStringLiteral("Yes") : QStringLiteral("No");
    msfgTax->setTextMatrix(row, kIncludedCol, shown);
    lmeFloat->setText(shown);
    markChanged();
}
