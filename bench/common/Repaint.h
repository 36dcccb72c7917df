#pragma once
// The paint a window's open ends with, for the bare baselines of the window benches: the same
// window, as the open left it filled, painted again.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace bench {

// Marks every widget of the window for painting, so that its next repaint paints all it shows,
// as the first paint of an open does. A repaint of the window alone paints the grids' frames
// but sends their viewports no paint event: their cells were left out.
inline void markAllDirty(QWidget& window) {
    for (QWidget* w : window.findChildren<QWidget*>())
        w->update();
}

// What a shown window painted while some work ran: each of its widgets with the region it
// painted. An open of one record after another paints only what changed.
using Paint = QHash<QWidget*, QRegion>;

namespace detail {
class PaintRecorder : public QObject {
public:
    PaintRecorder(const QWidget& window, Paint& paint) : m_window(&window), m_paint(&paint) {
        qApp->installEventFilter(this);
    }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->window() == m_window) (*m_paint)[w] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    const QWidget* m_window;
    Paint* m_paint;
};
} // namespace detail

template <class Work> Paint recordPaint(const QWidget& window, Work&& work) {
    Paint paint;
    const detail::PaintRecorder recorder(window, paint);
    work();
    return paint;
}

// The bare counterpart of opening records one after the other in a shown window: for each one,
// its bare work and the paint its open was seen to end with (paints, in the order of ids), its
// regions of the same window marked untimed beforehand and painted by the event loop, as the
// open's own paint is. The milliseconds of the work and the paints.
template <class Ids, class Bare>
double bareAndRepaintMs(const QList<Paint>& paints, const Ids& ids, Bare&& bare) {
    qint64 ns = 0;
    QElapsedTimer t;
    qsizetype i = 0;
    for (const auto& id : ids) {
        for (auto it = paints[i].cbegin(); it != paints[i].cend(); ++it)
            it.key()->update(it.value());
        ++i;
        t.start();
        bare(id);
        QApplication::processEvents();
        ns += t.nsecsElapsed();
    }
    return double(ns) / 1e6;
}

} // namespace bench
