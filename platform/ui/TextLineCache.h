#pragma once
#include <QString>
#include <Qt>
#include <memory>

class QPainter;
class QRect;

namespace ui {

// One-line texts laid out once and drawn from their layout afterwards. Grids repaint the same
// texts (units, quantities, dates, zeros) again and again, and laying a text out costs more
// than drawing its glyphs. Measures, elides and draws exactly as QFontMetrics and
// QPainter::drawText do for one line at the top of its rectangle. Texts are kept per font and
// resolution of the painter's device; past the bound the least recently used go. Only texts of
// one line without control characters, written left to right and painted in the GUI thread
// are kept; any other text is left to QFontMetrics and QPainter as it comes.
class TextLineCache {
public:
    explicit TextLineCache(qsizetype capacity);
    ~TextLineCache();
    TextLineCache(const TextLineCache&) = delete;
    TextLineCache& operator=(const TextLineCache&) = delete;

    // In the painter's font, as QFontMetrics(painter.font()) gives them.
    int advance(QPainter& painter, const QString& text);
    QString elided(QPainter& painter, const QString& text, Qt::TextElideMode mode, int width);
    // As painter.drawText(rect, flags, text). Texts are kept for the alignment flags and those
    // that change nothing for them (single line, no clip, tabs expanded, left to right, and
    // for texts without '&' the mnemonic flags).
    void draw(QPainter& painter, const QRect& rect, int flags, const QString& text);

    qsizetype size() const;
    qsizetype capacity() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The cache the program's painting shares; emptied when the application ends.
TextLineCache& textLineCache();

} // namespace ui
