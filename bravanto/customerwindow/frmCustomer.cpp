// The customer window's frame: layout, menus, toolbar, loading, activation, closing and tabs.
#include "frmCustomer.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/shell/frmAbout.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/transfer/modGeneral_export.h"
#include "common/MakerSite.h"
#include "configure/Configure.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/StatusBar.h"
#include "report/Report.h"
#include "report/ReportState.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// At 15 twips to the pixel, 7455 / 15 gives 497 pixels.
constexpr int kWidth = 497; // 7455 twips
// 8295 twips with the themed look, 8190 without.
int windowHeight() {
    // By the same division, 8295 / 15 is 553 and 8190 / 15 is 546. The choice is made once, when
    // buildLayout() fixes the window's size.
    return g_bolWinXP ? 553 : 546;
}

// No length of its own: the short name and the territory limit only what is typed.
QLineEdit* textBox(QWidget* parent) {
    return new QLineEdit(parent);
}

} // namespace

// The order of the steps matters. The layout creates the controls and the optional fields grid
// that the later steps use, and Form_Load() goes last because it hides and disables both controls
// and menu entries. An opener can set m_lngCustID only after this returns, so here Form_Load()
// finds 0 and leaves the window without a customer; showEvent() loads the one asked for.
frmCustomer::frmCustomer(QWidget* parent) : QMainWindow(parent) {
    // A default for the export hook, so that the window can export without an opener filling it.
    // Assigning the public member later replaces it.
    exportCustomer = [](adodb::Recordset& customer, adodb::Recordset& optFields) {
        return modGeneral::Export_CustomerDetails(customer, optFields);
    };
    // Closing only hides the window. The object lives on with its creator or parent, so
    // newCustomerNumber() and newCustomerName() can still be read after the close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildLayout();
    buildMenus();
    buildHints();
    buildTextChecks();
    Form_Load();
}

frmCustomer::~frmCustomer() {
    // The list holds plain pointers, which nothing else in this destructor frees. The controls
    // themselves are deleted afterwards, by the base class as their Qt parent.
    qDeleteAll(m_codeFields);
}

void frmCustomer::buildLayout() {
    setWindowTitle("Bravanto: Customers");
    setFixedSize(kWidth, windowHeight());
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* header = new QHBoxLayout;
    lblCustomerID = new QLabel("Customer Number", central);
    // lmeCustomerID and gkbCustomer start as null pointers and go into the header just below, so
    // the number box has to be built first.
    buildNumberBox();
    header->addWidget(lblCustomerID);
    header->addWidget(lmeCustomerID);
    header->addWidget(gkbCustomer);
    header->addStretch();
    layout->addLayout(header);
    // Created before its pages, because generalPage() and settingsPage() take it as their parent.
    sstCustomer = new QTabWidget(central);
    sstCustomer->addTab(generalPage(), "&General");
    sstCustomer->addTab(settingsPage(), "Se&ttings");
    auto* options = new QWidget(sstCustomer);
    auto* optionsLayout = new QVBoxLayout(options);
    flgOption = new ui::FlexGrid(options);
    optionsLayout->addWidget(flgOption);
    sstCustomer->addTab(options, " &Optional Fields");
    layout->addWidget(sstCustomer);
    setCentralWidget(central);
    pdsCustomer = new ui::StatusBar(this);
    setStatusBar(pdsCustomer);
    pdsCustomer->addPanel(0, true);
    setStatus(" ");
    // Connected only after the tabs are in. The first addTab() already changes the current tab,
    // and sstCustomer_Click() would then reach for m_optFields, which is created further down.
    connect(sstCustomer, &QTabWidget::currentChanged, this, [this] { sstCustomer_Click(); });

    // The grid reaches the window only through these callbacks. They read the window's state at
    // the moment of the call, so a change of customer needs no message to the grid.
    optfields::GridHost host;
    host.ownerId = [this] { return storedValue("CustomerID"); };
    // Amounts are kept in the customer's own currency.
    host.currency = [this] { return lblCurrency->text().trimmed(); };
    // Leaving backward goes to the tab strip, leaving forward wraps round to the customer number.
    // The flag is raised before setFocus() because the focus handlers can run inside that call.
    host.leaveGrid = [this](bool backward) {
        m_bolKeyMove = true;
        if (backward)
            sstCustomer->setFocus();
        else
            lmeCustomerID->setFocus();
    };
    // An edit in the grid counts like one in a text box: closeEvent() then saves the customer
    // before the window goes.
    host.edited = [this] { m_bolCustChanged = true; };
    host.status = [this](const QString& text) { setStatus(text); };
    m_optFields =
        new optfields::OptionGrid(*flgOption, optfields::RecordKind::Customer, host, this);
}

// Builds the first tab. Phone and fax each get a plain and a masked box in one cell; Form_Load()
// shows one of the two, depending on the company's phone format.
QWidget* frmCustomer::generalPage() {
    auto* page = new QWidget(sstCustomer);
    auto* grid = new QGridLayout(page);
    txtShortName = textBox(page);
    txtTerritory = textBox(page);
    txtName = textBox(page);
    txtAddress1 = textBox(page);
    txtAddress2 = textBox(page);
    txtAddress3 = textBox(page);
    txtAddress4 = textBox(page);
    txtCity = textBox(page);
    txtProvState = textBox(page);
    txtCountry = textBox(page);
    txtPCZip = textBox(page);
    txtPhone = textBox(page);
    txtFax = textBox(page);
    mebPhone = textBox(page);
    mebFax = textBox(page);
    // Every position of the mask is optional, so an empty or short number is accepted. The
    // underscore after the semicolon is what an unfilled position shows.
    for (QLineEdit* masked : {mebPhone, mebFax})
        masked->setInputMask("(999) 999-9999xxxxxxxxxxxxxxx;_");
    txtContact = textBox(page);
    txtEmail1 = textBox(page);
    txtEmail2 = textBox(page);
    lblPhone = new QLabel("Phone Number", page);
    auto* phones = new QHBoxLayout;
    phones->addWidget(txtPhone);
    phones->addWidget(mebPhone);
    auto* faxes = new QHBoxLayout;
    faxes->addWidget(txtFax);
    faxes->addWidget(mebFax);
    // The items are held as QObject pointers because two of the rows are layouts with a pair of
    // boxes and the others are single boxes.
    const QList<std::pair<QString, QObject*>> rows = {{"Short Name", txtShortName},
                                                      {"Territory", txtTerritory},
                                                      {"Customer Name", txtName},
                                                      {"Address 1", txtAddress1},
                                                      {"Address 2", txtAddress2},
                                                      {"Address 3", txtAddress3},
                                                      {"Address 4", txtAddress4},
                                                      {"City", txtCity},
                                                      {"Province/State", txtProvState},
                                                      {"Country", txtCountry},
                                                      {"Postal/Zip Code", txtPCZip},
                                                      {"Phone Number", phones},
                                                      {"Fax Number", faxes},
                                                      {"Contact Name", txtContact},
                                                      {"Contact Email", txtEmail1},
                                                      {"Customer Email", txtEmail2}};
    int r = 0;
    for (const auto& [caption, item] : rows) {
        // The phone caption is the one caption the window keeps in a member, so its existing label
        // is used instead of a new one.
        grid->addWidget(caption == "Phone Number" ? lblPhone : new QLabel(caption, page), r, 0);
        // The cast gives null for a layout, and that sends the phone and fax rows to addLayout().
        if (auto* widget = qobject_cast<QWidget*>(item))
            grid->addWidget(widget, r, 1);
        else
            grid->addLayout(static_cast<QLayout*>(item), r, 1);
        ++r;
    }
    // Every change marks the customer changed, a short name filled in from the name too; a load
    // clears the mark afterwards.
    for (QLineEdit* box : page->findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, [this] { m_bolCustChanged = true; });
    return page;
}

QWidget* frmCustomer::settingsPage() {
    auto* page = new QWidget(sstCustomer);
    auto* grid = new QGridLayout(page);
    // Makes one code row's box, finder button and description, and stores them in the members
    // passed by reference. It must run for all six codes before the rows list below copies the
    // pointers.
    auto code = [&](TeskEditbox*& box, QPushButton*& button, QLabel*& desc) {
        box = new TeskEditbox(page);
        box->setEditType(TeskEditbox::Uppercase);
        button = new QPushButton("...", page);
        button->setFixedWidth(24);
        desc = new QLabel(page);
        desc->setFrameShape(QFrame::Box);
    };
    code(lmeGroupCode, gkbGroupCode, lblGCDesc);
    code(lmeAccountSet, gkbAccountSet, lblASDesc);
    code(lmePriceList, gkbPriceList, lblPLDesc);
    code(lmeTermsCode, gkbTermsCode, lblTCDesc);
    code(lmeTaxGroup, gkbTaxGroup, lblTGDesc);
    code(lmeRateType, gkbRateType, lblRateTypeDesc);
    lblGroup = new QLabel("Group Code", page);
    lblTaxGroup = new QLabel("Tax Group", page);
    lblRateType = new QLabel("Rate Type", page);
    lblCurrency = new QLabel(page);
    lblCurDesc = new QLabel(page);
    cboCustType = new QComboBox(page);
    cboCustType->addItems({"Base", "A", "B", "C", "D", "E"});
    // The activated signal comes only from a choice by the user. Setting the box from code, as
    // when a customer is shown, therefore does not mark the customer changed.
    connect(cboCustType, &QComboBox::activated, this, [this] { m_bolCustChanged = true; });
    // Null pointers choose the kind of row: no label means the two currency labels, a label
    // without a box means the customer type list. So the currency stands in row 2, right below the
    // account set, and the customer type in row 6.
    const QList<std::tuple<QLabel*, TeskEditbox*, QPushButton*, QLabel*>> rows = {
        {lblGroup, lmeGroupCode, gkbGroupCode, lblGCDesc},
        {new QLabel("Account Set", page), lmeAccountSet, gkbAccountSet, lblASDesc},
        {nullptr, nullptr, nullptr, nullptr},
        {new QLabel("Price List", page), lmePriceList, gkbPriceList, lblPLDesc},
        {new QLabel("Terms Code", page), lmeTermsCode, gkbTermsCode, lblTCDesc},
        {lblTaxGroup, lmeTaxGroup, gkbTaxGroup, lblTGDesc},
        {new QLabel("Customer Type", page), nullptr, nullptr, nullptr},
        {lblRateType, lmeRateType, gkbRateType, lblRateTypeDesc}};
    int r = 0;
    for (const auto& [label, box, button, desc] : rows) {
        if (!label) {
            grid->addWidget(lblCurrency, r, 1);
            grid->addWidget(lblCurDesc, r, 3);
        } else if (!box) {
            grid->addWidget(label, r, 0);
            grid->addWidget(cboCustType, r, 1);
        } else {
            grid->addWidget(label, r, 0);
            grid->addWidget(box, r, 1);
            grid->addWidget(button, r, 2);
            grid->addWidget(desc, r, 3);
        }
        ++r;
    }
    grid->setColumnStretch(3, 1);
    msfgCustomer = new ui::FlexGrid(page);
    // After the eight rows r is 8, so the tax grid lies below them across all four columns.
    grid->addWidget(msfgCustomer, r, 0, 1, 4);
    // Both need the controls made above, so they come last on this page.
    buildCodeFields();
    buildTaxGrid();
    return page;
}

void frmCustomer::buildMenus() {
    mnuFile = menuBar()->addMenu("&File");
    // An entry's position is its number in mnuFileSub and the argument of mnuFileSub_Click().
    // Adding or moving an entry shifts the numbers used for the shortcuts, for the toolbar and in
    // Form_Load().
    const char* const file[] = {"New",
                                "Save",
                                "Delete",
                                "-",
                                "Print Customer List",
                                "-",
                                "Export to Sage Accpac",
                                "-",
                                "Optional Fields",
                                "-",
                                "Close"};
    for (int i = 0; i < 11; ++i) {
        if (QLatin1String(file[i]) == QLatin1String("-")) {
            // Separators take a place in the array too, so that Form_Load() can hide number 9
            // together with the Optional Fields entry above it.
            mnuFileSub[i] = mnuFile->addSeparator();
        } else if (i == 8) {
            QMenu* sub = mnuFile->addMenu(file[i]);
            // The submenu's own action fills place 8. Hiding it hides the whole submenu, and
            // mnuFileSub_Click() is not called for this entry.
            mnuFileSub[i] = sub->menuAction();
            mnuFileOptSub[0] = sub->addAction("Add All Optional Fields", this,
                                              [this] { m_optFields->addAllOptionalFields(); });
            mnuFileOptSub[1] = sub->addAction("Insert Single Optional Field", this, [this] {
                // The tab is changed first: that runs sstCustomer_Click() at once, which commits
                // and saves the rows already there before the new one is inserted.
                sstCustomer->setCurrentIndex(2);
                m_optFields->insertSingleOptionalField();
            });
        } else {
            mnuFileSub[i] = mnuFile->addAction(file[i], this, [this, i] { mnuFileSub_Click(i); });
        }
    }
    mnuFileSub[0]->setShortcut(QKeySequence("Ctrl+N"));
    mnuFileSub[1]->setShortcut(QKeySequence("Ctrl+S"));
    // A text box with the focus keeps Ctrl+C for its copy.
    mnuFileSub[10]->setShortcut(QKeySequence("Ctrl+C"));
    QMenu* search = menuBar()->addMenu("&Search");
    const char* const finders[] = {"Customers",  "-",          "Group Code", "Account Set",
                                   "Price List", "Terms Code", "Tax Group"};
    // Numbers count the separator as well, so the code finders run from 2 to 6;
    // mnuSearchSub_Click() relies on that.
    for (int i = 0; i < 7; ++i)
        mnuSearchSub[i] =
            QLatin1String(finders[i]) == QLatin1String("-")
                ? search->addSeparator()
                : search->addAction(finders[i], this, [this, i] { mnuSearchSub_Click(i); });
    mnuSearchSub[0]->setShortcut(Qt::Key_F3);
    QMenu* config = menuBar()->addMenu("&Configure");
    mnuConfigSub[0] =
        config->addAction("Customer Defaults", this, [this] { mnuConfigSub_Click(0); });
    mnuConfigSub[1] = config->addAction("Select Printer", this, [this] { mnuConfigSub_Click(1); });
    QMenu* help = menuBar()->addMenu("&Help");
    const char* const helps[] = {"Contents", "-", "Visit Corvanel Website", "About"};
    for (int i = 0; i < 4; ++i)
        mnuHelpSub[i] = QLatin1String(helps[i]) == QLatin1String("-")
                            ? help->addSeparator()
                            : help->addAction(helps[i], this, [this, i] { mnuHelpSub_Click(i); });
    mnuHelpSub[0]->setShortcut(Qt::Key_F1);
    mnuHelpSub[0]->setVisible(false);
    mnuHelpSub[1]->setVisible(false);

    tlbCustomer = addToolBar("Customer");
    tlbCustomer->setMovable(false);
    // The buttons call the menu handlers with the menu's numbers, so a command behaves the same
    // from either place.
    tlbCustomer->addAction("New            ", this, [this] { mnuFileSub_Click(0); })
        ->setToolTip("Enter a new customer.");
    // Save and Export are kept in members because their state has to be set alongside their menu
    // entries, as Form_Load() does for Export.
    tlbSave = tlbCustomer->addAction("Save          ", this, [this] { mnuFileSub_Click(1); });
    tlbSave->setToolTip("Save current customer information.");
    tlbExport = tlbCustomer->addAction("Export        ", this, [this] { mnuFileSub_Click(6); });
    tlbExport->setToolTip("Export the current customer to Sage Accpac.");
    tlbCustomer->addAction("Bravanto", this, [this] { mnuFileSub_Click(10); })
        ->setToolTip("Return to the main form.");
    tlbCustomer->addAction("Help            ", this, [this] { mnuHelpSub_Click(0); })
        ->setToolTip("View the Help files.");
}

// Contents (the toolbar's Help) has no help of its own in this window.
void frmCustomer::mnuHelpSub_Click(int Index) {
    if (Index == 2) common::visitMakerWebsite();
    if (Index == 3) frmAbout::Show(this);
}

bool frmCustomer::optionalFieldsOn() const {
    // The tests run from left to right, so the field is read only when the defaults are open and
    // stand on a row. Without a row the answer is false.
    return g_rsDefaults.isOpen() && !g_rsDefaults.eof() &&
           g_rsDefaults.value("mdOptFieldsAR").toInt() == 1;
}

bool frmCustomer::phoneFormatted() const {
    return m_bolPhoneFormat;
}

void frmCustomer::readCompany() {
    // If the company cannot be read, the three members keep their values. On the first load these
    // are false and empty, which gives the plain phone boxes and no currency or rate type row.
    modGeneral::reporter().run("frmCustomer.Form_Load", [&] {
        const erp::Company company = currentSession().company();
        m_bolPhoneFormat = company.phoneFormat != 0;
        m_bolMultiCurrency = company.multicurrency != 0;
        m_strHomeCurrency = company.homeCurrency.trimmed();
    });
}

void frmCustomer::Form_Load() {
    sstCustomer->setCurrentIndex(0);
    const QString user = g_objSession ? g_objSession->userId().trimmed() : QString();
    // Delete is shown only to the user ADMIN, compared in exact case after trimming. Without a
    // session the name is empty and the entry stays hidden.
    mnuFileSub[2]->setVisible(user == QLatin1String("ADMIN"));
    readCompany();
    const bool formatted = phoneFormatted();
    mebPhone->setVisible(formatted);
    mebFax->setVisible(formatted);
    txtPhone->setVisible(!formatted);
    txtFax->setVisible(!formatted);
    m_strARVersion = modGeneral::AP_ModuleVersion("AR");
    m_optFields->setRelease(m_strARVersion);
    const optfields::Scheme scheme = m_optFields->scheme();
    // The tab needs both the setting in the defaults and a scheme. The two File entries below need
    // the OptField scheme besides: with Optional52 the tab is there but the submenu is not.
    const bool tab = optionalFieldsOn() && scheme != optfields::Scheme::None;
    sstCustomer->setTabVisible(2, tab);
    mnuFileSub[8]->setVisible(tab && scheme == optfields::Scheme::OptField);
    mnuFileSub[9]->setVisible(tab && scheme == optfields::Scheme::OptField);
    if (m_lngCustID != 0) {
        Get_CustomerInfo(true, m_lngCustID);
    } else {
        // No customer to show: the fields are closed and there is nothing to export, so the menu
        // entry and its toolbar button are disabled together.
        Enable_Controls(false);
        mnuFileSub[6]->setEnabled(false);
        tlbExport->setEnabled(false);
    }
    const bool multi = m_bolMultiCurrency;
    for (QWidget* w : {static_cast<QWidget*>(lblCurrency), static_cast<QWidget*>(lblCurDesc)})
        w->setVisible(multi);
    for (QWidget* w : {static_cast<QWidget*>(lblRateType), static_cast<QWidget*>(lmeRateType),
                       static_cast<QWidget*>(gkbRateType), static_cast<QWidget*>(lblRateTypeDesc)})
        w->setVisible(multi);
    // Set after Enable_Controls(), so that a customer number can be entered even while the rest of
    // the window is disabled.
    lblCustomerID->setEnabled(true);
    lmeCustomerID->setEnabled(true);
    m_bolCustChanged = false;
}

void frmCustomer::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Any later showing stops here, so the load and Form_Activate() run once for each window
    // object.
    if (m_activated) return;
    // The opener sets its members after construction: the first showing acts on them.
    m_activated = true;
    // A customer that is already loaded is not read a second time.
    if (m_lngCustID != 0 && !modGeneral::Records_Exist(m_rsCustomer))
        Get_CustomerInfo(true, m_lngCustID);
    Form_Activate();
}

bool frmCustomer::event(QEvent* event) {
    // Coming back to the window reads the defaults again, as they may have changed meanwhile.
    // Before the first showing has been handled this is left to Form_Activate(). The event still
    // goes on to the base class.
    if (event->type() == QEvent::WindowActivate && m_activated && isVisible())
        Get_CustomerDefaults();
    return QMainWindow::event(event);
}

void frmCustomer::Form_Activate() {
    // Restoring the window can bring another show event; m_activated is already set by then, so
    // showEvent() does not start this over.
    if (isMinimized()) showNormal();
    Get_CustomerDefaults();
    if (m_bolNewFromMain) mnuFileSub_Click(0);
}

void frmCustomer::closeEvent(QCloseEvent* event) {
    // Raised before the save so that code running during it can tell that the window is closing,
    // and taken back below if the window stays.
    m_bolClosing = true;
    // An unchanged customer closes without a save. Save_CustomerInfo() also returns true when
    // there was nothing to store, so only a real refusal stops the close.
    if (m_bolCustChanged && !Save_CustomerInfo(true)) {
        // A save that failed keeps the window open with the changes.
        m_bolClosing = false;
        event->ignore();
        return;
    }
    // The hand-over to the quote comes before the recordsets are emptied below.
    if (m_bolNewFromMain) Copy_CustInfo();
    // The window object outlives the close, so its recordsets are let go here and not left to the
    // destructor.
    m_rsCustDefaults = adodb::Recordset();
    m_rsCustomer = adodb::Recordset();
    event->accept();
}

void frmCustomer::sstCustomer_Click() {
    // The editors float over their grids, so both are hidden before another page is set up.
    Hide_FloatingControls();
    if (sstCustomer->currentIndex() != 1) m_taxEditor->unmark();
    // The tab stops follow the page shown; keyboard mode is left as it is.
    switch (sstCustomer->currentIndex()) {
    case 0:
        setStatus("Customer general contact information.");
        Set_HeaderTabStops(true);
        Set_GeneralTabStops(true);
        Set_SettingsTabStops(false);
        break;
    case 1:
        setStatus("Customer settings.");
        Set_HeaderTabStops(false);
        Set_GeneralTabStops(false);
        Set_SettingsTabStops(true);
        m_taxEditor->commit();
        break;
    case 2:
        setStatus("Customer Optional Fields.");
        // Opening the tab first finishes a pending cell, and the rows are saved only if that
        // commit succeeds. Without rows neither happens.
        if (modGeneral::Records_Exist(m_optFields->rows()) && m_optFields->commit())
            m_optFields->save(m_optFields->scheme() == optfields::Scheme::Optional52);
        // All three groups are taken out of the tab order here; the grid hands the focus on
        // through leaveGrid.
        Set_HeaderTabStops(false);
        Set_GeneralTabStops(false);
        Set_SettingsTabStops(false);
        break;
    default:
        break;
    }
}

void frmCustomer::mnuSearchSub_Click(int Index) {
    if (Index == 0) {
        gkbCustomer_Click();
        return;
    }
    QPushButton* const buttons[] = {gkbGroupCode, gkbAccountSet, gkbPriceList, gkbTermsCode,
                                    gkbTaxGroup};
    // Entry 2 is the first button, so entry 5 gives buttons[3], the terms code. The separator, 1,
    // falls outside the range. A click() on a disabled button does nothing, so the menu follows
    // the state of the buttons.
    if (Index >= 2 && Index <= 6) buttons[Index - 2]->click();
}

void frmCustomer::mnuConfigSub_Click(int Index) {
    modGeneral::reporter().run(QString("frmCustomer.mnuConfigSub_Click(%1)").arg(Index), [&] {
        if (Index == 0) {
            Configure().Show_Defaults(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                      configure::eFQuCustomer, g_bolMultiCurrIC, g_bolMultiCurrAR);
            // The dialog may have changed the defaults, so the window's copy is read again.
            Get_CustomerDefaults();
        } else if (Index == 1) {
            bvreport::Report().Show_Printers(currentSession(), quoteConnection(), g_bolWinXP,
                                             g_intEngine, bvreport::eFPrinter);
        }
    });
}

void frmCustomer::Hide_FloatingControls() {
    // The tax editor may still be unset when this runs. m_optFields has no such test, so no call
    // may come before buildLayout() has created it.
    if (m_taxEditor) m_taxEditor->hideEditor();
    m_optFields->editor().hideEditor();
}

void frmCustomer::Set_HeaderTabStops(bool value) {
    // The tab strip takes the focus through its tab bar.
    for (QWidget* w :
         {static_cast<QWidget*>(lmeCustomerID), static_cast<QWidget*>(gkbCustomer),
          static_cast<QWidget*>(sstCustomer), static_cast<QWidget*>(sstCustomer->tabBar())})
        w->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

void frmCustomer::Set_GeneralTabStops(bool value) {
    for (QLineEdit* w : sstCustomer->widget(0)->findChildren<QLineEdit*>())
        if (w != txtShortName && w != txtTerritory)
            w->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

void frmCustomer::Set_SettingsTabStops(bool value) {
    for (QWidget* w : sstCustomer->widget(1)->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

QString frmCustomer::status() const {
    return pdsCustomer->panelText(1);
}

void frmCustomer::setStatus(const QString& text) {
    // Panel 1 is also the one status() reads, so the two have to name the same panel.
    pdsCustomer->setPanelText(1, text);
}
