#pragma once
// A signed-on program on the demo company with the company row loaded, and helpers that put
// own customers and items into the quote database and read what the ERP holds.
#include "tests/program_support/ProgramFixture.h"

#include <QVariantList>
#include <QVariantMap>

namespace bvtest {

class TransferTest : public ProgramTest {
protected:
    void SetUp() override;

    // The release of an ERP module in the company and in the program's release texts.
    void setRelease(const QString& module, const QString& release);
    // Sets columns of the company row and reloads g_rsDefaults.
    void setDefaults(const QVariantMap& columns);
    // Inserts a row; the new row's key when the table has one named keyColumn.
    int addRow(const QString& table, const QVariantMap& columns, const QString& keyColumn = {});
    QVariant scalar(const QString& sql, const QVariantList& parameters = {});
    // A value of the ERP company's database (tables named as their views, columns in capitals).
    QVariant erpScalar(const QString& sql, const QVariantList& parameters = {});
    int erpCount(const QString& table, const QString& where, const QVariantList& parameters);
    // The quantity on hand of an item at a location of the ERP.
    void setOnHand(const QString& item, const QString& location, double quantity);

    // An own customer with an address, group RTL, tax classes 1 and 4; its CustomerID.
    int addOwnCustomer(const QString& number, const QString& name);
    // An own item with two units (EA, BOX of 12), an ITaxes row and prices; its ItemID.
    int addOwnItem(const QString& number, const QString& description,
                   const QList<QPair<QString, double>>& retailPrices);
    // Makes every update of a column of table Quote fail (a trigger), on either engine.
    void refuseQuoteUpdatesOf(const QString& column);
    // The rows of a table for one owner, open on the program's connection.
    adodb::Recordset rows(const QString& table, const QString& key, int id,
                          const QString& order = {});
};

} // namespace bvtest
