/*
 * Fits names, types and values between the databases and the record sets. A declared SQLite type
 * or a PostgreSQL type id becomes a DataType, and convertTo brings a QVariant to such a type,
 * reporting failure by a flag and a typed Null instead of throwing. The misfit checks return a
 * reason in words, or an empty string when they find none. Date texts go through a hand-written
 * ISO parser first and Qt's slower formats after it. NameIndex and LocalDateTimes remember earlier
 * answers, so their results depend on state kept between calls.
 */
#include "ConnectionState.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace adodb::detail {

// Looks for the first character that needs changing, so a name already in lower-case ASCII comes
// back as it is, sharing its data. One character outside ASCII hands the whole original name to
// Qt's case folding.
QString fold(const QString& name) {
    // Names are nearly always ASCII, where folding is lowering; that needs no Unicode tables.
    const qsizetype n = name.size();
    const QChar* in = name.constData();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = in[i].unicode();
        if (c >= 0x80) return name.toCaseFolded();
        if (c >= 'A' && c <= 'Z') break;
    }
    if (i == n) return name;
    QString folded(name);
    QChar* out = folded.data();
    // Goes on from the first capital; everything before it is known to be lower-case ASCII. For
    // "orderID" that is index 5.
    for (; i < n; ++i) {
        const char16_t c = out[i].unicode();
        if (c >= 0x80) return name.toCaseFolded();
        if (c >= 'A' && c <= 'Z') out[i] = QChar(char16_t(c + ('a' - 'A')));
    }
    return folded;
}

// A name's number is the count of names held before it, so names have to be appended in column
// order, starting at 0.
void NameIndex::append(const QString& name) {
    m_byFolded.insert(fold(name), int(m_byFolded.size()));
}

// Answers are remembered under the spelling asked for, so a repeated lookup skips the folding.
// Misses are remembered as -1 too, so the names belong in the index before the first lookup. Even
// this const method writes to the object, so threads sharing one need a lock.
int NameIndex::indexOf(const QString& name) const {
    if (const auto it = m_asked.constFind(name); it != m_asked.cend()) return it.value();
    const int index = m_byFolded.value(fold(name), -1);
    // Names come from code and are few; a caller asking for ever new ones only starts over.
    if (m_asked.size() >= 256) m_asked.clear();
    m_asked.insert(name, index);
    return index;
}

int NameIndex::indexOf(QLatin1StringView name) const {
    const std::string_view bytes(name.data(), size_t(name.size()));
    // A repeated name is found by its bytes alone; a QString is made only the first time.
    if (const auto it = m_askedBytes.find(bytes); it != m_askedBytes.end()) return it->second;
    const int index = m_byFolded.value(fold(QString(name)), -1);
    if (m_askedBytes.size() >= 256) m_askedBytes.clear();
    m_askedBytes.emplace(bytes, index);
    return index;
}

bool isIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

QString quoteIdentifier(const QString& name) {
    // A quote inside the name is doubled, so that it can't end the quoted name early: a"b becomes
    // "a""b".
    QString quoted = name;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

ErrorEntry makeEntry(long number, const QString& description, const QString& source,
                     const QString& sqlState, long nativeError) {
    // The members are filled by position, in another order than the parameters have.
    return ErrorEntry{description, source, number, sqlState, nativeError};
}

void throwError(long number, const QString& description, const QString& source) {
    throw Error(number, description, source);
}

// The tests run from top to bottom and the first that fits decides, so their order matters. The
// size must point to an int, while the scale may be null; both are 0 when the declaration gives no
// numbers. An empty declaration gives Empty, and a name that fits no test gives Text.
DataType typeFromSqliteDeclaration(const QString& declared, int* size, int* scale) {
    const QString t = declared.trimmed().toUpper();
    *size = 0;
    if (scale) *scale = 0;
    if (t.isEmpty()) return DataType::Empty;
    // As in SQLite's own affinity rules, INT anywhere in the name is tested before the other
    // words.
    if (t.contains("INT")) {
        if (t.startsWith("BIGINT") || t.startsWith("INT8")) return DataType::BigInt;
        if (t.startsWith("SMALLINT") || t.startsWith("TINYINT") || t.startsWith("INT2"))
            return DataType::SmallInt;
        return DataType::Integer;
    }
    if (t.contains("CHAR") || t.contains("TEXT") || t.contains("CLOB")) {
        // Takes the first number after a parenthesis: VARCHAR(40) gives size 40, plain TEXT leaves
        // it 0.
        static const QRegularExpression re(QStringLiteral("\\(\\s*(\\d+)"));
        if (const auto m = re.match(t); m.hasMatch()) *size = m.captured(1).toInt();
        return DataType::Text;
    }
    if (t.startsWith("BOOL") || t == "BIT") return DataType::Boolean;
    // Numbers written in the declaration are not read here; size and scale are fixed.
    if (t.startsWith("MONEY") || t.startsWith("CURRENCY")) {
        *size = 19;
        if (scale) *scale = 4;
        return DataType::Currency;
    }
    if (t.startsWith("DECIMAL") || t.startsWith("NUMERIC")) {
        // NUMERIC(10, 2) gives size 10 and scale 2. In NUMERIC(8) the second group is empty, and
        // toInt makes that scale 0.
        static const QRegularExpression re(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+))?"));
        if (const auto m = re.match(t); m.hasMatch()) {
            *size = m.captured(1).toInt();
            if (scale) *scale = m.captured(2).toInt();
        }
        return DataType::Decimal;
    }
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB")) return DataType::Double;
    // Matched by prefix, so that TIMESTAMP WITH TIME ZONE counts as well; plain DATE below must
    // match exactly.
    if (t.startsWith("DATETIME") || t.startsWith("TIMESTAMP")) return DataType::DateTime;
    if (t == "DATE") return DataType::Date;
    if (t.contains("BLOB") || t.contains("BINARY")) return DataType::Binary;
    return DataType::Text;
}

// Several ids share one type, such as 700 and 701 for Double or 1114 and 1184 for DateTime, so the
// id can't be told from the result. An id not listed is treated as Text.
DataType typeFromPostgresOid(int oid) {
    switch (oid) {
    case 16:
        return DataType::Boolean;
    case 17:
        return DataType::Binary;
    case 20:
        return DataType::BigInt;
    case 21:
        return DataType::SmallInt;
    case 23:
    case 26: // oid
        return DataType::Integer;
    case 700:
    case 701:
        return DataType::Double;
    case 790:
        return DataType::Currency;
    case 1700:
        return DataType::Decimal;
    case 1082:
        return DataType::Date;
    case 1114:
    case 1184:
        return DataType::DateTime;
    default:
        return DataType::Text; // text, varchar, char, citext and the rest
    }
}

// Currency and Decimal have the form of a double here, yet convertTo keeps their exact texts as
// QString. A value of such a field can therefore have another type than the field's Null.
QMetaType metaTypeOf(DataType type) {
    switch (type) {
    case DataType::Empty:
        return QMetaType();
    case DataType::Text:
        return QMetaType::fromType<QString>();
    case DataType::SmallInt:
    case DataType::Integer:
        return QMetaType::fromType<int>();
    case DataType::BigInt:
        return QMetaType::fromType<qlonglong>();
    case DataType::Double:
    case DataType::Currency:
    case DataType::Decimal:
        return QMetaType::fromType<double>();
    case DataType::Date:
        return QMetaType::fromType<QDate>();
    case DataType::DateTime:
        return QMetaType::fromType<QDateTime>();
    case DataType::Boolean:
        return QMetaType::fromType<bool>();
    case DataType::Binary:
        return QMetaType::fromType<QByteArray>();
    }
    return QMetaType();
}

// A QVariant made from a type alone is Null but still knows its type; for Empty it is an invalid
// QVariant.
QVariant nullOf(DataType type) {
    return QVariant(metaTypeOf(type));
}

QString typeName(DataType type) {
    switch (type) {
    case DataType::Empty:
        return "Empty";
    case DataType::Text:
        return "Text";
    case DataType::SmallInt:
        return "SmallInt";
    case DataType::Integer:
        return "Integer";
    case DataType::BigInt:
        return "BigInt";
    case DataType::Double:
        return "Double";
    case DataType::Currency:
        return "Currency";
    case DataType::Decimal:
        return "Decimal";
    case DataType::Date:
        return "Date";
    case DataType::DateTime:
        return "DateTime";
    case DataType::Boolean:
        return "Boolean";
    case DataType::Binary:
        return "Binary";
    }
    return {};
}

namespace {

// Brings a value to a whole number between lo and hi, both included. On failure it returns false
// and leaves the output untouched.
bool toWhole(const QVariant& v, double lo, double hi, long long* out) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long: {
        // Must come before toLongLong, which would turn an unsigned value past the signed range
        // into a negative one.
        if (v.typeId() == QMetaType::ULongLong &&
            v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return false;
        const long long n = v.toLongLong();
        if (double(n) < lo || double(n) > hi) return false;
        *out = n;
        return true;
    }
    case QMetaType::Bool:
        // True is -1 in the run time's arithmetic; stored flags use 1.
        *out = v.toBool() ? 1 : 0;
        return true;
    default:
        break;
    }
    // The rest goes through a double and is rounded before the range is checked. For SmallInt,
    // 32767.4 becomes 32767 and fits, while 32767.5 becomes 32768 and is refused. The text "2.5"
    // gives 2 and "3.5" gives 4.
    bool ok = false;
    const double d =
        v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    // A half goes to the even neighbour, as the run time's conversions do.
    const double r = std::nearbyint(d);
    // 2^63 is the first double past the 64-bit range; it compares equal to its largest value.
    if (r < lo || r > hi || r >= 9223372036854775808.0) return false;
    *out = static_cast<long long>(r);
    return true;
}

// Reads "yyyy-MM-dd" with an optional " HH:mm[:ss[.fff]]" (or "T" before the time) without
// going through format strings or the calendar: record sets read every date of SQLite this way.
// Characters are UTF-16 units or the bytes of a text as SQLite hands it.
template <typename Char> bool parseIso(const Char* t, qsizetype n, QDate* outDate, QTime* outTime) {
    // The ten characters of the date are certain to exist after this test. Both outputs are
    // written only at the end, so a refused text leaves the caller's values as they were.
    if (n < 10) return false;
    // The number the digits at [at, at + count) spell, or -1; the caller checked the length.
    auto number = [t](qsizetype at, int count) {
        int v = 0;
        for (int i = 0; i < count; ++i) {
            // In unsigned arithmetic a character below '0' wraps to a huge number, so the one
            // comparison below refuses both sides. Without the cast, a byte from 0x80 up could be
            // sign-extended where char is signed.
            const unsigned c = unsigned(std::make_unsigned_t<Char>(t[at + i])) - u'0';
            if (c > 9) return -1;
            v = v * 10 + int(c);
        }
        return v;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    if (y < 0 || t[4] != '-' || mo < 0 || t[7] != '-' || d < 0) return false;
    // Year 0 does not exist in the proleptic Gregorian calendar QDate uses.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it is used as an index. A leap year adds a day to February only:
    // 2024-02-29 passes and 1900-02-29 does not.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] + (mo == 2 && leap)) return false;
    // The Julian day of a Gregorian date (years after 0).
    const int a = (14 - mo) / 12;
    // The year is counted from March, which puts the leap day at its end; January and February
    // belong to the year before. For 1970-01-01, a is 1, yy 6769 and mm 10, and the sum is
    // 2440588, the same day as kJulianDayOf1970 below.
    const qint64 yy = qint64(y) + 4800 - a;
    const int mm = mo + 12 * a - 3;
    const qint64 jd = d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
    int h = 0, mi = 0, sec = 0, ms = 0;
    if (n > 10) {
        // Once anything follows the date, hours and minutes are both required, which makes 16
        // characters.
        if (n < 16 || (t[10] != ' ' && t[10] != 'T') || t[13] != ':') return false;
        h = number(11, 2);
        mi = number(14, 2);
        if (h < 0 || mi < 0) return false;
        // From here on, this is the position up to which the text has been read and accepted.
        qsizetype at = 16;
        if (at < n && t[at] == ':') {
            if (n < 19 || (sec = number(17, 2)) < 0) return false;
            at = 19;
            if (at < n && t[at] == '.') {
                // Each digit weighs a tenth of the one before: ".5" gives 500 ms. After three
                // digits the weight is 0, so ".1239" is cut to 123 ms, not rounded.
                int scale = 100;
                for (++at; at < n && t[at] >= '0' && t[at] <= '9'; ++at) {
                    ms += (t[at] - '0') * scale;
                    scale /= 10;
                }
            }
        }
        // Text left over, such as a zone suffix or trailing blanks, refuses the whole value
        // instead of being ignored.
        if (at != n || h > 23 || mi > 59 || sec > 59 || ms < 0 || ms > 999) return false;
    }
    *outDate = QDate::fromJulianDay(jd);
    *outTime = QTime::fromMSecsSinceStartOfDay(((h * 60 + mi) * 60 + sec) * 1000 + ms);
    return true;
}

QDateTime parseDateTime(const QString& text) {
    QDate date;
    QTime time;
    // The quick parser sees the text untrimmed; one with blanks around it is refused there and
    // read by the formats below.
    if (parseIsoDateTime(text, &date, &time)) return QDateTime(date, time);
    const QString t = text.trimmed();
    for (const char* format :
         {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid()) return dt;
    }
    // Last try, which also understands a zone suffix such as "Z". If this fails too, the invalid
    // QDateTime is returned and the caller has to test it.
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    return dt;
}

} // namespace

bool parseIsoDateTime(QStringView text, QDate* date, QTime* time) {
    return parseIso(text.utf16(), text.size(), date, time);
}

// Needs no decoding: the digits and separators of a date are ASCII, and any other byte is refused
// by the parser.
bool parseIsoDateTime(QLatin1StringView text, QDate* date, QTime* time) {
    return parseIso(text.data(), text.size(), date, time);
}

namespace {
constexpr qint64 kMsPerDay = 86400000;
constexpr qint64 kJulianDayOf1970 = 2440588;

// A local date and time as milliseconds since 1970 on a clock that never changes offset.
qint64 wallClock(qint64 julianDay, QTime time) {
    return (julianDay - kJulianDayOf1970) * kMsPerDay + time.msecsSinceStartOfDay();
}
} // namespace

// Makes local date-times quickly when many values fall on the same day. The first value of a day
// is converted by Qt; the second makes learnDay look for a fixed offset, and from then on a steady
// day needs only a subtraction. A day with a single value never pays for learning.
QDateTime LocalDateTimes::make(QDate date, QTime time) {
    const qint64 day = date.toJulianDay();
    const qint64 wall = wallClock(day, time);
    if (day == m_day && wall == m_lastWall) return m_last; // a value repeated
    if (day != m_day) {
        // All three are reset together; otherwise the offset of the former day would be applied to
        // the new one.
        m_day = day;
        m_values = 0;
        m_steady = false;
    }
    if (++m_values == 2) learnDay(date);
    m_lastWall = wall;
    m_last = m_steady ? QDateTime::fromMSecsSinceEpoch(wall - m_offset, Qt::LocalTime)
                      : QDateTime(date, time);
    return m_last;
}

// The day keeps one offset when its first and last moments exist and have the same one.
void LocalDateTimes::learnDay(QDate date) {
    const QTime first(0, 0), last(23, 59, 59, 999);
    const QDateTime start(date, first), end(date, last);
    // Qt may move a time that a clock change skips to another one that exists, so the date and
    // time are compared besides the validity. Returning here leaves the day unsteady, as make has
    // set it.
    if (!start.isValid() || !end.isValid() || start.date() != date || start.time() != first ||
        end.date() != date || end.time() != last)
        return;
    const qint64 day = date.toJulianDay();
    // The offset is local time minus UTC: one hour east of Greenwich it is 3600000. On a day when
    // the clocks change, the two ends differ and each value goes through Qt.
    m_offset = wallClock(day, first) - start.toMSecsSinceEpoch();
    m_steady = wallClock(day, last) - end.toMSecsSinceEpoch() == m_offset;
}

namespace {
// How many UTF-16 units the first `characters` characters of a text take: a cut there never
// splits a surrogate pair, and counts as the engines count a column's width.
qsizetype characterPrefix(const QString& text, qsizetype characters) {
    // For "a", a character stored as a surrogate pair and "b", two characters take 3 units. Half a
    // pair counts as one character, and a text shorter than asked gives its whole length.
    qsizetype at = 0;
    for (qsizetype n = 0; n < characters && at < text.size(); ++n)
        at += text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                      text.at(at + 1).isLowSurrogate()
                  ? 2
                  : 1;
    return at;
}
} // namespace

QString textMisfit(QStringView text) {
    if (text.startsWith(QChar(0xFEFF)))
        return QStringLiteral("a text begins with a byte-order mark");
    // The byte-order mark is refused only at the start; the tests in this loop apply at every
    // position.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0) return QStringLiteral("a text holds a NUL character");
        if (c == 0xFFFE || c == 0xFFFF)
            return QStringLiteral("a text holds the non-character U+%1")
                .arg(QString::number(int(c), 16).toUpper());
        // Steps over both halves of a proper pair. Any surrogate that gets past this, a high one
        // at the end or a low one on its own, is therefore unpaired.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c))
            return QStringLiteral("a text holds half of a character (an unpaired surrogate)");
    }
    return {};
}

// Tells why a number doesn't fit a column of this precision and scale. Null, a column without a
// precision and a value that isn't a number give no reason; convertTo is what refuses the last.
QString decimalMisfit(const QVariant& value, int precision, int scale) {
    if (value.isNull() || precision <= 0) return {};
    const int id = value.typeId();
    if (id == QMetaType::QString) {
        // Exact decimal text: count its digits.
        static const QRegularExpression re(
            QStringLiteral("^\\s*[-+]?0*(\\d*)(?:\\.(\\d*?)0*)?\\s*$"));
        // Leading zeros and trailing decimal zeros are left out of the groups, as they take no
        // room: "0012.3400" gives "12" and "34". That fits precision 4 and scale 2, whereas
        // "123.4" has three whole digits where two are left.
        const auto m = re.match(value.toString());
        if (!m.hasMatch()) return {};
        if (m.captured(2).size() > scale) return "it has more decimals than the column keeps";
        if (m.captured(1).size() > precision - scale) return "it is too large for the column";
        return {};
    }
    bool good = false;
    const double d = value.toDouble(&good);
    if (!good) return {};
    if (!std::isfinite(d)) return "it is not a finite number";
    // With precision 5 and scale 2 the limit is 1000, and values are compared in hundredths:
    // 999.99 becomes 99999 and fits, 1000 becomes 100000 and does not. 0.125 becomes 12.5, half a
    // unit from a whole number, and has too many decimals.
    const double limit = std::pow(10.0, precision - scale);
    const double scaled = d * std::pow(10.0, scale);
    const double whole = std::nearbyint(scaled);
    // Binary noise of a value that has `scale` decimals is far below one unit of the last one.
    if (std::abs(scaled - whole) > std::max(1e-6, std::abs(scaled) * 1e-12))
        return "it has more decimals than the column keeps";
    if (std::abs(whole) >= limit * std::pow(10.0, scale)) return "it is too large for the column";
    return {};
}

// The flag must not be null; it is set on every call. Null converts to the type's Null and counts
// as success, so a caller can tell it from a failure only by the flag.
QVariant convertTo(const QVariant& value, DataType type, int size, bool* ok) {
    *ok = true;
    if (value.isNull() || !value.isValid()) return nullOf(type);
    const int id = value.typeId();
    switch (type) {
    case DataType::Empty:
        return value;
    case DataType::Text: {
        // Bytes become a text only when they are UTF-8: a lossy decoding would store another
        // text than the one given.
        if (id == QMetaType::QByteArray && !value.toByteArray().isValidUtf8()) {
            *ok = false;
            return nullOf(type);
        }
        // Doubles are written with the fewest digits that read back as the same number, so 0.1
        // gives "0.1". The milliseconds of a date-time are left out.
        QString s = id == QMetaType::QString ? value.toString()
                    : (id == QMetaType::Double || id == QMetaType::Float)
                        ? QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest)
                    : id == QMetaType::QDate ? value.toDate().toString(Qt::ISODate)
                    : id == QMetaType::QDateTime
                        ? value.toDateTime().toString("yyyy-MM-dd HH:mm:ss")
                        : value.toString();
        // The size counts characters, of which there are never more than UTF-16 units, so a text
        // within it in units needs no scan. A longer one is cut and still reported as success.
        if (size > 0 && s.size() > size) s.truncate(characterPrefix(s, size));
        return s;
    }
    case DataType::SmallInt:
    case DataType::Integer:
    case DataType::BigInt: {
        if (type == DataType::BigInt && id == QMetaType::LongLong) return value;
        // An int is already right for Integer, but for SmallInt it goes on to the range check.
        if (type != DataType::BigInt && id == QMetaType::Int) {
            if (type == DataType::Integer) return value;
        }
        const double lo = type == DataType::SmallInt  ? -32768.0
                          : type == DataType::Integer ? -2147483648.0
                                                      : -9223372036854775808.0;
        // As a double, the BigInt bound rounds up to 2^63, one past the largest value; toWhole has
        // its own test for that case.
        const double hi = type == DataType::SmallInt  ? 32767.0
                          : type == DataType::Integer ? 2147483647.0
                                                      : 9223372036854775807.0;
        long long n = 0;
        if (!toWhole(value, lo, hi, &n)) {
            *ok = false;
            return nullOf(type);
        }
        return type == DataType::BigInt ? QVariant(qlonglong(n)) : QVariant(int(n));
    }
    case DataType::Double:
    case DataType::Currency:
    case DataType::Decimal: {
        if (id == QMetaType::Double) {
            *ok = std::isfinite(value.toDouble());
            return *ok ? value : nullOf(type);
        }
        if (id == QMetaType::QString) {
            // Exact decimal text stays text for the exact types.
            const QString t = value.toString().trimmed();
            // The double only proves that the text is a finite number. For Currency and Decimal
            // the trimmed text itself is returned, so "12.50" keeps its digits; Double gives 12.5.
            bool good = false;
            const double d = t.toDouble(&good);
            if (!good || !std::isfinite(d)) {
                *ok = false;
                return nullOf(type);
            }
            return type == DataType::Double ? QVariant(d) : QVariant(t);
        }
        if (id == QMetaType::Bool) return value.toBool() ? 1.0 : 0.0;
        bool good = false;
        const double d = value.toDouble(&good);
        if (!good || !std::isfinite(d)) {
            *ok = false;
            return nullOf(type);
        }
        return d;
    }
    case DataType::Date: {
        if (id == QMetaType::QDate) return value;
        if (id == QMetaType::QDateTime) return value.toDateTime().date();
        if (id == QMetaType::QString) {
            // Takes the date straight from the parsed parts, without a local QDateTime in between.
            // Texts in other forms go on to parseDateTime.
            QDate date;
            QTime time;
            if (parseIsoDateTime(value.toString(), &date, &time)) return date;
        }
        const QDateTime dt = parseDateTime(value.toString());
        if (!dt.isValid()) {
            *ok = false;
            return nullOf(type);
        }
        return dt.date();
    }
    case DataType::DateTime: {
        if (id == QMetaType::QDateTime) return value;
        // The first moment of the day that exists, which is later than 00:00 where a clock change
        // skips midnight.
        if (id == QMetaType::QDate) return value.toDate().startOfDay();
        const QDateTime dt = parseDateTime(value.toString());
        if (!dt.isValid()) {
            *ok = false;
            return nullOf(type);
        }
        return dt;
    }
    case DataType::Boolean: {
        if (id == QMetaType::Bool) return value;
        if (id == QMetaType::QString) {
            const QString t = value.toString().trimmed().toLower();
            if (t == "true" || t == "t" || t == "yes") return true;
            // An empty or blank text is false, not a failure. Texts that aren't one of these words
            // are read as numbers: "0.0" is false, "-1" is true and "maybe" fails.
            if (t == "false" || t == "f" || t == "no" || t.isEmpty()) return false;
            bool good = false;
            const double d = t.toDouble(&good);
            if (!good) {
                *ok = false;
                return nullOf(type);
            }
            return d != 0;
        }
        bool good = false;
        const double d = value.toDouble(&good);
        if (!good) {
            *ok = false;
            return nullOf(type);
        }
        return d != 0;
    }
    case DataType::Binary:
        return value.toByteArray();
    }
    return value;
}

// Gives the table of a plain SELECT, or an empty string when in doubt. "SELECT a FROM T x WHERE b
// = 1" gives T; the lookahead keeps WHERE and the like from being taken for an alias. "FROM T, U"
// fails, since a comma can't follow the table.
QString singleTableOf(const QString& sql) {
    static const QRegularExpression re(
        QStringLiteral(
            "^\\s*SELECT\\s+(?:(?!\\bFROM\\b).)+?\\bFROM\\s+([A-Za-z_][A-Za-z0-9_]*)"
            "(?:\\s+(?:AS\\s+)?(?!WHERE\\b|ORDER\\b|GROUP\\b|LIMIT\\b)[A-Za-z_][A-Za-z0-9_]*)?"
            "\\s*(?:$|;|\\bWHERE\\b|\\bORDER\\b|\\bGROUP\\b|\\bLIMIT\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) return {};
    // A join after the WHERE-less table list, or a sub-select, is not one table.
    const QString rest = sql.mid(m.capturedEnd(1));
    // Searched in everything after the table's name, so a sub-select in the WHERE part is found
    // too. The word inside a quoted text, as in note = 'from home', also gives the empty answer.
    static const QRegularExpression join(QStringLiteral("\\bJOIN\\b|\\bUNION\\b|\\bFROM\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (join.match(rest).hasMatch()) return {};
    return m.captured(1);
}

// "SELECT @@IDENTITY AS id FROM T" gives the column "id"; the table is accepted but not reported.
// The column is written only when the query matches.
bool isIdentityQuery(const QString& sql, QString* column) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*SELECT\\s+@@IDENTITY(?:\\s+AS\\s+([A-Za-z_][A-Za-z0-9_]*))?"
                       "(?:\\s+FROM\\s+[A-Za-z_][A-Za-z0-9_]*)?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) return false;
    *column = m.captured(1).isEmpty() ? QStringLiteral("@@IDENTITY") : m.captured(1);
    return true;
}

} // namespace adodb::detail
