/*
 * Lays a report out as pages of placed bands. The constructor copies the columns the definition
 * uses out of the recordset, and run then works on that copy alone. It first brings the rows of
 * groups together, then emits headers, details and footers level by level. Body bands go through
 * put, which measures a band, starts a new page when it does not fit and advances m_y. Page
 * numbers are filled in last, because the page total is known only then.
 */
#include "Document.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Null.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace reporting {

namespace {

constexpr double kFitSlack = 1.0; // points: the printer's metrics may differ slightly

// A 72 dpi device, so text is measured in points whatever the output device.
const QPaintDevice& measureDevice() {
    // 72 dots per inch is 72 / 0.0254 = 2834.6 dots per metre, rounded to 2835. The image is made
    // once and shared by the font metrics.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

// Heights of texts wrapped in a width, in points. Most fields of a row fit their box on one
// line: a text of printable Latin-1 characters that is no wider, at its font's widest such
// character, than the box takes one line without being laid out, which keeps rows of many
// fields cheap.
class TextMeasure {
public:
    // For example, 10 characters in a font whose widest is 9 points need at most 90, so a width of
    // 100 takes the quick path. Wider texts may still fit on one line, but they are laid out to
    // find out.
    double height(const QFont& font, double width, const QString& text) {
        const Facts& f = facts(font);
        if (text.size() * f.widest <= width && oneLine(text)) return f.lineHeight;
        return wrapped(f.metrics, width, text);
    }

private:
    // What is measured once per font. Each is held by pointer so that a reference returned by
    // facts() stays valid when the list grows.
    struct Facts {
        QFontMetricsF metrics;
        double widest = 0;
        double lineHeight = 0;
    };
    static double wrapped(const QFontMetricsF& metrics, double width, const QString& text) {
        // The height of 1e6 is only a bound the text will not reach; the width is what makes it
        // wrap.
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height() +
               kFitSlack;
    }
    // Control characters such as a line feed or a tab fail the test, since they can break or widen
    // the line. An empty text passes and takes one line.
    static bool oneLine(const QString& text) {
        return std::all_of(text.begin(), text.end(),
                           [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0xff; });
    }
    const Facts& facts(const QFont& font) {
        for (const auto& [known, f] : m_fonts)
            if (known == font) return *f;
        auto f = std::make_unique<Facts>(
            Facts{QFontMetricsF(font, const_cast<QPaintDevice*>(&measureDevice()))});
        // Covers the same characters as oneLine; widening one range without the other would make
        // the quick path's width estimate wrong.
        for (char16_t c = 0x20; c <= 0xff; ++c)
            f->widest = std::max(f->widest, f->metrics.horizontalAdvance(QChar(c)));
        // Measured through wrapped, so the quick path includes the same slack as the full layout.
        f->lineHeight = wrapped(f->metrics, 1e6, QStringLiteral("Xg"));
        return *m_fonts.emplace_back(font, std::move(f)).second;
    }
    std::vector<std::pair<QFont, std::unique_ptr<Facts>>> m_fonts; // a report has few
};

// Null becomes an empty text. A date and time without a format shows only its date.
QString formatValue(const QVariant& value, const QString& format) {
    if (runtime::isNull(value)) return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return format.isEmpty() ? runtime::shortDate(value.toDate())
                                : runtime::formatDate(value.toDate(), format);
    case QMetaType::QDateTime:
        return format.isEmpty() ? runtime::shortDate(value.toDate())
                                : runtime::formatDate(value.toDateTime(), format);
    // Handled before the number case, because a bool also converts to double and would otherwise
    // take the number format.
    case QMetaType::Bool:
        return runtime::toText(value);
    default:
        break;
    }
    // A text that reads as a number is formatted as one too; a text that does not parse falls
    // through and is shown as it is.
    if (!format.isEmpty() && value.canConvert<double>()) {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (ok) return runtime::format(v, format);
    }
    return runtime::toText(value);
}

// Decides whether a row's value equals the text stored in a show condition. Null matches only an
// empty text, and for a bool a text other than "1" or "true" stands for false. Non-text values
// compare by number where the text is one, so 5 matches "5.0"; a text column holding "5" does not.
bool valueMatches(const QVariant& value, const QString& wanted) {
    if (runtime::isNull(value)) return wanted.isEmpty();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() == (wanted == QLatin1String("1") ||
                                  wanted.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    bool numberOk = false;
    const double number = wanted.toDouble(&numberOk);
    if (numberOk && value.typeId() != QMetaType::QString) return runtime::toNumber(value) == number;
    return runtime::toText(value).trimmed() == wanted;
}

// Moves each item down by what grew above it: an item whose top is at or below the first bottom
// of a growing text moves by that text's growth and by what moved the text itself. Returns how
// much the band grows.
double pushDown(QList<Placed>& items, const std::vector<double>& grown) {
    const size_t n = grown.size();
    std::vector<double> top(n), bottom(n), shift(n, 0);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) {
        // Normalized, because a rect with a negative height would give its top and bottom the
        // wrong way round.
        const QRectF r = items[qsizetype(i)].rect.normalized();
        top[i] = r.top();
        // The rect is already grown, so the growth is taken off again to compare positions as they
        // were designed.
        bottom[i] = r.bottom() - grown[i];
        order[i] = i;
    }
    // From the top down, so that the shift of an item above is final before the items below it
    // read it.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return top[a] < top[b]; });
    double growth = 0;
    for (size_t a = 0; a < n; ++a) {
        const size_t i = order[a];
        for (size_t b = 0; b < a; ++b) {
            const size_t j = order[b];
            // The largest push counts, not the sum: two texts side by side that grow by 5 and 8
            // move what is below them by 8. An item that did not grow still passes on its own
            // shift.
            if (bottom[j] <= top[i]) shift[i] = std::max(shift[i], shift[j] + grown[j]);
        }
        growth = std::max(growth, shift[i] + grown[i]);
    }
    for (size_t i = 0; i < n; ++i)
        items[qsizetype(i)].rect.translate(0, shift[i]);
    return growth;
}

struct Range {
    int first = 0, last = 0; // rows [first, last)
};

// The order of a gathered group: no value first, then numbers and dates by value, texts as
// texts.
bool ascends(const QVariant& a, const QVariant& b) {
    // Two nulls count as equal, as a strict ordering requires.
    const bool noA = runtime::isNull(a), noB = runtime::isNull(b);
    if (noA || noB) return noA && !noB;
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less) return true;
    // Equal values end here. Only a pair that QVariant cannot order goes on to be compared as
    // trimmed text.
    if (order != QPartialOrdering::Unordered) return false;
    return runtime::toText(a).trimmed() < runtime::toText(b).trimmed();
}

// Serves one layout: it keeps a reference to the definition, which must outlive it, and run moves
// the document out.
class Layouter {
public:
    Layouter(const Definition& def, adodb::Recordset& rows, const QDateTime& printDate);
    Document run();

private:
    QVariant value(int row, const QString& name) const;
    bool shown(const QString& field, const QString& wanted, int row, bool hides) const;
    template <class T> bool shown(const T& part, int row) const {
        return shown(part.showField, part.showValue, row, part.hides);
    }
    Placed place(const Item& item, int row, Range range) const;
    PlacedBand placeBand(const Band& band, const QString& kind, int row, Range range) const;
    void put(const Band& band, const QString& kind, int row, Range range);
    // The end of the run of rows from first on that hold the same value of the column.
    int runEnd(int first, Range range, const QString& column) const;
    // Gathers the rows of the groups that ask for it, level by level within the range.
    void gatherRows(int level, Range range);
    void emitRange(int level, Range range);
    void startPage(int row, bool first = false);
    void endPage(int row);
    double bodyBottom() const;

    const Definition& m_def;
    QDateTime m_printDate;
    // Only the columns the definition uses are kept, row after row in one block: a data set
    // carries many more than one report shows.
    QHash<QString, int> m_slots; // name as the definition spells it -> slot in a row
    int m_width = 0;             // slots in a row
    int m_rowCount = 0;
    std::vector<QVariant> m_values;
    // Mutable because the const placeBand fills its font cache while measuring.
    mutable TextMeasure m_measure;
    Document m_doc;
    double m_y = 0;
    // The row of the last band put through put; a page's footer takes its fields from it when the
    // page is full.
    int m_lastRow = -1;
    // Tells put whether the page's bands include a page header, which does not count as body.
    bool m_headerOnPage = false;
};

Layouter::Layouter(const Definition& def, adodb::Recordset& rows, const QDateTime& printDate)
    : m_def(def), m_printDate(printDate) {
    // Column names are matched without regard to case. If two differ only in case, the later one
    // is used.
    QHash<QString, int> columns;
    for (int i = 0; i < rows.fieldCount(); ++i)
        columns.insert(rows.fieldInfo(i).name.toLower(), i);
    // A bound field the data lacks stops the report before anything is laid out. Other names in
    // use that have no column get no slot, and value() then returns null for them.
    for (const QString& name : def.boundFields())
        if (!columns.contains(name.toLower()))
            throw Error(QStringLiteral("The report's data has no field \"%1\".").arg(name));
    std::vector<int> sources;
    for (const QString& name : def.namesUsed()) {
        const int at = columns.value(name.toLower(), -1);
        if (at < 0) continue;
        m_slots.insert(name, int(sources.size()));
        sources.push_back(at);
    }
    m_width = int(sources.size());
    if (rows.recordCount() == 0) return;
    m_values.reserve(size_t(rows.recordCount()) * sources.size());
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        for (const int at : sources)
            m_values.push_back(rows.field(at).value());
        // The rows actually read are counted, so m_rowCount agrees with m_values.
        ++m_rowCount;
    }
}

// A row out of range or a name without a slot gives null, which lets bands be placed when there is
// no data. With 3 slots in a row, slot 1 of row 2 is at 2 * 3 + 1 = 7.
QVariant Layouter::value(int row, const QString& name) const {
    const int at = m_slots.value(name, -1);
    if (row < 0 || row >= m_rowCount || at < 0) return QVariant();
    return m_values[size_t(row) * size_t(m_width) + size_t(at)];
}

// Without a field the part is shown. Otherwise a match shows it, or hides it when hides is set.
bool Layouter::shown(const QString& field, const QString& wanted, int row, bool hides) const {
    return field.isEmpty() || valueMatches(value(row, field), wanted) != hides;
}

// Turns an item into its output for one row. Fields read the row, while sums, counts and charts
// read the whole range. The rect stays relative to the band.
Placed Layouter::place(const Item& item, int row, Range range) const {
    Placed p;
    p.rect = item.rect;
    p.font = item.font;
    p.align = item.align;
    p.wrap = item.grow;
    p.penWidth = item.penWidth;
    switch (item.kind) {
    case Item::Kind::Text:
        p.text = item.text;
        break;
    case Item::Kind::Field:
        p.column = item.field;
        p.value = value(row, item.field);
        p.text = formatValue(p.value, item.format);
        break;
    case Item::Kind::Sum: {
        double sum = 0;
        for (int r = range.first; r < range.last; ++r)
            sum += runtime::toNumber(value(r, item.field));
        p.column = item.field;
        p.value = sum;
        p.text = formatValue(sum, item.format);
        break;
    }
    // Without a field this counts rows, with one only the rows where it has a value: rows 10 to
    // 15, the last excluded, with two nulls give 3.
    case Item::Kind::Count: {
        int count = range.last - range.first;
        if (!item.field.isEmpty())
            for (int r = range.first; r < range.last; ++r)
                if (runtime::isNull(value(r, item.field))) --count;
        p.value = count;
        p.text = formatValue(count, item.format);
        break;
    }
    // Only marked here; the text stays empty until run knows the number of pages.
    case Item::Kind::PageNumber:
        p.pageNumber = true;
        break;
    case Item::Kind::PrintDate:
        p.value = m_printDate.date();
        p.text = formatValue(p.value, item.format);
        break;
    case Item::Kind::Line:
        p.kind = Placed::Kind::Line;
        break;
    case Item::Kind::Box:
        p.kind = Placed::Kind::Box;
        break;
    case Item::Kind::Image:
        p.kind = Placed::Kind::Image;
        p.image = item.image;
        break;
    // Counts rows by label in the order the labels first appear: A, B, A gives A 2 and B 1.
    case Item::Kind::Chart: {
        p.kind = Placed::Kind::Chart;
        p.column = item.field;
        for (int r = range.first; r < range.last; ++r) {
            const QString label = runtime::toText(value(r, item.field)).trimmed();
            auto it = std::find_if(p.counts.begin(), p.counts.end(),
                                   [&](const auto& c) { return c.first == label; });
            if (it == p.counts.end())
                p.counts.append({label, 1});
            else
                ++it->second;
        }
        break;
    }
    }
    return p;
}

// The band comes back at the origin, as wide as the body, and the caller moves it into place.
// Skipped items get no entry in grown, which keeps it parallel to the placed items. Their space
// stays, because the height starts from the band's designed height.
PlacedBand Layouter::placeBand(const Band& band, const QString& kind, int row, Range range) const {
    PlacedBand placed;
    placed.kind = kind;
    placed.items.reserve(band.items.size());
    std::vector<double> grown; // how much taller each placed item became
    bool anyGrew = false;
    for (const Item& item : band.items) {
        if (!shown(item, row)) continue;
        Placed p = place(item, row, range);
        double by = 0;
        if (item.grow && !p.text.isEmpty()) {
            const double needed = m_measure.height(p.font, p.rect.width(), p.text);
            // Boxes only get taller; a short text leaves the designed height as it is.
            if (needed > p.rect.height()) {
                by = needed - p.rect.height();
                p.rect.setHeight(needed);
                anyGrew = true;
            }
        }
        grown.push_back(by);
        placed.items.append(std::move(p));
    }
    const double growth = anyGrew ? pushDown(placed.items, grown) : 0;
    placed.rect = QRectF(0, 0, m_def.bodySize().width(), band.height + growth);
    return placed;
}

// The footer's height is kept free whenever the definition has a footer, even on a page where its
// condition hides it.
double Layouter::bodyBottom() const {
    return m_def.margins.top() + m_def.bodySize().height() -
           (m_def.pageFooter.present ? m_def.pageFooter.height : 0);
}

// The page is appended first because put and the header code add to the last page. The report
// header cannot cause a page break here, as the page has no bands yet.
void Layouter::startPage(int row, bool first) {
    m_doc.pages.append(Page());
    m_y = m_def.margins.top();
    m_headerOnPage = false;
    // The report header opens the first page, above its page header.
    if (first) put(m_def.reportHeader, QStringLiteral("ReportHeader"), 0, {0, m_rowCount});
    if (m_def.pageHeader.present && shown(m_def.pageHeader, row)) {
        // The empty range makes a sum or count in a page header 0; fields still read the given
        // row.
        PlacedBand band = placeBand(m_def.pageHeader, QStringLiteral("PageHeader"), row, {0, 0});
        band.rect.moveTo(m_def.margins.left(), m_y);
        m_y += band.rect.height();
        m_doc.pages.last().bands.append(std::move(band));
        m_headerOnPage = true;
    }
}

// Must run before the next page is appended, since it adds to the last one. The footer sits at the
// bottom of the body, however far the bands above it reach.
void Layouter::endPage(int row) {
    if (!m_def.pageFooter.present) return;
    if (!shown(m_def.pageFooter, row)) return;
    PlacedBand band = placeBand(m_def.pageFooter, QStringLiteral("PageFooter"), row, {0, 0});
    band.rect.moveTo(m_def.margins.left(), bodyBottom());
    m_doc.pages.last().bands.append(std::move(band));
}

// The band is measured once, with its growth, before the page is chosen. On a break the old page's
// footer reads the last row printed there, and the new page's header reads the row about to be
// printed.
void Layouter::put(const Band& band, const QString& kind, int row, Range range) {
    if (!band.present || !shown(band, row)) return;
    PlacedBand placed = placeBand(band, kind, row, range);
    // A band taller than an empty page is printed cut rather than never.
    const bool pageHasBody = m_doc.pages.last().bands.size() > (m_headerOnPage ? 1 : 0);
    if (m_y + placed.rect.height() > bodyBottom() && pageHasBody) {
        endPage(m_lastRow);
        startPage(row);
    }
    placed.rect.moveTo(m_def.margins.left(), m_y);
    m_y += placed.rect.height();
    m_lastRow = row;
    m_doc.pages.last().bands.append(std::move(placed));
}

// Returns at least first + 1, so the callers' loops advance. Only neighbouring rows join: A, A, B,
// A makes three runs.
int Layouter::runEnd(int first, Range range, const QString& column) const {
    const QVariant key = value(first, column);
    int last = first + 1;
    while (last < range.last && value(last, column) == key)
        ++last;
    return last;
}

void Layouter::gatherRows(int level, Range range) {
    if (level == m_def.groups.size() || range.last - range.first < 2) return;
    const Group& group = m_def.groups[level];
    if (group.ascending) {
        std::vector<int> order(size_t(range.last - range.first));
        std::iota(order.begin(), order.end(), range.first);
        // Stable, so rows with equal values keep the order of the recordset. Only row numbers are
        // sorted, and m_values stays unchanged while value() reads it.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return ascends(value(a, group.by), value(b, group.by));
        });
        // Rows are collected in a separate block because writing them straight back would
        // overwrite rows still to be copied.
        std::vector<QVariant> gathered;
        gathered.reserve(order.size() * size_t(m_width));
        for (const int row : order) {
            const auto start = m_values.begin() + ptrdiff_t(row) * m_width;
            gathered.insert(gathered.end(), start, start + m_width);
        }
        std::move(gathered.begin(), gathered.end(),
                  m_values.begin() + ptrdiff_t(range.first) * m_width);
    }
    for (int first = range.first; first < range.last;) {
        const int last = runEnd(first, range, group.by);
        // Inner groups are sorted only within a run of the outer one, so they cannot split it.
        gatherRows(level + 1, {first, last});
        first = last;
    }
}

// Past the last group level it prints every detail band for each row. Above that, a run's header
// reads its first row and its footer the last, and both total the whole run. It finds runs as
// gatherRows does, so gathered groups come out whole.
void Layouter::emitRange(int level, Range range) {
    if (level == m_def.groups.size()) {
        for (int row = range.first; row < range.last; ++row)
            for (const Band& band : m_def.details)
                put(band, QStringLiteral("Detail"), row, {row, row + 1});
        return;
    }
    const Group& group = m_def.groups[level];
    const QString suffix = QString::number(level + 1);
    int first = range.first;
    while (first < range.last) {
        const int last = runEnd(first, range, group.by);
        put(group.header, QStringLiteral("GroupHeader") + suffix, first, {first, last});
        emitRange(level + 1, {first, last});
        put(group.footer, QStringLiteral("GroupFooter") + suffix, last - 1, {first, last});
        first = last;
    }
}

Document Layouter::run() {
    m_doc.title = m_def.title;
    m_doc.pageSize = m_def.pageSize;
    const Range all{0, m_rowCount};
    // Must come before the first band, since the report header may already read row 0.
    gatherRows(0, all);
    startPage(0, true);
    emitRange(0, all);
    // With no rows the row is -1, so fields come out empty; there is still a first page.
    put(m_def.reportFooter, QStringLiteral("ReportFooter"), all.last - 1, all);
    endPage(all.last - 1);
    // Taken after the report footer, which may itself have started a page.
    const int count = int(m_doc.pages.size());
    for (int n = 0; n < count; ++n)
        for (PlacedBand& band : m_doc.pages[n].bands)
            for (Placed& item : band.items)
                if (item.pageNumber) {
                    item.text = QStringLiteral("Page %1 of %2").arg(n + 1).arg(count);
                }
    return std::move(m_doc);
}

} // namespace

Document layout(const Definition& definition, adodb::Recordset& rows, const QDateTime& printDate) {
    return Layouter(definition, rows, printDate).run();
}

} // namespace reporting
