// Where the windows open and whether what they show fits: every window the quote window leads to
// shows its labels and buttons whole at its own size, fits a 1280 by 800 screen with its frame,
// and opens inside the screen, the quote window too; checked in child runs on the offscreen
// platform's screens and on a real X display with a window manager that frames the windows.
#include "WindowsFixture.h"

#include "tests/common/XDisplay.h"

#include "bravanto/Globals.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

namespace {

class PlacementTest : public bvtest::WindowsTest {};

// The screen of a child run, "<width>x<height>"; empty in the ordinary run.
QString screenOfRun() {
    return qEnvironmentVariable("BV_WINDOWS_SCREEN");
}

// A real window manager frames a window some time after it is shown; the offscreen platform has
// no frames. True once the window's frame is known (at once without a window manager).
bool framed(const QWidget& window) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return true;
    const QDeadlineTimer deadline(30000);
    while (!window.windowHandle() || window.windowHandle()->frameMargins().isNull()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QCoreApplication::processEvents(); // the window manager's placement, where it moves one
    return true;
}

::testing::AssertionResult opensInside(const QRect& area, const QWidget& w) {
    if (!framed(w)) return ::testing::AssertionFailure() << "the window manager framed nothing";
    const QRect frame = bvtest::outerFrame(w);
    if (area.contains(frame)) return ::testing::AssertionSuccess();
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
    ASSERT_TRUE(framed(owner));
    for (const Maker& maker : makers()) {
        SCOPED_TRACE(maker.name);
        QWidget* window = open(maker);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(opensInside(area, *window));
    }
    // A window owned by the low one opens over it, moved up into the screen.
    QWidget child(&owner, Qt::Window);
    child.resize(600, 480);
    child.show();
    EXPECT_TRUE(opensInside(area, child));
    EXPECT_LT(bvtest::outerFrame(child).bottom(), area.bottom() + 1);
    EXPECT_NEAR(child.geometry().center().x(), owner.geometry().center().x(), 4);
    // The quote window opens as large as the screen lets it, its title bar inside.
    g_rsDetails = adodb::Recordset(); // as the program starts
    w->show();
    EXPECT_TRUE(opensInside(area, *w)) << "quote window";
}

// Runs the check of one screen in a child run of this test program.
void runOnScreen(const QProcessEnvironment& env) {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const QString suffix = QString::fromStdString(test.substr(test.find('/')));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=*PlacementTest.OnThisScreenEveryWindowOpensInsideIt" + suffix});
    ASSERT_TRUE(child.waitForFinished(240000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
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
