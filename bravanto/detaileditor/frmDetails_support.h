#pragma once
// Small readers of the current detail line shared by the detail editor's sources.
#include "bravanto/Globals.h"
#include "bravanto/pricing/modGeneral_pricing.h"

#include "platform/runtime/Null.h"

namespace detaileditor {

inline QString lineText(const QString& column) {
    return runtime::toText(g_rsDetails.value(column));
}
inline double lineNumber(const QString& column) {
    return runtime::toNumber(g_rsDetails.value(column));
}
inline int lineInt(const QString& column) {
    return runtime::toLong(g_rsDetails.value(column));
}
// A Null type reads as the usual kind: an item line, an ERP item.
inline bool isItemLine() {
    const QVariant v = g_rsDetails.value("deDType");
    return runtime::isNull(v) || runtime::toLong(v) == 20;
}
inline bool isErpItem() {
    const QVariant v = g_rsDetails.value("deIType");
    return runtime::isNull(v) || runtime::toLong(v) == 30;
}
inline QString numbered(const char* column, int position) {
    return QLatin1String(column) + QString::number(position);
}

// The line as pricing reads it.
inline modGeneral::bvPriceLine priceLine() {
    modGeneral::bvPriceLine line;
    line.deConvFactor = lineNumber("deConvFactor") == 0 ? 1 : lineNumber("deConvFactor");
    line.deLocation = lineText("deLocation");
    return line;
}
// Pricing may move the line to another price list.
inline void takePriceList(const modGeneral::bvPriceLine& line) {
    if (line.dePriceList) g_rsDetails.setValue("dePriceList", *line.dePriceList);
}

} // namespace detaileditor
