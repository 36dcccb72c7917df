#pragma once
// The optional-field grid flgOption of an own customer's or item's window, or of the quote
// window for the quote's order fields: the record's optional rows (m_rsOptFields) in both ERP
// schemes, loaded, shown, edited in the cells and saved. The window gives the record kind, its
// release and how to reach the shown record; the grid owns its rows, its editor and its flags.
#include "OptFieldKinds.h"

#include "platform/db/Recordset.h"
#include "platform/ui/GridEditor.h"

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace optfields {

// What the grid asks of its window.
struct GridHost {
    // The shown record's id: Null (or 0) while it is not stored.
    std::function<QVariant()> ownerId;
    // The currency its amounts are kept in; "" is the company's home currency.
    std::function<QString()> currency;
    // Tab past the last cell (false) or Shift+Tab before the first (true).
    std::function<void(bool backward)> leaveGrid;
    // The editor's text changed (the record is edited).
    std::function<void()> edited;
    // Whether the record may be edited now (unset: always); the cells, the yes/no toggle,
    // Insert and Delete follow it.
    std::function<bool()> editable;
    // A data row of a stored record is entered: the window's own writes that go before the
    // row left is saved.
    std::function<void()> enteringRow;
    // A data row was entered: one with a field (onField) or one of the rows below the fields.
    std::function<void(bool onField)> rowEntered;
    // Writes the window's status line.
    std::function<void(const QString& text)> status;
};

// The ERP finders the cells open; each answers the chosen code and description (empty codes:
// nothing chosen). Tests put their own in.
struct GridFinders {
    std::function<std::pair<QString, QString>(const QString& table)> optional52;
    std::function<std::pair<QString, QString>(RecordKind kind)> optFields;
    std::function<std::pair<QString, QString>(const QString& optField)> optFieldValues;
    static GridFinders erp();
};

// A time typed on the 12-hour clock ("03:05 PM", as the edit box's time kind completes it)
// stored as "hhmm00" of the 24-hour clock ("150500"); nullopt: no time.
std::optional<QString> storedTime(const QString& typed);

class OptionGrid : public QObject {
    Q_OBJECT

public:
    // Lays its editor over grid; the grid stays the window's.
    OptionGrid(ui::FlexGrid& grid, RecordKind kind, GridHost host, QWidget* window);
    ~OptionGrid() override;

    ui::FlexGrid& grid() const { return m_grid; }
    ui::GridEditor& editor() const { return *m_editor; }
    QMenu& popupMenu() const { return *m_popup; }
    void setFinders(GridFinders finders) { m_finders = std::move(finders); }

    // The ERP release of the record's module; lays the grid out for its scheme.
    void setRelease(const QString& release);
    Scheme scheme() const { return m_scheme; }

    // ---- Rows: load, show, save (each reports its own failures).
    // The stored rows of the shown record (a new one: the ERP's fields and defaults).
    void load(bool newRecord);
    void Get_Optional52();
    void Show_Optional52();
    void Get_OptField(bool newRecord);
    // Appends the ERP's automatic fields; onlyMissing leaves out those the record has.
    void Set_OptField(bool onlyMissing = false);
    void Show_OptField();
    // Writes every row (allRows, in one transaction: all or none) or the current one; true
    // when every write succeeded, and then nothing is left unsaved. Nothing is written while
    // the record has no id.
    bool save(bool allRows);
    // Commits the cell being edited (the grid's leave); false when its value was refused.
    bool commit();
    // Drops the rows and empties the grid, laid out for the scheme; flags cleared.
    void clear();
    // Every row becomes a new one, stored with the record once it has an id: the rows of a
    // record that is gone, taken over by a new one.
    void makeRowsNew();

    // ---- Field checks and removal (newer scheme).
    bool Validate_OptField(const QString& code);
    int Return_OFDecimals(const QString& code);
    // 1 the record has the code; 2 a field of the ERP, now filled into the last row; 0 neither.
    int Valid_OptField(const QString& code);
    // Removes the current field from the grid, the table and the rows.
    void Delete_OFCurrent();
    // Whether the ERP requires a value of the field (its first set-up record of that code).
    bool IsRequired_OptField(const QString& code);
    // True when a field of the record that the ERP requires is without a value (no message).
    bool Still_OptFieldRequired();

    // ---- Commands.
    void addAllOptionalFields();
    void insertSingleOptionalField();
    // Asks, then removes the current field.
    void deleteCurrentField();
    // Puts the grid's cursor on the heading row without a commit (Shift+Tab out of the grid).
    void toHeadingRow();

    adodb::Recordset& rows() { return m_rsOptFields; }
    bool changed() const { return m_bolOptChanged; }
    void setChanged(bool changed) { m_bolOptChanged = changed; }
    bool newFieldPending() const { return m_bolNewOptField; }

private:
    // While code fills or moves the grid its cell handlers do nothing.
    class Loading {
    public:
        explicit Loading(OptionGrid& grid) : m_grid(grid) { ++m_grid.m_loading; }
        ~Loading() { --m_grid.m_loading; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        OptionGrid& m_grid;
    };

    // cleared: the grid holds no record's rows.
    void layOut(bool cleared = false);
    bool isLaidOut(const QString& format, int cols) const;
    void emptyRows(bool older);
    void toHeading(int col);
    void showRow(int row, const QString& description);
    void showYesNo(int row, bool checked);
    QString valueText();
    bool hasField(const QString& code);
    bool hasUnstoredRows();
    bool isNewRow();
    bool isBlankCode();
    bool writeRow(int owner);
    bool writeAllRows(int owner);
    bool mayEdit() const;
    bool hasValue();
    void positionOn(int row);
    void dropNewRow();
    int ownerId() const;
    int currencyDecimals() const;

    void enterCell();
    void leaveCellColour();
    void cellRule(int row, int col, ui::GridColumn& column);
    void valueColumn(ui::GridColumn& column);
    bool leaveCell(int row, int col, QString& text);
    bool leaveOlder(int row, QString& text);
    bool leaveCode(QString& text);
    bool leaveValue(int row, QString& text);
    void keyDown(int& keyCode, int shift);
    void click();
    void editChanged();
    void finderClicked(int row, int col);
    void datePicked(int row, int col, const QDate& date);
    QString procedure(const char* name) const { return procedureName(m_kind, name); }

    ui::FlexGrid& m_grid;
    RecordKind m_kind;
    GridHost m_host;
    GridFinders m_finders;
    // Children of the grid, which may outlive this object: they go with it.
    QPointer<ui::GridEditor> m_editor;
    QPointer<QMenu> m_popup;
    QPixmap m_checked;
    QPixmap m_unchecked;
    QString m_release;
    // The columns' widths the headings gave at the last full lay-out.
    QList<int> m_headingWidths;
    Scheme m_scheme = Scheme::None;
    adodb::Recordset m_rsOptFields;
    bool m_bolOptChanged = false;
    bool m_bolNewOptField = false;
    bool m_picking = false; // a finder's pick is being committed
    int m_loading = 0;
};

} // namespace optfields
