#pragma once
// The records of one quote header and one miscellaneous charge, as the program and the report
// library both hold them.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The blank date of a record: day 0, 30 December 1899 at midnight.
inline QDateTime bvBlankDate() {
    // Made once: a local date and time works out its time zone each time one is made, and a
    // blank quote holds six.
    static const QDateTime blank(QDate(1899, 12, 30), QTime(0, 0));
    return blank;
}

// One quote header: a member per column of table Quote (but CustName and quDiscount), plus the
// results of the customer checks, which never reach the database. A default-constructed record
// is blank: numbers 0, texts empty, flags false, dates day 0. quCrApprPwd is held in clear.
struct bvQuoteInformation {
    int QuoteID = 0;
    QString QuoteNumber;
    short CustFrom = 0;
    QString AccPacID;
    int CustomerID = 0;
    QString CustContact;
    int BillToID = 0;
    int ShipToID = 0;
    short QuoteStatusID = 0;
    short QuoteTypeID = 0;
    short QuoteConfidID = 0;
    QString quACCPACNum;
    QString quPONumber;
    QDateTime quDateEnter = bvBlankDate();
    QDateTime quDateShip = bvBlankDate();
    QDateTime quDateExpire = bvBlankDate();
    QDateTime quDateTransfer = bvBlankDate();
    QString quCompany;
    QString quUserEnter;
    QDateTime quDateModify = bvBlankDate();
    QString quUserModify;
    QString quLocation;
    QString quDesc;
    QString quReference;
    int quLines = 0;
    QString quNotes;
    QString quShipToLoc;
    QString quShipVia;
    QString quShipViaDesc;
    QString quFOBPoint;
    short quCustomerType = 0;
    short quCommNote = 0;
    QString quPriceList;
    QString quTaxGroup;
    QString quTermsCode;
    QString quCurCode;
    QString quEmail;
    QString quTaxClass1;
    QString quTaxClass2;
    QString quTaxClass3;
    QString quTaxClass4;
    QString quTaxClass5;
    QString quRegNumber1;
    QString quRegNumber2;
    QString quRegNumber3;
    QString quRegNumber4;
    QString quRegNumber5;
    QString quSalesperson1;
    QString quSalesperson2;
    QString quSalesperson3;
    QString quSalesperson4;
    QString quSalesperson5;
    double quPercentSS1 = 0;
    double quPercentSS2 = 0;
    double quPercentSS3 = 0;
    double quPercentSS4 = 0;
    double quPercentSS5 = 0;
    short quRevision = 0;
    int quOriginal = 0;
    QString quHomeCurr;
    QString quSourceCurr;
    QString quRateType;
    QDateTime quRateDate = bvBlankDate();
    double quRateEx = 0;
    bool quOnHold = false;
    bool quOverCredit = false;
    QString quCrApproval;
    QString quCrApprPwd;
    double quCrApprLimit = 0;
    // Customer checks (no column).
    double CreditLimit = 0;
    double BalanceDue = 0;
    double ARInvoicesPending = 0;
    double ARReceiptsPending = 0;
    double OEOrdersOpen = 0;
    double OEInvoicesPending = 0;
    double CreditUsed = 0;
    double CreditAvailable = 0;
    bool quPrPickSlip = false;
    bool quPrConfirm = false;
    // Quota checks (no column).
    double QuotaValue = 0;
    double QuotaUsed = 0;
    double QuotaThisQuote = 0;
    QString quTerritory;
    QString CIGLevel;             // no column
    bool OverdueInvoices = false; // no column
    bool quComplete = false;
    int quBOfor = 0;
    bool quUpdQuota = false;
    // The stored row's version when the quote was read or last written here: a write of a row
    // that holds another one was made elsewhere in the meantime.
    int quVersion = 0;
};

// One miscellaneous charge of a quote (a row of DMiscCharge, plus the charge's G/L account
// from the ERP). Texts stay whole in memory; they are cut to the column widths when written.
struct bvMiscChargeInformation {
    int ChargeID = 0; // 0 while the charge has no row
    int QuoteID = 0;
    short Line = 0;
    QString ChargeCode;
    QString ChDesc;
    double Amount = 0;
    QString GLAccount;     // not stored
    QString GLAccountDesc; // not stored
    QString TaxClass1;
    QString TaxClass2;
    QString TaxClass3;
    QString TaxClass4;
    QString TaxClass5;
    QString TaxIncl1;
    QString TaxIncl2;
    QString TaxIncl3;
    QString TaxIncl4;
    QString TaxIncl5;
};
