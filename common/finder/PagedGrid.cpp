/*
 * Shows a PageSource one page at a time under its own scroll bar, whose value v stands for the
 * page that starts at record v + 1. setSource() shows the first page, then counts up to a limit
 * and sizes the bar; when the bar moves, onScroll() fetches the page and emits paged(). m_filling
 * mutes onScroll() while code sets the bar's range or value. While m_exact is false, m_count is
 * only a lower bound, which finishCount() replaces once the bar reaches its end.
 */
#include "PagedGrid.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace finder {

namespace {
constexpr int kScrollBarTwips = 250;
constexpr int kHeaderTwips = 240;
constexpr int kColumnPaddingTwips = 150;
// The scroll bar's reach while the count is not finished.
constexpr int kScrollReach = 32767;
} // namespace

PagedGrid::PagedGrid(QWidget* parent) : QWidget(parent) {
    flgFinder = new ui::FlexGrid(this);
    flgFinder->setObjectName(QStringLiteral("flgFinder"));
    flgFinder->setFlexSelectionMode(ui::flexSelectionByRow);
    // The grid holds a single page, so a vertical bar of its own could not reach the other
    // records; vsbFinder does that.
    flgFinder->setScrollBars(ui::flexScrollBarHorizontal);
    vsbFinder = new QScrollBar(Qt::Vertical, this);
    vsbFinder->setObjectName(QStringLiteral("vsbFinder"));
    vsbFinder->hide();
    connect(vsbFinder, &QScrollBar::valueChanged, this, &PagedGrid::onScroll);
    // Column widths change under the grid (sizing, the user): the bar follows them.
    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (vsbFinder->isVisible()) placeScrollBar();
    });
    m_timer->start();
}

PagedGrid::~PagedGrid() = default;

void PagedGrid::setColumns(const QString& formatString, const QList<int>& hiddenColumns) {
    m_format = formatString;
    m_hidden = hiddenColumns;
    clearRows();
}

void PagedGrid::clearRows() {
    flgFinder->setRedraw(false);
    flgFinder->Clear();
    flgFinder->setRows(1);
    flgFinder->setFormatString(m_format);
    for (int c : m_hidden)
        if (c < flgFinder->Cols()) flgFinder->setColWidth(c, 0);
    flgFinder->setRedraw(true);
}

void PagedGrid::reset() {
    m_source.reset();
    m_count = m_top = m_pages = 0;
    m_exact = true;
    vsbFinder->hide();
    clearRows();
}

bool PagedGrid::setSource(std::unique_ptr<PageSource> source) {
    Q_ASSERT(source);
    m_source = std::move(source);
    m_top = 0;
    // Noted before setScrollRange() puts the bar back to 0 with onScroll() muted; paged() is then
    // emitted by hand.
    const bool scrolled = vsbFinder->value() != 0;
    // The first page and one record more, uncounted: whether the result fills more than a page.
    const int wanted = std::max(m_pageRows, 0) + 2;
    QList<QStringList> rows = m_source->firstRows(wanted);
    m_count = rows.size();
    // With 12 page rows, 14 records are asked for: 13 fill the page, and the fourteenth only shows
    // that there are more. Fewer than 14 are the whole result.
    m_exact = m_count < wanted;
    if (m_count == 0) {
        clearRows();
        return false;
    }
    // Without an exact count this range is provisional, drawn from the rows read so far; the count
    // below sets the lasting one.
    setScrollRange();
    rows = rows.mid(0, std::max(m_pageRows + 1, 0));
    fillPage(1, rows);
    // A scrolled bar put back to the top has moved, as when the user moves it.
    if (scrolled) emit paged();
    if (m_exact) return true;
    // The user sees the page before the count that sizes the bar, however large the result.
    if (isVisible()) repaint();
    const qint64 limit = firstCountLimit(m_pageRows);
    m_count = std::max(m_source->count(limit), m_count);
    // A count that equals the limit may have been cut off there, so it is not taken as exact.
    m_exact = m_count < limit;
    setScrollRange();
    return true;
}

// With 12 page rows the limit is 32767 + 12 + 1 = 32780, the last record of the page that starts
// at 32768.
qint64 PagedGrid::firstCountLimit(int pageRows) {
    // Enough for the bar to reach 32767 with a full page there.
    return kScrollReach + std::max(pageRows, 0) + 1;
}

void PagedGrid::setScrollRange() {
    m_filling = true;
    if (m_pageRows > 0 && m_pageRows < m_count) {
        // Steps needed after the first page, rounded up: 30 records at 12 rows give 41 / 12 - 1 =
        // 2, so the bar ends at 24 and the last page starts at record 25.
        m_pages = (m_count + m_pageRows - 1) / m_pageRows - 1;
        const qint64 max = qint64(m_pageRows) * m_pages;
        vsbFinder->setRange(0, int(std::min<qint64>(max, m_exact ? INT_MAX : kScrollReach)));
        vsbFinder->setPageStep(m_pageRows);
        vsbFinder->setSingleStep(1);
        vsbFinder->show();
        vsbFinder->raise();
    } else {
        m_pages = 0;
        vsbFinder->hide();
    }
    vsbFinder->setValue(0);
    m_filling = false;
}

// Leaves the scroll bar where it stands. Neighbouring pages share a record: with 12 page rows,
// records 1 to 13 are followed by 13 to 25. Negative page rows show an empty page without a fetch.
void PagedGrid::showPage(qint64 top) {
    top = std::max<qint64>(top, 1);
    QList<QStringList> rows;
    if (m_source && m_pageRows >= 0) rows = m_source->fetch(top, m_pageRows + 1);
    fillPage(top, rows);
}

void PagedGrid::fillPage(qint64 top, const QList<QStringList>& rows) {
    clearRows();
    m_top = top;
    flgFinder->setRedraw(false);
    for (const QStringList& cells : rows)
        flgFinder->AddItem(cells.join(QLatin1Char('\t')));
    flgFinder->setRedraw(true);
    if (flgFinder->Rows() > 1) {
        flgFinder->setTopRow(1);
        flgFinder->setRow(1);
    }
    placeScrollBar();
}

qint64 PagedGrid::recordAt(int gridRow) const {
    if (gridRow < 1 || gridRow >= flgFinder->Rows()) return 0;
    // On a page that starts at record 25, grid row 3 shows record 27.
    return m_top + gridRow - 1;
}

void PagedGrid::onScroll(int value) {
    if (m_filling) return;
    // The end of a provisional range is not the end of the result, so the count is finished before
    // the page is shown.
    if (!m_exact && value >= vsbFinder->maximum()) finishCount();
    showPage(qint64(value) + 1);
    emit paged();
}

void PagedGrid::finishCount() {
    m_count = std::max(m_source->count(-1), m_count);
    m_exact = true;
    // setScrollRange() sets the bar to 0, so the user's position is saved and put back, muted
    // because onScroll() shows the page itself.
    const int value = vsbFinder->value();
    setScrollRange();
    m_filling = true;
    vsbFinder->setValue(value);
    m_filling = false;
}

int PagedGrid::columnsTwips() const {
    int sum = 0;
    for (int c = 0; c < flgFinder->Cols(); ++c)
        sum += std::max(flgFinder->ColWidth(c), 0);
    return sum;
}

int PagedGrid::fitPageRows(int measuringTwips) const {
    // At least 1, as it is the divisor below.
    const int rowTwips = std::max(flgFinder->RowHeight(0), 1);
    // The grid fills this widget, whose size is set before the grid follows it.
    const int heightTwips = ui::pixelsToTwips(height(), Qt::Vertical);
    int rows = heightTwips / rowTwips - 1;
    const int wanted = std::max(measuringTwips, columnsTwips());
    const int widthTwips = ui::pixelsToTwips(width());
    // When the grid now has more rows than would fit, 240 twips of width are set aside before the
    // columns are compared; columns that do not fit cost one row. A widget without height yields a
    // negative result.
    if (rows < flgFinder->Rows() ? widthTwips - kHeaderTwips < wanted : widthTwips < wanted) --rows;
    return rows;
}

void PagedGrid::sizeColumns() {
    // Measures only the page now in the grid, so a later page can hold wider texts.
    const QFontMetrics fm(flgFinder->font());
    for (int c = 0; c < flgFinder->Cols(); ++c) {
        if (flgFinder->ColWidth(c) == 0) continue;
        int widest = 0;
        for (int r = 0; r < flgFinder->Rows(); ++r)
            widest = std::max(widest, fm.horizontalAdvance(flgFinder->TextMatrix(r, c)));
        flgFinder->setColWidth(c, std::max(ui::pixelsToTwips(widest) + kColumnPaddingTwips,
                                           flgFinder->headingFitTwips(c)));
    }
    placeScrollBar();
}

void PagedGrid::placeScrollBar() {
    const int width = ui::twipsToPixels(kScrollBarTwips);
    int height = flgFinder->height();
    if (flgFinder->Cols() > 1 && ui::pixelsToTwips(flgFinder->width()) < columnsTwips())
        height -= ui::twipsToPixels(kHeaderTwips, Qt::Vertical);
    vsbFinder->setGeometry(flgFinder->x() + flgFinder->width() - width, flgFinder->y(), width,
                           std::max(height, 0));
}

void PagedGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The grid is resized first, because placeScrollBar() works from the grid's geometry.
    flgFinder->setGeometry(rect());
    placeScrollBar();
}

} // namespace finder
