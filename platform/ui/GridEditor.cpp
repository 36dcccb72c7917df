#include "GridEditor.h"

#include "Colors.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "LeaveGuard.h"

#include "platform/runtime/Dates.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <utility>

namespace ui {

namespace {

// A click on the button must not give the grid under it the focus: the button passes its click
// focus on to the editor, which keeps it, so no check runs.
QToolButton* newCellButton(QWidget* parent, QLineEdit* editor) {
    auto* button = new QToolButton(parent);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setFocusProxy(editor);
    button->hide();
    return button;
}

// Ring links are walked at most this far, should a window link a grid to itself oddly.
constexpr int kMaxRing = 64;

} // namespace

CellEditorKind CellEditorKind::lineEdit() {
    return {[](QWidget* parent) { return new QLineEdit(parent); },
            [](QLineEdit& editor, const GridColumn& column) {
                editor.setMaxLength(column.maxLength > 0 ? column.maxLength : 32767);
                editor.setAlignment((column.alignRight ? Qt::AlignRight : Qt::AlignLeft) |
                                    Qt::AlignVCenter);
            },
            {}};
}

GridEditor::GridEditor(FlexGrid& grid, QList<GridColumn> columns, CellEditorKind kind)
    : QObject(&grid), m_grid(grid), m_columns(std::move(columns)), m_kind(std::move(kind)) {
    Q_ASSERT(m_kind.create);
    QWidget* area = grid.cellArea();
    m_editor = m_kind.create(area);
    Q_ASSERT(m_editor);
    if (m_editor->parentWidget() != area) m_editor->setParent(area);
    m_editor->setFrame(false);
    m_editor->hide();
    m_editor->installEventFilter(this);
    area->installEventFilter(this);
    // After the editor's own checks (an edit box adds its completion when it is made).
    LeaveGuard::addValidator(m_editor, this, [this] { return checkEdit(); });

    m_finder = newCellButton(area, m_editor);
    m_finder->setText(QStringLiteral("..."));
    m_calendarButton = newCellButton(area, m_editor);
    m_calendarButton->setArrowType(Qt::DownArrow);

    connect(m_editor, &QLineEdit::textChanged, this, [this] {
        if (m_writing || m_loading) return;
        const bool typed = !(m_kind.completing && m_kind.completing(*m_editor));
        if (typed) m_edited = true;
        emit EditChange(typed);
    });
    connect(m_finder, &QToolButton::clicked, this, [this] { openCellTool(); });
    connect(m_calendarButton, &QToolButton::clicked, this, [this] { openCalendar(); });

    connect(&grid, &FlexGrid::ValidateCell, this, &GridEditor::validateCell);
    connect(&grid, &FlexGrid::EnterCell, this, [this] {
        unmark();
        if (!m_loading) enterCurrent();
    });
    connect(&grid, &FlexGrid::CellsMoved, this, &GridEditor::placeEditor);
    connect(&grid, &FlexGrid::KeyDown, this, &GridEditor::gridKey);
    connect(&grid, &FlexGrid::Click, this, [this] {
        // A click on the current cell after the editor was put away takes it up again.
        if (m_loading || m_grid.MouseRow() != m_grid.Row() || m_grid.MouseCol() != m_grid.Col())
            return;
        if (!m_editing && isEditable(m_grid.Row(), m_grid.Col())) enterCurrent();
    });
}

GridEditor::~GridEditor() = default;

void GridEditor::keepEditingFor(QWidget* control) {
    if (!control) return;
    m_keptFor.append(control);
    LeaveGuard::setPassesTo(m_editor, control);
}

void GridEditor::setTitleRowOnLeave(bool on) {
    m_titleRowOnLeave = on;
    QWidget* focusTaker = m_grid.focusProxy() ? m_grid.focusProxy() : &m_grid;
    if (on) focusTaker->installEventFilter(this);
}

void GridEditor::setColumns(QList<GridColumn> columns) {
    m_columns = std::move(columns);
}

GridColumn GridEditor::cellSettings(int row, int col) const {
    GridColumn column;
    if (col >= 0 && col < m_columns.size())
        column = m_columns[col];
    else
        column.locked = true;
    if (m_cellRule) m_cellRule(row, col, column);
    return column;
}

bool GridEditor::isEditable(int row, int col) const {
    if (row < m_grid.FixedRows() || row >= m_grid.Rows()) return false;
    if (col < m_grid.FixedCols() || col >= m_grid.Cols()) return false;
    if (m_grid.ColWidth(col) == 0) return false;
    return !cellSettings(row, col).locked;
}

// ---- entering and leaving a cell ----

void GridEditor::enterCurrent() {
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    if (!isEditable(row, col)) {
        stopEditing();
        // A locked cell keeps the focus in the grid; a fixed one (row 0) takes none, nor does a
        // fixed column's unless its column is marked while current.
        if (row < m_grid.FixedRows() || row >= m_grid.Rows()) return;
        if (col < m_grid.FixedCols() && !cellSettings(row, col).markCurrent) return;
        m_grid.setFocus(Qt::OtherFocusReason);
        if (cellSettings(row, col).markCurrent) {
            m_grid.setCellBackColorAt(row, col, highlightColour());
            m_marked = GridCell{row, col};
        }
        return;
    }
    m_settings = cellSettings(row, col);
    m_row = row;
    m_col = col;
    if (m_kind.configure) m_kind.configure(*m_editor, m_settings);
    m_entered = m_grid.TextMatrix(row, col);
    m_held = m_entered;
    const bool filled = m_editor->text() != m_entered;
    writeEditor(m_entered);
    m_edited = false;
    if (m_kind.entered) m_kind.entered(*m_editor);
    m_finder->setToolTip(m_settings.toolTip);
    m_calendarButton->setToolTip(m_settings.toolTip);
    m_editing = true;
    ++m_enterCount;
    placeEditor();
    m_editor->show();
    m_editor->raise();
    m_finder->setVisible(m_settings.finder);
    m_calendarButton->setVisible(!m_settings.finder && m_settings.date);
    m_finder->raise();
    m_calendarButton->raise();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
    // Filling the editor is a change of its text, as any other.
    if (filled) emit EditChange(false);
}

void GridEditor::unmark() {
    if (!m_marked) return;
    if (m_marked->row < m_grid.Rows() && m_marked->col < m_grid.Cols())
        m_grid.setCellBackColorAt(m_marked->row, m_marked->col, QColor());
    m_marked.reset();
}

void GridEditor::stopEditing() {
    m_editing = false;
    if (m_calendar) m_calendar->hide();
    // The grid keeps the focus rather than handing it on along the window.
    if (m_editor->hasFocus()) m_grid.setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    m_finder->hide();
    m_calendarButton->hide();
}

void GridEditor::hideEditor() {
    stopEditing();
}

void GridEditor::placeEditor() {
    if (!m_editing) return;
    if (m_row >= m_grid.Rows() || m_col >= m_grid.Cols()) {
        stopEditing(); // the rows went from under the editor
        return;
    }
    QWidget* area = m_grid.cellArea();
    QRect cell = m_grid.cellRect(m_row, m_col);
    cell.moveTopLeft(area->mapFrom(&m_grid, cell.topLeft()));
    QToolButton* button = m_settings.finder ? m_finder
                          : m_settings.date ? m_calendarButton
                                            : nullptr;
    const int side = button ? cell.height() : 0;
    m_editor->setGeometry(cell.x(), cell.y(), std::max(cell.width() - side, 0), cell.height());
    if (button) button->setGeometry(cell.x() + cell.width() - side, cell.y(), side, side);
}

void GridEditor::writeEditor(const QString& text) {
    m_writing = true;
    if (m_editor->text() != text) m_editor->setText(text);
    m_writing = false;
}

// ---- validation ----

// The editor's LeaveGuard check, after the editor's own.
bool GridEditor::checkEdit() {
    if (!m_editing || m_loading) return true;
    QString text = m_editor->text();
    // A text typed again as the cell held it is an entry too.
    if (!m_validateUntouched && !m_edited && text == m_entered) return true;
    m_refusedText.reset();
    if (m_validator && !m_validator(m_row, m_col, text)) {
        if (m_refusedText)
            showText(*std::exchange(m_refusedText, std::nullopt));
        else if (m_editor->text() == m_entered)
            m_edited = false; // the cell's own text put back: left again, it is not checked
        return false;
    }
    if (m_row < m_grid.Rows() && m_col < m_grid.Cols()) m_grid.setTextMatrix(m_row, m_col, text);
    m_entered = text;
    m_held = text;
    writeEditor(text);
    m_edited = false;
    return true;
}

void GridEditor::showEntered(const QString& text) {
    if (!m_editing) return;
    m_held = text;
    showText(text);
}

void GridEditor::showText(const QString& text) {
    if (m_row < m_grid.Rows() && m_col < m_grid.Cols()) m_grid.setTextMatrix(m_row, m_col, text);
    m_entered = text;
    writeEditor(text);
    m_edited = false;
    if (m_kind.entered) m_kind.entered(*m_editor);
    m_editor->selectAll();
}

void GridEditor::validateCell(bool& cancel) {
    if (cancel || m_loading || !m_editing) return;
    if (LeaveGuard::validate(m_editor)) return;
    cancel = true;
    if (m_editor->isVisible()) m_editor->setFocus(Qt::OtherFocusReason);
}

bool GridEditor::commit() {
    return !m_editing || LeaveGuard::validate(m_editor);
}

bool GridEditor::commitOrDrop() {
    if (!m_editing || LeaveGuard::validate(m_editor)) return true;
    if (m_editing) showText(m_held);
    return false;
}

// ---- moving ----

bool GridEditor::editCell(int row, int col) {
    moveTo({row, col});
    return m_editing && m_row == row && m_col == col && m_grid.Row() == row && m_grid.Col() == col;
}

bool GridEditor::editFirstCell() {
    const std::optional<GridCell> cell = nextTabStop(-1, -1, false);
    return cell && editCell(cell->row, cell->col);
}

bool GridEditor::editLastCell() {
    const std::optional<GridCell> cell = nextTabStop(m_grid.Rows(), m_grid.Cols(), true);
    return cell && editCell(cell->row, cell->col);
}

void GridEditor::moveTo(const GridCell& cell) {
    if (cell.row == m_grid.Row() && cell.col == m_grid.Col()) {
        if (!m_editing)
            enterCurrent();
        else if (!m_editor->hasFocus()) // back from a control that kept the edit pending
            m_editor->setFocus(Qt::OtherFocusReason);
    } else {
        m_grid.setCurrentCell(cell.row, cell.col);
    }
    if (m_grid.Row() == cell.row && m_grid.Col() == cell.col)
        m_grid.scrollToCell(cell.row, cell.col);
}

// The cells in reading order: from (row, col) to the next one that can be edited. A row before
// the scrollable ones comes before the first cell, one after them after the last; a fixed
// column comes just before its row's first cell.
std::optional<GridCell> GridEditor::nextTabStop(int row, int col, bool backward) const {
    const int firstRow = m_grid.FixedRows();
    const int firstCol = m_grid.FixedCols();
    const qint64 cols = m_grid.Cols() - firstCol;
    const qint64 cells = qint64(m_grid.Rows() - firstRow) * cols;
    if (cols <= 0 || cells <= 0) return std::nullopt;
    qint64 at;
    if (row < firstRow)
        at = -1;
    else if (row >= m_grid.Rows())
        at = cells;
    else
        at = (row - firstRow) * cols +
             std::clamp<qint64>(col - firstCol, backward ? 0 : -1, backward ? cols : cols - 1);
    for (at += backward ? -1 : 1; at >= 0 && at < cells; at += backward ? -1 : 1) {
        const int r = firstRow + int(at / cols);
        const int c = firstCol + int(at % cols);
        if (isEditable(r, c)) return GridCell{r, c};
    }
    return std::nullopt;
}

GridEditor::TabRule GridEditor::everyColumnRule(std::function<int()> lastRow) const {
    return [&grid = m_grid, lastRow = std::move(lastRow)](
               int row, int col, bool backward) -> std::optional<GridCell> {
        const int last = grid.Cols() - 1;
        if (backward ? col > 0 : col < last) return GridCell{row, col + (backward ? -1 : 1)};
        if (backward ? row <= 1 : row >= lastRow()) return std::nullopt;
        return GridCell{row + (backward ? -1 : 1), backward ? last : 0};
    };
}

void GridEditor::tabMove(bool backward) {
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    const std::optional<GridCell> next =
        m_tabRule ? m_tabRule(row, col, backward) : nextTabStop(row, col, backward);
    if (next)
        moveTo(*next);
    else
        leaveGrid(backward);
}

void GridEditor::ring(const QList<GridEditor*>& editors) {
    const qsizetype n = editors.size();
    for (qsizetype i = 0; i < n; ++i) {
        Q_ASSERT(editors[i]);
        editors[i]->m_next = editors[(i + 1) % n];
        editors[i]->m_previous = editors[(i + n - 1) % n];
    }
}

void GridEditor::chain(const QList<GridEditor*>& editors) {
    const qsizetype n = editors.size();
    for (qsizetype i = 0; i < n; ++i) {
        Q_ASSERT(editors[i]);
        editors[i]->m_next = i + 1 < n ? editors[i + 1] : nullptr;
        editors[i]->m_previous = i > 0 ? editors[i - 1] : nullptr;
    }
}

void GridEditor::leaveGrid(bool backward) {
    if (!commit()) return;
    GridEditor* other = backward ? m_previous : m_next;
    for (int hops = 0; other && hops < kMaxRing; ++hops) {
        if (backward ? other->editLastCell() : other->editFirstCell()) {
            if (other != this) stopEditing();
            return;
        }
        if (other == this) break; // around the ring without a cell to edit
        other = backward ? other->m_previous : other->m_next;
    }
    const quint64 entered = m_enterCount;
    emit LeaveGrid(backward);
    if (m_enterCount != entered) return; // the window chose a cell itself
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == &m_grid || m_grid.isAncestorOf(focus))) focusPastGrid(backward);
    stopEditing();
}

// The focus went from the grid to another control of the window (the editor's checks accepted
// that). A control the window lays over the cells (a comment box) is such a control; the grid
// itself is not, nor a control named with keepEditingFor.
bool GridEditor::leftForWindow(Qt::FocusReason reason) const {
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == m_editor || focus == m_finder || focus == m_calendarButton) return false;
    const bool overCells = m_grid.cellArea()->isAncestorOf(focus);
    if (!overCells && (focus == &m_grid || m_grid.isAncestorOf(focus))) return false;
    if (focus->window() != m_grid.window()) return false;
    for (const QPointer<QWidget>& kept : m_keptFor)
        if (kept && (kept == focus || kept->isAncestorOf(focus))) return false;
    return true;
}

// The editor is put away, so one grid of the window at a time shows one.
void GridEditor::editorLeft(Qt::FocusReason reason) {
    if (!leftForWindow(reason)) return;
    stopEditing();
    if (m_titleRowOnLeave) toTitleRow();
}

void GridEditor::toTitleRow() {
    stopEditing();
    unmark();
    if (m_grid.Rows() < 1 || m_grid.Row() == 0) return;
    const Loading quiet(*this);
    m_grid.setRow(0);
}

// The control after (or before) the grid in the window's tab order.
void GridEditor::focusPastGrid(bool backward) {
    QWidget* from = m_grid.focusProxy() ? m_grid.focusProxy() : &m_grid;
    for (QWidget* w = from;;) {
        w = backward ? w->previousInFocusChain() : w->nextInFocusChain();
        if (!w || w == from) return;
        if (w == &m_grid || m_grid.isAncestorOf(w) || w->window() != m_grid.window()) continue;
        if (w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (!w->isVisible() || !w->isEnabled()) continue;
        w->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return;
    }
}

// ---- keys ----

bool GridEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::KeyPress)
        return editorKey(static_cast<QKeyEvent*>(event));
    if (watched == m_editor && event->type() == QEvent::FocusOut)
        editorLeft(static_cast<QFocusEvent*>(event)->reason());
    if (m_titleRowOnLeave && watched != m_editor && event->type() == QEvent::FocusOut &&
        (watched == &m_grid ||
         (watched->isWidgetType() && m_grid.isAncestorOf(static_cast<QWidget*>(watched)))) &&
        leftForWindow(static_cast<QFocusEvent*>(event)->reason()))
        toTitleRow();
    if (watched == m_grid.cellArea() && event->type() == QEvent::Resize) placeEditor();
    return QObject::eventFilter(watched, event);
}

bool GridEditor::editorKey(QKeyEvent* event) {
    if (m_loading || !m_editing) return false;
    int key = vbKeyCode(*event);
    if (key == 0) return false;
    const int shift = vbShiftState(event->modifiers());
    emit KeyDown(key, shift);
    if (key == 0) {
        event->accept();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: { // Shift+Tab; with Ctrl as well it goes forward
        const bool backward =
            shift == vbShiftMask || (event->key() == Qt::Key_Backtab && shift == 0);
        if (m_tabCells)
            tabMove(backward);
        else
            focusPastGrid(backward);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        tabMove(shift == vbShiftMask);
        return true;
    case Qt::Key_Up:
        // Off, the key stays in the one-line editor, which does nothing with it; let through,
        // it would reach the grid under it and move the row after all.
        if (!m_rowArrows) return true;
        if (m_row > m_grid.FixedRows()) moveTo({m_row - 1, m_col});
        return true;
    case Qt::Key_Down:
        if (!m_rowArrows) return true;
        if (m_row < m_grid.Rows() - 1) moveTo({m_row + 1, m_col});
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (!m_columnArrows) return false;
        const int col = m_col + (event->key() == Qt::Key_Left ? -1 : 1);
        if (col >= m_grid.FixedCols() && col < m_grid.Cols()) moveTo({m_row, col});
        return true;
    }
    case Qt::Key_F5:
        if (!m_settings.finder && !m_settings.date) return false;
        openCellTool();
        return true;
    default:
        return false;
    }
}

void GridEditor::takeKeys(QObject* receiver,
                          const std::function<void(int& keyCode, int shift)>& handler) {
    connect(this, &GridEditor::KeyDown, receiver, handler);
    // Tab and Enter on the grid reach it above, through gridKey, which then clears them.
    connect(&m_grid, &FlexGrid::KeyDown, receiver, [handler](int& keyCode, int shift) {
        if (keyCode != 0) handler(keyCode, shift);
    });
}

// Tab and Enter on the grid itself (a locked cell is current) move as in the editor.
void GridEditor::gridKey(int& keyCode, int shift) {
    if (m_loading || (keyCode != vbKeyTab && keyCode != vbKeyReturn)) return;
    emit KeyDown(keyCode, shift);
    if (keyCode == 0) return;
    keyCode = 0;
    tabMove(shift == vbShiftMask);
}

// ---- finder and calendar ----

void GridEditor::openCellTool() {
    if (!m_editing) return;
    if (m_settings.finder)
        emit FinderClicked(m_row, m_col);
    else if (m_settings.date)
        openCalendar();
}

// Made when first asked for: a calendar made with each grid would take part, with its dozens
// of parts, in every enabling and disabling of the grid's window.
QCalendarWidget& GridEditor::calendarPopup() {
    if (m_calendar) return *m_calendar;
    m_calendar = new QCalendarWidget(&m_grid);
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setGridVisible(true);
    connect(m_calendar, &QCalendarWidget::clicked, this, &GridEditor::calendarClicked);
    connect(m_calendar, &QCalendarWidget::activated, this, &GridEditor::calendarClicked);
    return *m_calendar;
}

void GridEditor::openCalendar() {
    if (!m_editing) return;
    QCalendarWidget& calendar = calendarPopup();
    const QString text =
        m_settings.calendarText ? m_settings.calendarText() : m_editor->text().trimmed();
    const std::optional<QDateTime> shown =
        m_settings.calendarOnToday ? std::nullopt : runtime::toDateTime(text.trimmed());
    calendar.setSelectedDate(shown ? shown->date() : QDate::currentDate());
    calendar.adjustSize();
    calendar.move(m_editor->mapToGlobal(QPoint(0, m_editor->height())));
    calendar.show();
    calendar.raise();
    calendar.setFocus(Qt::PopupFocusReason);
}

void GridEditor::calendarClicked(const QDate& date) {
    m_calendar->hide(); // only the calendar's own signals come here
    if (!m_editing) return;
    // Written like a typed value: the cell shows it now, the validator sees it on leave.
    const QString text = runtime::shortDate(date);
    m_editor->setText(text);
    m_grid.setTextMatrix(m_row, m_col, text.trimmed());
    emit DatePicked(m_row, m_col, date);
    m_editor->setFocus(Qt::OtherFocusReason);
}

} // namespace ui
