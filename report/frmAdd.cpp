/*
 * Lets the user pick or type a report file, choose whether it is a custom or a data pipe report,
 * and append it to the list held by the Reports window. The location, name and type are gathered
 * in members as the controls change. A flag marks typed text not yet taken over, which happens
 * when the box is left or OK is clicked. OK then checks that the file exists and is not yet
 * listed, and passes the finished entry to frmReport before closing.
 */
#include "frmAdd.h"

#include "ReportState.h"
#include "frmReport.h"
#include "modGeneral.h"

#include "dbsetup/modDBSetup.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace bvreport {

namespace {

QString captionOf(int kind) {
    switch (kind) {
    case eRptQuote:
        return QStringLiteral("Add Report - Quotes");
    case eRptCustomerList:
        return QStringLiteral("Add Report - Customer List");
    case eRptItemList:
        return QStringLiteral("Add Report - Item List");
    case eRptWinLossGraph:
        return QStringLiteral("Add Report - Wim \\ Loss Graph");
    case eRptLostReasonGraph:
        return QStringLiteral("Add Report - Lost Reason Graph");
    case eRptOverviewQuotes:
        return QStringLiteral("Add Report - Overview Quotes");
    case eRptOrderChecklist:
    case eRptPickingSlip:
    case eRptOrderConfirmation:
    case eRptAllOrder:
        return QStringLiteral("Add Report - Order Reports");
    case eRptExpireQuotes:
        return QStringLiteral("Add Report - Quote Expiration");
    case eRptBackOrder:
        return QStringLiteral("Add Report - Back Order Items");
    default:
        return QStringLiteral("Add Report - Custom");
    }
}

// The file's name without its folder and its last four characters (".rpt").
QString nameFromPath(const QString& path) {
    // Both kinds of slash end a folder, so "C:\Reports/Quote.rpt" gives "Quote.rpt" and in the end
    // "Quote".
    const QString file = path.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    // A name shorter than four characters must not give a negative length, for which left()
    // returns the whole string; it becomes empty instead.
    return file.left(std::max<qsizetype>(0, file.size() - 4)).trimmed();
}

} // namespace

frmAdd::frmAdd(frmReport& reports)
    : QDialog(&reports), txtFile(new QLineEdit(this)),
      gkbBrowse(new QPushButton(QStringLiteral("&Browse..."), this)),
      optCustom(new QRadioButton(QStringLiteral("Custom Report"), this)),
      optPipe(new QRadioButton(QStringLiteral("Data Pipe Report"), this)),
      cboPipe(new QComboBox(this)), gkbOK(new QPushButton(QStringLiteral("O&K"), this)),
      gkbCancel(new QPushButton(QStringLiteral("&Cancel"), this)), m_reports(reports) {
    setObjectName(QStringLiteral("frmAdd"));
    setWindowTitle(captionOf(reports.kind()));
    txtFile->setObjectName(QStringLiteral("txtFile"));
    auto* info = new QLabel(QStringLiteral("Enter or Select a Report to add to Bravanto."), this);
    QFont bold = info->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    info->setFont(bold);
    gkbBrowse->setToolTip(QStringLiteral("Browse for a Report"));
    gkbOK->setToolTip(QStringLiteral("Accept the selected Report"));
    gkbCancel->setToolTip(QStringLiteral("Cancel the selected Report"));
    ui::LeaveGuard::setCausesValidation(gkbCancel, false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(info, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Report to Add"), this), 1, 0);
    grid->addWidget(txtFile, 1, 1);
    grid->addWidget(gkbBrowse, 1, 2);
    grid->addWidget(optCustom, 2, 0);
    grid->addWidget(optPipe, 3, 0);
    grid->addWidget(cboPipe, 3, 1);
    grid->addWidget(gkbOK, 4, 1, Qt::AlignRight);
    grid->addWidget(gkbCancel, 4, 2);
    setFixedSize(ui::twipsToPixels(7590),
                 ui::twipsToPixels(g_bolWinXP ? 3150 : 3045, Qt::Vertical));
    modGeneral::Set_ButtonStyle(*this);

    const struct {
        const char* name;
        int type;
    } pipes[] = {{"Quote Reports", 1},
                 {"Overview Reports", 2},
                 {"Customer List Reports", 3},
                 {"Item List Reports", 4},
                 {"Win \\ Loss Graph Reports", 5},
                 {"Lost Reason Reports", 6},
                 {"Order Checklist Reports", 7},
                 {"Picking Slip Reports", 8},
                 {"Order Confirmation Reports", 9},
                 {"Quote Expiration Reports", 10}};
    // Types 7 to 9 are order reports and are offered when the defaults row is open, has a record
    // and holds 1 in mdUseDLRange.
    const bool orders = g_rsDefaults.isOpen() && !g_rsDefaults.eof() &&
                        runtime::toNumber(g_rsDefaults.value(QStringLiteral("mdUseDLRange"))) == 1;
    // The type travels as item data because the position does not match it: without the order
    // reports, "Quote Expiration Reports" stands at index 6 but has type 10.
    for (const auto& p : pipes)
        if (orders || p.type < 7 || p.type > 9) cboPipe->addItem(QLatin1String(p.name), p.type);

    connect(optCustom, &QRadioButton::clicked, this, &frmAdd::optCustom_Click);
    connect(optPipe, &QRadioButton::clicked, this, &frmAdd::optPipe_Click);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so clearing
    // the box in optCustom_Click does not overwrite the type set there.
    connect(cboPipe, &QComboBox::activated, this, [this](int index) {
        m_strType = QString::number(cboPipe->itemData(index).toInt());
        gkbOK->setEnabled(true);
    });
    connect(txtFile, &QLineEdit::textChanged, this, [this] { m_bolChanged = true; });
    txtFile->installEventFilter(this);
    // Typed text becomes the location, and the name is emptied so that OK derives a new one from
    // the path. The check returns true in every case; whether the file exists is tested at OK.
    ui::LeaveGuard::addValidator(txtFile, this, [this] {
        if (m_bolChanged) {
            m_strLocation = txtFile->text().trimmed();
            m_strName.clear();
        }
        return true;
    });
    connect(gkbBrowse, &QPushButton::clicked, this, &frmAdd::gkbBrowse_Click);
    connect(gkbOK, &QPushButton::clicked, this, &frmAdd::gkbOK_Click);
    connect(gkbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Checking the button from code sends no clicked signal, so the handler is called directly to
    // set the type and switch off the pipe list.
    optCustom->setChecked(true);
    optCustom_Click();
    m_bolChanged = false;
}

// The file box selects its whole text when it gets the focus, once the click that gave it
// has placed the cursor.
bool frmAdd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFile && event->type() == QEvent::FocusIn) {
        // Each visit to the box starts unchanged, so leaving it without typing keeps the location
        // and name set before.
        m_bolChanged = false;
        QTimer::singleShot(0, txtFile, [this] { modGeneral::Select_AllText(*txtFile); });
    }
    return QDialog::eventFilter(watched, event);
}

void frmAdd::optCustom_Click() {
    cboPipe->setEnabled(false);
    ui::setBoxColour(*cboPipe, false);
    cboPipe->setCurrentIndex(-1);
    m_strType = QString::number(eRptCustom);
    gkbOK->setEnabled(true);
}

void frmAdd::optPipe_Click() {
    cboPipe->setEnabled(true);
    ui::setBoxColour(*cboPipe, true);
    // OK stays disabled until a pipe is chosen, since m_strType would still hold the custom type
    // from optCustom_Click.
    gkbOK->setEnabled(cboPipe->currentIndex() >= 0);
}

void frmAdd::gkbBrowse_Click() {
    const QString chosen =
        ui::showOpen(this, QStringLiteral("Add Report to List"),
                     QStringLiteral("Crystal Report Files (*.rpt)|*.rpt|All Files(*.*)|*.*"),
                     modDBSetup::Report_Folder());
    if (chosen.trimmed().isEmpty()) return;
    m_strLocation = chosen.trimmed();
    m_strName = nameFromPath(m_strLocation);
    // Without the blocker, setting the text would raise the changed flag as if the user had typed
    // it.
    const QSignalBlocker quiet(txtFile);
    txtFile->setText(m_strLocation);
    m_bolChanged = false;
}

void frmAdd::gkbOK_Click() {
    // Pressing Enter in the box can click OK without moving the focus, so text not yet taken over
    // when the box was left is taken here.
    if (m_bolChanged) {
        m_strLocation = txtFile->text().trimmed();
        m_strName.clear();
        m_bolChanged = false;
    }
    // isFile is false for a folder as well as for a missing path, so neither can be added.
    if (m_strLocation.isEmpty() || !QFileInfo(m_strLocation).isFile()) {
        ui::MsgBox(QStringLiteral(
                       "The Report file does not exist. Please enter or\r\nselect the file again."),
                   ui::vbExclamation, QStringLiteral("Invalid File"));
        txtFile->setFocus();
        return;
    }
    // Locations are compared as exact text, including case.
    for (const bvReportInformation& e : m_reports.reports())
        if (!e.Location.isEmpty() && e.Location == m_strLocation) {
            ui::MsgBox(QStringLiteral("The selected Report already exists in the list"),
                       ui::vbInformation, QStringLiteral("Report Already Exists"));
            txtFile->setFocus();
            return;
        }
    const QString name = m_strName.trimmed().isEmpty() ? nameFromPath(m_strLocation) : m_strName;
    // The type is 22 for a custom report and 1 to 10 for a data pipe report.
    m_reports.addReport({name, m_strLocation, short(m_strType.toInt())});
    accept();
}

} // namespace bvreport
