#pragma once
#include "tests/common/TestDatabase.h"

#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Session.h"
#include "platform/erpsim/Store.h"

#include <memory>

namespace erptest {

// Fills a store with a tiny company "SAMLTD": two currencies, two tax authorities (one may be
// included in prices), a few customers, items, locations and users (ADMIN / "admin",
// JSMITH / "Secret1", KLEE / "klee" without order rights, OLDUSER disabled).
void fillTinyCompany(erp::sim::Store& store, const QString& release = "60A");

// Opens a fresh store for the test database of an engine.
std::shared_ptr<erp::sim::Store> openStore(bvtest::TestDatabase& db);

// Runs fn and returns the ERP error it raised (fails the test when none was raised).
template <typename Fn> erp::Error expectErpError(Fn&& fn) {
    try {
        fn();
    } catch (const erp::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no ERP error was raised";
    return erp::Error(0, QString());
}

// A signed-on session with the tiny company, once per engine.
class ErpEngineTest : public bvtest::DbEngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    erp::Session& session() { return *m_session; }
    // The simulator's own session with the same company, for its rules asked directly.
    erp::sim::Session& simulator();
    erp::sim::Store& store() { return *m_store; }
    std::unique_ptr<erp::View> open(const QString& viewId) {
        return m_session->openView(viewId, viewId.left(2));
    }
    // Number of rows of a table, counted beside the ERP.
    long long countRows(const QString& table, const QString& where = QString());
    std::shared_ptr<erp::sim::Store> m_store;
    std::unique_ptr<erp::Session> m_session;
    std::unique_ptr<erp::sim::Session> m_simulator;
};

} // namespace erptest
