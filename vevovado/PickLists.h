#pragma once
#include <QString>

// What the pick lists share with the record finders.
namespace vevovado {

// The conversion factor of the ERP item's pricing unit for the price list and currency, never
// 0. A blank currency becomes the home currency, in the caller's variable too. Without a price
// record, the company's default price list stands in when its defaults say so; else 1.
double Return_BaseConvFactor(QString& item, QString& priceList, QString& currency);

} // namespace vevovado
