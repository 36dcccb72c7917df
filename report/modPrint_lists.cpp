// The list reports: own customers and items not yet exported, expiring quotes and the lines of
// transferred quotes still owed.
#include "modPrint_analysis.h"

#include "ReportSettings.h"
#include "modGeneral.h"
#include "modGeneral_lookups.h"
#include "modGeneral_support.h"
#include "modPrint.h"
#include "modPrint_reportFrame.h"

#include "platform/db/Types.h"
#include "platform/erp/Session.h"
#include "platform/reporting/Printers.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"

#include <QPrinter>
#include <optional>

namespace bvreport::modPrint {
using adodb::DataType;
using namespace frame;
using namespace modGeneral;
using namespace modGeneral::support;

namespace {

// Shorthand for a text field whose value comes from a rule. The prices, amounts and quantities of
// these lists are text fields too: their rules must hand over the finished, formatted text. The
// rule is taken by value and moved in, so callers can pass a temporary.
PipeField text(const char* name, int size, ValueRule rule) {
    return {QLatin1String(name), DataType::Text, size, std::move(rule)};
}

// A look-up made once per run for each key.
template <class F> QVariant once(QHash<QString, QVariant>& cache, const QString& key, F&& lookUp) {
    // The look-up runs before anything is inserted, so one that throws leaves no entry and the
    // next row with that key tries again. Whatever it returns is kept, a Null too: a key without a
    // result is not looked up a second time. The cache must belong to one run, or stale answers
    // would carry over.
    auto it = cache.constFind(key);
    if (it == cache.cend()) it = cache.insert(key, lookUp());
    return *it;
}

QVariant phoneColumn(const Row& r, const char* column) {
    return phoneValue(r.column(column), r.run.phoneFormat);
}

// ---- Customer list

QList<Block> customerListBlocks() {
    // The rules made from these tables are called long after the tables are gone. That works
    // because the column names are string literals, which live as long as the program; a name
    // built at run time could not be passed as a plain pointer here.
    const struct {
        const char* field;
        int size;
        const char* column;
    } copied[] = {{"Customer Number", 20, "CustomerNumber"},
                  {"Short Name", 20, "cuShortName"},
                  {"Full Name", 60, "cuFullName"},
                  {"Address 1", 60, "cuAddress1"},
                  {"Address 2", 60, "cuAddress2"},
                  {"Address 3", 60, "cuAddress3"},
                  {"Address 4", 60, "cuAddress4"},
                  {"City", 30, "cuCity"},
                  {"Prov/State", 30, "cuProvState"},
                  {"Country", 30, "cuCountry"},
                  {"PC/Zip Code", 20, "cuPCZip"}};
    const struct {
        const char* field;
        int size;
        const char* column;
    } after[] = {{"Contact", 60, "cuContact"},       {"Contact Email", 50, "cuEmail1"},
                 {"Customer Email", 50, "cuEmail2"}, {"Group Code", 15, "cuGroupCode"},
                 {"Price List", 15, "cuPriceList"},  {"Account Set", 15, "cuAccountSet"},
                 {"Terms Code", 15, "cuTermsCode"},  {"Tax Group", 15, "cuTaxGroup"}};
    Block b;
    for (const auto& c : copied)
        b << text(c.field, c.size, storedColumn(c.column));
    // Unformatted, the list copies the numbers as the customer record holds them.
    const auto listPhone = [](const char* column) -> ValueRule {
        // Captures the column pointer by value, as the rule outlives this call. Whether to format
        // is read from the run for each row, so the same blocks serve both settings. A Null number
        // stays Null when phoneFormat is off, because the variant is passed on untouched.
        return [column](const Row& r) {
            const QVariant v = r.column(column);
            return r.run.phoneFormat ? phoneValue(v, true) : v;
        };
    };
    b << text("Phone", 30, listPhone("cuPhone")) << text("Fax", 30, listPhone("cuFax"));
    for (const auto& c : after)
        b << text(c.field, c.size, storedColumn(c.column));
    b << text("Customer Discount Type", 10, [](const Row& r) {
        return discountType(r.column("cuCustType"));
    }) << text("Rate Type", 10, storedColumn("cuRateType"));
    // storedColumn is handed over uncalled here, while the fields above call it with a fixed
    // column name: a numbered series needs a rule for each of its columns.
    addSeries(b, QStringLiteral("Tax Class %1"), DataType::Text, 20, "cuTaxClass", storedColumn);
    addSeries(b, QStringLiteral("Registration No %1"), DataType::Text, 20, "cuRegNumber",
              storedColumn);
    return {companyBlock(), b};
}

// ---- Item list

QList<Block> itemListBlocks() {
    Block b{text("Item Number", 30, storedColumn("ItemNumber")),
            text("Description", 60, storedColumn("itDesc")),
            text("Structure Code", 10, storedColumn("itStructureCode")),
            text("Category", 10, storedColumn("itCategory")),
            text("Account Set", 10, storedColumn("itAccountSet")),
            text("Price List", 10, storedColumn("itPriceList")),
            {QStringLiteral("Last Maintained"), DataType::DateTime, 0,
             storedColumn("itLastMaintained")},
            text("Stocking Unit", 20, storedColumn("itStockUnit")),
            text("Additional 1", 100, storedColumn("itAdditional")),
            text("Additional 2", 100, storedColumn("itAdditional1")),
            text("Additional 3", 100, storedColumn("itAdditional2")),
            text("Additional 4", 100, storedColumn("itAdditional3")),
            text("Base Price", 30,
                 [](const Row& r) -> QVariant {
                     // The price is formatted in the currency of its own price row, not in the
                     // home currency, since a row can carry another one. It goes into a text
                     // field, so sorting or adding up this column later would work on formatted
                     // text.
                     QString currency = runtime::toText(r.column("ipCurrency")).trimmed();
                     return Display_AccpacCurrency(r.column("ipBasePrice"), currency, false);
                 }),
            text("Currency", 15, storedColumn("ipCurrency"))};
    return {companyBlock(), b};
}

// ---- Expiration

struct ExpirationGroup {
    // The number is what a report can group and sort by, the text is the heading that goes with
    // it. Both fields get theirs from the same function, so the two cannot drift apart.
    int number;
    const char* text;
};

// The tests run from the earliest limit to the latest, and the first match wins, so their order
// matters. Limits are midnights: with today as day 10, an expiry on day 9 gives group 1, day 10 at
// noon or day 11 at 0:00 gives 2, day 11 at 15:00 up to day 13 at 0:00 gives 3.
ExpirationGroup expirationGroup(const QDateTime& expires, const QDate& today) {
    if (expires < today.startOfDay()) return {1, "Quotes that have Expired"};
    if (expires <= today.addDays(1).startOfDay())
        return {2, "Quotes that will Expire within 1 day"};
    if (expires <= today.addDays(3).startOfDay())
        return {3, "Quotes that will Expire within 3 days"};
    // Takes whatever is later than the limits above without checking the seven days. The heading
    // holds because ExpirationPipeFields selects quotes up to today plus 7; a wider selection
    // would need another group here.
    return {4, "Quotes that will Expire within 7 days"};
}

// The two group rules capture today by value, since they run after this function has returned. It
// must be the same day the quotes were selected with, or the groups would not fit the selection.
QList<Block> expirationBlocks(const QDate& today) {
    const auto date = [](const char* name, ValueRule rule) {
        return PipeField{QLatin1String(name), DataType::Date, 0, std::move(rule)};
    };
    Block b{text("Quote Number", 30, trimmedColumn("QuoteNumber")),
            text("Customer Number", 20, looked("Customer Number")),
            text("Customer Name", 60, trimmedColumn("CustName")),
            text("Customer Contact", 60, trimmedColumn("CustContact")),
            text("Customer Phone", 30, looked("Customer Phone")),
            text("Quote Status", 30,
                 [](const Row& r) -> QVariant {
                     // A status without a name shows its code. trimmedColumn only makes a rule,
                     // hence the second pair of brackets, which applies it to this row at once.
                     const QString name = runtime::toText(r.column("qsName")).trimmed();
                     return name.isEmpty() ? trimmedColumn("qsCode")(r) : QVariant(name);
                 }),
            date("Expiry Date", storedColumn("quDateExpire")),
            date("Quote Date", storedColumn("quDateEnter")),
            date("Shipping Date",
                 [](const Row& r) {
                     // A quote without a shipping date shows the day it was entered. The test is
                     // for Null, so a stored date is taken as it is, even one before the entry
                     // date.
                     const QVariant ship = r.column("quDateShip");
                     return ship.isValid() ? ship : r.column("quDateEnter");
                 }),
            text("Entered By", 20, trimmedColumn("quUserEnter")),
            date("Date Last Modified", storedColumn("quDateModify")),
            text("Last Modified By", 20, trimmedColumn("quUserModify")),
            text("Location", 15, trimmedColumn("quLocation")),
            text("Location Desc", 60, looked("Location Desc")),
            text("Description", 100, trimmedColumn("quDesc")),
            text("Reference Number", 60, trimmedColumn("quReference")),
            text("Detail Lines", 10, numberTextColumn("quLines")),
            text("Quote Notes", 250, trimmedColumn("quNotes")),
            {QStringLiteral("Expiration Group"), DataType::SmallInt, 0,
             [today](const Row& r) -> QVariant {
                 const QVariant v = r.column("quDateExpire");
                 return v.isValid() ? QVariant(expirationGroup(v.toDateTime(), today).number)
                                    : QVariant();
             }},
            text("Expiration Group Desc", 100, [today](const Row& r) -> QVariant {
                const QVariant v = r.column("quDateExpire");
                return v.isValid()
                           ? QVariant(QLatin1String(expirationGroup(v.toDateTime(), today).text))
                           : QVariant();
            })};
    return {companyBlock(), b};
}

// ---- Back order

// The ERP look-ups of the lines, made once per run for each code.
struct LineCache {
    // The keys differ from map to map. Factors and units go by item, price list and currency
    // together, formatted numbers by the item alone, own units by the item ID written as text, and
    // the descriptions by their code. Using one map for two kinds of key would mix up their
    // answers.
    QHash<QString, QVariant> factors, units, prices, formatted, priceLists, locations, categories,
        ownUnits;
    // The display of each quote currency met, read from the ERP once.
    QHash<QString, std::optional<erp::Currency>> currencies;
};

// Trimming lets a code padded with blanks share the cache key of the bare code, and lets isEmpty
// stand for a blank column in the tests below.
QString textOf(const Row& r, const char* column) {
    return runtime::toText(r.column(column)).trimmed();
}

// The detail line's values, priced and formatted in its quote's currency. One factor rule
// serves unit price and amount: an ERP item's pricing unit factor, 1 for own items and for a
// line without price list.
void backOrderLine(Row& r, LineCache& cache) {
    // Without several currencies the ERP prices in its home currency whatever a quote holds.
    QString currency = g_bolMultiCurr ? textOf(r, "quCurCode") : QString();
    // Settled before the key is built and before money is set up, because the currency takes part
    // in both. A line of a quote without a currency so shares its cached factor and unit with the
    // lines in the home currency.
    if (currency.isEmpty()) currency = r.run.homeCurrency;
    const QString item = textOf(r, "APItem");
    // The variant is kept beside its trimmed text because the text alone no longer tells a Null
    // price list from a blank one, and the ERP branch below treats the two differently.
    const QVariant priceListValue = r.column("dePriceList");
    const QString priceList = runtime::toText(priceListValue).trimmed();
    // The line breaks keep the parts apart: without them item "AB" with list "C" and item "A" with
    // list "BC" would give the same key and share one factor.
    const QString key = item + QLatin1Char('\n') + priceList + QLatin1Char('\n') + currency;
    const bool erpItem = runtime::toNumber(r.column("deIType")) == 30;
    const int itemId = int(runtime::toNumber(r.column("ItemID")));
    const double quoted = runtime::toNumber(r.column("deQuotedPrice"));
    const double conv = runtime::toNumber(r.column("deConvFactor"));
    const double quantity = runtime::toNumber(r.column("deQuantity"));
    const double discount = runtime::toNumber(r.column("deDiscount"));
    const double cost = runtime::toNumber(r.column("deCost"));
    if (!cache.currencies.contains(currency)) {
        std::optional<erp::Currency> display;
        try {
            display = reportSession().currency(currency);
        } catch (...) {
            // Read again per amount, where a failure is reported.
        }
        // Stored even when the read failed. The empty entry stops later rows from trying this read
        // again, and money then takes the path through Display_AccpacCurrency for that currency.
        cache.currencies.insert(currency, display);
    }
    // A reference into the hash, which money uses through the rest of this call. Adding another
    // currency to the map further down could move the entry and leave the reference dangling, so
    // the insertion has to stay above.
    const std::optional<erp::Currency>& display = cache.currencies[currency];
    const auto money = [&](double value) -> QVariant {
        if (display) return Display_CurrencyAmount(value, *display, false);
        return Display_AccpacCurrency(value, currency, false);
    };
    auto& v = r.values;
    // A value is worked out only when the output reads it.
    const auto put = [&](const QString& field, const auto& value) {
        // The value is passed as a function and not as a result, so a column that is not wanted
        // costs no look-up and no formatting. The fields written with v.insert directly are filled
        // whether wanted or not.
        if (r.wants(field)) v.insert(field, value());
    };

    double factor = 1;
    QString unit;
    if (erpItem) {
        factor = once(cache.factors, key, [&] {
                     // The look-up works on a copy, so that currency, which is part of the key and
                     // is used by money later, stays as it is whatever the look-up does with its
                     // argument. The unit below and the base price do the same.
                     QString c = currency;
                     return Return_BaseConvFactor(item, priceList, c);
                 }).toDouble();
        // Kept apart from the factor but under the same key, so the pricing unit shown and the
        // factor that divides the price belong to the same item, price list and currency.
        unit = once(cache.units, key, [&] {
                   QString c = currency;
                   return Return_BaseUnit(item, priceList, c);
               }).toString();
        v.insert(QStringLiteral("Detail Item Type"), QStringLiteral("Sage Accpac"));
        v.insert(QStringLiteral("Detail Item Number"),
                 once(cache.formatted, item, [&] { return Return_FormatItem(item); }));
        // A blank price list is the quote's (the price look-up takes it); a Null one has none.
        if (priceListValue.isValid())
            put(QStringLiteral("Detail Original Base Price"), [&] {
                // The price of the row's own quote: its customer, date, location and price list.
                g_udtQuote.AccPacID = textOf(r, "AccPacID");
                // These fields are overwritten row by row and must all be set before
                // Return_BasePrice runs, or the price would be worked out for the quote of an
                // earlier row. They are changed only when the original base price is wanted, and
                // BackOrderPipeFields puts the caller's quote back at the end.
                g_udtQuote.CustFrom = short(runtime::toNumber(r.column("CustFrom")));
                const QVariant entered = r.column("quDateEnter");
                // The entry date can arrive as a plain date or as a date with a time. The plain
                // one is made into a date and time by the run's startOfDay, the other is taken
                // over with its time.
                g_udtQuote.quDateEnter = entered.typeId() == QMetaType::QDate
                                             ? r.run.startOfDay(entered.toDate())
                                             : entered.toDateTime();
                g_udtQuote.quLocation = textOf(r, "quLocation");
                g_udtQuote.quPriceList = textOf(r, "quPriceList");
                QString list = priceList, c = currency;
                // Not cached, unlike the factor and the unit: the price also depends on the
                // customer, entry date, location and quantity of the line, so two lines with the
                // same key can have different prices.
                return money(Return_BasePrice(item, list, c,
                                              short(runtime::toNumber(r.column("quCustomerType"))),
                                              quantity, conv, textOf(r, "deLocation")));
            });
    } else {
        // Own items go by their ID alone, since neither price list nor currency enters this
        // look-up. The factor stays 1 in this branch, so the quoted price is only multiplied by
        // the line's conversion factor.
        unit = once(cache.ownUnits, QString::number(itemId), [&] {
                   return Return_BVBaseUnit(itemId);
               }).toString();
        v.insert(QStringLiteral("Detail Item Type"), QStringLiteral("Bravanto"));
        const QString number = textOf(r, "ItemNumber");
        // Items is joined with an outer join, so a line whose own item has no record there comes
        // with a Null number. The item text held on the line itself is then shown.
        v.insert(QStringLiteral("Detail Item Number"), number.isEmpty() ? item : number);
        put(QStringLiteral("Detail Original Base Price"),
            [&] { return money(Return_BVBasePrice(itemId, currency, priceList)); });
    }
    // A look-up without a result must not leave the unit empty: the line's own unit of measure is
    // shown instead.
    if (unit.trimmed().isEmpty()) unit = textOf(r, "deUofM");
    // The quoted price is per quoting unit; conv and factor turn it into the price per pricing
    // unit. Quoted 12 with conv 0.5 and factor 2 gives 12 * 0.5 / 2 = 3. A quantity of 10 then
    // makes an amount of 30, and a discount of 5 leaves 25.
    const double unitPrice = quoted * conv / factor;
    const double amount = quantity * unitPrice;

    v.insert(QStringLiteral("Customer Currency Code"), currency);
    v.insert(QStringLiteral("Detail Pricing UofM"), unit.trimmed());
    const auto amountOf = [&](const QString& field, double value) {
        put(field, [&] { return money(value); });
    };
    amountOf(QStringLiteral("Detail Unit Price"), unitPrice);
    amountOf(QStringLiteral("Detail Quote Base Price"), quoted);
    amountOf(QStringLiteral("Detail Amount"), amount);
    // The discount is shown as a deduction, so 5 becomes -5. Zero is handled apart because
    // negating a floating-point 0 gives -0.0, which formatting can show with a minus sign.
    amountOf(QStringLiteral("Detail Discount"), discount == 0 ? 0 : -discount);
    amountOf(QStringLiteral("Detail Discounted Amt"), amount - discount);
    amountOf(QStringLiteral("Detail Item Cost"), cost);
    // Profit and margin compare the quoted price with the cost as stored on the line. Quantity,
    // discount and conversion factors do not enter, so this is not the profit on the amount shown.
    amountOf(QStringLiteral("Detail Profit"), quoted - cost);
    put(QStringLiteral("Detail Margin"), [&]() -> QVariant {
        // Keeps the division below from meeting a zero price, and a negative price from giving a
        // misleading percentage. The text is then a bare "0" without the percent sign. Otherwise a
        // price of 10 and a cost of 7.5 give 100 * 2.5 / 10 = 25 percent.
        if (quoted <= 0) return QStringLiteral("0");
        return Format_Decimals(100 * (quoted - cost) / quoted, 2).trimmed() + QStringLiteral(" %");
    });
    // A blank code gives an empty text without a look-up, so it takes no place in the cache. The
    // code is read inside put, which means that an unwanted description costs nothing at all.
    const auto describe = [&](const QString& field, QHash<QString, QVariant>& c, const char* column,
                              auto lookUp) {
        put(field, [&] {
            const QString code = textOf(r, column);
            return code.isEmpty() ? QVariant(QString())
                                  : once(c, code, [&] { return lookUp(code); });
        });
    };
    describe(QStringLiteral("Detail Price List Desc"), cache.priceLists, "dePriceList",
             [](const QString& c) { return Return_PriceListDesc(c); });
    describe(QStringLiteral("Detail Location Desc"), cache.locations, "deLocation",
             [](const QString& c) { return Return_LocationName(c); });
    describe(QStringLiteral("Detail Category Desc"), cache.categories, "deCategory",
             [](const QString& c) { return Return_CategoryDesc(c); });
}

// Fields made with looked find their value by name, so the spelling here has to match the names
// that the row step of BackOrderPipeFields fills in. The two GL fields are Null on every line:
// they keep their columns in the data set without giving them content.
QList<Block> backOrderBlocks() {
    HeaderShape shape;
    shape.detailLines = false;
    Block line{
        text("Detail Type", 20, [](const Row&) { return QVariant(QStringLiteral("Item")); }),
        text("Detail Item Type", 20, looked("Detail Item Type")),
        text("Detail Item Number", 30, looked("Detail Item Number")),
        text("Detail Desc", 250, trimmedColumn("deDesc")),
        text("Detail Quantity", 20, numberTextColumn("deQuantity")),
        text("Detail Available", 20, numberTextColumn("deQtyTransfer")),
        text("Detail Back Order", 20, numberTextColumn("BackOrder")),
        text("Detail Quote UofM", 15, trimmedColumn("deUofM")),
        text("Detail Unit Price", 30, looked("Detail Unit Price")),
        text("Detail Pricing UofM", 15, looked("Detail Pricing UofM")),
        text("Detail Original Base Price", 30, looked("Detail Original Base Price")),
        text("Detail Quote Base Price", 30, looked("Detail Quote Base Price")),
        text("Detail Amount", 30, looked("Detail Amount")),
        text("Detail Discount", 30, looked("Detail Discount")),
        text("Detail Discounted Amt", 30, looked("Detail Discounted Amt")),
        text("Detail Item Cost", 30, looked("Detail Item Cost")),
        text("Detail Profit", 30, looked("Detail Profit")),
        text("Detail Margin", 20, looked("Detail Margin")),
        {QStringLiteral("Detail Shipping Date"), DataType::Date, 0, storedColumn("deShipDate")},
        text("Detail Price List", 20, trimmedColumn("dePriceList")),
        text("Detail Price List Desc", 60, looked("Detail Price List Desc")),
        text("Detail Location", 20, trimmedColumn("deLocation")),
        text("Detail Location Desc", 60, looked("Detail Location Desc")),
        text("Detail Category", 20, trimmedColumn("deCategory")),
        text("Detail Category Desc", 60, looked("Detail Category Desc")),
        text("Detail GL Account", 20, [](const Row&) { return QVariant(); }),
        text("Detail GL Acct Description", 60, [](const Row&) { return QVariant(); }),
        {QStringLiteral("Detail Weight"), DataType::Double, 0, singleColumn("deWeight")}};
    return {companyBlock(),
            quoteHeaderBlock(shape),
            customerBlock(false),
            quoteSettingsBlock(false, looked("Customer Currency Code")),
            line,
            statusBlock(),
            criteriaBlock()};
}

// The printer the expiration report's settings name: none for the default printer, which
// "Default" True or a blank "Name" asks for. "Default" is "True", "False" (in any case) or a
// number, non-zero meaning True; any other text is a type mismatch.
std::optional<QString> expirationPrinter() {
    // Unless set, the default printer is used. The truth value is worked out before the name is
    // looked at, so a text that is neither a truth value nor a number fails even when a printer is
    // named.
    const bool useDefault =
        settingTruth(Get_ReportSetting(QStringLiteral("Default"), QStringLiteral("True")));
    const QString name = Get_ReportSetting(QStringLiteral("Name")).trimmed();
    if (useDefault || name.isEmpty()) return std::nullopt;
    return name;
}

// Prints on the printer of that name alone, else on the default printer.
bool printExpiration(const reporting::Document& document) {
    // Reads the settings again, though Print_Expiration has already checked them, because that
    // check throws its result away. An empty name at this point means that there is no default
    // printer either.
    const QString printerName = expirationPrinter().value_or(reporting::defaultPrinterName());
    auto printer = reporting::openPrinter(printerName);
    // Having no printer at all and naming one that cannot be opened are told apart: the first goes
    // to Fail_NoPrinter, the second gets the message with the printer's name and returns false. It
    // does not fall back to the default printer.
    if (!printer && printerName.isEmpty()) Fail_NoPrinter();
    if (!printer) {
        ui::MsgBox(QStringLiteral("The printer \"%1\" could not be found.\r\nPlease choose a "
                                  "printer in the report options.")
                       .arg(printerName),
                   ui::vbExclamation, QStringLiteral("Reporting Error"));
        return false;
    }
    return reporting::printDocument(document, *printer);
}

} // namespace

adodb::Recordset CustomerListPipeFields(const QStringList& wanted) {
    adodb::Recordset selection = select(
        QStringLiteral("SELECT * FROM Customer WHERE (Exported = 0) ORDER BY CustomerNumber"), {});
    RunState run = startRun({}, wanted);
    const QList<Block> blocks = customerListBlocks();
    adodb::Recordset out = newPipeSet(blocks);
    writeRows(out, blocks, selection, run);
    return out;
}

adodb::Recordset ItemListPipeFields(const QStringList& wanted) {
    // The run has to start before the query is built, because the currency condition takes
    // homeCurrency from it.
    RunState run = startRun({}, wanted);
    Conditions where;
    where.add(QStringLiteral("Items.Exported = 0"));
    // A company of several currencies lists the prices in its home currency only.
    if (reportSession().company().multicurrency != 0)
        where.add(QStringLiteral("IPricing.ipCurrency = ?"), {run.homeCurrency});
    // The inner join takes the price from the item's own price list, so an item without a price
    // there is missing from the list. An item with several matching price rows appears once per
    // row, and PriceID keeps those rows in a fixed order.
    adodb::Recordset selection = select(
        QStringLiteral(
            "SELECT Items.ItemID, Items.ItemNumber, Items.itDesc, Items.itCategory, "
            "Items.itPriceList, Items.itStockUnit, Items.itLastMaintained, Items.itStructureCode, "
            "Items.itAccountSet, Items.itAdditional, Items.itAdditional1, Items.itAdditional2, "
            "Items.itAdditional3, IPricing.ipCurrency, IPricing.ipBasePrice FROM Items "
            "INNER JOIN IPricing ON Items.ItemID = IPricing.ItemID AND Items.itPriceList = "
            "IPricing.ipPriceList") +
            where.where() + QStringLiteral(" ORDER BY Items.ItemNumber, IPricing.PriceID"),
        where.parameters);
    const QList<Block> blocks = itemListBlocks();
    adodb::Recordset out = newPipeSet(blocks);
    writeRows(out, blocks, selection, run);
    return out;
}

adodb::Recordset ExpirationPipeFields(const QDate& today, const QStringList& wanted) {
    RunState run = startRun({}, wanted);
    // There is a latest expiry date but no earliest one, so quotes that expired long ago are
    // listed too, in the first group.
    Conditions where;
    where.upTo(QStringLiteral("Quote.quDateExpire"), today.addDays(7));
    where.add(QStringLiteral("Quote.QuoteStatusID = ?"), {1});
    // The outer join keeps quotes without a record in Customer, such as those of ERP customers; an
    // inner join would drop them. A quote whose status has no QuoteStatus record is left out.
    adodb::Recordset selection = select(
        QStringLiteral(
            "SELECT Quote.QuoteID, Quote.QuoteNumber, Quote.CustFrom, Quote.AccPacID, "
            "Customer.CustomerNumber, Quote.CustName, QuoteStatus.qsName, QuoteStatus.qsCode, "
            "Quote.quDateEnter, Quote.quDateExpire, Quote.quUserEnter, Quote.quDesc, "
            "Quote.CustContact, Quote.quDateShip, Quote.quReference, Quote.quLocation, "
            "Quote.quLines, Quote.quNotes, Quote.quDateModify, Quote.quUserModify, "
            "Customer.cuPhone FROM Quote INNER JOIN QuoteStatus ON Quote.QuoteStatusID = "
            "QuoteStatus.QuoteStatusID LEFT OUTER JOIN Customer ON Quote.CustomerID = "
            "Customer.CustomerID") +
            where.where() + QStringLiteral(" ORDER BY Quote.quDateExpire, Quote.QuoteID"),
        where.parameters);
    QHash<QString, QVariant> phones, locations;
    const QList<Block> blocks = expirationBlocks(today);
    adodb::Recordset out = newPipeSet(blocks);
    writeRows(out, blocks, selection, run, [&](Row& r) {
        // CustFrom 0 means the customer lives in the ERP: its number is on the quote and its phone
        // must be read from there. For other quotes the joined Customer record already holds both,
        // so no further read is needed.
        if (runtime::toNumber(r.column("CustFrom")) == 0) {
            const QString number = textOf(r, "AccPacID");
            r.values.insert("Customer Number", trimmedColumn("AccPacID")(r));
            if (!number.isEmpty()) {
                r.values.insert("Customer Phone", once(phones, number, [&]() -> QVariant {
                                    auto view = openView("AR0024", "AR");
                                    QVariant phone;
                                    // A customer number the ERP does not know leaves the phone
                                    // Null. That Null is cached like a found number, so further
                                    // quotes of the same customer do not open the view again.
                                    if (readByKey(*view, {{"IDCUST", number}}))
                                        phone =
                                            phoneValue(view->get("TEXTPHON1"), r.run.phoneFormat);
                                    view->close();
                                    return phone;
                                }));
            }
        } else {
            r.values.insert("Customer Number", trimmedColumn("CustomerNumber")(r));
            r.values.insert("Customer Phone", phoneColumn(r, "cuPhone"));
        }
        const QString location = textOf(r, "quLocation");
        r.values.insert("Location Desc",
                        location.isEmpty() ? QVariant(QString()) : once(locations, location, [&] {
                            return QVariant(Return_LocationName(location));
                        }));
    });
    return out;
}

adodb::Recordset BackOrderPipeFields(const RunCriteria& criteria, const QStringList& wanted) {
    Conditions where;
    // The transferred quotes still to complete. The server's planner knows how few they are only
    // from the statistics of its index of the two as one condition (IX_Quote_BackOrder); from the
    // columns apart it would read every line of every quote.
    if (g_intEngine == adodb::eDBSQLServer) {
        where.add(
            QStringLiteral("(Quote.quComplete = 0 AND Quote.quDateTransfer IS NOT NULL) IS TRUE"));
    } else {
        where.add(QStringLiteral("Quote.quComplete = 0"));
        where.add(QStringLiteral("Quote.quDateTransfer IS NOT NULL"));
    }
    where.add(QStringLiteral("Details.deDType = 20"));
    where.add(QStringLiteral("Details.deQuantity > Details.deQtyTransfer"));
    where.customer(criteria);
    where.entryDates(criteria);
    // Sorting by item first brings the owed lines of one item together across quotes, oldest quote
    // first. BackOrder is what is still owed: 10 ordered and 4 transferred give 6. Quote.*
    // supplies the quote's columns for the header fields and for the price look-up in
    // backOrderLine.
    adodb::Recordset selection = select(
        QStringLiteral(
            "SELECT Quote.*, Details.deIType, Details.ItemID, Details.APItem, "
            "Details.deQuantity - Details.deQtyTransfer AS BackOrder, Details.deUofM, "
            "Details.dePriceList, Details.deQuotedPrice, Details.deConvFactor, Details.deDesc, "
            "Details.deQuantity, Details.deDiscount, Details.deCost, Details.deLocation, "
            "Details.deCategory, Details.deShipDate, Details.deWeight, Details.deDiscPer, "
            "Details.deQtyTransfer, Items.ItemNumber, QuoteStatus.qsCode, QuoteStatus.qsName, "
            "QuoteStatus.qsDescription FROM Quote INNER JOIN Details ON Quote.QuoteID = "
            "Details.QuoteID INNER JOIN QuoteStatus ON Quote.QuoteStatusID = "
            "QuoteStatus.QuoteStatusID LEFT OUTER JOIN Items ON Details.ItemID = Items.ItemID") +
            where.where() +
            QStringLiteral(" ORDER BY Details.APItem, Details.deIType, Details.ItemID, "
                           "Quote.quDateEnter, Quote.QuoteNumber, Details.Line"),
        where.parameters);
    RunState run = startRun(criteria, wanted);
    // With no lines there is no number to show, so the setting is not read for an empty selection.
    if (!isEmptySet(selection)) run.ownNumber = Use_BVNumber();
    // The price look-ups read the current quote: the caller's comes back afterwards.
    const bvQuoteInformation callers = g_udtQuote;
    LineCache cache;
    // Not used by name again: it works by existing, from here until the function returns. It must
    // therefore be declared before the rows are written and needs its name, as an unnamed
    // temporary would end on this line.
    const PriceReadsScope prices;
    const QList<Block> blocks = backOrderBlocks();
    adodb::Recordset out = newPipeSet(blocks);
    try {
        writeRows(out, blocks, selection, run, [&](Row& r) {
            lookUpCustomer(r);
            backOrderLine(r, cache);
        });
    } catch (...) {
        // Restored before the exception goes on, so that whoever handles it already sees the
        // caller's quote. The bare throw passes on the same exception and not a copy.
        g_udtQuote = callers;
        throw;
    }
    g_udtQuote = callers;
    return out;
}

bool Print_CustomerList(const QString& location, bool preview, bool exportIt) {
    // The frame calls the data step with the fields it wants, and the step passes them on so that
    // the run can leave out work for the rest. Without a print function of its own this list
    // leaves printing to the frame.
    return frame::run({QStringLiteral("Print_CustomerList"), QStringLiteral(" - Customer List"),
                       QStringLiteral("There are no Customers in the database to place on the "
                                      "report.")},
                      location, preview, exportIt,
                      [](const QStringList& wanted) { return CustomerListPipeFields(wanted); });
}

bool Print_ItemList(const QString& location, bool preview, bool exportIt) {
    return frame::run({QStringLiteral("Print_ItemList"), QStringLiteral(" - Item List"),
                       QStringLiteral("There are no Items in the database to place on the "
                                      "report.")},
                      location, preview, exportIt,
                      [](const QStringList& wanted) { return ItemListPipeFields(wanted); });
}

bool Print_Expiration(const QString& location, bool preview, bool exportIt) {
    return frame::run(
        {QStringLiteral("Print_Expiration"), QStringLiteral(" - Quote Expiration"),
         QStringLiteral("There are no Expired Quotes or Quotes about to Expire\r\nin the database "
                        "to place on the report.")},
        location, preview, exportIt,
        [](const QStringList& wanted) {
            // The day is read once per output and handed down, so a run that crosses midnight
            // still selects and groups its quotes by the same day.
            adodb::Recordset rows = ExpirationPipeFields(runtime::today(), wanted);
            // The printer settings are read before any output: a bad one outputs nothing.
            if (!isEmptySet(rows)) expirationPrinter();
            return rows;
        },
        printExpiration);
}

bool Print_BackOrder(const QString& location, const RunCriteria& criteria, bool preview,
                     bool exportIt) {
    // The data step borrows criteria by reference, so it may be called only while Print_BackOrder
    // is still running; keeping it for later would leave it with a dangling reference.
    return frame::run({QStringLiteral("Print_BackOrder"), QStringLiteral(" - Back Order Items"),
                       QStringLiteral("No data could be found for the report.")},
                      location, preview, exportIt, [&](const QStringList& wanted) {
                          return BackOrderPipeFields(criteria, wanted);
                      });
}

} // namespace bvreport::modPrint
