// The quote document of a 500-line quote: the rows its builder hands over (header fields
// repeated on each line, as the data set of the document has them), laid out and written as
// PDF, against the same pages written by Qt alone (see PlainPdf.h; goal: at most 2x), and the
// whole of it, reading and filling the rows included (goal: under 2 s).

#include "bench/common/BestOf.h"
#include "bench/common/PlainPdf.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Process.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kLines = 500;

// Each field name is a column of the Lines table that makeQuote creates, so a column renamed there
// must be renamed here. The page header's fields come from the same rows as the detail's. The
// Comment field depends on HasComment being 1, which holds for every fifth row.
const char* const kDefinition = R"(<report title="Quote">
  <pageHeader height="70">
    <text width="300" height="20" size="14" bold="true">Quotation</text>
    <field name="QuoteNumber" x="400" width="140" align="right"/>
    <field name="CustName" y="24" width="300"/>
    <field name="quDateEnter" x="400" y="24" width="140" align="right" format="mm/dd/yyyy"/>
    <field name="quNotes" y="38" width="540" height="12" grow="true"/>
  </pageHeader>
  <detail height="26">
    <field name="Line" width="30"/>
    <field name="Item" x="35" width="90"/>
    <field name="Description" x="130" width="200" height="12" grow="true"/>
    <field name="Quantity" x="335" width="50" align="right" format="#,##0.00"/>
    <field name="Price" x="390" width="70" align="right" format="#,##0.00"/>
    <field name="Amount" x="465" width="75" align="right" format="#,##0.00"/>
    <field name="Comment" x="130" y="13" width="200" height="12" grow="true" showField="HasComment" showValue="1"/>
  </detail>
  <reportFooter height="20"><text x="390" width="70">Total</text>
    <sum field="Amount" x="465" width="75" align="right" format="#,##0.00"/></reportFooter>
  <pageFooter height="14"><pageNumber x="440" width="100" align="right"/></pageFooter>
</report>)";

void makeQuote(adodb::Connection& cnn) {
    cnn.execute(
        "CREATE TABLE Lines (QuoteNumber TEXT, CustName TEXT, quDateEnter DATE, quNotes TEXT, "
        "Line INTEGER, Item TEXT, Description TEXT, Quantity DOUBLE, Price DOUBLE, Amount DOUBLE, "
        "HasComment INTEGER, Comment TEXT)");
    // One transaction around all 500 inserts; without it SQLite would commit each insert on its
    // own and the setup would be much slower.
    adodb::Transaction t(cnn);
    for (int i = 1; i <= kLines; ++i)
        cnn.execute(
            "INSERT INTO Lines VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
            {"Q-000500", "Mr. Ronald Black", QDate(2026, 3, 1),
             "Delivery to the back door, please.", i, QString("A1-%1").arg(i, 4, 10, QChar('0')),
             QString("Office chair, model %1, fabric seat").arg(i), double(i % 7 + 1), 12.5 + i,
             (i % 7 + 1) * (12.5 + i), i % 5 == 0 ? 1 : 0,
             i % 5 == 0 ? QString("Assembled before delivery; colour as on the sample %1.").arg(i)
                        : QString()});
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    runtime::prepareProcess(); // as the program starts
    // Qt chooses its platform plugin when the QApplication is constructed, so this must be set
    // before; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared before the connection and so destroyed after it: the folder is removed only once
    // the connection to the database in it is gone.
    QTemporaryDir dir;
    adodb::Connection cnn;
    cnn.open("Engine=2;File=" + adodb::createSqliteDatabase(dir.path(), "bench"));
    makeQuote(cnn);
    const reporting::Definition definition = reporting::parseDefinition(kDefinition, QString());

    constexpr int kRounds = 5;
    // Outlives the timed lambda, because the last round's rows are the ones laid out below.
    adodb::Recordset filled;
    const double fillMs = bench::bestMs(kRounds, [&] {
        filled = cnn.query("SELECT * FROM Lines ORDER BY Line");
        filled.disconnect();
    });
    const bench::LayoutFigures figures =
        bench::measureLayoutAndPdf(kRounds, definition, filled, dir.path());
    // The sum of two best figures timed apart, not one run from end to end. Making the table and
    // parsing the definition are in neither.
    const double allMs = fillMs + figures.reportMs;
    std::printf("quote of %d lines, %lld pages\n", kLines,
                static_cast<long long>(figures.document.pages.size()));
    std::printf("  reading and filling the rows: %8.1f ms\n", fillMs);
    bench::printRatio("layout and PDF", figures.reportMs, figures.plainMs, 2,
                      "the pages painted by Qt");
    std::printf("  all: %.1f ms (goal: under 2000) %s\n", allMs, bench::verdict(allMs < 2000));
    return 0;
}
