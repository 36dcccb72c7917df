/*
 * Converts between twips and pixels by the primary screen's logical dpi and applies the results to
 * widgets. The dpi is read anew at each conversion, so the same twips can give other pixels once
 * it changes.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ui {

namespace {

constexpr double TwipsPerInch = 1440.0;

double logicalDpi(Qt::Orientation orientation) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 96.0;
    const double dpi = orientation == Qt::Horizontal ? screen->logicalDotsPerInchX()
                                                     : screen->logicalDotsPerInchY();
    // pixelsToTwips divides by this, so a dpi of zero must not get through.
    return dpi > 0 ? dpi : 96.0;
}

} // namespace

int twipsToPixels(int twips, Qt::Orientation orientation) {
    return int(std::lround(twips * logicalDpi(orientation) / TwipsPerInch));
}

int pixelsToTwips(int pixels, Qt::Orientation orientation) {
    return int(std::lround(pixels * TwipsPerInch / logicalDpi(orientation)));
}

// Each value rounds on its own: at 96 dpi, left 100 and width 100 give 7 + 7 = 14, though 200
// twips make 13.
QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left, Qt::Horizontal), twipsToPixels(top, Qt::Vertical),
                 twipsToPixels(width, Qt::Horizontal), twipsToPixels(height, Qt::Vertical));
}

void placeTwips(QWidget& widget, int left, int top, int width, int height) {
    widget.setGeometry(twipsRect(left, top, width, height));
}

void resizeTwips(QWidget& widget, int width, int height) {
    widget.resize(twipsToPixels(width, Qt::Horizontal), twipsToPixels(height, Qt::Vertical));
}

} // namespace ui
