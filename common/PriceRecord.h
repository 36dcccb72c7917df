#pragma once
// The evaluation of an ERP item price record: the price it gives by customer type or quantity,
// as a discount from the base price or a markup on the markup cost, then its sale price. Apart
// from the ERP reads, so that every deliverable that prices does it alike.

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace erp {
class View;
}

namespace common {

struct PriceRecord {
    short PriceType = 1; // 1 discount from the base price; other markup on the markup cost
    short PriceBase = 1; // 1 levels by customer type; other by quantity
    short PriceFmt = 1;  // 1 percentages; other amounts
    double BasePrice = 0;
    double MarkupCost = 0;
    std::array<double, 5> Percent{};
    std::array<double, 5> Amount{};
    std::array<double, 5> Quantity{};
    double SalePrice = 0;
    QDate SaleStart; // null: no date
    QDate SaleEnd;
};

// True when the IC release reads the D-prefixed fields and the base price type.
bool usesDFields(const QString& releaseIC);
// The fields of the record a price record view ("IC0480") stands on, by the IC release.
PriceRecord readPriceRecord(const erp::View& ic0480, const QString& releaseIC);
// The price of level 1 to 5 by the record's price type and format.
double levelPrice(const PriceRecord& record, int level);
// How a sale's blank dates count: the program takes a blank start as before every day, the
// printed documents run no sale without both dates. A blank end ends a sale for both.
enum class SaleDates { BlankStartOpen, BothNeeded };
// The price for a customer type and a counted quantity (line quantity times its factor),
// then the sale price when it is lower and today lies in the sale period.
double evaluatePriceRecord(const PriceRecord& record, short customerType, double countedQuantity,
                           const QDate& today, SaleDates dates = SaleDates::BlankStartOpen);
// The price without quantity breaks or sale price: customer type 0 the base price, 1 to 5 the
// level of a record by customer type; 0 otherwise.
double basePriceOnly(const PriceRecord& record, short customerType);
// The prices the record can give: the base price, the levels its method reaches and the sale
// price of a current sale.
QList<double> listPrices(const PriceRecord& record, const QDate& today);

} // namespace common
