#pragma once
// The one rule by which a quote's sales taxes are worked out, wherever the quote's money is
// shown: the quote window, the quote document and the order confirmation. The ERP's orders made
// from the quote get their taxes from the ERP by the same rule.
//
// Per item line or charge and per authority position: the rate of the customer's class and the
// line's class; the net base is the amount (or the item's alternate amount) less the taxes the
// amount already includes, rounded to the currency's decimals; the tax is the rate on the net
// base, held to four decimals. Per authority the taxes are summed exactly and rounded once, so
// that the taxes of many lines agree with the rate applied to their sum.

#include <QString>

#include <array>
#include <functional>

namespace common::tax {

// Authority positions run from 1 to kPositions; index 0 of the arrays is unused.
constexpr int kPositions = 5;
template <class T> using ByPosition = std::array<T, kPositions + 1>;

// What the taxes of one item line or charge are worked from.
struct Source {
    ByPosition<QString> itemClass; // a blank class is not taxed
    ByPosition<bool> included{};   // the tax of that authority is inside the amount
    double amount = 0;             // a line's amount after its discount, or a charge's amount
    QString item;                  // a line's ERP item; empty for own items and charges
    double quantity = 0;           // a line's quantity
    bool charge = false;
};

// The ERP's answers the rule needs; each deliverable asks its own look-ups. A missing one
// answers 0.
struct LookUps {
    // The rate in percent of the authority at the position, for the customer's class there
    // and the item class.
    std::function<double(int position, const QString& itemClass)> rate;
    // The authority's base code: 4 and 5 tax the items' alternate amounts 1 and 2.
    std::function<short(int position)> base;
    // An item's alternate amount per unit for a base code.
    std::function<double(const QString& item, short base)> alternate;
};

// The same look-ups, each question asked once: a run over a quote asks the same few rates on
// every line. For one run only, while the authorities of the positions and the customer's
// classes stay as they are.
LookUps askedOnce(LookUps lookUps);

// The taxes of one line or charge.
struct LineTax {
    ByPosition<double> netBase{};
    ByPosition<double> tax{};      // held to four decimals
    ByPosition<double> included{}; // the part inside the amount, not rounded
    double includedTax = 0;        // the sum of included
};

// Included rates of -100 leave no net amount: the taxes cannot be worked out.
struct NoNetAmount {};

// The taxes of a quote, line by line and charge by charge.
class Totals {
public:
    // count: the authorities in use (positions 1 to count); decimals: the currency's.
    Totals(int count, int decimals);

    // Works out the taxes of a line or charge and adds them. Throws NoNetAmount.
    LineTax add(const Source& source, const LookUps& lookUps);

    int count() const { return m_count; }
    // An authority's tax over every line and charge, rounded once.
    double authorityTax(int position) const;
    // The part of an authority's tax inside the amounts, rounded once.
    double authorityIncluded(int position) const;
    // The sum of the rounded authority taxes.
    double totalTax() const;
    // The included taxes, rounded line by line and charge by charge.
    double includedTax() const { return m_includedTax; }
    // The authority taxes the items' alternate amounts; its net bases summed.
    bool alternate(int position) const { return m_alternate[position]; }
    double alternateBase(int position) const { return m_alternateBase[position]; }
    // The sum of the rounded taxes of the alternate-amount authorities.
    double alternateTaxTotal() const;

private:
    double round(double value) const;

    int m_count;
    int m_decimals;
    ByPosition<double> m_tax{}; // exact to four decimals
    ByPosition<double> m_included{};
    ByPosition<bool> m_alternate{};
    ByPosition<double> m_alternateBase{};
    double m_includedTax = 0;
};

} // namespace common::tax
