#pragma once
// The document data sets: the one table of fields that the quote document (QuotePipeFields) and
// the order confirmation (ConfirmationPipeFields) are made of, shared by the builders, the report
// definitions and the tests; and the totals and tax values that every row of a document carries.

#include "modGeneral.h"

#include <QList>
#include <QPair>
#include <span>

namespace erp {
struct Company;
}

namespace bvreport::modPrint {

enum class Document { Quote, Confirmation };

// Which data sets a field belongs to.
enum FieldUse : unsigned { kQuoteOnly = 1, kConfirmationOnly = 2, kBoth = 3 };

struct DocumentField {
    const char* name;
    adodb::DataType type;
    int quoteSize; // texts: the defined size in each data set
    int confirmationSize;
    unsigned use;
};

// Every field of either data set, in the order both declare them.
std::span<const DocumentField> documentFields();
// The names of a document's fields, in order.
QStringList documentFieldNames(Document document);
// A new, open, empty data set with the document's fields (texts longer than a field are cut).
adodb::Recordset newDocumentDataSet(Document document);

// Field values that every row of one document holds alike.
using RowValues = QList<QPair<QString, QVariant>>;
// Stores the values into the current row; a Null value is not stored.
void storeValues(adodb::Recordset& row, const RowValues& values);
// The company block of every data set: the company's profile, phone and fax formatted when its
// phone-format flag is set.
RowValues companyValues(const erp::Company& company);
// The number of the program's own customer; "" when there is none.
QString Return_BVCustomer(int customerId);
// The company and quote header fields, from the session's company and g_udtQuote. Statuses,
// types and confidences are named from the loaded lists of active entries: one made inactive
// since prints empty.
RowValues headerValues(Document document);
// The name of an ERP salesperson, trimmed; "" for a blank or unknown code.
QString Return_SalesPersonName(const QString& code);
// The customer fields of the quote document: pricing type, price list, tax group, terms and
// their descriptions, currency, tax classes, registration numbers and the salesperson split.
RowValues customerValues();
// The bill-to and ship-to fields: the quote's own rows, else the ERP customer's address (its
// ship-to location when the quote names one), else the own customer's. A column that holds no
// value leaves its field unset; an own row that is gone (or no set at all, for an ERP customer
// without a number) throws, which ends the document.
RowValues addressValues();
// The totals and tax fields of the document from the last Calculate_PrintTotals and the
// document's tax table, amounts in the document currency without symbol. Computed once per
// document, stored on every row.
RowValues totalsValues(Document document, const common::TaxInformationArray& taxInfo,
                       QString& currency);

} // namespace bvreport::modPrint
