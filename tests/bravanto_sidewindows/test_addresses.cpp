// The quote's own ship-to and bill-to addresses: pre-filled from the customer, written on OK
// only when edited, the id handed back as the dialog's result.
#include "SideFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/sidewindows/frmShipBillTo.h"

#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Runs the address dialog through its real entry point, Edit_Address, with a driver standing in
// for the user. The two tests cover the ship-to and bill-to modes, and check both the id that
// comes back and the row that was stored.
class AddressTest : public bvtest::SideTest {
protected:
    void SetUp() override {
        SideTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The customer supplies the bill-to defaults and the location the ship-to ones, so a new
        // bill-to opens as "Alder Hardware" and a new ship-to as "Alder Hardware - Job site".
        g_udtQuote.AccPacID = "1100";
        g_udtQuote.quShipToLoc = "SITE2";
    }
    // Each test calls this before its first dialog. With 0 the phone is read from txtPhone as bare
    // digits, with 1 from the masked mebPhone.
    void setPhoneFormat(int on) {
        g_objSession->store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("CS0001"),
                                               {{"PHONEFMT", on}});
    }
    using Driver = std::function<void(frmShipBillTo&)>;
    // The driver has to be queued before Edit_Address, because it runs while that call is still
    // waiting on the modal dialog. It must end by closing the dialog. The cast holds only as long
    // as the first modal dialog shown is frmShipBillTo.
    int edit(int mode, int id, const Driver& driver) {
        ui::ScriptedResponder responder;
        responder.answerModal([&](QDialog& d) { driver(static_cast<frmShipBillTo&>(d)); });
        return frmShipBillTo::Edit_Address(w.get(), mode, id, "1100");
    }
};

TEST_P(AddressTest, ANewShipToStartsFromTheLocationAndIsWrittenOnlyWhenEdited) {
    setPhoneFormat(0);
    // Id 0 asks for a new address. OK without an edit returns 0, as there is no row to name.
    EXPECT_EQ(edit(frmShipBillTo::ShipTo, 0, [](frmShipBillTo& f) { f.gkbOK->click(); }), 0);
    EXPECT_EQ(edit(frmShipBillTo::ShipTo, 0,
                   [](frmShipBillTo& f) {
                       f.txtName->setText("Changed");
                       f.gkbCancel->click();
                   }),
              0);
    // One count covers both runs above: OK without an edit, and an edit that was cancelled.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ShipTo").toInt(), 0);

    const int id = edit(frmShipBillTo::ShipTo, 0, [](frmShipBillTo& f) {
        EXPECT_EQ(f.txtName->text(), "Alder Hardware - Job site");
        EXPECT_EQ(f.txtInstructions->toPlainText(), "Call ahead");
        EXPECT_EQ(f.txtPhone->text(), "6045571000");
        // The boxes take any length; the write cuts a text to its column.
        QTest::keyClicks(f.txtAddress[2], QString(70, 'a'));
        // Exactly 70 also shows that this box started empty, since the typed keys are added to
        // what is there.
        EXPECT_EQ(f.txtAddress[2]->text().size(), 70);
        // The pre-filled "Call ahead" has to go first, or its 10 characters would add to the 120
        // typed.
        f.txtInstructions->clear();
        QTest::keyClicks(f.txtInstructions, QString(120, 'b'));
        EXPECT_EQ(f.txtInstructions->toPlainText().size(), 120);
        f.txtContact->setText(" New Contact ");
        f.gkbOK->click();
    });
    ASSERT_GT(id, 0);
    adodb::Recordset rs =
        cnn().query("SELECT stCode, stContact, stAddress3, stInstructions FROM ShipTo WHERE "
                    "ShipToID = ?",
                    {id});
    // The code was never typed; it comes from quShipToLoc. Below, the contact has lost its outer
    // blanks, 70 characters have become 60 and 120 have become 100.
    EXPECT_EQ(rs.field(0).toString(), "SITE2");
    EXPECT_EQ(rs.field(1).toString(), "New Contact");
    EXPECT_EQ(rs.field(2).toString(), QString(60, 'a'));
    EXPECT_EQ(rs.field(3).toString(), QString(100, 'b'));

    // Reopened by its id, unchanged: the same id back, nothing written.
    EXPECT_EQ(edit(frmShipBillTo::ShipTo, id,
                   [](frmShipBillTo& f) {
                       EXPECT_EQ(f.txtContact->text(), "New Contact");
                       f.gkbOK->click();
                   }),
              id);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ShipTo").toInt(), 1);

    // The close box after an edit writes nothing and hands back the id it was given.
    EXPECT_EQ(edit(frmShipBillTo::ShipTo, id,
                   [](frmShipBillTo& f) {
                       f.txtContact->setText("Not kept");
                       f.close();
                   }),
              id);
    EXPECT_EQ(scalar("SELECT stContact FROM ShipTo WHERE ShipToID = ?", {id}).toString(),
              "New Contact");
}

TEST_P(AddressTest, BillToWithFormattedPhonesKeepsTheDigits) {
    setPhoneFormat(1);
    const int id = edit(frmShipBillTo::BillTo, 0, [](frmShipBillTo& f) {
        // This box is not created in bill-to mode, so a bill-to driver must not use the pointer.
        EXPECT_EQ(f.txtInstructions, nullptr);
        EXPECT_FALSE(f.txtCustomerID->isEnabled());
        EXPECT_EQ(f.txtCustomerID->text(), "1100");
        EXPECT_EQ(f.txtName->text(), "Alder Hardware");
        EXPECT_TRUE(f.mebPhone->isVisibleTo(&f));
        EXPECT_EQ(f.mebPhone->text(), "(604) 555-1000");
        // The fax is the only edit, and it is what causes the row to be written at all.
        f.mebFax->setText("6045559999x12");
        f.gkbOK->click();
    });
    ASSERT_GT(id, 0);
    adodb::Recordset rs =
        cnn().query("SELECT btPhone, btFax, btName FROM BillTo WHERE BillToID = ?", {id});
    // The untouched phone was shown as "(604) 555-1000" but is stored without the mask's signs.
    EXPECT_EQ(rs.field(0).toString(), "6045551000");
    EXPECT_EQ(rs.field(1).toString(), "6045559999x12");
    EXPECT_EQ(rs.field(2).toString(), "Alder Hardware");

    // What is typed, without the mask's signs and blanks: an emptied box stores nothing, a
    // number begun stores its digits, free characters keep their blanks.
    const struct {
        const char* typed;
        const char* stored;
    } phones[] = {{"", ""}, {"555", "555"}, {"6045551234 x 12 ", "6045551234 x 12 "}};
    // The rounds share one row, so each dialog opens with the number stored by the round before.
    // Clearing the box and moving the cursor home makes the typing start at the mask's first
    // position.
    for (const auto& c : phones) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(edit(frmShipBillTo::BillTo, id,
                       [&](frmShipBillTo& f) {
                           f.mebPhone->clear();
                           f.mebPhone->setFocus();
                           f.mebPhone->home(false);
                           QTest::keyClicks(f.mebPhone, c.typed);
                           f.gkbOK->click();
                       }),
                  id);
        // Reading by the same id shows that an edit of a stored address updates its row in place.
        EXPECT_EQ(scalar("SELECT btPhone FROM BillTo WHERE BillToID = ?", {id}).toString(),
                  QString(c.stored));
    }
}

// TEST_P only defines the test bodies; without an instantiation of the fixture neither would run.
BV_INSTANTIATE_ENGINES(AddressTest);

} // namespace
