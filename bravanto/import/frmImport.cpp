// The import window: its tabs and boxes, settings, enabling rules, folder dialogs, the
// customer finder and the run driver.
#include "frmImport.h"

#include "bravanto/pricing/clsBV.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "editbox/TeskEditbox.h"
#include "roravado/BV_APF.h"

#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"
#include "platform/settings/Paths.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The saved folders and the customer number lie under this section; under another name they would
// not be found again.
const QString kSection = QStringLiteral("Import");

// The eight settings, in the order they are written.
struct Setting {
    const char* key;
    // A pointer to member, so that one static table serves any frmImport object. It is null for
    // the customer number, whose box is a TeskEditbox and is handled apart wherever the table is
    // walked.
    QLineEdit* frmImport::*box;
    // A required row must have a box: the checks for blank folders follow the pointer without
    // testing it.
    bool required;
};

QLabel* stepPicture(QWidget* parent) {
    auto* picture = new QLabel(parent);
    // The fixed size keeps the caption beside it in place whether or not a picture is shown.
    picture->setFixedSize(20, 20);
    picture->setProperty("step", QStringLiteral("blank"));
    return picture;
}

// Adding the picture to this layout makes the row its parent, although it was created as a child
// of the tab.
QWidget* stepRow(QWidget* parent, QLabel* picture, const QString& caption) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    layout->addWidget(new QLabel(caption, row), 1);
    return row;
}

QLabel* counter(QWidget* parent, const char* colour) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(colour));
    label->setToolTip(QStringLiteral("Displays the number of errors."));
    return label;
}

// The two counters and the note under them, from row on.
void addCounters(QGridLayout* grid, int row, QLabel*& errors, QLabel*& failures) {
    // The grid must already be set on a widget, since that widget becomes the labels' parent. The
    // two counters go back through the reference parameters, so each tab keeps its own pair.
    QWidget* parent = grid->parentWidget();
    errors = counter(parent, "red");
    failures = counter(parent, "blue");
    grid->addWidget(new QLabel(QStringLiteral("Import Errors"), parent), row, 0);
    grid->addWidget(errors, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("File Failures"), parent), row, 2);
    grid->addWidget(failures, row, 3);
    grid->addWidget(
        new QLabel(QStringLiteral("View the log file if errors or failures have occurred."),
                   parent),
        row + 1, 0, 1, 4);
}

} // namespace

// Builds the widgets and nothing more. Saved folders, company defaults and the state of the
// commands come with Form_Load, which has to be called before the window is shown.
frmImport::frmImport(const configure::Context& context, configure::BasePricer& pricer,
                     QWidget* parent)
    : ui::ClosingDialog(parent), m_context(context), m_pricer(pricer) {
    setObjectName(QStringLiteral("frmImport"));
    common::setWindowReporter(*this, configure::reporter(m_context));
    setWindowTitle(QStringLiteral("Halvorne / Quenta Import"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    buildWindow();
}

frmImport::~frmImport() {
    // importRun closes its own log at its end; this covers a log that is still open when the
    // window goes.
    if (m_bolLogOpen) End_ImportLog();
}

namespace {

// Form_Load reads by these keys and saveSettings writes by them, so a changed key loses the stored
// value. The row without a box stands for lmeHalvorneCustNum. XmlOutput and the customer number
// are not required, so leaving them blank does not bring up the message about missing paths.
const Setting kSettings[] = {
    {"DataFile", &frmImport::txtDataFile, true},
    {"XmlOutput", &frmImport::txtXMLOutput, false},
    {"ErrorLog", &frmImport::txtErrorLog, true},
    {"ArchiveFile", &frmImport::txtArchiveFile, true},
    {"HalvorneCustNum", nullptr, false},
    {"QuentaDataFile", &frmImport::txtQuentaDataFile, true},
    {"QuentaErrorLog", &frmImport::txtQuentaErrorLog, true},
    {"QuentaArchiveFile", &frmImport::txtQuentaArchiveFile, true},
};

} // namespace

void frmImport::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    // A null entry becomes a separator and still takes an index, so the commands sit at 0, 2, 3
    // and 5. mnuFileSub_Click and the code that enables commands use these numbers, and inserting
    // an entry shifts them.
    const char* entries[] = {"Import",          nullptr, "View Error Log",
                             "Print Error Log", nullptr, "Exit"};
    for (int i = 0; i < 6; ++i) {
        QAction* a = entries[i] ? file->addAction(QLatin1String(entries[i])) : file->addSeparator();
        if (entries[i]) connect(a, &QAction::triggered, this, [this, i] { mnuFileSub_Click(i); });
        mnuFileSub.append(a);
    }
    mnuFileSub[0]->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    layout->setMenuBar(bar);

    auto* toolbar = new QToolBar(this);
    // The key is what tlbMain_ButtonClick compares, so the caption and its padding can change
    // freely. The order counts too: tlbMain[0] is switched with the import command, 1 and 2 with
    // the log commands.
    const struct {
        const char* caption;
        const char* key;
        const char* tip;
    } buttons[] = {{"Import        ", "Import", "Import Orders into Bravanto."},
                   {"View Log    ", "Log", "View the current error log."},
                   {"Print Log    ", "Print", "Prinmt the current log file."}};
    for (const auto& b : buttons) {
        QAction* a = toolbar->addAction(QLatin1String(b.caption));
        a->setToolTip(QLatin1String(b.tip));
        a->setData(QLatin1String(b.key));
        const QString key = QLatin1String(b.key);
        connect(a, &QAction::triggered, this, [this, key] { tlbMain_ButtonClick(key); });
        tlbMain.append(a);
    }
    layout->addWidget(toolbar);

    // The order of the tabs is fixed by number elsewhere: 0 is Halvorne, 1 the folders and 2
    // Quenta in sstImport_Click, importRun, quenta and Form_Load. buildHalvorneTab must also run
    // before buildQuentaTab, which borrows the font of its progress label.
    sstImport = new QTabWidget(this);
    sstImport->addTab(buildHalvorneTab(), QStringLiteral("Halvorne Import"));
    sstImport->addTab(buildFoldersTab(), QStringLiteral("Folders"));
    sstImport->addTab(buildQuentaTab(), QStringLiteral("Quenta Import"));
    layout->addWidget(sstImport);
    // The signal gives just the new index, so the lambda remembers the one before: on a change
    // from tab 1 to tab 2 it passes 1 on and keeps 2. Connected after the tabs are added, because
    // adding the first tab already emits currentChanged and the handler must not run on a
    // half-built window.
    connect(sstImport, &QTabWidget::currentChanged, this, [this, previous = 0](int now) mutable {
        sstImport_Click(std::exchange(previous, now));
    });
}

QWidget* frmImport::buildHalvorneTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    lblProgress = new QLabel(QStringLiteral("Standing by..."), tab);
    QFont big = lblProgress->font();
    big.setPointSize(big.pointSize() + 3);
    lblProgress->setFont(big);
    grid->addWidget(lblProgress, 0, 0, 1, 2);
    imgFetch = stepPicture(tab);
    imgImport = stepPicture(tab);
    imgMove = stepPicture(tab);
    grid->addWidget(stepRow(tab, imgFetch, QStringLiteral("Fetching data from Files")), 1, 0);
    grid->addWidget(stepRow(tab, imgImport, QStringLiteral("Importing Quote Information")), 2, 0);
    grid->addWidget(stepRow(tab, imgMove, QStringLiteral("Archive Data Files")), 3, 0);
    lstProgress = new QListWidget(tab);
    // Lets the list measure one item and use its size for the rest, which keeps a long progress
    // list quick.
    lstProgress->setUniformItemSizes(true);
    grid->addWidget(lstProgress, 4, 0, 1, 2);

    auto* customer = new QWidget(tab);
    auto* cl = new QHBoxLayout(customer);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(new QLabel(QStringLiteral("Halvorne Customer Number"), customer));
    lmeHalvorneCustNum = new TeskEditbox(customer);
    lmeHalvorneCustNum->setEditType(TeskEditbox::Uppercase);
    cl->addWidget(lmeHalvorneCustNum);
    gkbHalvorneCustNum = new QPushButton(QStringLiteral("..."), customer);
    cl->addWidget(gkbHalvorneCustNum);
    grid->addWidget(customer, 1, 1);
    connect(gkbHalvorneCustNum, &QPushButton::clicked, this,
            [this] { gkbHalvorneCustNum_Click(); });
    // Import follows this box while it is edited: a blank number switches it off. During a run
    // setImportEnabled keeps it off, whatever is typed.
    connect(lmeHalvorneCustNum, &TeskEditbox::Change, this,
            [this] { setImportEnabled(!lmeHalvorneCustNum->text().trimmed().isEmpty()); });

    auto* fraQuote = new QGroupBox(QStringLiteral("Order Processing"), tab);
    auto* ql = new QGridLayout(fraQuote);
    lblHalvorneDetails = new QLabel(QStringLiteral("0"), fraQuote);
    QFont bold = lblHalvorneDetails->font();
    bold.setBold(true);
    lblHalvorneDetails->setFont(bold);
    lblHalvorneDetails->setToolTip(QStringLiteral("Displays the number of records."));
    pgbImport = new QProgressBar(fraQuote);
    pgbImport->setValue(0);
    ql->addWidget(lblHalvorneDetails, 0, 0);
    ql->addWidget(pgbImport, 0, 1, 1, 3);
    ql->addWidget(new QLabel(QStringLiteral("Count of Import  Errors and File Failures")), 1, 0, 1,
                  4);
    addCounters(ql, 2, lblError, lblFailure);
    grid->addWidget(fraQuote, 2, 1, 2, 1);

    auto* fraPicked = new QGroupBox(QStringLiteral(" Order Picked "), tab);
    auto* pl = new QHBoxLayout(fraPicked);
    pl->addWidget(new QLabel(QStringLiteral("Reference Number"), fraPicked));
    lmePickRefNum = new TeskEditbox(fraPicked);
    lmePickRefNum->setEditType(TeskEditbox::Uppercase);
    pl->addWidget(lmePickRefNum);
    gkbPickRefNum = new QPushButton(QStringLiteral("..."), fraPicked);
    pl->addWidget(gkbPickRefNum);
    gkbPick = new QPushButton(QStringLiteral("Create xml"), fraPicked);
    gkbPick->setEnabled(false);
    pl->addWidget(gkbPick);
    grid->addWidget(fraPicked, 5, 0, 1, 2);
    // The delivery row below calls the same finder with false as its second argument.
    connect(gkbPickRefNum, &QPushButton::clicked, this, [this] { Find_MSQuotes(2, true); });
    connect(gkbPick, &QPushButton::clicked, this, [this] { Create_PickedXMLFile(); });
    connect(lmePickRefNum, &TeskEditbox::Change, this,
            [this] { gkbPick->setEnabled(!lmePickRefNum->text().trimmed().isEmpty()); });

    auto* fraDelivery = new QGroupBox(QStringLiteral(" Order Delivery "), tab);
    auto* dl = new QHBoxLayout(fraDelivery);
    dl->addWidget(new QLabel(QStringLiteral("Reference Number"), fraDelivery));
    lmeReference = new TeskEditbox(fraDelivery);
    // The row is full: without a floor the layout leaves the reference a sliver.
    lmeReference->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    dl->addWidget(lmeReference);
    gkbReference = new QPushButton(QStringLiteral("..."), fraDelivery);
    // Measured from four dots, one more than the caption, plus 16 pixels, so the button stays
    // narrow in any font and leaves the room in this full row to the reference.
    gkbReference->setMaximumWidth(gkbReference->fontMetrics().horizontalAdvance("....") + 16);
    dl->addWidget(gkbReference);
    dl->addWidget(new QLabel(QStringLiteral("Status "), fraDelivery));
    cboStatus = new QComboBox(fraDelivery);
    cboStatus->addItems({"DLVD - Delivered", "DLEX - Delivered With Exception",
                         "UDLV - Undelivered", "REFD - Refused", "CNCL - Cancelled"});
    dl->addWidget(cboStatus);
    dl->addWidget(new QLabel(QStringLiteral("Date"), fraDelivery));
    // The date and the time below are taken once, when the window is built, and do not follow the
    // clock while it stays open.
    dtDate = new QDateEdit(QDate::currentDate(), fraDelivery);
    dtDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dl->addWidget(dtDate);
    dl->addWidget(new QLabel(QStringLiteral("Time"), fraDelivery));
    dtTime = new QTimeEdit(QTime::currentTime(), fraDelivery);
    dtTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    dl->addWidget(dtTime);
    gkbDelivery = new QPushButton(QStringLiteral("Create xml"), fraDelivery);
    dl->addWidget(gkbDelivery);
    grid->addWidget(fraDelivery, 6, 0, 1, 2);
    connect(gkbReference, &QPushButton::clicked, this, [this] { Find_MSQuotes(2, false); });
    connect(gkbDelivery, &QPushButton::clicked, this, [this] { Create_DeliveryXMLFile(); });
    connect(lmeReference, &TeskEditbox::Change, this,
            [this] { gkbDelivery->setEnabled(!lmeReference->text().trimmed().isEmpty()); });
    return tab;
}

QWidget* frmImport::buildFoldersTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    // Adds one line of caption, box and Browse button, and hands the new widgets back through the
    // references into the members named by the caller.
    const auto addRow = [this](QGroupBox* frame, QGridLayout* grid, const QString& caption,
                               QLineEdit*& box, QPushButton*& button) {
        // rowCount() is 1 for a grid that is still empty, so the first line lands in row 1 and the
        // following ones in 2, 3 and so on. Row 0 stays empty and takes no height.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(caption, frame), row, 0);
        box = new QLineEdit(frame);
        grid->addWidget(box, row, 1);
        button = new QPushButton(QStringLiteral("Browse..."), frame);
        grid->addWidget(button, row, 2);
        // The click comes long after addRow has returned, so the lambda captures a copy of the
        // pointer to the box.
        QLineEdit* target = box;
        connect(button, &QPushButton::clicked, this, [this, target] { browse(target); });
    };
    auto* fraHalvorne = new QGroupBox(QStringLiteral("Halvorne Information"), tab);
    auto* hg = new QGridLayout(fraHalvorne);
    addRow(fraHalvorne, hg, QStringLiteral("Folder for the data files."), txtDataFile, gkbDataFile);
    addRow(fraHalvorne, hg, QStringLiteral("Folder for the xml output files."), txtXMLOutput,
           gkbXMLOutput);
    addRow(fraHalvorne, hg, QStringLiteral("Folder for the Error log files."), txtErrorLog,
           gkbErrorLog);
    addRow(fraHalvorne, hg, QStringLiteral("Folder to Archive the data files."), txtArchiveFile,
           gkbArchiveFile);
    auto* fraQuenta = new QGroupBox(QStringLiteral("Quenta Information"), tab);
    auto* qg = new QGridLayout(fraQuenta);
    addRow(fraQuenta, qg, QStringLiteral("Folder for the data files."), txtQuentaDataFile,
           gkbQuentaDataFile);
    addRow(fraQuenta, qg, QStringLiteral("Folder for the Error log files."), txtQuentaErrorLog,
           gkbQuentaErrorLog);
    addRow(fraQuenta, qg, QStringLiteral("Folder to Archive the data files."), txtQuentaArchiveFile,
           gkbQuentaArchiveFile);
    layout->addWidget(fraHalvorne);
    layout->addWidget(fraQuenta);
    layout->addStretch();
    // Leaving the box, changed or not, tells whether its folder exists (an empty box names no
    // folder, not the working one).
    ui::LeaveGuard::addValidator(txtXMLOutput, this, [this] {
        gkbDelivery->setEnabled(QDir(txtXMLOutput->text().trimmed()).exists() &&
                                !txtXMLOutput->text().trimmed().isEmpty());
        // True in either case: a missing folder switches the button off but does not count as a
        // wrong entry.
        return true;
    });
    return tab;
}

QWidget* frmImport::buildQuentaTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    lblQuentaProgress = new QLabel(QStringLiteral("Standing by..."), tab);
    // Needs lblProgress, so the Halvorne tab has to exist by now.
    lblQuentaProgress->setFont(lblProgress->font());
    grid->addWidget(lblQuentaProgress, 0, 0, 1, 2);
    imgQuentaFetch = stepPicture(tab);
    imgQuentaImport = stepPicture(tab);
    imgQuentaMove = stepPicture(tab);
    grid->addWidget(stepRow(tab, imgQuentaFetch, QStringLiteral("Fetching data from Files")), 1, 0);
    grid->addWidget(stepRow(tab, imgQuentaImport, QStringLiteral("Importing Quote Information")), 2,
                    0);
    grid->addWidget(stepRow(tab, imgQuentaMove, QStringLiteral("Archive Data Files")), 3, 0);
    lstQuenta = new QListWidget(tab);
    lstQuenta->setUniformItemSizes(true);
    grid->addWidget(lstQuenta, 4, 0, 1, 2);
    auto* fraQuentaQuote = new QGroupBox(QStringLiteral("Order Processing"), tab);
    auto* ql = new QHBoxLayout(fraQuentaQuote);
    lblQuentaQuote = new QLabel(QStringLiteral("0"), fraQuentaQuote);
    lblQuentaQuote->setToolTip(QStringLiteral("Displays the number of records."));
    pgbQuentaImport = new QProgressBar(fraQuentaQuote);
    pgbQuentaImport->setValue(0);
    ql->addWidget(lblQuentaQuote);
    ql->addWidget(pgbQuentaImport, 1);
    grid->addWidget(fraQuentaQuote, 1, 1);
    auto* fraErrors =
        new QGroupBox(QStringLiteral("Count of Import  Errors and File Failures"), tab);
    auto* el = new QGridLayout(fraErrors);
    addCounters(el, 0, lblQuentaError, lblQuentaFailure);
    grid->addWidget(fraErrors, 2, 1, 2, 1);
    return tab;
}

// Fills the boxes from the saved settings, reads the company defaults and decides where the user
// starts: on the Folders tab when a required folder is blank, else on the Halvorne tab with Import
// following the customer number.
void frmImport::Form_Load() {
    const common::Reporter reporter = configure::reporter(m_context);
    reporter.run("frmImport.Form_Load", [&] {
        setImportEnabled(false);
        setLogCommandsEnabled(false);
        gkbPick->setEnabled(false);
        // Without a connection the defaults stay unread. The window still opens, and expiryDate is
        // where the lack is reported.
        if (m_context.connection) Get_BVDefaultInfo();
        for (const Setting& s : kSettings) {
            const QString value =
                settings::getSetting(modGeneral::kAppName, kSection, QLatin1String(s.key));
            if (s.box)
                (this->*s.box)->setText(value);
            else
                lmeHalvorneCustNum->setText(value);
        }
        gkbDelivery->setEnabled(!txtXMLOutput->text().trimmed().isEmpty());
        bool complete = true;
        for (const Setting& s : kSettings)
            if (s.required && (this->*s.box)->text().trimmed().isEmpty()) complete = false;
        if (!complete) {
            // The Folders tab holds the boxes to be filled. takeFolders is skipped by the return
            // below; once the user leaves this tab with the required boxes filled, sstImport_Click
            // calls it.
            sstImport->setCurrentIndex(1);
            setImportEnabled(false);
            ui::MsgBox("One or more of the required paths for the Import\r\nhas not been "
                       "configured or has been corrupted.\r\n\nPlease congifure all of the "
                       "paths correctly.",
                       ui::vbOKOnly | ui::vbCritical, "Required Import Paths Missing");
            return;
        }
        takeFolders();
        if (sstImport->currentIndex() != 0) return;
        setImportEnabled(!lmeHalvorneCustNum->text().trimmed().isEmpty());
    });
}

// The members are copies, taken at load and on leaving the Folders tab, so typing in a box does
// not change them at once. The XML output folder has no copy here; its box is read directly.
void frmImport::takeFolders() {
    m_strDataFile = txtDataFile->text().trimmed();
    m_strErrorLog = txtErrorLog->text().trimmed();
    m_strArchiveFile = txtArchiveFile->text().trimmed();
    m_strQuentaDataFile = txtQuentaDataFile->text().trimmed();
    m_strQuentaErrorLog = txtQuentaErrorLog->text().trimmed();
    m_strQuentaArchiveFile = txtQuentaArchiveFile->text().trimmed();
}

void frmImport::Get_BVDefaultInfo() {
    const common::Reporter reporter = configure::reporter(m_context);
    reporter.run("frmImport.Get_BVDefaultInfo", [&] {
        // An unknown engine throws before the query, which leaves m_rsDefaults closed. expiryDate
        // then refuses to give a date instead of counting from a guessed number of days.
        if (m_context.engine != adodb::eDBSQLServer && m_context.engine != adodb::eDBPervasive)
            throw std::runtime_error(
                QStringLiteral("The company's database engine %1 is not known, so its defaults "
                               "are not read.")
                    .arg(m_context.engine)
                    .toStdString());
        m_rsDefaults = quotedb::open(
            m_context.database(),
            quotedb::text(QStringLiteral("SELECT * FROM Defaults WHERE DefaultID = 1")));
        // The row is read much later, by daysToExpire and expiryDate, so it is detached from the
        // connection here.
        m_rsDefaults.disconnect();
    });
}

// Leaving the Folders tab is the moment its boxes take effect: with the required ones filled,
// takeFolders copies them; with one blank, the earlier copies stay. After that the commands are
// set for the tab now shown.
void frmImport::sstImport_Click(int previousTab) {
    if (previousTab == 1) {
        bool complete = true;
        for (const Setting& s : kSettings)
            if (s.required && (this->*s.box)->text().trimmed().isEmpty()) complete = false;
        if (complete) {
            setImportEnabled(true);
            takeFolders();
        }
    }
    const int tab = sstImport->currentIndex();
    if (tab == 1) {
        setImportEnabled(false);
        return;
    }
    setImportEnabled(true);
    if (tab == 2) return;
    // The customer number matters to Halvorne alone; the Quenta tab has returned above with Import
    // on. Coming from the folders with a blank number, Import is thus switched on first and off
    // again here.
    setImportEnabled(!lmeHalvorneCustNum->text().trimmed().isEmpty());
    lstProgress->setFocus();
}

// The one place that switches the import commands, so menu and toolbar agree. A run in progress
// overrides the caller: m_bolRunning must be cleared before a call can turn them on again.
void frmImport::setImportEnabled(bool enabled) {
    if (m_bolRunning) enabled = false;
    mnuFileSub[0]->setEnabled(enabled);
    tlbMain[0]->setEnabled(enabled);
}

// Menu entries 2 and 3 and toolbar buttons 1 and 2 are the same pair of commands, view and print.
void frmImport::setLogCommandsEnabled(bool enabled) {
    for (QAction* a : {mnuFileSub[2], mnuFileSub[3], tlbMain[1], tlbMain[2]})
        a->setEnabled(enabled);
}

// Where a Browse opens: the folder in its box, else beside the import's other folders (the
// partners' folders lie side by side), else at the partners' folder of the data folder, else at
// the home folder. The dialog itself never opens where the databases are (CommonDialogs.h).
QString frmImport::browseStart(const QLineEdit* box) const {
    if (!box->text().trimmed().isEmpty()) return box->text().trimmed();
    // The box asked about is in this list too, but it is blank by now and so is passed over.
    for (const QLineEdit* other : {txtDataFile, txtXMLOutput, txtErrorLog, txtArchiveFile,
                                   txtQuentaDataFile, txtQuentaErrorLog, txtQuentaArchiveFile}) {
        const QString folder = other->text().trimmed();
        // absolutePath() gives the folder above: "/data/partner/errors" leads to "/data/partner".
        // cleanPath has to remove a trailing slash first, since with "/data/partner/errors/" the
        // result would be the errors folder itself.
        if (!folder.isEmpty()) return QFileInfo(QDir::cleanPath(folder)).absolutePath();
    }
    const QString partners = QDir(settings::dataDir()).filePath(QStringLiteral("partner"));
    return QFileInfo(partners).isDir() ? partners : QDir::homePath();
}

void frmImport::browse(QLineEdit* box) {
    // A cancelled dialog keeps the folder.
    const QString folder = ui::browseForFolder(
        this, QStringLiteral("Select a folder for the exported reports."), browseStart(box));
    if (!folder.isEmpty()) box->setText(QDir::toNativeSeparators(folder));
    // Filling the box from code is not leaving it, so the check attached to the box does not see
    // the new folder and the button is set here.
    if (box == txtXMLOutput) gkbDelivery->setEnabled(!txtXMLOutput->text().trimmed().isEmpty());
}

void frmImport::gkbHalvorneCustNum_Click() {
    const common::Reporter reporter = configure::reporter(m_context);
    ui::HourglassGuard hourglass;
    reporter.run("frmImport.gkbHalvorneCustNum_Click", [&] {
        // Opened at the numbers that begin with the one typed.
        configure::ErpFinderRequest request{configure::ErpFinderKind::Customer, {}, {}};
        request.seed = lmeHalvorneCustNum->text().trimmed();
        request.byNumber = true;
        const configure::ErpFinderPick pick = configure::findErp(m_context, request);
        // No code means nothing was picked; the number in the box and the saved one both stay.
        if (pick.code.trimmed().isEmpty()) return;
        lmeHalvorneCustNum->setText(pick.code.trimmed());
        // Saved at once, while a number typed by hand is saved when the window closes.
        settings::saveSetting(modGeneral::kAppName, kSection, QStringLiteral("HalvorneCustNum"),
                              lmeHalvorneCustNum->text().trimmed());
    });
}

// Passes the button on under the index of its menu entry, so that both ways to a command run the
// same code. An unknown key does nothing.
void frmImport::tlbMain_ButtonClick(const QString& key) {
    const QString k = key.trimmed();
    if (k == QLatin1String("Import")) mnuFileSub_Click(0);
    if (k == QLatin1String("Log")) mnuFileSub_Click(2);
    if (k == QLatin1String("Print")) mnuFileSub_Click(3);
}

void frmImport::mnuFileSub_Click(int Index) {
    switch (Index) {
    case 0:
        importRun();
        return;
    case 2:
        View_ImportLog();
        return;
    case 3:
        LogPrint();
        return;
    case 5:
        close();
        return;
    // Indexes 1 and 4 are the separators, which have no click connected.
    default:
        return;
    }
}

// Writes blank values as well, so a box the user has cleared is blank at the next start instead of
// showing its old folder.
void frmImport::saveSettings() {
    for (const Setting& s : kSettings) {
        const QString value = s.box ? (this->*s.box)->text() : lmeHalvorneCustNum->text();
        settings::saveSetting(modGeneral::kAppName, kSection, QLatin1String(s.key),
                              value.trimmed());
    }
}

bool frmImport::queryUnload(int) {
    // Refuses to close during a run, because importRun goes on using this window's widgets until
    // it returns. The settings are saved just when the window really may close.
    if (m_bolRunning) return false;
    saveSettings();
    return true;
}

bool frmImport::quenta() const {
    // During a run the answer is the partner being imported, whatever tab is shown. Otherwise any
    // tab but the first counts as Quenta, the Folders tab among them, so importRun tests the index
    // itself before it starts.
    return m_bolRunning ? m_bolQuentaRun : sstImport->currentIndex() != 0;
}

// Takes one partner's files through reading, preparing and archiving, and reports on that
// partner's tab. The order is fixed: the window is locked against a second run, the display is
// reset, the ERP reads and the file steps follow, and the commands come back at the end. On the
// Folders tab it returns without doing anything.
void frmImport::importRun() {
    // Tests the command's state as well, so a call that does not come from a click on it cannot
    // start an import that is switched off.
    if (m_bolRunning || !mnuFileSub[0]->isEnabled()) return;
    const bool quentaRun = sstImport->currentIndex() == 2;
    if (!quentaRun && sstImport->currentIndex() != 0) return;
    ui::HourglassGuard hourglass;
    // Set together with m_bolRunning: from then on quenta(), and with it partner() and the failure
    // count, answer from this flag and not from the tab.
    m_bolQuentaRun = quentaRun;
    m_bolRunning = true;
    setImportEnabled(false);
    // Keeps the shown tab and the running partner the same. Exit is switched off with it, as
    // queryUnload would refuse to close anyway.
    sstImport->tabBar()->setEnabled(false);
    mnuFileSub[5]->setEnabled(false);

    LogStart();
    QLabel* records = quentaRun ? lblQuentaQuote : lblHalvorneDetails;
    records->setText(QStringLiteral("0"));
    (quentaRun ? pgbQuentaImport : pgbImport)->setValue(0);
    (quentaRun ? lblQuentaError : lblError)->setText(QStringLiteral("0"));
    (quentaRun ? lblQuentaFailure : lblFailure)->setText(QStringLiteral("0"));
    // The counters start again with their labels, so the figures shown belong to this run alone.
    m_lngImportErrors = 0;
    m_intFileFailures = 0;
    (quentaRun ? lstQuenta : lstProgress)->clear();
    for (QLabel* picture : quentaRun
                               ? QList<QLabel*>{imgQuentaFetch, imgQuentaImport, imgQuentaMove}
                               : QList<QLabel*>{imgFetch, imgImport, imgMove}) {
        picture->clear();
        picture->setProperty("step", QStringLiteral("blank"));
    }
    // The window can run several imports in a row; orders and files of an earlier one must not be
    // carried into this one.
    if (!quentaRun) {
        m_udtHalvorneFiles.clear();
        m_udtHalvorneOrders.clear();
    }
    // Paints the emptied display before the long work begins. User input is held back, so no click
    // can act in the middle of the run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QString batch =
        quentaRun ? QStringLiteral("Quenta Orders") : QStringLiteral("Halvorne Orders");
    const QString title = quentaRun ? QStringLiteral("Bravanto Quenta Import")
                                    : QStringLiteral("Bravanto Halvorne Import");
    Show_Progress(QString(46, '-'));
    Show_Progress(QStringLiteral(" "));
    Show_Progress("Started processing the " + batch + ".");
    (quentaRun ? lblQuentaProgress : lblProgress)->setText("Processing the " + batch + ".");

    // The ERP records are remembered for this run only and dropped after the preparing, so a
    // customer or item changed in the ERP is read afresh by the next run.
    m_erp.emplace(m_context.erpSession());
    if (quentaRun) {
        Read_XMLOrderInformation();
        Prepare_QuentaOrder();
    } else {
        Read_HalvorneXMLOrder();
        Prepare_HalvorneOrder();
    }
    m_erp.reset();
    // With this flag set the archiving is skipped and its step marked instead. It is cleared here,
    // or the next run in this window would skip its archiving too.
    if (m_bolNoOrders) {
        m_bolNoOrders = false;
        Set_StepPicture(true, 2);
        Show_Progress(QStringLiteral(" "));
        Show_Progress(QStringLiteral("Unable to achive import files."));
    } else {
        Archive_ImportFiles();
    }
    // Comes after the archiving: as long as the run's folder is locked, no other run can take over
    // the files in it.
    releaseRunFolder();
    Show_Progress(QStringLiteral(" "));
    Show_Progress("Processing for " + title + " completed.");
    Show_Progress(QStringLiteral(" "));
    Show_Progress(QString(46, '-'));
    scrollProgressDown(quentaRun ? lstQuenta : lstProgress);
    End_ImportLog();

    // Must come before setImportEnabled below, which would otherwise keep the commands off. After
    // a Quenta run Import comes back on in any case, after a Halvorne run just with a customer
    // number.
    m_bolRunning = false;
    sstImport->tabBar()->setEnabled(true);
    mnuFileSub[5]->setEnabled(true);
    setImportEnabled(quentaRun || !lmeHalvorneCustNum->text().trimmed().isEmpty());
    (quentaRun ? lblQuentaProgress : lblProgress)
        ->setText(QStringLiteral("Import Processing Completed."));
}

void frmImport::step(const char* name) {
    // The callback is optional; calling an empty std::function would throw.
    if (afterStep) afterStep(QLatin1String(name));
}

QString frmImport::partner() const {
    return quenta() ? QStringLiteral("Quenta") : QStringLiteral("Halvorne");
}

int frmImport::daysToExpire() const {
    // Gives 0 when the defaults were not read. That cannot be told from a company set to 0 days,
    // so expiryDate tests for the missing row itself.
    return int(runtime::toNumber(m_rsDefaults.isOpen() && !m_rsDefaults.eof()
                                     ? m_rsDefaults.value("qdDaysExpire")
                                     : QVariant(0)));
}

QDateTime frmImport::expiryDate() const {
    // Without the company's days to expiry a quote would expire the day it is imported.
    if (!m_rsDefaults.isOpen() || m_rsDefaults.eof())
        throw std::runtime_error("The company defaults could not be read when the window opened, "
                                 "so the quote's expiry date is not known.");
    // Counts from the day of the import, at midnight: on 2024-12-20 with 14 days the quote expires
    // on 2025-01-03 at 00:00.
    return QDate::currentDate().addDays(daysToExpire()).startOfDay();
}

void frmImport::updateFailureCount() {
    (quenta() ? lblQuentaFailure : lblFailure)->setText(QString::number(m_intFileFailures));
}

// ---- Configure's import window and the program's pricing for it.

QString showImportWindow(const configure::Context& context, configure::BasePricer& pricer,
                         QWidget* parent) {
    frmImport window(context, pricer, parent);
    // Must run before the window is shown, since the constructor leaves the boxes empty.
    window.Form_Load();
    ui::showModal(window);
    // The window is closed by now but still exists, so what it imported can be read before it is
    // destroyed on return.
    return window.importedQuotes();
}

double ImportPricer::Get_BasePrice(const QString& item, const QString& priceList,
                                   const QString& currency) {
    BV pricing;
    // The pricing call gets copies it may change; the caller's texts are const and stay as they
    // are.
    QString i = item, p = priceList, c = currency;
    return pricing.Get_BasePrice(i, p, c);
}
