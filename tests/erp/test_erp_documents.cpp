/*
 * Checks whole document runs against the ERP: a credit note made from an invoice or entered on its
 * own, the print and report calls of a picking slip and a confirmation, and the user check behind
 * a credit approval. SetUp writes a posted invoice and tax exemptions straight into the store. The
 * credit-note tests then compose nine views, put an invoice number into the header, change the
 * lines that this brings in, and insert the header, which writes header and lines together.
 * Printing is checked through the lists the session keeps of reports and print-state changes, in
 * the order they were made.
 */
#include "ErpFixture.h"

#include "platform/erp/Filter.h"
#include "platform/erp/Report.h"
#include "platform/erpsim/Catalogue.h"

using namespace erptest;

namespace {

class ErpDocuments : public ErpEngineTest {
protected:
    void SetUp() override {
        ErpEngineTest::SetUp();
        // The base SetUp may have skipped or failed the test for this engine. A return from it
        // does not stop this method, and the inserts below need an open store.
        if (IsSkipped() || HasFatalFailure()) return;
        // A posted invoice of customer 1100: two item lines and a freight charge.
        add("OE0420", {{"INVUNIQ", 1},
                       {"INVNUMBER", "IN000100"},
                       {"ORDNUMBER", "ORD000050"},
                       {"CUSTOMER", "1100"},
                       {"PONUMBER", "PO-77"},
                       {"REFERENCE", "Spring order"},
                       {"LOCATION", "1"},
                       {"DESC", "Invoice from order ORD000050"},
                       {"INVDATE", "2024-02-01"},
                       {"INSOURCURR", "CAD"},
                       {"TAXGROUP", "BC"},
                       {"TAUTH1", "GST"},
                       {"TAUTH2", "PST"},
                       {"TCLASS1", 1},
                       {"TCLASS2", 1}});
        // The line numbers 32, 64 and 96 and the unit cost of 6 are looked for again later: they
        // show that a credit-note line was taken over from the invoice and not entered anew.
        add("OE0400", {{"INVUNIQ", 1},
                       {"LINENUM", 32},
                       {"ITEM", "A100"},
                       {"QTYSHIPPED", 3},
                       {"INVUNIT", "EA"},
                       {"UNITPRICE", 10},
                       {"UNITCOST", 6},
                       {"TCLASS1", 1},
                       {"TCLASS2", 1}});
        add("OE0400", {{"INVUNIQ", 1},
                       {"LINENUM", 64},
                       {"ITEM", "A200"},
                       {"QTYSHIPPED", 2},
                       {"INVUNIT", "EA"},
                       {"UNITPRICE", 20},
                       {"TCLASS1", 1},
                       {"TCLASS2", 1}});
        // A charge carries MISCCHARGE and an extended amount instead of an item, a quantity and a
        // unit price. Its second tax class is 2, the class that is exempt from PST here.
        add("OE0400", {{"INVUNIQ", 1},
                       {"LINENUM", 96},
                       {"LINETYPE", 2},
                       {"MISCCHARGE", "FRT"},
                       {"EXTINVMISC", 25},
                       {"TCLASS1", 1},
                       {"TCLASS2", 2}});
        // B300 is exempt from PST.
        add("IC0330", {{"ITEMNO", "B300"}, {"AUTHORITY", "GST"}, {"SALESTAXCL", 1}});
        add("IC0330", {{"ITEMNO", "B300"}, {"AUTHORITY", "PST"}, {"SALESTAXCL", 2}});
    }
    // Writes past the views, so the values are stored without a view's defaults, numbering or
    // checks; a record must be given the fields a test relies on.
    void add(const char* view, const QVariantMap& values) {
        store().insertRecord(*erp::sim::Catalogue::instance().view(view), values);
    }

    // The nine views of a credit-note export, composed as the export composes them.
    void openCreditNote() {
        // Opening all views before composing any matters, since the lists below refer to each
        // other in both directions. The map owns the views.
        for (const char* id : {"OE0240", "OE0220", "OE0640", "OE0140", "OE0242", "OE0221", "OE0222",
                               "OE0224", "OE0223"})
            views[id] = open(id);
        auto v = [&](const char* id) { return views[id].get(); };
        // Composition works by position. The header lists its lines first, the lines list the
        // header first, and the lower views point back at the view they hang from.
        v("OE0240")->compose({v("OE0220"), v("OE0640"), v("OE0140"), v("OE0242")});
        v("OE0220")->compose({v("OE0240"), v("OE0221"), v("OE0223"), v("OE0222")});
        for (const char* id : {"OE0640", "OE0140", "OE0242"})
            v(id)->compose({v("OE0240")});
        v("OE0221")->compose({v("OE0220")});
        v("OE0222")->compose({v("OE0220"), v("OE0224")});
        v("OE0224")->compose({v("OE0222")});
        v("OE0223")->compose({v("OE0220")});
        // Borrowed shortcuts into the map; they are null until openCreditNote has run and are
        // valid as long as the map keeps the views.
        note = v("OE0240");
        lines = v("OE0220");
    }
    void newRecord(erp::View* view) {
        view->recordClear();
        view->recordCreate(0);
    }
    // The lines a fetch without a browse walks: item or charge, quantity returned.
    QStringList walkLines() {
        // Starting a new record puts the walk back to the first line. It also discards the lines
        // view's current record, so a caller must not expect to stand on the same line after
        // walkLines.
        newRecord(lines);
        QStringList out;
        while (lines->fetch())
            out << QString("%1 %2")
                       .arg(lines->get("ITEM").toString() + lines->get("MISCCHARGE").toString())
                       .arg(lines->get("QTYRETURN").toDouble());
        return out;
    }

    std::map<std::string, std::unique_ptr<erp::View>> views;
    erp::View* note = nullptr;
    erp::View* lines = nullptr;
};

TEST_P(ErpDocuments, anInvoiceNumberFillsTheCreditNoteWithTheInvoicesLines) {
    // An earlier credit note whose line must stay out of the new document.
    openCreditNote();
    // This document becomes CN000001 with key 1. The invoice-based note is therefore expected as
    // CN000002, and the row counts below have to allow for this one's line.
    newRecord(note);
    note->put("CUSTOMER", "1200");
    newRecord(lines);
    lines->put("LINENUM", -1);
    lines->put("ITEM", "A100");
    lines->put("QTYRETURN", "5");
    lines->insert();
    note->insert();
    ASSERT_EQ(note->get("CRDNUMBER").toString(), "CN000001");

    // A fresh document holds no line, whatever the database holds.
    newRecord(note);
    EXPECT_EQ(walkLines(), QStringList());

    // This one put looks up the invoice and fills both the header and the lines. The returned
    // quantity starts at the shipped quantity, 3 and 2, while the charge has 0.
    note->put("INVNUMBER", "IN000100");
    EXPECT_EQ(note->get("CUSTOMER").toString(), "1100");
    EXPECT_EQ(note->get("ORDNUMBER").toString(), "ORD000050");
    EXPECT_EQ(note->get("PONUMBER").toString(), "PO-77");
    EXPECT_EQ(note->get("INVDATE").toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(note->get("CRDCURR").toString(), "CAD");
    EXPECT_EQ(note->get("TAUTH2").toString(), "PST");
    EXPECT_EQ(walkLines(), (QStringList{"A100 3", "A200 2", "FRT 0"}));

    // The export's clean-up: lines whose item the credit note does not have are deleted.
    const QStringList creditItems{"A100", "B300", "FRT"};
    // The lines must be walked from the start, and removing the current line must not disturb the
    // fetches that follow. The freight line goes too, although "FRT" is in the list: the test
    // compares ITEM, which is empty on a charge line.
    newRecord(lines);
    while (lines->fetch())
        if (!creditItems.contains(lines->get("ITEM").toString())) lines->remove();
    EXPECT_EQ(walkLines(), QStringList{"A100 3"});

    // Each credit-note line is found again by its item or charge, or added.
    struct Line {
        int type;
        const char* code;
        const char* qty;
        const char* price;
        bool found;
    };
    // B300 was never on the invoice and the freight line was just deleted, so only A100 is
    // expected to be found.
    const Line creditLines[] = {{1, "A100", "1", "10.00", true},
                                {1, "B300", "2", "5.00", false},
                                {2, "FRT", "1", "25.00", false}};
    for (const Line& l : creditLines) {
        SCOPED_TRACE(l.code);
        newRecord(lines);
        lines->order(0);
        // The filter compares the field that fits the line type, such as ITEM = A100 or MISCCHARGE
        // = FRT. It searches the lines of the open document, which are not yet in the table.
        lines->browse(QString(l.type == 1 ? "ITEM = " : "MISCCHARGE = ") + l.code, true);
        const bool found = lines->fetch();
        EXPECT_EQ(found, l.found);
        if (!found) {
            // The failed search leaves no line to change, so a blank one is begun before the type
            // and code are put. A line that was found keeps its record, and with it the invoice's
            // line number and cost.
            newRecord(lines);
            lines->put("LINETYPE", l.type);
            lines->put(l.type == 1 ? "ITEM" : "MISCCHARGE", l.code);
            lines->put("QTYSHIPPED", l.qty);
        }
        lines->put("QTYRETURN", l.qty);
        lines->put("UNITPRICE", l.price);
        lines->put("RETURNTYPE", "1");
        if (found)
            lines->update();
        else
            lines->insert();
    }
    // The single row belongs to the earlier credit note.
    EXPECT_EQ(countRows("OE0220"), 1); // nothing is written before the header's insert

    // The base of 45.00 is 1 x 10.00 for A100, 2 x 5.00 for B300 and 25.00 freight. With 2.25 and
    // 0.70 of tax the note comes to 47.95.
    note->put("GOCALCTAX", 1);
    note->process();
    // GST 5% of 45.00; PST 7% of the A100 line only (B300 and freight are exempt).
    EXPECT_DOUBLE_EQ(note->get("TAMOUNT1").toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(note->get("TAMOUNT2").toDouble(), 0.70);
    EXPECT_DOUBLE_EQ(note->get("CRDNETWTX").toDouble(), 47.95);
    note->insert();
    EXPECT_EQ(note->get("CRDNUMBER").toString(), "CN000002");

    // The key is read from the inserted header, so the counts below cover this document's lines
    // and leave out those of the earlier note.
    const QString crd = note->get("CRDUNIQ").toString();
    EXPECT_EQ(countRows("OE0240", "\"CRDNUMBER\" = 'CN000002' AND \"INVNUMBER\" = 'IN000100' AND "
                                  "\"CUSTOMER\" = '1100'"),
              1);
    EXPECT_EQ(countRows("OE0220", "\"CRDUNIQ\" = " + crd), 3);
    // Line number 32 and cost 6 were never put by the test; they prove that the update changed the
    // line copied from the invoice.
    EXPECT_EQ(countRows("OE0220", "\"CRDUNIQ\" = " + crd +
                                      " AND \"ITEM\" = 'A100' AND \"QTYRETURN\" = 1 AND "
                                      "\"LINENUM\" = 32 AND \"COSUNTCST\" = 6"),
              1);
    EXPECT_EQ(countRows("OE0220", "\"CRDUNIQ\" = " + crd +
                                      " AND \"MISCCHARGE\" = 'FRT' AND \"EXTCRDMISC\" = 25 AND "
                                      "\"TCLASS2\" = 2"),
              1);
    // The A200 line was removed before the header's insert, so it must not have reached the table
    // at all.
    EXPECT_EQ(countRows("OE0220", "\"ITEM\" = 'A200'"), 0);
    // The earlier credit note's line is as it was.
    EXPECT_EQ(countRows("OE0220", "\"CRDUNIQ\" = 1 AND \"QTYRETURN\" = 5 AND \"LINENUM\" = -1"), 1);

    // Once inserted, the document's lines are the stored ones.
    EXPECT_EQ(walkLines().size(), 3);
}

TEST_P(ErpDocuments, anUnknownInvoiceNumberLeavesADocumentOfItsOwn) {
    openCreditNote();
    note->init();
    // The order number goes in before the invoice number, so a lookup that wrongly filled the
    // header would overwrite it and show up below.
    note->put("ORDNUMBER", "ORD1");
    note->put("INVNUMBER", "NOSUCH");
    note->put("CUSTOMER", "1200");
    note->put("INVDATE", "2024-03-01");
    EXPECT_EQ(note->get("ORDNUMBER").toString(), "ORD1");
    EXPECT_EQ(walkLines(), QStringList());
    // Direct lines keep their negative numbers and the order they were put in.
    for (int n = 1; n <= 3; ++n) {
        // Quantities 1, 2 and 3 at a price of 10 make the subtotal of 60.00.
        lines->init();
        lines->put("LINENUM", -n);
        lines->put("LINETYPE", 1);
        lines->put("ITEM", n == 2 ? "B300" : "A100");
        lines->put("QTYRETURN", QString::number(n));
        lines->put("UNITPRICE", "10");
        lines->insert();
    }
    note->put("GOCALCTAX", 1);
    note->process();
    EXPECT_DOUBLE_EQ(note->get("CRDSUBTOT").toDouble(), 60.00);
    note->insert();
    EXPECT_EQ(countRows("OE0240", "\"INVNUMBER\" = 'NOSUCH' AND \"ORDNUMBER\" = 'ORD1'"), 1);
    EXPECT_EQ(countRows("OE0220", "\"LINENUM\" IN (-1, -2, -3)"), 3);
    // No tax class is put on the line; class 2 comes from the PST exemption that SetUp stored for
    // B300.
    EXPECT_EQ(countRows("OE0220", "\"LINENUM\" = -2 AND \"ITEM\" = 'B300' AND \"TCLASS2\" = 2"), 1);
}

// Three print-state calls and two reports are recorded, each in its own list. The handle from the
// first call ties the picking slip to its print session, so process has to run before the report's
// parameters are set.
TEST_P(ErpDocuments, printStatesAndReportsAreRecordedInTheSession) {
    // The picking-slip run: prepare a print session, print with its handle, mark printed.
    auto state = open("OE0270");
    state->recordClear();
    state->recordCreate(0);
    state->put("OPTYPE", 13, false);
    state->put("FROMORDER", "ORD000001", false);
    state->put("TOORDER", "ORD000003", false);
    state->put("FROMLOC", " ", false);
    state->put("TOLOC", "Z", false);
    state->put("LBLREQUIRE", 0, false);
    state->process();
    const qlonglong handle = state->get("SESHNDL").toLongLong();
    EXPECT_GT(handle, 0);

    erp::Report slip;
    slip.select(session(), "OEPICK01[OEPICKORDER1.RPT]", "");
    slip.setParameter("CMPNAME", session().companyId());
    slip.setParameter("FROMSELECT", "ORD000001");
    slip.setParameter("SESHNDL", QString::number(handle));
    // Parameter names match whatever their letter case. The new value replaces the old one, while
    // the name keeps its first spelling and its place in the list, as the comparison below
    // expects.
    slip.setParameter("fromselect", "ORD000002"); // the same parameter again
    slip.setDestination(4);
    slip.print(1);

    // The same record is processed a second time without being cleared, so fields not put again
    // keep their values: TOORDER is still ORD000003 in the second recorded state.
    state->put("OPTYPE", 4);
    state->put("FROMLOC", "1");
    state->put("TOLOC", "ZZZZZZ");
    state->process();

    // The confirmation.
    erp::Report confirmation;
    confirmation.select(session(), "OECONF01[OECONF01.RPT]", "");
    confirmation.setParameter("SORTFROM", "ORD000001");
    confirmation.setDestination(1);
    confirmation.print(1);
    auto confirm = open("OE0270");
    confirm->init();
    confirm->put("OPTYPE", 3);
    confirm->put("FROMORDER", "ORD000001");
    confirm->put("TOORDER", "ORD000001");
    confirm->put("FROMLOC", "");
    confirm->put("TOLOC", "ZZZZZZ");
    confirm->process();

    const auto& printed = session().printedReports();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0].reportId, "OEPICK01[OEPICKORDER1.RPT]");
    EXPECT_EQ(printed[0].destination, 4);
    EXPECT_EQ(printed[0].mode, 1);
    using Param = QPair<QString, QString>;
    EXPECT_EQ(printed[0].parameters, (QList<Param>{{"CMPNAME", "SAMLTD"},
                                                   {"FROMSELECT", "ORD000002"},
                                                   {"SESHNDL", QString::number(handle)}}));
    EXPECT_EQ(printed[1].reportId, "OECONF01[OECONF01.RPT]");
    EXPECT_EQ(printed[1].destination, 1);
    const auto& states = session().printStateChanges();
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[0].operation, 13);
    EXPECT_EQ(states[0].sessionHandle, handle);
    EXPECT_EQ(states[1].operation, 4);
    EXPECT_EQ(states[1].toOrder, "ORD000003");
    EXPECT_EQ(states[2].operation, 3);
    EXPECT_EQ(states[2].toLocation, "ZZZZZZ");
    // Checked before the refusals below, so the error count at the end of the test starts from an
    // empty list.
    EXPECT_TRUE(session().errors().isEmpty());

    // Refusals come with an entry in the error list.
    erp::Report bad;
    const auto noId = expectErpError([&] { bad.select(session(), "", ""); });
    EXPECT_TRUE(noId.description().contains("does not exist"));
    EXPECT_THROW(bad.print(1), erp::Error); // nothing selected
    confirm->put("OPTYPE", 7);
    expectErpError([&] { confirm->process(); });
    EXPECT_EQ(session().errors().count(), 2);
    // The refused operation 7 must not be recorded as a print-state change; the three entries are
    // those of the accepted calls.
    EXPECT_EQ(session().printStateChanges().size(), 3);
}

// The credit-approval check: the user check first, then an active user holding "OECREDIT"
// through one of their Order Entry profiles of the company.
bool mayApproveCredit(erp::Session& s, const QString& user, const QString& password) {
    if (erp::usrValidate(s, 0, user.leftJustified(8, ' ', true), password) != 0) return false;
    // ADMIN needs no profile, but only after its password has been accepted.
    if (user == "ADMIN") return true;
    auto users = s.openView("AS0003", "AS");
    users->put("USERID", user);
    // A user without a record is refused in the same way as one who is disabled or locked out.
    if (!users->read() || users->get("DISABLED").toInt() || users->get("LOCKEDOUT").toInt())
        return false;
    auto profiles = s.openView("AS0002", "AS");
    auto resources = s.openView("AS0001", "AS");
    profiles->browse(erp::FilterBuilder()
                         .equals("USERID", user)
                         .equals("COMPANYID", s.companyId())
                         .equals("PGMID", "OE")
                         .text(),
                     true);
    while (profiles->fetch()) {
        // The resources are browsed anew for each profile, which replaces the previous filter. A
        // user may hold several profiles, and the first one with the right settles the matter.
        resources->browse(erp::FilterBuilder()
                              .equals("PGMID", "OE")
                              .equals("PROFILEID", profiles->get("PROFILEID").toString())
                              .text(),
                          true);
        while (resources->fetch())
            if (resources->get("RESOURCEID").toString() == "OECREDIT") return true;
    }
    // Reached when no profile grants the right, or when the user has none for this company.
    return false;
}

TEST_P(ErpDocuments, usersAreCheckedWithTheirRightsAsTheCreditApprovalAsks) {
    // This user gets a valid password, so the refusal expected in the table below can only come
    // from the LOCKEDOUT flag.
    store().insertRecord(*erp::sim::Catalogue::instance().view("AS0003"),
                         {{"USERID", "LOCKED"}, {"LOCKEDOUT", 1}});
    store().setPassword("LOCKED", "locked", 10);
    struct Case {
        const char* user;
        const char* password;
        // The two answers are kept apart because they can differ: KLEE passes the user check with
        // 0 and is still refused the approval.
        int check;    // usrValidate's answer
        bool approve; // the whole approval
    };
    // Ids come blank-filled; passwords ignore letter case.
    const Case cases[] = {
        {"JSMITH", "SECRET1", 0, true},
        {"JSMITH  ", "secret1", 0, true},
        {"JSMITH", "wrong", 1, false},
        {"KLEE", "KLEE", 0, false},         // valid, but no credit right
        {"OLDUSER", "OLD", 1, false},       // disabled
        {"LOCKED", "LOCKED", 1, false},     // locked out
        {"JSMITHXYZ", "SECRET1", 1, false}, // a longer id is another user
        {"ADMIN", "ADMIN", 0, true},
        {"ADMIN", "", 1, false},
        {"", "", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // The check is given the id exactly as the table has it, blanks included, while
        // mayApproveCredit gets it trimmed and fills it up itself.
        EXPECT_EQ(erp::usrValidate(session(), 0, c.user, c.password), c.check);
        EXPECT_EQ(mayApproveCredit(session(), QString(c.user).trimmed(), c.password), c.approve);
    }
    // A refused user is an ordinary answer and not an ERP error, so after all these cases the list
    // must still be empty.
    EXPECT_TRUE(session().errors().isEmpty());

    // A quote in a user id stays inside its value: no profile, no error.
    auto profiles = open("AS0002");
    profiles->browse(erp::FilterBuilder().equals("USERID", "JSMITH\" OR PGMID = \"OE").text(),
                     true);
    EXPECT_FALSE(profiles->fetch());
    EXPECT_TRUE(session().errors().isEmpty());
    // An unknown user is simply not found.
    auto users = open("AS0003");
    users->put("USERID", "NOBODY");
    // A read that finds no record returns false and does not throw, which mayApproveCredit relies
    // on.
    EXPECT_FALSE(users->read());
}

// Tests written with TEST_P run only when their suite is instantiated, so without this line none
// of the tests above would be run for an engine.
BV_INSTANTIATE_ENGINES(ErpDocuments);

} // namespace
