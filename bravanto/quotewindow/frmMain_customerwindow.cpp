// The own customer window opened from the quote window: a new customer for the open quote, or
// the upkeep of the own customers from the Configure menu.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/customerwindow/frmCustomer.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteStore.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalBlocker>

namespace {

// What the customer window reports back to the quote window, whichever way it was opened.
void connectToQuote(frmCustomer& customers, frmMain& quotes) {
    customers.m_intShowCustItem = short(quotestore::defaultsInt("mdShowCustItem"));
    // The open quote's own customer went to the ERP: the quote now names the ERP customer.
    customers.onQuoteCustomerExported = [&quotes](const QString& number) {
        quotes.takeCustomerExport(number);
    };
}

} // namespace

bool frmMain::Run_NewCustomerWindow(QString& number, QString& name) {
    frmCustomer customers(this);
    connectToQuote(customers, *this);
    customers.m_bolNewFromMain = true;
    const int before = g_udtQuote.CustomerID;
    customers.setWindowFlag(Qt::Window, true);
    customers.setWindowModality(Qt::ApplicationModal);
    customers.show();
    // Modal: the quote waits until the window closes itself (Save or Close).
    while (customers.isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Only a stored customer is handed over: CustomerID stays as it was otherwise.
    if (g_udtQuote.CustomerID <= 0 || g_udtQuote.CustomerID == before) return false;
    g_udtQuote.CustFrom = 1;
    {
        const QSignalBlocker keep(cboFrom);
        cboFrom->setCurrentIndex(1);
    }
    number = customers.newCustomerNumber();
    name = customers.newCustomerName();
    m_bolQuoteChanged = true;
    return true;
}

void frmMain::Show_CustomerWindow() {
    static QPointer<frmCustomer> customers;
    if (customers) {
        customers->raise();
        customers->activateWindow();
        return;
    }
    customers = new frmCustomer(this);
    customers->setAttribute(Qt::WA_DeleteOnClose, true);
    customers->setWindowFlag(Qt::Window, true);
    connectToQuote(*customers, *this);
    customers->m_lngCustID = g_udtQuote.CustFrom == 1 ? g_udtQuote.CustomerID : 0;
    ui::showModeless(*customers, this);
}
