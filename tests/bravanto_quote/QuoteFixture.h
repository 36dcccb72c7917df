#pragma once
// A signed-on program with the company row loaded and the quote records blank, plus small
// helpers that put the few rows a case needs into the quote database.
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/Globals.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariantMap>

namespace bvtest {

class QuoteTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A Quote row for the demo customer 1100 with the given columns on top; its QuoteID.
    int addQuote(const QString& number, const QVariantMap& columns = {});
    // A row of any table from column values.
    void addRow(const QString& table, const QVariantMap& columns);
    // The first column of the first row of a query (Null when there is none).
    QVariant scalar(const QString& sql, const QVariantList& parameters = {});
    // Sets Defaults.Configure and reloads g_rsDefaults.
    void setConfigure(int mode);
    // The quote's tax authorities, positions 1 onwards.
    void setAuthorities(const QStringList& authorities);
    // Adds a row to g_rsDetails (made empty first when it is not open).
    void addLine(const QVariantMap& columns);
    // The columns of an ERP item line that a write of it needs, others given on top.
    static QVariantMap itemLine(int quoteId, int line, const QString& item,
                                const QVariantMap& columns = {});
};

} // namespace bvtest
