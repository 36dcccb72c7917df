// Where the windows open and whether what they show fits: every window the quote window leads to
// shows its labels and buttons whole at its own size, fits a 1280 by 800 screen with its frame,
// and opens inside the screen; checked on the offscreen platform's screens of a child run.
#include "WindowsFixture.h"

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
#include <QWidget>

namespace {

class PlacementTest : public bvtest::WindowsTest {};

// The screen of a child run, "<width>x<height>"; empty in the ordinary run.
QString screenOfRun() {
    return qEnvironmentVariable("BV_WINDOWS_SCREEN");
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
    for (const Maker& maker : makers()) {
        SCOPED_TRACE(maker.name);
        QWidget* w = open(maker);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(area.contains(bvtest::outerFrame(*w)))
            << "frame " << bvtest::outerFrame(*w).x() << "," << bvtest::outerFrame(*w).y() << " "
            << bvtest::outerFrame(*w).width() << "x" << bvtest::outerFrame(*w).height();
    }
    // A window owned by the low one opens over it, moved up into the screen.
    QWidget child(&owner, Qt::Window);
    child.resize(600, 480);
    child.show();
    EXPECT_TRUE(area.contains(bvtest::outerFrame(child)));
    EXPECT_LT(bvtest::outerFrame(child).bottom(), area.bottom() + 1);
    EXPECT_NEAR(child.geometry().center().x(), owner.geometry().center().x(), 4);
}

// The windows on a screen 1000 pixels high and on one of 1280 by 800, each a run of this test
// program on the offscreen platform set to that screen.
TEST_P(PlacementTest, OpensInsideScreens) {
    if (!screenOfRun().isEmpty()) GTEST_SKIP() << "the child run itself";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const QString suffix = QString::fromStdString(test.substr(test.find('/')));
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
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("BV_WINDOWS_SCREEN", QString("%1x%2").arg(screen.width()).arg(screen.height()));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(
            QCoreApplication::applicationFilePath(),
            {"--gtest_filter=*PlacementTest.OnThisScreenEveryWindowOpensInsideIt" + suffix});
        ASSERT_TRUE(child.waitForFinished(240000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

BV_INSTANTIATE_ENGINES(PlacementTest);

} // namespace
