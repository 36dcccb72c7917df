// The quote document of a 500-line quote of the demo company: the rows its builder makes,
// against the bare reads of the quote, its lines and the ERP records they need (each item, its
// price record and location once per line, the customer once), then the whole document to PDF.
// Prints the times, the ratio of rows to bare reads (goal: at most 3) and of layout and PDF
// to the rows (goal: at most 2, all under 2 s).

#include "../DemoReportContext.h"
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
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kLines = 500;
const char* const kItems[] = {"FA0001", "TO0002", "PW0003", "PL0004", "EL0005",
                              "PA0006", "LU0007", "SA0008", "TC0009", "NT0010",
                              "FA0011", "TO0012", "PW0013", "PL0014", "EL0015"};

int makeQuote(adodb::Connection& cnn) {
    adodb::Transaction t(cnn);
    cnn.execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, QuoteStatusID, quDateEnter, "
                "quUserEnter, quCompany, quLocation, quCurCode, quPriceList, quTaxGroup, "
                "quTaxClass1, quTaxClass2) VALUES ('Q-000500', 0, '1100', 1, ?, 'ADMIN', 'SAMINC', "
                "'1', 'CAD', 'RETAIL', 'BC', '1', '1')",
                {QDate(2025, 3, 1)});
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

// The quote and its lines as stored, and the ERP records each line needs.
double bare(adodb::Connection& cnn, erp::Session& session, int quote) {
    double sum =
        cnn.query("SELECT * FROM Quote WHERE QuoteID = ?", {quote}).field("quLines").toDouble();
    adodb::Recordset rows = cnn.query(
        "SELECT Details.*, CommIns.CoInType, CommIns.CommIns FROM Details LEFT OUTER JOIN "
        "CommIns ON Details.QuoteID = CommIns.QuoteID AND Details.Line = CommIns.Line WHERE "
        "Details.QuoteID = ? ORDER BY Details.Line",
        {quote});
    rows.disconnect();
    auto customer = session.openView("AR0024", "AR");
    customer->put("IDCUST", "1100");
    if (customer->read()) sum += customer->get("NAMECUST").toString().size();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString item = rows.field("APItem").toString();
        auto items = session.openView("IC0310", "IC");
        items->put("ITEMNO", item);
        if (items->read()) sum += items->get("DESC").toString().size();
        auto price = session.openView("IC0480", "IC");
        price->put("CURRENCY", "CAD");
        price->put("ITEMNO", item);
        price->put("PRICELIST", "RETAIL");
        if (price->read()) sum += price->get("BASEPRICE").toDouble();
        auto location = session.openView("IC0290", "IC");
        location->put("ITEMNO", item);
        location->put("LOCATION", "1");
        if (location->read()) sum += location->get("AQTYONHAND").toDouble();
    }
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    runtime::prepareProcess(); // as the program starts
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DemoReportContext context;
    if (!context.ok) return 1;
    adodb::Connection& cnn = context.cnn;
    erp::Session& session = context.session;
    const int quote = makeQuote(cnn);
    context.store();
    bvreport::modGeneral::Get_Defaults();
    bvreport::modGeneral::Get_ModuleVersions();

    QElapsedTimer t;
    t.start();
    const double check = bare(cnn, session, quote);
    const qint64 bareNs = t.nsecsElapsed();
    t.restart();
    if (!bvreport::modGeneral::Fetch_QuoteInfo(bvreport::g_udtQuote, quote)) return 1;
    adodb::Recordset rows =
        bvreport::modPrint::DocumentPipeFields(bvreport::modPrint::Document::Quote, quote);
    const qint64 rowsNs = t.nsecsElapsed();
    t.restart();
    const bool written = bvreport::modPrint::Print_Quote(
        quote, BV_REPORTS_DIR "/Quote, Show Taxes.rpt", 0, false, true);
    const qint64 documentNs = t.nsecsElapsed();
    if (!written) return 1;

    std::printf("quote document of %d lines: %d rows, %lld KB of PDF\n", kLines, rows.recordCount(),
                QFileInfo(bvreport::g_strExportFile).size() / 1024);
    std::printf("bare reads of the quote and its ERP records: %8.1f ms (check %.0f)\n",
                bareNs / 1e6, check);
    std::printf("rows of the document:                        %8.1f ms\n", rowsNs / 1e6);
    std::printf("whole document to PDF:                       %8.1f ms\n", documentNs / 1e6);
    std::printf("ratio rows / bare: %.2f (goal: at most 3)\n", double(rowsNs) / double(bareNs));
    // The report engine's share: layout and PDF against reading and filling the rows.
    const double layoutNs = double(documentNs - rowsNs);
    std::printf("layout and PDF:                              %8.1f ms\n", layoutNs / 1e6);
    std::printf("ratio layout and PDF / rows: %.2f (goal: at most 2); all %.1f ms (goal: under "
                "2000)\n",
                layoutNs / double(rowsNs), documentNs / 1e6);
    return 0;
}
