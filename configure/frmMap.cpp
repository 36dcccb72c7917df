/*
 * Edits one customer's list of item mappings in a grid and writes each mapping back row by row.
 * Choose_Customer accepts a customer, sets APMapper, and Get_MapInfo then reads that customer's
 * rows into m_rows, which holds the stored values while msfgMap shows them. Typed text passes from
 * the edit box through the validator into m_rows on a commit, so the code commits before it saves
 * or tests a row. Two levels of change are kept: a flag on each row, and m_bolMapChanged for the
 * window, which the EnterCell handler hands on to the row entered next.
 */
#include "frmMap.h"

#include "Finders.h"
#include "common/QuoteDb.h"
#include "frmInfo.h"
#include "modGeneral.h"

#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace configure {

namespace {

using adodb::DataType;

// The order of these fields is the order of TableRow::values, so MapField below has to follow it.
const TableDef kCustItemMap = {"CustItemMap",
                               "MapID",
                               {{"AccpacID", DataType::Text, 20},
                                {"APItem", DataType::Text, 30},
                                {"CustItem", DataType::Text, 30},
                                {"Description", DataType::Text, 60}}};
// Indexes into TableRow::values. They are not grid columns: fAPItem is 1 here but is shown in
// column 0, because AccpacID is not shown.
enum MapField { fAccpacID = 0, fAPItem, fCustItem, fDescription };

} // namespace

// Builds the widgets, then the editor and row store, then the handlers, and loads the list last,
// since loading needs all of them. Without a customer it stops before the load, leaving the
// customer box and its finder to choose one.
frmMap::frmMap(Context context, QString customer, QWidget* parent)
    : ui::ClosingDialog(parent), APMapper(customer.trimmed()), m_context(std::move(context)) {
    setObjectName(QStringLiteral("frmMap"));
    common::setWindowReporter(*this, reporter(m_context));
    setWindowTitle(QStringLiteral("Configuration - Customer Item Number Mapping"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Customer Number"), this), 0, 0);
    lmeCustomer = new TeskEditbox(this);
    lmeCustomer->setObjectName(QStringLiteral("lmeCustomer"));
    lmeCustomer->setEditType(TeskEditbox::Uppercase);
    top->addWidget(lmeCustomer, 0, 1);
    gkbSearch = new QPushButton(QStringLiteral("..."), this);
    gkbSearch->setToolTip(QStringLiteral("Customer Finder"));
    gkbCustomer = new QPushButton(QStringLiteral("i"), this);
    gkbCustomer->setToolTip(QStringLiteral("View Customer Details"));
    top->addWidget(gkbSearch, 0, 2);
    top->addWidget(gkbCustomer, 0, 3);
    lblCompany = new QLabel(this);
    lblCompany->setFrameShape(QFrame::Panel);
    lblCompany->setFrameShadow(QFrame::Sunken);
    top->addWidget(lblCompany, 1, 1, 1, 3);
    outer->addLayout(top);
    msfgMap = new ui::FlexGrid(this);
    msfgMap->setObjectName(QStringLiteral("msfgMap"));
    msfgMap->setCols(3);
    msfgMap->setRows(1);
    msfgMap->setFixedRows(1);
    msfgMap->setFixedCols(0);
    // Each "<" aligns its column left and "|" parts the columns. The 69 blanks widen the
    // Description column.
    msfgMap->setFormatString(QStringLiteral("<Sage Accpac Item|<Customer Item     |<Description") +
                             QString(69, u' '));
    msfgMap->setMinimumSize(457, 418);
    outer->addWidget(msfgMap);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    gkbAdd = new QPushButton(QStringLiteral("&Add"), this);
    gkbSave = new QPushButton(QStringLiteral("&Save"), this);
    gkbClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* b : {gkbAdd, gkbSave, gkbClose})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    ui::setButtonStyle(*this, m_context.winXP);

    // The cells take a text whole; the write cuts it to its column.
    m_editor = new ui::GridEditor(*msfgMap,
                                  {{.editType = TeskEditbox::Uppercase,
                                    .finder = true,
                                    .toolTip = QStringLiteral("Sage Accpac Item Finder")},
                                   {},
                                   {}},
                                  editbox::gridEditor());
    // Grid columns 0, 1 and 2 show these three fields in this order. The validator below repeats
    // the same assignment by column number, so both change together.
    m_rows = new RowGrid(m_context, *msfgMap, *m_editor, kCustItemMap,
                         {fAPItem, fCustItem, fDescription}, QStringLiteral("frmMap.gkbSave_Click"),
                         this);
    m_rows->setWriteProcedures(QStringLiteral("frmMap.AddNew_MapInfo"),
                               QStringLiteral("frmMap.Update_MapInfo"));
    // An empty text means the row may be written; any other text is the message shown. The
    // description is optional: item and customer item alone make a mapping complete.
    m_rows->setCheck(
        [](const TableRow& row) {
            const bool complete = !RowGrid::shown(row.values[fAPItem]).isEmpty() &&
                                  !RowGrid::shown(row.values[fCustItem]).isEmpty();
            return complete ? QString()
                            : QStringLiteral("This item mapping cannot be saved.\r\nPlease ensure "
                                             "that alll information is present.");
        },
        QStringLiteral("Mapping Incomplete"));
    // The ERP's formatted item number is shown; the number is kept without separators.
    m_rows->setDisplay([this](int field, const QVariant& value) {
        if (field == fAPItem) return modGeneral::Return_FormatItem(m_context, value.toString());
        return RowGrid::shown(value);
    });
    // Runs when a cell is committed and refuses nothing; the item number is not looked up in the
    // ERP here. Text and stored value part ways in column 0: where the hyphen is a separator, "
    // ab-100" leaves "AB-100" as the text and "AB100" as the value kept for the table.
    m_editor->setValidator([this](int row, int col, QString& text) {
        text = text.trimmed();
        if (col == 0) text = text.toUpper();
        const QVariant stored =
            col == 0 ? QVariant(modGeneral::Remove_Separators(m_context, text)) : QVariant(text);
        m_rows->setValue(row, col == 0 ? fAPItem : col == 1 ? fCustItem : fDescription, stored);
        m_bolMapChanged = true;
        gkbSave->setEnabled(true);
        return true;
    });
    connect(m_rows, &RowGrid::written, this, [this] { m_bolMapChanged = false; });
    // The row entered takes the window's unsaved changes over from the one left (saved first,
    // or refused).
    connect(msfgMap, &ui::FlexGrid::EnterCell, this, [this] {
        // Row 0 is the header, so data rows run from 1 to the number of rows. Moves made while the
        // editor is loading are not the user's and are passed over.
        const int row = msfgMap->Row();
        if (m_editor->isLoading() || row < 1 || row > m_rows->rows().size()) return;
        // If row 1 was refused, the window flag is still set, so entering row 2 marks row 2 as
        // changed. m_currentRow then becomes 2, and moving between the cells of row 2 does not
        // mark it again.
        if (row != m_currentRow && m_bolMapChanged) m_rows->row(row).changed = true;
        m_currentRow = row;
    });
    // No key moves between the cells: Tab and Shift+Tab leave the grid as from any box, and
    // Enter, Up and Down do nothing.
    m_editor->setTabRule([](int, int, bool) { return std::optional<ui::GridCell>(); });
    m_editor->takeKeys(this, [](int& key, int) {
        if (key == ui::vbKeyReturn || key == ui::vbKeyUp || key == ui::vbKeyDown) key = 0;
    });
    // The finder fills the item and its description, which leaves only the customer's own number
    // to type, so the editor goes on to column 1. An empty code means nothing was picked and the
    // row stays as it was.
    connect(m_editor, &ui::GridEditor::FinderClicked, this, [this](int row, int) {
        const ErpFinderPick pick = findErp(m_context, {ErpFinderKind::Item, {}, {}});
        if (pick.code.isEmpty()) return;
        m_rows->setValue(row, fAPItem, pick.code);
        m_rows->setValue(row, fDescription, Return_APItemDesc(pick.code));
        m_bolMapChanged = true;
        msfgMap->setTextMatrix(row, 0, pick.description);
        m_editor->hideEditor();
        gkbSave->setEnabled(true);
        m_editor->editCell(row, 1);
    });

    // The first keystroke that changes a cell's value allows a save.
    connect(m_editor->editor(), &QLineEdit::textChanged, this, [this](const QString& text) {
        // textChanged is also emitted when code fills the box, so the text is compared with the
        // cell; only a difference counts as an edit. Blanks at either end do not count.
        const int row = msfgMap->Row(), col = msfgMap->Col();
        if (row >= 1 && text.trimmed() != msfgMap->TextMatrix(row, col).trimmed()) markChanged();
    });
    connect(lmeCustomer, &TeskEditbox::Change, this, [this] { m_valueChanged = true; });
    ui::LeaveGuard::addValidator(lmeCustomer, this, [this] {
        // Unchanged text is let through without a lookup. Otherwise merely passing through the box
        // would reload the list and lose unsaved rows.
        if (!m_valueChanged) return true;
        m_valueChanged = false;
        if (Choose_Customer(lmeCustomer->text())) return true;
        // A refused number gives way to the last one accepted, so the box again agrees with the
        // list shown.
        lmeCustomer->setText(APMapper);
        lmeCustomer->HighlightText();
        return false;
    });
    connect(lmeCustomer, &TeskEditbox::KeyDown, this, [this](int& key, int&) {
        if (key == 116) gkbSearch->click();
        if (key == 13) ui::LeaveGuard::validate(lmeCustomer);
    });
    connect(gkbSearch, &QPushButton::clicked, this, [this] {
        const ErpFinderPick pick = findErp(m_context, {ErpFinderKind::Customer, {}, {}});
        if (pick.code.isEmpty()) return;
        if (Choose_Customer(pick.code)) lmeCustomer->setText(APMapper);
        // Cleared last, after the box has been filled, so that the picked customer is not taken
        // for a typed one and loaded a second time on leaving the box.
        m_valueChanged = false;
    });
    connect(gkbCustomer, &QPushButton::clicked, this, &frmMap::gkbCustomer_Click);
    connect(gkbAdd, &QPushButton::clicked, this, &frmMap::gkbAdd_Click);
    connect(gkbSave, &QPushButton::clicked, this, &frmMap::Save_MapInfo);
    connect(gkbClose, &QPushButton::clicked, this, &QDialog::close);

    gkbSave->setEnabled(false);
    if (APMapper.isEmpty()) {
        enableCustomer(false);
        return;
    }
    lmeCustomer->setText(APMapper);
    m_valueChanged = false;
    lblCompany->setText(modGeneral::Return_AccPacName(m_context, APMapper) + " ");
    enableCustomer(true);
    // For a customer without mappings this shows its message from within the constructor, before
    // the caller can show the window.
    Get_MapInfo();
}

// Marks both the row and the window. The row mark is skipped on the header or with no rows, where
// there is no entry in m_rows to carry it.
void frmMap::markChanged() {
    const int row = msfgMap->Row();
    if (row >= 1 && row <= m_rows->rows().size()) m_rows->row(row).changed = true;
    m_bolMapChanged = true;
    gkbSave->setEnabled(true);
}

// Switches what makes sense only with a customer. The customer box and its finder stay usable, as
// they are the way to get one.
void frmMap::enableCustomer(bool chosen) {
    msfgMap->setEnabled(chosen);
    gkbCustomer->setEnabled(chosen);
    gkbAdd->setEnabled(chosen);
}

bool frmMap::Choose_Customer(const QString& customer) {
    const QString trimmed = customer.trimmed();
    // An empty number is a valid choice meaning no customer. The row is saved before setRows
    // empties the store, because afterwards there would be nothing left to write.
    if (trimmed.isEmpty()) {
        // Leaving the list writes the row being edited, as leaving its row does.
        saveCurrentRow();
        APMapper.clear();
        lblCompany->clear();
        m_rows->setRows({});
        m_bolMapChanged = false;
        m_currentRow = 0;
        enableCustomer(false);
        return true;
    }
    // Tested before anything is changed: on false, APMapper, the company name and the list are
    // still those of the previous customer.
    if (!modGeneral::Check_APCustNumber(m_context, trimmed)) return false;
    // A customer chosen, the same one too, reloads the list: what was not saved goes.
    APMapper = trimmed;
    lblCompany->setText(modGeneral::Return_AccPacName(m_context, APMapper) + " ");
    enableCustomer(true);
    Get_MapInfo();
    return true;
}

// Reads the list for APMapper, which therefore has to be set first. Rows come sorted by the stored
// item number, not by the formatted one on screen.
void frmMap::Get_MapInfo() {
    QList<TableRow> rows;
    reporter(m_context).run(QStringLiteral("frmMap.Get_MapInfo"), [&] {
        adodb::Recordset rs = quotedb::open(
            m_context.database(),
            {QStringLiteral("sprCustItemMapping"),
             QStringLiteral("SELECT * FROM CustItemMap WHERE AccpacID = ? ORDER BY APItem"),
             {{QStringLiteral("APID"), DataType::Text, 20, APMapper}}});
        rows = RowReader::read(kCustItemMap, rs);
    });
    m_rows->setRows(rows);
    m_bolMapChanged = false;
    // Data rows count from 1, so 0 matches none of them and the first row entered counts as a new
    // one.
    m_currentRow = 0;
    if (rows.isEmpty())
        ui::MsgBox(QStringLiteral("There are currently no mapped items\r\nfor the selected "
                                  "customer. Add an\r\nitem to map or select a new customer."),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("No Items Mapped"));
}

// Gives an empty text when the ITEMNO field cannot hold the number or the ERP has no such item.
// The number is tested with canHold before it is put into the view.
QString frmMap::Return_APItemDesc(const QString& item) {
    QString description;
    reporter(m_context).run(QStringLiteral("frmMap.Return_APItemDesc"), [&] {
        auto view = m_context.erpSession().openView(QStringLiteral("IC0310"), QStringLiteral("IC"));
        if (view->canHold(QStringLiteral("ITEMNO"), item.trimmed())) {
            view->put(QStringLiteral("ITEMNO"), item.trimmed());
            if (view->read()) description = view->get(QStringLiteral("DESC")).toString().trimmed();
        }
        view->close();
    });
    return description;
}

void frmMap::saveCurrentRow() {
    // The commit comes first so that text still in the edit box is part of the row when it is
    // written.
    m_editor->commit();
    m_rows->saveRow(msfgMap->Row());
}

// Save writes the row being edited, changed or not (one never typed in is incomplete); a row
// left incomplete earlier waits until it is the one being edited again.
bool frmMap::Save_MapInfo() {
    if (!m_editor->commit()) return false;
    const int row = msfgMap->Row();
    // With no data row current there is nothing to save, which counts as success.
    if (row < 1 || row > m_rows->rows().size()) return true;
    // Forces the row through the check. After Add and then Save at once, the new row is marked
    // unchanged; set to changed here, it is found without item and customer item and is reported
    // as incomplete.
    m_rows->row(row).changed = true;
    return m_rows->saveRow(row);
}

// The row being edited is saved first, and the move into the new one tries again a row that
// was refused: an incomplete one says so each time, and the add goes on.
void frmMap::gkbAdd_Click() {
    if (APMapper.isEmpty()) return;
    saveCurrentRow();
    // The values stand in MapField order. The customer number has no grid column to be typed into,
    // so it is given to the row here.
    TableRow mapping;
    // A description never typed is stored empty, not missing.
    mapping.values = {APMapper, QString(), QString(), QStringLiteral("")};
    const int row = m_rows->addRow(mapping);
    // Nothing is typed yet: leaving the new row says nothing, closing does not ask about it.
    m_rows->row(row).changed = false;
    m_editor->editCell(row, 0);
}

void frmMap::gkbCustomer_Click() {
    auto* card = new frmInfo(m_context, APMapper, this, gkbCustomer);
    // The card frees itself when closed. As a child of this window it can also be found by
    // queryUnload, which closes those still open.
    card->setAttribute(Qt::WA_DeleteOnClose);
    ui::showModeless(*card, this);
}

// Returning false keeps the window open, with its rows untouched by the dropping and saving
// further down.
bool frmMap::queryUnload(int) {
    // Complete mappings are written without a question; the one being edited, incomplete, is
    // dropped only when the user says so. Others left incomplete were told so and go.
    m_editor->commit();
    // Looks at the row only after the commit, so a value just typed can still complete it. The
    // question below has No as its default button, so Enter alone discards nothing.
    if (m_rows->isIncomplete(msfgMap->Row())) {
        if (ui::MsgBox(QStringLiteral("This Item mapping cannot be saved.\r\nAre you sure you "
                                      "want to close the\r\nform and discard this mapping."),
                       ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                       QStringLiteral("Mapping Incomplete")) != ui::vbYes)
            return false;
    }
    // Incomplete rows go before the save, so that only complete ones are left for it to write.
    m_rows->dropIncomplete();
    m_rows->saveBeforeClosing();
    // The customer cards opened from here go with the window.
    for (frmInfo* card : findChildren<frmInfo*>())
        card->close();
    return true;
}

} // namespace configure
