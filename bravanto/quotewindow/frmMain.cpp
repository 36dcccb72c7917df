// The quote window's shell: loading, activation, the right click, closing, the switch.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/frmSwitch.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/shell/modGeneral_start.h"
#include "bravanto/shell/modStart.h"
#include "bravanto/sidewindows/frmInfo.h"
#include "bravanto/transfer/modGeneral_export.h"
#include "bravanto/transfer/modGeneral_transfer.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QWindowStateChangeEvent>

namespace {
const QString kConnectInfo = QStringLiteral("ConnectInfo");
const QString kFormMax = QStringLiteral("FormMax");
} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    quoteFinder = [this](int statusFilter) { return findQuote(statusFilter); };
    // What a run reset held and the next quote did not write is cleared as the reset would
    // have: filled from code, not typed.
    m_runTexts.setScope([this](const std::function<void()>& show) {
        const bool loading = std::exchange(m_bolLoading, true);
        const bool quote = m_bolQuoteChanged, value = m_bolValueChanged;
        show();
        m_bolQuoteChanged = quote;
        m_bolValueChanged = value;
        m_bolLoading = loading;
    });
    buildControls();
    buildMenus();
    buildToolbar();
    connectControls();
    connectTabs();
    connectDetailGrid(); // ---- Detail grid (frmMain_grid.cpp).
    connectSideWindows();
    connectCalendar();
    buildTotals(); // ---- Totals, taxes, charges, split, rates (frmMain_totals.cpp).
    connectHints();
    modGeneral::Watch_Activation(*this, [this] { Form_Activate(); });
    Form_Load();
    setupOptionalFields(); // ---- Order optional fields (frmMain_optfields.cpp).
    connectGridMode();     // last: a header control's focus ends grid mode before its own handlers
}

frmMain::~frmMain() = default;

QString frmMain::Caption() const {
    QString name;
    if (g_objSession && g_objSession->isSignedOn()) name = g_objSession->company().name.trimmed();
    return modStart::kProgramTitle + QStringLiteral(": ") + name + QStringLiteral(" - Quotes");
}

bool frmMain::isAdmin() const {
    return g_objSession && g_objSession->userId().trimmed() == QStringLiteral("ADMIN");
}

// The finder library's quote finder over the signed-on company's quotes; 0 when none is chosen.
int frmMain::findQuote(int statusFilter) const {
    SQLFinder finder;
    int kind = eMSQuote;
    int status = statusFilter;
    bool own = ownQuotesOnly();
    QString user = currentSession().userId().trimmed();
    finder.Find_Quote(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine, kind, status,
                      user, own);
    return int(finder.ResultID());
}

bool frmMain::ownQuotesOnly() const {
    return modGeneral::Security_Switch(QStringLiteral("007"));
}

bool frmMain::autoNumbering() const {
    return quotestore::defaultsInt("anQuote") == 1;
}

void frmMain::showStatus(const QString& text) {
    ++m_statusWrites;
    if (pdsMain->panelText(1) != text) pdsMain->setPanelText(1, text);
}

void frmMain::Form_Load() {
    const QString procedure = QStringLiteral("frmMain.Form_Load");
    const auto& r = modGeneral::reporter();
    r.run(procedure, [&] { setWindowTitle(Caption()); });
    // The program's icon, as the sign-on shows it.
    setWindowIcon(modStart::Program_Icon());
    const bool maximized =
        settings::getSetting(modGeneral::kAppName, kConnectInfo, kFormMax, QStringLiteral("False"))
            .trimmed()
            .compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    mnuOptionsSub[17]->setChecked(maximized);
    m_bolFormLoad = true;
    if (maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        ui::resizeTwips(*this, 11055, g_bolWinXP ? 10185 : 10080);
        sizeToScreen();
    }
    modGeneral::Set_ButtonStyle(*this);
    // A push button with the focus takes Enter as the space bar, as the hints say ("Press
    // 'Enter' to use the Quote finder."): a main window has no default button that would.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);
    r.run(procedure, [&] { modGeneral::Set_StatusBarStyle(*pdsMain); });
    cboFrom->clear();
    cboFrom->addItems({QStringLiteral("Sage Accpac ERP"), QStringLiteral("Bravanto")});
    cboFrom->setCurrentIndex(-1);
    Load_QuoteDefaults();
    Set_StartupOptions();
    Enable_QuoteNumberOnly();
    r.run(procedure, [&] {
        QVariant today = QDate::currentDate();
        lblQuoteDate->setText(' ' + modGeneral::Display_Date(today));
        lblACCPACNum->clear();
        lblDateTransfer->clear();
        lblMain[4]->clear();
        QVariant expiry = QDate::currentDate().addDays(quotestore::defaultsInt("qdDaysExpire"));
        lmeShip->setText(modGeneral::Display_Date(today));
        lmeExpiry->setText(modGeneral::Display_Date(expiry));
    });
    lmeFloat->setBackColor(ui::highlightColour());
    r.run(procedure, [&] { lblWeightUnit->setText(' ' + modGeneral::Return_ItemWeightUnit()); });
    r.run(procedure, [&] {
        m_strOEVersion = modGeneral::AP_ModuleVersion(QStringLiteral("OE")).trimmed();
        const bool keeps = quotestore::defaultsInt("mdOptFieldsOE") == 1;
        const bool older = m_strOEVersion == QStringLiteral("52A");
        const bool later = QStringList{"53A", "54A", "55A", "56A", "60A"}.contains(m_strOEVersion);
        setPageShown(3, (older || later) && keeps);
        mnuFileOF->menuAction()->setVisible(later && keeps);
        f7->setVisible(later && keeps);
        if (!older && !(later && keeps)) mnuOptionsSub[8]->setVisible(false);
    });
    r.run(procedure, [&] {
        g_strVersionAR = modGeneral::AP_ModuleVersion(QStringLiteral("AR")).trimmed();
        g_strVersionAP = modGeneral::AP_ModuleVersion(QStringLiteral("AP")).trimmed();
        g_strVersionIC = modGeneral::AP_ModuleVersion(QStringLiteral("IC")).trimmed();
        g_strVersionGL = modGeneral::AP_ModuleVersion(QStringLiteral("GL")).trimmed();
        g_strVersionOE = modGeneral::AP_ModuleVersion(QStringLiteral("OE")).trimmed();
    });
    m_bolQuoteChanged = m_bolDetailChanged = m_bolChargeChanged = m_bolLostChanged = false;
}

// The designed size shows a few lines and columns of the detail grid only: the window opens
// larger where the screen has room for it and its frame; its first showing centres it inside
// the screen, title bar included (WindowPlacement.h).
void frmMain::sizeToScreen() {
    const QRect screen = ui::availableArea(*this);
    const QMargins frame = ui::frameAllowance(*this);
    const QSize decorations(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize roomy(1100, 760);
    const QSize wanted = size().expandedTo(roomy).expandedTo(minimumSizeHint());
    resize(wanted.boundedTo(screen.size() - decorations));
}

void frmMain::Form_Activate() {
    modGeneral::reporter().run(QStringLiteral("frmMain.Form_Activate"), [&] {
        m_bolFormLoad = false;
        // The detail-line and charge editors refresh their grids when their issues land.
        m_intDetailsCall = 0;
        // A customer information card belongs to the moment it was asked for.
        if (frmInfo* info = frmInfo::current()) info->close();
        if (quotestore::defaultsInt("Configure") == 9) mnuConfigSub[17]->setVisible(true);
    });
}

void frmMain::mouseReleaseEvent(QMouseEvent* event) {
    QMainWindow::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) mnuPopup->popup(event->globalPosition().toPoint());
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimized and restored, the window is laid out again as for a new size.
    if (event->type() == QEvent::WindowStateChange &&
        ((windowState() ^ static_cast<QWindowStateChangeEvent*>(event)->oldState()) &
         Qt::WindowMinimized))
        Form_Resize();
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize() {
    Resize_Controls();
    // Every new size pages the lines from the first again, whatever the page holds now.
    refillAfterResize();
    // The page shown is set up again, as when its tab is clicked; no page is left, so nothing
    // is stored or asked: a drag of the border sends many sizes, each would save the quote.
    const int page = sstMain->currentIndex();
    if (page > 0) sstMain_Click(kNoPageLeft, page);
}

namespace {

// Whether the quote database is out of reach: the connection knows it lost, or finds it now on a
// statement of its own (which opens a new session where the server is back).
bool quoteDatabaseLost() {
    if (!g_cnnBV || !g_cnnBV->isOpen()) return false;
    if (!g_cnnBV->isLostForGood()) {
        try {
            g_cnnBV->query(QStringLiteral("SELECT 1"));
        } catch (const adodb::Error&) {
            g_cnnBV->clearErrors();
        }
    }
    return g_cnnBV->isLost();
}

// The quote database the program is signed on to, as far as a switch may change it.
QString quoteDatabaseSignedOn() {
    if (!g_cnnBV || !g_cnnBV->isOpen()) return QString();
    return QString::number(g_cnnBV->engine()) + '|' + g_cnnBV->dataSourceName() + '|' +
           g_cnnBV->databaseName();
}

} // namespace

void frmMain::Switch(bool user) {
    // The quote is saved first, as by the Save command, a new one too, without a question. A
    // quote that cannot be saved keeps the window and the company as they are; but where the
    // connection to the quote database is gone, the sign-on its box asks for is offered, with
    // the change kept for a save after it, or dropped.
    bool keep = false;
    // A connection already lost, or found lost now, is told once, by the box below: the save
    // would only meet the loss and show it in a database box first.
    if (quoteDatabaseLost() || !(mnuFileSave_Click() || m_bolSaveDeclined)) {
        if (!g_cnnBV || !g_cnnBV->isLost()) return;
        if (savesBeforeItGoes()) {
            const int answer = ui::MsgBox(
                "The connection to the quote database was lost, so the Quote could not be "
                "saved.\r\n\r\nDo you want to keep your changes in this window, to save them "
                "once you have signed on again to this company? No drops them.",
                ui::vbYesNoCancel | ui::vbExclamation, "Connection Lost");
            if (answer == ui::vbCancel) return;
            keep = answer == ui::vbYes;
        } else if (ui::MsgBox("The connection to the quote database was lost.\r\n\r\nSign on "
                              "again to go on working.",
                              ui::vbOKCancel | ui::vbExclamation, "Connection Lost") != ui::vbOK) {
            return;
        }
    }
    const QString database = quoteDatabaseSignedOn();
    // The sign-on lets go of the open quote's lines with the rest of the signed-on state.
    adodb::Recordset lines;
    if (keep) lines = std::move(g_rsDetails);
    frmSwitch window(this);
    window.m_bolSWUser = user;
    m_bolSwitch = ui::showModal(window) == QDialog::Accepted;
    if (modGeneral::Program_Ending()) return;
    const bool sameDatabase = m_bolSwitch && quoteDatabaseSignedOn() == database;
    if (keep && (!m_bolSwitch || sameDatabase)) g_rsDetails = std::move(lines);
    if (!m_bolSwitch) return;
    if (!user) setWindowTitle(Caption());
    if (keep && sameDatabase) {
        // The set-up for the new user starts from a window without changes.
        const bool changes[] = {m_bolQuoteChanged, m_bolDetailChanged, m_bolChargeChanged,
                                m_bolLostChanged};
        // The status shown, as chosen, saved or not; -1 for none.
        const int status = cboStatus->currentIndex() < 0 ? -1 : cboStatus->currentData().toInt();
        Load_QuoteDefaults();
        Set_StartupOptions();
        m_bolQuoteChanged = changes[0];
        m_bolDetailChanged = changes[1];
        m_bolChargeChanged = changes[2];
        m_bolLostChanged = changes[3];
        takeBackKeptQuote(status);
        return;
    }
    if (keep)
        ui::MsgBox("The changes in this window were dropped: the company you signed on to keeps "
                   "its Quotes in another database.",
                   ui::vbOKOnly | ui::vbInformation, "Connection Lost");
    // The sign-on let go of the company's settings row: the new company's is read before the
    // window is cleared, so the empty window shows its figures (the expiry date's days).
    Load_QuoteDefaults();
    Reset_MainForm();
    Set_StartupOptions();
    m_bolQuoteChanged = m_bolDetailChanged = m_bolChargeChanged = m_bolLostChanged = false;
}

// The window still shows the quote it held before the sign-on, with its changes; the commands
// the sign-on set up for a window without a quote are those of that quote again, and the status
// box shows the status it showed (the item data of its entry; -1 none).
void frmMain::takeBackKeptQuote(int status) {
    // The option lists were filled anew for the new user, with no entry chosen.
    m_bolLoading = true;
    cboStatus->setCurrentIndex(status < 0 ? -1 : cboStatus->findData(status));
    m_bolLoading = false;
    const bool stored = g_udtQuote.QuoteID != 0;
    if (stored) setStoredQuoteCommands();
    mnuFileCancel->setEnabled(!stored);
    if (g_udtQuote.QuoteStatusID == quotestore::defaultsInt("qdStatusLost")) setPageShown(7, true);
    setPaging();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (modGeneral::Program_Ending()) {
        event->accept();
        return;
    }
    if (!Check_ToSaveQuote() &&
        ui::MsgBox("The current Quote could not be saved.\r\nDo you want to exit and lose the "
                   "changes?",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                   "Quote Not Saved") != ui::vbYes) {
        event->ignore();
        return;
    }
    g_rsDefaults = adodb::Recordset();
    g_rsLostDetail = adodb::Recordset();
    modGeneral::Exit_Program(*this);
    event->accept();
}
