// Journey 9: a stored quote revised and copied through the File menu. The new quote takes the
// header the source holds, not the customer's defaults, but starts without a territory, and
// shows its totals.
#include "Journey.h"
#include "QuoteSteps.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>

namespace journey {
namespace {

class CopyJourney : public JourneyTest {
protected:
    // What the customer page shows of the quote in the window.
    QStringList customerHeader() {
        return {w->txtContact->text().trimmed(), w->lmeShipVia->text().trimmed(),
                w->txtTerritory->text().trimmed()};
    }
    // The same of the stored quote of that number.
    QStringList storedHeader(const QString& number) {
        adodb::Connection db;
        db.open(demo().parameters(kMainDatabase));
        adodb::Recordset q =
            db.query("SELECT CustContact, quShipVia, quTerritory FROM Quote WHERE QuoteNumber = ?",
                     {number});
        if (q.eof()) return {};
        return {q.value("CustContact").toString().trimmed(),
                q.value("quShipVia").toString().trimmed(),
                q.value("quTerritory").toString().trimmed()};
    }
    void save() {
        user().toolButton(w->tlbMain, w->tlbButton[3]);
        user().settle();
    }

    frmMain* w = nullptr;
};

TEST_P(CopyJourney, ARevisionAndACopyKeepTheSourcesHeaderButItsTerritoryAndShowTheirTotals) {
    w = signOn(0, "ADMIN", "ADMIN");
    ASSERT_NE(w, nullptr);
    const QString source = enterQuote(user(), *w, "1340", "2", {{"EL0045", "5"}});
    ASSERT_FALSE(source.isEmpty());
    const QString total = w->lblTotal->text().trimmed();
    ASSERT_FALSE(total.isEmpty());

    // Customer 1340's contact, ship via and territory are Maple Contact, UPS and WEST; this
    // quote has its own.
    user().clickTab(w->sstMain, "Customer");
    user().typeInto(w->txtContact, "Journey Buyer");
    user().key(Qt::Key_Tab);
    user().typeInto(w->lmeShipVia, "FEDEX");
    user().key(Qt::Key_Tab);
    user().typeInto(w->txtTerritory, "EAST");
    user().key(Qt::Key_Tab);
    user().settle();
    save();
    ASSERT_EQ(storedHeader(source), QStringList({"Journey Buyer", "FEDEX", "EAST"}));
    const QStringList header{"Journey Buyer", "FEDEX", ""};

    // Revise Quote > Current Quote.
    user().menu(w->mnuFileReviseCurrent);
    user().settle();
    user().picture("revision", w);
    EXPECT_EQ(customerHeader(), header) << "the revision";
    EXPECT_EQ(w->lblTotal->text().trimmed(), total) << "the revision";
    // The company numbers revisions by hand: the user adds a suffix.
    const QString revision = source + "-R1";
    user().expectWindow("QInputDialog", [&](QWidget& ask) {
        user().typeInto(ask.findChild<QLineEdit*>(), revision);
        user().key(Qt::Key_Return);
    });
    save();
    ASSERT_EQ(w->txtQuote->text().trimmed(), revision);
    EXPECT_EQ(storedHeader(revision), header);

    // Copy Quote > Entire Quote of the source.
    user().expectWindow("frmVEVovado",
                        [&](QWidget& finder) { user().pick(finder, source, source); });
    user().menu(w->mnuFileCopyQuote);
    user().settle();
    user().picture("copy", w);
    EXPECT_EQ(customerHeader(), header) << "the copy";
    EXPECT_EQ(w->lblTotal->text().trimmed(), total) << "the copy";
    save();
    const QString copy = w->txtQuote->text().trimmed();
    ASSERT_NE(copy, revision);
    EXPECT_EQ(storedHeader(copy), header);
    EXPECT_EQ(w->lblTotal->text().trimmed(), total) << "the saved copy";
}

BV_INSTANTIATE_ENGINES(CopyJourney);

} // namespace
} // namespace journey
