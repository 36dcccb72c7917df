// The customer shown: load, display, defaults, save, required information, clearing, the
// hand-over to the quote window, deletion and the file commands.
#include "frmCustomer.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/optfields/OptFieldStore.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/transfer/OwnExport.h"
#include "bravanto/transfer/QuoteOrders.h"
#include "bravanto/transfer/modGeneral_export.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "report/Report.h"
#include "report/ReportState.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace {

using adodb::DataType;

// The text columns of table Customer shown in a box, with their widths.
struct BoxColumn {
    // The same name is used to read the row in Show_CustomerInfo and to write it in copyIntoRow,
    // so it must match the database column exactly.
    const char* column;
    // The most characters copyIntoRow puts into the row. Longer text is cut without a message,
    // except the customer number, whose length Save_CustomerInfo checks first.
    int width;
    QLineEdit* (*box)(frmCustomer&);
};
// A lambda without captures converts to a plain function pointer, so one constant table can serve
// whichever window is passed in, instead of holding the boxes of a single window.
#define BOX(member) [](frmCustomer& w) -> QLineEdit* { return w.member; }
// Shared by the table and the length check in Save_CustomerInfo, so that the cut and the refusal
// use the same limit.
constexpr int kNumberWidth = 20;
// Show_CustomerInfo, copyIntoRow and Clear_TheForm walk this table, so a column added here is
// shown, saved and cleared without further code. Phone, fax, currency, customer type and the tax
// columns are not in it, because their values need more than a plain copy between box and row.
const BoxColumn kBoxColumns[] = {
    {"CustomerNumber", kNumberWidth, BOX(lmeCustomerID)},
    {"cuShortName", 20, BOX(txtShortName)},
    {"cuTerritory", 6, BOX(txtTerritory)},
    {"cuFullName", 60, BOX(txtName)},
    {"cuAddress1", 60, BOX(txtAddress1)},
    {"cuAddress2", 60, BOX(txtAddress2)},
    {"cuAddress3", 60, BOX(txtAddress3)},
    {"cuAddress4", 60, BOX(txtAddress4)},
    {"cuCity", 30, BOX(txtCity)},
    {"cuProvState", 30, BOX(txtProvState)},
    {"cuPCZip", 20, BOX(txtPCZip)},
    {"cuCountry", 30, BOX(txtCountry)},
    {"cuContact", 60, BOX(txtContact)},
    {"cuEmail1", 50, BOX(txtEmail1)},
    {"cuEmail2", 50, BOX(txtEmail2)},
    {"cuGroupCode", 15, BOX(lmeGroupCode)},
    {"cuAccountSet", 15, BOX(lmeAccountSet)},
    {"cuPriceList", 15, BOX(lmePriceList)},
    {"cuTermsCode", 15, BOX(lmeTermsCode)},
    {"cuTaxGroup", 15, BOX(lmeTaxGroup)},
    {"cuRateType", 10, BOX(lmeRateType)},
};
#undef BOX

// The tax columns by number, 1 to 5.
const char* const kTaxClassColumns[] = {
    "", "cuTaxClass1", "cuTaxClass2", "cuTaxClass3", "cuTaxClass4", "cuTaxClass5"};
// Entry 0 is a placeholder, so that the subscript equals the number in the column name and matches
// the subscripts 1 to 5 used with m_udtTaxInfo.
const char* const kRegNumberColumns[] = {
    "", "cuRegNumber1", "cuRegNumber2", "cuRegNumber3", "cuRegNumber4", "cuRegNumber5"};

QVariant columnValue(adodb::Recordset& rs, const char* column) {
    return rs.value(QString::fromLatin1(column));
}

// A null column reads as an empty string and stored padding is removed, so callers can compare the
// result with trimmed box text and test it with isEmpty.
QString text(adodb::Recordset& rs, const char* column) {
    const QVariant value = columnValue(rs, column);
    return value.isNull() ? QString() : value.toString().trimmed();
}

// A masked phone or fax without the mask's own characters and the places left blank.
QString maskedNumber(const QLineEdit* box) {
    // The shown text keeps every place of the mask, a blank one as the mask's blank character.
    const QString mask = box->inputMask().section(QLatin1Char(';'), 0, 0);
    // Qt writes an input mask as the mask, a semicolon and the blank character. If no blank
    // character is given this stays empty, and only white space then counts as an unfilled place.
    const QString blank = box->inputMask().section(QLatin1Char(';'), 1, 1);
    const QString text = box->displayText();
    QString number;
    // Mask and shown text are walked side by side, which assumes one mask character for each shown
    // one. The shorter of the two ends the loop.
    for (int i = 0; i < text.size() && i < mask.size(); ++i) {
        const QChar place = mask.at(i);
        const QChar c = text.at(i);
        // Only places the mask marks 9 or x are collected; brackets, dashes and blanks fall away.
        // With the mask "(999) 999-9999;_" a half-filled "(555) 12_-____" gives "55512".
        if ((place == QLatin1Char('9') || place == QLatin1Char('x')) && !c.isSpace() &&
            (blank.isEmpty() || c != blank.at(0)))
            number += c;
    }
    return number;
}

// Zero means there is no stored customer: no row at all, a null key, or the row newCustomer adds
// with CustomerID 0. Saving, deleting and the hand-over to the quote depend on this.
int customerId(adodb::Recordset& rs) {
    if (!modGeneral::Records_Exist(rs)) return 0;
    const QVariant id = columnValue(rs, "CustomerID");
    return id.isNull() ? 0 : id.toInt();
}

// A box that already shows the text is left alone (and not painted again).
void setBox(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

} // namespace

// Loads by key when pByID is set, otherwise by the number typed in the box, in which case pCustID
// is not part of the search. newCustomer passes -1 to get a record without rows that still has the
// columns of Customer.
void frmCustomer::Get_CustomerInfo(bool pByID, long pCustID) {
    // A number search that finds nothing leaves the shown customer as it was.
    adodb::Recordset found;
    // The result goes into a local record first. If the read fails, the method returns before
    // anything is cleared and the window keeps what it held.
    const bool read = modGeneral::reporter().run("frmCustomer.Get_CustomerInfo", [&] {
        // The two searches differ on purpose: the number search passes over exported customers,
        // while the search by key finds them too. showFound needs the latter to show a customer
        // that has just been exported.
        found = pByID ? quotedb::open(quotedb::text("SELECT * FROM Customer WHERE CustomerID = ?",
                                                    {{"CID", DataType::Integer, 0, int(pCustID)}}),
                                      adodb::LockType::Optimistic)
                      : quotedb::open(quotedb::text("SELECT * FROM Customer WHERE CustomerNumber "
                                                    "= ? AND Exported = 0",
                                                    {{"Number", DataType::Text, 0,
                                                      lmeCustomerID->text().trimmed()}}),
                                      adodb::LockType::Optimistic);
        // From here the row is a copy in memory. Changes to it reach the database only through the
        // queries Save_CustomerInfo builds.
        found.disconnect();
    });
    if (!read) return;
    // Only a number typed by the user leads to this question. A search by key that finds nothing
    // goes on and leaves the window without a customer.
    if (found.recordCount() == 0 && !pByID) {
        const int answer = ui::MsgBox(
            "The Customer that you requested does not exist in the database.\r\nDo you want to "
            "use the Customer finder to search for a specific Customer?",
            ui::vbYesNo | ui::vbInformation, "Customer Not Found");
        if (answer == ui::vbYes)
            gkbCustomer_Click();
        else
            lmeCustomerID->selectAll();
        return;
    }
    // A search by key with -1 skips the clearing, since newCustomer has already done it before
    // calling.
    if (pCustID > 0 || !pByID) {
        // A customer found is shown over every box, so only its data goes first.
        if (found.recordCount() > 0) {
            dropCustomer();
            // The optional-field load lays its grid out again; without it the grid is emptied.
            if (!optionalFieldsOn()) m_optFields->clear();
        } else {
            // Nothing will be written over the boxes in this case, so they have to be emptied
            // along with the data.
            Clear_CustomerVariable();
        }
    }
    // This must follow the clearing above, because dropCustomer and Clear_CustomerVariable both
    // replace m_rsCustomer and would throw the new row away.
    m_rsCustomer = std::move(found);
    m_strStoredTerritory.clear();
    if (m_rsCustomer.recordCount() > 0) {
        m_rsCustomer.moveFirst();
        // Kept apart from the row because copyIntoRow overwrites cuTerritory. Save_CustomerInfo
        // compares the two to see whether the user picked a new territory.
        m_strStoredTerritory = text(m_rsCustomer, "cuTerritory");
        // Goes before Show_CustomerInfo, which then takes the tax group's description from this
        // read instead of looking it up a second time.
        readTaxGroup(text(m_rsCustomer, "cuTaxGroup"));
        Show_CustomerInfo();
        if (optionalFieldsOn()) {
            m_optFields->load(false);
            // A read that failed shows nothing of the customer before.
            if (!m_optFields->rows().isOpen()) m_optFields->clear();
        }
    } else if (optionalFieldsOn() && m_optFields->scheme() == optfields::Scheme::Optional52) {
        // The older scheme's table is read even without a customer.
        m_optFields->load(false);
    }
    // A customer just loaded counts as unchanged. The reset comes last so that nothing done while
    // filling the window can leave it marked as changed.
    m_bolCustChanged = false;
}

// Shows what m_rsCustomer holds without reading Customer again, so a current row is needed. Text
// typed since the row was last filled is overwritten.
void frmCustomer::Show_CustomerInfo() {
    Enable_Controls(true);
    sstCustomer->setCurrentIndex(0);
    // The boxes are filled before the labels, because most of the description lookups below take
    // their code from the box and not from the row.
    for (const BoxColumn& c : kBoxColumns)
        setBox(c.box(*this), text(m_rsCustomer, c.column));
    QString phone = text(m_rsCustomer, "cuPhone");
    QString fax = text(m_rsCustomer, "cuFax");
    // Two pairs of boxes exist for phone and fax, masked and plain. phoneFormatted decides which
    // pair is used, and copyIntoRow asks it again when saving, so both must get the same answer
    // for one customer.
    const bool formatted = phoneFormatted();
    if (formatted) {
        // An empty number is kept empty rather than passed to the formatter.
        phone = phone.isEmpty() ? QString() : modGeneral::Format_PhoneFax(phone);
        fax = fax.isEmpty() ? QString() : modGeneral::Format_PhoneFax(fax);
    }
    // The pair not in use is emptied, so that it cannot keep the number of the customer shown
    // before.
    setBox(mebPhone, formatted ? phone : QString());
    setBox(mebFax, formatted ? fax : QString());
    setBox(txtPhone, formatted ? QString() : phone);
    setBox(txtFax, formatted ? QString() : fax);
    showDescription(lblGCDesc, modGeneral::Return_GroupCodeDesc(lmeGroupCode->text().trimmed()));
    showDescription(lblASDesc,
                    modGeneral::Return_CustAccountSetDesc(lmeAccountSet->text().trimmed()));
    showCurrency(text(m_rsCustomer, "cuCurCode"));
    showDescription(lblPLDesc, modGeneral::Return_PriceListDesc(lmePriceList->text().trimmed()));
    showDescription(lblTCDesc, modGeneral::Return_TermsCodeDesc(lmeTermsCode->text().trimmed()));
    showDescription(lblTGDesc, taxGroupDesc(lmeTaxGroup->text().trimmed()));
    showDescription(lblRateTypeDesc,
                    modGeneral::Return_RateTypeDesc(lmeRateType->text().trimmed()));
    // A null type converts to 0 and so selects the first entry.
    cboCustType->setCurrentIndex(columnValue(m_rsCustomer, "cuCustType").toInt());
    Fill_TaxGrid();
    // A customer exported already is the ERP's: it is not offered for export again.
    const bool exportable = columnValue(m_rsCustomer, "Exported").toInt() == 0;
    // Entry 6 is the export command, handled as case 6 in mnuFileSub_Click. A null Exported
    // converts to 0 and counts as not exported.
    mnuFileSub[6]->setEnabled(exportable);
    tlbExport->setEnabled(exportable);
    clearTyped();
}

void frmCustomer::Specific_CustomerSearch() {
    const QString number = lmeCustomerID->text().trimmed();
    // Without a customer shown, a blank number is looked for too, and reported missing.
    if (modGeneral::Records_Exist(m_rsCustomer)) {
        // With a customer shown, a blank number is no search at all: the customer stays and no
        // question appears.
        if (number.isEmpty()) return;
        if (number == text(m_rsCustomer, "CustomerNumber")) {
            // The number already shown is not searched again; the boxes are filled once more from
            // the row in memory.
            Show_CustomerInfo();
            return;
        }
    }
    Get_CustomerInfo(false, 0);
}

void frmCustomer::Get_CustomerDefaults() {
    modGeneral::reporter().run("frmCustomer.Get_CustomerDefaults", [&] {
        // One row of defaults for the session's company. newCustomer and Set_TaxClassDefaults test
        // that a row exists before using it, so a company without defaults still gets a new
        // customer.
        m_rsCustDefaults = quotedb::open(quotedb::text(
            "SELECT cuGroupCode, cuAccountSet, cuPriceList, cuTermsCode, cuCustType, cuTaxGroup, "
            "cuTaxClass1, cuTaxClass2, cuTaxClass3, cuTaxClass4, cuTaxClass5 FROM Defaults WHERE "
            "Company = ?",
            {{"Company", DataType::Text, 0, currentSession().companyId()}}));
        m_rsCustDefaults.disconnect();
    });
}

// The boxes into the row, texts trimmed; the masked phone and fax without the mask's
// characters, the plain ones as typed.
void frmCustomer::copyIntoRow() {
    // Trimming goes before the cut, so leading spaces do not use up the width: two spaces and a
    // 20-character short name keep all 20 characters.
    for (const BoxColumn& c : kBoxColumns)
        m_rsCustomer.setValue(c.column, c.box(*this)->text().trimmed().left(c.width));
    const bool formatted = phoneFormatted();
    // A masked "(555) 123-4567" goes into the row as "5551234567". Masked places left empty give
    // an empty string, which Still_RequireCustInfo then reports as missing.
    m_rsCustomer.setValue("cuPhone",
                          formatted ? maskedNumber(mebPhone) : txtPhone->text().trimmed());
    m_rsCustomer.setValue("cuFax", formatted ? maskedNumber(mebFax) : txtFax->text().trimmed());
    QString currency = lblCurrency->text().trimmed();
    // The currency is shown in a label, not typed. When it is blank the home currency is stored in
    // its place.
    if (currency.isEmpty()) currency = m_strHomeCurrency;
    m_rsCustomer.setValue("cuCurCode", currency);
    // A combo box with nothing selected has index -1, which is stored as 0.
    m_rsCustomer.setValue("cuCustType", std::max(0, cboCustType->currentIndex()));
    for (int i = 1; i <= 5; ++i) {
        // Tax classes and registration numbers come from m_udtTaxInfo, not from the cells of the
        // grid, so an edit still open in the grid has to be committed before this method runs.
        m_rsCustomer.setValue(QString("cuTaxClass%1").arg(i),
                              m_udtTaxInfo[i].TaxClass.trimmed().left(20));
        m_rsCustomer.setValue(QString("cuRegNumber%1").arg(i),
                              m_udtTaxInfo[i].RegNumber.trimmed().left(20));
    }
    // Completes the change in the row in memory; the database is written later, in
    // Save_CustomerInfo.
    m_rsCustomer.update();
}

// True means that nothing holds the caller back, not that the customer was stored. It is also
// returned with no customer, with a new one whose number is blank, and when closing with
// information missing. Callers that need a stored customer therefore test m_bolCustChanged as
// well.
bool frmCustomer::Save_CustomerInfo(bool pClosing) {
    if (!modGeneral::Records_Exist(m_rsCustomer)) return true;
    // A new customer without a number has nothing worth keeping yet, so no missing information is
    // asked for.
    if (customerId(m_rsCustomer) == 0 && lmeCustomerID->text().trimmed().isEmpty()) {
        if (pClosing) m_rsCustomer = adodb::Recordset();
        return true;
    }
    // A cell refused here is refused as leaving it would be; the save goes on with what the
    // cell then holds.
    m_taxEditor->commit();
    // Both grids are committed before copyIntoRow and the checks, so that the save works with the
    // cell the user was still in.
    m_optFields->commit();
    copyIntoRow();
    // The check reads the row and not the boxes, so it has to come after copyIntoRow.
    if (Still_RequireCustInfo()) {
        if (m_bolClosing)
            ui::MsgBox("All new or updated information for the\r\ncurrent Customer will be lost",
                       ui::vbCritical, "Customer Cannot be Saved");
        // Missing information is the user's to complete; closing drops it.
        return m_bolClosing;
    }
    // The number is the customer's key: stored cut it could be another customer's number.
    if (lmeCustomerID->text().trimmed().size() > kNumberWidth) {
        // The box is measured and not the row, because copyIntoRow has already cut the row: a
        // number of 23 characters has only 20 there and would pass.
        ui::MsgBox("The length of the Customer Number cannot exceed\r\n20 characters. Please "
                   "shorten the Customer Number\r\nbefore the Customer can be saved.",
                   ui::vbExclamation, "Customer Number Too Long");
        return false;
    }
    // A territory the customer already had is kept; only a new one needs the user's right.
    const QString territory = text(m_rsCustomer, "cuTerritory");
    // The right is checked only when mdTerritory is 1 in the open defaults. A blank territory, or
    // the one the customer was loaded with, passes without a check.
    if (!territory.isEmpty() && territory != m_strStoredTerritory && g_rsDefaults.isOpen() &&
        !g_rsDefaults.eof() && g_rsDefaults.value("mdTerritory").toInt() == 1 &&
        !modGeneral::Valid_Territory(territory)) {
        modGeneral::Invalid_TerritoryBox();
        return false;
    }
    // Zero leads to an insert, anything else to an update of that key.
    const int id = customerId(m_rsCustomer);
    // Only checkSave is given this variable. If an insert fails it is still AsRead, and showFound
    // then leaves the window as it is.
    transfer::ownexport::Found found = transfer::ownexport::Found::AsRead;
    const bool stored =
        modGeneral::reporter().runInGeneralBox("frmCustomer.Save_CustomerInfo", [&] {
            quotedb::Values values;
            // The values come from the fields of the row, not from the table of boxes. The row was
            // read with SELECT *, so a column shown in no box is written back with the value it
            // was read with.
            for (int i = 0; i < m_rsCustomer.fieldCount(); ++i) {
                const adodb::FieldInfo& info = m_rsCustomer.fieldInfo(i);
                if (info.name.compare("CustomerID", Qt::CaseInsensitive) == 0 ||
                    transfer::ownexport::exportOnly(info.name))
                    continue;
                values.add(info.name, quotedb::columnParam(info.name, info.type, info.definedSize,
                                                           m_rsCustomer.value(info.name)));
            }
            if (id == 0) {
                // The new key goes back into the row, so that the next save of this customer is an
                // update and not a second insert.
                const int newId =
                    quotedb::insert(quotedb::insertQuery("Customer", values), "CustomerID");
                m_rsCustomer.setValue("CustomerID", newId);
                m_rsCustomer.update();
                return;
            }
            // The check and the update share one transaction, and the commit is reached only when
            // neither has thrown.
            adodb::Transaction transaction(quoteConnection());
            // Nothing here tests the outcome, so a refusal has to leave this block as an
            // exception. found carries the reason out to showFound.
            transfer::ownexport::checkSave(transfer::ownexport::Record::Customer, id,
                                           text(m_rsCustomer, "CustomerNumber"), found);
            quotedb::Values keys;
            keys.add("CustomerID", {"CustomerID", DataType::Integer, 0, id});
            quotedb::execute(quotedb::updateQuery("Customer", values, keys));
            transaction.commit();
        });
    // The window is brought up to date only after the block has ended, because showFound may load
    // the customer again.
    if (!stored) {
        showFound(found, id);
        return false;
    }
    // The territory just stored becomes the one to compare with, so a second save does not ask for
    // the user's right to it again.
    m_strStoredTerritory = territory;
    // Optional fields come after the customer, because a new customer has a key only once it is
    // inserted. If they fail the customer itself stays stored, but the change mark is not taken
    // away.
    if (optionalFieldsOn() && !m_optFields->save(true)) return false;
    // newCustomer turned the export off; now that the customer is stored it can be offered.
    mnuFileSub[6]->setEnabled(true);
    tlbExport->setEnabled(true);
    m_bolCustChanged = false;
    return true;
}

// True means that something is missing and the save must not go on. It also reports to the user,
// unless the window is closing.
bool frmCustomer::Still_RequireCustInfo() {
    struct Required {
        const char* column;
        const char* text;
        QLabel* label;
    } const required[] = {{"CustomerNumber", "- enter a Customer Number", lblCustomerID},
                          {"cuPhone", "- enter a Phone number", lblPhone},
                          {"cuGroupCode", "- select a Group code", lblGroup},
                          {"cuTaxGroup", "- select a Tax Group", lblTaxGroup}};
    QString missing;
    for (const Required& r : required) {
        if (!text(m_rsCustomer, r.column).isEmpty()) continue;
        missing += QString("\t") + r.text + "\r\n";
        // The labels are marked before the user is asked, and a No takes the red away again.
        if (!m_bolClosing) r.label->setStyleSheet("color: red");
    }
    // While closing, no question is asked here; Save_CustomerInfo gives its own message about the
    // loss.
    if (missing.isEmpty() || m_bolClosing) return !missing.isEmpty();
    // Zero means not asked yet, 1 that the user wants to save, 2 that he does not. The save and
    // export commands set it to 1 beforehand, since choosing them answers the question already.
    if (m_intSaveAnswer == 0) {
        if (ui::MsgBox("Do you want to save the current customer?", ui::vbYesNo | ui::vbInformation,
                       "Unsaved Customer") == ui::vbYes) {
            m_intSaveAnswer = 1;
        } else {
            for (const Required& r : required)
                r.label->setStyleSheet(QString());
            m_intSaveAnswer = 2;
        }
    }
    // After a No the list is left out, but the result is still true, so the customer is not
    // stored.
    if (m_intSaveAnswer == 1)
        ui::MsgBox("Before this Customer can be saved you must complete the following:\r\n\n" +
                       missing +
                       "\r\nWhen the all required information has been entered you can\r\n"
                       "successfully save the Customer. Information that needs to be added\r\n"
                       "is labeled in red.",
                   ui::vbExclamation, "Required Information Missing");
    return true;
}

// Empties the window and forgets the data. When a customer is replaced by another, dropCustomer
// alone is enough, since the boxes are overwritten anyway.
void frmCustomer::Clear_CustomerVariable() {
    Clear_TheForm();
    dropCustomer();
}

// Gives what the row holds, as loaded or as last copied from the boxes, and not what is being
// typed. Without a row, or for a null, the result is empty.
QString frmCustomer::storedText(const char* column) const {
    if (!modGeneral::Records_Exist(m_rsCustomer)) return QString();
    const QVariant value = m_rsCustomer.value(QString::fromLatin1(column));
    return value.isNull() ? QString() : value.toString().trimmed();
}

QVariant frmCustomer::storedValue(const char* column) {
    return modGeneral::Records_Exist(m_rsCustomer) ? columnValue(m_rsCustomer, column) : QVariant();
}

// Forgets the row and everything derived from it. The tax group goes too, so that taxGroupDesc
// cannot answer with a description read for the customer before.
void frmCustomer::dropCustomer() {
    m_rsCustomer = adodb::Recordset();
    m_udtTaxInfo = common::TaxInformationArray{};
    m_taxGroup = {};
}

void frmCustomer::readTaxGroup(const QString& code) {
    QString description;
    // One call fills the authorities, their count and the group's description. The description is
    // kept with its code for taxGroupDesc.
    modGeneral::Get_TaxAuthorities(code, m_udtTaxInfo, m_intTaxCount, description);
    m_taxGroup = {true, code, description};
}

// The description read with the group's authorities, else read now.
QString frmCustomer::taxGroupDesc(const QString& code) {
    // The code is compared because the box may have changed since: if group A was read and the box
    // now holds B, B is looked up.
    if (m_taxGroup.read && m_taxGroup.code == code) return m_taxGroup.description;
    return modGeneral::Return_TaxGroupDesc(code);
}

// Touches only what is shown, plus the tax count and the change mark; the row and m_udtTaxInfo
// stay until dropCustomer.
void frmCustomer::Clear_TheForm() {
    for (const BoxColumn& c : kBoxColumns)
        c.box(*this)->clear();
    for (QLineEdit* box : {txtPhone, txtFax, mebPhone, mebFax})
        box->clear();
    for (QLabel* label : {lblGCDesc, lblASDesc, lblCurrency, lblCurDesc, lblPLDesc, lblTCDesc,
                          lblTGDesc, lblRateTypeDesc})
        label->clear();
    cboCustType->setCurrentIndex(0);
    m_intTaxCount = 0;
    layTaxGrid();
    msfgCustomer->setCurrentCell(0, 0);
    m_optFields->clear();
    m_bolCustChanged = false;
}

void frmCustomer::Enable_Controls(bool pEnabled) {
    // The tab strip with its pages and the number's label; the number box stays as it is.
    lblCustomerID->setEnabled(pEnabled);
    // Disabling the tab widget disables its pages and the boxes on them as well. The export
    // command is not handled here: it depends on whether the customer is stored and not exported,
    // so callers set it themselves.
    sstCustomer->setEnabled(pEnabled);
    mnuFileSub[1]->setEnabled(pEnabled);
    tlbSave->setEnabled(pEnabled);
    for (int i = 2; i <= 6; ++i)
        mnuSearchSub[i]->setEnabled(pEnabled);
}

void frmCustomer::Copy_CustInfo() {
    const int id = customerId(m_rsCustomer);
    // Only a stored customer reaches the quote.
    if (id > 0) {
        // What follows is taken from the row, so text typed but not yet saved into it does not
        // reach the quote.
        g_udtQuote.CustomerID = id;
        g_udtQuote.AccPacID = "bv";
        g_udtQuote.quCustomerType = short(columnValue(m_rsCustomer, "cuCustType").toInt());
        g_udtQuote.CustContact = text(m_rsCustomer, "cuContact");
        g_udtQuote.quEmail = text(m_rsCustomer, "cuEmail1");
        g_udtQuote.quCurCode = text(m_rsCustomer, "cuCurCode");
        g_udtQuote.quPriceList = text(m_rsCustomer, "cuPriceList");
        g_udtQuote.quTermsCode = text(m_rsCustomer, "cuTermsCode");
        g_udtQuote.quTaxGroup = text(m_rsCustomer, "cuTaxGroup");
        // The quote has separate fields for each number, and these pointer arrays let one loop
        // fill them. They start at 0 and the column names at 1, so i = 0 copies cuTaxClass1 into
        // quTaxClass1.
        QString* const classes[] = {&g_udtQuote.quTaxClass1, &g_udtQuote.quTaxClass2,
                                    &g_udtQuote.quTaxClass3, &g_udtQuote.quTaxClass4,
                                    &g_udtQuote.quTaxClass5};
        QString* const numbers[] = {&g_udtQuote.quRegNumber1, &g_udtQuote.quRegNumber2,
                                    &g_udtQuote.quRegNumber3, &g_udtQuote.quRegNumber4,
                                    &g_udtQuote.quRegNumber5};
        for (int i = 0; i < 5; ++i) {
            *classes[i] = text(m_rsCustomer, kTaxClassColumns[i + 1]);
            *numbers[i] = text(m_rsCustomer, kRegNumberColumns[i + 1]);
        }
        m_strNewCustNumber = text(m_rsCustomer, "CustomerNumber");
        m_strNewCustName = text(m_rsCustomer, "cuFullName");
    }
    // Reset even when there was no stored customer to hand over.
    m_bolNewFromMain = false;
}

void frmCustomer::Delete_Customer() {
    // The command checks the user itself, not only the menu.
    if (!g_objSession || g_objSession->userId().trimmed() != QLatin1String("ADMIN")) return;
    const int id = customerId(m_rsCustomer);
    // No customer, or a new one never saved, has nothing in the database to delete, so the user is
    // not asked.
    if (id == 0) return;
    // No is the default button, so pressing Enter by habit deletes nothing.
    if (ui::MsgBox("Are you sure that you want to permanently\r\ndelete the current Bravanto "
                   "Customer\r\nAND all Quotes that belong to this Customer?",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                   "Delete Customer") != ui::vbYes)
        return;
    ui::HourglassGuard hourglass;
    transfer::ownexport::Found found = transfer::ownexport::Found::AsRead;
    const bool done = modGeneral::reporter().run("frmCustomer.Delete_Customer", [&] {
        using transfer::ownexport::Record;
        adodb::Connection& cnn = quoteConnection();
        // Quotes, optional fields and the customer go in one transaction. An exception on the way
        // skips the commit, so the customer is not deleted with only some of its quotes.
        adodb::Transaction transaction(cnn);
        // Nothing goes while another workstation exports the customer, once it did, or when an
        // export that did not end left it in the ERP; nor while one of its quotes is being
        // transferred or a transfer of one did not end. Transferred quotes go as Delete Quote
        // takes them.
        transfer::ownexport::checkDelete(Record::Customer, id, text(m_rsCustomer, "CustomerNumber"),
                                         found);
        // Only quotes that still name the own customer; exported ones name the ERP customer.
        adodb::Recordset quotes = cnn.query("SELECT QuoteID, QuoteNumber, BillToID, ShipToID FROM "
                                            "Quote WHERE CustomerID = ? AND CustFrom = 1",
                                            {id});
        // The list is kept in memory, apart from the connection on which the quotes it names are
        // then deleted.
        quotes.disconnect();
        transfer::deleteRecordQuotes(
            quotes, QStringLiteral("the Customer and its Quotes were not deleted"),
            [&](const QString& number) { setStatus("Deleting Quote " + number + " ..."); });
        setStatus("Deleting Customer " + text(m_rsCustomer, "cuFullName") + " ...");
        // Rows that belong to the customer go before the customer itself, while its key still
        // exists.
        for (const quotedb::Query& query :
             optfields::deleteAllQueries(optfields::RecordKind::Customer, id))
            quotedb::execute(query);
        cnn.execute("DELETE FROM Customer WHERE CustomerID = ?", {id});
        transaction.commit();
    });
    if (!done) {
        // Otherwise the last "Deleting ..." text would remain although nothing was deleted.
        setStatus(QString());
        showFound(found, id);
        return;
    }
    // The quote window keeps its quote, even one of those deleted.
    holdNoCustomer();
    setStatus("Customer deleted successfully.");
}

// The state of the window without a customer: boxes empty, commands off, and only the number ready
// for the next search.
void frmCustomer::holdNoCustomer() {
    m_bolCustChanged = false;
    Clear_CustomerVariable();
    Enable_Controls(false);
    // Enable_Controls(false) has just turned this label off, so it is turned on again afterwards.
    lblCustomerID->setEnabled(true);
    lmeCustomerID->setEnabled(true);
    mnuFileSub[6]->setEnabled(false);
    tlbExport->setEnabled(false);
    lmeCustomerID->setFocus();
}

// Brings the window in line with what the check found in the database. Other values, AsRead among
// them, change nothing. The reload goes by key because the number search leaves out exported
// customers.
void frmCustomer::showFound(transfer::ownexport::Found found, int id) {
    using transfer::ownexport::Found;
    // Exported: the ERP's customer now, not to be changed, deleted or exported here.
    if (found == Found::Exported) Get_CustomerInfo(true, id);
    if (found == Found::Gone) holdNoCustomer();
}

void frmCustomer::newCustomer() {
    // Unsaved changes stay unless the user saves or discards them.
    if (m_bolCustChanged && modGeneral::Records_Exist(m_rsCustomer)) {
        const int answer = ui::MsgBox("Do you want to save the current customer?",
                                      ui::vbYesNoCancel | ui::vbQuestion, "Unsaved Customer");
        if (answer == ui::vbCancel) return;
        // Save_CustomerInfo also returns true when it stored nothing, for example with a blank
        // number. The change mark is then still set, and the shown customer stays.
        if (answer == ui::vbYes && (!Save_CustomerInfo(false) || m_bolCustChanged)) return;
    }
    Enable_Controls(true);
    Clear_CustomerVariable();
    // No customer is expected under key -1, so this gives an empty record with the columns of
    // Customer, to which addNew can add the row.
    Get_CustomerInfo(true, -1);
    m_rsCustomer.addNew();
    // Key 0 marks the row as not stored: customerId returns 0 and Save_CustomerInfo inserts it.
    m_rsCustomer.setValue("CustomerID", 0);
    m_rsCustomer.setValue("cuCustType", 0);
    m_rsCustomer.setValue("Exported", 0);
    m_rsCustomer.update();
    mnuFileSub[6]->setEnabled(false);
    tlbExport->setEnabled(false);
    if (optionalFieldsOn()) m_optFields->load(true);
    // Without defaults the boxes stay empty, as cleared above. Each code goes into its box before
    // its description is looked up, since the lookup reads the box.
    if (modGeneral::Records_Exist(m_rsCustDefaults)) {
        m_rsCustDefaults.moveFirst();
        lmeGroupCode->setText(text(m_rsCustDefaults, "cuGroupCode"));
        showDescription(lblGCDesc,
                        modGeneral::Return_GroupCodeDesc(lmeGroupCode->text().trimmed()));
        lmeAccountSet->setText(text(m_rsCustDefaults, "cuAccountSet"));
        showDescription(lblASDesc,
                        modGeneral::Return_CustAccountSetDesc(lmeAccountSet->text().trimmed()));
        // The currency has no default of its own: it follows from the account set, which must be
        // in its box by now. Its description is then taken from the label.
        showDescription(lblCurrency,
                        modGeneral::Check_CustCurrencyCode(lmeAccountSet->text().trimmed()));
        showDescription(lblCurDesc, currencyDesc(lblCurrency->text().trimmed(),
                                                 "frmCustomer.mnuFileSub_Click"));
        lmePriceList->setText(text(m_rsCustDefaults, "cuPriceList"));
        showDescription(lblPLDesc,
                        modGeneral::Return_PriceListDesc(lmePriceList->text().trimmed()));
        lmeTermsCode->setText(text(m_rsCustDefaults, "cuTermsCode"));
        showDescription(lblTCDesc,
                        modGeneral::Return_TermsCodeDesc(lmeTermsCode->text().trimmed()));
        lmeTaxGroup->setText(text(m_rsCustDefaults, "cuTaxGroup"));
        // Also brings the authorities of the group, which Set_TaxClassDefaults needs further down.
        readTaxGroup(lmeTaxGroup->text().trimmed());
        showDescription(lblTGDesc, taxGroupDesc(lmeTaxGroup->text().trimmed()));
        cboCustType->setCurrentIndex(m_rsCustDefaults.value("cuCustType").toInt());
    }
    if (m_bolMultiCurrency) {
        lmeRateType->setText(modGeneral::Return_DefaultRateType());
        showDescription(lblRateTypeDesc,
                        modGeneral::Return_RateTypeDesc(lmeRateType->text().trimmed()));
    }
    // Follows readTaxGroup, since only numbers with an authority get a class, and precedes
    // Fill_TaxGrid, which shows the classes.
    Set_TaxClassDefaults();
    Fill_TaxGrid();
    sstCustomer->setCurrentIndex(0);
    lmeCustomerID->setFocus();
    // Defaults filled in by the program are no change by the user, so a new customer left
    // untouched can be replaced without a question.
    m_bolCustChanged = false;
    clearTyped();
}

// Each authority of the group takes the company's default class, "1" where it has none; the
// classes go into the record, from which the grid is filled.
void frmCustomer::Set_TaxClassDefaults() {
    const bool defaults = modGeneral::Records_Exist(m_rsCustDefaults);
    if (defaults) m_rsCustDefaults.moveFirst();
    const bool record = modGeneral::Records_Exist(m_rsCustomer);
    for (int i = 1; i <= 5; ++i) {
        QString taxClass;
        // With two authorities, a default class "2" for the first and none for the second, the
        // five classes become "2", "1" and three empty ones.
        if (!m_udtTaxInfo[i].Authority.isEmpty()) {
            if (defaults) taxClass = text(m_rsCustDefaults, kTaxClassColumns[i]);
            if (taxClass.isEmpty()) taxClass = QStringLiteral("1");
        }
        // The class is kept in two places: copyIntoRow saves from m_udtTaxInfo, while the grid is
        // filled from the row.
        m_udtTaxInfo[i].TaxClass = taxClass;
        if (record) m_rsCustomer.setValue(kTaxClassColumns[i], taxClass);
    }
    if (record) m_rsCustomer.update();
}

void frmCustomer::exportCustomer_Click() {
    if (ui::MsgBox("Are you sure that you want to export the current\r\nBravanto Customer to Sage "
                   "Accpac ERP AR Customers?\r\n\nIf exported the customer will be avaialable "
                   "within Sage Accpac.",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Bravanto") != ui::vbYes)
        return;
    // The export takes the customer as stored: a failed save stops it.
    m_intSaveAnswer = 1;
    // As in newCustomer, a true result alone is not enough; a change mark still set means the
    // customer was not fully stored. An unchanged customer is not saved again.
    if (m_bolCustChanged && (!Save_CustomerInfo(false) || m_bolCustChanged)) return;
    if (optionalFieldsOn() && requiredFieldMissing()) return;
    // What another workstation did to the customer is said as its box said it.
    const transfer::ownexport::Outcome exported = exportCustomer(m_rsCustomer, m_optFields->rows());
    if (!exported) {
        // Only a customer deleted elsewhere empties the window here. After other failures this
        // method leaves it shown, so the user can correct it and try again.
        if (exported.kind == transfer::ownexport::Outcome::Kind::DeletedElsewhere) holdNoCustomer();
        setStatus(!exported.told.isEmpty() ? exported.told
                                           : QStringLiteral("The Customer export to Sage Accpac "
                                                            "ERP failed. Check the customer data "
                                                            "and try again."));
        return;
    }
    // Copied now, because Clear_CustomerVariable drops the row and the status text still needs the
    // number.
    const QString number = text(m_rsCustomer, "CustomerNumber");
    // When the quote uses this very customer, its window is told the number through the callback,
    // if one is set. This has to happen while the row still gives the key.
    if (customerId(m_rsCustomer) == g_udtQuote.CustomerID && onQuoteCustomerExported)
        onQuoteCustomerExported(number);
    Clear_CustomerVariable();
    Enable_Controls(false);
    lblCustomerID->setEnabled(true);
    lmeCustomerID->setEnabled(true);
    tlbExport->setEnabled(false);
    mnuFileSub[6]->setEnabled(false);
    setStatus(!exported.told.isEmpty() ? exported.told
                                       : "Customer " + number + " has been exported successfully.");
}

// A required optional field without a value stops the export (after telling the user).
bool frmCustomer::requiredFieldMissing() {
    adodb::Recordset& rows = m_optFields->rows();
    // For 52A the whole answer comes from Still_RequireOptional52, and the message below is not
    // used.
    if (m_strARVersion == QLatin1String("52A"))
        return modGeneral::Still_RequireOptional52(rows, "AR");
    // With 53A, or with a scheme other than OptField, no check is made and the export goes on.
    if (m_optFields->scheme() != optfields::Scheme::OptField || m_strARVersion == "53A" ||
        !modGeneral::Still_OptFieldRequiredAR(rows))
        return false;
    ui::MsgBox("At least one required Optional Field does not have a\r\nValue entered. Please "
               "return to the Optional Fields\r\nand ensure that all required Values are "
               "entered.\r\n\nThe Customer Export will be cancelled.",
               ui::vbCritical, "Required Information Missing");
    return true;
}

// The index is the command's place in the File menu. Numbers without a case, such as 3 and 5, do
// nothing.
void frmCustomer::mnuFileSub_Click(int Index) {
    switch (Index) {
    case 0:
        newCustomer();
        break;
    case 1:
        // Choosing Save is already the answer Yes, so missing information leads straight to the
        // list of what to enter.
        m_intSaveAnswer = 1;
        Save_CustomerInfo(false);
        if (m_bolNewFromMain) {
            // The quote gets the new key only if the customer has one; otherwise it keeps the
            // customer it had, instead of being set to 0.
            g_udtQuote.CustomerID =
                customerId(m_rsCustomer) > 0 ? customerId(m_rsCustomer) : g_udtQuote.CustomerID;
            close();
        }
        break;
    case 2:
        Delete_Customer();
        break;
    case 4:
        modGeneral::reporter().run("frmCustomer.mnuFileSub_Click(4)", [&] {
            bvreport::Report report;
            report.parent = this;
            report.Open_Reports(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                bvreport::eRptCustomerList, g_bolMultiCurrIC,
                                currentSession().userId());
        });
        break;
    case 6:
        exportCustomer_Click();
        break;
    case 10:
        close();
        break;
    default:
        break;
    }
}
