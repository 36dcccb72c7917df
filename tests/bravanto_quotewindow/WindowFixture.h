#pragma once
// A signed-on program with the quote window open on the demo company, and small helpers that
// put the rows a case needs into the quote database.
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/quotewindow/frmMain.h"

#include <QVariantMap>
#include <functional>
#include <memory>

class QDialog;

namespace bvtest {

class WindowTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets columns of the company row and reloads it into the window.
    void setDefaults(const QVariantMap& columns);
    // A stored quote for the demo customer 1100; its QuoteID.
    int addQuote(const QString& number, const QVariantMap& columns = {});
    void addRow(const QString& table, const QVariantMap& columns);
    QVariant scalar(const QString& sql, const QVariantList& parameters = {});
    int count(const QString& table, const QString& where, const QVariantList& parameters = {});
    // Starts a new quote for the demo ERP customer 1100 with a description.
    void newQuoteFor1100(const QString& description);
    // Shows the window at a fixed size as the active one, as a user sees it.
    void showWindow();
    // Answers a finder window by choosing the row whose first cell reads code.
    static std::function<void(QDialog&)> pickInFinder(const QString& code);

    std::unique_ptr<frmMain> w;
};

} // namespace bvtest
