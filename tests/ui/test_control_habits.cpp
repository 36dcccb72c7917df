// The habits every window shares where Qt's own differ: the right button selects nothing in a
// list or tree.
#include "ui_test_support.h"

#include "tests/common/Clicks.h"

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

TEST(ControlHabits, TheRightButtonSelectsNothingInAListOrATreeAndStillOpensThePopup) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QListWidget(&window);
    list->addItems({"one", "two", "three"});
    auto* tree = new QTreeWidget(&window);
    tree->setHeaderHidden(true);
    for (const char* text : {"first", "second", "third"})
        new QTreeWidgetItem(tree, {text});
    layout->addWidget(list);
    layout->addWidget(tree);
    int popups = 0;
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(list), static_cast<QAbstractItemView*>(tree)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(view, &QWidget::customContextMenuRequested, view, [&] { ++popups; });
        view->setCurrentIndex(view->model()->index(0, 0));
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const auto centre = [](QAbstractItemView* view, int row) {
        return view->visualRect(view->model()->index(row, 0)).center();
    };
    const auto entry = [](QAbstractItemView* view, int row) {
        return view->model()->index(row, 0);
    };
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(list), static_cast<QAbstractItemView*>(tree)}) {
        SCOPED_TRACE(view->metaObject()->className());
        popups = 0;
        bvtest::clickEntry(*view, entry(view, 2), Qt::RightButton);
        EXPECT_EQ(view->currentIndex().row(), 0);
        ASSERT_EQ(view->selectionModel()->selectedIndexes().size(), 1);
        EXPECT_EQ(view->selectionModel()->selectedIndexes()[0].row(), 0);
        EXPECT_EQ(popups, 1) << "the pop-up still opens";
        QTest::mouseDClick(view->viewport(), Qt::RightButton, {}, centre(view, 1));
        EXPECT_EQ(view->currentIndex().row(), 0) << "nor does a double click";
        // The left button and the keys still choose.
        bvtest::clickEntry(*view, entry(view, 2), Qt::LeftButton);
        EXPECT_EQ(view->currentIndex().row(), 2);
        QTest::keyClick(view, Qt::Key_Up);
        EXPECT_EQ(view->currentIndex().row(), 1);
    }
}
