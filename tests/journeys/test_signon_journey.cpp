// Journey 1: a sales user signs on to the demo's first company and switches to the second slot's;
// the list and the window tell them apart, each slot opens its own quote database, and neither
// asks for a configuration.
#include "Journey.h"

#include "QuoteSteps.h"
#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/frmLogin.h"
#include "bravanto/shell/frmSwitch.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>

namespace journey {
namespace {

// The texts a label shows each time it is painted, the empty ones left out.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel& label) : m_label(label) { label.installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_label && event->type() == QEvent::Paint && !m_label.text().isEmpty() &&
            (texts.isEmpty() || texts.last() != m_label.text()))
            texts << m_label.text();
        return false;
    }

private:
    QLabel& m_label;
};

class SignOnJourney : public JourneyTest {
protected:
    // The quote database the program has open, as a check beside it names it.
    QString openDatabase() const { return g_cnnBV ? g_cnnBV->databaseName() : QString(); }
    QString databaseOf(const QString& demoName) const {
        const adodb::ConnectionParameters p = demo().parameters(demoName);
        return p.engine == adodb::eDBPervasive ? p.file : p.database;
    }

    // A connection of its own to the first company's quote database, beside the program's.
    adodb::Connection& beside() {
        if (!m_beside.isOpen()) m_beside.open(demo().parameters(kMainDatabase));
        return m_beside;
    }
    // The number of the first company's first open quote.
    QString firstOpenQuote() {
        return beside()
            .query("SELECT QuoteNumber FROM Quote WHERE QuoteStatusID = (SELECT qdStatusOpen "
                   "FROM Defaults) ORDER BY QuoteID")
            .field(0)
            .toString()
            .trimmed();
    }
    // Every other session of the quote database ends, and is gone once its backend has.
    void serverEndsTheSessions() {
        beside().execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                         "current_database() AND pid <> pg_backend_pid()");
        ASSERT_TRUE(user().waitFor([&] {
            return beside()
                       .query("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                              "current_database() AND pid <> pg_backend_pid()")
                       .field(0)
                       .toInt() == 0;
        }));
    }
    // Whether the server takes connections to the quote database: turned away in the server's
    // own database, for this database alone.
    void takeConnections(bool take) {
        if (!m_server.isOpen()) {
            adodb::ConnectionParameters serverDb = demo().parameters(kMainDatabase);
            serverDb.database = "postgres";
            m_server.open(serverDb);
        }
        m_server.execute(
            QString("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                .arg(demo().parameters(kMainDatabase).database, take ? "true" : "false"));
    }
    void TearDown() override {
        if (m_server.isOpen()) takeConnections(true);
        JourneyTest::TearDown();
    }

private:
    adodb::Connection m_beside;
    adodb::Connection m_server;
};

TEST_P(SignOnJourney, EachSlotOpensItsOwnDatabaseAndNeitherAsksForConfiguration) {
    startProgram();
    auto* login = user().window<frmLogin>("frmLogin");
    ASSERT_NE(login, nullptr);
    user().picture("sign-on window", login);
    // The two slots are two companies a user tells apart.
    ASSERT_EQ(login->cboDatabase->count(), 2);
    EXPECT_EQ(login->cboDatabase->itemText(0), kMainCompany);
    EXPECT_EQ(login->cboDatabase->itemText(1), kImportCompany);

    user().choose(login->cboDatabase, 0);
    user().typeInto(login->lmeUser, "sales1");
    user().typeInto(login->lmePassword, "sales1");
    user().picture("typed", login);
    user().key(Qt::Key_Return);
    ASSERT_TRUE(user().waitFor([] { return User::window("frmMain") != nullptr; }));
    auto* quotes = user().window<frmMain>("frmMain");
    user().picture("signed on to slot 1", quotes);
    EXPECT_EQ(User::window("frmLogin"), nullptr);
    EXPECT_EQ(g_objSession->userId(), "SALES1");
    EXPECT_EQ(g_intDBIndex, 0);
    EXPECT_EQ(openDatabase(), databaseOf(kMainDatabase));
    EXPECT_EQ(quotes->windowTitle(), "Bravanto: Sample Industries Inc. - Quotes");
    EXPECT_TRUE(user().boxes().isEmpty()) << user().boxTitles().join(", ").toStdString();

    // File > Open a Different Company: the second entry, slot 2.
    user().expectWindow("frmSwitch", [&](QWidget& window) {
        auto& change = static_cast<frmSwitch&>(window);
        ASSERT_EQ(change.cboDatabase->count(), 2);
        EXPECT_EQ(change.cboDatabase->itemText(1), kImportCompany);
        user().choose(change.cboDatabase, 1);
        user().typeInto(change.lmeUser, "SALES1");
        user().typeInto(change.lmePassword, "SALES1");
        user().picture("switch typed", &change);
        user().click(change.gkbOK);
    });
    user().menu(quotes->mnuFileCompany);
    user().settle();
    user().picture("switched to slot 2", quotes);
    EXPECT_EQ(g_intDBIndex, 1);
    EXPECT_EQ(openDatabase(), databaseOf(kImportDatabase));
    EXPECT_EQ(g_objSession->companyId(), kImportCompany);
    EXPECT_EQ(quotes->windowTitle(), "Bravanto: Sample Trading Ltd. - Quotes");
    EXPECT_EQ(g_objSession->userId(), "SALES1");
    EXPECT_TRUE(quotes->isVisible());
    EXPECT_TRUE(user().boxes().isEmpty()) << user().boxTitles().join(", ").toStdString();

    // And back again to slot 1 as the other sales user.
    user().expectWindow("frmSwitch", [&](QWidget& window) {
        auto& change = static_cast<frmSwitch&>(window);
        user().choose(change.cboDatabase, 0);
        user().typeInto(change.lmeUser, "SALES2");
        user().typeInto(change.lmePassword, "SALES2");
        user().key(Qt::Key_Return);
    });
    user().menu(quotes->mnuFileCompany);
    user().settle();
    EXPECT_EQ(g_intDBIndex, 0);
    EXPECT_EQ(openDatabase(), databaseOf(kMainDatabase));
    EXPECT_EQ(g_objSession->userId(), "SALES2");
    EXPECT_TRUE(user().boxes().isEmpty()) << user().boxTitles().join(", ").toStdString();
}

// A quote database made by an earlier version, without the indexes of what one quote or one
// month takes, nor those of the texts the finders search, gets them when a user signs on to it;
// the text indexes hold the quotes it already has.
TEST_P(SignOnJourney, AnEarlierDatabaseGetsItsIndexesAtSignOn) {
    const bool server = engine() == bvtest::Engine::PostgreSQL;
    QStringList indexes = {"IX_DMiscCharge_QuoteID", "IX_LostDetail_QuoteID", "IX_Quote_Original",
                           "IX_Quote_DateEnter", "IX_Quote_OwnCustomer"};
    // On SQLite each quote text's trigram table, and the triggers that keep them.
    const QStringList texts = {"QuoteNumber", "AccPacID", "CustName",    "CustContact",
                               "quPONumber",  "quDesc",   "quReference", "quUserEnter"};
    QStringList tables, triggers;
    if (server) {
        indexes << "IX_Quote_Texts"
                << "IX_Customer_Texts"
                << "IX_Items_Texts"
                << "IX_Quote_BackOrder";
    } else {
        for (const QString& text : texts)
            tables << "TX_Quote_" + text;
        triggers = {"TX_Quote_Insert", "TX_Quote_Delete", "TX_Quote_Change"};
    }
    const QStringList all = indexes + tables + triggers;
    const auto present = [&](adodb::Connection& db) {
        QStringList found;
        for (const QString& name : all) {
            adodb::Recordset rs =
                server ? db.query("SELECT indexname FROM pg_indexes WHERE indexname = ?",
                                  {name.toLower()})
                       : db.query("SELECT name FROM sqlite_master WHERE name = ?", {name});
            if (!rs.eof()) found << name;
        }
        return found;
    };
    {
        adodb::Connection earlier;
        earlier.open(demo().parameters(kMainDatabase));
        for (const QString& name : triggers)
            earlier.execute("DROP TRIGGER " + name);
        for (const QString& name : tables)
            earlier.execute("DROP TABLE " + name);
        for (const QString& name : indexes)
            earlier.execute("DROP INDEX " + name);
        ASSERT_EQ(present(earlier), QStringList());
        // The trigger an earlier database kept its texts' indexes with, at every save.
        if (!server)
            earlier.execute("CREATE TRIGGER TX_Quote_Update AFTER UPDATE OF CustName ON Quote "
                            "BEGIN SELECT 1; END");
    }
    // The sign-on window says what it is doing while it adds them, and how far it has come.
    startProgram();
    auto* login = user().window<frmLogin>("frmLogin");
    ASSERT_NE(login, nullptr);
    const PaintedTexts status(*login->lblStatus);
    user().choose(login->cboDatabase, 0);
    user().typeInto(login->lmeUser, "SALES1");
    user().typeInto(login->lmePassword, "SALES1");
    user().key(Qt::Key_Return);
    ASSERT_TRUE(user().waitFor([] { return User::window("frmMain") != nullptr; }));
    ASSERT_NE(g_cnnBV, nullptr);
    EXPECT_EQ(present(*g_cnnBV), all);
    if (!server)
        EXPECT_TRUE(
            g_cnnBV->query("SELECT name FROM sqlite_master WHERE name = 'TX_Quote_Update'").eof());
    EXPECT_TRUE(user().boxes().isEmpty()) << user().boxTitles().join(", ").toStdString();
    ASSERT_GE(status.texts.size(), 3) << status.texts.join(" | ").toStdString();
    EXPECT_EQ(status.texts.first(), "Updating the quote database... 0%");
    EXPECT_EQ(status.texts.last(), "Updating the quote database... 100%");

    // SQLite's trigram tables were filled from the quotes already there: each of the demo's
    // quotes is found through the one of its customer's name.
    if (server) return;
    adodb::Recordset quotes =
        g_cnnBV->query("SELECT QuoteID, CustName FROM Quote WHERE length(CustName) >= 3");
    ASSERT_FALSE(quotes.eof());
    for (; !quotes.eof(); quotes.moveNext()) {
        const QString name = quotes.field(1).value().toString();
        SCOPED_TRACE(name.toStdString());
        adodb::Recordset found = g_cnnBV->query(
            "SELECT count(*) FROM TX_Quote_CustName WHERE rowid = ? AND TX_Quote_CustName MATCH ?",
            {quotes.field(0).value(), "\"" + QString(name).replace("\"", "\"\"") + "\""});
        EXPECT_EQ(found.field(0).toInt(), 1);
    }
}

// The PostgreSQL server ends the program's session, as a restart of it does. The next save
// opens a new session and stores the change with no box. When the server takes no connection
// then, the save says the connection was lost, and File > Login as Different User asks at once,
// telling the failure no second time, and still signs on again: the change kept in the window is
// saved after it; dropped, the window is cleared.
TEST_P(SignOnJourney, ALostConnectionIsOpenedAgainOrSignedOnAgainKeepingTheChange) {
    if (engine() != bvtest::Engine::PostgreSQL) GTEST_SKIP() << "the embedded engine has no server";
    const QString number = firstOpenQuote();
    ASSERT_FALSE(number.isEmpty());
    const auto storedPO = [&] {
        return beside()
            .query("SELECT quPONumber FROM Quote WHERE QuoteNumber = ?", {number})
            .field(0)
            .toString()
            .trimmed();
    };

    frmMain* w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    openQuote(user(), *w, number);
    user().typeInto(w->txtPONumber, "AGAIN-1");
    serverEndsTheSessions();
    user().toolButton(w->tlbMain, w->tlbButton[3]);
    user().settle();
    EXPECT_TRUE(user().boxes().isEmpty()) << user().boxTitles().join(", ").toStdString();
    EXPECT_EQ(storedPO(), "AGAIN-1");

    const struct {
        const char* name;
        bool keep;
        const char* signOnAs;
    } cases[] = {{"kept", true, "SALES2"}, {"dropped", false, "SALES1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString typed = QString("AGAIN-%1").arg(c.keep ? 2 : 3);
        user().typeInto(w->txtPONumber, typed);
        const QString status = w->cboStatus->currentText();
        ASSERT_FALSE(status.isEmpty());
        takeConnections(false);
        serverEndsTheSessions();
        QString said;
        user().expectBox("ADO Database Error", QMessageBox::Ok, &said);
        user().toolButton(w->tlbMain, w->tlbButton[3]);
        user().settle();
        EXPECT_TRUE(said.contains("Please sign on again")) << said.toStdString();
        // The failure told, the change of user asks at once, with the server still away.
        user().expectBox("Connection Lost", c.keep ? QMessageBox::Yes : QMessageBox::No);
        user().expectWindow("frmSwitch", [&](QWidget& window) {
            takeConnections(true); // the server is back for the sign-on
            auto& change = static_cast<frmSwitch&>(window);
            user().typeInto(change.lmeUser, c.signOnAs);
            user().typeInto(change.lmePassword, c.signOnAs);
            user().click(change.gkbOK);
        });
        user().menu(w->mnuFileUser);
        user().settle();
        user().checkpoint(c.name);
        EXPECT_EQ(g_objSession->userId(), c.signOnAs);
        ASSERT_FALSE(g_cnnBV->isLost());
        EXPECT_EQ(storedPO(), c.keep ? "AGAIN-1" : "AGAIN-2"); // nothing stored meanwhile
        if (!c.keep) {
            EXPECT_EQ(g_udtQuote.QuoteID, 0);
            EXPECT_TRUE(w->txtPONumber->text().isEmpty());
            continue;
        }
        EXPECT_EQ(w->txtPONumber->text(), typed);
        EXPECT_EQ(w->cboStatus->currentText(), status);
        EXPECT_TRUE(w->mnuFileSave->isEnabled());
        user().toolButton(w->tlbMain, w->tlbButton[3]);
        user().settle();
        EXPECT_EQ(storedPO(), typed);
    }
}

// File > Login as Different User while the quote database's server is away, its own save the
// first to meet the loss: one box says so, in words that fit what the window holds (a changed
// quote, or nothing to save), and the sign-on follows once the server is back.
TEST_P(SignOnJourney, LoginAsDifferentUserWithTheServerAwayTellsTheLossOnce) {
    if (engine() != bvtest::Engine::PostgreSQL) GTEST_SKIP() << "the embedded engine has no server";
    const QString number = firstOpenQuote();
    ASSERT_FALSE(number.isEmpty());
    frmMain* w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    openQuote(user(), *w, number);
    user().typeInto(w->txtPONumber, "AWAY-1");

    const struct {
        const char* name;
        const char* says;
        bool ofAQuote; // the box speaks of a quote not saved
        int answer;
    } cases[] = {{"a changed quote", "so the Quote could not be saved", true, QMessageBox::No},
                 {"no quote open", "Sign on again to go on working.", false, QMessageBox::Ok}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        takeConnections(false);
        serverEndsTheSessions();
        const qsizetype before = user().boxes().size();
        QString said;
        user().expectBox("Connection Lost", c.answer, &said);
        user().expectWindow("frmSwitch", [&](QWidget& window) {
            takeConnections(true);
            auto& change = static_cast<frmSwitch&>(window);
            user().typeInto(change.lmeUser, "SALES2");
            user().typeInto(change.lmePassword, "SALES2");
            user().click(change.gkbOK);
        });
        user().menu(w->mnuFileUser);
        user().settle();
        user().checkpoint(c.name);
        EXPECT_EQ(user().boxTitles().mid(before), QStringList{"Connection Lost"});
        EXPECT_TRUE(said.contains(c.says)) << said.toStdString();
        EXPECT_EQ(said.contains("Quote"), c.ofAQuote) << said.toStdString();
        EXPECT_EQ(g_objSession->userId(), "SALES2");
        ASSERT_FALSE(g_cnnBV->isLost());
        EXPECT_EQ(g_udtQuote.QuoteID, 0) << "nothing kept in the window";
    }
}

BV_INSTANTIATE_ENGINES(SignOnJourney);

} // namespace
} // namespace journey
