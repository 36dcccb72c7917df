#include "frmReport.h"

#include "ReportBuilders.h"
#include "ReportLists.h"
#include "ReportSettings.h"
#include "frmAdd.h"
#include "frmConfigure.h"
#include "frmEmail.h"
#include "modGeneral.h"
#include "modGeneral_quote.h"
#include "modPrint.h"

#include "common/MakerSite.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace bvreport {

QPointer<frmReport> frmReport::s_instance;

namespace {

const QString kAdmin = QStringLiteral("ADMIN");

struct KindSetup {
    const char* caption;
    int frame = 0; // 0 none, 1 quote, 2 order, 3 overview, 4 other
};

KindSetup kindSetup(int kind) {
    switch (kind) {
    case eRptQuote:
        return {"Quote Report Selection", 1};
    case eRptCustomerList:
        return {"Customer List Report Selection"};
    case eRptItemList:
        return {"Item List Report Selection"};
    case eRptWinLossGraph:
        return {"Win/Loss Report Selection", 4};
    case eRptLostReasonGraph:
        return {"Lost Reason Report Selection", 4};
    case eRptOverviewQuotes:
        return {"Quote Overview Report Selection", 3};
    case eRptOrderChecklist:
    case eRptPickingSlip:
    case eRptOrderConfirmation:
    case eRptAllOrder:
        return {"Order Report Selection", 2};
    case eRptExpireQuotes:
        return {"Quote Expiration Report Selection"};
    case eRptBackOrder:
        return {"Back Order Items Report Selection", 4};
    default:
        return {"Custom Report Selection"};
    }
}

} // namespace

double frmReport::defaultNumber(const char* column) {
    if (!g_rsDefaults.isOpen() || g_rsDefaults.eof() ||
        !g_rsDefaults.hasField(QLatin1String(column)))
        return 0;
    return runtime::toNumber(g_rsDefaults.value(QLatin1String(column)));
}

frmReport::frmReport(QWidget* parent)
    : QMainWindow(parent), tlbReport(new QToolBar(this)), lstReports(new QListWidget(this)),
      lblNoCriteria(new QLabel(QStringLiteral("No criteria required."), this)),
      gkbClose(new QPushButton(QStringLiteral("&Close"), this)), lmeQuote(new TeskEditbox(this)),
      chkPickSlip(new QCheckBox(QStringLiteral("Picking Slip"), this)),
      chkConfirm(new QCheckBox(QStringLiteral("Order Confirmation"), this)),
      cboStatus(new QComboBox(this)), cboLost(new QComboBox(this)), mnuPopup(new QMenu(this)),
      m_intWhichReport(g_intWhichReport), m_lngQuoteID(g_lngQuoteID), m_strSection(g_strSection),
      m_strSessUser(g_strSessUser), m_intShowCust(g_intShowCust) {
    setObjectName(QStringLiteral("frmReport"));
    common::setWindowReporter(*this, modGeneral::reporter());
    setWindowTitle(QStringLiteral("Reports"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    lstReports->setObjectName(QStringLiteral("lstReports"));
    lmeQuote->setObjectName(QStringLiteral("lmeQuote"));

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->addWidget(lstReports, 0, 0, 6, 1);
    fraQuote = new QGroupBox(QStringLiteral("Quote Criteria"), central);
    buildQuoteCriteria(fraQuote);
    fraOverview = criteriaFrame(0, QStringLiteral("Quote Overview Criteria"), true);
    fraOther = criteriaFrame(1, QStringLiteral("Win - Loss Criteria"), false);
    for (QWidget* w : {static_cast<QWidget*>(fraQuote), static_cast<QWidget*>(fraOverview),
                       static_cast<QWidget*>(fraOther), static_cast<QWidget*>(lblNoCriteria)})
        grid->addWidget(w, 0, 1, 5, 1);
    lblNoCriteria->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(gkbClose, 5, 1, Qt::AlignRight);
    setCentralWidget(central);
    addToolBar(tlbReport);
    buildMenus();
    setFixedSize(ui::twipsToPixels(9030),
                 ui::twipsToPixels(g_bolWinXP ? 5985 : 5870, Qt::Vertical));

    connect(lstReports, &QListWidget::itemSelectionChanged, this, &frmReport::lstReports_Click);
    connect(gkbClose, &QPushButton::clicked, this, [this] { mnuFileSub_Click(8); });
    for (int i = 0; i < 2; ++i)
        connectCriteria(i);
    Form_Load();
}

frmReport::~frmReport() = default;

frmReport& frmReport::instance() {
    if (!s_instance) s_instance = new frmReport;
    return *s_instance;
}

void frmReport::buildMenus() {
    const char* file[] = {"Print",      "Preview",       "Export", "Email", nullptr,
                          "Add Report", "Remove Report", nullptr,  "Exit"};
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    for (int i = 0; i < 9; ++i) {
        mnuFileSub[i] =
            file[i] ? fileMenu->addAction(QLatin1String(file[i])) : fileMenu->addSeparator();
        connect(mnuFileSub[i], &QAction::triggered, this, [this, i] { mnuFileSub_Click(i); });
    }
    mnuFileSub[0]->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    mnuFileSub[1]->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    mnuFileSub[8]->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    const char* reports[] = {"Quote",
                             nullptr,
                             "Overview Quotes",
                             "Customer List",
                             "Item List",
                             "Win-Loss Ratio Graph",
                             "Lost Reason Ratio Graph",
                             "Order",
                             "Quote Expiration",
                             "Back Order Items",
                             nullptr,
                             "Custom Reports..."};
    QMenu* reportMenu = menuBar()->addMenu(QStringLiteral("&Reports"));
    for (int i = 0; i < 12; ++i) {
        mnuReportSub[i] = reports[i] ? reportMenu->addAction(QLatin1String(reports[i]))
                                     : reportMenu->addSeparator();
        connect(mnuReportSub[i], &QAction::triggered, this, [this, i] { mnuReportSub_Click(i); });
    }
    const char* options[] = {"Select Printer", "Default Reports",   "Export to file",
                             "Email Options",  "Transfer Log File", "Miscellaneous Options"};
    QMenu* optionMenu = menuBar()->addMenu(QStringLiteral("&Options"));
    for (int i = 0; i < 6; ++i)
        connect(optionMenu->addAction(QLatin1String(options[i])), &QAction::triggered, this,
                [this, i] { mnuOptionSub_Click(i); });
    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpSub[0] = helpMenu->addAction(QStringLiteral("Contents"));
    mnuHelpSub[0]->setShortcut(QKeySequence(Qt::Key_F1));
    mnuHelpSub[1] = helpMenu->addSeparator();
    mnuHelpSub[2] = helpMenu->addAction(QStringLiteral("Visit Corvanel Website"));
    for (int i = 0; i < 3; ++i)
        connect(mnuHelpSub[i], &QAction::triggered, this, [this, i] { mnuHelpSub_Click(i); });
    mnuHelpSub[0]->setVisible(false);
    mnuHelpSub[1]->setVisible(false);
    // The popup: each entry does what the File or Reports entry of its caption does.
    const struct {
        const char* caption;
        int file, report;
    } popup[] = {
        {"Print", 0, -1},      {"Preview...", 1, -1},           {nullptr, -1, -1},
        {"Add Report", 5, -1}, {"Remove Report", 6, -1},        {nullptr, -1, -1},
        {"Quote", -1, 0},      {"Overview Quotes", -1, 2},      {"Customer List", -1, 3},
        {"Item List", -1, 4},  {"Win-Loss Ratio Graph", -1, 5}, {"Lost Reason Ratio Graph", -1, 6},
        {"Order", -1, 7},      {"Quote Expiration", -1, 8},     {"Custom Reports...", -1, 11}};
    for (int i = 0; i < 15; ++i) {
        const auto p = popup[i];
        mnuPopupSub[i] =
            p.caption ? mnuPopup->addAction(QLatin1String(p.caption)) : mnuPopup->addSeparator();
        connect(mnuPopupSub[i], &QAction::triggered, this, [this, p] {
            if (p.file >= 0)
                mnuFileSub_Click(p.file);
            else if (p.report >= 0)
                mnuReportSub_Click(p.report);
        });
    }
    const struct {
        const char* key;
        const char* tip;
        int file;
    } buttons[] = {{"Preview", "Preview the Report", 1},
                   {"Print", "Print the Report", 0},
                   {"Export", "Export to disk", 2},
                   {"Email", "Email the Report", 3},
                   {"Quote", "Return to Bravanto", 8}};
    for (const auto& b : buttons) {
        const bool quote = b.file == 8;
        QAction* a =
            tlbReport->addAction(quote ? QStringLiteral("Bravanto") : QLatin1String(b.key));
        a->setToolTip(QLatin1String(b.tip));
        a->setObjectName(QLatin1String(b.key));
        connect(a, &QAction::triggered, this, [this, file = b.file] { mnuFileSub_Click(file); });
    }
}

bool frmReport::offersPopup(const QWidget* at) const {
    if (!at || at == centralWidget() || at == lstReports || at == lstReports->viewport())
        return true;
    const QWidget* fixed[] = {fraQuote, fraOverview, fraOther, lblQuote, lblStatus, lblLost};
    if (std::find(std::begin(fixed), std::end(fixed), at) != std::end(fixed)) return true;
    for (int i = 0; i < 2; ++i)
        for (const QWidget* label : {lblCustomer[i], lblCustomerFrom[i], lblFrom[i], lblTo[i]})
            if (at == label) return true;
    return false;
}

// The right button on the window, its frames, its criteria labels or the report list; a
// disabled control leaves the click to the one it stands in.
void frmReport::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Mouse) return;
    QWidget* at = childAt(event->pos());
    while (at && !at->isEnabled())
        at = at->parentWidget();
    if (offersPopup(at)) mnuPopup->popup(event->globalPos());
}

void frmReport::Form_Load() {
    modGeneral::reporter().run(QStringLiteral("frmReport.Form_Load"), 0, [&] {
        const bool admin = m_strSessUser.trimmed() == kAdmin;
        for (QAction* a : {mnuFileSub[4], mnuFileSub[5], mnuFileSub[6], mnuPopupSub[3],
                           mnuPopupSub[4], mnuPopupSub[5]})
            a->setVisible(admin);
        modGeneral::Set_ButtonStyle(*this);
        // Status and lost reason start with "All", which selects no particular entry.
        modGeneral::Load_Options(g_rsQuoteStatus, *cboStatus, modGeneral::eQuoteStatus);
        modGeneral::Load_Options(g_rsReasons, *cboLost, modGeneral::eReason);
        cboStatus->insertItem(0, QStringLiteral("All"), 0);
        cboLost->insertItem(0, QStringLiteral("All"), 0);
        const double range = defaultNumber("mdUseDLRange");
        const double pick = defaultNumber("mdPickingSlip");
        const double confirm = defaultNumber("mdConfirmation");
        if (range == 0 && pick == 0 && confirm == 0) {
            mnuReportSub[7]->setVisible(false);
            mnuPopupSub[12]->setVisible(false);
        } else if ((pick == 0 || pick == 1) && (confirm == 0 || confirm == 1)) {
            chkPickSlip->setVisible(pick == 1);
            chkConfirm->setVisible(confirm == 1);
        }
        Setup_Form();
        modGeneral::Get_ModuleVersions();
        return 0;
    });
}

bool frmReport::isOrderKind() const {
    return m_intWhichReport == eRptOrderChecklist || m_intWhichReport == eRptPickingSlip ||
           m_intWhichReport == eRptOrderConfirmation || m_intWhichReport == eRptAllOrder;
}

void frmReport::Reset_Frames() {
    for (QGroupBox* frame : {fraQuote, fraOverview, fraOther}) {
        frame->setEnabled(true);
        frame->hide();
    }
    lblNoCriteria->show();
    lstReports->setEnabled(true);
}

void frmReport::Setup_Form() {
    modGeneral::reporter().run(QStringLiteral("frmReport.Setup_Form"), 0, [&] {
        Reset_Frames();
        Load_Reports();
        resetCriteria();
        const KindSetup setup = kindSetup(m_intWhichReport);
        setWindowTitle(QStringLiteral("Bravanto - ") + QLatin1String(setup.caption));
        static const short frameType[] = {0, 1, 7, 2, 0};
        short type = frameType[setup.frame];
        if (setup.frame == 4)
            type = m_intWhichReport == eRptBackOrder         ? 11
                   : m_intWhichReport == eRptLostReasonGraph ? 6
                                                             : 5;
        Show_Criteria(type);
        // The commands keep what the list gave them; the quote shown takes its part only when
        // it is chosen again.
        if ((setup.frame == 1 || setup.frame == 2) && m_lngQuoteID > 0)
            Get_QuoteInformation(true, m_lngQuoteID, QString());
        return 0;
    });
}

void frmReport::Load_Reports() {
    lstReports->clear();
    m_udtReports.clear();
    m_fileIndex.clear();
    // An entry that cannot be read ends the list, the entries before it listed.
    modGeneral::Read_ReportList(m_intWhichReport, [&](const bvReportInformation& e, int index) {
        if (isOrderKind()) {
            const bool on = (e.Type == 7 && defaultNumber("mdUseDLRange") == 1) ||
                            (e.Type == 8 && defaultNumber("mdPickingSlip") == 1) ||
                            (e.Type == 9 && defaultNumber("mdConfirmation") == 1);
            if (!on) return;
        }
        m_udtReports.push_back(e);
        m_fileIndex.push_back(index);
        lstReports->addItem(e.Name);
    });
    if (lstReports->count() == 1) {
        lstReports->setCurrentRow(0);
        return;
    }
    enableRemove(false);
    Update_Output();
}

void frmReport::enableRemove(bool on) {
    mnuFileSub[6]->setEnabled(on);
    mnuPopupSub[4]->setEnabled(on);
}

void frmReport::Show_Criteria(short pType) {
    for (QGroupBox* frame : {fraQuote, fraOverview, fraOther})
        frame->hide();
    QGroupBox* shown = nullptr;
    switch (pType) {
    case 1:
        fraQuote->setTitle(QStringLiteral("Quote Criteria"));
        fraOrder->hide();
        shown = fraQuote;
        break;
    case 2:
        shown = fraOverview;
        break;
    case 5:
        fraOther->setTitle(QStringLiteral("Win/Loss Criteria"));
        shown = fraOther;
        break;
    case 6:
        fraOther->setTitle(QStringLiteral("Lost Reason Criteria"));
        shown = fraOther;
        break;
    case 7:
    case 8:
    case 9:
        fraQuote->setTitle(QStringLiteral("Order Report Criteria"));
        fraOrder->show();
        shown = fraQuote;
        break;
    case 11:
        fraOther->setTitle(QStringLiteral("Back Order Items Criteria"));
        shown = fraOther;
        break;
    default:
        break;
    }
    if (shown) shown->show();
    lblNoCriteria->setVisible(!shown);
}

void frmReport::lstReports_Click() {
    const int row = lstReports->currentRow();
    const bool selected = row >= 0 && !lstReports->selectedItems().isEmpty();
    enableRemove(selected);
    if (!selected) {
        Enable_Output(false);
        return;
    }
    Show_Criteria(m_udtReports[size_t(row)].Type);
    Update_Output();
}

void frmReport::Enable_Output(bool pEnable) {
    const QList<QAction*> buttons = tlbReport->actions();
    for (int i = 0; i < 4 && i < buttons.size(); ++i)
        buttons[i]->setEnabled(pEnable);
    for (int i = 0; i < 4; ++i)
        mnuFileSub[i]->setEnabled(pEnable);
    mnuPopupSub[0]->setEnabled(pEnable);
    mnuPopupSub[1]->setEnabled(pEnable);
}

void frmReport::Update_Output() {
    const int row = lstReports->currentRow();
    if (row < 0 || lstReports->selectedItems().isEmpty()) {
        Enable_Output(false);
        return;
    }
    auto byOrigin = [this](int index) {
        switch (cboFrom[index]->currentIndex()) {
        case 0:
            Enable_Output(true);
            break;
        case 1:
            Enable_Output(!m_strAPCustomer.trimmed().isEmpty());
            break;
        case 2:
            Enable_Output(m_lngCustomerID != 0);
            break;
        default:
            break;
        }
    };
    auto reprint = [this](QCheckBox* printed, const char* permission) {
        if (m_lngQuoteID == 0) return Enable_Output(false);
        Enable_Output(!printed->isChecked() || defaultNumber(permission) == 1);
    };
    switch (m_udtReports[size_t(row)].Type) {
    case 1:
    case 7:
        Enable_Output(m_lngQuoteID != 0);
        break;
    case 2:
        byOrigin(0);
        break;
    case 5:
    case 6:
        byOrigin(1);
        break;
    case 8:
        reprint(chkPickSlip, "mdPSReprint");
        break;
    case 9:
        reprint(chkConfirm, "mdOCReprint");
        break;
    default:
        Enable_Output(true);
        break;
    }
}

bool frmReport::Check_QuantAsInt() {
    return modGeneral::reporter().run(QStringLiteral("frmReport.Check_QuantAsInt"), false, [&] {
        adodb::Recordset rs = reportConnection().query(
            QStringLiteral("SELECT Configure FROM Defaults WHERE Company = ?"),
            {reportSession().company().id.trimmed()});
        return !rs.eof() && !runtime::isNull(rs.field(0).value()) && rs.field(0).toInt() == 2;
    });
}

// The printed mark as stored now, whatever the window showed when the quote was chosen.
bool frmReport::printedMark(const char* column) {
    adodb::Recordset rs = reportConnection().query(
        QStringLiteral("SELECT %1 FROM Quote WHERE QuoteID = ?").arg(QLatin1String(column)),
        {int(m_lngQuoteID)});
    return !rs.eof() && runtime::toBool(rs.field(0).value());
}

void frmReport::useContext() const {
    g_intWhichReport = m_intWhichReport;
    g_lngQuoteID = m_lngQuoteID;
    g_strSection = m_strSection;
    g_intShowCust = m_intShowCust;
}

bool frmReport::runEntry(const bvReportInformation& entry, bool preview, bool exportIt) {
    modPrint::Builders& b = modPrint::builders();
    auto criteria = [this](int index) {
        modPrint::RunCriteria c;
        c.allDates = optAll[index]->isChecked();
        c.customerFrom = cboFrom[index]->currentIndex();
        c.from = modGeneral::Return_LMEDate(lmeFrom[index]->text());
        c.to = modGeneral::Return_LMEDate(lmeTo[index]->text());
        c.customerId = m_lngCustomerID;
        c.apCustomer = m_strAPCustomer;
        c.quoteStatus = m_intQuoteStatus;
        c.lostReason = m_intLostReason;
        return c;
    };
    auto refusedReprint = [this](const char* mark, const char* permission) {
        if (!printedMark(mark) || defaultNumber(permission) == 1) return false;
        ui::MsgBox(QStringLiteral("This document has already been printed for the quote,\r\n"
                                  "and reprints are not allowed."),
                   ui::vbInformation, QStringLiteral("Reprint Not Allowed"));
        return true;
    };
    const QString& at = entry.Location;
    switch (entry.Type) {
    case 1:
        return b.Print_Quote && b.Print_Quote(m_lngQuoteID, at, m_intShowCust, preview, exportIt);
    case 2:
        return b.Print_Overview && b.Print_Overview(at, criteria(0), preview, exportIt);
    case 3:
        return b.Print_CustomerList && b.Print_CustomerList(at, preview, exportIt);
    case 4:
        return b.Print_ItemList && b.Print_ItemList(at, preview, exportIt);
    case 5:
        return b.Print_WinLoss && b.Print_WinLoss(at, criteria(1), preview, exportIt);
    case 6:
        return b.Print_LostReason && b.Print_LostReason(at, criteria(1), preview, exportIt);
    case 7:
        return b.Print_Checklist && b.Print_Checklist(m_lngQuoteID, at, preview, exportIt);
    case 8:
        if (refusedReprint("quPrPickSlip", "mdPSReprint")) return false;
        return b.Print_PickingSlip &&
               b.Print_PickingSlip(m_lngQuoteID, at, preview, exportIt, Check_QuantAsInt());
    case 9:
        if (refusedReprint("quPrConfirm", "mdOCReprint")) return false;
        return b.Print_Confirmation && b.Print_Confirmation(m_lngQuoteID, at, preview, exportIt);
    case 10:
        return b.Print_Expiration && b.Print_Expiration(at, preview, exportIt);
    case 11:
        return b.Print_BackOrder && b.Print_BackOrder(at, criteria(1), preview, exportIt);
    case eRptCustom:
        return modPrint::Custom_Reports(at, entry.Name, preview, exportIt);
    default:
        return false;
    }
}

bool frmReport::Print_Report(bool pPreview, bool pExport) {
    ui::HourglassGuard hourglass;
    return modGeneral::reporter().run(QStringLiteral("frmReport.Print_Report"), false, [&] {
        const int row = lstReports->currentRow();
        if (row < 0 || size_t(row) >= m_udtReports.size()) return false;
        useContext();
        return runEntry(m_udtReports[size_t(row)], pPreview, pExport);
    });
}

void frmReport::mnuFileSub_Click(int index) {
    const bool admin = m_strSessUser.trimmed() == kAdmin;
    switch (index) {
    case 0:
        Print_Report(false, false);
        return;
    case 1:
        Print_Report(true, false);
        return;
    case 2:
    case 3: {
        g_bolExported = false;
        Print_Report(false, true);
        if (!g_bolExported) {
            modPrint::Show_ExportFailure();
        } else if (index == 2) {
            ui::MsgBox(QStringLiteral("The Report has been exported successfully.\r\n\n") +
                           g_strExportFile,
                       ui::vbInformation, QStringLiteral("Export Successful"));
        } else {
            frmEmail& email = frmEmail::instance();
            email.setAttribute(Qt::WA_DeleteOnClose, false);
            ui::showModal(email);
            delete &email;
        }
        return;
    }
    case 5:
        if (!admin) return;
        {
            frmAdd add(*this);
            ui::showModal(add);
        }
        return;
    case 6:
        if (admin) Remove_Report();
        return;
    case 8:
        close();
        return;
    default:
        return;
    }
}

void frmReport::mnuReportSub_Click(int index) {
    static const int kinds[] = {eRptQuote,           -1,           eRptOverviewQuotes,
                                eRptCustomerList,    eRptItemList, eRptWinLossGraph,
                                eRptLostReasonGraph, eRptAllOrder, eRptExpireQuotes,
                                eRptBackOrder,       -1,           eRptCustom};
    if (index < 0 || index > 11 || kinds[index] < 0) return;
    const int old = m_intWhichReport;
    if (index == 0 && old != eRptQuote) m_lngQuoteID = 0;
    if (index == 7 && old != eRptOrderChecklist && old != eRptPickingSlip &&
        old != eRptOrderConfirmation)
        m_lngQuoteID = 0;
    m_intWhichReport = kinds[index];
    Setup_Form();
}

void frmReport::mnuOptionSub_Click(int index) {
    static const int pages[] = {eFPrinter, eFRptQuote, eFExport, eFEmail, eFLogFile, eFMiscOptions};
    if (index < 0 || index > 5) return;
    useContext();
    const bool existed = frmConfigure::openInstance() != nullptr;
    frmConfigure& options = frmConfigure::instance(pages[index]);
    if (!existed) ui::showModeless(options, this);
    options.raise();
}

// Contents has no help of its own in this window.
void frmReport::mnuHelpSub_Click(int index) {
    if (index == 2) common::visitMakerWebsite();
}

void frmReport::addReport(const bvReportInformation& entry) {
    std::vector<bvReportInformation> all = modGeneral::Read_ReportList(m_intWhichReport);
    all.push_back(entry);
    if (!modGeneral::Write_ReportList(m_intWhichReport, all)) return;
    m_udtReports.push_back(entry);
    m_fileIndex.push_back(int(all.size()) - 1);
    lstReports->addItem(entry.Name);
    lstReports->clearSelection();
    lstReports->setCurrentRow(-1);
}

void frmReport::Remove_Report() {
    modGeneral::reporter().run(QStringLiteral("frmReport.Remove_Report"), 0, [&] {
        const int row = lstReports->currentRow();
        if (row < 0 || lstReports->selectedItems().isEmpty()) return 0;
        // The whole list of the file, so entries the company switches hide stay in it.
        std::vector<bvReportInformation> all = modGeneral::Read_ReportList(m_intWhichReport);
        all.erase(all.begin() + m_fileIndex[size_t(row)]);
        delete lstReports->takeItem(row);
        modGeneral::Write_ReportList(m_intWhichReport, all);
        if (m_udtReports.size() == 1) {
            m_udtReports.clear();
            m_fileIndex.clear();
            return 0;
        }
        Setup_Form();
        Update_Output();
        return 0;
    });
}

} // namespace bvreport
