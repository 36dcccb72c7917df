/*
 * Parses small report definitions held as XML strings and checks both outcomes: an Error whose
 * text points at the mistake, or a Definition with the expected values. The tests go through
 * definitionOf, which hands the string to parseDefinition as UTF-8. No rows are laid out and
 * nothing is exported, so a failure here concerns the reading of definitions alone. The tests
 * share no state and can run in any order.
 */
#include "ReportFixture.h"

using namespace reporting;
using namespace reporting_test;

TEST(ReportDefinition, MalformedDefinitionsSayWhatIsWrong) {
    const struct {
        const char* xml;
        const char* message; // part of the error
    } cases[] = {
        {"<report><detail height='12'>", "line 1"},
        {"<quote/>", "not a report definition"},
        {"<report><page size='B5'/></report>", "unknown page size \"B5\""},
        {"<report><page orientation='sideways'/></report>", "unknown orientation"},
        {"<report><page margin='300'/></report>", "no room on the page"},
        {"<report><page width='abc'/></report>", "width=\"abc\" is not a length"},
        {"<report><page left='-5'/></report>", "left=\"-5\" is not a length"},
        {"<report><detail/></report>", "<detail>: no height"},
        {"<report><detail height='12'><field x='1'/></detail></report>", "no column named"},
        {"<report><detail height='12'><sum/></detail></report>", "no column named"},
        {"<report><detail height='12'><chart/></detail></report>", "no column named"},
        {"<report><detail height='12'><barcode/></detail></report>", "<barcode>: unknown item"},
        {"<report><detail height='12'><text align='justify'/></detail></report>",
         "unknown alignment"},
        {"<report><detail height='12'><text size='0.5'/></detail></report>", "below 1 point"},
        {"<report><detail height='12'><image file='none.png'/></detail></report>",
         "\"none.png\" cannot be read"},
        {"<report><detail height='12' showValue='1'/></report>", "showValue without showField"},
        {"<report><sidebar height='3'/></report>", "<sidebar>: unknown band"},
        {"<report><pageHeader height='3'/><pageHeader height='3'/></report>", "given twice"},
        {"<report><group><header height='3'/></group></report>", "no column to group by"},
        {"<report><group by='A'/><group by='B'/></report>", "a second outer group"},
        {"<report><group by='A'><group by='B'/><group by='C'/></group></report>",
         "a second inner group"},
        {"<report><group by='A'><detail height='3'/></group></report>", "not part of a group"},
        {"<report>\n\n<detail height='x'/></report>", "line 3 <detail>"},
    };
    // A case fails when the parser returns normally or when its Error lacks the fragment. Both
    // checks are non-fatal, so one bad case does not hide those after it.
    for (const auto& c : cases) {
        try {
            definitionOf(c.xml);
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(c.message)) << c.xml << " gave " << e.what();
        }
    }
}

TEST(ReportDefinition, ReadsPageGroupsAndBoundFields) {
    const Definition def = definitionOf(R"(
<report title="Quotes">
  <page size="A4" orientation="landscape" margin="20" top="50"/>
  <font family="DejaVu Serif" size="11"/>
  <pageHeader height="20"><text>Quotes</text></pageHeader>
  <group by="Territory">
    <header height="14"><field name="Territory" bold="true"/></header>
    <group by="Customer"><footer height="14"><sum field="Amount" format="#,##0.00"/></footer></group>
  </group>
  <detail height="12" showField="Kind" showValue="1"><field name="Item" grow="true"/></detail>
</report>)");
    EXPECT_EQ(def.title, "Quotes");
    // A4 is 210 by 297 mm, about 595 by 842 points; landscape makes the long side the width.
    EXPECT_NEAR(def.pageSize.width(), 842, 1);
    EXPECT_NEAR(def.pageSize.height(), 595, 1);
    // QMarginsF takes left, top, right and bottom: margin gives 20 to all four sides, and top
    // replaces its own with 50.
    EXPECT_EQ(def.margins, QMarginsF(20, 50, 20, 20));
    ASSERT_EQ(def.groups.size(), 2);
    // Nested groups come out as one flat list, the outer group first.
    EXPECT_EQ(def.groups[1].by, "Customer");
    EXPECT_FALSE(def.groups[1].header.present);
    EXPECT_TRUE(def.groups[0].header.items[0].font.bold());
    EXPECT_EQ(def.groups[0].header.items[0].font.family(), "DejaVu Serif");
    EXPECT_TRUE(def.details[0].items[0].grow);
    // Group columns are listed where their group opens, and a band's showField before the fields
    // of its items, so Kind precedes Item.
    EXPECT_EQ(def.boundFields(), QStringList({"Territory", "Customer", "Amount", "Kind", "Item"}));
}

// A file nested far deeper than any report groups is refused with a short message, not read
// until the program runs out of stack.
TEST(ReportDefinition, DeeplyNestedGroupsAreRefused) {
    // nested(2) opens groups C0 and C1, closes both and adds one detail band, so the depth is the
    // only thing that can be refused.
    const auto nested = [](int depth) {
        QString xml = "<report>";
        for (int i = 0; i < depth; ++i)
            xml += QString("<group by='C%1'>").arg(i);
        for (int i = 0; i < depth; ++i)
            xml += "</group>";
        return xml + "<detail height='12'/></report>";
    };
    EXPECT_EQ(definitionOf(nested(16)).groups.size(), 16);
    // 17 is the first depth over the limit, while 100000 shows that reading stops early.
    for (const int depth : {17, 100000}) {
        try {
            definitionOf(nested(depth));
            ADD_FAILURE() << depth << " groups accepted";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains("groups nested deeper than 16")) << e.what();
            // A message that quoted the nested groups would grow with the depth.
            EXPECT_LT(e.message().size(), 200);
        }
    }
}
