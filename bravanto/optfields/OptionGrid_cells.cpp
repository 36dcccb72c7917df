// The optional-field grid's cells: entering one, what it edits, leaving it, keys and finders.
#include "OptionGrid.h"

#include "modGeneral_optfields.h"

#include "bravanto/transfer/modGeneral_export.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "common/ProductNames.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTime>
#include <QTimer>

namespace optfields {

namespace {

const QString kProduct = QStringLiteral("Bravanto");

// Most characters of an older-scheme value by field number; 0: no limit.
int olderLimit(int optNumber) {
    static const int limits[] = {0, 2, 3, 4, 12, 15, 30};
    return optNumber >= 1 && optNumber <= 6 ? limits[optNumber] : 0;
}

void refuse(const QString& first, const QString& second) {
    ui::MsgBox(first + "\r\n\n" + second, ui::vbExclamation, "Invalid Entry");
}

} // namespace

std::optional<QString> storedTime(const QString& typed) {
    const QString text = typed.trimmed().toUpper();
    for (const char* format : {"h:mm AP", "hh:mm AP", "h:mmAP", "hh:mmAP"}) {
        const QTime time = QTime::fromString(text, QString::fromLatin1(format));
        if (time.isValid()) return time.toString("HHmm") + "00";
    }
    return std::nullopt;
}

// ---- Entering a cell

void OptionGrid::enterCell() {
    if (m_loading) return;
    const int row = m_grid.Row();
    if (row < 1 || !modGeneral::Records_Exist(m_rsOptFields)) return;
    if (ownerId() > 0 && m_host.enteringRow) m_host.enteringRow();
    // The row left is saved before the rows follow the grid.
    if (m_rsOptFields.absolutePosition() != row && m_bolOptChanged) save(false);
    if (m_rsOptFields.recordCount() < row) {
        if (m_host.rowEntered) m_host.rowEntered(false);
        return;
    }
    positionOn(row);
    // A cell that cannot be edited is marked while it is current.
    if (mayEdit() && !m_editor->isEditable(row, m_grid.Col()))
        m_grid.setCellBackColor(ui::highlightColour());
    if (m_host.rowEntered) m_host.rowEntered(true);
}

void OptionGrid::leaveCellColour() {
    if (m_grid.Row() >= 1 && m_grid.CellBackColor() == ui::highlightColour())
        m_grid.setCellBackColor(QColor());
}

void OptionGrid::toHeadingRow() {
    Loading guard(*this);
    ui::GridEditor::Loading editing(*m_editor);
    m_editor->hideEditor();
    m_grid.setRow(0);
}

// What a cell edits, read from its row.
void OptionGrid::cellRule(int row, int col, ui::GridColumn& column) {
    column = ui::GridColumn{.locked = true};
    if (row < 1 || row > m_rsOptFields.recordCount() || !mayEdit()) return;
    const int position = m_rsOptFields.absolutePosition();
    positionOn(row);
    if (m_scheme == Scheme::Optional52 && col == 1) {
        column.locked = false;
        const int number = m_rsOptFields.field("optNumber").toInt();
        if (number == 7) {
            column.editType = TeskEditbox::DateSys;
            column.date = true;
            // The calendar opens on the stored date, not on what has been typed since.
            column.calendarText = [this, row] {
                if (row > m_rsOptFields.recordCount()) return QString();
                positionOn(row);
                return m_rsOptFields.field("optValue").toString();
            };
        } else if (number == 8) {
            // An order's amount may be a deduction; a customer's or item's takes no sign.
            column.editType =
                m_kind == RecordKind::Order ? TeskEditbox::NumericSigned : TeskEditbox::Numeric;
            column.decimals = currencyDecimals();
        } else if (!m_rsOptFields.field("optTable").toString().trimmed().isEmpty()) {
            column.finder = true;
            // An own customer's or item's codes come from the ERP's optional tables.
            column.toolTip = (m_kind == RecordKind::Order ? kProduct : common::kErpProductName) +
                             " Optional Fields Value Finder";
        }
    } else if (m_scheme == Scheme::OptField && col == 0) {
        if (m_bolNewOptField && row == m_grid.Rows() - 1) {
            column = {.editType = TeskEditbox::Uppercase,
                      .finder = true,
                      .toolTip =
                          kProduct + ' ' + namesOf(m_kind).suffix + " Optional Fields Finder"};
        }
    } else if (m_scheme == Scheme::OptField && col == 2) {
        valueColumn(column);
    }
    if (position > 0) positionOn(position);
}

// The value cell of the current row, by the field's type.
void OptionGrid::valueColumn(ui::GridColumn& column) {
    const int type = m_rsOptFields.field("ofType").toInt();
    const QString code = m_rsOptFields.field("OptField").toString().trimmed();
    if (type == 9) return;
    column.locked = false;
    switch (type) {
    case 3:
        // Fields of this scheme open their calendar on today, whatever date they hold.
        column.editType = TeskEditbox::DateSys;
        column.date = true;
        column.calendarOnToday = true;
        return;
    case 4:
        column.editType = TeskEditbox::TimeHHMM;
        break;
    case 6:
        column.editType = TeskEditbox::Numeric;
        column.decimals = std::min(Return_OFDecimals(code), 7);
        break;
    case 8:
        column.editType = TeskEditbox::Numeric;
        column.decimals = 0;
        break;
    case 100:
        column.editType = TeskEditbox::CurrencyDec;
        column.decimals = currencyDecimals();
        break;
    default:
        column.editType = TeskEditbox::Normal;
        break;
    }
    if (modGeneral::Has_OptFieldValuesList(code)) {
        column.finder = true;
        column.toolTip = kProduct + " Optional Fields Value Finder";
    }
}

int OptionGrid::currencyDecimals() const {
    QString code = m_host.currency ? m_host.currency() : QString();
    return modGeneral::reporter().run(procedure("flgOption_EnterCell"), 2, [&] {
        if (code.trimmed().isEmpty()) code = currentSession().company().homeCurrency;
        return std::min(currentSession().currency(code.trimmed()).decimals, 7);
    });
}

// ---- Leaving a cell: the typed text checked and written into the row and the cell

bool OptionGrid::commit() {
    return m_editor->commit();
}

bool OptionGrid::leaveCell(int row, int col, QString& text) {
    if (m_loading || row < 1 || row > m_rsOptFields.recordCount()) return true;
    positionOn(row);
    if (m_scheme == Scheme::Optional52) return col == 1 ? leaveOlder(row, text) : true;
    if (m_scheme != Scheme::OptField) return true;
    if (col == 0) return leaveCode(text);
    if (col == 2) return leaveValue(row, text);
    return true;
}

bool OptionGrid::leaveOlder(int row, QString& text) {
    const QString typed = text.trimmed();
    const int number = m_rsOptFields.field("optNumber").toInt();
    const QString table = m_rsOptFields.field("optTable").toString();
    QString desc = m_rsOptFields.field("optDesc").toString();
    QString value = typed;
    // Only a date is taken: a text that is no date, an empty one too, is passed over without a
    // word, and the cell shows the date it keeps.
    if (number == 7 && !runtime::isDate(typed)) {
        text = m_rsOptFields.field("optValue").toString();
        return true;
    }
    if (number == 8) {
        // Kept as the number typed (an amount emptied is 0), shown as an amount of the record's
        // currency; an item's as typed.
        value = QString::number(runtime::val(typed), 'g', 15);
        QString currency = m_host.currency ? m_host.currency() : QString();
        text = m_kind != RecordKind::Item
                   ? modGeneral::Display_AccpacCurrency(value, currency, false)
                   : (typed.isEmpty() ? value : typed);
    } else if (number < 7 && !table.trimmed().isEmpty()) {
        // A refused code empties its cell; the row keeps its code.
        if (!typed.isEmpty() && !modGeneral::Valid_Optional52Code(typed, table)) {
            m_editor->refuseWith(QString());
            return false;
        }
        desc = typed.isEmpty() ? QString() : modGeneral::Return_Optional52Desc(typed, table);
        m_grid.setTextMatrix(row, 2, desc);
        value = typed.left(50);
        text = value;
    } else {
        value = typed.left(50);
        text = value;
    }
    m_rsOptFields.setValue("optValue", value);
    m_rsOptFields.setValue("optDesc", desc.left(60));
    m_rsOptFields.update();
    m_bolOptChanged = true;
    return true;
}

bool OptionGrid::leaveCode(QString& text) {
    if (!m_bolNewOptField || m_grid.Row() != m_grid.Rows() - 1) {
        // The code of a field on the record is never typed over.
        text = m_rsOptFields.field("OptField").toString().trimmed();
        return true;
    }
    if (text.trimmed().isEmpty()) return true; // no code: the row is not stored
    switch (Valid_OptField(text)) {
    case 1: {
        const int answer =
            ui::MsgBox(QString("The entered Optional Field already exists for this ") +
                           namesOf(m_kind).recordWord +
                           ".\r\n\nPlease enter a different Optional Field or "
                           "use the finder.",
                       ui::vbOKCancel | ui::vbExclamation, "Invalid Entry");
        // A typed code is emptied; a code picked in the finder stays in the box, the cell empty.
        if (!m_picking || answer == ui::vbCancel) m_editor->refuseWith(QString());
        if (answer == ui::vbCancel) {
            m_bolNewOptField = false;
            QTimer::singleShot(0, this, &OptionGrid::dropNewRow);
        }
        return false;
    }
    case 2: {
        const int row = m_grid.Row();
        if (m_rsOptFields.field("ofType").toInt() == 9)
            showYesNo(row, runtime::val(m_rsOptFields.field("ofValue").toString()) != 0);
        else
            m_grid.setTextMatrix(row, 2, valueText());
        text = m_rsOptFields.field("OptField").toString().trimmed();
        m_bolOptChanged = true;
        m_bolNewOptField = false;
        return true;
    }
    default:
        refuse("The entered Optional Field is not a valid field.",
               "Please check your entry or use the finder.");
        if (!m_picking) m_editor->refuseWith(QString());
        return false;
    }
}

bool OptionGrid::leaveValue(int row, QString& text) {
    const QString typed = text.trimmed();
    const QString code = m_rsOptFields.field("OptField").toString().trimmed();
    switch (m_rsOptFields.field("ofType").toInt()) {
    case 3:
        // Only a date is taken: a text that is no date, an empty one too, is passed over without
        // a word, and the cell shows the date it keeps.
        if (!runtime::isDate(typed)) {
            text = valueText();
            return true;
        }
        m_rsOptFields.setValue("ofVDate", runtime::cDate(typed).date());
        break;
    case 4: {
        const std::optional<QString> time = storedTime(typed);
        if (!typed.isEmpty() && !time) {
            refuse("The entered time is not a valid time.",
                   "Please enter hours and minutes with AM or PM (HH:MM AM).");
            return false;
        }
        m_rsOptFields.setValue("ofValue", time.value_or(QString()));
        break;
    }
    case 9:
        return true;
    case 100:
        m_rsOptFields.setValue("ofValue", typed);
        break;
    default:
        if (Validate_OptField(code) && !modGeneral::Valid_OptFieldValue(code, typed)) {
            refuse("The entered Optional Field Value is not a valid value.",
                   "Please check your entry or use the finder.");
            return false;
        }
        m_rsOptFields.setValue("ofValue", typed.left(60));
        break;
    }
    m_rsOptFields.update();
    // A time shows as it was typed; the stored digits are shown only when the rows are loaded.
    text = m_rsOptFields.field("ofType").toInt() == 4 ? typed : valueText();
    if (m_grid.Cols() > 3)
        m_grid.setTextMatrix(
            row, 3,
            modGeneral::Return_OptFieldValueDesc(code, m_rsOptFields.field("ofValue").toString()));
    m_bolOptChanged = true;
    return true;
}

// ---- Keys, clicks and the editor's text

void OptionGrid::keyDown(int& keyCode, int) {
    switch (keyCode) {
    case 45: // Insert
        keyCode = 0;
        insertSingleOptionalField();
        break;
    case 46: // Delete
        keyCode = 0;
        deleteCurrentField();
        break;
    case 32: // Space
        keyCode = 0;
        click();
        break;
    default:
        break;
    }
}

void OptionGrid::click() {
    if (m_loading || m_scheme != Scheme::OptField || !modGeneral::Records_Exist(m_rsOptFields) ||
        !mayEdit())
        return;
    const int row = m_grid.Row();
    if (m_grid.Col() != 2 || row < 1 || row > m_rsOptFields.recordCount()) return;
    positionOn(row);
    if (m_rsOptFields.field("ofType").toInt() != 9) return;
    const bool checked = runtime::val(m_rsOptFields.field("ofValue").toString()) != 1;
    m_rsOptFields.setValue("ofValue", checked ? "1" : "0");
    m_rsOptFields.update();
    showYesNo(row, checked);
    m_bolOptChanged = true;
    if (m_host.edited) m_host.edited();
}

// Values longer than the field takes are cut, after telling the user.
void OptionGrid::editChanged() {
    if (m_host.edited) m_host.edited();
    const int row = m_grid.Row();
    if (row < 1 || row > m_rsOptFields.recordCount()) return;
    QLineEdit* box = m_editor->editor();
    positionOn(row);
    if (m_scheme == Scheme::Optional52) {
        const int limit = olderLimit(m_rsOptFields.field("optNumber").toInt());
        if (limit == 0 || box->text().size() <= limit || m_grid.Col() != 1) return;
        ui::MsgBox("The length of the Optional Code cannot exceed \r\n" + QString::number(limit) +
                       " characters. Please shorten your Optional\r\nCode or any excess will be "
                       "truncated.",
                   ui::vbExclamation, "Optional Code Too Long");
        box->setText(box->text().left(limit));
        return;
    }
    if (m_scheme != Scheme::OptField || m_grid.Col() != 2) return;
    const QVariant length = m_rsOptFields.value("ofLength");
    if (m_rsOptFields.field("ofType").toInt() != 1 || length.isNull()) return;
    const int limit = int(runtime::val(length.toString()));
    if (box->text().size() <= limit) return;
    ui::MsgBox("The length of the Optional Field value cannot exceed \r\n" +
                   QString::number(limit) +
                   " characters. Please shorten your Optional\r\nField value or any excess will "
                   "be truncated.",
               ui::vbExclamation, "Optional Field value Too Long");
    box->setText(box->text().left(limit));
}

// A finder's pick goes into the editor and is committed as if typed.
void OptionGrid::finderClicked(int row, int col) {
    if (row < 1 || row > m_rsOptFields.recordCount()) return;
    ui::HourglassGuard hourglass;
    if (m_host.status) m_host.status(QStringLiteral("Preparing the Optional Fields finder..."));
    positionOn(row);
    std::pair<QString, QString> pick;
    if (m_scheme == Scheme::Optional52)
        pick = m_finders.optional52(m_rsOptFields.field("optTable").toString().trimmed());
    else if (m_scheme == Scheme::OptField && col == 0)
        pick = m_finders.optFields(m_kind);
    else if (m_scheme == Scheme::OptField && col == 2)
        pick = m_finders.optFieldValues(m_rsOptFields.field("OptField").toString().trimmed());
    if (pick.first.isEmpty()) return;
    if (m_scheme == Scheme::OptField && col == 2) {
        // A value of the field's own list is the value as the list holds it.
        m_rsOptFields.setValue("ofValue", pick.first);
        m_rsOptFields.update();
        if (m_grid.Cols() > 3) m_grid.setTextMatrix(row, 3, pick.second);
        m_bolOptChanged = true;
        m_editor->showEntered(pick.first);
        if (m_host.edited) m_host.edited();
        m_editor->editor()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QScopedValueRollback picking(m_picking, true);
    m_editor->editor()->setText(pick.first);
    m_editor->commit();
}

void OptionGrid::datePicked(int, int, const QDate&) {
    m_editor->commit();
}

} // namespace optfields
