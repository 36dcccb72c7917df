#pragma once
#include <QHash>
#include <QStackedWidget>

class QFrame;

// The pages of a window that shows one of them at a time in one place (a wizard's steps, the
// frames a window swaps): each page is added once under a key (a step code), and showing one
// hides the others. The stack is placed where the pages show, and the pages fill it.
namespace ui {

class PageStack : public QStackedWidget {
    Q_OBJECT

public:
    explicit PageStack(QWidget* parent = nullptr);

    // A new empty page under the key, or the given page (taken over by the stack).
    QFrame* addPage(int key);
    void addPage(int key, QWidget* page);
    // The page of the key; null when there is none.
    QWidget* page(int key) const { return m_pages.value(key); }

    // Shows the page of the key, and no other.
    void showPage(int key);
    // The key of the page shown; -1 before any was shown.
    int shownKey() const { return m_shown; }

signals:
    void PageShown(int key);

private:
    QHash<int, QWidget*> m_pages;
    int m_shown = -1;
};

} // namespace ui
