/*
 * Holds the grid's contents as plain data: row 0 is the header, kept apart, and row n is entry n -
 * 1 of the row list. Changing the column count resizes header, rows, widths and alignments
 * together, so one column index fits them all. Ranges are checked by assertions, which do nothing
 * when Qt's asserts are disabled.
 */
#include "FinderBatch.h"

#include <QtGlobal>

namespace roravado {

void FinderBatch::checkRow(int row) const {
    Q_ASSERT_X(row >= 0 && row < Rows(), "FinderBatch", "row out of range");
}

void FinderBatch::setRows(int rows) {
    Q_ASSERT(rows >= 1);
    while (Rows() < rows)
        m_rows.append(QStringList(QList<QString>(m_cols)));
    while (Rows() > rows)
        m_rows.removeLast();
    // Shrinking may drop the selected rows, so both ends of the selection move back to the last
    // row left.
    m_row = qMin(m_row, Rows() - 1);
    m_rowSel = qMin(m_rowSel, Rows() - 1);
}

void FinderBatch::setCols(int cols) {
    Q_ASSERT(cols >= 1);
    m_cols = cols;
    m_header.resize(cols);
    for (QStringList& row : m_rows)
        row.resize(cols);
    m_widths.resize(cols);
    m_alignments.resize(cols);
}

QString FinderBatch::TextMatrix(int row, int col) const {
    checkRow(row);
    Q_ASSERT(col >= 0 && col < m_cols);
    return row == 0 ? m_header.at(col) : m_rows.at(row - 1).at(col);
}

void FinderBatch::setTextMatrix(int row, int col, const QString& text) {
    checkRow(row);
    Q_ASSERT(col >= 0 && col < m_cols);
    (row == 0 ? m_header : m_rows[row - 1])[col] = text;
}

// Tabs separate cells, and the count is fitted to the columns: with three columns, "A\tB" gets a
// blank third cell and a fourth would be cut. A negative index or one past the end appends.
void FinderBatch::AddItem(const QString& item, int index) {
    QStringList cells = item.split(QLatin1Char('\t'));
    cells.resize(m_cols);
    if (index < 0 || index >= Rows()) {
        m_rows.append(cells);
        return;
    }
    Q_ASSERT(index >= 1);
    m_rows.insert(index - 1, cells);
}

void FinderBatch::RemoveItem(int row) {
    Q_ASSERT(row >= 1);
    checkRow(row);
    m_rows.removeAt(row - 1);
    m_row = qMin(m_row, Rows() - 1);
    m_rowSel = qMin(m_rowSel, Rows() - 1);
}

void FinderBatch::setColWidth(int col, long twips) {
    Q_ASSERT(col >= 0 && col < m_cols);
    m_widths[col] = twips;
}

void FinderBatch::setColAlignment(int col, int alignment) {
    Q_ASSERT(col >= 0 && col < m_cols);
    m_alignments[col] = alignment;
}

void FinderBatch::selectRow(int row) {
    checkRow(row);
    m_row = row;
    m_rowSel = row;
}

void FinderBatch::setSelection(int row, int rowSel) {
    checkRow(row);
    checkRow(rowSel);
    m_row = row;
    m_rowSel = rowSel;
}

} // namespace roravado
