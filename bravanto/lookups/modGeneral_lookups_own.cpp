// Look-ups over the quote database: the program's own customers and items, the company row,
// customer item mapping, territories and quotas. Every value is a bound parameter, never cut:
// a code longer than its column finds nothing rather than a row by its first characters.
#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "modGeneral_lookups.h"
#include "modGeneral_lookups_support.h"

#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <optional>

namespace modGeneral {
using namespace lookups;

namespace {

using adodb::DataType;

// The customer id of the reads by customer.
quotedb::Params customerKey(int customerId) {
    // Supplies the one ? of the statements that read by customer, so a statement passed along with
    // it must hold exactly one placeholder.
    return {{"CustomerID", DataType::Integer, 0, customerId}};
}

// One column of the own customer with that id; Null reads as "".
QString customerColumn(const char* procedure, const QString& sql, const QString& column,
                       int customerId, bool trimmed) {
    // The result is "" both for a customer that is not there and for an empty column; callers
    // cannot tell the two apart.
    return lookUp(procedure, QString(), [&](QString& result) {
        adodb::Recordset rs = quotedb::open(quotedb::text(sql, customerKey(customerId)));
        if (!isEmptySet(rs)) {
            const QString value = rs.field(column).toString();
            result = trimmed ? value.trimmed() : value;
        }
        rs.close();
    });
}

// A column of the first row of a statement; invalid when no row came back, "" for a Null.
QVariant firstValue(const char* procedure, const QString& sql, const quotedb::Params& params,
                    const QString& column) {
    return lookUp(procedure, QVariant(), [&](QVariant& result) {
        adodb::Recordset rs = quotedb::open(quotedb::text(sql, params));
        if (!isEmptySet(rs)) {
            const QVariant value = rs.field(column).value();
            // A QVariant holding an empty QString is still valid. That keeps isValid() a test for
            // whether a row came back, whatever its column holds, and the existence checks below
            // rely on it.
            result = runtime::isNull(value) ? QVariant(QString()) : value;
        }
        rs.close();
    });
}

// Describes one direction through CustItemMap. Swapping compared and returned gives the reverse
// look-up, which is how the two item look-ups below differ.
struct Mapping {
    const char* procedure;
    const char* compared; // the column the first argument is compared with
    // The only column selected, which is why mapped() reads field 0.
    const char* returned;
};

// The mapped column of a customer's first mapping row; nullopt when there is none.
std::optional<QVariant> mapped(const Mapping& m, const QString& first,
                               const QString& customerNumber) {
    // The optional keeps "no mapping row" apart from "a row whose column is Null";
    // Return_MappedDesc answers these two cases differently.
    std::optional<QVariant> found;
    reporter().run(procedureText(m.procedure), [&] {
        // Column names cannot be bound to a ?, so they are placed in the text from the Mapping,
        // while the codes are bound. With APItem compared and CustItem returned the text reads
        // SELECT CustItem FROM CustItemMap WHERE (AccpacID=? AND APItem=?).
        const QString sql = QStringLiteral("SELECT %1 FROM CustItemMap WHERE (AccpacID=? AND %2=?)")
                                .arg(QLatin1String(m.returned), QLatin1String(m.compared));
        // The parameters follow the order of the placeholders, customer first, although the
        // function takes its arguments the other way round.
        adodb::Recordset rs = quotedb::open(
            quotedb::text(sql, {{"AccpacID", DataType::Text, 0, customerNumber.trimmed()},
                                {QLatin1String(m.compared), DataType::Text, 0, first.trimmed()}}));
        if (!isEmptySet(rs)) found = rs.field(0).value();
        rs.close();
    });
    return found;
}

} // namespace

// ---- Own customers, items and the company row

QString Return_BVCustomerName(int customerId) {
    // The name is trimmed; the customer number and the group code below are handed over as stored.
    return customerColumn("Return_BVCustomerName",
                          QStringLiteral("SELECT CustomerID,cuFullName FROM Customer "
                                         "WHERE (CustomerID=?)"),
                          QStringLiteral("cuFullName"), customerId, true);
}

// Since the number keeps any blanks around it, trim it before comparing it with a trimmed one.
// Check_BVCustNumber trims its argument itself.
QString Return_BVCustomerNumber(int customerId) {
    return customerColumn("Return_BVCustomerNumber",
                          QStringLiteral("SELECT CustomerID,CustomerNumber FROM Customer "
                                         "WHERE (CustomerID=?)"),
                          QStringLiteral("CustomerNumber"), customerId, false);
}

QString Return_BVCustomerGroup(int customerId) {
    return customerColumn("Return_BVCustomerGroup",
                          QStringLiteral("SELECT CustomerID,cuGroupCode FROM Customer "
                                         "WHERE (CustomerID=?)"),
                          QStringLiteral("cuGroupCode"), customerId, false);
}

// Takes the customer's own currency first and falls back on the account set. A customer id without
// a row gives "" and never reaches the fallback.
QString Return_BVCustCurCode(int customerId) {
    return lookUp("Return_BVCustCurCode", QString(), [&](QString& result) {
        // The account set is fetched together with the currency, so the fallback needs no second
        // read of the customer.
        adodb::Recordset rs = quotedb::open(
            quotedb::text(QStringLiteral("SELECT CustomerID,cuAccountSet,cuCurCode FROM Customer "
                                         "WHERE (CustomerID=?)"),
                          customerKey(customerId)));
        if (!isEmptySet(rs)) {
            // Trimming comes before the test, so a column holding only blanks counts as no
            // currency and leads to the account set.
            const QString currency = rs.field(QStringLiteral("cuCurCode")).toString().trimmed();
            // Without a currency of its own the customer is quoted in its account set's.
            result =
                currency.isEmpty()
                    ? Check_CustCurrencyCode(rs.field(QStringLiteral("cuAccountSet")).toString())
                    : currency;
        }
        rs.close();
    });
}

// Tells whether the item has exactly this unit. If "ea" is asked for and the database matches a
// row holding "EA", the row is found but the comparison at the end still gives false.
bool Check_BVItemUofM(int itemId, const QString& unit) {
    const QString wanted = unit.trimmed();
    if (wanted.isEmpty()) return false;
    const QVariant stored = firstValue(
        "Check_BVItemUofM",
        QStringLiteral("SELECT UnitID,ItemID,umUnit FROM IUnits "
                       "WHERE (ItemID=? AND umUnit=?)"),
        {{"ItemID", DataType::Integer, 0, itemId}, {"umUnit", DataType::Text, 0, wanted}},
        QStringLiteral("umUnit"));
    // The database may match without regard to case; the unit must be the one stored.
    return stored.isValid() && runtime::toText(stored) == wanted;
}

// Only the existence of a row counts here; the CustomerID that is read is not looked at.
bool Check_BVCustNumber(const QString& customerNumber) {
    const QString wanted = customerNumber.trimmed();
    if (wanted.isEmpty()) return false;
    return firstValue("Check_BVCustNumber",
                      QStringLiteral("SELECT CustomerID,CustomerNumber FROM Customer "
                                     "WHERE (CustomerNumber=?)"),
                      {{"CustomerNumber", DataType::Text, 0, wanted}}, QStringLiteral("CustomerID"))
        .isValid();
}

// Returns the ItemID rather than a yes or no, with 0 standing for a blank number or one without a
// row. Callers can test it as a condition or use it as a key.
int Check_BVItemNumber(const QString& itemNumber) {
    const QString wanted = itemNumber.trimmed();
    if (wanted.isEmpty()) return 0;
    const QVariant id =
        firstValue("Check_BVItemNumber",
                   QStringLiteral("SELECT ItemID,ItemNumber FROM Items WHERE (ItemNumber=?)"),
                   {{"ItemNumber", DataType::Text, 0, wanted}}, QStringLiteral("ItemID"));
    return id.isValid() ? int(runtime::toNumber(id)) : 0;
}

// Reads the flag from the Defaults row of the company the ERP session is open for, so the answer
// can change with the company. Without a row for that company the flag is not set.
bool Check_Configuration() {
    return lookUp("Check_Configuration", false, [&](bool& result) {
        const QString company = session().company().id.trimmed();
        adodb::Recordset rs = quotedb::open(
            quotedb::text(QStringLiteral("SELECT Configure FROM Defaults WHERE (Company=?)"),
                          {{"Company", DataType::Text, 0, company}}));
        // Any value other than zero counts as on, so 1 and -1 both give true.
        if (!isEmptySet(rs)) result = rs.field(0).toDouble() != 0;
        rs.close();
    });
}

// ---- Customer item mapping and territories

QString Return_MappedCustItem(const QString& apItem, const QString& customerNumber) {
    // A mapping belongs to one customer, so both codes are needed; with either one blank the
    // database is not asked.
    if (apItem.trimmed().isEmpty() || customerNumber.trimmed().isEmpty()) return QString();
    const auto row =
        mapped({"Return_MappedCustItem", "APItem", "CustItem"}, apItem, customerNumber);
    return row ? runtime::toText(*row).trimmed() : QString();
}

// The reverse of Return_MappedCustItem: the customer's code is compared and the APItem column
// returned.
QString Return_MappedAPItem(const QString& custItem, const QString& customerNumber) {
    if (custItem.trimmed().isEmpty() || customerNumber.trimmed().isEmpty()) return QString();
    const auto row =
        mapped({"Return_MappedAPItem", "CustItem", "APItem"}, custItem, customerNumber);
    return row ? runtime::toText(*row).trimmed() : QString();
}

// Chooses between the mapped description and the default. With the default "Bolt ", a missing
// mapping or a description of blanks gives "Bolt", while a description "Hex bolt" wins over it. A
// blank item or customer gives "", not the default.
QString Return_MappedDesc(const QString& apItem, const QString& customerNumber,
                          const QString& defaultDesc) {
    if (apItem.trimmed().isEmpty() || customerNumber.trimmed().isEmpty()) return QString();
    const auto row = mapped({"Return_MappedDesc", "APItem", "Description"}, apItem, customerNumber);
    if (!row) return defaultDesc.trimmed();
    // A mapping whose description is Null gives neither a description nor the default.
    if (runtime::isNull(*row)) return QString();
    const QString description = runtime::toText(*row).trimmed();
    return description.isEmpty() ? defaultDesc.trimmed() : description;
}

// Only shows the message. Valid_Territory does not call it, so a window that wants the user told
// must do so after a false answer.
void Invalid_TerritoryBox() {
    ui::MsgBox("The Territory code that was entered is not\r\nvalid Territory code.\r\n\nPlease "
               "enter a valid Territory code.",
               ui::vbOKOnly | ui::vbExclamation, "Invalid Input");
}

// ADMIN may use every code in TerrVal; any other user needs a row that pairs the code with their
// own user id.
bool Valid_Territory(const QString& territory) {
    const QString code = territory.trimmed();
    if (code.isEmpty()) return false;
    return lookUp("Valid_Territory", false, [&](bool& result) {
        // The comparison with ADMIN below is exact in case, so an id spelled "admin" is treated as
        // an ordinary user and needs its own row.
        const QString user = session().userId().trimmed();
        quotedb::Params params{{"TerrValue", DataType::Text, 0, code}};
        QString sql = QStringLiteral("SELECT * FROM TerrVal WHERE (TerrValue=?)");
        if (user != QLatin1String("ADMIN")) {
            sql = QStringLiteral("SELECT * FROM TerrVal WHERE (TerrValue=? AND TerrUser=?)");
            // Appended after TerrValue because the second ? of the longer statement is TerrUser.
            // Statement and parameter list must change together.
            params.append({"TerrUser", DataType::Text, 0, user});
        }
        adodb::Recordset rs = quotedb::open(quotedb::text(sql, params));
        // One matching row is enough, and none of its columns is read.
        result = !isEmptySet(rs);
        rs.close();
    });
}

// ---- Customer and category quotas

bool Get_QuotaCustomer(const QString& customerNumber) {
    // A customer counts as having a quota as soon as one row holds a qaValue above zero. Values 0,
    // 0 and 5 give true at the third row; rows of zero or less alone give false.
    const QString customer = customerNumber.trimmed();
    if (customer.isEmpty()) return false;
    return lookUp("Get_QuotaCustomer", false, [&](bool& result) {
        adodb::Recordset rs =
            quotedb::open({"sprCustQuota",
                           "SELECT qaValue FROM CustQuota WHERE (AccpacID=?) ORDER BY qaStart",
                           {{"APID", DataType::Text, 0, customer}}});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (runtime::toNumber(rs.field(QStringLiteral("qaValue")).value()) > 0) {
                result = true;
                break;
            }
        }
        rs.close();
    });
}

// Fills the global list that Is_QuotaCategory searches. That function never reads the database, so
// this one must run first, and again after a change of company.
void Get_QuotaCategory() {
    reporter().run(procedureText("Get_QuotaCategory"), [&] {
        adodb::Recordset rs =
            quotedb::open({"sprCateQuota", "SELECT * FROM CateQuota ORDER BY CatQuotaID", {}});
        // The list follows the company's table: a company without category quotas has none,
        // whatever the company before had.
        QStringList categories;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            categories << rs.field(QStringLiteral("Category")).toString();
        // The new list is built aside and assigned only after the last row is read and the set
        // closed. An error on the way skips the assignment and leaves the former list whole
        // instead of half filled.
        rs.close();
        g_strQuotaCategories = categories;
    });
}

// The stored categories keep their blanks, so both sides are trimmed for the comparison: " A1 " in
// the list matches "A1". Case must agree, and an empty list matches nothing.
bool Is_QuotaCategory(const QString& category) {
    const QString wanted = category.trimmed();
    return std::any_of(g_strQuotaCategories.cbegin(), g_strQuotaCategories.cend(),
                       [&](const QString& c) { return c.trimmed() == wanted; });
}

} // namespace modGeneral
