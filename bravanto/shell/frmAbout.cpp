#include "frmAbout.h"

#include "bravanto/Globals.h"
#include "modGeneral_display.h"
#include "modGeneral_start.h"
#include "modStart.h"

#include "platform/settings/KeyStore.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// The program's string table.
const QString kString10 = QStringLiteral("Version  ");
const QString kString11 = QStringLiteral("for PostgreSQL and SQLite");
const QString kString14 = QStringLiteral("Developed by Corvanel.");
const QString kString16 = QStringLiteral("Copyright (c) Corvanel. All rights reserved.");
const QString kString20 = QStringLiteral("Corvanel Bravanto");
const QString kString22 = QStringLiteral(
    "This program is provided as is, without warranty of any kind. Corvanel is not liable for "
    "any damage arising from its use.");
const QString kString40 = QStringLiteral("About Corvanel Bravanto");
const QString kString42 =
    QStringLiteral("Quote creation and management software for Sage Accpac ERP 5.3 - 6.0.");
const QString kString44 = QStringLiteral("Corvanel");
const QString kString45 = QStringLiteral("www.corvanel.example");
const QString kString46 = QStringLiteral("info@corvanel.example");

QLabel* label(QWidget* parent, int left, int top, int width, int height) {
    auto* l = new QLabel(parent);
    ui::placeTwips(*l, left, top, width, height);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    ui::opensCentredOnScreen(*this);
    picIcon = label(this, 180, 210, 480, 480);
    lblTitle = label(this, 960, 120, 6015, 495);
    QFont title = font();
    title.setPointSizeF(18);
    title.setBold(true);
    lblTitle->setFont(title);
    lblVersion = label(this, 960, 600, 4245, 345);
    QFont version = font();
    version.setPointSizeF(12);
    version.setBold(true);
    lblVersion->setFont(version);
    lblDatabase = label(this, 960, 960, 4935, 255);
    // The user line sits under the company line, indented to its company id.
    lblSessionComp = label(this, 960, 1920, 6015, 240);
    lblSessionUser = label(this, 2025, 2160, 4950, 255);
    // Room for the description's wrapped first line and the maker's three contact lines.
    lblDescription = label(this, 960, 2520, 6015, 1320);
    lblCopyright = label(this, 960, 3840, 6015, 495);
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    QPalette grey = Line1->palette();
    grey.setColor(QPalette::WindowText, ui::oleColor(ui::vbGrayText));
    Line1->setPalette(grey);
    ui::placeTwips(*Line1, 90, 4350, 6990, 15);
    lblDisclaimer = label(this, 240, 4485, 5295, 885);
    gkbOK = new QPushButton(this);
    ui::placeTwips(*gkbOK, 5760, 4440, 1335, 375);
    gkbSysInfo = new QPushButton(this);
    ui::placeTwips(*gkbSysInfo, 5760, 4920, 1335, 375);
    connect(gkbOK, &QPushButton::clicked, this, [this] { gkbOK_Click(); });
    connect(gkbSysInfo, &QPushButton::clicked, this, [this] { gkbSysInfo_Click(); });
    modGeneral::Watch_Activation(*this, {});
    Form_Load();
}

void frmAbout::Show(QWidget* owner) {
    // One at a time: the program's reference goes when the box is closed and deleted.
    static QPointer<frmAbout> open;
    if (!open) open = new frmAbout();
    ui::showModeless(*open, open->parentWidget() ? nullptr : owner);
}

void frmAbout::Form_Load() {
    modGeneral::Set_ButtonStyle(*this);
    const QIcon icon = modStart::Program_Icon();
    setWindowIcon(icon);
    picIcon->setPixmap(icon.pixmap(ui::twipsToPixels(480)));
    setWindowTitle(kString40);
    lblTitle->setText(kString20);
    lblDatabase->setText(kString11);
    lblVersion->setText(kString10 + modStart::Version_Text());
    if (!g_objSession) {
        lblSessionComp->setText(QStringLiteral("Sage Accpac: Not connected."));
        lblSessionUser->clear();
    } else {
        lblSessionComp->setText(QStringLiteral("Sage Accpac: Company - ") +
                                g_objSession->companyId().trimmed());
        lblSessionUser->setText(QStringLiteral("User - ") + g_objSession->userId().trimmed());
    }
    lblDescription->setText(kString42 + QStringLiteral("\n\n") + kString44 + QChar('\n') +
                            kString46 + QChar('\n') + kString45);
    lblCopyright->setText(kString16 + QChar('\n') + kString14);
    lblDisclaimer->setText(kString22);
    gkbOK->setText(QStringLiteral("&OK"));
    gkbOK->setToolTip(QStringLiteral("Click OK to close this dialog and return to the program."));
    gkbSysInfo->setText(QStringLiteral("&System Info..."));
    gkbSysInfo->setToolTip(QStringLiteral("Click System Information and if a system information "
                                          "application is registered it will be opened."));
    // The window keeps its size whatever it is given.
    ui::resizeTwips(*this, 7320, (g_bolWinXP ? 5685 - 450 : 5580 - 450) + 240);
    setFixedSize(size());
}

void frmAbout::gkbOK_Click() {
    close();
}

void frmAbout::gkbSysInfo_Click() {
    StartSysInfo();
}

// The system information program, where the machine's settings name it.
void frmAbout::StartSysInfo() {
    const settings::KeyStore machine = settings::machineStore();
    if (const std::optional<QString> path = machine.value(
            QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"))) {
        if (ui::startProgram(*path)) return;
    } else if (const std::optional<QString> folder =
                   machine.value(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                                 QStringLiteral("MSINFO"))) {
        const QString program = QDir(*folder).filePath(QStringLiteral("MSINFO32.EXE"));
        if (QFileInfo::exists(program) && ui::startProgram(program)) return;
    }
    ui::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"),
               ui::vbOKOnly | ui::vbInformation, QStringLiteral("System Information"));
}
