#include "NoteFixture.h"

#include "bravanto/Globals.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/DataSources.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/LeaveGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace bvtest {

void NoteTest::SetUp() {
    ProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
    // The direct connection to the ERP company's database, which the window opens on engine 1.
    adodb::addDataSource({demoCompanyId(), adodb::eDBPervasive, QString(), 0,
                          erp::Session::companyFile(demoCompanyId()), QString()});
    w = std::make_unique<frmCNote>();
    w->creditNoteFinder = [] { return 0L; };
    w->show();
    QApplication::setActiveWindow(w.get());
}

void NoteTest::TearDown() {
    w.reset();
    g_rsDefaults.close();
    ProgramTest::TearDown();
}

QVariant NoteTest::scalar(const QString& sql, const QVariantList& parameters) {
    adodb::Recordset rs = cnn().query(sql, parameters);
    if (rs.eof()) return {};
    return rs.field(0).value();
}

int NoteTest::count(const QString& table, const QString& where, const QVariantList& parameters) {
    return scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, parameters).toInt();
}

void NoteTest::setDefaults(const QString& column, const QVariant& value) {
    cnn().execute("UPDATE Defaults SET " + column + " = ?", {value});
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
}

void NoteTest::failUpdatesWhen(const QString& table, const QString& condition) {
    if (engine() == Engine::SQLite) {
        cnn().execute("CREATE TRIGGER fail_" + table + " BEFORE UPDATE ON " + table + " WHEN " +
                      condition + " BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
        return;
    }
    cnn().execute("CREATE FUNCTION fail_" + table + "() RETURNS trigger AS $$ BEGIN IF " +
                  condition +
                  " THEN RAISE EXCEPTION 'forced failure'; END IF; RETURN NEW; END "
                  "$$ LANGUAGE plpgsql");
    cnn().execute("CREATE TRIGGER fail_" + table + " BEFORE UPDATE ON " + table +
                  " FOR EACH ROW EXECUTE FUNCTION fail_" + table + "()");
}

void NoteTest::dropFailures(const QString& table) {
    if (engine() == Engine::SQLite) {
        cnn().execute("DROP TRIGGER fail_" + table);
        return;
    }
    cnn().execute("DROP TRIGGER fail_" + table + " ON " + table);
}

void NoteTest::copyInvoice(const QString& invoiceNumber) {
    w->invoiceFinder = [invoiceNumber](const QString&) { return invoiceNumber; };
    w->gkbInvoice_Click();
}

void NoteTest::newNoteFor(const QString& customer) {
    w->mnuFileSub_Click(2);
    w->lmeCustomer->setFocus();
    w->lmeCustomer->setText(customer);
    ASSERT_TRUE(ui::LeaveGuard::validate(w->lmeCustomer));
}

void NoteTest::typeCell(int row, int col, const QString& text) {
    ASSERT_TRUE(w->m_gridEditor->editCell(row, col));
    QLineEdit* editor = w->m_gridEditor->editor();
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
}

QVariantMap NoteTest::erpNote(const QString& number) {
    auto view = g_objSession->openView("OE0240", "OE");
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
