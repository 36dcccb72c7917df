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
#include <cmath>
#include <cstring>

namespace ui {
namespace {

// Pieces bigger than this are drawn as they come: they are rare and a copy of them would crowd
// the pixmap cache.
constexpr int kMostCachedPixels = 800 * 80;

// How far a style draws beyond a piece's rectangle: a scroll bar's slider edge falls two pixels
// past it, a tool bar's outer line at a doubled pixel ratio one.
constexpr int kMargin = 2;

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != PE_PanelLineEdit || !frame || !isPlainEditBox(widget)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QString key =
            pieceKey("editpanel", *option, painter, widget) + QStringLiteral("-%1-%2-%3")
                                                                  .arg(frame->lineWidth)
                                                                  .arg(frame->midLineWidth)
                                                                  .arg(uint(frame->features));
        drawFromCopy(painter, *option, key,
                     [&](QPainter* p) { QProxyStyle::drawPrimitive(element, option, p, widget); });
    }

    // Scroll bars repaint whole whenever the view under them scrolls or fills.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !isFusion() ||
            !paintsItsOwnBar(*bar, painter, widget) ||
            styleHint(SH_ScrollBar_Transient, option, widget)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QString key = pieceKey("scrollbar", *option, painter, widget) +
                            QStringLiteral("-%1-%2-%3-%4-%5-%6-%7-%8-%9")
                                .arg(int(bar->orientation))
                                .arg(bar->minimum)
                                .arg(bar->maximum)
                                .arg(bar->sliderPosition)
                                .arg(bar->pageStep)
                                .arg(bar->singleStep)
                                .arg(uint(bar->subControls))
                                .arg(uint(bar->activeSubControls))
                                .arg(int(bar->upsideDown));
        drawFromCopy(painter, *option, key, [&](QPainter* p) {
            QProxyStyle::drawComplexControl(control, option, p, widget);
        });
    }

    // The tool bar's and the grid headings' shaded backgrounds are drawn on every repaint.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const QString key = isFusion() ? controlKey(element, *option, painter, widget) : QString();
        if (key.isEmpty()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        drawFromCopy(painter, *option, key,
                     [&](QPainter* p) { QProxyStyle::drawControl(element, option, p, widget); });
    }

    // Labels, headers and buttons repaint the same texts over and over: drawn as the platform's
    // style draws them, from texts laid out once. Only that style's own way of drawing an item's
    // text is known here; any other style draws its own.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text, QPalette::ColorRole role) const override {
        if (!isFusion()) {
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
    // Only the platform's own style is known to draw these pieces the same into a copy.
    bool isFusion() const {
        return std::strcmp(baseStyle()->metaObject()->className(), "QFusionStyle") == 0;
    }

    // The style places a bar's parts from the origin, not from its rectangle, and smooths its
    // slider's edge a little past the bar, where a copy differs by a shade: only a bar painted
    // as its own widget paints it, at the origin and kept within itself, is copied.
    static bool paintsItsOwnBar(const QStyleOptionSlider& bar, const QPainter* painter,
                                const QWidget* widget) {
        if (!bar.rect.topLeft().isNull()) return false;
        if (widget && painter->device() == widget) return true;
        return painter->hasClipping() &&
               bar.rect.contains(painter->clipBoundingRect().toAlignedRect());
    }

    // A box inside a combo or spin box is drawn by its owner's rules.
    static bool isPlainEditBox(const QWidget* widget) {
        if (!qobject_cast<const QLineEdit*>(widget)) return false;
        const QWidget* parent = widget->parentWidget();
        return !qobject_cast<const QComboBox*>(parent) &&
               !qobject_cast<const QAbstractSpinBox*>(parent);
    }

    // The key of a tool bar's or a heading's background; empty for anything drawn directly.
    static QString controlKey(ControlElement element, const QStyleOption& option,
                              const QPainter* painter, const QWidget* widget) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionToolBar*>(&option);
            bar && element == CE_ToolBar)
            return pieceKey("toolbar", option, painter, widget) +
                   QStringLiteral("-%1-%2-%3-%4-%5-%6")
                       .arg(int(bar->toolBarArea))
                       .arg(int(bar->positionOfLine))
                       .arg(int(bar->positionWithinLine))
                       .arg(uint(bar->features))
                       .arg(bar->lineWidth)
                       .arg(bar->midLineWidth);
        // The section's background only: its text and icon are drawn apart.
        if (const auto* head = qstyleoption_cast<const QStyleOptionHeader*>(&option);
            head && element == CE_HeaderSection) {
            const auto* head2 = qstyleoption_cast<const QStyleOptionHeaderV2*>(&option);
            return pieceKey("header", option, painter, widget) +
                   QStringLiteral("-%1-%2-%3-%4-%5")
                       .arg(int(head->position))
                       .arg(int(head->selectedPosition))
                       .arg(int(head->orientation))
                       .arg(int(head->sortIndicator))
                       .arg(head2 ? int(head2->isSectionDragTarget) : -1);
        }
        return {};
    }

    // What every piece's pixels depend on: its size, state, colours, direction, the screen's
    // pixel ratio and the kind of widget (and owner) it is drawn for. Windows give widgets a
    // palette of their own each time they colour them, so a palette is known by its colours,
    // not by its identity.
    static QString pieceKey(const char* piece, const QStyleOption& option, const QPainter* painter,
                            const QWidget* widget) {
        const QWidget* owner = widget ? widget->parentWidget() : nullptr;
        return QStringLiteral("bv-%1-%2x%3-%4-%5-%6-%7-%8-%9")
            .arg(QLatin1String(piece))
            .arg(option.rect.width())
            .arg(option.rect.height())
            .arg(uint(option.state))
            .arg(paletteKey(option.palette))
            .arg(int(option.direction))
            .arg(pixelRatio(painter))
            .arg(QLatin1String(widget ? widget->metaObject()->className() : ""))
            .arg(QLatin1String(owner ? owner->metaObject()->className() : ""));
    }

    static qreal pixelRatio(const QPainter* painter) {
        return painter->device() ? painter->device()->devicePixelRatio() : 1.0;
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

    // A copy lands on the same pixels only when the painter moves it by whole pixels and lays
    // it down as one opaque layer.
    static bool copiesExactly(const QPainter* painter, const QRect& rect) {
        const QTransform& t = painter->worldTransform();
        return !rect.isEmpty() && rect.width() * rect.height() <= kMostCachedPixels &&
               t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
               t.dy() == std::floor(t.dy()) && painter->opacity() == 1.0 &&
               painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    }

    // Draws the piece once into a transparent pixmap kept under `key`, then copies it; the
    // pixmap takes in what the style draws just beyond the piece.
    template <class Draw>
    static void drawFromCopy(QPainter* painter, const QStyleOption& option, const QString& key,
                             Draw draw) {
        if (!copiesExactly(painter, option.rect)) {
            draw(painter);
            return;
        }
        const QRect area = option.rect.adjusted(-kMargin, -kMargin, kMargin, kMargin);
        QPixmap piece;
        if (!QPixmapCache::find(key, &piece)) {
            const qreal ratio = pixelRatio(painter);
            piece = QPixmap(area.size() * ratio);
            piece.setDevicePixelRatio(ratio);
            piece.fill(Qt::transparent);
            QPainter p(&piece);
            p.translate(-area.topLeft());
            draw(&p);
            p.end();
            QPixmapCache::insert(key, piece);
        }
        painter->drawPixmap(area.topLeft(), piece);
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
