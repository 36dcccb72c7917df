// The grid's cells and how the table sees them: scrollable cells as items, the fixed row and
// column as headings.
#include "FlexGrid_cells.h"

#include <QBrush>
#include <algorithm>

namespace ui {
namespace {

// Stores cells by grid address and answers the table in model addresses, which are the grid's less
// fixedRows and fixedCols. An edit goes through changed(), which passes it straight to tell() or,
// while m_quiet is above zero, widens m_noted until flush() sends it. Methods that alter the
// number of scrollable rows or columns call the model's begin function before m_cells is touched
// and its end function after. What a new cell looks like is decided in blank(), which sizing,
// clearing and comparing share.
QVariant brushOf(const QColor& color) {
    // An empty value leaves the choice of colour to the table, where a brush would count as a
    // colour that was set.
    return color.isValid() ? QVariant(QBrush(color)) : QVariant();
}

QVariant roleOf(const GridCell& cell, int role) {
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell.text.isEmpty() ? QVariant() : QVariant(cell.text);
    case Qt::BackgroundRole:
        return brushOf(cell.back);
    case Qt::ForegroundRole:
        return brushOf(cell.fore);
    case Qt::FontRole:
        return cell.font;
    case Qt::DecorationRole:
        return cell.picture;
    default:
        return {};
    }
}

} // namespace

GridCells::GridCells(const GridFrame& frame, QObject* parent)
    : QAbstractTableModel(parent), m_frame(frame) {}

const GridCell& GridCells::at(int row, int col) const {
    Q_ASSERT(row >= 0 && row < rows() && col >= 0 && col < m_cols);
    return m_cells[row][col];
}

GridCell& GridCells::cell(int row, int col) {
    Q_ASSERT(row >= 0 && row < rows() && col >= 0 && col < m_cols);
    return m_cells[row][col];
}

// A cell of the fixed row or column (not both: their corner is not shown) starts in the fixed
// colours.
GridCell GridCells::blank(int row, int col) const {
    GridCell cell;
    if (m_frame.isHeading(row, col)) {
        cell.back = m_frame.backFixed;
        cell.fore = m_frame.foreFixed;
    }
    return cell;
}

QList<GridCell> GridCells::blankRow(int row) const {
    QList<GridCell> cells(m_cols);
    // Default-made cells already do for a body row without a fixed column, so the loop runs only
    // where a heading may be.
    if (row < m_frame.fixedRows || m_frame.fixedCols > 0)
        for (int c = 0; c < m_cols; ++c)
            cells[c] = blank(row, c);
    return cells;
}

// Only a cell that was no heading under the old frame and is still blank is recoloured; one with
// text, a colour, a font or a picture of its own is left as it is.
void GridCells::blankNewHeadings(const GridFrame& before) {
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < m_cols; ++c)
            if (GridCell& cell = m_cells[r][c];
                m_frame.isHeading(r, c) && !before.isHeading(r, c) && cell.isBlank())
                cell = blank(r, c);
}

// An empty Span starts at INT_MAX and -1, so the first change sets all four edges. Changes at
// (2,3) and (5,1) give rows 2 to 5 and columns 1 to 3, untouched cells between them included.
void GridCells::changed(int row, int col) {
    if (m_quiet > 0) {
        m_noted.top = std::min(m_noted.top, row);
        m_noted.bottom = std::max(m_noted.bottom, row);
        m_noted.left = std::min(m_noted.left, col);
        m_noted.right = std::max(m_noted.right, col);
        return;
    }
    tell({row, row, col, col});
}

void GridCells::flush() {
    // Emptied before the table is told, so that changes noted from then on start a new span.
    Span noted = std::exchange(m_noted, Span{});
    // Rows or columns may have gone while the changes were held.
    noted.bottom = std::min(noted.bottom, rows() - 1);
    // Only the far edges are cut. If rows 8 to 9 were noted and 5 rows remain, bottom becomes 4
    // while top stays 8, and the empty span is dropped.
    noted.right = std::min(noted.right, m_cols - 1);
    if (!noted.isEmpty()) tell(noted);
}

// The body part of the span as items, its part in the fixed row or column as headings.
void GridCells::tell(const Span& span) {
    // With one fixed row and column, rows 0 to 3 and columns 0 to 2 become items (0,0) to (2,1),
    // horizontal sections 0 to 1 and vertical sections 0 to 2. The corner alone meets none of the
    // three conditions.
    const int fr = m_frame.fixedRows, fc = m_frame.fixedCols;
    const int top = std::max(span.top, fr), left = std::max(span.left, fc);
    if (top <= span.bottom && left <= span.right)
        emit dataChanged(index(top - fr, left - fc), index(span.bottom - fr, span.right - fc));
    if (span.top < fr && left <= span.right)
        emit headerDataChanged(Qt::Horizontal, left - fc, span.right - fc);
    if (span.left < fc && top <= span.bottom)
        emit headerDataChanged(Qt::Vertical, top - fr, span.bottom - fr);
}

void GridCells::setRows(int rows) {
    const int fr = m_frame.fixedRows;
    // Counted in model rows: with one fixed row, going from 3 to 5 grid rows inserts model rows 2
    // to 3. Going from 0 to 1 adds only the heading, so no insertion is announced.
    const int from = std::max(this->rows() - fr, 0), to = std::max(rows - fr, 0);
    if (to > from) beginInsertRows(QModelIndex(), from, to - 1);
    if (to < from) beginRemoveRows(QModelIndex(), to, from - 1);
    if (rows < this->rows()) m_cells.resize(rows);
    // Rows are added one at a time because blankRow() needs the address each will have.
    while (this->rows() < rows)
        m_cells.append(blankRow(this->rows()));
    if (to > from) endInsertRows();
    if (to < from) endRemoveRows();
}

void GridCells::setCols(int cols) {
    const int fc = m_frame.fixedCols;
    const int from = std::max(m_cols - fc, 0), to = std::max(cols - fc, 0);
    if (to > from) beginInsertColumns(QModelIndex(), from, to - 1);
    if (to < from) beginRemoveColumns(QModelIndex(), to, from - 1);
    const int before = m_cols;
    // Kept even when there are no rows yet, since blankRow() gives later rows this width.
    m_cols = cols;
    for (int r = 0; r < rows(); ++r) {
        QList<GridCell>& row = m_cells[r];
        row.resize(cols);
        for (int c = before; c < cols; ++c)
            row[c] = blank(r, c);
    }
    if (to > from) endInsertColumns();
    if (to < from) endRemoveColumns();
}

void GridCells::insertRow(int row, const QStringList& texts) {
    const int fr = m_frame.fixedRows;
    // A row equal to rows() appends; the fixed row can't be pushed down.
    Q_ASSERT(row >= fr && row <= rows());
    beginInsertRows(QModelIndex(), row - fr, row - fr);
    QList<GridCell> cells = blankRow(row);
    // Surplus texts are dropped and columns without a text stay blank: five texts in a
    // three-column grid fill three cells.
    const int n = std::min(int(texts.size()), m_cols);
    for (int c = 0; c < n; ++c)
        cells[c].text = texts[c];
    m_cells.insert(row, std::move(cells));
    endInsertRows();
}

void GridCells::removeRow(int row) {
    const int fr = m_frame.fixedRows;
    Q_ASSERT(row >= fr && row < rows());
    beginRemoveRows(QModelIndex(), row - fr, row - fr);
    m_cells.removeAt(row);
    endRemoveRows();
}

// A blank cell is skipped only in the body, as a heading must get its fixed colours back. The
// table is told once at the end, directly through tell(), so a hold doesn't delay it.
void GridCells::clear() {
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < m_cols; ++c) {
            GridCell& cell = m_cells[r][c];
            // Most cells of a grid about to be refilled are blank already.
            if (cell.isBlank() && !m_frame.isHeading(r, c)) continue;
            cell = blank(r, c);
        }
    // Without this test a grid with columns but no rows would still announce changes to its column
    // headings.
    if (rows() > 0 && m_cols > 0) tell({0, rows() - 1, 0, m_cols - 1});
}

bool GridCells::blankFrom(int row) const {
    for (int r = row; r < rows(); ++r)
        for (int c = 0; c < m_cols; ++c) {
            const GridCell& cell = m_cells[r][c];
            // Compared with what blank() gives now, so a heading in the current fixed colours
            // counts as new.
            const GridCell fresh = blank(r, c);
            if (!cell.text.isEmpty() || cell.back != fresh.back || cell.fore != fresh.fore ||
                cell.font.isValid() || cell.picture.isValid())
                return false;
        }
    return true;
}

int GridCells::rowCount(const QModelIndex& parent) const {
    // Items have no children, hence 0 under a valid parent; the lower bound covers a grid with
    // fewer rows than fixedRows.
    return parent.isValid() ? 0 : std::max(rows() - m_frame.fixedRows, 0);
}

int GridCells::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(m_cols - m_frame.fixedCols, 0);
}

QVariant GridCells::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const GridCell& cell = at(index.row() + m_frame.fixedRows, index.column() + m_frame.fixedCols);
    // Only body cells fall back to the frame's text colour; headings are answered by headerData().
    if (role == Qt::ForegroundRole && !cell.fore.isValid()) return brushOf(m_frame.fore);
    return roleOf(cell, role);
}

// Column headings are aligned as their columns; row headings keep the table's default.
QVariant GridCells::headerData(int section, Qt::Orientation orientation, int role) const {
    const int fr = m_frame.fixedRows, fc = m_frame.fixedCols;
    if (orientation == Qt::Horizontal) {
        const int col = section + fc;
        if (fr == 0 || section < 0 || col >= m_cols) return {};
        // headingAlignment must be set by then, as calling an empty std::function throws.
        if (role == Qt::TextAlignmentRole) return int(m_frame.headingAlignment(col));
        return roleOf(at(0, col), role);
    }
    const int row = section + fr;
    if (fc == 0 || section < 0 || row >= rows()) return {};
    return roleOf(at(row, 0), role);
}

Qt::ItemFlags GridCells::flags(const QModelIndex& index) const {
    // Without the editable flag the table opens no editor, though roleOf() answers EditRole.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace ui
