// The habits every window shares where Qt's own differ: the right button selects nothing in a
// list or tree, and Enter presses only a button named the default.
#include "ui_test_support.h"

#include "tests/common/Clicks.h"

#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

// Sends mouse and key events to list, tree, button and dialog widgets and checks the selection,
// the buttons pressed and the dialog results. The widgets are plain Qt ones and nothing here
// switches the shared behaviour on, so it must already be in force when a test runs. Each test
// waits for its window to be active before it sends input. Both sides are covered: what must no
// longer happen, and what has to go on working, such as left clicks, arrow keys and named default
// buttons.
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
        // With this policy the view emits a signal for a context menu request, which the test can
        // count without opening a menu.
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(view, &QWidget::customContextMenuRequested, view, [&] { ++popups; });
        // Row 0 is the known start: a right click on row 2 that selected anything would move the
        // current row away from it.
        view->setCurrentIndex(view->model()->index(0, 0));
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The centre is in viewport coordinates, so the double click below goes to the viewport and
    // not to the view.
    const auto centre = [](QAbstractItemView* view, int row) {
        return view->visualRect(view->model()->index(row, 0)).center();
    };
    const auto entry = [](QAbstractItemView* view, int row) {
        return view->model()->index(row, 0);
    };
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(list), static_cast<QAbstractItemView*>(tree)}) {
        SCOPED_TRACE(view->metaObject()->className());
        // Both views add to the same counter, so it starts again at zero for each.
        popups = 0;
        bvtest::clickEntry(*view, entry(view, 2), Qt::RightButton);
        EXPECT_EQ(view->currentIndex().row(), 0);
        // Stops the test here if the size is wrong, since the next line reads the first element.
        ASSERT_EQ(view->selectionModel()->selectedIndexes().size(), 1);
        EXPECT_EQ(view->selectionModel()->selectedIndexes()[0].row(), 0);
        EXPECT_EQ(popups, 1) << "the pop-up still opens";
        QTest::mouseDClick(view->viewport(), Qt::RightButton, {}, centre(view, 1));
        EXPECT_EQ(view->currentIndex().row(), 0) << "nor does a double click";
        // The left button and the keys still choose.
        bvtest::clickEntry(*view, entry(view, 2), Qt::LeftButton);
        EXPECT_EQ(view->currentIndex().row(), 2);
        // From row 2, Up must give row 1, which also shows that the left click really moved the
        // current entry.
        QTest::keyClick(view, Qt::Key_Up);
        EXPECT_EQ(view->currentIndex().row(), 1);
    }
}

// Push buttons in a QDialog are auto-default, so Qt by itself would let Enter in the line edit
// press one of them although none was named.
TEST(ControlHabits, EnterInABoxPressesOnlyTheButtonNamedTheDefault) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QLineEdit(&dialog);
    auto* first = new QPushButton("&First", &dialog);
    auto* second = new QPushButton("&Second", &dialog);
    layout->addWidget(box);
    layout->addWidget(first);
    layout->addWidget(second);
    QStringList pressed;
    QObject::connect(first, &QPushButton::clicked, &dialog, [&] { pressed << "first"; });
    QObject::connect(second, &QPushButton::clicked, &dialog, [&] { pressed << "second"; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(pressed.isEmpty()) << "not the first button of the tab order";
    // A button that had the focus does not keep Enter once it lost it.
    second->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    // The keypad's Enter is a key code of its own, so it is tried as well as Return.
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(pressed.isEmpty()) << "not the button focused last";
    // Enter must not have closed the dialog either.
    EXPECT_TRUE(dialog.isVisible());

    second->setDefault(true); // the window names its default
    QTest::keyClick(box, Qt::Key_Return);
    // Exactly one entry: the two earlier key presses added nothing, and the named default was
    // pressed once.
    EXPECT_EQ(pressed, QStringList{"second"});
}

// The standard boxes and dialogs keep their default, and a focused button there takes Enter.
TEST(ControlHabits, TheStandardBoxesKeepTheirDefault) {
    uitest::RealBoxes real;
    QMessageBox question(QMessageBox::Question, "Delete", "Delete it?",
                         QMessageBox::Yes | QMessageBox::No);
    question.setDefaultButton(QMessageBox::No);
    // Shown without exec(), so the test goes on and can send the key itself.
    question.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
    QTest::keyClick(&question, Qt::Key_Return);
    EXPECT_EQ(question.clickedButton(), question.button(QMessageBox::No));

    // A new box is needed because the answer closed the first one.
    QMessageBox again(QMessageBox::Question, "Delete", "Delete it?",
                      QMessageBox::Yes | QMessageBox::No);
    again.setDefaultButton(QMessageBox::No);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    // The focus is put on the button that is not the default, so the result tells which of the two
    // Enter follows: Yes has the focus, No is the default.
    again.button(QMessageBox::Yes)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(again.button(QMessageBox::Yes), Qt::Key_Return);
    EXPECT_EQ(again.clickedButton(), again.button(QMessageBox::Yes));

    QInputDialog input;
    input.setInputMode(QInputDialog::TextInput);
    input.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&input));
    // The line edit is the dialog's own child, so it is looked up by type.
    QLineEdit* text = input.findChild<QLineEdit*>();
    ASSERT_TRUE(text);
    QTest::keyClicks(text, "typed");
    // Return in the text field has to reach the dialog's default button, which accepts it with the
    // typed text.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(input.result(), QDialog::Accepted);
    EXPECT_EQ(input.textValue(), "typed");
}
