// The program's style draws edit boxes, tab pages, scroll bars and tool bars from
// copies and the texts of labels, headers and buttons from laid-out lines: every one must look
// exactly as the platform's own style draws it, whatever its size, state, alignment or colours.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Renders the widget at its current size, without needing it on screen. The white fill matters
// because a new QImage holds uninitialised pixels: wherever the style paints nothing or blends,
// two shots of the same look would otherwise differ.
QImage shot(QWidget& box) {
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    box.render(&image);
    return image;
}

// The same box drawn by the program's style and by the plain platform style.
void expectLooksPlain(QWidget& box, const char* what) {
    // Taken while the box has no style of its own, so the application's style draws it; this must
    // come before setStyle below.
    const QImage drawn = shot(box);
    // The cast gives null when the application runs with a style that is no QProxyStyle. The
    // ASSERT then leaves this helper, while the calling test carries on with its next statement.
    const auto* program = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_TRUE(program) << "the tests run with the program's style";
    // A fresh instance is made by name because baseStyle() itself is tied to its proxy: a base
    // style sends its inner calls through proxy(), so the reference would be drawn partly by the
    // program's style again.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(program->baseStyle()->name()));
    ASSERT_TRUE(plain);
    // setStyle doesn't take ownership; `plain` keeps the style and destroys it when this function
    // ends.
    box.setStyle(plain.get());
    const QImage reference = shot(box);
    // Puts the box back on the application's style. Without it the box would point to a destroyed
    // style, and the first shot of the next call wouldn't come from the program's style.
    box.setStyle(nullptr);
    // QImage compares size and pixels exactly, with no tolerance, so one pixel a shade off fails.
    // EXPECT lets the remaining cases run.
    EXPECT_TRUE(drawn == reference) << what;
}

// Null when the application's style is no QProxyStyle; the caller checks for it.
QProxyStyle* programStyle() {
    return qobject_cast<QProxyStyle*>(QApplication::style());
}

// A piece drawn by `draw` with the given style at an odd place on a white picture, at the
// screen's ordinary and at a doubled pixel ratio.
using DrawPiece = std::function<void(QStyle&, QPainter&)>;

// The picture measures 420 by 140 in logical units, so ratio 2 gives 840 by 280 pixels while
// `draw` uses the same coordinates. A piece must fit inside: whatever falls beyond the edge is
// never compared. The widest here, a tool bar of 410 at x 5, ends at 415; the lowest, a scroll bar
// of 130 at y 7, ends at 137.
QImage drawnBy(QStyle& style, const DrawPiece& draw, qreal ratio) {
    QImage image(QSize(420, 140) * ratio, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, since the painter takes its scale from the image.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(style, painter);
    return image;
}

// The piece looks the same from the program's style, drawn fresh and again from its copy, as
// from the plain platform style.
void expectDrawsPlain(const DrawPiece& draw, const QString& what) {
    // Nothing resets the program's style between calls, so whatever it kept from earlier cases is
    // still there for later ones. That is what gives the order of the cases its meaning.
    QProxyStyle* program = programStyle();
    ASSERT_TRUE(program) << "the tests run with the program's style";
    std::unique_ptr<QStyle> plain(QStyleFactory::create(program->baseStyle()->name()));
    ASSERT_TRUE(plain);
    // Both ratios use the same option in turn, so a copy made for 1.0 and reused at 2.0 would show
    // as a difference.
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage reference = drawnBy(*plain, draw, ratio);
        EXPECT_TRUE(drawnBy(*program, draw, ratio) == reference)
            << qPrintable(what) << " " << ratio;
        EXPECT_TRUE(drawnBy(*program, draw, ratio) == reference)
            << qPrintable(what) << " " << ratio << ", from the copy";
    }
}

} // namespace

// One box goes through all the cases, so each starts from the state the previous one left and must
// set size, enabled, read-only and palette anew.
TEST(ProgramStyle, EditBoxesLookAsThePlatformDrawsThem) {
    QLineEdit box;
    box.setText("Corvanel 42");
    struct Case {
        const char* what;
        QSize size;
        bool enabled;
        bool readOnly;
        // An invalid colour, as {} gives, means the platform's own base colour stays.
        QColor base;
    } cases[] = {
        {"plain", {120, 22}, true, false, {}},
        {"another size", {57, 31}, true, false, {}},
        {"disabled", {120, 22}, false, false, {}},
        {"read-only", {120, 22}, true, true, {}},
        {"highlighted", {120, 22}, true, false, QColor(249, 220, 123)},
        {"plain again after the highlight", {120, 22}, true, false, {}},
    };
    for (const Case& c : cases) {
        box.resize(c.size);
        box.setEnabled(c.enabled);
        box.setReadOnly(c.readOnly);
        // Starts from the application's palette, not from the box's current one; otherwise the
        // highlight colour would carry over into the case after it.
        QPalette palette = QApplication::palette(&box);
        if (c.base.isValid()) palette.setColor(QPalette::Base, c.base);
        box.setPalette(palette);
        expectLooksPlain(box, c.what);
        // Drawn a second time, from the copy.
        expectLooksPlain(box, c.what);
    }
}

// Covers the texts through real widgets, each drawn twice in a row, with alignment, colour,
// mnemonic, wrapping and lack of room varied between them.
TEST(ProgramStyle, ItemTextsLookAsThePlatformDrawsThem) {
    QLabel left("Quote Number"), bottomRight("1,234.50"), centred("Items Subtotal"),
        disabled("Expiration Date"), mnemonic("&Customer"), cut("A label wider than its room"),
        wrapped("A label long enough to wrap over two lines");
    bottomRight.setAlignment(Qt::AlignRight | Qt::AlignBottom);
    centred.setAlignment(Qt::AlignCenter);
    disabled.setEnabled(false);
    wrapped.setWordWrap(true);
    QPalette red = left.palette();
    // Without a colour group, setColor changes the role for active, inactive and disabled alike,
    // so the label is red whether or not its window is active.
    red.setColor(QPalette::WindowText, Qt::red);
    centred.setPalette(red);
    QPushButton button("Calculate");
    QCheckBox check("Transfer Quote comments to OE Order Notes");
    QTableWidget table(2, 3);
    table.setHorizontalHeaderLabels({"Description", "Quantity", "Unit Price"});
    table.horizontalHeaderItem(1)->setForeground(Qt::blue); // drawn in a colour of its own
    table.resize(320, 100);
    // The header's case gives no size, so the table must be shown and its events handled first for
    // its layout to size the header.
    table.show();
    QApplication::processEvents();
    const struct {
        const char* what;
        QWidget* widget;
        QSize size;
    } cases[] = {
        {"label", &left, {120, 22}},
        {"label at the bottom right", &bottomRight, {90, 31}},
        {"centred label in red", &centred, {131, 27}},
        {"disabled label", &disabled, {110, 22}},
        {"label with a mnemonic", &mnemonic, {90, 22}},
        {"label cut short", &cut, {60, 9}},
        {"label wrapped", &wrapped, {120, 40}},
        {"button", &button, {90, 26}},
        {"check box", &check, {260, 20}},
        {"header", table.horizontalHeader(), {}},
    };
    for (const auto& c : cases) {
        // A default QSize is -1 by -1 and counts as empty, so the header keeps the size its table
        // gave it.
        if (!c.size.isEmpty()) c.widget->resize(c.size);
        expectLooksPlain(*c.widget, c.what);
        expectLooksPlain(*c.widget, c.what); // drawn again, from the laid-out lines
    }
}

// Each case changes the ordinary option in one way; the same cases follow one another so that
// a changed option served from another's copy shows.
template <class Option> struct Change {
    // `apply` gets an option already filled with the ordinary values and overwrites some of them,
    // so it must run after all the defaults are set.
    const char* what;
    std::function<void(Option&)> apply;
};

TEST(ProgramStyle, TabPagesLookAsThePlatformDrawsThem) {
    QTabWidget widget;
    widget.addTab(new QWidget, "Quote");
    widget.addTab(new QWidget, "Details");
    using Page = QStyleOptionTabWidgetFrame;
    const Change<Page> cases[] = {
        {"ordinary", [](Page&) {}},
        {"taller", [](Page& o) { o.rect.setHeight(121); }},
        {"tabs below", [](Page& o) { o.shape = QTabBar::RoundedSouth; }},
        {"tabs on the left", [](Page& o) { o.shape = QTabBar::RoundedWest; }},
        {"another tab chosen", [](Page& o) { o.selectedTabRect = QRect(60, 0, 70, 22); }},
        {"disabled", [](Page& o) { o.state &= ~QStyle::State_Enabled; }},
        {"coloured", [](Page& o) { o.palette.setColor(QPalette::Window, Qt::darkCyan); }},
        {"right to left", [](Page& o) { o.direction = Qt::RightToLeft; }},
        {"ordinary again", [](Page&) {}},
    };
    for (const auto& c : cases) {
        Page page;
        page.initFrom(&widget);
        // Shifts each case by its index, so "taller", at index 1, is drawn at x 4: a copy has to
        // land where it is asked for, not where it was made. The subtraction needs `c` to be a
        // reference into the array.
        page.rect = QRect(3 + int(&c - cases), 9, 400, 110);
        page.shape = QTabBar::RoundedNorth;
        page.tabBarSize = QSize(130, 22);
        page.tabBarRect = QRect(2, 0, 130, 22);
        page.selectedTabRect = QRect(2, 0, 60, 22);
        page.lineWidth = 1;
        c.apply(page);
        // The lambda holds `page` by reference, which works because expectDrawsPlain makes all its
        // calls before it returns.
        expectDrawsPlain(
            [&](QStyle& style, QPainter& p) {
                style.drawPrimitive(QStyle::PE_FrameTabWidget, &page, &p, &widget);
            },
            c.what);
    }
    widget.resize(500, 300);
    // Showing the widget and handling its events settles the layout of tab bar and page before the
    // first shot.
    widget.show();
    QApplication::processEvents();
    expectLooksPlain(widget, "tab widget");
}

TEST(ProgramStyle, ScrollBarsLookAsThePlatformDrawsThem) {
    QScrollBar widget(Qt::Vertical);
    using Bar = QStyleOptionSlider;
    // Orientation and State_Horizontal have to change together, as a style may read either;
    // initFrom sets neither.
    const auto horizontal = [](Bar& o) {
        o.orientation = Qt::Horizontal;
        o.state |= QStyle::State_Horizontal;
        o.rect.setSize({300, 16});
    };
    const Change<Bar> cases[] = {
        {"ordinary", [](Bar&) {}},
        {"at the top", [](Bar& o) { o.sliderPosition = 0; }},
        {"at the bottom", [](Bar& o) { o.sliderPosition = 480; }},
        {"a longer page", [](Bar& o) { o.pageStep = 200; }},
        {"a longer bar", [](Bar& o) { o.rect.setHeight(130); }},
        {"slider pressed",
         [](Bar& o) {
             // The state applies to the whole bar; activeSubControls tells the style which part is
             // meant.
             o.state |= QStyle::State_Sunken;
             o.activeSubControls = QStyle::SC_ScrollBarSlider;
         }},
        {"pointer over the down arrow",
         [](Bar& o) {
             o.state |= QStyle::State_MouseOver;
             o.activeSubControls = QStyle::SC_ScrollBarAddLine;
         }},
        {"down arrow pressed",
         [](Bar& o) {
             o.state |= QStyle::State_Sunken;
             o.activeSubControls = QStyle::SC_ScrollBarAddLine;
         }},
        {"disabled", [](Bar& o) { o.state &= ~QStyle::State_Enabled; }},
        {"coloured", [](Bar& o) { o.palette.setColor(QPalette::Button, QColor(249, 220, 123)); }},
        {"horizontal", horizontal},
        {"horizontal right to left",
         [&](Bar& o) {
             horizontal(o);
             o.direction = Qt::RightToLeft;
         }},
        {"horizontal upside down",
         [&](Bar& o) {
             horizontal(o);
             o.upsideDown = true;
         }},
        {"ordinary again", [](Bar&) {}},
    };
    for (const auto& c : cases) {
        Bar bar;
        bar.initFrom(&widget);
        bar.rect = QRect(0, 0, 16, 120); // a bar's parts are placed from the origin
        bar.orientation = Qt::Vertical;
        bar.minimum = 0;
        bar.maximum = 480;
        // The cases that move the slider change sliderPosition alone, so sliderValue stays at 240
        // there.
        bar.sliderPosition = bar.sliderValue = 240;
        // Qt usually gives the slider pageStep / (range + pageStep) of the groove: 20 / 500 is 4
        // percent, raised to the style's minimum length if that is longer, while the longer page
        // gives 200 / 680, about 29 percent.
        bar.pageStep = 20;
        bar.singleStep = 1;
        bar.subControls = QStyle::SC_All;
        c.apply(bar);
        // Kept within itself, as the bar's own widget paints it, and not.
        for (const bool within : {true, false})
            expectDrawsPlain(
                [&](QStyle& style, QPainter& p) {
                    // Moves the painter, since the option's rectangle has to stay at the origin.
                    // It comes before the clip so that the clip is in the bar's own coordinates.
                    p.translate(13, 7);
                    if (within) p.setClipRect(bar.rect);
                    style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &p, &widget);
                },
                QString(c.what) + (within ? " within itself" : " unclipped"));
    }
    // And a real one, drawn by its own painting.
    widget.setRange(0, 300);
    widget.setValue(120);
    widget.resize(16, 200);
    expectLooksPlain(widget, "scroll bar");
}

TEST(ProgramStyle, ToolBarsLookAsThePlatformDrawsThem) {
    QMainWindow window;
    auto* widget = new QToolBar("Quote");
    // The window takes the tool bar as its child and deletes it.
    window.addToolBar(widget);
    widget->addAction("Save");
    using Bar = QStyleOptionToolBar;
    // Turns the bar upright for a side area: the horizontal flag goes and 400 by 30 becomes 30 by
    // 120, with the position kept.
    const auto side = [](Bar& o, Qt::ToolBarArea area) {
        o.toolBarArea = area;
        o.state &= ~QStyle::State_Horizontal;
        o.rect.setSize({30, 120});
    };
    const Change<Bar> cases[] = {
        {"ordinary", [](Bar&) {}},
        {"first of its line", [](Bar& o) { o.positionWithinLine = Bar::Beginning; }},
        {"first line", [](Bar& o) { o.positionOfLine = Bar::Beginning; }},
        {"last line", [](Bar& o) { o.positionOfLine = Bar::End; }},
        {"middle line", [](Bar& o) { o.positionOfLine = o.positionWithinLine = Bar::Middle; }},
        {"wider", [](Bar& o) { o.rect.setWidth(410); }},
        {"not movable", [](Bar& o) { o.features = Bar::None; }},
        {"bottom", [](Bar& o) { o.toolBarArea = Qt::BottomToolBarArea; }},
        {"left", [&](Bar& o) { side(o, Qt::LeftToolBarArea); }},
        {"right", [&](Bar& o) { side(o, Qt::RightToolBarArea); }},
        {"coloured", [](Bar& o) { o.palette.setColor(QPalette::Window, Qt::darkCyan); }},
        {"ordinary again", [](Bar&) {}},
    };
    for (const auto& c : cases) {
        Bar bar;
        bar.initFrom(widget);
        // Each at another place: one served from another's copy lands where it is asked.
        bar.rect = QRect(int(&c - cases) % 7, 5, 400, 30);
        bar.state |= QStyle::State_Horizontal;
        bar.toolBarArea = Qt::TopToolBarArea;
        bar.positionOfLine = bar.positionWithinLine = Bar::OnlyOne;
        bar.features = Bar::Movable;
        c.apply(bar);
        expectDrawsPlain(
            [&](QStyle& style, QPainter& p) {
                style.drawControl(QStyle::CE_ToolBar, &bar, &p, widget);
            },
            c.what);
    }
    // A tool bar outside a main window has no bevel: not served from a main window's copy.
    QToolBar loose("Quote");
    // One option serves both owners below, so the widget handed to drawControl is the sole
    // difference between the two drawings.
    QStyleOptionToolBar bar;
    bar.initFrom(&loose);
    bar.rect = QRect(0, 5, 400, 30);
    bar.state |= QStyle::State_Horizontal;
    bar.toolBarArea = Qt::TopToolBarArea;
    bar.positionOfLine = bar.positionWithinLine = Bar::OnlyOne;
    bar.features = Bar::Movable;
    // The main window's bar goes first, so any copy made for it already exists when the loose one
    // is drawn.
    for (QWidget* owner : {static_cast<QWidget*>(widget), static_cast<QWidget*>(&loose)})
        expectDrawsPlain(
            [&](QStyle& style, QPainter& p) {
                style.drawControl(QStyle::CE_ToolBar, &bar, &p, owner);
            },
            owner == &loose ? "outside a main window" : "in a main window");
    window.resize(400, 200);
    window.show();
    QApplication::processEvents();
    expectLooksPlain(*widget, "tool bar of a main window");
}
