#pragma once
#include <QString>

#include <array>

// One tax authority of a tax group, as the quote, its lines and the documents carry it.
struct bvTaxInformation {
    QString Authority;       // the ERP tax authority at this position; empty when none
    QString TaxClass;        // the customer's tax class for this authority
    bool CascadeTax = false; // the group's taxable flag for this authority
    QString RegNumber;       // the customer's tax registration number for this authority
    double Amount = 0;       // tax amount of this authority
};

namespace common {

// The five authority positions of a tax group, numbered 1 to 5 as the ERP numbers them.
class TaxInformationArray {
public:
    static constexpr int kPositions = 5;

    bvTaxInformation& operator[](int position) { return m_items.at(position - 1); }
    const bvTaxInformation& operator[](int position) const { return m_items.at(position - 1); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::array<bvTaxInformation, kPositions> m_items;
};

} // namespace common
