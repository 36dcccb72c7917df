#include "frmHistory.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modStart.h"

#include "platform/erp/inquiry/OrderInquiry.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"

#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>

namespace {
QPointer<frmHistory> s_open;
}

frmHistory::frmHistory(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("Print"));
    menuBar()->addMenu(QStringLiteral("&File"));
    menuBar()->addMenu(QStringLiteral("&Help"));
}

frmHistory::~frmHistory() = default;

frmHistory* frmHistory::current() {
    return s_open.data();
}

frmHistory* frmHistory::Show_History(QWidget* owner, const QString& customerNumber,
                                     const QString& customerName) {
    // A closed window waits for its deletion; it is no longer the open one.
    if (s_open && s_open->isHidden()) s_open = nullptr;
    if (!s_open) {
        s_open = new frmHistory(owner);
        s_open->m_customer = customerNumber;
        s_open->m_customerName = customerName;
        // Sized and centred before it is shown: a window moved while the window manager is
        // still framing it can land where that manager put the frame's corner, off the screen.
        s_open->Form_Load();
        ui::showModeless(*s_open, owner);
    }
    s_open->raise();
    return s_open;
}

void frmHistory::Form_Load() {
    modGeneral::reporter().run(QStringLiteral("frmHistory.Form_Load"), [&] {
        setWindowTitle(modStart::kProgramTitle);
        auiCTRL = new erp::OrderInquiry(this);
        setCentralWidget(auiCTRL);
        connect(auiCTRL, &erp::OrderInquiry::UIAppOpened, this,
                [this] { auiCTRL_OnUIAppOpened(); });
        connect(auiCTRL, &erp::OrderInquiry::UIAppClosed, this, &QWidget::close);
        auiCTRL->open(currentSession());
    });
}

void frmHistory::auiCTRL_OnUIAppOpened() {
    modGeneral::reporter().run(QStringLiteral("frmHistory.auiCTRL_OnUIAppOpened"), [&] {
        setWindowState(Qt::WindowNoState);
        setWindowTitle(auiCTRL->CompanyID() + QStringLiteral(" - Custom ") + auiCTRL->UIName());
        const int frame = ui::pixelsToTwips(frameGeometry().height() - height(), Qt::Vertical);
        m_sngMinHeight = frame + auiCTRL->MinimumHeight();
        m_sngMinWidth = auiCTRL->MinimumWidth();
        resize(ui::twipsToPixels(m_sngMinWidth + 90),
               ui::twipsToPixels(auiCTRL->MinimumHeight() + 675 + (g_bolWinXP ? 105 : 0),
                                 Qt::Vertical));
        if (QScreen* screen = this->screen()) {
            const QRect area = screen->geometry();
            move(area.x() + (area.width() - width()) / 2,
                 area.y() + (area.height() - height()) / 2);
        }
        if (!m_customer.trimmed().isEmpty()) auiCTRL->putCustomerNumber(m_customer.trimmed());
        if (m_customerName.trimmed().isEmpty()) return;
        auiCTRL->putCustomerName(m_customerName.trimmed(), false);
    });
}

void frmHistory::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (isMinimized()) return;
    const int minWidth = ui::twipsToPixels(m_sngMinWidth);
    const int minHeight = ui::twipsToPixels(m_sngMinHeight, Qt::Vertical);
    if (m_sngMinWidth > 0 && width() < minWidth)
        resize(minWidth + ui::twipsToPixels(120), height());
    if (m_sngMinHeight > 0 && height() < minHeight) resize(width(), minHeight);
}
