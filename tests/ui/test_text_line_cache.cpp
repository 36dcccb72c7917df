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

QImage paint(const QFont& font, const std::function<void(QPainter&)>& draw) {
    QImage image(220, 40, QImage::Format_ARGB32_Premultiplied);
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
    TextLineCache cache(64);
    const QFont font = QApplication::font();
    struct Case {
        const char* text;
        QRect rect;
        Qt::Alignment align;
    } cases[] = {
        {"Wood screw", {2, 3, 120, 18}, Qt::AlignLeft},
        {"1,234.50", {0, 0, 90, 18}, Qt::AlignRight},
        {"Open", {5, 1, 61, 18}, Qt::AlignHCenter},
        {"Amount   ", {0, 0, 120, 18}, Qt::AlignRight}, // trailing blanks hang out on the right
        {"  lead", {0, 0, 80, 18}, Qt::AlignHCenter},
        {"A text far wider than its rectangle", {3, 2, 60, 18}, Qt::AlignRight}, // clipped
        {"Short line", {0, 4, 100, 6}, Qt::AlignLeft}, // lower than the font: clipped
        {"€ 12,50 – café…", {1, 1, 150, 18}, Qt::AlignLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        for (const QFont& f : {font, bold(font)}) {
            const int flags = int(c.align) | Qt::AlignTop | Qt::TextSingleLine;
            const QImage expected = paint(f, [&](QPainter& p) { p.drawText(c.rect, flags, text); });
            for (const char* round : {"laid out", "from the cache"}) {
                SCOPED_TRACE(round);
                const QImage drawn =
                    paint(f, [&](QPainter& p) { cache.draw(p, c.rect, c.align, text); });
                EXPECT_TRUE(drawn == expected);
            }
            paint(f, [&](QPainter& p) {
                const QFontMetrics metrics(f);
                EXPECT_EQ(cache.advance(p, text), metrics.horizontalAdvance(text));
                for (int width : {30, 60, 30})
                    EXPECT_EQ(cache.elided(p, text, Qt::ElideRight, width),
                              metrics.elidedText(text, Qt::ElideRight, width));
                EXPECT_EQ(cache.elided(p, text, Qt::ElideLeft, 30),
                          metrics.elidedText(text, Qt::ElideLeft, 30));
            });
        }
    }
    EXPECT_EQ(cache.size(), 2 * qsizetype(std::size(cases))); // every text kept, in each font
}

TEST(TextLineCache, KeepsEachFontApartAndHoldsItsBound) {
    TextLineCache cache(4);
    const QFont plain = QApplication::font();
    const QString text = "Quantity";
    const auto draw = [&](const QFont& f) {
        return paint(f, [&](QPainter& p) { cache.draw(p, QRect(0, 0, 200, 20), Qt::AlignLeft, text); });
    };
    const QImage plainDrawn = draw(plain);
    EXPECT_EQ(cache.size(), 1);
    draw(plain);
    EXPECT_EQ(cache.size(), 1);
    // The same text in bold is a text of its own, not the plain one drawn again.
    const QImage boldDrawn = draw(bold(plain));
    EXPECT_EQ(cache.size(), 2);
    EXPECT_FALSE(boldDrawn == plainDrawn);
    EXPECT_TRUE(boldDrawn == paint(bold(plain), [&](QPainter& p) {
        p.drawText(QRect(0, 0, 200, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }));
    QFont larger = plain;
    larger.setPointSizeF(plain.pointSizeF() * 1.5);
    draw(larger);
    EXPECT_EQ(cache.size(), 3);
    for (int i = 0; i < 10; ++i)
        paint(plain, [&](QPainter& p) { cache.advance(p, QString("EA %1").arg(i)); });
    EXPECT_EQ(cache.size(), 4);
    EXPECT_EQ(cache.capacity(), 4);
}

// Tabs, breaks and right-to-left text follow drawText's other rules: the painter draws them.
TEST(TextLineCache, LeavesOtherTextsToThePainter) {
    TextLineCache cache(64);
    const QFont font = QApplication::font();
    const QRect rect(0, 0, 200, 20);
    const int flags = Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine;
    for (const char* text : {"a\tb", "two\nlines", "line\u2028break", "שלום 12", "", "Left"}) {
        SCOPED_TRACE(text);
        const QString t = QString::fromUtf8(text);
        const bool rightToLeft = t == "Left";
        const auto draw = [&](const std::function<void(QPainter&)>& how) {
            return paint(font, [&](QPainter& p) {
                if (rightToLeft) p.setLayoutDirection(Qt::RightToLeft);
                how(p);
            });
        };
        EXPECT_TRUE(draw([&](QPainter& p) { cache.draw(p, rect, Qt::AlignRight, t); }) ==
                    draw([&](QPainter& p) { p.drawText(rect, flags, t); }));
        draw([&](QPainter& p) {
            EXPECT_EQ(cache.advance(p, t), QFontMetrics(font).horizontalAdvance(t));
            EXPECT_EQ(cache.elided(p, t, Qt::ElideRight, 20),
                      QFontMetrics(font).elidedText(t, Qt::ElideRight, 20));
        });
    }
    EXPECT_EQ(cache.size(), 0);
}
