/*
 * Describes the columns of the quote tables as data and builds from those descriptions the
 * statements and values that store them. The use flags of a column decide whether it takes part in
 * a read, an insert, an update or a key, so a change to a table entry changes the code that loops
 * over it. On the way out, a line's values go from the open detail recordset through columnParam
 * into a Values, whose columns and parameters run in step, and from there into an insert or
 * update. On the way in, the readField overloads convert a stored field to the type of the member
 * that receives it. Names are written into the SQL text and values are bound to markers.
 */
#include "QuoteColumns.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "platform/runtime/Currency.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <algorithm>
#include <cmath>

namespace quotedb {

using adodb::DataType;

namespace {

using Q = bvQuoteInformation;
// Such a column is loaded but takes part in neither an insert nor an update.
constexpr unsigned kReadOnly = kRead;
// Has no insert flag, unlike kLineKey: the key of a quote or a charge is not among the columns an
// insert supplies.
constexpr unsigned kKeyColumn = kRead | kKey;

// Each entry ties a column to the member that holds it, with its use and, where given, a parameter
// name and a text form. QuoteNumber and quUserEnter carry the insert flag but no update flag, so
// an update leaves them as first stored; quUserModify is the reverse. The size of a text column is
// the length declared for its parameter, so it must keep up with the database column.
const Column<Q> kQuote[] = {
    {"QuoteID", DataType::Integer, 0, &Q::QuoteID, kKeyColumn, "QID"},
    {"QuoteNumber", DataType::Text, 30, &Q::QuoteNumber, kRead | kInsert, "QuoteNum"},
    {"CustFrom", DataType::SmallInt, 0, &Q::CustFrom},
    {"AccPacID", DataType::Text, 20, &Q::AccPacID, kAll, "AccpacID"},
    {"CustomerID", DataType::Integer, 0, &Q::CustomerID, kAll, "CustID"},
    {"CustContact", DataType::Text, 60, &Q::CustContact},
    {"BillToID", DataType::Integer, 0, &Q::BillToID, kAll, "BTID"},
    {"ShipToID", DataType::Integer, 0, &Q::ShipToID, kAll, "STID"},
    {"QuoteStatusID", DataType::SmallInt, 0, &Q::QuoteStatusID, kAll, "QSID"},
    {"QuoteTypeID", DataType::SmallInt, 0, &Q::QuoteTypeID, kAll, "QTID"},
    {"QuoteConfidID", DataType::SmallInt, 0, &Q::QuoteConfidID, kAll, "QCID"},
    {"quACCPACNum", DataType::Text, 50, &Q::quACCPACNum, kReadOnly},
    {"quPONumber", DataType::Text, 30, &Q::quPONumber, kAll, "PONum"},
    {"quDateEnter", DataType::DateTime, 0, &Q::quDateEnter, kReadOnly},
    {"quDateShip", DataType::DateTime, 0, &Q::quDateShip, kAll, "DateShip"},
    {"quDateExpire", DataType::DateTime, 0, &Q::quDateExpire, kAll, "DateExpire"},
    {"quDateTransfer", DataType::DateTime, 0, &Q::quDateTransfer, kReadOnly},
    {"quCompany", DataType::Text, 20, &Q::quCompany, kAll, "Company"},
    {"quUserEnter", DataType::Text, 20, &Q::quUserEnter, kRead | kInsert, "UserEnt"},
    {"quDateModify", DataType::DateTime, 0, &Q::quDateModify, kReadOnly},
    {"quUserModify", DataType::Text, 20, &Q::quUserModify, kRead | kUpdate, "UserMod"},
    {"quLocation", DataType::Text, 15, &Q::quLocation, kAll, "Location"},
    {"quDesc", DataType::Text, 100, &Q::quDesc, kAll, "Desc"},
    {"quReference", DataType::Text, 60, &Q::quReference, kAll, "Reference"},
    {"quLines", DataType::Integer, 0, &Q::quLines, kAll, "Lines"},
    {"quNotes", DataType::Text, 250, &Q::quNotes, kAll, "Notes"},
    {"quShipToLoc", DataType::Text, 15, &Q::quShipToLoc, kAll, "STLoc"},
    {"quShipVia", DataType::Text, 15, &Q::quShipVia, kAll, "ShipVia"},
    {"quShipViaDesc", DataType::Text, 60, &Q::quShipViaDesc, kAll, "ShipViaDesc"},
    {"quFOBPoint", DataType::Text, 60, &Q::quFOBPoint, kAll, "FOBPoint"},
    {"quCustomerType", DataType::SmallInt, 0, &Q::quCustomerType, kAll, "CustType"},
    {"quCommNote", DataType::SmallInt, 0, &Q::quCommNote, kAll, "CommNote"},
    {"quPriceList", DataType::Text, 15, &Q::quPriceList, kAll, "PriceList"},
    {"quTaxGroup", DataType::Text, 15, &Q::quTaxGroup, kAll, "TaxGroup"},
    {"quTermsCode", DataType::Text, 15, &Q::quTermsCode, kAll, "TermsCode"},
    {"quCurCode", DataType::Text, 15, &Q::quCurCode, kAll, "CurCode"},
    {"quEmail", DataType::Text, 60, &Q::quEmail, kAll, "Email"},
    {"quTaxClass1", DataType::Text, 10, &Q::quTaxClass1, kAll, "TaxClass1"},
    {"quTaxClass2", DataType::Text, 10, &Q::quTaxClass2, kAll, "TaxClass2"},
    {"quTaxClass3", DataType::Text, 10, &Q::quTaxClass3, kAll, "TaxClass3"},
    {"quTaxClass4", DataType::Text, 10, &Q::quTaxClass4, kAll, "TaxClass4"},
    {"quTaxClass5", DataType::Text, 10, &Q::quTaxClass5, kAll, "TaxClass5"},
    {"quRegNumber1", DataType::Text, 30, &Q::quRegNumber1, kAll, "RegNum1"},
    {"quRegNumber2", DataType::Text, 30, &Q::quRegNumber2, kAll, "RegNum2"},
    {"quRegNumber3", DataType::Text, 30, &Q::quRegNumber3, kAll, "RegNum3"},
    {"quRegNumber4", DataType::Text, 30, &Q::quRegNumber4, kAll, "RegNum4"},
    {"quRegNumber5", DataType::Text, 30, &Q::quRegNumber5, kAll, "RegNum5"},
    {"quSalesperson1", DataType::Text, 20, &Q::quSalesperson1, kAll, "SalesPerson1"},
    {"quSalesperson2", DataType::Text, 20, &Q::quSalesperson2, kAll, "SalesPerson2"},
    {"quSalesperson3", DataType::Text, 20, &Q::quSalesperson3, kAll, "SalesPerson3"},
    {"quSalesperson4", DataType::Text, 20, &Q::quSalesperson4, kAll, "SalesPerson4"},
    {"quSalesperson5", DataType::Text, 20, &Q::quSalesperson5, kAll, "SalesPerson5"},
    {"quPercentSS1", DataType::Decimal, 0, &Q::quPercentSS1, kAll, "PercentSS1"},
    {"quPercentSS2", DataType::Decimal, 0, &Q::quPercentSS2, kAll, "PercentSS2"},
    {"quPercentSS3", DataType::Decimal, 0, &Q::quPercentSS3, kAll, "PercentSS3"},
    {"quPercentSS4", DataType::Decimal, 0, &Q::quPercentSS4, kAll, "PercentSS4"},
    {"quPercentSS5", DataType::Decimal, 0, &Q::quPercentSS5, kAll, "PercentSS5"},
    {"quRevision", DataType::SmallInt, 0, &Q::quRevision, kAll, "Revision"},
    {"quOriginal", DataType::Integer, 0, &Q::quOriginal, kAll, "Original"},
    {"quHomeCurr", DataType::Text, 10, &Q::quHomeCurr, kAll, "HomeCurr"},
    {"quSourceCurr", DataType::Text, 10, &Q::quSourceCurr, kAll, "SourceCurr"},
    {"quRateType", DataType::Text, 10, &Q::quRateType, kAll, "RateType"},
    {"quRateDate", DataType::DateTime, 0, &Q::quRateDate, kAll, "RateDate"},
    {"quRateEx", DataType::Decimal, 0, &Q::quRateEx, kAll, "RateEx"},
    {"quOnHold", DataType::Boolean, 0, &Q::quOnHold, kAll, "OnHold"},
    {"quOverCredit", DataType::Boolean, 0, &Q::quOverCredit, kAll, "OverCredit"},
    {"quCrApproval", DataType::Text, 20, &Q::quCrApproval, kAll, "CrApproval", Form::Trimmed},
    {"quCrApprPwd", DataType::Text, 200, &Q::quCrApprPwd, kAll, "CrApprPwd", Form::Scrambled},
    {"quCrApprLimit", DataType::Decimal, 0, &Q::quCrApprLimit, kAll, "CrApprLimit"},
    {"quPrPickSlip", DataType::Boolean, 0, &Q::quPrPickSlip, kReadOnly},
    {"quPrConfirm", DataType::Boolean, 0, &Q::quPrConfirm, kReadOnly},
    {"quTerritory", DataType::Text, 6, &Q::quTerritory, kAll, "Territory"},
    {"quComplete", DataType::Boolean, 0, &Q::quComplete, kAll, "Complete"},
    {"quBOfor", DataType::Integer, 0, &Q::quBOfor, kAll, "BOfor"},
    // Written by no insert or update: a save or a transfer raises it (quotestore).
    {"quVersion", DataType::Integer, 0, &Q::quVersion, kReadOnly},
};

using C = bvMiscChargeInformation;
// QuoteID can be inserted but not updated, so an update of a charge cannot move it to another
// quote. Entries that stop after the member take the defaults of Column for the rest.
const Column<C> kCharge[] = {
    {"ChargeID", DataType::Integer, 0, &C::ChargeID, kKeyColumn},
    {"QuoteID", DataType::Integer, 0, &C::QuoteID, kRead | kInsert},
    {"Line", DataType::SmallInt, 0, &C::Line},
    {"ChargeCode", DataType::Text, 15, &C::ChargeCode},
    {"ChDesc", DataType::Text, 60, &C::ChDesc},
    {"Amount", DataType::Currency, 0, &C::Amount},
    {"TaxClass1", DataType::Text, 10, &C::TaxClass1},
    {"TaxClass2", DataType::Text, 10, &C::TaxClass2},
    {"TaxClass3", DataType::Text, 10, &C::TaxClass3},
    {"TaxClass4", DataType::Text, 10, &C::TaxClass4},
    {"TaxClass5", DataType::Text, 10, &C::TaxClass5},
    {"TaxIncl1", DataType::Text, 10, &C::TaxIncl1},
    {"TaxIncl2", DataType::Text, 10, &C::TaxIncl2},
    {"TaxIncl3", DataType::Text, 10, &C::TaxIncl3},
    {"TaxIncl4", DataType::Text, 10, &C::TaxIncl4},
    {"TaxIncl5", DataType::Text, 10, &C::TaxIncl5},
};

// QuoteID and Line together identify a detail line. They are supplied on insert, and without the
// update flag a line keeps its identity when it is changed.
constexpr unsigned kLineKey = kRead | kInsert | kKey;
// A valid but empty text, unlike kStays, which is a QVariant that holds no value at all. Both must
// be defined above kDetail, which takes their values: globals of one source are initialized in the
// order they are written.
const QVariant kBlank = QString();
const QVariant kStays;

// The order counts beyond looks: emptyDetailSet appends its fields in it, lineValues lists its
// columns in it, and columnName finds a name by position. In deCost the last value is -1 and not
// 0, the same number Return_CostPrice gives when no cost is found.
const DetailColumn kDetail[] = {
    {"QuoteID", DataType::Integer, 0, kLineKey, kStays},
    {"Line", DataType::Integer, 0, kLineKey, kStays},
    {"deDType", DataType::SmallInt, 0, kAll, kStays},
    {"deIType", DataType::SmallInt, 0, kAll, kStays},
    {"ItemID", DataType::Integer, 0, kAll, kStays},
    {"APItem", DataType::Text, 30, kAll, kStays},
    {"deCustItem", DataType::Text, 30, kAll, kBlank},
    {"deDesc", DataType::Text, 60, kAll, kBlank},
    {"deQuantity", DataType::Decimal, 0, kAll, kStays},
    {"deQtyTransfer", DataType::Decimal, 0, kAll, 0},
    {"deUofM", DataType::Text, 15, kAll, kBlank},
    {"deQuotedPrice", DataType::Currency, 0, kAll, kStays},
    {"deManualPrice", DataType::Boolean, 0, kAll, kStays},
    {"deConvFactor", DataType::Decimal, 0, kAll, kStays},
    {"deDiscount", DataType::Currency, 0, kAll, kStays},
    {"deDiscPer", DataType::Decimal, 0, kAll, kStays},
    {"deCost", DataType::Currency, 0, kAll, -1},
    {"dePriceList", DataType::Text, 20, kAll, kBlank},
    {"deLocation", DataType::Text, 20, kAll, kBlank},
    {"deCategory", DataType::Text, 20, kAll, kBlank},
    {"dePickingSeq", DataType::Text, 10, kAll, kBlank},
    {"deShipDate", DataType::DateTime, 0, kAll, kStays},
    {"deWeight", DataType::Decimal, 0, kAll, 0},
    {"deLeadTime", DataType::Text, 60, kAll, kBlank},
    {"deHasItemCom", DataType::Boolean, 0, kAll, kStays},
    {"deComment", DataType::Text, 250, kAll, kBlank},
    {"deSelected", DataType::SmallInt, 0, kAll, 0},
    {"deTaxClass1", DataType::Text, 10, kAll, kBlank},
    {"deTaxClass2", DataType::Text, 10, kAll, kBlank},
    {"deTaxClass3", DataType::Text, 10, kAll, kBlank},
    {"deTaxClass4", DataType::Text, 10, kAll, kBlank},
    {"deTaxClass5", DataType::Text, 10, kAll, kBlank},
    {"deTaxIncl1", DataType::Text, 10, kAll, kBlank},
    {"deTaxIncl2", DataType::Text, 10, kAll, kBlank},
    {"deTaxIncl3", DataType::Text, 10, kAll, kBlank},
    {"deTaxIncl4", DataType::Text, 10, kAll, kBlank},
    {"deTaxIncl5", DataType::Text, 10, kAll, kBlank},
};

// Address lines 3 and 4 are not taken from an own customer.
const AddressColumn kAddress[] = {
    {"Code", true, nullptr, nullptr, nullptr},
    {"Name", false, "NAMECUST", "NAMELOCN", "cuFullName"},
    {"Address1", false, "TEXTSTRE1", "TEXTSTRE1", "cuAddress1"},
    {"Address2", false, "TEXTSTRE2", "TEXTSTRE2", "cuAddress2"},
    {"Address3", false, "TEXTSTRE3", "TEXTSTRE3", nullptr},
    {"Address4", false, "TEXTSTRE4", "TEXTSTRE4", nullptr},
    {"City", false, "NAMECITY", "NAMECITY", "cuCity"},
    {"ProvState", false, "CODESTTE", "CODESTTE", "cuProvState"},
    {"PCZip", false, "CODEPSTL", "CODEPSTL", "cuPCZip"},
    {"Country", false, "CODECTRY", "CODECTRY", "cuCountry"},
    {"Phone", false, "TEXTPHON1", "TEXTPHON1", "cuPhone"},
    {"Fax", false, "TEXTPHON2", "TEXTPHON2", "cuFax"},
    {"Contact", false, "NAMECTAC", "NAMECTAC", "cuContact"},
    {"Instructions", true, nullptr, "SPCLINST", nullptr},
};

// Pairs a column of the item, on the left, with the detail column of the line that corresponds to
// it. Only ItemID has the same name on both sides.
const ItemColumn kItemLine[] = {
    {"ItemID", "ItemID", DataType::Integer},
    {"ItemNumber", "APItem", DataType::Text},
    {"itDesc", "deDesc", DataType::Text},
    {"itCategory", "deCategory", DataType::Text},
    {"itPriceList", "dePriceList", DataType::Text},
    {"itWeight", "deWeight", DataType::Decimal},
    {"itPickingSeq", "dePickingSeq", DataType::Text},
    // deUofM holds 15 characters; a longer stocking unit is cut to them.
    {"itStockUnit", "deUofM", DataType::Text},
};

} // namespace

// The spans only point at the arrays above and copy nothing; the arrays have static storage, so
// the spans stay valid while the program runs.
const std::span<const Column<bvQuoteInformation>> kQuoteColumns = kQuote;
// Kept apart from kQuote, so loops over kQuoteColumns do not touch it; code that wants quUpdQuota
// has to name it.
const Column<bvQuoteInformation> kQuoteUpdQuota{"quUpdQuota", DataType::Boolean, 0, &Q::quUpdQuota,
                                                kReadOnly};
const std::span<const Column<bvMiscChargeInformation>> kChargeColumns = kCharge;
const std::span<const DetailColumn> kDetailColumns = kDetail;

// The column passed must be an element of kDetailColumns itself, taken by reference. A copy has
// another address, and the position worked out from it would be meaningless.
const QString& columnName(const DetailColumn& column) {
    // The names are converted to QString once, on the first call, so that reading and writing many
    // lines does not build them again. The returned reference points into this list and stays
    // valid.
    static const QStringList names = [] {
        QStringList out;
        for (const DetailColumn& c : kDetailColumns)
            out << QLatin1String(c.name);
        return out;
    }();
    // The distance from the start of the table is the index: for the third entry it is 2, which
    // gives "deDType". The assertion below checks the range in debug builds only.
    const ptrdiff_t index = &column - kDetailColumns.data();
    Q_ASSERT(index >= 0 && index < names.size());
    return names[index];
}

// Gives a recordset with the fields of a detail line and no rows, built without a query. The
// fields are appended first because a recordset takes new ones only while it is closed.
adodb::Recordset emptyDetailSet() {
    adodb::Recordset set;
    for (const DetailColumn& c : kDetailColumns)
        set.appendField(columnName(c), c.type, c.size);
    set.open();
    return set;
}

// The final false marks a table that is not for ship-to addresses: addressColumns then leaves out
// the columns reserved for those, so there is no btCode and no btInstructions.
const AddressTable kBillToTable{"BillTo",       "BillToID",        "bt", "BTID",
                                "sprBillToOne", "cpyBillToBillTo", false};
const AddressTable kShipToTable{"ShipTo",       "ShipToID",        "st", "STID",
                                "sprShipToOne", "cpyShipToShipTo", true};
const std::span<const AddressColumn> kAddressColumns = kAddress;
const std::span<const ItemColumn> kItemLineColumns = kItemLine;
const QStringList kCommInsColumns = {"QuoteID",   "Line",      "CoInType",   "Number",    "CommIns",
                                     "DateEnter", "UserEnter", "DateModify", "UserModify"};

// ---- Writing

void Values::add(const QString& column, Param param) {
    // The two lists are filled together, so the parameter at a position belongs to the column at
    // that position. The statements below use bare markers and depend on this order.
    columns << column;
    params << std::move(param);
}

// Dates go through dateParam whatever their size. Only a double meant for a money column is
// rounded: 33.33333 is stored as 33.3333, as the currency type keeps four decimals. That type ends
// a little above 922 trillion, so amounts from 9e14 on pass unrounded instead of overflowing in
// CCur.
Param columnParam(const QString& name, adodb::DataType type, int size, const QVariant& value) {
    if (type == DataType::DateTime) return dateParam(name, value);
    // An amount worked out from a percentage has more decimals than a money column keeps: it is
    // stored as the amount it stands for, as the currency type rounds it.
    if (type == DataType::Currency && value.typeId() == QMetaType::Double &&
        std::abs(value.toDouble()) < 9e14)
        return {name, type, size, runtime::CCur(value.toDouble()).toDouble()};
    return {name, type, size, value};
}

// A count of 3 gives "?,?,?"; a count of 0 gives an empty text.
QString markers(qsizetype count) {
    return QStringList(count, QStringLiteral("?")).join(',');
}

// For table T with columns a and b the result is "INSERT INTO T (a,b) VALUES (?,?)". Table and
// column names become part of the SQL as they stand, so they must come from the program's own
// tables and not from typed input.
QString insertStatement(const QString& table, const QStringList& columns) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(','), markers(columns.size()));
}

Query insertQuery(const QString& table, const Values& values) {
    return text(insertStatement(table, values.columns), values.params);
}

void insertRows(const QString& table, const QList<Values>& rows) {
    if (rows.isEmpty()) return;
    // The first row decides the column list for all rows, so the others must have the same columns
    // in the same order. That is asserted in debug builds only; otherwise values would be bound to
    // the wrong columns.
    const QStringList& columns = rows.front().columns;
    // About 240 markers a statement: SQLite's driver names every marker and each name is
    // looked for through all of them, so longer statements cost more a row, not less.
    const qsizetype perStatement =
        std::max<qsizetype>(1, 240 / std::max<qsizetype>(1, columns.size()));
    const QString row = "(" + markers(columns.size()) + ")";
    // Rows of 37 columns go 240 / 37 = 6 to a statement, with 222 markers, so 20 rows take four
    // statements of 6, 6, 6 and 2. A row wider than 240 columns would divide to 0; the lower bound
    // of 1 keeps the loop moving.
    for (qsizetype first = 0; first < rows.size(); first += perStatement) {
        const qsizetype count = std::min(perStatement, rows.size() - first);
        Params params;
        for (qsizetype i = first; i < first + count; ++i) {
            Q_ASSERT(rows[i].columns == columns);
            // Parameters are appended row by row, matching the order of the bracketed marker
            // groups in the statement.
            params += rows[i].params;
        }
        execute(text(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                         .arg(table, columns.join(','), QStringList(count, row).join(',')),
                     params));
    }
}

// For values a and b and key c it gives "UPDATE T SET a=?,b=? WHERE (c=?)". The join puts "=?,"
// between the columns, and the pattern supplies the last "=?". At least one value and one key are
// needed, or the statement is incomplete. The values' parameters must come before the keys', as
// their markers do.
Query updateQuery(const QString& table, const Values& values, const Values& keys) {
    QStringList where;
    // The keys are joined with AND, so a row must match them all. A key whose value is Null
    // matches no row, since SQL does not count a comparison with Null as true.
    for (const QString& key : keys.columns)
        where << QStringLiteral("(%1=?)").arg(key);
    return text(QStringLiteral("UPDATE %1 SET %2=? WHERE %3")
                    .arg(table, values.columns.join(QStringLiteral("=?,")),
                         where.join(QStringLiteral(" AND "))),
                values.params + keys.params);
}

// Full names are the table's prefix and the stem, such as "btCity" and "stCity". The table's own
// key is not among them, which copyAddressRow relies on.
QStringList addressColumns(const AddressTable& table) {
    QStringList columns;
    for (const AddressColumn& c : kAddressColumns)
        if (table.shipTo || !c.shipToOnly)
            columns << QLatin1String(table.prefix) + QLatin1String(c.stem);
    return columns;
}

int copyAddressRow(const AddressTable& address, int key) {
    // Key 0 stands for no address, so there is nothing to copy and 0 goes back.
    if (key == 0) return 0;
    const QString columns = addressColumns(address).join(',');
    // The same column list names the target and the source, so the values line up. Because the key
    // column is left out, the copied row does not carry over the key of its source.
    const QString statement =
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %1 WHERE %3 = ?")
            .arg(QLatin1String(address.table), columns, QLatin1String(address.key));
    return insert({QLatin1String(address.copyFunction),
                   statement,
                   {{QLatin1String(address.parameter), DataType::Integer, 0, key}}},
                  "Auto");
}

// Takes the values from the current row of g_rsDetails, so the caller must first stand on the line
// it wants to store.
Values lineValues(unsigned use) {
    Values out;
    for (const DetailColumn& c : kDetailColumns) {
        // One shared flag is enough: a mask of two flags collects the columns that have either,
        // not only those that have both.
        if ((c.use & use) == 0) continue;
        const QString& name = columnName(c);
        // Passing through columnParam gives the line's money and date columns their stored form
        // here, so callers need not round amounts themselves.
        out.add(name, columnParam(name, c.type, c.size, g_rsDetails.value(name)));
    }
    return out;
}

// ---- Reading

namespace detail {

// The type of the target selects the overload, and only this one, for text, looks at the form.
void readField(adodb::Recordset& rs, const char* name, Form form, QString& target) {
    const QVariant v = rs.value(QLatin1String(name));
    // A Null leaves the target as it was, so a record that is reused for another row keeps the old
    // text unless it is cleared first.
    if (runtime::isNull(v)) return;
    switch (form) {
    case Form::Plain:
        target = runtime::toText(v);
        break;
    case Form::Trimmed:
        target = runtime::toText(v).trimmed();
        break;
    case Form::Scrambled:
        // Reverses what storedValue does on writing. Both must go on using the same pair of
        // functions, or values already stored could no longer be read.
        target = modGeneral::Decrypt(runtime::toText(v));
        break;
    }
}

// Numbers, flags and dates have a single stored form, so this and the following overloads accept
// the form only to share one signature and leave the conversion to common::readValue.
void readField(adodb::Recordset& rs, const char* name, Form, int& target) {
    common::readValue(rs.field(QLatin1String(name)), target);
}

void readField(adodb::Recordset& rs, const char* name, Form, short& target) {
    common::readValue(rs.field(QLatin1String(name)), target);
}

void readField(adodb::Recordset& rs, const char* name, Form, double& target) {
    common::readValue(rs.field(QLatin1String(name)), target);
}

void readField(adodb::Recordset& rs, const char* name, Form, bool& target) {
    common::readValue(rs.field(QLatin1String(name)), target);
}

void readField(adodb::Recordset& rs, const char* name, Form, QDateTime& target) {
    common::readValue(rs.field(QLatin1String(name)), target);
}

// Only the scrambled form changes a text on its way to the database. Form::Trimmed works on
// reading alone, so surrounding blanks are written as they are and removed when the value is
// loaded.
QVariant storedValue(const QString& value, Form form) {
    if (form != Form::Scrambled) return value;
    // Blanks around the text are dropped before it is encrypted, so " abc " is stored as the
    // encrypted "abc" and comes back without them. A text of blanks only is stored empty and not
    // encrypted, so an unset value remains recognisable as such in the table.
    const QString clear = value.trimmed();
    return clear.isEmpty() ? QString() : modGeneral::Encrypt(clear);
}

} // namespace detail

} // namespace quotedb
