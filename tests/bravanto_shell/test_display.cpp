// The display and format helpers, as tables of cases.
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "platform/erp/Session.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace modGeneral;

TEST(Display, FormatDecimals) {
    // Counts 0 to 7 are used as given, while 8 and -1 fall back to five places: 0.5 with 8 gives
    // 0.50000. A half rounds away from zero, so 1234.5 with no decimals is 1,235 and not 1,234.
    // What is no number gives an empty text.
    const struct {
        QVariant value;
        int count;
        const char* expected;
    } cases[] = {
        {1234.5, 2, "1,234.50"}, {1234.5, 0, "1,235"},    {"1234.5678", 3, "1,234.568"},
        {0.5, 8, "0.50000"},     {-2.25, -1, "-2.25000"}, {1234567.0, 7, "1,234,567.0000000"},
        {"abc", 2, ""},          {QVariant(), 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format_Decimals(c.value, c.count), c.expected)
            << c.value.toString().toStdString();
}

TEST(Display, ReturnNumberValueTrimsTheCallersText) {
    // The argument is changed as well as read: the blanks around it are gone afterwards, while the
    // thousands separator stays in the text and is skipped only for the value.
    QString text = " 1,234.50 ";
    EXPECT_DOUBLE_EQ(Return_NumberValue(text), 1234.5);
    EXPECT_EQ(text, "1,234.50");
    QString none = "abc";
    EXPECT_DOUBLE_EQ(Return_NumberValue(none), 0);
}

TEST(Display, DisplayDateAndTime) {
    ui::ScriptedResponder responder;
    // 30 December 1899 is day zero of OLE dates and counts as no date. A time of day is dropped
    // from the result. "12345" gives an empty text without a box, unlike the words tried below.
    const struct {
        QVariant value;
        const char* expected;
    } dates[] = {
        {QVariant(), ""},
        {"   ", ""},
        {QDate(1899, 12, 30), ""},
        {QDate(2010, 3, 15), "3/15/2010"},
        {QDateTime(QDate(2010, 3, 15), QTime(14, 30)), "3/15/2010"},
        {"12345", ""},
    };
    for (const auto& c : dates) {
        QVariant v = c.value;
        EXPECT_EQ(Display_Date(v), c.expected) << c.value.toString().toStdString();
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
    // The answer has to be queued before the call, since the box opens inside Display_Date.
    responder.answer(ui::vbOK);
    QVariant bad = "not a date";
    EXPECT_EQ(Display_Date(bad), "");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Display_Date"));

    // Stored times are six digits, HHMMSS. "000000" means no time, so exact midnight is shown
    // empty, while 003000 is 12:30 AM and 120500 is 12:05 PM.
    const struct {
        const char* stored;
        const char* expected;
    } times[] = {{"000000", ""},         {"003000", "12:30 AM"},
                 {"093000", "9:30 AM"},  {"113000", "11:30 AM"},
                 {"120500", "12:05 PM"}, {"133000", "1:30 PM"},
                 {"235900", "11:59 PM"}, {" ", ""}};
    for (const auto& c : times) {
        QVariant v = QString(c.stored);
        EXPECT_EQ(Display_Time(v), c.expected) << c.stored;
    }
}

TEST(Display, PhoneEmailAndPadding) {
    // Ten digits or more are split 3-3-rest, so digits beyond the tenth stay after the dash. One
    // leading zero is kept, but of two only one is: 0012345678 becomes (01) 234-5678. Eight digits
    // are merely trimmed.
    const struct {
        const char* text;
        const char* expected;
    } phones[] = {{"5551234567", "(555) 123-4567"},
                  {"0551234567", "(055) 123-4567"},
                  {"55512345671234", "(555) 123-45671234"},
                  {" 55512345 ", "55512345"},
                  // Ten characters that are no number stay as they are, longer ones too.
                  {"555-123-45", "555-123-45"},
                  {"555 123 4567", "555 123 4567"},
                  {"0012345678", "(01) 234-5678"},
                  {"", ""}};
    for (const auto& c : phones) {
        QString text = c.text;
        EXPECT_EQ(Format_PhoneFax(text), c.expected) << c.text;
    }

    ui::ScriptedResponder responder;
    // A one-letter name, a one-letter ending and a semicolon with no address after it are each
    // refused. Two addresses parted by a semicolon pass.
    const struct {
        const char* text;
        bool valid;
    } mails[] = {{"jo@example.com", true},   {"j@example.com", false},
                 {"jo@example.com;", false}, {"jo@example.com; al@test.org", true},
                 {"jo@example.c", false},    {"", false}};
    for (const auto& c : mails) {
        const int before = int(responder.boxes().size());
        // An empty address is invalid too but shows no box; an answer queued for it would be used
        // up by a later case.
        if (!c.valid && *c.text) responder.answer(ui::vbOK);
        EXPECT_EQ(IsValid_Email(c.text), c.valid) << c.text;
        // The responder keeps its boxes for the whole loop, so each case is judged by the
        // increase.
        EXPECT_EQ(int(responder.boxes().size()) - before, (!c.valid && *c.text) ? 1 : 0) << c.text;
    }
    EXPECT_EQ(responder.boxes().last().title, "Invalid Email Address");

    // The caller's text is trimmed first, then the result is filled to the width: AB gets six
    // blanks to make eight. A longer text is cut to the width, as ABCDEFGHIJ shows.
    QString two = " AB ";
    EXPECT_EQ(Pad_Text(two, 8, " "), "AB      ");
    EXPECT_EQ(two, "AB");
    QString ten = "ABCDEFGHIJ";
    EXPECT_EQ(Pad_Text(ten, 8, " "), "ABCDEFGH");
}

class DisplayProgram : public bvtest::ProgramTest {};

TEST_P(DisplayProgram, RecordsExistAndErpCurrencyAmounts) {
    adodb::Recordset never;
    EXPECT_FALSE(Records_Exist(never));
    EXPECT_FALSE(Records_Exist(static_cast<adodb::Recordset*>(nullptr)));
    // This relies on a test database that starts with no rows in Users but with rows in
    // QuoteStatus.
    adodb::Recordset empty = cnn().query("SELECT UserID FROM Users");
    EXPECT_FALSE(Records_Exist(empty));
    adodb::Recordset statuses = cnn().query("SELECT QuoteStatusID FROM QuoteStatus");
    EXPECT_TRUE(Records_Exist(statuses));

    // A released set is not set; a closed one (or one built but never opened) cannot answer.
    ui::ScriptedResponder responder;
    adodb::Recordset released = cnn().query("SELECT QuoteStatusID FROM QuoteStatus");
    released = adodb::Recordset();
    EXPECT_FALSE(Records_Exist(released));
    adodb::Recordset moved = cnn().query("SELECT QuoteStatusID FROM QuoteStatus");
    adodb::Recordset taker = std::move(moved);
    EXPECT_FALSE(Records_Exist(moved));
    EXPECT_TRUE(responder.boxes().isEmpty());

    adodb::Recordset closed = cnn().query("SELECT QuoteStatusID FROM QuoteStatus");
    closed.close();
    adodb::Recordset built;
    built.appendField("Line", adodb::DataType::Integer);
    // Both sets exist but are not open, so asking them raises ADO error 3704. Records_Exist turns
    // that into a box and false instead of letting it through.
    for (adodb::Recordset* set : {&closed, &built}) {
        responder.answer(ui::vbOK);
        EXPECT_FALSE(Records_Exist(set));
    }
    ASSERT_EQ(responder.boxes().size(), 2);
    for (const auto& box : responder.boxes()) {
        EXPECT_EQ(box.title, "Bravanto Error");
        EXPECT_TRUE(box.prompt.contains("3704")) << box.prompt.toStdString();
        EXPECT_TRUE(box.prompt.contains("modGeneral.Records_Exist")) << box.prompt.toStdString();
    }
    closed.open("SELECT QuoteStatusID FROM QuoteStatus", cnn());
    EXPECT_TRUE(Records_Exist(closed));

    {
        // The inner block makes the query and the database handle go before removeDatabase, which
        // Qt requires of a connection that is being removed.
        QSqlDatabase erpDb = QSqlDatabase::addDatabase("QSQLITE", "display-erp");
        erpDb.setDatabaseName(erp::Session::companyFile(demoCompanyId()));
        ASSERT_TRUE(erpDb.open());
        QSqlQuery q(erpDb);
        // The two currencies differ in each format column. TS1 has two decimals, a leading symbol
        // and negatives in parentheses; TS0 has no decimals, a dot between thousands, a trailing
        // symbol and a trailing minus.
        for (const char* row :
             {"('TS1','Test 1','$',2,1,',','.',3)", "('TS0','Test 0','Y',0,4,'.',',',1)"})
            ASSERT_TRUE(q.exec(QString("INSERT INTO \"CS0003\" (CURID, CURNAME, SYMBOL, DECIMALS, "
                                       "SYMBOLPOS, THOUSSEP, DECSEP, NEGDISP) VALUES %1")
                                   .arg(row)))
                << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("display-erp");

    // Rounding may carry into the whole part: 0.996 becomes 1.00. In 1.234Y the dot parts the
    // thousands, since 1234.4 is first rounded to 1234 for a currency without decimals.
    const struct {
        double amount;
        const char* code;
        bool symbol;
        const char* expected;
    } cases[] = {
        {1234567.5, "TS1", false, "1,234,567.50"},
        {0.996, "TS1", false, "1.00"},
        {-5, "TS1", false, "(5.00)"},
        {-5, "TS1", true, "$ (5.00)"},
        {999, "TS1", false, "999.00"},
        {1234.4, "TS0", true, "1.234Y"},
        {-12, "TS0", false, "12-"},
    };
    for (const auto& c : cases) {
        QString code = c.code;
        EXPECT_EQ(Display_AccpacCurrency(c.amount, code, c.symbol), c.expected)
            << c.amount << " " << c.code;
    }
    // A blank code stands for the company's home currency, and the helper writes that code back
    // into the caller's variable.
    QString blank = " ";
    Display_AccpacCurrency(1, blank, false);
    EXPECT_EQ(blank, g_objSession->company().homeCurrency);

    // A currency the ERP does not know is a failure of the helper: the general box.
    responder.answer(ui::vbOK);
    QString unknown = "ZZQ";
    EXPECT_EQ(Display_AccpacCurrency(5, unknown, false), "");
    // Two of the three boxes are those of the closed record sets above; the third belongs to this
    // call.
    ASSERT_EQ(responder.boxes().size(), 3);
    EXPECT_EQ(responder.boxes()[2].title, "Bravanto Error");
    EXPECT_TRUE(responder.boxes()[2].prompt.contains("In Procedure: "
                                                     "modGeneral.Display_AccpacCurrency."));
}

// GoogleTest runs a TEST_P only for the parameters it is instantiated with, so the test above
// depends on this line.
BV_INSTANTIATE_ENGINES(DisplayProgram);
