#include "OptionGrid.h"

#include "OptFieldStore.h"
#include "modGeneral_optfields.h"

#include "bravanto/transfer/modGeneral_export.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "editbox/GridEditbox.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <algorithm>

namespace optfields {

namespace {

QPixmap checkPicture(bool checked) {
    QPixmap picture(15, 15);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionButton option;
    option.rect = picture.rect();
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    return picture;
}

std::pair<QString, QString> results(const BV_APF& finder) {
    return {finder.Result1().trimmed(), finder.Result2().trimmed()};
}

} // namespace

GridFinders GridFinders::erp() {
    GridFinders finders;
    finders.optional52 = [](const QString& table) {
        BV_APF finder;
        finder.FindAP_Optional52(currentSession(), modGeneral::kAppName, g_bolWinXP, table);
        return results(finder);
    };
    finders.optFields = [](RecordKind kind) {
        BV_APF finder;
        if (kind == RecordKind::Customer)
            finder.FindAP_OptFieldsAR(currentSession(), modGeneral::kAppName, g_bolWinXP);
        else if (kind == RecordKind::Item)
            finder.FindAP_OptFieldsIC(currentSession(), modGeneral::kAppName, g_bolWinXP);
        else
            finder.FindAP_OptFieldsOE(currentSession(), modGeneral::kAppName, g_bolWinXP);
        return results(finder);
    };
    finders.optFieldValues = [](const QString& optField) {
        BV_APF finder;
        finder.FindAP_OptFieldValues(currentSession(), modGeneral::kAppName, g_bolWinXP, optField);
        return results(finder);
    };
    return finders;
}

OptionGrid::OptionGrid(ui::FlexGrid& grid, RecordKind kind, GridHost host, QWidget* window)
    : QObject(window), m_grid(grid), m_kind(kind), m_host(std::move(host)),
      m_finders(GridFinders::erp()), m_checked(checkPicture(true)),
      m_unchecked(checkPicture(false)) {
    // The rows follow the grid before the editor reads the entered cell's settings.
    connect(&m_grid, &ui::FlexGrid::EnterCell, this, &OptionGrid::enterCell);
    connect(&m_grid, &ui::FlexGrid::LeaveCell, this, &OptionGrid::leaveCellColour);
    // The mark goes with the focus too, when it leaves the grid and its editor.
    connect(&m_grid, &ui::FlexGrid::LostFocus, this, [this] {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || (focus != &m_grid && !m_grid.isAncestorOf(focus))) leaveCellColour();
    });
    m_editor = new ui::GridEditor(m_grid, {{}, {}, {}, {}}, editbox::gridEditor());
    m_editor->setCellRule(
        [this](int row, int col, ui::GridColumn& column) { cellRule(row, col, column); });
    m_editor->setValidator(
        [this](int row, int col, QString& text) { return leaveCell(row, col, text); });
    m_editor->setTabRule(m_editor->everyColumnRule([this] { return m_rsOptFields.recordCount(); }));
    connect(m_editor, &ui::GridEditor::LeaveGrid, this, [this](bool backward) {
        // Shift+Tab on the grid itself (not in the editor) leaves it on its heading row.
        if (backward && !m_editor->isEditing()) toHeadingRow();
        if (m_host.leaveGrid) m_host.leaveGrid(backward);
    });
    // Down stops at the last field: the older scheme's grid has rows without one.
    connect(m_editor, &ui::GridEditor::KeyDown, this, [this](int& key, int) {
        if (key == ui::vbKeyDown && m_grid.Row() >= m_rsOptFields.recordCount()) key = 0;
    });
    connect(m_editor, &ui::GridEditor::EditChange, this, [this](bool typed) {
        if (typed) editChanged();
    });
    connect(m_editor, &ui::GridEditor::FinderClicked, this, &OptionGrid::finderClicked);
    connect(m_editor, &ui::GridEditor::DatePicked, this, &OptionGrid::datePicked);
    connect(&m_grid, &ui::FlexGrid::KeyDown, this, &OptionGrid::keyDown);
    connect(&m_grid, &ui::FlexGrid::Click, this, &OptionGrid::click);

    m_popup = new QMenu(&m_grid);
    m_popup->addAction("Add All Optional Fields", this, &OptionGrid::addAllOptionalFields);
    m_popup->addAction("Insert Single Optional Field", this,
                       &OptionGrid::insertSingleOptionalField);
    connect(&m_grid, &ui::FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        // Shown whatever the release; only the newer scheme's entries do something.
        if (button != 2) return;
        m_popup->popup(QCursor::pos());
    });
}

// The editor's rules call back into this object, so it must not outlive it on a grid that does.
OptionGrid::~OptionGrid() {
    delete m_editor;
    delete m_popup;
}

void OptionGrid::setRelease(const QString& release) {
    m_release = release;
    m_scheme = schemeOf(release);
    clear();
}

void OptionGrid::layOut(bool cleared) {
    Loading guard(*this);
    ui::GridEditor::Loading editing(*m_editor);
    m_editor->hideEditor();
    const bool older = m_scheme == Scheme::Optional52;
    const int cols = older || m_kind == RecordKind::Customer ? 3 : 4;
    const KindNames& names = namesOf(m_kind);
    const QString format = QString::fromLatin1(older ? (cleared ? names.cleared52 : names.format52)
                                                     : names.formatFields);
    if (isLaidOut(format, cols)) {
        emptyRows(older);
        return;
    }
    m_grid.Clear();
    m_grid.setCols(cols);
    m_grid.setFixedCols(0);
    if (older) m_grid.setRows(9);
    if (m_grid.Rows() < 2) m_grid.setRows(2);
    m_grid.setFixedRows(1);
    m_grid.setFormatString(format);
    m_headingWidths.clear();
    for (int col = 0; col < cols; ++col)
        m_headingWidths << m_grid.ColWidth(col);
    m_grid.setCurrentCell(0, 0);
}

// The headings of format are in place: measuring them again is what makes a load slow.
bool OptionGrid::isLaidOut(const QString& format, int cols) const {
    return m_headingWidths.size() == cols && m_grid.Cols() == cols && m_grid.FixedRows() == 1 &&
           m_grid.FixedCols() == 0 && m_grid.FormatString() == format;
}

// As a new lay-out leaves the grid: its data cells gone, its rows kept (nine in the older
// scheme) and the headings' widths again.
void OptionGrid::emptyRows(bool older) {
    const int rows = older ? 9 : std::max(m_grid.Rows(), 2);
    m_grid.setCurrentCell(0, 0);
    // Rows that hold nothing, shown from the first, are left as they are: as a new lay-out
    // leaves them (its rows are never given heights of their own).
    if (m_grid.Rows() != rows || !m_grid.rowsBlank(1) || m_grid.TopRow() != 1) {
        m_grid.setRows(1);
        m_grid.setRows(rows);
    }
    for (int col = 0; col < m_headingWidths.size(); ++col)
        m_grid.setColWidth(col, m_headingWidths[col]);
}

void OptionGrid::clear() {
    m_rsOptFields = adodb::Recordset();
    layOut(true);
    m_bolOptChanged = false;
    m_bolNewOptField = false;
}

void OptionGrid::makeRowsNew() {
    if (!modGeneral::Records_Exist(m_rsOptFields)) return;
    const char* owner = namesOf(m_kind).owner;
    const int position = m_rsOptFields.absolutePosition();
    for (m_rsOptFields.moveFirst(); !m_rsOptFields.eof(); m_rsOptFields.moveNext()) {
        m_rsOptFields.setValue(owner, 0);
        m_rsOptFields.update();
    }
    if (position > 0) m_rsOptFields.setAbsolutePosition(position);
    m_bolOptChanged = true;
}

void OptionGrid::load(bool newRecord) {
    if (m_scheme == Scheme::Optional52)
        Get_Optional52();
    else if (m_scheme == Scheme::OptField)
        Get_OptField(newRecord);
}

int OptionGrid::ownerId() const {
    const QVariant id = m_host.ownerId ? m_host.ownerId() : QVariant();
    return id.isNull() ? 0 : id.toInt();
}

// ---- Older scheme

void OptionGrid::Get_Optional52() {
    m_rsOptFields = adodb::Recordset();
    const bool read = modGeneral::reporter().run(procedure("Get_Optional52"), [&] {
        m_rsOptFields = readRows(m_kind, Scheme::Optional52, ownerId());
    });
    if (!read) return;
    if (m_rsOptFields.recordCount() == 0) {
        modGeneral::Set_Optional52(m_kind, m_rsOptFields, m_bolOptChanged);
    } else {
        m_rsOptFields.moveFirst();
        m_bolOptChanged = false;
        modGeneral::Check_Optional52(m_kind, m_rsOptFields, m_bolOptChanged);
    }
    Show_Optional52();
}

void OptionGrid::Show_Optional52() {
    Loading guard(*this);
    ui::GridEditor::Loading editing(*m_editor);
    const int col = m_grid.Col();
    layOut();
    if (modGeneral::Records_Exist(m_rsOptFields))
        modGeneral::reporter().run(procedure("Show_Optional52"), [&] {
            int row = 1;
            for (m_rsOptFields.moveFirst(); !m_rsOptFields.eof(); m_rsOptFields.moveNext(), ++row) {
                if (row >= m_grid.Rows()) m_grid.setRows(row + 1);
                m_grid.setTextMatrix(row, 0, m_rsOptFields.field("optName").toString());
                m_grid.setTextMatrix(row, 1, m_rsOptFields.field("optValue").toString());
                m_grid.setTextMatrix(row, 2, m_rsOptFields.field("optDesc").toString());
            }
            m_rsOptFields.moveFirst();
        });
    toHeading(col);
}

// A display ends on the heading row; the column stays where the cursor was.
void OptionGrid::toHeading(int col) {
    m_grid.setCurrentCell(0, std::clamp(col, 0, m_grid.Cols() - 1));
}

// ---- Newer scheme

void OptionGrid::Get_OptField(bool newRecord) {
    m_rsOptFields = adodb::Recordset();
    const bool read = modGeneral::reporter().run(procedure("Get_OptField{}"), [&] {
        m_rsOptFields = readRows(m_kind, Scheme::OptField, newRecord ? 0 : ownerId());
    });
    if (!read) return;
    if (m_rsOptFields.recordCount() > 0) {
        m_rsOptFields.moveFirst();
        m_bolOptChanged = false;
    } else if (newRecord) {
        Set_OptField();
    }
    Show_OptField();
}

void OptionGrid::Set_OptField(bool onlyMissing) {
    bool ok = false;
    const QList<FieldSetup> fields = automaticFields(m_kind, ok);
    bool added = false;
    for (const FieldSetup& field : fields) {
        if (onlyMissing && hasField(field.code)) continue;
        m_rsOptFields.addNew();
        m_rsOptFields.setValue(namesOf(m_kind).owner, 0);
        m_rsOptFields.setValue("OptField", field.code);
        m_rsOptFields.setValue("ofType", field.type);
        m_rsOptFields.setValue("ofValue", field.defaultValue);
        m_rsOptFields.setValue("ofVDate", field.defaultDate);
        m_rsOptFields.setValue("ofLength", field.length);
        m_rsOptFields.update();
        added = true;
    }
    if (ok && (added || !onlyMissing)) m_bolOptChanged = true;
}

bool OptionGrid::hasField(const QString& code) {
    const QString wanted = code.trimmed().toUpper();
    if (m_rsOptFields.recordCount() == 0) return false;
    for (m_rsOptFields.moveFirst(); !m_rsOptFields.eof(); m_rsOptFields.moveNext())
        if (m_rsOptFields.field("OptField").toString().trimmed().toUpper() == wanted) return true;
    return false;
}

void OptionGrid::Show_OptField() {
    Loading guard(*this);
    ui::GridEditor::Loading editing(*m_editor);
    int col = m_grid.Col();
    layOut();
    if (modGeneral::Records_Exist(m_rsOptFields))
        modGeneral::reporter().run(procedure("Show_OptField{}"), [&] {
            m_grid.setRows(m_rsOptFields.recordCount() + 1);
            QStringList codes;
            for (m_rsOptFields.moveFirst(); !m_rsOptFields.eof(); m_rsOptFields.moveNext())
                codes << m_rsOptFields.field("OptField").toString().trimmed();
            const QStringList descriptions = fieldDescriptions(codes);
            int row = 1;
            for (m_rsOptFields.moveFirst(); !m_rsOptFields.eof(); m_rsOptFields.moveNext(), ++row) {
                showRow(row, descriptions.value(row - 1));
                // A yes/no picture is set in its own cell, from which the cursor goes to the
                // first column.
                if (m_rsOptFields.field("ofType").toInt() == 9) col = 0;
            }
            m_rsOptFields.moveFirst();
        });
    toHeading(col);
}

// The current row in grid row row, with its field's description.
void OptionGrid::showRow(int row, const QString& description) {
    const QString code = m_rsOptFields.field("OptField").toString().trimmed();
    m_grid.setTextMatrix(row, 0, code);
    m_grid.setTextMatrix(row, 1, description);
    if (m_rsOptFields.field("ofType").toInt() == 9)
        showYesNo(row, runtime::val(m_rsOptFields.field("ofValue").toString()) != 0);
    else
        m_grid.setTextMatrix(row, 2, valueText());
    if (m_grid.Cols() > 3)
        m_grid.setTextMatrix(
            row, 3,
            modGeneral::Return_OptFieldValueDesc(code, m_rsOptFields.field("ofValue").toString()));
}

void OptionGrid::showYesNo(int row, bool checked) {
    Loading guard(*this);
    ui::GridEditor::Loading editing(*m_editor);
    const int oldRow = m_grid.Row();
    const int oldCol = m_grid.Col();
    m_grid.setCurrentCell(row, 2);
    m_grid.setCellPicture(checked ? m_checked : m_unchecked);
    m_grid.setCurrentCell(oldRow, oldCol);
}

QString OptionGrid::valueText() {
    QVariant value = m_rsOptFields.value("ofValue");
    switch (m_rsOptFields.field("ofType").toInt()) {
    case 3: {
        QVariant date = m_rsOptFields.value("ofVDate");
        return modGeneral::Display_Date(date);
    }
    case 4:
        return modGeneral::Display_Time(value);
    case 9:
        return QString();
    case 100: {
        if (value.toString().trimmed().isEmpty()) return QString();
        QString currency = m_host.currency ? m_host.currency() : QString();
        return modGeneral::Display_AccpacCurrency(value.toString().trimmed(), currency, false);
    }
    default:
        return value.toString().trimmed();
    }
}

// ---- Saving

bool OptionGrid::save(bool allRows) {
    const int owner = ownerId();
    if (owner <= 0 || !m_bolOptChanged) return !m_bolOptChanged;
    // A stored record without rows (no field the ERP adds by itself) has nothing left to write.
    if (!modGeneral::Records_Exist(m_rsOptFields)) {
        m_bolOptChanged = false;
        return true;
    }
    // On the heading row there is no current row to write: the rows stay as changed as they are.
    if (!allRows && (m_grid.Row() <= 0 || m_rsOptFields.eof() || m_rsOptFields.bof()))
        return !m_bolOptChanged;
    bool failed = false;
    const bool ran = modGeneral::reporter().run(
        procedure(m_scheme == Scheme::Optional52 ? "Save_Optional52Info" : "Save_OptField{}Info"),
        [&] { failed = allRows ? !writeAllRows(owner) : !writeRow(owner); });
    // A row left unstored (a failure, or another new row in the one-row mode) keeps the flag.
    m_bolOptChanged = !ran || failed || hasUnstoredRows();
    return !m_bolOptChanged;
}

// Every row in one transaction: after a failure nothing is stored and each row keeps the owner
// it had, so the next save writes them all again.
bool OptionGrid::writeAllRows(int owner) {
    const char* ownerColumn = namesOf(m_kind).owner;
    const int position = m_rsOptFields.absolutePosition();
    QVariantList owners;
    for (m_rsOptFields.moveFirst(); !m_rsOptFields.eof(); m_rsOptFields.moveNext())
        owners << m_rsOptFields.value(ownerColumn);
    bool failed = false;
    {
        adodb::Transaction tx(quoteConnection());
        for (m_rsOptFields.moveFirst(); !m_rsOptFields.eof() && !failed; m_rsOptFields.moveNext())
            failed = !writeRow(owner);
        if (!failed) tx.commit();
    }
    if (failed) {
        m_rsOptFields.moveFirst();
        for (const QVariant& before : owners) {
            m_rsOptFields.setValue(ownerColumn, before);
            m_rsOptFields.update();
            m_rsOptFields.moveNext();
        }
    }
    if (position > 0)
        m_rsOptFields.setAbsolutePosition(position);
    else
        m_rsOptFields.moveFirst();
    return !failed;
}

bool OptionGrid::hasUnstoredRows() {
    const int position = m_rsOptFields.absolutePosition();
    bool unstored = false;
    for (m_rsOptFields.moveFirst(); !m_rsOptFields.eof() && !unstored; m_rsOptFields.moveNext())
        unstored = isNewRow() && !isBlankCode();
    if (position > 0) m_rsOptFields.setAbsolutePosition(position);
    return unstored;
}

bool OptionGrid::isNewRow() {
    const QVariant owner = m_rsOptFields.value(namesOf(m_kind).owner);
    return owner.isNull() || owner.toInt() == 0;
}

bool OptionGrid::isBlankCode() {
    return m_scheme == Scheme::OptField &&
           m_rsOptFields.field("OptField").toString().trimmed().isEmpty();
}

// Inserts or updates the current row; a row without a field code is never stored.
bool OptionGrid::writeRow(int owner) {
    if (isBlankCode()) return true;
    const bool isNew = isNewRow();
    const char* ownerColumn = namesOf(m_kind).owner;
    const QVariant before = m_rsOptFields.value(ownerColumn);
    if (isNew) {
        m_rsOptFields.setValue(ownerColumn, owner);
        m_rsOptFields.update();
    }
    const char* name = m_scheme == Scheme::Optional52
                           ? (isNew ? "AddNew_Optional52" : "Update_Optional52")
                           : (isNew ? "AddNew_OptField{}" : "Update_OptField{}");
    const bool written = modGeneral::reporter().run(procedure(name), [&] {
        if (isNew)
            insertRow(m_kind, m_scheme, m_rsOptFields);
        else
            updateRow(m_kind, m_scheme, m_rsOptFields);
    });
    if (!written && isNew) {
        // Not stored: the next save inserts it again.
        m_rsOptFields.setValue(ownerColumn, before);
        m_rsOptFields.update();
    }
    return written;
}

// ---- Field checks and removal

bool OptionGrid::Validate_OptField(const QString& code) {
    const FieldSetup setup = readSetup(m_kind, code.trimmed(), procedure("Validate_OptField"));
    return setup.found && setup.validate;
}

int OptionGrid::Return_OFDecimals(const QString& code) {
    const FieldSetup setup = readSetup(m_kind, code.trimmed(), procedure("Return_OFDecimals{}"));
    return setup.found ? setup.decimals : 0;
}

int OptionGrid::Valid_OptField(const QString& code) {
    const bool present = hasField(code);
    m_rsOptFields.moveLast();
    if (present) return 1;
    const FieldSetup setup =
        readSetup(m_kind, code.trimmed().toUpper(), procedure("Valid_OptField{}"));
    if (!setup.found) return 0;
    m_rsOptFields.setValue("OptField", setup.code);
    m_rsOptFields.setValue("ofType", setup.type);
    m_rsOptFields.setValue("ofValue", setup.defaultValue);
    m_rsOptFields.setValue("ofVDate", setup.defaultDate);
    m_rsOptFields.setValue("ofLength", setup.length);
    m_rsOptFields.update();
    m_grid.setTextMatrix(m_grid.Row(), 1, setup.description);
    return 2;
}

void OptionGrid::Delete_OFCurrent() {
    const int row = m_grid.Row();
    if (row < 1 || row > m_rsOptFields.recordCount()) return;
    positionOn(row);
    // The stored row goes first, so a failure leaves grid and rows as they were.
    const bool removed = modGeneral::reporter().run(procedure("Delete_OFCurrent{}"), [&] {
        if (!isNewRow())
            quotedb::execute(
                deleteFieldQuery(m_kind, ownerId(), m_rsOptFields.field("OptField").toString()));
    });
    if (!removed) return;
    {
        Loading guard(*this);
        ui::GridEditor::Loading editing(*m_editor);
        m_editor->hideEditor();
        m_rsOptFields.deleteCurrent();
        if (m_grid.Rows() > 2)
            m_grid.RemoveItem(row);
        else
            for (int col = 0; col < m_grid.Cols(); ++col)
                m_grid.setTextMatrix(row, col, QString());
        if (m_rsOptFields.recordCount() > 0) m_rsOptFields.moveFirst();
        // The first row is entered afresh below, even when the cursor stands on it already.
        if (m_grid.Row() == 1) m_grid.setRow(0);
    }
    // Row 1 in the column the cursor was in, with its cell's editor or mark.
    m_grid.setRow(1);
}

bool OptionGrid::IsRequired_OptField(const QString& code) {
    return readSetup(m_kind, code.trimmed(), procedure("IsRequired_OptField{}")).required;
}

bool OptionGrid::Still_OptFieldRequired() {
    // Only the record's own fields are checked: one it does not have is not asked for.
    if (m_scheme != Scheme::OptField || !modGeneral::Records_Exist(m_rsOptFields)) return false;
    bool missing = false;
    modGeneral::reporter().run(procedure("Still_OptFieldRequired{}"), [&] {
        const int position = m_rsOptFields.absolutePosition();
        for (m_rsOptFields.moveFirst(); !missing && !m_rsOptFields.eof(); m_rsOptFields.moveNext())
            missing =
                !hasValue() && IsRequired_OptField(m_rsOptFields.field("OptField").toString());
        if (position > 0)
            m_rsOptFields.setAbsolutePosition(position);
        else if (modGeneral::Records_Exist(m_rsOptFields))
            m_rsOptFields.moveFirst();
    });
    return missing;
}

// The current row holds a value: a date field a date that shows, any other a text.
bool OptionGrid::hasValue() {
    if (m_rsOptFields.field("ofType").toInt() == 3) {
        QVariant date = m_rsOptFields.value("ofVDate");
        return !modGeneral::Display_Date(date).isEmpty();
    }
    return !m_rsOptFields.field("ofValue").toString().trimmed().isEmpty();
}

void OptionGrid::positionOn(int row) {
    if (m_rsOptFields.absolutePosition() != row) m_rsOptFields.setAbsolutePosition(row);
}

// ---- Commands

void OptionGrid::addAllOptionalFields() {
    if (m_scheme != Scheme::OptField || !m_rsOptFields.isOpen()) return;
    m_editor->commitOrDrop(); // a refused value is dropped, the fields go in all the same
    // Only the fields not there yet: a second row of one field repeats the table's key, and the
    // save could store neither.
    Set_OptField(true);
    Show_OptField();
}

void OptionGrid::insertSingleOptionalField() {
    if (m_scheme != Scheme::OptField || !m_rsOptFields.isOpen() || !mayEdit()) return;
    m_editor->commitOrDrop(); // a refused value is dropped, the row goes in all the same
    m_bolNewOptField = true;
    m_rsOptFields.addNew();
    m_rsOptFields.setValue(namesOf(m_kind).owner, 0);
    m_rsOptFields.setValue("OptField", QString());
    m_rsOptFields.setValue("ofValue", QString());
    m_rsOptFields.setValue("ofType", 1);
    m_rsOptFields.setValue("ofVDate", runtime::missingDate());
    m_rsOptFields.update();
    {
        Loading guard(*this);
        ui::GridEditor::Loading editing(*m_editor);
        m_grid.setRows(m_rsOptFields.recordCount() + 1);
        m_grid.setCurrentCell(m_grid.Rows() - 1, 1);
    }
    m_editor->editCell(m_grid.Rows() - 1, 0);
}

bool OptionGrid::mayEdit() const {
    return !m_host.editable || m_host.editable();
}

void OptionGrid::deleteCurrentField() {
    if (m_scheme != Scheme::OptField || !mayEdit()) return;
    const int answer =
        ui::MsgBox(QString("Are you sure that you want to delete the current\r\n"
                           "Optional Field from the ") +
                       namesOf(m_kind).recordWord + "?",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Confirm Deletion");
    if (answer != ui::vbYes) return;
    if (m_bolNewOptField && m_grid.Row() == m_grid.Rows() - 1) m_bolNewOptField = false;
    Delete_OFCurrent();
}

// Drops the added row whose code was refused with Cancel.
void OptionGrid::dropNewRow() {
    const int last = m_rsOptFields.recordCount();
    if (last < 1) return;
    positionOn(last);
    if (!isNewRow() || !isBlankCode()) return;
    {
        Loading guard(*this);
        ui::GridEditor::Loading editing(*m_editor);
        m_grid.setCurrentCell(last, 0);
    }
    Delete_OFCurrent();
}

} // namespace optfields
