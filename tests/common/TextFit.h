#pragma once
// Whether a window shows its texts whole, as a person sees it on the screen.
#include <QStringList>

class QWidget;

namespace bvtest {

// Each text that a visible label, push button, check box, radio button or group box of the
// window shows cut off (wider or, wrapped, higher than its control), each entry of a tree or list
// wider than its column, each cut column heading of a list or grid and each column of figures
// whose right end its view cuts off, each entry box that reaches past its frame or window or is
// too narrow for a few characters, and each two texts that overlap, described for the test's
// message. With All, every page of the window's page stacks and tab controls is looked at in
// turn and its trees are opened out; with Shown, only what the window shows now, changing
// nothing in it.
enum class TextPages { All, Shown };
QStringList clippedTexts(QWidget& window, TextPages pages = TextPages::All);

} // namespace bvtest
