// The expiring quotes: which quotes are listed by status, date and user, their markers, and a
// status or date change written back alone.
#include "SideFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/sidewindows/frmExpire.h"

#include "bravanto/shell/modGeneral_settings.h"

#include "platform/runtime/Dates.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "report/frmViewer.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

namespace {

class ExpireTest : public bvtest::SideTest {
protected:
    void TearDown() override {
        delete frmExpire::current();
        settings::securityStore().setValue("", "007", "0");
        SideTest::TearDown();
    }
    // A quote expiring in days (none: no expiry date) entered by the user, with the status.
    int quote(const QString& number, std::optional<int> days, const QString& user = "ADMIN",
              int status = 1) {
        const int id = storeQuote(number, user);
        cnn().execute(
            "UPDATE Quote SET quDateExpire = ?, QuoteStatusID = ? WHERE QuoteID = ?",
            {days ? QDate::currentDate().addDays(*days) : QDate(1899, 12, 30), status, id});
        return id;
    }
    // A click on a cell of the list, as the user makes it.
    static void clickExpireCell(frmExpire& f, int row, int col) {
        ui::FlexGrid& grid = *f.flgExpire;
        grid.scrollToCell(row, col);
        QWidget* area = grid.cellArea();
        QTest::mouseClick(area, Qt::LeftButton, {},
                          area->mapFrom(&grid, grid.cellRect(row, col).center()));
    }
    // Opens the status list by a click and clicks the first entry that starts with text.
    static void chooseStatus(QComboBox& box, const QString& text) {
        const int index = box.findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << text.toStdString();
        QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
        QAbstractItemView* view = box.view();
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
        const QModelIndex item = view->model()->index(index, box.modelColumn(), view->rootIndex());
        const QPoint at = view->visualRect(item).center();
        // Over the entry first: the list takes no release that comes at once after it opened.
        QTest::mouseMove(view->viewport(), at + QPoint(0, 1));
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
    }
    static QStringList listed(const frmExpire& f) {
        QStringList numbers;
        for (int r = 1; r < f.flgExpire->Rows(); ++r)
            numbers << f.flgExpire->TextMatrix(r, 3);
        return numbers;
    }
};

TEST_P(ExpireTest, ListsTheOpenQuotesExpiringWithinAWeekByStatusAndUser) {
    const int open = cnn().query("SELECT qdStatusOpen FROM Defaults").field(0).toInt();
    ASSERT_NE(open, 2);
    quote("Q-RED", -1);
    quote("Q-TODAY", 0, "SALES1");
    quote("Q-YELLOW", 2);
    quote("Q-PLAIN", 5, "SALES1");
    quote("Q-LATE", 8);
    quote("Q-WON", 1, "ADMIN", 2);
    quote("Q-NODATE", std::nullopt);

    frmExpire f;
    EXPECT_EQ(listed(f), (QStringList{"Q-RED", "Q-TODAY", "Q-YELLOW", "Q-PLAIN"}));
    // The editors and the calendar button wear the highlight.
    EXPECT_EQ(f.cboFloat->palette().color(QPalette::Base), ui::highlightColour());
    EXPECT_EQ(f.editor()->editor()->palette().color(QPalette::Base), ui::highlightColour());
    EXPECT_EQ(f.editor()->calendarButton()->palette().color(QPalette::Button),
              ui::highlightColour());
    EXPECT_EQ(f.flgExpire->TextMatrix(2, 5), "1100");
    const QDate today = QDate::currentDate();
    struct Marker {
        int days;
        QColor color;
    };
    for (const Marker& m :
         {Marker{-1, Qt::red}, Marker{0, QColor(255, 128, 0)}, Marker{1, QColor(255, 128, 0)},
          Marker{3, Qt::yellow}, Marker{4, QColor()}})
        EXPECT_EQ(frmExpire::markerColor(today.addDays(m.days), today), m.color) << m.days;

    // Users who may see only their own quotes are offered every user's all the same.
    settings::securityStore().setValue("", "007", "1");
    signOnAs("SALES1", "SALES1");
    f.Get_QuoteExpiration();
    EXPECT_EQ(listed(f), (QStringList{"Q-RED", "Q-TODAY", "Q-YELLOW", "Q-PLAIN"}));
    frmExpire other; // as the window opens for them
    EXPECT_EQ(listed(other), listed(f));

    // The company's own open status is the one listed, whatever its id.
    quote("Q-OPEN5", 3, "SALES1", 5);
    cnn().execute("UPDATE Defaults SET qdStatusOpen = 5");
    w->Load_QuoteDefaults();
    f.Get_QuoteExpiration();
    EXPECT_EQ(listed(f), QStringList{"Q-OPEN5"});

    // Nothing to list: the box, and the header row alone.
    cnn().execute("UPDATE Quote SET QuoteStatusID = 2");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    f.Get_QuoteExpiration();
    EXPECT_EQ(responder.boxes().value(0).title, "NO Quotes about to Expire");
    EXPECT_EQ(f.flgExpire->Rows(), 1);
}

// A change is written, status and expiry date alone, when another row is entered; closing the
// window drops the change still pending.
TEST_P(ExpireTest, ChangesAreWrittenAloneOnRowChangeAndDroppedOnClosing) {
    const int first = quote("Q-A", 1);
    const int second = quote("Q-B", 2);
    cnn().execute("UPDATE Quote SET quUserModify = 'ORIG', quDateModify = ?", {QDate(2020, 1, 2)});
    const auto stored = [&](int id) {
        adodb::Recordset rs = cnn().query("SELECT QuoteStatusID, quUserModify, quDateModify, "
                                          "quVersion, quDateExpire FROM Quote WHERE QuoteID = ?",
                                          {id});
        return QStringList{rs.field(0).toString(), rs.field(1).toString().trimmed(),
                           rs.field(2).toDate().toString(Qt::ISODate), rs.field(3).toString(),
                           rs.field(4).toDate().toString(Qt::ISODate)};
    };
    const QStringList before = stored(first);
    const QString secondExpiry = stored(second).at(4);
    signOnAs("SALES2", "SALES2");
    frmExpire* f = frmExpire::Show_Expire(w.get());
    ASSERT_EQ(frmExpire::Show_Expire(w.get()), f);
    QApplication::setActiveWindow(f);
    const QString onHold = scalar("SELECT qdStatusOnHold FROM Defaults").toString();

    clickExpireCell(*f, 1, 2);
    ASSERT_TRUE(f->cboFloat->isVisible());
    chooseStatus(*f->cboFloat, "On");
    EXPECT_EQ(f->cboFloat->currentData().toString(), onHold);
    EXPECT_TRUE(f->gkbSave->isEnabled());
    clickExpireCell(*f, 2, 3);
    EXPECT_EQ(stored(first),
              (QStringList{onHold, "ORIG", "2020-01-02", QString::number(before.at(3).toInt() + 1),
                           before.at(4)}));
    EXPECT_FALSE(f->gkbSave->isEnabled());

    // A date typed on row 2 and taken into the row stays unwritten when the window closes.
    clickExpireCell(*f, 2, 1);
    ASSERT_TRUE(f->editor()->isEditing());
    f->editor()->editor()->selectAll();
    QTest::keyClicks(f->editor()->editor(), QDate::currentDate().addDays(20).toString("MM/dd/yy"));
    clickExpireCell(*f, 2, 4);
    EXPECT_TRUE(f->m_bolRowChanged);
    QTest::mouseClick(f->gkbClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmExpire::current(), nullptr);
    EXPECT_EQ(stored(second).at(4), secondExpiry);
}

// Closed and chosen again from the Quotes menu at once, before the closed window is gone, the
// window opens afresh with its list.
TEST_P(ExpireTest, ClosedAndChosenAgainAtOnceTheWindowOpensWithItsList) {
    quote("Q-A", 1);
    QAction* entry = w->mnuQuoteSub[9];
    entry->trigger();
    QPointer<frmExpire> closed = frmExpire::current();
    ASSERT_FALSE(closed.isNull());
    QTest::mouseClick(closed->gkbClose, Qt::LeftButton);
    entry->trigger();
    frmExpire* opened = frmExpire::current();
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, closed.data());
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(listed(*opened), QStringList{"Q-A"});
}

TEST_P(ExpireTest, KeysMoveThroughTheCellsWithoutChangingAStatus) {
    quote("Q-A", 1);
    quote("Q-B", 2);
    frmExpire* f = frmExpire::Show_Expire(w.get());
    QApplication::setActiveWindow(f);
    f->flgExpire->setCurrentCell(1, 2);
    ASSERT_TRUE(f->cboFloat->hasFocus());
    const int open = f->cboFloat->currentData().toInt();
    const int onHold = scalar("SELECT qdStatusOnHold FROM Defaults").toInt();
    f->cboFloat->setCurrentIndex(f->cboFloat->findData(onHold));
    f->cboFloat_Click();
    // The arrows go to the row below and back, the status box showing each row's own status.
    QTest::keyClick(f->cboFloat, Qt::Key_Down);
    EXPECT_EQ(f->flgExpire->Row(), 2);
    EXPECT_TRUE(f->cboFloat->isVisible());
    EXPECT_EQ(f->cboFloat->currentData().toInt(), open);
    QTest::keyClick(f->cboFloat, Qt::Key_Up);
    EXPECT_EQ(f->flgExpire->Row(), 1);
    EXPECT_EQ(f->cboFloat->currentData().toInt(), onHold);
    EXPECT_FALSE(f->m_bolRowChanged);
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteNumber = 'Q-B'").toInt(), open);

    // Tab goes on to the quote number; on the grid each Tab brings the next column to the
    // front of the view; from the last cell of the last row to Print.
    QTest::keyClick(f->cboFloat, Qt::Key_Tab);
    EXPECT_EQ(f->flgExpire->Col(), 3);
    EXPECT_EQ(f->flgExpire->LeftCol(), 1);
    for (int col = 4; col <= 5; ++col) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(f->flgExpire->Col(), col);
        EXPECT_EQ(f->flgExpire->LeftCol(), col);
    }
    f->flgExpire->setCurrentCell(2, 9);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f->flgExpire->Row(), 0);
    EXPECT_TRUE(f->gkbPrint->hasFocus());
    QTest::keyClick(f->gkbPrint, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(f->editor()->isEditing());
    EXPECT_EQ(f->flgExpire->Row(), 1);
    EXPECT_EQ(f->flgExpire->Col(), 1);
    // Shift+Tab from the first date goes to Close.
    ASSERT_TRUE(f->editor()->editCell(1, 1));
    QTest::keyClick(f->editor()->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f->flgExpire->Row(), 0);
    EXPECT_TRUE(f->gkbClose->hasFocus());
    QTest::keyClick(f->gkbClose, Qt::Key_Tab);
    EXPECT_TRUE(f->editor()->isEditing());
    EXPECT_EQ(f->flgExpire->Row(), 1);
}

// A quote whose status is no longer offered shows no status in the box rather than another.
TEST_P(ExpireTest, AStatusNoLongerOfferedShowsNoneInTheStatusBox) {
    cnn().execute("UPDATE QuoteStatus SET qsActive = 0 WHERE QuoteStatusID = 1");
    modGeneral::Get_QuoteStatus(false);
    quote("Q-A", 1);
    frmExpire* f = frmExpire::Show_Expire(w.get());
    QApplication::setActiveWindow(f);
    ASSERT_EQ(f->cboFloat->findData(1), -1);
    clickExpireCell(*f, 1, 2);
    ASSERT_TRUE(f->cboFloat->isVisible());
    EXPECT_EQ(f->cboFloat->currentIndex(), -1);
    EXPECT_EQ(f->cboFloat->currentText(), "");
}

// Any status of the list is chosen without a question, a stored rejected one back to open too,
// and the status is all that changes.
TEST_P(ExpireTest, AnyStatusIsChosenWithoutAQuestionAndChangesNothingElse) {
    const int id = quote("Q-LOST", 1);
    const QString open = scalar("SELECT qdStatusOpen FROM Defaults").toString();
    const QString lost = scalar("SELECT qdStatusLost FROM Defaults").toString();
    signOnAs("SALES2", "SALES2");
    frmExpire* f = frmExpire::Show_Expire(w.get());
    QApplication::setActiveWindow(f);
    ui::ScriptedResponder responder; // any box would be unexpected
    const auto status = [&] {
        return scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {id}).toString();
    };
    clickExpireCell(*f, 1, 2);
    chooseStatus(*f->cboFloat, "Rej");
    ASSERT_EQ(f->cboFloat->currentData().toString(), lost);
    QTest::mouseClick(f->gkbSave, Qt::LeftButton);
    EXPECT_EQ(status(), lost);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LostDetail").toInt(), 0);

    clickExpireCell(*f, 1, 3);
    clickExpireCell(*f, 1, 2);
    chooseStatus(*f->cboFloat, "Open");
    ASSERT_EQ(f->cboFloat->currentData().toString(), open);
    QTest::mouseClick(f->gkbSave, Qt::LeftButton);
    EXPECT_EQ(status(), open);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A write that fails is told in the general box under the handler that ran it; its change stays
// pending: entering another row opens no editor there, and Print prints nothing.
TEST_P(ExpireTest, AFailedWriteIsToldByItsHandlerAndStaysPending) {
    quote("Q-A", 1);
    quote("Q-B", 2);
    settings::saveSetting(modGeneral::kAppName, demoCompanyId() + "_Report", "PreExpire", "1");
    frmExpire* f = frmExpire::Show_Expire(w.get());
    QApplication::setActiveWindow(f);
    clickExpireCell(*f, 1, 2);
    chooseStatus(*f->cboFloat, "On");
    ASSERT_TRUE(f->m_bolRowChanged);
    failUpdatesWhen("Quote", "1 = 1");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK).answer(ui::vbOK);
    clickExpireCell(*f, 2, 1);
    EXPECT_FALSE(f->editor()->isEditing());
    EXPECT_TRUE(f->m_bolRowChanged);
    QTest::mouseClick(f->gkbPrint, Qt::LeftButton);
    EXPECT_TRUE(f->m_bolRowChanged);
    ASSERT_EQ(responder.boxes().size(), 2);
    const char* handlers[] = {"frmExpire.flgExpire_EnterCell", "frmExpire.gkbPrint_Click"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(responder.boxes()[i].title, "Bravanto Error");
        EXPECT_TRUE(responder.boxes()[i].prompt.contains(handlers[i]))
            << responder.boxes()[i].prompt.toStdString();
    }
    const auto previews = [] {
        int shown = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            shown += qobject_cast<bvreport::frmViewer*>(top) && top->isVisible();
        return shown;
    };
    EXPECT_EQ(previews(), 0);

    // Once the database takes it, the next row change writes it.
    dropFailures("Quote");
    clickExpireCell(*f, 2, 3);
    EXPECT_FALSE(f->m_bolRowChanged);
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteNumber = 'Q-A'"),
              scalar("SELECT qdStatusOnHold FROM Defaults"));
    QTest::mouseClick(f->gkbPrint, Qt::LeftButton);
    EXPECT_EQ(previews(), 1);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<bvreport::frmViewer*>(top)) top->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Entering the date cell is a change of the date editor's text, which allows a save; leaving it
// with a valid date takes the date into the row, also the date it held, and Save writes the row.
TEST_P(ExpireTest, TheDateCellEnteredAllowsASaveAndLeftWithItsDateMarksTheRow) {
    const int id = quote("Q-A", 1);
    const auto version = [&] {
        return scalar("SELECT quVersion FROM Quote WHERE QuoteID = ?", {id}).toInt();
    };
    const int before = version();
    frmExpire* f = frmExpire::Show_Expire(w.get());
    QApplication::setActiveWindow(f);
    ASSERT_FALSE(f->gkbSave->isEnabled());
    clickExpireCell(*f, 1, 1);
    ASSERT_TRUE(f->editor()->isEditing());
    EXPECT_TRUE(f->gkbSave->isEnabled());
    QTest::keyClick(f->editor()->editor(), Qt::Key_Tab);
    EXPECT_EQ(f->flgExpire->Col(), 2);
    EXPECT_TRUE(f->m_bolRowChanged);
    QTest::mouseClick(f->gkbSave, Qt::LeftButton);
    EXPECT_FALSE(f->gkbSave->isEnabled());
    EXPECT_EQ(version(), before + 1);
    EXPECT_EQ(scalar("SELECT quDateExpire FROM Quote WHERE QuoteID = ?", {id}).toDate(),
              QDate::currentDate().addDays(1));
}

// The calendar opens on the row's stored expiry date, whatever is being typed; a picked day
// goes into the row, and the calendar then opens on it.
TEST_P(ExpireTest, TheCalendarOpensOnTheStoredExpiryDate) {
    quote("Q-A", 2);
    frmExpire* f = frmExpire::Show_Expire(w.get());
    QApplication::setActiveWindow(f);
    clickExpireCell(*f, 1, 1);
    ASSERT_TRUE(f->editor()->isEditing());
    QLineEdit* editor = f->editor()->editor();
    const QDate typed = QDate::currentDate().addDays(20);
    editor->selectAll();
    QTest::keyClicks(editor, typed.toString("MM/dd/yy"));
    ASSERT_EQ(runtime::toDateTime(editor->text()).value_or(QDateTime()).date(), typed);
    QTest::keyClick(editor, Qt::Key_F5);
    QCalendarWidget* calendar = f->editor()->calendar();
    ASSERT_TRUE(calendar && calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate().addDays(2));
    const QDate picked = QDate::currentDate().addDays(4);
    emit calendar->clicked(picked);
    EXPECT_TRUE(f->m_bolRowChanged);
    QTest::mouseClick(f->editor()->calendarButton(), Qt::LeftButton);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), picked);
}

BV_INSTANTIATE_ENGINES(ExpireTest);

} // namespace
