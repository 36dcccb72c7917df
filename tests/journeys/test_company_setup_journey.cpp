// Journey 9: the company setup as the README walks it, from the sign-on window, on the engine of
// the run. Setting up the demo's first company again would take its data source away from slot
// 1's quotes: the wizard asks, and No keeps everything as it was. The company without a slot is
// then set up and listed beside the two others.
#include "Journey.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/frmLogin.h"
#include "dbsetup/frmAdmin.h"
#include "dbsetup/frmSetup.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSources.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Error.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace journey {
namespace {

const QString kFreeCompany = QStringLiteral("SAMCON");

class CompanySetupJourney : public JourneyTest {
protected:
    void TearDown() override {
        dropServerDatabase();
        JourneyTest::TearDown();
    }

    std::optional<adodb::ServerLogin> serverLogin() const {
        const auto server = bvtest::pgServer();
        if (engine() != bvtest::Engine::PostgreSQL || !server) return std::nullopt;
        return adodb::ServerLogin{server->host, server->port, server->user, server->password};
    }
    // The free company's database on the test server, from this run or one that stopped.
    void dropServerDatabase() {
        const auto login = serverLogin();
        if (!login) return;
        try {
            if (adodb::databaseExists(*login, "bv" + kFreeCompany))
                adodb::dropDatabase(*login, "bv" + kFreeCompany);
        } catch (const runtime::Error&) {
            // Left for the server's end.
        }
    }

    // New company, engine, "Create a new Database", and the page of the engine filled in as
    // the README says; the last Next is left to the caller.
    void walkToCreation(frmSetup& w, const QString& company) {
        user().click(w.optSetup[0]);
        user().click(w.gkbNext);
        user().typeInto(w.txtNewDB, company);
        user().typeInto(w.txtNewDBPwd, "ADMIN");
        user().picture("new company " + company, &w);
        user().click(w.gkbNext);
        ASSERT_EQ(w.step(), frmSetup::stepEngine) << w.errorText().toStdString();
        const bool server = engine() == bvtest::Engine::PostgreSQL;
        user().click(w.optDBEngine[server ? 0 : 1]);
        user().click(w.gkbNext);
        user().click(w.optBVDB[0]);
        user().click(w.gkbNext);
        if (server) {
            ASSERT_EQ(w.step(), frmSetup::stepSQL);
            const auto login = serverLogin();
            ASSERT_TRUE(login.has_value());
            user().typeInto(w.cboServers->lineEdit(), login->host);
            user().typeInto(w.txtPort, QString::number(login->port));
            user().typeInto(w.txtSQLUser, login->user);
            user().typeInto(w.txtSQLPassword, login->password);
            user().click(w.gkbConnect);
        } else {
            ASSERT_EQ(w.step(), frmSetup::stepPerWork);
            // A folder of the office's own, beside the demo's databases.
            const QString folder = bvtest::dataDir() + "/office";
            QDir().mkpath(folder);
            user().typeInto(w.txtLocation, folder);
            user().key(Qt::Key_Tab);
        }
        user().settle();
        user().picture("database of " + company, &w);
        ASSERT_TRUE(w.gkbNext->isEnabled());
    }
};

TEST_P(CompanySetupJourney, ASlotsDatabaseIsTakenOnlyWhenAskedAndANewCompanyIsListedApart) {
    dropServerDatabase();
    startProgram();
    auto* login = user().window<frmLogin>("frmLogin");
    ASSERT_NE(login, nullptr);
    const adodb::DataSource before = *adodb::findDataSource(kMainDatabase);

    user().expectWindow("frmAdmin", [&](QWidget& window) {
        auto& admin = static_cast<frmAdmin&>(window);
        user().typeInto(admin.txtPWD, "ADMIN");
        user().click(admin.gkbOK);
    });
    user().expectWindow("frmSetup", [&](QWidget& window) {
        auto& w = static_cast<frmSetup&>(window);
        // A step that fails leaves the wizard by its Exit, as a user would.
        struct Leave {
            User& user;
            frmSetup& w;
            ~Leave() {
                if (!w.isVisible() || w.step() == frmSetup::stepSuccess) return;
                user.expectBox("Exit Company Setup", QMessageBox::Yes);
                user.click(w.gkbExit);
            }
        } leave{user(), w};
        user().picture("company setup", &w);
        // The demo's first company again: its data source would lead away from slot 1's quotes.
        walkToCreation(w, kMainCompany);
        QString asked;
        user().expectBox("Data Source in Use", QMessageBox::No, &asked);
        user().click(w.gkbNext);
        user().settle();
        EXPECT_TRUE(asked.contains("which company slot 1 (SAMINC) uses")) << asked.toStdString();
        user().picture("kept", &w);
        EXPECT_EQ(w.step(), frmSetup::stepFailure);
        EXPECT_EQ(w.lblFail[0]->text(), "Failure - Company Not Added");

        // Try Again, with the company that has no slot yet.
        user().click(w.gkbBack);
        walkToCreation(w, kFreeCompany);
        user().click(w.gkbNext);
        user().settle();
        user().picture("added", &w);
        EXPECT_EQ(w.step(), frmSetup::stepSuccess) << w.errorText().toStdString();
        user().click(w.gkbExit); // Finish
    });
    user().menu(login->mnuFileSub[0]);
    user().settle();

    const adodb::DataSource after = *adodb::findDataSource(kMainDatabase);
    EXPECT_TRUE(adodb::sameDatabase(after, before)) << adodb::describeDatabase(after).toStdString();
    ASSERT_EQ(login->cboDatabase->count(), 3);
    EXPECT_EQ(login->cboDatabase->itemText(0), kMainCompany);
    EXPECT_EQ(login->cboDatabase->itemText(1), kImportCompany);
    EXPECT_EQ(login->cboDatabase->itemText(2), kFreeCompany);
    user().picture("three companies", login);

    // Slot 1 still reaches its own database with the sample quotes.
    user().choose(login->cboDatabase, 0);
    user().typeInto(login->lmeUser, "SALES1");
    user().typeInto(login->lmePassword, "SALES1");
    user().key(Qt::Key_Return);
    ASSERT_TRUE(user().waitFor([] { return User::window("frmMain") != nullptr; }));
    user().settle();
    ASSERT_NE(g_cnnBV, nullptr);
    const adodb::ConnectionParameters demoMain = demo().parameters(kMainDatabase);
    EXPECT_EQ(g_cnnBV->databaseName(),
              demoMain.engine == adodb::eDBPervasive ? demoMain.file : demoMain.database);
    adodb::Recordset quotes = g_cnnBV->query("SELECT COUNT(*) FROM Quote");
    EXPECT_GT(quotes.field(0).value().toInt(), 30);
}

BV_INSTANTIATE_ENGINES(CompanySetupJourney);

} // namespace
} // namespace journey
