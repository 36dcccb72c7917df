/*
 * Converts dates between day serials, user-written text and formatted text. Reading splits off a
 * time of day first, then tries the date as numbers in the locale's order and after that in the
 * locale's own forms; isDate and cDate are thin layers over this path. Writing takes a quick
 * digits-only route where the pattern allows it and otherwise goes through Qt's formatter, while
 * formatDate interprets its own pattern letters. Two pieces of state outlive a call: a per-thread
 * cache of the last locale's short form, and the process-wide day that today() may be fixed to.
 */
#include "Dates.h"

#include "DecimalDigits.h"
#include "Error.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <ctime>
#include <optional>
#include <utility>

namespace runtime {
namespace {
const QDate kBase(1899, 12, 30);
// The run time's dates run from 1 January 100 to 31 December 9999.
constexpr int kFirstSerial = -657434;
constexpr int kLastSerial = 2958465;

// Order of day, month and year in the locale's short form, as the letters 'd', 'M', 'y'.
QString dateOrder(const QLocale& locale) {
    // First appearances alone count, so "dd.MM.yyyy" gives "dMy". A form that lacks one of the
    // three letters falls back to month first, which guarantees callers three letters to index.
    const QString f = dateLocale(locale).dateFormat(QLocale::ShortFormat);
    QString order;
    for (QChar c : f)
        if ((c == 'd' || c == 'M' || c == 'y') && !order.contains(c)) order += c;
    return order.size() == 3 ? order : QStringLiteral("Mdy");
}

int windowedYear(const QString& digits) {
    const int y = digits.toInt();
    // The number of digits decides, not the value: "29" is 2029 and "30" is 1930, but "0029" stays
    // the year 29, which numericDate then refuses.
    if (digits.size() > 2) return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

std::optional<QDate> numericDate(const QString& text, const QLocale& locale) {
    // The back reference \2 demands the same separator twice, so "3/15-2025" does not match.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,4})([/.\\-])(\\d{1,2})\\2(\\d{1,4})$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString parts[3] = {m.captured(1), m.captured(3), m.captured(4)};
    int y, mo, d;
    // Four leading digits can only be a year, so this order holds in any locale.
    if (parts[0].size() == 4) {
        y = parts[0].toInt();
        mo = parts[1].toInt();
        d = parts[2].toInt();
    } else {
        const QString order = dateOrder(locale);
        QString ys;
        mo = d = 0;
        for (int i = 0; i < 3; ++i) {
            if (order[i] == 'y')
                ys = parts[i];
            else if (order[i] == 'M')
                mo = parts[i].toInt();
            else
                d = parts[i].toInt();
        }
        // A year has one, two or four digits here. Where the year does not come first, a
        // three-digit first part is no day or month either.
        if (ys.size() == 3 || (order[0] != 'y' && parts[0].size() > 2)) return std::nullopt;
        y = windowedYear(ys);
    }
    const QDate date(y, mo, d);
    // QDate refuses days such as 30 February; the year limits keep the result within the range
    // that dateSerial accepts.
    if (!date.isValid() || y < 100 || y > 9999) return std::nullopt;
    return date;
}

std::optional<QDate> dateOf(const QString& text, const QLocale& locale) {
    // Numbers go first so that two-digit years pass through windowedYear; Qt's own parser puts
    // them in the 1900s.
    if (auto d = numericDate(text, locale)) return d;
    // The locale's own forms, with month names.
    const QLocale loc = dateLocale(locale);
    // The short form is tried as the locale has it and again with its year widened to four digits,
    // so text written by shortDate can be read back.
    for (const QString& f : {loc.dateFormat(QLocale::ShortFormat), shortDatePattern(locale),
                             loc.dateFormat(QLocale::LongFormat)}) {
        const QDate d = loc.toDate(text, f);
        if (d.isValid() && d.year() >= 100) return d;
    }
    return std::nullopt;
}

std::optional<QTime> timeOf(const QString& h, const QString& n, const QString& s,
                            const QString& ampm) {
    int hour = h.toInt();
    const int minute = n.toInt();
    const int second = s.isEmpty() ? 0 : s.toInt();
    if (!ampm.isEmpty()) {
        // With a day-half marker the hour must be on a twelve-hour clock: "0:30 AM" and "14:30 PM"
        // are refused.
        if (hour < 1 || hour > 12) return std::nullopt;
        const bool pm = ampm.at(0).toUpper() == 'P';
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and
        // 2 PM is 14.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QTime t(hour, minute, second);
    if (!t.isValid()) return std::nullopt;
    return t;
}
} // namespace

QDate noDate() {
    return kBase;
}
QDate missingDate() {
    return kBase.addDays(1);
}

int dateSerial(const QDate& date) {
    if (!date.isValid()) throw Error::standard(errTypeMismatch);
    const qint64 serial = kBase.daysTo(date);
    // Compared while still 64 bits wide, so a far-off date is refused before the cast to int could
    // cut it.
    if (serial < kFirstSerial || serial > kLastSerial) throw Error::standard(errOverflow);
    return int(serial);
}
QDate dateFromSerial(int serial) {
    if (serial < kFirstSerial || serial > kLastSerial) throw Error::standard(errOverflow);
    return kBase.addDays(serial);
}

double dateTimeSerial(const QDateTime& dateTime) {
    const int days = dateSerial(dateTime.date());
    const double frac = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // The whole part must remain the day number, so for days before the base the time is
    // subtracted, moving away from zero: 28 December 1899 18:00 is -2 - 0.75 = -2.75.
    return days >= 0 ? days + frac : days - frac;
}

QDateTime dateTimeFromSerial(double serial) {
    // Checked as a double, so that the day fits an int before it becomes one; NaN fails too.
    if (!(serial > kFirstSerial - 1.0 && serial < kLastSerial + 1.0))
        throw Error::standard(errOverflow);
    // Mirrors dateTimeSerial: cutting towards zero yields the day and the absolute remainder the
    // time, so -2.75 is day -2 at 18:00. Serials between -1 and 0 therefore land on day 0, and
    // -0.5 means the same moment as 0.5.
    const double days = std::trunc(serial);
    const double frac = std::fabs(serial - days);
    // Rounding to the nearest millisecond absorbs the binary error of the fraction; cutting it off
    // could show a time one millisecond early.
    const int msecs = int(std::llround(frac * 86400000.0));
    // A fraction that rounds to a whole day is midnight of the next day (beyond the last day
    // an overflow too).
    if (msecs >= 86400000) return QDateTime(dateFromSerial(int(days) + 1), QTime(0, 0));
    return QDateTime(dateFromSerial(int(days)), QTime::fromMSecsSinceStartOfDay(msecs));
}

QLocale dateLocale(const QLocale& locale) {
    if (locale.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

namespace {
// What shortForm remembers of one locale. The locale is kept as the caller passed it, before
// dateLocale replaces it, because it is the key for the next lookup.
struct ShortForm {
    QLocale locale;
    QString pattern;
    bool westernDigits = false; // the locale writes 0 to 9
};

// Asked for every date shown; the locale hardly ever changes between two asks.
const ShortForm& shortForm(const QLocale& locale) {
    // One slot per thread needs no lock. The returned reference points into it, so a later call on
    // the same thread with another locale overwrites what it refers to; use it before asking
    // again.
    thread_local std::optional<ShortForm> last;
    if (last && last->locale == locale) return *last;
    const QLocale loc = dateLocale(locale);
    QString f = loc.dateFormat(QLocale::ShortFormat);
    // The look-around assertions match exactly two y's, so "dd.MM.yy" becomes "dd.MM.yyyy" and an
    // existing "yyyy" is not doubled.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    f.replace(twoDigitYear, QStringLiteral("yyyy"));
    last = ShortForm{locale, f, loc.zeroDigit() == QLatin1String("0")};
    return *last;
}

// A Qt date and time pattern of numbers only ("MM/dd/yyyy", "yyyy-MM-dd hh:mm:ss") written
// without the locale's general formatter, as it writes them with western digits; nothing for
// any other pattern (names, quotes, AM/PM) or a year outside 1 to 9999.
std::optional<QString> numericText(const QDate& date, const QTime& time, QStringView pattern) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return std::nullopt;
    QString out;
    out.reserve(pattern.size() + 2);
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        const int width = int(run);
        // Run lengths not handled here, such as "MMM", reach the letter test below and give up the
        // whole text, leaving it to the caller's general formatter. "M/d/yyyy" on 5 March 2025
        // writes "3", "/", "5", "/", "2025". Hours can be written on the 24-hour clock because an
        // AM/PM letter in the pattern also ends in nullopt. An invalid time makes the time letters
        // unsupported, which is how date-only callers pass QTime().
        if (c == u'd' && run <= 2)
            detail::appendDigits(out, quint64(date.day()), width);
        else if (c == u'M' && run <= 2)
            detail::appendDigits(out, quint64(date.month()), width);
        else if (c == u'y' && run == 4)
            detail::appendDigits(out, quint64(date.year()), 4);
        else if (c == u'y' && run == 2)
            detail::appendDigits(out, quint64(date.year() % 100), 2);
        else if ((c == u'h' || c == u'H') && run <= 2 && time.isValid())
            detail::appendDigits(out, quint64(time.hour()), width);
        else if (c == u'm' && run <= 2 && time.isValid())
            detail::appendDigits(out, quint64(time.minute()), width);
        else if (c == u's' && run <= 2 && time.isValid())
            detail::appendDigits(out, quint64(time.second()), width);
        else if (c.isLetter() || c == u'\'' || c.isDigit())
            return std::nullopt;
        else
            out.append(pattern.sliced(i, run));
        i += run;
    }
    return out;
}
} // namespace

QString shortDatePattern(const QLocale& locale) {
    return shortForm(locale).pattern;
}

QString shortDate(const QDate& date, const QLocale& locale) {
    const ShortForm& form = shortForm(locale);
    if (form.westernDigits)
        if (std::optional<QString> text = numericText(date, QTime(), form.pattern))
            return *std::move(text);
    // Reached for locales with other digits, patterns with names or quotes, and dates numericText
    // declines.
    return dateLocale(locale).toString(date, form.pattern);
}

QString isoDayText(const QDate& date) {
    static const QString pattern = QStringLiteral("yyyy-MM-dd");
    if (std::optional<QString> text = numericText(date, QTime(), pattern)) return *std::move(text);
    return date.toString(pattern);
}

QString isoDateTimeText(const QDateTime& dateTime) {
    static const QString pattern = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // numericText sees the date and the time separately and cannot tell that their combination is
    // invalid, so that is tested here and left to toString.
    if (dateTime.isValid())
        if (std::optional<QString> text = numericText(dateTime.date(), dateTime.time(), pattern))
            return *std::move(text);
    return dateTime.toString(pattern);
}

std::optional<QDateTime> toDateTime(const QString& text, const QLocale& locale) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // The date part is matched lazily and must end in blanks or a "T". "3/15/2025 2:30 PM" splits
    // into "3/15/2025", "2", "30", no seconds and "PM". Fractions of a second are accepted but not
    // captured, so they are dropped.
    static const QRegularExpression timeRe(
        QStringLiteral("^(?:(.+?)(?:\\s+|T))?(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.\\d+)?)?"
                       "\\s*([AaPp][Mm]?)?$"));
    const QRegularExpressionMatch m = timeRe.match(t);
    QString datePart = t;
    // Without a time in the text the whole of it is the date part and the time is midnight.
    std::optional<QTime> time = QTime(0, 0);
    if (m.hasMatch()) {
        datePart = m.captured(1).trimmed();
        time = timeOf(m.captured(2), m.captured(3), m.captured(4), m.captured(5));
        // Once the text has the shape of a time, an impossible one such as 25:00 rejects
        // everything; it is not retried as a date.
        if (!time) return std::nullopt;
    }
    if (datePart.isEmpty()) return QDateTime(noDate(), *time);
    const std::optional<QDate> date = dateOf(datePart, locale);
    if (!date) return std::nullopt;
    return QDateTime(*date, *time);
}

bool isDate(const QString& text, const QLocale& locale) {
    return toDateTime(text, locale).has_value();
}

QDateTime cDate(const QString& text, const QLocale& locale) {
    if (auto dt = toDateTime(text, locale)) return *dt;
    throw Error::standard(errTypeMismatch);
}

namespace {
// A number right-justified with zeros to the width, as QString::number and rightJustified write
// it (a negative year keeps its sign inside the zeros), without making either string.
void putPadded(QString& out, int n, int width) {
    // appendDigits takes an unsigned number, in which a negative year would turn into a huge one.
    if (n < 0) {
        out += QString::number(n).rightJustified(width, QLatin1Char('0'));
        return;
    }
    detail::appendDigits(out, quint64(n), width);
}
} // namespace

QString formatDate(const QDateTime& dateTime, const QString& pattern, const QLocale& locale) {
    const QLocale loc = dateLocale(locale);
    // Only a pattern as long as a named form is lower-cased to be compared with them.
    if (const QStringView trimmed = QStringView(pattern).trimmed();
        trimmed.size() == 9 || trimmed.size() == 10) {
        const QString named = trimmed.toString().toLower();
        if (named == QLatin1String("short date")) return shortDate(dateTime.date(), locale);
        if (named == QLatin1String("long date"))
            return loc.toString(dateTime.date(), QLocale::LongFormat);
    }

    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    // Settled over the whole pattern before the loop, since the hour normally stands ahead of its
    // marker: in "h:nn AM/PM" the h must already know.
    const bool twelveHour = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                            pattern.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    auto run = [&](int i, QChar c) {
        int n = 0;
        while (i + n < pattern.size() && pattern[i + n].toLower() == c)
            ++n;
        return n;
    };
    // Is the next date or time token after position i a seconds token?
    auto secondsFollow = [&](int i) {
        // Separators are skipped and the first token letter decides: after the mm of "mm:ss" comes
        // an s, so it is minutes; in "mm/dd" a d comes first, so it is a month.
        for (; i < pattern.size(); ++i) {
            const QChar c = pattern[i].toLower();
            if (c == 's') return true;
            if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 'n') return false;
        }
        return false;
    };
    QString out;
    // Set by an hour token and cleared by the next year, month, day, minute or second token.
    // Separators leave it set, which is what makes the mm of "hh:mm" minutes.
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (QStringView(pattern).mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) ==
            0) {
            const QString s = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            // The marker's first letter chooses the case of the output.
            out += pattern[i].isUpper() ? s : s.toLower();
            i += 5;
        } else if (QStringView(pattern).mid(i, 3).compare(QLatin1String("a/p"),
                                                          Qt::CaseInsensitive) == 0) {
            const QString s = time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += pattern[i].isUpper() ? s : s.toLower();
            i += 3;
        } else if (lc == 'y') {
            const int n = run(i, 'y');
            // Three y's count as four; one or two give the last two digits, so 2025 becomes "25".
            if (n >= 3)
                putPadded(out, date.year(), 4);
            else
                putPadded(out, date.year() % 100, 2);
            i += n;
            afterHour = false;
        } else if (lc == 'm') {
            const int n = run(i, 'm');
            // Only runs of one or two can be minutes; longer ones are month names wherever they
            // stand. In "yyyymmdd HHmm" the first mm has no hour before it and a d after it, so it
            // is the month, while the second follows HH.
            if (n <= 2 && (afterHour || secondsFollow(i + n))) {
                putPadded(out, time.minute(), n);
            } else if (n >= 4) {
                out += loc.monthName(date.month(), QLocale::LongFormat);
            } else if (n == 3) {
                out += loc.monthName(date.month(), QLocale::ShortFormat);
            } else {
                putPadded(out, date.month(), n);
            }
            i += n;
            afterHour = false;
        } else if (lc == 'd') {
            const int n = run(i, 'd');
            if (n >= 4)
                out += loc.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (n == 3)
                out += loc.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                putPadded(out, date.day(), n);
            i += n;
            afterHour = false;
        } else if (lc == 'h') {
            const int n = std::min(run(i, 'h'), 2);
            int hour = time.hour();
            // The twelve-hour clock has no 0: hour 0 shows as 12 and hour 13 as 1.
            if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
            putPadded(out, hour, n);
            // The width is capped at two but the full run is consumed, so "hhh" prints the hour
            // once.
            i += run(i, 'h');
            afterHour = true;
        } else if (lc == 'n' || lc == 's') {
            const int n = std::min(run(i, lc), 2);
            putPadded(out, lc == 'n' ? time.minute() : time.second(), n);
            i += run(i, lc);
            afterHour = false;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
        } else if (c == '"') {
            int end = pattern.indexOf('"', i + 1);
            // An unclosed quote takes the rest of the pattern literally; i then passes the end and
            // the loop stops.
            if (end < 0) end = int(pattern.size());
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString formatDate(const QDate& date, const QString& pattern, const QLocale& locale) {
    // A bare date gets midnight, so time tokens in the pattern print zeros.
    return formatDate(QDateTime(date, QTime(0, 0)), pattern, locale);
}

namespace {
QDate g_fixedToday; // null: the machine's day
} // namespace

QDate today() {
    return g_fixedToday.isNull() ? QDate::currentDate() : g_fixedToday;
}

// The earlier day is saved before the body overwrites it, so fixings can nest: the inner one's end
// brings back the outer one's day. Passing a null day brings back the machine's date meanwhile.
TodayFixed::TodayFixed(const QDate& day) : m_previous(g_fixedToday) {
    g_fixedToday = day;
}

TodayFixed::~TodayFixed() {
    // Puts back what was current at construction, so nested objects must end in the reverse order
    // of their creation, as scopes do.
    g_fixedToday = m_previous;
}

void pinLocalTimeZone() {
    // A zone chosen through TZ is respected, and without the system's zone file nothing is
    // changed.
    if (qEnvironmentVariableIsSet("TZ") || !QFile::exists(QStringLiteral("/etc/localtime"))) return;
    qputenv("TZ", ":/etc/localtime");
    // Applies the new TZ value at once rather than at some later conversion.
    tzset();
}

} // namespace runtime
