#pragma once
// What a user does with the mouse that a key click cannot stand for.
#include <QString>
#include <Qt>

class QLineEdit;
namespace ui {
class FlexGrid;
}

namespace bvtest {

// A click on a cell of the grid (the left button unless told), scrolled into view first.
void clickCell(ui::FlexGrid& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton);

// The text put on the clipboard and pasted into the box through the box's own pop-up menu, as a
// right click and Paste do. False (with a failure) when the menu has no Paste.
bool pasteFromMenu(QLineEdit& box, const QString& text);

// The text dragged from elsewhere and dropped on the middle of the box.
void dropText(QLineEdit& box, const QString& text);

} // namespace bvtest
