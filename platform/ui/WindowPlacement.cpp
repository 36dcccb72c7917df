#include "WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

const char kPlaced[] = "bvPlacedOnScreen";
const char kCentredOnScreen[] = "bvCentredOnScreen";

bool isPlacedWindow(const QWidget& w) {
    if (!w.isWindow()) return false;
    switch (w.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
        return !w.isMaximized() && !w.isFullScreen();
    default:
        return false; // pop-ups, tool tips, splash screens place themselves
    }
}

// The windows that were active, the latest first.
std::vector<QPointer<QWidget>>& activated() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

void noteActivated(QWidget* window) {
    auto& windows = activated();
    std::erase_if(windows, [&](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
    windows.insert(windows.begin(), window);
    if (windows.size() > 8) windows.pop_back();
}

class Placement : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && isPlacedWindow(*w)) noteActivated(w);
            return false;
        }
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!isPlacedWindow(*w) || w->property(kPlaced).toBool()) return false;
        w->setProperty(kPlaced, true);
        placeOnScreen(*w);
        return false;
    }
};

// One side of a window within [low, high]: moved in; one longer than the room starts at low,
// so that its title bar and first controls stay reachable.
int fit(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

} // namespace

void installWindowPlacement() {
    static Placement* placement = nullptr;
    if (placement) return;
    placement = new Placement(qApp);
    qApp->installEventFilter(placement);
}

QRect availableArea(const QWidget& window) {
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    QScreen* screen = owner && owner->isVisible() ? owner->screen() : window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameAllowance(const QWidget& window) {
    // The platform window knows the frame as soon as the window manager has put it on; the
    // widget's own frame geometry may still be the one it worked out before that.
    const QWindow* native = window.windowHandle();
    const QMargins real = native ? native->frameMargins() : QMargins();
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int border = 4;
    return {std::max(real.left(), border), std::max(real.top(), title + border),
            std::max(real.right(), border), std::max(real.bottom(), border)};
}

QRect outerFrame(const QWidget& window) {
    return window.geometry().marginsAdded(frameAllowance(window));
}

int titleBarWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    const int text = QFontMetrics(font).horizontalAdvance(window.windowTitle());
    // Room for the icon, a close, minimise and maximise button, and the bar's own margins.
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return text + 5 * title;
}

void resizeOuter(QWidget& window, const QSize& outer) {
    const QMargins frame = frameAllowance(window);
    window.resize(outer.shrunkBy(frame));
}

namespace {

void place(QWidget& window, bool centre) {
    const QRect area = availableArea(window);
    if (area.isEmpty()) return;
    // The window by its frame: pos() is the frame's corner, or where the code put the window.
    const QMargins frame = frameAllowance(window);
    QRect outer(window.pos(), window.size().grownBy(frame));
    if (centre) {
        const QWidget* owner = window.parentWidget() && !window.property(kCentredOnScreen).toBool()
                                   ? window.parentWidget()->window()
                                   : nullptr;
        const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : area;
        outer.moveCenter(over.center());
    }
    outer.moveTo(fit(outer.x(), outer.width(), area.left(), area.right() + 1),
                 fit(outer.y(), outer.height(), area.top(), area.bottom() + 1));
    // The client area goes inside the frame. A frame's position is no use before the window
    // manager has framed the window: X11 then takes it as the client area's, and the title bar
    // would go above the screen.
    window.setGeometry(outer.marginsRemoved(frame));
}

} // namespace

void opensCentredOnScreen(QWidget& window) {
    window.setProperty(kCentredOnScreen, true);
}

void placeOnScreen(QWidget& window) {
    place(window, !window.testAttribute(Qt::WA_Moved));
}

void centreOnOwner(QWidget& window) {
    place(window, true);
}

QWidget* lastActiveWindow() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (const QPointer<QWidget>& w : activated())
        if (w && w->isVisible()) return w;
    return nullptr;
}

} // namespace ui
