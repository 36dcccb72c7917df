// The header fields below the customer: invoice (the invoice copy's finder), PO number, return
// date with its calendar, ship-to location, location, description and reference.
#include "frmCNote.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/ProductNames.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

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
        edit->setStatusTip(b.tip);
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
    txtInvoice->setStatusTip("OE Invoice Number from the original Order.");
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
    lmeReturnDate->setStatusTip("Return Date of the items.");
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
}

bool frmCNote::lmeReturnDate_Validate() {
    if (!m_bolChanged || !hasHeaderRow()) return true;
    const QString text = lmeReturnDate->text().trimmed();
    if (text.isEmpty()) {
        // An emptied date clears it.
        m_rsCreditNote.setValue("ReturnDate", QVariant());
        m_bolSaveHeader = true;
        m_bolChanged = false;
        return true;
    }
    const QDate date = QLocale().toDate(text, QLocale::ShortFormat);
    const QDate fallback = QDate::fromString(text, Qt::ISODate);
    const QDate value = date.isValid() ? date : fallback;
    if (!value.isValid()) {
        ui::MsgBox("The Return Date that was entered is not a valid date.\nPlease re-enter the "
                   "Return Date or use the calendar.",
                   ui::vbExclamation, "Invalid Entry");
        return false;
    }
    m_rsCreditNote.setValue("ReturnDate", value);
    m_bolSaveHeader = true;
    m_bolChanged = false;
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
    if (!hasHeaderRow() || isExported()) return;
    ui::HourglassGuard hourglass;
    setStatus("Preparing the " + common::kErpProductName + " Ship To location Finder...");
    const QString customer = m_rsCreditNote.value("CustNumber").toString().trimmed();
    const QString code = shipToFinder ? shipToFinder(customer).first.trimmed() : QString();
    if (code.isEmpty()) return;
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
    if (!hasHeaderRow() || isExported()) return;
    ui::HourglassGuard hourglass;
    setStatus("Preparing the " + common::kErpProductName + " Location Finder...");
    const auto [code, name] = locationFinder ? locationFinder() : QPair<QString, QString>();
    if (code.trimmed().isEmpty()) return;
    lmeLocation->setText(code.trimmed());
    m_bolChanged = false;
    m_rsCreditNote.setValue("Location", code.trimmed());
    m_bolSaveHeader = true;
    lblLocName->setText(" " + name.trimmed());
}
