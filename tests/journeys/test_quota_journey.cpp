// Journey 10: a quote that draws on a customer's quota, saved twice with another quantity. After
// each save the customer's used quota holds what the quote draws, once, and the quota figure of
// the header and the Quota Information window agree.
#include "Journey.h"
#include "QuoteSteps.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/sidewindows/frmInfo.h"
#include "dbsetup/Schema.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>

namespace journey {
namespace {

class QuotaJourney : public JourneyTest {
protected:
    adodb::Connection& db() {
        if (!m_db.isOpen()) m_db.open(demo().parameters(kImportDatabase));
        return m_db;
    }
    double used() {
        return db()
            .query("SELECT qaUsed FROM CustQuota WHERE AccpacID = '1110'")
            .field(0)
            .toDouble();
    }
    // What the Quota Information window shows as available.
    QString infoAvailable() {
        user().click(w->gkbQuota);
        user().settle();
        auto* info = user().window<frmInfo>("frmInfo");
        if (!info) {
            ADD_FAILURE() << "no Quota Information window";
            return {};
        }
        QString available;
        for (int row = 0; row < info->rowCount(); ++row)
            if (info->label(row) == "Quota Available:") available = info->value(row);
        info->close();
        user().settle();
        return available;
    }
    void save() {
        user().toolButton(w->tlbMain, w->tlbButton[3]);
        user().settle();
    }
    // Signed on to slot 2, a quote entered for the customer with one line, and stored.
    bool quoteOnSlotTwo(const QString& customer, const QString& item, const QString& quantity) {
        w = signOn(1, "ADMIN", "ADMIN");
        if (!w) return false;
        cancelCreditApprovals(user());
        const char* itemFinder =
            engine() == bvtest::Engine::PostgreSQL ? "frmVEVovado" : "roravado::frmRORavado";
        return !enterQuote(user(), *w, customer, "1", {{item, quantity}}, itemFinder).isEmpty();
    }

    frmMain* w = nullptr;
    adodb::Connection m_db;
};

TEST_P(QuotaJourney, UsedQuotaHoldsWhatTheQuoteDrawsAfterEverySave) {
    // Slot 2 keeps quotas, where the demo's tools draw one for one: customer 1110 gets 5000 this
    // month.
    const QDate today = QDate::currentDate();
    db().execute("INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue, qaUsed) VALUES "
                 "('1110', ?, ?, 5000, 0)",
                 {today.addDays(-today.day() + 1), today.addMonths(1)});
    ASSERT_TRUE(quoteOnSlotTwo("1110", "TO0002", "3"));
    EXPECT_EQ(used(), 3);
    EXPECT_EQ(w->lblQuota->text(), "4997");
    EXPECT_EQ(infoAvailable(), "4997");

    // Quantity 4 and Save again: the quote now draws 4, not 3 + 4.
    user().clickCell(w->msfgMain, 1, Quantity);
    user().settle();
    user().typeInto(w->m_detailEditor->editor(), "4");
    user().key(Qt::Key_Tab);
    user().settle();
    save();
    user().picture("saved with 4", w);
    EXPECT_EQ(used(), 4);
    EXPECT_EQ(w->lblQuota->text(), "4996");
    EXPECT_EQ(infoAvailable(), "4996");

    // And once more unchanged: nothing moves.
    w->m_bolQuoteChanged = true;
    save();
    EXPECT_EQ(used(), 4);
}

// The demo's own quota, as the README tells it: customer 1100 has 500 this year, a power tool
// draws two, and a quantity beyond what is left is refused.
TEST_P(QuotaJourney, TheDemosCustomerDrawsOnItsQuota) {
    ASSERT_TRUE(quoteOnSlotTwo("1100", "PW0003", "3"));
    EXPECT_EQ(w->lblQuota->text(), "494");
    EXPECT_EQ(infoAvailable(), "494");
    user().clickCell(w->msfgMain, 1, Quantity);
    user().settle();
    user().typeInto(w->m_detailEditor->editor(), "300");
    user().expectBox("Quantity Exceeds Quota", QMessageBox::Ok);
    user().key(Qt::Key_Tab);
    user().settle();
    EXPECT_EQ(w->lblQuota->text(), "494");
}

// A database from before, whose power tools' category was typed with blanks after it: signed on,
// the category is found and its lines draw at its weight; the rows stay as they were.
TEST_P(QuotaJourney, ACategoryStoredWithBlanksDrawsAtItsWeight) {
    db().execute("UPDATE CateQuota SET Category = 'POWR  ' WHERE Category = 'POWR'");
    if (engine() == bvtest::Engine::PostgreSQL) {
        // The server's look-up as such a database was made.
        for (const dbsetup::SchemaStatement& s : dbsetup::Schema::statements(adodb::eDBSQLServer))
            if (s.text.startsWith("CREATE FUNCTION sprCateQuotaOne("))
                db().execute(
                    QString(s.text).replace("CREATE FUNCTION", "CREATE OR REPLACE FUNCTION"));
    }
    const auto categories = [&] {
        QStringList all;
        adodb::Recordset rs =
            db().query("SELECT Category, DrawDown FROM CateQuota ORDER BY CatQuotaID");
        for (; !rs.eof(); rs.moveNext())
            all << rs.field(0).toString() + "=" + rs.field(1).toString();
        return all;
    };
    const QStringList before = categories();
    ASSERT_TRUE(before.contains("POWR  =2.00") || before.contains("POWR  =2"))
        << before.join(", ").toStdString();
    ASSERT_TRUE(quoteOnSlotTwo("1100", "PW0003", "3"));
    EXPECT_EQ(w->lblQuota->text(), "494");
    EXPECT_EQ(infoAvailable(), "494");
    EXPECT_EQ(categories(), before);
}

BV_INSTANTIATE_ENGINES(QuotaJourney);

} // namespace
} // namespace journey
