#include "TextFit.h"

#include "platform/ui/FlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace bvtest {

namespace {

QString describe(const QWidget* w, const QString& text) {
    return QStringLiteral("%1 \"%2\"")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName(),
             text);
}

QString plain(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Tool bar buttons and the controls of tab bars and item views size themselves.
bool ownSized(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QToolBar*>(p)) return true;
        if (p->isWindow()) break;
    }
    return false;
}

QString clipped(const QLabel* label) {
    if (label->text().trimmed().isEmpty() || !label->pixmap().isNull()) return {};
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            return QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(label->height());
        return {};
    }
    const QSize hint = label->sizeHint();
    if (hint.width() > label->width() || hint.height() > label->height() + 1)
        return QStringLiteral("needs %1x%2, has %3x%4")
            .arg(hint.width())
            .arg(hint.height())
            .arg(label->width())
            .arg(label->height());
    return {};
}

QString clipped(const QPushButton* button) {
    if (button->text().isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.rect = button->rect();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int needed = button->fontMetrics().horizontalAdvance(plain(button->text()));
    if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
    if (needed > room.width())
        return QStringLiteral("needs %1 px, has %2").arg(needed).arg(room.width());
    return {};
}

QString clipped(const QAbstractButton* box) {
    if (box->text().isEmpty()) return {};
    if (box->hasHeightForWidth()) {
        const int needed = box->heightForWidth(box->width());
        if (needed > box->height())
            return QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(box->height());
        return {};
    }
    const QSize hint = box->sizeHint();
    if (hint.width() > box->width())
        return QStringLiteral("needs %1 px, has %2").arg(hint.width()).arg(box->width());
    return {};
}

QString clipped(const QGroupBox* group) {
    if (group->title().isEmpty()) return {};
    const int needed = group->fontMetrics().horizontalAdvance(plain(group->title())) + 16;
    if (needed > group->width())
        return QStringLiteral("needs %1 px, has %2").arg(needed).arg(group->width());
    return {};
}

// The entries of a tree, opened out: a one-column tree (a window's tree of pages) in its view,
// a tree of columns (a list of figures) cell by cell in its columns.
void checkTree(QTreeWidget* tree, bool openOut, QStringList& found) {
    if (openOut) {
        tree->expandAll();
        QApplication::processEvents();
    }
    const int columns = tree->columnCount();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (!openOut && tree->visualItemRect(*it).isEmpty()) continue;
        for (int c = 0; c < columns; ++c) {
            const QString text = (*it)->text(c).trimmed();
            if (text.isEmpty()) continue;
            int needed = tree->fontMetrics().horizontalAdvance(text) + 6;
            if (c == 0) needed += tree->visualItemRect(*it).left();
            if (!(*it)->icon(c).isNull()) needed += tree->iconSize().width() + 4;
            const int room =
                columns == 1 ? tree->viewport()->width() : tree->header()->sectionSize(c);
            if (needed > room)
                found << describe(tree, text) +
                             QStringLiteral(": needs %1 px, has %2").arg(needed).arg(room);
        }
    }
}

// The headings of a grid's shown columns, measured as the grid fits a column to its heading.
void checkHeadings(ui::FlexGrid* grid, QStringList& found) {
    if (grid->FixedRows() < 1) return;
    auto* table = grid->findChild<QTableView*>();
    if (!table) return;
    const QHeaderView* header = table->horizontalHeader();
    const QFontMetrics metrics(header->font(), header);
    const int padding =
        2 * (table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, table) + 2);
    for (int c = grid->FixedCols(); c < grid->Cols(); ++c) {
        const int room = header->sectionSize(c - grid->FixedCols());
        const QString text = grid->TextMatrix(0, c).trimmed();
        if (room == 0 || header->isSectionHidden(c - grid->FixedCols()) || text.isEmpty()) continue;
        const int needed = metrics.horizontalAdvance(text) + padding;
        if (needed > room)
            found << describe(grid, text) +
                         QStringLiteral(" heading: needs %1 px, has %2").arg(needed).arg(room);
    }
}

// Where a control's text shows: a label's text takes only part of it, by its alignment.
QRect textExtent(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label) return w->geometry();
    const QSize hint = label->sizeHint();
    const int width = label->wordWrap() ? w->width() : std::min(w->width(), hint.width());
    const int height = std::min(w->height(), label->wordWrap() ? label->heightForWidth(w->width())
                                                               : hint.height());
    const Qt::Alignment a = label->alignment();
    const int x = a & Qt::AlignRight     ? w->width() - width
                  : a & Qt::AlignHCenter ? (w->width() - width) / 2
                                         : 0;
    const int y = a & Qt::AlignBottom ? w->height() - height
                  : a & Qt::AlignTop  ? 0
                                      : (w->height() - height) / 2;
    return {w->geometry().topLeft() + QPoint(x, y), QSize(width, height)};
}

// The texts of the controls the user sees now.
void checkShown(QWidget& window, bool openOut, QStringList& found) {
    QList<QWidget*> texts;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || ownSized(w) || w->window() != &window) continue;
        QString why;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            why = clipped(label);
            text = label->text();
            texts << w;
        } else if (auto* push = qobject_cast<QPushButton*>(w)) {
            why = clipped(push);
            text = push->text();
            texts << w;
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* box = static_cast<QAbstractButton*>(w);
            why = clipped(box);
            text = box->text();
            texts << w;
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            why = clipped(group);
            text = group->title();
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            checkTree(tree, openOut, found);
        } else if (auto* grid = qobject_cast<ui::FlexGrid*>(w)) {
            checkHeadings(grid, found);
        }
        if (!why.isEmpty()) found << describe(w, text) + ": " + why;
    }
    // Two texts on top of each other hide each other.
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j) {
            QWidget* a = texts[i];
            QWidget* b = texts[j];
            if (a->parentWidget() != b->parentWidget()) continue;
            if (!textExtent(a).intersects(textExtent(b))) continue;
            const auto textOf = [](QWidget* w) {
                if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
                return static_cast<QAbstractButton*>(w)->text();
            };
            if (textOf(a).trimmed().isEmpty() || textOf(b).trimmed().isEmpty()) continue;
            found << describe(a, textOf(a)) + " overlaps " + describe(b, textOf(b));
        }
}

} // namespace

QStringList clippedTexts(QWidget& window, TextPages pages) {
    QStringList found;
    checkShown(window, pages == TextPages::All, found);
    if (pages == TextPages::Shown) return found;
    // The other pages of the window's page stacks, one stack at a time.
    for (QStackedWidget* stack : window.findChildren<QStackedWidget*>()) {
        if (!stack->isVisibleTo(&window)) continue;
        auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
        const int current = stack->currentIndex();
        for (int page = 0; page < stack->count(); ++page) {
            if (page == current) continue;
            if (tabs && !tabs->isTabVisible(page)) continue;
            if (tabs)
                tabs->setCurrentIndex(page);
            else
                stack->setCurrentIndex(page);
            QApplication::processEvents();
            checkShown(window, true, found);
        }
        if (tabs)
            tabs->setCurrentIndex(current);
        else
            stack->setCurrentIndex(current);
    }
    found.removeDuplicates();
    return found;
}

} // namespace bvtest
