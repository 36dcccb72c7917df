// The quote document of a 500-line quote of the demo company. Its rows, as its builder makes
// them, against their bare making: the same quote-database rows and ERP calls the builder was
// seen to make, made again alone, and the rows it made stored again into an empty set of the
// same fields (see BareReads.h; goal: at most 3x). Their layout and PDF against the same pages
// painted by Qt alone (see PlainPdf.h; goal: at most 2x). The whole document printed to PDF,
// reading included (goal: under 2 s).

#include "../DemoReportContext.h"
#include "bench/common/BareReads.h"
#include "bench/common/BestOf.h"
#include "bench/common/PlainPdf.h"
#include "bench/common/Unattended.h"
#include "report/ReportSettings.h"
#include "report/ReportState.h"
#include "report/modGeneral.h"
#include "report/modGeneral_quote.h"
#include "report/modPrint_documents.h"

#include "dbsetup/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/erpsim/CompanyData.h"
#include "platform/runtime/Process.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kLines = 500;
const char* const kItems[] = {"FA0001", "TO0002", "PW0003", "PL0004", "EL0005",
                              "PA0006", "LU0007", "SA0008", "TC0009", "NT0010",
                              "FA0011", "TO0012", "PW0013", "PL0014", "EL0015"};

// Stores the quote with its lines, item comments and one freight charge in a single transaction,
// and returns the new quote's id.
int makeQuote(adodb::Connection& cnn) {
    adodb::Transaction t(cnn);
    cnn.execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, QuoteStatusID, quDateEnter, "
                "quUserEnter, quCompany, quLocation, quCurCode, quPriceList, quTaxGroup, "
                "quTaxClass1, quTaxClass2) VALUES ('Q-000500', 0, '1100', 1, ?, 'ADMIN', 'SAMINC', "
                "'1', 'CAD', 'RETAIL', 'BC', '1', '1')",
                {QDate(2025, 3, 1)});
    // Has to be read right after the Quote insert, before the inserts below produce ids of their
    // own.
    const int quote = int(cnn.lastInsertId().toLongLong());
    for (int l = 1; l <= kLines; ++l) {
        const bool comment = l % 5 == 0;
        cnn.execute("INSERT INTO Details (QuoteID, Line, deDType, deIType, APItem, deDesc, "
                    "deQuantity, deQtyTransfer, deUofM, deQuotedPrice, deConvFactor, deDiscount, "
                    "deCost, dePriceList, deLocation, deWeight, deHasItemCom, deTaxClass1, "
                    "deTaxClass2) VALUES (?, ?, 20, 30, ?, 'Quoted item', ?, 0, 'EA', ?, 1, 0, 1, "
                    "'RETAIL', '1', 0, ?, '1', '1')",
                    {quote, l, kItems[l % std::size(kItems)], 1 + l % 7, 10.0 + l, comment});
        if (comment)
            cnn.execute("INSERT INTO CommIns (QuoteID, Line, CoInType, Number, CommIns) VALUES "
                        "(?, ?, 1, 1, 'Assembled before delivery')",
                        {quote, l});
    }
    cnn.execute("INSERT INTO DMiscCharge (QuoteID, Line, ChargeCode, Amount, TaxClass1) VALUES "
                "(?, 1, 'FRT', 45, '1')",
                {quote});
    t.commit();
    return quote;
}

} // namespace

int main(int argc, char** argv) {
    runtime::prepareProcess(); // as the program starts
    // Qt chooses its platform plugin when the application object is made, so this must come before
    // it. No display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::failOnBoxes();
    DemoReportContext context;
    if (!context.ok) return 1;
    adodb::Connection& cnn = context.cnn;
    erp::Session& session = context.session;
    const int quote = makeQuote(cnn);
    context.store();
    // Defaults and module versions are loaded before the recording and the timing start, so these
    // two calls count for neither side.
    bvreport::modGeneral::Get_Defaults();
    bvreport::modGeneral::Get_ModuleVersions();

    constexpr int kRounds = 5;
    const QString definitionFile = BV_REPORTS_DIR "/Quote, Show Taxes.rpt";
    // Kept outside the lambda because the rows made last are used again: stored anew in the bare
    // rounds, then laid out as pages.
    adodb::Recordset rows;
    auto makeRows = [&] {
        // The quote is fetched anew on each run, so reading it is part of the measured time. A
        // failed fetch ends the program with code 1, as there would be nothing to compare.
        if (!bvreport::modGeneral::Fetch_QuoteInfo(bvreport::g_udtQuote, quote)) std::exit(1);
        rows = bvreport::modPrint::DocumentPipeFields(bvreport::modPrint::Document::Quote, quote);
    };
    // Recording runs the builder, which also fills rows before the first measured round.
    bench::BareReads bare(cnn, session, bench::recordReads(cnn, session, makeRows));
    const auto [rowsMs, bareMs] = bench::medianInTurn(
        kRounds, [] {}, makeRows, [&] { bare.prepare(); },
        [&] {
            // Both steps belong to the bare side, since the builder reads its data and also stores
            // the rows it makes.
            bare.run();
            bench::storeAgain(rows);
        });

    // Loaded once outside the measurement, so the layout figure leaves out reading the definition.
    // Print_Quote below gets the file's path instead.
    const reporting::Definition definition = reporting::loadDefinition(definitionFile);
    const bench::LayoutFigures layout =
        bench::measureLayoutAndPdf(kRounds, definition, rows, context.dir.path());
    bool written = true;
    const double allMs = bench::bestMs(kRounds, [&] {
        // Once a print fails, the short circuit skips the later ones and written stays false, so a
        // later success cannot hide the failure.
        written = written && bvreport::modPrint::Print_Quote(quote, definitionFile, 0, false, true);
    });
    if (!written) return 1;

    // The size is that of the exported file, in whole KB with the rest dropped: 204,799 bytes show
    // as 199.
    std::printf("quote document of %d lines: %d rows, %lld pages, %lld KB of PDF\n", kLines,
                rows.recordCount(), static_cast<long long>(layout.document.pages.size()),
                QFileInfo(bvreport::g_strExportFile).size() / 1024);
    bare.describe();
    bench::printRatio("rows of the document", rowsMs, bareMs, 3, "bare reads and store");
    bench::printRatio("layout and PDF", layout.reportMs, layout.plainMs, 2,
                      "the pages painted by Qt");
    // The best of the five rounds is judged unrounded, and exactly 2000 ms misses the goal. As
    // with the ratios, a miss is only printed and the program still returns 0.
    std::printf("  whole document to PDF: %.1f ms (goal: under 2000) %s\n", allMs,
                bench::verdict(allMs < 2000));
    return 0;
}
