#pragma once
#include <QMargins>
#include <QRect>

class QWidget;

// Every top-level window of the program opens inside the free area of its screen: centred on
// its owner (or on the screen when it has none) and moved so that its frame, title bar
// included, stays within the area; one larger than the area opens at its top left corner. A
// window the code has placed keeps its place as long as it fits; maximised windows are left
// alone. The windows' sizes are made to fit a 1280 by 800 screen.
namespace ui {

// Places each window at its first showing. Call once, after the application object exists.
void installWindowPlacement();

// The free area of the screen the window opens on (its owner's screen first).
QRect availableArea(const QWidget& window);
// The frame a window manager puts around the window: the real one once it is known, else room
// for a usual title bar and border.
QMargins frameAllowance(const QWidget& window);
// Makes the window open centred on the free area of its screen (its owner's screen), not over
// its owner: at its first showing, and wherever it is placed as a first showing does.
void opensCentredOnScreen(QWidget& window);
// Places the window as its first showing does.
void placeOnScreen(QWidget& window);
// Centres the window on its owner (or the screen) as a first showing does, wherever it stands:
// for a window that takes its size only as it is shown.
void centreOnOwner(QWidget& window);
// The window the user works in: the active one, or, between two windows (a box has just closed
// and the window manager has not activated its owner again yet), the one active last that is
// still shown; null when there is none.
QWidget* lastActiveWindow();
// The window's frame as placing takes it: its geometry with frameAllowance around it, in
// screen coordinates; its top left corner is where a window the code places goes.
QRect outerFrame(const QWidget& window);
// The width a title bar needs to show the window's title whole, in a window manager's bold
// title font, beside the window's icon and its buttons.
int titleBarWidth(const QWidget& window);
// Sizes the window so that, with frameAllowance around it, its frame is of this size.
void resizeOuter(QWidget& window, const QSize& outer);

} // namespace ui
