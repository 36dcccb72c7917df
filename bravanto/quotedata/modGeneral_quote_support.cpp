/*
 * Gives the quote sources numbered access to a charge's tax fields, forms back-order numbers and
 * passes price questions to the pricing engine. For a unit or a base price, the factor and
 * location are taken from the current row of g_rsDetails, and a price list chosen by the engine is
 * written back to that row. The set must therefore stand on the line being priced before either
 * call. Cost prices and conversion factors are passed straight through and leave the row alone.
 */
#include "modGeneral_quote_support.h"

#include "bravanto/Globals.h"
#include "bravanto/pricing/modGeneral_pricing.h"

#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"

#include <QStringList>

namespace modGeneral::quote {

// Returns a reference, so callers can assign through it. Any k outside 1 to 4 ends at the fifth
// field, so callers must keep k within 1 to 5.
QString& chargeTaxClass(bvMiscChargeInformation& charge, int k) {
    switch (k) {
    case 1:
        return charge.TaxClass1;
    case 2:
        return charge.TaxClass2;
    case 3:
        return charge.TaxClass3;
    case 4:
        return charge.TaxClass4;
    default:
        return charge.TaxClass5;
    }
}

QString& chargeTaxIncl(bvMiscChargeInformation& charge, int k) {
    switch (k) {
    case 1:
        return charge.TaxIncl1;
    case 2:
        return charge.TaxIncl2;
    case 3:
        return charge.TaxIncl3;
    case 4:
        return charge.TaxIncl4;
    default:
        return charge.TaxIncl5;
    }
}

bvMiscChargeInformation& chargeAt(short index) {
    if (index < 0 || size_t(index) >= g_udtMiscCharge.size())
        throw runtime::Error::standard(runtime::errSubscript);
    return g_udtMiscCharge[size_t(index)];
}

int configureMode() {
    return runtime::toLong(g_rsDefaults.value("Configure"));
}

QString backOrderNumber(const QString& quoteNumber, int lngBOfor) {
    constexpr int kWidth = 30; // Quote.QuoteNumber
    QString base;
    QString suffix;
    // "Q100" with lngBOfor 0 becomes "Q100|BO1". With another value "Q100|BO1" splits into "Q100"
    // and "BO1", the counter 1 is read after the two letters, and the result is "Q100|BO2".
    if (lngBOfor == 0) {
        base = quoteNumber.trimmed();
        suffix = QStringLiteral("|BO1");
    } else {
        const QStringList parts = quoteNumber.split('|');
        if (parts.size() < 2 || parts.at(1).size() < 2)
            throw runtime::Error(
                runtime::errInvalidCall,
                QStringLiteral("The back-order number of quote \"%1\" cannot be formed.")
                    .arg(quoteNumber.trimmed()),
                QStringLiteral("modGeneral.AddNew_BackOrderQuote"));
        const QString partB = parts.at(1);
        // The counter: the whole number the rest of part B begins with, 0 when none.
        const QString rest = partB.mid(2);
        qint64 counter = 0;
        int i = 0;
        while (i < rest.size() && rest.at(i) == ' ')
            ++i;
        // The limit stops reading after at most nine significant digits, so the counter cannot
        // overflow; further digits are ignored.
        while (i < rest.size() && rest.at(i).isDigit() && counter < 100000000) {
            counter = counter * 10 + rest.at(i).digitValue();
            ++i;
        }
        base = parts.at(0).trimmed();
        // The suffix grows with the counter: "|BO9" leaves 26 of the 30 characters for the base,
        // "|BO10" only 25.
        suffix = "|" + partB.left(2).trimmed() + QString::number(counter + 1);
    }
    // The suffix tells a back order from its original: cut the base, never the suffix.
    if (base.size() + suffix.size() > kWidth) base.truncate(qMax(0, kWidth - int(suffix.size())));
    return base + suffix;
}

// ---- Calls into other subsystems.

namespace {

// The pricing engine reads the line's factor and location from this, and may move the line to
// another price list, which goes back into the current row.
modGeneral::bvPriceLine currentPriceLine() {
    modGeneral::bvPriceLine line;
    const QVariant factor = g_rsDetails.value("deConvFactor");
    // A Null factor counts as 1.
    line.deConvFactor = runtime::isNull(factor) ? 1 : runtime::toNumber(factor);
    line.deLocation = runtime::toText(g_rsDetails.value("deLocation"));
    return line;
}

void takePriceList(const modGeneral::bvPriceLine& line) {
    // When the engine names no list, the row keeps the one it has.
    if (line.dePriceList) g_rsDetails.setValue("dePriceList", *line.dePriceList);
}

} // namespace

QString returnBaseUnit(const QString& item, const QString& priceList, const QString& currency,
                       bool message, const QString& altPriceList) {
    QString cur = currency;
    modGeneral::bvPriceLine line = currentPriceLine();
    const QString unit =
        modGeneral::Return_BaseUnit(item, priceList, cur, message, altPriceList, line);
    takePriceList(line);
    return unit;
}

double returnBasePrice(const QString& item, const QString& priceList, const QString& currency,
                       short customerType, int quantity) {
    // Changes to these local copies end with the call; a new price list gets back only through
    // line.
    QString list = priceList;
    QString cur = currency;
    modGeneral::bvPriceLine line = currentPriceLine();
    const double price =
        modGeneral::Return_BasePrice(item, list, cur, customerType, quantity, line);
    takePriceList(line);
    return price;
}

double returnCostPrice(const QString& item, const QString& location, const QString& unit,
                       short costMethod) {
    return modGeneral::Return_CostPrice(item, location, unit, costMethod);
}

double returnBVConvFactor(int itemId, const QString& unit) {
    return modGeneral::Return_BVConvFactor(itemId, unit);
}

} // namespace modGeneral::quote
