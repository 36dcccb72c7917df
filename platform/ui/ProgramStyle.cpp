#include "ProgramStyle.h"

#include "TextLineCache.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <QThread>
#include <QVarLengthArray>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace ui {
namespace {

// Pieces bigger than this (in the screen's pixels) are drawn as they come: they are rare and a
// copy of them would crowd the pixmap cache. A tab page's frame is large, but copying it costs
// well under drawing its outline; beyond a window's usual size it is drawn.
constexpr qreal kMostCachedPixels = 800 * 80;
constexpr qreal kMostCachedPagePixels = 1280 * 800;

// How far a style draws beyond a piece's rectangle: a scroll bar's slider edge falls two pixels
// past it, a tool bar's outer line at a doubled pixel ratio one.
constexpr int kMargin = 2;

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const QString key = primitiveKey(element, *option, painter, widget);
        if (key.isEmpty()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        drawFromCopy(
            painter, *option, key,
            [&](QPainter* p) { QProxyStyle::drawPrimitive(element, option, p, widget); },
            element == PE_FrameTabWidget ? kMostCachedPagePixels : kMostCachedPixels);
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
        const QString key =
            pieceKey("scrollbar", *option, painter,
                     {int(bar->orientation), bar->minimum, bar->maximum, bar->sliderPosition,
                      bar->pageStep, bar->singleStep, int(bar->subControls),
                      int(bar->activeSubControls), int(bar->upsideDown)});
        drawFromCopy(painter, *option, key, [&](QPainter* p) {
            QProxyStyle::drawComplexControl(control, option, p, widget);
        });
    }

    // The tool bar's shaded background is drawn on every repaint.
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

    // The key of an edit box's or a tab page's frame; empty for anything drawn directly.
    QString primitiveKey(PrimitiveElement element, const QStyleOption& option,
                         const QPainter* painter, const QWidget* widget) const {
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
            frame && element == PE_PanelLineEdit && isPlainEditBox(widget))
            return pieceKey("editpanel", option, painter,
                            {frame->lineWidth, frame->midLineWidth, int(frame->features)});
        if (const auto* page = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(&option);
            page && element == PE_FrameTabWidget && isFusion()) {
            const QRect& bar = page->tabBarRect;
            const QRect& chosen = page->selectedTabRect;
            return pieceKey(
                "tabpage", option, painter,
                {int(page->shape), page->lineWidth, page->midLineWidth, page->tabBarSize.width(),
                 page->tabBarSize.height(), page->leftCornerWidgetSize.width(),
                 page->leftCornerWidgetSize.height(), page->rightCornerWidgetSize.width(),
                 page->rightCornerWidgetSize.height(), bar.x(), bar.y(), bar.width(), bar.height(),
                 chosen.x(), chosen.y(), chosen.width(), chosen.height()});
        }
        return {};
    }

    // The key of a tool bar's background; empty for anything drawn directly.
    static QString controlKey(ControlElement element, const QStyleOption& option,
                              const QPainter* painter, const QWidget* widget) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionToolBar*>(&option);
            bar && element == CE_ToolBar)
            return pieceKey("toolbar", option, painter,
                            {drawsBevel(widget), int(bar->toolBarArea), int(bar->positionOfLine),
                             int(bar->positionWithinLine), int(bar->features), bar->lineWidth,
                             bar->midLineWidth});
        return {};
    }

    // The style gives only a main window's tool bars (or one drawn for no widget) their bevel.
    static int drawsBevel(const QWidget* widget) {
        return !widget || qobject_cast<const QMainWindow*>(widget->parentWidget());
    }

    // What a piece's pixels depend on: its size, state, colours, direction, the screen's pixel
    // ratio and the piece's own `fields`. Windows give widgets a palette of their own each time
    // they colour them, so a palette is known by its colours, not by its identity. Built as raw
    // numbers: a piece is looked up on every repaint, and a key written out as text cost more
    // than some of the drawing it saves.
    static QString pieceKey(const char* piece, const QStyleOption& option, const QPainter* painter,
                            std::initializer_list<int> fields) {
        QVarLengthArray<char, 512> key;
        const auto add = [&key](auto value) {
            key.append(reinterpret_cast<const char*>(&value), sizeof value);
        };
        key.append("bv-", 3);
        key.append(piece, qsizetype(std::strlen(piece)));
        add(option.rect.width());
        add(option.rect.height());
        add(uint(option.state));
        add(int(option.direction));
        add(pixelRatio(painter));
        for (const int field : fields)
            add(field);
        add(char(option.palette.currentColorGroup()));
        const QByteArray colours = paletteColours(option.palette);
        key.append(colours.constData(), colours.size());
        return QString::fromLatin1(key.constData(), key.size());
    }

    // A palette's colours as a key writes them, worked out once for each palette: every widget
    // that shares a palette asks for it at every repaint. A palette's cache key changes whenever
    // the palette does, so it names these colours while it lives. Kept for the GUI thread only.
    static QByteArray paletteColours(const QPalette& palette) {
        const QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread()) return coloursOf(palette);
        static QHash<qint64, QByteArray> known;
        const qint64 id = palette.cacheKey();
        if (const auto it = known.constFind(id); it != known.cend()) return it.value();
        if (known.size() >= 256) known.clear(); // palettes made and dropped as windows colour boxes
        return known.insert(id, coloursOf(palette)).value();
    }

    static QByteArray coloursOf(const QPalette& palette) {
        QByteArray colours;
        const auto add = [&colours](auto value) {
            colours.append(reinterpret_cast<const char*>(&value), sizeof value);
        };
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const QBrush& brush =
                    palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
                // A pattern or gradient is told apart by the palette itself.
                if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) {
                    add(palette.cacheKey());
                    return colours;
                }
                add(brush.color().rgba());
            }
        return colours;
    }

    static qreal pixelRatio(const QPainter* painter) {
        return painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    }

    // A copy lands on the same pixels only when the painter moves it by whole pixels and lays
    // it down as one opaque layer.
    static bool copiesExactly(const QPainter* painter, const QRect& rect, qreal mostPixels) {
        const QTransform& t = painter->worldTransform();
        const qreal ratio = pixelRatio(painter);
        return !rect.isEmpty() && rect.width() * rect.height() * ratio * ratio <= mostPixels &&
               t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
               t.dy() == std::floor(t.dy()) && painter->opacity() == 1.0 &&
               painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    }

    // Draws the piece once into a transparent pixmap kept under `key`, then copies it; the
    // pixmap takes in what the style draws just beyond the piece.
    template <class Draw>
    static void drawFromCopy(QPainter* painter, const QStyleOption& option, const QString& key,
                             Draw draw, qreal mostPixels = kMostCachedPixels) {
        if (!copiesExactly(painter, option.rect, mostPixels)) {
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
