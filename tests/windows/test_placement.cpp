// Where the windows open and whether what they show fits: every window the quote window leads to
// shows its labels and buttons whole at its own size, fits a 1280 by 800 screen with its frame,
// and opens inside the screen, the quote window too; checked in child runs on the offscreen
// platform's screens and on a real X display with a window manager that frames the windows,
// where the texts are looked at again.
#include "WindowsFixture.h"

#include "tests/common/XDisplay.h"

#include "bravanto/Globals.h"
#include "configure/frmInfo.h"
#include "configure/frmMap.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace {

class PlacementTest : public bvtest::WindowsTest {};

// The screen of a child run, "<width>x<height>"; empty in the ordinary run.
QString screenOfRun() {
    return qEnvironmentVariable("BV_WINDOWS_SCREEN");
}

// The window's frame: on the offscreen platform, which has no frames, the one it is given; on X,
// the one the server has once the window is framed and mapped.
QRect outerFrameNow(const QWidget& w) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return bvtest::outerFrame(w);
    return bvtest::frameOnServer(w);
}

// A real window manager frames and places a window some time after it is shown, and under load
// that takes a while: the window counts as inside once its frame is, waited for up to a deadline.
// A window is placed before its frame is known, by a frame a pixel or two thinner than some
// window managers draw, so there a frame may reach that far past the screen's edge.
::testing::AssertionResult opensInside(const QRect& area, const QWidget& w) {
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    const QRect room = offscreen ? area : area.marginsAdded(QMargins(2, 2, 2, 2));
    QRect frame;
    const bool inside = QTest::qWaitFor(
        [&] {
            frame = outerFrameNow(w);
            return !frame.isNull() && room.contains(frame);
        },
        offscreen ? 0 : 30000);
    if (inside) return ::testing::AssertionSuccess();
    if (frame.isNull()) return ::testing::AssertionFailure() << "the window manager framed nothing";
    return ::testing::AssertionFailure()
           << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
           << frame.height() << " on " << area.width() << "x" << area.height();
}

TEST_P(PlacementTest, EveryWindowShowsItsTextsWholeAndFitsA1280By800Screen) {
    const QRect small(0, 0, 1280, 800);
    for (const Maker& maker : makers()) {
        SCOPED_TRACE(maker.name);
        QWidget* w = open(maker);
        ASSERT_NE(w, nullptr);
        const QStringList clipped = bvtest::clippedTexts(*w);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
        const QRect frame = bvtest::outerFrame(*w);
        EXPECT_LE(frame.width(), small.width()) << w->width() << "x" << w->height();
        EXPECT_LE(frame.height(), small.height()) << w->width() << "x" << w->height();
    }
}

// Run only as the child of the next test, on the screen it names.
TEST_P(PlacementTest, OnThisScreenEveryWindowOpensInsideIt) {
    if (screenOfRun().isEmpty()) GTEST_SKIP() << "runs in the child of OpensInsideScreens";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(QString("%1x%2").arg(area.width()).arg(area.height()), screenOfRun());
    // The owner a side window is centred on sits low on the screen.
    QWidget owner;
    owner.resize(700, 500);
    owner.move(area.width() / 2 - 350, area.height() - 520);
    owner.show();
    ASSERT_TRUE(opensInside(area, owner));
    // A real display's fonts and frames may differ from the offscreen platform's.
    const bool real = QGuiApplication::platformName() != QLatin1String("offscreen");
    for (const Maker& maker : makers()) {
        SCOPED_TRACE(maker.name);
        QWidget* window = open(maker);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(opensInside(area, *window));
        if (!real) continue;
        const QStringList clipped = bvtest::clippedTexts(*window);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
    }
    // A window owned by the low one opens over it, moved up into the screen. It is centred on
    // the owner where Qt holds the owner to be, which on a loaded X server can lag behind the
    // server's own position, and a window manager may still be settling either frame: the
    // two centres are compared until both have settled.
    QWidget child(&owner, Qt::Window);
    child.resize(600, 480);
    child.show();
    EXPECT_TRUE(opensInside(area, child));
    int offCentre = 0;
    QTest::qWaitFor(
        [&] {
            offCentre = outerFrameNow(child).center().x() - owner.frameGeometry().center().x();
            return std::abs(offCentre) <= 4;
        },
        real ? 10000 : 0);
    EXPECT_LE(std::abs(offCentre), 4);
    // The quote window opens as large as the screen lets it, its title bar inside.
    g_rsDetails = adodb::Recordset(); // as the program starts
    w->show();
    EXPECT_TRUE(opensInside(area, *w)) << "quote window";
}

// The ERP customer card opens just below and right of the mapping window's customer button,
// lower with the themed look: here, and on the screens and the real display of the child runs,
// where it is placed by a frame a pixel or two off the one the window manager draws. Its frame
// has the designed size, taller with the themed look, where the frame is the one it was sized
// by; a real window manager draws its own around the designed client area.
TEST_P(PlacementTest, OnThisScreenTheCustomerCardOpensBesideTheMappingWindowsButton) {
    const bool real = QGuiApplication::platformName() != QLatin1String("offscreen");
    const int slack = real ? 2 : 0;
    const auto near = [slack](const QPoint& a, const QPoint& b) {
        return std::abs(a.x() - b.x()) <= slack && std::abs(a.y() - b.y()) <= slack;
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool themed : {false, true}) {
        SCOPED_TRACE(themed ? "themed" : "classic");
        configure::Context context = configureContext();
        context.winXP = themed;
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK); // no items mapped yet
        configure::frmMap map(context, "1100");
        map.move(area.topLeft() + QPoint(20, 20)); // where the card fits beside it
        map.show();
        // Placed and framed, and where the program knows it to be, as when a user clicks in it:
        // a frame's width off the window's position.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QRect frame = outerFrameNow(map);
                const QPoint inside = map.geometry().topLeft() - frame.topLeft();
                return !frame.isNull() && (!real || (inside.x() >= 0 && inside.x() <= 50 &&
                                                     inside.y() >= 0 && inside.y() <= 50));
            },
            30000));
        QTest::mouseClick(map.gkbCustomer, Qt::LeftButton);
        const auto* card = map.findChild<configure::frmInfo*>();
        ASSERT_NE(card, nullptr);
        const QPoint button = map.gkbCustomer->mapTo(&map, QPoint(0, 0));
        const QPoint corner =
            outerFrameNow(map).topLeft() + button +
            QPoint(ui::twipsToPixels(350), ui::twipsToPixels(themed ? 415 : 295, Qt::Vertical));
        const QSize size(ui::twipsToPixels(4905),
                         ui::twipsToPixels(themed ? 5440 : 5335, Qt::Vertical));
        QRect frame;
        const bool placed = QTest::qWaitFor(
            [&] {
                frame = outerFrameNow(*card);
                return !frame.isNull() && near(frame.topLeft(), corner) &&
                       (real || frame.size() == size);
            },
            real ? 30000 : 0);
        EXPECT_TRUE(placed) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                            << frame.height() << " for " << corner.x() << "," << corner.y() << " "
                            << size.width() << "x" << size.height();
        map.close();
    }
}

// Runs the checks of one screen in a child run of this test program.
void runOnScreen(const QProcessEnvironment& env) {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const QString suffix = QString::fromStdString(test.substr(test.find('/')));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=*PlacementTest.OnThisScreen*" + suffix});
    ASSERT_TRUE(child.waitForFinished(240000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
}

// The windows on a screen 1000 pixels high and on one of 1280 by 800, each a run of this test
// program on the offscreen platform set to that screen.
TEST_P(PlacementTest, OpensInsideScreens) {
    if (!screenOfRun().isEmpty()) GTEST_SKIP() << "the child run itself";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QSize screen : {QSize(1920, 1000), QSize(1280, 800)}) {
        SCOPED_TRACE(screen.height());
        const QString config = folder.filePath(QString("screen-%1.json").arg(screen.height()));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QJsonObject one{{"name", "screen"},
                              {"x", 0},
                              {"y", 0},
                              {"width", screen.width()},
                              {"height", screen.height()},
                              {"logicalDpi", 96},
                              {"logicalBaseDpi", 96},
                              {"dpr", 1}};
        file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{one}}}).toJson());
        file.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("BV_WINDOWS_SCREEN", QString("%1x%2").arg(screen.width()).arg(screen.height()));
        runOnScreen(env);
    }
}

// The same on an X display of 1280 by 800 whose window manager frames the windows and takes
// their positions as X11 does, title bars included.
TEST_P(PlacementTest, OpensInsideARealDisplay) {
    if (!screenOfRun().isEmpty()) GTEST_SKIP() << "the child run itself";
    const bvtest::XDisplay display;
    if (!display.running()) return bvtest::XDisplay::missing();
    QProcessEnvironment env = display.environment();
    env.insert("BV_WINDOWS_SCREEN", "1280x800");
    runOnScreen(env);
}

BV_INSTANTIATE_ENGINES(PlacementTest);

} // namespace
