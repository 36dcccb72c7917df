// The header fields below the customer: invoice (the invoice copy's finder), PO number, return
// date with its calendar, ship-to location, location, description and reference.
#include "frmCNote.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/ProductNames.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Popup.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

namespace {

// A header box: its column, the column's width and its status-bar tip.
struct HeaderBox {
    QLineEdit* box;
    const char* column;
    int width;
    const char* tip;
};

} // namespace

void frmCNote::headerBoxChanged() {
    if (m_bolSkipCellEvents) return;
    m_bolSaveHeader = true;
    m_bolChanged = true;
}

void frmCNote::writeHeaderText(const char* column, const QString& text, int width) {
    if (!hasHeaderRow()) return;
    m_rsCreditNote.setValue(column, text.left(width));
    m_bolSaveHeader = true;
}

void frmCNote::Connect_Header() {
    const HeaderBox boxes[] = {
        {txtPONumber, "PONumber", 30, "PO Number from the original Order."},
        {lmeShipToLoc, "ShipToLoc", 10, "Ship To Location Code."},
        {lmeLocation, "Location", 10, "Main Order Location."},
        {txtDesc, "Description", 60, "A brief description."},
        {txtReference, "Reference", 60, "Reference number."},
    };
    for (const HeaderBox& b : boxes) {
        QLineEdit* edit = b.box;
        m_tips.insert(edit, QString::fromLatin1(b.tip));
        connect(edit, &QLineEdit::textChanged, this, [this] { headerBoxChanged(); });
        const QString column = b.column;
        const int width = b.width;
        ui::LeaveGuard::addValidator(edit, this, [this, edit, column, width] {
            if (!m_bolChanged) return true;
            writeHeaderText(column.toLatin1().constData(), edit->text(), width);
            if (edit == lmeShipToLoc)
                gkbDetShipToLoc->setEnabled(!edit->text().trimmed().isEmpty());
            m_bolChanged = false;
            return true;
        });
    }
    m_tips.insert(txtInvoice, QStringLiteral("OE Invoice Number from the original Order."));
    // A typed invoice number is the note's, as a picked one is: the export takes it to the
    // invoice it names.
    connect(txtInvoice, &QLineEdit::textChanged, this, [this] {
        if (!m_bolSkipCellEvents) m_bolSaveHeader = true;
    });
    ui::LeaveGuard::addValidator(txtInvoice, this, [this] {
        if (!hasHeaderRow()) return true;
        const QString typed = txtInvoice->text().trimmed().left(30);
        if (typed != m_rsCreditNote.value("InvNumber").toString().trimmed())
            writeHeaderText("InvNumber", typed, 30);
        return true;
    });
    m_tips.insert(lmeReturnDate, QStringLiteral("Return Date of the items."));
    connect(lmeReturnDate, &QLineEdit::textChanged, this, [this] { headerBoxChanged(); });
    ui::LeaveGuard::addValidator(lmeReturnDate, this, [this] { return lmeReturnDate_Validate(); });
    connect(lmeCustomer, &QLineEdit::textChanged, this, [this] { headerBoxChanged(); });
    ui::LeaveGuard::addValidator(lmeCustomer, this, [this] { return lmeCustomer_Validate(); });

    // F5 in a box with a finder runs it; Enter in the customer box checks the customer.
    const auto f5 = [this](TeskEditbox* box, auto handler) {
        connect(box, &TeskEditbox::KeyDown, this, [this, handler](int& key, int&) {
            if (key == ui::vbKeyF5) (this->*handler)();
        });
    };
    f5(lmeCNNumber, &frmCNote::gkbCreditNote_Click);
    f5(lmeShipToLoc, &frmCNote::gkbShipToLoc_Click);
    f5(lmeLocation, &frmCNote::gkbLocation_Click);
    connect(lmeCustomer, &TeskEditbox::KeyDown, this, [this](int& key, int&) {
        if (key == ui::vbKeyF5) {
            if (!lmeCustomer->text().trimmed().isEmpty()) m_intFindCustType = 2;
            gkbCustomer_Click();
        } else if (key == ui::vbKeyReturn) {
            lmeCustomer_Validate();
        }
    });
    connect(gkbCreditNote, &QPushButton::clicked, this, [this] { gkbCreditNote_Click(); });
    connect(gkbNewCreditNote, &QPushButton::clicked, this, [this] { mnuFileSub_Click(2); });
    connect(gkbCustomer, &QPushButton::clicked, this, [this] { gkbCustomer_Click(); });
    connect(gkbDetCustomer, &QPushButton::clicked, this, [this] { gkbDetCustomer_Click(); });
    connect(gkbInvoice, &QPushButton::clicked, this, [this] { gkbInvoice_Click(); });
    connect(gkbReturnDate, &QPushButton::clicked, this, [this] { gkbReturnDate_Click(); });
    connect(gkbShipToLoc, &QPushButton::clicked, this, [this] { gkbShipToLoc_Click(); });
    connect(gkbDetShipToLoc, &QPushButton::clicked, this, [this] { gkbDetShipToLoc_Click(); });
    connect(gkbLocation, &QPushButton::clicked, this, [this] { gkbLocation_Click(); });
    connect(mvwNote, &QCalendarWidget::clicked, this, [this](QDate d) { mvwNote_DateClick(d); });
    ui::hideWhenFocusLeaves(*mvwNote);
    Connect_Tips();
}

void frmCNote::Connect_Tips() {
    m_tips.insert(lmeCustomer, "Enter an " + common::kErpProductName +
                                   " Customer number and press 'Enter', or use the " +
                                   common::kErpProductName + " Customer finder.");
    // Each control passes the focus on in the header's order; the reference leads into the
    // lines, and Shift+Tab in the credit-note number goes there too.
    const QList<QWidget*> order{lmeCNNumber,  gkbCreditNote,   gkbNewCreditNote, lmeCustomer,
                                gkbCustomer,  gkbDetCustomer,  txtInvoice,       gkbInvoice,
                                txtPONumber,  lmeReturnDate,   gkbReturnDate,    lmeShipToLoc,
                                gkbShipToLoc, gkbDetShipToLoc, lmeLocation,      gkbLocation,
                                txtDesc,      txtReference};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    for (QWidget* control : order) {
        control->installEventFilter(this);
        if (m_tips.contains(control)) control->setMouseTracking(true);
    }
    // The toolbar's tips: the button under the pointer, none over the bar past its buttons.
    tlbNote->setMouseTracking(true);
    tlbNote->installEventFilter(this);
    for (QAction* action : tlbButtons) {
        QWidget* button = tlbNote->widgetForAction(action);
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

void frmCNote::showTip(const QString& tip) {
    if (pdsNote->panelText(1).trimmed() != tip) setStatus(tip);
}

void frmCNote::enterGrid() {
    flgNote->setFocus(Qt::TabFocusReason);
    // A note without lines shows its heading alone: Insert starts its first line.
    if (flgNote->Rows() > 1) m_gridEditor->editCell(1, 0);
}

// The header's own handling of focus, pointer and Tab; true when the event is taken.
bool frmCNote::headerEvent(QObject* watched, QEvent* event) {
    if (watched == tlbNote || watched->parent() == tlbNote) {
        if (event->type() != QEvent::MouseMove) return false;
        const QPoint at =
            tlbNote->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        const QAction* over = tlbNote->actionAt(at);
        showTip(over && !over->toolTip().isEmpty() ? over->toolTip() : QStringLiteral(" "));
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn: {
        // The window coming back (after a finder or a box) is no entry into the control.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // The number cannot be typed over: entering it shows it whole, highlighted.
        if (watched == lmeCNNumber) {
            Hide_FloatingControls();
            modGeneral::Select_AllText(*lmeCNNumber);
            return false;
        }
        const auto tip = m_tips.constFind(watched);
        if (qobject_cast<QPushButton*>(watched)) Hide_FloatingControls();
        if (tip == m_tips.cend()) return false;
        Hide_FloatingControls();
        m_bolChanged = false;
        if (watched == lmeCustomer) m_intFindCustType = 0;
        auto* box = static_cast<QLineEdit*>(watched);
        if (!qobject_cast<TeskEditbox*>(box)) modGeneral::Select_AllText(*box);
        showTip(*tip);
        return false;
    }
    case QEvent::MouseMove: {
        const auto tip = m_tips.constFind(watched);
        if (tip != m_tips.cend()) showTip(*tip);
        return false;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtInvoice && key->key() == Qt::Key_F5) {
            gkbInvoice_Click();
            return true;
        }
        const bool forward = key->key() == Qt::Key_Tab && key->modifiers() != Qt::ShiftModifier;
        const bool backward = key->key() == Qt::Key_Backtab ||
                              (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
        // Back from the location without ship-to details goes past the ship-to finder too.
        if (watched == lmeLocation && backward && !gkbDetShipToLoc->isEnabled() &&
            lmeShipToLoc->isEnabled()) {
            if (ui::LeaveGuard::validate(lmeLocation))
                lmeShipToLoc->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        if (!((watched == txtReference && forward) || (watched == lmeCNNumber && backward)))
            return false;
        if (!flgNote->isEnabled()) return false;
        // The box is left as any move leaves it: a refused check keeps the focus.
        if (!ui::LeaveGuard::validate(static_cast<QWidget*>(watched))) return true;
        enterGrid();
        return true;
    }
    default:
        return false;
    }
}

// Only a date is taken: a text that is none, an empty one too, leaves the return date as it was.
bool frmCNote::lmeReturnDate_Validate() {
    if (!m_bolChanged || !hasHeaderRow()) return true;
    const std::optional<QDateTime> value = runtime::toDateTime(lmeReturnDate->text().trimmed());
    if (!value) return true;
    m_rsCreditNote.setValue("ReturnDate", value->date());
    m_bolSaveHeader = true;
    return true;
}

void frmCNote::gkbReturnDate_Click() {
    const QDate stored = hasHeaderRow() ? m_rsCreditNote.value("ReturnDate").toDate() : QDate();
    mvwNote->setSelectedDate(stored.isValid() ? stored : QDate::currentDate());
    mvwNote->move(lmeReturnDate->x(), lmeReturnDate->y() + lmeReturnDate->height());
    mvwNote->raise();
    mvwNote->show();
    mvwNote->setFocus();
}

void frmCNote::mvwNote_DateClick(const QDate& date) {
    mvwNote->hide();
    if (!hasHeaderRow()) return;
    QVariant value = date;
    m_bolSkipCellEvents = true;
    lmeReturnDate->setText(modGeneral::Display_Date(value));
    m_bolSkipCellEvents = false;
    m_rsCreditNote.setValue("ReturnDate", date);
    m_bolSaveHeader = true;
    m_bolChanged = false;
    lmeReturnDate->setFocus();
}

void frmCNote::gkbInvoice_Click() {
    modGeneral::reporter().run("frmCNote.gkbInvoice_Click", [&] {
        QString number;
        // Without the direct connection the ERP's own finder is slow; the user hears first.
        if (!g_cnnAccpac)
            ui::MsgBox("Please note that some searches may take up to several minutes to "
                       "complete.\nPlease be patient as the data requires time to be processed.",
                       ui::vbInformation, "Possible Search Delay");
        {
            ui::HourglassGuard hourglass;
            setStatus("Preparing the " + common::kErpProductName + " OE Invoice Finder...");
            if (invoiceFinder) number = invoiceFinder(lmeCustomer->text().trimmed()).trimmed();
        }
        if (number.isEmpty()) return;
        // The copy starts a new note: the open one is saved first.
        if (hasHeaderRow() && !Save_CreditNote()) return;
        m_bolSkipCellEvents = true;
        txtInvoice->setText(number);
        m_bolSkipCellEvents = false;
        Enable_HeaderControls(true);
        enableSelection(true);
        chkExport->setChecked(false);
        Fetch_OEInvoice(number);
        if (hasHeaderRow()) {
            Show_CreditNote();
        } else {
            Clear_TheForm();
            Enable_HeaderControls(false);
        }
    });
}

void frmCNote::gkbShipToLoc_Click() {
    ui::HourglassGuard hourglass;
    setStatus("Preparing the " + common::kErpProductName + " Ship To location Finder...");
    const QString customer =
        hasHeaderRow() ? m_rsCreditNote.value("CustNumber").toString().trimmed() : QString();
    const QString code = shipToFinder ? shipToFinder(customer).first.trimmed() : QString();
    // Without a header row the choice belongs to no note.
    if (code.isEmpty() || !hasHeaderRow()) return;
    m_rsCreditNote.setValue("ShipToLoc", code);
    m_bolSaveHeader = true;
    lmeShipToLoc->setText(code);
    m_bolChanged = false;
    gkbDetShipToLoc->setEnabled(!code.isEmpty());
}

void frmCNote::gkbDetShipToLoc_Click() {
    if (!showInfo) return;
    showInfo(8,
             hasHeaderRow() ? m_rsCreditNote.value("CustNumber").toString().trimmed() : QString(),
             hasHeaderRow() ? m_rsCreditNote.value("ShipToLoc").toString() : QString());
}

void frmCNote::gkbLocation_Click() {
    ui::HourglassGuard hourglass;
    setStatus("Preparing the " + common::kErpProductName + " Location Finder...");
    const auto [code, name] = locationFinder ? locationFinder() : QPair<QString, QString>();
    if (code.trimmed().isEmpty() || !hasHeaderRow()) return;
    lmeLocation->setText(code.trimmed());
    m_bolChanged = false;
    m_rsCreditNote.setValue("Location", code.trimmed());
    m_bolSaveHeader = true;
    lblLocName->setText(" " + name.trimmed());
}
