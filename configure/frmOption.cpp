#include "frmOption.h"

#include "common/QuoteDb.h"
#include "modGeneral.h"

#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace configure {

namespace {

using adodb::DataType;

// Each list: its table, the texts it edits (with their columns' widths) and its active column.
// An entry is written only where it still holds what was read of the columns written.
struct OptionList {
    const char* caption;
    TableDef table;
    QStringList titles; // of the text columns
    QList<int> widths;  // each title padded with blanks to so many characters
};

const OptionList& optionList(WhichOption which) {
    static const OptionList lists[] = {
        {": Quote Status'",
         {"QuoteStatus",
          "QuoteStatusID",
          {{"qsName", DataType::Text, 30},
           {"qsCode", DataType::Text, 10},
           {"qsDescription", DataType::Text, 100},
           {"qsActive", DataType::SmallInt, 0}},
          true},
         {"Name", "Code", "Description"},
         {31, 12, 87}},
        {": Rejected Quote Reasons",
         {"Reason",
          "ReasonID",
          {{"reCode", DataType::Text, 10},
           {"reDescription", DataType::Text, 100},
           {"reActive", DataType::SmallInt, 0}},
          true},
         {"Code", "Description"},
         {21, 115}},
        {": Quote Types",
         {"QuoteType",
          "QuoteTypeID",
          {{"qtName", DataType::Text, 30},
           {"qtCode", DataType::Text, 10},
           {"qtDescription", DataType::Text, 100},
           {"qtActive", DataType::SmallInt, 0}},
          true},
         {"Name", "Code", "Description"},
         {31, 12, 87}},
        {": Quote Confidences",
         {"QuoteConfidence",
          "QuoteConfidID",
          {{"qcName", DataType::Text, 30},
           {"qcCode", DataType::Text, 10},
           {"qcDescription", DataType::Text, 100},
           {"qcActive", DataType::SmallInt, 0}},
          true},
         {"Name", "Code", "Description"},
         {31, 12, 87}},
    };
    return lists[which];
}

bool isList(WhichOption which) {
    return which >= eQuoteStatus && which <= eQuoteConfid;
}

} // namespace

frmOption::frmOption(Context context, WhichOption which, QWidget* parent)
    : ui::ClosingDialog(parent), m_context(std::move(context)), m_enmWhichOption(which) {
    setObjectName(QStringLiteral("frmOption"));
    common::setWindowReporter(*this, reporter(m_context));
    setWindowTitle(QStringLiteral("Options"));
    auto* outer = new QVBoxLayout(this);
    flgOptions = new ui::FlexGrid(this);
    flgOptions->setObjectName(QStringLiteral("flgOptions"));
    flgOptions->setMinimumSize(520, 177);
    outer->addWidget(flgOptions);
    auto* buttons = new QHBoxLayout;
    chkShowInactive = new QCheckBox(QStringLiteral("Show Inactive Options"), this);
    gkbAdd = new QPushButton(QStringLiteral("&Add"), this);
    gkbSave = new QPushButton(QStringLiteral("&Save"), this);
    gkbClose = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addWidget(chkShowInactive);
    buttons->addStretch();
    for (QPushButton* b : {gkbAdd, gkbSave, gkbClose})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    ui::setButtonStyle(*this, m_context.winXP);

    if (!isList(m_enmWhichOption)) {
        gkbAdd->setEnabled(false);
        gkbSave->setEnabled(false);
        chkShowInactive->setEnabled(false);
        connect(gkbClose, &QPushButton::clicked, this, &QDialog::close);
        return;
    }
    const OptionList& list = optionList(m_enmWhichOption);
    setWindowTitle(QStringLiteral("Configuration") + QLatin1String(list.caption));
    QList<ui::GridColumn> columns = {{.locked = true, .markCurrent = true}};
    QList<int> columnFields = {-1};
    for (int i = 0; i < list.titles.size(); ++i) {
        columns.append(ui::GridColumn{.maxLength = list.table.fields[i].width});
        columnFields.append(i);
    }
    m_editor = new ui::GridEditor(*flgOptions, columns, editbox::gridEditor());
    m_editor->setColumnArrows(true);
    m_rows = new RowGrid(m_context, *flgOptions, *m_editor, list.table, columnFields,
                         QStringLiteral("frmOption.gkbSave_Click"), this);
    connect(m_rows, &RowGrid::written, this, [this] { m_optionChanged = true; });
    // A committed text marks the list changed until a save clears it: Add's own write of the
    // entry before the new one does not, so the new one is written by Tab out and closing too.
    connect(m_rows, &RowGrid::cellTaken, this, [this] { m_bolRowChanged = true; });
    connect(m_rows, &RowGrid::rowLeft, this, [this](int, bool saved) {
        if (saved) m_bolRowChanged = false;
    });
    connect(flgOptions, &ui::FlexGrid::Click, this, [this] {
        if (flgOptions->Col() == 0) Toggle_Active(flgOptions->Row());
    });
    connect(flgOptions, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == ' ' && flgOptions->Col() == 0) Toggle_Active(flgOptions->Row());
    });
    // Placing a cell's text in the box is no change.
    connect(m_editor, &ui::GridEditor::EditChange, this, [this](bool typed) {
        if (typed) gkbSave->setEnabled(true);
    });
    // Enter moves nowhere. In the edit box Up and Down stay in the cell too, and any key but the
    // moving ones allows a save.
    m_editor->takeKeys(this, [this](int& key, int) {
        const bool inBox = m_editor->editor()->hasFocus();
        if (inBox && key != ui::vbKeyTab && key != ui::vbKeyLeft && key != ui::vbKeyRight)
            gkbSave->setEnabled(true);
        if (key == ui::vbKeyReturn || (inBox && (key == ui::vbKeyUp || key == ui::vbKeyDown)))
            key = 0;
    });
    // Tab stops on the Active column too; past the last cell, and before the first, the entry
    // is saved and the focus leaves the grid.
    m_editor->setTabRule(m_editor->everyColumnRule([this] { return int(m_rows->rows().size()); }));
    connect(m_editor, &ui::GridEditor::LeaveGrid, this, [this](bool backward) {
        // An entry appended and not typed in stays pending, to go with the window.
        if (m_editor->commit() && m_bolRowChanged && m_rows->saveAll()) m_bolRowChanged = false;
        {
            ui::GridEditor::Loading moving(*m_editor);
            m_editor->hideEditor();
            flgOptions->setRow(0);
        }
        QWidget* to = backward ? static_cast<QWidget*>(gkbClose) : chkShowInactive;
        to->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{chkShowInactive, gkbAdd, gkbSave, gkbClose})
        w->installEventFilter(this);
    // Reloading writes nothing first: what was not saved goes with the old list.
    connect(chkShowInactive, &QCheckBox::clicked, this, &frmOption::Load_OptionList);
    connect(gkbAdd, &QPushButton::clicked, this, &frmOption::gkbAdd_Click);
    connect(gkbSave, &QPushButton::clicked, this, &frmOption::gkbSave_Click);
    connect(gkbClose, &QPushButton::clicked, this, &QDialog::close);
    Load_OptionList(false);
    // The window opens on the first entry's Active cell.
    if (!m_rows->rows().isEmpty()) m_editor->editCell(1, 0);
}

int frmOption::activeField() const {
    return optionList(m_enmWhichOption).table.fields.size() - 1;
}

void frmOption::Load_OptionList(bool showAll) {
    const OptionList& list = optionList(m_enmWhichOption);
    QString format = QStringLiteral("^Active  ");
    for (int i = 0; i < list.titles.size(); ++i)
        format += QStringLiteral("|<") + list.titles[i].leftJustified(list.widths[i]);
    flgOptions->setFormatString(format);
    if (m_enmWhichOption == eReason) Verify_DBReasonNull();
    adodb::Recordset rs;
    switch (m_enmWhichOption) {
    case eQuoteStatus:
        rs = modGeneral::Get_QuoteStatus(m_context, showAll);
        break;
    case eReason:
        rs = modGeneral::Get_Reasons(m_context, showAll);
        break;
    case eQuoteType:
        rs = modGeneral::Get_QuoteType(m_context, showAll);
        break;
    default:
        rs = modGeneral::Get_QuoteConfid(m_context, showAll);
        break;
    }
    m_rows->setRows(RowReader::read(list.table, rs));
    for (int r = 1; r <= m_rows->rows().size(); ++r)
        flgOptions->setTextMatrix(
            r, 0, m_rows->rows()[r - 1].values[activeField()].toInt() == 1 ? "X" : "");
    gkbSave->setEnabled(false);
    m_bolRowChanged = false;
}

// A reason's code may be missing and 20 long (it is cut at 10 here all the same). The embedded
// engine's table is created so; the server's is widened once: altering the table takes it from
// every other workstation while it runs, so a column already widened is left alone.
void frmOption::Verify_DBReasonNull() {
    if (m_context.engine != adodb::eDBSQLServer) return;
    reporter(m_context).run(QStringLiteral("frmOption.Verify_DBReasonNull"), [&] {
        const adodb::Recordset column = quotedb::open(
            m_context.database(),
            quotedb::text(QStringLiteral(
                "SELECT domain_name, is_nullable FROM information_schema.columns WHERE "
                "table_schema = current_schema() AND table_name = 'reason' AND "
                "column_name = 'recode'")));
        if (!column.eof() && column.value("domain_name").toString() == QLatin1String("citext20") &&
            column.value("is_nullable").toString() == QLatin1String("YES"))
            return;
        quotedb::execute(m_context.database(), quotedb::text(QStringLiteral(
                                                   "ALTER TABLE Reason ALTER COLUMN reCode TYPE "
                                                   "citext20, ALTER COLUMN reCode DROP NOT NULL")));
    });
}

void frmOption::Toggle_Active(int row) {
    if (row < 1 || row > m_rows->rows().size()) return;
    const bool active = m_rows->rows()[row - 1].values[activeField()].toInt() == 1;
    m_rows->setValue(row, activeField(), active ? 0 : 1);
    flgOptions->setTextMatrix(row, 0, active ? "" : "X");
    gkbSave->setEnabled(true);
    if (!m_rows->saveRow(row)) {
        // Not written: the mark goes back to what is stored, as no change to write later (an
        // entry changed meanwhile elsewhere is told once).
        TableRow& entry = m_rows->row(row);
        entry.values[activeField()] = active ? 1 : 0;
        entry.edited.remove(activeField());
        if (entry.key != 0 && entry.edited.isEmpty()) entry.changed = false;
        flgOptions->setTextMatrix(row, 0, active ? "X" : "");
    }
}

void frmOption::gkbAdd_Click() {
    if (!m_rows->saveAll(QStringLiteral("frmOption.gkbAdd_Click"))) return;
    TableRow entry;
    entry.values = QVariantList(optionList(m_enmWhichOption).table.fields.size());
    // An empty name, not none: the column takes no NULL.
    if (m_enmWhichOption != eReason) entry.values[0] = QStringLiteral("");
    entry.values[activeField()] = 1;
    const int row = m_rows->addRow(entry);
    flgOptions->setTextMatrix(row, 0, "X");
    // The move into the new entry is Add's own, no save: the list keeps its mark.
    const bool changed = m_bolRowChanged;
    m_editor->editCell(row, 0);
    m_bolRowChanged = changed;
}

// Tab and Shift+Tab between the check box and the buttons, in the window's order.
bool frmOption::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return ui::ClosingDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const ui::TabKey tabKey = ui::tabKey(*key);
    const bool backtab = tabKey == ui::TabKey::Backward;
    if (tabKey == ui::TabKey::None) return false;
    if ((watched == gkbClose && !backtab) || (watched == chkShowInactive && backtab)) {
        // The grid, on the first entry's Active cell when there is one.
        if (m_rows->rows().isEmpty() || !m_editor->editCell(1, 0)) flgOptions->setFocus();
        return true;
    }
    QWidget* to = nullptr;
    if (watched == chkShowInactive) to = gkbAdd;
    if (watched == gkbAdd)
        to = backtab ? static_cast<QWidget*>(chkShowInactive)
                     : (gkbSave->isEnabled() ? gkbSave : gkbClose);
    if (watched == gkbSave) to = backtab ? gkbAdd : gkbClose;
    if (watched == gkbClose) to = gkbSave->isEnabled() ? gkbSave : gkbAdd;
    if (!to) return false;
    to->setFocus(backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

// Saved, the list counts as written, whatever was changed in it.
void frmOption::gkbSave_Click() {
    if (!m_rows->saveAll()) return;
    m_optionChanged = true;
    m_bolRowChanged = false;
}

// However the window closes, what was typed is written without a question; an entry added and
// never touched goes with the window, unless a text committed since the last save marks the
// list changed.
bool frmOption::queryUnload(int) {
    if (!m_rows) return true;
    m_editor->commit();
    for (int r = 1; r <= m_rows->rows().size() && !m_bolRowChanged; ++r) {
        TableRow& entry = m_rows->row(r);
        if (entry.key == 0 && entry.edited.isEmpty()) entry.changed = false;
    }
    m_rows->saveBeforeClosing();
    return true;
}

} // namespace configure
