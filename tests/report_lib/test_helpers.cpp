// The report library's error boxes, ERP releases, stored passwords and display helpers.
#include "ReportLibFixture.h"

#include "report/modGeneral.h"

#include "platform/db/Error.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLocale>

using namespace bvreport;
using namespace bvreport::modGeneral;

namespace {

const QString kContact = "Please contact Corvanel if this error occurs frequently.";

// Gives these tests a suite name of their own, which the instantiation after the last TEST_P
// needs.
class ReportHelpersTest : public bvtest::ReportLibTest {};

} // namespace

TEST_P(ReportHelpersTest, GeneralBoxWritesNumberColonDescriptionAndLibraryName) {
    ui::ScriptedResponder responder;
    // Error number 0 means no error: no box opens, so no answer is queued for it.
    ErrorMessenger(0, "nothing", "modGeneral.Quiet");
    EXPECT_TRUE(responder.boxes().isEmpty());

    // The answer is queued before the call, because the box opens and must be answered inside
    // ErrorMessenger.
    responder.answer(ui::vbOK);
    ErrorMessenger(-2147217900, "Bad", "clsReport.Open_Reports");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Reporting Error");
    EXPECT_EQ(responder.boxes()[0].flags, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(responder.boxes()[0].prompt,
              "-2147217900: Bad\r\n\nIn Procedure: BV Report.clsReport.Open_Reports.\r\n\n" +
                  kContact);

    // Description and procedure stand as given, blanks included.
    responder.answer(ui::vbOK);
    ErrorMessenger(5, " Bad call ", "modGeneral.X ");
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[1].prompt,
              "5:  Bad call \r\n\nIn Procedure: BV Report.modGeneral.X .\r\n\n" + kContact);
}

TEST_P(ReportHelpersTest, ErpAndDatabaseBoxesWithoutTheirSourceReportThatFailure) {
    // The entry sits in the fixture's session, which the library can no longer reach once its own
    // pointer is null; it must still be there at the end.
    session().errors().add(erp::priError, "Kept");
    g_objSession = nullptr;
    g_cnnBV = nullptr;
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK).answer(ui::vbOK);
    ErrorACCPAC(-1, "View failed", "modGeneral.Return_LocationName");
    ErrorADO(-2, "Query failed", "modGeneral.Get_Defaults");
    ASSERT_EQ(responder.boxes().size(), 2);
    // Error 91 takes the place of the number and text passed in, and the procedure named is the
    // error function itself, not the one it was called for.
    const QString missing = "91: Object variable or With block variable not set\r\n\n";
    EXPECT_EQ(responder.boxes()[0].title, "Reporting Error");
    EXPECT_EQ(responder.boxes()[0].prompt,
              missing + "In Procedure: BV Report.modGeneral.ErrorACCPAC.\r\n\n" + kContact);
    EXPECT_EQ(responder.boxes()[1].prompt,
              missing + "In Procedure: BV Report.modGeneral.ErrorADO.\r\n\n" + kContact);
    EXPECT_FALSE(session().errors().isEmpty());
}

TEST_P(ReportHelpersTest, ErpBoxShowsFirstThreeAndLastTwoEntriesLocksIncluded) {
    erp::ErrorList& list = session().errors();
    // Of seven entries the boxes show 1, 2, 3, 6 and 7, and 4 and 5 are passed over. The lock
    // message is entry 6, so it is expected in the fourth box, index 3.
    for (int i = 1; i <= 7; ++i)
        list.add(erp::priError, i == 6 ? QString("Another task has locked the database")
                                       : QString("Entry %1").arg(i));
    ui::ScriptedResponder responder;
    for (int i = 0; i < 5; ++i)
        responder.answer(ui::vbOK);
    ErrorACCPAC(5, "ignored", "modGeneral.Return_LocationName");
    ASSERT_EQ(responder.boxes().size(), 5);
    EXPECT_EQ(responder.boxes()[0].title, "Sage Accpac Error");
    EXPECT_TRUE(responder.boxes()[3].prompt.contains("locked"));
    EXPECT_TRUE(responder.boxes()[4].prompt.contains("Entry 7"));
    EXPECT_TRUE(responder.boxes()[0].prompt.endsWith(
        "\r\n\nIn Procedure: BV Report.modGeneral.Return_LocationName.\r\n\n" + kContact));
    // Showing the entries also empties the list, and the next call relies on that to find nothing
    // to show.
    EXPECT_TRUE(list.isEmpty());

    // An empty list falls back to the general box.
    responder.answer(ui::vbOK);
    ErrorACCPAC(7, "Out of memory", "modGeneral.X");
    ASSERT_EQ(responder.boxes().size(), 6);
    EXPECT_EQ(responder.boxes()[5].title, "Reporting Error");
}

TEST_P(ReportHelpersTest, DatabaseBoxHasNoLibraryNameAndNoNumberLine) {
    // The description is broken after each closing bracket, so the three bracketed parts and the
    // remaining text get a line each. The -1 between source and SQL state appears nowhere in the
    // expected text.
    adodb::ErrorEntry entry{"[Vendor][Driver][Server]Bad thing", "Provider", -1, "42000", 102};
    EXPECT_EQ(common::adoEntryText(reporter().style(), entry, "modGeneral.Get_Defaults"),
              "[Vendor]\r\n\t   [Driver]\r\n\t   [Server]\r\n\t   Bad thing\r\n\t   "
              "\r\n\t   (Source\t\t: Provider)"
              "\r\n\t   (SQL State\t: 42000)"
              "\r\n\t   (NativeError\t: 102)"
              "\r\n\nIn Procedure: modGeneral.Get_Defaults.\r\n" +
                  kContact);
    const adodb::ErrorEntry silent{"", "Provider", -1, "HY000", 0};
    EXPECT_EQ(common::adoEntryText(reporter().style(), silent, "modGeneral.X"),
              "\r\n\t   (Source\t\t: Provider)"
              "\r\n\t   (SQL State\t: HY000)"
              "\r\n\t   (NativeError\t: 0)"
              "\r\n\nIn Procedure: modGeneral.X.\r\n" +
                  kContact)
        << "a description without text gives no line of its own";

    // A real failure on the stored connection: its list is shown and cleared.
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    // run() catches what the statement throws and returns false after the failure has been shown.
    // The misspelt keyword makes the statement fail on whichever engine the test runs.
    EXPECT_FALSE(reporter().run("modGeneral.Broken",
                                [] { g_cnnBV->execute("SELEC nothing FROM nowhere"); }));
    ASSERT_GE(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "ADO Database Error");
    EXPECT_TRUE(g_cnnBV->errors().isEmpty());
}

TEST_P(ReportHelpersTest, ModuleVersionsAreReadOnceAndMissingOnesAgain) {
    // Blanks around the module code are dropped, but its case counts: "ic" finds nothing and gives
    // an empty text without a box.
    EXPECT_EQ(AP_ModuleVersion("  IC "), session().release("IC"));
    EXPECT_EQ(AP_ModuleVersion("ic"), "");

    // Each change of a release in the store below is followed by a new sign-on of the session
    // before the versions are read.
    const auto signOnAgain = [&] {
        session().signOn("ADMIN", "ADMIN", "SAMINC", QDate::currentDate());
    };
    store().setRelease("OE", "");
    signOnAgain();
    Get_ModuleVersions();
    EXPECT_FALSE(g_strVersionAR.isEmpty());
    EXPECT_EQ(g_strVersionIC, session().release("IC"));
    EXPECT_EQ(g_strVersionOE, "");

    // A release already read is kept; the missing one is looked up again.
    store().setRelease("OE", "60A");
    store().setRelease("IC", "52A");
    signOnAgain();
    // Holds the IC version read before the store was changed to 52A. The second read must leave it
    // alone because it is not empty, while the empty OE version is filled with 60A.
    const QString ic = g_strVersionIC;
    Get_ModuleVersions();
    EXPECT_EQ(g_strVersionIC, ic);
    EXPECT_EQ(g_strVersionOE, "60A");

    // Another session reads them afresh.
    erp::Session other;
    other.signOn("ADMIN", "ADMIN", "SAMINC", QDate::currentDate());
    // The kept versions belong to one session object: with another one in place even the filled IC
    // version is read again and becomes 52A. Signing on again with the same object did not have
    // that effect.
    g_objSession = &other;
    Get_ModuleVersions();
    EXPECT_EQ(g_strVersionIC, "52A");
    g_objSession = &session();

    // No session: the ERP box falls back to the general one, and the result is empty.
    g_objSession = nullptr;
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    EXPECT_EQ(AP_ModuleVersion("AR"), "");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("91: "));
}

TEST_P(ReportHelpersTest, PasswordsGoThroughThePasswordLibrary) {
    // The blanks around the password do not survive the round trip, so the comparisons use the
    // bare word.
    const QString scrambled = Encrypt("  s3cret ");
    EXPECT_FALSE(scrambled.isEmpty());
    EXPECT_NE(scrambled, "s3cret");
    EXPECT_EQ(Decrypt(scrambled), "s3cret");
    ui::ScriptedResponder responder;
    EXPECT_EQ(Decrypt(""), "");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ReportHelpersTest, AmountsInTheCurrencysOwnForm) {
    // The symbol is stored with blanks on both sides; the expected "1,234,567.89 kr" has just one
    // blank before it and none after.
    addErpRecord("CS0003", {{"CURID", "TST"},
                            {"CURNAME", "Test"},
                            {"SYMBOL", " kr "},
                            {"DECIMALS", 2},
                            {"SYMBOLPOS", 3},
                            {"THOUSSEP", ","},
                            {"DECSEP", "."},
                            {"NEGDISP", 0}});
    addErpRecord("CS0003", {{"CURID", "BLK"},
                            {"CURNAME", "Blank groups"},
                            {"DECIMALS", 2},
                            {"SYMBOLPOS", 3},
                            {"THOUSSEP", " "},
                            {"DECSEP", ","},
                            {"NEGDISP", 2}});
    // Some results are easy to take for mistakes. 1e9 gives "1000,000,000.00" because separators
    // go in at the last two groups of three only. 999.999 is rounded before it is grouped, hence
    // "1,000.00". -0.001 keeps the sign of the unrounded amount although its digits round to zero.
    const struct {
        double amount;
        QString code;
        bool symbol;
        QString text;
    } cases[] = {
        {1234567.891, "TST", true, "1,234,567.89 kr"},
        {1e9, "TST", false, "1000,000,000.00"},
        {999.999, "TST", false, "1,000.00"},
        {-12.5, "TST", true, "-12.50 kr"}, // no negative display of its own: the sign stays
        {-0.001, "TST", false, "-0.00"},
        {-12.5, "EUR", true, "(12,50) EUR"},
        {5, "JPY", true, "¥5"},
        {1234567.891, "BLK", false, "1234567,89"}, // a blank thousands separator is none
    };
    for (const auto& c : cases) {
        // The function may write to the code it is given, so it gets a copy that can be changed,
        // not the table's constant entry.
        QString code = c.code;
        EXPECT_EQ(Display_AccpacCurrency(c.amount, code, c.symbol), c.text)
            << c.code.toStdString() << " " << c.amount;
    }

    // A blank code is the home currency, in the caller's variable too; the sign goes inside
    // the symbol.
    QString code = "  ";
    EXPECT_EQ(Display_AccpacCurrency(-12.5, code, true), "$-12.50");
    EXPECT_EQ(code, session().company().homeCurrency);

    // A whole part beyond 32 bits and an unknown currency are reported.
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK).answer(ui::vbOK);
    QString tst = "TST";
    // The largest signed 32-bit number is 2,147,483,647, so 3e9 overflows, while the 1e9 in the
    // table above still fits.
    EXPECT_EQ(Display_AccpacCurrency(3e9, tst, false), "");
    QString unknown = "XXX";
    EXPECT_EQ(Display_AccpacCurrency(1, unknown, false), "");
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("6: Overflow"));
    // The ERP's failure too is told in the general box, and its list stays for the ERP box.
    EXPECT_EQ(responder.boxes()[1].title, "Reporting Error");
    EXPECT_TRUE(responder.boxes()[1].prompt.contains("XXX"));
    EXPECT_FALSE(session().errors().isEmpty());
}

// TEST_P bodies run only through an instantiation of their suite. The plain TEST cases that follow
// use neither the fixture nor an engine.
BV_INSTANTIATE_ENGINES(ReportHelpersTest);

// ---- Display helpers that need no database.

TEST(ReportDisplay, FormatDecimalsKnowsZeroToFiveDecimals) {
    // The default locale is shared by the whole process and decides separators and date order, so
    // each test that depends on it sets it itself and not by way of an earlier test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Decimals outside 0 to 5 are treated as 5, so 7, -1 and 6 all give "1.50000". Halves round
    // away from zero: -0.5 without decimals is "-1". Numbers given as text are converted; a null
    // value or text that is no number gives an empty result.
    const struct {
        QVariant value;
        int decimals;
        QString text;
    } cases[] = {
        {1234567.891, 2, "1,234,567.89"},
        {1234567.891, 0, "1,234,568"},
        {1.5, 7, "1.50000"},
        {1.5, -1, "1.50000"},
        {1.5, 6, "1.50000"},
        {QString("2.345"), 2, "2.35"},
        {QVariant(), 2, ""},
        {QString("abc"), 2, ""},
        {-0.5, 0, "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format_Decimals(c.value, c.decimals), c.text) << c.value.toString().toStdString();
}

TEST(ReportDisplay, DatesAndPhoneNumbers) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ui::ScriptedResponder responder;
    EXPECT_EQ(Display_Date(QVariant()), "");
    EXPECT_EQ(Display_Date("   "), "");
    // 1 January 1900 is the first date shown; the day before it counts as no date and gives an
    // empty text without a box.
    EXPECT_EQ(Display_Date(QDate(1899, 12, 31)), "");
    EXPECT_EQ(Display_Date(QDate(1900, 1, 1)), "1/1/1900");
    EXPECT_EQ(Display_Date(QDateTime(QDate(2025, 3, 15), QTime(14, 30))), "3/15/2025");
    EXPECT_TRUE(responder.boxes().isEmpty());
    responder.answer(ui::vbOK);
    // Text that is not blank has to convert to a date: otherwise error 13 is shown and the result
    // is empty, whereas the blank text above passes quietly.
    EXPECT_EQ(Display_Date("not a date"), "");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("13: Type mismatch"));

    // After trimming, ten leading digits are split 3-3-4, so 4035551234 becomes (403) 555-1234.
    // Whatever follows the tenth digit is appended as it stands, as with x123, and a leading zero
    // is kept. Text without ten leading digits is only trimmed.
    EXPECT_EQ(Format_PhoneFax(" 4035551234 "), "(403) 555-1234");
    EXPECT_EQ(Format_PhoneFax("0405551234"), "(040) 555-1234");
    EXPECT_EQ(Format_PhoneFax("555-1234 "), "555-1234");
    EXPECT_EQ(Format_PhoneFax("4035551234x123"), "(403) 555-1234x123");
    EXPECT_EQ(Format_PhoneFax(""), "");
}

TEST(ReportDisplay, EmailAddressesAreCheckedPieceByPiece) {
    // Addresses are separated by semicolons, and a blank after the semicolon is accepted. A
    // semicolon at the end makes the whole text invalid although the address before it is well
    // formed, and one bad address is enough to refuse the text.
    const struct {
        QString text;
        bool valid;
    } cases[] = {
        {"ann.lee@example.com; bob-smith@mail.example.org", true},
        {"ann@example.com;", false},
        {"a@example.com", true},
        {"ann+quotes@example.com", true},
        {"ann lee@example.com", false},
        {".ann@example.com", false},
        {"ann@example", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A new responder for each case starts with no boxes, so the count below covers this case
        // alone.
        ui::ScriptedResponder responder;
        // Empty text is invalid too, but it is refused without a box, so the caller alone learns
        // of it from the result.
        const bool expectBox = !c.valid && !c.text.isEmpty();
        if (expectBox) responder.answer(ui::vbOK);
        EXPECT_EQ(IsValid_Email(c.text), c.valid) << c.text.toStdString();
        ASSERT_EQ(responder.boxes().size(), expectBox ? 1 : 0) << c.text.toStdString();
        if (expectBox) {
            EXPECT_EQ(responder.boxes()[0].title, "Invalid Email Address");
            EXPECT_EQ(responder.boxes()[0].prompt, "You have entered an invalid Email address.\r\n"
                                                   "Please re-enter the Email address.");
        }
    }
}

TEST(ReportDisplay, DateBoxTextOrToday) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Return_LMEDate(" 3/15/2025 "), QDate(2025, 3, 15));
    // Fixes today's date for the rest of the test. The first check comes before it because a date
    // that can be read does not depend on today.
    const runtime::TodayFixed today(QDate(2025, 6, 30));
    EXPECT_EQ(Return_LMEDate("   "), QDate(2025, 6, 30));
    // Text that is no date falls back to today, unlike Display_Date, which reports it and returns
    // an empty text.
    EXPECT_EQ(Return_LMEDate("soon"), QDate(2025, 6, 30));
}

TEST(ReportDisplay, ArraysHaveElementsOnlyWhenFilled) {
    std::vector<bvMiscChargeInformation> charges;
    EXPECT_FALSE(ArrayHasElements(charges));
    // One element with default values is enough: the check is about the number of elements, not
    // about what they hold.
    charges.resize(1);
    EXPECT_TRUE(ArrayHasElements(charges));
    charges.clear();
    EXPECT_FALSE(ArrayHasElements(charges));
}
