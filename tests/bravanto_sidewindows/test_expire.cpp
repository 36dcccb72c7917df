// The expiring quotes: which quotes are listed by status, date and user, their markers, and a
// status or date change written back with its stamp.
#include "SideFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/sidewindows/frmExpire.h"

#include "platform/settings/KeyStore.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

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

    // Users who may see only their own quotes are offered only their own.
    settings::securityStore().setValue("", "007", "1");
    signOnAs("SALES1", "SALES1");
    f.Get_QuoteExpiration();
    EXPECT_EQ(listed(f), (QStringList{"Q-TODAY", "Q-PLAIN"}));

    // Nothing to list: the box, and the header row alone.
    cnn().execute("UPDATE Quote SET QuoteStatusID = 2");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    f.Get_QuoteExpiration();
    EXPECT_EQ(responder.boxes().value(0).title, "NO Quotes about to Expire");
    EXPECT_EQ(f.flgExpire->Rows(), 1);
}

TEST_P(ExpireTest, ChangesAreWrittenWithTheirStampOnRowChangeAndOnClosing) {
    const int first = quote("Q-A", 1);
    const int second = quote("Q-B", 2);
    signOnAs("SALES2", "SALES2");
    frmExpire* f = frmExpire::Show_Expire(w.get());
    ASSERT_EQ(frmExpire::Show_Expire(w.get()), f);
    const int onHold = cnn().query("SELECT qdStatusOnHold FROM Defaults").field(0).toInt();

    // A status chosen on row 1 is written once another row is entered.
    f->flgExpire->setCurrentCell(1, 2);
    ASSERT_TRUE(f->cboFloat->isVisible());
    const int index = f->cboFloat->findData(onHold);
    ASSERT_GE(index, 0);
    f->cboFloat->setCurrentIndex(index);
    f->cboFloat_Click();
    EXPECT_TRUE(f->gkbSave->isEnabled());
    f->flgExpire->setCurrentCell(2, 3);
    adodb::Recordset rs = cnn().query(
        "SELECT QuoteStatusID, quUserModify, quDateModify FROM Quote WHERE QuoteID = ?", {first});
    EXPECT_EQ(rs.field(0).toInt(), onHold);
    EXPECT_EQ(rs.field(1).toString(), "SALES2");
    EXPECT_EQ(rs.field(2).toDate(), QDate::currentDate());
    EXPECT_FALSE(f->gkbSave->isEnabled());

    // A date typed on row 2 stays pending until the window closes; a bad one is refused.
    ASSERT_TRUE(f->editor()->editCell(2, 1));
    f->editor()->editor()->setText("not a date");
    f->flgExpire->setCurrentCell(2, 4);
    EXPECT_FALSE(f->m_bolRowChanged);
    ASSERT_TRUE(f->editor()->editCell(2, 1));
    const QDate later = QDate::currentDate().addDays(20);
    f->editor()->editor()->setText(later.toString("MM/dd/yyyy"));
    f->flgExpire->setCurrentCell(2, 4);
    EXPECT_TRUE(f->m_bolRowChanged);
    f->close();
    EXPECT_EQ(
        cnn().query("SELECT quDateExpire FROM Quote WHERE QuoteID = ?", {second}).field(0).toDate(),
        later);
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

    // Tab goes on to the quote number; from the last cell of the last row to Print.
    QTest::keyClick(f->cboFloat, Qt::Key_Tab);
    EXPECT_EQ(f->flgExpire->Col(), 3);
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

TEST_P(ExpireTest, RejectingAsksAsTheQuoteWindowDoesAndRecordsTheReasonWithTheStatus) {
    const int id = quote("Q-LOST", 1);
    const auto defaults = [&](const char* column) {
        return scalar(QStringLiteral("SELECT %1 FROM Defaults").arg(column)).toInt();
    };
    const int open = defaults("qdStatusOpen"), lost = defaults("qdStatusLost");
    signOnAs("SALES2", "SALES2");
    frmExpire f;
    f.flgExpire->setCurrentCell(1, 2);
    const auto choose = [&](int status) {
        f.cboFloat->setCurrentIndex(f.cboFloat->findData(status));
        f.cboFloat_Click();
    };
    const auto kept = [&] {
        EXPECT_EQ(f.cboFloat->currentData().toInt(), open);
        EXPECT_FALSE(f.m_bolRowChanged);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM LostDetail").toInt(), 0);
    };
    {
        // Not confirmed; confirmed without any reason to choose (the list is not opened).
        ui::ScriptedResponder responder;
        responder.answer(ui::vbNo).answer(ui::vbYes).answer(ui::vbNo);
        choose(lost);
        kept();
        choose(lost);
        EXPECT_EQ(responder.boxes().value(2).title, "Rejected Quote");
        kept();
    }
    cnn().execute("INSERT INTO Reason (reCode, reDescription, reActive) VALUES (?, ?, 1)",
                  {"PRICE", "Price too high"});
    const int reason = scalar("SELECT ReasonID FROM Reason").toInt();
    g_rsReasons.close();
    const auto pickReason = [](bool ok) {
        return [ok](QDialog& dialog) {
            auto* reasons = dialog.findChild<QComboBox*>("cboReason");
            ASSERT_TRUE(reasons);
            EXPECT_EQ(reasons->currentText(), "PRICE");
            ok ? dialog.accept() : dialog.reject();
        };
    };
    {
        // No reason chosen: the status stays; one chosen: the row is rejected, pending.
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes).answerModal(pickReason(false));
        choose(lost);
        kept();
        responder.answer(ui::vbYes).answerModal(pickReason(true));
        choose(lost);
        EXPECT_TRUE(f.m_bolRowChanged);
        EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {id}).toInt(), open);
    }
    ASSERT_TRUE(f.gkbSave_Click());
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {id}).toInt(), lost);
    adodb::Recordset rs = cnn().query(
        "SELECT ReasonID, ldDateLost, ldUserLost FROM LostDetail WHERE QuoteID = ?", {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt(), reason);
    EXPECT_EQ(rs.field(1).toDate(), QDate::currentDate());
    EXPECT_EQ(rs.field(2).toString(), "SALES2");

    // Stored rejected, the quote may go back to open, as in the quote window.
    f.flgExpire->setCurrentCell(1, 3);
    f.flgExpire->setCurrentCell(1, 2);
    const auto* model = qobject_cast<QStandardItemModel*>(f.cboFloat->model());
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->item(f.cboFloat->findData(open))->isEnabled());
    EXPECT_TRUE(model->item(f.cboFloat->findData(lost))->isEnabled());
}

BV_INSTANTIATE_ENGINES(ExpireTest);

} // namespace
