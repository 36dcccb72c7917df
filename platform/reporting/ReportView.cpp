/*
 * Shows a document as a column of white pages in a scroll area. The inner Pages widget draws them
 * and reads the document and zoom back from the view, so both setters store their value first and
 * then call relayout. Scrolling, a new document and a new zoom all end in viewChanged.
 */
#include "ReportView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace reporting {

namespace {
constexpr int kGap = 12; // pixels between pages
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 800;
} // namespace

class ReportView::Pages : public QWidget {
public:
    explicit Pages(ReportView* view) : m_view(view) {}

    // Device pixels per point at a zoom.
    double scale(int zoom) const { return logicalDpiX() / 72.0 * zoom / 100.0; }
    double scale() const { return scale(m_view->zoom()); }
    QSize pageSize() const {
        const QSizeF s = m_view->document().pageSize * scale();
        return {qRound(s.width()), qRound(s.height())};
    }
    // Pages are a fixed step apart: at a page height of 800 pixels, page 2 starts at 12 + 2 * 812
    // = 1636.
    int pageTop(int page) const { return kGap + page * (pageSize().height() + kGap); }
    void relayout() {
        const int pages = int(m_view->document().pages.size());
        const QSize page = pageSize();
        setFixedSize(page.width() + 2 * kGap, pages * (page.height() + kGap) + kGap);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        const QSize page = pageSize();
        for (int n = 0; n < m_view->document().pages.size(); ++n) {
            const QRect area(kGap, pageTop(n), page.width(), page.height());
            // Pages outside the exposed area are skipped, which keeps scrolling a long report
            // cheap.
            if (!area.intersects(event->rect())) continue;
            painter.fillRect(area, Qt::white);
            painter.save();
            painter.translate(area.topLeft());
            paintPage(painter, m_view->document(), n, scale());
            painter.restore();
        }
    }

private:
    ReportView* m_view;
};

ReportView::ReportView(QWidget* parent) : QScrollArea(parent), m_pages(new Pages(this)) {
    // The scroll area takes ownership of the widget here.
    setWidget(m_pages);
    setAlignment(Qt::AlignHCenter);
    setBackgroundRole(QPalette::Dark);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportView::viewChanged);
}

void ReportView::setDocument(Document document) {
    m_document = std::move(document);
    m_pages->relayout();
    emit viewChanged();
}

void ReportView::setZoom(int percent) {
    Q_ASSERT(percent > 0);
    // The page at the top stays there.
    const int page = currentPage();
    m_zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    m_pages->relayout();
    showPage(page);
    emit viewChanged();
}

int ReportView::pageWidthZoom() const {
    const double width = m_document.pageSize.width() * m_pages->scale(100);
    if (width <= 0) return m_zoom;
    // The gap on both sides is taken off first: a view 824 wide and a page 600 wide at 100 percent
    // give 800 * 100 / 600 = 133, rounded down.
    return std::clamp(int((viewport()->width() - 2 * kGap) * 100 / width), kMinZoom, kMaxZoom);
}

int ReportView::wholePageZoom() const {
    const double height = m_document.pageSize.height() * m_pages->scale(100);
    if (height <= 0) return m_zoom;
    // The smaller of the two zooms, so that neither side of the page is cut while the limits allow
    // it.
    return std::min(
        pageWidthZoom(),
        std::clamp(int((viewport()->height() - 2 * kGap) * 100 / height), kMinZoom, kMaxZoom));
}

int ReportView::currentPage() const {
    if (pageCount() == 0) return 0;
    const QScrollBar* bar = verticalScrollBar();
    // At the end of the scroll the last page is the one being read.
    if (bar->maximum() > 0 && bar->value() >= bar->maximum()) return pageCount() - 1;
    const int step = m_pages->pageSize().height() + kGap;
    // A page counts as current once its top half is in view.
    const int top = bar->value() + step / 2;
    // With a step of 812, a scroll value of 500 gives (500 + 406) / 812 = 1, the second page.
    return std::clamp(top / std::max(step, 1), 0, pageCount() - 1);
}

void ReportView::showPage(int page) {
    if (pageCount() == 0) return;
    page = std::clamp(page, 0, pageCount() - 1);
    // Leaves the gap above the page in view, so page 0 scrolls to 0.
    verticalScrollBar()->setValue(m_pages->pageTop(page) - kGap);
}

} // namespace reporting
