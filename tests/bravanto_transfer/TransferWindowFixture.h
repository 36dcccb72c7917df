#pragma once
// The quote window on a signed-on program that may transfer, with stored quotes of the demo
// customer 1100 opened in it and the Transfer command triggered as a user triggers it.
#include "TransferFixture.h"

#include "bravanto/quotewindow/frmMain.h"

#include <memory>

namespace bvtest {

// An item line of a stored quote.
struct QuoteLine {
    const char* item;
    double quantity;
    double price;
    const char* location = "1"; // nullptr: none
    QDate shipDate = {};
    int ownItem = 0; // the ItemID of an own item (item is then its number)
};

class TransferWindowTest : public TransferTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A stored quote of customer 1100 in tax group BC (classes 1), item lines 10, 20 ... taxed
    // in class 1 by both authorities; extra columns of Quote override.
    int storeQuote(const QString& number, const QList<QuoteLine>& lines,
                   const QVariantMap& extra = {});
    // Opens a stored quote in the window, as the quote finder does.
    void openQuote(int id);
    // File > Transfer, answering the boxes in order.
    QStringList transfer(const QList<int>& answers);
    // The orders of the ERP whose number starts so.
    int orders(const QString& like);
    QVariant orderField(const QString& number, const char* field);
    // The item numbers of an order's item lines, in the order's line order.
    QStringList orderItems(const QString& number);
    QString report(const QString& key, const QString& value);

    std::unique_ptr<frmMain> w;
};

} // namespace bvtest
