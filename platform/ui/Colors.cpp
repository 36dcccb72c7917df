/*
 * Converts between colour numbers and QColor, and paints boxes as usable or not. System colours
 * are looked up in the application palette at the moment of the call, so a QColor obtained earlier
 * does not follow a later palette change.
 */
#include "Colors.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>

namespace ui {

namespace {

QColor systemColor(quint32 index) {
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 0:
        return pal.color(QPalette::Button); // scroll bars
    case 1:
        return pal.color(QPalette::Dark); // desktop
    case 2:
        return pal.color(QPalette::Highlight); // active caption
    case 3:
        return pal.color(QPalette::Mid); // inactive caption
    case 4:
        return pal.color(QPalette::Window); // menu bar
    case 5:
        return pal.color(QPalette::Base); // window background
    case 6:
        return pal.color(QPalette::Shadow); // window frame
    case 7:
        return pal.color(QPalette::WindowText); // menu text
    case 8:
        return pal.color(QPalette::Text); // window text
    case 9:
        return pal.color(QPalette::HighlightedText); // caption text
    case 10:
    case 11:
        return pal.color(QPalette::Window); // borders
    case 12:
        return pal.color(QPalette::Dark); // application workspace
    case 13:
        return pal.color(QPalette::Highlight);
    case 14:
        return pal.color(QPalette::HighlightedText);
    case 15:
        return pal.color(QPalette::Button); // button face
    case 16:
        return pal.color(QPalette::Mid); // button shadow
    case 17:
        return pal.color(QPalette::Disabled, QPalette::Text); // gray text
    case 18:
        return pal.color(QPalette::ButtonText);
    case 19:
        return pal.color(QPalette::Disabled, QPalette::WindowText);
    case 20:
        return pal.color(QPalette::Light); // button highlight
    case 21:
        return pal.color(QPalette::Shadow); // 3D dark shadow
    case 22:
        return pal.color(QPalette::Midlight); // 3D light
    case 23:
        return pal.color(QPalette::ToolTipText);
    case 24:
        return pal.color(QPalette::ToolTipBase);
    default:
        return pal.color(QPalette::Window);
    }
}

} // namespace

// The top bit selects a system colour, whose index is the low byte: 0x80000011 gives index 17, the
// disabled text colour. Otherwise the bytes are red, green and blue from the low end: 8117497 is
// 0x7BDCF9, so red 0xF9, green 0xDC, blue 0x7B.
QColor oleColor(quint32 value) {
    if (value & 0x80000000u) return systemColor(value & 0xFFu);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Alpha is dropped, and a colour that came from a system index returns as its plain red, green and
// blue.
quint32 toOleColor(const QColor& color) {
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

void setBoxColour(QWidget& box, bool usable) {
    QPalette colours = box.palette();
    // Taken from the application palette, not from the box, whose own Base may already have been
    // overwritten by an earlier call; that is how a box gets its window colour back.
    const QColor colour = oleColor(usable ? vbWindowBackground : vbButtonFace);
    colours.setColor(QPalette::Base, colour);
    // A drop-down list draws its face with the button colour.
    if (qobject_cast<QComboBox*>(&box)) colours.setColor(QPalette::Button, colour);
    box.setPalette(colours);
}

} // namespace ui
