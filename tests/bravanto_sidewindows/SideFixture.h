#pragma once
// A signed-on program with the quote window open on the demo company, for the side windows it
// opens; small helpers put the rows a case needs into the quote database.
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/quotewindow/frmMain.h"

#include <QVariant>
#include <memory>

namespace bvtest {

class SideTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first column of the statement's first row; invalid when it has none.
    QVariant scalar(const QString& sql, const QVariantList& parameters = {});
    // A stored open quote for the demo customer 1100 entered by the user; its QuoteID.
    int storeQuote(const QString& number, const QString& user = "ADMIN");
    // Makes g_rsDetails hold one line of the quote, current.
    void currentLine(int quoteId, int line, const QString& item, const QString& description);

    std::unique_ptr<frmMain> w;
};

} // namespace bvtest
