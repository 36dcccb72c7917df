#pragma once
// Small readers of the current detail line shared by the detail editor's sources.
#include "bravanto/Globals.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/modGeneral_quote.h"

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

// The values of the current line, to put back when an item read fails half-way.
class LineValues {
public:
    LineValues() {
        for (int c = 0; c < g_rsDetails.fieldCount(); ++c)
            m_values << g_rsDetails.value(g_rsDetails.fieldInfo(c).name);
    }
    void restore() const {
        for (int c = 0; c < m_values.size(); ++c)
            g_rsDetails.setValue(g_rsDetails.fieldInfo(c).name, m_values.at(c));
    }

private:
    QVariantList m_values;
};

// Reads an ERP item into the line; a failed read leaves the line as it was.
inline bool readErpItem(const QString& item) {
    const LineValues before;
    if (modGeneral::Get_APItem(item, 0)) return true;
    before.restore();
    return false;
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
