// The credit check of the total driving the real approval window: refused, approved by a user
// with the credit right, and placed on hold, each reaching the stored quote.
#include "TotalsFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/sidewindows/frmCredit.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using bvtest::TotalsTest;

namespace {

class CreditPathTest : public TotalsTest {
protected:
    // An approval attempt in the window: the user, the password, then Approve.
    static std::function<void(QDialog&)> approveAs(const QString& user, const QString& password,
                                                   bool thenCancel = false) {
        return [=](QDialog& d) {
            auto& window = static_cast<frmCredit&>(d);
            window.lmeUser->setText(user);
            window.lmePWD->setText(password);
            window.gkbApprove->click();
            if (thenCancel) {
                EXPECT_TRUE(window.isVisible());
                window.gkbCancel->click();
            }
        };
    }
    QVariant stored(const char* column) {
        return scalar(QString("SELECT %1 FROM Quote WHERE QuoteID = ?").arg(column), {m_id});
    }
    int m_id = 0;
};

TEST_P(CreditPathTest, TheApprovalWindowDecidesAQuoteOverItsCredit) {
    setDefaults({{"ccDoCredit", 1}, {"ccCreditAuto", 0}});
    m_id = addQuote("T-CR", {{"quCurCode", "CAD"}});
    addRow("Details", {{"QuoteID", m_id},
                       {"Line", 1},
                       {"deDType", 20},
                       {"deIType", 30},
                       {"APItem", "FA0001"},
                       {"deQuantity", 1},
                       {"deQuotedPrice", 1200},
                       {"deManualPrice", 1},
                       {"deLocation", "1"},
                       {"deUofM", "EA"}});
    open(m_id);
    // 1,200.00 and the customer's 12 % of taxes (1,344.00) against 1,144.00 of credit left, with
    // 300.00 due.
    g_udtQuote.CreditAvailable = 1144;
    g_udtQuote.CreditLimit = 5000;
    g_udtQuote.BalanceDue = 300;
    const int open = quotestore::defaultsInt("qdStatusOpen");
    const int onHold = quotestore::defaultsInt("qdStatusOnHold");
    ui::ScriptedResponder responder;

    // A user without the credit right is refused; Cancel leaves the quote over its credit.
    responder.answerModal([](QDialog& d) {
        auto& window = static_cast<frmCredit&>(d);
        EXPECT_EQ(window.lblExceed->text(), "-200.00");
        EXPECT_TRUE(window.lblName->text().startsWith(" 1100 - "));
        approveAs("SALES2", "SALES2", true)(d);
    });
    responder.answer(ui::vbOK);
    w->mnuFileCalculate->trigger();
    EXPECT_EQ(responder.boxes().value(1).title, "Invalid Username or Password");
    EXPECT_TRUE(g_udtQuote.quOverCredit);
    EXPECT_EQ(g_udtQuote.quCrApproval, "");
    EXPECT_FALSE(g_udtQuote.quOnHold);
    EXPECT_EQ(g_udtQuote.QuoteStatusID, open);
    EXPECT_FALSE(w->lblMain[4]->text().startsWith("Approved"));

    // Asked again at the next check; a user with the right approves the credit.
    responder.answerModal(approveAs("SALES1", "SALES1"));
    w->mnuFileCalculate->trigger();
    EXPECT_EQ(g_udtQuote.quCrApproval, "SALES1");
    EXPECT_EQ(w->lblMain[4]->text(), "Approved by: SALES1");
    EXPECT_DOUBLE_EQ(g_udtQuote.quCrApprLimit, 1044);
    EXPECT_TRUE(w->m_bolQuoteChanged);

    // Approved: never asked twice. The save keeps the approver, the password not in clear.
    const qsizetype shown = responder.boxes().size();
    w->mnuFileCalculate->trigger();
    EXPECT_EQ(responder.boxes().size(), shown);
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(stored("quCrApproval").toString().trimmed(), "SALES1");
    const QString password = stored("quCrApprPwd").toString();
    EXPECT_FALSE(password.trimmed().isEmpty());
    EXPECT_FALSE(password.contains("SALES1"));
    EXPECT_DOUBLE_EQ(stored("quCrApprLimit").toDouble(), 1044);

    // Within the credit again the approval goes; over it once more, the quote goes on hold.
    g_udtQuote.CreditAvailable = 1344;
    w->mnuFileCalculate->trigger();
    EXPECT_EQ(g_udtQuote.quCrApproval, "");
    g_udtQuote.CreditAvailable = 1144;
    responder.answerModal([](QDialog& d) {
        auto& window = static_cast<frmCredit&>(d);
        window.chkHold->click();
        window.gkbApprove->click(); // records the hold; the user then closes the window
        window.gkbCancel->click();
    });
    w->mnuFileCalculate->trigger();
    EXPECT_TRUE(g_udtQuote.quOnHold);
    EXPECT_EQ(g_udtQuote.QuoteStatusID, onHold);
    EXPECT_EQ(w->cboStatus->currentData().toInt(), onHold);
    EXPECT_EQ(w->lblMain[4]->text(), "");
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(stored("QuoteStatusID").toInt(), onHold);
    EXPECT_TRUE(stored("quOnHold").toBool());
    EXPECT_EQ(stored("quCrApproval").toString().trimmed(), "");
    EXPECT_EQ(responder.unexpectedCount(), 0);
}

BV_INSTANTIATE_ENGINES(CreditPathTest);

} // namespace
