// ERP field look-ups and code checks over the demo company: found, not found, blank, the
// "Invalid Entry" box, bad input, and the lock retry.
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/modGeneral_customer.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <functional>

using namespace modGeneral;

namespace {

// Runs the modGeneral look-ups and code checks against the demo company, repeating each test for
// the parameters given by BV_INSTANTIATE_ENGINES. Two tables, fieldRows() and checkRows(), wrap
// functions of differing signatures in one callable shape, so that a single loop can put the same
// good, unknown, blank and malformed codes to each row. A ScriptedResponder plays the user:
// answers are queued before the call that shows a box, and boxes() is read afterwards to prove
// what was shown or that nothing was. The later tests simulate locks, sign the session off, and
// change records while a sharing scope is alive. They all work on program-wide state, chiefly
// g_objSession and, for charges, g_udtQuote and g_bolMultiCurrIC.
class ErpLookupsTest : public bvtest::ProgramTest {};

// Codes that must never find the record of another code.
const QStringList kBadCodes{"\"",     "RETAIL\" OR 1=1", "R%",           "%", "_ETAIL", "RET AIL",
                            "retail", "RETAILX",         "RETAIL AND 1", "'"};

// One field look-up with a code that exists and the text it must give. The code may carry outer
// blanks, as " WHSL " does, which also shows that the look-up trims it.
struct FieldRow {
    const char* name;
    std::function<QString(const QString&)> lookUp;
    QString found;    // a code the demo company has
    QString expected; // its field
};

// Turns the result of a numeric look-up into text so that it fits FieldRow::lookUp; a customer
// type of 2 becomes "2".
QString text(short v) {
    return QString::number(v);
}

// The list is built on the first call and kept, so the returned reference stays valid for the
// loops over it. Look-ups that return a number go through a lambda and text().
const QList<FieldRow>& fieldRows() {
    static const QList<FieldRow> rows{
        {"Return_PriceListDesc", Return_PriceListDesc, " WHSL ", "Wholesale price list"},
        {"Return_RateTypeDesc", Return_RateTypeDesc, "SP", "Spot Rate"},
        {"Return_StructureCode", Return_StructureCode, "STD", "Category-number"},
        {"Return_AccountSetDesc", Return_AccountSetDesc, "FIFO", "FIFO items"},
        {"Return_CostingMethod", Return_CostingMethod, "FIFO", "FIFO"},
        {"Return_CustAccountSetDesc", Return_CustAccountSetDesc, "USD", "USD receivables"},
        {"Check_CustCurrencyCode", Check_CustCurrencyCode, "USD", "USD"},
        {"Return_CategoryDesc", Return_CategoryDesc, "TOOL", "Hand tools"},
        {"Return_LocationName", Return_LocationName, "2", "Calgary Depot"},
        {"Return_FormatItem", Return_FormatItem, "FA0001", "FA-0001"},
        {"Return_APItemDesc", Return_APItemDesc, "FA-0001", "Wood screw M"},
        {"Return_APItemCategory", Return_APItemCategory, "TO0002", "TOOL"},
        {"Return_TaxAuthDesc", Return_TaxAuthDesc, "GST", "Goods and Services Tax"},
        {"Return_TaxAuthIncl", Return_TaxAuthIncl, "PST", "1"},
        {"Return_TaxBase", [](const QString& c) { return text(Return_TaxBase(c)); }, "GST", "1"},
        {"Return_TaxGroupDesc", Return_TaxGroupDesc, "BC", "British Columbia"},
        {"Return_TermsCodeDesc", Return_TermsCodeDesc, "N30", "Net 30 days"},
        {"Return_ShipViaDesc", Return_ShipViaDesc, "UPS", "United Parcel Service"},
        {"Return_GroupCodeDesc", Return_GroupCodeDesc, "WHL", "Wholesale"},
        {"Return_APGroupCode", Return_APGroupCode, "1110", "WHL"},
        {"Return_AccPacName", Return_AccPacName, "1100", "Alder Hardware"},
        {"Return_CustCurCode", Return_CustCurCode, "1100", "CAD"},
        {"Return_CustType", [](const QString& c) { return text(Return_CustType(c)); }, "1110", "2"},
        {"Return_CustPriceList", Return_CustPriceList, "1110", "WHSL"},
        {"Return_APChargeDesc", Return_APChargeDesc, "FRT", "Freight"},
    };
    return rows;
}

// The two numeric look-ups answer 0 for a missing record, which text() makes "0"; the other rows
// answer an empty string. The match is by row name, so another numeric row has to be named here as
// well. Return_TaxAuthIncl gives digits too but returns text, and its not-found result is "".
QString notFoundOf(const QString& name) {
    return name == "Return_TaxBase" || name == "Return_CustType" ? "0" : "";
}

} // namespace

TEST_P(ErpLookupsTest, FieldLookUpsFindTheirFieldAndNothingElse) {
    // No answer is queued, and the box list is checked once after all rows, so a box from any of
    // them fails the test.
    ui::ScriptedResponder responder; // no look-up shows a box
    for (const FieldRow& row : fieldRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.lookUp(row.found), row.expected);
        EXPECT_EQ(row.lookUp("NOSUCH"), notFoundOf(row.name));
        // A blank code has to end like an unknown one, not match a record whose key happens to be
        // blank or return the first record.
        EXPECT_EQ(row.lookUp(""), notFoundOf(row.name));
        EXPECT_EQ(row.lookUp("   "), notFoundOf(row.name));
        // Quotes and OR/AND would change a filter if the code were pasted into it unescaped, and
        // "R%" or "_ETAIL" would match RETAIL if the code were taken as a pattern. The result must
        // be the plain not-found value for each.
        for (const QString& bad : kBadCodes)
            EXPECT_EQ(row.lookUp(bad), notFoundOf(row.name)) << bad.toStdString();
        // A code one character too long for its field is not cut down to the found one.
        EXPECT_EQ(row.lookUp(row.found.trimmed() + "XXXXXXXXXXXXXXXXXXXXXXXXXXXX"),
                  notFoundOf(row.name));
    }
    // Takes no code, so it cannot be a row of the table.
    EXPECT_EQ(Return_DefaultRateType(), "SP");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ErpLookupsTest, FieldConversions) {
    ui::ScriptedResponder responder;
    // The ERP stores the costing method as a number; the look-up turns it into a name, so the
    // expected text is not a stored field.
    EXPECT_EQ(Return_CostingMethod("STD"), "Moving Average");
    EXPECT_EQ(Return_CostingMethod("NSTK"), "User-Specified");
    EXPECT_EQ(Return_TaxAuthIncl("GST"), "0");
    // "0" means the authority was found and its tax is not included, while "" means there is no
    // such authority. A caller that treats both as false loses that difference.
    EXPECT_EQ(Return_TaxAuthIncl("NOSUCH"), "");
    // Costing methods outside 1 to 6 have no name.
    auto sets = g_objSession->openView("IC0100", "IC");
    // 0 and 7 are the nearest values on either side of the named range; they are stored in the new
    // account sets M0 and M7.
    for (int method : {0, 7}) {
        // Empties the view's record first, so that nothing put for M0 is carried into M7.
        sets->recordClear();
        sets->put("CNTLACCT", QString("M%1").arg(method));
        sets->put("DESC", "Odd method");
        sets->put("COSTMETHOD", method);
        sets->insert();
        EXPECT_EQ(Return_CostingMethod(QString("M%1").arg(method)), "") << method;
    }
    // The item look-ups take formatted and unformatted numbers alike; the formatter wants
    // the unformatted one.
    EXPECT_EQ(Return_APItemDesc("FA0001"), "Wood screw M");
    EXPECT_EQ(Return_FormatItem("FA-0001"), "");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ErpLookupsTest, BrowsingLookUps) {
    ui::ScriptedResponder responder;
    // Units: case and blanks of the unit typed do not matter.
    EXPECT_EQ(Return_APFactor("FA0001", " case "), 24);
    // The item may be given with or without its separator; both forms reach the same unit record.
    EXPECT_EQ(Return_APFactor("FA-0001", "CASE"), 24);
    // A factor of 0 means that the item has no such unit, so callers must check for it before
    // dividing.
    EXPECT_EQ(Return_APFactor("FA0001", "PALLET"), 0);
    // TO0002 is a different item. If the quotes ended the item value, the added condition could
    // bring in that item's units; taken as one long item number, the text finds nothing.
    EXPECT_EQ(Return_APFactor("FA0001\" OR ITEMNO = \"TO0002", "PK"), 0);

    // The arguments are authority, type, axis and class. Class 2 on axis 1 is "Exempt", while
    // class 1 on axis 2 is "Taxable", so all four are needed to pick a record.
    EXPECT_EQ(Return_TaxClassDesc("GST", 1, 1, " 2 "), "Exempt");
    EXPECT_EQ(Return_TaxClassDesc("GST", 1, 2, "1"), "Taxable");
    EXPECT_EQ(Return_TaxClassDesc("GST", 2, 1, "1"), "");
    EXPECT_EQ(Return_TaxClassDesc("", 1, 1, "1"), "");
    EXPECT_EQ(Return_TaxClassDesc("GST", 1, 1, ""), "");
    // The class is a number in the ERP, so a letter cannot name one and gives the not-found result
    // instead of an error box.
    EXPECT_EQ(Return_TaxClassDesc("GST", 1, 1, "A"), "");
    EXPECT_EQ(Return_TaxClassDesc("GST\" OR AUTHORITY = \"PST", 1, 1, "1"), "");
    // Several classes on one view give what each gives alone, in their order.
    const QList<std::pair<QString, QString>> classes = {{"GST", " 2 "},
                                                        {"", "1"},
                                                        {"GST", ""},
                                                        {"GST", "A"},
                                                        {"PST", "1"},
                                                        {"GST", "1"},
                                                        {"GST\" OR AUTHORITY = \"PST", "1"}};
    // The expected list is made by asking for one class at a time. The batch call must return an
    // entry for each pair, with "" where nothing was found, or the positions would no longer match
    // the input.
    QStringList alone;
    for (const auto& [authority, taxClass] : classes)
        alone << Return_TaxClassDesc(authority, 1, 1, taxClass);
    EXPECT_EQ(Return_TaxClassDescs(classes, 1, 1), alone);
    // Two lists of empty strings would also be equal, so one entry is pinned to a known text: the
    // first pair, GST with class " 2 ".
    EXPECT_EQ(alone.value(0), "Exempt");

    EXPECT_EQ(Return_TermsDays("N60"), 30);
    EXPECT_EQ(Return_TermsDays(" N30 "), 30);
    // Days are read from the payment schedule, so terms that exist but have no schedule give the
    // same 0 as unknown terms.
    EXPECT_EQ(Return_TermsDays("COD"), 0); // no payment schedule
    EXPECT_EQ(Return_TermsDays(""), 0);
    // The whole text counts as one terms code. Read as a condition it would select N30 and N60 and
    // give a number of days.
    EXPECT_EQ(Return_TermsDays("N30 OR CODETERM = N60"), 0);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ErpLookupsTest, ChargeDescriptionInTheQuotesCurrency) {
    ui::ScriptedResponder responder;
    // The demo company has no charges in EUR.
    g_bolMultiCurrIC = false;
    g_udtQuote.quCurCode = "EUR";
    // While the multi-currency flag is off, the quote's currency plays no part: INS is found
    // although the quote is in EUR.
    EXPECT_EQ(Return_APChargeDesc("INS"), "Insurance");
    // With the flag on, the charge is looked up in the quote's currency as well, so the same code
    // now finds nothing.
    g_bolMultiCurrIC = true;
    EXPECT_EQ(Return_APChargeDesc("INS"), "");
    g_udtQuote.quCurCode = " USD ";
    // Both parts of the key are trimmed: " USD " in the quote and " INS " in the argument.
    EXPECT_EQ(Return_APChargeDesc(" INS "), "Insurance");
    // The flag and the quote are program-wide, so they are put back; otherwise the values set here
    // would still stand at the end of the test.
    g_bolMultiCurrIC = false;
    g_udtQuote = bvQuoteInformation();
}

// ---- Code checks

namespace {

const QString kErp = "Sage Accpac ERP";

// One code check with a code that exists and the exact box text for one that does not. Give the
// found code without outer blanks, because the tests add their own blanks and suffixes to it.
struct CheckRow {
    const char* name;
    std::function<bool(const QString&)> check;
    QString found;
    QString message; // "" for the checks that never show the box
};

// Builds the three-line prompt, with the product name opening the second line. No space is added
// after that name, so l2 must begin with one: box("A", " B", "C") gives "A", then the name
// followed by " B", then "C".
QString box(const QString& l1, const QString& l2, const QString& l3) {
    return l1 + "\r\n" + kErp + l2 + "\r\n" + l3;
}

// The lambdas fix the arguments a row does not vary, such as authority GST, type 1 and axis 1 for
// the tax class, or currency CAD for the tax group. Check_SalespersonCode returns a name and not a
// bool, so its row compares the result with the expected name. The last two rows have an empty
// message because those checks stay silent when the code is unknown.
const QList<CheckRow>& checkRows() {
    static const QList<CheckRow> rows{
        {"Check_TaxClass", [](const QString& c) { return Check_TaxClass("GST", 1, 1, c); }, "2",
         box("The Tax Class that was entered is not a valid",
             " Tax Class. Please re-enter the Tax Class", "or use the finder.")},
        {"Check_TaxAuthority", Check_TaxAuthority, "GST",
         box("The Tax Authority that was entered is not a valid",
             " Tax Authority. Please re-enter the Tax Authority", "or use the finder.")},
        {"Check_PriceList", Check_PriceList, "RETAIL",
         box("The Price List that was entered is not a valid",
             " Price List. Please re-enter the Price List", "or use the finder.")},
        {"Check_RateType", Check_RateType, "AV",
         box("The Rate Type that was entered is not a valid",
             " Rate Type. Please re-enter the Rate Type", "or use the finder.")},
        {"Check_Currency", Check_Currency, "EUR",
         box("The Currency Code that was entered is not a valid",
             " Currency Code. Please re-enter the Currency Code", "or use the finder.")},
        {"Check_TaxGroup", [](const QString& c) { return Check_TaxGroup(c, "CAD"); }, "BC",
         box("The Tax Group that was entered is not a valid",
             " Tax Group for the current Account Set. Please",
             "re-enter the Tax Group or use the finder.")},
        {"Check_TermsCode", Check_TermsCode, "2N30",
         box("The Terms Code that was entered is not a valid",
             " Terms Code. Please re-enter the Terms Code", "or use the finder.")},
        {"Check_AccountSet", Check_AccountSet, "CAD",
         box("The Account Set that was entered is not a valid",
             " Account Set. Please re-enter the Account Set", "or use the finder.")},
        {"Check_GroupCode", Check_GroupCode, "GOV",
         box("The Group Code that was entered is not a valid",
             " Group Code. Please re-enter the Group Code", "or use the finder.")},
        {"Check_ShipVia", Check_ShipVia, "PUROL",
         box("The Ship Via Code that was entered is not a valid",
             " Ship Via Code. Please re-enter the Ship Via Code", "or use the finder.")},
        {"Check_Location", Check_Location, "3",
         box("The Location Code that was entered is not a valid",
             " Location Code. Please re-enter the Location Code", "or use the finder.")},
        {"Check_Category", Check_Category, "PLMB",
         box("The Category that was entered is not a valid",
             " Category. Please re-enter the Category", "or use the finder.")},
        {"Check_StructureCode", Check_StructureCode, "STD",
         box("The Structure Code that was entered is not a valid",
             " Structure Code. Please re-enter the Structure Code", "or use the finder.")},
        {"Check_ItemAccountSet", Check_ItemAccountSet, "NSTK",
         box("The Item Account Set Code that was entered is not a valid",
             " Item Account Set Code. Please re-enter the Item",
             "Account Set Code or use the finder.")},
        {"Check_ItemUofM", [](const QString& c) { return Check_ItemUofM("PW0003", c, 0); }, "BOX",
         box("The Unit of Measure that was entered is not a valid",
             " Unit of Measure. Please re-enter the Unit of", "Measure or use the finder.")},
        {"Check_SalespersonCode",
         [](const QString& c) { return Check_SalespersonCode(c) == "Erin Fong"; }, "EF",
         box("The Salesperson Code that was entered is not a valid",
             " Salesperson Code. Please re-enter the Salesperson", "Code or use the finder.")},
        {"Check_APCustNumber", Check_APCustNumber, "1110", ""},
        {"Check_APChargeCode", [](const QString& c) { return Check_APChargeCode(c, "USD"); }, "FRT",
         ""},
    };
    return rows;
}

// Runs a check that must not find its code; the box, when the check has one, is answered.
void expectNotFound(const CheckRow& row, const QString& code) {
    // A responder for each code starts the box count at zero, so a box is charged to the code that
    // caused it.
    ui::ScriptedResponder responder;
    // The answer has to be queued before the check runs, since the box is shown inside that call.
    if (!row.message.isEmpty()) responder.answer(ui::vbOK);
    EXPECT_FALSE(row.check(code)) << code.toStdString();
    if (row.message.isEmpty()) {
        EXPECT_TRUE(responder.boxes().isEmpty()) << code.toStdString();
        return;
    }
    // The lines below read boxes()[0], so the helper must stop here when there is no box. ASSERT
    // leaves only this helper; the caller's loop goes on with the next code.
    ASSERT_EQ(responder.boxes().size(), 1) << code.toStdString();
    EXPECT_EQ(responder.boxes()[0].title, "Invalid Entry");
    EXPECT_EQ(responder.boxes()[0].prompt, row.message);
    EXPECT_EQ(responder.boxes()[0].flags, ui::vbOKOnly | ui::vbExclamation);
}

} // namespace

TEST_P(ErpLookupsTest, CodeChecksFoundNotFoundBlankAndBadInput) {
    for (const CheckRow& row : checkRows()) {
        SCOPED_TRACE(row.name);
        {
            // The inner block ends this responder before expectNotFound sets up its own.
            ui::ScriptedResponder quiet;
            EXPECT_TRUE(row.check(row.found));
            // Outer blanks are ignored when a code is checked.
            EXPECT_TRUE(row.check("  " + row.found + " "));
            // A blank code fails without a box, unlike an unknown one, so leaving a field empty
            // does not interrupt the user. Callers see false in both cases.
            EXPECT_FALSE(row.check(""));
            EXPECT_FALSE(row.check("    "));
            EXPECT_TRUE(quiet.boxes().isEmpty());
        }
        expectNotFound(row, "NOSUCH");
        // If the code were cut to the width of its field, the long form could turn back into the
        // existing code and pass.
        expectNotFound(row, row.found + "XXXXXXXXXXXXXXXXXXXXXXXX");
        // Codes must match in case, so "gst" is not GST. A code of digits only, such as "1110", is
        // the same in lower case and would be found; "Q" takes its place there.
        expectNotFound(row, row.found.toLower() == row.found ? "Q" : row.found.toLower());
        // The last two are patterns made from the found code itself: for GST they are "G%" and
        // "_ST", and either would match it if wildcards were honoured.
        for (const QString& bad :
             {QString("\""), QString("'"), QString("%"), row.found + "\" OR 1=1",
              row.found + " AND 1", row.found.left(1) + "%", QString("_") + row.found.mid(1)})
            expectNotFound(row, bad);
    }
}

TEST_P(ErpLookupsTest, CheckVariants) {
    // One responder serves the whole test, so the expected box counts below are running totals: 1,
    // 2, then 3.
    ui::ScriptedResponder responder;
    // A valid class under another type or axis is not valid.
    responder.answer(ui::vbOK);
    // GST has a class 1 under type 1 (its description is looked up in BrowsingLookUps), but none
    // under type 2, so this uses up the queued answer.
    EXPECT_FALSE(Check_TaxClass("GST", 2, 1, "1"));
    EXPECT_FALSE(Check_TaxClass("", 1, 1, "1")); // blank authority: no box
    EXPECT_EQ(responder.boxes().size(), 1);
    // A blank currency is still read, and the group is then not found.
    responder.answer(ui::vbOK);
    EXPECT_FALSE(Check_TaxGroup("BC", " "));
    EXPECT_EQ(responder.boxes().size(), 2);
    // The silent unit check shows nothing.
    EXPECT_FALSE(Check_ItemUofM("PW0003", "PALLET", -1));
    // A blank item ends the check before any box, even with 0 as the last argument, which
    // otherwise lets the box appear. The total therefore stays at 2 here.
    EXPECT_FALSE(Check_ItemUofM("", "EA", 0));
    // The -1 only silences the box; the unit is still looked up and found.
    EXPECT_TRUE(Check_ItemUofM("PW0003", "EA", -1));
    // Units and items are put as given: no separators are removed.
    responder.answer(ui::vbOK);
    // PW0003 does have the unit EA, as the check above shows, so it is the hyphen alone that makes
    // this fail. Strip the separators before calling this check.
    EXPECT_FALSE(Check_ItemUofM("PW-0003", "EA", 0));
    EXPECT_EQ(responder.boxes().size(), 3);
    // A blank charge code or currency is not read.
    EXPECT_FALSE(Check_APChargeCode("FRT", ""));
    EXPECT_FALSE(Check_APChargeCode("", "CAD"));
    // INS exists in CAD but not in EUR: a charge is found by code and currency together.
    EXPECT_FALSE(Check_APChargeCode("INS", "EUR"));
    EXPECT_TRUE(Check_APChargeCode("INS", "CAD"));
    EXPECT_EQ(responder.boxes().size(), 3);

    // A salesperson whose name is blank gives "" without the box.
    auto people = g_objSession->openView("AR0018", "AR");
    people->recordClear();
    // Only the code is filled in, which leaves the name blank.
    people->put("CODESLSP", "NONAME");
    people->insert();
    // The empty result matches that of an unknown salesperson. Only the missing box shows that the
    // record was found.
    EXPECT_EQ(Check_SalespersonCode("NONAME"), "");
    EXPECT_EQ(Check_SalespersonCode(" CD "), "Chris Duval");
    EXPECT_EQ(responder.boxes().size(), 3);
}

// The result is true for an item marked inactive. An active, unknown or blank item gives false
// alike, so false is no proof that the item exists.
TEST_P(ErpLookupsTest, VerifyActiveItemIsTrueOnlyForAnInactiveItem) {
    ui::ScriptedResponder responder;
    auto items = g_objSession->openView("IC0310", "IC");
    // The key is put first and read() fetches that record, so the update changes this item with
    // its other fields loaded. ASSERT stops the test before it could update anything else.
    items->put("ITEMNO", "TO0002");
    ASSERT_TRUE(items->read());
    items->put("INACTIVE", 1);
    items->update();
    EXPECT_TRUE(Verify_ActiveItem(" TO0002 "));
    EXPECT_FALSE(Verify_ActiveItem("FA0001"));
    EXPECT_FALSE(Verify_ActiveItem("NOSUCH"));
    EXPECT_FALSE(Verify_ActiveItem(""));
    // This is the item made inactive above, but a formatted number is not recognised here and
    // counts as not found.
    EXPECT_FALSE(Verify_ActiveItem("TO-0002"));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// ---- Lock retry

TEST_P(ErpLookupsTest, ALockRunsTheLookUpAgainAtMostThreeTimesWithoutABox) {
    ui::ScriptedResponder responder;
    // simulateLocks(n) makes the next n attempts meet a lock, so the number decides whether a
    // look-up recovers or gives up.
    erp::sim::Store& store = g_objSession->store();

    store.simulateLocks(1);
    EXPECT_EQ(Return_PriceListDesc("RETAIL"), "Retail price list");
    // Three locks are the most a look-up survives: the first run and two repeats fail, and the
    // third repeat gets the record. A fourth lock would use up that last run too.
    store.simulateLocks(3);
    EXPECT_TRUE(Check_PriceList("RETAIL"));
    store.simulateLocks(3);
    EXPECT_EQ(Check_SalespersonCode("AB"), "Avery Brooks");

    // Four locks in a row: the look-up gives up with its not-found result, silently, and no
    // "Invalid Entry" box follows.
    store.simulateLocks(4);
    EXPECT_EQ(Return_PriceListDesc("RETAIL"), "");
    store.simulateLocks(4);
    // False without a box on a code that exists means that it could not be read. The user is not
    // told that the code is invalid, and the caller cannot tell from the result alone.
    EXPECT_FALSE(Check_PriceList("RETAIL"));
    store.simulateLocks(4);
    // The lock result is the same 0 that unknown terms give.
    EXPECT_EQ(Return_TermsDays("N30"), 0);
    EXPECT_TRUE(responder.boxes().isEmpty());
    // Giving up must also leave no error waiting on the session for a later call to report.
    EXPECT_TRUE(g_objSession->errors().isEmpty());

    // Every lock was used up by those runs: the next look-up reads normally.
    EXPECT_EQ(Return_PriceListDesc("RETAIL"), "Retail price list");
}

TEST_P(ErpLookupsTest, AnotherErpErrorIsShownOnceAndEndsTheLookUp) {
    ui::ScriptedResponder responder;
    // Only one answer is queued, since an error other than a lock is not retried and so must show
    // a single box.
    responder.answer(ui::vbOK);
    // Signed off: the view cannot be opened; the ERP's box names the procedure.
    g_objSession->signOff();
    EXPECT_EQ(Return_PriceListDesc("RETAIL"), "");
    // The prompt of the first box is read next, so the test stops here if none was shown.
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(
        responder.boxes()[0].prompt.contains("In Procedure: modGeneral.Return_PriceListDesc."))
        << responder.boxes()[0].prompt.toStdString();
}

// A TEST_P body runs only for instantiated parameters. Googletest joins tests and parameters when
// the program starts, so the tests further down are covered as well.
BV_INSTANTIATE_ENGINES(ErpLookupsTest);

// ---- Keyed record reads shared over a piece of work

TEST_P(ErpLookupsTest, KeyedReadsAreSharedOnlyWhileAScopeLives) {
    // -1 stands for no record, a value that none of the limits set here can equal. The key is
    // given with blanks while setCreditLimit puts it without, and both must mean the same
    // customer.
    const auto creditLimit = [] {
        const auto customer = Read_ERPRecord("AR0024", "AR", {{"IDCUST", " 1100 "}});
        return customer ? customer->get("AMTCRLIMT").toDouble() : -1.0;
    };
    // Writes through a view of its own, so the stored record changes without touching what a scope
    // has remembered. The ASSERT leaves only this lambda.
    const auto setCreditLimit = [](double limit) {
        auto customers = g_objSession->openView("AR0024", "AR");
        customers->put("IDCUST", "1100");
        ASSERT_TRUE(customers->read());
        customers->put("AMTCRLIMT", limit);
        customers->update();
    };
    // Sets a known limit before the scope opens, so the first shared read is sure to find 1000.
    setCreditLimit(1000);
    {
        // Reads are shared from here until the closing brace destroys this object. It has to be a
        // named variable; a temporary would end at once and share nothing.
        const SharedRecordReads shared;
        EXPECT_EQ(creditLimit(), 1000);
        // The store now holds 2000, so a 1000 below can only come from the remembered read.
        setCreditLimit(2000);
        EXPECT_EQ(creditLimit(), 1000); // the first read answers the second
        {
            const SharedRecordReads inner; // shares the outer one's reads
            EXPECT_EQ(creditLimit(), 1000);
        }
        // The end of the inner scope must not drop the reads, because the outer scope still owns
        // them.
        EXPECT_EQ(creditLimit(), 1000);
        // Other keys are other reads; a record that is not there stays not there.
        EXPECT_EQ(Read_ERPRecord("AR0024", "AR", {{"IDCUST", "NOSUCH"}}), nullptr);
        // The second ask covers a remembered miss, which must come back as null again and not as
        // an empty record.
        EXPECT_EQ(Read_ERPRecord("AR0024", "AR", {{"IDCUST", "NOSUCH"}}), nullptr);
        EXPECT_EQ(Read_ERPRecord("AR0024", "AR", {{"IDCUST", ""}}), nullptr);
        const auto other = Read_ERPRecord("AR0024", "AR", {{"IDCUST", "1350"}});
        // The record is dereferenced next, so a null must end the test here.
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->get("IDCUST").toString().trimmed(), "1350");
    }
    // With the outer scope gone the record is read afresh and the change made meanwhile shows.
    EXPECT_EQ(creditLimit(), 2000);
}

// Field look-ups, code checks and tax look-ups take their record from the keyed reads a scope
// shares: one read of a record serves them all.
TEST_P(ErpLookupsTest, LookUpsOfOneRecordShareTheKeyedRead) {
    // Changes one field of the record that the keys select. It opens its own view, so records
    // already held by a scope keep their old values.
    const auto update = [](const char* view, const char* module, const ErpKeys& keys,
                           const char* field, const QVariant& value) {
        auto v = g_objSession->openView(view, module);
        for (const auto& [key, keyValue] : keys)
            v->put(key, keyValue);
        ASSERT_TRUE(v->read());
        v->put(field, value);
        v->update();
    };
    update("AR0024", "AR", {{"IDCUST", "1100"}}, "NAMECUST", "First Name");
    // Taken before the scope opens, so the test compares with the demo company's own rate instead
    // of a fixed figure.
    const double rate = Return_TaxRate("GST", "1", "1");
    {
        const SharedRecordReads shared;
        // Puts the customer record into the scope through the general read. The name look-up below
        // must then find it there, although it is a different function.
        ASSERT_NE(Read_ERPRecord("AR0024", "AR", {{"IDCUST", "1100"}}), nullptr);
        // Brings the tax rate record into the scope before it is changed; without this call the
        // look-up after the update would read the new rate.
        EXPECT_EQ(Return_TaxRate("GST", "1", "1"), rate);
        update("AR0024", "AR", {{"IDCUST", "1100"}}, "NAMECUST", "Second Name");
        update("TX0004", "TX", {{"AUTHORITY", "GST"}, {"TTYPE", 1}, {"BUYERCLASS", 1}}, "ITEMRATE1",
               rate + 1);
        // Both stored records have changed by now, so the old name and the old rate prove that the
        // look-ups used the records already read.
        EXPECT_EQ(Return_AccPacName("1100"), "First Name");
        EXPECT_TRUE(Check_APCustNumber("1100"));
        EXPECT_EQ(Return_TaxRate("GST", "1", "1"), rate);
    }
    EXPECT_EQ(Return_AccPacName("1100"), "Second Name");
    // The update did reach the store: after the scope the rate is one higher, so the old value
    // inside came from sharing and not from a failed write.
    EXPECT_EQ(Return_TaxRate("GST", "1", "1"), rate + 1);
}

TEST_P(ErpLookupsTest, LookUpsAreSharedOnlyWhileAScopeLivesAndNotFoundStillTellsTheUser) {
    // Changes the stored name through a separate view, behind the back of any scope that is alive.
    const auto rename = [](const QString& name) {
        auto customers = g_objSession->openView("AR0024", "AR");
        customers->put("IDCUST", "1100");
        ASSERT_TRUE(customers->read());
        customers->put("NAMECUST", name);
        customers->update();
    };
    rename("First Name");
    ui::ScriptedResponder responder;
    {
        // Works like SharedRecordReads in the tests above, but is a scope type of its own that
        // shares look-up answers.
        const SharedLookUps shared;
        EXPECT_EQ(Return_AccPacName("1100"), "First Name");
        rename("Second Name");
        EXPECT_EQ(Return_AccPacName(" 1100 "), "First Name"); // the first answer answers again
        // The check is a different function on the same customer; it must still succeed after the
        // record was changed.
        EXPECT_TRUE(Check_APCustNumber("1100"));
        {
            // An inner scope joins the outer one. Had it started empty, it would have read "Second
            // Name".
            const SharedLookUps inner;
            EXPECT_EQ(Return_AccPacName("1100"), "First Name");
        }
        EXPECT_EQ(Remove_Separators("EL-0015"), "EL0015");
        EXPECT_EQ(Remove_Separators("EL-0015"), "EL0015");
        // A code that is not there stays not there, and each ask says so.
        responder.answer(ui::vbOK);
        responder.answer(ui::vbOK);
        // The miss may be shared but the message may not: each call shows its own box, hence two
        // queued answers and a count of 2.
        EXPECT_FALSE(Check_PriceList("NOSUCH"));
        EXPECT_FALSE(Check_PriceList("NOSUCH"));
        EXPECT_EQ(responder.boxes().size(), 2);
    }
    // Ending the scope drops the remembered answer, so the renamed customer shows.
    EXPECT_EQ(Return_AccPacName("1100"), "Second Name");
}
