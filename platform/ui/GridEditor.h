#pragma once
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QCalendarWidget;
class QKeyEvent;
class QLineEdit;
class QToolButton;
class QWidget;

// In-cell editing of a grid: one floating editor, made once per grid, laid over the current cell.
//
// Declaring the columns. The window gives one GridColumn per grid column, once (a table), and
// the editor kind: CellEditorKind::lineEdit() here, or the program's edit box
// (editbox::gridEditor() in editbox/GridEditbox.h). A cell rule (setCellRule) may change a
// column's settings for one cell (lock a row, the decimals of the row's currency).
//
//     ui::GridEditor editor(*msfgTax, {
//         {.locked = true},                                      // 0 Tax Authority
//         {.editType = TeskEditbox::Uppercase, .finder = true},  // 1 Class
//         {.editType = TeskEditbox::DateSys, .date = true},      // 2 Date
//     }, editbox::gridEditor());
//
// Entering a cell. Whenever the grid's current cell changes (by the user or by code), the editor
// is laid over the new cell with the cell's text and its column's settings, with the finder or
// calendar button at the cell's right edge, and takes the focus. On a locked cell, or a column
// of width 0, it is hidden and the grid takes the focus; on a fixed cell it is hidden only. The
// editor moves with its cell whenever the cells move in view (FlexGrid::CellsMoved), and is
// clipped to the cells. When the focus goes from the editor to another control of the window
// (one laid over the cells too), the editor is put away; a click on its cell, a key move or
// editCell takes it up again. A control named with keepEditingFor (a page tree beside the grid)
// takes the focus without either: the edit stays pending, for the window to commit or drop.
//
// Validation and commit. When the edited cell is about to be left (a move by key, click or code,
// or the focus leaving the editor for another control of the window), the editor's own checks
// run first (the edit box completes and formats its text), then the window's validator, with
// ui::LeaveGuard: the validator sees the text when it was edited since the cell was entered (also
// when it was edited back to the text the cell held) or differs from that text; with
// setValidateUntouched, on every leave. It may change the text, and returns false to refuse. A
// refused value keeps the user in the refused cell with the typed text, and nothing else happens:
// the grid raises no LeaveCell, the focus stays. A refused text that is the cell's own (put back
// by the validator) leaves the cell as if untouched. A validator that calls refuseWith as it
// refuses has the cell and the editor show that text instead, as if the cell had been entered
// with it (a refused code emptied). An accepted value is written into the cell before the grid's
// LeaveCell, so the window's LeaveCell handler sees it. commit() runs the same checks on demand
// (before a menu command, which takes no focus). A command that goes on past a refused cell
// (Save, Close, Insert, a page change) uses commitOrDrop(): the refusal's own box shows, the
// refused text is dropped and the cell keeps the value it held when it was entered.
//
// Changes. EditChange is raised on every change of the editor's text: typed is true for what the
// user types or pastes and what the window writes into editor() (a finder's pick), false when
// the editor is filled with the text of the cell entered or completes its own text (the date
// box's hint as it takes the focus, its format as it is left).
//
// Keys in the editor, or on the grid when it has the focus. KeyDown is raised first (on the grid
// for Tab and Enter; takeKeys hands a window's handler the grid's other keys too); a handler
// that sets the key to 0 keeps the controller and the editor from acting on it (the window's own
// keys: F9, Insert, Delete). Tab and Enter go to the next cell that can be edited, across the
// columns and on to the next row; Shift+Tab and Shift+Enter back (only Shift alone goes back).
// A tab rule (setTabRule) replaces that order with the window's own. Past the grid's last cell
// Tab goes to the first editable cell of the next grid of the ring (ring()), Shift+Tab before
// the first to the last cell of the previous one; with no ring, LeaveGrid is raised and the
// focus goes to the next control of the window (with setTabCells off, Tab and Shift+Tab in the
// editor go there at once). Up and Down move to the row above or below in the same column,
// unless row arrows are off (setRowArrows): then they do nothing. With column arrows on
// (setColumnArrows), Left and Right move to the previous or next column of the row, none past
// its ends, as on the grid itself; off, they move the caret. F5 opens the cell's finder or
// calendar.
//
// Finder and calendar. A finder column shows a button that raises FinderClicked; the window
// opens its finder and writes the pick into editor() (so the pick is validated on leave like a
// typed value). A date column shows a button that opens a calendar under the editor, set to the
// date in the editor (or the column's own date text) or today; a clicked day is written into the
// editor and the cell, DatePicked is raised, and the editor gets the focus back. A calendar that
// loses the focus hides.
//
// Leaving the grid. With setTitleRowOnLeave, when the focus goes from the grid (its editor, or
// the grid itself on a marked cell) to another control of the window, after the leave check
// took what was typed, the grid goes to its title row: no cell is current or marked, and the
// editor is put away. A control named with keepEditingFor leaves the grid as it is.
//
// While a Loading guard lives (the window fills the grid from code), moves of the grid neither
// validate nor lay the editor.
namespace ui {

class FlexGrid;

// What the cells of a column allow in the editor.
struct GridColumn {
    int editType = 0;             // the edit box's input kind (TeskEditbox::enmEditType)
    int decimals = 0;             // its decimals (TeskEditbox::enmDecimals)
    int maxLength = 0;            // 0: no limit
    bool locked = false;          // never edited: the grid keeps the focus and Tab passes over it
    bool markCurrent = false;     // locked or fixed: the cell takes the highlight colour while
                                  // current, and the grid the focus
    bool finder = false;          // a finder button at the cell's right edge
    bool date = false;            // a calendar button at the cell's right edge
    bool calendarOnToday = false; // its calendar opens on today, whatever the cell holds
    // The date text its calendar opens on, today when it is none; unset: the editor's text.
    std::function<QString()> calendarText = {};
    bool alignRight = false; // the editor's text alignment
    QString toolTip = {};    // the button's tool tip
};

// How the grid's editor is made, once, and set up for each cell it is laid over.
struct CellEditorKind {
    std::function<QLineEdit*(QWidget* parent)> create;
    std::function<void(QLineEdit& editor, const GridColumn& column)> configure;
    // The editor now shows a cell's text: a new visit begins, as when the editor gets the focus
    // (it may keep the focus from cell to cell, so focus-in cannot mark it).
    std::function<void(QLineEdit& editor)> entered;
    // The editor is writing a text of its own (a hint, a completion), not one the user typed.
    std::function<bool(const QLineEdit& editor)> completing;

    // A plain line edit: maximum length and alignment.
    static CellEditorKind lineEdit();
};

struct GridCell {
    int row = 0;
    int col = 0;
    bool operator==(const GridCell&) const = default;
};

class GridEditor : public QObject {
    Q_OBJECT

public:
    // Checks the text of the cell being left; may change the text that is written. False refuses.
    using Validator = std::function<bool(int row, int col, QString& text)>;
    // Adjusts a column's settings for one cell.
    using CellRule = std::function<void(int row, int col, GridColumn& column)>;
    // Where Tab (or Shift+Tab when backward) leads from a cell; nothing leaves the grid.
    using TabRule = std::function<std::optional<GridCell>(int row, int col, bool backward)>;

    // One per grid, owned by the grid. Columns past the table's end count as locked.
    GridEditor(FlexGrid& grid, QList<GridColumn> columns,
               CellEditorKind kind = CellEditorKind::lineEdit());
    ~GridEditor() override;

    FlexGrid& grid() const { return m_grid; }
    QLineEdit* editor() const { return m_editor; }
    QToolButton* finderButton() const { return m_finder; }
    QToolButton* calendarButton() const { return m_calendarButton; }
    // The date pop-up; null until the calendar is first opened.
    QCalendarWidget* calendar() const { return m_calendar; }

    void setColumns(QList<GridColumn> columns);
    void setValidator(Validator validator) { m_validator = std::move(validator); }
    void setCellRule(CellRule rule) { m_cellRule = std::move(rule); }
    void setTabRule(TabRule rule) { m_tabRule = std::move(rule); }
    // The rule of grids whose Tab stops on every column, locked ones included, of rows 1 to
    // lastRow(), from a row's last column on to the next row's first.
    TabRule everyColumnRule(std::function<int()> lastRow) const;
    void setColumnArrows(bool on) { m_columnArrows = on; }
    // Up and Down move to the row above or below (on unless set off).
    void setRowArrows(bool on) { m_rowArrows = on; }
    // Tab and Shift+Tab in the editor move between the cells (on unless set off); off, they go
    // to the control after or before the grid, as from any box of the window.
    void setTabCells(bool on) { m_tabCells = on; }
    // The focus leaving the grid for another control sends the grid to its title row.
    void setTitleRowOnLeave(bool on);
    // The validator also sees a cell left as it was entered.
    void setValidateUntouched(bool on) { m_validateUntouched = on; }
    // The focus may go from the editor to control (or a widget inside it) and come back without
    // the cell being left: no check runs and the editor keeps what was typed.
    void keepEditingFor(QWidget* control);
    // The window's keys: handler gets each key once, typed in the editor or, on a locked cell,
    // on the grid itself; setting it to 0 keeps the controller from acting on it.
    void takeKeys(QObject* receiver, const std::function<void(int& keyCode, int shift)>& handler);

    // The settings of one cell: its column's, changed by the cell rule.
    GridColumn cellSettings(int row, int col) const;
    // A scrollable cell of a shown column that is not locked.
    bool isEditable(int row, int col) const;

    // The editor lies over the current cell.
    bool isEditing() const { return m_editing; }
    // A Loading guard lives: the window itself is moving the grid.
    bool isLoading() const { return m_loading > 0; }
    // Makes the cell current, as any move (validation, LeaveCell, EnterCell), and scrolls it into
    // view. True when the editor then lies over it.
    bool editCell(int row, int col);
    bool editFirstCell();
    bool editLastCell();
    // Validates and commits the edited cell now; true when accepted or nothing was edited.
    bool commit();
    // The same for a command that goes on whatever the cell's check says: a refused text is
    // dropped (after the check's own box), the cell and the editor showing the value the cell
    // held when it was entered. True when the typed value was taken (or nothing was edited).
    bool commitOrDrop();
    // From the validator, as it refuses: what the refused cell shows in place of the typed text.
    void refuseWith(const QString& shown) { m_refusedText = shown; }
    // The edited cell and the editor show text as if the cell had been entered with it, nothing
    // counting as typed: a value the window has taken into its rows itself.
    void showEntered(const QString& text);
    // Hides the editor and its buttons; what was typed and not committed is dropped.
    void hideEditor();
    // The cell marked while current (GridColumn::markCurrent) takes its colour back.
    void unmark();
    // Lays the editor over its cell again (after the window changed column widths).
    void placeEditor();
    // What F5 does: the finder of a finder cell, the calendar of a date cell.
    void openCellTool();
    void openCalendar();

    // Tab past the last cell of each grid enters the next, Shift+Tab before the first cell the
    // previous; the last leads back to the first.
    static void ring(const QList<GridEditor*>& editors);
    // The same in one direction only: past the last grid's last cell, and before the first
    // grid's first cell, LeaveGrid is raised.
    static void chain(const QList<GridEditor*>& editors);

    class Loading {
    public:
        explicit Loading(GridEditor& editor) : m_editor(editor) { ++m_editor.m_loading; }
        ~Loading() { --m_editor.m_loading; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        GridEditor& m_editor;
    };

signals:
    void KeyDown(int& keyCode, int shift);
    void EditChange(bool typed);
    void FinderClicked(int row, int col);
    void DatePicked(int row, int col, const QDate& date);
    void LeaveGrid(bool backward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editorKey(QKeyEvent* event);
    void gridKey(int& keyCode, int shift);
    void validateCell(bool& cancel);
    bool checkEdit();
    void enterCurrent();
    void stopEditing();
    void tabMove(bool backward);
    void moveTo(const GridCell& cell);
    void leaveGrid(bool backward);
    void editorLeft(Qt::FocusReason reason);
    bool leftForWindow(Qt::FocusReason reason) const;
    void toTitleRow();
    void focusPastGrid(bool backward);
    std::optional<GridCell> nextTabStop(int row, int col, bool backward) const;
    void calendarClicked(const QDate& date);
    QCalendarWidget& calendarPopup();
    void writeEditor(const QString& text);
    void showText(const QString& text);

    FlexGrid& m_grid;
    QList<GridColumn> m_columns;
    CellEditorKind m_kind;
    Validator m_validator;
    CellRule m_cellRule;
    TabRule m_tabRule;
    QLineEdit* m_editor = nullptr;
    QToolButton* m_finder = nullptr;
    QToolButton* m_calendarButton = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QPointer<GridEditor> m_next;
    QPointer<GridEditor> m_previous;
    QList<QPointer<QWidget>> m_keptFor;
    GridColumn m_settings; // of the edited cell
    int m_row = 0;         // the edited cell
    int m_col = 0;
    QString m_entered; // the text the cell was entered (or last committed) with
    QString m_held;    // the same, but not changed by a refusal's refuseWith
    std::optional<QString> m_refusedText;
    bool m_editing = false;
    bool m_writing = false; // the editor's text is being set by the controller
    bool m_columnArrows = false;
    bool m_rowArrows = true;
    bool m_tabCells = true;
    bool m_validateUntouched = false;
    bool m_titleRowOnLeave = false;
    bool m_edited = false;            // the editor's text was edited since the cell was entered
    quint64 m_enterCount = 0;         // cells entered, to see whether a handler entered one
    std::optional<GridCell> m_marked; // the locked cell marked while current
    int m_loading = 0;
};

} // namespace ui
