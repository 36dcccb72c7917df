// The credit-note line and the customer line: opening a stored note by its finder, checking
// and choosing the ERP customer, and creating a new note's header row once it has a customer.
#include "frmCNote.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/ProductNames.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>

void frmCNote::gkbCreditNote_Click() {
    ui::HourglassGuard hourglass;
    setStatus("Preparing the Credit Note Finder...");
    const long id = creditNoteFinder ? creditNoteFinder() : 0;
    if (id == 0) return;
    // Opening another note saves the open one first, so no edit is lost.
    if (hasHeaderRow() && !Save_CreditNote()) return;
    setStatus("Loading the selected Credit Note...");
    enableSelection(true);
    Get_rsCreditNote(id);
    Get_rsDetailNote(id);
    Show_CreditNote();
}

void frmCNote::Create_Header(const QString& customer) {
    modGeneral::reporter().run("frmCNote.Create_Header", [&] {
        const QDate today = QDate::currentDate();
        m_rsCreditNote.addNew();
        m_rsCreditNote.setValue("CNNumber", QString("** New Credit Note **"));
        m_rsCreditNote.setValue("CustNumber", customer);
        // An invoice number typed before the customer belongs to the note.
        m_rsCreditNote.setValue("InvNumber", txtInvoice->text().trimmed().left(30));
        m_rsCreditNote.setValue("CNDate", today);
        m_rsCreditNote.setValue("Exported", false);
        m_rsCreditNote.setValue("Entered", today);
        m_rsCreditNote.setValue("EnteredBy", currentSession().userId());
        try {
            m_rsCreditNote.update();
        } catch (...) {
            m_rsCreditNote.cancelUpdate();
            throw;
        }
        m_intVersion = m_rsCreditNote.value("CNVersion").toInt();
        QVariant date = today;
        lblCreditNoteDate->setText(" " + modGeneral::Display_Date(date));
        Enable_HeaderControls(true);
    });
}

// Sets the note's customer: creates the header row of a new note, else changes its column.
static void applyCustomer(frmCNote& w, const QString& customer) {
    // Before New there is no note to take a customer: the choice is only shown.
    if (!w.m_rsCreditNote.isOpen()) return;
    if (!w.hasHeaderRow()) {
        w.Create_Header(customer);
        return;
    }
    w.m_rsCreditNote.setValue("CustNumber", customer);
    w.m_bolSaveHeader = true;
}

bool frmCNote::lmeCustomer_Validate() {
    if (!m_bolChanged) return true;
    // The customer is stored as typed, cut to the column; the ERP is asked about it trimmed.
    const QString typed = lmeCustomer->text().left(20);
    const QString customer = typed.trimmed();
    if (!modGeneral::Check_APCustNumber(customer)) {
        const int answer = ui::MsgBox("The " + common::kErpProductName +
                                          " Customer number that you entered does not exist.\n"
                                          "Please re-enter the Customer number or use the finder.\n"
                                          "Do you want to use the finder now?",
                                      ui::vbYesNo | ui::vbExclamation, "Invalid Input");
        if (answer == ui::vbYes) {
            m_intFindCustType = 1;
            gkbCustomer_Click();
            return true;
        }
        lmeCustomer->clear();
        return false;
    }
    applyCustomer(*this, typed);
    lblCompany->setText(" " + modGeneral::Return_AccPacName(customer));
    if (!customer.isEmpty()) m_bolQuotaCust = modGeneral::Get_QuotaCustomer(customer);
    return true;
}

void frmCNote::gkbCustomer_Click() {
    ui::HourglassGuard hourglass;
    setStatus("Preparing the " + common::kErpProductName + " Customer Finder...");
    const auto [number, name] =
        customerFinder ? customerFinder(m_intFindCustType, lmeCustomer->text().trimmed())
                       : QPair<QString, QString>();
    // An exported note keeps the customer the ERP credited, and its quota give-back with it.
    if (!number.trimmed().isEmpty() && !isExported()) {
        const QString customer = number.trimmed();
        lmeCustomer->setText(customer);
        applyCustomer(*this, customer);
        lblCompany->setText(name.trimmed());
        m_bolQuotaCust = modGeneral::Get_QuotaCustomer(customer);
    }
    setStatus("Retrieved information for " + lblCompany->text().trimmed() + ".");
}

void frmCNote::gkbDetCustomer_Click() {
    if (showInfo) showInfo(7, lmeCustomer->text(), QString());
}
