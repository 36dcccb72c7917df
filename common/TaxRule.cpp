/*
 * Works out a quote's taxes by accumulation: add() computes one line or charge, returns its
 * figures and adds them to running sums per authority position, which the total methods round and
 * add up on demand. The rates of the positions in use are gathered before the first net base,
 * because each base is divided by the sum of the included rates. askedOnce() wraps the look-ups in
 * a cache that can be handed to add() in their place.
 */
#include "TaxRule.h"

#include "NumberDisplay.h"

#include "platform/runtime/Currency.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace common::tax {

// A count of 7 works as 5, which keeps the loops over 1 to m_count inside the arrays.
Totals::Totals(int count, int decimals)
    : m_count(std::clamp(count, 0, kPositions)), m_decimals(decimals) {}

double Totals::round(double value) const {
    return roundDecimals(value, m_decimals);
}

LineTax Totals::add(const Source& source, const LookUps& lookUps) {
    LineTax line;
    ByPosition<double> rate{};
    double includedRate = 0;
    for (int j = 1; j <= m_count; ++j) {
        rate[j] = lookUps.rate ? lookUps.rate(j, source.itemClass[j].trimmed()) : 0;
        if (source.included[j]) includedRate += rate[j];
    }
    // Thrown before a member is changed, so the totals stay as they were.
    if (100 + includedRate == 0) throw NoNetAmount();
    for (int j = 1; j <= m_count; ++j) {
        const short base = lookUps.base ? lookUps.base(j) : 0;
        // A property of the authority: the same for every line.
        m_alternate[j] = base == 4 || base == 5;
        // With an alternate base, a line's gross is the item's amount per unit times the quantity,
        // and 0 without an item; a charge keeps its own amount.
        double gross = source.amount;
        if (m_alternate[j] && !source.charge)
            gross = source.item.trimmed().isEmpty() || !lookUps.alternate
                        ? 0
                        : lookUps.alternate(source.item, base) * source.quantity;
        // An amount of 110 with an included rate of 10 gives 110 * 100 / 110 = 100 net, and 110 *
        // 10 / 110 = 10 as the included part.
        const double quotient = gross * 100 / (100 + includedRate);
        line.netBase[j] = round(source.charge ? double(float(quotient)) : quotient);
        if (source.included[j]) {
            line.included[j] = gross * rate[j] / (100 + includedRate);
            line.includedTax += line.included[j];
        }
    }
    for (int j = 1; j <= m_count; ++j) {
        if (source.itemClass[j].trimmed().isEmpty() || rate[j] <= 0) continue;
        line.tax[j] = runtime::CCur(rate[j] / 100 * line.netBase[j]).toDouble();
    }
    for (int j = 1; j <= m_count; ++j) {
        m_tax[j] = (runtime::CCur(m_tax[j]) + runtime::CCur(line.tax[j])).toDouble();
        m_included[j] += line.included[j];
        if (m_alternate[j]) m_alternateBase[j] += line.netBase[j];
    }
    // Rounded here per line, unlike authorityIncluded(): at two decimals, two lines of 0.004 add 0
    // here, while their sum 0.008 rounds to 0.01 there.
    m_includedTax += round(line.includedTax);
    return line;
}

double Totals::authorityTax(int position) const {
    return round(m_tax[position]);
}

double Totals::authorityIncluded(int position) const {
    return round(m_included[position]);
}

double Totals::totalTax() const {
    double sum = 0;
    for (int j = 1; j <= m_count; ++j)
        sum += authorityTax(j);
    // Adds figures already rounded, so the total matches the authority taxes shown: 1.004 twice
    // gives 2.00, not 2.01.
    return sum;
}

double Totals::alternateTaxTotal() const {
    double sum = 0;
    for (int j = 1; j <= m_count; ++j)
        if (m_alternate[j]) sum += authorityTax(j);
    return sum;
}

namespace {
// The answer kept for the key, asked for the first time.
template <class Key, class Value, class Ask>
Value answerOnce(QHash<Key, Value>& answers, const Key& key, Ask&& ask) {
    auto it = answers.constFind(key);
    // If ask() throws, nothing is stored and the key is asked again next time.
    if (it == answers.cend()) it = answers.insert(key, ask());
    return *it;
}
} // namespace

LookUps askedOnce(LookUps lookUps) {
    struct Answers {
        LookUps asked;
        QHash<std::pair<int, QString>, double> rates;
        QHash<int, short> bases;
        QHash<std::pair<QString, short>, double> alternates;
    };
    // Shared, so that the three wrappers and their copies use one set of answers, which lives as
    // long as the last of them.
    const auto answers = std::make_shared<Answers>(Answers{std::move(lookUps), {}, {}, {}});
    LookUps once; // a look-up that is missing stays missing
    if (answers->asked.rate)
        once.rate = [answers](int position, const QString& itemClass) {
            return answerOnce(answers->rates, std::pair(position, itemClass),
                              [&] { return answers->asked.rate(position, itemClass); });
        };
    if (answers->asked.base)
        once.base = [answers](int position) {
            return answerOnce(answers->bases, position,
                              [&] { return answers->asked.base(position); });
        };
    if (answers->asked.alternate)
        once.alternate = [answers](const QString& item, short base) {
            return answerOnce(answers->alternates, std::pair(item, base),
                              [&] { return answers->asked.alternate(item, base); });
        };
    return once;
}

} // namespace common::tax
