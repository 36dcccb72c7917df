/*
 * Switches all push buttons below a window, nested ones included, between the style's look and a
 * flat face colour; buttons added later need another call.
 */
#include "ButtonStyle.h"

#include "Colors.h"

#include <QPalette>
#include <QPushButton>

namespace ui {

void setButtonStyle(QWidget& form, bool themed) {
    const auto buttons = form.findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (themed) {
            // An empty palette drops the colour set by the other branch.
            button->setPalette(QPalette());
            button->setAutoFillBackground(false);
        } else {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, oleColor(vbButtonFace));
            button->setPalette(palette);
            button->setAutoFillBackground(true);
        }
    }
}

} // namespace ui
