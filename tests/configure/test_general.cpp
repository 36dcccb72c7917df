/*
 * Runs the checks, look-ups, option lists, error boxes and text formatting of modGeneral and
 * compares results, box titles and prompts with fixed expectations. The fixture supplies context()
 * and the cnn() connection, while a ScriptedResponder local to the test holds queued answers and
 * records the boxes shown. An answer is therefore queued before a call that should open a box, and
 * boxes() is read after it, its size growing through the test. The TEST_P cases run through the
 * engine instantiation; the phone and decimal cases are a plain TEST and use neither context nor
 * connection.
 */
#include "ConfigureFixture.h"

#include "configure/modGeneral.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLocale>

using namespace configure::modGeneral;

namespace {

class GeneralTest : public bvtest::ConfigureTest {};

const QString kInvalidPriceList = "The Price List that was entered is not a valid\r\n"
                                  "Sage Accpac Price List. Please re-enter the Price List\r\n"
                                  "or use the finder.";

TEST_P(GeneralTest, ChecksShowInvalidEntryOnlyForUnknownCodes) {
    ui::ScriptedResponder responder;
    EXPECT_TRUE(Check_PriceList(context(), " RETAIL "));
    EXPECT_FALSE(Check_PriceList(context(), "   ")); // blank: no box
    EXPECT_TRUE(responder.boxes().isEmpty());

    responder.answer(ui::vbOK);
    EXPECT_FALSE(Check_PriceList(context(), "NOPE"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].prompt, kInvalidPriceList);
    EXPECT_EQ(responder.boxes()[0].title, "Invalid Entry");

    // A code longer than its field is no code, never another one cut down.
    responder.answer(ui::vbOK);
    // The text is RTL six times over, and RTL alone is a real group code, so a check that
    // shortened its input could wrongly accept it.
    EXPECT_FALSE(Check_GroupCode(context(), "RTLRTLRTLRTLRTLRTL"));
    EXPECT_FALSE(Check_APCustNumber(context(), "NOSUCH")); // no box of its own
    // The two boxes are those for NOPE and for the long group code; the customer check only
    // returned false.
    EXPECT_EQ(responder.boxes().size(), 2);
}

TEST_P(GeneralTest, TaxGroupMustMatchTheAccountSetCurrency) {
    ui::ScriptedResponder responder;
    // This check hands back the accepted code itself rather than a bool, so an empty string is its
    // refusal.
    EXPECT_EQ(Check_CustCurrencyCode(context(), "USD"), "USD");
    EXPECT_EQ(Check_CustCurrencyCode(context(), "NONE"), "");
    EXPECT_TRUE(Check_TaxGroup(context(), "BC", "CAD"));
    responder.answer(ui::vbOK);
    // The currency is the same CAD that BC passed with, so the refusal comes from the tax group
    // and not from the currency argument.
    EXPECT_FALSE(Check_TaxGroup(context(), "EXPORT", "CAD"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("The Tax Group that was entered"));
}

TEST_P(GeneralTest, LookUpsGiveTrimmedFieldsOrNothing) {
    ui::ScriptedResponder responder; // a look-up never shows a box
    struct Row {
        const char* name;
        // One signature lets look-ups with different parameters share the loop; the tax class row,
        // for instance, fixes GST, 1 and 1 and leaves just the code open.
        std::function<QString(const QString&)> lookUp;
        QString code, expected;
    };
    // The lambdas capture this reference by reference, so it must stay in scope as long as rows is
    // used.
    const auto& c = context();
    const QList<Row> rows = {
        {"GroupCode", [&](auto s) { return Return_GroupCodeDesc(c, s); }, " RTL ", "Retail"},
        {"PriceList", [&](auto s) { return Return_PriceListDesc(c, s); }, "WHSL",
         "Wholesale price list"},
        {"Terms", [&](auto s) { return Return_TermsCodeDesc(c, s); }, "N30", "Net 30 days"},
        {"Location", [&](auto s) { return Return_LocationName(c, s); }, "2", "Calgary Depot"},
        {"Costing", [&](auto s) { return Return_CostingMethod(c, s); }, "NSTK", "User-Specified"},
        {"Structure", [&](auto s) { return Return_StructureCode(c, s); }, "STD", "Category-number"},
        {"TaxGroup", [&](auto s) { return Return_TaxGroupDesc(c, s); }, "BC", "British Columbia"},
        {"TaxClass", [&](auto s) { return Return_TaxClassDesc(c, "GST", 1, 1, s); }, "2", "Exempt"},
        {"CustAcctSet", [&](auto s) { return Return_CustAccountSetDesc(c, s); }, "CAD",
         "CAD receivables"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.lookUp(row.code), row.expected);
        EXPECT_EQ(row.lookUp("NOSUCH"), "");
        EXPECT_EQ(row.lookUp("  "), "");
        // Filter values are quoted: a typed filter cannot widen the search.
        EXPECT_EQ(row.lookUp("X\" OR 1 = \"1"), "");
    }
    // Nine rows with four calls each make 36 look-ups, found and not found, and no answer was
    // queued for them.
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(GeneralTest, TaxAuthoritiesAndSeparatorsAndReleases) {
    ui::ScriptedResponder responder;
    common::TaxInformationArray taxes;
    // A stale third entry shows that loading a group with two authorities also clears the slots
    // after them. Slots are filled from index 1.
    taxes[3].Authority = "OLD";
    // Starting at -1, which is neither expected result, proves that the call itself writes the
    // count.
    int count = -1;
    Get_TaxAuthorities(context(), "BC", taxes, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(taxes[1].Authority, "GST");
    EXPECT_EQ(taxes[2].Authority, "PST");
    EXPECT_TRUE(taxes[2].CascadeTax);
    EXPECT_EQ(taxes[3].Authority, "");

    // For an unknown group the count becomes 0 but the array keeps its old contents, so a caller
    // must go by the count and not by what the slots hold.
    taxes[1].Authority = "KEEP";
    Get_TaxAuthorities(context(), "NOSUCH", taxes, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(taxes[1].Authority, "KEEP");

    // The demo company's item options use the hyphen, slash and period.
    EXPECT_EQ(Remove_Separators(context(), " AB-12.3(X)/# "), "AB123(X)#");
    EXPECT_EQ(AP_ModuleVersion(context(), "AR"), "60A");
    EXPECT_EQ(AP_ModuleVersion(context(), "ZZ"), "");
}

TEST_P(GeneralTest, OptionListsInIdOrderAndActiveOnly) {
    ui::ScriptedResponder responder;
    adodb::Recordset all = Get_QuoteStatus(context(), true);
    ASSERT_TRUE(all.isOpen());
    EXPECT_EQ(all.recordCount(), 6);
    // Read without moving first, so this is the first record in the list's order.
    EXPECT_EQ(all.value("qsName").toString(), "Open");
    // With one of the six statuses made inactive, passing false must give 5; the flag true above
    // asks for inactive ones as well.
    cnn().execute("UPDATE QuoteStatus SET qsActive = 0 WHERE QuoteStatusID = 3");
    EXPECT_EQ(Get_QuoteStatus(context(), false).recordCount(), 5);
    EXPECT_EQ(Get_Reasons(context(), true).recordCount(), 0);
    EXPECT_TRUE(Get_QuoteType(context(), false).isOpen());
    EXPECT_TRUE(Get_QuoteConfid(context(), false).isOpen());
}

TEST_P(GeneralTest, FailuresGoToTheLibraryBoxes) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    // Changing a copy leaves the fixture's own context usable for the ErrorMessenger calls further
    // down.
    configure::Context broken = context();
    broken.engine = adodb::eDBNone; // no statement for this engine
    // A failed list comes back as a closed recordset after its box, whereas an empty one, as with
    // the reasons above, still reports a record count of 0.
    EXPECT_FALSE(Get_QuoteStatus(broken, true).isOpen());
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Configuration Error");
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("In Procedure: BV Configure.modGeneral."
                                                     "Get_QuoteStatus."));
    ErrorMessenger(context(), 0, "nothing", "x"); // number 0 shows nothing
    EXPECT_EQ(responder.boxes().size(), 1);
    responder.answer(ui::vbOK);
    ErrorMessenger(context(), 5, "Invalid procedure call", "frmMap.Save_Row");
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.boxes()[1].prompt.startsWith("5: Invalid procedure call"));
}

TEST_P(GeneralTest, GeneralBoxKeepsTheTextsItWasGivenAndNamesAReporterWithoutItsList) {
    ui::ScriptedResponder responder;
    const QString contact = "Please contact Corvanel if this error occurs frequently.";
    responder.answer(ui::vbOK);
    // The blanks around the text are deliberate: "61: " followed by " Disk full " gives two spaces
    // after the colon and one before the line break, so trimming would fail the comparison.
    ErrorMessenger(context(), 61, " Disk full ", "frmMap.Save_Row");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].prompt,
              "61:  Disk full \r\n\nIn Procedure: BV Configure.frmMap.Save_Row.\r\n\n" + contact);
    configure::Context unsigned_ = context();
    // With session and connection both null, the two reporters below show error 91 under their own
    // names; the 5, "Lost" and the calling procedure passed to them do not appear in the box.
    unsigned_.session = nullptr;
    unsigned_.connection = nullptr;
    responder.answer(ui::vbOK);
    EXPECT_FALSE(ErrorACCPAC(unsigned_, 5, "Lost", "frmDefaults.Check_Location", 0));
    responder.answer(ui::vbOK);
    ErrorADO(unsigned_, 5, "Lost", "modGeneral.Get_Reasons");
    ASSERT_EQ(responder.boxes().size(), 3);
    const QString notSet = "91: Object variable or With block variable not set\r\n\n";
    EXPECT_EQ(responder.boxes()[1].prompt,
              notSet + "In Procedure: BV Configure.modGeneral.ErrorACCPAC.\r\n\n" + contact);
    EXPECT_EQ(responder.boxes()[2].prompt,
              notSet + "In Procedure: BV Configure.modGeneral.ErrorADO.\r\n\n" + contact);
}

// Supplies the engine parameters for the TEST_P cases above, which would have nothing to run with
// otherwise.
BV_INSTANTIATE_ENGINES(GeneralTest);

// Ten digits are laid out as a number, its digits taken from the right; a text that is no number
// stays as it is.
TEST(ConfigureDisplay, PhoneNumbersAndDecimals) {
    // Fixes the separators for code that follows the default locale, whatever the machine's
    // settings. The change is process-wide and is not undone here.
    QLocale::setDefault(QLocale::c());
    const struct {
        const char* text;
        const char* shown;
    } phones[] = {{" 4035551234 ", "(403) 555-1234"},
                  {"0405551234", "(040) 555-1234"},
                  {"0012345678", "(01) 234-5678"},
                  {"0012345678 x12", "(01) 234-5678 x12"},
                  {"4035551234 ext 5", "(403) 555-1234 ext 5"},
                  {"555123456", "555123456"},
                  {"CALL-DESK1", "CALL-DESK1"},
                  {"  ", ""}};
    // As a number, 0012345678 loses its leading zeros: 5678 and 234 are taken from the right, and
    // the remaining 1 is shown as (01). Text after the ten digits is kept, while nine digits stay
    // unformatted.
    for (const auto& c : phones)
        EXPECT_EQ(Format_PhoneFax(c.text), c.shown) << c.text;
    const struct {
        int count;
        const char* shown;
    } decimals[] = {{0, "1,235"},       {2, "1,234.57"},    {5, "1,234.56789"},
                    {6, "1,234.56789"}, {7, "1,234.56789"}, {-1, "1,234.56789"}};
    // The value has six decimals so that a limit shows: counts 6, 7 and -1 give the same five
    // decimals as 5, and 0 rounds up to 1,235.
    for (const auto& c : decimals)
        EXPECT_EQ(Format_Decimals(1234.567891, c.count), c.shown) << c.count;
    EXPECT_EQ(Format_Decimals(QString("no number"), 2), "");
}

} // namespace
