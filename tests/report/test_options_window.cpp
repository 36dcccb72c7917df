/*
 * Exercises the reporting options window from loading through editing to saving. The constructor
 * takes the page to show and fills the widgets from the stored settings; gkbOK_Click writes them
 * back, unless loading failed. Tests therefore store settings first, build the window, act on it,
 * and read the settings again with Get_ReportSetting. Printers come from a fixed test list, and
 * message boxes, file dialogs and modal windows are answered by a ScriptedResponder. Windows that
 * close themselves live on the heap behind a QPointer, because they are deleted by a deferred
 * event.
 */
#include "FrontEndFixture.h"

#include "report/Report.h"
#include "report/frmConfigure.h"
#include "report/modGeneral.h"
#include "report/modGeneral_quote.h"

#include "editbox/TeskEditbox.h"
#include "platform/reporting/Printers.h"
#include "platform/settings/Paths.h"
#include "platform/ui/Colors.h"
#include "platform/ui/PageStack.h"
#include "tests/common/Clicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace bvreport;

namespace {

// Gives a test known program defaults and two known printers, so the results do not depend on the
// printers of the machine.
class OptionsWindow : public bvtest::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // The base SetUp may have skipped or failed the test; defaults and printers are set up
        // only on a working base.
        if (IsSkipped() || HasFatalFailure()) return;
        // The zero switches order confirmations off, which disables the confirmation box in the
        // window; picking slips stay on.
        addDefaults({{"mdUseDLRange", 1}, {"mdPickingSlip", 1}, {"mdConfirmation", 0}});
        printers = std::make_unique<reporting::TestPrinters>(QStringList{"Fax", "HP LaserJet 4"},
                                                             "Fax", tempRoot());
    }
    void TearDown() override {
        // The test printers were given the base fixture's temporary folder, so they are released
        // before the base is torn down.
        printers.reset();
        FrontEndTest::TearDown();
    }
    std::unique_ptr<reporting::TestPrinters> printers;
};
BV_INSTANTIATE_ENGINES(OptionsWindow);

} // namespace

TEST_P(OptionsWindow, AFreshUserSeesTheDefaults) {
    frmConfigure w(eFMiscOptions);
    EXPECT_EQ(w.windowTitle(), "Bravanto - Reporting Options");
    EXPECT_EQ(w.tvwDefault->currentItem()->text(0), "Miscellaneous Options");
    // No report setting has been stored by the test, so what follows are the values the window
    // falls back on.
    EXPECT_TRUE(w.chkDefault->isChecked());
    EXPECT_EQ(w.lblPrinter->text(), " Windows Default Printer");
    EXPECT_EQ(w.lstNames->count(), 2);
    EXPECT_TRUE(w.optQuote[0]->isChecked());
    EXPECT_EQ(w.cboReport->count(), 6);
    // The six quote reports are listed, but none is chosen while the first quote option is on.
    EXPECT_EQ(w.cboReport->currentIndex(), -1);
    EXPECT_EQ(w.cboExport->currentIndex(), -1);
    EXPECT_EQ(w.txtExport->text(), settings::dataDir() + "/Export");
    EXPECT_EQ(w.cboCommIns->currentText(), "Comments and Instructions");
    EXPECT_FALSE(w.txtConfirm->isEnabled()) << "confirmations are switched off";
    // Boxes that cannot be used wear the button face, the others the window colour.
    const auto base = [](const QWidget* box) { return box->palette().color(QPalette::Base); };
    EXPECT_EQ(base(w.txtConfirm), ui::oleColor(ui::vbButtonFace));
    EXPECT_EQ(base(w.cboReport), ui::oleColor(ui::vbButtonFace));
    EXPECT_EQ(base(w.txtCustom), ui::oleColor(ui::vbButtonFace));
    // click() acts like the user and emits clicked, which setChecked does not. The third option
    // opens the custom box and the second the report list; the box not in use goes back to the
    // button face.
    w.optQuote[2]->click();
    EXPECT_EQ(base(w.txtCustom), ui::oleColor(ui::vbWindowBackground));
    w.optQuote[1]->click();
    EXPECT_EQ(base(w.cboReport), ui::oleColor(ui::vbWindowBackground));
    EXPECT_EQ(base(w.txtCustom), ui::oleColor(ui::vbButtonFace));
    w.optQuote[0]->click();
    EXPECT_TRUE(w.txtPickSlip->isEnabled());
    // No path is stored, so the box offers the report in the program's own folder.
    EXPECT_EQ(w.txtPickSlip->text(), programDir + "/Reports/Picking Slip.rpt");
    EXPECT_TRUE(w.gkbOK->isEnabled());
}

TEST_P(OptionsWindow, OkSavesEveryPage) {
    // Stored beforehand to show that OK leaves this setting alone while confirmations are switched
    // off, whatever the disabled box contains.
    Save_ReportSetting("Confirmation", "/kept/Confirm.rpt");
    frmConfigure w(eFPrinter);
    w.lstNames->setCurrentRow(1);
    // Choosing the row in code is no mouse click, so the signal of a click is emitted by hand as
    // well.
    emit w.lstNames->itemClicked(w.lstNames->item(1));
    EXPECT_FALSE(w.chkDefault->isChecked());
    w.chkPreview->setChecked(true);
    w.optQuote[1]->click();
    w.cboReport->setCurrentIndex(2);
    w.cboExport->setCurrentIndex(2);
    // The blanks around the folder, and around the server name below, must be gone in the saved
    // values.
    w.txtExport->setText(" /data/exports ");
    w.lmeSMTP->setText(" mail.corvanel.com ");
    w.txtPort->setText("465");
    w.cboSecurity->setCurrentIndex(2);
    w.txtCAFile->setText("/etc/ssl/corvanel.pem");
    w.lmeUser->setText("sales");
    w.lmePassword->setText("pass word");
    w.lmeName->setText("Sales");
    w.lmeEmail->setText("sales@corvanel.com");
    w.chkCopyMe->setChecked(true);
    w.txtLogFile->setText("/data/logs");
    w.chkDeleteLog->setChecked(true);
    w.txtChecklist->setText("/r/Check.rpt");
    w.txtPickSlip->setText("/r/Slip.rpt");
    // The box is disabled, so this text must not be stored; /kept/Confirm.rpt has to survive.
    w.txtConfirm->setText("/r/ignored.rpt");
    w.txtExpire->setText("/r/Expire.rpt");
    w.chkExpire->setChecked(true);
    w.cboCommIns->setCurrentIndex(2);
    // Noted before OK, to be compared with what a newly opened window shows.
    const QString pipe = w.cboReport->currentText();
    w.gkbOK_Click();
    // The forms differ by widget: the printer default and the quote options are stored as True or
    // False, check boxes as 1 or 0, and lists as their zero-based position. Attach and ReadReceipt
    // were not touched and are stored as 0.
    const struct {
        const char* key;
        QString value;
    } saved[] = {{"Default", "False"},
                 {"Name", "HP LaserJet 4"},
                 {"Preview", "1"},
                 {"Quote0", "False"},
                 {"Quote1", "True"},
                 {"Quote2", "False"},
                 {"Custom", ""},
                 {"Format", "2"},
                 {"Export", "/data/exports"},
                 {"SMTP", "mail.corvanel.com"},
                 {"SMTPport", "465"},
                 {"SMTPsecurity", "2"},
                 {"SMTPcafile", "/etc/ssl/corvanel.pem"},
                 {"SMTPuser", "sales"},
                 {"Sender", "Sales"},
                 {"SendEmail", "sales@corvanel.com"},
                 {"Attach", "0"},
                 {"CopyMe", "1"},
                 {"ReadReceipt", "0"},
                 {"LogFolder", "/data/logs"},
                 {"DeleteLog", "1"},
                 {"Checklist", "/r/Check.rpt"},
                 {"PickingSlip", "/r/Slip.rpt"},
                 {"Confirmation", "/kept/Confirm.rpt"},
                 {"Expiration", "/r/Expire.rpt"},
                 {"PreExpire", "1"},
                 {"CommIns", "2"}};
    for (const auto& s : saved)
        EXPECT_EQ(Get_ReportSetting(s.key), s.value) << s.key;
    // The setting holds the path of the chosen report, not its position in the list.
    EXPECT_TRUE(Get_ReportSetting("Datapipe").endsWith(".rpt"));
    // The password is stored encrypted and has to decrypt to the typed text, inner blank included.
    EXPECT_NE(Get_ReportSetting("SMTPpwd"), "pass word");
    EXPECT_EQ(modGeneral::Decrypt(Get_ReportSetting("SMTPpwd")), "pass word");
    // Opened again, it shows what was saved.
    frmConfigure again(eFRptQuote);
    EXPECT_TRUE(again.optQuote[1]->isChecked());
    EXPECT_EQ(again.cboReport->currentText(), pipe);
    EXPECT_EQ(again.lblPrinter->text(), " HP LaserJet 4");
    EXPECT_EQ(again.cboSecurity->currentIndex(), 2);
}

TEST_P(OptionsWindow, AStaleDatapipeAndCancelledDialogs) {
    Save_ReportSetting("Quote0", "False");
    Save_ReportSetting("Quote1", "True");
    // No listed report has this path. The option stays on, but nothing is selected in the list.
    Save_ReportSetting("Datapipe", "/moved/Quote.rpt");
    frmConfigure w(eFExport);
    EXPECT_TRUE(w.optQuote[1]->isChecked());
    EXPECT_EQ(w.cboReport->currentIndex(), -1);
    ui::ScriptedResponder r;
    // Empty answers stand for cancelled dialogs, the first for the export folder and the second
    // for the expiration report.
    r.answerFolder("").answerOpen("");
    w.gkbExport->click();
    EXPECT_EQ(w.txtExport->text(), settings::dataDir() + "/Export")
        << "a cancelled folder dialog keeps the folder";
    w.gkbExpire->click();
    EXPECT_EQ(w.txtExpire->text(), programDir + "/Reports/Quote Expiration.rpt");
    w.gkbOK_Click();
    // With no report selected, OK stores an empty path in place of the stale one, while the option
    // itself is kept.
    EXPECT_EQ(Get_ReportSetting("Datapipe"), "");
    EXPECT_EQ(Get_ReportSetting("Quote1"), "True");
}

TEST_P(OptionsWindow, AfterALoadingErrorItCannotSave) {
    // The format is stored as a number, so this word makes the loading fail partway.
    Save_ReportSetting("Format", "pdf");
    Save_ReportSetting("SMTP", "kept.example.com");
    ui::ScriptedResponder r;
    // The box appears while the constructor runs, so its answer has to be queued before the window
    // is built.
    r.answer(ui::vbOK);
    frmConfigure w(eFPrinter);
    ASSERT_EQ(r.boxes().size(), 1);
    EXPECT_TRUE(r.boxes()[0].prompt.contains("frmConfigure.LoadPrinterInfo"));
    EXPECT_FALSE(w.loaded());
    EXPECT_FALSE(w.gkbOK->isEnabled());
    // Called directly, past the disabled button: the handler itself must refuse to save. Otherwise
    // half-loaded widgets would overwrite good settings.
    w.gkbOK_Click();
    EXPECT_EQ(Get_ReportSetting("SMTP"), "kept.example.com");
    EXPECT_EQ(Get_ReportSetting("Format"), "pdf");
}

TEST_P(OptionsWindow, ShowPrintersOpensItModalOnThePage) {
    ui::ScriptedResponder r;
    // Show_Printers returns only after the window has closed, so the checks and edits run inside
    // this callback while the window is open.
    r.answerModal([](QDialog& d) {
        auto& w = static_cast<frmConfigure&>(d);
        EXPECT_EQ(w.m_enmFrame, eFEmail);
        EXPECT_EQ(w.tvwDefault->currentItem()->text(0), "Email options");
        w.lmeSMTP->setText("smtp.corvanel.com");
        // OK also ends the modal window, which lets Show_Printers return.
        w.gkbOK_Click();
    });
    EXPECT_TRUE(Report().Show_Printers(session(), cnn(), false, cnn().engine(), eFEmail));
    EXPECT_EQ(Get_ReportSetting("SMTP"), "smtp.corvanel.com");
}

TEST_P(OptionsWindow, TheQuoteListShowsWithoutKindsAndAStrayPositionShowsNone) {
    // A kind that is no number would make Read_ReportList throw. The window fills its list without
    // the kinds, so it still loads and raises no box.
    modGeneral::Write_INIValue("Report #2", "Type", "quote", eRptQuote);
    Save_ReportSetting("Quote0", "False");
    Save_ReportSetting("Quote1", "True");
    // The path of Report #2 selects position 1, as the list counts from zero.
    Save_ReportSetting("Datapipe", modGeneral::Read_INIValue(eRptQuote, "Report #2", "Location"));
    // Numbers out of range are no loading error, unlike a word: the lists just show nothing and OK
    // stays enabled.
    Save_ReportSetting("Format", "7");
    Save_ReportSetting("CommIns", "3");
    ui::ScriptedResponder r;
    frmConfigure w(eFRptQuote);
    EXPECT_TRUE(r.boxes().empty());
    EXPECT_EQ(w.cboReport->count(), 6);
    EXPECT_EQ(w.cboReport->currentIndex(), 1);
    EXPECT_EQ(w.cboExport->currentIndex(), -1) << "no format 7 is offered";
    EXPECT_EQ(w.cboCommIns->currentIndex(), -1);
    ASSERT_TRUE(w.gkbOK->isEnabled());
    w.gkbOK_Click();
    EXPECT_EQ(Get_ReportSetting("Datapipe"),
              modGeneral::Read_INIValue(eRptQuote, "Report #2", "Location"));
    // With nothing selected the position is -1, and OK writes that over the stray 7.
    EXPECT_EQ(Get_ReportSetting("Format"), "-1");
}

TEST_P(OptionsWindow, ACancelledCustomBrowseKeepsTheCustomReport) {
    Save_ReportSetting("Quote0", "False");
    Save_ReportSetting("Quote2", "True");
    Save_ReportSetting("Custom", "/r/Own.rpt");
    frmConfigure w(eFRptQuote);
    // Differs from the stored path, so the saved value tells which of the two OK goes by after a
    // cancelled Browse: it is the stored one.
    w.txtCustom->setText("/typed/Other.rpt");
    ui::ScriptedResponder r;
    r.answerOpen("");
    w.gkbBrowse->click();
    w.gkbOK_Click();
    EXPECT_EQ(Get_ReportSetting("Custom"), "/r/Own.rpt");
}

TEST_P(OptionsWindow, TheArrowKeysInTheTreeShowTheirPages) {
    frmConfigure w(eFPrinter);
    w.show();
    w.tvwDefault->setFocus();
    // One step down from Printer reaches Default Reports, which expands and passes the selection
    // on to Quote.
    QTest::keyClick(w.tvwDefault, Qt::Key_Down);
    EXPECT_EQ(w.tvwDefault->currentItem()->text(0), "Quote") << "Default Reports opens on Quote";
    EXPECT_EQ(w.fraDefault->shownKey(), eFRptQuote);
    // Three more steps, through Expiration and the node after it, end on Order Confirmation.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w.tvwDefault, Qt::Key_Down);
    EXPECT_EQ(w.tvwDefault->currentItem()->text(0), "Order Confirmation");
    EXPECT_EQ(w.fraDefault->shownKey(), eFRptConfirmation);
    EXPECT_EQ(w.m_enmFrame, eFRptConfirmation);
    // End jumps to the last node, whose page is the miscellaneous options.
    QTest::keyClick(w.tvwDefault, Qt::Key_End);
    EXPECT_EQ(w.fraDefault->shownKey(), eFMiscOptions);
}

// The node reached stays selected; only expanding "Default Reports" selects "Quote".
TEST_P(OptionsWindow, TheNodeChosenStaysSelectedAndOnlyAnExpandSelectsQuote) {
    frmConfigure w(eFRptQuote);
    w.show();
    // Key and focus handling depend on the active window, so this one is made active before the
    // tree gets the focus.
    QApplication::setActiveWindow(&w);
    w.tvwDefault->setFocus();
    const auto current = [&] { return w.tvwDefault->currentItem()->text(0); };
    // Starting on Quote with the node already expanded, Up stops on Default Reports and shows the
    // Quote page. Coming back down from Printer stops there too; one more Down is needed to reach
    // Quote.
    const struct {
        Qt::Key key;
        const char* node;
        int page;
    } keys[] = {{Qt::Key_Up, "Default Reports", eFRptQuote},
                {Qt::Key_Up, "Printer", eFPrinter},
                {Qt::Key_Down, "Default Reports", eFRptQuote},
                {Qt::Key_Down, "Quote", eFRptQuote},
                {Qt::Key_Down, "Expiration", eFRptExpiration}};
    for (const auto& k : keys) {
        QTest::keyClick(w.tvwDefault, k.key);
        EXPECT_EQ(current(), k.node);
        EXPECT_EQ(w.fraDefault->shownKey(), k.page) << k.node;
    }
    QTreeWidgetItem* reports = w.tvwDefault->topLevelItem(1);
    // The position is worked out anew at each click, because collapsing and page changes may alter
    // the tree's layout.
    const auto click = [&] {
        const QRect at = w.tvwDefault->visualItemRect(reports);
        QTest::mouseClick(w.tvwDefault->viewport(), Qt::LeftButton, {}, at.center());
    };
    click();
    EXPECT_EQ(current(), "Default Reports") << "clicked while expanded";
    EXPECT_EQ(w.fraDefault->shownKey(), eFRptQuote);
    // Collapsed and moved to another page, so the next click has to expand the node again and
    // bring the Quote page back.
    reports->setExpanded(false);
    w.showPage(eFExport);
    click();
    EXPECT_EQ(current(), "Quote") << "the click expands the node";
    EXPECT_EQ(w.fraDefault->shownKey(), eFRptQuote);
}

// The printer list and the quote report options answer the arrow keys as they answer the mouse.
TEST_P(OptionsWindow, TheArrowKeysChooseAPrinterAndAQuoteReport) {
    frmConfigure w(eFPrinter);
    w.show();
    QApplication::setActiveWindow(&w);
    w.lstNames->setFocus();
    // Home settles the starting row, so that Down ends on the second printer.
    QTest::keyClick(w.lstNames, Qt::Key_Home);
    QTest::keyClick(w.lstNames, Qt::Key_Down);
    EXPECT_FALSE(w.chkDefault->isChecked());
    // A printer chosen in the window is shown without the leading blank that the label has after
    // loading.
    EXPECT_EQ(w.lblPrinter->text(), "HP LaserJet 4");
    w.showPage(eFRptQuote);
    w.optQuote[0]->setFocus();
    // An arrow key in a group of radio buttons moves the focus and checks the next one, with no
    // mouse click involved.
    QTest::keyClick(w.optQuote[0], Qt::Key_Down);
    EXPECT_TRUE(w.optQuote[1]->isChecked());
    EXPECT_TRUE(w.cboReport->isEnabled());
    // Space presses OK by the keyboard, so the stored values come from the same path a user takes.
    QTest::keyClick(w.gkbOK, Qt::Key_Space);
    EXPECT_EQ(Get_ReportSetting("Default"), "False");
    EXPECT_EQ(Get_ReportSetting("Name"), "HP LaserJet 4");
    EXPECT_EQ(Get_ReportSetting("Quote1"), "True");
}

TEST_P(OptionsWindow, BooleanWordsReadAsTheOtherReadersReadThem) {
    // 1 and -1 count as true, 0 and false as false. Together they select the printer default and
    // the third quote option.
    Save_ReportSetting("Default", "1");
    Save_ReportSetting("Quote0", "false");
    Save_ReportSetting("Quote1", "0");
    Save_ReportSetting("Quote2", "-1");
    Save_ReportSetting("Custom", "/r/Own.rpt");
    {
        frmConfigure w(eFRptQuote);
        EXPECT_TRUE(w.chkDefault->isChecked());
        EXPECT_TRUE(w.optQuote[2]->isChecked());
        EXPECT_EQ(w.txtCustom->text(), "/r/Own.rpt");
        EXPECT_TRUE(w.gkbOK->isEnabled());
    }
    // A word that is no truth stops the loading: the window cannot save it over.
    Save_ReportSetting("Quote0", "maybe");
    // The constructor raises the loading error, so the responder and its answer have to exist
    // before it runs.
    ui::ScriptedResponder r;
    r.answer(ui::vbOK);
    frmConfigure w(eFRptQuote);
    ASSERT_EQ(r.boxes().size(), 1);
    EXPECT_TRUE(r.boxes()[0].prompt.contains("frmConfigure.LoadPrinterInfo"));
    EXPECT_FALSE(w.gkbOK->isEnabled());
}

// The right button on a printer or a node opens no page and chooses no printer; the left
// button and the keys do.
TEST_P(OptionsWindow, TheRightButtonChoosesNeitherAPrinterNorAPage) {
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        SCOPED_TRACE(button == Qt::RightButton ? "right" : "left");
        // Every expectation below turns on this flag: the right button must leave the loaded
        // state, the left one must change it.
        const bool chooses = button == Qt::LeftButton;
        const QPointer<frmConfigure> w = new frmConfigure(eFPrinter);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // Row 1 is the second printer of the test list.
        bvtest::clickEntry(*w->lstNames, w->lstNames->model()->index(1, 0), button);
        EXPECT_EQ(w->lstNames->selectedItems().isEmpty(), !chooses);
        EXPECT_EQ(w->chkDefault->isChecked(), !chooses);
        EXPECT_EQ(w->lblPrinter->text(), chooses ? "HP LaserJet 4" : " Windows Default Printer");
        // The fourth top-level node. The assertion on its text guards against a changed tree
        // order, which would make the click meaningless.
        QTreeWidgetItem* email = w->tvwDefault->topLevelItem(3);
        ASSERT_EQ(email->text(0), "Email options");
        bvtest::clickEntry(*w->tvwDefault, w->tvwDefault->indexFromItem(email), button);
        EXPECT_EQ(w->tvwDefault->currentItem()->text(0), chooses ? "Email options" : "Printer");
        EXPECT_EQ(w->fraDefault->shownKey(), chooses ? eFEmail : eFPrinter);
        w->gkbOK_Click();
        // Saving shows that the right button left no hidden choice behind: the default printer is
        // still stored as True.
        EXPECT_EQ(Get_ReportSetting("Default"), chooses ? "False" : "True");
        // Delivers the deletion that closing has queued. If the window is already gone, the
        // QPointer is null and the delete after it does nothing.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w.data();
    }
}

// Enter in a box is no OK: the window neither saves nor closes.
TEST_P(OptionsWindow, EnterInABoxSavesNothing) {
    // On the heap and behind a QPointer, so a window that wrongly closed would show up as null
    // further down.
    const QPointer<frmConfigure> w = new frmConfigure(eFEmail);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->lmeSMTP->setFocus();
    QTest::keyClicks(w->lmeSMTP, "mail.corvanel.com");
    QTest::keyClick(w->lmeSMTP, Qt::Key_Return);
    // The same is tried on a second page, this time with the keypad's Enter.
    w->showPage(eFExport);
    w->txtExport->setFocus();
    QTest::keyClick(w->txtExport, Qt::Key_Enter, Qt::KeypadModifier);
    // Without this a closed window would still exist here, and the null check would pass for the
    // wrong reason.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Get_ReportSetting("SMTP"), "");
    delete w.data();
}

// OK's access key checks the sender address first: a refused address stores nothing and keeps
// the window; a good one is stored.
TEST_P(OptionsWindow, OkByItsAccessKeyChecksTheSenderAddressFirst) {
    const QPointer<frmConfigure> w = new frmConfigure(eFEmail);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->lmeEmail->setFocus();
    QTest::keyClicks(w->lmeEmail, "not an address");
    ui::ScriptedResponder r;
    r.answer(ui::vbOK);
    // Alt+K is the access key of OK. It moves the focus to the button first, and that triggers the
    // address check.
    QTest::keyClick(w->lmeEmail, Qt::Key_K, Qt::AltModifier);
    QTest::qWait(250); // a pressed button is clicked a moment later
    // Checked before the pointer is used: had OK gone through, the window could be deleted by now.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->lmeEmail->hasFocus());
    ASSERT_EQ(r.boxes().size(), 1);
    EXPECT_EQ(r.boxes()[0].title, "Invalid Email Address");
    EXPECT_EQ(Get_ReportSetting("SendEmail"), "");

    // The refused text is selected so that the good address replaces it.
    w->lmeEmail->selectAll();
    QTest::keyClicks(w->lmeEmail, "sales@corvanel.com");
    QTest::keyClick(w->lmeEmail, Qt::Key_K, Qt::AltModifier);
    // The click comes a moment after the key, so the test polls. The null test stands first,
    // because the window may be deleted during the polling.
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_EQ(Get_ReportSetting("SendEmail"), "sales@corvanel.com");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// Close, by the mouse or by its access key, checks the sender address it leaves as any other
// button does. The window is a fixed dialog.
TEST_P(OptionsWindow, CloseChecksTheSenderAddressLeftInAFixedWindow) {
    const QPointer<frmConfigure> w = new frmConfigure(eFEmail);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Minimum and maximum equal to the current size mean the user cannot resize the window, and
    // the hints below show that its contents still fit.
    EXPECT_EQ(w->minimumSize(), w->size());
    EXPECT_EQ(w->maximumSize(), w->size());
    EXPECT_GE(w->width(), w->minimumSizeHint().width());
    EXPECT_GE(w->height(), w->minimumSizeHint().height());
    w->lmeEmail->setFocus();
    QTest::keyClicks(w->lmeEmail, "not an address");
    ui::ScriptedResponder r;
    r.answer(ui::vbOK);
    QTest::mouseClick(w->gkbClose, Qt::LeftButton);
    // A second answer for the second try: the same bad address is refused again, now for Alt+C.
    r.answer(ui::vbOK);
    QTest::keyClick(w->lmeEmail, Qt::Key_C, Qt::AltModifier);
    QTest::qWait(250);
    // Had either try closed the window, its deletion would happen here and the pointer would be
    // null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->lmeEmail->hasFocus());
    ASSERT_EQ(r.boxes().size(), 2);
    for (const auto& box : r.boxes())
        EXPECT_EQ(box.title, "Invalid Email Address");

    w->lmeEmail->selectAll();
    QTest::keyClicks(w->lmeEmail, "sales@corvanel.com");
    // With a good address the same click closes the window and raises no further box.
    QTest::mouseClick(w->gkbClose, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(Get_ReportSetting("SendEmail"), "") << "Close stores nothing";
}
