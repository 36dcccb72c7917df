// Status bar, progress, hourglass, twips and key codes.
#include "platform/ui/Colors.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/PageStack.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WidgetTree.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTableWidget>

using namespace ui;

TEST(StatusBar, PanelsCountFromOneAndAutosizeTakesTheRest) {
    QMainWindow window;
    // The window takes the bar over in setStatusBar and destroys it, so nothing here deletes it.
    auto* bar = new StatusBar(&window);
    window.setStatusBar(bar);
    EXPECT_EQ(bar->addPanel(200, true), 1);
    EXPECT_EQ(bar->addPanel(120), 2);
    EXPECT_EQ(bar->addPanel(80, false, Qt::AlignRight), 3);
    window.resize(800, 300);
    window.show();
    // The panel widths checked below come from the layout, which is settled only once the window
    // is shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    bar->setPanelText(1, "Fetching the Quote information...");
    bar->setPanelText(3, "<b>not rich</b>");
    EXPECT_EQ(bar->panelText(1), "Fetching the Quote information...");
    // As plain text, the tags in a message are shown as characters and not taken as formatting.
    EXPECT_EQ(bar->panel(3)->textFormat(), Qt::PlainText);
    EXPECT_EQ(bar->panelCount(), 3);
    EXPECT_EQ(bar->panelWidth(2), 120);
    EXPECT_EQ(bar->panelWidth(3), 80);
    // Of 800 pixels the fixed panels take 120 + 80, which leaves about 600. The check asks only
    // for more than 400, so margins and spacing can vary with the style.
    EXPECT_GT(bar->panelWidth(1), 400); // the first panel takes what the others leave
    bar->setPanelWidth(2, 150);
    // A new width takes effect when the layout runs again, which happens through the event loop.
    QApplication::processEvents();
    EXPECT_EQ(bar->panelWidth(2), 150);
    bar->setPanelAppearance(2, StatusBar::Flat);
    EXPECT_EQ(bar->panelAppearance(2), StatusBar::Flat);
    EXPECT_EQ(bar->panel(2)->frameShape(), QFrame::NoFrame);
    // Panels run from 1 to 3, so 0 and 4 are the nearest numbers outside on either side.
    EXPECT_THROW(bar->panelText(0), std::out_of_range);
    EXPECT_THROW(bar->setPanelText(4, "x"), std::out_of_range);
}

TEST(StatusBar, ProgressOverAPanelForTheLengthOfTheWork) {
    QMainWindow window;
    auto* bar = new StatusBar(&window);
    window.setStatusBar(bar);
    bar->addPanel(300, true);
    bar->addPanel(120);
    bar->addPanel(80);
    bar->setProgressPanel(2);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(bar->progressVisible());

    // The guard shows the progress for its own lifetime. The lambda leaves either by an early
    // return at 10 or at its end at 40, and the bar must be hidden after both.
    auto work = [&](bool leaveEarly) {
        ProgressGuard progress(bar, 40);
        EXPECT_TRUE(bar->progressVisible());
        EXPECT_EQ(bar->progressMax(), 40);
        for (int i = 0; i < 10; ++i)
            progress.step();
        EXPECT_EQ(bar->progressValue(), 10);
        if (leaveEarly) return;
        progress.setValue(99); // beyond the maximum: held at it
        EXPECT_EQ(bar->progressValue(), 40);
    };
    work(false);
    EXPECT_FALSE(bar->progressVisible());
    // The value goes back to 0 as well, so the next work does not begin with the last one's
    // progress.
    EXPECT_EQ(bar->progressValue(), 0);
    work(true);
    EXPECT_FALSE(bar->progressVisible());
    // It sits over the second panel.
    EXPECT_EQ(bar->progressBar()->parentWidget(), bar->panel(2));
}

TEST(Hourglass, NestsAndRestoresOnEveryPath) {
    // The checks below assume that no override cursor is set at the start; one left over from
    // elsewhere would spoil them.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Leaves its guard's scope by a return or by an exception, the two paths on which the cursor
    // must be put back.
    auto inner = [](bool early) {
        HourglassGuard busy;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        if (early) return;
        throw std::runtime_error("failed");
    };
    {
        HourglassGuard outer;
        EXPECT_TRUE(hourglassShown());
        inner(true);
        EXPECT_THROW(inner(false), std::runtime_error);
        // Both inner guards are gone, but the outer one still holds its cursor. The assert comes
        // first because the next line follows the pointer.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        HourglassGuard released;
        released.release();
        // Qt keeps override cursors on a stack. A second restore here would take away the outer
        // guard's cursor, which the next line finds still set.
        released.release(); // once only
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(hourglassShown());
}

TEST(Twips, FifteenTwipsToThePixelAt96Dpi) {
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    // Each value is a multiple of 15, so at 96 dpi none is rounded: 9450 twips are 630 pixels and
    // become 9450 again, and -150 gives -10.
    const struct { int twips; } cases[] = {{0}, {15}, {1440}, {9450}, {-150}};
    for (auto c : cases) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(twipsToPixels(c.twips), qRound(c.twips * dpi / 1440.0));
        EXPECT_EQ(pixelsToTwips(twipsToPixels(c.twips)), c.twips);
    }
    // Fixed numbers hold only at this resolution: 1440 twips are one inch, 96 pixels, and 510
    // pixels times 15 are 7650 twips.
    if (qFuzzyCompare(dpi, 96.0)) {
        EXPECT_EQ(twipsToPixels(1440), 96);
        EXPECT_EQ(pixelsToTwips(510), 7650);
    }
    QWidget parent;
    auto* child = new QWidget(&parent);
    // At 96 dpi this is x 10, y 328, width 630 and height 97. The height is converted by the
    // vertical resolution, which may differ from the horizontal one.
    placeTwips(*child, 150, 4920, 9450, 1455);
    EXPECT_EQ(child->geometry(), twipsRect(150, 4920, 9450, 1455));
    EXPECT_EQ(child->x(), twipsToPixels(150));
    EXPECT_EQ(child->height(), twipsToPixels(1455, Qt::Vertical));
}

TEST(Keys, QtKeysGiveTheOldKeyCodes) {
    // A key press and the three numbers expected from it: the key's code, the shift state and the
    // character's code, which is 0 where none is given.
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        QString text;
        int code;
        int shift;
        int ascii;
    };
    // The key code names the key, not the character: A and a both give 65, while their character
    // codes are 65 and 97. Some rows do not follow the event's text: Backtab has none but gives 9,
    // and Delete has one but gives 0. The keypad modifier changes the 7 to 103 but adds nothing to
    // the shift state.
    const QList<Case> cases = {
        {Qt::Key_F5, {}, "", vbKeyF5, 0, 0},
        {Qt::Key_Tab, {}, "\t", vbKeyTab, 0, 9},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", vbKeyTab, vbShiftMask, 9},
        {Qt::Key_Return, {}, "\r", vbKeyReturn, 0, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", vbKeyReturn, 0, 13},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, vbShiftMask, 'A'},
        {Qt::Key_A, {}, "a", 65, 0, 'a'},
        {Qt::Key_C, Qt::ControlModifier, "\x03", 67, vbCtrlMask, 3},
        {Qt::Key_7, Qt::KeypadModifier, "7", 103, 0, '7'},
        {Qt::Key_Delete, {}, "\x7f", vbKeyDelete, 0, 0},
        {Qt::Key_Down, Qt::AltModifier, "", vbKeyDown, vbAltMask, 0},
        {Qt::Key_Period, {}, ".", 190, 0, '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qtKey);
        QKeyEvent e(QEvent::KeyPress, c.qtKey, c.mods, c.text);
        EXPECT_EQ(vbKeyCode(e), c.code);
        EXPECT_EQ(vbShiftState(e.modifiers()), c.shift);
        EXPECT_EQ(vbKeyAscii(e), c.ascii);
    }
}

TEST(Colors, OleColorsAreRedGreenBlueFromTheLowByte) {
    // 8117497 is 0x7BDCF9: the low byte F9 is red 249, DC is green 220 and 7B is blue 123.
    EXPECT_EQ(oleColor(8117497), QColor(249, 220, 123));
    EXPECT_EQ(toOleColor(QColor(249, 220, 123)), 8117497u);
    EXPECT_EQ(oleColor(0xFFFF00), QColor(0, 255, 255)); // cyan
    // This one is looked up in the application's palette and not split into bytes, so it follows
    // the colour scheme.
    EXPECT_EQ(oleColor(vbGrayText),
              QApplication::palette().color(QPalette::Disabled, QPalette::Text));
}

TEST(PageStack, ShowsOnePageByItsKey) {
    QWidget window;
    auto* pages = new PageStack(&window);
    // Without a widget of the caller's, addPage makes a frame and returns it. The keys are free
    // numbers, not positions: 0, 15 and 8 are added in that order.
    QFrame* start = pages->addPage(0);
    QFrame* engine = pages->addPage(15);
    auto* own = new QLineEdit;
    pages->addPage(8, own);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(pages->shownKey(), -1);
    for (QWidget* page :
         {static_cast<QWidget*>(start), static_cast<QWidget*>(engine), static_cast<QWidget*>(own)})
        EXPECT_FALSE(page->isVisible()); // nothing before the window shows a page

    QList<int> shown;
    // Records the key of each signal, so that the count and the order of the showings can be
    // checked at the end.
    QObject::connect(pages, &PageStack::PageShown, [&](int key) { shown << key; });
    const struct {
        int key;
        QWidget* page;
    } steps[] = {{15, engine}, {8, own}, {0, start}, {15, engine}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        pages->showPage(step.key);
        EXPECT_EQ(pages->shownKey(), step.key);
        EXPECT_EQ(pages->page(step.key), step.page);
        for (QWidget* page : {static_cast<QWidget*>(start), static_cast<QWidget*>(engine),
                              static_cast<QWidget*>(own)})
            EXPECT_EQ(page->isVisible(), page == step.page);
        // Also holds for the line edit, which would by itself be only one line high.
        EXPECT_EQ(step.page->geometry(), pages->rect()); // a page fills the stack
    }
    EXPECT_EQ(shown, (QList<int>{15, 8, 0, 15}));
    // A key that was never added gives null, so callers have to check the result.
    EXPECT_EQ(pages->page(3), nullptr);
}

// The windows' walks over their boxes rely on it: the widgets findChildren gives, in its order,
// down through editable lists, item views and pages, and no object that is not a widget.
TEST(WidgetTree, ListsTheWidgetsFindChildrenLists) {
    QWidget root;
    auto* page = new QFrame(&root);
    auto* row = new QHBoxLayout(page);
    auto* label = new QLabel("Quote", page);
    row->addWidget(label);
    auto* list = new QComboBox(page);
    list->setEditable(true); // a line edit of its own, below it
    row->addWidget(list);
    new QObject(&root); // neither listed nor in the way
    auto* grid = new QTableWidget(3, 2, &root);
    // The table takes the line edit over and puts it below its viewport, so it is not a direct
    // child of the table.
    grid->setCellWidget(1, 1, new QLineEdit); // a widget down in the view's viewport
    new QLabel("Total", &root);

    const QList<QWidget*> found = root.findChildren<QWidget*>();
    const QList<QWidget*> walked = widgetsBelow(root);
    // Compares order as well as content: the same widgets in another order would fail.
    EXPECT_EQ(walked, found);
    EXPECT_TRUE(walked.contains(list->lineEdit()));
    EXPECT_TRUE(walked.contains(grid->cellWidget(1, 1)));
    EXPECT_LT(walked.indexOf(page), walked.indexOf(label)); // a parent before its children
    // A widget without children gives an empty list; the root itself is never part of its own
    // list.
    EXPECT_TRUE(widgetsBelow(*label).isEmpty());
}

// Kept between walks, the list still follows every change to the widgets below its root: one
// made there, one a layout puts there, one taken away, one destroyed.
TEST(WidgetTree, AnIndexKeepsItsWalkUntilTheWidgetsBelowChange) {
    QWidget root, elsewhere;
    auto* page = new QFrame(&root);
    auto* row = new QHBoxLayout(page);
    row->addWidget(new QLabel("Quote", page));
    WidgetIndex index(root);
    // Reads the counter, asks for the list, and tells whether the counter moved, that is, whether
    // this call walked again. The list is checked against findChildren each time, so a kept list
    // must be right too.
    const auto walksAgain = [&] {
        const quint64 walks = index.walks();
        EXPECT_EQ(index.widgets(), root.findChildren<QWidget*>());
        return index.walks() != walks;
    };
    EXPECT_TRUE(walksAgain());
    EXPECT_FALSE(walksAgain());          // nothing changed: the list is kept
    new QLabel("Elsewhere", &elsewhere); // a widget anywhere: looked at again, found the same
    EXPECT_TRUE(walksAgain());

    auto* box = new QLineEdit(page);
    EXPECT_TRUE(walksAgain());
    auto* total = new QLabel("Total");
    // The label was made without a parent; the layout puts it below page, so the list changes
    // without the label naming a parent.
    row->addWidget(total);
    EXPECT_TRUE(walksAgain());
    // The label lives on under the other window, so only its place has changed, not its existence.
    total->setParent(&elsewhere);
    EXPECT_TRUE(walksAgain());
    // A list kept past this point would hold a pointer to a destroyed widget.
    delete box;
    EXPECT_TRUE(walksAgain());
    EXPECT_FALSE(walksAgain());
}
