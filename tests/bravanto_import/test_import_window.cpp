// The import window offscreen: first opening without folders, folder dialogs, enabling rules,
// and the archive's names.
#include "ImportFixture.h"

#include "bravanto/import/ImportFiles.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "editbox/TeskEditbox.h"
#include "roravado/frmRORavado.h"
#include "vevovado/frmVEVovado.h"

#include "platform/ui/FlexGrid.h"

#include "platform/settings/Paths.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace bvtest {
namespace {

// Drives the import window offscreen and checks both what its controls show and what it leaves
// behind in the settings, the Quote table and the folders. Message boxes, folder dialogs and modal
// finders are met by a ScriptedResponder: answers are queued before the action that uses them, and
// the recorded boxes are examined afterwards. A test that changes a stored setting calls
// openWindow() after it, so that the window loads the new value. The ImportFiles tests at the end
// need no window and call the partnerimport functions for values, nodes, names and moves directly.
class ImportWindow : public ImportTest {};

TEST_P(ImportWindow, FirstOpeningAsksForTheFolders) {
    // The settings go before openWindow(), so that the window loads with no folder stored. The
    // answer is queued before it as well, because the box comes up while the window opens.
    settings::deleteSetting(modGeneral::kAppName, "Import");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    openWindow();
    // value(0) yields an empty record when no box came up, so a missing box fails these checks
    // instead of reading past the end of the list.
    EXPECT_EQ(responder.boxes().value(0).title, "Required Import Paths Missing");
    EXPECT_EQ(responder.boxes().value(0).prompt,
              "One or more of the required paths for the Import\r\nhas not been configured or "
              "has been corrupted.\r\n\nPlease congifure all of the paths correctly.");
    EXPECT_EQ(responder.boxes().value(0).flags, ui::vbOKOnly | ui::vbCritical);
    // The window brings the tab with the folder boxes forward by itself.
    EXPECT_EQ(w->sstImport->currentIndex(), 1);
    for (QAction* a : {w->mnuFileSub[0], w->mnuFileSub[2], w->mnuFileSub[3], w->tlbMain[0]})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(w->gkbPick->isEnabled());
    EXPECT_FALSE(w->gkbDelivery->isEnabled());

    // Quenta needs no customer; Halvorne does.
    w->sstImport->setCurrentIndex(2);
    EXPECT_TRUE(w->mnuFileSub[0]->isEnabled());
    // The command is worked out again on a tab change and on typing alike: off on tab 0 while the
    // customer is empty, on as soon as "1100" is in the box, and off on tab 1 whatever the
    // customer. The folders are still unset here, so they do not hold it back.
    w->sstImport->setCurrentIndex(0);
    EXPECT_FALSE(w->mnuFileSub[0]->isEnabled());
    w->lmeHalvorneCustNum->setText("1100");
    EXPECT_TRUE(w->mnuFileSub[0]->isEnabled());
    w->sstImport->setCurrentIndex(1);
    EXPECT_FALSE(w->mnuFileSub[0]->isEnabled());
}

TEST_P(ImportWindow, BrowseSetsAFolderAndACancelledDialogKeepsIt) {
    w->sstImport->setCurrentIndex(1);
    ui::ScriptedResponder responder;
    // Answers are used in the order they were queued: the empty path stands for a cancelled dialog
    // and serves the first click, the real path serves the second.
    responder.answerFolder("").answerFolder(folder("xml") + "/new");
    const QString before = w->txtDataFile->text();
    w->gkbDataFile->click();
    EXPECT_EQ(w->txtDataFile->text(), before);
    w->gkbDataFile->click();
    EXPECT_EQ(w->txtDataFile->text(), folder("xml") + "/new");
    // The cancelled dialog is recorded too, at index 0, so index 1 is the dialog of the second
    // click.
    EXPECT_EQ(responder.boxes().value(1).title, "Select a folder for the exported reports.");
    w->close(); // writes the settings
    EXPECT_EQ(settings::getSetting(modGeneral::kAppName, "Import", "DataFile"),
              folder("xml") + "/new");
}

// A Browse opens at the folder in its box, else beside the import's other folders, else at the
// partners' folder of the data folder; never in the data folder, which holds the databases.
TEST_P(ImportWindow, BrowseOpensNearWhatItPicks) {
    w->sstImport->setCurrentIndex(1);
    QList<QLineEdit*> boxes = {w->txtDataFile,         w->txtXMLOutput,      w->txtErrorLog,
                               w->txtArchiveFile,      w->txtQuentaDataFile, w->txtQuentaErrorLog,
                               w->txtQuentaArchiveFile};
    const QString partners = settings::dataDir() + "/partner";
    // The cases build on each other and must stay in this order. The second clears one box, so the
    // other six still lead to root; the third clears all seven and makes the partners' folder; the
    // fourth removes that folder while the boxes are still empty.
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString start;
    } cases[] = {
        {"its own folder", [] {}, folder("hdata")},
        {"beside the others", [&] { w->txtDataFile->clear(); }, root},
        {"the partners' folder",
         [&] {
             for (QLineEdit* box : boxes)
                 box->clear();
             QDir().mkpath(partners);
         },
         partners},
        {"the home folder", [&] { QDir(partners).removeRecursively(); }, QDir::homePath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // A new responder for each case makes the recorded list start empty, so a size of one
        // means this click alone opened one dialog. The empty answer cancels it and leaves the
        // boxes as arranged for the next case.
        ui::ScriptedResponder responder;
        responder.answerFolder("");
        w->gkbDataFile->click();
        ASSERT_EQ(responder.boxes().size(), 1);
        // For a folder dialog the record's text holds the folder it opened at. Both sides are
        // cleaned, so a doubled or trailing slash makes no difference.
        EXPECT_EQ(QDir::cleanPath(responder.boxes()[0].text).toStdString(),
                  QDir::cleanPath(c.start).toStdString());
    }
}

// Two rules write the same button and neither asks the other: typing a reference turns it on, and
// leaving the answer folder's box sets it by whether that folder exists. Whichever ran last
// decides.
TEST_P(ImportWindow, TheDeliveryButtonFollowsTheLatestOfItsRules) {
    settings::saveSetting(modGeneral::kAppName, "Import", "XmlOutput", "");
    openWindow();
    EXPECT_FALSE(w->gkbDelivery->isEnabled());
    w->lmeReference->setText("R1");
    EXPECT_TRUE(w->gkbDelivery->isEnabled());
    // Leaving the answer folder's box, changed or not, asks whether its folder exists.
    w->txtXMLOutput->setText(folder("xml") + "/missing");
    // The validation is called directly, in place of moving the focus out of the box.
    ui::LeaveGuard::validate(w->txtXMLOutput);
    EXPECT_FALSE(w->gkbDelivery->isEnabled());
    // The folder is still missing here. The new reference turns the button on regardless, and the
    // next validation, with the folder's text unchanged, turns it off again.
    w->lmeReference->setText("R2");
    EXPECT_TRUE(w->gkbDelivery->isEnabled());
    ui::LeaveGuard::validate(w->txtXMLOutput);
    EXPECT_FALSE(w->gkbDelivery->isEnabled());
    w->txtXMLOutput->setText(folder("xml"));
    ui::LeaveGuard::validate(w->txtXMLOutput);
    EXPECT_TRUE(w->gkbDelivery->isEnabled());
}

// Each case breaks one half of the condition. A working connection with eDBNone must report an
// error in one box, while a null connection with the real engine must skip the reading without any
// box.
TEST_P(ImportWindow, TheDefaultsAreReadOnlyOnAKnownEngineOverAConnection) {
    const struct {
        const char* name;
        adodb::Connection* connection;
        int engine;
        bool box;
    } cases[] = {
        {"an unknown engine", g_cnnBV.get(), adodb::eDBNone, true},
        {"no connection", nullptr, g_intEngine, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        configure::Context context;
        context.session = g_objSession.get();
        context.connection = c.connection;
        context.engine = c.engine;
        ui::ScriptedResponder responder;
        // An answer is queued only where a box is expected, so the second case opens with nothing
        // to answer.
        if (c.box) responder.answer(ui::vbOK);
        // The window is built by hand here, because the context has to differ from the fixture's,
        // and so Form_Load() must be called explicitly. The assignment destroys the previous
        // window once the new one is constructed.
        w = std::make_unique<frmImport>(context, pricer);
        w->Form_Load();
        // This has to be an ASSERT: boxes()[0] below would be out of range if no box had come up.
        ASSERT_EQ(responder.boxes().size(), c.box ? 1 : 0);
        if (c.box) {
            EXPECT_EQ(responder.boxes()[0].title, "Configuration Error");
            EXPECT_TRUE(responder.boxes()[0].prompt.contains(
                "In Procedure: BV Configure.frmImport.Get_BVDefaultInfo."))
                << responder.boxes()[0].prompt.toStdString();
        }
        // The window opens all the same; its quotes cannot be made without the defaults.
        EXPECT_EQ(w->sstImport->currentIndex(), 0);
        EXPECT_TRUE(w->mnuFileSub[0]->isEnabled());
        EXPECT_EQ(w->tlbMain[2]->toolTip(), "Prinmt the current log file.");
    }
}

TEST_P(ImportWindow, TheBoxesShowTheSettingsAsStored) {
    // Blanks a hand-edited setting holds are shown; the run takes its folders trimmed.
    settings::saveSetting(modGeneral::kAppName, "Import", "DataFile", "  " + folder("hdata") + " ");
    settings::saveSetting(modGeneral::kAppName, "Import", "HalvorneCustNum", " 1100 ");
    openWindow();
    EXPECT_EQ(w->txtDataFile->text(), "  " + folder("hdata") + " ");
    EXPECT_EQ(w->lmeHalvorneCustNum->text(), " 1100 ");
    // Blanks around a path do not make it count as missing: the window opens on tab 0, not on the
    // folders' tab as it does when paths are lacking.
    EXPECT_EQ(w->sstImport->currentIndex(), 0);
    write("hdata", "A.xml", halvorne("R1", "2024-03-05", {{"123456", "1"}}));
    runHalvorne();
    // The customer loses its blanks as well: the setting " 1100 " is stored in the quote as
    // "1100".
    EXPECT_EQ(count("Quote", "AccPacID = ?", {"1100"}), 1) << logText().toStdString();
    // A customer number of any length is taken whole, in capitals.
    w->lmeHalvorneCustNum->clear();
    // Twenty letters are sent as key events, so they pass through the box's own handling of typed
    // keys, which setText() would not exercise.
    QTest::keyClicks(w->lmeHalvorneCustNum, "abcdefghijklmnopqrst");
    EXPECT_EQ(w->lmeHalvorneCustNum->text(), "ABCDEFGHIJKLMNOPQRST");
}

// Enter in a box of the Halvorne tab presses no button: no finder opens, the stored customer
// stays.
TEST_P(ImportWindow, EnterInABoxPressesNoButton) {
    settings::saveSetting(modGeneral::kAppName, "Import", "HalvorneCustNum", "1100");
    openWindow();
    w->show();
    // Focus and key events reach a box reliably only in an active window, so the test stops here
    // if the window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->sstImport->setCurrentIndex(0);
    QStringList pressed;
    // Every push button of the window is watched, not just the finders' buttons, and its text is
    // recorded, so a failure names the button that Enter pressed.
    for (QPushButton* b : w->findChildren<QPushButton*>())
        QObject::connect(b, &QPushButton::clicked, w.get(), [&, b] { pressed << b->text(); });
    for (TeskEditbox* box : {w->lmeHalvorneCustNum, w->lmePickRefNum, w->lmeReference}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        // The keypad's Enter is another key code than Return, and a dialog's default button reacts
        // to both, so each box gets both.
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(pressed, QStringList());
    EXPECT_EQ(settings::getSetting(modGeneral::kAppName, "Import", "HalvorneCustNum"), "1100");
}

TEST_P(ImportWindow, TheFindersFillTheirBoxes) {
    ui::ScriptedResponder responder;
    // The customer finder opens searching by number, at the numbers that begin with the one
    // typed; a pick is kept at once.
    w->lmeHalvorneCustNum->setText("11");
    QString picked;
    // The callback runs while the finder is open, inside the click() below, which returns only
    // after the finder has closed. That is why the answer is queued first and picked is captured
    // by reference.
    responder.answerModal([&](QDialog& d) {
        auto& finder = static_cast<roravado::frmRORavado&>(d);
        EXPECT_EQ(finder.txtSearch->text(), "11");
        EXPECT_EQ(finder.cboFindDesc->currentIndex(), 0);
        // The number is read from the grid instead of being written into the test, so the test
        // needs only that row 2 holds a customer beginning with "11".
        picked = finder.FinderGrid->TextMatrix(2, 0);
        EXPECT_TRUE(picked.startsWith("11")) << picked.toStdString();
        finder.FinderGrid->setCurrentCell(2, 0);
        finder.FinderGrid->setRowSel(2);
        // click() does nothing on a disabled button, so the button is enabled by hand before it is
        // pressed.
        finder.gkbSelect->setEnabled(true);
        finder.gkbSelect->click();
    });
    w->gkbHalvorneCustNum->click();
    EXPECT_EQ(w->lmeHalvorneCustNum->text(), picked);
    EXPECT_EQ(settings::getSetting(modGeneral::kAppName, "Import", "HalvorneCustNum"), picked);
    // Cancelling the second finder must leave the earlier pick in the box.
    responder.answerModal(
        [](QDialog& d) { static_cast<roravado::frmRORavado&>(d).gkbCancel->click(); });
    w->gkbHalvorneCustNum->click();
    EXPECT_EQ(w->lmeHalvorneCustNum->text(), picked);

    // The quote finders list won quotes and give the chosen one's reference to their frame.
    cnn().execute("UPDATE Defaults SET Company = ?", {demoCompanyId()});
    // The quote gets the same company as the Defaults row. Its number, Q-77, does not begin with
    // the customer number, which is why the finder's first search comes back empty and a cleared
    // search is needed to list it.
    cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, QuoteStatusID, "
                  "quDateEnter, quUserEnter, quCompany, quReference, quDesc) VALUES "
                  "('Q-77', 0, '1100', 2, ?, 'ADMIN', ?, 'HV-77', 'Shop - Order')",
                  {QDate::currentDate(), demoCompanyId()});
    // Two answers are queued for each press: the callback that works the finder, and OK for the
    // box about the empty first search. The callback clears the search text, searches again and
    // chooses row 1 with Return.
    const auto choose = [&](QPushButton* button) {
        responder.answerModal([](QDialog& d) {
            auto& finder = static_cast<frmVEVovado&>(d);
            finder.txtSearch->clear();
            finder.gkbFind->click();
            finder.flgFinder->setRow(1);
            // The key goes to the grid's focus proxy, since that is the widget that takes the
            // keyboard for it.
            QTest::keyClick(finder.flgFinder->focusProxy(), Qt::Key_Return);
        });
        // Its first search, for quote numbers that begin with the customer number, finds none.
        responder.answer(ui::vbOK);
        button->click();
        EXPECT_EQ(responder.boxes().last().title, "No Quotes Found");
    };
    choose(w->gkbPickRefNum);
    EXPECT_EQ(w->lmePickRefNum->text(), "HV-77");
    // A reference filled in by the finder enables its button just as a typed one does.
    EXPECT_TRUE(w->gkbPick->isEnabled());
    choose(w->gkbReference);
    EXPECT_EQ(w->lmeReference->text(), "HV-77");
    EXPECT_TRUE(w->gkbDelivery->isEnabled());
    // Each box is as wide as a text box wants to be, so a reference reads whole in it.
    w->show();
    // The layout gives the boxes their final widths only once the pending events are handled, so
    // this must come before the widths are compared.
    QApplication::processEvents();
    for (TeskEditbox* box : {w->lmePickRefNum, w->lmeReference})
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    // Every box of the test was scripted; one more would be counted here.
    EXPECT_EQ(responder.unexpectedCount(), 0);
}

TEST_P(ImportWindow, TheLogCommandsFollowThePartnersLog) {
    for (QAction* a : {w->mnuFileSub[2], w->mnuFileSub[3], w->tlbMain[1], w->tlbMain[2]})
        EXPECT_FALSE(a->isEnabled());
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        // The method is called directly because its menu and toolbar commands are disabled until
        // there is a log. Even then it answers with a box and not with silence.
        w->View_ImportLog();
        EXPECT_EQ(responder.boxes().value(0).prompt, "No log file can be found.");
    }
    runHalvorne();
    EXPECT_TRUE(w->mnuFileSub[2]->isEnabled());
    ui::ScriptedResponder responder;
    // Opening the log is a request to the shell, which the responder accepts and records as a box
    // of kind Shell with the path as its prompt. No viewer starts.
    responder.answerShell(true);
    // The handler is given the button's text with its trailing blanks.
    w->tlbMain_ButtonClick("Log     ");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].kind, ui::BoxKind::Shell);
    EXPECT_EQ(responder.boxes()[0].prompt, w->logFile());
    w->tlbMain_ButtonClick("Other"); // does nothing
    EXPECT_EQ(responder.boxes().size(), 1);

    // A log gone before the run ends still enables the commands; viewing it says it is gone.
    w->afterStep = [this](const QString& step) {
        if (step == "taken") QFile::remove(w->logFile());
    };
    runHalvorne();
    EXPECT_TRUE(w->mnuFileSub[2]->isEnabled());
    EXPECT_TRUE(w->tlbMain[2]->isEnabled());
    responder.answer(ui::vbOK);
    w->View_ImportLog();
    // The count rises from one to two by the viewing alone, so the second run itself showed no
    // box. Index 1 is therefore the new one.
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[1].prompt, "No log file can be found.");
    EXPECT_EQ(responder.boxes()[1].title, "Cannot Open Log File");
}

TEST_P(ImportWindow, AMissingLogOrArchiveFolderIsMadeOnlyInAFolderThatExists) {
    write("hdata", "A.xml", halvorne("R1", "2024-03-05", {{"123456", "1"}}));
    w->sstImport->setCurrentIndex(1);
    // Neither "gone" nor the folders inside it exist, so two levels would have to be made for each
    // path.
    w->txtErrorLog->setText(root + "/gone/hlog");
    w->txtArchiveFile->setText(root + "/gone/harch");
    ui::ScriptedResponder responder;
    // One answer is enough: the log's failure comes as a box, while the archive's failure goes to
    // the progress list.
    responder.answer(ui::vbOK);
    runHalvorne();
    // The run goes on without its log; its file is imported and waits to be archived.
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Configuration Error");
    EXPECT_TRUE(
        responder.boxes()[0].prompt.contains("In Procedure: BV Configure.frmImport.LogStart."))
        << responder.boxes()[0].prompt.toStdString();
    EXPECT_EQ(count("Quote"), 1);
    const QStringList shown = progress(false);
    // indexOf() gives -1 when the marker is absent, which the check for more than 0 catches too.
    // The error's description is the entry right after the marker.
    const qsizetype at = shown.indexOf("** ERROR **");
    ASSERT_GT(at, 0) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown.value(at + 1).contains(
        "\r\nIn Procedure: BV Configure.frmImport.Archive_ImportFiles.\r\n"))
        << shown.value(at + 1).toStdString();
    // A failed attempt must not leave the parent folder behind.
    EXPECT_FALSE(QFileInfo::exists(root + "/gone"));
    EXPECT_FALSE(w->mnuFileSub[2]->isEnabled());

    // One level is made.
    w->sstImport->setCurrentIndex(1);
    // The parent is now root, which exists, so only the last level is missing. A.xml was imported
    // by the first run, and this run merely archives it.
    w->txtErrorLog->setText(root + "/hlog2");
    w->txtArchiveFile->setText(root + "/harch2");
    runHalvorne();
    EXPECT_TRUE(w->logFile().startsWith(root + "/hlog2/")) << w->logFile().toStdString();
    EXPECT_TRUE(logText().contains("File A.xml of an interrupted run was imported then: archived."))
        << logText().toStdString();
    EXPECT_TRUE(QDir(root + "/harch2").exists());
}

TEST_P(ImportWindow, ArchivedNamesNeverReplaceEarlierFiles) {
    write("hdata", "A.xml", halvorne("R1", "2024-03-05", {{"123456", "1"}}));
    runHalvorne();
    // The same file name arrives again with another reference, so it is a new order and not a
    // repeat of the first.
    write("hdata", "A.xml", halvorne("R2", "2024-03-05", {{"123456", "1"}}));
    runHalvorne();
    // A blank comes before a full stop in character order, so the numbered name is listed first.
    EXPECT_EQ(archived("harch"), QStringList({"A (2).xml", "A.xml"}));
    EXPECT_EQ(count("Quote"), 2);
    // The contents show which file got the number: the earlier one keeps its name, and the later
    // one becomes "A (2).xml".
    for (const auto& [name, reference] : {std::pair{"A.xml", "R1"}, std::pair{"A (2).xml", "R2"}}) {
        QFile copy(monthArchive("harch") + "/" + name);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), halvorne(reference, "2024-03-05", {{"123456", "1"}})) << name;
    }
}

TEST_P(ImportWindow, AnArchiveThatCannotBeWrittenNeverHasAFileImportedTwice) {
    write("hdata", "A.xml", halvorne("R1", "2024-03-05", {{"123456", "1"}}));
    // A file where the month's folder should be: nothing can be archived.
    write("harch", QFileInfo(monthArchive("harch")).fileName(), "in the way");
    // The first run imports the order and reports a failure, because only the archiving is left
    // undone. The file stays in the data folder.
    runHalvorne();
    EXPECT_EQ(count("Quote"), 1);
    EXPECT_TRUE(logText().contains("File A.xml is imported; the next run archives it."))
        << logText().toStdString();
    EXPECT_EQ(w->imgMove->property("step").toString(), "failure");
    // The second run recognises the file as imported: it adds no quote, leaves the file in place
    // and does not claim to have archived it.
    runHalvorne();
    EXPECT_EQ(count("Quote"), 1);
    EXPECT_TRUE(logText().contains("File A.xml of an interrupted run stays where it is"));
    EXPECT_FALSE(logText().contains("archived successfully"));
    // With the obstacle gone, the third run moves the file. The quote count has stayed at one
    // through all three runs.
    QFile::remove(monthArchive("harch"));
    runHalvorne();
    EXPECT_EQ(count("Quote"), 1);
    EXPECT_TRUE(logText().contains("File A.xml of an interrupted run was imported then: archived."))
        << logText().toStdString();
    EXPECT_EQ(archived("harch"), QStringList{"A.xml"});
    EXPECT_TRUE(entries("hdata").isEmpty());
}

// This applies to the ImportWindow tests alone. The ImportFiles tests are plain TESTs and take no
// engine.
BV_INSTANTIATE_ENGINES(ImportWindow);

TEST(ImportFiles, NumbersAndDatesAreReadAsTheFilesWriteThem) {
    using partnerimport::BadFile;
    EXPECT_DOUBLE_EQ(partnerimport::number(" 1234.5 ", "n"), 1234.5);
    EXPECT_DOUBLE_EQ(partnerimport::number("-.5", "n"), -0.5);
    // The full stop is the only decimal sign. Commas, exponents, letters, blanks between digits
    // and an empty text are refused, while blanks around the number are accepted.
    for (const char* bad : {"1,5", "1.234,5", "", "1e3", "12a", "1 000"})
        EXPECT_THROW(partnerimport::number(bad, "n"), BadFile) << bad;
    // Whole numbers as a 16-bit conversion takes them: a half to the even neighbour.
    const std::pair<const char*, short> whole[] = {
        {"-32768", -32768}, {"1.0", 1}, {"2.5", 2}, {"3.5", 4}, {"4.6", 5}, {"32767.4", 32767}};
    for (const auto& [text, value] : whole)
        EXPECT_EQ(partnerimport::smallInteger(text, "n"), value) << text;
    // The range is checked after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768
    // and is refused, and -32768.6 becomes -32769 and is refused.
    for (const char* bad : {"32768", "32767.5", "-32768.6", "x", "", "1,0"})
        EXPECT_THROW(partnerimport::smallInteger(bad, "n"), BadFile) << bad;
    EXPECT_DOUBLE_EQ(partnerimport::quantity("99999.9999", "q"), 99999.9999);
    EXPECT_DOUBLE_EQ(partnerimport::quantity("007.50", "q"), 7.5);
    // A quantity has no sign, no exponent, at most four decimals and a value below 100000. Leading
    // zeros do not count against it, so "007.50" is 7.5.
    for (const char* bad : {"-1", "100000", "1.00001", "1e3"})
        EXPECT_THROW(partnerimport::quantity(bad, "q"), BadFile) << bad;
    // The two prices lie on either side of the upper limit. A double still holds whole numbers of
    // this size exactly, so the difference of one is real.
    EXPECT_DOUBLE_EQ(partnerimport::price("922337203685477", "p"), 922337203685477);
    EXPECT_THROW(partnerimport::price("922337203685478", "p"), BadFile);
    EXPECT_EQ(partnerimport::isoDate("2024/02/29", "d"), QDate(2024, 2, 29));
    // Slashes are accepted as well as hyphens, but the year needs four digits, month and day need
    // two each, and the day must exist: 29 February passes for 2024 and not for 2023.
    for (const char* bad : {"2023-02-29", "24-03-05", "2024-3-5", "2024-13-01"})
        EXPECT_THROW(partnerimport::isoDate(bad, "d"), BadFile) << bad;
}

TEST(ImportFiles, AValueIsTheCheckedTextOfItsNode) {
    QTemporaryDir dir;
    // Each call overwrites the same f.xml, and closing it flushes the text before the Document
    // opens it.
    const auto load = [&](const QByteArray& xml) {
        QFile file(dir.filePath("f.xml"));
        file.open(QIODevice::WriteOnly);
        file.write(xml);
        file.close();
        return std::make_unique<partnerimport::Document>(file.fileName(), "R");
    };
    // A comment counts as a position; references are replaced, CDATA is taken as written.
    const auto doc = load("<R><!-- note --><A>&lt;x&amp;y&gt; &#65;&#x42;</A>"
                          "<B><![CDATA[&amp;]]></B><C> <D>in</D> side <!-- no --></C></R>");
    const partnerimport::Node root = doc->root();
    // The positions are 0 for the comment, 1 for A, 2 for B and 3 for C.
    EXPECT_EQ(root.value(0, "v"), "note");
    EXPECT_EQ(root.value(1, "v"), "<x&y> AB");
    EXPECT_EQ(root.value(2, "v"), "&amp;");
    // The text of C is joined from its own and its child's pieces, " " + "in" + " side ", without
    // the comment, and then trimmed.
    EXPECT_EQ(root.value(3, "v"), "in side");
    EXPECT_THROW(root.value(4, "v"), partnerimport::BadFile);
    // This has to come before the refused samples, which write other content to the same file.
    EXPECT_EQ(doc->key(), partnerimport::fileKey(dir.filePath("f.xml")));
    const struct {
        QByteArray xml;
        const char* says;
    } refused[] = {
        {"<R><A>ab&#0;cd</A></R>", "The v holds a NUL character (&#0;)."},
        {"<R><A>&#xD800;</A></R>", "The v holds a reference to no character (&#xD800;)."},
        {"<R><A>&#27;[2J</A></R>", "The v holds a control character."},
        {"<R><A>a\x1b[2Jb</A></R>", "The v holds a control character."},
        {"<R><A>a\xc3(b</A></R>", "The v is not valid UTF-8 text."},
    };
    for (const auto& r : refused) {
        try {
            // The name given as second argument opens the message, hence "The v ..." in the
            // expected reasons. Without an exception, the next line reports the sample that got
            // through.
            load(r.xml)->root().value(0, "v");
            ADD_FAILURE() << r.says;
        } catch (const partnerimport::BadFile& bad) {
            EXPECT_EQ(bad.reason(), r.says);
        }
    }
}

TEST(ImportFiles, NamesOfTheArchiveAndTheAnswerFiles) {
    QTemporaryDir dir;
    EXPECT_EQ(partnerimport::freeName(dir.path(), "A.xml"), "A.xml");
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(dir.filePath("A.xml")).open(QIODevice::WriteOnly);
    QFile(dir.filePath("A (2).xml")).open(QIODevice::WriteOnly);
    // The count goes up until a name is free: A.xml and "A (2).xml" are taken, so the result is 3.
    EXPECT_EQ(partnerimport::freeName(dir.path(), "A.xml"), "A (3).xml");
    // The day without leading zeros: two days can give one name, which the move never
    // overwrites.
    const QTime at(9, 7, 3);
    EXPECT_EQ(partnerimport::quentaArchiveName("ORD1", QDateTime(QDate(2024, 3, 5), at)),
              "ORD1-202435 090703.xml");
    EXPECT_EQ(partnerimport::quentaArchiveName("ORD1", QDateTime(QDate(2024, 11, 12), at)),
              "ORD1-20241112 090703.xml");
    // 15 January gives 2024, 1, 15 and 5 November gives 2024, 11, 5; both are written 2024115.
    const QString twice =
        partnerimport::quentaArchiveName("ORD1", QDateTime(QDate(2024, 1, 15), at));
    ASSERT_EQ(twice, partnerimport::quentaArchiveName("ORD1", QDateTime(QDate(2024, 11, 5), at)));
    for (const char* content : {"first", "second"}) {
        QFile file(dir.filePath("in.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // The target folder does not exist yet, so the first move makes it. The second move finds
        // the name taken and adds " (2)" rather than replacing the first file.
        partnerimport::moveInto(file.fileName(), dir.filePath("2024-11"), twice);
    }
    QFile first(dir.filePath("2024-11/" + twice));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "first");
    EXPECT_TRUE(QFile::exists(dir.filePath("2024-11/ORD1-2024115 090703 (2).xml")));
    EXPECT_EQ(partnerimport::monthFolder(QDate(2011, 3, 1)), "2011-3");
    // An empty text, blanks, a leading dot and letters outside ASCII are all accepted; what is
    // refused is a slash, a backslash, a colon or "..".
    for (const char* good : {"REF-1", "a_b.c", "9", "", ".x", "a b", "é", "#"})
        EXPECT_TRUE(partnerimport::isSafeReference(QString::fromUtf8(good))) << good;
    for (const char* bad : {"a/b", "..", "a\\b", "C:"})
        EXPECT_FALSE(partnerimport::isSafeReference(bad)) << bad;
    EXPECT_EQ(partnerimport::plainNumber(5), "5");
    EXPECT_EQ(partnerimport::plainNumber(2.5), "2.5");
    EXPECT_EQ(partnerimport::plainNumber(0), "0");
}

TEST(ImportFiles, AFileMovedToAnotherFileSystemIsCopiedWhole) {
    // A hard link cannot cross file systems: the move copies the bytes.
    QTemporaryDir source(QDir::tempPath() + "/bv-move-XXXXXX");
    QTemporaryDir other("/dev/shm/bv-move-XXXXXX");
    ASSERT_TRUE(source.isValid());
    // The test means something only across two devices, so it is skipped where /dev/shm is
    // unusable or lies on the same file system.
    if (!other.isValid() ||
        QStorageInfo(other.path()).device() == QStorageInfo(source.path()).device())
        GTEST_SKIP() << "no second file system to move to";
    // Three megabytes with a distinct ending: a copy cut short, or one missing its last block,
    // would not compare equal.
    const QByteArray bytes = QByteArray(3 << 20, 'x') + "end";
    const QString path = source.filePath("A.xml");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString moved = partnerimport::moveInto(path, other.filePath("Rejected"), "A.xml");
    EXPECT_EQ(moved, other.filePath("Rejected/A.xml"));
    EXPECT_FALSE(QFile::exists(path));
    QFile copy(moved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    // The folder holds the moved file and nothing else, so no partial copy under another name is
    // left beside it.
    EXPECT_EQ(QDir(other.filePath("Rejected")).entryList(QDir::Files), QStringList{"A.xml"});
}

} // namespace
} // namespace bvtest
