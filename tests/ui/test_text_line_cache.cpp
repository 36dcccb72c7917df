// Texts laid out once: drawn, measured and elided exactly as QPainter and QFontMetrics do it,
// kept apart per font, and never more than the bound.
#include "platform/ui/TextLineCache.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using ui::TextLineCache;

namespace {

// Runs draw on a painter over a small image and returns the image. Size, background and pen are
// the same for each call, so two results can be compared pixel by pixel.
QImage paint(const QFont& font, const std::function<void(QPainter&)>& draw) {
    QImage image(220, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised; without the fill two equal drawings could differ.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::darkBlue);
    draw(p);
    return image;
}

QFont bold(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

TEST(TextLineCache, DrawsMeasuresAndElidesAsThePainterDoes) {
    // The bound lies above the 28 texts this test counts below, so none is dropped before the
    // count.
    TextLineCache cache(64);
    const QFont font = QApplication::font();
    constexpr int top = Qt::AlignTop | Qt::TextSingleLine;
    struct Case {
        const char* text;
        // Many of the rectangles start away from 0,0, so a line drawn without the rectangle's
        // offset would show up in the comparison.
        QRect rect;
        int flags;
    } cases[] = {
        {"Wood screw", {2, 3, 120, 18}, Qt::AlignLeft | top},
        {"1,234.50", {0, 0, 90, 18}, Qt::AlignRight | top},
        {"Open", {5, 1, 61, 18}, Qt::AlignHCenter | top},
        {"Amount   ", {0, 0, 120, 18}, Qt::AlignRight | top}, // trailing blanks hang out right
        {"  lead", {0, 0, 80, 18}, Qt::AlignHCenter | top},
        {"A text far wider than its rectangle", {3, 2, 60, 18}, Qt::AlignRight | top}, // clipped
        {"Short line", {0, 4, 100, 6}, Qt::AlignLeft | top}, // lower than the font: clipped
        {"€ 12,50 – café…", {1, 1, 150, 18}, Qt::AlignLeft | top},
        // The labels' and headers' alignments.
        {"Quote Number", {4, 0, 110, 33},
         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight | Qt::TextExpandTabs},
        {"Not clipped, though too wide", {3, 2, 60, 18}, Qt::AlignRight | Qt::TextDontClip},
        {"Items Subtotal", {0, 3, 130, 27}, Qt::AlignCenter | Qt::TextShowMnemonic},
        {"Discounted Amt", {2, 0, 95, 31}, Qt::AlignRight | Qt::AlignBottom},
        {"Tall enough?", {0, 1, 120, 9}, Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // Both fonts go through the same cache, so a layout kept for the regular font must not be
        // used for the bold one.
        for (const QFont& f : {font, bold(font)}) {
            const QImage expected =
                paint(f, [&](QPainter& p) { p.drawText(c.rect, c.flags, text); });
            // The first round meets the text for the first time in this font, the second finds it
            // kept; both must match the painter's own drawing.
            for (const char* round : {"laid out", "from the cache"}) {
                SCOPED_TRACE(round);
                const QImage drawn =
                    paint(f, [&](QPainter& p) { cache.draw(p, c.rect, c.flags, text); });
                EXPECT_TRUE(drawn == expected);
            }
            // Only the painter with its font is wanted here; the image is thrown away.
            paint(f, [&](QPainter& p) {
                const QFontMetrics metrics(f);
                EXPECT_EQ(cache.advance(p, text), metrics.horizontalAdvance(text));
                // The width goes from 30 to 60 and back, so a result kept for one width must not
                // be given for another.
                for (int width : {30, 60, 30})
                    EXPECT_EQ(cache.elided(p, text, Qt::ElideRight, width),
                              metrics.elidedText(text, Qt::ElideRight, width));
                // The same width as before but the other end cut, so the mode has to tell the
                // results apart as well.
                EXPECT_EQ(cache.elided(p, text, Qt::ElideLeft, 30),
                          metrics.elidedText(text, Qt::ElideLeft, 30));
            });
        }
    }
    // Every text kept in each font; the one forced left to right a second time, as measured in
    // the painter's own direction.
    EXPECT_EQ(cache.size(), 2 * qsizetype(std::size(cases) + 1));
    // Centred or at the bottom in every height, where a fraction of a pixel moves the line by
    // one (in a size whose line is not a whole number of pixels high).
    QFont small = font;
    small.setPointSizeF(7.5);
    // With a whole line height no fraction would arise and the loop below would prove nothing, so
    // the test stops here instead.
    ASSERT_NE(QFontMetricsF(small).height(), qCeil(QFontMetricsF(small).height()));
    const QString label = "Quote Number";
    // Heights from 4 to 30 include some below and some above the line's own height, each with two
    // alignments: 54 comparisons in all.
    for (int height = 4; height <= 30; ++height)
        for (int flags : {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignBottom}) {
            const QRect rect(0, 2, 120, height);
            EXPECT_TRUE(paint(small, [&](QPainter& p) { cache.draw(p, rect, flags, label); }) ==
                        paint(small, [&](QPainter& p) { p.drawText(rect, flags, label); }))
                << height << " " << flags;
        }
}

TEST(TextLineCache, KeepsEachFontApartAndHoldsItsBound) {
    // A bound of 4 is small enough to be passed with a few texts: three entries come from the
    // fonts, the rest from the measured texts.
    TextLineCache cache(4);
    const QFont plain = QApplication::font();
    const QString text = "Quantity";
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    const auto draw = [&](const QFont& f) {
        return paint(f, [&](QPainter& p) { cache.draw(p, QRect(0, 0, 200, 20), flags, text); });
    };
    const QImage plainDrawn = draw(plain);
    EXPECT_EQ(cache.size(), 1);
    // The same text in the same font finds its entry, so the size stays at 1.
    draw(plain);
    EXPECT_EQ(cache.size(), 1);
    // The same text in bold is a text of its own, not the plain one drawn again.
    const QImage boldDrawn = draw(bold(plain));
    EXPECT_EQ(cache.size(), 2);
    EXPECT_FALSE(boldDrawn == plainDrawn);
    // The bold drawing is also held against the painter's, since merely differing from the plain
    // one would not make it right.
    EXPECT_TRUE(boldDrawn == paint(bold(plain), [&](QPainter& p) {
        p.drawText(QRect(0, 0, 200, 20), flags, text);
    }));
    QFont larger = plain;
    // A change of size alone, with family and weight kept, also makes an entry of its own.
    larger.setPointSizeF(plain.pointSizeF() * 1.5);
    draw(larger);
    EXPECT_EQ(cache.size(), 3);
    // Ten different texts, "EA 0" to "EA 9", are only measured, not drawn. Measuring fills the
    // cache too: 13 entries have been asked for by the end, and 4 remain.
    for (int i = 0; i < 10; ++i)
        paint(plain, [&](QPainter& p) { cache.advance(p, QString("EA %1").arg(i)); });
    EXPECT_EQ(cache.size(), 4);
    EXPECT_EQ(cache.capacity(), 4);
}

// Tabs, breaks, right-to-left text, mnemonics and wrapping follow drawText's other rules: the
// painter draws them.
TEST(TextLineCache, LeavesOtherTextsToThePainter) {
    TextLineCache cache(64);
    const QFont font = QApplication::font();
    const QRect rect(0, 0, 200, 30);
    // These flags also choose the cases that are measured below, so a case meant for measuring
    // must use exactly this combination.
    constexpr int line = Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine;
    const struct {
        const char* text;
        int flags;
        // The painter's direction, which matters when the flags force none: "Left" is plain text
        // and is left to the painter only because of it.
        Qt::LayoutDirection direction;
    } cases[] = {
        {"a\tb", line, Qt::LeftToRight},
        {"two\nlines", line, Qt::LeftToRight},
        {"two\nlines", Qt::AlignLeft, Qt::LeftToRight},
        {"line\u2028break", line, Qt::LeftToRight},
        {"שלום 12", line, Qt::LeftToRight},
        {"", line, Qt::LeftToRight},
        {"Left", line, Qt::RightToLeft},
        {"&File", Qt::AlignLeft | Qt::TextShowMnemonic, Qt::LayoutDirectionAuto},
        {"Wrapped words", Qt::AlignLeft | Qt::TextWordWrap, Qt::LayoutDirectionAuto},
        {"Right to left", Qt::AlignLeft | Qt::TextForceRightToLeft, Qt::LayoutDirectionAuto},
        {"Justified", Qt::AlignJustify, Qt::LayoutDirectionAuto},
        {"No pen", Qt::AlignLeft, Qt::LayoutDirectionAuto},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = QString::fromUtf8(c.text);
        // Both ways of drawing get the same direction and pen, so the images can differ only
        // through the call itself.
        const auto draw = [&](const std::function<void(QPainter&)>& how) {
            return paint(font, [&](QPainter& p) {
                p.setLayoutDirection(c.direction);
                // The text doubles as the switch for this case. The pen is taken away here, after
                // paint has set its own.
                if (t == "No pen") p.setPen(Qt::NoPen);
                how(p);
            });
        };
        EXPECT_TRUE(draw([&](QPainter& p) { cache.draw(p, rect, c.flags, t); }) ==
                    draw([&](QPainter& p) { p.drawText(rect, c.flags, t); }));
        // The others are drawn only; measuring takes no flags, so their alignment or wrapping
        // would play no part in it.
        if (c.flags != line) continue;
        draw([&](QPainter& p) {
            EXPECT_EQ(cache.advance(p, t), QFontMetrics(font).horizontalAdvance(t));
            EXPECT_EQ(cache.elided(p, t, Qt::ElideRight, 20),
                      QFontMetrics(font).elidedText(t, Qt::ElideRight, 20));
        });
    }
    // Neither drawing, measuring nor eliding these texts leaves an entry behind.
    EXPECT_EQ(cache.size(), 0);
}
