// The grid's keyboard, mouse and focus: what the table receives is raised as the grid's events,
// and the keys and clicks that move the current cell move it.
#include "FlexGrid.h"

#include "FlexGrid_table.h"
#include "Keys.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

namespace {

// Turns the key, mouse and focus events of the table and its headers into the grid's signals, then
// acts on them. A key passes through KeyDown, then KeyPress, then moveKey(), and a handler can
// stop it by setting the value to 0; Tab gets its KeyDown earlier, from the table's event(). Mouse
// handling calls trackMouse() before it raises a signal, so m_mouseRow and m_mouseCol already hold
// the grid address under the pointer. Positions are hit-tested in the source widget's coordinates
// but reported in the grid's.
bool isTab(const QKeyEvent& event) {
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
}

} // namespace

// ---- the table ----

bool FlexGrid::Table::event(QEvent* e) {
    // Tab moves the focus before keyPressEvent; the KeyDown handler sees it first and may keep it.
    if (e->type() == QEvent::KeyPress && m_grid->tabKey(static_cast<QKeyEvent*>(e))) return true;
    return QTableView::event(e);
}

void FlexGrid::Table::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    viewport()->update();
    // Raised last, once the table has dealt with the focus change itself.
    emit m_grid->GotFocus();
}

void FlexGrid::Table::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    viewport()->update();
    emit m_grid->LostFocus();
}

// ---- keyboard ----

int FlexGrid::pageRows() const {
    // Counts in default row heights, whatever the rows' own heights are: 200 pixels at 20 each
    // give 10. The inner bound prevents a division by zero, and the outer one makes a page at
    // least one row in a very low viewport.
    const int h = m_table->viewport()->height();
    return std::max(1, h / std::max(1, m_defaultRowHeight));
}

// True only when a KeyDown handler set the key to 0. Otherwise the Tab goes on to the table's
// usual handling, and keyPress() doesn't raise KeyDown for it again.
bool FlexGrid::tabKey(QKeyEvent* e) {
    if (!isTab(*e)) return false;
    int key = vbKeyCode(*e);
    emit KeyDown(key, vbShiftState(e->modifiers()));
    if (key != 0) return false;
    e->accept();
    return true;
}

void FlexGrid::keyPress(QKeyEvent* e) {
    if (!isTab(*e)) { // raised by the table's event()
        int key = vbKeyCode(*e);
        emit KeyDown(key, vbShiftState(e->modifiers()));
        if (key == 0) {
            e->accept();
            return;
        }
        // Zero here means the key gives no character, so KeyPress is not raised but the key may
        // still move the cell.
        int ascii = vbKeyAscii(*e);
        if (ascii != 0) {
            emit KeyPress(ascii);
            if (ascii == 0) {
                e->accept();
                return;
            }
        }
    }
    // The move is read from the event, so a handler that changes the key to another nonzero value
    // doesn't redirect it. An ignored event goes on to the parent widget.
    if (!moveKey(e)) e->ignore();
}

// Arrows, pages, Home and End move the current cell, with Shift the selection's other corner.
// False for a key that goes on to the window (Enter and Escape: its default and cancel buttons).
bool FlexGrid::moveKey(QKeyEvent* e) {
    const int firstRow = m_frame.fixedRows, lastRow = Rows() - 1;
    const int firstCol = m_frame.fixedCols, lastCol = Cols() - 1;
    // A grid with headings only, such as one row that is fixed, has nowhere to move. The clamps
    // below also rely on this, as std::clamp needs its lower bound not above its upper one.
    if (lastRow < firstRow || lastCol < firstCol) return false;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool extend =
        (e->modifiers() & Qt::ShiftModifier) && m_selectionMode == flexSelectionFree;
    // Extending starts from the selection's moving corner and leaves m_row and m_col as its
    // anchor.
    int r = extend ? m_rowSel : m_row;
    int c = extend ? m_colSel : m_col;
    switch (e->key()) {
    case Qt::Key_Up:
        --r;
        break;
    case Qt::Key_Down:
        ++r;
        break;
    case Qt::Key_Left:
        --c;
        break;
    case Qt::Key_Right:
        ++c;
        break;
    case Qt::Key_PageUp:
        r -= pageRows();
        break;
    case Qt::Key_PageDown:
        r += pageRows();
        break;
    case Qt::Key_Home:
        c = firstCol;
        if (ctrl) r = firstRow;
        break;
    case Qt::Key_End:
        c = lastCol;
        if (ctrl) r = lastRow;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        // Keys not listed are taken here even though they move nothing, so they don't reach the
        // window.
        e->accept();
        return true;
    }
    // Steps past an edge stop at it: with one fixed row and 10 rows, a page of 10 down from row 8
    // gives 18 and ends at 9, and Up from row 1 stays at 1 instead of entering the heading.
    r = std::clamp(r, firstRow, lastRow);
    c = std::clamp(c, firstCol, lastCol);
    e->accept();
    if (extend) {
        // The corner is stored and scrolled into view before SelChange, so handlers read the new
        // selection.
        m_rowSel = r;
        m_colSel = c;
        ensureVisible(r, c);
        m_table->viewport()->update();
        emit SelChange();
        return true;
    }
    moveCurrent(r, c, true);
    return true;
}

void FlexGrid::keyRelease(QKeyEvent* e) {
    // Nothing is read back after KeyUp, so a handler can't hold a release back as it can a press.
    int key = vbKeyCode(*e);
    emit KeyUp(key, vbShiftState(e->modifiers()));
    e->accept();
}

// ---- mouse ----

QPoint FlexGrid::gridPos(QObject* source, const QPoint& pos) const {
    // mapTo() needs the grid to be an ancestor of the source widget; a source that is no widget
    // leaves the position as it was.
    auto* w = qobject_cast<QWidget*>(source);
    return w ? w->mapTo(this, pos) : pos;
}

void FlexGrid::trackMouse(QObject* source, const QPoint& pos) {
    // Reset first, so that a pointer beyond the last row or column leaves -1 for that part.
    m_mouseRow = -1;
    m_mouseCol = -1;
    if (source == m_table->viewport()) {
        const int r = m_table->rowAt(pos.y());
        const int c = m_table->columnAt(pos.x());
        // The test comes before the offset: with one fixed row, -1 for no row would otherwise turn
        // into 0, the heading's address. Model row 3 becomes grid row 4.
        if (r >= 0) m_mouseRow = r + m_frame.fixedRows;
        if (c >= 0) m_mouseCol = c + m_frame.fixedCols;
    } else if (source == m_table->horizontalHeader()->viewport()) {
        const int c = m_table->horizontalHeader()->logicalIndexAt(pos.x());
        m_mouseRow = 0;
        if (c >= 0) m_mouseCol = c + m_frame.fixedCols;
    } else if (source == m_table->verticalHeader()->viewport()) {
        const int r = m_table->verticalHeader()->logicalIndexAt(pos.y());
        m_mouseCol = 0;
        if (r >= 0) m_mouseRow = r + m_frame.fixedRows;
    }
}

// The headers' mouse events, raised as the grid's.
bool FlexGrid::eventFilter(QObject* watched, QEvent* e) {
    if (watched != m_table->horizontalHeader()->viewport() &&
        watched != m_table->verticalHeader()->viewport())
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint local = me->position().toPoint();
        trackMouse(watched, local);
        const QPoint p = gridPos(watched, local);
        const int shift = vbShiftState(me->modifiers());
        if (e->type() == QEvent::MouseButtonPress) {
            // A header press gives the table the focus only if its policy accepts clicks.
            if (m_table->focusPolicy() & Qt::ClickFocus) m_table->setFocus(Qt::MouseFocusReason);
            emit MouseDown(vbMouseButton(me->button()), shift, p.x(), p.y());
        } else if (e->type() == QEvent::MouseButtonRelease) {
            emit MouseUp(vbMouseButton(me->button()), shift, p.x(), p.y());
            if (me->button() == Qt::LeftButton) emit Click();
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            emit DblClick();
        } else {
            emit MouseMove(vbMouseButtons(me->buttons()), shift, p.x(), p.y());
        }
        break;
    }
    default:
        break;
    }
    // Never consumed, so the headers still do their own work with the event, such as resizing a
    // section.
    return false;
}

void FlexGrid::mousePress(QMouseEvent* e) {
    const QPoint local = e->position().toPoint();
    trackMouse(m_table->viewport(), local);
    const QPoint p = gridPos(m_table->viewport(), local);
    m_pressedInside = true;
    // Raised before the current cell moves, so a handler still finds the old one in place while
    // m_mouseRow and m_mouseCol name the cell pressed.
    emit MouseDown(vbMouseButton(e->button()), vbShiftState(e->modifiers()), p.x(), p.y());
    if (e->button() != Qt::LeftButton || m_mouseRow < 0 || m_mouseCol < 0)
        return; // other buttons (the popup menus) leave the current cell where it is
    // The current cell stays as the anchor and only the opposite corner goes to the pressed cell.
    if ((e->modifiers() & Qt::ShiftModifier) && m_selectionMode == flexSelectionFree) {
        m_rowSel = m_mouseRow;
        m_colSel = m_mouseCol;
        m_table->viewport()->update();
        emit SelChange();
        return;
    }
    moveCurrent(m_mouseRow, m_mouseCol, true);
}

void FlexGrid::mouseRelease(QMouseEvent* e) {
    const QPoint local = e->position().toPoint();
    trackMouse(m_table->viewport(), local);
    const QPoint p = gridPos(m_table->viewport(), local);
    emit MouseUp(vbMouseButton(e->button()), vbShiftState(e->modifiers()), p.x(), p.y());
    // A press dragged out of the viewport ends in MouseUp without Click.
    if (e->button() == Qt::LeftButton && m_pressedInside &&
        m_table->viewport()->rect().contains(local))
        emit Click();
    // Cleared for the release that ends a double click: mouseDoubleClick() doesn't set it again,
    // so that release raises MouseUp but no second Click.
    m_pressedInside = false;
}

void FlexGrid::mouseDoubleClick(QMouseEvent* e) {
    trackMouse(m_table->viewport(), e->position().toPoint());
    if (e->button() == Qt::LeftButton) emit DblClick();
}

void FlexGrid::mouseMove(QMouseEvent* e) {
    const QPoint local = e->position().toPoint();
    trackMouse(m_table->viewport(), local);
    const QPoint p = gridPos(m_table->viewport(), local);
    // Reports the buttons held down, since a move event has no single button that caused it.
    emit MouseMove(vbMouseButtons(e->buttons()), vbShiftState(e->modifiers()), p.x(), p.y());
}

} // namespace ui
