// In-cell editing of grids with the edit box, on a small window: a reference box, a lines grid
// and a charges grid that ring, and a button.
#include "EditboxFixture.h"

#include "editbox/GridEditbox.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QCalendarWidget>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using ui::FlexGrid;
using ui::GridColumn;
using ui::GridEditor;

namespace {

// Lines: 0 Line (locked), 1 Item (finder), 2 Qty, 3 Ship Date (calendar), 4 Note (10 characters).
const QList<GridColumn> kLineColumns = {
    {.locked = true},
    {.editType = TeskEditbox::Uppercase, .finder = true, .toolTip = "Item Finder"},
    {.editType = TeskEditbox::Numeric, .decimals = TeskEditbox::DecTwo, .alignRight = true},
    {.editType = TeskEditbox::DateSys, .date = true},
    {.maxLength = 10},
};
// Charges: 0 Code (finder), 1 Amount.
const QList<GridColumn> kChargeColumns = {
    {.editType = TeskEditbox::Uppercase, .finder = true},
    {.editType = TeskEditbox::CurrencyDec, .decimals = TeskEditbox::DecTwo, .alignRight = true},
};

FlexGrid* newGrid(QWidget* parent, const QString& format, const QStringList& rows,
                  const QRect& place) {
    auto* grid = new FlexGrid(parent);
    grid->setGeometry(place);
    grid->setFormatString(format);
    grid->setRows(1);
    for (const QString& row : rows)
        grid->AddItem(row);
    return grid;
}

class GridEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        window = std::make_unique<QWidget>();
        window->resize(640, 360);
        reference = new QLineEdit(window.get());
        reference->setGeometry(10, 10, 200, 24);
        lines = newGrid(
            window.get(), "<Line|<Item        |>Qty      |<Ship Date   |<Note         ",
            {"1\tA-100\t1.00\t\tfirst", "2\tB-200\t2.00\t3/15/2025\t", "3\tC-300\t3.00\t\t"},
            QRect(10, 40, 600, 130));
        charges = newGrid(window.get(), "<Code        |>Amount      ", {"FR\t10.00", "HD\t5.00"},
                          QRect(10, 180, 600, 100));
        done = new QPushButton("Done", window.get());
        done->setGeometry(10, 300, 80, 28);
        linesEditor = new GridEditor(*lines, kLineColumns, editbox::gridEditor());
        chargesEditor = new GridEditor(*charges, kChargeColumns, editbox::gridEditor());
        linesEditor->setValidator([this](int row, int col, QString& text) {
            checked << QString("%1,%2 %3").arg(row).arg(col).arg(text);
            if (text != "BAD") return true;
            ui::MsgBox("The item does not exist.", ui::vbExclamation | ui::vbOKOnly,
                       "Invalid Entry");
            return false;
        });
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override { window.reset(); }

    static TeskEditbox& box(const GridEditor& e) { return static_cast<TeskEditbox&>(*e.editor()); }
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(focus(), key, modifiers);
    }
    // The cell's rectangle on the cell area, where the editor lies.
    static QRect areaRect(const FlexGrid& grid, int row, int col) {
        QRect r = grid.cellRect(row, col);
        r.moveTopLeft(grid.cellArea()->mapFrom(&grid, r.topLeft()));
        return r;
    }
    static void clickCell(FlexGrid& grid, int row, int col) {
        QTest::mouseClick(grid.cellArea(), Qt::LeftButton, {}, areaRect(grid, row, col).center());
    }
    static void expectEditing(const GridEditor& e, int row, int col) {
        EXPECT_TRUE(e.isEditing());
        EXPECT_EQ(e.grid().Row(), row);
        EXPECT_EQ(e.grid().Col(), col);
        EXPECT_TRUE(e.editor()->isVisible());
        EXPECT_TRUE(e.editor()->hasFocus());
        EXPECT_EQ(e.editor()->geometry().topLeft(), areaRect(e.grid(), row, col).topLeft());
    }

    ui::ScriptedResponder responder;
    std::unique_ptr<QWidget> window;
    QLineEdit* reference = nullptr;
    FlexGrid* lines = nullptr;
    FlexGrid* charges = nullptr;
    QPushButton* done = nullptr;
    GridEditor* linesEditor = nullptr;
    GridEditor* chargesEditor = nullptr;
    QStringList checked;
};

} // namespace

TEST_F(GridEditorTest, ARefusedCellKeepsTheUserInItWithTheTypedText) {
    struct Way {
        const char* name;
        std::function<void()> leave;
    } ways[] = {
        {"Tab", [] { press(Qt::Key_Tab); }},
        {"Enter", [] { press(Qt::Key_Return); }},
        {"Down", [] { press(Qt::Key_Down); }},
        {"click on another cell", [&] { clickCell(*lines, 3, 2); }},
        {"click on another control", [&] { QTest::mouseClick(reference, Qt::LeftButton); }},
        {"move by code", [&] { lines->setCurrentCell(2, 4); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        linesEditor->hideEditor(); // enters the cell afresh
        ASSERT_TRUE(linesEditor->editCell(1, 1));
        QTest::keyClicks(focus(), "bad");
        checked.clear();
        responder.answer(ui::vbOK);
        way.leave();
        EXPECT_EQ(checked, QStringList{"1,1 BAD"});
        expectEditing(*linesEditor, 1, 1);
        EXPECT_EQ(linesEditor->editor()->text(), "BAD");
        EXPECT_EQ(lines->TextMatrix(1, 1), "A-100");
        EXPECT_EQ(responder.pendingCount(), 0);
    }
    EXPECT_EQ(responder.prompts().size(), std::size(ways));
    EXPECT_EQ(responder.prompts().front(), "The item does not exist.");

    // Corrected, the value goes into the cell as the user leaves it.
    QTest::keyClick(focus(), Qt::Key_Backspace);
    QTest::keyClicks(focus(), "D-1");
    press(Qt::Key_Tab);
    EXPECT_EQ(lines->TextMatrix(1, 1), "BAD-1");
    expectEditing(*linesEditor, 1, 2);
}

// A command goes on past a refused cell: the refusal's box shows, the typed text is dropped and
// the cell keeps what it held, also where the check had the cell show another text.
TEST_F(GridEditorTest, ACommandDropsARefusedTextAndTheCellKeepsItsValue) {
    for (const bool emptied : {false, true}) {
        SCOPED_TRACE(emptied ? "refused with an emptied cell" : "refused");
        linesEditor->setValidator([this, emptied](int, int, QString& text) {
            if (text != "BAD") return true;
            ui::MsgBox("The item does not exist.", ui::vbExclamation | ui::vbOKOnly,
                       "Invalid Entry");
            if (emptied) linesEditor->refuseWith("");
            return false;
        });
        linesEditor->hideEditor();
        ASSERT_TRUE(linesEditor->editCell(1, 1));
        QTest::keyClicks(focus(), "bad");
        if (emptied) { // a move by key shows the emptied cell first
            responder.answer(ui::vbOK);
            press(Qt::Key_Tab);
            EXPECT_EQ(lines->TextMatrix(1, 1), "");
            QTest::keyClicks(focus(), "bad");
        }
        responder.answer(ui::vbOK);
        EXPECT_FALSE(linesEditor->commitOrDrop());
        EXPECT_EQ(responder.pendingCount(), 0);
        EXPECT_EQ(responder.prompts().back(), "The item does not exist.");
        EXPECT_EQ(lines->TextMatrix(1, 1), "A-100");
        EXPECT_EQ(linesEditor->editor()->text(), "A-100");
        // Dropped, the cell counts as untouched: nothing more is asked.
        const qsizetype asked = responder.prompts().size();
        EXPECT_TRUE(linesEditor->commitOrDrop());
        EXPECT_EQ(responder.prompts().size(), asked);
        // A good text is taken.
        QTest::keyClicks(focus(), "E-5");
        EXPECT_TRUE(linesEditor->commitOrDrop());
        EXPECT_EQ(lines->TextMatrix(1, 1), "E-5");
        lines->setTextMatrix(1, 1, "A-100");
    }
}

TEST_F(GridEditorTest, WithRowArrowsOffUpAndDownKeepTheRow) {
    linesEditor->setRowArrows(false);
    ASSERT_TRUE(linesEditor->editCell(2, 2));
    press(Qt::Key_Down);
    expectEditing(*linesEditor, 2, 2);
    press(Qt::Key_Up);
    expectEditing(*linesEditor, 2, 2);
    linesEditor->setRowArrows(true);
    press(Qt::Key_Down);
    expectEditing(*linesEditor, 3, 2);
}

// With Tab off for the cells, Tab and Shift+Tab in the editor go to the controls after and
// before the grid, what was typed taken as the editor is left.
TEST_F(GridEditorTest, WithTabCellsOffTabLeavesTheGridFromAnyCell) {
    linesEditor->setTabCells(false);
    ASSERT_TRUE(linesEditor->editCell(2, 2));
    QTest::keyClicks(focus(), "4");
    press(Qt::Key_Tab);
    EXPECT_TRUE(charges->hasFocus());
    EXPECT_EQ(lines->Row(), 2);
    EXPECT_EQ(lines->TextMatrix(2, 2), "4.00");
    ASSERT_TRUE(linesEditor->editCell(2, 2));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(reference->hasFocus());
    // Enter still moves between the cells.
    ASSERT_TRUE(linesEditor->editCell(2, 2));
    press(Qt::Key_Return);
    expectEditing(*linesEditor, 2, 3);
}

TEST_F(GridEditorTest, TabAndEnterRingAcrossTwoGridsAndShiftTabGoesBack) {
    GridEditor::ring({linesEditor, chargesEditor});
    // Across a row, over the locked line number, and on to the next row.
    ASSERT_TRUE(linesEditor->editCell(1, 3));
    press(Qt::Key_Tab);
    expectEditing(*linesEditor, 1, 4);
    press(Qt::Key_Return);
    expectEditing(*linesEditor, 2, 1);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    expectEditing(*linesEditor, 1, 4);

    // From the last cell of the lines to the first of the charges, and round to the lines.
    ASSERT_TRUE(linesEditor->editCell(3, 4));
    const QList<std::pair<int, int>> chargeCells = {{1, 0}, {1, 1}, {2, 0}, {2, 1}};
    for (auto [row, col] : chargeCells) {
        press(Qt::Key_Tab);
        expectEditing(*chargesEditor, row, col);
        EXPECT_FALSE(linesEditor->isEditing());
        EXPECT_FALSE(linesEditor->editor()->isVisible());
    }
    press(Qt::Key_Tab);
    expectEditing(*linesEditor, 1, 1);
    EXPECT_FALSE(chargesEditor->editor()->isVisible());

    // Shift+Tab on the first cell goes back to the other grid's last one.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    expectEditing(*chargesEditor, 2, 1);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    expectEditing(*chargesEditor, 2, 0);
    // Ctrl+Shift+Tab goes forward, as only Shift alone goes back.
    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    expectEditing(*chargesEditor, 2, 1);

    // A refused value keeps the user in the grid rather than ringing on.
    ASSERT_TRUE(linesEditor->editCell(3, 4));
    EXPECT_FALSE(chargesEditor->editor()->isVisible()); // one editor shows at a time
    QTest::keyClicks(focus(), "BAD");
    responder.answer(ui::vbOK);
    press(Qt::Key_Tab);
    expectEditing(*linesEditor, 3, 4);
    EXPECT_EQ(linesEditor->editor()->text(), "BAD");
    EXPECT_FALSE(chargesEditor->isEditing());
}

TEST_F(GridEditorTest, WithoutARingTabLeavesTheGridForTheNextControl) {
    QList<bool> left;
    QObject::connect(linesEditor, &GridEditor::LeaveGrid, [&](bool backward) { left << backward; });
    ASSERT_TRUE(linesEditor->editCell(3, 4));
    QTest::keyClicks(focus(), "last");
    press(Qt::Key_Tab);
    EXPECT_EQ(lines->TextMatrix(3, 4), "last");
    EXPECT_FALSE(linesEditor->isEditing());
    EXPECT_FALSE(linesEditor->editor()->isVisible());
    EXPECT_TRUE(charges->hasFocus()); // the next control in the tab order

    ASSERT_TRUE(linesEditor->editCell(1, 1));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(reference->hasFocus());
    EXPECT_EQ(left, (QList<bool>{false, true}));

    // On a locked cell the grid has the focus, and Tab moves on from there.
    lines->setCurrentCell(2, 0);
    EXPECT_FALSE(linesEditor->isEditing());
    EXPECT_TRUE(lines->hasFocus());
    press(Qt::Key_Tab);
    expectEditing(*linesEditor, 2, 1);
}

// A grid that goes to its title row when the focus leaves it: by a click, by Shift+Tab before
// its first cell or from a marked cell, what was typed taken first. A refused text keeps the
// user in the cell; a control that keeps the edit pending leaves the grid as it is.
TEST_F(GridEditorTest, TheFocusLeavingTheGridSendsItToItsTitleRow) {
    QList<GridColumn> columns = kLineColumns;
    columns[0].markCurrent = true;
    linesEditor->setColumns(columns);
    linesEditor->setTitleRowOnLeave(true);
    const auto parked = [this] {
        EXPECT_EQ(lines->Row(), 0);
        EXPECT_FALSE(linesEditor->isEditing());
        EXPECT_FALSE(linesEditor->editor()->isVisible());
        for (int r = 1; r < lines->Rows(); ++r)
            EXPECT_NE(lines->CellBackColorAt(r, 0), ui::highlightColour()) << r;
    };

    ASSERT_TRUE(linesEditor->editCell(2, 2));
    QTest::keyClicks(focus(), "7");
    QTest::mouseClick(reference, Qt::LeftButton);
    EXPECT_TRUE(reference->hasFocus());
    EXPECT_EQ(lines->TextMatrix(2, 2), "7.00");
    parked();

    clickCell(*lines, 2, 0);
    ASSERT_EQ(lines->CellBackColorAt(2, 0), ui::highlightColour());
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_TRUE(done->hasFocus());
    parked();

    ASSERT_TRUE(linesEditor->editCell(1, 1));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(reference->hasFocus());
    parked();

    ASSERT_TRUE(linesEditor->editCell(3, 1));
    QTest::keyClicks(focus(), "bad");
    responder.answer(ui::vbOK);
    QTest::mouseClick(reference, Qt::LeftButton);
    expectEditing(*linesEditor, 3, 1);

    linesEditor->editor()->setText("C-300");
    linesEditor->keepEditingFor(done);
    done->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(lines->Row(), 3);
}

TEST_F(GridEditorTest, ADateCellsCalendarSetsTheCell) {
    QStringList picked;
    QObject::connect(
        linesEditor, &GridEditor::DatePicked, [&](int row, int col, const QDate& date) {
            picked << QString("%1,%2 %3").arg(row).arg(col).arg(date.toString(Qt::ISODate));
        });
    ASSERT_TRUE(linesEditor->editCell(1, 3));
    QToolButton* button = linesEditor->calendarButton();
    ASSERT_TRUE(button->isVisible());
    EXPECT_FALSE(linesEditor->finderButton()->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCalendarWidget* calendar = linesEditor->calendar();
    ASSERT_TRUE(calendar->isVisible());
    // Under the editor, at the date shown or today.
    const QWidget* editor = linesEditor->editor();
    // (the offscreen platform shifts a window by its frame margins, a pixel or two)
    const QPoint underEditor = editor->mapToGlobal(QPoint(0, editor->height()));
    EXPECT_LE((calendar->pos() - underEditor).manhattanLength(), 4);
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());

    // A click on the 15th of the month shown.
    auto* days = calendar->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    QModelIndex fifteenth;
    for (int r = 1; r < days->model()->rowCount() && !fifteenth.isValid(); ++r)
        for (int c = 0; c < days->model()->columnCount(); ++c)
            if (days->model()->index(r, c).data().toInt() == 15)
                fifteenth = days->model()->index(r, c);
    ASSERT_TRUE(fifteenth.isValid());
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(fifteenth).center());
    const QDate day(QDate::currentDate().year(), QDate::currentDate().month(), 15);
    EXPECT_EQ(picked, QStringList{"1,3 " + day.toString(Qt::ISODate)});
    EXPECT_EQ(lines->TextMatrix(1, 3), runtime::shortDate(day));
    EXPECT_EQ(linesEditor->editor()->text(), runtime::shortDate(day));
    EXPECT_FALSE(calendar->isVisible());
    expectEditing(*linesEditor, 1, 3);

    // F5 opens it at the cell's own date; the keyboard picks the next day.
    ASSERT_TRUE(linesEditor->editCell(2, 3));
    press(Qt::Key_F5);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 15));
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(lines->TextMatrix(2, 3), "3/16/2025");
    EXPECT_EQ(picked.last(), "2,3 2025-03-16");
    EXPECT_FALSE(calendar->isVisible());
    // The picked date is checked on leaving like a typed one.
    checked.clear();
    press(Qt::Key_Tab);
    EXPECT_EQ(checked, QStringList{"2,3 3/16/2025"});
}

TEST_F(GridEditorTest, TheFinderButtonRaisesItsSignal) {
    QList<std::pair<int, int>> finds;
    QObject::connect(linesEditor, &GridEditor::FinderClicked, [&](int row, int col) {
        finds << std::make_pair(row, col);
        linesEditor->editor()->setText("F-500"); // the window's pick
    });
    ASSERT_TRUE(linesEditor->editCell(2, 1));
    QToolButton* finder = linesEditor->finderButton();
    ASSERT_TRUE(finder->isVisible());
    EXPECT_EQ(finder->toolTip(), "Item Finder");
    // A square of the cell's height at its right edge; the editor fills the rest.
    const QRect cell = areaRect(*lines, 2, 1);
    EXPECT_EQ(finder->geometry(),
              QRect(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height()));
    EXPECT_EQ(linesEditor->editor()->width(), cell.width() - cell.height());

    QTest::mouseClick(finder, Qt::LeftButton);
    EXPECT_TRUE(linesEditor->editor()->hasFocus()); // the button takes no focus
    press(Qt::Key_F5);
    EXPECT_EQ(finds, (QList<std::pair<int, int>>{{2, 1}, {2, 1}}));
    // The pick is validated and committed as the cell is left.
    press(Qt::Key_Tab);
    EXPECT_EQ(checked, QStringList{"2,1 F-500"});
    EXPECT_EQ(lines->TextMatrix(2, 1), "F-500");

    // No button on a column without one, and F5 does nothing there.
    expectEditing(*linesEditor, 2, 2);
    EXPECT_FALSE(finder->isVisible());
    EXPECT_EQ(linesEditor->editor()->width(), areaRect(*lines, 2, 2).width());
    press(Qt::Key_F5);
    EXPECT_EQ(finds.size(), 2);
}

TEST_F(GridEditorTest, TheEditorFollowsItsCellWhenTheGridScrolls) {
    for (int i = 4; i <= 40; ++i)
        lines->AddItem(QString("%1\tI-%1\t%1.00").arg(i));
    ASSERT_TRUE(linesEditor->editCell(5, 2));
    QWidget* editor = linesEditor->editor();
    EXPECT_EQ(editor->geometry(), areaRect(*lines, 5, 2));

    lines->setTopRow(4); // by code
    EXPECT_EQ(editor->geometry(), areaRect(*lines, 5, 2));
    QScrollBar* bar = lines->findChild<QTableView*>()->verticalScrollBar();
    bar->setValue(bar->value() + 1); // by the user
    EXPECT_EQ(lines->TopRow(), 5);
    EXPECT_EQ(editor->geometry(), areaRect(*lines, 5, 2));

    // Scrolled out of sight, the editor is clipped away and keeps its cell and the focus.
    lines->setTopRow(30);
    EXPECT_FALSE(lines->cellArea()->rect().intersects(editor->geometry()));
    EXPECT_TRUE(editor->hasFocus());
    // A key move brings its cell into view.
    press(Qt::Key_Tab);
    expectEditing(*linesEditor, 5, 3);
    EXPECT_TRUE(lines->cellArea()->rect().contains(editor->geometry().topLeft()));
}

TEST_F(GridEditorTest, AMoveByCodeChecksLeavesThenEntersAsTheUsersDoes) {
    QStringList log;
    const auto at = [&](const char* what) {
        log << QString("%1 %2,%3 %4")
                   .arg(what)
                   .arg(lines->Row())
                   .arg(lines->Col())
                   .arg(lines->TextMatrix(lines->Row(), lines->Col()));
    };
    linesEditor->setValidator([&](int row, int col, QString& text) {
        log << QString("Check %1,%2 %3").arg(row).arg(col).arg(text);
        return true;
    });
    QObject::connect(lines, &FlexGrid::LeaveCell, [&] { at("Leave"); });
    QObject::connect(lines, &FlexGrid::EnterCell, [&] { at("Enter"); });
    ASSERT_TRUE(linesEditor->editCell(1, 2));
    QTest::keyClicks(focus(), "7");
    log.clear();

    lines->setRow(2);
    // The edit box formats the number before the check, and the cell has it at LeaveCell.
    EXPECT_EQ(log, (QStringList{"Check 1,2 7.00", "Leave 1,2 7.00", "Enter 2,2 2.00"}));
    expectEditing(*linesEditor, 2, 2);
    EXPECT_EQ(linesEditor->editor()->text(), "2.00");

    // The same by the user's click; an unchanged cell is not checked.
    log.clear();
    clickCell(*lines, 3, 2);
    EXPECT_EQ(log, (QStringList{"Leave 2,2 2.00", "Enter 3,2 3.00"}));
    expectEditing(*linesEditor, 3, 2);

    // Onto a locked cell: the editor goes, the grid keeps the focus.
    lines->setCol(0);
    EXPECT_FALSE(linesEditor->isEditing());
    EXPECT_FALSE(linesEditor->editor()->isVisible());
    EXPECT_TRUE(lines->hasFocus());

    // While the window loads the grid, moves neither check nor lay the editor.
    ASSERT_TRUE(linesEditor->editCell(1, 4));
    QTest::keyClicks(focus(), "x");
    log.clear();
    {
        GridEditor::Loading loading(*linesEditor);
        lines->setCurrentCell(2, 4);
    }
    EXPECT_EQ(log, (QStringList{"Leave 1,4 first", "Enter 2,4 "}));
    EXPECT_EQ(linesEditor->editor()->geometry(), areaRect(*lines, 1, 4));
    // The editor is made once per grid.
    EXPECT_EQ(lines->findChildren<TeskEditbox*>().size(), 1);
}

// Every change of the editor's text is told, the fill of a cell entered too, which counts as no
// typing; a cell typed back to its text is checked, one left untouched (a date showing its
// hint included) is not, and a refused text that is the cell's own leaves the cell untouched.
TEST_F(GridEditorTest, ChangesAreToldAndATextTypedAgainIsChecked) {
    QStringList log;
    QObject::connect(linesEditor, &GridEditor::EditChange,
                     [&](bool typed) { log << (typed ? "typed" : "filled"); });
    bool refuse = false;
    linesEditor->setValidator([&](int row, int col, QString& text) {
        log << QString("Check %1,%2 %3").arg(row).arg(col).arg(text);
        return !refuse;
    });
    ASSERT_TRUE(linesEditor->editCell(1, 1));
    EXPECT_EQ(log, QStringList{"filled"});
    log.clear();
    press(Qt::Key_Tab);
    EXPECT_EQ(log, QStringList{"filled"}) << "untouched, the item is not checked";
    log.clear();
    press(Qt::Key_Tab); // the ship date, empty: the box shows its hint
    ASSERT_EQ(lines->Col(), 3);
    press(Qt::Key_Tab);
    EXPECT_FALSE(log.contains("typed"));
    EXPECT_FALSE(log.join(' ').contains("Check"));

    ASSERT_TRUE(linesEditor->editCell(1, 1));
    QTest::keyClick(focus(), Qt::Key_End);
    QTest::keyClick(focus(), Qt::Key_Backspace);
    QTest::keyClicks(focus(), "0");
    ASSERT_EQ(linesEditor->editor()->text(), "A-100");
    log.clear();
    refuse = true;
    press(Qt::Key_Tab);
    EXPECT_EQ(log, QStringList{"Check 1,1 A-100"});
    expectEditing(*linesEditor, 1, 1);
    log.clear();
    press(Qt::Key_Tab);
    EXPECT_EQ(log, QStringList{"filled"}) << "left again untouched, it is not checked again";
    EXPECT_EQ(lines->Col(), 2);
}

TEST_F(GridEditorTest, TheColumnTableSetsTheEditorForEachCell) {
    struct Expect {
        int col;
        int editType;
        int decimals;
        int maxLength;
        Qt::Alignment alignment;
        bool finder;
        bool calendar;
    } expected[] = {
        {1, TeskEditbox::Uppercase, 0, 0, Qt::AlignLeft, true, false},
        {2, TeskEditbox::Numeric, TeskEditbox::DecTwo, 0, Qt::AlignRight, false, false},
        {3, TeskEditbox::DateSys, 0, 0, Qt::AlignLeft, false, true},
        {4, TeskEditbox::Normal, 0, 10, Qt::AlignLeft, false, false},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.col);
        ASSERT_TRUE(linesEditor->editCell(1, e.col));
        const TeskEditbox& b = box(*linesEditor);
        EXPECT_EQ(b.EditType(), e.editType);
        EXPECT_EQ(b.Decimals(), e.decimals);
        EXPECT_EQ(b.MaxLength(), e.maxLength);
        EXPECT_EQ(b.alignment() & Qt::AlignHorizontal_Mask, e.alignment);
        EXPECT_EQ(linesEditor->finderButton()->isVisible(), e.finder);
        EXPECT_EQ(linesEditor->calendarButton()->isVisible(), e.calendar);
    }
    // The note takes no more than its length.
    QTest::keyClicks(focus(), "abcdefghijkl");
    EXPECT_EQ(linesEditor->editor()->text(), "abcdefghij");

    // A cell rule locks the quantity of line 2; Tab passes over it, a click finds no editor.
    linesEditor->setCellRule([](int row, int col, GridColumn& column) {
        if (row == 2 && col == 2) column.locked = true;
    });
    ASSERT_TRUE(linesEditor->editCell(2, 1));
    press(Qt::Key_Tab);
    expectEditing(*linesEditor, 2, 3);
    EXPECT_FALSE(linesEditor->editCell(2, 2));
    EXPECT_FALSE(linesEditor->editor()->isVisible());
    // A hidden column is never edited either.
    lines->setColWidth(4, 0);
    ASSERT_TRUE(linesEditor->editCell(1, 3));
    press(Qt::Key_Tab);
    expectEditing(*linesEditor, 2, 1);
}
