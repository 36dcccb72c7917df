#pragma once
#include <QColor>

class QWidget;

// Colours as the windows' code gives them: a number with red in the low byte, green in the
// second and blue in the third (8117497 is red 249, green 220, blue 123), or a system colour
// 0x80000000 + index (0x80000011 "Gray Text") that follows the desktop's palette.
namespace ui {

constexpr quint32 vbButtonFace = 0x8000000F;
constexpr quint32 vbButtonText = 0x80000012;
constexpr quint32 vbGrayText = 0x80000011;
constexpr quint32 vbHighlight = 0x8000000D;
constexpr quint32 vbHighlightText = 0x8000000E;
constexpr quint32 vbWindowBackground = 0x80000005;
constexpr quint32 vbWindowText = 0x80000008;

QColor oleColor(quint32 value);
// The windows' highlight: the in-cell editor, the current cell of a grid and a cell that cannot
// be edited (8117497: red 249, green 220, blue 123).
inline QColor highlightColour() {
    return QColor(249, 220, 123);
}
// The number of a plain colour (system colours are not given back as system colours).
quint32 toOleColor(const QColor& color);

// A text or list box's background: the window colour while it can be used, the button face
// while it cannot.
void setBoxColour(QWidget& box, bool usable);

} // namespace ui
