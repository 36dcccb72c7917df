#include "frmRange.h"

#include "Finders.h"
#include "common/QuoteDb.h"
#include "modGeneral.h"

#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Keys.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace configure {

namespace {

using adodb::DataType;

const TableDef kDLocRange = {"DLocRange",
                             "DLRID",
                             {{"RName", DataType::Text, 20},
                              {"RStart", DataType::Text, 20},
                              {"REnd", DataType::Text, 20},
                              {"RPrinter", DataType::Text, 50},
                              {"RType", DataType::SmallInt, 0}},
                             true};
constexpr int kPrinterCol = 3;
constexpr int kTypeField = 4;

} // namespace

frmRange::frmRange(Context context, int rangeType, QWidget* parent)
    : ui::ClosingDialog(parent), RangeType(rangeType), m_context(std::move(context)) {
    setObjectName(QStringLiteral("frmRange"));
    common::setWindowReporter(*this, reporter(m_context));
    setWindowTitle(QStringLiteral("Configuration") +
                   (locations() ? QStringLiteral(" - Location Ranges")
                                : QStringLiteral(" - Picking Sequence Ranges")));
    auto* outer = new QVBoxLayout(this);
    lblInfo = new QLabel(
        locations()
            ? QStringLiteral("Configure your Location Ranges. Enter a Name and select a starting "
                             "and ending location. Ensure that the location ranges do not "
                             "overlap as this will duplicate some order details.")
            : QStringLiteral("Configure your Picking Sequence Ranges. Enter a Location and "
                             "select a starting and ending Picking Seuqence. Ensure that the "
                             "ranges do not overlap as this will duplicate some order details."),
        this);
    lblInfo->setWordWrap(true);
    lblExample = new QLabel(QStringLiteral("For example:"), this);
    lblShow[0] = new QLabel(locations() ? "  Main Warehouse         1                 1"
                                        : "  Range 1                    A                 FZZZZ",
                            this);
    lblShow[1] = new QLabel(locations() ? "  Other Warehouses       2                 4"
                                        : "  Range 2                    G                 ZZZZZ",
                            this);
    for (QLabel* example : lblShow) {
        QFont bold = example->font();
        bold.setBold(true);
        example->setFont(bold);
    }
    for (QWidget* w : {static_cast<QWidget*>(lblInfo), static_cast<QWidget*>(lblExample),
                       static_cast<QWidget*>(lblShow[0]), static_cast<QWidget*>(lblShow[1])})
        outer->addWidget(w);
    flgRange = new ui::FlexGrid(this);
    flgRange->setObjectName(QStringLiteral("flgRange"));
    flgRange->setCols(4);
    flgRange->setRows(1);
    flgRange->setFixedRows(1);
    flgRange->setFixedCols(0);
    flgRange->setMinimumSize(521, 179);
    outer->addWidget(flgRange);
    cboFloat = new QComboBox(flgRange->cellArea());
    cboFloat->setObjectName(QStringLiteral("cboFloat"));
    cboFloat->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    gkbAdd = new QPushButton(QStringLiteral("&Add"), this);
    gkbSave = new QPushButton(QStringLiteral("&Save"), this);
    gkbClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* b : {gkbAdd, gkbSave, gkbClose})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    ui::setButtonStyle(*this, m_context.winXP);

    const ui::GridColumn code{.maxLength = 20,
                              .finder = locations(),
                              .toolTip = QStringLiteral("ACCPAC Location Finder")};
    m_editor = new ui::GridEditor(*flgRange, {{.maxLength = 20}, code, code, {.locked = true}},
                                  editbox::gridEditor());
    m_editor->setColumnArrows(true);
    m_rows = new RowGrid(m_context, *flgRange, *m_editor, kDLocRange, {0, 1, 2, 3},
                         QStringLiteral("frmRange.Save_RangeInfo"), this);
    // A range without a name, a start or an end is not written: its changes go without a word.
    m_rows->setDropWhen(
        [](const TableRow& row) {
            for (int field = 0; field < 3; ++field)
                if (RowGrid::shown(row.values[field]).isEmpty()) return true;
            return false;
        },
        true);
    // Start and end of a location range are ERP locations.
    auto validate = [this](int row, int col, QString& text) {
        if (locations() && (col == 1 || col == 2) &&
            !modGeneral::Check_Location(m_context, text.trimmed()))
            return false;
        text = text.trimmed().left(20);
        m_rows->setValue(row, col, text);
        return true;
    };
    m_editor->setValidator([this, validate](int row, int col, QString& text) {
        // A commit allows a save, also one whose location is refused.
        gkbSave->setEnabled(true);
        return validate(row, col, text);
    });
    connect(m_editor, &ui::GridEditor::FinderClicked, this, &frmRange::findLocation);
    // Tab stops on every column, the printer's too, of the rows there are.
    m_editor->setTabRule(m_editor->everyColumnRule([this] { return int(m_rows->rows().size()); }));
    m_editor->takeKeys(this, [this](int& key, int) {
        if (key == ui::vbKeyF5 && flgRange->Col() <= 2) {
            // The location finder in the name, start and end cells, for both kinds.
            key = 0;
            findLocation();
        } else if (key == ui::vbKeyReturn || key == ui::vbKeyUp || key == ui::vbKeyDown) {
            key = 0; // Enter, Up and Down do nothing in the cells
        } else if (key == ui::vbKeyTab) {
            // After the move, Tab leaves nothing to save by hand.
            QMetaObject::invokeMethod(
                this, [this] { gkbSave->setEnabled(false); }, Qt::QueuedConnection);
        }
    });
    connect(m_editor, &ui::GridEditor::LeaveGrid, this, &frmRange::leaveGrid);
    for (QObject* watched :
         {static_cast<QObject*>(m_editor->editor()), static_cast<QObject*>(cboFloat),
          static_cast<QObject*>(gkbAdd), static_cast<QObject*>(gkbClose)})
        watched->installEventFilter(this);
    connect(flgRange, &ui::FlexGrid::EnterCell, this, &frmRange::placePrinterList);
    connect(flgRange, &ui::FlexGrid::Scroll, this, &frmRange::placePrinterList);
    connect(cboFloat, &QComboBox::activated, this, &frmRange::choosePrinter);
    connect(gkbAdd, &QPushButton::clicked, this, &frmRange::gkbAdd_Click);
    connect(gkbSave, &QPushButton::clicked, this, &frmRange::gkbSave_Click);
    connect(gkbClose, &QPushButton::clicked, this, &QDialog::close);
    connect(m_rows, &RowGrid::written, gkbAdd, [this] { gkbAdd->setEnabled(true); });
    Get_LocationRange(locations() ? 0 : 1);
    Load_Printers();
    // The window opens on the first range's name.
    if (!m_rows->rows().isEmpty()) m_editor->editCell(1, 0);
    gkbSave->setEnabled(false);
    // Any change of the editor's text, typed, picked or laid over a cell, allows a save.
    connect(m_editor->editor(), &QLineEdit::textChanged, gkbSave,
            [this] { gkbSave->setEnabled(true); });
}

void frmRange::Get_LocationRange(int type) {
    const QString first = type == 0 ? QStringLiteral("Location") : QStringLiteral("Name");
    flgRange->setFormatString("<" + first.leftJustified(36) + "|<" +
                              QStringLiteral("Start").leftJustified(21) + "|<" +
                              QStringLiteral("End").leftJustified(21) + "|<" +
                              QStringLiteral("Printer").leftJustified(67));
    QList<TableRow> rows;
    reporter(m_context).run(QStringLiteral("frmRange.Get_LocationRange"), [&] {
        adodb::Recordset rs = quotedb::open(
            m_context.database(),
            quotedb::text(
                QStringLiteral("SELECT * FROM DLocRange WHERE (RType = ?) ORDER BY DLRID"),
                {{QStringLiteral("RType"), DataType::SmallInt, 0, type}}));
        rows = RowReader::read(kDLocRange, rs);
    });
    m_rows->setRows(rows);
}

// The pick goes into the edit box and the cell, checked as typed when the cell is left.
void frmRange::findLocation() {
    const ErpFinderPick pick = findErp(m_context, {ErpFinderKind::Location, {}, {}});
    if (pick.code.isEmpty()) return;
    m_editor->editor()->setText(pick.code);
    flgRange->setTextMatrix(flgRange->Row(), flgRange->Col(), pick.code);
}

// Tab past the last cell or Shift+Tab before the first: the row is written, no cell stays
// current, and the focus goes to Add or Close.
void frmRange::leaveGrid(bool backward) {
    const int row = flgRange->Row();
    if (row >= 1) m_rows->saveRow(row);
    {
        ui::GridEditor::Loading moving(*m_editor);
        m_editor->hideEditor();
        cboFloat->hide();
        flgRange->setRow(0);
    }
    gkbSave->setEnabled(false);
    (backward ? gkbClose : gkbAdd)
        ->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

bool frmRange::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The edit box taking the focus starts a visit with nothing to save by hand; Add and
        // Close put the in-cell controls away.
        if (watched == m_editor->editor()) gkbSave->setEnabled(false);
        if (watched == gkbAdd || watched == gkbClose) cboFloat->hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    const bool backtab = key->key() == Qt::Key_Backtab ||
                         (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (!tab && !backtab) return false;
    // Tab from Close and Shift+Tab from Add go to the first range's name.
    if ((watched == gkbClose && tab) || (watched == gkbAdd && backtab)) {
        if (m_rows->rows().isEmpty()) return false;
        m_editor->editCell(1, 0);
        return true;
    }
    if (watched != cboFloat) return false;
    // The printer list moves on Tab as the cells do.
    const int row = flgRange->Row();
    if (backtab)
        m_editor->editCell(row, kPrinterCol - 1);
    else if (row < int(m_rows->rows().size()))
        m_editor->editCell(row + 1, 0);
    else
        leaveGrid(false);
    gkbSave->setEnabled(false);
    return true;
}

void frmRange::Load_Printers() {
    cboFloat->clear();
    cboFloat->addItems(installedPrinters());
    cboFloat->setCurrentIndex(-1); // no printer chosen yet
}

void frmRange::placePrinterList() {
    const int row = flgRange->Row();
    if (row < 1 || flgRange->Col() != kPrinterCol) {
        cboFloat->hide();
        return;
    }
    const QRect cell = flgRange->cellRect(row, kPrinterCol);
    cboFloat->setGeometry(
        QRect(flgRange->cellArea()->mapFrom(flgRange, cell.topLeft()), cell.size()));
    // The list goes to the range's printer; moving it there counts as a choice. A printer no
    // longer installed selects none and stays the range's.
    const QString printer = RowGrid::shown(m_rows->row(row).values[kPrinterCol]);
    const int index = printer.isEmpty() ? -1 : cboFloat->findText(printer, Qt::MatchExactly);
    if (!printer.isEmpty() && index < 0) {
        cboFloat->setCurrentIndex(-1);
    } else if (index != cboFloat->currentIndex()) {
        cboFloat->setCurrentIndex(index);
        choosePrinter(index);
    }
    cboFloat->show();
    cboFloat->raise();
    cboFloat->setFocus();
}

void frmRange::choosePrinter(int index) {
    const int row = flgRange->Row();
    if (row < 1 || row > m_rows->rows().size()) return;
    m_rows->setValue(row, kPrinterCol, index >= 0 ? cboFloat->itemText(index) : QStringLiteral(""));
    gkbSave->setEnabled(true);
}

bool frmRange::Save_RangeInfo() {
    return m_rows->saveAll();
}

// Saved, the grid stands on its title row with no cell being edited.
void frmRange::gkbSave_Click() {
    if (!Save_RangeInfo()) return;
    ui::GridEditor::Loading moving(*m_editor);
    m_editor->hideEditor();
    cboFloat->hide();
    flgRange->setRow(0);
}

// Add waits, once used, until a range is written complete.
void frmRange::gkbAdd_Click() {
    if (!m_rows->saveAll(QStringLiteral("frmRange.gkbAdd_Click"))) return;
    TableRow range;
    range.values = QVariantList(kDLocRange.fields.size());
    range.values[kTypeField] = locations() ? 0 : 1;
    const int row = m_rows->addRow(range);
    gkbAdd->setEnabled(false);
    m_editor->editCell(row, 0);
}

// However the window closes, what was typed is written without a question.
bool frmRange::queryUnload(int) {
    m_rows->saveBeforeClosing();
    return true;
}

} // namespace configure
