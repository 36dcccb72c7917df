#include "frmHistory.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modStart.h"

#include "platform/erp/inquiry/OrderInquiry.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QFrame>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

namespace {
QPointer<frmHistory> s_open;
}

// Sized freely and minimised, never maximised.
frmHistory::frmHistory(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("Print"));
    menuBar()->addMenu(QStringLiteral("&File"));
    menuBar()->addMenu(QStringLiteral("&Help"));
    // The inner area: a line along its top, the ERP screen laid out by the window's size.
    setCentralWidget(new QWidget(this));
    Line1 = new QFrame(centralWidget());
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
}

frmHistory::~frmHistory() = default;

frmHistory* frmHistory::current() {
    return ui::openWindow(s_open);
}

frmHistory* frmHistory::Show_History(QWidget* owner, const QString& customerNumber,
                                     const QString& customerName) {
    if (!ui::openWindow(s_open)) {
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

QSize frmHistory::nonClientTwips() const {
    const QMargins frame = ui::frameAllowance(*this);
    const int menu = menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
    return {ui::pixelsToTwips(frame.left() + frame.right()),
            ui::pixelsToTwips(frame.top() + frame.bottom() + menu, Qt::Vertical)};
}

// Each step reports its failure and ends its procedure; none is run again.
void frmHistory::Form_Load() {
    modGeneral::reporter().runErpOnce(QStringLiteral("frmHistory.Form_Load"), [&] {
        setWindowTitle(modStart::kProgramTitle);
        auiCTRL = new erp::OrderInquiry(centralWidget());
        connect(auiCTRL, &erp::OrderInquiry::UIAppOpened, this,
                [this] { auiCTRL_OnUIAppOpened(); });
        connect(auiCTRL, &erp::OrderInquiry::UIAppClosed, this, &QWidget::close);
        auiCTRL->show();
        auiCTRL->open(currentSession());
    });
}

void frmHistory::auiCTRL_OnUIAppOpened() {
    modGeneral::reporter().runErpOnce(QStringLiteral("frmHistory.auiCTRL_OnUIAppOpened"), [&] {
        setWindowState(Qt::WindowNoState);
        setWindowTitle(auiCTRL->CompanyID() + QStringLiteral(" - Custom ") + auiCTRL->UIName());
        m_sngMinHeight = nonClientTwips().height() + auiCTRL->MinimumHeight();
        m_sngMinWidth = auiCTRL->MinimumWidth();
        // The screen comes up at its smallest size; the window is that and its frame.
        ui::resizeOuter(*this,
                        {ui::twipsToPixels(auiCTRL->MinimumWidth() + 90),
                         ui::twipsToPixels(auiCTRL->MinimumHeight() + 675 + (g_bolWinXP ? 105 : 0),
                                           Qt::Vertical)});
        if (QScreen* screen = this->screen()) {
            const QRect area = screen->geometry();
            const QSize outer = ui::outerFrame(*this).size();
            move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
        }
        if (!m_customer.trimmed().isEmpty()) auiCTRL->putCustomerNumber(m_customer.trimmed());
        if (m_customerName.trimmed().isEmpty()) return;
        auiCTRL->putCustomerName(m_customerName.trimmed(), false);
    });
}

void frmHistory::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A window manager may maximise without a button: the window goes back to its size.
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

void frmHistory::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (isMinimized()) return;
    modGeneral::reporter().runErpOnce(QStringLiteral("frmHistory.Form_Resize"), [&] {
        QSize outer = ui::outerFrame(*this).size();
        if (m_sngMinWidth > 0 && outer.width() < ui::twipsToPixels(m_sngMinWidth))
            outer.setWidth(ui::twipsToPixels(m_sngMinWidth + 120));
        if (m_sngMinHeight > 0 && outer.height() < ui::twipsToPixels(m_sngMinHeight, Qt::Vertical))
            outer.setHeight(ui::twipsToPixels(m_sngMinHeight, Qt::Vertical));
        if (outer != ui::outerFrame(*this).size()) ui::resizeOuter(*this, outer);
        const QSize inner = centralWidget()->size();
        if (auiCTRL)
            auiCTRL->setGeometry(
                0, ui::twipsToPixels(60, Qt::Vertical), inner.width(),
                std::max(0, inner.height() - ui::twipsToPixels(460, Qt::Vertical)));
        Line1->setGeometry(0, 0, inner.width(), Line1->sizeHint().height());
    });
}
