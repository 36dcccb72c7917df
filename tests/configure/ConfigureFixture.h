#pragma once
#include "tests/common/TestDatabase.h"

#include "configure/Context.h"
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"

#include <memory>

namespace erp::sim {
class Store;
}

namespace bvtest {

// What the program hands the configuration library: a fresh quote database with the whole
// schema on the engine of the test (its settings row belonging to the demo company) and a
// session signed on as ADMIN to a fresh copy of the demo ERP company.
class ConfigureTest : public DbEngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    const DatabaseTemplate* databaseTemplate() const override;

    configure::Context& context() { return m_context; }
    adodb::Connection& cnn() { return *m_connection; }
    erp::Session& session() { return *m_session; }
    erp::sim::Store& store() { return m_session->store(); }
    // A second connection to the same quote database.
    std::unique_ptr<adodb::Connection> openSecond();
    // One value read beside the code under test.
    QVariant scalar(const QString& sql);

private:
    std::unique_ptr<adodb::Connection> m_connection;
    std::unique_ptr<erp::Session> m_session;
    configure::Context m_context;
};

} // namespace bvtest
