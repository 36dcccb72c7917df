#pragma once
#include "FlexGrid_frame.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <vector>

// The windows' grid: a table addressed like the classic flex grid the windows were written for.
// The grid keeps its table to itself; windows use only the members below.
//
// Rows and columns are counted from 0 including the fixed (header) ones, so TextMatrix(0, c) is
// the header text of column c when FixedRows is 1. A fixed row is shown as the table's column
// header and a fixed column as its row header, so they stay in place while the grid scrolls;
// at most one of each. Where both exist, their shared corner cell keeps its text but is not
// shown. The grid keeps its own current cell (Row, Col) and selection (RowSel,
// ColSel): code may make a fixed cell current, as the windows do with "row 0".
//
// When the current cell is about to change, whether a click, a key or code (setRow, setCol,
// setCurrentCell) moves it, the grid raises ValidateCell, then LeaveCell and then EnterCell,
// synchronously and in that order. A ValidateCell handler that sets cancel keeps the current
// cell: nothing else is raised. A LeaveCell handler that moves the cell itself (e.g. back to a
// cell it refuses to leave) ends the first move. Setting the cell that is already current
// raises nothing. Cells are never edited by the grid: an editor is laid over the current cell
// (ui::GridEditor does it; CellLeft … CellHeight give the place).
//
// Sizes are in twips (ColWidth, RowHeight), cell positions in pixels relative to the grid's
// top-left corner (CellLeft, CellTop, CellWidth, CellHeight), mouse positions in pixels relative
// to the grid. An index outside the grid throws std::out_of_range.
namespace ui {

class GridCells;

// ColAlignment values.
constexpr int flexAlignLeftTop = 0;
constexpr int flexAlignLeftCenter = 1;
constexpr int flexAlignLeftBottom = 2;
constexpr int flexAlignCenterTop = 3;
constexpr int flexAlignCenterCenter = 4;
constexpr int flexAlignCenterBottom = 5;
constexpr int flexAlignRightTop = 6;
constexpr int flexAlignRightCenter = 7;
constexpr int flexAlignRightBottom = 8;
constexpr int flexAlignGeneral = 9; // text left, numbers right

// FillStyle: formatting and Text apply to the current cell or to the whole selection.
constexpr int flexFillSingle = 0;
constexpr int flexFillRepeat = 1;

constexpr int flexSelectionFree = 0;
constexpr int flexSelectionByRow = 1;

constexpr int flexScrollBarNone = 0;
constexpr int flexScrollBarHorizontal = 1;
constexpr int flexScrollBarVertical = 2;
constexpr int flexScrollBarBoth = 3;

constexpr int flexResizeNone = 0;
constexpr int flexResizeColumns = 1;
constexpr int flexResizeRows = 2;
constexpr int flexResizeBoth = 3;

class FlexGrid : public QWidget {
    Q_OBJECT
public:
    // Starts with 2 rows and 2 columns, one fixed row and no fixed column.
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return m_frame.fixedRows; }
    void setFixedRows(int fixedRows); // 0 or 1, at most Rows
    int FixedCols() const { return m_frame.fixedCols; }
    void setFixedCols(int fixedCols); // 0 or 1, at most Cols

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The current cell's text; setting it with FillStyle repeat fills the whole selection.
    QString Text() const;
    void setText(const QString& text);

    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    // Row and column in one move: one ValidateCell, LeaveCell and EnterCell.
    void setCurrentCell(int row, int col);
    // The other corner of the selection; setting Row or Col collapses it to the current cell.
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);

    // The first scrollable row and column shown.
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    // Scrolls the least that shows the cell (code moves of the current cell never scroll).
    void scrollToCell(int row, int col);

    int ColWidth(int col) const;
    void setColWidth(int col, int twips); // -1: the default width; 0 hides the column
    int RowHeight(int row) const;
    void setRowHeightTwips(int row, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // Header texts, alignments and widths of all columns in one text: columns separated by "|",
    // each led by "<" (left), "^" (centre) or ">" (right); the header text with its blanks sets
    // the column's width. Sets Cols to the number of columns. The hidden columns get width 0
    // at once (a column shown and hidden again moves every column after it twice).
    QString FormatString() const { return m_formatString; }
    void setFormatString(const QString& format, const QList<int>& hidden = {});
    // The width in twips that shows the column's heading (its fixed row's text) whole.
    int headingFitTwips(int col);

    // Formats of the current cell (or the selection, with FillStyle repeat). An invalid colour
    // means (and resets to) the grid's default.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor& color);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor& color);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap& picture);
    // One cell's formats, the current cell staying where it is (a move would end one under
    // way). A cell with text but no colour of its own has the grid's default, like an empty one.
    QColor CellBackColorAt(int row, int col) const;
    void setCellBackColorAt(int row, int col, const QColor& color);
    void setCellPictureAt(int row, int col, const QPixmap& picture);
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int fillStyle) { m_fillStyle = fillStyle; }
    QColor ForeColor() const { return m_frame.fore; }
    void setForeColor(const QColor& color);
    QColor ForeColorFixed() const { return m_frame.foreFixed; }
    void setForeColorFixed(const QColor& color);
    QColor BackColorFixed() const { return m_frame.backFixed; }
    void setBackColorFixed(const QColor& color);
    // The grid lines' colour; invalid: the style's.
    QColor GridColor() const { return m_frame.gridLines; }
    void setGridColor(const QColor& color);

    // The current cell's rectangle in pixels, relative to the grid's top-left corner (add the
    // grid's position to place a control over it in the grid's parent). Reading does not scroll.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    QRect cellRect(int row, int col) const;
    // The surface the scrollable cells are painted on. A control laid over a cell as its child
    // is clipped to the cells (it never covers the fixed row or column); place it by
    // cellRect mapped from the grid.
    QWidget* cellArea() const;

    // Inserts a row from tab-separated cell texts at the given row (default: at the end).
    void AddItem(const QString& item, int index = -1);
    // The same from the cells' texts, first column first.
    void AddItem(const QStringList& cells, int index = -1);
    // Removes a row; the last scrollable row cannot be removed.
    void RemoveItem(int index);
    // Empties every cell, fixed ones included, with its formats; sizes stay.
    void Clear();
    // True when no cell from the row down holds a text or a format of its own.
    bool rowsBlank(int fromRow) const;

    // The cell under the mouse at the last mouse event; -1 when it was over no cell.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool redraw);
    // While one lives (they nest), the table hears of the cells changed once, when it ends:
    // for work that changes many cells of grids it then shows as they are.
    class Batch {
    public:
        explicit Batch(FlexGrid& grid);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        QPointer<FlexGrid> m_grid;
    };
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int scrollBars);
    int flexSelectionMode() const { return m_selectionMode; }
    void setFlexSelectionMode(int mode);
    int AllowUserResizing() const { return m_allowResizing; }
    void setAllowUserResizing(int mode);

    // True when the cell is in the highlighted selection (a range of more than one cell, or the
    // selected rows when selecting by row).
    bool isCellHighlighted(int row, int col) const;

signals:
    // Before the current cell changes; Row and Col are still the cell being left.
    void ValidateCell(bool& cancel);
    void LeaveCell();
    void EnterCell();
    void RowColChange();
    void SelChange();
    // The top row or the left column changed.
    void Scroll();
    // The user moves a scroll bar (its arrows, track, thumb, keys or the wheel), before the cells
    // move; a scroll made by code, or by the grid bringing its current cell into view, is not one.
    void UserScroll();
    // The cells moved in the view: a scroll, or a layout that shifted them without one (rows
    // added to a grid scrolled to its end). A control laid over a cell follows it.
    void CellsMoved();
    void Click();
    void DblClick();
    // A handler may set the key to 0 to swallow it.
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shift);
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Table;
    class Header;
    class Delegate;
    friend class Table;
    friend class Delegate;

    void checkCell(int row, int col) const;
    void checkRow(int row) const;
    void checkCol(int col) const;
    void assertInvariants() const;
    template <typename F> void forEachTarget(F&& apply);
    void moveCurrent(int row, int col, bool byUser);
    void clampCurrent();
    void ensureVisible(int row, int col);
    void updateHeaders();
    void rebuildFixed(int fixedRows, int fixedCols);
    Qt::Alignment qtAlignment(int col, const QString& text) const;
    void applyHeaderAlignment(int col);
    void trackMouse(QObject* source, const QPoint& pos);
    QPoint gridPos(QObject* source, const QPoint& pos) const;
    int pageRows() const;
    int headingWidth(const QString& text);
    int headingPadding() const;

    // The table's input, handled here (FlexGrid_input.cpp).
    bool tabKey(QKeyEvent* event);
    void keyPress(QKeyEvent* event);
    void keyRelease(QKeyEvent* event);
    void mousePress(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    void mouseDoubleClick(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    bool moveKey(QKeyEvent* event);

    GridFrame m_frame;
    GridCells* m_cells = nullptr;
    Table* m_table = nullptr;
    int m_row = 1;
    int m_col = 0;
    int m_rowSel = 1;
    int m_colSel = 0;
    quint64 m_moveCount = 0;
    int m_fillStyle = flexFillSingle;
    int m_selectionMode = flexSelectionFree;
    int m_scrollBars = flexScrollBarBoth;
    int m_allowResizing = flexResizeNone;
    bool m_redraw = true;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_pressedInside = false;
    int m_defaultRowHeight = 16;
    QString m_formatString;
    // The format's columns, its heading texts and alignments, parsed once: windows set the same
    // format each time they empty the grid.
    struct FormatPart {
        QString text;
        int alignment;
    };
    QList<FormatPart> m_formatParts;
    // Heading texts measured in the header's font: windows set the same headings each time
    // they empty the grid, and measuring a text is the dearest part of it.
    QHash<QString, int> m_headingWidths;
    QFont m_headingFont;
    QList<int> m_colAlign; // per grid column
    QList<int> m_colTwips; // per grid column: the width last set in twips, -1 when none
};

// A Batch of each grid given (a null one is left out).
class GridBatches {
public:
    GridBatches(std::initializer_list<FlexGrid*> grids) {
        for (FlexGrid* grid : grids)
            if (grid) m_batches.push_back(std::make_unique<FlexGrid::Batch>(*grid));
    }

private:
    std::vector<std::unique_ptr<FlexGrid::Batch>> m_batches;
};

} // namespace ui
