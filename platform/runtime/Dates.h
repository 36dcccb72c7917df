#pragma once
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// Dates as the run time kept them: a date serial counts days from 30 December 1899, and two
// special days stand in stored rows for "no date" and "missing".
namespace runtime {

QDate noDate();      // 30 December 1899, date serial 0
QDate missingDate(); // 31 December 1899, date serial 1

// Serials cover the run time's dates, 1 January 100 (-657434) to 31 December 9999 (2958465):
// a serial or date outside them, an infinity or NaN throws errOverflow; an invalid date
// throws errTypeMismatch.
int dateSerial(const QDate& date);
QDate dateFromSerial(int serial);
// With the time of day as the fraction of the day (before 30 December 1899 the fraction still
// counts forward: -1.25 is 29 December 1899 06:00).
double dateTimeSerial(const QDateTime& dateTime);
QDateTime dateTimeFromSerial(double serial);

// The locale whose date order and names stand for the user's regional settings; the plain C
// locale counts as United States English, the run time's own default.
QLocale dateLocale(const QLocale& locale = QLocale());

// The regional short date form (a Qt date pattern) with four-digit years: "M/d/yyyy" in the
// United States, "dd.MM.yyyy" in Germany.
QString shortDatePattern(const QLocale& locale = QLocale());
QString shortDate(const QDate& date, const QLocale& locale = QLocale());
// "yyyy-MM-dd" and "yyyy-MM-dd hh:mm:ss": the run time's own text of a date and of a date-time.
QString isoDayText(const QDate& date);
QString isoDateTimeText(const QDateTime& dateTime);

// A text read as a date the way a user writes one in the regional settings: day, month and year
// as numbers in the locale's order, separated by "/", "-" or "."; or year first with four digits
// ("2025-03-15"); or the locale's own short or long form. Two-digit years 00-29 are 2000-2029,
// 30-99 are 1930-1999. A time of day may follow ("3/15/2025 2:30 PM", "2025-03-15T14:30:00");
// a time alone is that time on 30 December 1899. Days that do not exist (2/30/2025) and plain
// numbers are no dates.
std::optional<QDateTime> toDateTime(const QString& text, const QLocale& locale = QLocale());
bool isDate(const QString& text, const QLocale& locale = QLocale());
// As toDateTime; a text that is no date throws errTypeMismatch.
QDateTime cDate(const QString& text, const QLocale& locale = QLocale());

// Formats with the run time's date patterns, letters in either case: "yyyy", "yy", "mmmm",
// "mmm", "mm", "m", "dddd", "ddd", "dd", "d", "hh", "h", "nn", "n", "ss", "s", "AM/PM",
// "am/pm", "A/P"; "m" and "mm" right after an hour or right before seconds are minutes.
// "\x" and double-quoted text are literal, other characters stand as they are. The named
// patterns "Short Date" and "Long Date" give the locale's forms. So "YYYY-MM-DD" gives
// "2025-03-15" and "yyyymmdd HHmm" gives "20250315 1430".
QString formatDate(const QDateTime& dateTime, const QString& pattern,
                   const QLocale& locale = QLocale());
QString formatDate(const QDate& date, const QString& pattern, const QLocale& locale = QLocale());

// Today's date, without time: the machine's, or the day a TodayFixed holds while one lives.
QDate today();

// Fixes the day today() answers for as long as it lives (what depends on the day, under test).
class TodayFixed {
public:
    explicit TodayFixed(const QDate& day);
    ~TodayFixed();
    TodayFixed(const TodayFixed&) = delete;
    TodayFixed& operator=(const TodayFixed&) = delete;

private:
    QDate m_previous;
};

// Makes the C library read the local time zone once instead of checking its file at every
// date-time conversion (TZ=:/etc/localtime when TZ is unset). Call at program start, before
// any thread or date-time exists; a change of the machine's zone is then seen at the next start.
void pinLocalTimeZone();

} // namespace runtime
