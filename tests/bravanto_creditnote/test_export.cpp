// The export of a credit note into the ERP, by the invoice path and the direct path, a failure
// after the ERP insert, and the quota give-back of an exported note.
#include "NoteFixture.h"

#include "bravanto/Globals.h"

#include "platform/erpsim/Store.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

class ExportTest : public bvtest::NoteTest {
protected:
    QVariant stored(const char* column) {
        return scalar(QString("SELECT %1 FROM CreditNote").arg(column));
    }
    // The quota variant, with quota categories (a VALUES list) and a period of customer 1120
    // around today with 30 of 100 used.
    void quotaFor1120(const QString& categories) {
        setDefaults("Configure", 2);
        cnn().execute("INSERT INTO CateQuota (Category, DrawDown) VALUES " + categories);
        cnn().execute("INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue, qaUsed) VALUES "
                      "('1120', ?, ?, 100, 30)",
                      {QDate::currentDate().addDays(-10), QDate::currentDate().addDays(10)});
    }
};

TEST_P(ExportTest, AnInvoiceNoteBecomesAnErpNoteWithItsRemainingLines) {
    copyInvoice("IN007002");
    w->Delete_CNDetail(2);
    typeCell(1, 7, "2");
    w->mnuFileSub_Click(5);

    const QString number = stored("CNNumber").toString();
    ASSERT_TRUE(number.startsWith("CN")) << number.toStdString();
    EXPECT_EQ(stored("Exported").toInt(), 1);
    EXPECT_EQ(w->lmeCNNumber->text(), number);
    EXPECT_TRUE(w->chkExport->isChecked());
    const QVariantMap note = erpNote(number);
    EXPECT_EQ(note.value("INVNUMBER").toString(), "IN007002");
    EXPECT_EQ(note.value("CUSTOMER").toString(), "1120");
    const QList<QVariantMap> lines = erpLines(note.value("CRDUNIQ"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].value("ITEM").toString(), "FA0011");
    EXPECT_DOUBLE_EQ(lines[0].value("QTYRETURN").toDouble(), 2);
    EXPECT_EQ(lines[1].value("ITEM").toString(), "PW0033");
    // 2 × 70.42 + 6 × 136.67 = 960.86, taxed 5% and 7%.
    EXPECT_DOUBLE_EQ(note.value("CRDSUBTOT").toDouble(), 960.86);
    EXPECT_NEAR(note.value("CRDTAXTOT").toDouble(), 48.04 + 67.26, 0.011);
    // Exported: its boxes and lines read-only.
    for (QWidget* box : std::initializer_list<QWidget*>{w->lmeCustomer, w->txtDesc, w->flgNote})
        EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(w->mnuFileSub[5]->isEnabled());
}

// An exported note keeps its calendar and its ship-to location, location and customer finders:
// the first three change its row, which closing writes; its customer stays the one the ERP
// credited.
TEST_P(ExportTest, AnExportedNotesCalendarAndFindersStayUsable) {
    copyInvoice("IN007002");
    w->mnuFileSub_Click(5);
    ASSERT_EQ(stored("Exported").toInt(), 1);
    const QString number = stored("CNNumber").toString();
    for (QWidget* button : std::initializer_list<QWidget*>{w->gkbReturnDate, w->gkbShipToLoc,
                                                           w->gkbLocation, w->gkbCustomer})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    for (int entry : {1, 5, 6})
        EXPECT_TRUE(w->mnuSearchSub[entry]->isEnabled()) << entry;

    w->shipToFinder = [](const QString&) { return QPair<QString, QString>("DOCK", "Dock"); };
    w->locationFinder = [] { return QPair<QString, QString>("2", "Calgary Depot"); };
    w->customerFinder = [](int, const QString&) {
        return QPair<QString, QString>("1100", "Alder Hardware");
    };
    QTest::mouseClick(w->gkbShipToLoc, Qt::LeftButton);
    w->mnuSearchSub[6]->trigger();
    w->mnuSearchSub[1]->trigger();
    QTest::mouseClick(w->gkbReturnDate, Qt::LeftButton);
    ASSERT_TRUE(w->mvwNote->isVisible());
    const QDate returned(2024, 3, 15);
    emit w->mvwNote->clicked(returned);
    EXPECT_EQ(w->lmeShipToLoc->text(), "DOCK");
    EXPECT_EQ(w->lmeLocation->text(), "2");
    EXPECT_EQ(w->lblLocName->text(), " Calgary Depot");
    EXPECT_EQ(w->lmeCustomer->text(), "1120");

    w->close();
    adodb::Recordset row = cnn().query(
        "SELECT ShipToLoc, Location, ReturnDate, CustNumber, CNNumber, Exported FROM CreditNote");
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.value("ShipToLoc").toString(), "DOCK");
    EXPECT_EQ(row.value("Location").toString(), "2");
    EXPECT_EQ(row.value("ReturnDate").toDate(), returned);
    EXPECT_EQ(row.value("CustNumber").toString().trimmed(), "1120");
    EXPECT_EQ(row.value("CNNumber").toString(), number);
    EXPECT_EQ(row.value("Exported").toInt(), 1);
}

TEST_P(ExportTest, ANoteForACustomerWithTypedItemsTakesTheDirectPath) {
    newNoteFor("1100");
    ASSERT_TRUE(w->hasHeaderRow());
    w->Add_DetailLine();
    typeCell(1, 3, "FA0001");
    EXPECT_EQ(w->flgNote->TextMatrix(1, 4), "Wood screw M");
    typeCell(1, 7, "3");
    w->Add_DetailLine();
    typeCell(2, 3, "FA0001");
    typeCell(2, 7, "1");
    // Two lines of one item stay two lines; a line without a cost sends none.
    w->m_rsDetailNote.setAbsolutePosition(2);
    w->m_rsDetailNote.setValue("ItemCost", QVariant());
    w->m_bolSaveDetail = true;
    w->mnuFileSub_Click(5);

    const QString number = stored("CNNumber").toString();
    ASSERT_TRUE(number.startsWith("CN")) << number.toStdString();
    const QVariantMap note = erpNote(number);
    EXPECT_EQ(note.value("CUSTOMER").toString(), "1100");
    const QList<QVariantMap> lines = erpLines(note.value("CRDUNIQ"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].value("LINENUM").toInt(), -2);
    EXPECT_EQ(lines[1].value("LINENUM").toInt(), -1);
    EXPECT_DOUBLE_EQ(lines[1].value("QTYRETURN").toDouble(), 3);
    EXPECT_GT(lines[1].value("COSUNTCST").toDouble(), 0);
    EXPECT_DOUBLE_EQ(lines[0].value("COSUNTCST").toDouble(), 0);
    EXPECT_EQ(lines[1].value("TCLASS1").toInt(), 1);
    EXPECT_GT(note.value("CRDTAXTOT").toDouble(), 0);
}

TEST_P(ExportTest, AFailedStoreAfterTheErpInsertLocksTheNoteAndARetryStoresIt) {
    copyInvoice("IN007000");
    failUpdatesWhen("CreditNote", "NEW.CNNumber LIKE 'CN%'");
    QString number;
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        w->mnuFileSub_Click(5);
        number = w->lmeCNNumber->text();
        ASSERT_TRUE(number.startsWith("CN"));
        EXPECT_TRUE(boxes.prompts().last().contains(number));
    }
    EXPECT_EQ(stored("Exported").toInt(), 0);
    EXPECT_FALSE(w->txtDesc->isEnabled());
    EXPECT_FALSE(w->flgNote->isEnabled());
    dropFailures("CreditNote");
    w->mnuFileSub_Click(5);
    EXPECT_EQ(stored("CNNumber").toString(), number);
    EXPECT_EQ(stored("Exported").toInt(), 1);
    // One ERP note only.
    EXPECT_EQ(
        erpNote("CN" + QString::number(number.mid(2).toInt() + 1).rightJustified(6, '0')).size(),
        0);
}

TEST_P(ExportTest, TheQuotaVariantGivesQuotaBackAndRecordsIt) {
    quotaFor1120("('FAST', 1.5), ('TOOL', 2)");
    copyInvoice("IN007002");
    // FAST 4 × 1.5 + TOOL 5 × 2; the POWR line has no quota category.
    EXPECT_EQ(w->lblQuota->text(), "16");
    w->mnuFileSub_Click(5);
    EXPECT_DOUBLE_EQ(scalar("SELECT qaUsed FROM CustQuota").toDouble(), 14);
    const QString number = stored("CNNumber").toString();
    adodb::Recordset rs =
        cnn().query("SELECT * FROM QuotaChanges WHERE CustNum = '1120' ORDER BY DetailLine");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("QuoteID").toString(), number);
    EXPECT_EQ(rs.value("APItem").toString(), "FA0011");
    EXPECT_DOUBLE_EQ(rs.value("QuotaChanged").toDouble(), 4);
    EXPECT_DOUBLE_EQ(rs.value("QuantOrdered").toDouble(), 0);
    rs.moveNext();
    EXPECT_EQ(rs.value("DetailLine").toInt(), 2);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

// A line not yet given an item has no category: it gives no quota back, and the totals run over
// it without a word.
TEST_P(ExportTest, ALineWithoutACategoryGivesNoQuotaBack) {
    quotaFor1120("('FAST', 1.5), ('TOOL', 2)");
    copyInvoice("IN007002");
    ui::ScriptedResponder boxes;
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 4));
    QTest::keyClick(w->m_gridEditor->editor(), Qt::Key_Insert);
    ASSERT_EQ(w->m_rsDetailNote.recordCount(), 4);
    typeCell(1, 7, "2");
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // FAST 2 × 1.5 + TOOL 5 × 2.
    EXPECT_EQ(w->lblQuota->text(), "13");
}

// An export that fails once the ERP holds the note, when its number is stored or when the quota
// is given back, is retried from a window opened afresh: the ERP keeps one note.
TEST_P(ExportTest, ARetryAfterEachFailingStepMakesOneNote) {
    quotaFor1120("('FAST', 1.5)");
    const auto erpNotes = [] {
        QSqlQuery q = g_objSession->store().select("SELECT COUNT(*) FROM \"OE0240\"", {});
        return q.next() ? q.value(0).toInt() : -1;
    };
    const std::pair<const char*, const char*> failures[] = {
        {"CreditNote", "NEW.CNNumber LIKE 'CN%'"}, {"CustQuota", "1 = 1"}};
    for (const auto& [table, condition] : failures) {
        SCOPED_TRACE(table);
        copyInvoice("IN007002");
        const long id = scalar("SELECT MAX(CNID) FROM CreditNote").toLongLong();
        const int before = erpNotes();
        failUpdatesWhen(table, condition);
        {
            ui::ScriptedResponder boxes;
            boxes.answer(ui::vbOK).answer(ui::vbOK);
            w->mnuFileSub[5]->trigger();
        }
        EXPECT_EQ(erpNotes(), before + 1);
        EXPECT_EQ(scalar("SELECT Exported FROM CreditNote WHERE CNID = ?", {qlonglong(id)}).toInt(),
                  0);
        // Closed, and the note opened again in a new window: nothing kept in memory.
        w = std::make_unique<frmCNote>();
        w->show();
        w->creditNoteFinder = [id] { return id; };
        w->gkbCreditNote_Click();
        dropFailures(table);
        w->mnuFileSub[5]->trigger();
        EXPECT_EQ(erpNotes(), before + 1);
        EXPECT_EQ(scalar("SELECT Exported FROM CreditNote WHERE CNID = ?", {qlonglong(id)}).toInt(),
                  1);
        EXPECT_TRUE(scalar("SELECT CNNumber FROM CreditNote WHERE CNID = ?", {qlonglong(id)})
                        .toString()
                        .startsWith("CN"));
        // The record of the note made stays, for any later export on any workstation.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ErpIntent WHERE eiDocID = ? AND eiState = 2",
                         {qlonglong(id)})
                      .toInt(),
                  1);
        EXPECT_TRUE(w->chkExport->isChecked());
    }
    EXPECT_DOUBLE_EQ(scalar("SELECT qaUsed FROM CustQuota").toDouble(), 30 - 2 * 6);
}

BV_INSTANTIATE_ENGINES(ExportTest);
