/*
 * Measures and paints buttons whose text wraps beside the indicator. Measuring and painting both
 * start the text at textLeft() and wrap it with kTextFlags; the two must stay in step, or the
 * painted lines would not fit the height a layout gave.
 */
#include "WrappingButtons.h"

#include <QStylePainter>
#include <algorithm>

namespace ui::detail {

// What differs between a check box and an option button.
struct ButtonKind {
    QStyle::PixelMetric indicatorWidth, indicatorHeight;
    QStyle::SubElement indicator;
    QStyle::PrimitiveElement paint;
};
const ButtonKind checkKind{QStyle::PM_IndicatorWidth, QStyle::PM_IndicatorHeight,
                           QStyle::SE_CheckBoxIndicator, QStyle::PE_IndicatorCheckBox};
const ButtonKind radioKind{QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_ExclusiveIndicatorHeight,
                           QStyle::SE_RadioButtonIndicator, QStyle::PE_IndicatorRadioButton};

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
// Wider than this a wrapping text's preferred width does not grow: it takes more lines.
constexpr int kPreferredWidth = 420;

int textLeft(const QAbstractButton& b, const ButtonKind& kind) {
    const QStyle* s = b.style();
    return s->pixelMetric(kind.indicatorWidth, nullptr, &b) +
           s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &b);
}

} // namespace

int wrappedHeight(const QAbstractButton& b, const ButtonKind& kind, int width) {
    // At least one pixel, however narrow the button is. With 19 pixels taken on the left, a width
    // of 200 leaves 181 for the text.
    const int room = std::max(1, width - textLeft(b, kind));
    const QRect text =
        b.fontMetrics().boundingRect(QRect(0, 0, room, 1 << 20), kTextFlags, b.text());
    // The taller of text and indicator counts, so a short text does not cut the indicator: 48 and
    // 13 give 50.
    return std::max(text.height(), b.style()->pixelMetric(kind.indicatorHeight, nullptr, &b)) + 2;
}

QSize wrappedHint(const QAbstractButton& b, const ButtonKind& kind) {
    // The ampersand that marks a mnemonic is not drawn, so it takes no width. A natural width of
    // 600 becomes 420 and more lines; one of 150 stays.
    const int natural =
        textLeft(b, kind) + b.fontMetrics().horizontalAdvance(QString(b.text()).remove('&')) + 2;
    const int width = std::min(natural, kPreferredWidth);
    return {width, wrappedHeight(b, kind, width)};
}

QSize wrappedMinimum(const QAbstractButton& b, const ButtonKind& kind) {
    return {textLeft(b, kind) + 40, b.style()->pixelMetric(kind.indicatorHeight, nullptr, &b)};
}

void paintWrapped(QAbstractButton& b, const ButtonKind& kind, QStyleOptionButton& option) {
    QStylePainter painter(&b);
    QStyleOptionButton indicator = option;
    indicator.rect = b.style()->subElementRect(kind.indicator, &option, &b);
    // Beside the first line, not the middle of the block.
    indicator.rect.moveTop(std::max(0, (b.fontMetrics().height() - indicator.rect.height()) / 2));
    painter.drawPrimitive(kind.paint, indicator);
    QRect text = option.rect;
    text.setLeft(textLeft(b, kind));
    painter.drawItemText(text, kTextFlags, option.palette, b.isEnabled(), b.text(),
                         QPalette::WindowText);
    if (!b.hasFocus()) return;
    QStyleOptionFocusRect focus;
    focus.initFrom(&b);
    // The focus frame hugs the wrapped lines, not the whole button.
    focus.rect = b.fontMetrics().boundingRect(text, kTextFlags, b.text()).adjusted(-1, 0, 1, 1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

} // namespace ui::detail
