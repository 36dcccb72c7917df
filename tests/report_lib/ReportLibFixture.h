#pragma once
// The report library as a method of class Report leaves it: a fresh quote database with the
// whole schema on the test's engine, a session signed on as ADMIN to a fresh copy of the demo
// ERP company, both stored in the library's context. The context is cleared after the test.
#include "tests/common/TestDatabase.h"

#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/Store.h"

#include <QVariantMap>
#include <memory>

namespace bvtest {

class ReportLibTest : public DbEngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    const DatabaseTemplate* databaseTemplate() const override;

    adodb::Connection& cnn() { return *m_connection; }
    erp::Session& session() { return *m_session; }
    erp::sim::Store& store();
    // A record of an ERP view, or a change of its one record.
    void addErpRecord(const QString& viewId, const QVariantMap& values);
    void setErpRecord(const QString& viewId, const QVariantMap& values);
    // The ERP tax group "GAP": authorities GST (position 1) and PST (position 3, taxable).
    void addGapTaxGroup();
    // A row of a quote-database table; its key when the table has an identity column named.
    int addRow(const QString& table, const QVariantMap& columns, const QString& key = QString());
    // A Quote row for the demo customer 1100 with the given columns on top; its QuoteID.
    int addQuote(const QString& number, const QVariantMap& columns = {});
    // An own item of the RETAIL list ("Own widget"); its ItemID. And a price row of an item.
    int ownItem(const QString& number, bool exported = false, const QString& unit = "CTN");
    void itemPrice(int item, const QString& currency, const QString& list, double price);

private:
    std::unique_ptr<adodb::Connection> m_connection;
    std::unique_ptr<erp::Session> m_session;
};

} // namespace bvtest
