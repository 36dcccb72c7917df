#include "ProgramStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>

namespace ui {
namespace {

// Edit-box panels bigger than this are drawn as they come: they are rare and a copy of them
// would crowd the pixmap cache.
constexpr int kMostCachedPixels = 800 * 80;

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != PE_PanelLineEdit || !frame || !isPlainEditBox(widget) ||
            option->rect.isEmpty() ||
            option->rect.width() * option->rect.height() > kMostCachedPixels) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QString key = panelKey(*frame, ratio);
        QPixmap panel;
        if (!QPixmapCache::find(key, &panel)) {
            panel = drawPanel(*frame, ratio, widget);
            QPixmapCache::insert(key, panel);
        }
        painter->drawPixmap(option->rect.topLeft(), panel);
    }

private:
    // A box inside a combo or spin box is drawn by its owner's rules.
    static bool isPlainEditBox(const QWidget* widget) {
        if (!qobject_cast<const QLineEdit*>(widget)) return false;
        const QWidget* parent = widget->parentWidget();
        return !qobject_cast<const QComboBox*>(parent) &&
               !qobject_cast<const QAbstractSpinBox*>(parent);
    }

    // Everything the panel's pixels depend on.
    static QString panelKey(const QStyleOptionFrame& frame, qreal ratio) {
        return QStringLiteral("bv-editpanel-%1x%2-%3-%4-%5-%6-%7-%8-%9")
            .arg(frame.rect.width())
            .arg(frame.rect.height())
            .arg(uint(frame.state))
            .arg(frame.palette.cacheKey())
            .arg(frame.lineWidth)
            .arg(frame.midLineWidth)
            .arg(uint(frame.features))
            .arg(int(frame.direction))
            .arg(ratio);
    }

    QPixmap drawPanel(const QStyleOptionFrame& frame, qreal ratio, const QWidget* widget) const {
        QPixmap panel(frame.rect.size() * ratio);
        panel.setDevicePixelRatio(ratio);
        panel.fill(Qt::transparent);
        QPainter p(&panel);
        QStyleOptionFrame atOrigin = frame;
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &atOrigin, &p, widget);
        return panel;
    }
};

} // namespace

void installProgramStyle() {
    Q_ASSERT(qApp);
    QApplication::setStyle(new ProgramStyle); // the application takes it
}

} // namespace ui
