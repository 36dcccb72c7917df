/*
 * Drives the email window through its widgets and click handlers, with stored settings behind it
 * and a local SMTP server to send to. Settings and quote globals are put in place first, because
 * the window takes them over when instance() creates it and no longer follows them afterwards. The
 * tests then type, tab, click or call a handler, and read the outcome from the widgets, from the
 * messages the server received and from the boxes a ScriptedResponder recorded. An answer is
 * queued on the responder before the action that raises the box, since that action returns only
 * once the box is answered.
 */
#include "FrontEndFixture.h"
#include "SmtpTestServer.h"

#include "report/frmEmail.h"
#include "report/modGeneral.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Hourglass.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace bvreport;

namespace {

// Stores a complete set of sender settings before a test and removes the window after it. The
// window is a single shared instance, so one left open would carry its texts into the next test.
class EmailWindow : public bvtest::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that call, so it has to be
        // asked for here before any setting is written.
        if (IsSkipped() || HasFatalFailure()) return;
        // The blanks are deliberate: the window shows the server name exactly as stored, and the
        // sending test reaches the server although they are there.
        Save_ReportSetting("SMTP", " 127.0.0.1 ");
        Save_ReportSetting("SMTPuser", bvtest::SmtpTestServer::kUser);
        // Stored encrypted, because the window decrypts the setting when it fills the password
        // box; the plain text would not survive that.
        Save_ReportSetting("SMTPpwd", modGeneral::Encrypt(bvtest::SmtpTestServer::kPassword));
        Save_ReportSetting("Sender", "Corvanel Sales");
        Save_ReportSetting("SendEmail", "sales@corvanel.com");
        Save_ReportSetting("ReadReceipt", "1");
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down. With no window open this deletes a
        // null pointer, which does nothing.
        delete frmEmail::openInstance();
        FrontEndTest::TearDown();
    }
    // Leaves the box by Tab; true when the focus moved on.
    static bool leave(TeskEditbox* box) {
        // Focus is given only within the active window, so the window is activated first. A check
        // that refuses the text puts the focus back on the box, which makes the result false.
        box->window()->activateWindow();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
        return !box->hasFocus();
    }
    // Sends real key events over the selected old text. The box then counts as typed in, which a
    // plain setText does not achieve, and only a typed text is checked when the box is left.
    static void type(TeskEditbox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};
BV_INSTANTIATE_ENGINES(EmailWindow);

} // namespace

TEST_P(EmailWindow, OpensWithTheSettingsTheQuoteAndTheExportOfItsTime) {
    // With CopyMe on, the sender's own address becomes the BCC. With Attach on, the last exported
    // file becomes the attachment. Both have to be stored before the first call of instance().
    Save_ReportSetting("CopyMe", "1");
    Save_ReportSetting("Attach", "1");
    g_udtQuote.CustContact = "Jane Buyer";
    g_udtQuote.quEmail = "jane@buyer.com";
    g_bolExported = true;
    g_strExportFile = "/exports/20260301 - Quote.pdf";
    frmEmail& w = frmEmail::instance();
    EXPECT_EQ(w.windowTitle(), "Bravanto - Email Report");
    EXPECT_EQ(w.lmeSMTP->text(), " 127.0.0.1 ");
    // The box holds the decrypted password, so the echo mode is what keeps it from being readable
    // on the screen.
    EXPECT_EQ(w.lmePassword->text(), bvtest::SmtpTestServer::kPassword);
    EXPECT_NE(w.lmePassword->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(w.cboPriority->currentText(), "Normal Priority");
    EXPECT_TRUE(w.chkReadReceipt->isChecked());
    EXPECT_EQ(w.lmeRecipName->text(), "Jane Buyer");
    EXPECT_EQ(w.lmeRecipEmail->text(), "jane@buyer.com");
    EXPECT_EQ(w.lmeBCC->text(), "sales@corvanel.com");
    EXPECT_EQ(w.txtAttach->toPlainText(), "/exports/20260301 - Quote.pdf");
    EXPECT_EQ(w.lstStatus->viewport()->palette().color(QPalette::Base),
              ui::oleColor(ui::vbButtonFace))
        << "the status list on the button face";
    // A later export or quote does not change the open window.
    g_strExportFile = "/exports/other.pdf";
    g_udtQuote.quEmail = "other@buyer.com";
    // The second call returns the open window and does not fill it again.
    EXPECT_EQ(&frmEmail::instance(), &w);
    EXPECT_EQ(w.txtAttach->toPlainText(), "/exports/20260301 - Quote.pdf");
    EXPECT_EQ(w.lmeRecipEmail->text(), "jane@buyer.com");

    // Reset empties the recipient, BCC, subject and attachment boxes, but the chosen priority and
    // the server name stay.
    w.cboPriority->setCurrentIndex(2);
    w.lmeSubject->setText("Quote");
    w.gkbReset_Click();
    EXPECT_EQ(w.cboPriority->currentText(), "High Priority");
    EXPECT_EQ(w.lmeSMTP->text(), " 127.0.0.1 ");
    for (TeskEditbox* box : {w.lmeRecipEmail, w.lmeBCC, w.lmeSubject})
        EXPECT_EQ(box->text(), "");
    EXPECT_EQ(w.txtAttach->toPlainText(), "");

    ui::ScriptedResponder r;
    // An empty answer stands for a cancelled dialog. The first click gives a.pdf, the second
    // appends ";" and b.pdf, and the third adds nothing, not even a separator.
    r.answerOpen("/exports/a.pdf").answerOpen("/exports/b.pdf").answerOpen("");
    for (int i = 0; i < 3; ++i)
        w.gkbAttach_Click();
    EXPECT_EQ(w.txtAttach->toPlainText(), "/exports/a.pdf;/exports/b.pdf");
}

TEST_P(EmailWindow, AttachmentComesOnlyFromAFinishedExport) {
    Save_ReportSetting("Attach", "1");
    // A path left in g_strExportFile is not enough: without the finished flag the box stays empty,
    // even with Attach on.
    g_bolExported = false;
    g_strExportFile = "/exports/stale.pdf";
    EXPECT_EQ(frmEmail::instance().txtAttach->toPlainText(), "");
}

TEST_P(EmailWindow, SendsThroughTheServerOfTheSettings) {
    bvtest::SmtpTestServer server;
    server.start();
    // A fatal assertion inside start() leaves only start(), so the test has to stop itself here
    // when there is no server to talk to.
    ASSERT_FALSE(HasFatalFailure());
    // The port is known only once the server runs, so these settings follow start() and precede
    // the opening of the window.
    Save_ReportSetting("SMTPport", QString::number(server.port()));
    Save_ReportSetting("SMTPsecurity", "1");
    Save_ReportSetting("SMTPcafile", server.caFile());
    const QString attachment = writeReport("20260301 - Quote.pdf", "%PDF-1.4 quote");
    frmEmail& w = frmEmail::instance();
    w.lmeRecipName->setText("Jane");
    w.lmeRecipEmail->setText("jane@buyer.com");
    w.lmeBCC->setText("me@corvanel.com");
    w.lmeSubject->setText(" Your quote ");
    w.txtBody->setPlainText("Attached.");
    w.txtAttach->setPlainText(attachment);
    // The handler is called directly because it returns whether the mail went out, which a mouse
    // click could not report.
    EXPECT_TRUE(w.gkbSend_Click());
    EXPECT_TRUE(w.gkbSend->isEnabled());
    EXPECT_EQ(w.lstStatus->item(w.lstStatus->count() - 1)->text(), "Email sent successfully!");
    EXPECT_EQ(w.lblProgress->text(), "");
    // The status list shows the progress of the sending to the user, so the password must not turn
    // up in any of its lines.
    for (int i = 0; i < w.lstStatus->count(); ++i)
        EXPECT_FALSE(w.lstStatus->item(i)->text().contains(bvtest::SmtpTestServer::kPassword));
    const QList<QJsonObject> got = server.received();
    ASSERT_EQ(got.size(), 1);
    // The BCC address has to reach the server as an envelope recipient, after the main one;
    // otherwise the copy would never be delivered.
    EXPECT_EQ(got[0]["rcpt"].toVariant().toStringList(),
              QStringList({"jane@buyer.com", "me@corvanel.com"}));
    EXPECT_TRUE(got[0]["authenticated"].toBool());
    // The attachment carries the bare file name, without the folder it was read from.
    EXPECT_EQ(got[0]["attachments"].toArray()[0][0].toString(), "20260301 - Quote.pdf");

    // A refused sign-in: the box, and the window ready for another try.
    w.lmePassword->setText("wrong");
    ui::ScriptedResponder r;
    r.answer(ui::vbOK);
    EXPECT_FALSE(w.gkbSend_Click());
    ASSERT_EQ(r.boxes().size(), 1);
    EXPECT_EQ(r.boxes()[0].title, "Email Failure");
    // Only the fixed opening is compared, as the reasons follow it.
    EXPECT_TRUE(r.boxes()[0].prompt.startsWith(
        "Your attempt to send mail failed for the following reason(s): \r\n"));
    EXPECT_TRUE(w.gkbSend->isEnabled());
    EXPECT_FALSE(ui::hourglassShown());
    // Still the one message of the first sending: the refused try delivered nothing.
    EXPECT_EQ(server.received().size(), 1);
}

TEST_P(EmailWindow, AddressBoxesRefuseABadAddress) {
    frmEmail& w = frmEmail::instance();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The recipient box refuses an address once and lets the same text through the second
    // time; the other boxes refuse it until it is corrected.
    const struct {
        TeskEditbox* box;
        bool secondLeave;
    } cases[] = {{w.lmeRecipEmail, true}, {w.lmeCCEmail, false}, {w.lmeSendEmail, false}};
    // Per box: a bad text is refused, leaving is tried again with the same text, another bad text
    // is refused, and a good one lets the focus go. Before the second text the recipient box has
    // raised 1 message and the other two boxes have raised 2 each.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        ui::ScriptedResponder r;
        type(c.box, "not an address");
        r.answer(ui::vbOK);
        EXPECT_FALSE(leave(c.box));
        // The recipient box raises no message on the second try, so an answer is queued just for
        // the boxes that do.
        if (!c.secondLeave) r.answer(ui::vbOK);
        EXPECT_EQ(leave(c.box), c.secondLeave);
        EXPECT_EQ(r.boxes().size(), c.secondLeave ? 1 : 2);
        type(c.box, "not an address either");
        r.answer(ui::vbOK);
        EXPECT_FALSE(leave(c.box)) << "a changed text is checked again";
        type(c.box, "ok@buyer.com");
        EXPECT_TRUE(leave(c.box));
    }
    // Filled at load and never typed in: not checked when left.
    ui::ScriptedResponder none;
    // The focus starts outside the BCC box, and setText fills it without a keystroke, as loading
    // does.
    w.lmeSubject->setFocus();
    w.lmeBCC->setText("bad address");
    EXPECT_TRUE(leave(w.lmeBCC));
}

// The window keeps its size, and its Close checks the address box it leaves as any other
// button does.
TEST_P(EmailWindow, AFixedWindowWhoseCloseChecksTheAddressLeft) {
    // Close destroys the window, so it is held by a QPointer, which turns null when that happens;
    // a reference would dangle.
    QPointer<frmEmail> w = &frmEmail::instance();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QSize size = w->size();
    // Equal minimum and maximum sizes fix the window. The size hints then show that the fixed size
    // still has room for its contents.
    EXPECT_EQ(w->minimumSize(), size);
    EXPECT_EQ(w->maximumSize(), size);
    EXPECT_GE(size.width(), w->minimumSizeHint().width());
    EXPECT_GE(size.height(), w->minimumSizeHint().height());
    ui::ScriptedResponder r;
    type(w->lmeCCEmail, "not an address");
    r.answer(ui::vbOK);
    // Pressing the mouse on Close moves the focus first. The check refuses the address and takes
    // the focus back, so the window stays open.
    QTest::mouseClick(w->gkbClose, Qt::LeftButton);
    ASSERT_EQ(r.boxes().size(), 1);
    EXPECT_EQ(r.boxes()[0].title, "Invalid Email Address");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->lmeCCEmail->hasFocus());
    type(w->lmeCCEmail, "cc@buyer.com");
    QTest::mouseClick(w->gkbClose, Qt::LeftButton);
    // Deletion is deferred to the event loop, which is not running here, so the pending event is
    // delivered by hand before the pointer is tested.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(r.boxes().size(), 1);
}

TEST_P(EmailWindow, SubjectTakesTheFocusEachTimeTheWindowIsActivated) {
    frmEmail& w = frmEmail::instance();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(w.lmeSubject->hasFocus());
    // The user works in another window of the program and comes back.
    type(w.lmeRecipName, "Jane");
    // A separate top-level window without a parent: coming back from it counts as a fresh
    // activation and moves the focus to the subject.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(w.lmeSubject->hasFocus());
    // A dialog over the window hands the focus back where it was.
    type(w.lmeCCName, "Joe");
    // A child dialog is the exception. Closing it also activates the window again, yet the focus
    // must stay in the box the user was working in.
    QDialog dialog(&w);
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.close();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(w.lmeCCName->hasFocus());
}

// Enter in a box presses no button: the window names no default.
TEST_P(EmailWindow, EnterInABoxPressesNoButton) {
    frmEmail& w = frmEmail::instance();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    int pressed = 0;
    for (QPushButton* b : {w.gkbAttach, w.gkbReset, w.gkbSend, w.gkbClose})
        QObject::connect(b, &QPushButton::clicked, &w, [&] { ++pressed; });
    for (TeskEditbox* box : {w.lmeSubject, w.lmeSendName, w.lmeRecipName}) {
        type(box, "text");
        QTest::keyClick(box, Qt::Key_Return);
        // Key_Enter with the keypad modifier is the numeric keypad's key, a different key code
        // from Key_Return, so both are tried.
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(w.isVisible());
}

// An access key takes the focus to its button first: a refused address presses nothing.
TEST_P(EmailWindow, AnAccessKeyChecksTheAddressLeftFirst) {
    frmEmail& w = frmEmail::instance();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    int attach = 0, send = 0;
    QObject::connect(w.gkbAttach, &QPushButton::clicked, &w, [&] { ++attach; });
    QObject::connect(w.gkbSend, &QPushButton::clicked, &w, [&] { ++send; });
    type(w.lmeCCEmail, "not an address");
    ui::ScriptedResponder r;
    // Alt+A belongs to Attach and Alt+S to Send. Each try costs one refusal box, hence one answer
    // per round and two boxes in the end.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_S}) {
        r.answer(ui::vbOK);
        QTest::keyClick(w.lmeCCEmail, key, Qt::AltModifier);
        // Without the wait the counters would still be zero even if the button had been pressed,
        // and the test would prove nothing.
        QTest::qWait(250); // a pressed button is clicked a moment later
        EXPECT_TRUE(w.lmeCCEmail->hasFocus()) << char(key);
    }
    ASSERT_EQ(r.boxes().size(), 2);
    EXPECT_EQ(r.boxes()[1].title, "Invalid Email Address");
    EXPECT_EQ(attach + send, 0);
    type(w.lmeCCEmail, "cc@buyer.com");
    // With a good address Alt+A does reach Attach, whose file dialog is answered as cancelled.
    r.answerOpen("");
    QTest::keyClick(w.lmeCCEmail, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(attach, 1);
    // Counted by title, so that only address refusals matter: the two from before, and none for
    // the corrected address.
    EXPECT_EQ(std::count_if(r.boxes().begin(), r.boxes().end(),
                            [](const auto& box) { return box.title == "Invalid Email Address"; }),
              2);
}

// Tab leaves the attachment and message boxes as it leaves any other box.
TEST_P(EmailWindow, TabLeavesTheMultiLineBoxes) {
    frmEmail& w = frmEmail::instance();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtAttach->setFocus();
    QTest::keyClick(w.txtAttach, Qt::Key_Tab);
    EXPECT_TRUE(w.txtBody->hasFocus());
    QTest::keyClick(w.txtBody, Qt::Key_Tab);
    EXPECT_FALSE(w.txtBody->hasFocus());
    // Going back from whichever widget got the focus has to land in the message box again, so Tab
    // and Shift+Tab agree on the order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(w.txtBody->hasFocus());
    // Both boxes are still empty, so Tab moved the focus and was not typed in as a character.
    EXPECT_EQ(w.txtAttach->toPlainText() + w.txtBody->toPlainText(), "");
}
