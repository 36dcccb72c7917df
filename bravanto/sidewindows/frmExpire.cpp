/*
 * Fills a grid with the quotes of the configured open status that expire by a week from today, and
 * writes changes of status and expiry date back to the database. Grid row n shows record n of
 * m_rsExpire, a disconnected working copy that takes an edit first, with m_bolRowChanged marking
 * it as pending. Save_Row stores the pending change when the user enters another row, saves,
 * refreshes or prints, so at most one row is pending at a time. Code that moves the current cell
 * itself sets m_bolBusy, which makes the cell handlers return at once.
 */
#include "frmExpire.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/shell/modStart.h"

#include "dbsetup/modDBSetup.h"
#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "report/Report.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <optional>

namespace {

// A QPointer turns null by itself when the window is destroyed, so a deleted window is not reached
// through it.
QPointer<frmExpire> s_open;

// Ten headings parted by bars, in the order of Column. A column added or moved here must change
// there too, and in the column list the constructor hands to the grid editor.
const QString kFormat = QStringLiteral(
    "     |<Expiry Date       |<Quote Status     |<Quote Number    |<Quote Date      "
    "|<Customer Number |<Customer Name                                  "
    "|<Contact                             |<Description                               "
    "|<Entered By     ");

// The order carries meaning: the handlers compare positions (col > colStatus, col < colNumber),
// and tabRule takes colExpiry as the first stop of a row and the grid's last column as the final
// one.
enum Column {
    colMarker,
    colExpiry,
    colStatus,
    colNumber,
    colDate,
    colCustomer,
    colName,
    colContact,
    colDesc,
    colUser
};

QString procedureText(const char* name) {
    return QStringLiteral("frmExpire.") + QLatin1String(name);
}

// Display_Date is handed a local copy, so the caller's value stays as it is.
QString dateText(const QVariant& value) {
    QVariant v = value;
    return modGeneral::Display_Date(v);
}

QString text(const adodb::Recordset& rs, const char* column) {
    return runtime::toText(rs.value(QLatin1String(column))).trimmed();
}

// A name that is blank after trimming gives way to the status code.
QString statusText(const adodb::Recordset& rs) {
    const QString name = text(rs, "qsName");
    return name.isEmpty() ? text(rs, "qsCode") : name;
}

} // namespace

// The controls, the editor's rules and the signals are all set up before Form_Load runs, because
// it fills the grid and already uses the editor, the status box and the buttons.
frmExpire::frmExpire(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmExpire"));
    lblInfo = new QLabel(QStringLiteral("Below is a list of Open Quotes that have expired or will "
                                        "be expiring within the next week."),
                         this);
    QFont bold = lblInfo->font();
    bold.setBold(true);
    lblInfo->setFont(bold);
    ui::placeTwips(*lblInfo, 120, 120, 10000, 255);
    const struct {
        QColor color;
        const char* text;
    } legend[] = {{Qt::red, " - Expired"},
                  {QColor(255, 128, 0), " - Expiring within 1 day"},
                  {Qt::yellow, " - Expiring within 3 days"}};
    // Positions are in twips, 3000 apart: the squares start at 120, 3120 and 6120, their words at
    // 360, 3360 and 6360.
    for (int i = 0; i < 3; ++i) {
        auto* square = new QLabel(this);
        square->setFrameShape(QFrame::Box);
        square->setStyleSheet(QStringLiteral("background: %1;").arg(legend[i].color.name()));
        ui::placeTwips(*square, 120 + i * 3000, 480, 195, 195);
        auto* words = new QLabel(QLatin1String(legend[i].text), this);
        ui::placeTwips(*words, 360 + i * 3000, 450, 2500, 255);
    }
    flgExpire = new ui::FlexGrid(this);
    flgExpire->setObjectName(QStringLiteral("flgExpire"));
    ui::placeTwips(*flgExpire, 120, 840, 10455, 3960);
    cboFloat = new QComboBox(this);
    cboFloat->setObjectName(QStringLiteral("cboFloat"));
    cboFloat->hide();
    gkbPrint = new QPushButton(QStringLiteral("&Print"), this);
    gkbRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    gkbSave = new QPushButton(QStringLiteral("&Save"), this);
    gkbClose = new QPushButton(QStringLiteral("&Close"), this);

    // All ten columns start locked and only the expiry date is opened to the grid editor. The
    // status is edited through cboFloat, which flgExpire_EnterCell lays over the cell.
    QList<ui::GridColumn> columns(10, ui::GridColumn{.locked = true});
    columns[colExpiry] = {.editType = TeskEditbox::DateMMDDYY, .date = true};
    // The calendar opens on the row's stored expiry date, not on what is being typed.
    columns[colExpiry].calendarText = [this] { return dateText(m_rsExpire.value("quDateExpire")); };
    m_editor = new ui::GridEditor(*flgExpire, columns, editbox::gridEditor());
    // The editor of another row opens once the change of the row left is written.
    m_editor->setCellRule([this](int row, int, ui::GridColumn& column) {
        // Grid rows and record positions both count from 1, so they compare directly. While a
        // change is pending the cells of other rows stay locked; flgExpire_EnterCell writes it,
        // moves the record and then opens the date cell itself. If that write throws, the lock
        // still holds.
        if (m_bolRowChanged && row != m_rsExpire.absolutePosition()) column.locked = true;
    });
    // A valid date is taken into the row whenever its cell is left, typed or not.
    m_editor->setValidateUntouched(true);
    m_editor->setValidator(
        [this](int row, int col, QString& t) { return validateDate(row, col, t); });
    m_editor->setTabRule(
        [this](int row, int col, bool backward) { return tabRule(row, col, backward); });
    connect(m_editor, &ui::GridEditor::LeaveGrid, this, &frmExpire::leaveGrid);
    connect(m_editor, &ui::GridEditor::KeyDown, this,
            [this](int& key, int shift) { flgExpire_KeyDown(key, shift); });
    // The casts give the braced list a single element type, which the loop needs to deduce it from
    // a combo box and two buttons.
    for (QWidget* keyed : {static_cast<QWidget*>(cboFloat), static_cast<QWidget*>(gkbPrint),
                           static_cast<QWidget*>(gkbClose)})
        keyed->installEventFilter(this);
    // Typing only enables Save. The row counts as changed once validateDate has taken the date
    // into the record, or the calendar has picked one.
    connect(m_editor, &ui::GridEditor::EditChange, this, [this] { gkbSave->setEnabled(true); });
    connect(m_editor, &ui::GridEditor::DatePicked, this, [this](int, int, const QDate& date) {
        m_rsExpire.setValue("quDateExpire", date);
        m_bolRowChanged = true;
        gkbSave->setEnabled(true);
    });
    connect(flgExpire, &ui::FlexGrid::EnterCell, this, [this] { flgExpire_EnterCell(); });
    connect(flgExpire, &ui::FlexGrid::LeaveCell, this, [this] { flgExpire_LeaveCell(); });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // showStatus can select an entry without marking the row as changed.
    connect(cboFloat, qOverload<int>(&QComboBox::activated), this, [this] { cboFloat_Click(); });
    connect(gkbPrint, &QPushButton::clicked, this, [this] { gkbPrint_Click(); });
    connect(gkbRefresh, &QPushButton::clicked, this, [this] { gkbRefresh_Click(); });
    connect(gkbSave, &QPushButton::clicked, this, [this] { gkbSave_Click(); });
    connect(gkbClose, &QPushButton::clicked, this, &QWidget::close);
    Form_Load();
}

frmExpire::~frmExpire() = default;

frmExpire* frmExpire::current() {
    return ui::openWindow(s_open);
}

// An open window is only raised; its list is not read again. For a new one s_open is set after the
// constructor returns, which is after the first read of the list.
frmExpire* frmExpire::Show_Expire(QWidget* owner) {
    if (!ui::openWindow(s_open)) {
        s_open = new frmExpire(owner);
        ui::showModeless(*s_open, owner);
    }
    s_open->raise();
    return s_open;
}

void frmExpire::Form_Load() {
    setWindowTitle(modStart::kProgramTitle + QStringLiteral(" - Check Expiring Quotes"));
    ui::resizeTwips(*this, 10695, g_bolWinXP ? 5940 - 405 : 5835 - 405);
    modGeneral::Set_ButtonStyle(*this);
    modGeneral::Load_Options(g_rsQuoteStatus, *cboFloat, modGeneral::eQuoteStatus);
    Get_QuoteExpiration();
    QPalette palette = cboFloat->palette();
    palette.setColor(QPalette::Base, ui::highlightColour());
    cboFloat->setPalette(palette);
    m_editor->editor()->setPalette(palette);
    // The Button role is altered only after the status box and the date editor have taken their
    // copies of the palette, so just the calendar button gets it.
    palette.setColor(QPalette::Button, ui::highlightColour());
    m_editor->calendarButton()->setPalette(palette);
    gkbSave->setEnabled(false);
}

// Each test relies on the ones before it. With today the 10th, the 9th is red, the 10th and 11th
// are orange, the 12th and 13th are yellow, and from the 14th on an invalid QColor stands for no
// marker colour.
QColor frmExpire::markerColor(const QDate& expiry, const QDate& today) {
    if (expiry < today) return Qt::red;
    if (expiry <= today.addDays(1)) return QColor(255, 128, 0);
    if (expiry <= today.addDays(3)) return Qt::yellow;
    return QColor();
}

// Throws away the list and any pending change before it reads, so a caller that wants the change
// kept must save first, as gkbRefresh_Click does. If the read fails, the grid is left with its
// heading row and an empty record set.
void frmExpire::Get_QuoteExpiration() {
    ui::GridEditor::Loading loading(*m_editor);
    m_bolBusy = true;
    Hide_FloatingControls();
    flgExpire->Clear();
    flgExpire->setRows(1);
    flgExpire->setFixedCols(1);
    flgExpire->setFormatString(kFormat);
    m_rsExpire = adodb::Recordset();
    m_bolRowChanged = false;
    modGeneral::reporter().run(procedureText("Get_QuoteExpiration"), [&] {
        const QDate today = QDate::currentDate();
        // The inner join leaves out a quote whose status has no QuoteStatus row, while the outer
        // join keeps one without a Customer row, its CustomerNumber then being null.
        QString sql = QStringLiteral(
            "SELECT Quote.QuoteID, Quote.QuoteNumber, Quote.CustFrom, Quote.AccPacID, "
            "Customer.CustomerNumber, Quote.CustName, QuoteStatus.qsName, QuoteStatus.qsCode, "
            "Quote.quDateEnter, Quote.quDateExpire, Quote.quUserEnter, Quote.quDesc, "
            "Quote.CustContact, Quote.QuoteStatusID, Quote.quVersion FROM Quote INNER JOIN "
            "QuoteStatus ON "
            "Quote.QuoteStatusID = QuoteStatus.QuoteStatusID LEFT OUTER JOIN Customer ON "
            "Quote.CustomerID = Customer.CustomerID WHERE Quote.quDateExpire <= ? AND "
            "Quote.quDateExpire >= ? AND Quote.QuoteStatusID = ?");
        // The parameters fill the question marks by position, so their order must follow the WHERE
        // clause: latest date, earliest date, status. Both date bounds are inclusive: on the 10th,
        // a quote expiring on the 17th is still listed.
        quotedb::Params params{
            quotedb::dateParam("DExp", today.addDays(7)),
            quotedb::dateParam("DFrom", QDate(1900, 1, 1)),
            {"Status", adodb::DataType::Integer, 0, quotestore::defaultsInt("qdStatusOpen")}};
        // Every user is offered every expiring quote, whoever entered it.
        sql += QStringLiteral(" ORDER BY Quote.quDateExpire, Quote.QuoteNumber");
        m_rsExpire = quotedb::open(quotedb::text(sql, params), adodb::LockType::Optimistic);
        // From here on setValue alters only the copy in memory; what reaches the database is the
        // UPDATE in Save_Row.
        m_rsExpire.disconnect();
        if (m_rsExpire.recordCount() <= 0) {
            ui::MsgBox(QStringLiteral("There are NO Open Quotes that have expired or will\r\n"
                                      "expire within the next 7 days."),
                       ui::vbExclamation | ui::vbOKOnly,
                       QStringLiteral("NO Quotes about to Expire"));
            // Leaves only the lambda: the current cell is still put on the heading and m_bolBusy
            // is still cleared below.
            return;
        }
        flgExpire->setRows(m_rsExpire.recordCount() + 1);
        int row = 1;
        for (m_rsExpire.moveFirst(); !m_rsExpire.eof(); m_rsExpire.moveNext()) {
            showRow(row);
            // The colour goes to the current cell, so the marker cell has to be made current
            // first. Without m_bolBusy these moves would run flgExpire_EnterCell, which shifts the
            // very record set this loop is walking.
            flgExpire->setCurrentCell(row, colMarker);
            flgExpire->setCellBackColor(
                markerColor(m_rsExpire.field("quDateExpire").toDate(), today));
            ++row;
        }
        // The loop ends past the last record. Going back to record 1 gives followRow a row to read
        // and makes the record position agree with grid row 1.
        m_rsExpire.moveFirst();
        followRow();
    });
    // Row 0 is the heading, which the cell handlers ignore, so the list opens with no row in hand.
    flgExpire->setCurrentCell(0, colExpiry);
    m_bolBusy = false;
}

// The record set now stands on the row whose changes are pending, none yet.
void frmExpire::followRow() {
    // Save_Row compares these two with the stored quote. They must be taken while the record still
    // holds stored values; taken after an edit, the check would look for a value that was never
    // stored.
    m_intHeldStatus = m_rsExpire.field("QuoteStatusID").toInt();
    m_heldExpiry = m_rsExpire.field("quDateExpire").toDate();
}

// Shows the record the set stands on, whatever row is passed, so the caller must keep the two in
// step.
void frmExpire::showRow(int row) {
    const adodb::Recordset& rs = m_rsExpire;
    flgExpire->setTextMatrix(row, colExpiry, dateText(rs.value("quDateExpire")));
    flgExpire->setTextMatrix(row, colStatus, statusText(rs));
    flgExpire->setTextMatrix(row, colNumber, text(rs, "QuoteNumber"));
    flgExpire->setTextMatrix(row, colDate, dateText(rs.value("quDateEnter")));
    // CustFrom decides which number identifies the customer: nonzero takes the number of the
    // joined Customer row, zero takes the quote's own AccPacID.
    const bool own = runtime::toText(rs.value("CustFrom")).toInt() != 0;
    flgExpire->setTextMatrix(row, colCustomer,
                             own ? text(rs, "CustomerNumber") : text(rs, "AccPacID"));
    flgExpire->setTextMatrix(row, colName, text(rs, "CustName"));
    flgExpire->setTextMatrix(row, colContact, text(rs, "CustContact"));
    flgExpire->setTextMatrix(row, colDesc, text(rs, "quDesc"));
    flgExpire->setTextMatrix(row, colUser, text(rs, "quUserEnter"));
}

void frmExpire::Hide_FloatingControls() {
    m_editor->hideEditor();
    cboFloat->hide();
}

// ---- Cells ---------------------------------------------------------------------------------

void frmExpire::flgExpire_EnterCell() {
    const int row = flgExpire->Row();
    const int col = flgExpire->Col();
    // Row 0 is the heading and column 0 the marker; neither has anything to edit.
    if (m_bolBusy || row < 1 || col < 1) return;
    modGeneral::reporter().runInGeneralBox(procedureText("flgExpire_EnterCell"), [&] {
        cboFloat->hide();
        // Save_Row works on the record the set stands on, so it must run before the move. Going
        // from row 2 to row 5, record 2 is written first, then the set moves to 5 and followRow
        // notes that row's stored values.
        if (row != m_rsExpire.absolutePosition()) {
            // A failed write of the row left opens no editor; its change stays pending.
            Save_Row();
            m_rsExpire.setAbsolutePosition(row);
            followRow();
            // The cell rule may have locked this cell while the earlier row was still pending, so
            // the editor is opened again now that the record has moved.
            if (col == colExpiry) m_editor->editCell(row, col);
        }
        if (col == colStatus) {
            m_bolBusy = true;
            showStatus(m_rsExpire.field("QuoteStatusID").toInt());
            modGeneral::Position_ComboBox(*flgExpire, *cboFloat);
            m_bolBusy = false;
        } else if (col > colStatus) {
            // These columns are read-only; the highlight only shows where the user is, and
            // flgExpire_LeaveCell takes it off again.
            flgExpire->setCellBackColor(ui::highlightColour());
        }
    });
}

void frmExpire::flgExpire_LeaveCell() {
    if (m_bolBusy || flgExpire->Row() < 1 || flgExpire->Col() < 1) return;
    // The date cell is redrawn from the record, so text that was not taken into the record does
    // not stay on show.
    if (flgExpire->Col() == colExpiry) {
        flgExpire->setTextMatrix(flgExpire->Row(), colExpiry,
                                 dateText(m_rsExpire.value("quDateExpire")));
        return;
    }
    flgExpire->setCellBackColor(QColor());
}

// A typed date goes into the record; a blank or invalid one puts the stored date back.
bool frmExpire::validateDate(int row, int col, QString& typed) {
    // The result is true on every path, so a bad date does not hold the user in the cell; the text
    // is corrected instead. A row other than the record's is passed over, since the date would
    // land in the wrong quote.
    if (col != colExpiry || row != m_rsExpire.absolutePosition()) return true;
    const QDate date = runtime::toDateTime(typed.trimmed()).value_or(QDateTime()).date();
    if (typed.trimmed().isEmpty() || !date.isValid()) {
        gkbSave->setEnabled(false);
        typed = dateText(m_rsExpire.value("quDateExpire"));
        return true;
    }
    // Cells are validated untouched as well, so merely leaving a valid date marks the row as
    // changed and the next Save_Row writes it.
    m_rsExpire.setValue("quDateExpire", date);
    m_bolRowChanged = true;
    typed = dateText(m_rsExpire.value("quDateExpire"));
    return true;
}

// Selects the status's entry; without one the earlier selection stays.
void frmExpire::showStatus(int status) {
    const int index = cboFloat->findData(status);
    if (index >= 0) cboFloat->setCurrentIndex(index);
}

// Any status of the list may be chosen; it is the row's only change.
void frmExpire::cboFloat_Click() {
    // A choice changes the working copy and the cell's text; the database is written later by
    // Save_Row.
    if (m_bolBusy || flgExpire->Row() < 1 || cboFloat->currentIndex() < 0) return;
    m_rsExpire.setValue("QuoteStatusID", cboFloat->currentData().toInt());
    flgExpire->setTextMatrix(flgExpire->Row(), colStatus, cboFloat->currentText());
    m_bolRowChanged = true;
    gkbSave->setEnabled(true);
}

// ---- Keys ----------------------------------------------------------------------------------

// Tab walks every column of a row, then the next row from its date.
std::optional<ui::GridCell> frmExpire::tabRule(int row, int col, bool backward) const {
    // With ten columns the last is 9: Tab from row 2, column 9 goes to row 3, column 1, and
    // Shift+Tab from row 2, column 1 goes to row 1, column 9. The marker column is skipped. No
    // result means there is no further cell in that direction.
    const int last = flgExpire->Cols() - 1;
    if (backward) {
        if (col > colExpiry) return ui::GridCell{row, col - 1};
        if (row > 1) return ui::GridCell{row - 1, last};
        return std::nullopt;
    }
    if (col < last) return ui::GridCell{row, col + 1};
    if (row < flgExpire->Rows() - 1) return ui::GridCell{row + 1, colExpiry};
    return std::nullopt;
}

// Tab and Enter on the grid's own columns bring the next one to the front of the view.
void frmExpire::flgExpire_KeyDown(int key, int shift) {
    if ((key != ui::vbKeyTab && key != ui::vbKeyReturn) || shift != 0) return;
    const int col = flgExpire->Col();
    if (col < colNumber || col >= flgExpire->Cols() - 1) return;
    // From column 4 with column 2 leftmost, the view scrolls until column 5 is leftmost. A view
    // already scrolled that far is not pulled back.
    if (col + 1 > flgExpire->LeftCol()) flgExpire->setLeftCol(col + 1);
}

// Past the last cell the focus goes to Print, before the first to Close; no row stays current.
void frmExpire::leaveGrid(bool backward) {
    (backward ? gkbClose : gkbPrint)
        ->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Hidden only after the focus has moved: Qt passes the focus on by itself when the widget
    // holding it is hidden, which could take it elsewhere than the chosen button.
    Hide_FloatingControls();
    ui::GridEditor::Loading loading(*m_editor);
    // With the handlers held off, going to the heading writes nothing. A pending change stays with
    // its record and can still be saved from the button.
    m_bolBusy = true;
    flgExpire->setLeftCol(colExpiry);
    flgExpire->setCurrentCell(0, colExpiry);
    m_bolBusy = false;
}

// The status box's arrows move between rows without choosing; Tab and Shift+Tab leave it.
bool frmExpire::cboFloat_KeyDown(int key) {
    // Moving the grid's row or column runs flgExpire_EnterCell, which writes a pending change and
    // places or hides the box. The arrows are consumed on the first and last row too, so they do
    // not change the box's selection there.
    const int row = flgExpire->Row();
    switch (key) {
    case Qt::Key_Down:
        if (row < flgExpire->Rows() - 1) flgExpire->setRow(row + 1);
        return true;
    case Qt::Key_Up:
        if (row > 1) flgExpire->setRow(row - 1);
        return true;
    case Qt::Key_Tab:
        flgExpire->setCol(colNumber);
        flgExpire->setFocus();
        return true;
    case Qt::Key_Backtab:
        flgExpire->setCol(colExpiry);
        if (flgExpire->LeftCol() > colExpiry) flgExpire->setLeftCol(colExpiry);
        return true;
    default:
        return false;
    }
}

bool frmExpire::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == cboFloat && cboFloat_KeyDown(key)) return true;
    // Tab from Close and Shift+Tab from Print go round to the first date.
    const bool intoGrid = (watched == gkbClose && key == Qt::Key_Tab) ||
                          (watched == gkbPrint && key == Qt::Key_Backtab);
    // Fewer than two rows means only the heading is left, so there is no date to go to and the key
    // takes its normal course.
    if (!intoGrid || flgExpire->Rows() < 2) return QWidget::eventFilter(watched, event);
    flgExpire->setLeftCol(colExpiry);
    m_editor->editCell(1, colExpiry);
    return true;
}

// ---- Commands ------------------------------------------------------------------------------

// The status and expiry date are written over what this list read of them, and nothing else, no
// stamp of the change either: another workstation's change of either is not undone, and a
// change of its other columns refuses nothing. The write raises the quote's version, so a
// window that holds an older copy cannot save the old status back; the quote window here takes
// the write over.
bool frmExpire::gkbSave_Click() {
    // Also true when nothing was pending, and when the change was dropped because the quote had
    // been changed or deleted elsewhere: Save_Row returns normally in those cases.
    return modGeneral::reporter().run(procedureText("gkbSave_Click"), [&] { Save_Row(); });
}

// Ends in one of four ways: written, refused because the stored status or date differs, dropped
// because the quote is gone, or an exception. Only the exception leaves the change pending, and
// callers depend on it to stop what they were about to do.
void frmExpire::Save_Row() {
    if (!m_bolRowChanged) return;
    // Brings a date still open in the editor into the record, so it must come before the values
    // are read for the UPDATE.
    m_editor->commit();
    int quoteId = m_rsExpire.field("QuoteID").toInt();
    int version = m_rsExpire.field("quVersion").toInt();
    // The outcome is carried out of the block and told afterwards, so that no QuoteWrite is alive
    // while a message box waits for the user.
    std::optional<bvQuoteInformation> changedElsewhere;
    bool gone = false;
    {
        std::optional<quotestore::QuoteWrite> tx;
        try {
            // Compares the stored quote with the held values, not with the record, which already
            // carries the new ones. If the list read the 10th and the stored date is still the
            // 10th, the write goes ahead; if it is now the 15th, it is refused. Only the day
            // counts, not the time.
            tx.emplace(quoteId, version, [this](const bvQuoteInformation& stored) {
                return stored.QuoteStatusID == m_intHeldStatus &&
                       stored.quDateExpire.date() == m_heldExpiry;
            });
        } catch (quotestore::StaleQuote& stale) {
            gone = !stale.stored.found;
            if (!gone) changedElsewhere = stale.stored.row;
        }
        // Empty when the constructor threw StaleQuote; then nothing is written.
        if (tx) {
            const long long changed = quotedb::execute(quotedb::text(
                "UPDATE Quote SET QuoteStatusID = ?, quDateExpire = ? WHERE QuoteID = ?",
                {{"Status", adodb::DataType::Integer, 0, m_rsExpire.value("QuoteStatusID")},
                 quotedb::dateParam("Expire", m_rsExpire.value("quDateExpire")),
                 {"QID", adodb::DataType::Integer, 0, quoteId}}));
            // No row was hit, so the block is left without commit() and the change stays pending
            // for the caller to report.
            if (changed == 0)
                throw runtime::Error(3021, QStringLiteral("The quote no longer exists."));
            tx->commit();
        }
    }
    if (changedElsewhere) {
        refuseChangedRow(*changedElsewhere); // nothing is pending any more
        return;
    }
    if (gone) {
        // Nothing is left to write the row's change into.
        ui::MsgBox("Quote " + text(m_rsExpire, "QuoteNumber") +
                       " was deleted on another workstation, so its status and expiry date were "
                       "not saved.",
                   ui::vbOKOnly | ui::vbExclamation, "Quote Deleted on Another Workstation");
        // flgExpire_EnterCell moves on after a normal return, so a flag left set would mark the
        // next row as changed.
        m_bolRowChanged = false;
        gkbSave->setEnabled(false);
        return;
    }
    // The record takes over the version the write worked with, and followRow makes the written
    // values the held ones. Otherwise, after changing the 10th to the 20th, a second save of the
    // same row would find the 20th stored, expect the 10th and be refused.
    m_rsExpire.setValue("quVersion", version);
    followRow();
    m_bolRowChanged = false;
    gkbSave->setEnabled(false);
    // Called last, when nothing is pending any more, so a handler that comes back to this window
    // finds it settled.
    if (onQuoteWritten) onQuoteWritten(quoteId);
}

// Another workstation changed the row's status or expiry date after the list was read: the
// row's change is dropped and the row shows the quote as stored.
void frmExpire::refuseChangedRow(const bvQuoteInformation& stored) {
    ui::MsgBox("Quote " + text(m_rsExpire, "QuoteNumber") +
                   " was changed on another workstation after this list was read, so its "
                   "status and expiry date were not saved: saving them would undo that "
                   "change.\r\n\r\nThe list now shows the stored Quote.",
               ui::vbOKOnly | ui::vbExclamation, "Quote Changed on Another Workstation");
    m_rsExpire.setValue("QuoteStatusID", int(stored.QuoteStatusID));
    m_rsExpire.setValue("quDateExpire", stored.quDateExpire);
    m_rsExpire.setValue("quVersion", stored.quVersion);
    // The stored quote brings only the status ID, while the grid shows the name, so the name is
    // looked up in the status box. An ID that is not in the list leaves the earlier name.
    const int status = cboFloat->findData(int(stored.QuoteStatusID));
    if (status >= 0) m_rsExpire.setValue("qsName", cboFloat->itemText(status));
    {
        ui::GridEditor::Loading loading(*m_editor);
        m_bolBusy = true;
        showRow(m_rsExpire.absolutePosition());
        m_bolBusy = false;
    }
    // The stored values become the held ones, so the user's next change of this row is checked
    // against what is now shown.
    followRow();
    m_bolRowChanged = false;
    gkbSave->setEnabled(false);
}

void frmExpire::gkbRefresh_Click() {
    Hide_FloatingControls();
    // A failed write ends the refresh here, because reading the list again would discard the
    // change.
    if (!gkbSave_Click()) return;
    Get_QuoteExpiration();
}

void frmExpire::gkbPrint_Click() {
    ui::HourglassGuard hourglass;
    Hide_FloatingControls();
    // A failed write is told and prints nothing; the change stays pending.
    modGeneral::reporter().runInGeneralBox(procedureText("gkbPrint_Click"), [&] {
        // The report is given the database connection and not this list, so a pending change has
        // to be stored before it can appear in print.
        Save_Row();
        // Report settings are kept per company: an ID of ABC reads the section ABC_Report.
        const QString section = currentSession().companyId().trimmed() + QStringLiteral("_Report");
        const QString file =
            settings::getSetting(modGeneral::kAppName, section, QStringLiteral("Expiration"),
                                 modDBSetup::Report_Folder() +
                                     QStringLiteral("Quote Expiration.rpt"))
                .trimmed();
        // A report path that is blank after trimming prints nothing, and no message is shown.
        if (file.isEmpty()) return;
        const QString preview =
            settings::getSetting(modGeneral::kAppName, section, QStringLiteral("PreExpire"), "0")
                .trimmed();
        // True in any letter case or any nonzero number, such as 1 or -1, asks for a preview.
        // Other text converts to 0 and does not.
        const bool previewIt =
            preview.compare("True", Qt::CaseInsensitive) == 0 || (preview.toDouble() != 0);
        bvreport::Report report;
        report.Print_QuoteExpiration(currentSession(), quoteConnection(), g_intEngine, file, false,
                                     previewIt);
    });
}

void frmExpire::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = ui::pixelsToTwips(width());
    const int h = ui::pixelsToTwips(height(), Qt::Vertical);
    const int top = h - 120 - 375;
    // The buttons are laid from the right edge leftwards, 975 wide with a gap of 105. At a width
    // of 10695, Close starts at 9600, Save at 8520, Refresh at 7440 and Print at 6360.
    int left = w - 120 - 975;
    for (QPushButton* b : {gkbClose, gkbSave, gkbRefresh, gkbPrint}) {
        ui::placeTwips(*b, left, top, 975, 375);
        left -= 1080;
    }
    // The grid takes what is left, ending 120 above the buttons; the lower bound of 0 keeps a very
    // small window from giving it a negative size.
    ui::placeTwips(*flgExpire, 120, 840, std::max(w - 240, 0), std::max(h - 840 - 375 - 240, 0));
}
