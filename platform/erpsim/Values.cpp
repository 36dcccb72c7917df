/*
 * Converts field values between three forms: what a caller puts, what a view holds, and what a
 * database column keeps. The way in from a caller is strict and answers an invalid QVariant for
 * what it cannot take, while the two store conversions refuse nothing. A stored date is a whole
 * number, so the date and number helpers serve both the store side and the parsing of typed dates.
 * No state is kept between calls, but text parsing falls back on the default QLocale.
 */
#include "Values.h"

#include <QLocale>
#include <cmath>

namespace erp::sim {
namespace {

QString rightTrimmed(QString s) {
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    s.truncate(n);
    return s;
}

// Where a text longer than a field is cut: at the field's width, or one unit before it when the
// width falls inside a character of two units, so no half character is kept.
qsizetype cutBetweenCharacters(const QString& s, qsizetype width) {
    // Reads one unit past the width, so s must be longer than width; the caller checks that. With
    // a width of 4 and a surrogate pair at units 3 and 4 the cut falls at 3.
    return width > 0 && s.at(width - 1).isHighSurrogate() && s.at(width).isLowSurrogate()
               ? width - 1
               : width;
}

// Halves go away from zero. With 2 decimals 1.239 becomes 123.9, then 124, then 1.24.
double roundTo(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

} // namespace

qlonglong dateToNumber(const QDate& date) {
    if (!date.isValid()) return 0;
    // 9 March 2024 gives 20240000 + 300 + 9 = 20240309, so stored dates sort and compare as plain
    // numbers.
    return qlonglong(date.year()) * 10000 + date.month() * 100 + date.day();
}

QDate numberToDate(qlonglong n) {
    if (n <= 0) return QDate();
    // 20240309 splits into 2024, 3 and 9. An impossible day such as 20240231 gives an invalid
    // QDate, which callers have to test for.
    return QDate(int(n / 10000), int(n / 100 % 100), int(n % 100));
}

QDate parseDateText(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    *ok = true;
    if (t.isEmpty()) return QDate();
    QDate d = QDate::fromString(t, Qt::ISODate);
    // toLongLong gives 0 for a text that is not a number, so the test above 0 keeps such texts for
    // the later forms.
    if (!d.isValid() && t.size() == 8 && t.toLongLong() > 0) d = numberToDate(t.toLongLong());
    if (!d.isValid()) {
        const QLocale locale;
        d = locale.toDate(t, QLocale::ShortFormat);
        // Two-digit years of the short form are read as this century.
        if (d.isValid() && d.year() < 1930) d = d.addYears(100);
    }
    // Month first is tried before day first with dots, and both only after the locale's own form
    // has failed.
    if (!d.isValid()) d = QDate::fromString(t, "M/d/yyyy");
    if (!d.isValid()) d = QDate::fromString(t, "d.M.yyyy");
    *ok = d.isValid();
    return d;
}

double parseNumberText(const QString& text, bool* ok) {
    QString t = text.trimmed();
    if (t.isEmpty()) {
        *ok = true;
        return 0;
    }
    double v = t.toDouble(ok);
    if (*ok) return v;
    // Display forms: grouping commas with a "." point, or the user's locale.
    QString plain = t;
    // "1,234.50" fails the first try and becomes 1234.5 here. The locale is asked only when the
    // text without its commas is still no number.
    plain.remove(',');
    v = plain.toDouble(ok);
    if (*ok) return v;
    const QLocale locale;
    v = locale.toDouble(t, ok);
    return v;
}

QVariant blankValue(const FieldDef& f) {
    if (f.defaultValue.isValid()) return f.defaultValue;
    switch (f.type) {
    case FieldType::Text:
        return QString();
    case FieldType::Integer:
        return qlonglong(0);
    // Truth values are held as the integers 0 and 1, not as bool.
    case FieldType::Bool:
        return 0;
    case FieldType::Decimal:
        return 0.0;
    case FieldType::Date:
        return QDate();
    }
    return {};
}

QVariant toFieldValue(const FieldDef& f, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        // A null date is the blank date, not a Null value.
        if (f.type == FieldType::Date && value.typeId() == QMetaType::QDate) return QDate();
        return {};
    }
    const int tid = value.typeId();
    const bool isText =
        tid == QMetaType::QString || tid == QMetaType::QByteArray || tid == QMetaType::QChar;
    switch (f.type) {
    case FieldType::Text: {
        QString s;
        if (tid == QMetaType::QDate)
            s = value.toDate().toString(Qt::ISODate);
        else if (tid == QMetaType::Double || tid == QMetaType::Float)
            s = QString::number(value.toDouble(), 'g', 15);
        else if (tid == QMetaType::Bool)
            s = value.toBool() ? "1" : "0";
        else if (value.canConvert<QString>())
            s = value.toString();
        else
            return {};
        // The cut comes before the trimming, so blanks left at the cut go too: "AB  CD" in a field
        // of 4 becomes "AB". A size of 0 or less means no limit.
        if (f.size > 0 && s.size() > f.size) s.truncate(cutBetweenCharacters(s, f.size));
        return rightTrimmed(s);
    }
    case FieldType::Integer:
    case FieldType::Bool: {
        qlonglong n = 0;
        if (tid == QMetaType::Bool) {
            n = value.toBool() ? 1 : 0;
        } else if (isText) {
            const QString t = value.toString().trimmed();
            if (f.type == FieldType::Bool && (t.compare("true", Qt::CaseInsensitive) == 0 ||
                                              t.compare("false", Qt::CaseInsensitive) == 0)) {
                n = t.compare("true", Qt::CaseInsensitive) == 0 ? 1 : 0;
            } else {
                bool ok = false;
                const double d = parseNumberText(t, &ok);
                // A text with a fraction is refused, so "12.0" gives 12 but "12.5" gives no value.
                if (!ok || d != std::floor(d)) return {};
                n = qlonglong(d);
            }
        } else if (tid == QMetaType::Double || tid == QMetaType::Float) {
            const double d = value.toDouble();
            if (!std::isfinite(d)) return {};
            // Unlike a text, a floating-point number is rounded: 12.5 becomes 13.
            n = qlonglong(std::llround(d));
        } else {
            bool ok = false;
            n = value.toLongLong(&ok);
            if (!ok) return {};
        }
        if (f.type == FieldType::Bool) return n != 0 ? 1 : 0;
        return n;
    }
    case FieldType::Decimal: {
        double d = 0;
        bool ok = false;
        if (isText)
            d = parseNumberText(value.toString(), &ok);
        else if (tid == QMetaType::Bool)
            d = value.toBool() ? 1 : 0, ok = true;
        else
            d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d)) return {};
        return roundTo(d, f.decimals);
    }
    case FieldType::Date: {
        if (tid == QMetaType::QDate) return value.toDate();
        if (tid == QMetaType::QDateTime) return value.toDateTime().date();
        bool ok = false;
        if (isText) {
            // QVariant(d) is valid even around a null date, so an empty text blanks the field
            // instead of being refused.
            const QDate d = parseDateText(value.toString(), &ok);
            return ok ? QVariant(d) : QVariant();
        }
        const qlonglong n = value.toLongLong(&ok);
        if (!ok) return {};
        const QDate d = numberToDate(n);
        // 0 is the blank date; another number that makes no date, such as 20241301, is refused.
        if (n != 0 && !d.isValid()) return {};
        return d;
    }
    }
    return {};
}

QVariant toStoreValue(const FieldDef& f, const QVariant& held) {
    switch (f.type) {
    case FieldType::Text: {
        // An empty text is stored as such, never as Null.
        const QString s = held.toString();
        return s.isNull() ? QString(QLatin1String("")) : s;
    }
    case FieldType::Integer:
    case FieldType::Bool:
        return held.toLongLong();
    case FieldType::Decimal:
        return held.toDouble();
    case FieldType::Date:
        return dateToNumber(held.toDate());
    }
    return held;
}

// Columns holding NULL come out as blanks, since a null QVariant converts to 0 and 0 converts to a
// null date.
QVariant fromStoreValue(const FieldDef& f, const QVariant& stored) {
    switch (f.type) {
    case FieldType::Text:
        return stored.isNull() ? QString() : stored.toString();
    case FieldType::Integer:
        return stored.toLongLong();
    case FieldType::Bool:
        return stored.toLongLong() != 0 ? 1 : 0;
    case FieldType::Decimal:
        return stored.toDouble();
    case FieldType::Date:
        return numberToDate(stored.toLongLong());
    }
    return stored;
}

} // namespace erp::sim
