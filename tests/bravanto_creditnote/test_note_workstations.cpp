// Two workstations on one quote database: this test's credit-note window is one, a child
// process signed on to the same databases is the other. A credit note becomes one ERP credit
// note whatever the two do, and an exported note is not changed by a save.
#include "NoteFixture.h"

#include "bravanto/Globals.h"

#include "editbox/TeskEditbox.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

namespace {

const char kNoteDesk[] = "NoteWorkstation.DISABLED_ExportsTheNote";
const char kNoteWriter[] = "NoteWorkstation.DISABLED_WritesTheNote";

// The other workstation: this program signed on as the parent's test is, its credit-note window
// open on the note of the job as a user opens it; job does the rest with the window.
void atOtherDesk(const std::function<void(const bvtest::WorkstationProcess&, frmCNote&)>& job) {
    bvtest::WorkstationProcess desk;
    ASSERT_TRUE(desk.started());
    g_rsDefaults = quoteConnection().query("SELECT * FROM Defaults");
    ui::ScriptedResponder::setFailureHandler([](const QString&) {});
    {
        auto w = std::make_unique<frmCNote>();
        const long id = desk.value("note").toLong();
        w->creditNoteFinder = [id] { return id; };
        w->show();
        QApplication::setActiveWindow(w.get());
        w->gkbCreditNote_Click();
        ASSERT_EQ(w->openCNID(), id);
        job(desk, *w);
    }
    g_rsDefaults = adodb::Recordset();
}

// Exports the job's note, saying the titles of the boxes it met. "stop" puts a stop in the
// export (at the ERP's insert of the note, or where the note is marked exported), "pause" makes
// that stop wait for the parent instead of ending the program.
TEST(NoteWorkstation, DISABLED_ExportsTheNote) {
    atOtherDesk([](const bvtest::WorkstationProcess& desk, frmCNote& w) {
        const QString stop = desk.value("stop");
        const bool pause = desk.value("pause") == "yes";
        if (stop == "insert") bvtest::WorkstationProcess::stopAtErpInsert("OE0240", pause);
        if (stop == "record")
            bvtest::WorkstationProcess::stopAtQuoteWrite("CreditNote", "Exported");
        ui::ScriptedResponder boxes;
        w.mnuFileSub[5]->trigger();
        bvtest::WorkstationProcess::say("BOXES " + bvtest::boxTitles(boxes).join('|'));
        if (!stop.isEmpty() && !pause) bvtest::WorkstationProcess::end();
    });
}

// Writes lines of the job's note as a user does: with "quantity", line 1's quantity returned
// typed; with "delete", that line deleted by its key; then Save. Says the titles of the boxes it
// met.
TEST(NoteWorkstation, DISABLED_WritesTheNote) {
    atOtherDesk([](const bvtest::WorkstationProcess& desk, frmCNote& w) {
        ui::ScriptedResponder boxes;
        if (const QString quantity = desk.value("quantity"); !quantity.isEmpty()) {
            ASSERT_TRUE(w.m_gridEditor->editCell(1, 7));
            QLineEdit* editor = w.m_gridEditor->editor();
            editor->selectAll();
            QTest::keyClicks(editor, quantity);
            QTest::keyClick(editor, Qt::Key_Tab);
        }
        if (const int line = desk.value("delete").toInt(); line > 0) {
            bvtest::clickCell(*w.flgNote, line, 1);
            boxes.answer(ui::vbYes);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        }
        w.mnuFileSub[3]->trigger();
        bvtest::WorkstationProcess::say("BOXES " + bvtest::boxTitles(boxes).join('|'));
    });
}

class NoteWorkstationsTest : public bvtest::NoteTest {
protected:
    int erpNotes() {
        QSqlQuery q = g_objSession->store().select("SELECT COUNT(*) FROM \"OE0240\"", {});
        return q.next() ? q.value(0).toInt() : -1;
    }
    // A note copied from an invoice, stored; the window holds it.
    long storedNote() {
        copyInvoice("IN007002");
        return scalar("SELECT MAX(CNID) FROM CreditNote").toLongLong();
    }
    QVariant column(long id, const char* name) {
        return scalar(QString("SELECT %1 FROM CreditNote WHERE CNID = ?").arg(name),
                      {qlonglong(id)});
    }
    // The note of this window, opened afresh as a user opens it.
    void reopen(long id) {
        w->creditNoteFinder = [id] { return id; };
        w->gkbCreditNote_Click();
        ASSERT_EQ(w->openCNID(), id);
    }
    // Exported once, and shown so.
    void expectExportedOnce(long id, int notesBefore) {
        EXPECT_EQ(erpNotes(), notesBefore + 1);
        EXPECT_EQ(column(id, "Exported").toInt(), 1);
        const QString number = column(id, "CNNumber").toString().trimmed();
        EXPECT_TRUE(number.startsWith("CN")) << number.toStdString();
        EXPECT_EQ(w->lmeCNNumber->text().trimmed(), number);
        EXPECT_TRUE(w->chkExport->isChecked());
        EXPECT_FALSE(w->txtDesc->isEnabled());
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ErpIntent WHERE eiDocID = ? AND eiState = 2",
                         {qlonglong(id)})
                      .toInt(),
                  1);
    }
};

// Workstation 2 holds the note while workstation 1 exports it: its Export, and its Save of a
// change, are refused with the note's number, and the window shows the note as stored.
TEST_P(NoteWorkstationsTest, ANoteExportedElsewhereIsNeitherExportedNorSavedAgain) {
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "Save of a change" : "Export");
        const long id = storedNote();
        const QString description = column(id, "Description").toString();
        const int before = erpNotes();
        auto desk = startWorkstation(kNoteDesk, {"note", QString::number(id)});
        EXPECT_EQ(desk->waitFor("BOXES"), QString());
        EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        if (saving) {
            w->txtDesc->setFocus();
            QTest::keyClicks(w->txtDesc, "Changed here");
            w->mnuFileSub[3]->trigger();
        } else {
            w->mnuFileSub[5]->trigger();
        }
        ASSERT_EQ(bvtest::boxTitles(boxes), QStringList{"Credit Note Already Exported"});
        const QString said = boxes.boxes().first().prompt;
        EXPECT_TRUE(said.contains("as " + column(id, "CNNumber").toString().trimmed()))
            << said.toStdString();
        EXPECT_TRUE(said.contains("The window now shows the stored credit note."))
            << said.toStdString();
        EXPECT_EQ(column(id, "Description").toString(), description);
        expectExportedOnce(id, before);
    }
}

// Workstation 2 holds the note while workstation 1 exports it, or has exported it, and writes a
// line of it: a line changed and left for another row, a line added, a line deleted. Nothing is
// written, the box says why, and the window shows the note as stored.
TEST_P(NoteWorkstationsTest, ALineWrittenIntoANoteExportedElsewhereIsRefused) {
    enum class Write { Left, Added, Deleted };
    const struct {
        const char* name;
        Write write;
        bool during; // while the other workstation's export is held before the ERP's insert
    } cases[] = {{"a line left", Write::Left, false},
                 {"a line added", Write::Added, false},
                 {"a line deleted", Write::Deleted, false},
                 {"a line left during the export", Write::Left, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long id = storedNote();
        const QVariantList note{qlonglong(id)};
        const int lines = count("CNDetail", "CNID = ?", note);
        ASSERT_GE(lines, 2);
        const auto firstLine = [&] {
            return scalar("SELECT ItemDesc FROM CNDetail WHERE CNID = ? AND LineNum = 1", note)
                .toString();
        };
        const QString description = firstLine();
        const int before = erpNotes();
        QStringList job{"note", QString::number(id)};
        if (c.during) job << QStringList{"stop", "insert", "pause", "yes"};
        auto desk = startWorkstation(kNoteDesk, job);
        if (c.during) {
            ASSERT_TRUE(desk->waitFor("PAUSED")) << desk->output().toStdString();
        } else {
            EXPECT_EQ(desk->waitFor("BOXES"), QString());
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
        }
        ui::ScriptedResponder boxes;
        switch (c.write) {
        case Write::Left:
            typeCell(1, 4, "Changed here");
            boxes.answer(ui::vbOK);
            bvtest::clickCell(*w->flgNote, 2, 1);
            break;
        case Write::Added:
            bvtest::clickCell(*w->flgNote, 1, 1);
            boxes.answer(ui::vbOK);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
            break;
        case Write::Deleted:
            bvtest::clickCell(*w->flgNote, 1, 1);
            boxes.answer(ui::vbYes).answer(ui::vbOK);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            break;
        }
        const QStringList titles = bvtest::boxTitles(boxes);
        EXPECT_EQ(titles.value(titles.size() - 1),
                  c.during ? "Credit Note Being Exported" : "Credit Note Already Exported");
        EXPECT_TRUE(boxes.prompts().join("").contains("The window now shows the stored credit "
                                                      "note."));
        EXPECT_EQ(count("CNDetail", "CNID = ?", note), lines);
        EXPECT_EQ(firstLine(), description);
        EXPECT_EQ(w->m_rsDetailNote.recordCount(), lines);
        if (c.during) {
            desk->tell("go");
            EXPECT_EQ(desk->waitFor("BOXES"), QString());
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
            reopen(id);
        }
        expectExportedOnce(id, before);
    }
}

// Workstation 1 changes a line of the note and deletes another while workstation 2 holds the
// note unchanged: workstation 2's export sends the note as stored, without a word, and its
// window then shows the stored lines.
TEST_P(NoteWorkstationsTest, AnExportSendsTheLinesAnotherWorkstationWroteMeanwhile) {
    const long id = storedNote();
    const QVariantList note{qlonglong(id)};
    ASSERT_EQ(count("CNDetail", "CNID = ?", note), 3);
    ASSERT_NE(w->flgNote->TextMatrix(1, 7), "1");
    const int before = erpNotes();
    auto desk = startWorkstation(kNoteWriter,
                                 {"note", QString::number(id), "quantity", "1", "delete", "2"});
    EXPECT_EQ(desk->waitFor("BOXES"), QString("Delete Confirmation"));
    EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
    ASSERT_EQ(count("CNDetail", "CNID = ?", note), 2);

    ui::ScriptedResponder none;
    w->mnuFileSub[5]->trigger();
    expectExportedOnce(id, before);
    const QVariantMap erp = erpNote(column(id, "CNNumber").toString().trimmed());
    const QList<QVariantMap> lines = erpLines(erp.value("CRDUNIQ"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].value("ITEM").toString(), "FA0011");
    EXPECT_DOUBLE_EQ(lines[0].value("QTYRETURN").toDouble(), 1);
    EXPECT_EQ(lines[1].value("ITEM").toString(), "PW0033");
    EXPECT_EQ(w->m_rsDetailNote.recordCount(), 2);
    EXPECT_EQ(w->flgNote->TextMatrix(1, 7), "1");
    EXPECT_EQ(w->flgNote->TextMatrix(2, 3).trimmed(), "PW0033");
}

// Workstation 2 deletes line 1 of the note, which renumbers the lines after it, while workstation
// 1 holds the note with its lines 2 and 3 returning the same quantity: workstation 1's quantity
// typed on its line 2 and saved, and its delete of its line 2, are refused with a box, and no other
// line takes them. No keeps the window as typed, and its next write is refused too; Yes shows the
// note as stored, and a change made there is saved.
TEST_P(NoteWorkstationsTest, AWriteOverAnotherWorkstationsRenumberingIsRefused) {
    enum class Write { QuantitySaved, LineDeleted };
    const struct {
        const char* name;
        Write write;
        int answer;
    } cases[] = {{"a quantity saved, No then Yes", Write::QuantitySaved, ui::vbNo},
                 {"a line deleted, Yes", Write::LineDeleted, ui::vbYes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long id = storedNote();
        const QVariantList note{qlonglong(id)};
        cnn().execute("UPDATE CNDetail SET QtyReturn = 2 WHERE CNID = ? AND LineNum > 1", note);
        reopen(id);
        // The stored lines, each as its item and quantity returned.
        const auto stored = [&] {
            QStringList lines;
            adodb::Recordset rs = cnn().query(
                "SELECT ItemNum, QtyReturn FROM CNDetail WHERE CNID = ? ORDER BY LineNum", note);
            for (; !rs.eof(); rs.moveNext())
                lines << rs.value("ItemNum").toString().trimmed() + " " +
                             QString::number(rs.value("QtyReturn").toDouble());
            return lines.join(", ").toStdString();
        };
        auto desk = startWorkstation(kNoteWriter, {"note", QString::number(id), "delete", "1"});
        EXPECT_EQ(desk->waitFor("BOXES"), QString("Delete Confirmation"));
        EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
        const std::string theirs = stored();
        ASSERT_EQ(theirs, "TO0022 2, PW0033 2");

        ui::ScriptedResponder boxes;
        if (c.write == Write::QuantitySaved) {
            typeCell(2, 7, "1");
            boxes.answer(c.answer);
            w->tlbButtons[2]->trigger();
        } else {
            bvtest::clickCell(*w->flgNote, 2, 1);
            boxes.answer(ui::vbYes).answer(c.answer);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        }
        const QStringList titles = bvtest::boxTitles(boxes);
        EXPECT_EQ(titles.join("|").toStdString(),
                  c.write == Write::LineDeleted
                      ? "Delete Confirmation|Credit Note Changed on Another Workstation"
                      : "Credit Note Changed on Another Workstation");
        EXPECT_EQ(stored(), theirs);
        if (c.answer == ui::vbNo) {
            EXPECT_EQ(w->m_rsDetailNote.recordCount(), 3);
            EXPECT_EQ(w->flgNote->TextMatrix(2, 7), "1");
            // Every later write is refused alike, until the user takes the stored note.
            boxes.answer(ui::vbYes);
            w->mnuFileSub[0]->trigger();
            EXPECT_EQ(bvtest::boxTitles(boxes).size(), 2);
            EXPECT_EQ(stored(), theirs);
        }
        ASSERT_EQ(w->m_rsDetailNote.recordCount(), 2);
        EXPECT_EQ(w->flgNote->TextMatrix(1, 3).trimmed(), "TO0022");
        ui::ScriptedResponder none;
        typeCell(1, 7, "1");
        w->mnuFileSub[3]->trigger();
        EXPECT_EQ(stored(), "TO0022 1, PW0033 2");
    }
}

// Workstation 1's export stops between the note's record and the ERP's insert, or between the
// insert and the note marked exported, as a killed program stops: the retry on workstation 2
// makes the note, or marks the one made, and the ERP holds one note. An export held at that
// point holds the note: workstation 2 is told so and makes none, and the held one ends it.
TEST_P(NoteWorkstationsTest, AnExportStoppedAnywhereGivesOneNoteOnTheRetry) {
    const struct {
        const char* name;
        const char* stop;
        bool pause;
    } cases[] = {{"killed before the insert", "insert", false},
                 {"killed before the mark", "record", false},
                 {"held before the insert", "insert", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long id = storedNote();
        const int before = erpNotes();
        auto desk = startWorkstation(kNoteDesk, {"note", QString::number(id), "stop", c.stop,
                                                 "pause", c.pause ? "yes" : "no"});
        if (c.pause) {
            ASSERT_TRUE(desk->waitFor("PAUSED")) << desk->output().toStdString();
            ui::ScriptedResponder boxes;
            boxes.answer(ui::vbOK);
            w->mnuFileSub[5]->trigger();
            EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Credit Note Being Exported"});
            EXPECT_EQ(erpNotes(), before);
            desk->tell("go");
            EXPECT_EQ(desk->waitFor("BOXES"), QString());
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
            reopen(id);
        } else {
            ASSERT_TRUE(desk->waitFor("STOPPED")) << desk->output().toStdString();
            EXPECT_EQ(desk->finish(), 3) << desk->output().toStdString();
            EXPECT_EQ(erpNotes(), c.stop == QLatin1String("record") ? before + 1 : before);
            reopen(id); // the retry, as workstation 2 opens it now
            ui::ScriptedResponder none;
            w->mnuFileSub[5]->trigger();
        }
        expectExportedOnce(id, before);
    }
}

BV_INSTANTIATE_ENGINES(NoteWorkstationsTest);

} // namespace
