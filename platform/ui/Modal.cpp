#include "Modal.h"

#include "ResponderHooks.h"
#include "ShownText.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace ui {

int showModal(QDialog& window) {
    HeldTexts::releaseAll(); // the window is not shown over a reset's old texts
    if (detail::scripted()) {
        auto a =
            detail::take({BoxKind::Modal, window.windowTitle(), window.objectName(), 0, {}, false});
        if (!a)
            return QDialog::Rejected; // an unexpected window is not shown: it would wait forever
        QPointer<QDialog> guard(&window);
        QTimer::singleShot(0, &window, [guard, driver = std::move(a->driver)] {
            if (driver) driver(*guard);
            if (guard && guard->isVisible()) {
                detail::reportFailure(
                    QStringLiteral("modal window \"%1\" was left open by its test driver")
                        .arg(guard->windowTitle()));
                guard->reject();
            }
        });
        return window.exec();
    }
    return window.exec();
}

void showModeless(QWidget& window, QWidget* owner) {
    if (owner && window.parentWidget() != owner) {
        // X11 makes only a dialog-type window transient for its owner, which is what keeps it
        // in front of the owner; a main window keeps its minimize and maximize buttons, and a
        // window that names its title-bar buttons itself keeps just those.
        Qt::WindowFlags flags = (window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
        if (!window.inherits("QDialog") && !window.windowFlags().testFlag(Qt::CustomizeWindowHint))
            flags |= Qt::WindowMinMaxButtonsHint;
        window.setParent(owner, flags);
    }
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace ui
