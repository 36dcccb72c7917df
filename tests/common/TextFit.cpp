#include "TextFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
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

// A wrapped text's height at the widget's present width.
QString clippedHeight(const QWidget* w) {
    const int needed = w->heightForWidth(w->width());
    if (needed > w->height())
        return QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(w->height());
    return {};
}

QString clipped(const QLabel* label) {
    if (label->text().trimmed().isEmpty() || !label->pixmap().isNull()) return {};
    if (label->wordWrap()) return clippedHeight(label);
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
    if (box->hasHeightForWidth()) return clippedHeight(box);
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

// The entries of a tree or list: a one-column tree (a window's tree of pages) within its view,
// the cells of one of several columns within their column. Opened out, every entry is looked at;
// else only those its open branches show.
void checkTree(QTreeWidget* tree, bool openOut, QStringList& found) {
    if (openOut) {
        tree->expandAll();
        QApplication::processEvents();
    }
    const QRect room = tree->viewport()->rect();
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (!openOut && tree->visualItemRect(*it).isEmpty()) continue; // in a closed branch
        for (int c = 0; c < tree->columnCount(); ++c) {
            const QString text = (*it)->text(c).trimmed();
            if (text.isEmpty() || tree->isColumnHidden(c)) continue;
            const QRect cell = tree->visualRect(tree->indexFromItem(*it, c));
            int needed = tree->fontMetrics().horizontalAdvance(text) + 2 * margin;
            if (!(*it)->icon(c).isNull()) needed += tree->iconSize().width() + 4;
            // Across only: a row scrolled out of view shows whole when scrolled back.
            const int has = tree->columnCount() == 1
                                ? room.right() + 1 - cell.left()
                                : std::min(cell.right(), room.right()) -
                                      std::max(cell.left(), room.left()) + 1;
            if (needed > has)
                found << describe(tree, text) +
                             QStringLiteral(": needs %1 px, has %2").arg(needed).arg(has);
            // A figure stands at its cell's right end: the view's edge cuts it there.
            else if (((*it)->textAlignment(c) & Qt::AlignRight) && cell.right() > room.right())
                found << describe(tree, text) +
                             QStringLiteral(": right-aligned cell ends %1 px past the view")
                                 .arg(cell.right() - room.right());
        }
    }
}

// The cells of a grid that show an entry of one of the window's pick lists (the list a cell's
// editor offers, or the same choice in a box of the window): a choice shows whole where it is
// shown. Across only, as for trees.
void checkChoiceCells(QTableView* table, const QSet<QString>& choices, QStringList& found) {
    const QAbstractItemModel* model = table->model();
    if (!model || choices.isEmpty()) return;
    const QRect room = table->viewport()->rect();
    const int margin =
        table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (table->isRowHidden(r)) continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            const QRect cell = table->visualRect(index);
            if (table->isColumnHidden(c) || cell.isEmpty() || !room.intersects(cell)) continue;
            const QString text = index.data().toString().trimmed();
            if (!choices.contains(text)) continue;
            const int needed = table->fontMetrics().horizontalAdvance(text) + 2 * margin;
            if (needed > cell.width())
                found << describe(table->parentWidget(), text) +
                             QStringLiteral(": needs %1 px, has %2").arg(needed).arg(cell.width());
        }
    }
}

// The column headings of a list or grid that are cut, where the list opens: at their columns'
// edges, or at the view's for the last column of a grid that nearly fits; and a column of
// figures (right-aligned) whose right end, where its figures stand, the view of a grid that does
// not scroll across cuts off.
bool scrollsAcross(const QHeaderView* header) {
    const auto* view = qobject_cast<const QAbstractScrollArea*>(header->parentWidget());
    return view && view->horizontalScrollBar()->isVisible() &&
           view->horizontalScrollBar()->maximum() > 0;
}

void checkHeadings(QHeaderView* header, QStringList& found) {
    const QAbstractItemModel* model = header->model();
    if (!model || header->orientation() != Qt::Horizontal) return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics fm(header->font());
    int last = -1;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c) && header->sectionSize(c) > 0) last = c;
    for (int c = 0; c <= last; ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
        const int left = header->sectionViewportPosition(c);
        const int shown = std::min(header->sectionSize(c), header->viewport()->width() - left);
        if (shown <= 0) continue;
        const QString text = model->headerData(c, Qt::Horizontal).toString().trimmed();
        const auto align =
            Qt::Alignment(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        const int needed = fm.horizontalAdvance(text) + 2 * margin;
        // The view's edge cuts the last heading of a grid that nearly fits: most of it shows.
        // Of a grid meant to scroll, only a stub shows; one with its scroll bar out brings the
        // rest into view.
        const bool scrolls = scrollsAcross(header);
        const bool cutByView = c == last && shown < needed && 2 * shown >= needed && !scrolls;
        const int has = cutByView ? shown : header->sectionSize(c);
        QString why;
        if (!text.isEmpty() && needed > has)
            why = QStringLiteral("heading needs %1 px, has %2").arg(needed).arg(has);
        else if (shown < header->sectionSize(c) && (align & Qt::AlignRight) && !scrolls)
            why = QStringLiteral("right-aligned column shows %1 px of %2")
                      .arg(shown)
                      .arg(header->sectionSize(c));
        if (!why.isEmpty()) found << describe(header->parentWidget(), text) + ": " + why;
    }
}

// An entry box (or a framed label that shows a value) that reaches past its frame or window is
// cut there; one that touches the window's edge looks so.
bool isEntryBox(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->frameShape() != QFrame::NoFrame;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// A text box too narrow for a few characters, squeezed by its layout.
QString tooNarrow(const QWidget* w) {
    const auto* box = qobject_cast<const QLineEdit*>(w);
    if (!box || !box->hasFrame() || qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) ||
        qobject_cast<const QComboBox*>(w->parentWidget()))
        return {};
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const int needed = 4 * box->fontMetrics().averageCharWidth() + 2 * frame + 4;
    if (box->width() >= needed) return {};
    return QStringLiteral("shows less than 4 characters (%1 px)").arg(box->width());
}

QString outsideParent(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow() || qobject_cast<const QAbstractSpinBox*>(parent) ||
        qobject_cast<const QComboBox*>(parent))
        return {};
    // The window's own page keeps a margin at its right edge.
    const auto* main = qobject_cast<const QMainWindow*>(w->window());
    const bool page = parent == w->window() || (main && parent == main->centralWidget());
    const int margin = page ? 6 : 0;
    if (parent->rect().marginsRemoved({0, 0, margin, 0}).contains(w->geometry())) return {};
    return QStringLiteral("reaches past %1 (%2,%3 %4x%5 in %6x%7)")
        .arg(parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className())
                                            : parent->objectName())
        .arg(w->x())
        .arg(w->y())
        .arg(w->width())
        .arg(w->height())
        .arg(parent->width())
        .arg(parent->height());
}

// The least blank pixels between a caption's text and the box after it.
constexpr int kCaptionGap = 2;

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

// The texts of the controls the user sees now; with openOut, every entry of their trees.
void checkShown(QWidget& window, bool openOut, QStringList& found) {
    QSet<QString> choices;
    for (const QComboBox* box : window.findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            if (!box->itemText(i).trimmed().isEmpty()) choices.insert(box->itemText(i).trimmed());
    QList<QWidget*> texts;
    QList<QWidget*> boxes;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || ownSized(w) || w->window() != &window) continue;
        QString why;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            why = clipped(label);
            if (why.isEmpty() && isEntryBox(label)) why = outsideParent(label);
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
        } else if (auto* table = qobject_cast<QTableView*>(w)) {
            checkChoiceCells(table, choices, found);
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            checkHeadings(header, found);
        } else if (isEntryBox(w)) {
            boxes << w;
            why = outsideParent(w);
            if (why.isEmpty()) why = tooNarrow(w);
            text = w->objectName();
        }
        if (!why.isEmpty()) found << describe(w, text) + ": " + why;
    }
    // A caption runs into the box after it on its row: the two read as one.
    for (QWidget* caption : texts) {
        const auto* label = qobject_cast<QLabel*>(caption);
        if (!label || isEntryBox(label) || label->text().trimmed().isEmpty()) continue;
        const QRect text = textExtent(label);
        for (QWidget* box : boxes) {
            if (box->parentWidget() != label->parentWidget()) continue;
            const QRect b = box->geometry();
            if (b.top() > text.bottom() || b.bottom() < text.top()) continue;
            const int gap = b.left() - text.right() - 1;
            if (b.left() <= text.left() || gap >= kCaptionGap) continue;
            found << describe(label, label->text()) + " touches " + describe(box, QString()) +
                         QStringLiteral(" (%1 px apart)").arg(gap);
        }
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
