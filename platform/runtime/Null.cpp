/*
 * Converts field values to plain types, choosing the conversion by the type stored in the
 * QVariant. Each converter settles Null first, so the switches see only real values. toLong() and
 * the fallbacks of toCurrency() and toBool() go through toNumber(), and so share its reading of
 * texts and truth values.
 */
#include "Null.h"

#include "Dates.h"
#include "Numbers.h"

namespace runtime {

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

QString toText(const QVariant& v) {
    if (isNull(v)) return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // An infinity or NaN throws errOverflow here, as numberText() refuses them.
        return numberText(v.toDouble());
    case QMetaType::QDate:
        return isoDayText(v.toDate());
    case QMetaType::QDateTime:
        return isoDateTimeText(v.toDateTime());
    default:
        return v.toString();
    }
}

double toNumber(const QVariant& v) {
    if (isNull(v)) return 0;
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        // Text without a leading number gives 0 rather than an error, and "12 pcs" gives 12.
        return val(v.toString());
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0; // as the bit columns store it
    default:
        return v.toDouble();
    }
}

int32_t toLong(const QVariant& v) {
    return CLng(toNumber(v));
}

Currency toCurrency(const QVariant& v) {
    if (isNull(v)) return Currency();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Whole numbers skip the double, which could not hold every 64-bit value exactly.
        return Currency::fromInt(v.toLongLong());
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return Currency::fromText(v.toString());
    default:
        return Currency::fromDouble(toNumber(v));
    }
}

bool toBool(const QVariant& v) {
    if (isNull(v)) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    // Other texts count by their leading number: "2" is true, while "0.0" and "yes" are false.
    return toNumber(v) != 0;
}

} // namespace runtime
