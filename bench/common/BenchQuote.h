#pragma once
// The quote the quote-window benchmarks work on: quote BENCH (or another number) of the demo
// customer 1100 with a number of lines, every tenth a comment, the others the ERP item FA0001.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDate>

namespace bench {

// Stores the quote with its lines; its QuoteID.
inline int addBenchQuote(adodb::Connection& db, const QString& company, int lines,
                         const QString& number = QStringLiteral("BENCH")) {
    db.execute("UPDATE Defaults SET Company = ?", {company});
    db.execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, QuoteStatusID, quCurCode, "
               "quPriceList, quRevision, quDateEnter, quDateExpire, quUserEnter, quCompany) "
               "VALUES (?, 0, '1100', 1, 'CAD', 'RETAIL', 1, ?, ?, 'ADMIN', ?)",
               {number, QDate::currentDate(), QDate::currentDate().addDays(30), company});
    const int id =
        db.query("SELECT QuoteID FROM Quote WHERE QuoteNumber = ?", {number}).field(0).toInt();
    db.execute("UPDATE Quote SET quOriginal = ? WHERE QuoteID = ?", {id, id});
    db.beginTrans();
    for (int n = 1; n <= lines; ++n)
        db.execute("INSERT INTO Details (QuoteID, Line, deDType, deIType, ItemID, APItem, "
                   "dePriceList, deUofM, deConvFactor, deQuantity, deQuotedPrice, deCost, "
                   "deTaxClass1, deTaxIncl1, deShipDate, deComment, deDesc, deCategory, "
                   "deLocation, dePickingSeq, deWeight) VALUES "
                   "(?, ?, ?, ?, 0, ?, 'RETAIL', 'EA', 1, ?, 10, -1, '1', '0', ?, ?, 'Wood screw', "
                   "'FAST', '1', 'FA01', 5)",
                   {id, n, n % 10 ? 20 : 21, n % 10 ? 30 : 0, n % 10 ? "FA0001" : "", n % 7 + 1,
                    QDate(2031, 1, 15), n % 10 ? "" : "A comment line"});
    db.commitTrans();
    return id;
}

} // namespace bench
