// Message and input boxes, the scripted responder, modal windows and the common dialogs.
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/common/XDisplay.h"
#include "ui_test_support.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using namespace ui;
using uitest::FailureLog;
using uitest::RealBoxes;

namespace {

// Every box of these tests is scripted: an unscripted one fails the test instead of waiting.
class StrictBoxes : public ::testing::Environment {
public:
    void SetUp() override {
        ScriptedResponder::setStrict(true);
        ScriptedResponder::setFailureHandler(
            [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    }
};
[[maybe_unused]] const auto* g_strict = ::testing::AddGlobalTestEnvironment(new StrictBoxes);

} // namespace

TEST(Responder, RecordsBoxesAndAnswersInOrder) {
    ScriptedResponder r;
    r.answer(vbNo).answerInput("Q-1001").answer(vbOK);
    EXPECT_EQ(MsgBox("Save the quote?", vbYesNo + vbExclamation + vbDefaultButton2, "Save"), vbNo);
    EXPECT_EQ(InputBox("Quote number", "Unique Quote Number Required", "Q-"), "Q-1001");
    EXPECT_EQ(MsgBox("Done."), vbOK);

    ASSERT_EQ(r.boxes().size(), 3);
    EXPECT_EQ(r.boxes()[0].kind, BoxKind::MsgBox);
    EXPECT_EQ(r.boxes()[0].title, "Save");
    EXPECT_EQ(r.boxes()[0].flags, vbYesNo + vbExclamation + vbDefaultButton2);
    EXPECT_EQ(r.boxes()[1].kind, BoxKind::InputBox);
    EXPECT_EQ(r.boxes()[1].text, "Q-"); // the proposed answer
    EXPECT_EQ(r.boxes()[2].title, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(r.prompts(), QStringList({"Save the quote?", "Quote number", "Done."}));
    EXPECT_EQ(r.unexpectedCount(), 0);
    EXPECT_EQ(r.pendingCount(), 0);
}

TEST(Responder, CancelledInputBoxGivesEmptyText) {
    ScriptedResponder r;
    r.cancelInput();
    EXPECT_EQ(InputBox("Number", "T", "proposed"), "");
}

TEST(Responder, UnexpectedBoxIsReportedAndGetsTheDefaultButton) {
    FailureLog log;
    ScriptedResponder r;
    // No answer at all: the default button's result.
    EXPECT_EQ(MsgBox("Delete?", vbYesNo + vbDefaultButton2, "Delete"), vbNo);
    EXPECT_EQ(MsgBox("Retry?", vbAbortRetryIgnore + vbDefaultButton3), vbIgnore);
    EXPECT_EQ(MsgBox("Info", vbOKOnly + vbDefaultButton3), vbOK); // no third button
    EXPECT_EQ(InputBox("Number"), "");
    EXPECT_EQ(r.unexpectedCount(), 4);
    ASSERT_EQ(log.messages().size(), 4);
    EXPECT_TRUE(log.messages()[0].contains("Delete?"));

    // An answer of another kind is not taken by the wrong box; it waits for its own.
    r.answerInput("abc");
    EXPECT_EQ(MsgBox("Sure?", vbYesNo), vbYes);
    EXPECT_EQ(r.unexpectedCount(), 5);
    EXPECT_EQ(InputBox("Name"), "abc");
    EXPECT_EQ(r.pendingCount(), 0);
}

TEST(Responder, UnusedAnswersAreReportedWhenItEnds) {
    FailureLog log;
    {
        ScriptedResponder r;
        r.answer(vbYes).answerOpen("/tmp/x.rpt");
    }
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages()[0].contains("2 scripted answer"));
}

TEST(Responder, StrictModeAnswersBoxesThatNoResponderExpects) {
    FailureLog log;
    ASSERT_TRUE(ScriptedResponder::strict());
    EXPECT_EQ(MsgBox("Nobody answers", vbYesNoCancel + vbDefaultButton3, "Lost"), vbCancel);
    EXPECT_EQ(InputBox("Nobody types"), "");
    EXPECT_EQ(showOpen(nullptr, "Open", "All Files (*.*)|*.*"), "");
    ASSERT_EQ(log.messages().size(), 3);
    EXPECT_TRUE(log.messages()[0].contains("Nobody answers"));
}

TEST(Responder, InnermostResponderAnswers) {
    ScriptedResponder outer;
    outer.answer(vbCancel);
    {
        ScriptedResponder inner;
        inner.answer(vbRetry);
        EXPECT_EQ(MsgBox("inner", vbRetryCancel), vbRetry);
        EXPECT_EQ(inner.boxes().size(), 1);
    }
    EXPECT_EQ(MsgBox("outer", vbOKCancel), vbCancel);
    EXPECT_EQ(outer.boxes().size(), 1);
}

// The real box, clicked by a timer: buttons, default button and icon follow the flags, and
// every button gives its result.
struct RealBoxCase {
    int flags;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton click;
    int expected;
};

TEST(MsgBoxReal, ButtonsIconsDefaultsAndResults) {
    using SB = QMessageBox::StandardButton;
    const QList<RealBoxCase> cases = {
        {vbOKOnly, {SB::Ok}, SB::Ok, QMessageBox::NoIcon, SB::Ok, vbOK},
        {vbOKCancel + vbInformation,
         {SB::Ok, SB::Cancel},
         SB::Ok,
         QMessageBox::Information,
         SB::Cancel,
         vbCancel},
        {vbAbortRetryIgnore + vbCritical + vbDefaultButton3,
         {SB::Abort, SB::Retry, SB::Ignore},
         SB::Ignore,
         QMessageBox::Critical,
         SB::Abort,
         vbAbort},
        {vbAbortRetryIgnore + vbCritical,
         {SB::Abort, SB::Retry, SB::Ignore},
         SB::Abort,
         QMessageBox::Critical,
         SB::Ignore,
         vbIgnore},
        {vbYesNoCancel + vbQuestion + vbDefaultButton2,
         {SB::Yes, SB::No, SB::Cancel},
         SB::No,
         QMessageBox::Question,
         SB::Yes,
         vbYes},
        {vbYesNo + vbExclamation + vbDefaultButton2,
         {SB::Yes, SB::No},
         SB::No,
         QMessageBox::Warning,
         SB::No,
         vbNo},
        {vbRetryCancel + vbExclamation,
         {SB::Retry, SB::Cancel},
         SB::Retry,
         QMessageBox::Warning,
         SB::Retry,
         vbRetry},
    };
    RealBoxes real;
    for (const RealBoxCase& c : cases) {
        SCOPED_TRACE(c.flags);
        QMessageBox::StandardButtons seenButtons;
        QAbstractButton* seenDefault = nullptr;
        QAbstractButton* expectedDefault = nullptr;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QString seenTitle, seenText;
        uitest::whenShown<QMessageBox>([&](QMessageBox& box) {
            seenButtons = box.standardButtons();
            seenDefault = box.defaultButton();
            expectedDefault = box.button(c.defaultButton);
            seenIcon = box.icon();
            seenTitle = box.windowTitle();
            seenText = box.text();
            box.button(c.click)->click();
        });
        const int result = MsgBox("<b>1 < 2</b>\r\nsecond line", c.flags, "Real Box");
        EXPECT_EQ(result, c.expected);
        QMessageBox::StandardButtons expected;
        for (auto b : c.buttons)
            expected |= b;
        EXPECT_EQ(seenButtons, expected);
        EXPECT_NE(seenDefault, nullptr);
        EXPECT_EQ(seenDefault, expectedDefault);
        EXPECT_EQ(seenIcon, c.icon);
        EXPECT_EQ(seenTitle, "Real Box");
        EXPECT_EQ(seenText, "<b>1 < 2</b>\nsecond line");
    }
}

TEST(MsgBoxReal, EscapeGivesCancelOrTheOnlyButton) {
    RealBoxes real;
    for (auto [flags, expected] : QList<std::pair<int, int>>{
             {vbOKCancel, vbCancel}, {vbOKOnly, vbOK}, {vbYesNoCancel, vbCancel}}) {
        SCOPED_TRACE(flags);
        uitest::whenShown<QMessageBox>(
            [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        EXPECT_EQ(MsgBox("Escape me", flags, "Esc"), expected);
    }
    // Without Cancel, Escape and the close box do nothing: the box waits for a button.
    const QList<std::tuple<int, QMessageBox::StandardButton, int>> waiting = {
        {vbYesNo, QMessageBox::Yes, vbYes}, {vbAbortRetryIgnore, QMessageBox::Retry, vbRetry}};
    for (const auto& [flags, button, expected] : waiting) {
        SCOPED_TRACE(flags);
        bool stayed = false;
        uitest::whenShown<QMessageBox>([&](QMessageBox& box) {
            QTest::keyClick(&box, Qt::Key_Escape);
            box.close();
            QCoreApplication::processEvents();
            stayed = box.isVisible();
            box.button(button)->click();
        });
        EXPECT_EQ(MsgBox("No escape", flags, "Esc"), expected);
        EXPECT_TRUE(stayed);
    }
}

namespace {

// Shown and framed: the window manager, which may still be starting, manages the window.
bool framedOnScreen(QWidget& window) {
    return QTest::qWaitForWindowExposed(&window, 30000) &&
           QTest::qWaitFor([&] { return !bvtest::frameOnServer(window).isNull(); }, 30000);
}

// Runs a test of this program that is left out of the ordinary run (DISABLED_) in a child run
// on the X display; it must pass there.
void runOnDisplay(const bvtest::XDisplay& display, const char* childTest) {
    QProcess child;
    child.setProcessEnvironment(display.environment());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=") + childTest});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Where a box stands against the window it belongs to: its frame's centre less the window's,
// once it is shown (on X, as the server has it once the window manager framed it).
QPoint boxOffCentre(QWidget& owner, const QString& text, int flags) {
    QPoint off(9999, 9999);
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    uitest::whenShown<QMessageBox>([&](QMessageBox& box) {
        // The offscreen platform draws no frames: the box by the one its placing reckons with.
        QRect frame = box.geometry().marginsAdded(frameAllowance(box));
        QRect ownerFrame = owner.frameGeometry();
        if (x11) {
            QTest::qWaitFor([&] { return !bvtest::frameOnServer(box).isNull(); }, 30000);
            frame = bvtest::frameOnServer(box);
            ownerFrame = bvtest::frameOnServer(owner);
        }
        off = frame.center() - ownerFrame.center();
        box.button(box.standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No
                                                                   : QMessageBox::Ok)
            ->click();
    });
    MsgBox(text, flags, "Where");
    return off;
}

// Short and long boxes, one of a long text in paragraphs as the two-workstation boxes have.
void expectBoxesCentredOn(QWidget& owner) {
    const QString paragraphs =
        "Quote QT000123 was changed on another workstation after you opened it, so it was not "
        "saved: saving it would undo those changes.\r\nYour changes are still in this window."
        "\r\n\r\nDo you want to open the stored Quote now? The changes in this window are then "
        "lost.";
    const struct {
        const char* name;
        QString text;
        int flags;
    } cases[] = {{"one short line", "Saved.", vbOKOnly | vbInformation},
                 {"paragraphs", paragraphs, vbYesNo | vbExclamation | vbDefaultButton2},
                 {"a long line", QString(40, 'w').append(QString(" word").repeated(60)), vbOKOnly}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint off = boxOffCentre(owner, c.text, c.flags);
        EXPECT_LE(std::abs(off.x()), 4) << off.x() << "," << off.y();
        EXPECT_LE(std::abs(off.y()), 4) << off.x() << "," << off.y();
    }
}

} // namespace

// A box stands centred on the window it belongs to, whatever its text makes of its size, also
// when it comes up right after another one closed.
TEST(MsgBoxReal, ABoxIsCentredOnTheWindowItBelongsTo) {
    RealBoxes real;
    QMainWindow owner;
    owner.setGeometry(300, 200, 700, 500); // right of and below the screen's centre
    owner.show();
    QApplication::setActiveWindow(&owner);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    expectBoxesCentredOn(owner);
}

// A window keeps the minimize and maximize buttons of a main window when it is owned, unless it
// names its own title-bar buttons.
TEST(ShowModeless, OwnedWindowsKeepTheTitleBarButtonsTheyName) {
    QWidget owner;
    owner.show();
    QPointer<QWidget> plain = new QWidget();
    showModeless(*plain, &owner);
    EXPECT_TRUE(plain->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(plain->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QPointer<QWidget> fixed = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint |
                                                       Qt::WindowTitleHint |
                                                       Qt::WindowCloseButtonHint);
    showModeless(*fixed, &owner);
    EXPECT_EQ(fixed->parentWidget(), &owner);
    EXPECT_FALSE(fixed->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(fixed->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(fixed->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// Run only as the child of the next test, on the X display it started.
TEST(MsgBoxReal, DISABLED_IsCentredOnItsWindowOnThisDisplay) {
    RealBoxes real;
    QMainWindow owner;
    owner.setGeometry(500, 250, 700, 500);
    owner.show();
    ASSERT_TRUE(framedOnScreen(owner));
    bvtest::activateAsTheUserDoes(owner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, 30000));
    expectBoxesCentredOn(owner);
}

// The same on an X display whose window manager frames and places the windows.
TEST(MsgBoxReal, IsCentredOnItsWindowOnARealDisplay) {
    const bvtest::XDisplay display;
    if (!display.running()) return bvtest::XDisplay::missing();
    runOnDisplay(display, "MsgBoxReal.DISABLED_IsCentredOnItsWindowOnThisDisplay");
}

TEST(InputBoxReal, ReturnsTypedTextOrEmptyOnCancel) {
    RealBoxes real;
    uitest::whenShown<QInputDialog>([](QInputDialog& dlg) {
        EXPECT_EQ(dlg.textValue(), "Q-");
        EXPECT_EQ(dlg.windowTitle(), "Unique Quote Number Required");
        dlg.setTextValue("Q-2002");
        dlg.accept();
    });
    EXPECT_EQ(InputBox("Please enter a Quote Number", "Unique Quote Number Required", "Q-"),
              "Q-2002");

    uitest::whenShown<QInputDialog>([](QInputDialog& dlg) {
        dlg.setTextValue("typed but cancelled");
        dlg.reject();
    });
    EXPECT_EQ(InputBox("Number", "T", "proposed"), "");
}

// A small window of the kind the program shows modally.
class NameDialog : public QDialog {
public:
    NameDialog() {
        setObjectName("frmName");
        setWindowTitle("Enter Name");
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(edit);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (edit->text().isEmpty()) {
                MsgBox("A name is required.", vbExclamation, "Name");
                return;
            }
            accept();
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    QLineEdit* edit;
    QDialogButtonBox* buttons;
};

TEST(ShowModal, TestDriverFillsAndClosesTheWindow) {
    ScriptedResponder r;
    NameDialog dlg;
    bool wasVisible = false;
    // Answers are taken in the order things come up: the window, then the box it shows when
    // OK is pressed with an empty name.
    r.answerModal([&](QDialog& shown) {
         wasVisible = shown.isVisible();
         auto& d = static_cast<NameDialog&>(shown);
         QTest::mouseClick(d.buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
         QTest::keyClicks(d.edit, "Corvanel");
         QTest::mouseClick(d.buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
     }).answer(vbOK);
    EXPECT_EQ(showModal(dlg), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.edit->text(), "Corvanel");
    ASSERT_EQ(r.boxes().size(), 2);
    EXPECT_EQ(r.boxes()[0].kind, BoxKind::Modal);
    EXPECT_EQ(r.boxes()[0].prompt, "Enter Name");
    EXPECT_EQ(r.boxes()[0].title, "frmName");
    EXPECT_EQ(r.boxes()[1].prompt, "A name is required.");
    EXPECT_EQ(r.unexpectedCount(), 0);
}

TEST(ShowModal, WindowLeftOpenOrUnexpectedIsClosedAndReported) {
    FailureLog log;
    ScriptedResponder r;
    r.answerModal([](QDialog&) {}); // forgets to close it
    NameDialog left;
    EXPECT_EQ(showModal(left), QDialog::Rejected);
    EXPECT_FALSE(left.isVisible());
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages()[0].contains("left open"));

    NameDialog unexpected;
    EXPECT_EQ(showModal(unexpected), QDialog::Rejected);
    EXPECT_EQ(r.unexpectedCount(), 1);
    EXPECT_EQ(log.messages().size(), 2);
}

TEST(ShowModeless, OwnedByItsOwnerAndDeletedOnClose) {
    QWidget owner;
    owner.show();
    QPointer<QWidget> window = new QWidget(); // ownership passes to the owner below
    showModeless(*window, &owner);
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// Run only as the child of the next test, on the X display it started.
TEST(ShowModeless, DISABLED_StaysInFrontOfItsOwnerOnThisDisplay) {
    QMainWindow owner;
    owner.resize(700, 500);
    owner.show();
    ASSERT_TRUE(framedOnScreen(owner));
    QPointer<QMainWindow> window = new QMainWindow(); // ownership passes to the owner below
    window->resize(300, 200);
    showModeless(*window, &owner);
    ASSERT_TRUE(framedOnScreen(*window));
    // What a click on the owner does: the window manager raises it and gives it the focus.
    bvtest::activateAsTheUserDoes(owner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, 30000));
    const quint32 ownerId = quint32(owner.winId()), windowId = quint32(window->winId());
    QList<quint32> stack;
    // Waited for a while, then looked at as it stands.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            stack = bvtest::stackedWindows();
            return stack.contains(ownerId) && stack.contains(windowId) && stack.last() == windowId;
        },
        10000));
    QStringList ids;
    for (const quint32 id : stack)
        ids << "0x" + QString::number(id, 16);
    EXPECT_GT(stack.indexOf(windowId), stack.indexOf(ownerId)) << ids.join(' ').toStdString();
}

// A main window shown modeless over its owner stays in front of it when the user works in the
// owner, on an X display whose window manager stacks the windows.
TEST(ShowModeless, StaysInFrontOfItsOwnerOnARealDisplay) {
    const bvtest::XDisplay display;
    if (!display.running()) return bvtest::XDisplay::missing();
    runOnDisplay(display, "ShowModeless.DISABLED_StaysInFrontOfItsOwnerOnThisDisplay");
}

TEST(CommonDialogs, ClassicFiltersBecomeQtFilters) {
    const QList<std::pair<QString, QStringList>> cases = {
        {"Crystal Report Files (*.rpt)|*.rpt|All Files (*.*)|*.*",
         {"Crystal Report Files (*.rpt)", "All Files (*)"}},
        {"Text|*.txt;*.log", {"Text (*.txt *.log)"}},
        {"Pictures (*.bmp;*.jpg)|*.bmp;*.jpg", {"Pictures (*.bmp *.jpg)"}},
        {"", {}},
        {"Dangling description", {}},
    };
    for (const auto& [classic, expected] : cases)
        EXPECT_EQ(fileFilters(classic), expected) << classic.toStdString();
}

TEST(CommonDialogs, ScriptedAnswersAndRecords) {
    ScriptedResponder r;
    r.answerOpen("/data/Reports/Quote.rpt").answerSave("").answerFolder("/data/export");
    r.answerPrinter("Office Laser").answerPrinter("").answerPrintToFile("/data/quote.pdf");
    r.answerShell(true).answerShell(false);

    EXPECT_EQ(showOpen(nullptr, "Add Report to List", "Crystal Report Files (*.rpt)|*.rpt",
                       "/data/Reports"),
              "/data/Reports/Quote.rpt");
    EXPECT_EQ(showSave(nullptr, "Export", "PDF (*.pdf)|*.pdf"), ""); // cancelled
    EXPECT_EQ(browseForFolder(nullptr, "Export folder", "/data"), "/data/export");
    const QStringList printers{"Office Laser", "Warehouse"};
    const PrintTarget laser = choosePrinter(nullptr, printers, "Warehouse", "/data/q.pdf");
    EXPECT_EQ(laser.printer, "Office Laser");
    EXPECT_EQ(laser.file, "");
    EXPECT_FALSE(choosePrinter(nullptr, printers, "Warehouse", "/data/q.pdf").chosen());
    const PrintTarget file = choosePrinter(nullptr, printers, "Warehouse", "/data/q.pdf");
    EXPECT_EQ(file.printer, "");
    EXPECT_EQ(file.file, "/data/quote.pdf");
    EXPECT_TRUE(shellOpen("https://example.com/help.html"));
    EXPECT_FALSE(shellPrint("/tmp/log.txt"));

    ASSERT_EQ(r.boxes().size(), 8);
    EXPECT_EQ(r.boxes()[0].kind, BoxKind::OpenFile);
    EXPECT_EQ(r.boxes()[0].title, "Add Report to List");
    EXPECT_EQ(r.boxes()[0].text, "/data/Reports");
    EXPECT_EQ(r.boxes()[3].kind, BoxKind::Printer);
    EXPECT_EQ(r.boxes()[3].text, "Warehouse"); // the printer proposed
    EXPECT_EQ(r.boxes()[6].prompt, "https://example.com/help.html");
    EXPECT_EQ(r.boxes()[6].text, "open");
    EXPECT_EQ(r.boxes()[7].text, "print");
    EXPECT_EQ(r.unexpectedCount(), 0);
}

TEST(CommonDialogs, PrintsThroughLpWithTheFileAsOneArgument) {
    RealBoxes real; // the real print command, faked by a script on the PATH
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString argsFile = dir.filePath("args.txt");
    const QString lp = dir.filePath("lp");
    {
        QFile f(lp);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '%1'; done\n")
                    .arg(argsFile)
                    .toUtf8());
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    const QString doc = dir.filePath("-n 5 log; rm x.txt");
    {
        QFile f(doc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("log\n");
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", dir.path().toUtf8() + ":" + oldPath);
    const bool printed = shellPrint(doc);
    const bool missing = shellPrint(dir.filePath("no such file"));
    qputenv("PATH", dir.filePath("empty").toUtf8());
    const bool withoutLp = shellPrint(doc);
    qputenv("PATH", oldPath);

    EXPECT_TRUE(printed);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(withoutLp);
    QFile f(argsFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "--\n" + doc + "\n");
}

TEST(CommonDialogs, ShellOpenRefusesWhatIsNeitherFileNorAddress) {
    RealBoxes real;
    EXPECT_FALSE(shellOpen(""));
    EXPECT_FALSE(shellOpen("/no/such/file.pdf"));
}
