// The quote window's menus, toolbar and popup menus, and the commands that are not a quote
// operation of their own.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/creditnote/frmCNote.h" // ---- Credit notes.
#include "bravanto/import/frmImport.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/frmAbout.h"
#include "bravanto/shell/frmUsers.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/transfer/frmCatAdd.h"

#include "configure/Configure.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <tuple>

namespace {

// One menu array: captions by index ("-" a separator), each item's shortcut where it has one.
struct Item {
    // "-" is compared as a whole caption, so a text that merely contains a dash still becomes a
    // normal entry.
    const char* caption;
    // Left out of a table row, this is an empty key sequence, which fillMenu sets all the same and
    // which gives the action no key.
    QKeySequence shortcut = {};
};

// Turns a caption table into actions and puts each one into items at its table position,
// separators included. That position is the number later passed to click, so the row order of a
// table and the case labels of its handler must change together. Putting a row in the middle moves
// every number after it.
template <std::size_t N, std::size_t M>
void fillMenu(QMenu* menu, std::array<QAction*, N>& items, const Item (&table)[M],
              const std::function<void(int)>& click) {
    // A table may be shorter than its array, and the slots past M are then left as they were; a
    // longer table does not compile.
    static_assert(M <= N);
    for (std::size_t i = 0; i < M; ++i) {
        const QString caption = QString::fromLatin1(table[i].caption);
        // Separators take up a slot too. In the Quotes menu "Open Quotes" is therefore 2 and not
        // 1, and the separator itself can be shown or hidden through the array.
        items[i] = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
        items[i]->setShortcut(table[i].shortcut);
        // Copied for the lambda, since the loop variable has moved on by the time the item is
        // clicked. The connection has no receiver object and lasts as long as the action, so
        // whatever click captures must live that long too.
        const int index = int(i);
        if (caption != "-")
            QObject::connect(items[i], &QAction::triggered, [click, index] { click(index); });
    }
}

// mnuQuoteSub_Click computes with these positions: 2 to 7 become the search argument Index - 1,
// and 11 to 20 the recent entry Index - 11, so "MRU 1" at 11 opens m_udtMRU[0]. The MRU captions
// only hold the places; Get_MRUList hides 10 to 20 and then shows again those that have a stored
// quote.
const Item kQuotes[] = {{"Find All", Qt::Key_F3},
                        {"-"},
                        {"Open Quotes"},
                        {"Transferred Quotes"},
                        {"Rejected Quotes"},
                        {"Expired Quotes"},
                        {"Revised Quotes"},
                        {"On Hold Quotes"},
                        {"-"},
                        {"View Quotes about to Expire"},
                        {"-"},
                        {"MRU 1"},
                        {"MRU 2"},
                        {"MRU 3"},
                        {"MRU 4"},
                        {"MRU 5"},
                        {"MRU 6"},
                        {"MRU 7"},
                        {"MRU 8"},
                        {"MRU 9"},
                        {"MRU 10"}};
// This table is filled with a click function that does nothing, so a new row here has no effect
// until something connects to its action in mnuDetailSub.
const Item kDetails[] = {{"Add Item", Qt::CTRL | Qt::Key_I},
                         {"Add Comment", Qt::CTRL | Qt::Key_M},
                         {"-"},
                         {"Save Detail"},
                         {"Remove Detail"},
                         {"-"},
                         {"Find Item"},
                         {"-"},
                         {"View Item Details", Qt::Key_F9},
                         {"Map Current Details"},
                         {"-"},
                         {"Auto Size columns"},
                         {"Default column widths"}};
// "Select Printer" has to stay at 13: mnuOptionsSub_Click calls the report handler with that
// number for its own entry 14.
const Item kReports[] = {{"Quote"},
                         {"-"},
                         {"Overview Quotes"},
                         {"Customer List"},
                         {"Item List"},
                         {"Win-Loss Ratio Graph"},
                         {"Lost Reason Ratio Graph"},
                         {"Order"},
                         {"Quote Expiration"},
                         {"Back Order Items"},
                         {"-"},
                         {"Custom Reports"},
                         {"-"},
                         {"Select Printer"},
                         {"Default Reports"},
                         {"Export to file"},
                         {"Email Options"},
                         {"Transfer Log File"}};
// The positions are the case labels of mnuConfigSub_Click. Rows 2 to 5 are also cast to
// configure::WhichFrame after taking off 2, and the toolbar calls the handler with 7 and 8
// directly.
const Item kConfig[] = {{"Users"},
                        {"-"},
                        {"Quote Defaults"},
                        {"Auto Number"},
                        {"Customer Defaults"},
                        {"Item Defaults"},
                        {"-"},
                        {"Bravanto Customers"},
                        {"Bravanto Items"},
                        {"-"},
                        {"Customer Item Mapping"},
                        {"Detail Location Ranges"},
                        {"Picking Sequence Ranges"},
                        {"Territory Validation"},
                        {"-"},
                        {"Quota Information"},
                        {"Halvorne / Quenta Import"},
                        {"Category Add-In"}};
// Rows 0 to 3 index the option lists in mnuOptionsSub_Click and rows 5 to 12 its table of default
// pages, so both blocks must keep their order and stay unbroken.
const Item kOptions[] = {{"Quote Status"},
                         {"Quote Type"},
                         {"Quote Confidence"},
                         {"Rejected Quote Reasons"},
                         {"-"},
                         {"Transfer Options"},
                         {"Financial Options"},
                         {"Miscellaneous Options"},
                         {"Optional Fields"},
                         {"Back Orders"},
                         {"Customer Credit Check "},
                         {"Auto Pick Slip Report"},
                         {"Auto Order Confirmation Report"},
                         {"-"},
                         {"Reporting Options"},
                         {"Finders Settings"},
                         {"-"},
                         {"Open Maximized"}};
const Item kHelp[] = {{"Contents", Qt::Key_F1}, {"-"}, {"Visit Corvanel Website"}, {"About"}};
// No keys are given here. Refresh, New and Save already have theirs in the File menu, and Qt
// treats one key on two active actions as ambiguous and triggers neither.
const Item kPopup[] = {{"Refresh"},
                       {"Calculate Totals"},
                       {"-"},
                       {"New"},
                       {"Save"},
                       {"-"},
                       {"Transfer"},
                       {"-"},
                       {"Print Current Quote"},
                       {"-"},
                       {"Find Quote"},
                       {"Find Bravanto Customer"},
                       {"Find Sage Accpac Customer"}};
// Like the Details menu, these entries get no command from fillMenu; their positions in
// mnuPopDetSub are what other code can connect to.
const Item kPopDetail[] = {{"Add Detail Item"},
                           {"Add Detail Comment"},
                           {"-"},
                           {"Find Detail Item"},
                           {"-"},
                           {"Item Details"},
                           {"-"},
                           {"Save Detail"},
                           {"Remove Detail"},
                           {"Calculate Totals"}};
const Item kPopMisc[] = {{"Add Misc. Charge"},    {"Save Misc. Charge"},
                         {"Remove Misc. Charge"}, {"-"},
                         {"Find Misc. Charge"},   {"-"},
                         {"Misc. Charge Details"}};

// The detail and charge menus are connected by their areas (frmMain_edit.cpp,
// frmMain_grid_keys.cpp, frmMain_charges.cpp).
void connectedByTheirArea(int) {}

// The help page beside the program, and the maker's site.
const QString kHelpFile = QStringLiteral("/Help/Bravanto Help.html");
const QString kWebsite = QStringLiteral("http://www.corvanel.example");

// A page of the Help menu that no browser opened: the user is told, with where it is.
void helpNotOpened(const char* what, const QString& where) {
    // Both values go into one arg call, which replaces the markers in a single pass, so a path
    // that itself contains "%1" is shown unchanged.
    ui::MsgBox(QStringLiteral("The %1 could not be opened:\r\n%2").arg(QLatin1String(what), where),
               ui::vbOKOnly | ui::vbExclamation, "Help");
}

} // namespace

// Creates every action the window keeps in its menu members, so it has to run before anything that
// uses them, such as Get_MRUList, which hides entries of mnuQuoteSub. The File menu is built entry
// by entry because its actions have members of their own; the other menus come from the tables
// above and are reached by index.
void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu("&File");
    const auto add = [this](QMenu* menu, const char* caption, void (frmMain::*click)(),
                            QKeySequence key = {}) {
        // The menu owns the action, so the members hold plain pointers that must not be deleted by
        // hand.
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setShortcut(key);
        // A null click leaves the action unconnected. That is used for entries connected
        // separately, either just below or by the code of another area.
        if (click) connect(a, &QAction::triggered, this, [this, click] { (this->*click)(); });
        return a;
    };
    mnuFileRefresh = add(mnuFile, "Refresh", &frmMain::mnuFileRefresh_Click, Qt::Key_F2);
    // Gets no command here, nor do its counterparts in the popup menu and on the toolbar, whose
    // handlers let their Calculate index fall through to the default case.
    mnuFileCalculate = add(mnuFile, "Calculate Totals", nullptr);
    mnuFileCreditNote = add(mnuFile, "Credit Notes", nullptr);
    // ---- Credit notes (bravanto/creditnote): the one credit-note window, modeless.
    connect(mnuFileCreditNote, &QAction::triggered, this, [] { frmCNote::Show_Window(); });
    mnuFile->addSeparator();
    mnuFileNew = add(mnuFile, "New Quote", &frmMain::mnuFileNew_Click, Qt::CTRL | Qt::Key_N);
    // Connected by hand because mnuFileSave_Click returns whether the save succeeded, which
    // mnuFileRefresh_Click depends on, and so does not fit the void method pointer that add takes.
    mnuFileSave = mnuFile->addAction("Save Quote");
    mnuFileSave->setShortcut(Qt::CTRL | Qt::Key_S);
    connect(mnuFileSave, &QAction::triggered, this, [this] { mnuFileSave_Click(); });
    mnuFileCancel = add(mnuFile, "Cancel Quote", &frmMain::mnuFileCancel_Click);
    mnuFileDelete = add(mnuFile, "Delete Quote", &frmMain::mnuFileDelete_Click);
    mnuFileClose = add(mnuFile, "Close Quote", &frmMain::mnuFileClose_Click);
    mnuFile->addSeparator();
    mnuFileTransfer = add(mnuFile, "Transfer", nullptr);
    mnuFileAutoTransfer = add(mnuFile, "Automatic Transfer", nullptr);
    mnuFileLog = mnuFile->addMenu("Transfer Logs");
    mnuFileLogView = add(mnuFileLog, "View Current Log", nullptr);
    // The returned action is not kept in a member, so code that wants it has to find it among the
    // actions of mnuFileLog.
    add(mnuFileLog, "Delete All", nullptr);
    add(mnuFileLog, "Set Options", nullptr);
    // Placed after the transfer and log entries so that their actions already exist when they are
    // connected.
    connectTransfer(); // ---- ERP transfer (frmMain_transfer.cpp).
    // This separator is kept in a member, as f7 is further down, so that it can be reached later;
    // the others in this menu are not.
    fh3 = mnuFile->addSeparator();
    mnuFilePrint = add(mnuFile, "Print Current Quote", nullptr);
    connect(mnuFilePrint, &QAction::triggered, this, [this] { mnuFilePrint_Click(); });
    mnuFilePrintOrder = mnuFile->addMenu("Print Order Report");
    // The three order reports take an argument, so each is connected through a lambda that passes
    // false.
    mnuFilePrintOrderChecklist = add(mnuFilePrintOrder, "Order Checklist", nullptr);
    connect(mnuFilePrintOrderChecklist, &QAction::triggered, this,
            [this] { Print_OrderChecklist(false); });
    mnuFilePrintOrderPickSlip = add(mnuFilePrintOrder, "Picking Slip", nullptr);
    connect(mnuFilePrintOrderPickSlip, &QAction::triggered, this,
            [this] { Print_PickingSlips(false); });
    mnuFilePrintOrderConfirm = add(mnuFilePrintOrder, "Order Confirmation", nullptr);
    connect(mnuFilePrintOrderConfirm, &QAction::triggered, this,
            [this] { Print_OrderConfirmation(false); });
    mnuFileExport = add(mnuFile, "Export Current Quote", nullptr);
    connect(mnuFileExport, &QAction::triggered, this, [this] { mnuFileExport_Click(); });
    mnuFileEmail = add(mnuFile, "Email Current Quote", nullptr);
    connect(mnuFileEmail, &QAction::triggered, this, [this] { mnuFileEmail_Click(); });
    mnuFile->addSeparator();
    mnuFileRevise = mnuFile->addMenu("Revise Quote");
    mnuFileReviseCurrent =
        add(mnuFileRevise, "Current Quote", &frmMain::mnuFileReviseCurrent_Click);
    mnuFileReviseExisting =
        add(mnuFileRevise, "Existing Quote", &frmMain::mnuFileReviseExisting_Click);
    mnuFileCopy = mnuFile->addMenu("Copy Quote");
    mnuFileCopyQuote = add(mnuFileCopy, "Entire Quote", &frmMain::mnuFileCopyQuote_Click);
    mnuFileCopyDetails = add(mnuFileCopy, "Details only", &frmMain::mnuFileCopyDetails_Click);
    mnuFileCopyCustomer = add(mnuFileCopy, "Customer only", &frmMain::mnuFileCopyCustomer_Click);
    mnuFile->addSeparator();
    mnuFileOF = mnuFile->addMenu("Optional Fields");
    add(mnuFileOF, "Add All Optional Fields", nullptr);
    add(mnuFileOF, "Insert Single Optional Field", nullptr);
    f7 = mnuFile->addSeparator();
    mnuFileNewCustomer = add(mnuFile, "New Customer", nullptr);
    mnuFileBravantoCustomer = add(mnuFile, "Find Bravanto Customers", nullptr);
    mnuFileAccPacCustomer = add(mnuFile, "Find Sage Accpac Customers", nullptr);
    mnuFile->addSeparator();
    mnuFileCompany = add(mnuFile, "Open a Different Company", &frmMain::mnuFileCompany_Click);
    mnuFileUser = add(mnuFile, "Login as Different User", &frmMain::mnuFileUser_Click);
    mnuFile->addSeparator();
    mnuFileExit = add(mnuFile, "Exit Program", &frmMain::mnuFileExit_Click);

    mnuQuote = bar->addMenu("&Quotes");
    fillMenu(mnuQuote, mnuQuoteSub, kQuotes, [this](int i) { mnuQuoteSub_Click(i); });
    mnuDetails = bar->addMenu("&Details");
    fillMenu(mnuDetails, mnuDetailSub, kDetails, connectedByTheirArea);
    mnuReport = bar->addMenu("&Reports");
    fillMenu(mnuReport, mnuReportSub, kReports, [this](int i) { mnuReportSub_Click(i); });
    mnuConfig = bar->addMenu("&Configure");
    fillMenu(mnuConfig, mnuConfigSub, kConfig, [this](int i) { mnuConfigSub_Click(i); });
    // Entry 17 stays in the array although it is hidden, so the numbers of the table and the
    // handler still agree. Entry 16 is decided anew each time the menu opens, so a changed
    // "Configure" value shows without rebuilding the menu.
    mnuConfigSub[17]->setVisible(false);
    // ---- Partner order import (bravanto/import): only the variant with quotas and the import.
    connect(mnuConfig, &QMenu::aboutToShow, this,
            [this] { mnuConfigSub[16]->setVisible(quotestore::defaultsInt("Configure") == 2); });
    mnuOptions = bar->addMenu("&Options");
    fillMenu(mnuOptions, mnuOptionsSub, kOptions, [this](int i) { mnuOptionsSub_Click(i); });
    // Being checkable, the entry has already changed its state when triggered arrives, and
    // mnuOptionsSub_Click relies on this when it stores the setting.
    mnuOptionsSub[17]->setCheckable(true);
    mnuHelp = bar->addMenu("&Help");
    fillMenu(mnuHelp, mnuHelpSub, kHelp, [this](int i) { mnuHelpSub_Click(i); });

    // The three popup menus belong to the window but are not added to the menu bar, so they appear
    // only where code opens them.
    mnuPopup = new QMenu("Popup", this);
    fillMenu(mnuPopup, mnuPopupSub, kPopup, [this](int i) { mnuPopupSub_Click(i); });
    mnuPopDetail = new QMenu("PopDetail", this);
    fillMenu(mnuPopDetail, mnuPopDetSub, kPopDetail, connectedByTheirArea);
    mnuPopMisc = new QMenu("PopMisc", this);
    fillMenu(mnuPopMisc, mnuPopMiscSub, kPopMisc, connectedByTheirArea);
}

// Builds the nine buttons first and sets up the status hints in a second pass, because a button's
// widget exists only once its action has been added to the bar.
void frmMain::buildToolbar() {
    tlbMain = addToolBar("tlbMain");
    tlbMain->setObjectName("tlbMain");
    tlbMain->setMovable(false);
    // Key, the blanks that even out the caption's width, tool tip.
    const std::tuple<const char*, int, const char*> buttons[] = {
        {"Refresh", 4, "Refresh the Quote information."},
        {"New", 10, "Create a New Quote."},
        {"Save", 9, "Save the current Quote information."},
        {"Calculate", 2, "Calculate the current Quote Totals."},
        {"Print", 9, "Print the current Quote."},
        {"Transfer", 3, "Accept and Transfer the current Quote."},
        {"Customers", 0, "Go to the Bravanto Customers form."},
        {"Items", 8, "Go to the Bravanto Items form."},
        {"Help", 10, "View the help files"}};
    // Buttons are numbered from 1 and the table from 0, hence i - 1: button 6 is buttons[5],
    // "Transfer". The same number goes to tlbMain_ButtonClick, and slot 0 of tlbButton is not
    // filled here.
    for (int i = 1; i <= 9; ++i) {
        const auto& [key, blanks, tip] = buttons[i - 1];
        // Only the visible text gets the blanks: "New" is padded with ten and "Customers" with
        // none. The object name below keeps the bare key, so a lookup by name needs no padding.
        tlbButton[i] = tlbMain->addAction(QString::fromLatin1(key) + QString(blanks, ' '));
        tlbButton[i]->setObjectName(QString::fromLatin1(key));
        tlbButton[i]->setToolTip(QString::fromLatin1(tip));
        connect(tlbButton[i], &QAction::triggered, this, [this, i] { tlbMain_ButtonClick(i); });
    }
    // The hint of the button under the pointer; none over the bar's empty part.
    const auto hint = [this](QEvent* event) {
        // The hint serves the bar and its buttons alike, and a button reports positions relative
        // to itself. Going through the global position gives bar coordinates in both cases, which
        // actionAt needs. The cast holds because the function is registered for MouseMove alone.
        const QPoint at =
            tlbMain->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        QAction* over = tlbMain->actionAt(at);
        // Over the empty part actionAt returns null; a single blank then replaces the last hint,
        // which would otherwise stay in the status line.
        showStatus(over && !over->toolTip().isEmpty() ? over->toolTip() : QStringLiteral(" "));
        return false;
    };
    // Without tracking, Qt sends mouse moves only while a button is held down, and no hint would
    // appear on simply pointing.
    tlbMain->setMouseTracking(true);
    watchEvent(tlbMain, QEvent::MouseMove, hint);
    for (int i = 1; i <= 9; ++i) {
        // The buttons lie on top of the bar and receive the moves themselves, so watching the bar
        // alone would miss exactly the places that have a hint.
        QWidget* button = tlbMain->widgetForAction(tlbButton[i]);
        button->setMouseTracking(true);
        watchEvent(button, QEvent::MouseMove, hint);
    }
}

// Ties the quote number box and its search button to their commands, then lets the detail and
// customer sides connect their own controls.
void frmMain::connectControls() {
    txtQuote->installEventFilter(this);
    // textEdited is sent for typing but not for setText, so a number put into the box by the
    // program does not count as a change by the user.
    connect(txtQuote, &QLineEdit::textEdited, this, [this] { m_bolValueChanged = true; });
    connect(txtQuote, &QLineEdit::returnPressed, this, [this] { txtQuote_Enter(); });
    connect(gkbQuote, &QPushButton::clicked, this, [this] { Find_MSQuotes(eQSOpen); });
    // ---- Detail editor (frmMain_details.cpp).
    connectDetailsButtons();
    // ---- Own customer window (frmMain_customerwindow.cpp).
    newCustomerWindow = [this](QString& number, QString& name) {
        // Number and name are passed on by reference, so what the customer window puts into them
        // reaches the caller of the hook.
        return Run_NewCustomerWindow(number, name);
    };
    // ---- Customer, addresses, status, credit and quotas (frmMain_customer_layout.cpp).
    buildCustomerSide();
}

// The quote is saved, a new one stored by it, and read again as stored. A save that failed
// leaves what was typed in the window.
void frmMain::mnuFileRefresh_Click() {
    // The guard covers both the save and the reading, and ends on every way out, the early return
    // included.
    ui::HourglassGuard wait;
    // A quote deleted elsewhere may leave the window cleared: nothing to read again.
    if (!mnuFileSave_Click() || g_udtQuote.QuoteID == 0) return;
    // The id is looked up after the save, so a new quote is read under the id it received there.
    Get_QuoteInfo(true, g_udtQuote.QuoteID, QString());
}

void frmMain::mnuFileCompany_Click() {
    // Changing the company and changing the user share one routine; the flag is false for the
    // company and true for the user.
    Switch(false);
}

void frmMain::mnuFileUser_Click() {
    Switch(true);
}

void frmMain::mnuFileExit_Click() {
    // Goes through the window's close event, which can still refuse, instead of ending the program
    // directly.
    close();
}

namespace {

// The company defaults window on a page; the caller reapplies the defaults afterwards.
void showDefaults(QWidget* owner, configure::WhichFrame page) {
    // A fresh Configure object is made for each call and ends with it. The owner has to be set
    // before the window is shown.
    Configure library;
    library.parent = owner;
    library.Show_Defaults(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine, page,
                          g_bolMultiCurrIC, g_bolMultiCurrAR);
}

} // namespace

// ---- Partner order import (bravanto/import): the Quenta quotes it made wait for the
// automatic transfer in g_strImportQuotes.
static void showPartnerImport(QWidget* owner) {
    Configure library;
    library.parent = owner;
    // The import window is handed in as a hook and must be in place before Show_Import runs.
    library.base.importWindow = showImportWindow;
    ImportPricer pricing;
    library.Show_Import(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine, pricing);
    // The list is emptied first, so an import that made no quotes leaves no numbers from an
    // earlier one. A result of "1001,1002" gives two entries and sets g_bolImportQuotes; an empty
    // or blank one leaves the list empty and the flag false.
    g_strImportQuotes.clear();
    g_bolImportQuotes = !library.udtQuoteNum.trimmed().isEmpty();
    if (g_bolImportQuotes) g_strImportQuotes = library.udtQuoteNum.split(',');
}

// Index is the position in kConfig. Separators and unknown numbers end in the default case and do
// nothing. The commands run inside the reporter under this method's name, so a return in a case
// leaves only the lambda.
void frmMain::mnuConfigSub_Click(int Index) {
    modGeneral::reporter().run("frmMain.mnuConfigSub_Click", [&] {
        switch (Index) {
        case 0: {
            // There is one users window for the whole program. The QPointer becomes null when that
            // window is destroyed, and the next click then creates a new one; until then the click
            // brings the existing one to the front.
            static QPointer<frmUsers> users;
            if (users) {
                users->raise();
                users->activateWindow();
                return;
            }
            users = new frmUsers();
            ui::showModeless(*users, this);
            return;
        }
        case 2:
        case 3:
        case 4:
        case 5:
            // Menu positions 2 to 5 become page values 0 to 3, so "Auto Number" at 3 opens page 1.
            // The first four values of WhichFrame must therefore follow the menu's order.
            showDefaults(this, configure::WhichFrame(Index - 2));
            // Runs however the defaults window was left, since showDefaults returns no result to
            // test.
            Reload_QuoteDefaults();
            return;
        case 11:
        case 12: {
            Configure library;
            library.parent = this;
            // Entries 11 and 12 open the same window with the same arguments; Index is not passed
            // on.
            library.Show_Range(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                               quotestore::defaultsInt("mdEachLoc"));
            return;
        }
        case 10: {
            Configure library;
            library.parent = this;
            // The customer comes from the quote now in the window, so what is passed depends on
            // which quote is loaded.
            library.Show_Mapping(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                 g_udtQuote.CustFrom, g_udtQuote.AccPacID);
            return;
        }
        case 13: {
            Configure library;
            library.parent = this;
            library.Show_Territory(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine);
            return;
        }
        case 15: {
            Configure library;
            library.parent = this;
            library.Show_Quota(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                               g_udtQuote.AccPacID);
            return;
        }
        case 17: { // ---- ERP transfer: category additions (bravanto/transfer/frmCatAdd.h).
            // The window lives on the stack, which works because showModal returns only after it
            // has been closed.
            frmCatAdd window(this);
            ui::showModal(window);
            return;
        }
        // ---- Own customer window (frmMain_customerwindow.cpp).
        case 7:
            // The toolbar's Customers button arrives here as well, through index 7.
            Show_CustomerWindow();
            return;
        // ---- Own item window (frmMain_itemwindow.cpp).
        case 8:
            Show_ItemWindow();
            return;
        // ---- Partner order import (bravanto/import).
        case 16:
            showPartnerImport(this);
            return;
        default:
            return;
        }
    });
}

// Handles four groups by position in kOptions: 0 to 3 edit an option list and refill its box, 5 to
// 12 open a defaults page, 14 and 15 open other settings, and 17 stores a check mark. The index is
// given to the reporter as extra information, since one method name stands for all of them.
void frmMain::mnuOptionsSub_Click(int Index) {
    modGeneral::reporter().runInformed(
        "frmMain.mnuOptionsSub_Click", QStringLiteral("Index: %1").arg(Index), [&] {
            // The option lists, each with the list and the box it fills.
            struct OptionList {
                configure::WhichOption option;
                // Points at the shared recordset itself, so closing and loading it here renews it
                // for all code that reads the same global.
                adodb::Recordset* list;
                void (*load)(bool);
                QComboBox* box;
                int kind;
            };
            const OptionList lists[] = {
                {configure::eQuoteStatus, &g_rsQuoteStatus, modGeneral::Get_QuoteStatus, cboStatus,
                 modGeneral::eQuoteStatus},
                {configure::eQuoteType, &g_rsQuoteType, modGeneral::Get_QuoteType, cboType,
                 modGeneral::eQuoteType},
                {configure::eQuoteConfid, &g_rsQuoteConfid, modGeneral::Get_QuoteConfid,
                 cboConfidence, modGeneral::eQuoteConfid},
                {configure::eReason, &g_rsReasons, modGeneral::Get_Reasons, cboReason,
                 modGeneral::eReason},
            };
            if (Index >= 0 && Index <= 3) {
                // The order of lists, of the menu rows and of held below must agree: index 1 is
                // "Quote Type", cboType and QuoteTypeID.
                const OptionList& l = lists[Index];
                Configure library;
                library.parent = this;
                // A false result leaves both the recordset and the box untouched.
                if (!library.Show_Options(quoteConnection(), g_bolWinXP, g_intEngine, l.option))
                    return;
                // The recordset still holds the rows from before the window was opened, so it is
                // closed and loaded again before the box is filled from it.
                l.list->close();
                l.load(false);
                // A status, type or confidence chosen and not saved yet stays chosen; a box that
                // showed none shows the quote's own.
                const short held[] = {g_udtQuote.QuoteStatusID, g_udtQuote.QuoteTypeID,
                                      g_udtQuote.QuoteConfidID};
                // Must be read before Load_Options refills the box. The id is remembered and not
                // the row, because rows may have shifted: if id 3 moves from row 2 to row 4,
                // findData(3) still finds it. If the id is gone, findData gives -1 and the box
                // shows nothing.
                const int shown = l.box->currentIndex() < 0 ? -1 : l.box->currentData().toInt();
                // Marks the refill as the program's doing, so that handlers checking the flag can
                // tell it from a choice by the user.
                m_bolLoading = true;
                modGeneral::Load_Options(*l.list, *l.box, l.kind);
                // Reasons have no entry in held, which has only three, so index 3 has to be dealt
                // with first.
                if (Index == 3)
                    l.box->setCurrentIndex(-1);
                else if (shown >= 0)
                    l.box->setCurrentIndex(l.box->findData(shown));
                else
                    l.box->setCurrentIndex(modGeneral::Return_ListIndex(*l.list, held[Index]));
                // Cleared before the reason is set below, because that selection is meant to count
                // as the user's. The box stands at -1 by then, so choosing a row is a real change
                // and sends its signal.
                m_bolLoading = false;
                // A rejected quote's reason is chosen again as by the user: its description shows.
                if (Index == 3 &&
                    g_udtQuote.QuoteStatusID == quotestore::defaultsInt("qdStatusLost") &&
                    modGeneral::Records_Exist(g_rsLostDetail))
                    cboReason->setCurrentIndex(modGeneral::Return_ListIndex(
                        g_rsReasons, short(runtime::toLong(g_rsLostDetail.value("ReasonID")))));
                return;
            }
            static const configure::WhichFrame pages[] = {
                configure::eFTrSettings,    configure::eFQuFinancial,   configure::eFQuMiscOptions,
                configure::eFQuOptFields,   configure::eFQuBackOrder,   configure::eFQuCreditCheck,
                configure::eFRpPickingSlip, configure::eFRpConfirmation};
            // The pages are looked up with Index - 5: "Back Orders" at 9 takes pages[4],
            // eFQuBackOrder, and 12 takes the last one, pages[7].
            if (Index >= 5 && Index <= 12) {
                showDefaults(this, pages[Index - 5]);
                Reload_QuoteDefaults();
                return;
            }
            if (Index == 14) {
                mnuReportSub_Click(13);
                return;
            }
            if (Index == 15) {
                SQLFinder finder;
                // A copy is passed, so the call cannot alter g_bolWinXP through its argument.
                bool themed = g_bolWinXP;
                finder.Show_Settings(themed);
                return;
            }
            if (Index != 17) return;
            // The click has already switched the mark, so this is the new state. It is only stored
            // here; the window's present size does not change.
            const bool checked = mnuOptionsSub[17]->isChecked();
            settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "FormMax",
                                  checked ? QStringLiteral("True") : QStringLiteral("False"));
        });
}

void frmMain::mnuHelpSub_Click(int Index) {
    switch (Index) {
    case 0: {
        // The help file is the program's own page, opened by the desktop's browser.
        const QString help = QCoreApplication::applicationDirPath() + kHelpFile;
        // The existence test comes first, so a missing page is never handed to the desktop. Both
        // failures lead to the same message, with the path in the system's own notation.
        if (!QFileInfo::exists(help) || !ui::shellOpen(help))
            helpNotOpened("help file", QDir::toNativeSeparators(help));
        return;
    }
    case 2:
        if (!ui::shellOpen(kWebsite)) helpNotOpened("Corvanel website", kWebsite);
        return;
    case 3:
        frmAbout::Show(this);
        return;
    default:
        return;
    }
}

// Passes each entry on to the command behind the matching menu item, so both behave alike.
// "Calculate Totals" at 1 and the separators reach the default case.
void frmMain::mnuPopupSub_Click(int Index) {
    switch (Index) {
    case 0:
        mnuFileRefresh_Click();
        break;
    case 3:
        mnuFileNew_Click();
        break;
    case 4:
        mnuFileSave_Click();
        break;
    case 6: // ---- ERP transfer (frmMain_transfer.cpp).
        mnuFileTransfer_Click();
        break;
    case 8:
        mnuFilePrint_Click();
        break;
    case 10:
        // Index 2 is "Open Quotes", so this search covers open quotes, as the button beside the
        // quote number does, and not all quotes as "Find All" would.
        mnuQuoteSub_Click(2);
        break;
    case 11:
        mnuFileBravantoCustomer_Click();
        break;
    case 12:
        mnuFileAccPacCustomer_Click();
        break;
    default:
        break;
    }
}

// Takes the button numbers 1 to 9 given out in buildToolbar and holds no logic of its own; a
// button moved in that table needs its case moved too.
void frmMain::tlbMain_ButtonClick(int index) {
    switch (index) {
    case 1:
        mnuFileRefresh_Click();
        break;
    case 2:
        mnuFileNew_Click();
        break;
    case 3:
        mnuFileSave_Click();
        break;
    case 5:
        mnuFilePrint_Click();
        break;
    case 6: // ---- ERP transfer (frmMain_transfer.cpp).
        mnuFileTransfer_Click();
        break;
    case 7: // ---- Own customer window (frmMain_customerwindow.cpp).
        // Calling the Configure menu's handler also brings its error reporting along.
        mnuConfigSub_Click(7);
        break;
    case 8: // ---- Own item window (frmMain_itemwindow.cpp).
        mnuConfigSub_Click(8);
        break;
    case 9:
        // Index 0 is "Contents", so the button and F1 open the same page and give the same message
        // on failure.
        mnuHelpSub_Click(0);
        break;
    default: // 4, Calculate, runs the totals (frmMain_totals.cpp)
        break;
    }
}
