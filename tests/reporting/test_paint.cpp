#include "platform/reporting/Document.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace reporting;

namespace {

constexpr double kScale = 2.0; // device pixels per point

QImage blankPage(const Document& doc) {
    QImage image((doc.pageSize * kScale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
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
