/*
 * Builds a quote header and its detail rows from ERP records, writes them to the quote database
 * and keeps the keys of what was imported. ErpReads fetches the customer and item records once per
 * run; quoteFor turns a customer into a header, and storeQuote saves that header before the lines,
 * because each line row carries the header's QuoteID. keyRecorded is the early look at whether a
 * key is known, while recordKey belongs in the transaction of the quotes, so that key and quotes
 * are kept or dropped together.
 */
#include "ImportQuotes.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/quotedata/QuoteStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"

namespace partnerimport {

// QVariantMap::value gives an invalid QVariant for a field that was not read, so the map raises no
// error for a misspelt or unlisted field name.
QString ErpRecord::text(const char* field) const {
    return runtime::toText(fields.value(QLatin1String(field))).trimmed();
}

namespace {

// Puts the trimmed key into the view, reads, and copies the listed fields, so that the record
// stays usable after the view is closed. A blank key opens no view and gives a record with found
// false and no fields, as an unknown key does.
ErpRecord readRecord(erp::Session& session, const char* view, const char* module, const char* key,
                     const QString& value, const QStringList& fields) {
    ErpRecord record;
    if (value.trimmed().isEmpty()) return record;
    auto v = session.openView(QLatin1String(view), QLatin1String(module));
    v->put(QLatin1String(key), value.trimmed());
    record.found = v->read();
    if (record.found)
        for (const QString& f : fields)
            record.fields.insert(f, v->get(f));
    v->close();
    return record;
}

// Gives the stem with 1 to 5 appended: "TAXSTTS" becomes TAXSTTS1 to TAXSTTS5. quoteFor walks the
// same five numbers, so both loops must keep the same end.
QStringList numbered(const QString& stem) {
    QStringList names;
    for (int i = 1; i <= 5; ++i)
        names << stem + QString::number(i);
    return names;
}

} // namespace

ErpRecord readCustomer(erp::Session& session, const QString& customer) {
    // Built on the first call and kept. A field that quoteFor uses must stand in this list, or it
    // arrives there as an invalid value.
    static const QStringList fields =
        QStringList{"IDCUST", "NAMECUST", "CUSTTYPE",  "CODETERM",   "CODECURN",
                    "EMAIL1", "NAMECTAC", "SWHOLD",    "SHPVIACODE", "SHPVIADESC",
                    "FOB",    "PRICLIST", "CODETAXGRP"} +
        numbered("TAXSTTS") + numbered("IDTAXREGI") + numbered("CODESLSP") + numbered("PCTSASPLT");
    return readRecord(session, "AR0024", "AR", "IDCUST", customer, fields);
}

// Reads the six fields that lineRow copies into a detail row.
ErpRecord readItem(erp::Session& session, const QString& item) {
    return readRecord(session, "IC0310", "IC", "ITEMNO", item,
                      {"ITEMNO", "DESC", "STOCKUNIT", "CATEGORY", "PICKINGSEQ", "UNITWGT"});
}

namespace {

// Calls read just when the key is new. A record that was not found is kept as well, so an unknown
// item is asked for once per run; when read throws, nothing is kept and the next call tries again.
// The key is compared as passed: " A1" and "A1" are two entries, although both read the same
// record.
template <typename T, typename Read>
T cached(QHash<QString, T>& cache, const QString& key, Read read) {
    const auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    return *cache.insert(key, read());
}

} // namespace

ErpRecord ErpReads::customer(const QString& customer) {
    return cached(m_customers, customer, [&] { return readCustomer(m_session, customer); });
}

ErpRecord ErpReads::item(const QString& item) {
    return cached(m_items, item, [&] { return readItem(m_session, item); });
}

// The reference points into this object and stays good as long as the ErpReads lives.
const erp::Company& ErpReads::company() {
    if (!m_company) m_company = m_session.company();
    return *m_company;
}

int ErpReads::decimals(const QString& currency) {
    return cached(m_decimals, currency, [&] { return m_session.currency(currency).decimals; });
}

// Does not look at c.found; that test is the caller's. Both dates are midnights: made on
// 2024-03-05 with daysExpire 30, the quote expires on 2024-04-04 at 00:00.
bvQuoteInformation quoteFor(ErpReads& erp, const ErpRecord& c, int daysExpire) {
    bvQuoteInformation q;
    const QDate today = QDate::currentDate();
    q.CustFrom = 0;
    q.AccPacID = c.text("IDCUST");
    q.QuoteStatusID = 1;
    q.quDateShip = today.startOfDay();
    q.quDateExpire = today.addDays(daysExpire).startOfDay();
    q.quUserEnter = erp.session().userId().trimmed().left(20);
    q.quCompany = erp.company().id.trimmed().left(20);
    q.quLocation = QStringLiteral("1");
    q.quCustomerType = short(c.fields.value("CUSTTYPE").toInt());
    q.quTermsCode = c.text("CODETERM");
    q.quCurCode = c.text("CODECURN");
    q.quEmail = c.text("EMAIL1");
    // The pointer arrays let one loop fill the numbered members. Their order matters: index 0
    // takes the ERP field ending in 1, index 4 the one ending in 5.
    QString* classes[] = {&q.quTaxClass1, &q.quTaxClass2, &q.quTaxClass3, &q.quTaxClass4,
                          &q.quTaxClass5};
    QString* regs[] = {&q.quRegNumber1, &q.quRegNumber2, &q.quRegNumber3, &q.quRegNumber4,
                       &q.quRegNumber5};
    QString* reps[] = {&q.quSalesperson1, &q.quSalesperson2, &q.quSalesperson3, &q.quSalesperson4,
                       &q.quSalesperson5};
    double* splits[] = {&q.quPercentSS1, &q.quPercentSS2, &q.quPercentSS3, &q.quPercentSS4,
                        &q.quPercentSS5};
    for (int i = 0; i < 5; ++i) {
        // Each name built from n is a temporary that lives to the end of its statement, long
        // enough for the call that gets its constData(). Longer texts are cut by left(), not
        // refused.
        const QByteArray n = QByteArray::number(i + 1);
        *classes[i] = c.text(("TAXSTTS" + n).constData()).left(10);
        *regs[i] = c.text(("IDTAXREGI" + n).constData()).left(30);
        *reps[i] = c.text(("CODESLSP" + n).constData()).left(20);
        *splits[i] = c.fields.value(QString::fromLatin1("PCTSASPLT" + n)).toDouble();
    }
    q.CustContact = c.text("NAMECTAC").left(60);
    q.quHomeCurr = erp.company().homeCurrency.left(10);
    q.quSourceCurr = c.text("CODECURN").left(10);
    q.quRateDate = QDate(1899, 12, 31).startOfDay();
    q.quRateEx = 1;
    q.quOnHold = c.fields.value("SWHOLD").toInt() != 0;
    return q;
}

namespace {

// The texts the import gives a quote are stored as given, an empty one as an empty text: a
// Null would drop out of every search over its column.
QString given(const QString& text) {
    // Qt tells a null QString from an empty one; just the null one is swapped.
    return text.isNull() ? QStringLiteral("") : text;
}

// Finds the texts through the column table: the variant holds a QString member pointer for a text
// column, and other types are passed over. A text column added to the table for insert is thus
// covered without a change here.
void giveEmptyTexts(bvQuoteInformation& quote) {
    for (const quotedb::Column<bvQuoteInformation>& c : quotedb::kQuoteColumns) {
        if (!(c.use & quotedb::kInsert)) continue;
        if (const auto text = std::get_if<QString bvQuoteInformation::*>(&c.member))
            quote.*(*text) = given(quote.*(*text));
    }
}

// Collects the values by column name, then walks kDetailColumns to build the row. A name in the
// map that matches no insert column is dropped without notice, so a renamed column must be renamed
// here too.
quotedb::Values lineRow(int quoteId, int line, const ImportLine& l) {
    QVariantMap values{
        {"QuoteID", quoteId},
        {"Line", line},
        {"deDType", 20},
        {"deIType", 30},
        {"ItemID", 0},
        {"APItem", l.item.text("ITEMNO")},
        {"deCustItem", l.custItem.trimmed()},
        {"deDesc", l.item.text("DESC")},
        {"deQuantity", l.quantity},
        {"deUofM", l.item.text("STOCKUNIT")},
        {"deQuotedPrice", l.price},
        {"deManualPrice", l.manualPrice},
        {"deConvFactor", 1},
        {"deDiscount", 0},
        {"deDiscPer", 0},
        {"dePriceList", QString()},
        {"deLocation", QStringLiteral("1")},
        {"deCategory", l.item.text("CATEGORY")},
        {"dePickingSeq", l.item.text("PICKINGSEQ")},
        {"deShipDate", l.shipDate.startOfDay()},
        {"deWeight", l.item.fields.value("UNITWGT").toDouble()},
        {"deHasItemCom", false},
        {"deComment", QString()},
        {"deSelected", 0},
    };
    for (int i = 1; i <= 5; ++i) {
        values.insert("deTaxClass" + QString::number(i), QString());
        values.insert("deTaxIncl" + QString::number(i), QString());
    }
    // Runs after the tax texts are added, so that their null QString() is turned into an empty
    // text like that of dePriceList and deComment.
    for (QVariant& value : values)
        if (value.typeId() == QMetaType::QString) value = given(value.toString());
    // The columns the import names no value for (the lead time) take their defaults.
    quotedb::Values row;
    for (const quotedb::DetailColumn& c : quotedb::kDetailColumns) {
        if (!(c.use & quotedb::kInsert)) continue;
        const QString& name = quotedb::columnName(c);
        row.add(name, quotedb::columnParam(name, c.type, c.size, values.value(name, c.whenNull)));
    }
    return row;
}

} // namespace

// Changes the caller's quote: its texts, its QuoteNumber and, with the insert, the QuoteID used
// for the lines. Lines of an unknown item are skipped without leaving a gap, because the number
// comes from the rows gathered so far: of three lines with the second unknown, the first is stored
// as 1 and the third as 2.
QString storeQuote(bvQuoteInformation& quote, const std::vector<ImportLine>& lines) {
    giveEmptyTexts(quote);
    quote.QuoteNumber.clear();
    quotestore::insertQuote(quote, true);
    QList<quotedb::Values> rows;
    for (const ImportLine& l : lines)
        if (l.item.found) rows.append(lineRow(quote.QuoteID, int(rows.size()) + 1, l));
    quotedb::insertRows(QStringLiteral("Details"), rows);
    return quote.QuoteNumber;
}

namespace {

// These texts are stored in ikKind. Changing one would make the keys recorded so far unfindable.
QString kindText(KeyKind kind) {
    return kind == KeyKind::File ? QStringLiteral("File") : QStringLiteral("Reference");
}

} // namespace

// A false is no promise: another workstation can record the key before this run does. The insert
// in recordKey decides then.
bool keyRecorded(adodb::Connection& db, const QString& partner, KeyKind kind, const QString& key) {
    return !db.query("SELECT 1 FROM ImportKey WHERE ikPartner = ? AND ikKind = ? AND ikKey = ?",
                     {partner, kindText(kind), key})
                .eof();
}

// The file name is kept for information and cut to 250 characters. keyRecorded does not compare
// it, so the same bytes under another name count as imported.
void recordKey(adodb::Connection& db, const QString& partner, KeyKind kind, const QString& key,
               const QString& fileName) {
    db.execute("INSERT INTO ImportKey (ikPartner, ikKind, ikKey, ikFileName) VALUES (?,?,?,?)",
               {partner, kindText(kind), key, fileName.left(250)});
}

} // namespace partnerimport
