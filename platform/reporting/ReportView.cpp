#include "ReportView.h"

#include <QPaintEvent>
#include <QPainter>

namespace reporting {

namespace {
constexpr int kGap = 12; // pixels between pages
}

class ReportView::Pages : public QWidget {
public:
    explicit Pages(ReportView* view) : m_view(view) {}

    // Device pixels per point at the view's zoom.
    double scale() const { return logicalDpiX() / 72.0 * m_view->zoom() / 100.0; }
    QSize pageSize() const {
        const QSizeF s = m_view->document().pageSize * scale();
        return {qRound(s.width()), qRound(s.height())};
    }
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
            const QRect area(kGap, kGap + n * (page.height() + kGap), page.width(), page.height());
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
    setWidget(m_pages);
    setAlignment(Qt::AlignHCenter);
    setBackgroundRole(QPalette::Dark);
}

void ReportView::setDocument(Document document) {
    m_document = std::move(document);
    m_pages->relayout();
}

void ReportView::setZoom(int percent) {
    Q_ASSERT(percent > 0);
    m_zoom = percent;
    m_pages->relayout();
}

} // namespace reporting
