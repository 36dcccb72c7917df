/*
 * Opens the credit note window on a signed-on program and gives the tests short ways to drive it
 * and to read back what it stored. SetUp must run first, as the helpers use the window, the quote
 * connection or the ERP session it leaves ready. postInvoice writes an invoice that copyInvoice
 * can then bring into the window, while newNoteFor and typeCell act as a user would. erpNote finds
 * a posted note by its number, and its CRDUNIQ leads erpLines to the lines.
 */
#include "NoteFixture.h"

#include "bravanto/Globals.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/DataSources.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <optional>

namespace bvtest {

void NoteTest::SetUp() {
    ProgramTest::SetUp();
    // A skip or fatal failure in the base class only returns from that function, so it has to be
    // looked for here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
    // The direct connection to the ERP company's database, which the window opens on engine 1.
    adodb::addDataSource({demoCompanyId(), adodb::eDBPervasive, QString(), 0,
                          erp::Session::companyFile(demoCompanyId()), QString()});
    w = std::make_unique<frmCNote>();
    // Answers 0 at once in place of the finder, which would wait for a user.
    w->creditNoteFinder = [] { return 0L; };
    w->show();
    // Qt gives the keyboard focus only to fields of the active window, and the helpers below rely
    // on setFocus.
    QApplication::setActiveWindow(w.get());
}

void NoteTest::TearDown() {
    // The window goes first, while the recordset and the session it works with still exist.
    w.reset();
    g_rsDefaults = adodb::Recordset();
    ProgramTest::TearDown();
}

QVariant NoteTest::scalar(const QString& sql, const QVariantList& parameters) {
    adodb::Recordset rs = cnn().query(sql, parameters);
    // No row gives an invalid QVariant, which toInt turns into 0.
    if (rs.eof()) return {};
    return rs.field(0).value();
}

int NoteTest::count(const QString& table, const QString& where, const QVariantList& parameters) {
    return scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, parameters).toInt();
}

void NoteTest::setDefaults(const QString& column, const QVariant& value) {
    // There is no WHERE, so the column changes in every row; the recordset is then read again
    // because it still holds the old value.
    cnn().execute("UPDATE Defaults SET " + column + " = ?", {value});
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
}

void NoteTest::postInvoice(const QString& number, int uniq, int lines,
                           const std::function<void(int, QVariantMap&)>& adjust) {
    erp::sim::Store& store = currentSession().store();
    const auto& catalogue = erp::sim::Catalogue::instance();
    store.insertRecord(*catalogue.view("OE0420"), {{"INVUNIQ", uniq},
                                                   {"INVNUMBER", number},
                                                   {"ORDNUMBER", "ORD" + number},
                                                   {"CUSTOMER", "1100"},
                                                   {"BILNAME", "Alder Hardware"},
                                                   {"DESC", "A large invoice"},
                                                   {"REFERENCE", "REF-9"},
                                                   {"PONUMBER", "PO9"},
                                                   {"INVDATE", QDate(2024, 3, 1)},
                                                   {"ORDDATE", QDate(2024, 2, 27)},
                                                   {"LOCATION", "1"},
                                                   {"INSOURCURR", "CAD"},
                                                   {"TERMS", "N30"},
                                                   {"TAXGROUP", "BC"},
                                                   {"TAUTH1", "GST"},
                                                   {"TAUTH2", "PST"},
                                                   {"TCLASS1", 1},
                                                   {"TCLASS2", 1}});
    const char* const items[] = {"FA0001", "TO0002", "PW0003", "PL0004", "PA0006"};
    for (int n = 1; n <= lines; ++n) {
        const char* item = items[n % std::size(items)];
        QVariantMap line{{"INVUNIQ", uniq},
                         {"LINENUM", 32 * n},
                         {"LINETYPE", 1},
                         {"ITEM", item},
                         {"DESC", QString("Item %1").arg(item)},
                         {"UNITCOST", 3.5 + n % 7},
                         {"QTYORDERED", 1 + n % 5},
                         {"QTYSHIPPED", 1 + n % 5},
                         {"INVUNIT", "EA"},
                         {"UNITCONV", 1},
                         {"UNITPRICE", 9.75 + n % 11},
                         {"PRICELIST", "RETAIL"},
                         {"CATEGORY", "FAST"},
                         {"LOCATION", "1"},
                         {"TCLASS1", 1},
                         {"TCLASS2", 1},
                         {"TINCLUDED1", 0},
                         {"TINCLUDED2", 0},
                         {"TRATE1", 5},
                         {"TRATE2", 7}};
        // Runs after the defaults are set and before the insert, so a test can replace or add any
        // field of line n.
        if (adjust) adjust(n, line);
        store.insertRecord(*catalogue.view("OE0400"), line);
    }
}

void NoteTest::copyInvoice(const QString& invoiceNumber) {
    // The number is captured by value, as the function stays in the window after this call
    // returns.
    w->invoiceFinder = [invoiceNumber](const QString&) { return invoiceNumber; };
    // Without the direct connection (engine 2) the finder's delay notice comes first.
    std::optional<ui::ScriptedResponder> notice;
    // Without a notice to answer no responder is set up; otherwise it lasts until the click has
    // been handled.
    if (!g_cnnAccpac) notice.emplace().answer(ui::vbOK);
    w->gkbInvoice_Click();
}

void NoteTest::newNoteFor(const QString& customer) {
    w->mnuFileSub_Click(2);
    w->lmeCustomer->setFocus();
    w->lmeCustomer->setText(customer);
    // setText alone does not count as leaving the field, so the check is called directly. A failed
    // ASSERT ends only this helper, not the test that called it.
    ASSERT_TRUE(ui::LeaveGuard::validate(w->lmeCustomer));
}

void NoteTest::typeCell(int row, int col, const QString& text) {
    ASSERT_TRUE(w->m_gridEditor->editCell(row, col));
    QLineEdit* editor = w->m_gridEditor->editor();
    // Typing then replaces the cell's old text instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
}

QVariantMap NoteTest::erpNote(const QString& number) {
    auto view = g_objSession->openView("OE0240", "OE");
    // Chooses the key before the number is put, so that read looks the note up by it. An unknown
    // number gives an empty map.
    view->order(1);
    view->put("CRDNUMBER", number);
    QVariantMap note;
    if (!view->read()) return note;
    for (const char* f : {"CRDUNIQ", "INVNUMBER", "CUSTOMER", "CRDSUBTOT", "CRDTAXTOT", "CRDNETWTX",
                          "TAMOUNT1", "TAMOUNT2"})
        note.insert(f, view->get(f));
    return note;
}

QList<QVariantMap> NoteTest::erpLines(const QVariant& crdUniq) {
    auto view = g_objSession->openView("OE0220", "OE");
    // crdUniq must hold a value, such as CRDUNIQ from erpNote; an empty one would leave the filter
    // without its right side.
    view->browse("CRDUNIQ = " + crdUniq.toString(), true);
    QList<QVariantMap> lines;
    while (view->fetch()) {
        QVariantMap line;
        for (const char* f :
             {"LINENUM", "ITEM", "QTYRETURN", "UNITPRICE", "COSUNTCST", "RETURNTYPE", "TCLASS1"})
            line.insert(f, view->get(f));
        lines.append(line);
    }
    return lines;
}

} // namespace bvtest
