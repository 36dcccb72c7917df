/*
 * Hides a popup once keyboard focus has settled on a widget outside it, checked from the
 * application's focusChanged signal.
 */
#include "Popup.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace ui {

void hideWhenFocusLeaves(QWidget& popup) {
    QObject::connect(qApp, &QApplication::focusChanged, &popup, [p = &popup] {
        if (!p->isVisible()) return;
        QTimer::singleShot(0, p, [p] {
            QWidget* now = QApplication::focusWidget();
            // With no focus widget at all, as when another program becomes active, the popup
            // stays.
            if (now && now != p && !p->isAncestorOf(now)) p->hide();
        });
    });
}

} // namespace ui
