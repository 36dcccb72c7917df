#pragma once
#include "tests/common/TestDatabase.h"

#include "configure/Context.h"
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"

#include <QList>
#include <QString>
#include <memory>

class QLineEdit;
class QWidget;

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
    // The ERP finder of this kind picks the code with its description; every other finds nothing.
    void pickInErpFinder(configure::ErpFinderKind kind, const QString& code,
                         const QString& description);
    // Shows the window as the active one; false when it never became active.
    static bool showActive(QWidget& window);
    // Types a customer number over the box's text (returning the text as typed) and presses
    // Enter.
    static QString enterCustomer(QLineEdit& box, const QString& number);
    // From each control, Ctrl+Shift+Tab (as Tab or as Backtab) goes where Tab goes.
    struct TabStep {
        QWidget* from;
        QWidget* to;
    };
    static void expectCtrlShiftTabForward(const QList<TabStep>& steps);

private:
    std::unique_ptr<adodb::Connection> m_connection;
    std::unique_ptr<erp::Session> m_session;
    configure::Context m_context;
};

} // namespace bvtest
