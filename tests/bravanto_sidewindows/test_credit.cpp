// Credit approval: the ERP's password check and the credit right for one user id, and the
// window's outcome reaching the quote.
#include "SideFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/sidewindows/frmCredit.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class CreditTest : public bvtest::SideTest {};

TEST_P(CreditTest, ApprovalNeedsThePasswordAndTheRightOfTheSameUser) {
    struct Case {
        QString user;
        QString password;
        bool approved;
    };
    const Case cases[] = {
        {" ADMIN ", "ADMIN", true},
        {"ADMIN", "WRONG", false},
        {"SALES1", "SALES1", true},     // an Order Entry profile with the credit right
        {"SALES2", "SALES2", false},    // profiles without it
        {"SALES1", "SALES2", false},    // another user's password
        {"SALES1XYZ", "SALES1", false}, // too long for the ERP: refused, not cut
        {"", "ADMIN", false},
        {"ADMIN", "  ", false},
        {"SALES1\" OR \"1", "SALES1", false},
    };
    for (const Case& c : cases) {
        QString user = c.user;
        EXPECT_EQ(frmCredit::Valid_CreditApproval(user, c.password), c.approved)
            << c.user.toStdString() << " / " << c.password.toStdString();
        EXPECT_EQ(user, c.user.trimmed());
    }
}

TEST_P(CreditTest, TheOutcomeIsTheDialogsResultAndReachesTheQuote) {
    g_udtQuote.QuoteNumber = "Q-CR";
    g_udtQuote.quCurCode = "CAD";
    g_udtQuote.CreditLimit = 1000;
    g_udtQuote.CreditAvailable = 100;
    ui::ScriptedResponder responder;

    // Refused first (the box, the password emptied), then approved by a user with the right.
    responder.answerModal([](QDialog& d) {
        auto& f = static_cast<frmCredit&>(d);
        EXPECT_EQ(f.lblExceed->text(), "-250.00");
        EXPECT_EQ(f.lvwCredit->topLevelItem(11)->text(2), "350.00");
        EXPECT_FALSE(f.gkbApprove->isEnabled());
        f.lmeUser->setText("SALES2");
        f.lmePWD->setText("SALES2");
        f.gkbApprove->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.lmePWD->text(), "");
        f.lmeUser->setText("SALES1");
        f.lmePWD->setText("SALES1");
        f.gkbApprove->click();
    });
    responder.answer(ui::vbOK);
    EXPECT_EQ(frmCredit::Check_Credit(w.get(), 350, "1100 - Alder Hardware"), frmCredit::Approved);
    EXPECT_EQ(responder.boxes().value(1).title, "Invalid Username or Password");
    EXPECT_EQ(g_udtQuote.quCrApproval, "SALES1");
    EXPECT_EQ(g_udtQuote.quCrApprPwd, "SALES1");
    EXPECT_FALSE(g_udtQuote.quOnHold);

    // Hold: typed texts are cleared; Approve records the hold and leaves the window open, and
    // neither clearing the tick nor the close box takes the hold back. The approval stays.
    responder.answerModal([](QDialog& d) {
        auto& f = static_cast<frmCredit&>(d);
        QTest::keyClicks(f.lmeUser, "admin");
        QTest::keyClicks(f.lmePWD, "admin");
        QTest::mouseClick(f.chkHold, Qt::LeftButton);
        EXPECT_EQ(f.lmeUser->text(), "");
        EXPECT_FALSE(f.lmePWD->isEnabled());
        for (QWidget* box : {static_cast<QWidget*>(f.lmeUser), static_cast<QWidget*>(f.lmePWD)})
            EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base),
                      ui::oleColor(ui::vbButtonFace));
        QTest::mouseClick(f.gkbApprove, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        QTest::mouseClick(f.chkHold, Qt::LeftButton);
        EXPECT_FALSE(f.gkbApprove->isEnabled());
        for (QWidget* box : {static_cast<QWidget*>(f.lmeUser), static_cast<QWidget*>(f.lmePWD)})
            EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base),
                      ui::oleColor(ui::vbWindowBackground));
        d.close();
    });
    EXPECT_EQ(frmCredit::Check_Credit(w.get(), 350, "1100"), frmCredit::OnHold);
    EXPECT_TRUE(g_udtQuote.quOnHold);
    EXPECT_EQ(g_udtQuote.quCrApproval, "SALES1");

    // Cancel and the close box change nothing.
    g_udtQuote = bvQuoteInformation();
    responder.answerModal([](QDialog& d) { static_cast<frmCredit&>(d).gkbCancel->click(); });
    responder.answerModal([](QDialog& d) { d.close(); });
    EXPECT_EQ(frmCredit::Check_Credit(w.get(), 350, "1100"), frmCredit::Unchanged);
    EXPECT_EQ(frmCredit::Check_Credit(w.get(), 350, "1100"), frmCredit::Unchanged);
    EXPECT_EQ(g_udtQuote.quCrApproval, "");
    EXPECT_EQ(g_udtQuote.quCrApprPwd, "");
    EXPECT_FALSE(g_udtQuote.quOnHold);
}

BV_INSTANTIATE_ENGINES(CreditTest);

} // namespace
