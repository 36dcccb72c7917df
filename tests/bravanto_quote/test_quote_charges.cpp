// Miscellaneous charges: filled from the ERP with their taxes, inserted, updated and loaded.
#include "QuoteFixture.h"

#include "bravanto/quotedata/modGeneral_quote.h"
#include "platform/erpsim/Store.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <functional>

using namespace modGeneral;

namespace {

// Every test starts with a saved CAD quote and the tax authorities GST and PST, in that order; the
// order decides which tax slot of a charge belongs to which authority. The charge procedures work
// on elements of the global g_udtMiscCharge by index, so a test sizes that list before it fills,
// inserts or updates one.
class QuoteChargesTest : public bvtest::QuoteTest {
protected:
    void SetUp() override {
        QuoteTest::SetUp();
        // A skip or fatal failure in the base setup returns from that function alone, so it is
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        g_udtQuote.QuoteID = addQuote("Q-CHARGES");
        g_udtQuote.quCurCode = "CAD";
        setAuthorities({"GST", "PST"});
    }
    // Writes the row directly, bypassing the procedures under test. The description is a QVariant
    // so that a null can be stored.
    void addCharge(int line, const QString& code, const QVariant& description) {
        addRow("DMiscCharge", {{"QuoteID", g_udtQuote.QuoteID},
                               {"Line", line},
                               {"ChargeCode", code},
                               {"ChDesc", description},
                               {"Amount", "12.5"}});
    }
};

} // namespace

TEST_P(QuoteChargesTest, AChargeComesFromTheERPWithItsTaxes) {
    // Index 1 needs two elements; the line number is the index plus one, hence 2 below.
    g_udtMiscCharge.resize(2);
    g_udtMiscCharge[1].ChargeID = 77; // a stored element keeps its key
    // The blanks around the code are trimmed before the lookup, and the stored code has none.
    ASSERT_TRUE(Get_APCharge(1, " FRT "));
    const bvMiscChargeInformation& c = g_udtMiscCharge[1];
    EXPECT_EQ(c.ChargeID, 77);
    EXPECT_EQ(c.QuoteID, g_udtQuote.QuoteID);
    EXPECT_EQ(c.Line, 2);
    EXPECT_EQ(c.ChargeCode, "FRT");
    EXPECT_EQ(c.ChDesc, "Freight");
    EXPECT_DOUBLE_EQ(c.Amount, 45);
    EXPECT_EQ(c.GLAccount, "4900-FRT");
    EXPECT_EQ(c.GLAccountDesc, "Freight revenue");
    // Two authorities fill slots 1 and 2; slot 3 has no authority and stays empty.
    EXPECT_EQ(QStringList({c.TaxClass1, c.TaxIncl1, c.TaxClass2, c.TaxIncl2, c.TaxClass3}),
              QStringList({"1", "0", "1", "0", ""}));

    // An authority the charge has no class for takes class 1 and no included flag.
    setAuthorities({"GST", "HST"});
    ASSERT_TRUE(Get_APCharge(0, "FRT"));
    EXPECT_EQ(QStringList({g_udtMiscCharge[0].TaxClass2, g_udtMiscCharge[0].TaxIncl2}),
              QStringList({"1", ""}));

    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    // A refused code leaves the element as it was, so it still holds FRT at the end.
    EXPECT_FALSE(Get_APCharge(1, "NOPE"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Invalid Entry");
    EXPECT_EQ(responder.boxes()[0].prompt,
              "The Misc. Charge Code that was entered is not a valid\r\nSage Accpac ERP Misc. "
              "Charge Code. Please re-enter the Misc. Charge\r\nCode or use the finder.");
    EXPECT_EQ(g_udtMiscCharge[1].ChargeCode, "FRT");
}

TEST_P(QuoteChargesTest, ChargesAreInsertedUpdatedAndCutToTheirColumns) {
    g_udtMiscCharge.resize(1);
    // A reference into the list: it stays valid because the list is not resized in this test.
    bvMiscChargeInformation& c = g_udtMiscCharge[0];
    c.QuoteID = g_udtQuote.QuoteID;
    c.Line = 1;
    // Each text is longer than its column: 20 characters for 15, 80 for 60 and 12 for 10. The
    // insert must shorten them instead of failing.
    c.ChargeCode = QString(20, 'C');
    c.ChDesc = QString(80, 'd');
    c.Amount = 1234.56;
    c.TaxClass1 = QString(12, '1');
    ASSERT_TRUE(AddNew_MiscCharge(0));
    // The insert writes the new key back into the element, and the update below finds its row by
    // it.
    ASSERT_GT(c.ChargeID, 0);
    EXPECT_EQ(c.ChargeCode.size(), 20); // memory keeps the whole text
    adodb::Recordset row =
        cnn().query("SELECT * FROM DMiscCharge WHERE ChargeID = ?", {c.ChargeID});
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.value("ChargeCode").toString(), QString(15, 'C'));
    EXPECT_EQ(row.value("ChDesc").toString(), QString(60, 'd'));
    EXPECT_EQ(row.value("TaxClass1").toString(), QString(10, '1'));
    EXPECT_EQ(runtime::toCurrency(row.value("Amount")).toText(), "1234.56");

    c.ChargeCode = "HDL";
    c.Amount = 15;
    ASSERT_TRUE(Update_MiscChargeInfo(0));
    EXPECT_EQ(scalar("SELECT ChargeCode FROM DMiscCharge WHERE ChargeID = ?", {c.ChargeID}), "HDL");
    EXPECT_EQ(scalar("SELECT QuoteID FROM DMiscCharge WHERE ChargeID = ?", {c.ChargeID}).toInt(),
              g_udtQuote.QuoteID);

    // A charge whose row is gone is not saved, and says so.
    cnn().execute("DELETE FROM DMiscCharge");
    ui::ScriptedResponder responder;
    // Two failing calls follow, and each opens a box that needs its own answer.
    responder.answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_FALSE(Update_MiscChargeInfo(0));
    EXPECT_FALSE(Update_MiscChargeInfo(3)); // no such element
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Update_MiscChargeInfo"));
}

// An insert the database refuses as breaking a rule of the table, or as a statement it cannot
// run, is told as a charge already there, whatever the rule; the charge stays new.
TEST_P(QuoteChargesTest, AFailedInsertIsToldAsAChargeAlreadyThere) {
    const bool sqlite = engine() == bvtest::Engine::SQLite;
    // arrange spoils the charge or the table so that the insert is refused; undo puts the table
    // back and may be empty when only the charge was changed.
    const struct Case {
        const char* refusal;
        bool onThisEngine;
        std::function<void(bvMiscChargeInformation&)> arrange;
        std::function<void()> undo;
    } cases[] = {
        {"a duplicate of a unique index", true,
         [&](bvMiscChargeInformation&) {
             // With this index in place, the FRT row added next makes the test's own FRT charge
             // for the same quote a duplicate.
             cnn().execute("CREATE UNIQUE INDEX ChargeOnce ON DMiscCharge (QuoteID, ChargeCode)");
             addCharge(1, "FRT", "Freight");
         },
         [&] {
             // Rows go as well as the index, so the next case starts with an empty table.
             cnn().execute("DELETE FROM DMiscCharge");
             cnn().execute("DROP INDEX ChargeOnce");
         }},
        // Checked on the server only: its line column holds one byte, its quote must exist.
        {"a line its column cannot hold",
         !sqlite,
         [](bvMiscChargeInformation& c) { c.Line = 300; },
         {}},
        {"a quote the database does not hold",
         !sqlite,
         [](bvMiscChargeInformation& c) { c.QuoteID = 999999; },
         {}},
        {"a statement the database cannot run", true,
         [&](bvMiscChargeInformation&) {
             cnn().execute("ALTER TABLE DMiscCharge RENAME TO DMiscChargeAway");
         },
         [&] { cnn().execute("ALTER TABLE DMiscChargeAway RENAME TO DMiscCharge"); }},
    };
    for (const Case& c : cases) {
        if (!c.onThisEngine) continue;
        SCOPED_TRACE(c.refusal);
        // Replaces the element left by the previous case, so ChargeID starts at 0; the reference
        // is taken only after this.
        g_udtMiscCharge.assign(1, bvMiscChargeInformation());
        bvMiscChargeInformation& charge = g_udtMiscCharge[0];
        charge.QuoteID = g_udtQuote.QuoteID;
        charge.Line = 1;
        charge.ChargeCode = "FRT";
        c.arrange(charge);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(AddNew_MiscCharge(0));
        // Comes before the checks because a failed ASSERT would leave the test with the table
        // still altered. The test for an empty function is needed, as calling one throws.
        if (c.undo) c.undo();
        EXPECT_EQ(g_udtMiscCharge[0].ChargeID, 0);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, "Misc. Charge Already Exists");
        EXPECT_EQ(responder.boxes()[0].prompt,
                  "You cannot add this Misc.Charge because it already\r\nexists in the current "
                  "Quote. Delete the original\r\nMisc. Charge or modify it.");
    }
}

TEST_P(QuoteChargesTest, AQuotesChargesLoadInLineOrderCompletedFromTheERP) {
    addCharge(2, "HDL", QVariant());
    addCharge(1, "FRT", "Our freight");
    // The ERP has no such code; the charge must still load, with its key but without an account.
    addCharge(3, "GONE", "  ");
    ASSERT_TRUE(Get_MiscChargeInfo(g_udtMiscCharge, g_udtQuote.QuoteID, "CAD"));
    ASSERT_EQ(g_udtMiscCharge.size(), 3u);
    EXPECT_EQ(g_udtMiscCharge[0].ChDesc, "Our freight");
    EXPECT_EQ(g_udtMiscCharge[0].GLAccount, "4900-FRT");
    EXPECT_EQ(g_udtMiscCharge[1].ChDesc, "Handling");
    EXPECT_EQ(g_udtMiscCharge[1].Line, 2);
    // The amount is the stored 12.5, not one from the ERP.
    EXPECT_DOUBLE_EQ(g_udtMiscCharge[1].Amount, 12.5);
    EXPECT_EQ(g_udtMiscCharge[2].ChargeCode, "GONE");
    EXPECT_EQ(g_udtMiscCharge[2].GLAccount, "");
    EXPECT_GT(g_udtMiscCharge[2].ChargeID, 0);

    // A quote without charges answers false and also clears the three elements of the load before.
    EXPECT_FALSE(Get_MiscChargeInfo(g_udtMiscCharge, g_udtQuote.QuoteID + 1, "CAD"));
    EXPECT_TRUE(g_udtMiscCharge.empty());
}

// The loader reports every failure as the ERP procedure it is: a lock is read again, and a
// database failure leaves the ERP's list empty, so the general box tells it.
TEST_P(QuoteChargesTest, AChargeLoadThatFailsIsToldThroughTheERPBox) {
    addCharge(1, "FRT", "Freight");
    ui::ScriptedResponder responder;
    // One lock is overcome by reading again; 1000 outlast the retries, and the load then answers
    // false.
    g_objSession->store().simulateLocks(1);
    EXPECT_TRUE(Get_MiscChargeInfo(g_udtMiscCharge, g_udtQuote.QuoteID, "CAD"));
    EXPECT_EQ(g_udtMiscCharge.size(), 1u);
    g_objSession->store().simulateLocks(1000);
    EXPECT_FALSE(Get_MiscChargeInfo(g_udtMiscCharge, g_udtQuote.QuoteID, "CAD"));
    // Locks are switched off so that the last part meets the database failure alone.
    g_objSession->store().simulateLocks(0);
    // Neither the overcome lock nor the lasting one opens a box.
    EXPECT_TRUE(responder.boxes().isEmpty());

    // PostgreSQL refuses to drop a table that other objects depend on unless CASCADE is given.
    cnn().execute(engine() == bvtest::Engine::PostgreSQL ? "DROP TABLE DMiscCharge CASCADE"
                                                         : "DROP TABLE DMiscCharge");
    responder.answer(ui::vbOK);
    EXPECT_FALSE(Get_MiscChargeInfo(g_udtMiscCharge, g_udtQuote.QuoteID, "CAD"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Bravanto Error");
    EXPECT_TRUE(
        responder.boxes()[0].prompt.contains("In Procedure: modGeneral.Get_MiscChargeInfo."));
    EXPECT_TRUE(g_udtMiscCharge.empty());
}

BV_INSTANTIATE_ENGINES(QuoteChargesTest);
