/*
 * Lists the open quotes in a grid, lets the user mark the ones to send, and passes the marked ones
 * in turn to a quote window through callbacks. Get_OpenQuotes rebuilds the grid and m_marks
 * together, so one row index serves both; clicks, the import selection and the run change marks
 * through setMark, and setCount then switches the Transfer commands. Transfer_Run and the
 * callbacks share two global flags: one says that a run is on, the other reports that the last
 * step failed. Progress lines go to the list on the form and, once a run has made it, to the run
 * log.
 */
#include "frmAutoTransfer.h"

#include "modGeneral_transfer.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/shell/modStart.h"

#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Ten headings split by bars, one for each column set in Get_OpenQuotes. Their order has to match
// the texts written there, with the mark in column 0.
const QString kFormat = QStringLiteral(
    "^Process |<Quote Number              |<Quote Date      |Details |<Status    |<Customer "
    "Number   |<Customer                                                             |>Contact "
    "                        |<Description                                     |<User Name "
    "         ");

// A mark other than Selected or Transferred gives an empty text, which wipes the cell when a row
// is deselected.
QString markText(int mark) {
    switch (mark) {
    case frmAutoTransfer::Selected:
        return QStringLiteral("\u2714");
    case frmAutoTransfer::Transferred:
        return QStringLiteral("Done");
    default:
        return QString();
    }
}

// The progress list, eight lines high: Send_Message puts a line at the top of the visible ones,
// near the end too, where the list then shows blank rows below its last line.
class ProgressList : public QListWidget {
public:
    explicit ProgressList(QWidget* parent) : QListWidget(parent) {
        setVerticalScrollMode(ScrollPerItem); // the scroll bar counts lines
        // One line of text a message: the list is not measured again, message by message, as a
        // run scrolls it.
        setUniformItemSizes(true);
        // A throwaway line is added only so that sizeHintForRow(0) has a row to measure; without
        // one it returns -1 and the height would be wrong. It is removed again below.
        addItem(QStringLiteral(" "));
        setFixedHeight(8 * sizeHintForRow(0) + 2 * frameWidth());
        clear();
        // Clearing the list resets its model, so the wanted top line goes back to 0 and does not
        // stretch the scroll range of the next run.
        connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_top = 0; });
    }
    // The order matters. The pending layout takes in the line just added, updateGeometries then
    // widens the scroll range for m_top, and only after that can the bar accept the value instead
    // of cutting it down to the old maximum.
    void setTopIndex(int index) {
        m_top = index;
        executeDelayedItemsLayout();
        updateGeometries();
        verticalScrollBar()->setValue(index);
    }

protected:
    // Past the end only while the lines fill the list: its scroll bar is shown then either way.
    void updateGeometries() override {
        // The base class works out the normal maximum afresh at each call, so the wider one has to
        // be put back after it. With 9 lines and 8 visible the normal maximum is 1, and a wanted
        // top line of 2 raises it to 2.
        QListWidget::updateGeometries();
        QScrollBar* bar = verticalScrollBar();
        if (m_top < count() && bar->maximum() > 0 && bar->maximum() < m_top) bar->setMaximum(m_top);
    }

private:
    // Line last asked for as the top one, kept because layouts after setTopIndex compute the
    // scroll range again.
    int m_top = 0;
};

// The open quotes with their line counts; only the user's own when the company asks so.
adodb::Recordset openQuotes() {
    // A setting that does not read as a number, an absent one too, lists nothing: the list is
    // never wider than the setting allows.
    bool number = false;
    const double setting =
        modGeneral::Get_SecurityValue(QStringLiteral("007"), QString()).trimmed().toDouble(&number);
    if (!number) throw runtime::Error::standard(runtime::errTypeMismatch);
    // Only the value 1 narrows the list, and not for ADMIN: with 0 or 2 every user gets all open
    // quotes.
    const bool own = setting == 1 && currentSession().userId() != QLatin1String("ADMIN");
    // The outer join keeps quotes without lines, and COUNT(Details.Line) skips the Null it yields
    // for them, so they show 0 and not 1. The click handler relies on that 0.
    QString sql = QStringLiteral(
        "SELECT Quote.QuoteID, Quote.QuoteNumber, Quote.AccPacID, Quote.CustName, "
        "Quote.QuoteStatusID, Quote.quDateEnter, Quote.quUserEnter, Quote.CustContact, "
        "Quote.quDesc, COUNT(Details.Line) AS DetailLines FROM Quote LEFT OUTER JOIN Details ON "
        "Quote.QuoteID = Details.QuoteID WHERE (Quote.QuoteStatusID = ?)");
    // Values are listed in the order of the question marks in the text: the status first, then the
    // user if that condition is added.
    quotedb::Params params{
        {"Status", adodb::DataType::Integer, 0, quotestore::defaultsInt("qdStatusOpen")}};
    if (own) {
        sql += QStringLiteral(" AND (Quote.quUserEnter = ?)");
        params.append({"User", adodb::DataType::Text, 0, currentSession().userId().trimmed()});
    }
    // Each selected column apart from the count has to be repeated here, so a column added to the
    // SELECT must be added to this list too.
    sql += QStringLiteral(
        " GROUP BY Quote.QuoteID, Quote.QuoteNumber, Quote.AccPacID, Quote.CustName, "
        "Quote.QuoteStatusID, Quote.quDateEnter, Quote.quUserEnter, Quote.CustContact, "
        "Quote.quDesc ORDER BY Quote.QuoteNumber DESC");
    return quotedb::open(quotedb::text(sql, params));
}

} // namespace

frmAutoTransfer::frmAutoTransfer(QuoteWindow quoteWindow, QWidget* parent)
    : ui::ClosingDialog(parent), m_quoteWindow(std::move(quoteWindow)) {
    setObjectName("frmAutoTransfer");
    setWindowTitle(QStringLiteral("Corvanel Bravanto"));
    resize(586, 483);
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    QMenu* file = mnuFile = menus->addMenu("&File");
    mnuRefresh = file->addAction("Refresh", this, [this] { Refresh(); });
    mnuRefresh->setShortcut(Qt::Key_F5);
    mnuTransfer = file->addAction("Transfer", this, [this] { Transfer_Run(); });
    mnuTransfer->setShortcut(Qt::CTRL | Qt::Key_I);
    file->addSeparator();
    mnuLogView = file->addAction("View Error Log", this, [this] { LogView(); });
    mnuLogPrint = file->addAction("Print Error Log", this, [this] { LogPrint(); });
    QAction* logSeparator = file->addSeparator();
    // Only the menu entries are hidden; the toolbar buttons below still offer both log commands.
    for (QAction* hidden : {mnuLogView, mnuLogPrint, logSeparator})
        hidden->setVisible(false);
    mnuExit = file->addAction("Exit", this, [this] { close(); });
    layout->setMenuBar(menus);
    auto* tools = new QToolBar(this);
    QAction* refresh = tools->addAction("Refresh", this, [this] { Refresh(); });
    refresh->setToolTip("Refresh the form.");
    QAction* transfer = tools->addAction("Transfer", this, [this] { Transfer_Run(); });
    transfer->setToolTip("Transfer open Bravanto Orders to Sage Accpac.");
    QAction* view = tools->addAction("View Log", this, [this] { LogView(); });
    view->setToolTip("View the current error log.");
    QAction* print = tools->addAction("Print Log", this, [this] { LogPrint(); });
    print->setToolTip("Prinmt the current log file.");
    layout->addWidget(tools);
    // The order counts: setCount reaches the toolbar's Transfer button as entry 3.
    m_commands = {mnuRefresh, mnuTransfer, refresh, transfer, view, print};
    sstTransfer = new QTabWidget(this);
    layout->addWidget(sstTransfer, 1);
    auto* page = new QWidget(sstTransfer);
    sstTransfer->addTab(page, QString());
    auto* pageLayout = new QVBoxLayout(page);
    flgTransfer = new ui::FlexGrid(page);
    pageLayout->addWidget(flgTransfer, 1);
    connect(flgTransfer, &ui::FlexGrid::Click, this,
            [this] { flgTransfer_Click(flgTransfer->Row()); });
    lblProgress = new QLabel("Standing by...", page);
    pageLayout->addWidget(lblProgress);
    lstProgress = new ProgressList(page);
    QPalette tips = lstProgress->palette();
    tips.setColor(QPalette::Base, tips.color(QPalette::ToolTipBase));
    tips.setColor(QPalette::Text, tips.color(QPalette::ToolTipText));
    lstProgress->setPalette(tips);
    pageLayout->addWidget(lstProgress);
    fraQuote = new QGroupBox("Order Processing", page);
    auto* frameLayout = new QHBoxLayout(fraQuote);
    lblQuote = new QLabel("0", fraQuote);
    lblQuote->setToolTip("Displays the number of records.");
    pgbTransfer = new QProgressBar(fraQuote);
    frameLayout->addWidget(lblQuote);
    frameLayout->addWidget(pgbTransfer, 1);
    pageLayout->addWidget(fraQuote);
    // Loading comes last because it uses the grid, the count label and m_commands, which must all
    // exist by then.
    modGeneral::reporter().run(QStringLiteral("frmAutoTransfer.Form_Load"),
                               [&] { Get_OpenQuotes(); });
}

frmAutoTransfer::~frmAutoTransfer() {
    // There is a log only if a run was started while this form was open.
    if (m_runLog) m_runLog->end(modStart::Version_Text());
    g_bolAutoTransfer = false;
    g_bolAutoTransferError = false;
}

bool frmAutoTransfer::queryUnload(int) {
    g_bolAutoTransfer = false;
    g_bolAutoTransferError = false;
    return true;
}

// Counts rows still waiting to be sent; rows marked Transferred are left out.
int frmAutoTransfer::count() const {
    return int(std::count(m_marks.begin(), m_marks.end(), int(Selected)));
}

// Both ways to start a transfer, menu and toolbar, are open only while at least one quote is
// selected.
void frmAutoTransfer::setCount(int n) {
    lblQuote->setText(QString::number(n));
    mnuTransfer->setEnabled(n > 0);
    m_commands[3]->setEnabled(n > 0);
}

// Keeps m_marks and the text in column 0 in step. The row must already exist in both, and the
// caller updates the count afterwards.
void frmAutoTransfer::setMark(int row, Mark mark) {
    m_marks[row] = mark;
    flgTransfer->setTextMatrix(row, 0, markText(mark));
}

// A run takes the whole File menu, Exit included, with the toolbar.
void frmAutoTransfer::enableCommands(bool enabled) {
    // Disabling the actions also stops their shortcuts, so F5 cannot rebuild the grid and m_marks
    // while the run is walking through them.
    for (QAction* a : m_commands)
        a->setEnabled(enabled);
    mnuExit->setEnabled(enabled);
    mnuFile->menuAction()->setEnabled(enabled);
}

void frmAutoTransfer::Get_OpenQuotes() {
    flgTransfer->setRows(1);
    flgTransfer->setCols(10);
    flgTransfer->setFixedRows(1);
    flgTransfer->setFixedCols(0);
    flgTransfer->setFormatString(kFormat);
    // Entry 0 stands for the heading row, so that a grid row and its mark have the same index.
    m_marks = {0};
    setCount(0);
    modGeneral::reporter().run(QStringLiteral("frmAutoTransfer.Get_OpenQuotes"), [&] {
        adodb::Recordset rs = openQuotes();
        if (rs.bof() && rs.eof()) {
            ui::MsgBox("Bravanto could not locate any open quotes.", ui::vbInformation,
                       "No Open Quotes Found");
            // This leaves only the lambda; the count after it is still set, to 0.
            return;
        }
        for (; !rs.eof(); rs.moveNext()) {
            // The old row count is the index of the new row: with just the heading it is 1. Grid
            // and m_marks must both grow before setMark writes to them.
            const int row = flgTransfer->Rows();
            flgTransfer->setRows(row + 1);
            m_marks.append(NotSelected);
            setMark(row, NotSelected);
            QVariant entered = rs.value("quDateEnter");
            // A Null text shows empty rather than ending the list.
            const QString texts[] = {
                runtime::toText(rs.value("QuoteNumber")), modGeneral::Display_Date(entered),
                runtime::toText(rs.value("DetailLines")), QStringLiteral("Open"),
                runtime::toText(rs.value("AccPacID")),    runtime::toText(rs.value("CustName")),
                runtime::toText(rs.value("CustContact")), runtime::toText(rs.value("quDesc")),
                runtime::toText(rs.value("quUserEnter"))};
            // Texts 0 to 8 go to columns 1 to 9. Other methods read the quote number from column 1
            // and the line count from column 3, so moving a text means changing them too.
            for (int c = 0; c < 9; ++c)
                flgTransfer->setTextMatrix(row, c + 1, texts[c]);
        }
        if (g_bolImportQuotes) Select_ImportedQuotes();
        flgTransfer->setTopRow(1);
        flgTransfer->setRow(0);
    });
    // Counted again because the import selection may have marked rows since the count was set to
    // 0.
    setCount(count());
}

// The quotes the last partner import created are selected again, as long as they have lines;
// numbers match exactly, as the import returned them.
void frmAutoTransfer::Select_ImportedQuotes() {
    for (int row = 1; row < flgTransfer->Rows(); ++row) {
        if (runtime::val(flgTransfer->TextMatrix(row, 3)) <= 0) continue;
        if (g_strImportQuotes.contains(flgTransfer->TextMatrix(row, 1))) setMark(row, Selected);
    }
}

void frmAutoTransfer::flgTransfer_Click(int row) {
    // Row 0 is the heading and has no quote to select.
    if (row <= 0 || row >= m_marks.size()) return;
    if (m_marks[row] == NotSelected) {
        if (runtime::val(flgTransfer->TextMatrix(row, 3)) == 0) {
            ui::MsgBox("This quote has '0' detail lines and cannot be selected.", ui::vbInformation,
                       "Missing Quote Details");
            return;
        }
        setMark(row, Selected);
    } else {
        // Taken for Transferred as well as Selected, so a click on either clears the mark.
        setMark(row, NotSelected);
    }
    setCount(count());
}

void frmAutoTransfer::Send_Message(const QString& message) {
    if (m_runLog) m_runLog->write(message);
    lstProgress->addItem(message);
    const int newest = lstProgress->count() - 1;
    if (newest + 1 > 8) static_cast<ProgressList*>(lstProgress)->setTopIndex(newest - 6);
}

void frmAutoTransfer::Refresh() {
    // Rebuilding the grid drops the selections made by hand.
    Get_OpenQuotes();
    lblProgress->setText("Standing By ...");
    pgbTransfer->setValue(0);
    lstProgress->clear();
    sstTransfer->setFocus();
}

void frmAutoTransfer::Transfer_Run() {
    // The open quote is saved or its changes dropped by the user before any quote replaces it.
    if (m_quoteWindow.release && !m_quoteWindow.release()) return;
    g_bolAutoTransfer = true;
    g_bolAutoTransferError = false;
    ui::HourglassGuard wait;
    flgTransfer->setRow(0);
    enableCommands(false);
    // The upper end is at least 1 because a QProgressBar with the range 0 to 0 shows a busy
    // indicator instead of progress.
    pgbTransfer->setRange(0, std::max(1, count()));
    pgbTransfer->setValue(0);
    m_transferred = 0;
    m_barShown.start();
    lstProgress->clear();
    // The log object is made once and started anew for each later run, so its path can still be
    // asked for between runs.
    if (!m_runLog) m_runLog = std::make_unique<transfer::TransferLog>();
    modGeneral::reporter().run(QStringLiteral("frmAutoTransfer.Transfer_Run"), [&] {
        m_runLog->start(transfer::logFolder(), transfer::fallbackLogFolder(),
                        QStringLiteral("Automatic Transfer"));
    });
    // Lets the window paint the disabled commands and the emptied list before the loop takes over
    // the thread.
    QCoreApplication::processEvents();
    Send_Message("Starting to process the selected quotes.");
    lblProgress->setText("Processing the quotes.");
    const int rows = flgTransfer->Rows();
    for (int r = 1; r < rows; ++r) {
        // The row in hand shows as the grid's current one.
        flgTransfer->setRow(r);
        if (m_marks[r] != Selected || g_bolAutoTransferError) continue;
        const QString number = flgTransfer->TextMatrix(r, 1).trimmed();
        Send_Message(QString());
        Send_Message("Processing quote '" + number + "'.");
        if (m_quoteWindow.open) m_quoteWindow.open(number);
        // A quote that cannot be opened ends the whole run, while a failed transfer below costs
        // only that quote. The break skips the reset callback, but the end callback after the loop
        // still runs.
        if (g_bolAutoTransferError) {
            g_bolAutoTransferError = false;
            Send_Message(QString());
            Send_Message("*** An error has occurred during the automatic transfer. ***");
            Send_Message("*** The remaining processes have been aborted. ***");
            Send_Message(QString());
            break;
        }
        if (m_quoteWindow.transfer) m_quoteWindow.transfer();
        if (g_bolAutoTransferError) {
            Send_Message("*** Error, Inactive Item or Price Variance Detected During Transfer ***");
            // The flag has to be lowered here, since the test at the top of the loop would
            // otherwise skip all the remaining quotes. The row keeps its Selected mark.
            g_bolAutoTransferError = false;
        } else {
            // Only successes move the bar: of 3 selected quotes with one failure, it ends at 2 of
            // 3. The mark shows until the list is loaded again after the run.
            setMark(r, Transferred);
            ++m_transferred;
            showTransferred(false);
        }
        if (m_quoteWindow.reset) m_quoteWindow.reset();
    }
    if (m_quoteWindow.end) m_quoteWindow.end();
    // Forced, as the last successes may have fallen within the pause between two updates.
    showTransferred(true);
    Send_Message(" ");
    Send_Message("Processing of quotes completed.");
    m_runLog->end(modStart::Version_Text());
    // Must come before the list is loaded: this enables Transfer regardless of the selection, and
    // setCount in Get_OpenQuotes then sets it by the new count.
    enableCommands(true);
    lblProgress->setText("Transfer Processing Completed.");
    Get_OpenQuotes();
    g_bolAutoTransfer = false;
}

void frmAutoTransfer::showTransferred(bool now) {
    // Limits redrawing to about once in 100 ms. If quotes finish 40, 90 and 130 ms after the
    // start, the bar stays at 0 twice and then jumps to 3.
    if (!now && !m_barShown.hasExpired(100)) return;
    pgbTransfer->setValue(m_transferred);
    m_barShown.restart();
}

// Empty until a run has created the log, which both log commands treat like a file that does not
// exist.
QString frmAutoTransfer::runLogPath() const {
    return m_runLog ? m_runLog->path() : QString();
}

void frmAutoTransfer::LogView() {
    const QString path = runLogPath();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        ui::MsgBox("No log file can be found.", ui::vbInformation | ui::vbOKOnly,
                   "Cannot Open Log File");
        return;
    }
    ui::shellOpen(path);
}

void frmAutoTransfer::LogPrint() {
    const QString path = runLogPath();
    // Unlike LogView, this returns without a message when there is no file; only a failed print is
    // reported.
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    if (!ui::shellPrint(path))
        modGeneral::ErrorMessenger(-1, "The log file could not be printed.", QString(),
                                   QStringLiteral("frmAutoTransfer.LogPrint"));
}
