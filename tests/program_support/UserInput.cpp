#include "UserInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

namespace bvtest {

bool pasteFromMenu(QLineEdit& box, const QString& text) {
    box.setFocus();
    QApplication::clipboard()->setText(text);
    const QPoint at = box.rect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, box.mapToGlobal(at));
    QApplication::sendEvent(&box, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        ADD_FAILURE() << "the box shows no pop-up menu";
        return false;
    }
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().remove('&').startsWith("Paste")) paste = a;
    if (paste) paste->trigger();
    menu->close();
    if (!paste) ADD_FAILURE() << "the box's pop-up menu has no Paste";
    return paste != nullptr;
}

} // namespace bvtest
