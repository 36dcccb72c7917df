/*
 * Lays out definitions over small record sets and checks the result in two ways: by the bands and
 * items of the Document, with their positions, and by the text that comes out of an exported PDF.
 * The path is definitionOf, rowsOf, layout and then, for the text, pdfOf and lines. Geometry is
 * compared on the Document because extracted text shows only the order and wording. The PDF checks
 * also depend on the exporter and on pdftotext, so a failure there may come from either.
 */
#include "ReportFixture.h"
#include "platform/reporting/Export.h"

#include <QRegularExpression>

using namespace reporting;
using namespace reporting_test;
using adodb::DataType;

namespace {

// The file name is fixed, so a second call with the same folder writes over the first PDF.
QString pdfOf(const Document& doc, const QTemporaryDir& dir) {
    const QString file = dir.filePath("out.pdf");
    exportDocument(doc, ExportFormat::Pdf, file);
    return pdfText(file);
}

// The lines of the text that contain any letter or digit, simplified.
QStringList lines(const QString& text) {
    // What counts is whether anything but white space is left, so a line of punctuation alone is
    // kept too. simplified also strips the form feed that pdftotext puts between pages, and closes
    // the gaps between columns.
    QStringList out;
    for (const QString& l : text.split('\n'))
        if (!l.trimmed().isEmpty()) out.append(l.simplified());
    return out;
}

// Rows of one territory stand together, and so do those of one customer within it. The sums are
// 120.50 for Acme, 1,000.00 for Bolt and 7.25 for Crane.
adodb::Recordset sales() {
    return rowsOf(
        {{"Territory", DataType::Text}, {"Customer", DataType::Text}, {"Amount", DataType::Double}},
        {{"East", "Acme", 100.5},
         {"East", "Acme", 20.0},
         {"East", "Bolt", 1000.0},
         {"West", "Crane", 7.25}});
}

} // namespace

TEST(ReportLayout, NestedGroupsWithSumsAndCounts) {
    const Definition def = definitionOf(R"(
<report>
  <reportHeader height="20"><text width="300">Sales by territory</text></reportHeader>
  <group by="Territory">
    <header height="14"><field name="Territory"/></header>
    <group by="Customer">
      <footer height="14"><text x="20">Customer</text><field x="80" name="Customer"/>
        <sum x="200" field="Amount" format="#,##0.00" align="right"/></footer>
    </group>
    <footer height="14"><text>Total</text><sum x="200" field="Amount" format="#,##0.00" align="right"/>
      <count x="320" format="0"/></footer>
  </group>
  <detail height="12"><field x="40" name="Amount" format="0.00"/></detail>
  <reportFooter height="14"><text>Grand total</text><sum x="200" field="Amount" format="#,##0.00"
     align="right"/><count x="320"/></reportFooter>
</report>)");
    adodb::Recordset rows = sales();
    const Document doc = layout(def, rows);
    QTemporaryDir dir;
    // When the territory changes from East to West, the inner footer for Bolt prints before the
    // outer total. Sums and counts start afresh for each group: East has 1,120.50 over 3 rows,
    // West 7.25 over 1, and the report footer covers all 4 rows with 1,127.75.
    EXPECT_EQ(lines(pdfOf(doc, dir)),
              QStringList({"Sales by territory", "East", "100.50", "20.00", "Customer Acme 120.50",
                           "1000.00", "Customer Bolt 1,000.00", "Total 1,120.50 3", "West", "7.25",
                           "Customer Crane 7.25", "Total 7.25 1", "Grand total 1,127.75 4"}));
}

TEST(ReportLayout, PagesRepeatHeadersAndCountThemselves) {
    const Definition def = definitionOf(R"(
<report>
  <page size="Letter" margin="36"/>
  <reportHeader height="14"><text>Items of the year</text></reportHeader>
  <pageHeader height="20"><text>Item list</text><printDate x="400" format="yyyy-mm-dd"/></pageHeader>
  <detail height="14"><field name="Item"/></detail>
  <pageFooter height="16"><pageNumber width="200"/></pageFooter>
</report>)");
    QList<QVariantList> data;
    for (int i = 1; i <= 120; ++i)
        data.append({QString("I-%1").arg(i, 3, 10, QChar('0'))});
    adodb::Recordset rows = rowsOf({{"Item", DataType::Text}}, data);
    // A fixed print time makes the date in the page header predictable.
    const Document doc = layout(def, rows, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    // 720 points of body, 20 of header, 16 of footer: 48 rows of 14 points to a page, 47 on the
    // first below the report header.
    ASSERT_EQ(doc.pages.size(), 3);
    QTemporaryDir dir;
    // pdftotext ends each page with a form feed, so splitting there gives one string per page.
    const QStringList pages = pdfOf(doc, dir).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(lines(pages[0]).first(), "Items of the year") << "the report header comes first";
    for (int n = 0; n < 3; ++n) {
        const QStringList l = lines(pages[n]);
        // On the first page the report header stands above the page header, which moves the latter
        // to the second line.
        EXPECT_EQ(l[n == 0 ? 1 : 0], "Item list 2026-03-01") << n;
        // The first page already names the total of 3, which is known only when all the rows are
        // placed.
        EXPECT_EQ(l.last(), QString("Page %1 of 3").arg(n + 1));
    }
    EXPECT_EQ(lines(pages[0])[2], "I-001");
    // The first page holds 47 items, so the second begins with the 48th.
    EXPECT_EQ(lines(pages[1])[1], "I-048");
    // Of 120 items, 47 and 48 are on the first two pages, which leaves 25, plus one header and one
    // footer line.
    EXPECT_EQ(lines(pages[2]).size(), 2 + 25);
}

TEST(ReportLayout, GrowingTextPushesWhatFollows) {
    // The comment box ends at 12 and the fixed text starts at 14, so any growth of more than 2
    // points would run into that text if it stayed in place.
    const Definition def = definitionOf(R"(
<report>
  <detail height="30">
    <field name="Code" width="60"/>
    <field name="Comment" x="70" width="150" height="12" grow="true"/>
    <text x="70" y="14">--end of line--</text>
  </detail>
</report>)");
    const QString longText =
        "This comment is far too long for one line of the box and must wrap over several lines "
        "so that the band grows and nothing is lost at the end of it.";
    adodb::Recordset rows = rowsOf({{"Code", DataType::Text}, {"Comment", DataType::Text}},
                                   {{"A1", longText}, {"A2", "short"}});
    const Document doc = layout(def, rows);
    ASSERT_EQ(doc.pages.size(), 1);
    const auto& bands = doc.pages[0].bands;
    ASSERT_EQ(bands.size(), 2);
    EXPECT_GT(bands[0].rect.height(), 30 + 24); // at least three more lines of text
    EXPECT_EQ(bands[1].rect.height(), 30);      // a short comment does not grow its band
    // Items keep the order of the definition: the code, the comment, then the fixed text.
    const Placed& comment = bands[0].items[1];
    const Placed& below = bands[0].items[2];
    // One point of tolerance allows for rounding in the measured text height.
    EXPECT_GE(below.rect.top(), comment.rect.bottom() - 1);
    QTemporaryDir dir;
    const QString text = pdfOf(doc, dir).simplified();
    EXPECT_TRUE(text.contains("nothing is lost at the end of it.")) << text.toStdString();
    // The order in the PDF text confirms the geometry: the end of the comment, the line pushed
    // down by it, then the next row.
    EXPECT_LT(text.indexOf("end of it."), text.indexOf("--end of line--"));
    EXPECT_LT(text.indexOf("--end of line--"), text.indexOf("A2"));
}

// A row's fields grow with their text without being told: what stands below a grown field moves
// down by its growth, also below a second grown field, and the next row starts below it all.
TEST(ReportLayout, RowFieldsGrowAndPushWhatStandsBelow) {
    // The comment and the note share a column at x 50, one above the other, and the rule at y 25
    // crosses below both. The report header has a narrow field as well, to show that growing by
    // default is limited to detail bands.
    const Definition def = definitionOf(R"(
<report>
  <reportHeader height="12"><field name="Code" width="20"/></reportHeader>
  <detail height="26">
    <field name="Code" width="40"/>
    <field name="Comment" x="50" width="120"/>
    <field name="Note" x="50" y="12" width="120"/>
    <field name="Code" x="200" width="20" grow="false"/>
    <line x1="0" y1="25" x2="300" y2="25"/>
  </detail>
</report>)");
    const QString comment = "A comment far too long for one line of its narrow column";
    const QString note = "A note that is also much too long for its column";
    adodb::Recordset rows =
        rowsOf({{"Code", DataType::Text}, {"Comment", DataType::Text}, {"Note", DataType::Text}},
               {{"A1 wide code", comment, note}, {"A2", "short", "short"}});
    const Document doc = layout(def, rows);
    ASSERT_EQ(doc.pages.size(), 1);
    const auto& bands = doc.pages[0].bands;
    // One report header and two rows: bands[1] holds the long texts and bands[2] the short ones.
    ASSERT_EQ(bands.size(), 3);
    EXPECT_EQ(bands[0].rect.height(), 12) << "only rows grow";
    const auto& items = bands[1].items;
    EXPECT_GT(items[1].rect.height(), 12);
    EXPECT_GE(items[2].rect.top(), items[1].rect.bottom() - 1) << "the note below the comment";
    EXPECT_GT(items[2].rect.height(), 12);
    // This box is 20 points wide and holds "A1 wide code", so it would need more lines if it were
    // allowed to grow.
    EXPECT_EQ(items[3].rect.height(), 12) << "a field told not to grow keeps its box";
    // The note has itself been moved down by the comment, so the rule has to clear the growth of
    // both fields.
    EXPECT_GE(items[4].rect.top(), items[2].rect.bottom() - 1) << "the rule below the note";
    // Item positions are compared with the band's height here, so they are measured from the top
    // of the band.
    EXPECT_GE(bands[1].rect.height(), items[4].rect.bottom());
    EXPECT_GE(bands[2].rect.top(), bands[1].rect.bottom());
    EXPECT_EQ(bands[2].rect.height(), 26) << "short texts keep the row's height";
}

TEST(ReportLayout, BandsAndItemsShownByAFieldsValue) {
    // Each row is tried against all three detail bands, and the conditions are independent: a row
    // of kind 2 prints both the second band and the third.
    const Definition def = definitionOf(R"(
<report>
  <pageHeader height="14"><text showField="Reprint" showValue="1">Reprint</text></pageHeader>
  <detail height="12" showField="Kind" showValue="1"><text>Item</text><field x="60" name="Text"/></detail>
  <detail height="12" showField="Kind" showValue="2"><text>Comment</text><field x="60" name="Text"/></detail>
  <detail height="12" showField="Kind" hideValue="1"><text>Not an item</text></detail>
</report>)");
    for (const bool reprint : {true, false}) {
        // The Boolean field is compared with the text "1", which has to match true and not false.
        adodb::Recordset rows = rowsOf(
            {{"Reprint", DataType::Boolean}, {"Kind", DataType::Integer}, {"Text", DataType::Text}},
            {{reprint, 1, "Chair"}, {reprint, 2, "blue"}, {reprint, 3, "hidden kind"}});
        const Document doc = layout(def, rows);
        QTemporaryDir dir;
        // Kind 1 gives one line, kind 2 gives two and kind 3 matches only the band that hides kind
        // 1, which makes four.
        QStringList expected{"Item Chair", "Comment blue", "Not an item", "Not an item"};
        if (reprint) expected.prepend("Reprint");
        EXPECT_EQ(lines(pdfOf(doc, dir)), expected) << reprint;
    }
}

TEST(ReportLayout, ChartCountsEachValue) {
    const Definition def = definitionOf(R"(
<report><reportHeader height="100"><chart field="Status" width="400" height="90"/></reportHeader></report>)");
    adodb::Recordset rows =
        rowsOf({{"Status", DataType::Text}}, {{"Won"}, {"Lost"}, {"Won"}, {"Open"}, {"Won"}});
    const Document doc = layout(def, rows);
    const Placed& chart = doc.pages[0].bands[0].items[0];
    // Each distinct value is counted once per row that holds it. Lost and Open tie at 1 and stay
    // in the order in which the rows bring them.
    EXPECT_EQ(chart.counts, (QList<QPair<QString, int>>{{"Won", 3}, {"Lost", 1}, {"Open", 1}}));
    QTemporaryDir dir;
    EXPECT_EQ(lines(pdfOf(doc, dir)), QStringList({"Won 3", "Lost 1", "Open 1"}));
}

TEST(ReportLayout, AFieldTheDataLacksIsNamed) {
    // Territory exists in the sales data, so the misspelt sum field is the only name that can be
    // refused.
    const Definition def = definitionOf(
        R"(<report><group by="Territory"><footer height="9"><sum field="Amnt"/></footer></group></report>)");
    adodb::Recordset rows = sales();
    try {
        layout(def, rows);
        // FAIL returns from the test at once, so the checks below run only after layout has
        // thrown.
        FAIL() << "laid out";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "The report's data has no field \"Amnt\".");
    }
    // Letter case aside, as the record set finds its fields.
    const Definition lower =
        definitionOf(R"(<report><detail height="9"><field name="amount"/></detail></report>)");
    // The record set was already handed to the layout that failed. Four bands, ending with 7.25,
    // show that all four rows are read again from the start.
    const Document lowerDoc = layout(lower, rows);
    EXPECT_EQ(lowerDoc.pages[0].bands.size(), 4);
    EXPECT_EQ(lowerDoc.pages[0].bands[3].items[0].text, "7.25");
    // A field the definition marks optional reads empty; so does a band's condition.
    const Definition optional = definitionOf(R"(<report>
<detail height="9"><field name="amount"/><field x="50" name="Notes" optional="true"/></detail>
<detail height="9" showField="Notes" hideValue="" optional="true"><field name="Notes"/></detail>
</report>)");
    const Document doc = layout(optional, rows);
    // Two detail bands over four rows could give eight. Four means that the band conditioned on
    // Notes is left out for every row.
    ASSERT_EQ(doc.pages[0].bands.size(), 4);
    EXPECT_EQ(doc.pages[0].bands[0].items[1].text, "");
}

TEST(ReportLayout, NoRowsStillPrintsTheReportsFrame) {
    const Definition def = definitionOf(R"(
<report><reportHeader height="14"><text>Empty list</text></reportHeader>
<detail height="12"><field name="Item"/></detail>
<reportFooter height="14"><count/></reportFooter></report>)");
    // The field is declared although there are no rows, so layout finds the name and has no reason
    // to refuse the definition.
    adodb::Recordset rows = rowsOf({{"Item", DataType::Text}}, {});
    const Document doc = layout(def, rows);
    QTemporaryDir dir;
    // The detail band prints nothing, while the header and the footer still appear and the count
    // reads 0.
    EXPECT_EQ(lines(pdfOf(doc, dir)), QStringList({"Empty list", "0"}));
}
