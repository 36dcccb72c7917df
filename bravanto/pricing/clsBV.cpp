/*
 * Forwards a price request to Return_BasePrice with a temporary line, whose dePriceList is
 * dropped.
 */
#include "clsBV.h"

#include "modGeneral_pricing.h"

BV::BV(QObject* parent) : QObject(parent) {}

double BV::Get_BasePrice(QString& pItem, QString& pPriceList, QString& pCurrency) {
    modGeneral::bvPriceLine line;
    return modGeneral::Return_BasePrice(pItem, pPriceList, pCurrency, 1, 0, line);
}
