/*
 * Fills a quote database of any size with a few set-based SQL statements, and makes an ERP company
 * whose customers match those quotes. Dialect supplies the SQL that differs between the engines,
 * and the statement builders derive every value from the row's number, so the same size and last
 * day give the same rows. makeQuotes runs the statements in one transaction: Quote is filled
 * before the lines, charges, lost records and addresses that select from it, and the mark that
 * markOf reads goes in last. Customer numbers and names must be spelled alike in the SQL and in
 * makeErpCompany.
 */
#include "ScaleData.h"

#include "platform/db/Recordset.h"
#include "platform/erpsim/CompanyData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace scale {

namespace {

// The SQL that differs between the engines, for set-based statements that make all rows at once.
struct Dialect {
    // True selects PostgreSQL's syntax, false SQLite's.
    bool server = false;
    QDate end;

    // The numbers 1 .. n as the rows of n(g), for a WITH RECURSIVE clause.
    QString series(int n) const {
        // n must be at least 1: SQLite's recursion yields its first row before it tests the limit,
        // so 0 would still give one row there and none on PostgreSQL.
        return server ? QStringLiteral("n(g) AS (SELECT generate_series(1, %1))").arg(n)
                      : QStringLiteral("n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n WHERE g "
                                       "< %1)")
                            .arg(n);
    }
    // `number` is an SQL expression, put in parentheses so that one like g % 300 is worked out
    // before it is joined to text. For 42 and width 7 SQLite takes the last 7 characters of
    // 000000000042, which is 0000042; its ten zeros limit the width to 10. A number longer than
    // the width is cut, by substr to its last digits and by lpad to its first.
    QString pad(const QString& number, int width) const {
        return server ? QStringLiteral("lpad((%1)::text, %2, '0')").arg(number).arg(width)
                      : QStringLiteral("substr('0000000000' || (%1), -%2)").arg(number).arg(width);
    }
    // The day `offset` days from the last one.
    QString day(const QString& offset) const {
        // The parentheses around the offset matter in SQLite, where || binds tighter than minus.
        // With the end on 2026-03-10, an offset of -3 gives 2026-03-07 on both engines.
        const QString e = end.toString(Qt::ISODate);
        return server ? QStringLiteral("(DATE '%1' + (%2))").arg(e, offset)
                      : QStringLiteral("date('%1', (%2) || ' days')").arg(e, offset);
    }
};

// Ten ERP items of the demo company, all stocked at location 1, none of a quota category.
const char* const kItems = "(0, 'FA0001', 'Wood screw M', 'FAST', 'FA01', 5.015, 'EA'), "
                           "(1, 'TO0002', 'Claw hammer L', 'TOOL', 'TO02', 17.416, 'EA'), "
                           "(2, 'PW0003', 'Cordless drill XL', 'POWR', 'PO03', 14.638, 'EA'), "
                           "(3, 'PL0004', 'PVC pipe 10mm', 'PLMB', 'PL04', 24.789, 'EA'), "
                           "(4, 'EL0005', 'Wire 14/2 12mm', 'ELEC', 'EL05', 12.633, 'M'), "
                           "(5, 'PA0006', 'Latex paint 1/2in', 'PAINT', 'PA06', 17.964, 'EA'), "
                           "(6, 'LU0007', 'Stud 2x4 3/4in', 'LUMB', 'LU07', 6.551, 'EA'), "
                           "(7, 'SA0008', 'Safety glasses S', 'SAFE', 'SA08', 10.743, 'EA'), "
                           "(8, 'FA0011', 'Machine bolt XL', 'FAST', 'FA11', 5.032, 'EA'), "
                           "(9, 'TO0012', 'Screwdriver set 10mm', 'TOOL', 'TO12', 9.245, 'EA')";

// The highest id is the newest quote: of 10,000, ids 9727 to 10000 have age 0 and 9726 has age 1.
// As 37 and 100 share no factor, r takes each value 0 to 99 once in any hundred successive ids, so
// the CASE limits are percentages: 80 % of the recent quotes are open. With 300 customers r is
// also fixed per customer: number 42 always has r = 17. In these templates a modulo sign needs a
// space after it, or arg() would take it for a place marker.
QString quotesStatement(const Dialect& d, int quotes) {
    // Status by age: 1 open, 2 won, 3 lost, 4 expired, 5 revised, 6 on hold.
    const QString rows =
        QStringLiteral(
            "WITH RECURSIVE %1, "
            "s AS (SELECT g, (%2 - g) / %3 AS age, (g * 37) % 100 AS r, g % %4 + 1 AS c FROM n), "
            "t AS (SELECT g, age, r, c, CASE WHEN age < 30 THEN CASE WHEN r < 80 THEN 1 WHEN r < "
            "85 "
            "THEN 6 WHEN r < 95 THEN 2 ELSE 3 END ELSE CASE WHEN r < 45 THEN 2 WHEN r < 75 THEN 3 "
            "WHEN r < 95 THEN 4 ELSE 5 END END AS st FROM s) ")
            .arg(d.series(quotes))
            .arg(quotes)
            .arg(kQuotesPerDay)
            .arg(kCustomers);
    // Every tenth quote points to address g / 10, the id makeQuotes gives its BillTo and ShipTo
    // rows; quote 40 has address 4. The others hold 0.
    const QString address = QStringLiteral("CASE WHEN g % 10 = 0 THEN g / 10 ELSE 0 END");
    // A quote expires 30 days after its entry. A won one is transferred 7 days after entry, or on
    // the entry day if it is younger than 7 days, so no transfer falls after the end: age 10 gives
    // offset -3, and so does age 3.
    return rows +
           QStringLiteral(
               "INSERT INTO Quote (QuoteID, QuoteNumber, CustFrom, AccPacID, CustomerID, "
               "CustName, CustContact, BillToID, ShipToID, QuoteStatusID, quDateEnter, "
               "quDateExpire, quDateTransfer, quACCPACNum, quComplete, quUserEnter, quCompany, "
               "quLocation, quCurCode, quPriceList, quRevision, quOriginal, quLines, quDesc, "
               "quReference, quPONumber) "
               "SELECT g, 'Q' || %1, 0, 'C' || %2, 0, 'Customer ' || %2, 'Contact ' || %2, %3, "
               "%3, st, %4, %5, CASE WHEN st = 2 THEN %6 END, CASE WHEN st = 2 THEN 'ORD' || "
               "%1 END, CASE WHEN st = 2 AND NOT (age < 30 AND g % 5 = 0) THEN 1 ELSE 0 END, "
               "CASE g % 3 WHEN 0 THEN 'ADMIN' WHEN 1 THEN 'SALES1' ELSE 'SALES2' END, '%7', '1', "
               "'CAD', 'RETAIL', 1, g, 5, 'Quote of the day ' || %1, 'REF' || %1, 'PO' || %1 "
               "FROM t")
               .arg(d.pad(QStringLiteral("g"), 7), d.pad(QStringLiteral("c"), 4), address,
                    d.day(QStringLiteral("-age")), d.day(QStringLiteral("30 - age")),
                    d.day(QStringLiteral("CASE WHEN age >= 7 THEN 7 ELSE 0 END - age")), kCompany);
}

QString linesStatement() {
    // Runs from 1 to 7, so one less is never negative. It is pasted in without outer parentheses,
    // which suits the subtraction below but would go wrong in a product.
    const QString quantity = QStringLiteral("1 + (q.QuoteID + l.n) % 7");
    return QStringLiteral(
               "WITH l(n) AS (VALUES (1), (2), (3), (4), (5)), "
               "it(k, item, descr, cat, seq, wgt, unit) AS (VALUES %1) "
               "INSERT INTO Details (QuoteID, Line, deDType, deIType, ItemID, APItem, deDesc, "
               "deQuantity, deQtyTransfer, deUofM, deQuotedPrice, deConvFactor, deCost, "
               "dePriceList, deLocation, deCategory, dePickingSeq, deWeight, deShipDate, "
               "deTaxClass1, deTaxIncl1) "
               "SELECT q.QuoteID, l.n, 20, 30, 0, it.item, it.descr, %2, CASE WHEN "
               "q.quDateTransfer IS NULL THEN 0 WHEN q.quComplete = 0 AND l.n <= 2 THEN %2 - 1 "
               "ELSE %2 END, it.unit, 10 + l.n, 1, -1, 'RETAIL', '1', it.cat, it.seq, it.wgt, "
               "q.quDateExpire, '1', '0' "
               "FROM Quote q CROSS JOIN l JOIN it ON it.k = (q.QuoteID + l.n) % 10")
        .arg(QLatin1String(kItems), quantity);
}

// The own customers and items: one of each for every hundred quotes.
QString ownCustomersStatement(const Dialect& d, int quotes) {
    // 10,000 quotes make 100 customers, and fewer than 100 still make one. Exported is g % 2, so
    // the even ids are the ones not yet exported.
    return QStringLiteral(
               "WITH RECURSIVE %1 "
               "INSERT INTO Customer (CustomerID, CustomerNumber, cuShortName, cuFullName, "
               "cuContact, cuAddress1, cuCity, cuProvState, cuCountry, cuPhone, cuCustType, "
               "Exported) "
               "SELECT g, 'OWN' || %2, 'Own ' || %2, 'Own customer ' || %2 || ' Ltd.', CASE "
               "WHEN g % 7 = 0 THEN NULL ELSE 'Buyer ' || %3 END, g || ' Market Street', CASE g "
               "% 3 WHEN 0 THEN 'Vancouver' WHEN 1 THEN 'Burnaby' ELSE 'Surrey' END, 'BC', "
               "'Canada', '604555' || %4, 0, g % 2 FROM n")
        .arg(d.series(std::max(1, quotes / 100)), d.pad(QStringLiteral("g"), 6),
             d.pad(QStringLiteral("g % 300"), 4), d.pad(QStringLiteral("g"), 4));
}

// Category and Exported both follow from g, so the items not yet exported are all FAST or PLMB;
// TOOL and ELEC fall on odd ids.
QString ownItemsStatement(const Dialect& d, int quotes) {
    return QStringLiteral(
               "WITH RECURSIVE %1 "
               "INSERT INTO Items (ItemID, ItemNumber, itDesc, itStructureCode, itCategory, "
               "itAccountSet, itPriceList, itStockUnit, itWeight, itTaxAdded, Exported) "
               "SELECT g, 'OWN-' || %2, 'Own item ' || %2, 'OWN', CASE g % 4 WHEN 0 THEN 'FAST' "
               "WHEN 1 THEN 'TOOL' WHEN 2 THEN 'PLMB' ELSE 'ELEC' END, 'SET' || (g % 5), "
               "'RETAIL', 'EA', 1, 0, g % 2 FROM n")
        .arg(d.series(std::max(1, quotes / 100)), d.pad(QStringLiteral("g"), 6));
}

} // namespace

// Must give the same text as the padded customer number in quotesStatement: 42 becomes C0042.
QString customerNumber(int n) {
    return QStringLiteral("C%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Compared as a whole text, so another version or another size makes a database count as not made.
QString madeMark(int quotes) {
    return QStringLiteral("mix %1, %2 quotes").arg(kMixVersion).arg(quotes);
}

QString markOf(adodb::Connection& db) {
    try {
        adodb::Recordset rs =
            db.query(QStringLiteral("SELECT siValue FROM SchemaInfo WHERE siKey = 'ScaleMix'"));
        return rs.eof() ? QString() : rs.field(0).value().toString();
    } catch (const adodb::Error&) {
        // A failed query, as when there is no SchemaInfo table, reads the same as a missing mark.
        return QString();
    }
}

// The ids are written explicitly from 1 up, so the tables filled here must be empty.
void makeQuotes(adodb::Connection& db, int quotes, const QDate& end,
                const std::function<void(const QString&)>& progress) {
    Dialect d;
    d.server = db.engine() == adodb::eDBSQLServer;
    d.end = end;
    adodb::Transaction t(db);
    // Reports before it executes, so the text names the statement now running.
    const auto step = [&](const QString& what, const QString& sql) {
        progress(what);
        db.execute(sql);
    };
    // The ids 1 to 5 are what the lost records refer to through QuoteID % 5 + 1.
    step(QStringLiteral("reasons"),
         QStringLiteral("INSERT INTO Reason (ReasonID, reCode, reDescription, reActive) VALUES "
                        "(1, 'PRICE', 'Price too high', 1), (2, 'TIME', 'Delivery too late', 1), "
                        "(3, 'COMP', 'Bought from a competitor', 1), (4, 'SPEC', 'Not what was "
                        "needed', 1), (5, 'NONE', 'No reason given', 1)"));
    step(QStringLiteral("quotes"), quotesStatement(d, quotes));
    step(QStringLiteral("lines"), linesStatement());
    step(QStringLiteral("charges"),
         QStringLiteral("INSERT INTO DMiscCharge (QuoteID, Line, ChargeCode, ChDesc, Amount, "
                        "TaxClass1, TaxIncl1) SELECT QuoteID, 1, 'FRT', 'Freight', 45, '1', '0' "
                        "FROM Quote WHERE QuoteID % 2 = 0"));
    step(QStringLiteral("lost records"),
         QStringLiteral("INSERT INTO LostDetail (QuoteID, ReasonID, ldDateLost, ldUserLost, "
                        "ldNotes) SELECT QuoteID, QuoteID % 5 + 1, quDateEnter, quUserEnter, "
                        "'Lost, see the reason' FROM Quote WHERE QuoteStatusID = 3"));
    step(QStringLiteral("addresses"),
         QStringLiteral("INSERT INTO BillTo (BillToID, btName, btAddress1, btCity, btProvState, "
                        "btCountry) SELECT QuoteID / 10, 'Bill to ' || QuoteNumber, '1 Main "
                        "Street', 'Vancouver', 'BC', 'Canada' FROM Quote WHERE QuoteID % 10 = 0"));
    db.execute(QStringLiteral(
        "INSERT INTO ShipTo (ShipToID, stCode, stName, stAddress1, stCity, stProvState, "
        "stCountry) SELECT QuoteID / 10, 'SITE', 'Ship to ' || QuoteNumber, '9 Dock Road', "
        "'Burnaby', 'BC', 'Canada' FROM Quote WHERE QuoteID % 10 = 0"));
    step(QStringLiteral("own customers"), ownCustomersStatement(d, quotes));
    step(QStringLiteral("own items"), ownItemsStatement(d, quotes));
    // Explicit ids do not advance PostgreSQL's sequences, so the next ordinary insert would be
    // given an id already in use. Setting each to the highest id makes it go on from there.
    if (d.server)
        for (const char* table : {"Quote.QuoteID", "BillTo.BillToID", "ShipTo.ShipToID",
                                  "Reason.ReasonID", "Customer.CustomerID", "Items.ItemID"}) {
            // Lower case because PostgreSQL folds unquoted names, while pg_get_serial_sequence
            // takes the column name exactly as written.
            const QStringList parts = QString::fromLatin1(table).split(QLatin1Char('.'));
            db.execute(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                      "(SELECT max(%2) FROM %1))")
                           .arg(parts[0].toLower(), parts[1].toLower()));
        }
    setCompany(db, quotes);
    db.execute(QStringLiteral("INSERT INTO SchemaInfo (siKey, siValue) VALUES ('ScaleMix', ?)"),
               {madeMark(quotes)});
    progress(QStringLiteral("commit"));
    t.commit();
    // PostgreSQL refuses VACUUM inside a transaction block, so this has to follow the commit.
    if (d.server) {
        progress(QStringLiteral("statistics"));
        // As the server's own maintenance does after a load.
        db.execute(QStringLiteral("VACUUM ANALYZE"));
    }
}

// The prefix Q and the length 7 match the numbers quotesStatement writes: after 10,000 quotes the
// last is Q0010000 and the next number is 10001. It sets fixed values, so running it again with
// the same size changes nothing.
void setCompany(adodb::Connection& db, int quotes) {
    db.execute(QStringLiteral(
                   "UPDATE Defaults SET Company = ?, Configure = 1, ccCreditAuto = 0, anQuote = 1, "
                   "anQuotePrefix = 'Q', anNumLength = 7, anQuoteNum = ?, anRevision = 1, "
                   "anRevSeparator = 1, anRevSequence = 0"),
               {kCompany, quotes + 1});
}

// max() returns one row even for an empty table; its null then becomes an invalid date.
QDate lastDay(adodb::Connection& db) {
    adodb::Recordset rs = db.query(QStringLiteral("SELECT max(quDateEnter) FROM Quote"));
    const QVariant v = rs.field(0).value();
    // The day may arrive as text; the first ten characters are its date part, without any time
    // that follows.
    return v.typeId() == QMetaType::QString ? QDate::fromString(v.toString().left(10), Qt::ISODate)
                                            : v.toDate();
}

QString makeErpCompany(const QString& folder, const QString& demoData) {
    // The demo data with the customers of the mix added, each a copy of the demo's first one.
    QTemporaryDir data;
    const QDir from(demoData);
    // Works on a temporary copy, so the demo folder itself is not changed.
    for (const QString& name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), data.filePath(name));
    QFile customers(data.filePath(QStringLiteral("AR0024.csv")));
    if (!customers.open(QIODevice::ReadOnly)) return QString();
    QStringList lines = QString::fromUtf8(customers.readAll()).split(QLatin1Char('\n'));
    customers.close();
    const QString first = lines.value(1);
    // Everything from the fifth field on. The split is at every comma, so the first four fields
    // must not contain one in quotes.
    const QString rest = first.section(QLatin1Char(','), 4);
    // The final newline leaves an empty last element, which would become a blank line before the
    // added customers.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    for (int n = 1; n <= kCustomers; ++n) {
        const QString number = customerNumber(n);
        // Gives C0042,RTL,Customer 0042,CUST 0042 and the rest; the name is the one the quotes
        // carry. One arg() call fills all markers at once, so a percent sign in the rest stays as
        // it is.
        lines << QStringLiteral("%1,RTL,Customer %2,CUST %2,%3").arg(number, number.mid(1), rest);
    }
    if (!customers.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    customers.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // Closing writes out what is still buffered, before the company is made from the folder.
    customers.close();
    QDir().mkpath(folder);
    return erp::sim::createCompanyFromData(folder, kCompany, data.path(), true);
}

} // namespace scale
