#pragma once
// The grid's cells, fixed ones included, kept at the grid's own addresses. The table shows the
// scrollable ones as its items and the fixed row and column as its headings. A cell is a plain
// value: a grid row is filled without making an object for each of its cells.
#include "FlexGrid_frame.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <climits>

namespace ui {

struct GridCell {
    QString text;
    QColor back; // invalid: the grid's default
    QColor fore;
    QVariant font;    // a QFont, once one is set
    QVariant picture; // a QPixmap, once one is set

    bool isBlank() const {
        return text.isEmpty() && !back.isValid() && !fore.isValid() && !font.isValid() &&
               !picture.isValid();
    }
};

class GridCells : public QAbstractTableModel {
public:
    GridCells(const GridFrame& frame, QObject* parent);

    int rows() const { return int(m_cells.size()); }
    int cols() const { return m_cols; }
    const GridCell& at(int row, int col) const;
    // Changes a cell in place and tells the table of it.
    template <typename F> void edit(int row, int col, F&& apply) {
        apply(cell(row, col));
        changed(row, col);
    }
    void changed(int row, int col);

    // Grid sizes; new cells are blank (fixed ones in the grid's fixed colours).
    void setRows(int rows);
    void setCols(int cols);
    void insertRow(int row, const QStringList& texts);
    void removeRow(int row);
    // Every cell blank again, sizes kept.
    void clear();
    // The scrollable cells shown again, after a colour of the frame changed.
    void bodyChanged() { tell({m_frame.fixedRows, rows() - 1, m_frame.fixedCols, m_cols - 1}); }
    // True when every cell from the row down is as a new one is.
    bool blankFrom(int row) const;
    // Each cell of the fixed row and column but their corner, which is not shown.
    template <typename F> void forEachFixed(F&& apply);
    // The frame's fixed row or column changes inside change(): the table sees other cells. A
    // blank cell that becomes a heading takes the fixed colours.
    template <typename F> void refix(F&& change) {
        beginResetModel();
        const GridFrame before = m_frame;
        change();
        blankNewHeadings(before);
        endResetModel();
    }

    // While held (as Quiet does), changed cells are only noted; when let go, the table hears
    // once of the rectangle they cover. The table lays out and measures each change it hears of.
    void hold() { ++m_quiet; }
    void release() {
        if (m_quiet > 0 && --m_quiet == 0) flush();
    }
    class Quiet {
    public:
        explicit Quiet(GridCells& cells) : m_cells(cells) { ++m_cells.m_quiet; }
        ~Quiet() {
            if (--m_cells.m_quiet == 0) m_cells.flush();
        }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        GridCells& m_cells;
    };

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Span {
        int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
        bool isEmpty() const { return bottom < top || right < left; }
    };
    GridCell& cell(int row, int col);
    GridCell blank(int row, int col) const;
    void blankNewHeadings(const GridFrame& before);
    QList<GridCell> blankRow(int row) const;
    void tell(const Span& span);
    void flush();

    const GridFrame& m_frame;
    QList<QList<GridCell>> m_cells; // by grid row, each of m_cols cells
    int m_cols = 0;
    int m_quiet = 0;
    Span m_noted; // changed while quiet
};

template <typename F> void GridCells::forEachFixed(F&& apply) {
    const int fr = m_frame.fixedRows, fc = m_frame.fixedCols;
    const Quiet quiet(*this);
    if (fr > 0)
        for (int c = fc; c < m_cols; ++c)
            edit(0, c, apply);
    if (fc > 0)
        for (int r = fr; r < rows(); ++r)
            edit(r, 0, apply);
}

} // namespace ui
