/*
 * Edits the comments or instructions of one quote line in a one-column grid that mirrors the open
 * recordset m_rsCommIns: grid row n stands for record n, with row 0 as the heading. Choosing a
 * kind loads its rows, entering a cell moves the recordset to that record, and leaving it,
 * pressing Enter, changing the kind or closing commits the text through commitCell. Stored changes
 * pass through writeRows, which wraps them in a write of the open quote. m_bolEditPending marks
 * text awaiting a commit, m_bolNewRecord a record added but not stored, and m_bolEnteringCell
 * silences the cell handlers while code moves the cell. g_rsDetails must stand on the line
 * concerned, as its QuoteID and Line key every row.
 */
#include "frmDetComIn.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modStart.h"

#include "editbox/GridEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

// In a FlexGrid format string the leading < aligns the column left, and the trailing blanks widen
// it.
const QString kFormat = QStringLiteral("<Comments / Instructions") + QString(119, QChar(' '));
// Windows virtual-key codes, not Qt::Key values; the key handlers compare against these.
constexpr int kKeyInsert = 45;
constexpr int kKeyEnter = 13;
constexpr int kKeyDelete = 46;

QString procedureText(const char* name) {
    return QStringLiteral("frmDetComIn.") + QLatin1String(name);
}

// The rows of one line and kind, connected and editable, in Number order.
adodb::Recordset openRows(int quoteId, int line, short coInType) {
    // The sort by Number fixes the order in which records fill the grid, and flgCI_EnterCell
    // relies on that order to find a record by its row. The parameters are bound by position, so
    // their order must follow the question marks.
    return quotedb::open({"sprDetailCommIns",
                          "SELECT * FROM CommIns WHERE QuoteID = ? AND Line = ? AND CoInType = ? "
                          "ORDER BY QuoteID, Line, Number",
                          {{"QID", adodb::DataType::Integer, 0, quoteId},
                           {"Line", adodb::DataType::Integer, 0, line},
                           {"CIType", adodb::DataType::Integer, 0, int(coInType)}}},
                         adodb::LockType::Optimistic);
}

// The ids of the closed statuses are looked up by column name, and the first match ends the
// search.
bool readOnlyStatus(int status) {
    for (const char* column : {"qdStatusWon", "qdStatusExpire", "qdStatusOnHold", "qdStatusRevise"})
        if (status == quotestore::defaultsInt(column)) return true;
    return false;
}

} // namespace

// Ends by loading the first kind, so g_udtQuote and g_rsDetails must be in place before the window
// is constructed, not just before it is shown.
frmDetComIn::frmDetComIn(QWidget* parent)
    : ui::ClosingDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmDetComIn"));
    setWindowIcon(modStart::Program_Icon());
    setWindowTitle(modStart::kProgramTitle + QStringLiteral(" - Detail Comments/Instructions"));
    ui::resizeTwips(*this, 7590, 3405);
    setFixedSize(size());

    lblType = new QLabel(QStringLiteral("Type"), this);
    ui::placeTwips(*lblType, 120, 165, 420, 255);
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    ui::placeTwips(*cboType, 560, 120, 1500, 315);
    lblItem = new QLabel(this);
    lblItem->setObjectName(QStringLiteral("lblItem"));
    lblItem->setFrameShape(QFrame::Panel);
    lblItem->setFrameShadow(QFrame::Sunken);
    ui::placeTwips(*lblItem, 2160, 120, 5295, 315);
    flgCI = new ui::FlexGrid(this);
    flgCI->setObjectName(QStringLiteral("flgCI"));
    ui::placeTwips(*flgCI, 120, 600, 7335, 2175);
    gkbOK = new QPushButton(QStringLiteral("O&K"), this);
    gkbOK->setObjectName(QStringLiteral("gkbOK"));
    ui::placeTwips(*gkbOK, 5400, 2880, 975, 375);
    gkbCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    gkbCancel->setObjectName(QStringLiteral("gkbCancel"));
    ui::placeTwips(*gkbCancel, 6480, 2880, 975, 375);

    // Must exist before the lmeFloat() calls below, which return this editor's edit box.
    m_editor = new ui::GridEditor(*flgCI, {ui::GridColumn{}}, editbox::gridEditor());
    // The edit box keeps Tab, Up and Down as any box does: they move to no other row.
    m_editor->setRowArrows(false);
    m_editor->setTabCells(false);
    lmeFloat()->setObjectName(QStringLiteral("lmeFloat"));
    QPalette palette = lmeFloat()->palette();
    palette.setColor(QPalette::Base, ui::highlightColour());
    lmeFloat()->setPalette(palette);

    // Only typed changes count as an edit; text that code puts into the box must not lead to a
    // commit.
    connect(m_editor, &ui::GridEditor::EditChange, this, [this](bool typed) {
        if (typed) m_bolEditPending = true;
    });
    // Keys typed in the editor, and Insert and Delete on the grid itself once the editor is away.
    connect(m_editor, &ui::GridEditor::KeyDown, this, &frmDetComIn::flgCI_KeyDown);
    // Enter is left out here, so on the grid itself it does not reach flgCI_KeyDown; it commits
    // only from the editor.
    connect(flgCI, &ui::FlexGrid::KeyDown, this, [this](int& keyCode, int shift) {
        if (keyCode == kKeyInsert || keyCode == kKeyDelete) flgCI_KeyDown(keyCode, shift);
    });
    connect(flgCI, &ui::FlexGrid::EnterCell, this, [this] { flgCI_EnterCell(); });
    connect(flgCI, &ui::FlexGrid::LeaveCell, this, [this] { flgCI_LeaveCell(); });
    // activated fires for a choice by the user and not for setCurrentIndex, which is why Form_Load
    // calls cboType_Click itself.
    connect(cboType, qOverload<int>(&QComboBox::activated), this, [this] { cboType_Click(); });
    // QComboBox has no signal for gaining focus, so eventFilter watches for it.
    cboType->installEventFilter(this);
    connect(gkbOK, &QPushButton::clicked, this, [this] { gkbOK_Click(); });
    connect(gkbCancel, &QPushButton::clicked, this, [this] { gkbCancel_Click(); });

    // Last, because the load uses the controls, the editor and the connections made above.
    Form_Load();
}

frmDetComIn::~frmDetComIn() = default;

QLineEdit* frmDetComIn::lmeFloat() const {
    return m_editor->editor();
}

// The match is exact and anything not listed, an empty version included, gets the shorter limit:
// "56A" gives 80, "51A" gives 75.
int frmDetComIn::commentLimit(const QString& versionOE) {
    static const QStringList releases = {"52A", "53A", "54A", "55A", "56A", "60A"};
    return releases.contains(versionOE) ? 80 : 75;
}

void frmDetComIn::Form_Load() {
    resize(width(), ui::twipsToPixels(g_bolWinXP ? 3885 - 480 : 3780 - 480, Qt::Vertical));
    modGeneral::Set_ButtonStyle(*this);
    // Has to be set before the first load, since resetGrid reads it to choose the greyed look.
    m_bolReadOnly = readOnlyStatus(g_udtQuote.QuoteStatusID);
    if (m_bolReadOnly) {
        flgCI->setEnabled(false);
        flgCI->setForeColorFixed(palette().color(QPalette::Disabled, QPalette::Text));
    }
    Load_CommInsType();
    // With no current detail row the item label stays empty; reading a field there has no record
    // to read from.
    if (g_rsDetails.isOpen() && !g_rsDetails.eof() && !g_rsDetails.bof()) {
        lblItem->setText(
            QStringLiteral(" ") +
            modGeneral::Return_FormatItem(runtime::toText(g_rsDetails.value("APItem"))) +
            QStringLiteral(", ") + runtime::toText(g_rsDetails.value("deDesc")).trimmed());
    }
    cboType->setCurrentIndex(0);
    cboType_Click();
}

void frmDetComIn::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    cboType->setFocus(Qt::ActiveWindowFocusReason);
}

// The kind travels as the item's data, so selectedType depends on neither the captions nor their
// order.
void frmDetComIn::Load_CommInsType() {
    modGeneral::reporter().run(procedureText("Load_CommInsType"), [&] {
        cboType->clear();
        cboType->addItem(QStringLiteral("Comment"), int(kComment));
        cboType->addItem(QStringLiteral("Instruction"), int(kInstruction));
    });
}

short frmDetComIn::selectedType() const {
    return short(cboType->currentData().toInt());
}

// ---- Loading -------------------------------------------------------------------------------

void frmDetComIn::resetGrid(int rows) {
    // The guard lives to the end of the function, so every grid change below falls inside the
    // editor's loading state.
    ui::GridEditor::Loading loading(*m_editor);
    m_editor->hideEditor();
    flgCI->Clear();
    // Never fewer than the heading and one blank row, which is where the first entry of an empty
    // list is typed.
    flgCI->setRows(std::max(rows, 2));
    flgCI->setFormatString(kFormat);
    if (m_bolReadOnly) {
        flgCI->setCurrentCell(0, 0);
        flgCI->setForeColorFixed(palette().color(QPalette::Disabled, QPalette::Text));
    }
}

void frmDetComIn::moveToHeader() {
    ui::GridEditor::Loading loading(*m_editor);
    m_editor->hideEditor();
    // The previous value is put back instead of plain false, so a caller that has already raised
    // the flag keeps its handlers silent after this call. Row 0 stands for no record.
    const bool entering = m_bolEnteringCell;
    m_bolEnteringCell = true;
    flgCI->setCurrentCell(0, 0);
    m_bolEnteringCell = entering;
}

void frmDetComIn::Get_DetailCommIns(int quoteId, int line, short coInType) {
    modGeneral::reporter().run(procedureText("Get_DetailCommIns"), [&] {
        // Emptied before the query, so a failed open does not leave the previous kind's texts on
        // screen.
        resetGrid(2);
        m_bolNewRecord = false;
        m_rsCommIns = openRows(quoteId, line, coInType);
        const int count = m_rsCommIns.recordCount();
        if (count > 0) {
            // One row more than there are records, for the heading: three records give four rows,
            // filled from row 1.
            resetGrid(count + 1);
            int row = 1;
            for (m_rsCommIns.moveFirst(); !m_rsCommIns.eof(); m_rsCommIns.moveNext())
                flgCI->setTextMatrix(row++, 0,
                                     runtime::toText(m_rsCommIns.value("CommIns")).trimmed());
            m_rsCommIns.moveFirst();
        } else if (g_udtQuote.quOriginal != 0 && g_udtQuote.quOriginal != quoteId) {
            // A revision starts with the rows of its family's first quote, also a closed one,
            // so that a line's inherited rows can be seen.
            Copy_SourceCommIns(g_udtQuote.quOriginal, line, coInType);
        }
        // Cleared before the move to the heading, so nothing done while loading is taken for an
        // edit.
        m_bolEditPending = false;
        moveToHeader();
    });
}

void frmDetComIn::Copy_SourceCommIns(int sourceQuoteId, int line, short coInType) {
    modGeneral::reporter().run(procedureText("Copy_SourceCommIns"), [&] {
        adodb::Recordset source = openRows(sourceQuoteId, line, coInType);
        // Returns with m_rsCommIns still open on this quote's own empty list, ready for a first
        // entry.
        if (source.recordCount() <= 0) return;
        // Shown as the rows are written, all or none.
        QStringList texts;
        const bool copied = writeRows(
            "Copy_SourceCommIns",
            [&] {
                // addRecord takes quote and line from g_rsDetails and the kind from the combo box,
                // so the copies belong to the open quote. They are also numbered afresh: source
                // numbers 1 and 3 become 1 and 2.
                for (source.moveFirst(); !source.eof(); source.moveNext()) {
                    texts << runtime::toText(source.value("CommIns")).trimmed();
                    addRecord();
                    m_rsCommIns.setValue("CommIns", texts.last());
                    m_rsCommIns.update();
                    m_bolNewRecord = false;
                }
            },
            false);
        // The last argument above is false because this function is called from Get_DetailCommIns:
        // a refused write that reloaded there would find no rows and try the copy again. The
        // recordset is reopened here instead, which drops the records added in memory.
        if (!copied) {
            m_rsCommIns = openRows(g_rsDetails.value("QuoteID").toInt(),
                                   g_rsDetails.value("Line").toInt(), coInType);
            return;
        }
        resetGrid(texts.size() + 1);
        for (int row = 1; row <= texts.size(); ++row)
            flgCI->setTextMatrix(row, 0, texts[row - 1]);
        m_rsCommIns.moveFirst();
        m_bolEditPending = false;
    });
}

// The line's rows are written as a write of the open quote: none while another workstation
// transfers it, or after another workstation wrote it since it was read here (said in a box;
// the rows then show as stored, when showStored, else as the caller reads them again).
bool frmDetComIn::writeRows(const char* procedure, const std::function<void()>& write,
                            bool showStored) {
    bool refused = false;
    const bool written = modGeneral::reporter().run(procedureText(procedure), [&] {
        // The optional lets construction have its own try block while the write object lives on
        // until the commit. A throw in the constructor means the quote refused the write; a later
        // one means that storing failed.
        std::optional<quotestore::QuoteWrite> tx;
        try {
            tx.emplace(g_udtQuote,
                       QStringLiteral("The window now shows the stored Comments/Instructions."));
        } catch (...) {
            refused = true;
            // Thrown on so that the reporter still handles it; the flag just tells the code below
            // which kind of failure it was.
            throw;
        }
        write();
        tx->commit();
    });
    // Order matters: the unsaved record is cancelled while the flag still tells of it, then the
    // flag falls, and only then may the reload replace the recordset. After other failures the
    // record and flags are left as they are.
    if (refused && m_bolNewRecord) m_rsCommIns.cancelUpdate();
    if (refused) m_bolNewRecord = false;
    if (refused && showStored)
        Get_DetailCommIns(g_rsDetails.value("QuoteID").toInt(), g_rsDetails.value("Line").toInt(),
                          selectedType());
    return written;
}

// A new record of the line and kind, not stored yet: the number after the highest in use, so
// numbers stay unique after a delete.
void frmDetComIn::addRecord() {
    // Taken before addNew, so the search for the highest number does not meet the new record,
    // which has no number yet.
    const int number = nextNumber();
    m_rsCommIns.addNew();
    m_bolNewRecord = true;
    m_rsCommIns.setValue("QuoteID", g_rsDetails.value("QuoteID"));
    m_rsCommIns.setValue("Line", g_rsDetails.value("Line"));
    m_rsCommIns.setValue("Number", number);
    m_rsCommIns.setValue("CoInType", int(selectedType()));
    m_rsCommIns.setValue("UserEnter", currentSession().userId());
    m_rsCommIns.setValue("DateEnter", QDate::currentDate());
}

int frmDetComIn::nextNumber() {
    int highest = 0;
    if (m_rsCommIns.recordCount() > 0) {
        // The clone has its own position, so the search does not move m_rsCommIns off its current
        // record. With rows 1 and 3 left after a delete the result is 4, where a count plus one
        // would give 3 again. An empty list gives 1.
        adodb::Recordset rows = m_rsCommIns.clone();
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            highest = std::max(highest, rows.field("Number").toInt());
    }
    return highest + 1;
}

// ---- Cells ---------------------------------------------------------------------------------

void frmDetComIn::flgCI_EnterCell() {
    if (m_bolEnteringCell || flgCI->Row() < 1) return;
    modGeneral::reporter().run(procedureText("flgCI_EnterCell"), [&] {
        const int row = flgCI->Row();
        if (m_rsCommIns.recordCount() <= 0) {
            // The blank row of an empty list takes the first record.
            addRecord();
            // Set although nothing is typed yet, so leaving the row blank brings up the question
            // in commitCell, which can drop the new record.
            m_bolEditPending = true;
            return;
        }
        // A row beyond the last record has no position to move to.
        if (row > m_rsCommIns.recordCount()) return;
        m_bolEnteringCell = true;
        // Rows and positions both count from 1, so grid row 3 is record 3. The flag covers the
        // move, and the recordset is left alone when it already stands there.
        if (m_rsCommIns.absolutePosition() != row) m_rsCommIns.setAbsolutePosition(row);
        m_bolEnteringCell = false;
        m_bolEditPending = false;
    });
}

void frmDetComIn::flgCI_LeaveCell() {
    // During moves made by code, or on the heading, there is nothing of the user's to commit.
    if (m_bolEnteringCell || flgCI->Row() < 1 || !m_bolEditPending) return;
    commitCell();
}

void frmDetComIn::reenter(int row) {
    // Going by way of the heading makes editCell a real change of cell, so flgCI_EnterCell runs
    // even when the row is the one just left.
    moveToHeader();
    if (row >= 1 && row < flgCI->Rows()) m_editor->editCell(row, 0);
}

// False tells the caller to stay: the user wants to complete the row, or the write failed. True
// also covers nothing pending and an empty row that was given up.
bool frmDetComIn::commitCell() {
    if (!m_bolEditPending || flgCI->Row() < 1) return true;
    bool completed = true;
    modGeneral::reporter().run(procedureText("flgCI_LeaveCell"), [&] {
        const int row = flgCI->Row();
        // While the editor is open its text is the newest and the cell may lag behind; otherwise
        // the cell holds it. Text of blanks alone counts as empty.
        const QString typed =
            (m_editor->isEditing() ? lmeFloat()->text() : flgCI->TextMatrix(row, 0)).trimmed();
        if (typed.isEmpty()) {
            const int answer = ui::MsgBox(
                QStringLiteral("The Comment/Instruction is not complete.\r\nDo you want to "
                               "complete the Comment/Instruction now?"),
                ui::vbExclamation | ui::vbYesNo, QStringLiteral("Incomplete Comment/Instruction"));
            if (answer == ui::vbYes) {
                completed = false;
                reenter(row);
                // After reenter, because flgCI_EnterCell clears the flag on a stored row.
                m_bolEditPending = true;
                return;
            }
            if (m_bolNewRecord) {
                // The row was never stored: it goes.
                m_rsCommIns.cancelUpdate();
                m_bolNewRecord = false;
                ui::GridEditor::Loading loading(*m_editor);
                // The last data row is blanked and not removed, which keeps the heading and one
                // row for typing.
                if (flgCI->Rows() > 2)
                    flgCI->RemoveItem(row);
                else
                    flgCI->setTextMatrix(row, 0, QString());
            } else {
                // A stored row keeps its text, so grid and rows stay in step.
                m_rsCommIns.cancelUpdate();
                // Read after the cancel, so the field gives the stored text again.
                flgCI->setTextMatrix(row, 0,
                                     runtime::toText(m_rsCommIns.value("CommIns")).trimmed());
            }
            // Off the row, so that entering it again starts a new record.
            moveToHeader();
            m_bolEditPending = false;
            return;
        }
        // Without a current record there is nothing to set the text on, so the text becomes a new
        // record.
        if (!m_bolNewRecord && (m_rsCommIns.bof() || m_rsCommIns.eof())) addRecord();
        const int limit = commentLimit(g_strVersionOE);
        if (typed.size() > limit)
            ui::MsgBox(QStringLiteral("The length of the Comment/Instruction cannot exceed %1 "
                                      "characters.\r\nPlease shorten your Comment/Instruction.")
                           .arg(limit),
                       ui::vbExclamation | ui::vbOKOnly,
                       QStringLiteral("Comment/Instruction Too Long"));
        // After the message the text is cut and still stored: 83 characters with a limit of 80
        // keep the first 80. The cell and editor are then set to the same text.
        const QString text = typed.left(limit);
        {
            ui::GridEditor::Loading loading(*m_editor);
            flgCI->setTextMatrix(row, 0, text);
            if (m_editor->isEditing()) lmeFloat()->setText(text);
        }
        if (!writeRows("flgCI_LeaveCell", [&] {
                m_rsCommIns.setValue("CommIns", text);
                m_rsCommIns.setValue("UserModify", currentSession().userId());
                m_rsCommIns.setValue("DateModify", QDate::currentDate());
                m_rsCommIns.update();
            })) {
            // The flags are left for writeRows to deal with; a refused write has already reloaded
            // the list by now.
            completed = false;
            return;
        }
        m_bolNewRecord = false;
        m_bolEditPending = false;
    });
    return completed;
}

// ---- Keys ----------------------------------------------------------------------------------

void frmDetComIn::flgCI_KeyDown(int& keyCode, int shift) {
    Q_UNUSED(shift);
    if (m_bolReadOnly) return;
    if (keyCode == kKeyEnter) {
        // The code comes in by reference, and zero marks the key as used up. In read-only mode the
        // return above leaves it untouched.
        keyCode = 0;
        if (m_bolEditPending) commitCell();
        return;
    }
    if (keyCode == kKeyInsert) {
        keyCode = 0;
        modGeneral::reporter().run(procedureText("flgCI_KeyDown"), [&] {
            // The pending row is settled first, since m_bolNewRecord can tell of just one unsaved
            // record; if the user stays on that row, no new one is added.
            if (m_bolEditPending && !commitCell()) return;
            if (m_rsCommIns.recordCount() <= 0) {
                // An empty list's blank row takes the new record.
                reenter(1);
                return;
            }
            // The record is added here, so flgCI_EnterCell must stay quiet while the grid grows
            // and the cell moves. With three records the grid goes from four rows to five and row
            // 4 opens for editing.
            m_bolEnteringCell = true;
            addRecord();
            flgCI->setRows(flgCI->Rows() + 1);
            m_bolEnteringCell = false;
            m_bolEditPending = false;
            moveToHeader();
            // Raised again because it was lowered above, and editCell enters the new row.
            m_bolEnteringCell = true;
            m_editor->editCell(flgCI->Rows() - 1, 0);
            m_bolEnteringCell = false;
            m_bolEditPending = true;
        });
        return;
    }
    if (keyCode == kKeyDelete) {
        keyCode = 0;
        modGeneral::reporter().run(procedureText("flgCI_KeyDown"), [&] {
            const int row = flgCI->Row();
            if (row < 1) return;
            // Cleared before the grid changes; otherwise leaving the cell could commit the very
            // text being deleted.
            m_bolEditPending = false;
            {
                ui::GridEditor::Loading loading(*m_editor);
                if (flgCI->Rows() > 2)
                    flgCI->RemoveItem(row);
                else
                    flgCI->setTextMatrix(1, 0, QString());
            }
            moveToHeader();
            // An unsaved record is just cancelled, without a write. A stored one is deleted as the
            // recordset's current record, which flgCI_EnterCell placed to match the grid row.
            if (m_bolNewRecord) {
                m_rsCommIns.cancelUpdate();
                m_bolNewRecord = false;
            } else if (m_rsCommIns.recordCount() > 0 &&
                       !writeRows("flgCI_KeyDown", [&] { m_rsCommIns.deleteCurrent(); })) {
                return;
            }
            // Moves off the deleted record to one that exists; an empty list has none to move to.
            if (m_rsCommIns.recordCount() > 0) m_rsCommIns.moveFirst();
            m_editor->hideEditor();
            m_bolEditPending = false;
        });
    }
}

// ---- Kind, buttons, closing ----------------------------------------------------------------

// The kind chosen is shown, whatever became of the row in hand.
void frmDetComIn::cboType_Click() {
    // A new record got its kind when it was added, so this commit stores it under the old kind
    // although the combo box already shows the new one.
    if (m_bolEditPending) commitCell();
    Get_DetailCommIns(g_rsDetails.value("QuoteID").toInt(), g_rsDetails.value("Line").toInt(),
                      selectedType());
}

void frmDetComIn::cboType_GotFocus() {
    // A user who chose to complete an empty row stays on it.
    if (m_bolEditPending && !commitCell()) return;
    moveToHeader();
    // The editor is emptied inside the guard so that the clearing is not handled as an edit.
    ui::GridEditor::Loading loading(*m_editor);
    lmeFloat()->clear();
}

bool frmDetComIn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboType && event->type() == QEvent::FocusIn) cboType_GotFocus();
    // The event is passed on, so the combo box still takes the focus normally.
    return QDialog::eventFilter(watched, event);
}

// Does not commit here: queryUnload does so on the way out and can still keep the window open.
void frmDetComIn::gkbOK_Click() {
    accept();
}

void frmDetComIn::gkbCancel_Click() {
    // Drops just the cell in hand; rows committed earlier are already stored and stay.
    if (m_bolEditPending && m_rsCommIns.isOpen()) m_rsCommIns.cancelUpdate();
    m_bolNewRecord = false;
    m_bolEditPending = false;
    // Before reject(), since queryUnload reads it to skip the commit.
    m_bolClosing = true;
    reject();
}

bool frmDetComIn::queryUnload(int) {
    // Every way of closing but Cancel commits the cell in hand; choosing to complete an empty
    // row keeps the window open.
    if (!m_bolClosing && m_bolEditPending && !commitCell()) return false;
    // Reached only with nothing left to commit, because the commit above still needs the recordset
    // that is closed next.
    m_editor->hideEditor();
    m_rsCommIns.close();
    return true;
}
