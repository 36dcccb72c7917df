/*
 * Turns stored optional-field rows into puts on an ERP view, choosing the target field and the
 * conversion by the row's type or number. The strict readers throw a type mismatch instead of
 * putting a guessed value, while a Null value leaves the field as it was. A record is meant to be
 * prepared first, so that fields without a put keep the view's defaults.
 */
#include "ExportSupport.h"

#include "bravanto/shell/modGeneral_display.h"

#include "platform/runtime/Currency.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <QLocale>
#include <QTime>

namespace modGeneral::exporting {

namespace {

// Being noreturn, it lets the readers below go on after a failed check without a value to return.
[[noreturn]] void typeMismatch() {
    throw runtime::Error::standard(runtime::errTypeMismatch);
}

// A number as the language reads a text into one: blanks around allowed, nothing else.
double strictNumber(const QString& text) {
    // The C locale reads " 12.5 " as 12.5 whatever the user's regional settings. The flag must be
    // tested, because a failed conversion also returns 0.
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok) typeMismatch();
    return v;
}

// Besides the two words a number is accepted: "-1" gives true, "0" false, and "yes" or an empty
// text throws.
bool strictBool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return strictNumber(t) != 0.0;
}

// Hours from the first two characters, minutes from the third and fourth.
QString timeOfDay(const QString& text) {
    // "0930" gives "09:30:00", and "143059" gives "14:30:00" since characters after the fourth are
    // ignored. "9:30" throws, as "9:" is no number. The flags are needed because a failed toInt
    // returns 0, which would pass as midnight.
    bool okHours = false, okMinutes = false;
    const int hours = text.left(2).trimmed().toInt(&okHours);
    const int minutes = text.mid(2, 2).trimmed().toInt(&okMinutes);
    const QTime time(hours, minutes, 0);
    if (!okHours || !okMinutes || !time.isValid()) typeMismatch();
    return time.toString(QStringLiteral("HH:mm:ss"));
}

// Indexed by optNumber less 1, for the texts 1 to 6; the date (7) and the amount (8) have no
// width.
constexpr int kFixed52Widths[6] = {2, 3, 4, 12, 15, 30};

} // namespace

// The match is exact and case-sensitive. A release in neither this list nor isOldScheme gets false
// from both.
bool isNewScheme(const QString& release) {
    static const QStringList newer{"53A", "54A", "55A", "56A", "60A"};
    return newer.contains(release);
}

bool isOldScheme(const QString& release) {
    return release == QLatin1String("52A");
}

void prepareRecord(erp::View& view, bool clearAndCreate) {
    if (!clearAndCreate) {
        view.init();
        return;
    }
    view.recordClear();
    view.recordCreate(0);
}

void putTrimmed(erp::View& view, const QString& field, const QVariant& value, bool verify) {
    if (runtime::isNull(value)) return;
    view.put(field, runtime::toText(value).trimmed(), verify);
}

void putStored(erp::View& view, const QString& field, const QVariant& value) {
    if (runtime::isNull(value)) return;
    view.put(field, value);
}

void putOptionalValue(erp::View& view, adodb::Recordset& row) {
    const QVariant type = row.value(QStringLiteral("ofType"));
    if (runtime::isNull(type)) return;
    const QVariant value = row.value(QStringLiteral("ofValue"));
    const QString text = runtime::toText(value);
    // An empty text that is not Null is still put for type 1, but throws for the number, time and
    // yes/no types.
    switch (runtime::toLong(type)) {
    case 1:
        if (!runtime::isNull(value)) view.put(QStringLiteral("VALIFTEXT"), text.trimmed());
        return;
    case 3: {
        // The date comes from its own column, so ofValue plays no part for this type.
        const QVariant date = row.value(QStringLiteral("ofVDate"));
        if (!runtime::isNull(date)) view.put(QStringLiteral("VALIFDATE"), date.toDate());
        return;
    }
    case 4:
        if (!runtime::isNull(value)) view.put(QStringLiteral("VALIFTIME"), timeOfDay(text));
        return;
    case 6:
        // Whole, as the amounts go: a single would lose the digits of a large number.
        if (!runtime::isNull(value)) view.put(QStringLiteral("VALIFNUM"), strictNumber(text));
        return;
    case 8:
        if (!runtime::isNull(value))
            view.put(QStringLiteral("VALIFLONG"), qlonglong(runtime::CLng(strictNumber(text))));
        return;
    case 9:
        if (!runtime::isNull(value)) view.put(QStringLiteral("VALIFBOOL"), strictBool(text));
        return;
    case 100:
        if (!runtime::isNull(value))
            view.put(QStringLiteral("VALIFMONEY"),
                     runtime::Currency::fromText(text.trimmed()).toDouble());
        return;
    default:
        return;
    }
}

void putFixed52(erp::View& view, const Fixed52Fields& fields, adodb::Recordset& row) {
    const QVariant number = row.value(QStringLiteral("optNumber"));
    if (runtime::isNull(number)) return;
    const int n = runtime::toLong(number);
    // This range check keeps the index into fields, n - 1, between 0 and 7.
    if (n < 1 || n > 8) return;
    const QVariant value = row.value(QStringLiteral("optValue"));
    if (runtime::isNull(value)) return;
    const QString text = runtime::toText(value).trimmed();
    const QString field = QLatin1String(fields[size_t(n - 1)]);
    // A text that does not read as a date is skipped quietly, whereas an amount that is no number
    // throws below.
    if (n == 7) {
        if (const auto date = runtime::toDateTime(text)) view.put(field, date->date());
        return;
    }
    if (text.isEmpty()) return;
    if (n == 8) {
        // An amount goes whole: single precision would lose cents of a large one.
        view.put(field, strictNumber(text));
        return;
    }
    // Number 3 with "ABCDEF" puts "ABCD" into fields[2], its width being 4.
    view.put(field, text.left(kFixed52Widths[n - 1]));
}

bool hasRows(const adodb::Recordset& rs) {
    return Records_Exist(rs);
}

} // namespace modGeneral::exporting
