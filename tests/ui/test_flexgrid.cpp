// The grid: addressing, format strings, rows, the order of the cell events, scrolling, sizes.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

using namespace ui;

namespace {

// The table inside the grid, to check what it shows; windows never reach it.
QTableView& tableOf(const FlexGrid& g) {
    auto* table = g.findChild<QTableView*>();
    EXPECT_NE(table, nullptr);
    return *table;
}

// What the table shows in a scrollable cell (by its own row and column) and in a heading.
QVariant shown(const FlexGrid& g, int row, int col, int role = Qt::DisplayRole) {
    const QAbstractItemModel& cells = *tableOf(g).model();
    return cells.data(cells.index(row, col), role);
}

QVariant heading(const FlexGrid& g, Qt::Orientation orientation, int section,
                 int role = Qt::DisplayRole) {
    return tableOf(g).model()->headerData(section, orientation, role);
}

// A shown grid whose events are written to a log as they come.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(420, 260);
        grid.setRows(6);
        grid.setCols(4);
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                grid.setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        QObject::connect(&grid, &FlexGrid::LeaveCell, [this] { log << at("Leave"); });
        QObject::connect(&grid, &FlexGrid::EnterCell, [this] { log << at("Enter"); });
        QObject::connect(&grid, &FlexGrid::MouseDown, [this](int button, int, int, int) {
            log << QString("Down %1").arg(button);
        });
    }
    QString at(const char* what) const {
        return QString("%1 %2,%3").arg(what).arg(grid.Row()).arg(grid.Col());
    }
    // A cell's centre on the cell area, where the mouse clicks it.
    QPoint cellCentre(int row, int col) const {
        return grid.cellArea()->mapFrom(&grid, grid.cellRect(row, col).center());
    }
    // The grid's keys go to the widget that has its focus.
    QWidget* keyTarget() const { return grid.focusProxy(); }
    FlexGrid grid;
    QStringList log;
};

} // namespace

TEST(FlexGrid, FixedRowIsTheHeaderAndKeepsItsAddress) {
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 0);
    g.setTextMatrix(0, 1, "Item");
    g.setTextMatrix(1, 1, "A-100");
    EXPECT_EQ(heading(g, Qt::Horizontal, 1).toString(), "Item"); // shown as the header
    EXPECT_EQ(shown(g, 0, 1).toString(), "A-100");
    EXPECT_EQ(heading(g, Qt::Horizontal, 0).toString(), ""); // no column numbers in the header
    EXPECT_THROW(g.TextMatrix(2, 0), std::out_of_range);
    EXPECT_THROW(g.setTextMatrix(0, 2, "x"), std::out_of_range);
    EXPECT_THROW(g.TextMatrix(-1, 0), std::out_of_range);
}

TEST(FlexGrid, FixedRowsAndColumnsCanChangeWithoutMovingCells) {
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(r, c, QString("%1%2").arg(r).arg(c));
    g.setRow(2);
    g.setCol(1);
    // A cell with text and no colour of its own shows the default, as an empty one does.
    EXPECT_FALSE(g.CellBackColor().isValid());
    EXPECT_FALSE(g.CellForeColor().isValid());
    g.setCellBackColor(Qt::yellow);
    const QList<std::pair<int, int>> layouts = {{1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (auto [fr, fc] : layouts) {
        SCOPED_TRACE(QString("%1 fixed rows, %2 fixed cols").arg(fr).arg(fc).toStdString());
        g.setFixedRows(fr);
        g.setFixedCols(fc);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(g.TextMatrix(r, c), QString("%1%2").arg(r).arg(c));
        EXPECT_EQ(g.CellBackColor(), QColor(Qt::yellow));
        EXPECT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.Cols(), 3);
    }
    // With a fixed column its cells are the row headers, without row numbers.
    EXPECT_EQ(heading(g, Qt::Vertical, 1).toString(), "20");
    g.AddItem("30\t31\t32");
    EXPECT_EQ(heading(g, Qt::Vertical, 2).toString(), "30");
    g.setRows(6);
    EXPECT_EQ(heading(g, Qt::Vertical, 4).toString(), "");
    EXPECT_THROW(g.setFixedRows(2), std::out_of_range);
}

struct FormatCase {
    QString format;
    QStringList headers;
    QList<int> alignments;
};

TEST(FlexGrid, FormatStringSetsHeadersAlignmentsAndWidths) {
    const QList<FormatCase> cases = {
        {"<Line |<Charge Code  |>Amount            ",
         {"Line ", "Charge Code  ", "Amount            "},
         {flexAlignLeftCenter, flexAlignLeftCenter, flexAlignRightCenter}},
        {"^Mid|Plain|>",
         {"Mid", "Plain", ""},
         {flexAlignCenterCenter, flexAlignLeftCenter, flexAlignRightCenter}},
        {"< Class Description", {" Class Description"}, {flexAlignLeftCenter}},
        {"", {""}, {flexAlignLeftCenter}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        FlexGrid g;
        g.setFormatString(c.format);
        EXPECT_EQ(g.Cols(), c.headers.size());
        EXPECT_EQ(g.FormatString(), c.format);
        for (int i = 0; i < c.headers.size(); ++i) {
            EXPECT_EQ(g.TextMatrix(0, i), c.headers[i]);
            EXPECT_EQ(g.ColAlignment(i), c.alignments[i]);
        }
    }
    // The padding of a title sets its width.
    FlexGrid g;
    g.setFormatString("<Code|<Code          |>Code");
    EXPECT_GT(g.ColWidth(1), g.ColWidth(0));
    EXPECT_EQ(g.ColWidth(2), g.ColWidth(0));
    // Data rows are kept, and the column alignment applies to them.
    g.setRows(3);
    g.setTextMatrix(2, 2, "12.50");
    g.setFormatString("<A|<B|<C");
    EXPECT_EQ(g.TextMatrix(2, 2), "12.50");
    EXPECT_EQ(g.Rows(), 3);
    // The same headings again after a change of font are measured in the new font.
    g.setFormatString("<Code|<Code          |>Code");
    const int before = g.ColWidth(1);
    QFont larger = g.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    g.setFont(larger);
    g.setFormatString("<Code|<Code          |>Code");
    EXPECT_GT(g.ColWidth(1), before + before / 2);
}

TEST(FlexGrid, RowsGrowAndShrinkKeepingData) {
    FlexGrid g;
    g.setCols(3);
    g.setRows(4);
    g.setTextMatrix(3, 2, "last");
    g.setTextMatrix(1, 0, "first");
    g.setRow(3);
    g.setRows(10);
    EXPECT_EQ(g.TextMatrix(3, 2), "last");
    EXPECT_EQ(g.TextMatrix(9, 2), "");
    g.setRows(2);
    EXPECT_EQ(g.TextMatrix(1, 0), "first");
    EXPECT_EQ(g.Row(), 1); // the current row follows the shrink
    EXPECT_THROW(g.TextMatrix(3, 2), std::out_of_range);
    g.setRows(1); // the header row alone
    EXPECT_EQ(g.Rows(), 1);
    g.setRows(4);
    EXPECT_EQ(g.TextMatrix(3, 2), ""); // rows removed stay removed
    EXPECT_EQ(g.TextMatrix(1, 0), "");
    g.setTextMatrix(1, 0, "again");
    g.setCols(1);
    EXPECT_EQ(g.Cols(), 1);
    EXPECT_EQ(g.TextMatrix(1, 0), "again");
}

TEST(FlexGrid, AddItemAndRemoveItem) {
    FlexGrid g;
    g.setFormatString("<Line|<Type|<Source|<Item");
    g.setRows(2);
    g.setTextMatrix(1, 0, "1");
    g.AddItem("2\tItem\tERP\t");
    g.AddItem("1a\tComment", 1); // insert at a row
    g.AddItem(QStringList{"x", "y", "z", "w", "extra cells are dropped"});
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(1, 0), "1a");
    EXPECT_EQ(g.TextMatrix(1, 1), "Comment");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_EQ(g.TextMatrix(2, 0), "1");
    EXPECT_EQ(g.TextMatrix(3, 2), "ERP");
    EXPECT_EQ(g.TextMatrix(4, 3), "w");
    EXPECT_THROW(g.AddItem("bad", 0), std::out_of_range); // not into the header
    EXPECT_THROW(g.AddItem("bad", 6), std::out_of_range);

    g.RemoveItem(g.Rows() - 1);
    g.RemoveItem(1);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), "1");
    EXPECT_EQ(g.TextMatrix(2, 1), "Item");
    EXPECT_THROW(g.RemoveItem(0), std::out_of_range);
    g.RemoveItem(2);
    EXPECT_THROW(g.RemoveItem(1), std::logic_error); // the last scrollable row stays
    EXPECT_EQ(g.TextMatrix(0, 1), "Type");

    g.Clear();
    EXPECT_EQ(g.TextMatrix(0, 1), "");
    EXPECT_EQ(g.TextMatrix(1, 0), "");
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 4);
}

// The headings show the fixed colours, new ones too; emptying the grid puts them back and drops
// every other format.
TEST(FlexGrid, FixedColoursReachEveryHeadingAndClearRestoresThem) {
    FlexGrid g;
    g.setFixedCols(1);
    g.setBackColorFixed(Qt::darkBlue);
    g.setForeColorFixed(Qt::white);
    g.setCols(3);
    g.setRows(3);
    g.AddItem("r3\tx\ty");
    for (auto [r, c] : QList<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}}) {
        SCOPED_TRACE(QString("cell %1,%2").arg(r).arg(c).toStdString());
        EXPECT_EQ(g.CellBackColorAt(r, c), QColor(Qt::darkBlue));
    }
    EXPECT_FALSE(g.CellBackColorAt(2, 2).isValid());
    const auto brush = [](const QVariant& v) { return v.value<QBrush>().color(); };
    EXPECT_EQ(brush(heading(g, Qt::Horizontal, 1, Qt::BackgroundRole)), QColor(Qt::darkBlue));
    EXPECT_EQ(brush(heading(g, Qt::Vertical, 2, Qt::ForegroundRole)), QColor(Qt::white));
    EXPECT_EQ(heading(g, Qt::Vertical, 2).toString(), "r3");
    EXPECT_EQ(shown(g, 2, 1).toString(), "y");

    g.setCellBackColorAt(0, 1, Qt::red);
    g.setCellBackColorAt(1, 1, Qt::red);
    g.setCurrentCell(1, 1);
    g.setText("kept?");
    g.setCellFontBold(true);
    EXPECT_TRUE(shown(g, 0, 0, Qt::FontRole).value<QFont>().bold());
    g.Clear();
    EXPECT_EQ(g.CellBackColorAt(0, 1), QColor(Qt::darkBlue));
    EXPECT_FALSE(g.CellBackColorAt(1, 1).isValid());
    EXPECT_FALSE(g.CellFontBold());
    EXPECT_EQ(g.Text(), "");
    EXPECT_FALSE(shown(g, 0, 0).isValid());
    EXPECT_FALSE(shown(g, 2, 1).isValid());
    EXPECT_EQ(g.Rows(), 4);
}

TEST_F(GridTest, CodeMovesRaiseLeaveThenEnterForEachChange) {
    grid.setRow(3);
    grid.setCol(2);
    grid.setRow(3); // already current: nothing
    grid.setRow(0); // the header row can be made current from code
    EXPECT_EQ(log, QStringList({"Leave 1,0", "Enter 3,0", "Leave 3,0", "Enter 3,2", "Leave 3,2",
                                "Enter 0,2"}));
    EXPECT_EQ(grid.Text(), "0,2");
    EXPECT_THROW(grid.setRow(6), std::out_of_range);
    EXPECT_THROW(grid.setCol(-1), std::out_of_range);
}

TEST_F(GridTest, UserClicksAndKeysRaiseLeaveThenEnter) {
    grid.setFocus();
    QTest::mouseClick(grid.cellArea(), Qt::LeftButton, {}, cellCentre(2, 1));
    EXPECT_EQ(log, QStringList({"Down 1", "Leave 1,0", "Enter 2,1"}));
    log.clear();

    QTest::keyClick(keyTarget(), Qt::Key_Down);
    QTest::keyClick(keyTarget(), Qt::Key_Right);
    QTest::keyClick(keyTarget(), Qt::Key_Right);
    QTest::keyClick(keyTarget(), Qt::Key_Right); // at the last column: stays
    EXPECT_EQ(log, QStringList({"Leave 2,1", "Enter 3,1", "Leave 3,1", "Enter 3,2", "Leave 3,2",
                                "Enter 3,3"}));
    log.clear();

    QTest::keyClick(keyTarget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(log, QStringList({"Leave 3,3", "Enter 1,0"}));
    log.clear();
    QTest::keyClick(keyTarget(), Qt::Key_Up); // the fixed row is not reached by keys
    EXPECT_TRUE(log.isEmpty());

    // A right click (the popup menus) leaves the current cell alone.
    QTest::mouseClick(grid.cellArea(), Qt::RightButton, {}, cellCentre(4, 3));
    EXPECT_EQ(log, QStringList({"Down 2"}));
    EXPECT_EQ(grid.MouseRow(), 4);
    EXPECT_EQ(grid.MouseCol(), 3);
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(GridTest, LeaveCellHandlerCanKeepTheCell) {
    bool refuse = true;
    QObject::connect(&grid, &FlexGrid::LeaveCell, [&] {
        if (refuse) {
            refuse = false;
            grid.setRow(1); // back to the cell being left
            grid.setCol(0);
        }
    });
    QTest::mouseClick(grid.cellArea(), Qt::LeftButton, {}, cellCentre(4, 2));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_FALSE(log.contains("Enter 4,2"));
    QTest::mouseClick(grid.cellArea(), Qt::LeftButton, {}, cellCentre(4, 2));
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(log.last(), "Enter 4,2");
}

TEST_F(GridTest, ValidateCellComesFirstAndCancelKeepsTheCell) {
    bool refuse = true;
    QObject::connect(&grid, &FlexGrid::ValidateCell, [&](bool& cancel) {
        log << at("Validate");
        cancel = refuse;
    });
    const struct {
        const char* name;
        std::function<void()> move;
    } moves[] = {
        {"setRow", [&] { grid.setRow(3); }},
        {"setCol", [&] { grid.setCol(2); }},
        {"setCurrentCell", [&] { grid.setCurrentCell(4, 3); }},
        {"click",
         [&] { QTest::mouseClick(grid.cellArea(), Qt::LeftButton, {}, cellCentre(2, 1)); }},
        {"key", [&] { QTest::keyClick(keyTarget(), Qt::Key_Down); }},
    };
    grid.setFocus();
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        log.clear();
        m.move();
        EXPECT_EQ(grid.Row(), 1);
        EXPECT_EQ(grid.Col(), 0);
        EXPECT_EQ(log.filter("Validate"), QStringList{"Validate 1,0"});
        EXPECT_TRUE(log.filter("Leave").isEmpty());
        EXPECT_TRUE(log.filter("Enter").isEmpty());
    }
    // Accepted, a row and column move in one step raises each event once.
    refuse = false;
    log.clear();
    grid.setCurrentCell(4, 3);
    EXPECT_EQ(log, QStringList({"Validate 1,0", "Leave 1,0", "Enter 4,3"}));
    log.clear();
    grid.setCurrentCell(4, 3); // already current
    EXPECT_TRUE(log.isEmpty());
    EXPECT_THROW(grid.setCurrentCell(6, 0), std::out_of_range);
    EXPECT_THROW(grid.setCurrentCell(1, 4), std::out_of_range);
}

// A check that marks the cell being left (colour, picture) by its address lets the move go on.
TEST_F(GridTest, FormatsSetByAddressDuringAMoveNeitherMoveNorEndIt) {
    QPixmap mark(8, 8);
    mark.fill(Qt::red);
    QObject::connect(&grid, &FlexGrid::ValidateCell, [&](bool&) {
        grid.setCellBackColorAt(grid.Row(), grid.Col(), Qt::green);
        grid.setCellPictureAt(grid.Row(), 3, mark);
    });
    grid.setCurrentCell(2, 1);
    log.clear();
    grid.setCurrentCell(2, 2);
    EXPECT_EQ(log, QStringList({"Leave 2,1", "Enter 2,2"}));
    EXPECT_EQ(grid.CellBackColorAt(2, 1), QColor(Qt::green));
    EXPECT_FALSE(grid.CellBackColor().isValid()); // the cell now current has none of its own
    grid.setCurrentCell(2, 3);
    EXPECT_FALSE(grid.CellPicture().isNull());
    grid.setCellPictureAt(2, 3, QPixmap());
    EXPECT_TRUE(grid.CellPicture().isNull());
    EXPECT_THROW(grid.setCellBackColorAt(6, 0, Qt::red), std::out_of_range);
}

TEST_F(GridTest, ScrollToCellShowsACellOutOfSight) {
    grid.setRows(200);
    grid.setRow(150); // code moves do not scroll
    EXPECT_EQ(grid.TopRow(), 1);
    grid.scrollToCell(150, 2);
    EXPECT_LE(grid.TopRow(), 150);
    EXPECT_TRUE(grid.cellArea()->rect().contains(cellCentre(150, 2)));
    EXPECT_THROW(grid.scrollToCell(200, 0), std::out_of_range);
}

TEST_F(GridTest, KeyDownCanSwallowKeysAndSeesTheOldKeyCodes) {
    QList<std::pair<int, int>> keys;
    QList<int> typed;
    QObject::connect(&grid, &FlexGrid::KeyDown, [&](int& key, int shift) {
        if (key != vbKeyShift) // the Shift key itself comes down first
            keys << std::make_pair(key, shift);
        if (key == vbKeyDown || key == vbKeyTab) key = 0;
    });
    QObject::connect(&grid, &FlexGrid::KeyPress, [&](int& ascii) { typed << ascii; });
    grid.setFocus();
    QTest::keyClick(keyTarget(), Qt::Key_Down);
    QTest::keyClick(keyTarget(), Qt::Key_F5);
    QTest::keyClick(keyTarget(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(keyTarget(), 'A', Qt::ShiftModifier);
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    EXPECT_EQ(keys, (QList<std::pair<int, int>>{{vbKeyDown, 0},
                                                {vbKeyF5, 0},
                                                {vbKeyTab, vbShiftMask},
                                                {'A', vbShiftMask},
                                                {vbKeyReturn, 0}}));
    EXPECT_EQ(typed, (QList<int>{'A', 13}));
    EXPECT_EQ(grid.Row(), 1);                // Down was swallowed
    EXPECT_TRUE(grid.hasFocus());            // so was Tab
    EXPECT_EQ(grid.TextMatrix(1, 0), "1,0"); // keys never edit a cell
}

TEST_F(GridTest, SelectionByCodeAndShiftClick) {
    int changes = 0;
    QObject::connect(&grid, &FlexGrid::SelChange, [&] { ++changes; });
    grid.setRow(2);
    grid.setCol(0);
    grid.setColSel(grid.Cols() - 1); // the whole row shown selected
    EXPECT_TRUE(grid.isCellHighlighted(2, 3));
    EXPECT_FALSE(grid.isCellHighlighted(3, 0));
    grid.setFillStyle(flexFillRepeat);
    grid.setCellBackColor(Qt::cyan);
    EXPECT_EQ(shown(grid, 1, 3, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::cyan));
    grid.setRow(3); // collapses the selection
    EXPECT_FALSE(grid.isCellHighlighted(2, 3));
    EXPECT_FALSE(grid.isCellHighlighted(3, 0)); // a lone current cell is not highlighted

    QTest::mouseClick(grid.cellArea(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(5, 2));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.RowSel(), 5);
    EXPECT_EQ(grid.ColSel(), 2);
    EXPECT_TRUE(grid.isCellHighlighted(4, 1));
    EXPECT_GE(changes, 3);

    // Repeat fill reaches the fixed row as well.
    grid.setRow(0);
    grid.setCol(0);
    grid.setRowSel(grid.Rows() - 1);
    grid.setColSel(grid.Cols() - 1);
    grid.setCellForeColor(Qt::gray);
    EXPECT_EQ(heading(grid, Qt::Horizontal, 2, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::gray));
    EXPECT_EQ(shown(grid, 4, 3, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
}

// The cells move in view with every scroll, and with a layout that shifts them without one: a
// row put in while the grid stands at its end. What lies over a cell follows CellsMoved.
TEST_F(GridTest, CellsMovedComesWithEveryShiftOfTheCells) {
    grid.setRows(40);
    QWidget marker(grid.cellArea());
    const auto follow = [&] {
        const QRect cell = grid.cellRect(grid.Row(), 1);
        marker.move(grid.cellArea()->mapFrom(&grid, cell.topLeft()));
    };
    QObject::connect(&grid, &FlexGrid::CellsMoved, follow);
    grid.setRow(38);
    grid.scrollToCell(39, 1); // the grid's end: its last row at the bottom edge
    follow();
    const int moved = marker.y();
    grid.AddItem(QStringLiteral("new\tline"), 30);
    QApplication::processEvents();
    EXPECT_EQ(marker.pos(), grid.cellArea()->mapFrom(&grid, grid.cellRect(38, 1).topLeft()));
    EXPECT_NE(marker.y(), moved) << "the row put in shifted the cells";
    QWheelEvent turn(QPointF(10, 10), grid.cellArea()->mapToGlobal(QPointF(10, 10)), QPoint(),
                     QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.cellArea(), &turn);
    EXPECT_EQ(marker.pos(), grid.cellArea()->mapFrom(&grid, grid.cellRect(38, 1).topLeft()));
}

TEST_F(GridTest, TopRowLeftColAndScroll) {
    grid.setRows(200);
    int scrolls = 0;
    QObject::connect(&grid, &FlexGrid::Scroll, [&] { ++scrolls; });
    EXPECT_EQ(grid.TopRow(), 1);
    grid.setTopRow(50);
    EXPECT_EQ(grid.TopRow(), 50);
    EXPECT_EQ(scrolls, 1);
    // Moving the current cell from code does not scroll; the user's keys do.
    grid.setRow(10);
    EXPECT_EQ(grid.TopRow(), 50);
    grid.setFocus();
    QTest::keyClick(keyTarget(), Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 11);
    EXPECT_EQ(grid.TopRow(), 11);
    EXPECT_EQ(scrolls, 2);

    grid.setCols(30);
    grid.setLeftCol(12);
    EXPECT_EQ(grid.LeftCol(), 12);
    EXPECT_EQ(scrolls, 3);
}

TEST_F(GridTest, CellRectangleLiesOverTheCell) {
    grid.setRow(2);
    grid.setCol(1);
    const QTableView& table = tableOf(grid);
    const QRect cell = table.visualRect(table.model()->index(1, 1));
    const QPoint topLeft = grid.cellArea()->mapTo(&grid, cell.topLeft());
    EXPECT_EQ(grid.CellLeft(), topLeft.x());
    EXPECT_EQ(grid.CellTop(), topLeft.y());
    EXPECT_EQ(grid.CellWidth(), table.columnWidth(1)); // grid line included
    EXPECT_EQ(grid.CellHeight(), table.rowHeight(1));
    // The header row sits right above the first data row.
    grid.setRow(0);
    EXPECT_EQ(grid.CellTop() + grid.CellHeight(),
              grid.cellArea()->mapTo(&grid, QPoint(0, table.rowViewportPosition(0))).y());
    EXPECT_EQ(grid.CellLeft(), topLeft.x());
    // The mouse over the header row reports row 0.
    QTest::mouseMove(table.horizontalHeader()->viewport(), QPoint(5, 5));
    QTest::mousePress(table.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(table.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(grid.MouseRow(), 0);
    EXPECT_EQ(grid.MouseCol(), 0);
}

TEST(FlexGrid, ColWidthInTwipsReadsBackAsSet) {
    FlexGrid g;
    g.setCols(3);
    for (int twips : {0, 15, 300, 1000, 1440, 2887}) {
        SCOPED_TRACE(twips);
        g.setColWidth(1, twips);
        EXPECT_EQ(g.ColWidth(1), twips);
        EXPECT_EQ(tableOf(g).columnWidth(1), twipsToPixels(twips));
    }
    g.setColWidth(1, 0); // the unseen id column of the finders
    EXPECT_EQ(tableOf(g).columnWidth(1), 0);
    EXPECT_EQ(g.ColWidth(1), 0);
    // A width changed on screen (the user resizing it) reads back from the screen.
    tableOf(g).setColumnWidth(1, 100);
    EXPECT_EQ(g.ColWidth(1), pixelsToTwips(100));
    g.setRowHeightTwips(1, 480);
    EXPECT_EQ(g.RowHeight(1), 480);
}

TEST(FlexGrid, LargeGridsFillInReasonableTime) {
    FlexGrid g;
    g.setCols(10);
    QElapsedTimer clock;
    clock.start();
    g.setRedraw(false);
    g.setRows(20001);
    for (int r = 1; r < g.Rows(); ++r)
        g.setTextMatrix(r, 3, QString::number(r));
    for (int i = 0; i < 5000; ++i)
        g.AddItem(QString("%1\ta\tb\tc").arg(i));
    g.setRedraw(true);
    g.setRows(100);
    const qint64 ms = clock.elapsed();
    EXPECT_EQ(g.TextMatrix(99, 3), "99");
    EXPECT_LT(ms, 10000) << "filling took " << ms << " ms";
}

// The grid draws its one-line cells itself: they must look exactly as the style draws them,
// whatever their alignment, colours, font, a text too long for the cell, a highlighted range
// or the focus.
TEST(GridPainting, CellsLookAsTheStyleDrawsThem) {
    FlexGrid g;
    g.resize(420, 200);
    g.setRows(5);
    g.setCols(4);
    const int aligns[] = {flexAlignLeftCenter, flexAlignRightCenter, flexAlignCenterCenter,
                          flexAlignGeneral};
    for (int c = 0; c < 4; ++c)
        g.setColAlignment(c, aligns[c]);
    const QStringList texts = {"Shelf",
                               "1,234.50",
                               "Open",
                               "12",
                               "A description far too long for its narrow column",
                               "",
                               "x",
                               "-3",
                               "Bold",
                               "Blue",
                               "On yellow",
                               "Grey and wide text to elide"};
    for (int i = 0; i < texts.size(); ++i)
        g.setTextMatrix(1 + i / 4, i % 4, texts[i]);
    g.setCurrentCell(3, 0);
    g.setCellFontBold(true);
    g.setCurrentCell(3, 1);
    g.setCellForeColor(Qt::blue);
    g.setCurrentCell(3, 2);
    g.setCellBackColor(QColor(249, 220, 123));
    g.setCurrentCell(3, 3);
    g.setCellForeColor(Qt::gray);
    g.setCellBackColor(Qt::darkGreen);
    g.setCurrentCell(0, 0); // nothing highlighted
    g.show();
    QApplication::processEvents();
    QTableView& table = tableOf(g);

    // The style's own drawing, with the grid's column alignments.
    class StyleDrawn : public QStyledItemDelegate {
    public:
        explicit StyleDrawn(const FlexGrid& grid) : m_grid(grid) {}

    protected:
        void initStyleOption(QStyleOptionViewItem* option,
                             const QModelIndex& index) const override {
            QStyledItemDelegate::initStyleOption(option, index);
            const int c = index.column();
            const int a = m_grid.ColAlignment(c);
            const bool number =
                a == flexAlignGeneral && option->text.contains(QRegularExpression("^-?[0-9,.]+$"));
            option->displayAlignment =
                Qt::AlignVCenter | (a == flexAlignRightCenter || number ? Qt::AlignRight
                                    : a == flexAlignCenterCenter        ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft);
            // The grid's own highlight and current cell (its first row is fixed).
            option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            if (m_grid.isCellHighlighted(index.row() + 1, c))
                option->state |= QStyle::State_Selected;
            if (index.row() + 1 == m_grid.Row() && c == m_grid.Col() && m_grid.hasFocus())
                option->state |= QStyle::State_HasFocus;
        }

    private:
        const FlexGrid& m_grid;
    } reference(g);
    // Drawn twice: texts new to the grid are laid out for the first paint and drawn from their
    // layouts after.
    const auto expectStyled = [&](const char* what) {
        g.setTextMatrix(4, 0, QString("First shown %1").arg(what));
        g.setTextMatrix(4, 1, QString("%1 (0.25)").arg(what));
        const QImage drawn = table.viewport()->grab().toImage();
        const QImage again = table.viewport()->grab().toImage();
        QAbstractItemDelegate* own = table.itemDelegate();
        table.setItemDelegate(&reference);
        const QImage styled = table.viewport()->grab().toImage();
        table.setItemDelegate(own);
        EXPECT_TRUE(drawn == styled) << what;
        EXPECT_TRUE(again == styled) << what;
    };
    expectStyled("plain");
    g.activateWindow();
    g.setFocus();
    g.setCurrentCell(1, 1);
    g.setRowSel(3);
    g.setColSel(2);
    QApplication::processEvents();
    ASSERT_TRUE(g.hasFocus());
    ASSERT_TRUE(g.isCellHighlighted(2, 2));
    expectStyled("a highlighted range and the focus");
}

namespace {

// Tells tables to draw their left and top lines even without headers, as some styles do.
class LeftTopLinesStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_Table_AlwaysDrawLeftTopGridLines) return 1;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

} // namespace

// The grid fills its lines itself: they must be the pixels the table's own pen draws, wherever
// the grid is scrolled, with or without fixed rows and columns, for a whole or a partial paint.
TEST(GridPainting, GridLinesLookAsTheTableDrawsThem) {
    FlexGrid g;
    g.resize(360, 220);
    g.setRows(60);
    g.setCols(14);
    for (int c = 0; c < g.Cols(); ++c)
        g.setColWidth(c, 300 + 150 * (c % 4));
    g.setColWidth(5, 0);
    g.setRowHeightTwips(7, 600);
    for (int r = 0; r < g.Rows(); ++r)
        g.setTextMatrix(r, r % g.Cols(), QString::number(r));
    g.show();
    QApplication::processEvents();
    QTableView& table = tableOf(g);
    const auto render = [&](const QRegion& region) {
        QImage image(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        table.viewport()->render(&image, QPoint(), region);
        return image;
    };
    const auto expectTableLines = [&](const QString& what) {
        SCOPED_TRACE(what.toStdString());
        const QRect all = table.viewport()->rect();
        const QRegion parts = QRegion(10, 5, 150, 70) + QRegion(120, 100, 200, 90);
        const QImage filled = render(all), filledParts = render(parts);
        const Qt::PenStyle own = table.gridStyle();
        table.setGridStyle(Qt::SolidLine); // the table strokes its lines itself
        const QImage stroked = render(all), strokedParts = render(parts);
        table.setGridStyle(own);
        EXPECT_TRUE(filled == stroked);
        EXPECT_TRUE(filledParts == strokedParts);
    };
    const QList<std::pair<int, int>> layouts = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
    for (auto [fixedRows, fixedCols] : layouts) {
        g.setFixedRows(fixedRows);
        g.setFixedCols(fixedCols);
        const QString layout =
            QString("%1 fixed rows, %2 fixed cols").arg(fixedRows).arg(fixedCols);
        g.setTopRow(fixedRows);
        g.setLeftCol(fixedCols);
        expectTableLines(layout);
        g.setTopRow(40);
        g.setLeftCol(6);
        expectTableLines(layout + ", scrolled");
    }
    table.setAlternatingRowColors(true);
    table.setRowHidden(42, true);
    expectTableLines("alternating colours, a row hidden");
    table.setAlternatingRowColors(false);
    g.setRows(8);
    g.setLeftCol(g.Cols() - 1);
    expectTableLines("the last rows and columns ending inside the cell area");
    LeftTopLinesStyle style;
    table.setStyle(&style);
    g.setFixedCols(0);
    g.setTopRow(0);
    g.setLeftCol(0);
    expectTableLines("left and top lines without headers");
    table.setStyle(nullptr);
}

// A grid given its own line colour fills its lines in that colour.
TEST(GridPainting, GridLinesTakeTheGridsOwnColour) {
    FlexGrid g;
    g.resize(200, 120);
    g.setFixedRows(0);
    g.setRows(3);
    g.setCols(3);
    g.show();
    QApplication::processEvents();
    QTableView& table = tableOf(g);
    const QColor own(12, 200, 34);
    g.setGridColor(own);
    EXPECT_EQ(g.GridColor(), own);
    QImage image(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    table.viewport()->render(&image);
    const int x = table.columnViewportPosition(0) + table.columnWidth(0) - 1;
    EXPECT_EQ(QColor(image.pixel(x, 2)), own);
    const int y = table.rowViewportPosition(0) + table.rowHeight(0) - 1;
    EXPECT_EQ(QColor(image.pixel(2, y)), own);
}
