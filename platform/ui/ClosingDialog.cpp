/*
 * Sends every way of closing through one guarded call of queryUnload, whose answer decides whether
 * the dialog closes.
 */
#include "ClosingDialog.h"

#include <QCloseEvent>
#include <QPointer>

namespace ui {

void ClosingDialog::done(int result) {
    if (runClosing(result)) QDialog::done(result);
}

void ClosingDialog::closeEvent(QCloseEvent* event) {
    if (isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    event->setAccepted(runClosing(QDialog::Rejected));
}

bool ClosingDialog::runClosing(int result) {
    if (m_unloading) return false;
    QPointer<ClosingDialog> alive(this);
    m_unloading = true;
    const bool close = queryUnload(result);
    // The closing may have deleted the dialog; resetting m_unloading would then write to freed
    // memory.
    if (!alive) return false;
    m_unloading = false;
    return close;
}

} // namespace ui
