// The header's month calendar: one calendar for the ship date and the expiry date, opened by
// their buttons, F5 in the ship date box and any key in the expiry box.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/Keys.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Which box the calendar fills.
constexpr int kShipDate = 0;
constexpr int kExpiryDate = 1;

bool holdsDate(const QDateTime& value) {
    return value.isValid() && value.date().year() > 1899;
}

} // namespace

void frmMain::connectCalendar() {
    // A pop-up: it hides itself when it loses the focus or the user clicks elsewhere.
    mvwBV = new QCalendarWidget(this);
    mvwBV->setObjectName(QStringLiteral("mvwBV"));
    mvwBV->setWindowFlags(Qt::Popup);
    mvwBV->setGridVisible(true);
    mvwBV->hide();
    connect(mvwBV, &QCalendarWidget::clicked, this, [this](QDate d) { mvwBV_DateClick(d); });
    connect(mvwBV, &QCalendarWidget::activated, this, [this](QDate d) { mvwBV_DateClick(d); });
    connect(gkbShip, &QPushButton::clicked, this, [this] { gkbShip_Click(); });
    connect(gkbExpiry, &QPushButton::clicked, this, [this] { gkbExpiry_Click(); });
    connect(lmeShip, &TeskEditbox::KeyDown, this, [this](int& key, int&) {
        if (key != ui::vbKeyF5) return;
        key = 0;
        gkbShip_Click();
    });
    // The expiry date is set through the calendar only: any key opens it and types nothing, a
    // lone Shift, Ctrl or Alt too. Tab moves the focus on.
    watchEvent(lmeExpiry, QEvent::KeyPress, [this](QEvent* event) {
        if (ui::vbKeyCode(*static_cast<QKeyEvent*>(event)) == ui::vbKeyTab) return false;
        gkbExpiry_Click();
        return true;
    });
}

void frmMain::gkbShip_Click() {
    const QDate shown =
        holdsDate(g_udtQuote.quDateShip) ? g_udtQuote.quDateShip.date() : QDate::currentDate();
    m_intCalendar = kShipDate;
    showCalendar(shown, lmeShip->mapToGlobal(QPoint(0, lmeShip->height())));
}

void frmMain::gkbExpiry_Click() {
    const QDate shown =
        holdsDate(g_udtQuote.quDateExpire)
            ? g_udtQuote.quDateExpire.date()
            : QDate::currentDate().addDays(quotestore::defaultsInt("qdDaysExpire"));
    m_intCalendar = kExpiryDate;
    mvwBV->adjustSize();
    // Right edge lined up with the button's.
    const QPoint below = gkbExpiry->mapToGlobal(QPoint(gkbExpiry->width(), gkbExpiry->height()));
    showCalendar(shown, QPoint(below.x() - mvwBV->width(), below.y()));
}

void frmMain::showCalendar(const QDate& shown, const QPoint& topLeft) {
    mvwBV->setSelectedDate(shown);
    mvwBV->adjustSize();
    mvwBV->move(topLeft);
    mvwBV->show();
    mvwBV->raise();
    mvwBV->setFocus(Qt::PopupFocusReason);
}

void frmMain::mvwBV_DateClick(const QDate& date) {
    mvwBV->hide();
    if (m_intCalendar == 3) return rateDatePicked(date); // ---- Rates page (frmMain_currency.cpp).
    bvQuoteInformation& q = g_udtQuote;
    TeskEditbox* box = m_intCalendar == kShipDate ? lmeShip : lmeExpiry;
    if (m_intCalendar == kShipDate) {
        if (date != q.quDateShip.date()) {
            q.quDateShip = date.startOfDay();
            if (checkDetailShipDate) checkDetailShipDate();
        }
    } else {
        q.quDateExpire = date.startOfDay();
    }
    QVariant value(date);
    box->setText(modGeneral::Display_Date(value));
    box->setFocus(Qt::OtherFocusReason);
}
