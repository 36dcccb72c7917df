/*
 * Keeps a window's pages in the stacked widget and finds them by key through m_pages, not by their
 * order.
 */
#include "PageStack.h"

#include <QFrame>

namespace ui {

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent) {
    // Nothing shows before the window shows its first page.
    addWidget(new QWidget(this));
}

QFrame* PageStack::addPage(int key) {
    auto* page = new QFrame(this);
    addPage(key, page);
    return page;
}

void PageStack::addPage(int key, QWidget* page) {
    Q_ASSERT(page && !m_pages.contains(key));
    m_pages.insert(key, page);
    addWidget(page);
}

void PageStack::showPage(int key) {
    QWidget* shown = m_pages.value(key);
    Q_ASSERT(shown);
    // Where asserts are compiled out, an unknown key leaves the current page and m_shown unchanged
    // and emits nothing.
    if (!shown) return;
    setCurrentWidget(shown);
    m_shown = key;
    emit PageShown(key);
}

} // namespace ui
