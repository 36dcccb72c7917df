/*
 * Each guard pushes one wait cursor onto Qt's override stack and adds one to a shared depth count;
 * release undoes both once, whether called directly or by the destructor.
 */
#include "Hourglass.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

namespace ui {

namespace {
int g_depth = 0;
}

HourglassGuard::HourglassGuard() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++g_depth;
}

HourglassGuard::~HourglassGuard() {
    release();
}

void HourglassGuard::release() {
    if (!m_active) return;
    m_active = false;
    --g_depth;
    QGuiApplication::restoreOverrideCursor();
}

bool hourglassShown() {
    return g_depth > 0;
}

void keepPainting() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace ui
