#pragma once
#include "tests/common/TestDatabase.h"

#include "Workstation.h"

#include "platform/db/Connection.h"

#include <QStringList>
#include <memory>

namespace ui {
class ScriptedResponder;
}

namespace bvtest {

// The titles of the boxes a responder answered, in order.
QStringList boxTitles(const ui::ScriptedResponder& boxes);

// A signed-on program, as after the sign-on: a fresh quote database with the whole schema on
// the engine of the test and a session signed on as ADMIN to a fresh copy of the demo ERP
// company, taken over as the program's signed-on state (g_cnnBV, g_objSession, g_intEngine,
// slot index 0). The signed-on state is released after the test. Use with
// BV_INSTANTIATE_ENGINES.
class ProgramTest : public DbEngineTest {
public:
    static QString demoCompanyId();

protected:
    void SetUp() override;
    void TearDown() override;
    const DatabaseTemplate* databaseTemplate() const override;

    // Signs the program's session on again as another demo user (SALES1, SALES2: password =
    // user id).
    void signOnAs(const QString& user, const QString& password);
    adodb::Connection& cnn();
    // Updates of the table fail while the condition (SQL on NEW) holds, on either engine.
    void failUpdatesWhen(const QString& table, const QString& condition);
    void dropFailures(const QString& table);
    // Connection parameters of the test's quote database (for a second connection).
    adodb::ConnectionParameters quoteDatabaseParameters();
    // Another workstation on this test's quote database and ERP company (Workstation.h): the
    // child test childTest, given the job.
    std::unique_ptr<Workstation> startWorkstation(const QString& childTest, const QStringList& job);
};

} // namespace bvtest
