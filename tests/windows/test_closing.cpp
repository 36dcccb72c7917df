// Every way a window closes runs its own closing: its closing button, Escape and the close box
// (which is also what the window manager's Alt+F4 sends). Each window of the table is left with
// something for its closing to do, closed each way, and shows that its closing ran.
#include "WindowsFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/detaileditor/frmDetails.h"
#include "bravanto/import/frmImport.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/sidewindows/frmDetComIn.h"
#include "bravanto/transfer/frmCatAdd.h"
#include "common/finder/FinderSettings.h"
#include "configure/frmDefaults.h"
#include "configure/frmOption.h"
#include "dbsetup/frmSecurity.h"
#include "dbsetup/frmSetup.h"
#include "dbsetup/modDBSetup.h"
#include "editbox/TeskEditbox.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "vevovado/frmSetting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// The order sets the marks that run() hands out: Button 1, Escape 2, CloseBox 3.
enum class Way { Button, Escape, CloseBox };

const char* wayName(Way way) {
    // Without a default label a compiler can warn when a new way is not named here; the return
    // after the switch serves only values outside the enum.
    switch (way) {
    case Way::Button:
        return "its closing button";
    case Way::Escape:
        return "Escape";
    case Way::CloseBox:
        return "the close box";
    }
    return "";
}

// Runs a table of windows through the ways of closing. For each pair run() opens the window anew,
// lets change leave unsaved work, queues the answers, closes it through closeBy and has ran look
// for the result. Windows from the fixture's makers come through made() and are deleted by the
// base; those built here go through own() and are deleted by this class.
class ClosingTest : public bvtest::WindowsTest {
protected:
    // Filled by position in the table, so the order of the fields matters. answers and ways have
    // defaults and are mostly left out; a row that sets ways has to write {} for answers.
    struct Case {
        const char* window;
        // Shows the window.
        std::function<QDialog*()> open;
        // What the user does before closing, leaving the closing something to do; mark tells
        // the ways apart.
        std::function<void(QDialog&, int mark)> change;
        // The window's own closing button or menu entry.
        std::function<void(QDialog&)> closeButton;
        // The closing ran.
        std::function<void(int mark, const ui::ScriptedResponder&)> ran;
        // The boxes the closing brings.
        std::function<void(ui::ScriptedResponder&)> answers = {};
        // Where the closing's work is a cell in hand, Escape is the cell editor's own (it puts
        // the cell back), and the window never sees it.
        QList<Way> ways = {Way::Button, Way::Escape, Way::CloseBox};
    };

    QDialog* made(const char* name) {
        for (const Maker& maker : makers())
            if (QLatin1String(maker.name) == QLatin1String(name))
                return qobject_cast<QDialog*>(open(maker));
        ADD_FAILURE() << "no window " << name;
        return nullptr;
    }
    template <class W> QDialog* own(W* window) {
        // Held by QPointer: a window that deletes itself on closing turns null here and is not
        // deleted again in TearDown.
        m_own.emplace_back(window);
        window->show();
        return window;
    }

    static void closeBy(Way way, QDialog& window, const std::function<void(QDialog&)>& button) {
        // Keys and focus go by the active window, so it is made active before any way is tried.
        QApplication::setActiveWindow(&window);
        switch (way) {
        case Way::Button:
            button(window);
            break;
        // The limit of 20 tabs keeps a window whose focus never leaves its edit boxes from looping
        // forever. With no focus at all the loop ends at once, and the window itself gets the key.
        case Way::Escape:
            // From a control that leaves Escape to the window: in an edit box it puts the box's
            // text back, so the user tabs on first.
            for (int i = 0; i < 20 && qobject_cast<TeskEditbox*>(window.focusWidget()); ++i)
                QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
            QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
            break;
        case Way::CloseBox:
            // A widget has no QWindow until it has been created natively, so the window must have
            // been shown before.
            ASSERT_NE(window.windowHandle(), nullptr);
            window.windowHandle()->close();
            break;
        }
        QApplication::processEvents();
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Types into a box and tabs on, as a user does.
    static void typeAndTab(QWidget& window, QLineEdit* box, const QString& text) {
        // setFocus() takes effect only in an active window. Selecting everything lets the typed
        // text replace the old, and the Tab makes the box handle being left.
        QApplication::setActiveWindow(&window);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    void run(const QList<Case>& cases) {
        for (const Case& c : cases)
            for (const Way way : c.ways) {
                // 1, 2 or 3 by way. Data stored by one pass is still there in the next, so each
                // way must write a value of its own to prove that it was the one that saved.
                const int mark = int(way) + 1;
                SCOPED_TRACE(std::string(c.window) + ", closed by " + wayName(way));
                ui::ScriptedResponder boxes;
                // Closing may delete the window, and the QPointer then turns null instead of
                // dangling; gone and hidden both count as closed below.
                QPointer<QDialog> window = c.open();
                ASSERT_NE(window, nullptr);
                QApplication::processEvents();
                c.change(*window, mark);
                // Queued after change, so that the answers meet the boxes of the closing and not
                // those of the typing.
                if (c.answers) c.answers(boxes);
                closeBy(way, *window, c.closeButton);
                EXPECT_TRUE(!window || !window->isVisible()) << "the window stays open";
                // Gets no window, which may be gone by now: the proof has to come from the
                // database, the settings, the quote window or the boxes.
                c.ran(mark, boxes);
                EXPECT_EQ(boxes.pendingCount(), 0);
            }
    }

    // Binds the quote's id to the one placeholder the statement must have.
    QVariant stored(const QString& sql) { return scalar(sql, {quoteId}); }

    void TearDown() override {
        // Before the base's TearDown, which ends the session these windows were opened on.
        for (QPointer<QDialog>& window : m_own)
            delete window.data();
        WindowsTest::TearDown();
    }

private:
    std::vector<QPointer<QDialog>> m_own;
};

TEST_P(ClosingTest, EveryWayOfClosingRunsTheWindowsOwnClosing) {
    // Gives 21, 22 and 23, none of them the 10 the fixture stores, so an unchanged line cannot
    // pass for a saved one.
    const auto quantity = [](int mark) { return QString::number(20 + mark); };
    // The detail editor on line 1 of the quote, its quantity typed and the box left.
    const auto typeQuantity = [quantity](QDialog& d, int mark) {
        // The cast is not checked: change and closeButton rely on the row's open giving a window
        // of just this class.
        auto& editor = static_cast<frmDetails&>(d);
        typeAndTab(editor, editor.lmeQuantity, quantity(mark));
    };
    // The line stored with it, and the quote window showing it again.
    const auto quantityShown = [this, quantity](int mark, const ui::ScriptedResponder&) {
        EXPECT_EQ(
            stored("SELECT deQuantity FROM Details WHERE QuoteID = ? AND Line = 1").toDouble(),
            quantity(mark).toDouble());
        // The stored value alone is not enough: the quote window's grid must have been read again
        // after the editor closed.
        EXPECT_EQ(w->msfgMain->TextMatrix(1, 6), quantity(mark));
        EXPECT_EQ(w->m_intDetailsCall, 0);
    };
    const auto userSetting = [](const char* section, const char* key) {
        return settings::getSetting(modGeneral::kAppName, section, key);
    };

    run({
        {"line comments window",
         [this] { return made("line comments window"); },
         [](QDialog& d, int mark) {
             auto& comments = static_cast<frmDetComIn&>(d);
             // The text is left in the open cell, not yet taken over by the grid, so the closing
             // itself has to finish the edit before it saves.
             ASSERT_TRUE(comments.editor()->editCell(1, 0));
             QTest::keyClicks(comments.lmeFloat(), QStringLiteral("Gate %1").arg(mark));
         },
         [](QDialog& d) { click(static_cast<frmDetComIn&>(d).gkbOK); },
         [this](int mark, const ui::ScriptedResponder&) {
             // Exactly one: none means the text was lost, two would mean that the closing saved it
             // twice.
             EXPECT_EQ(scalar("SELECT COUNT(*) FROM CommIns WHERE QuoteID = ? AND CommIns = ?",
                              {quoteId, QStringLiteral("Gate %1").arg(mark)})
                           .toInt(),
                       1);
         },
         {},
         {Way::Button, Way::CloseBox}},
        {"partner import window", [this] { return made("partner import window"); },
         [](QDialog& d, int mark) {
             auto& import = static_cast<frmImport&>(d);
             // The box is left but nothing is saved by hand, so the setting read back below can
             // only come from the closing.
             typeAndTab(import, import.txtDataFile, QStringLiteral("/orders/in%1").arg(mark));
         },
         [](QDialog& d) { static_cast<frmImport&>(d).mnuFileSub[5]->trigger(); },
         [userSetting](int mark, const ui::ScriptedResponder&) {
             EXPECT_EQ(userSetting("Import", "DataFile"), QStringLiteral("/orders/in%1").arg(mark));
         }},
        {"category customers window", [this] { return own(new frmCatAdd); },
         [](QDialog& d, int mark) {
             auto& w = static_cast<frmCatAdd&>(d);
             // Stands in for the finder, so the Add button gets "C-1", "C-2" or "C-3" without a
             // window to choose from. It has to be set before the click.
             w.customerFinder = [mark] { return QStringLiteral("C-%1").arg(mark); };
             click(w.gkbAdd);
         },
         [](QDialog& d) { click(static_cast<frmCatAdd&>(d).gkbOK); },
         [this](int mark, const ui::ScriptedResponder&) {
             EXPECT_EQ(scalar("SELECT COUNT(*) FROM CatAdd WHERE CustNum = ?",
                              {QStringLiteral("C-%1").arg(mark)})
                           .toInt(),
                       1);
         }},
        {"company defaults window", [this] { return made("company defaults window"); },
         [](QDialog& d, int mark) {
             auto& w = static_cast<configure::frmDefaults&>(d);
             // Gives 41, 42 and 43, so each pass differs from the value the one before has stored.
             typeAndTab(w, w.lmeExpire, QString::number(40 + mark));
         },
         [](QDialog& d) { click(static_cast<configure::frmDefaults&>(d).gkbOK); },
         [this](int mark, const ui::ScriptedResponder&) {
             EXPECT_EQ(scalar("SELECT qdDaysExpire FROM Defaults").toInt(), 40 + mark);
         }},
        {"option lists window",
         [this] {
             // Built here and not taken from the makers, whose entry opens the list of quote
             // statuses instead of the quote types.
             return own(new configure::frmOption(configureContext(), configure::eQuoteType));
         },
         [](QDialog& d, int mark) {
             auto& w = static_cast<configure::frmOption&>(d);
             click(w.gkbAdd);
             // Taken after the click on Add, so the last row is the new one; its name is left in
             // the open cell as with the line comments.
             const int row = w.flgOptions->Rows() - 1;
             ASSERT_TRUE(w.m_editor->editCell(row, 1));
             QTest::keyClicks(w.m_editor->editor(), QStringLiteral("Kind %1").arg(mark));
         },
         [](QDialog& d) { click(static_cast<configure::frmOption&>(d).gkbClose); },
         [this](int mark, const ui::ScriptedResponder&) {
             EXPECT_EQ(scalar("SELECT COUNT(*) FROM QuoteType WHERE qtName = ?",
                              {QStringLiteral("Kind %1").arg(mark)})
                           .toInt(),
                       1);
         },
         {},
         {Way::Button, Way::CloseBox}},
        {"finder settings window",
         [this] {
             // Put back to 0 before each opening. The click toggles the box, so starting from the
             // 1 that the previous way saved it would end at 0. With only two states the mark is
             // of no use here.
             finder::saveSetting(finder::key::AutoSearch, 0);
             return own(new frmSetting);
         },
         [](QDialog& d, int) { click(static_cast<frmSetting&>(d).chkSearch); },
         [](QDialog& d) { click(static_cast<frmSetting&>(d).gkbOK); },
         [](int, const ui::ScriptedResponder&) {
             EXPECT_EQ(finder::settingNumber(finder::key::AutoSearch), 1);
         }},
        {"security options window",
         [this] {
             // Reset for the same reason as the finder setting: the click must always go from off
             // to on.
             modDBSetup::Set_SecurityValue(QStringLiteral("007"), QStringLiteral("0"));
             return own(new frmSecurity);
         },
         [](QDialog& d, int) { click(static_cast<frmSecurity&>(d).chkOwnQuote); },
         [](QDialog& d) { click(static_cast<frmSecurity&>(d).gkbOK); },
         [](int, const ui::ScriptedResponder&) {
             // The default "missing" sets a value that was never written apart from one saved as
             // "0".
             EXPECT_EQ(settings::securityStore().value("", "007", "missing"), "1");
         }},
        {"company set-up wizard", [this] { return made("company set-up wizard"); },
         [](QDialog&, int) {}, [](QDialog& d) { click(static_cast<frmSetup&>(d).gkbExit); },
         [](int, const ui::ScriptedResponder& boxes) {
             // Nothing is changed in the wizard: its closing shows itself by the question, which
             // must come once and not a second time after the Yes.
             ASSERT_EQ(boxes.boxes().size(), 1);
             EXPECT_EQ(boxes.boxes().at(0).title, "Exit Company Setup");
         },
         [](ui::ScriptedResponder& boxes) { boxes.answer(ui::vbYes); }},
        // Last: they open the stored quote in the quote window.
        {"detail editor", [this] { return made("detail editor"); }, typeQuantity,
         [](QDialog& d) { click(static_cast<frmDetails&>(d).gkbClose); }, quantityShown},
        {"detail editor, the line saved first", [this] { return made("detail editor"); },
         [typeQuantity](QDialog& d, int mark) {
             // Saves before closing, so the closing has no typed quantity left to store but must
             // still bring the quote window up to date.
             typeQuantity(d, mark);
             click(static_cast<frmDetails&>(d).gkbSave);
         },
         [](QDialog& d) { click(static_cast<frmDetails&>(d).gkbClose); }, quantityShown},
    });
}

// A TEST_P runs only once it is instantiated; without this line the test above would never be
// executed.
BV_INSTANTIATE_ENGINES(ClosingTest);

} // namespace
