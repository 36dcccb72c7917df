/*
 * Prepares data for a test case from two sides. The ERP helpers write to the current session's
 * simulated store, while own customers go into the program's database through g_cnnBV, so both
 * must be open before a call.
 */
#include "ErpSetup.h"

#include "bravanto/Globals.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "tests/program_support/ProgramFixture.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

namespace bvtest {

void insertErpRecord(const QString& viewId, const QString& module, const QVariantMap& fields) {
    Q_UNUSED(module);
    const erp::sim::ViewDef* view = erp::sim::Catalogue::instance().view(viewId);
    // A failure here returns from this helper only; the calling test runs on without the record.
    ASSERT_TRUE(view) << viewId.toStdString();
    // A view of one record (the options) has its record already.
    if (view->keys.isEmpty())
        currentSession().store().updateOnlyRecord(*view, fields);
    else
        currentSession().store().insertRecord(*view, fields);
}

void setErpRelease(const QString& module, const QString& release) {
    currentSession().store().setRelease(module, release);
    currentSession().signOn("ADMIN", "ADMIN", ProgramTest::demoCompanyId(), QDate::currentDate());
    // The program's version globals are separate from the session and follow for AR and IC only.
    if (module == "AR") g_strVersionAR = release;
    if (module == "IC") g_strVersionIC = release;
}

int addOwnCustomer(const QString& number, const QVariantMap& columns) {
    QVariantMap all{
        {"CustomerNumber", number}, {"cuPhone", "5551234567"}, {"cuCustType", 0}, {"Exported", 0}};
    // The caller's value replaces a default of the same name: {"Exported", 1} beats the 0 above.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        all.insert(it.key(), it.value());
    // The map is sorted by key, so names and values line up with the placeholders.
    const QStringList names = all.keys();
    g_cnnBV->execute("INSERT INTO Customer (" + names.join(",") + ") VALUES (" +
                         QStringList(names.size(), "?").join(",") + ")",
                     all.values());
    adodb::Recordset rs =
        g_cnnBV->query("SELECT CustomerID FROM Customer WHERE CustomerNumber = ?", {number});
    return rs.field(0).value().toInt();
}

} // namespace bvtest
