#include "ProgramStyle.h"

#include "TextLineCache.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <cstring>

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

    // Labels, headers and buttons repaint the same texts over and over: drawn as the platform's
    // style draws them, from texts laid out once. Only that style's own way of drawing an item's
    // text is known here; any other style draws its own.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text, QPalette::ColorRole role) const override {
        if (std::strcmp(baseStyle()->metaObject()->className(), "QFusionStyle") != 0) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
            return;
        }
        if (text.isEmpty()) return;
        const QPen pen = painter->pen();
        if (role != QPalette::NoRole) painter->setPen(QPen(palette.brush(role), pen.widthF()));
        textLineCache().draw(*painter, rect, flags, text);
        painter->setPen(pen);
    }

private:
    // A box inside a combo or spin box is drawn by its owner's rules.
    static bool isPlainEditBox(const QWidget* widget) {
        if (!qobject_cast<const QLineEdit*>(widget)) return false;
        const QWidget* parent = widget->parentWidget();
        return !qobject_cast<const QComboBox*>(parent) &&
               !qobject_cast<const QAbstractSpinBox*>(parent);
    }

    // Everything the panel's pixels depend on. Windows give boxes a palette of their own each
    // time they colour them, so a palette is known by its colours, not by its identity.
    static QString panelKey(const QStyleOptionFrame& frame, qreal ratio) {
        return QStringLiteral("bv-editpanel-%1x%2-%3-%4-%5-%6-%7-%8-%9")
            .arg(frame.rect.width())
            .arg(frame.rect.height())
            .arg(uint(frame.state))
            .arg(paletteKey(frame.palette))
            .arg(frame.lineWidth)
            .arg(frame.midLineWidth)
            .arg(uint(frame.features))
            .arg(int(frame.direction))
            .arg(ratio);
    }

    static QString paletteKey(const QPalette& palette) {
        QByteArray colours;
        colours.reserve(int(QPalette::NColorGroups) * int(QPalette::NColorRoles) * 4 + 1);
        colours.append(char(palette.currentColorGroup()));
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const QBrush& brush =
                    palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
                // A pattern or gradient is told apart by the palette itself.
                if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
                    return QString::number(palette.cacheKey());
                const QRgb rgba = brush.color().rgba();
                colours.append(reinterpret_cast<const char*>(&rgba), sizeof rgba);
            }
        return QString::fromLatin1(colours.toBase64());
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
    // Around the style the application chose (a -style option or the environment's choice
    // included); the application takes the new style and drops the one it had.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}

} // namespace ui
