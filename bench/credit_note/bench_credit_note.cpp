// A posted ERP invoice of 500 lines copied into a new credit note by the credit-note window
// (Fetch_OEInvoice) and its totals computed, then the whole invoice command (copy and show),
// each against the bare work: the invoice header and lines fetched from the ERP and the note's
// header and line rows inserted in one transaction, taken in turn with it (the median round).
// Goal: at most 3 times the bare work.
#include "NoteFixture.h"
#include "bench/common/BestOf.h"

#include "bravanto/Globals.h"

#include "platform/db/Connection.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLines = 500;
constexpr int kRounds = 7;
const QString kInvoice = "IN900001";

// The note's line columns and the invoice line fields they are copied from.
const std::pair<const char*, const char*> kLineColumns[] = {
    {"LineType", "LINETYPE"},   {"ItemNum", "ITEM"},          {"ItemDesc", "DESC"},
    {"ItemCost", "UNITCOST"},   {"QtyShipped", "QTYORDERED"}, {"QtyReturn", "QTYORDERED"},
    {"CNUnit", "INVUNIT"},      {"ConvFactor", "UNITCONV"},   {"CNPrice", "UNITPRICE"},
    {"PriceList", "PRICELIST"}, {"Category", "CATEGORY"},     {"Location", "LOCATION"},
    {"TaxClass1", "TCLASS1"},   {"TaxClass2", "TCLASS2"},     {"TaxIncl1", "TINCLUDED1"},
    {"TaxIncl2", "TINCLUDED2"}, {"TRate1", "TRATE1"},         {"TRate2", "TRATE2"},
};

} // namespace

class CreditNoteBench : public bvtest::NoteTest {
protected:
    void SetUp() override {
        NoteTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        postInvoice(kInvoice, 900001, kLines);
    }

    // The invoice read from the ERP and stored as a note, with nothing else.
    void bareCopy() {
        erp::Session& session = currentSession();
        auto header = session.openView("OE0420", "OE");
        auto lines = session.openView("OE0400", "OE");
        header->compose({lines.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
        lines->compose({header.get(), nullptr, nullptr, nullptr});
        header->order(6);
        header->browse(erp::filterTerm("INVNUMBER", "=", kInvoice), true);
        ASSERT_TRUE(header->fetch());
        adodb::Transaction t(cnn());
        cnn().execute("INSERT INTO CreditNote (CNNumber, CustNumber, InvNumber, PONumber, "
                      "ShipToLoc, Location, Description, Reference, InvDate, OrderNum, Currency, "
                      "CNDate, ReturnDate, Exported, Entered, EnteredBy) VALUES "
                      "('** New Credit Note **', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {header->get("CUSTOMER"), header->get("INVNUMBER"), header->get("PONUMBER"),
                       header->get("SHIPTO"), header->get("LOCATION"), header->get("DESC"),
                       header->get("REFERENCE"), header->get("INVDATE"), header->get("ORDNUMBER"),
                       header->get("INSOURCURR"), QDate::currentDate(), QDate::currentDate(), false,
                       QDate::currentDate(), session.userId()});
        const QVariant id = cnn().lastInsertId();
        QStringList columns{"CNID", "LineNum", "CreditType"};
        for (const auto& [column, field] : kLineColumns)
            columns << column;
        const QString insert = "INSERT INTO CNDetail (" + columns.join(", ") + ") VALUES (" +
                               QStringList(columns.size(), "?").join(", ") + ")";
        while (lines->fetch()) {
            QVariantList values{id, lines->get("LINENUM").toLongLong() / 32, 1};
            for (const auto& [column, field] : kLineColumns)
                values << lines->get(field);
            cnn().execute(insert, values);
        }
        t.commit();
    }
};

TEST_P(CreditNoteBench, CopyALargeInvoiceAndComputeItsTotals) {
    // Each against the bare copy in turn, as the machine's speed changes for seconds at a time.
    const bench::PairInTurn copy = bench::medianInTurn(
        kRounds,
        [&] {
            w->Fetch_OEInvoice(kInvoice);
            w->Calculate_CNTotals();
        },
        [&] { bareCopy(); });
    ASSERT_EQ(count("CNDetail", "CNID = (SELECT MAX(CNID) FROM CreditNote)"), kLines);
    const bench::PairInTurn command = bench::medianInTurn(
        kRounds, [&] { copyInvoice(kInvoice); }, [&] { bareCopy(); });
    ASSERT_EQ(w->flgNote->Rows() - 1, kLines);
    ASSERT_EQ(count("CNDetail", "CNID = (SELECT MAX(CNID) FROM CreditNote)"), kLines);
    std::printf("%s, an invoice of %d lines, median of %d rounds\n",
                engine() == bvtest::Engine::PostgreSQL ? "PostgreSQL" : "SQLite", kLines, kRounds);
    bench::printRatio("copy and totals", copy.first, copy.second, 3);
    bench::printRatio("invoice command (copy and show)", command.first, command.second, 3);
}

BV_INSTANTIATE_ENGINES(CreditNoteBench);
