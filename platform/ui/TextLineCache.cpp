#include "TextLineCache.h"

#include <QCache>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QThread>

namespace ui {
namespace {

struct Key {
    QFont font;
    int dpi; // the font's measures depend on the device, which QFont's == leaves out
    Qt::LayoutDirection direction;
    QString text;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.dpi, int(key.direction), key.text);
}

// Control characters, line breaks and right-to-left text are laid out by drawText's other
// rules (tabs and breaks turn into blanks, bidirectional runs are reordered).
bool isPlainChar(char16_t c) {
    if (c < 0x80) return c >= 0x20 && c < 0x7f;
    if (c < 0xa0 || QChar::isSurrogate(c) || c == 0x2028 || c == 0x2029 || c == 0xfffc)
        return false;
    switch (QChar::direction(char32_t(c))) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
    case QChar::DirNSM:
    case QChar::DirBN:
        return true;
    default:
        return false;
    }
}

// A text laid out as drawText lays out a line: left aligned in a line too wide to break,
// glyphs kept.
struct Line {
    Line(const QString& text, const QFont& font, Qt::LayoutDirection direction)
        : layout(text, font) {
        QTextOption option;
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignLeft);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // The advance of every glyph, trailing blanks included, as QFontMetrics sums them.
        advance = qRound(line.cursorToX(int(text.size())));
        boxWidth = line.naturalTextWidth();
        boxHeight = line.ascent() + line.descent(); // not rounded up, as line.height() is
        lineAdvance = line.horizontalAdvance();
    }

    QTextLayout layout;
    int advance = 0;
    qreal boxWidth = 0;
    qreal boxHeight = 0;
    qreal lineAdvance = 0; // trailing blanks left out
    // The text's last elision, as cells keep their width from one paint to the next.
    int elidedWidth = -1;
    Qt::TextElideMode elideMode = Qt::ElideNone;
    QString elided;
};

} // namespace

struct TextLineCache::Private {
    explicit Private(qsizetype capacity) : lines(capacity) {}
    QCache<Key, Line> lines;
};

TextLineCache::TextLineCache(qsizetype capacity) : d(std::make_unique<Private>(capacity)) {}

TextLineCache::~TextLineCache() = default;

namespace {

// A text the cache lays out, in the direction it is laid out in.
bool takes(Qt::LayoutDirection direction, const QString& text) {
    if (text.isEmpty() || direction == Qt::RightToLeft) return false;
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return false;
    for (QChar c : text)
        if (!isPlainChar(c.unicode())) return false;
    return true;
}

// Alignments and the flags that change nothing for a plain line; mnemonics only without '&'.
bool takesFlags(int flags, const QString& text) {
    constexpr int plain = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute |
                          Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter | Qt::TextSingleLine |
                          Qt::TextDontClip | Qt::TextExpandTabs | Qt::TextForceLeftToRight;
    constexpr int mnemonics = Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    if (flags & ~(plain | mnemonics)) return false;
    return !(flags & mnemonics) || !text.contains(QLatin1Char('&'));
}

Line& lineOf(QCache<Key, Line>& lines, QPainter& painter, Qt::LayoutDirection direction,
             const QString& text) {
    const QPaintDevice* device = painter.device();
    Key key{painter.font(), device ? device->logicalDpiY() : 0, direction, text};
    if (Line* line = lines.object(key)) return *line;
    auto* line = new Line(text, key.font, key.direction);
    lines.insert(std::move(key), line);
    return *line;
}

} // namespace

int TextLineCache::advance(QPainter& painter, const QString& text) {
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (!takes(direction, text)) return QFontMetrics(painter.font()).horizontalAdvance(text);
    return lineOf(d->lines, painter, direction, text).advance;
}

QString TextLineCache::elided(QPainter& painter, const QString& text, Qt::TextElideMode mode,
                              int width) {
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (!takes(direction, text)) return QFontMetrics(painter.font()).elidedText(text, mode, width);
    Line& line = lineOf(d->lines, painter, direction, text);
    if (line.elidedWidth != width || line.elideMode != mode) {
        line.elided = QFontMetrics(painter.font()).elidedText(text, mode, width);
        line.elidedWidth = width;
        line.elideMode = mode;
    }
    return line.elided;
}

void TextLineCache::draw(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    const Qt::LayoutDirection direction =
        flags & Qt::TextForceLeftToRight ? Qt::LeftToRight : painter.layoutDirection();
    // drawText draws nothing with no pen (nor a line's underline).
    if (!takesFlags(flags, text) || !takes(direction, text) || !painter.isActive() ||
        painter.pen().style() == Qt::NoPen) {
        painter.drawText(rect, flags, text);
        return;
    }
    const Line& line = lineOf(d->lines, painter, direction, text);
    // Placed as drawText places a line: its box decides whether the text is clipped to the
    // rectangle; its advance, where it goes.
    qreal y = 0;
    if (flags & Qt::AlignBottom)
        y = rect.height() - line.boxHeight;
    else if (flags & Qt::AlignVCenter)
        y = (rect.height() - line.boxHeight) / 2;
    qreal boxX = 0;
    if (flags & Qt::AlignRight)
        boxX = rect.width() - line.boxWidth;
    else if (flags & Qt::AlignHCenter)
        boxX = (rect.width() - line.boxWidth) / 2;
    const QRectF box(rect.x() + boxX, rect.y() + y, line.boxWidth, line.boxHeight);
    const bool clip = !(flags & Qt::TextDontClip) && !QRectF(rect).contains(box);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    qreal x = 0;
    if (flags & Qt::AlignRight)
        x = rect.width() - line.lineAdvance;
    else if (flags & Qt::AlignHCenter)
        x = (rect.width() - line.lineAdvance) / 2;
    line.layout.lineAt(0).draw(&painter, QPointF(rect.x() + x, rect.y() + y));
    if (clip) painter.restore();
}

qsizetype TextLineCache::size() const {
    return d->lines.size();
}

qsizetype TextLineCache::capacity() const {
    return d->lines.maxCost();
}

namespace {
TextLineCache* shared = nullptr;
}

TextLineCache& textLineCache() {
    if (!shared) {
        // A few thousand lines: more than a window's grids show at once.
        shared = new TextLineCache(4096);
        // Fonts must go before the application's font machinery does.
        qAddPostRoutine([] {
            delete shared;
            shared = nullptr;
        });
    }
    return *shared;
}

} // namespace ui
