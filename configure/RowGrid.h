#pragma once
// The editors' one way of editing table rows in a grid: each grid row (from 1) shows one row of
// a table, edited in place through the grid's cell editor. A row that was changed is written
// when the user moves to another row or when the window asks (Save, Add, closing); a row that
// is not complete stays in the grid, marked, with a message (or, where the window says so, is
// dropped without one), and a failed write keeps it marked. The grid shows what the row holds
// (texts trimmed, never longer than their column).

#include "Context.h"

#include "platform/db/Types.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

namespace adodb {
class Recordset;
}
namespace ui {
class FlexGrid;
class GridEditor;
} // namespace ui

namespace configure {

struct TableField {
    const char* column;
    adodb::DataType type;
    int width; // texts: the column's width
};

// A table the editors write: its identity key and the columns they write, described once.
struct TableDef {
    QString table;
    QString key;
    QList<TableField> fields;
    // An update finds its row by the key and by the values read of the columns it sets: one that
    // another workstation changed meanwhile is refused and nothing is written.
    bool checkRead = false;
};

struct TableRow {
    int key = 0;         // 0 until the row was inserted
    QVariantList values; // one per field of the table
    bool changed = false;
    // The fields given a value since the row was read or written: an update writes these
    // alone, so what another workstation wrote meanwhile into the others stays (a quota's
    // figure used, drawn while its dates are edited here).
    QSet<int> edited;
    // The values as last read or written.
    QVariantList stored;
};

// Reads the rows of a set into table rows (the key and every field by name).
class RowReader {
public:
    static QList<TableRow> read(const TableDef& table, adodb::Recordset& rows);
};

// Inserts a row without key (and keeps the key it was given) or updates it by its key: the
// fields it edited, or every field where none is named. Failures (a row another user changed or
// removed meanwhile too) throw adodb::Error.
void writeRow(const Context& context, const TableDef& table, TableRow& row);

class RowGrid : public QObject {
    Q_OBJECT
public:
    // Why a row cannot be written yet; empty when it can.
    using Check = std::function<QString(const TableRow& row)>;

    // columnFields: the field each grid column shows (-1: none).
    RowGrid(const Context& context, ui::FlexGrid& grid, ui::GridEditor& editor, TableDef table,
            QList<int> columnFields, QString procedure, QObject* parent = nullptr);

    // The check, and the title of its box.
    void setCheck(Check check, QString title) {
        m_check = std::move(check);
        m_checkTitle = std::move(title);
    }
    // A changed row this finds incomplete is not written, and nothing is said: one never written
    // is dropped from the grid; with restoreStored, a stored one shows its stored values again
    // (otherwise it is written as it stands).
    void setDropWhen(std::function<bool(const TableRow& row)> incomplete,
                     bool restoreStored = false) {
        m_dropWhen = std::move(incomplete);
        m_restoreStored = restoreStored;
    }
    // The procedures a failed insert and a failed update are told under (default: the grid's
    // own, given at construction).
    void setWriteProcedures(QString insert, QString update) {
        m_insertProcedure = std::move(insert);
        m_updateProcedure = std::move(update);
    }
    // How a field is shown in its cell when the grid is filled (default: the value trimmed).
    void setDisplay(std::function<QString(int field, const QVariant& value)> display) {
        m_display = std::move(display);
    }
    const TableDef& table() const { return m_table; }

    void setRows(QList<TableRow> rows);
    const QList<TableRow>& rows() const { return m_rows; }
    TableRow& row(int gridRow) { return m_rows[gridRow - 1]; }
    // Appends a row (marked changed) and shows it; its grid row.
    int addRow(TableRow row);
    // Sets a field of a row from code (marked changed) and shows it.
    void setValue(int gridRow, int field, const QVariant& value);

    // Writes the row when it is changed (or drops it, see setDropWhen); false (after saying
    // why) when it was not written. procedure: the one a failure is told under, when not the
    // grid's own (a button's that writes).
    bool saveRow(int gridRow, const QString& procedure = {});
    // Commits the cell being edited, then writes every changed row.
    bool saveAll(const QString& procedure = {});
    bool hasPending() const;
    // Before changed rows would be lost: asks whether to save them. True to go on (saved or
    // dropped), false to stay.
    bool askBeforeLeaving(const QString& title);
    // Before the window goes: commits the cell being edited and writes each changed row without
    // a question. A row that cannot be written says why and goes with the window.
    void saveBeforeClosing();
    // A changed row that the check refuses, and dropping the changes of all such rows (the
    // caller has asked).
    bool isIncomplete(int gridRow) const;
    void dropIncomplete();

    // Shows a field's value as the grid shows it.
    static QString shown(const QVariant& value);

signals:
    void written();
    // A cell's text was taken into its row.
    void cellTaken(int gridRow);
    // The user moved off a row, which was written first (or had nothing to write) or not.
    void rowLeft(int gridRow, bool saved);

private:
    bool validate(int gridRow, int col, QString& text);
    void rowEntered();
    void fill();
    void showRow(int gridRow);
    void dropRow(int gridRow);

    Context m_context;
    ui::FlexGrid& m_grid;
    ui::GridEditor& m_editor;
    TableDef m_table;
    QList<int> m_columnFields;
    QString m_procedure;
    QString m_insertProcedure;
    QString m_updateProcedure;
    Check m_check;
    QString m_checkTitle;
    std::function<QString(int, const QVariant&)> m_display;
    std::function<bool(const TableRow&)> m_dropWhen;
    bool m_restoreStored = false;
    QList<TableRow> m_rows;
    int m_lastRow = 0;
};

} // namespace configure
