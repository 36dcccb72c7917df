// The signed-on program state every module test starts from, and its release.
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/SignedOn.h"
#include "bravanto/shell/modGeneral_start_signon.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"

class ProgramFixtureTest : public bvtest::ProgramTest {};

TEST_P(ProgramFixtureTest, QuoteDatabaseAndErpCompanyAreReady) {
    ASSERT_TRUE(g_objSession && g_objSession->isSignedOn());
    EXPECT_EQ(g_objSession->userId(), "ADMIN");
    // A run on SQLite presents itself to the program as eDBPervasive, any other as eDBSQLServer,
    // so code that branches on the engine is tested both ways.
    EXPECT_EQ(g_intEngine,
              engine() == bvtest::Engine::SQLite ? adodb::eDBPervasive : adodb::eDBSQLServer);
    adodb::Recordset rs;
    rs.open("SELECT COUNT(*) AS n FROM QuoteStatus", *g_cnnBV, adodb::LockType::ReadOnly);
    EXPECT_GT(rs.field("n").toInt(), 0);
    auto customers = g_objSession->openView("AR0024", "AR");
    // An empty filter selects all customers; one fetched record proves that the company has data.
    customers->browse("", true);
    EXPECT_TRUE(customers->fetch());
}

TEST_P(ProgramFixtureTest, ReleaseEndsTheWholeSignedOnState) {
    // Fills the state first, since a release can only be judged on globals that hold something.
    modGeneral::Load_SignOnLists();
    ASSERT_TRUE(g_rsQuoteStatus.isOpen());
    // Set to true by hand, so that the check for false below can't pass by default.
    g_bolMultiCurrAR = g_bolMultiCurrIC = g_bolFractQty = true;
    g_rsDefaults.open("SELECT * FROM Defaults", *g_cnnBV, adodb::LockType::ReadOnly);
    g_cnnAccpac = std::make_unique<adodb::Connection>();
    // The quote database serves here as well: only the release of the connection matters, not what
    // it reads.
    g_cnnAccpac->open(quoteDatabaseParameters());
    g_intDBIndex = 2;

    signedOn::release();
    EXPECT_FALSE(g_objSession);
    EXPECT_FALSE(g_cnnBV);
    EXPECT_FALSE(g_cnnAccpac);
    EXPECT_EQ(g_intEngine, adodb::eDBNone);
    EXPECT_EQ(g_intDBIndex, 0);
    for (const adodb::Recordset* set : {&g_rsDetails, &g_rsDefaults, &g_rsQuoteStatus,
                                        &g_rsQuoteType, &g_rsQuoteConfid, &g_rsReasons})
        EXPECT_FALSE(set->isOpen());
    EXPECT_FALSE(g_bolMultiCurrAR || g_bolMultiCurrIC || g_bolFractQty);
    // After a release the accessors throw rather than hand out a missing object.
    EXPECT_THROW(currentSession(), runtime::Error);
    EXPECT_THROW(quoteConnection(), runtime::Error);
}

BV_INSTANTIATE_ENGINES(ProgramFixtureTest);
