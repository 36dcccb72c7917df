// The grid: its table, size, cells and their formats, the current cell, scrolling, layout and
// rows. Keyboard and mouse are in FlexGrid_input.cpp.
#include "FlexGrid.h"

#include "FlexGrid_cells.h"
#include "FlexGrid_table.h"
#include "TextLineCache.h"
#include "Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <stdexcept>

namespace ui {

// Paints the grid's own current cell, selection and column alignment; the view's own current
// index and selection are not used.
class FlexGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(FlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // A cell of one line of text, the grid's usual cell, is drawn here, the way the style draws
    // it but without its general layout of a cell's parts and of text that may wrap, which
    // made painting a page of the grid cost more than filling it. Cells with a picture, a check
    // box or several lines go to the style.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The style option is const, so a copy is filled in. initStyleOption below is the step
        // that replaces the view's own selection and focus with the grid's, so both ways of
        // drawing start from the same state.
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget* view = cell.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        if (cell.features &
                (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator) ||
            cell.text.contains(QChar::LineFeed) || (cell.state & QStyle::State_Editing)) {
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
            return;
        }
        // Drawing here changes the painter's clip, font and pen, and the view paints the next
        // cells with the same painter, so all of it is put back at the end.
        painter->save();
        painter->setClipRect(cell.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, view);
        drawText(*style, cell, painter);
        if (cell.state & QStyle::State_HasFocus) drawFocus(*style, cell, painter);
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The model's indexes count only the body, while the grid's addresses include the fixed
        // row and column. With one fixed row and no fixed column, model cell (0, 2) is grid cell
        // (1, 2).
        const int row = index.row() + m_grid->m_frame.fixedRows;
        const int col = index.column() + m_grid->m_frame.fixedCols;
        // This must follow the base call, which loads the text: a column of general alignment is
        // placed left or right by what the cell says.
        option->displayAlignment = m_grid->qtAlignment(col, option->text);
        // The flag is cleared as well as set, so that nothing the view put in the option shows
        // through. The focus flag below is treated alike.
        if (m_grid->isCellHighlighted(row, col))
            option->state |= QStyle::State_Selected;
        else
            option->state &= ~QStyle::State_Selected;
        const bool current = row == m_grid->m_row && col == m_grid->m_col;
        // The grid's focus proxy is the table, so hasFocus on the grid answers for the table,
        // which is the widget that really has the keyboard.
        if (current && m_grid->hasFocus())
            option->state |= QStyle::State_HasFocus;
        else
            option->state &= ~QStyle::State_HasFocus;
    }

private:
    static QPalette::ColorGroup colourGroup(const QStyleOptionViewItem& cell) {
        if (!(cell.state & QStyle::State_Enabled)) return QPalette::Disabled;
        return cell.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
    }

    static void drawText(const QStyle& style, const QStyleOptionViewItem& cell, QPainter* painter) {
        if (cell.text.isEmpty()) return;
        // The same side margin Qt's common style leaves beside an item's text. With a metric of 2
        // the margin is 3, and a cell 100 pixels wide has 94 for its text.
        const int margin =
            style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
        const QRect area = cell.rect.adjusted(margin, 0, -margin, 0);
        const bool selected = cell.state & QStyle::State_Selected;
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(colourGroup(cell),
                                           selected ? QPalette::HighlightedText : QPalette::Text));
        // Placed on whole pixels as the style places its line, so the text sits where it did.
        const Qt::Alignment align = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
        // The box is as wide as the text area and one line high, so aligning it settles only the
        // vertical place; the horizontal alignment is applied when the line is drawn. In a cell 20
        // high, a line of 14 centred vertically starts 3 pixels down.
        const QSize size(area.width(), qRound(QFontMetricsF(cell.font).height()));
        const QRect line = QStyle::alignedRect(cell.direction, align, size, area);
        // The texts of a grid repeat from cell to cell and paint to paint: laid out once.
        TextLineCache& lines = textLineCache();
        QString text = cell.text;
        // Only a text wider than its area is shortened. Both the measuring and the shortening use
        // the font set on the painter above, so the font has to be set first.
        if (lines.advance(*painter, text) > area.width())
            text = lines.elided(*painter, text, cell.textElideMode, area.width());
        lines.draw(*painter, line,
                   int(align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    static void drawFocus(const QStyle& style, const QStyleOptionViewItem& cell,
                          QPainter* painter) {
        QStyleOptionFocusRect focus;
        // Copies only the common part of the option (state, palette, direction and the like); the
        // rectangle, the extra state and the background are then set for the focus frame.
        focus.QStyleOption::operator=(cell);
        focus.rect = style.subElementRect(QStyle::SE_ItemViewItemFocusRect, &cell, cell.widget);
        // Some styles draw a focus frame only when the focus was moved by the keyboard; with this
        // flag the current cell is framed after a click too.
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = cell.palette.color(
            colourGroup(cell),
            cell.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, cell.widget);
    }

    FlexGrid* m_grid;
};

namespace {

[[noreturn]] void outOfRange(const char* what) {
    throw std::out_of_range(what);
}

bool looksNumeric(const QString& text) {
    // Takes a sign or an opening bracket, a dollar sign, digits plain or in groups of three,
    // decimals, a percent sign and a closing bracket, in that order. "(1,250.00)", "-$5" and ".5"
    // match; "1,23" and "$-5" do not.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[-+(]?\\$?(\\d{1,3}(,\\d{3})+|\\d*)(\\.\\d+)?%?\\)?\\s*$"));
    // Every part of the pattern may be missing, so an empty text or a lone "-" would match it; the
    // test for a digit keeps these on the left with the words.
    return text.contains(QRegularExpression(QStringLiteral("\\d"))) &&
           number.match(text).hasMatch();
}

// A null picture means (and resets to) none, as an invalid colour means the grid's default.
QVariant pictureOf(const QPixmap& picture) {
    return picture.isNull() ? QVariant() : QVariant(picture);
}

} // namespace

// The headers are replaced here, before the grid's constructor goes on to set sizes, resize modes
// and event filters on them; headers put in later would have none of that. The view takes
// ownership of both. With no pen it draws no grid lines itself.
FlexGrid::Table::Table(FlexGrid* grid) : QTableView(grid), m_grid(grid) {
    setHorizontalHeader(new Header(Qt::Horizontal, this));
    setVerticalHeader(new Header(Qt::Vertical, this));
    setGridStyle(Qt::NoPen);
}

// Qt calls this after a layout or a resize. The base class goes first, as the header offsets
// compared in noteCellsMoved are right only once it has finished.
void FlexGrid::Table::updateGeometries() {
    QTableView::updateGeometries();
    noteCellsMoved();
}

void FlexGrid::Table::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    noteCellsMoved();
}

// The rows laid out late, at a grid's end, can shift the cells with no scroll of the bars.
void FlexGrid::Table::noteCellsMoved() {
    const QPoint offsets(horizontalHeader()->offset(), verticalHeader()->offset());
    // Layouts and scrolls both end here, and one change may pass through both. Comparing with the
    // last offsets raises CellsMoved only when the cells have really shifted.
    if (offsets == m_offsets) return;
    m_offsets = offsets;
    emit m_grid->CellsMoved();
}

QSize FlexGrid::Header::sizeHint() const {
    // Equal minimum and maximum mean the thickness was fixed by setFixedHeight or setFixedWidth.
    // That number is then the hint, with no measuring of the sections by the base class.
    if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight())
        return QSize(width(), maximumHeight());
    if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
        return QSize(maximumWidth(), height());
    return QHeaderView::sizeHint();
}

// m_frame is declared before m_cells, so it is already built when the cells' constructor receives
// it. Keep the members in that order.
FlexGrid::FlexGrid(QWidget* parent)
    : QWidget(parent), m_cells(new GridCells(m_frame, this)), m_table(new Table(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    setFocusProxy(m_table);
    // A heading is aligned with no text given, so in a column of general alignment it stays left
    // even when the cells under it are numbers. The function is in place before the model is set
    // and the table can ask for a heading.
    m_frame.headingAlignment = [this](int col) { return qtAlignment(col, QString()); };
    m_table->setModel(m_cells);

    m_table->setItemDelegate(new Delegate(this));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setTabKeyNavigation(false);
    // Scrolling by item makes a scroll bar's value a count of rows or columns. TopRow, setTopRow,
    // LeftCol and setLeftCol add and subtract those values as row and column numbers, and would be
    // wrong with scrolling by pixel.
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    m_table->setWordWrap(false);
    m_table->setCornerButtonEnabled(false);
    m_table->setFocusPolicy(Qt::StrongFocus);

    m_defaultRowHeight = m_table->fontMetrics().height() + 4;
    for (QHeaderView* header : {m_table->horizontalHeader(), m_table->verticalHeader()}) {
        // Allows sections down to no width at all, which setColWidth uses for hidden columns.
        header->setMinimumSectionSize(0);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        // A header's mouse events arrive at its viewport. The filter brings them to the grid, for
        // which the fixed row and column are cells like the others; tracking reports moves with no
        // button down.
        header->viewport()->installEventFilter(this);
        header->viewport()->setMouseTracking(true);
    }
    m_table->verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
    m_table->horizontalHeader()->setFixedHeight(m_defaultRowHeight);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->viewport()->setMouseTracking(true);

    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { emit Scroll(); });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { emit Scroll(); });
    // Qt emits actionTriggered for the user's actions, before the new value is passed on, and not
    // for setValue. A scroll made by setTopRow or setLeftCol therefore raises Scroll without
    // UserScroll.
    for (QScrollBar* bar : {m_table->verticalScrollBar(), m_table->horizontalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, [this] { emit UserScroll(); });

    // The setters also size the per-column lists and check the current cell, which starts at row 1
    // and so needs the two rows made here.
    setRows(2);
    setCols(2);
    updateHeaders();
}

FlexGrid::~FlexGrid() = default;

QWidget* FlexGrid::cellArea() const {
    return m_table->viewport();
}

// What every change of size or current cell keeps true.
void FlexGrid::assertInvariants() const {
    Q_ASSERT(m_frame.fixedRows >= 0 && m_frame.fixedRows <= 1);
    Q_ASSERT(m_frame.fixedCols >= 0 && m_frame.fixedCols <= 1);
    Q_ASSERT(m_table->rowCount() >= 0 && m_table->columnCount() >= 0);
    Q_ASSERT(m_colAlign.size() == Cols() && m_colTwips.size() == Cols());
    // In a grid without rows the current row rests at 0, though there is no such row. The current
    // cell may therefore not exist, which is why the members that read or write it call checkCell
    // first.
    Q_ASSERT(m_row >= 0 && m_row <= std::max(Rows() - 1, 0));
    Q_ASSERT(m_rowSel >= 0 && m_rowSel <= std::max(Rows() - 1, 0));
    Q_ASSERT(m_col >= 0 && m_col <= std::max(Cols() - 1, 0));
    Q_ASSERT(m_colSel >= 0 && m_colSel <= std::max(Cols() - 1, 0));
}

// ---- size ----

int FlexGrid::Rows() const {
    return m_cells->rows();
}
int FlexGrid::Cols() const {
    return m_cells->cols();
}

void FlexGrid::setRows(int rows) {
    if (rows < 0) outOfRange("Invalid Row value");
    // The fixed row has to go before the rows do, as there may not be more fixed rows than rows.
    // setRows(0) on a grid with one fixed row first makes FixedRows 0.
    if (rows < m_frame.fixedRows) setFixedRows(rows);
    m_cells->setRows(rows);
    clampCurrent();
}

void FlexGrid::setCols(int cols) {
    if (cols < 0) outOfRange("Invalid Col value");
    if (cols < m_frame.fixedCols) setFixedCols(cols);
    // Both lists change together and before the cells do, so a heading asked for while columns are
    // added finds its alignment. New columns start with general alignment and no width set in
    // twips; columns that stay keep theirs.
    m_colAlign.resize(cols, flexAlignGeneral);
    m_colTwips.resize(cols, -1);
    m_cells->setCols(cols);
    clampCurrent();
}

void FlexGrid::setFixedRows(int fixedRows) {
    if (fixedRows < 0 || fixedRows > 1 || fixedRows > Rows()) outOfRange("Invalid FixedRows value");
    if (fixedRows != m_frame.fixedRows) rebuildFixed(fixedRows, m_frame.fixedCols);
}

void FlexGrid::setFixedCols(int fixedCols) {
    if (fixedCols < 0 || fixedCols > 1 || fixedCols > Cols()) outOfRange("Invalid FixedCols value");
    if (fixedCols != m_frame.fixedCols) rebuildFixed(m_frame.fixedRows, fixedCols);
}

// Moves the first row or column between the header and the body; every cell keeps its text and
// formats at its grid address. A blank cell that becomes fixed takes the fixed colours.
void FlexGrid::rebuildFixed(int fixedRows, int fixedCols) {
    const int cols = Cols();
    // Putting the widths back through setColWidth records a figure in twips for every column, even
    // one that had none. The list is kept here and restored afterwards, so -1 still marks a column
    // whose width was never set.
    const QList<int> colTwips = m_colTwips;
    QList<int> widths;
    for (int c = 0; c < cols; ++c)
        widths << ColWidth(c);
    // The fixed counts change only inside this call, so the cells decide at what moment of their
    // rearrangement the grid's addresses begin to mean something else.
    m_cells->refix([&] {
        m_frame.fixedRows = fixedRows;
        m_frame.fixedCols = fixedCols;
    });
    // Widths are read before the change and written after it, because the fixed counts decide
    // where a width lives. When FixedCols goes from 0 to 1, column 0's width moves to the row
    // header, and grid column 1 becomes the table's column 0.
    for (int c = 0; c < cols; ++c)
        setColWidth(c, widths[c]);
    m_colTwips = colTwips;
    updateHeaders();
    clampCurrent();
}

void FlexGrid::updateHeaders() {
    m_table->horizontalHeader()->setVisible(m_frame.fixedRows > 0);
    m_table->verticalHeader()->setVisible(m_frame.fixedCols > 0);
}

// Brings the current cell and the selection back inside a grid that may have shrunk, without
// raising any event: with Row at 7, going from 10 rows to 4 leaves it at 3. An empty grid gives 0.
void FlexGrid::clampCurrent() {
    const int lastRow = std::max(Rows() - 1, 0);
    const int lastCol = std::max(Cols() - 1, 0);
    m_row = std::min(m_row, lastRow);
    m_rowSel = std::min(m_rowSel, lastRow);
    m_col = std::min(m_col, lastCol);
    m_colSel = std::min(m_colSel, lastCol);
    m_table->viewport()->update();
    assertInvariants();
}

// ---- cells ----

void FlexGrid::checkRow(int row) const {
    if (row < 0 || row >= Rows()) outOfRange("Invalid Row value");
}

void FlexGrid::checkCol(int col) const {
    if (col < 0 || col >= Cols()) outOfRange("Invalid Col value");
}

void FlexGrid::checkCell(int row, int col) const {
    checkRow(row);
    checkCol(col);
}

QString FlexGrid::TextMatrix(int row, int col) const {
    checkCell(row, col);
    return m_cells->at(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    // Writing the text already there ends here, so refilling a grid with the same contents makes
    // no edits.
    if (m_cells->at(row, col).text == text) return;
    m_cells->edit(row, col, [&](GridCell& cell) { cell.text = text; });
}

template <typename F> void FlexGrid::forEachTarget(F&& apply) {
    // Checked before anything is written: in an empty grid the current cell does not exist, and
    // the call throws with no cell touched.
    checkCell(m_row, m_col);
    // Lives to the end of the function and so spans all the edits of a filled selection.
    const GridCells::Quiet quiet(*m_cells);
    if (m_fillStyle != flexFillRepeat) {
        m_cells->edit(m_row, m_col, apply);
        return;
    }
    // The selection may run either way from the current cell, so its ends are sorted first. With
    // Row 5, RowSel 2 and selection by row in a grid of 6 columns, rows 2 to 5 and columns 0 to 5
    // are written, 24 cells.
    const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    if (m_selectionMode == flexSelectionByRow) {
        c1 = 0;
        c2 = Cols() - 1;
    }
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            m_cells->edit(r, c, apply);
}

QString FlexGrid::Text() const {
    return TextMatrix(m_row, m_col);
}

void FlexGrid::setText(const QString& text) {
    forEachTarget([&](GridCell& cell) { cell.text = text; });
}

QColor FlexGrid::CellBackColor() const {
    return CellBackColorAt(m_row, m_col);
}

void FlexGrid::setCellBackColor(const QColor& color) {
    forEachTarget([&](GridCell& cell) { cell.back = color; });
}

QColor FlexGrid::CellForeColor() const {
    checkCell(m_row, m_col);
    return m_cells->at(m_row, m_col).fore;
}

void FlexGrid::setCellForeColor(const QColor& color) {
    forEachTarget([&](GridCell& cell) { cell.fore = color; });
}

bool FlexGrid::CellFontBold() const {
    checkCell(m_row, m_col);
    const QVariant& font = m_cells->at(m_row, m_col).font;
    // A cell with no font of its own counts as not bold.
    return font.isValid() && font.value<QFont>().bold();
}

void FlexGrid::setCellFontBold(bool bold) {
    forEachTarget([&](GridCell& cell) {
        // A cell's own font is changed in its weight alone. A cell without one starts from the
        // table's font, so it keeps the family and size it is shown in.
        QFont f = cell.font.isValid() ? cell.font.value<QFont>() : m_table->font();
        f.setBold(bold);
        cell.font = f;
    });
}

QPixmap FlexGrid::CellPicture() const {
    checkCell(m_row, m_col);
    // A cell without a picture holds an invalid variant, which gives a null pixmap here.
    return m_cells->at(m_row, m_col).picture.value<QPixmap>();
}

void FlexGrid::setCellPicture(const QPixmap& picture) {
    forEachTarget([&](GridCell& cell) { cell.picture = pictureOf(picture); });
}

QColor FlexGrid::CellBackColorAt(int row, int col) const {
    checkCell(row, col);
    return m_cells->at(row, col).back;
}

void FlexGrid::setCellBackColorAt(int row, int col, const QColor& color) {
    checkCell(row, col);
    m_cells->edit(row, col, [&](GridCell& cell) { cell.back = color; });
}

void FlexGrid::setCellPictureAt(int row, int col, const QPixmap& picture) {
    checkCell(row, col);
    m_cells->edit(row, col, [&](GridCell& cell) { cell.picture = pictureOf(picture); });
}

void FlexGrid::setForeColor(const QColor& color) {
    if (m_frame.fore == color) return;
    // Only the default changes; no cell is edited, so colours set on single cells stay. The fixed
    // colours below work the other way: they are written into each fixed cell, over any colour it
    // had.
    m_frame.fore = color;
    m_cells->bodyChanged();
}

void FlexGrid::setForeColorFixed(const QColor& color) {
    m_frame.foreFixed = color;
    m_cells->forEachFixed([&](GridCell& cell) { cell.fore = color; });
}

void FlexGrid::setBackColorFixed(const QColor& color) {
    m_frame.backFixed = color;
    m_cells->forEachFixed([&](GridCell& cell) { cell.back = color; });
}

void FlexGrid::setGridColor(const QColor& color) {
    m_frame.gridLines = color;
    m_table->viewport()->update();
}

// ---- current cell and selection ----

void FlexGrid::setRow(int row) {
    checkRow(row);
    moveCurrent(row, m_col, false);
}

void FlexGrid::setCol(int col) {
    checkCol(col);
    moveCurrent(m_row, col, false);
}

void FlexGrid::setCurrentCell(int row, int col) {
    checkCell(row, col);
    moveCurrent(row, col, false);
}

void FlexGrid::setRowSel(int row) {
    checkRow(row);
    if (row == m_rowSel) return;
    // Only the far corner moves. The current cell stays, so no cell is validated, left or entered,
    // and SelChange is the one event.
    m_rowSel = row;
    m_table->viewport()->update();
    emit SelChange();
}

void FlexGrid::setColSel(int col) {
    checkCol(col);
    if (col == m_colSel) return;
    m_colSel = col;
    m_table->viewport()->update();
    emit SelChange();
}

// A handler of any event raised here may move the current cell itself (which ends this move:
// the move counter tells) or change the grid's size under it.
void FlexGrid::moveCurrent(int row, int col, bool byUser) {
    // The callers have checked the address and thrown if it was bad; here a wrong one is a mistake
    // in the grid itself.
    Q_ASSERT(row >= 0 && row < Rows() && col >= 0 && col < Cols());
    // Each call takes a new number. If move 5 raises LeaveCell and its handler calls setRow, that
    // runs as move 6 from start to end; back in move 5 the numbers differ, and it stops without
    // overriding the handler's choice.
    const quint64 move = ++m_moveCount;
    const bool selectionWasCell = m_rowSel == m_row && m_colSel == m_col;
    // Moving to the current cell only collapses the selection, and raises SelChange if there was a
    // range to collapse. It has still taken a number, so a handler that sets the current cell
    // again also ends the move under way.
    if (row == m_row && col == m_col) {
        m_rowSel = row;
        m_colSel = col;
        m_table->viewport()->update();
        if (!selectionWasCell) emit SelChange();
        return;
    }
    bool cancel = false;
    emit ValidateCell(cancel);
    if (cancel || move != m_moveCount) return;
    emit LeaveCell();
    if (move != m_moveCount) return; // the handler moved the current cell itself
    // The address was good when the move began, but a handler may have removed rows or columns
    // since, so it is tested again before it is used.
    if (row >= Rows() || col >= Cols()) {
        clampCurrent(); // the handler shrank the grid under the move
        return;
    }
    // The current cell and both ends of the selection change together before EnterCell, so its
    // handlers read the new cell and a collapsed selection.
    m_row = m_rowSel = row;
    m_col = m_colSel = col;
    assertInvariants();
    m_table->viewport()->update();
    // Scrolling comes before EnterCell, so a handler that lays an editor over the cell reads its
    // place after the scroll. Moves made by code leave the view where it is.
    if (byUser) ensureVisible(row, col);
    emit EnterCell();
    // A handler that moved on has had its own RowColChange and SelChange raised by that move;
    // going on would report them again for a cell no longer current.
    if (move != m_moveCount) return;
    emit RowColChange();
    if (move != m_moveCount) return;
    emit SelChange();
}

bool FlexGrid::isCellHighlighted(int row, int col) const {
    const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    if (row < r1 || row > r2) return false;
    // By row, the columns do not matter, and a single current row is highlighted as well.
    if (m_selectionMode == flexSelectionByRow) return true;
    const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    if (col < c1 || col > c2) return false;
    return r1 != r2 || c1 != c2; // a lone current cell shows only its focus frame
}

void FlexGrid::ensureVisible(int row, int col) {
    // The corner of the two headers is always in its place, so there is nothing to scroll.
    if (row < m_frame.fixedRows && col < m_frame.fixedCols) return;
    // A cell fixed in one direction is stood for by the first body row or column in that
    // direction. With one fixed row and no fixed column, cell (0, 3) scrolls to body cell (0, 3).
    const int r = std::max(row - m_frame.fixedRows, 0);
    const int c = std::max(col - m_frame.fixedCols, 0);
    // The body may have no rows or no columns, and then there is no index to scroll to.
    if (r < m_table->rowCount() && c < m_table->columnCount())
        m_table->scrollTo(m_table->model()->index(r, c), QAbstractItemView::EnsureVisible);
}

// ---- scrolling ----

void FlexGrid::scrollToCell(int row, int col) {
    checkCell(row, col);
    // Rows just added are laid out late; the scroll range must know them.
    m_table->executeDelayedItemsLayout();
    m_table->updateGeometries();
    ensureVisible(row, col);
}

int FlexGrid::TopRow() const {
    return m_frame.fixedRows + m_table->verticalScrollBar()->value();
}

void FlexGrid::setTopRow(int row) {
    checkRow(row);
    const int value = std::max(row - m_frame.fixedRows, 0);
    // At the start already: no layout to bring forward (a grid is filled from its top).
    if (value == 0 && m_table->verticalScrollBar()->value() == 0) return;
    m_table->executeDelayedItemsLayout();
    m_table->updateGeometries();
    // The scroll bar limits the value to its range, so a row near the end may not reach the top.
    // With one fixed row, 100 body rows and 20 of them in view, asking for row 96 gives the value
    // 80, and TopRow reads 81.
    m_table->verticalScrollBar()->setValue(value);
}

int FlexGrid::LeftCol() const {
    return m_frame.fixedCols + m_table->horizontalScrollBar()->value();
}

void FlexGrid::setLeftCol(int col) {
    checkCol(col);
    const int value = std::max(col - m_frame.fixedCols, 0);
    if (value == 0 && m_table->horizontalScrollBar()->value() == 0) return;
    m_table->executeDelayedItemsLayout();
    m_table->updateGeometries();
    m_table->horizontalScrollBar()->setValue(value);
}

// ---- layout ----

int FlexGrid::ColWidth(int col) const {
    checkCol(col);
    const int px = col < m_frame.fixedCols ? m_table->verticalHeader()->width()
                                           : m_table->columnWidth(col - m_frame.fixedCols);
    // Whole pixels cannot hold every width: where a pixel is 15 twips, 100 twips would read back
    // as a multiple of 15. The remembered figure is used while it still gives the width shown;
    // once the user drags the column, the measured width takes over.
    const int twips = m_colTwips.value(col, -1);
    // The width set in twips reads back unchanged while it still is the width shown.
    if (twips >= 0 && twipsToPixels(twips) == px) return twips;
    return pixelsToTwips(px);
}

void FlexGrid::setColWidth(int col, int twips) {
    checkCol(col);
    const int px =
        twips < 0 ? m_table->horizontalHeader()->defaultSectionSize() : twipsToPixels(twips);
    // Any negative width means the default and is remembered as -1, so that ColWidth then answers
    // from the pixels shown.
    m_colTwips[col] = twips < 0 ? -1 : twips;
    // The fixed column is the row header, so its width is that header's and not a section of the
    // table.
    if (col < m_frame.fixedCols) {
        m_table->verticalHeader()->setFixedWidth(px);
        return;
    }
    // A zero width keeps the column (it still counts for LeftCol and the keys), as before.
    m_table->setColumnWidth(col - m_frame.fixedCols, px);
}

int FlexGrid::RowHeight(int row) const {
    checkRow(row);
    const int px = row < m_frame.fixedRows ? m_table->horizontalHeader()->height()
                                           : m_table->rowHeight(row - m_frame.fixedRows);
    // Heights set in twips are not remembered as widths are, so a height reads back rounded to
    // whole pixels.
    return pixelsToTwips(px, Qt::Vertical);
}

void FlexGrid::setRowHeightTwips(int row, int twips) {
    checkRow(row);
    const int px = twips < 0 ? m_defaultRowHeight : twipsToPixels(twips, Qt::Vertical);
    if (row < m_frame.fixedRows)
        m_table->horizontalHeader()->setFixedHeight(px);
    else
        m_table->setRowHeight(row - m_frame.fixedRows, px);
}

int FlexGrid::ColAlignment(int col) const {
    checkCol(col);
    return m_colAlign.value(col, flexAlignGeneral);
}

void FlexGrid::setColAlignment(int col, int alignment) {
    checkCol(col);
    // The alignment values run without a gap from 0 to 9, so comparing with the first and the last
    // is enough.
    if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral)
        outOfRange("Invalid ColAlignment value");
    // The same again changes nothing shown: the table hears nothing, and its heading is not
    // laid out again (as it is when told of a change to a heading).
    if (m_colAlign[col] == alignment) return;
    // Stored before the heading is told, as the heading gets its alignment from this list when it
    // is next drawn.
    m_colAlign[col] = alignment;
    applyHeaderAlignment(col);
    m_table->viewport()->update();
}

Qt::Alignment FlexGrid::qtAlignment(int col, const QString& text) const {
    // Read with a default instead of a check: this runs while the table paints, and a column not
    // in the list gets general alignment rather than an exception.
    switch (m_colAlign.value(col, flexAlignGeneral)) {
    case flexAlignLeftTop:
        return Qt::AlignLeft | Qt::AlignTop;
    case flexAlignLeftCenter:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case flexAlignLeftBottom:
        return Qt::AlignLeft | Qt::AlignBottom;
    case flexAlignCenterTop:
        return Qt::AlignHCenter | Qt::AlignTop;
    case flexAlignCenterCenter:
        return Qt::AlignCenter;
    case flexAlignCenterBottom:
        return Qt::AlignHCenter | Qt::AlignBottom;
    case flexAlignRightTop:
        return Qt::AlignRight | Qt::AlignTop;
    case flexAlignRightCenter:
        return Qt::AlignRight | Qt::AlignVCenter;
    case flexAlignRightBottom:
        return Qt::AlignRight | Qt::AlignBottom;
    default:
        // General alignment: "1,250.00" goes to the right, "Total" and an empty text to the left.
        return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

// The heading takes its column's alignment when it is shown next.
void FlexGrid::applyHeaderAlignment(int col) {
    // Without a fixed row there is no heading to redraw, and above a fixed column the heading is
    // the corner cell, which is not shown.
    if (col < m_frame.fixedCols || m_frame.fixedRows == 0) return;
    m_cells->changed(0, col);
}

void FlexGrid::setFormatString(const QString& format, const QList<int>& hidden) {
    // The stored format starts out empty, so an empty format would seem parsed already; the test
    // for no parts sends it through once. It splits into one empty part and gives a single column.
    if (format != m_formatString || m_formatParts.isEmpty()) {
        m_formatString = format;
        m_formatParts.clear();
        for (const QString& part : format.split(QLatin1Char('|'))) {
            FormatPart parsed{part, flexAlignLeftCenter};
            // An empty part has no first character to read, so a null one stands in and the column
            // keeps the left alignment.
            const QChar lead = part.isEmpty() ? QChar() : part.front();
            if (lead == QLatin1Char('<') || lead == QLatin1Char('>') || lead == QLatin1Char('^')) {
                parsed.alignment = lead == QLatin1Char('<')   ? flexAlignLeftCenter
                                   : lead == QLatin1Char('>') ? flexAlignRightCenter
                                                              : flexAlignCenterCenter;
                // Only the mark is taken off; the blanks stay, since they widen the column. "<Name
                // |>Amount|^Code" gives three columns, left, right and centred, the first as wide
                // as "Name" with its three blanks.
                parsed.text.remove(0, 1);
            }
            m_formatParts.append(parsed);
        }
    }
    const QList<FormatPart>& parts = m_formatParts;
    // The size comes first: the loop below sets the text of row 0 and the width of each column,
    // and these throw for a row or column that does not exist.
    setCols(int(parts.size()));
    if (Rows() < 1) setRows(1);
    const int padding = headingPadding();
    const GridCells::Quiet quiet(*m_cells);
    for (int c = 0; c < parts.size(); ++c) {
        const FormatPart& part = parts[c];
        setColAlignment(c, part.alignment);
        setTextMatrix(0, c, part.text);
        setColWidth(c, hidden.contains(c) ? 0 : pixelsToTwips(headingWidth(part.text) + padding));
    }
}

int FlexGrid::headingPadding() const {
    // The style's header margin and 2 pixels more, on both sides: a margin of 4 gives 2 * (4 + 2)
    // = 12.
    return 2 * (m_table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_table) + 2);
}

int FlexGrid::headingFitTwips(int col) {
    checkCol(col);
    // Blanks at the ends are left out here, although they count in setFormatString. The result can
    // thus be narrower than the width the format gave, and is 0 for a blank heading, which hides
    // the column if it is set as its width.
    const QString text = TextMatrix(0, col).trimmed();
    return text.isEmpty() ? 0 : pixelsToTwips(headingWidth(text) + headingPadding());
}

int FlexGrid::headingWidth(const QString& text) {
    // The stored widths hold for one font only. Comparing the header's font on each call catches a
    // change of font or style without having to be told of it.
    if (const QFont& font = m_table->horizontalHeader()->font(); font != m_headingFont) {
        m_headingFont = font;
        m_headingWidths.clear();
    }
    if (const auto it = m_headingWidths.constFind(text); it != m_headingWidths.cend())
        return it.value();
    // Emptied before a new text is added, so the store holds at most 512 widths; those still in
    // use are simply measured again.
    if (m_headingWidths.size() >= 512) m_headingWidths.clear(); // texts made up as they come
    const int width =
        QFontMetrics(m_headingFont, m_table->horizontalHeader()).horizontalAdvance(text);
    m_headingWidths.insert(text, width);
    return width;
}

// ---- geometry ----

QRect FlexGrid::cellRect(int row, int col) const {
    checkCell(row, col);
    const QWidget* viewport = m_table->viewport();
    // Across and down are worked out separately, each from the header or from the body, so the
    // corner cell has a rectangle too. Body positions follow the scroll, and a cell scrolled out
    // of view gets a place outside the visible area, even a negative one.
    int x, w, y, h;
    if (col < m_frame.fixedCols) {
        const QHeaderView* header = m_table->verticalHeader();
        x = header->mapTo(this, QPoint(0, 0)).x();
        w = header->width();
    } else {
        const int c = col - m_frame.fixedCols;
        x = viewport->mapTo(this, QPoint(m_table->columnViewportPosition(c), 0)).x();
        w = m_table->columnWidth(c);
    }
    if (row < m_frame.fixedRows) {
        const QHeaderView* header = m_table->horizontalHeader();
        y = header->mapTo(this, QPoint(0, 0)).y();
        h = header->height();
    } else {
        const int r = row - m_frame.fixedRows;
        y = viewport->mapTo(this, QPoint(0, m_table->rowViewportPosition(r))).y();
        h = m_table->rowHeight(r);
    }
    return QRect(x, y, w, h);
}

int FlexGrid::CellLeft() const {
    return cellRect(m_row, m_col).x();
}
int FlexGrid::CellTop() const {
    return cellRect(m_row, m_col).y();
}
int FlexGrid::CellWidth() const {
    return cellRect(m_row, m_col).width();
}
int FlexGrid::CellHeight() const {
    return cellRect(m_row, m_col).height();
}

// ---- rows ----

void FlexGrid::AddItem(const QString& item, int index) {
    AddItem(item.split(QLatin1Char('\t')), index);
}

void FlexGrid::AddItem(const QStringList& texts, int index) {
    // The default of -1 adds at the end. An index equal to Rows does the same and is allowed, but
    // nothing can be inserted above the fixed row.
    if (index < 0) index = Rows();
    if (index < m_frame.fixedRows || index > Rows()) outOfRange("Invalid Row value");
    // The current cell keeps its row number and no event is raised: after an insertion above it,
    // the same number stands for the row that was one higher up. The grid only grows, so nothing
    // needs clamping.
    m_cells->insertRow(index, texts);
    assertInvariants();
}

void FlexGrid::RemoveItem(int index) {
    if (index < m_frame.fixedRows || index >= Rows()) outOfRange("Invalid Row value");
    // The row count is the table's and leaves out the fixed row, so with one fixed row this
    // refuses at Rows 2. setRows has no such limit.
    if (m_table->rowCount() == 1) throw std::logic_error("Cannot remove last non-fixed row");
    m_cells->removeRow(index);
    // Removing the last row may leave the current cell or the selection one row past the end.
    clampCurrent();
}

void FlexGrid::Clear() {
    m_cells->clear();
}

bool FlexGrid::rowsBlank(int fromRow) const {
    return m_cells->blankFrom(std::max(fromRow, 0));
}

// ---- behaviour switches ----

FlexGrid::Batch::Batch(FlexGrid& grid) : m_grid(&grid) {
    grid.m_cells->hold();
}

FlexGrid::Batch::~Batch() {
    // The grid may be destroyed while the batch still lives; the guarded pointer is null then, and
    // there is nothing to release.
    if (m_grid) m_grid->m_cells->release();
}

// Only a real change of the switch holds or releases the cells, so setting it off twice and on
// once leaves nothing held. Batches may overlap with it.
void FlexGrid::setRedraw(bool redraw) {
    // While it is off, the table hears of the cells changed once, when it is on again.
    if (redraw != m_redraw) redraw ? m_cells->release() : m_cells->hold();
    m_redraw = redraw;
    // Painting is switched on again only after the held changes have been handed over, so the
    // table paints the cells as they now are.
    m_table->setUpdatesEnabled(redraw);
}

void FlexGrid::setScrollBars(int scrollBars) {
    // The value is a set of bits, 1 for the horizontal bar and 2 for the vertical, so 3 allows
    // both. An allowed bar shows only when the cells do not fit.
    m_scrollBars = scrollBars;
    m_table->setHorizontalScrollBarPolicy(
        (scrollBars & flexScrollBarHorizontal) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(
        (scrollBars & flexScrollBarVertical) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setFlexSelectionMode(int mode) {
    m_selectionMode = mode;
    // Whether a cell is highlighted is worked out when it is painted, so a repaint is enough; the
    // selection itself stays and no event is raised.
    m_table->viewport()->update();
}

void FlexGrid::setAllowUserResizing(int mode) {
    m_allowResizing = mode;
    // Also a set of bits. Column widths are dragged on the column header and row heights on the
    // row header, so a grid without a fixed row or column offers the user no edge to drag in that
    // direction.
    m_table->horizontalHeader()->setSectionResizeMode(
        (mode & flexResizeColumns) ? QHeaderView::Interactive : QHeaderView::Fixed);
    m_table->verticalHeader()->setSectionResizeMode(
        (mode & flexResizeRows) ? QHeaderView::Interactive : QHeaderView::Fixed);
}

} // namespace ui
