// The back-order report of 20,000 open lines in 2,000 transferred quotes of the demo company,
// exported as PDF, against its bare work: the quote-database rows and ERP calls the report was
// seen to make, made again alone, its rows stored again into an empty set of the same fields
// (see BareReads.h) and its pages painted by Qt alone (see PlainPdf.h). Prints both and
// their ratio (goal: at most 3), on SQLite and, when BRAVANTO_TEST_PG_PORT is set,
// PostgreSQL; then where the report's time goes (rows, layout, PDF), each timed again on its own.
// BV_BENCH_QUOTES changes the number of quotes; BV_BENCH_KEEP=<prefix> keeps each engine's PDF
// as <prefix><engine>.pdf, to compare two builds' output.
#include "../DemoReportContext.h"
#include "bench/common/BareReads.h"
#include "bench/common/BestOf.h"
#include "bench/common/PlainPdf.h"
#include "bench/common/TestServer.h"
#include "bench/common/Unattended.h"
#include "report/ReportSettings.h"
#include "report/ReportState.h"
#include "report/modGeneral.h"
#include "report/modPrint_analysis.h"

#include "dbsetup/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/CompanyData.h"
#include "platform/reporting/Export.h"
#include "platform/runtime/Process.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int kQuotes = qEnvironmentVariableIntValue("BV_BENCH_QUOTES") > 0
                        ? qEnvironmentVariableIntValue("BV_BENCH_QUOTES")
                        : 2000;
constexpr int kLinesPerQuote = 10;
const char* const kItems[] = {"FA0001", "TO0002", "PW0003", "PL0004", "EL0005",
                              "PA0006", "LU0007", "SA0008", "TC0009", "NT0010",
                              "FA0011", "TO0012", "PW0013", "PL0014", "EL0015"};
const char* const kCustomers[] = {"1100", "1110"};

void makeQuotes(adodb::Connection& cnn) {
    adodb::Transaction t(cnn);
    for (int q = 1; q <= kQuotes; ++q) {
        cnn.execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, QuoteStatusID, "
                    "quDateEnter, quDateTransfer, quUserEnter, quCompany, quLocation, quCurCode, "
                    "quPriceList, quComplete) VALUES (?, 0, ?, 2, ?, ?, 'ADMIN', 'SAMINC', '1', "
                    "'CAD', 'RETAIL', 0)",
                    {QString("B-%1").arg(q, 6, 10, QChar('0')), kCustomers[q % 2],
                     QDate(2025, 1, 1).addDays(q % 300), QDate(2025, 12, 1)});
        const int quoteId = int(cnn.lastInsertId().toLongLong());
        for (int l = 1; l <= kLinesPerQuote; ++l)
            cnn.execute("INSERT INTO Details (QuoteID, Line, deDType, deIType, APItem, deDesc, "
                        "deQuantity, deQtyTransfer, deUofM, deQuotedPrice, deConvFactor, "
                        "deDiscount, deCost, dePriceList, deLocation, deWeight) VALUES "
                        "(?, ?, 20, 30, ?, 'Back-ordered item', ?, 1, 'EA', ?, 1, 0, 1, 'RETAIL', "
                        "'1', 0)",
                        {quoteId, l, kItems[(q + l) % std::size(kItems)], 2 + l % 5, 10.0 + l});
    }
    t.commit();
}

// Copies the report's PDF where BV_BENCH_KEEP says, if it says.
void keep(const char* label) {
    const QString prefix = qEnvironmentVariable("BV_BENCH_KEEP");
    if (prefix.isEmpty()) return;
    QFile::remove(prefix + label + ".pdf");
    QFile::copy(bvreport::g_strExportFile, prefix + label + ".pdf");
}

double ms(qint64 ns) {
    return ns / 1e6;
}

// The bare work and the report on the context's quote database.
bool measure(const char* label, DemoReportContext& context) {
    constexpr int kRounds = 3;
    adodb::Connection& cnn = context.cnn;
    makeQuotes(cnn);
    context.store();

    const QString definitionFile = BV_REPORTS_DIR "/Back Order.rpt";
    bvreport::modPrint::RunCriteria all;
    bool written = true;
    auto report = [&] {
        written = written && bvreport::modPrint::Print_BackOrder(definitionFile, all, false, true);
    };
    bench::BareReads bare(cnn, context.session, bench::recordReads(cnn, context.session, report));
    if (!written) return false;
    keep(label);
    const qint64 pdfBytes = QFileInfo(bvreport::g_strExportFile).size();

    // Where the time goes: each step again on its own, the rows with the fields the report reads.
    // Its rows and pages are what the bare work stores and paints again.
    const reporting::Definition definition = reporting::loadDefinition(definitionFile);
    QElapsedTimer t;
    t.start();
    adodb::Recordset rows = bvreport::modPrint::BackOrderPipeFields(all, definition.namesUsed());
    const qint64 rowsNs = t.nsecsElapsed();
    t.restart();
    const reporting::Document document = reporting::layout(definition, rows);
    const qint64 layoutNs = t.nsecsElapsed();
    t.restart();
    reporting::exportDocument(document, reporting::ExportFormat::Pdf,
                              context.dir.filePath("steps.pdf"));
    const qint64 pdfNs = t.nsecsElapsed();

    const auto [reportMs, bareMs] = bench::medianInTurn(
        kRounds, [] {}, report, [&] { bare.prepare(); },
        [&] {
            bare.run();
            bench::storeAgain(rows);
            bench::writePlainPdf(document, context.dir.filePath("plain.pdf"));
        });
    if (!written) return false;

    std::printf("%s: back-order report of %d lines in %d quotes, %d pages, %lld KB of PDF\n", label,
                rows.recordCount(), kQuotes, int(document.pages.size()), pdfBytes / 1024);
    bare.describe();
    bench::printRatio("report to PDF", reportMs, bareMs, 3, "bare reads, store and paint");
    std::printf("  steps: rows %.1f ms, layout %.1f ms, PDF %.1f ms\n", ms(rowsNs), ms(layoutNs),
                ms(pdfNs));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    runtime::prepareProcess(); // as the program starts
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::failOnBoxes();
    {
        DemoReportContext context;
        if (!context.ok || !measure("SQLite", context)) return 1;
    }
    const std::optional<adodb::ServerLogin> testServer = bench::testServerLogin();
    if (!testServer) return 0;
    const adodb::ServerLogin& login = *testServer;
    const QString name = QString("bvbackorder_%1").arg(QCoreApplication::applicationPid());
    bool ok = false;
    {
        DemoReportContext context;
        // The same company with its quote database on the server.
        context.cnn.close();
        if (context.ok && dbsetup::Schema::createServerDatabase(login, name).ok()) {
            context.cnn.open(adodb::serverParameters(login, name));
            ok = measure("PostgreSQL", context);
            context.cnn.close();
        }
    }
    adodb::dropDatabase(login, name);
    return ok ? 0 : 1;
}
