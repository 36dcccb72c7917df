#include "platform/reporting/Document.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

using namespace reporting;

namespace {

constexpr double kScale = 2.0; // device pixels per point

// A page at the scale, on a device of the same resolution (as a printer is).
QImage blankPage(const Document& doc) {
    QImage image((doc.pageSize * kScale).toSize(), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(kScale * 72 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

// The columns an image's ink (anything not white) spans.
int inkWidth(const QImage& image) {
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left + 1;
}

Placed text(const QRectF& rect, Qt::Alignment align, const QString& shown, const QFont& font,
            bool wrap = false) {
    Placed p;
    p.rect = rect;
    p.align = align;
    p.text = shown;
    p.font = font;
    p.wrap = wrap;
    return p;
}

} // namespace

// The page painter draws texts it has laid out before from its kept layouts; each must look as
// the painter's own boxed text: every alignment, a text cut at its box, wrapped lines, line
// ends, tabs and returns, a right-to-left text, fonts changing between items, and repeats.
TEST(PagePainter, DrawsBoxedTextsAsThePainterDoes) {
    QFont plain(QStringLiteral("DejaVu Sans"));
    plain.setPointSizeF(8);
    QFont bold = plain;
    bold.setBold(true);
    QFont large = plain;
    large.setPointSizeF(12);
    PlacedBand band;
    band.rect = QRectF(10, 10, 380, 280);
    band.items = {
        text({0, 0, 120, 12}, Qt::AlignLeft, "Left text", plain),
        text({0, 14, 120, 12}, Qt::AlignRight, "1,234.50", plain),
        text({0, 28, 120, 12}, Qt::AlignHCenter, "Centred", bold),
        text({0, 42, 60, 12}, Qt::AlignLeft, "A text much longer than its box is cut", plain),
        text({0, 56, 60, 12}, Qt::AlignRight, "Cut on the right as well", large),
        text({0, 72, 60, 60}, Qt::AlignLeft, "A wrapped text over several lines", plain, true),
        text({0, 136, 120, 40}, Qt::AlignRight, "Two\nlines\tand a tab\r", plain, true),
        text({150, 0, 120, 12}, Qt::AlignLeft, "Left text", plain),
        text({150, 14, 120, 12}, Qt::AlignRight, "1,234.50", plain),
        text({150, 28, 120, 12}, Qt::AlignHCenter, "Centred", bold),
        text({150, 42, 60, 12}, Qt::AlignLeft, "A text much longer than its box is cut", plain),
        text({150, 56, 120, 12}, Qt::AlignLeft, QString(), plain),
        text({150, 72, 120, 12}, Qt::AlignRight,
             QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 12"), plain),
    };
    Document doc;
    doc.pageSize = QSizeF(400, 300);
    doc.pages = {Page{{band}}};

    QImage drawn = blankPage(doc);
    {
        QPainter painter(&drawn);
        PagePainter(painter, kScale).paint(doc, 0);
    }
    QImage expected = blankPage(doc);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Placed& item : band.items) {
            painter.setFont(item.font);
            painter.setPen(QPen(Qt::black, item.penWidth * kScale));
            const QRectF r = item.rect.translated(band.rect.topLeft());
            painter.drawText(QRectF(r.topLeft() * kScale, r.size() * kScale),
                             int(item.align | Qt::AlignTop | Qt::TextWordWrap), item.text);
        }
    }
    ASSERT_NE(drawn, blankPage(doc));
    EXPECT_EQ(drawn, expected);
}

// A preview zoomed out (to a whole page) draws its texts as much smaller as their boxes, on a
// screen of any resolution: a "Quantity" heading fits its column at every zoom.
TEST(PagePainter, ScalesItsFontsWithThePage) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    PlacedBand band;
    band.rect = QRectF(0, 0, 200, 20);
    band.items = {text({10, 4, 60, 12}, Qt::AlignLeft, "Quantity", font)};
    Document doc;
    doc.pageSize = QSizeF(200, 20);
    doc.pages = {Page{{band}}};
    const auto drawnAt = [&](double scale, int dpi) {
        QImage image((doc.pageSize * scale).toSize(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        PagePainter(painter, scale).paint(doc, 0);
        painter.end();
        return inkWidth(image);
    };
    const int printed = drawnAt(4.0, 288); // as a printer of 288 dpi draws it
    ASSERT_GT(printed, 100);
    for (const double scale : {4.0, 2.0, 0.6}) // 300%, 150% and a whole page on a 96 dpi screen
        EXPECT_NEAR(drawnAt(scale, 96), printed * scale / 4.0, 3 + printed * scale / 40.0) << scale;
}
