// ERP options and releases, tax authorities and rates, item locations and location ranges.
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

using namespace modGeneral;

namespace {

// Checks the calls that read ERP options, tax groups and rates, item locations and the program's
// own location ranges. A test first writes options or records straight into the simulated store
// through the fixture's helpers, then calls modGeneral and compares the result. Several of those
// calls return their answer through globals or reference arguments, which keep their values until
// the next call, so the tests fill them with stale data or call again after each change. As in the
// look-up tests, a ScriptedResponder without queued answers proves that no box was shown.
class ErpOptionsTest : public bvtest::ProgramTest {
protected:
    // Goes through g_objSession on each call and keeps no reference, so it follows the session
    // that is current after a new sign-on.
    erp::sim::Store& store() { return g_objSession->store(); }
    // Writes to the single record of an options view. Fields that are not named keep their values,
    // so settings build up over successive calls in a test.
    void setOptions(const char* view, const QVariantMap& values) {
        store().updateOnlyRecord(*erp::sim::Catalogue::instance().view(view), values);
    }
    // Inserts straight into the store and not through an ERP view.
    void addRecord(const char* view, const QVariantMap& values) {
        store().insertRecord(*erp::sim::Catalogue::instance().view(view), values);
    }
};

} // namespace

TEST_P(ErpOptionsTest, MultiCurrencyAndFractionalQuantities) {
    ui::ScriptedResponder responder;
    // These two return nothing; they set the flags in the globals. After an option changes they
    // must be called again, or the flags still show the old setting.
    Check_MultiCurrency();
    Check_FractionalQty();
    EXPECT_TRUE(g_bolMultiCurrAR);
    EXPECT_TRUE(g_bolMultiCurrIC);
    EXPECT_FALSE(g_bolFractQty);

    // Receivables in one currency, inventory in several.
    setOptions("AR0001", {{"SWMULTCURN", 0}});
    store().setFractionalQuantities(true);
    Check_MultiCurrency();
    Check_FractionalQty();
    EXPECT_FALSE(g_bolMultiCurrAR);
    // Receivables and inventory have separate switches, so turning off the first must leave the
    // inventory flag alone.
    EXPECT_TRUE(g_bolMultiCurrIC);
    EXPECT_TRUE(g_bolFractQty);

    // A single-currency company clears both flags, whatever the options records say.
    setOptions("CS0001", {{"MULTICURSW", 0}});
    setOptions("AR0001", {{"SWMULTCURN", 1}});
    Check_MultiCurrency();
    // The receivables switch is on again, yet its flag is false: the company's own switch is the
    // one that decides.
    EXPECT_FALSE(g_bolMultiCurrAR);
    EXPECT_FALSE(g_bolMultiCurrIC);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ErpOptionsTest, ModuleReleasesOfEachRelease) {
    ui::ScriptedResponder responder;
    for (const QString release : {"52A", "55A", "60A"}) {
        SCOPED_TRACE(release.toStdString());
        for (const char* module : {"AR", "IC", "OE"})
            store().setRelease(module, release);
        // An empty release marks the module as not active, which is why GL gives "" below.
        store().setRelease("GL", "");
        // Signs on after the releases are set, so the session that answers below starts with them.
        signOnAs("ADMIN", "ADMIN");
        EXPECT_EQ(AP_ModuleVersion("IC"), release);
        EXPECT_EQ(AP_ModuleVersion(" OE "), release);
        // Outer blanks are trimmed from the module name, but its case has to match.
        EXPECT_EQ(AP_ModuleVersion("ic"), "");
        EXPECT_EQ(AP_ModuleVersion("GL"), ""); // not active
        EXPECT_EQ(AP_ModuleVersion(""), "");
        // The options read the same on every release.
        Check_MultiCurrency();
        Check_FractionalQty();
        EXPECT_TRUE(g_bolMultiCurrIC);
        EXPECT_EQ(Return_ItemWeightUnit(), "kg");
        EXPECT_EQ(Remove_Separators("FA-0001"), "FA0001");
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ErpOptionsTest, SeparatorsAndWeightUnit) {
    ui::ScriptedResponder responder;
    // All eight switches are listed because a switch left out would keep its present value.
    const QVariantMap none{{"HYHEN", 0},  {"FWDSLASH", 0},  {"BCKSLASH", 0},  {"ASTERISK", 0},
                           {"PERIOD", 0}, {"LFTPARENS", 0}, {"RGTPARENS", 0}, {"POUNDSGN", 0}};
    setOptions("IC0380", none);
    // With every separator off, only the outer blanks go.
    EXPECT_EQ(Remove_Separators(" A-B/C.(1)*#\\2 "), "A-B/C.(1)*#\\2");
    setOptions("IC0380", {{"HYHEN", 1}});
    EXPECT_EQ(Remove_Separators("A-B/C"), "AB/C");
    // Each hyphen goes, whether leading, doubled or trailing.
    EXPECT_EQ(Remove_Separators("-A--B-"), "AB");
    EXPECT_EQ(Remove_Separators(" AB-1 "), "AB1");
    // An inner blank is not a separator and stays, so "AB 1" and "AB1" remain different numbers.
    EXPECT_EQ(Remove_Separators("AB 1"), "AB 1");
    EXPECT_EQ(Remove_Separators("ab-c"), "abc");
    EXPECT_EQ(Remove_Separators(""), "");
    setOptions("IC0380", {{"FWDSLASH", 1}});
    // Both characters go, because the hyphen switch set earlier is still on.
    EXPECT_EQ(Remove_Separators("A-B/C"), "ABC");
    setOptions("IC0380", {{"HYHEN", 0},
                          {"FWDSLASH", 0},
                          {"BCKSLASH", 1},
                          {"ASTERISK", 1},
                          {"PERIOD", 1},
                          {"LFTPARENS", 1},
                          {"RGTPARENS", 1},
                          {"POUNDSGN", 1}});
    // The six switches now on remove the backslash, asterisk, period, both parentheses and the
    // pound sign. The hyphen and slash were turned off and stay, which leaves "G-H/I" at the end.
    EXPECT_EQ(Remove_Separators("A\\B*C.D(E)F#G-H/I"), "ABCDEFG-H/I");
    // Without an options record a number loses what it cannot be cleaned of; one without any
    // separator needs no options and is kept.
    store().execute("DELETE FROM " + store().quoted("IC0380"), {});
    EXPECT_EQ(Remove_Separators("FA-0001"), "");
    EXPECT_EQ(Remove_Separators(" FA0001 "), "FA0001");
    // Puts an options record back, because setOptions below updates an existing one.
    store().insertRecord(*erp::sim::Catalogue::instance().view("IC0380"), {});

    setOptions("IC0380", {{"WEIGHTUNIT", "  lb"}});
    EXPECT_EQ(Return_ItemWeightUnit(), "lb");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ErpOptionsTest, TaxAuthoritiesOfAGroup) {
    ui::ScriptedResponder responder;
    common::TaxInformationArray info;
    // Fills all five positions, counted from 1, with old values. Whatever the call neither sets
    // nor clears can then be seen.
    for (int n = 1; n <= 5; ++n) {
        info[n].Authority = "OLD";
        info[n].CascadeTax = true;
        info[n].TaxClass = QString::number(n);
        info[n].RegNumber = "R" + QString::number(n);
        info[n].Amount = n * 1.5;
    }
    short count = 9;
    QString description = "old";
    Get_TaxAuthorities(" BC ", info, count, description);
    EXPECT_EQ(description, Return_TaxGroupDesc("BC"));
    EXPECT_FALSE(description.isEmpty());
    EXPECT_EQ(count, 2);
    EXPECT_EQ(info[1].Authority, "GST");
    EXPECT_EQ(info[2].Authority, "PST");
    EXPECT_TRUE(info[1].CascadeTax);
    // Positions above the count are cleared too, so a group with fewer authorities leaves nothing
    // behind from a larger one.
    for (int n = 3; n <= 5; ++n) {
        EXPECT_EQ(info[n].Authority, "");
        EXPECT_FALSE(info[n].CascadeTax);
    }
    // What the window owns stays as it was.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(info[n].TaxClass, QString::number(n));
        EXPECT_EQ(info[n].RegNumber, "R" + QString::number(n));
        EXPECT_EQ(info[n].Amount, n * 1.5);
    }

    // A blank position below a used one.
    addRecord("TX0003", {{"GROUPID", "GAP"},
                         {"TTYPE", 1},
                         {"SRCCURN", "CAD"},
                         {"AUTHORITY1", "GST"},
                         {"TAXABLE1", 0},
                         {"AUTHORITY3", "PST"},
                         {"TAXABLE3", 1}});
    // The description argument may be left out.
    Get_TaxAuthorities("GAP", info, count);
    // The count is the highest position in use and not the number of authorities: GST at 1 and PST
    // at 3 give 3. A loop up to the count must therefore expect a blank authority, as at position
    // 2 here.
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(info[1].CascadeTax);
    EXPECT_EQ(info[2].Authority, "");
    EXPECT_EQ(info[3].Authority, "PST");
    EXPECT_TRUE(info[3].CascadeTax);

    // An unknown or blank group leaves no authority of the group before.
    for (const QString group : {"NOSUCH", "", "BC\" OR 1", "bc"}) {
        // Loads BC again in each round, so there are always two authorities that the bad group has
        // to clear.
        Get_TaxAuthorities("BC", info, count);
        ASSERT_EQ(count, 2);
        Get_TaxAuthorities(group, info, count, description);
        EXPECT_EQ(count, 0) << group.toStdString();
        EXPECT_EQ(description, "");
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(info[n].Authority, "");
            EXPECT_FALSE(info[n].CascadeTax);
            EXPECT_EQ(info[n].TaxClass, QString::number(n));
        }
    }

    // The program-wide array works the same way.
    Get_TaxAuthorities(" CANADA", g_udtTaxInfo, g_intTaxCount);
    // The leading blank in " CANADA" is trimmed.
    EXPECT_EQ(g_intTaxCount, 1);
    EXPECT_EQ(g_udtTaxInfo[1].Authority, "GST");
    // These are the program's own globals, so they are emptied again before the test ends.
    g_udtTaxInfo = common::TaxInformationArray();
    g_intTaxCount = 0;
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ErpOptionsTest, TaxRateByItemClass) {
    ui::ScriptedResponder responder;
    // A new buyer class with its own rates, so each expected figure below points to one field.
    addRecord("TX0004", {{"AUTHORITY", "GST"},
                         {"TTYPE", 1},
                         {"BUYERCLASS", 3},
                         {"ITEMRATE1", 1},
                         {"ITEMRATE2", 2},
                         {"ITEMRATE3", 7.5},
                         {"ITEMRATE10", 10}});
    struct Case {
        const char* itemClass;
        double rate;
    };
    // The item class picks the field: "3" reads ITEMRATE3, 7.5, and "10" reads the last one,
    // ITEMRATE10. Only the leading number counts, so "3abc" is 3, "1 0" is 1 and " 02 " is 2.
    // Classes outside 1 to 10, fractions such as "2.5" and text without a leading number give 0.
    for (const Case& c : {Case{"3", 7.5}, Case{"10", 10}, Case{" 02 ", 2}, Case{"1", 1},
                          Case{"0", 0}, Case{"11", 0}, Case{"2.5", 0}, Case{"-1", 0}, Case{"A", 0},
                          Case{"", 0}, Case{"3abc", 7.5}, Case{"1 0", 1}, Case{"&H3", 0}})
        EXPECT_EQ(Return_TaxRate("GST", "3", c.itemClass), c.rate) << c.itemClass;
    EXPECT_EQ(Return_TaxRate(" GST ", " 1 ", "1"), 5);
    EXPECT_EQ(Return_TaxRate("PST", "1", "1"), 7);
    // A rate of 0 can also mean that there is no record, so the result alone does not show whether
    // the authority taxes the class.
    EXPECT_EQ(Return_TaxRate("GST", "9", "1"), 0); // no rate record
    EXPECT_EQ(Return_TaxRate("GST", "X", "1"), 0); // a buyer class that is no class
    EXPECT_EQ(Return_TaxRate("", "1", "1"), 0);
    EXPECT_EQ(Return_TaxRate("GST", " ", "1"), 0);
    EXPECT_EQ(Return_TaxRate("gst", "1", "1"), 0);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ErpOptionsTest, DefaultLocationIsTheFirstThatReadsAsANumberOtherThanZero) {
    ui::ScriptedResponder responder;
    // MAIN has no leading number and "0" reads as zero, so both are passed over. "2A" reads as 2
    // and comes before "3".
    for (const char* loc : {"MAIN", "0", "2A", "3"})
        addRecord("IC0290", {{"ITEMNO", "ZZ1"}, {"LOCATION", loc}});
    // The location code is returned whole, "2A", and not the number read from it.
    EXPECT_EQ(Return_DefaultLocation("ZZ1"), "2A");
    for (const char* loc : {"MAIN", "WH"})
        addRecord("IC0290", {{"ITEMNO", "ZZ2"}, {"LOCATION", loc}});
    // Codes that begin with a letter are passed over.
    EXPECT_EQ(Return_DefaultLocation(" ZZ2 "), "");
    // "00" is zero as well, however it is written, so no default is left.
    for (const char* loc : {"0", "00"})
        addRecord("IC0290", {{"ITEMNO", "ZZ3"}, {"LOCATION", loc}});
    EXPECT_EQ(Return_DefaultLocation("ZZ3"), "");
    // The reading stops at the first character that cannot continue the number ("0 5" reads 0);
    // "&H2" begins with no number.
    for (const char* loc : {"&H2", "0 5", "4"})
        addRecord("IC0290", {{"ITEMNO", "ZZ4"}, {"LOCATION", loc}});
    EXPECT_EQ(Return_DefaultLocation("ZZ4"), "4");
    EXPECT_EQ(Return_DefaultLocation("FA0001"), "1");
    EXPECT_EQ(Return_DefaultLocation(""), "");
    EXPECT_EQ(Return_DefaultLocation("NOSUCH"), "");
    EXPECT_EQ(Return_DefaultLocation("ZZ1\" OR ITEMNO = \"FA0001"), "");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ErpOptionsTest, ItemLocationsQuantitiesAndAlternateAmounts) {
    ui::ScriptedResponder responder;
    EXPECT_TRUE(Valid_APItemLocation(" FA0001 ", " 2 "));
    // Location 3 exists in the ERP, but this item has no record there. The item and location must
    // exist as a pair.
    EXPECT_FALSE(Valid_APItemLocation("FA0001", "3"));
    EXPECT_FALSE(Valid_APItemLocation("FA0001", ""));
    EXPECT_FALSE(Valid_APItemLocation("", "1"));
    EXPECT_FALSE(Valid_APItemLocation("FA0001\" OR 1=1 OR ITEMNO = \"", "1"));

    // The third argument selects which amount is returned: 4 gives one, while 5 and 0 give the
    // other. The result is text, so that "" can mean there is no such item location.
    EXPECT_EQ(Return_AltAmount("FA0001", "1", 4), "5.52");
    EXPECT_EQ(Return_AltAmount("FA0001", "1", 5), "2.21");
    EXPECT_EQ(Return_AltAmount("FA0001", "1", 0), "2.21");
    EXPECT_EQ(Return_AltAmount("FA0001", "3", 4), "");
    EXPECT_EQ(Return_AltAmount("FA0001", "", 4), "");

    EXPECT_EQ(Return_QuantityOnHand("FA0001", "1"), 136);
    // -1 means that there is no item location, because 0 is a real quantity, as the ZERO location
    // shows. Test for it before adding quantities up.
    EXPECT_EQ(Return_QuantityOnHand("FA0001", "3"), -1);
    EXPECT_EQ(Return_QuantityOnHand("FA0001", ""), -1);
    addRecord("IC0290", {{"ITEMNO", "FA0001"}, {"LOCATION", "ZERO"}, {"AQTYONHAND", 0}});
    EXPECT_EQ(Return_QuantityOnHand("FA0001", "ZERO"), 0);
    // A code too long for the ERP is not cut down to one that exists.
    EXPECT_EQ(Return_QuantityOnHand("FA0001", "1XXXXXXXX"), -1);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ErpOptionsTest, MissingItemLocationIsCreated) {
    ui::ScriptedResponder responder;
    EXPECT_TRUE(Check_LocationForItem("1", "FA0001"));
    // False is returned although the call has just created the location; true means it was there
    // already. The same call on the next line therefore gives true.
    EXPECT_FALSE(Check_LocationForItem(" 3 ", " FA0001 "));
    EXPECT_TRUE(Check_LocationForItem("3", "FA0001"));
    EXPECT_TRUE(Valid_APItemLocation("FA0001", "3"));
    // The created record holds a quantity of 0, where a missing one would give -1.
    EXPECT_EQ(Return_QuantityOnHand("FA0001", "3"), 0);
    EXPECT_FALSE(Check_LocationForItem("", "FA0001"));
    EXPECT_FALSE(Check_LocationForItem("1", ""));
    // Too long for the ERP: nothing is created under a cut-down code.
    EXPECT_FALSE(Check_LocationForItem("3XXXXXXXXX", "TO0002"));
    // Had the long code been cut to the field's width, a location could have been created under a
    // code nobody asked for.
    EXPECT_FALSE(Valid_APItemLocation("TO0002", "3"));
    EXPECT_TRUE(responder.boxes().isEmpty());

    // A location the ERP does not have is refused, shown, and the call goes on.
    responder.answer(ui::vbOK);
    // The result is the same false as for a location just created. Only the box, or a later
    // Valid_APItemLocation, tells a refusal from a creation.
    EXPECT_FALSE(Check_LocationForItem("9", "FA0001"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Sage Accpac ERP Error");
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("\"9\""));
    EXPECT_FALSE(Valid_APItemLocation("FA0001", "9"));
}

TEST_P(ErpOptionsTest, LocationRangesOfAType) {
    ui::ScriptedResponder responder;
    adodb::Recordset ranges;
    // No range exists yet. The recordset still comes back open, with both end marks set, so
    // callers can test eof() without checking isOpen() first.
    Get_LocationRange(ranges, 0);
    EXPECT_TRUE(ranges.isOpen());
    EXPECT_TRUE(ranges.bof() && ranges.eof());

    // Values are bound to the question marks in order; an empty QVariant() stores a null printer.
    const char* insert = "INSERT INTO DLocRange (RName, RStart, REnd, RType, RPrinter) "
                         "VALUES (?, ?, ?, ?, ?)";
    cnn().execute(insert, {"West", "1", "2", 0, QVariant()});
    cnn().execute(insert, {"Pick A", "A", "M", 1, "Printer 1"});
    cnn().execute(insert, {"East", "3", "3", 0, "Printer 2"});
    // The same recordset is passed to each call, and its earlier rows must be replaced, not added
    // to.
    Get_LocationRange(ranges, 0);
    ASSERT_EQ(ranges.recordCount(), 2);
    // The rows are held apart from the connection, so they can be read without keeping it busy.
    EXPECT_FALSE(ranges.isConnected());
    EXPECT_EQ(ranges.absolutePosition(), 1);
    // West comes before East, so the rows are not sorted by name.
    EXPECT_EQ(ranges.field("RName").toString(), "West");
    // A range without a printer keeps its null, which callers have to expect when they read the
    // field.
    EXPECT_TRUE(ranges.field("RPrinter").isNull());
    ranges.moveNext();
    EXPECT_EQ(ranges.field("RName").toString(), "East");
    Get_LocationRange(ranges, 1);
    ASSERT_EQ(ranges.recordCount(), 1);
    EXPECT_EQ(ranges.field("REnd").toString(), "M");
    Get_LocationRange(ranges, 2);
    // A type without ranges empties the recordset; the row of type 1 must not remain.
    EXPECT_EQ(ranges.recordCount(), 0);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

BV_INSTANTIATE_ENGINES(ErpOptionsTest);
