// The totals of the open quote. Every amount is rounded to the quote currency's decimals per
// line or charge before it is summed (a line's extended amount and unit cost to cents first); the
// taxes follow the one tax rule (common/TaxRule.h).
#include "modGeneral_totals.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/StoredRanges.h"
#include "bravanto/shell/modGeneral_display.h"

#include "common/TaxRule.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"

#include <QHash>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace modGeneral {

namespace {

const char* const kLineClass[] = {
    "", "deTaxClass1", "deTaxClass2", "deTaxClass3", "deTaxClass4", "deTaxClass5"};
const char* const kLineIncl[] = {"",           "deTaxIncl1", "deTaxIncl2",
                                 "deTaxIncl3", "deTaxIncl4", "deTaxIncl5"};

// The columns of g_rsDetails a run reads, found by name once: a run reads them on every line.
// Those the pricing-unit factor of a line depends on.
struct FactorFields {
    adodb::Field itype = g_rsDetails.field(QStringLiteral("deIType"));
    adodb::Field itemId = g_rsDetails.field(QStringLiteral("ItemID"));
    adodb::Field apItem = g_rsDetails.field(QStringLiteral("APItem"));
    adodb::Field priceList = g_rsDetails.field(QStringLiteral("dePriceList"));
    adodb::Field location = g_rsDetails.field(QStringLiteral("deLocation"));
    adodb::Field convFactor = g_rsDetails.field(QStringLiteral("deConvFactor"));
};

struct LineFields : FactorFields {
    adodb::Field line = g_rsDetails.field(QStringLiteral("Line"));
    adodb::Field dtype = g_rsDetails.field(QStringLiteral("deDType"));
    adodb::Field quantity = g_rsDetails.field(QStringLiteral("deQuantity"));
    adodb::Field price = g_rsDetails.field(QStringLiteral("deQuotedPrice"));
    adodb::Field discount = g_rsDetails.field(QStringLiteral("deDiscount"));
    adodb::Field cost = g_rsDetails.field(QStringLiteral("deCost"));
    adodb::Field weight = g_rsDetails.field(QStringLiteral("deWeight"));
    std::array<std::optional<adodb::Field>, 6> taxClass;
    std::array<std::optional<adodb::Field>, 6> taxIncl;

    LineFields() {
        for (int j = 1; j <= 5; ++j) {
            taxClass[j] = g_rsDetails.field(QLatin1String(kLineClass[j]));
            taxIncl[j] = g_rsDetails.field(QLatin1String(kLineIncl[j]));
        }
    }
};

QString text(const adodb::Field& field) {
    return runtime::toText(field.value());
}

double number(const adodb::Field& field) {
    return runtime::toNumber(field.value());
}

// A whole-number column as runtime::toLong reads it; a whole number stored as one needs no
// rounding.
int32_t wholeNumber(const adodb::Field& field) {
    const QVariant v = field.value();
    const int type = v.typeId();
    if (type == QMetaType::Int) return v.toInt();
    if (type == QMetaType::LongLong) {
        const qlonglong n = v.toLongLong();
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
            return int32_t(n);
    }
    return runtime::toLong(v);
}

const QString& customerClass(int position) {
    const bvQuoteInformation& q = g_udtQuote;
    const QString* const classes[] = {&q.quTaxClass1, &q.quTaxClass2, &q.quTaxClass3,
                                      &q.quTaxClass4, &q.quTaxClass5};
    return *classes[position - 1];
}

// The look-ups the tax rule asks, by authority position of g_udtTaxInfo; a run asks each
// question once.
common::tax::LookUps taxLookUps() {
    common::tax::LookUps l;
    l.rate = [](int j, const QString& itemClass) {
        return Return_TaxRate(g_udtTaxInfo[j].Authority, customerClass(j).trimmed(), itemClass);
    };
    l.base = [](int j) { return Return_TaxBase(g_udtTaxInfo[j].Authority); };
    l.alternate = [](const QString& item, short base) {
        QString text = Return_AltAmount(item, g_udtQuote.quLocation.trimmed(), base);
        return Return_NumberValue(text);
    };
    return common::tax::askedOnce(std::move(l));
}

void addTax(common::tax::Totals& taxes, const common::tax::Source& source,
            const common::tax::LookUps& lookUps) {
    try {
        taxes.add(source, lookUps);
    } catch (const common::tax::NoNetAmount&) {
        throw InvalidTotals();
    }
}

// The factors a run over every line has already asked the ERP for, by everything the answer
// depends on; a quote of many lines of few items asks once per item.
struct FactorKey {
    QString item;
    QString priceList;
    QString currency;
    quint64 convFactor; // by its bits: exact
    QString location;
    bool operator==(const FactorKey&) const = default;
};
size_t qHash(const FactorKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.item, key.priceList, key.currency, key.convFactor, key.location);
}
struct FactorAnswer {
    double factor = 1;
    std::optional<QString> priceList;
};
using FactorAnswers = QHash<FactorKey, FactorAnswer>;
FactorAnswers* s_factorCache = nullptr;

class FactorRun {
public:
    // Nested runs share the outermost run's answers.
    FactorRun() {
        if (s_factorCache) return;
        m_owned.emplace();
        s_factorCache = &*m_owned;
    }
    ~FactorRun() {
        if (m_owned) s_factorCache = nullptr;
    }
    FactorRun(const FactorRun&) = delete;
    FactorRun& operator=(const FactorRun&) = delete;

private:
    std::optional<FactorAnswers> m_owned;
};

// The ERP's factor and price list for the line, asked once per run and key.
FactorAnswer askFactor(FactorKey key, QString& currency, bvPriceLine& line) {
    if (s_factorCache)
        if (const auto it = s_factorCache->constFind(key); it != s_factorCache->constEnd())
            return *it;
    FactorAnswer answer;
    answer.factor = Return_BaseConvFactor(key.item, key.priceList, currency, false, line);
    answer.priceList = line.dePriceList;
    if (s_factorCache) s_factorCache->insert(std::move(key), answer);
    return answer;
}

// What the factor of a line depends on, each column read once.
struct FactorInputs {
    bool erpItem = false;
    QString apItem;
    double convFactor = 0;
};

FactorInputs factorInputs(const FactorFields& f) {
    FactorInputs in;
    in.erpItem = wholeNumber(f.itype) == 30;
    if (in.erpItem) in.apItem = text(f.apItem);
    in.convFactor = number(f.convFactor);
    return in;
}

double lineFactor(const FactorFields& f, const FactorInputs& in, QString& currency) {
    if (!in.erpItem) return Return_BVBaseConvFactor(int(wholeNumber(f.itemId)));
    bvPriceLine line;
    line.deConvFactor = in.convFactor;
    line.deLocation = text(f.location);
    const FactorAnswer answer =
        askFactor({in.apItem, text(f.priceList), currency,
                   std::bit_cast<quint64>(line.deConvFactor), line.deLocation},
                  currency, line);
    if (answer.priceList) {
        adodb::Field list = f.priceList;
        list.setValue(*answer.priceList);
        g_rsDetails.update();
    }
    return answer.factor == 0 ? 1 : answer.factor;
}

double lineFactor(const FactorFields& f, QString& currency) {
    return lineFactor(f, factorInputs(f), currency);
}

// Whether a tax-included flag is set: "1", blanks around it aside.
bool includedFlag(const adodb::Field& field) {
    const QVariant value = field.value();
    if (value.typeId() != QMetaType::QString) return runtime::toText(value).trimmed() == u"1";
    return QStringView(*static_cast<const QString*>(value.constData())).trimmed() == u"1";
}

// One item line: its amount after its discount, its cost, its weight and its taxes. typed, when
// given, holds figures typed into this line.
void itemLine(const LineFields& f, bvQuoteTotals& totals, common::tax::Totals& taxes,
              const common::tax::LookUps& lookUps, short decimals, const TotalsHooks& hooks,
              const TypedFigures* typed) {
    QString currency = g_udtQuote.quCurCode;
    if (wholeNumber(f.itype) == 30 && runtime::isNull(f.priceList.value()) && hooks.completeLine)
        hooks.completeLine();
    // Read after the completion, which may fill the line.
    const FactorInputs in = factorInputs(f);
    const bool priced =
        in.erpItem ? !QStringView(in.apItem).trimmed().isEmpty() : wholeNumber(f.itemId) != 0;
    const double quantity = typed && typed->quantity ? *typed->quantity : number(f.quantity);
    const double discount = number(f.discount);
    runtime::Currency amount;
    if (priced) {
        const double factor = lineFactor(f, in, currency);
        // Only an own item's factor that could not be read is 0: the line has no amount.
        if (factor == 0) throw InvalidTotals();
        const double ratio = in.convFactor / factor;
        const double price = typed && typed->price ? *typed->price : number(f.price);
        // The extended amount and the unit cost are in cents whatever the currency; the line's
        // amount takes the currency's decimals when it is summed.
        const double extended = Round_Amount(quantity * (price * ratio), 2);
        amount = runtime::CCur(extended - Round_Amount(discount, decimals));
        const double cost = typed && typed->cost ? *typed->cost : number(f.cost);
        if (in.erpItem && cost >= 0) {
            const double unitCost = Round_Amount(cost * ratio, 2);
            totals.totalCost += Round_Amount(quantity * unitCost, decimals);
            totals.costedSubtotal += amount.toDouble();
            ++totals.costedLines;
        }
    }
    totals.itemSubtotal += Round_Amount(amount.toDouble(), decimals);
    totals.lineDiscount += Round_Amount(discount, decimals);
    totals.weight += number(f.weight) * (quantity * in.convFactor);
    common::tax::Source source;
    for (int j = 1; j <= taxes.count(); ++j) { // the rule reads no other authority
        source.itemClass[j] = text(*f.taxClass[j]);
        source.included[j] = includedFlag(*f.taxIncl[j]);
    }
    source.amount = amount.toDouble();
    source.item = in.apItem;
    source.quantity = quantity;
    addTax(taxes, source, lookUps);
    ++totals.itemLines;
}

void chargeTotals(bvQuoteTotals& totals, common::tax::Totals& taxes,
                  const common::tax::LookUps& lookUps, short decimals, const TotalsHooks& hooks,
                  const TypedFigures& typed) {
    for (std::size_t i = 0; i < g_udtMiscCharge.size(); ++i) {
        const bvMiscChargeInformation& charge = g_udtMiscCharge[i];
        const double amount = int(i) == typed.charge ? typed.chargeAmount : charge.Amount;
        if (hooks.step) hooks.step(0, 0);
        common::tax::Source source;
        const QString* const classes[] = {&charge.TaxClass1, &charge.TaxClass2, &charge.TaxClass3,
                                          &charge.TaxClass4, &charge.TaxClass5};
        const QString* const incl[] = {&charge.TaxIncl1, &charge.TaxIncl2, &charge.TaxIncl3,
                                       &charge.TaxIncl4, &charge.TaxIncl5};
        for (int j = 1; j <= 5; ++j) {
            source.itemClass[j] = *classes[j - 1];
            source.included[j] = incl[j - 1]->trimmed() == QLatin1String("1");
        }
        source.amount = amount;
        source.charge = true;
        addTax(taxes, source, lookUps);
        totals.chargesTotal += Round_Amount(amount, decimals);
    }
    totals.charges = int(g_udtMiscCharge.size());
}

} // namespace

short Return_CurrencyDecimals(QString& currency) {
    if (currency.trimmed().isEmpty()) currency = currentSession().company().homeCurrency;
    return short(currentSession().currency(currency.trimmed()).decimals);
}

double Round_Amount(double amount, short decimals) {
    return common::roundDecimals(amount, decimals);
}

double Return_LineFactor(QString& currency) {
    return lineFactor(FactorFields(), currency);
}

struct LineFactorRun::Run {
    FactorRun factors;
};
LineFactorRun::LineFactorRun() : m_run(std::make_unique<Run>()) {}
LineFactorRun::~LineFactorRun() = default;

double Return_LineTotal(QString& currency) {
    const FactorFields f;
    const double factor = lineFactor(f, currency);
    return runtime::toNumber(g_rsDetails.value(QStringLiteral("deQuantity"))) *
           (runtime::toNumber(g_rsDetails.value(QStringLiteral("deQuotedPrice"))) *
            (number(f.convFactor) / factor));
}

bvQuoteTotals Calculate_Totals(const TotalsHooks& hooks, const TypedFigures& typed) {
    const FactorRun factors;
    bvQuoteTotals totals;
    QString currency = g_udtQuote.quCurCode;
    const short decimals = Return_CurrencyDecimals(currency);
    totals.decimals = decimals;
    common::tax::Totals taxes(g_intTaxCount, decimals);
    const common::tax::LookUps lookUps = taxLookUps();
    if (Records_Exist(g_rsDetails)) {
        const int remembered = std::max(1, g_rsDetails.absolutePosition());
        const int count = g_rsDetails.recordCount();
        const LineFields fields;
        for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
            if (hooks.step) hooks.step(int(wholeNumber(fields.line)), count);
            const bool typedLine = (typed.quantity || typed.price || typed.cost) &&
                                   g_rsDetails.absolutePosition() == remembered;
            if (wholeNumber(fields.dtype) == 20)
                itemLine(fields, totals, taxes, lookUps, decimals, hooks,
                         typedLine ? &typed : nullptr);
            else
                ++totals.commentLines;
        }
        g_rsDetails.setAbsolutePosition(std::min(remembered, count));
    }
    chargeTotals(totals, taxes, lookUps, decimals, hooks, typed);
    for (int j = 1; j <= taxes.count(); ++j) {
        totals.taxByAuthority[j] = taxes.authorityTax(j);
        totals.altAuthority[j] = taxes.alternate(j);
        totals.taxBase[j] = taxes.alternateBase(j);
    }
    totals.totalTax = taxes.totalTax();
    totals.includedTax = taxes.includedTax();
    totals.altTaxTotal = taxes.alternateTaxTotal();
    return totals;
}

double largestTotal(const bvQuoteTotals& t) {
    const double shown[] = {t.itemSubtotal + t.lineDiscount,
                            t.chargesTotal,
                            t.itemSubtotal + t.chargesTotal + t.lineDiscount,
                            t.itemSubtotal + t.chargesTotal,
                            t.includedTax,
                            t.totalTax,
                            t.totalCost,
                            t.costedSubtotal - t.totalCost,
                            t.quoteTotal()};
    double largest = 0;
    for (double amount : shown) {
        if (!std::isfinite(amount)) return std::numeric_limits<double>::infinity();
        largest = std::max(largest, std::fabs(amount));
    }
    return largest;
}

namespace {

// Whether the typed figures make their line's amounts or their charge larger in size: only
// such figures can take the quote's totals beyond what they held.
bool typedGrows(const TypedFigures& typed) {
    if (typed.charge >= 0 && typed.charge < int(g_udtMiscCharge.size()) &&
        std::fabs(typed.chargeAmount) >
            std::fabs(g_udtMiscCharge[std::size_t(typed.charge)].Amount))
        return true;
    if (!typed.quantity && !typed.price && !typed.cost) return false;
    const double quantity = runtime::toNumber(g_rsDetails.value(QStringLiteral("deQuantity")));
    const double price = runtime::toNumber(g_rsDetails.value(QStringLiteral("deQuotedPrice")));
    const double cost =
        std::max(0.0, runtime::toNumber(g_rsDetails.value(QStringLiteral("deCost"))));
    const double newQuantity = typed.quantity.value_or(quantity);
    return std::fabs(newQuantity * typed.price.value_or(price)) > std::fabs(quantity * price) ||
           std::fabs(newQuantity * std::max(0.0, typed.cost.value_or(cost))) >
               std::fabs(quantity * cost);
}

} // namespace

bool acceptTypedTotals(const TypedFigures& typed, const QString& what) {
    if (!typedGrows(typed)) return true;
    double largest = 0;
    try {
        largest = largestTotal(Calculate_Totals({}, typed));
    } catch (const runtime::Error& e) {
        // A tax beyond an amount; any other failure is for the totals run to report.
        if (e.number() != runtime::errOverflow) return true;
        largest = std::numeric_limits<double>::infinity();
    } catch (...) {
        return true;
    }
    return quotedb::acceptStored(quotedb::StoredColumn::QuoteTotal, largest, what);
}

} // namespace modGeneral
