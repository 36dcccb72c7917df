/*
 * Fills the finder grid with the pick lists of one item (prices, units and costs) and with the
 * exchange rates of a currency pair. Prices and costs take two steps: a Get_ method reads them
 * from an ERP view or from the quote database into m_udtPrices or m_udtCosts, then Load_UnitPrice
 * or Load_Cost writes that list to the grid. Units and rates go to the grid as they are read. The
 * codes to look up come from the shared call state, and an empty result shows a box and raises
 * m_bolNoRecords, which tells the caller to skip the load step. Get_UnitPrice also sets the grid's
 * columns, and Load_UnitPrice later reads the first heading to decide which rows to show.
 */
#include "frmVEVovado.h"

#include "General.h"
#include "PickLists.h"

#include "common/QuoteDb.h"
#include "common/finder/PagedGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

using namespace vevovado;

namespace {

// Turns a missing session into the standard object-not-set error, which the reporter around the
// callers can show, instead of a null dereference.
erp::Session& session() {
    if (!state().session) throw runtime::Error::standard(runtime::errObjectNotSet);
    return *state().session;
}

// A statement of the own item's tables, the same on both engines; an engine without one runs
// nothing and fails.
adodb::Recordset itemQuery(const QString& statement, const quotedb::Params& params) {
    return quotedb::open(quoteDatabase(), quotedb::text(statement, params));
}

quotedb::Param itemParam() {
    return {QStringLiteral("ItemID"), adodb::DataType::Integer, 0, qlonglong(state().itemId)};
}

// The currency and price list of the own item's price record, as passed.
quotedb::Params priceParams() {
    // The order matters: the statements that take these parameters test ItemID, then ipCurrency,
    // then ipPriceList, each with a bare question mark.
    return {itemParam(),
            {QStringLiteral("Currency"), adodb::DataType::Text, 0, state().currency},
            {QStringLiteral("PriceList"), adodb::DataType::Text, 0, state().priceList}};
}

// The item price record of the three codes, as the price list filters it.
QString priceFilter(const QString& item, const QString& priceList, const QString& currency) {
    return erp::FilterBuilder()
        .equals(QStringLiteral("CURRENCY"), currency)
        .equals(QStringLiteral("ITEMNO"), item)
        .equals(QStringLiteral("PRICELIST"), priceList)
        .text();
}

// Hands back a view that is browsed but not yet on a record, so the caller has to fetch before it
// reads a field and has to close the view when done.
std::unique_ptr<erp::View> browsePrices(const QString& filter) {
    std::unique_ptr<erp::View> view =
        session().openView(QStringLiteral("IC0480"), QStringLiteral("IC"));
    view->init();
    view->order(0);
    view->browse(filter, true);
    return view;
}

// The argument's type picks the overload: stored prices and costs are singles and take the float
// one, while discounts and quantities are doubles and come straight here.
QString fourDecimals(double value) {
    return Format_Decimals(value, 4);
}

// A single-precision amount shown by its own digits: 2119.44, not the 2119.4399 of its binary
// value widened, and never fewer digits than tell it apart from its neighbours.
QString fourDecimals(float value) {
    return fourDecimals(runtime::singleValue(value));
}

// The record's field of the release's group: the newer releases keep the "D" fields.
QVariant groupField(erp::View& view, bool newer, const QString& name) {
    // With newer set, BASEPRICE is read as DBASEPRICE and BASEUNIT as DBASEUNIT; otherwise the
    // name is used as given. A null raises an error and ends the whole read, since a plain
    // conversion would let it pass as a value of 0.
    const QVariant v = view.get(newer ? QLatin1Char('D') + name : name);
    if (runtime::isNull(v)) throw runtime::Error::standard(runtime::errInvalidNull);
    return v;
}

// For fields whose name is the same in both releases. Null is an error here too, so a missing
// amount cannot turn into a price of 0.
double number(erp::View& view, const QString& name) {
    const QVariant v = view.get(name);
    if (runtime::isNull(v)) throw runtime::Error::standard(runtime::errInvalidNull);
    return v.toDouble();
}

float divide(float a, float b) {
    // Floating-point division by zero yields infinity rather than failing, so a zero conversion
    // factor has to be caught here before it reaches a price.
    if (b == 0) throw runtime::Error::standard(runtime::errDivisionByZero);
    return a / b;
}

// A level's price, kept as a single: a discount from the base price or a markup on the markup
// cost, by percent or by amount.
float levelPrice(erp::View& view, bool discount, bool percent, double base, double adjust) {
    // With a base price of 200, a 15 percent discount gives 200 * 0.85 = 170 and a discount of 15
    // by amount gives 185. With a markup cost of 120, a 25 percent markup gives 120 + 0.25 * 120 =
    // 150 and a markup of 25 by amount gives 145. MARKUPCOST is read only on the markup paths, so
    // a null there does not stop a discount list.
    if (discount && percent) return float(base * ((100 - adjust) / 100));
    if (discount) return float(base - adjust);
    const double markupCost = number(view, QStringLiteral("MARKUPCOST"));
    if (percent) return float(markupCost + (adjust / 100) * markupCost);
    return float(markupCost + adjust);
}

void showNoRecords(const QString& text, const QString& title) {
    ui::MsgBox(text, ui::vbInformation, title);
}

// The company's default price list when its defaults say to use it, else "".
QString defaultPriceList() {
    // No connection or no session is not an error here: it only means there is no price list to
    // fall back on.
    if (!state().conn || !state().session) return QString();
    adodb::Recordset rs = state().conn->query(
        QStringLiteral("SELECT mdUsePLDef,mdDefaultPL FROM Defaults WHERE (Company=?)"),
        {state().session->company().id.trimmed()});
    if (rs.eof() || runtime::toLong(rs.value(QStringLiteral("mdUsePLDef"))) != 1) return QString();
    return runtime::toText(rs.value(QStringLiteral("mdDefaultPL"))).trimmed();
}

} // namespace

namespace vevovado {

// Looks up the base conversion factor under the given price list and, if no record exists, once
// more under the company's default list. The result is never 0: a blank code, a missing record, a
// failed read or a stored 0 all come back as 1, so a caller can multiply or divide by it.
double Return_BaseConvFactor(QString& item, QString& priceList, QString& currency) {
    double factor = 0;
    reporter().runErp(QStringLiteral("frmVEVovado.Return_BaseConvFactor"), [&] {
        if (priceList.trimmed().isEmpty() || item.trimmed().isEmpty()) return;
        // The currency is a reference, so a blank one is replaced by the home currency in the
        // caller's variable as well, and the second lookup uses the same value.
        if (currency.trimmed().isEmpty()) currency = session().company().homeCurrency;
        std::unique_ptr<erp::View> view = browsePrices(priceFilter(item, priceList, currency));
        const bool found = view->fetch();
        if (found) {
            // Which group of fields to read depends on the version of the IC module; the field
            // comes as text and is turned into a number by val.
            const bool newer = newerPricing(AP_ModuleVersion(QStringLiteral("IC")));
            factor = runtime::val(
                runtime::toText(groupField(*view, newer, QStringLiteral("BASECONV"))).trimmed());
        }
        // Closed before the fallback, so the nested call opens its own view with this one already
        // finished.
        view->close();
        if (found) return;
        // Comparing with the list just tried is what ends the recursion: the nested call gets the
        // default list itself, finds the two equal and stops, leaving its factor at 0 and
        // returning 1.
        QString fallback = defaultPriceList();
        if (!fallback.isEmpty() && fallback != priceList.trimmed())
            factor = Return_BaseConvFactor(item, fallback, currency);
    });
    return factor == 0 ? 1 : factor;
}

} // namespace vevovado

// ---- prices ----

void frmVEVovado::Get_UnitPrice() {
    // The order of these eight layouts is fixed by the index worked out below: discounts before
    // markups, then customer types before quantities, then percent before amount. In each, a bar
    // parts the columns and < or > aligns them left or right. The first heading is more than a
    // caption, because Load_UnitPrice compares it to choose its rule for hiding rows.
    static const QString layouts[] = {
        QStringLiteral("<Customer Type  |>Percent Discount |>Unit Price     |<Pricing UOM  "
                       "|>Unit Price (Order UOM) |<Order UOM  "),
        QStringLiteral("<Customer Type  |>Discount Amount  |>Unit Price     |<Pricing UOM  "
                       "|>Unit Price (Order UOM) |<Order UOM  "),
        QStringLiteral("<Quantity Purchased |>Percent Discount |>Unit Price     |<Pricing UOM  "
                       "|>Unit Price (Order UOM) |<Order UOM  "),
        QStringLiteral("<Quantity Purchased |>Discount Amount  |>Unit Price     |<Pricing UOM  "
                       "|>Unit Price (Order UOM) |<Order UOM  "),
        QStringLiteral("<Customer Type  |>Percent Markup |>Unit Price     |<Pricing UOM  "
                       "|>Unit Price (Order UOM) |<Order UOM  "),
        QStringLiteral("<Customer Type  |>Markup Amount  |>Unit Price     |<Pricing UOM  "
                       "|>Unit Price (Order UOM) |<Order UOM  "),
        QStringLiteral("<Quantity Purchased |>Percent Markup |>Unit Price     |<Pricing UOM  "
                       "|>Unit Price (Order UOM) |<Order UOM  "),
        QStringLiteral("<Quantity Purchased |>Markup Amount  |>Unit Price     |<Pricing UOM  "
                       "|>Unit Price (Order UOM) |<Order UOM  ")};
    const CallState& s = state();
    // Slot 0 is the base price, slots 1 to 5 are the levels and slot 6 is the sale price. The list
    // is only grown here, never cleared, so a slot keeps its earlier content until it is written
    // below.
    while (m_udtPrices.size() < 7)
        m_udtPrices.append(PriceRow{});
    bool found = false;
    const bool read = reporter().runErp(QStringLiteral("frmVEVovado.Get_UnitPrice"), [&] {
        std::unique_ptr<erp::View> view =
            browsePrices(priceFilter(s.apItem, s.priceList, s.currency));
        const bool newer = newerPricing(AP_ModuleVersion(QStringLiteral("IC")));
        // Every matching record writes the same seven slots and may set the columns again, so if
        // several matched, the last one would stand.
        while (view->fetch()) {
            found = true;
            // BPRICETYPE is asked for only on the newer releases, because the test on newer comes
            // first. When it is 3, a single price from Return_BasePriceType replaces the
            // calculated ones in slots 0 to 5.
            const bool byBaseType = newer && view->get(QStringLiteral("BPRICETYPE")).toInt() == 3;
            const float baseType =
                byBaseType ? Return_BasePriceType(s.apItem, s.priceList, s.currency) : 0.0f;
            // Each of the three choices tests for 1 only; any other value counts as a markup, as a
            // quantity list or as an amount.
            const bool discount = view->get(QStringLiteral("PRICETYPE")).toInt() == 1;
            const bool byCustomer = view->get(QStringLiteral("PRICEBASE")).toInt() == 1;
            const bool percent = view->get(QStringLiteral("PRICEFMT")).toInt() == 1;
            // A percent markup by quantity gives 4 + 2 + 0 = 6, the layout headed Quantity
            // Purchased and Percent Markup. A discount by amount for customer types gives 0 + 0 +
            // 1 = 1.
            const int layout = (discount ? 0 : 4) + (byCustomer ? 0 : 2) + (percent ? 0 : 1);
            pagedGrid->setColumns(layouts[layout]);
            const double base = groupField(*view, newer, QStringLiteral("BASEPRICE")).toDouble();
            const QString unit = groupField(*view, newer, QStringLiteral("BASEUNIT")).toString();
            // The conversion of the pricing unit. An order price is the unit price times s.factor
            // / conv: a price of 24 with conv 12 and an order factor of 1 becomes 2, and a price
            // of 2.50 with conv 1 and a factor of 12 becomes 30.
            const float conv =
                float(groupField(*view, newer, QStringLiteral("BASECONV")).toDouble());
            for (int n = 0; n <= 5; ++n) {
                PriceRow& row = m_udtPrices[n];
                const QString digit = QString::number(n);
                if (n == 0) {
                    // In a quantity list the base row carries the same text as an unused level.
                    // Load_UnitPrice therefore shows row 0 without looking at its text.
                    row.Level = byCustomer ? QStringLiteral("Base") : QStringLiteral("0.0000");
                    row.Discount = QStringLiteral("0");
                    if (!byBaseType) {
                        row.UnitPrice = float(base);
                        // Multiplied from the double and rounded once, whereas the levels below
                        // start from a unit price already rounded to a single.
                        row.OrderPrice = float(base * divide(s.factor, conv));
                    }
                } else {
                    // Level n reads its own numbered fields: level 3 takes PRCNTLVL3 or AMOUNTLVL3
                    // and, in a quantity list, PRICEQTY3. A PRICEQTY3 of 24 with an order factor
                    // of 12 is shown as 2.0000. Customer lists use no quantity and name levels 1
                    // to 5 with the letters A to E.
                    const double adjust = number(*view, (percent ? QStringLiteral("PRCNTLVL")
                                                                 : QStringLiteral("AMOUNTLVL")) +
                                                            digit);
                    // The quantity in the order unit: the reciprocal is a single, the product not.
                    row.Level =
                        byCustomer
                            ? QString(QChar('A' + n - 1))
                            : fourDecimals(number(*view, QStringLiteral("PRICEQTY") + digit) *
                                           double(divide(1.0f, s.factor)));
                    row.Discount = runtime::numberText(adjust);
                    // Skipped when the base price type sets the price, so MARKUPCOST is not read
                    // then and a null in it does no harm. The level's adjustment is still listed
                    // beside that price.
                    if (!byBaseType) {
                        row.UnitPrice = levelPrice(*view, discount, percent, base, adjust);
                        row.OrderPrice = row.UnitPrice * divide(s.factor, conv);
                    }
                }
                row.PricingUnit = unit;
                row.OrderUnit = s.uofm;
                // Priced by its base price type: that price itself, in both units.
                if (byBaseType) row.UnitPrice = row.OrderPrice = baseType;
            }
            PriceRow& sale = m_udtPrices[6];
            const QVariant start =
                view->get(newer ? QStringLiteral("DSALESTART") : QStringLiteral("SALESTART"));
            const QVariant end =
                view->get(newer ? QStringLiteral("DSALEEND") : QStringLiteral("SALEEND"));
            const QDate today = runtime::today();
            // Both ends count: a sale from the 1st to the 10th holds on the 1st and on the 10th. A
            // null or invalid date at either end means there is no sale, so an open-ended sale is
            // not recognised.
            const bool onSale = !runtime::isNull(start) && !runtime::isNull(end) &&
                                start.toDate().isValid() && end.toDate().isValid() &&
                                start.toDate() <= today && end.toDate() >= today;
            if (!onSale) {
                // This text is the mark by which Load_UnitPrice leaves the slot out. Only Level is
                // set, so the slot's other fields may still hold older values and mean nothing.
                sale.Level = QStringLiteral("0.00");
                continue;
            }
            // The sale has a unit and a conversion of its own, so neither the base unit nor conv
            // may be reused. A sale price of 18 with SALECONV 6 and an order factor of 12 gives an
            // order price of 18 * 2 = 36.
            const float salePrice =
                float(groupField(*view, newer, QStringLiteral("SALEPRICE")).toDouble());
            sale.Level = QStringLiteral("Sale");
            sale.Discount = QStringLiteral("0");
            sale.UnitPrice = salePrice;
            sale.PricingUnit = groupField(*view, newer, QStringLiteral("SALEUNIT")).toString();
            sale.OrderPrice =
                salePrice *
                divide(s.factor,
                       float(groupField(*view, newer, QStringLiteral("SALECONV")).toDouble()));
            sale.OrderUnit = s.uofm;
        }
        view->close();
    });
    // A failure was told in its own box; the rows as left are shown.
    if (found || !read) return;
    // Reached only when the read went through and no record matched, so the user does not get this
    // box on top of an error box.
    showNoRecords(
        QStringLiteral("The Item '") + s.apItem +
            QStringLiteral("' has NO prices listed under the Price List '") + s.priceList +
            QStringLiteral("'\r\nfor the currency '") + s.currency +
            QStringLiteral("'.\r\n\nSelect another Price List, add the required prices in "
                           "Sage Accpac or\r\nenter a manual Price."),
        QStringLiteral("No Pricing Information"));
    m_bolNoRecords = true;
}

// Fills the same seven slots as Get_UnitPrice, but from the quote database, which is asked for one
// base price per item, currency and price list. It sets no columns, so Load_UnitPrice goes by the
// heading the grid already has.
void frmVEVovado::Get_BVPrice() {
    const CallState& s = state();
    while (m_udtPrices.size() < 7)
        m_udtPrices.append(PriceRow{});
    reporter().run(QStringLiteral("frmVEVovado.Get_BVPrice"), [&] {
        QString stocking;
        adodb::Recordset units = itemQuery(
            QStringLiteral("SELECT ItemID,umUnit FROM IUnits WHERE (ItemID=?) AND (umStocking=1)"),
            {itemParam()});
        // An item without a stocking unit still gets its prices; the pricing unit is then blank.
        if (!units.eof())
            stocking = runtime::toText(units.value(QStringLiteral("umUnit"))).trimmed();
        adodb::Recordset prices =
            itemQuery(QStringLiteral("SELECT ItemID,ipBasePrice FROM IPricing WHERE (ItemID=?) "
                                     "AND (ipCurrency=?) AND (ipPriceList=?)"),
                      priceParams());
        // The slots are not touched before this point, so without a price record they stay as they
        // were, and the flag keeps them out of the grid.
        if (prices.eof()) {
            showNoRecords(
                QStringLiteral("The current item has no prices listed under the Price List '") +
                    s.priceList + QStringLiteral("'\r\nfor the currency '") + s.currency +
                    QStringLiteral("'.\r\n\nSelect another pricelist, add the required "
                                   "prices in Bravanto or\r\nenter a manual Price."),
                QStringLiteral("No Pricing Information"));
            m_bolNoRecords = true;
            return;
        }
        const double base = runtime::toNumber(prices.value(QStringLiteral("ipBasePrice")));
        static const QString levels[] = {QStringLiteral("Base"), QStringLiteral("A"),
                                         QStringLiteral("B"),    QStringLiteral("C"),
                                         QStringLiteral("D"),    QStringLiteral("E")};
        // With no discounts per level to read, the base row and levels A to E all get the same
        // price and a discount of 0.
        for (int n = 0; n <= 5; ++n) {
            PriceRow& row = m_udtPrices[n];
            row.Level = levels[n];
            row.Discount = QStringLiteral("0");
            row.UnitPrice = float(base);
            row.PricingUnit = stocking;
            // A base price of 2.50 and an order factor of 12 give 30 per order unit. As in
            // Get_UnitPrice, the base row multiplies the double, and the levels multiply the price
            // already rounded to a single.
            row.OrderPrice = n == 0 ? float(base * s.factor) : s.factor * row.UnitPrice;
            row.OrderUnit = s.uofm;
        }
        // Marks the sale slot as not to be shown, since no sale price is read here.
        m_udtPrices[6].Level = QStringLiteral("0.00");
    });
}

// Writes the price slots to the grid. It depends on the columns being set beforehand: under a
// first heading other than the two tested here, no row passes and the grid stays empty.
void frmVEVovado::Load_UnitPrice() {
    reporter().run(QStringLiteral("frmVEVovado.Load_UnitPrice"), [&] {
        pagedGrid->clearRows();
        const QString header = flgFinder->TextMatrix(0, 0).trimmed();
        const bool byCustomer = header == QStringLiteral("Customer Type");
        const bool byQuantity = header == QStringLiteral("Quantity Purchased");
        for (int i = 0; i < m_udtPrices.size() && i < 7; ++i) {
            const PriceRow& row = m_udtPrices[i];
            bool shown = false;
            // In a customer list only the sale slot can carry this text, so the base row and
            // levels A to E are listed even when their price is 0.
            if (byCustomer) shown = row.Level != QStringLiteral("0.00");
            // Row 0 is exempt because its own level text is 0.0000. For the other rows that text
            // means a level with no quantity, and 0.00 means no current sale.
            if (byQuantity)
                shown = i == 0 || (row.Level != QStringLiteral("0.0000") &&
                                   row.Level != QStringLiteral("0.00"));
            if (!shown) continue;
            // An empty discount stays blank in the grid; putting it through val would show it as a
            // zero.
            const QString adjust =
                row.Discount.isEmpty() ? QString() : fourDecimals(runtime::val(row.Discount));
            // AddItem spreads the text over the columns at the tabs, so the six values have to
            // keep the order of the headings in Get_UnitPrice.
            flgFinder->AddItem(QStringList{row.Level, adjust, fourDecimals(row.UnitPrice),
                                           row.PricingUnit, fourDecimals(row.OrderPrice),
                                           row.OrderUnit}
                                   .join(QLatin1Char('\t')));
            // The row just added becomes the current one, which leaves the last listed price
            // current at the end.
            flgFinder->setRow(flgFinder->Rows() - 1);
        }
    });
}

// ---- units ----

void frmVEVovado::Get_UofM() {
    // Lists the item's units straight into the grid and keeps the same entries in m_udtUnits, so
    // that grid row i + 1 belongs to list entry i.
    reporter().run(QStringLiteral("frmVEVovado.Get_UofM"), [&] {
        // The stocking unit comes first, the others follow by rising conversion, and UnitID
        // settles ties so that the order is the same each time.
        adodb::Recordset rs =
            itemQuery(QStringLiteral("SELECT UnitID,umUnit,umConversion,umStocking FROM IUnits "
                                     "WHERE (ItemID = ?) ORDER BY umStocking DESC, umConversion, "
                                     "UnitID"),
                      {itemParam()});
        if (rs.eof()) {
            showNoRecords(
                QStringLiteral("There are currently no Units of Measure in the database\r\n"
                               "that match the Item or search criteria you have given.\r\n"
                               "Check your criteria and try again."),
                QStringLiteral("No Units of Measure Found"));
            m_bolNoRecords = true;
            return;
        }
        // Cleared only once there are rows to replace it, so an empty result or a failed query
        // keeps the earlier units.
        m_udtUnits.clear();
        // Cutting the grid to i + 1 rows leaves the header and the units listed so far, which also
        // drops rows from an earlier fill on the first pass. AddItem then puts unit i into row i +
        // 1.
        for (int i = 0; !rs.eof(); rs.moveNext(), ++i) {
            // Row i stays current under the row appended for unit i.
            flgFinder->setRows(i + 1);
            flgFinder->setRow(i);
            UnitEntry u;
            u.UnitID = runtime::toLong(rs.value(QStringLiteral("UnitID")));
            u.Unit = runtime::toText(rs.value(QStringLiteral("umUnit")));
            u.ConvFactor = float(runtime::toNumber(rs.value(QStringLiteral("umConversion"))));
            u.Stocking = runtime::toLong(rs.value(QStringLiteral("umStocking"))) != 0;
            m_udtUnits.append(u);
            flgFinder->AddItem(
                QStringList{u.Unit, QString::number(u.ConvFactor, 'f', 4),
                            u.Stocking ? QStringLiteral("Yes") : QStringLiteral("No")}
                    .join(QLatin1Char('\t')));
        }
    });
}

// ---- costs ----

void frmVEVovado::Get_Cost() {
    // Collects the four standard costs of the item at one location, plus up to two more that count
    // only if the options record gives them a name.
    const CallState& s = state();
    reporter().runErp(QStringLiteral("frmVEVovado.Get_Cost"), [&] {
        std::unique_ptr<erp::View> location =
            session().openView(QStringLiteral("IC0290"), QStringLiteral("IC"));
        QString name1, name2;
        {
            // Read before the item, because the names decide how many costs there will be. Without
            // an options record both names stay blank and the list has four entries.
            std::unique_ptr<erp::View> options =
                session().openView(QStringLiteral("IC0380"), QStringLiteral("IC"));
            if (options->read()) {
                name1 = options->get(QStringLiteral("COST1NAME")).toString().trimmed();
                name2 = options->get(QStringLiteral("COST2NAME")).toString().trimmed();
            }
            options->close();
        }
        // Sized only now: a failure before keeps the costs the list had.
        m_udtCosts = QList<CostEntry>(4 + (name1.isEmpty() ? 0 : 1) + (name2.isEmpty() ? 0 : 1));
        // The two key fields have to be set before read, which looks up the record by them and
        // returns false when there is none.
        location->put(QStringLiteral("ITEMNO"), s.apItem.trimmed());
        location->put(QStringLiteral("LOCATION"), s.location.trimmed());
        if (!location->read()) {
            showNoRecords(QStringLiteral("The current item has no Cost of Goods Sold \r\n"
                                         "information.\r\n\nPlease enter a manual Cost."),
                          QStringLiteral("No COGS Information"));
            // By now m_udtCosts already holds its blank entries; the flag is what keeps Load_Cost
            // from listing them as costs of 0.
            m_bolNoRecords = true;
            location->close();
            return;
        }
        QList<QPair<QString, QString>> methods = {
            {QStringLiteral("AVGCOST"), QStringLiteral("Moving Average")},
            {QStringLiteral("STDCOST"), QStringLiteral("Standard Cost")},
            {QStringLiteral("RECENTCOST"), QStringLiteral("Most Recent Cost")},
            {QStringLiteral("LASTCOST"), QStringLiteral("Last Unit Cost")}};
        // These tests must stay the same as those that sized m_udtCosts. With only the second name
        // set, both have five entries and COST2 takes index 4.
        if (!name1.isEmpty()) methods.append({QStringLiteral("COST1"), name1});
        if (!name2.isEmpty()) methods.append({QStringLiteral("COST2"), name2});
        // Both codes are trimmed, so padding alone does not make two equal units look different.
        const bool otherUnit =
            location->get(QStringLiteral("COSTUNIT")).toString().trimmed() != s.uofm.trimmed();
        for (int i = 0; i < methods.size(); ++i) {
            CostEntry& entry = m_udtCosts[i];
            entry.ItemNumber = s.apItem;
            entry.Cost = float(location->get(methods[i].first).toDouble());
            entry.Method = methods[i].second;
            // When the units differ, a cost of 24 with a COSTCONV of 12 becomes 2. A cost of 0 or
            // less is left alone and COSTCONV is then not read, so a zero conversion raises an
            // error only where there is a cost to divide.
            if (entry.Cost > 0 && otherUnit)
                entry.Cost =
                    divide(entry.Cost, float(location->get(QStringLiteral("COSTCONV")).toDouble()));
        }
        location->close();
    });
}

// The quote database gives a single cost, taken from the same price record that Get_BVPrice reads.
// It is kept as stored, with no conversion to the order unit.
void frmVEVovado::Get_BVCost() {
    const CallState& s = state();
    reporter().run(QStringLiteral("frmVEVovado.Get_BVCost"), [&] {
        adodb::Recordset rs =
            itemQuery(QStringLiteral("SELECT ItemID,ipCost FROM IPricing WHERE (ItemID=?) AND "
                                     "(ipCurrency=?) AND (ipPriceList=?)"),
                      priceParams());
        if (rs.eof()) {
            showNoRecords(
                QStringLiteral("The current item has no costs listed under the Price List '") +
                    s.priceList + QStringLiteral("'\r\nfor the currency '") + s.currency +
                    QStringLiteral("'.\r\n\nSelect another pricelist, add the required "
                                   "costs in Bravanto or\r\nenter a manual cost."),
                QStringLiteral("No Cost of Goods Sold Information"));
            m_bolNoRecords = true;
            return;
        }
        CostEntry entry;
        entry.ItemID = s.itemId;
        entry.Cost = float(runtime::toNumber(rs.value(QStringLiteral("ipCost"))));
        entry.Method = QStringLiteral("Entered Cost");
        // Replaces the whole list in one step at the end, so a failed query or a missing record
        // leaves the earlier costs in place.
        m_udtCosts = {entry};
    });
}

void frmVEVovado::Load_Cost() {
    reporter().run(QStringLiteral("frmVEVovado.Load_Cost"), [&] {
        const int rows = int(m_udtCosts.size());
        for (int r = 0; r < rows; ++r) {
            // One row more than there are costs, for the header; cost r goes to row r + 1. Because
            // this stands inside the loop, an empty list leaves the grid as it is.
            flgFinder->setRows(rows + 1);
            flgFinder->setRow(r + 1);
            flgFinder->setTextMatrix(r + 1, 0, fourDecimals(m_udtCosts[r].Cost));
            flgFinder->setTextMatrix(r + 1, 1, m_udtCosts[r].Method);
        }
    });
}

// ---- rates ----

void frmVEVovado::Get_Rates() {
    const CallState& s = state();
    // The rate list tells its failures in the database box, whatever failed.
    const QString procedure = QStringLiteral("frmVEVovado.Get_Rates");
    // Does its own catching in place of the reporter's run methods. A runtime error keeps its
    // number and description, while any other standard exception is reported as -1 with its own
    // text.
    try {
        std::unique_ptr<erp::View> rates =
            session().openView(QStringLiteral("CS0006"), QStringLiteral("CS"));
        rates->init();
        rates->order(0);
        // The old rates go only after the view has opened: a failure to open keeps them, a failure
        // in the browse leaves an empty list.
        pagedGrid->clearRows();
        rates->browse(erp::FilterBuilder()
                          .equals(QStringLiteral("HOMECUR"), s.homeCur.trimmed())
                          .equals(QStringLiteral("RATETYPE"), s.rateType.trimmed())
                          .equals(QStringLiteral("SOURCECUR"), s.sourceCur.trimmed())
                          .text(),
                      true);
        bool any = false;
        while (rates->fetch()) {
            any = true;
            const QVariant rate = rates->get(QStringLiteral("RATE"));
            const QVariant spread = rates->get(QStringLiteral("SPREAD"));
            // A null rate or spread is shown as a blank, so it can be told from a real 0. Rates
            // get seven decimals, while the spread keeps its own digits.
            flgFinder->AddItem(QStringList{
                Display_Date(rates->get(QStringLiteral("RATEDATE"))),
                runtime::isNull(rate) ? QString() : Format_Decimals(rate, 7),
                runtime::isNull(spread) ? QString() : runtime::numberText(spread.toDouble())}
                                   .join(QLatin1Char('\t')));
        }
        if (!any) {
            showNoRecords(
                QStringLiteral("There are currently no Exchange Rates in the database\r\n"
                               "that match the Item or search criteria you have given.\r\n"
                               "Check your criteria and try again."),
                QStringLiteral("No Exchange Rates Found"));
            m_bolNoRecords = true;
        }
        rates->close();
        // Reached only when the rates were read without an error. While this flag is up, the click
        // handlers of the search combos return at once.
        m_bolLoading = false;
    } catch (const runtime::Error& e) {
        reporter().errorAdo(e.number(), e.description(), procedure);
    } catch (const std::exception& e) {
        reporter().errorAdo(-1, QString::fromLocal8Bit(e.what()), procedure);
    }
}
