#include "RowGrid.h"

#include "common/QuoteDb.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace configure {

namespace {

// An update refused because another user changed the row since it was read.
class ChangedMeanwhile : public adodb::Error {
public:
    using adodb::Error::Error;
};

QDate dayOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// Whether a column still holds what was read of it, compared as the column keeps it.
bool sameValue(adodb::DataType type, const QVariant& now, const QVariant& read) {
    const bool nowNull = runtime::isNull(now), readNull = runtime::isNull(read);
    if (nowNull || readNull) return nowNull == readNull;
    switch (type) {
    case adodb::DataType::Text:
        return now.toString().trimmed() == read.toString().trimmed();
    case adodb::DataType::Date:
        return dayOf(now) == dayOf(read);
    case adodb::DataType::DateTime:
        return now.toDateTime() == read.toDateTime();
    default:
        return std::abs(runtime::toNumber(now) - runtime::toNumber(read)) < 0.00005;
    }
}

// The stored row, held to the end of the caller's transaction, must still hold what was read of
// the fields about to be written.
void requireUnchanged(const Context& context, const TableDef& table, const TableRow& row,
                      const QList<int>& fields) {
    QStringList columns;
    for (int i : fields)
        columns.append(QLatin1String(table.fields[i].column));
    const QString hold =
        context.engine == adodb::eDBSQLServer ? QStringLiteral(" FOR UPDATE") : QString();
    adodb::Recordset stored =
        quotedb::open(context.database(),
                      quotedb::text(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4")
                                        .arg(columns.join(", "), table.table, table.key, hold),
                                    {{table.key, adodb::DataType::Integer, 0, row.key}}));
    bool same = !stored.eof();
    for (int i : fields)
        same = same &&
               sameValue(table.fields[i].type, stored.value(QLatin1String(table.fields[i].column)),
                         row.stored.value(i));
    if (!same)
        throw ChangedMeanwhile(
            adodb::adErrCommand,
            QStringLiteral("The row was changed or removed by another user since "
                           "it was read; it was not written."));
}

} // namespace

QList<TableRow> RowReader::read(const TableDef& table, adodb::Recordset& rs) {
    QList<TableRow> rows;
    if (!rs.isOpen() || rs.recordCount() == 0) return rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        TableRow row;
        row.key = rs.value(table.key).toInt();
        for (const TableField& field : table.fields) {
            QVariant v = rs.value(QLatin1String(field.column));
            if (field.type == adodb::DataType::Text && !v.isNull()) v = v.toString().trimmed();
            row.values.append(v);
        }
        row.stored = row.values;
        rows.append(row);
    }
    return rows;
}

void writeRow(const Context& context, const TableDef& table, TableRow& row) {
    quotedb::Params params;
    QStringList columns;
    QList<int> written;
    const bool allFields = row.key == 0 || row.edited.isEmpty();
    for (int i = 0; i < table.fields.size(); ++i) {
        if (!allFields && !row.edited.contains(i)) continue;
        written.append(i);
        const TableField& f = table.fields[i];
        columns.append(QLatin1String(f.column));
        params.append({QLatin1String(f.column), f.type, f.width, row.values.value(i)});
    }
    if (row.key == 0) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks.append(QStringLiteral("?"));
        row.key = quotedb::insert(
            context.database(),
            quotedb::text(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table.table, columns.join(", "), marks.join(", ")),
                          params),
            table.key);
    } else {
        QStringList sets;
        for (const QString& c : columns)
            sets.append(c + QStringLiteral(" = ?"));
        params.append({table.key, adodb::DataType::Integer, 0, row.key});
        std::optional<adodb::Transaction> held;
        if (table.checkRead) {
            held.emplace(context.quoteConnection());
            requireUnchanged(context, table, row, written);
        }
        const long long changed = quotedb::execute(
            context.database(), quotedb::text(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                                  .arg(table.table, sets.join(", "), table.key),
                                              params));
        // A row another user removed meanwhile is not silently lost.
        if (changed == 0)
            throw adodb::Error(adodb::adErrCommand,
                               QStringLiteral("The row was changed or removed by another user."));
        if (held) held->commit();
    }
    row.changed = false;
    row.edited.clear();
    row.stored = row.values;
}

RowGrid::RowGrid(const Context& context, ui::FlexGrid& grid, ui::GridEditor& editor, TableDef table,
                 QList<int> columnFields, QString procedure, QObject* parent)
    : QObject(parent), m_context(context), m_grid(grid), m_editor(editor),
      m_table(std::move(table)), m_columnFields(std::move(columnFields)),
      m_procedure(std::move(procedure)) {
    m_editor.setValidator(
        [this](int row, int col, QString& text) { return validate(row, col, text); });
    connect(&m_grid, &ui::FlexGrid::EnterCell, this, &RowGrid::rowEntered);
}

QString RowGrid::shown(const QVariant& value) {
    return value.isNull() ? QString() : value.toString().trimmed();
}

void RowGrid::fill() {
    ui::GridEditor::Loading filling(m_editor);
    m_editor.hideEditor();
    m_grid.setRows(m_rows.size() + 1);
    for (int r = 1; r <= m_rows.size(); ++r)
        showRow(r);
    m_grid.setRow(0);
    m_lastRow = 0;
}

void RowGrid::showRow(int gridRow) {
    const TableRow& r = row(gridRow);
    for (int c = 0; c < m_columnFields.size(); ++c) {
        const int field = m_columnFields[c];
        if (field < 0) continue;
        const QVariant value = r.values.value(field);
        m_grid.setTextMatrix(gridRow, c, m_display ? m_display(field, value) : shown(value));
    }
}

void RowGrid::setRows(QList<TableRow> rows) {
    m_rows = std::move(rows);
    fill();
}

int RowGrid::addRow(TableRow row) {
    row.changed = true;
    while (row.values.size() < m_table.fields.size())
        row.values.append(QVariant());
    m_rows.append(row);
    const int gridRow = m_rows.size();
    ui::GridEditor::Loading filling(m_editor);
    m_grid.setRows(gridRow + 1);
    showRow(gridRow);
    return gridRow;
}

void RowGrid::setValue(int gridRow, int field, const QVariant& value) {
    TableRow& r = row(gridRow);
    r.values[field] = value;
    r.changed = true;
    r.edited.insert(field);
    const int col = m_columnFields.indexOf(field);
    if (col >= 0) m_grid.setTextMatrix(gridRow, col, shown(value));
}

bool RowGrid::validate(int gridRow, int col, QString& text) {
    if (gridRow < 1 || gridRow > m_rows.size()) return true;
    const int field = m_columnFields.value(col, -1);
    if (field < 0) return true;
    const TableField& f = m_table.fields[field];
    text = text.trimmed();
    if (f.width > 0) text = text.left(f.width);
    TableRow& r = row(gridRow);
    r.values[field] = text;
    r.changed = true;
    r.edited.insert(field);
    emit cellTaken(gridRow);
    return true;
}

void RowGrid::rowEntered() {
    const int left = m_lastRow;
    m_lastRow = m_grid.Row();
    // The window's own moves come after it saved what it meant to.
    if (m_editor.isLoading()) return;
    if (left == m_lastRow || left < 1 || left > m_rows.size()) return;
    const bool saved = saveRow(left);
    emit rowLeft(left, saved);
}

bool RowGrid::saveRow(int gridRow, const QString& procedure) {
    if (gridRow < 1 || gridRow > m_rows.size()) return true;
    TableRow& r = row(gridRow);
    if (!r.changed) return true;
    if (m_dropWhen && (r.key == 0 || m_restoreStored) && m_dropWhen(r)) {
        if (r.key == 0) {
            dropRow(gridRow);
        } else {
            r.values = r.stored;
            r.changed = false;
            r.edited.clear();
            showRow(gridRow);
        }
        return true;
    }
    const QString missing = m_check ? m_check(r) : QString();
    if (!missing.isEmpty()) {
        ui::MsgBox(missing, ui::vbOKOnly | ui::vbExclamation, m_checkTitle);
        return false;
    }
    QString named = procedure;
    if (named.isEmpty()) named = r.key == 0 ? m_insertProcedure : m_updateProcedure;
    if (named.isEmpty()) named = m_procedure;
    bool changedMeanwhile = false;
    const bool ok = reporter(m_context).run(named, [&] {
        try {
            writeRow(m_context, m_table, r);
        } catch (const ChangedMeanwhile&) {
            changedMeanwhile = true;
            throw;
        }
    });
    // What another user changed since it was read cannot be written as typed here: the change
    // goes, told once, and is not tried again.
    if (changedMeanwhile) {
        r.changed = false;
        r.edited.clear();
    }
    if (ok) emit written();
    return ok;
}

// The grid row goes; the cursor, on it or below it, goes to the heading row.
void RowGrid::dropRow(int gridRow) {
    ui::GridEditor::Loading filling(m_editor);
    if (m_grid.Row() >= gridRow) {
        m_editor.hideEditor();
        m_lastRow = 0; // the row going is left without being saved again
        m_grid.setRow(0);
    }
    m_rows.removeAt(gridRow - 1);
    // The grid's only data row cannot be removed: the grid is cut to its title row instead.
    if (m_grid.Rows() <= 2)
        m_grid.setRows(1);
    else if (m_grid.Rows() > gridRow)
        m_grid.RemoveItem(gridRow);
}

bool RowGrid::saveAll(const QString& procedure) {
    if (!m_editor.commit()) return false;
    // A dropped row moves the ones after it up.
    for (int r = 1; r <= m_rows.size();) {
        const qsizetype before = m_rows.size();
        if (!saveRow(r, procedure)) return false;
        if (m_rows.size() == before) ++r;
    }
    return true;
}

bool RowGrid::hasPending() const {
    for (const TableRow& r : m_rows)
        if (r.changed) return true;
    return false;
}

void RowGrid::saveBeforeClosing() {
    m_editor.commitOrDrop();
    for (int r = 1; r <= m_rows.size();) {
        const qsizetype before = m_rows.size();
        saveRow(r);
        if (m_rows.size() == before) ++r;
    }
}

bool RowGrid::isIncomplete(int gridRow) const {
    if (gridRow < 1 || gridRow > m_rows.size()) return false;
    const TableRow& r = m_rows[gridRow - 1];
    return r.changed && m_check && !m_check(r).isEmpty();
}

void RowGrid::dropIncomplete() {
    for (TableRow& r : m_rows)
        if (r.changed && m_check && !m_check(r).isEmpty()) {
            r.changed = false;
            r.edited.clear();
        }
}

bool RowGrid::askBeforeLeaving(const QString& title) {
    if (!m_editor.commit()) return false;
    if (!hasPending()) return true;
    const int answer = ui::MsgBox(QStringLiteral("Do you want to save the changes you made?"),
                                  ui::vbYesNoCancel | ui::vbQuestion, title);
    if (answer == ui::vbCancel) return false;
    if (answer == ui::vbNo) {
        for (TableRow& r : m_rows) {
            r.changed = false;
            r.edited.clear();
        }
        return true;
    }
    return saveAll();
}

} // namespace configure
