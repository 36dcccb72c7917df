// Journey 6: a credit note made from a demo invoice, saved, exported and found again.
#include "Journey.h"

#include "bravanto/Globals.h"
#include "bravanto/creditnote/frmCNote.h"
#include "bravanto/quotewindow/frmMain.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "roravado/frmRORavado.h"
#include "vevovado/frmVEVovado.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>

namespace journey {
namespace {

class CreditNoteJourney : public JourneyTest {};

// The texts of the finder's row that holds text in one of its cells; empty when none does.
QStringList finderRow(QWidget& finder, const QString& text) {
    ui::FlexGrid* grid = nullptr;
    if (auto* erp = qobject_cast<roravado::frmRORavado*>(&finder)) grid = erp->FinderGrid;
    if (auto* own = qobject_cast<frmVEVovado*>(&finder)) grid = own->flgFinder;
    for (int row = grid ? grid->FixedRows() : 0; grid && row < grid->Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid->Cols(); ++col)
            cells << grid->TextMatrix(row, col).trimmed();
        if (cells.contains(text)) return cells;
    }
    return {};
}

TEST_P(CreditNoteJourney, MadeFromADemoInvoice) {
    frmMain* w = signOn(1, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    user().menu(w->mnuFileCreditNote);
    auto* note = user().window<frmCNote>("frmCNote");
    ASSERT_NE(note, nullptr);
    user().picture("credit notes", note);
    user().toolButton(note->tlbNote, note->tlbButtons[1]); // New
    user().settle();
    user().typeInto(note->lmeCustomer, "1100");
    user().key(Qt::Key_Tab);
    user().settle();
    user().picture("customer", note);
    // On a server the note's finders search the ERP's database directly; on the embedded engine
    // they go through the ERP, which may take its time.
    const bool direct = engine() == bvtest::Engine::PostgreSQL;
    if (!direct) user().expectBox("Possible Search Delay", QMessageBox::Ok);
    user().expectWindow(direct ? "frmVEVovado" : "roravado::frmRORavado", [&](QWidget& finder) {
        user().picture("invoice finder", &finder);
        // The invoice is billed to the customer by its name.
        const QStringList invoice = finderRow(finder, "IN007000");
        EXPECT_TRUE(invoice.contains("Alder Hardware")) << invoice.join(" | ").toStdString();
        user().pick(finder, QString(), "IN007000");
    });
    user().click(note->gkbInvoice);
    user().settle();
    user().picture("invoice", note);
    EXPECT_EQ(note->txtInvoice->text().trimmed(), "IN007000");
    EXPECT_EQ(note->flgNote->TextMatrix(1, 3).trimmed(), "FA0001");

    // Saved: the note keeps the invoice it was made from.
    user().toolButton(note->tlbNote, note->tlbButtons[2]);
    user().settle();
    user().picture("saved", note);
    adodb::Connection db;
    db.open(demo().parameters(kImportDatabase));
    const auto stored = [&] {
        return db.query("SELECT CNID, CNNumber, InvNumber, Exported FROM CreditNote "
                        "WHERE CustNumber = '1100' ORDER BY CNID DESC");
    };
    {
        adodb::Recordset row = stored();
        ASSERT_FALSE(row.eof()) << "the credit note was not stored";
        EXPECT_EQ(row.value("InvNumber").toString().trimmed(), "IN007000");
    }

    // Exported: it then carries the ERP's credit note number, on the invoice.
    user().toolButton(note->tlbNote, note->tlbButtons[3]);
    user().settle();
    user().picture("exported", note);
    adodb::Recordset row = stored();
    ASSERT_FALSE(row.eof());
    const QString number = row.value("CNNumber").toString().trimmed();
    EXPECT_NE(row.value("Exported").toInt(), 0);
    EXPECT_EQ(note->lmeCNNumber->text().trimmed(), number);
    {
        adodb::Connection erpDb;
        erpDb.open(DemoCopy::erpCompany(kImportCompany));
        adodb::Recordset erpNote =
            erpDb.query("SELECT INVNUMBER, CUSTOMER FROM OE0240 WHERE CRDNUMBER = ?", {number});
        ASSERT_FALSE(erpNote.eof()) << number.toStdString();
        EXPECT_EQ(erpNote.value("INVNUMBER").toString().trimmed(), "IN007000");
        EXPECT_EQ(erpNote.value("CUSTOMER").toString().trimmed(), "1100");
    }

    // A new note, then the exported one found again through Search > Credit Note.
    user().toolButton(note->tlbNote, note->tlbButtons[1]);
    user().settle();
    user().expectWindow("frmVEVovado",
                        [&](QWidget& finder) { user().pick(finder, number, number); });
    user().menu(note->mnuSearchSub[0]);
    user().settle();
    user().picture("found again", note);
    EXPECT_EQ(note->lmeCNNumber->text().trimmed(), number);
    EXPECT_EQ(note->txtInvoice->text().trimmed(), "IN007000");
    EXPECT_EQ(note->lmeCustomer->text().trimmed(), "1100");
}

BV_INSTANTIATE_ENGINES(CreditNoteJourney);

} // namespace
} // namespace journey
