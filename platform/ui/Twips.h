#pragma once
#include <QRect>
#include <Qt>

class QWidget;

// Positions and sizes of the windows are given in twips: 1440 to the inch, so 15 twips to a
// pixel on a 96 dpi screen. They are scaled by the screen's logical dpi.
namespace ui {

int twipsToPixels(int twips, Qt::Orientation orientation = Qt::Horizontal);
int pixelsToTwips(int pixels, Qt::Orientation orientation = Qt::Horizontal);

// The pixel rectangle of Left, Top, Width, Height in twips.
QRect twipsRect(int left, int top, int width, int height);
// Places and sizes a widget by Left, Top, Width, Height in twips (inside its parent).
void placeTwips(QWidget& widget, int left, int top, int width, int height);
// Sizes a widget (a window's inner size) by Width and Height in twips.
void resizeTwips(QWidget& widget, int width, int height);

} // namespace ui
