/*
 * Shows the reporting options as a tree beside a stack of ten pages, and loads and saves them as
 * settings. The constructor builds the controls, fills the lists, then reads the settings into the
 * controls, an order the selections depend on. A failed load leaves OK disabled so that blank
 * controls cannot replace stored values. Nothing is written until OK, when the controls are saved
 * in one pass. Page numbers link the tree nodes, the stack and showPage, and list positions are
 * stored as numbers, so neither may be reordered alone.
 */
#include "frmConfigure.h"

#include "ReportLists.h"
#include "ReportSettings.h"
#include "modGeneral.h"
#include "modGeneral_quote.h"

#include "dbsetup/modDBSetup.h"
#include "editbox/TeskEditbox.h"
#include "platform/reporting/Printers.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/PageStack.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bvreport {

// The window deletes itself when it closes; the QPointer then turns null, and the next call of
// instance builds a new one.
QPointer<frmConfigure> frmConfigure::s_instance;

namespace {

const QString kDefaultPrinter = QStringLiteral(" Windows Default Printer");

// Tree nodes: key, text, page, parent key.
struct Node {
    const char* key;
    const char* text;
    int page;
    const char* parent;
};
// A parent must stand before its children, because the tree is built in one pass. "P2" and "C1"
// share page 1, so "Default Reports" shows the quote page.
const Node kNodes[] = {{"P1", "Printer", 0, nullptr},
                       {"P2", "Default Reports", 1, nullptr},
                       {"P3", "Export to file", 6, nullptr},
                       {"P4", "Email options", 7, nullptr},
                       {"P5", "Transfer Log File", 8, nullptr},
                       {"P6", "Miscellaneous Options", 9, nullptr},
                       {"C1", "Quote", 1, "P2"},
                       {"C2", "Expiration", 2, "P2"},
                       {"C3", "Order Checklist", 3, "P2"},
                       {"C4", "Order Confirmation", 4, "P2"},
                       {"C5", "Picking Slip", 5, "P2"}};

QString state(const QCheckBox* box) {
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
QString word(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

double defaultNumber(const char* column) {
    // Without an open row the answer is 0, which leaves the order pages disabled, as they need
    // exactly 1.
    if (!g_rsDefaults.isOpen() || g_rsDefaults.eof()) return 0;
    return runtime::toNumber(g_rsDefaults.value(QLatin1String(column)));
}

// A stored position the list does not hold shows no entry, so a save keeps no other one.
int position(int stored, const QComboBox& list) {
    // With the seven export formats, 6 stays 6, while 7 and the default of -1 both give -1.
    return stored >= 0 && stored < list.count() ? stored : -1;
}

QPushButton* browseButton(QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("&Browse..."), parent);
    b->setToolTip(QStringLiteral("Browse for a Report"));
    return b;
}

} // namespace

QGroupBox* frmConfigure::page(int number, const QString& caption) {
    auto* frame = new QGroupBox(caption);
    // The callers cast this layout back to QGridLayout without a check, so its type must not
    // change here alone.
    frame->setLayout(new QGridLayout);
    fraDefault->addPage(number, frame);
    return frame;
}

frmConfigure::frmConfigure(int frame, QWidget* parent)
    : QDialog(parent), m_enmFrame(frame), tvwDefault(new QTreeWidget(this)),
      fraDefault(new ui::PageStack(this)) {
    setObjectName(QStringLiteral("frmConfigure"));
    common::setWindowReporter(*this, modGeneral::reporter());
    setWindowTitle(QStringLiteral("Bravanto - Reporting Options"));
    // Both OK and Close end the dialog and thereby delete it, so no pointer to it may be kept past
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    tvwDefault->setHeaderHidden(true);
    // The pages stand right of the tree, which shows its longest entry whole.
    tvwDefault->setFixedWidth(ui::twipsToPixels(3000));
    auto* info = new QLabel(QStringLiteral("Select the Reporting defaults and options."), this);
    QFont bold = info->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    info->setFont(bold);
    gkbOK = new QPushButton(QStringLiteral("O&K"), this);
    gkbClose = new QPushButton(QStringLiteral("&Close"), this);
    gkbClose->setToolTip(QStringLiteral("Close the form"));

    auto line = [](QGridLayout* g, int row, QWidget* a, QWidget* b = nullptr) {
        // A widget without a partner spans both columns; a pair takes one column each.
        g->addWidget(a, row, 0, 1, b ? 1 : 2);
        if (b) g->addWidget(b, row, 1);
    };
    // Page 0: printer.
    QGroupBox* p0 = page(0, QStringLiteral("Printer Selection"));
    auto* g0 = static_cast<QGridLayout*>(p0->layout());
    lblPrinter = new QLabel(p0);
    lblPrinter->setFrameShape(QFrame::Box);
    lstNames = new QListWidget(p0);
    chkDefault = new QCheckBox(QStringLiteral("Use the Default Printer."), p0);
    line(g0, 0, new QLabel(QStringLiteral("Current Printer"), p0), lblPrinter);
    line(g0, 1, new QLabel(QStringLiteral("Select a Printer to print out the reports."), p0));
    line(g0, 2, lstNames);
    line(g0, 3, chkDefault);
    // Page 1: quote report.
    QGroupBox* p1 = page(1, QStringLiteral("Quote Report"));
    auto* g1 = static_cast<QGridLayout*>(p1->layout());
    // The position in this array is the digit of the stored key, "Quote0" to "Quote2", and the
    // index passed to optQuote_Click.
    optQuote = {new QRadioButton(QStringLiteral("Select a Quote report from the Report form"), p1),
                new QRadioButton(QStringLiteral("Bravanto datapipe report"), p1),
                new QRadioButton(QStringLiteral("Custom Report"), p1)};
    cboReport = new QComboBox(p1);
    txtCustom = new QLineEdit(p1);
    gkbBrowse = browseButton(p1);
    chkPreview = new QCheckBox(QStringLiteral("Always preview the default Quote report."), p1);
    line(g1, 0, optQuote[0]);
    line(g1, 1, optQuote[1]);
    line(g1, 2, cboReport);
    line(g1, 3, optQuote[2]);
    line(g1, 4, txtCustom, gkbBrowse);
    line(g1, 5, chkPreview);
    // Pages 2-5: report files.
    auto filePage = [&](int number, const QString& caption, QLineEdit*& box, QPushButton*& button) {
        // The box and the button are returned through the reference parameters, so each call fills
        // two members; the page itself is returned for callers that add a further row.
        QGroupBox* p = page(number, caption);
        auto* g = static_cast<QGridLayout*>(p->layout());
        box = new QLineEdit(p);
        button = browseButton(p);
        line(g, 0, new QLabel(QStringLiteral("Browse for the Report"), p));
        line(g, 1, box, button);
        return p;
    };
    QGroupBox* p2 = filePage(2, QStringLiteral("Expiration Report"), txtExpire, gkbExpire);
    chkExpire =
        new QCheckBox(QStringLiteral("Always preview the default Quote Expiration report."), p2);
    line(static_cast<QGridLayout*>(p2->layout()), 2, chkExpire);
    filePage(3, QStringLiteral("Order Checklist Report"), txtChecklist, gkbChecklist);
    filePage(4, QStringLiteral("Quote Confirmation Report"), txtConfirm, gkbConfirm);
    filePage(5, QStringLiteral("Picking Slip Report"), txtPickSlip, gkbPickSlip);
    // Page 6: export.
    QGroupBox* p6 = page(6, QStringLiteral("Export to file"));
    auto* g6 = static_cast<QGridLayout*>(p6->layout());
    cboExport = new QComboBox(p6);
    // The position in this list is the number stored under "Format", so a new format belongs at
    // the end; inserting one earlier would change the meaning of settings already saved.
    cboExport->addItems({QStringLiteral("Acrobat Format (PDF)"), QStringLiteral("HTML 4.0"),
                         QStringLiteral("MS Excel 97-2000"), QStringLiteral("MS Word"),
                         QStringLiteral("Rich Text Format"), QStringLiteral("Text"),
                         QStringLiteral("XML")});
    txtExport = new QLineEdit(p6);
    gkbExport = browseButton(p6);
    line(g6, 0, new QLabel(QStringLiteral("Export reports as"), p6), cboExport);
    line(g6, 1, new QLabel(QStringLiteral("Default report export folder."), p6));
    line(g6, 2, txtExport, gkbExport);
    // Page 7: e-mail, with the server's port, protection and certificates.
    QGroupBox* p7 = page(7, QStringLiteral("Emailing Options"));
    auto* g7 = static_cast<QGridLayout*>(p7->layout());
    lmeSMTP = new TeskEditbox(p7);
    lmeUser = new TeskEditbox(p7);
    lmePassword = new TeskEditbox(p7);
    lmePassword->setPasswordChar(QStringLiteral("*"));
    lmeName = new TeskEditbox(p7);
    lmeEmail = new TeskEditbox(p7);
    txtPort = new QLineEdit(p7);
    cboSecurity = new QComboBox(p7);
    // The position is stored under "SMTPsecurity": 0 is None, 1 is STARTTLS and the default, 2 is
    // TLS.
    cboSecurity->addItems(
        {QStringLiteral("None"), QStringLiteral("STARTTLS"), QStringLiteral("TLS")});
    txtCAFile = new QLineEdit(p7);
    chkEmail = new QCheckBox(QStringLiteral("Automatically attach the report to the Email."), p7);
    chkCopyMe = new QCheckBox(QStringLiteral("Send me a copy of the email (BCC)."), p7);
    chkReadReceipt = new QCheckBox(QStringLiteral("Request a Read Receipt notification"), p7);
    chkReadReceipt->setToolTip(QStringLiteral("Not possible with all email clients"));
    int row = 0;
    for (const auto& [label, box] :
         std::initializer_list<std::pair<const char*, QWidget*>>{{"SMTP Server", lmeSMTP},
                                                                 {"Port", txtPort},
                                                                 {"Security", cboSecurity},
                                                                 {"Certificates", txtCAFile},
                                                                 {"User Name", lmeUser},
                                                                 {"Password", lmePassword},
                                                                 {"Sender Name", lmeName},
                                                                 {"Sender Email", lmeEmail}})
        line(g7, row++, new QLabel(QLatin1String(label), p7), box);
    for (QCheckBox* box : {chkEmail, chkCopyMe, chkReadReceipt})
        line(g7, row++, box);
    // Page 8: transfer log.
    QGroupBox* p8 = page(8, QStringLiteral("Quote Transfer Log File"));
    auto* g8 = static_cast<QGridLayout*>(p8->layout());
    txtLogFile = new QLineEdit(p8);
    gkbLogFile = browseButton(p8);
    chkDeleteLog = new QCheckBox(
        QStringLiteral("Automatically delete the Transfer Log File if NO errors occur."), p8);
    line(g8, 0, new QLabel(QStringLiteral("Default Transfer Log File folder."), p8));
    line(g8, 1, txtLogFile, gkbLogFile);
    line(g8, 2, chkDeleteLog);
    // Page 9: comments and instructions.
    QGroupBox* p9 = page(9, QStringLiteral("Miscellaneous Options"));
    auto* g9 = static_cast<QGridLayout*>(p9->layout());
    cboCommIns = new QComboBox(p9);
    line(g9, 0,
         new QLabel(QStringLiteral("Select the option to print Detail item Comments and/or "
                                   "Instructions on the Quote report."),
                    p9));
    line(g9, 1, cboCommIns);
    line(g9, 2,
         new QLabel(QStringLiteral(
                        "Note: The field must be placed on the report to see this information."),
                    p9));

    auto* grid = new QGridLayout(this);
    grid->addWidget(info, 0, 0, 1, 2);
    grid->addWidget(tvwDefault, 1, 0);
    grid->addWidget(fraDefault, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(gkbOK);
    buttons->addWidget(gkbClose);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // Set before the window is first shown, since Qt hides a window when its flags are changed.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // The clicked signal is not sent by setChecked, so code that checks the box must call the
    // handler itself when it wants the label and list to follow.
    connect(chkDefault, &QCheckBox::clicked, this, &frmConfigure::chkDefault_Click);
    // A printer chosen by the mouse or by the arrow keys becomes the current one.
    connect(lstNames, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = lstNames->selectedItems();
        // chkDefault_Click clears the selection, which also leads here. Returning keeps the box
        // checked and avoids taking the first item of an empty list.
        if (chosen.isEmpty()) return;
        chkDefault->setChecked(false);
        m_printer = chosen.first()->text();
        lblPrinter->setText(m_printer);
    });
    for (int i = 0; i < 3; ++i)
        connect(optQuote[i], &QRadioButton::clicked, this, [this, i] { optQuote_Click(i); });
    // The custom path is taken over after a confirmed choice; a cancelled dialog keeps the
    // previous one.
    connect(gkbBrowse, &QPushButton::clicked, this, [this] {
        if (browseReport(txtCustom, QStringLiteral("Select the default Quote Report")))
            m_strCustom = txtCustom->text();
    });
    connect(gkbExpire, &QPushButton::clicked, this, [this] {
        browseReport(txtExpire, QStringLiteral("Select the default Quote Expiration Report"));
    });
    connect(gkbChecklist, &QPushButton::clicked, this, [this] {
        browseReport(txtChecklist, QStringLiteral("Select the default Order Checklist Report"));
    });
    connect(gkbConfirm, &QPushButton::clicked, this, [this] {
        browseReport(txtConfirm, QStringLiteral("Select the default Order Confirmation Report"));
    });
    connect(gkbPickSlip, &QPushButton::clicked, this, [this] {
        browseReport(txtPickSlip, QStringLiteral("Select the default Picking Slip Report"));
    });
    connect(gkbExport, &QPushButton::clicked, this, [this] { browseFolder(txtExport); });
    connect(gkbLogFile, &QPushButton::clicked, this, [this] { browseFolder(txtLogFile); });
    // An empty address passes, so the sender can be left out; other text must satisfy
    // IsValid_Email, and text that does not is highlighted.
    ui::LeaveGuard::addValidator(lmeEmail, this, [this] {
        if (lmeEmail->text().trimmed().isEmpty() ||
            modGeneral::IsValid_Email(lmeEmail->text().trimmed()))
            return true;
        lmeEmail->HighlightText();
        return false;
    });
    // A node chosen by the mouse or by the arrow keys shows its page and stays selected; only
    // expanding "Default Reports" selects "Quote".
    const auto nodeClick = [this](QTreeWidgetItem* item) {
        // The tree reports a null current item when it loses its current node, for instance when
        // it is cleared.
        if (!item) return;
        const int number = item->data(0, Qt::UserRole).toInt();
        if (item->childCount() > 0) item->setExpanded(true);
        // The node is not selected again: for "Default Reports", page 1 maps to "C1", so selecting
        // would move the user from the parent to "Quote" on every click.
        showPage(number, false);
    };
    connect(tvwDefault, &QTreeWidget::itemClicked, this, nodeClick);
    connect(tvwDefault, &QTreeWidget::currentItemChanged, this, nodeClick);
    // Expanding makes the first child current, which shows page 1 through nodeClick. The code
    // relies on an expanded node having a child; "P2" is the one that does.
    connect(tvwDefault, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        tvwDefault->setCurrentItem(item->child(0));
        showPage(1);
    });
    connect(gkbOK, &QPushButton::clicked, this, &frmConfigure::gkbOK_Click);
    connect(gkbClose, &QPushButton::clicked, this, &QDialog::reject);

    // Opening.
    modGeneral::Set_ButtonStyle(*this);
    // The tree comes before showPage, which searches it for the node to select. Get_Defaults comes
    // before the code that reads g_rsDefaults.
    Load_Treeview();
    showPage(m_enmFrame);
    modGeneral::Get_Defaults();
    Load_Printers();
    // The report list and the comment choices must be filled before LoadPrinterInfo, which looks
    // up the stored report in m_strDatapipe and checks the stored position against the number of
    // entries in cboCommIns.
    const bool listed = Load_QuoteReports();
    Load_CommInsTypes();
    // Without the quote report list, a save would empty the stored quote report.
    m_loaded = LoadPrinterInfo() && listed;
    // The order is checklist, confirmation, picking slip, matching pages 3, 4 and 5.
    // SavePrinterInfo uses the same positions to skip a page that is disabled.
    m_orderPages = {defaultNumber("mdUseDLRange") == 1, defaultNumber("mdConfirmation") == 1,
                    defaultNumber("mdPickingSlip") == 1};
    if (!m_orderPages[0]) disablePage(3, "C3", txtChecklist, gkbChecklist);
    if (!m_orderPages[1]) disablePage(4, "C4", txtConfirm, gkbConfirm);
    if (!m_orderPages[2]) disablePage(5, "C5", txtPickSlip, gkbPickSlip);
    gkbOK->setEnabled(m_loaded);
    // A fixed border: the window keeps the size its pages need, as they were loaded.
    setFixedSize(
        QSize(ui::twipsToPixels(9000), ui::twipsToPixels(g_bolWinXP ? 5445 : 5340, Qt::Vertical))
            .expandedTo(minimumSizeHint()));
}

// An open window is switched to the wanted page and keeps its unsaved input; a new one gets the
// page through its constructor. The reference is valid until the window closes.
frmConfigure& frmConfigure::instance(int frame) {
    if (!s_instance)
        s_instance = new frmConfigure(frame);
    else
        s_instance->showPage(frame);
    return *s_instance;
}

void frmConfigure::Load_Treeview() {
    tvwDefault->clear();
    QHash<QString, QTreeWidgetItem*> items;
    // Each item carries its page under UserRole and its key under UserRole + 1. The first is read
    // when a node is chosen, the second when a page looks for its node.
    for (const Node& n : kNodes) {
        auto* item = n.parent ? new QTreeWidgetItem(items.value(QLatin1String(n.parent)))
                              : new QTreeWidgetItem(tvwDefault);
        item->setText(0, QLatin1String(n.text));
        item->setData(0, Qt::UserRole, n.page);
        item->setData(0, Qt::UserRole + 1, QLatin1String(n.key));
        items.insert(QLatin1String(n.key), item);
    }
}

void frmConfigure::showPage(int number, bool selectNode) {
    // A page number outside 0 to 9 shows the printer page; 12 becomes 0, which also keeps the
    // index into the node table in range.
    if (number < 0 || number > 9) number = 0;
    m_enmFrame = number;
    fraDefault->showPage(number);
    if (!selectNode) return;
    // Pages 2-5 select no node of their own at opening; the node of a shown page is selected.
    static const char* const nodes[] = {"P1", "C1", "C2", "C3", "C4", "C5", "P3", "P4", "P5", "P6"};
    // The table is indexed by page number, so page 4 finds "C4" and page 6 finds "P3".
    const QString key = QLatin1String(nodes[number]);
    for (QTreeWidgetItemIterator it(tvwDefault); *it; ++it)
        if ((*it)->data(0, Qt::UserRole + 1).toString() == key) {
            // Without the blocker, opening page 4 would expand "Default Reports", whose signal
            // selects "Quote" and shows page 1 instead.
            const QSignalBlocker quiet(tvwDefault);
            if ((*it)->parent()) (*it)->parent()->setExpanded(true);
            tvwDefault->setCurrentItem(*it);
        }
}

// The node is drawn in the disabled colour but can still be chosen; its page then appears with its
// controls disabled.
void frmConfigure::disablePage(int number, const char* node, QLineEdit* box, QPushButton* button) {
    fraDefault->page(number)->setEnabled(false);
    box->setEnabled(false);
    ui::setBoxColour(*box, false);
    button->setEnabled(false);
    for (QTreeWidgetItemIterator it(tvwDefault); *it; ++it)
        if ((*it)->data(0, Qt::UserRole + 1).toString() == QLatin1String(node))
            (*it)->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
}

void frmConfigure::Load_Printers() {
    lstNames->clear();
    lstNames->addItems(reporting::printerNames());
}

bool frmConfigure::Load_QuoteReports() {
    // Only names and files are shown here: an entry's kind is not read, so a bad one does not
    // keep the list from the window.
    return modGeneral::reporter().run(QStringLiteral("frmConfigure.Load_QuoteReports"), false, [&] {
        const QString number = modGeneral::Read_INIValue(eRptQuote, QStringLiteral("Reports"),
                                                         QStringLiteral("Number"));
        // A blank or absent "Number" leaves the list empty and still counts as loaded, unlike a
        // failure, which keeps OK disabled.
        if (!number.trimmed().isEmpty()) {
            cboReport->clear();
            m_strDatapipe.clear();
            const int count = int(runtime::val(number));
            // Names and locations are added in step, so a position in cboReport is also the
            // position in m_strDatapipe: "Report #3" stands at index 2 in both. An entry with an
            // empty name is added too, which keeps the two aligned.
            for (int k = 1; k <= count; ++k) {
                const QString section = QStringLiteral("Report #%1").arg(k);
                cboReport->addItem(
                    modGeneral::Read_INIValue(eRptQuote, section, QStringLiteral("Name")));
                m_strDatapipe.append(
                    modGeneral::Read_INIValue(eRptQuote, section, QStringLiteral("Location")));
            }
        }
        // Qt selects the first entry added to an empty combo box; this takes it back so that no
        // report seems chosen before the settings are read.
        cboReport->setCurrentIndex(-1);
        return true;
    });
}

void frmConfigure::Load_CommInsTypes() {
    cboCommIns->clear();
    // The position is stored under "CommIns", from 0 to 2, with 0 as the default.
    cboCommIns->addItems({QStringLiteral("Comments and Instructions"),
                          QStringLiteral("Comments only"), QStringLiteral("Instructions only")});
}

bool frmConfigure::LoadPrinterInfo() {
    return modGeneral::reporter().run(QStringLiteral("frmConfigure.LoadPrinterInfo"), false, [&] {
        auto get = [](const char* key) { return Get_ReportSetting(QLatin1String(key)); };
        // Text that is no whole number, including empty text, stops the load with the key in the
        // message: "yes" under "Attach" gives "Type mismatch: Attach".
        auto whole = [](const QString& text, const char* key) {
            bool ok = false;
            const int v = text.trimmed().toInt(&ok);
            if (!ok)
                throw runtime::Error(runtime::errTypeMismatch,
                                     QStringLiteral("Type mismatch: ") + QLatin1String(key));
            return v;
        };
        const bool useDefault = settingTruth(get("Default"));
        // The system's default printer is used when the setting asks for it or no name is stored.
        // With "Default" False and " Laser " stored, m_printer becomes "Laser".
        m_printer = useDefault || get("Name").trimmed().isEmpty() ? reporting::defaultPrinterName()
                                                                  : get("Name").trimmed();
        chkDefault->setChecked(useDefault);
        // Runs before the label gets the stored name, because it writes the default text into the
        // label or clears it.
        chkDefault_Click();
        if (!get("Name").trimmed().isEmpty()) lblPrinter->setText(QLatin1Char(' ') + get("Name"));
        chkPreview->setChecked(whole(get("Preview"), "Preview") != 0);
        // The first true setting wins, in the order 0, 1, 2. With nothing stored, "Quote0"
        // defaults to True and the first option is taken; if all three are false, none is checked.
        if (settingTruth(get("Quote0"))) {
            optQuote[0]->setChecked(true);
            optQuote_Click(0);
        } else if (settingTruth(get("Quote1"))) {
            optQuote[1]->setChecked(true);
            optQuote_Click(1);
            // The stored location is searched as exact text. One that is not in the list gives -1
            // and leaves the box without a choice.
            const QString pipe = get("Datapipe");
            if (!pipe.trimmed().isEmpty())
                cboReport->setCurrentIndex(int(m_strDatapipe.indexOf(pipe)));
        } else if (settingTruth(get("Quote2"))) {
            optQuote[2]->setChecked(true);
            optQuote_Click(2);
            // The box is filled after optQuote_Click, as part of the option it has just enabled.
            m_strCustom = get("Custom").trimmed();
            txtCustom->setText(m_strCustom);
        }
        cboExport->setCurrentIndex(position(whole(get("Format"), "Format"), *cboExport));
        txtExport->setText(get("Export"));
        lmeSMTP->setText(get("SMTP"));
        txtPort->setText(get("SMTPport"));
        // A number out of range goes to the nearest choice rather than to none, so 5 becomes TLS
        // and -3 becomes None, and a save always has a valid position to store.
        cboSecurity->setCurrentIndex(std::clamp(whole(get("SMTPsecurity"), "SMTPsecurity"), 0, 2));
        txtCAFile->setText(get("SMTPcafile"));
        lmeUser->setText(get("SMTPuser"));
        lmePassword->setText(modGeneral::Decrypt(get("SMTPpwd")));
        lmeName->setText(get("Sender"));
        lmeEmail->setText(get("SendEmail"));
        chkEmail->setChecked(whole(get("Attach"), "Attach") != 0);
        chkCopyMe->setChecked(whole(get("CopyMe"), "CopyMe") != 0);
        chkReadReceipt->setChecked(whole(get("ReadReceipt"), "ReadReceipt") != 0);
        txtLogFile->setText(get("LogFolder"));
        chkDeleteLog->setChecked(whole(get("DeleteLog"), "DeleteLog") != 0);
        // The defaults row is read directly here because m_orderPages is filled after this method
        // has returned.
        if (defaultNumber("mdUseDLRange") == 1) txtChecklist->setText(get("Checklist").trimmed());
        if (defaultNumber("mdPickingSlip") == 1) txtPickSlip->setText(get("PickingSlip").trimmed());
        if (defaultNumber("mdConfirmation") == 1)
            txtConfirm->setText(get("Confirmation").trimmed());
        txtExpire->setText(get("Expiration").trimmed());
        chkExpire->setChecked(whole(get("PreExpire"), "PreExpire") != 0);
        cboCommIns->setCurrentIndex(position(whole(get("CommIns"), "CommIns"), *cboCommIns));
        return true;
    });
}

// Writes the settings in the forms LoadPrinterInfo expects. "Default" and the quote options are
// True or False words; the other check boxes are 1 or 0, since they are read back as whole numbers
// and a word there would stop the next load.
void frmConfigure::SavePrinterInfo() {
    auto put = [](const char* key, const QString& value) {
        Save_ReportSetting(QLatin1String(key), value);
    };
    const bool useDefault = chkDefault->isChecked();
    put("Default", word(useDefault));
    // With the default printer in use an empty name is stored, so a printer chosen earlier does
    // not come back.
    put("Name", useDefault ? QString() : m_printer);
    put("Driver", QString()); // the print system keeps no driver or port apart from the name
    put("Port", QString());
    put("Preview", state(chkPreview));
    // The joined key is a temporary string that lives until put returns, so passing its c_str() is
    // valid.
    for (int i = 0; i < 3; ++i)
        put(("Quote" + std::to_string(i)).c_str(), word(optQuote[i]->isChecked()));
    const int pipe = cboReport->currentIndex();
    // The location is stored rather than the position, so the choice survives a reordering of the
    // report list. Without the data pipe option or a selected entry, the setting is emptied.
    put("Datapipe", optQuote[1]->isChecked() && pipe >= 0 ? m_strDatapipe.value(pipe) : QString());
    put("Custom", optQuote[0]->isChecked() || optQuote[1]->isChecked() ? QString() : m_strCustom);
    // With no format selected this stores -1, which the next load again shows as no selection.
    put("Format", QString::number(cboExport->currentIndex()));
    put("Export", txtExport->text().trimmed());
    put("SMTP", lmeSMTP->text().trimmed());
    put("SMTPport", txtPort->text().trimmed());
    put("SMTPsecurity", QString::number(cboSecurity->currentIndex()));
    put("SMTPcafile", txtCAFile->text().trimmed());
    put("SMTPuser", lmeUser->text().trimmed());
    // Saved without trimming, so spaces at either end remain part of the password; Decrypt
    // reverses this on load.
    put("SMTPpwd", modGeneral::Encrypt(lmePassword->text()));
    put("Sender", lmeName->text().trimmed());
    put("SendEmail", lmeEmail->text().trimmed());
    put("Attach", state(chkEmail));
    put("CopyMe", state(chkCopyMe));
    put("ReadReceipt", state(chkReadReceipt));
    put("LogFolder", txtLogFile->text().trimmed());
    put("DeleteLog", state(chkDeleteLog));
    // The boxes of disabled pages were never filled, so saving them would empty the paths already
    // stored.
    if (m_orderPages[0]) put("Checklist", txtChecklist->text().trimmed());
    if (m_orderPages[2]) put("PickingSlip", txtPickSlip->text().trimmed());
    if (m_orderPages[1]) put("Confirmation", txtConfirm->text().trimmed());
    put("Expiration", txtExpire->text().trimmed());
    put("PreExpire", state(chkExpire));
    put("CommIns", QString::number(cboCommIns->currentIndex()));
}

void frmConfigure::gkbOK_Click() {
    if (!m_loaded) return; // what failed to load would be saved empty
    SavePrinterInfo();
    accept();
}

void frmConfigure::chkDefault_Click() {
    if (chkDefault->isChecked()) {
        lblPrinter->setText(kDefaultPrinter);
        // Clearing the selection leaves m_printer as it was; SavePrinterInfo ignores it while the
        // box is checked.
        lstNames->clearSelection();
        lstNames->setCurrentRow(-1);
    } else {
        lblPrinter->clear();
    }
}

// Enables the input that belongs to the chosen option and empties the others: 1 uses the report
// list, 2 the custom path with its Browse button, and 0 neither.
void frmConfigure::optQuote_Click(int index) {
    cboReport->setEnabled(index == 1);
    ui::setBoxColour(*cboReport, index == 1);
    if (index != 1) cboReport->setCurrentIndex(-1);
    txtCustom->setEnabled(index == 2);
    ui::setBoxColour(*txtCustom, index == 2);
    if (index != 2) txtCustom->clear();
    gkbBrowse->setEnabled(index == 2);
}

// Returns false and leaves the box alone when the dialog is cancelled, so the quote page knows
// whether to take over a new path.
bool frmConfigure::browseReport(QLineEdit* target, const QString& title) {
    const QString chosen = ui::showOpen(
        this, title, QStringLiteral("Crystal Report Files (*.rpt)|*.rpt|All Files(*.*)|*.*"),
        modDBSetup::Report_Folder());
    if (chosen.trimmed().isEmpty()) return false;
    target->setText(chosen.trimmed());
    return true;
}

// Serves both the export and the log folder; the choice changes the box alone and is stored when
// OK saves the page.
void frmConfigure::browseFolder(QLineEdit* target) {
    // The dialog opens at the folder the box names; a cancelled one keeps it.
    const QString chosen = ui::browseForFolder(
        this, QStringLiteral("Select a folder for the exported reports."), target->text());
    if (!chosen.isEmpty()) target->setText(chosen);
}

} // namespace bvreport
