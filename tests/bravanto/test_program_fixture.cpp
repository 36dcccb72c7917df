// The signed-on program state every module test starts from.
#include "tests/program_support/ProgramFixture.h"
#include "bravanto/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"

class ProgramFixtureTest : public bvtest::ProgramTest {};

TEST_P(ProgramFixtureTest, QuoteDatabaseAndErpCompanyAreReady) {
    ASSERT_TRUE(g_objSession && g_objSession->isSignedOn());
    EXPECT_EQ(g_objSession->userId(), "ADMIN");
    EXPECT_EQ(g_intEngine, engine() == bvtest::Engine::SQLite ? adodb::eDBPervasive
                                                              : adodb::eDBSQLServer);
    adodb::Recordset rs;
    rs.open("SELECT COUNT(*) AS n FROM QuoteStatus", *g_cnnBV, adodb::LockType::ReadOnly);
    EXPECT_GT(rs.field("n").toInt(), 0);
    auto customers = g_objSession->openView("AR0024", "AR");
    customers->browse("", true);
    EXPECT_TRUE(customers->fetch());
}

BV_INSTANTIATE_ENGINES(ProgramFixtureTest);
