// The comments and instructions of a detail line: stored at once, numbered uniquely, checked for
// length, copied into a revision, read-only on a closed quote.
#include "SideFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/sidewindows/frmDetComIn.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace {

class CommentsTest : public bvtest::SideTest {
protected:
    void SetUp() override {
        SideTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        quoteId = storeQuote("Q-COMM");
        cnn().execute("INSERT INTO Details (QuoteID, Line, deIType, APItem, deDesc) "
                      "VALUES (?, 1, 30, 'FA0001', 'Wood screw M')",
                      {quoteId});
        g_udtQuote.QuoteID = quoteId;
        g_udtQuote.quOriginal = quoteId;
        g_udtQuote.QuoteStatusID = 1;
        currentLine(quoteId, 1, "FA0001", "Wood screw M");
    }
    // Types into a row and presses Enter.
    static void type(frmDetComIn& f, int row, const QString& text) {
        ASSERT_TRUE(f.editor()->editCell(row, 0));
        f.lmeFloat()->setText(text);
        QTest::keyClick(f.lmeFloat(), Qt::Key_Return);
    }
    // A key to the editor, or to the grid when the editor is away.
    static void key(frmDetComIn& f, Qt::Key k) {
        QTest::keyClick(f.lmeFloat()->isVisible() ? f.lmeFloat() : f.flgCI->focusProxy(), k);
    }
    // Number and text of the stored rows of the line and kind, in Number order.
    QStringList stored(short kind = frmDetComIn::kComment) {
        QStringList rows;
        adodb::Recordset rs = cnn().query("SELECT Number, CommIns FROM CommIns WHERE QuoteID = ? "
                                          "AND Line = 1 AND CoInType = ? ORDER BY Number",
                                          {quoteId, int(kind)});
        for (; !rs.eof(); rs.moveNext())
            rows << QString("%1 %2").arg(rs.field(0).toInt()).arg(rs.field(1).toString());
        return rows;
    }
    static QStringList shown(const frmDetComIn& f) {
        QStringList rows;
        for (int r = 1; r < f.flgCI->Rows(); ++r)
            rows << f.flgCI->TextMatrix(r, 0);
        return rows;
    }
    int quoteId = 0;
};

TEST_P(CommentsTest, NumbersStayUniqueAfterDeleteAndInsertAndGridFollowsTheRows) {
    frmDetComIn f;
    f.show();
    EXPECT_EQ(f.lblItem->text(), " FA-0001, Wood screw M");
    EXPECT_EQ(shown(f), QStringList{""});
    type(f, 1, "  First  ");
    key(f, Qt::Key_Insert);
    f.lmeFloat()->setText("Second");
    key(f, Qt::Key_Insert); // commits the row in hand first
    f.lmeFloat()->setText("Third");
    key(f, Qt::Key_Return);
    EXPECT_EQ(stored(), (QStringList{"1 First", "2 Second", "3 Third"}));

    ASSERT_TRUE(f.editor()->editCell(1, 0));
    key(f, Qt::Key_Delete); // the whole row, at once
    EXPECT_EQ(stored(), (QStringList{"2 Second", "3 Third"}));
    key(f, Qt::Key_Insert);
    EXPECT_TRUE(f.editor()->editCell(f.flgCI->Rows() - 1, 0));
    f.lmeFloat()->setText("Fourth");
    key(f, Qt::Key_Return);
    EXPECT_EQ(stored(), (QStringList{"2 Second", "3 Third", "4 Fourth"}));
    EXPECT_EQ(shown(f), (QStringList{"Second", "Third", "Fourth"}));

    // Emptying a stored row and answering No keeps its text in the grid and the row.
    ui::ScriptedResponder responder;
    responder.answer(ui::vbNo);
    ASSERT_TRUE(f.editor()->editCell(2, 0));
    f.lmeFloat()->setText("");
    key(f, Qt::Key_Return);
    EXPECT_EQ(responder.boxes().value(0).title, "Incomplete Comment/Instruction");
    EXPECT_EQ(shown(f), (QStringList{"Second", "Third", "Fourth"}));
    EXPECT_EQ(stored(), (QStringList{"2 Second", "3 Third", "4 Fourth"}));
    ASSERT_TRUE(f.editor()->editCell(3, 0));
    f.lmeFloat()->setText("Fourth changed");
    key(f, Qt::Key_Return);
    EXPECT_EQ(stored().last(), "4 Fourth changed");

    // The other kind has its own rows; a kind change commits the text typed first.
    ASSERT_TRUE(f.editor()->editCell(1, 0));
    f.lmeFloat()->setText("Second edited");
    f.cboType->setCurrentIndex(1);
    f.cboType_Click();
    EXPECT_EQ(stored().first(), "2 Second edited");
    EXPECT_EQ(shown(f), QStringList{""});
    type(f, 1, "Deliver by noon");
    EXPECT_EQ(stored(frmDetComIn::kInstruction), QStringList{"1 Deliver by noon"});
}

TEST_P(CommentsTest, AnEmptyNewRowAnsweredNoIsDroppedAndCancelDropsTheTextInHand) {
    {
        frmDetComIn f;
        f.show();
        ui::ScriptedResponder responder;
        responder.answer(ui::vbNo);
        ASSERT_TRUE(f.editor()->editCell(1, 0));
        key(f, Qt::Key_Return);
        EXPECT_EQ(stored(), QStringList{});
        EXPECT_EQ(f.flgCI->Rows(), 2);
        type(f, 1, "Kept");
        ASSERT_TRUE(f.editor()->editCell(1, 0));
        f.lmeFloat()->setText("Dropped");
        f.gkbCancel->click();
    }
    EXPECT_EQ(stored(), QStringList{"1 Kept"});
    {
        frmDetComIn f;
        f.show();
        ASSERT_TRUE(f.editor()->editCell(1, 0));
        f.lmeFloat()->setText("By OK");
        f.gkbOK->click();
    }
    EXPECT_EQ(stored(), QStringList{"1 By OK"});
}

TEST_P(CommentsTest, TextsAreCutToTheReleasesLimit) {
    struct Case {
        QString release;
        int typed;
        int kept;
    };
    for (const Case& c : {Case{"55A", 81, 80}, Case{"", 76, 75}, Case{"61A", 75, 75}}) {
        cnn().execute("DELETE FROM CommIns");
        g_strVersionOE = c.release;
        frmDetComIn f;
        f.show();
        ui::ScriptedResponder responder;
        if (c.typed > c.kept) responder.answer(ui::vbOK);
        type(f, 1, "  " + QString(c.typed, 'x') + "  ");
        EXPECT_EQ(stored(), QStringList{"1 " + QString(c.kept, 'x')}) << c.release.toStdString();
        EXPECT_EQ(f.flgCI->TextMatrix(1, 0).size(), c.kept);
        if (c.typed > c.kept) {
            EXPECT_EQ(responder.prompts().value(0),
                      QString("The length of the Comment/Instruction cannot exceed %1 "
                              "characters.\r\nPlease shorten your Comment/Instruction.")
                          .arg(c.kept));
        }
    }
    g_strVersionOE.clear();
}

TEST_P(CommentsTest, ARevisionStartsWithItsFirstQuotesRowsWhateverItsStatus) {
    cnn().execute("INSERT INTO CommIns (QuoteID, Line, CoInType, Number, CommIns) "
                  "VALUES (?, 1, 1, 1, 'From the first'), (?, 1, 1, 2, 'Second one')",
                  {quoteId, quoteId});
    const short won = short(cnn().query("SELECT qdStatusWon FROM Defaults").field(0).toInt());
    // An open revision, and a won one, whose grid is greyed but shows the inherited rows.
    for (const short status : {short(1), won}) {
        SCOPED_TRACE(status);
        const int revision = storeQuote(QString("Q-COMM-%1").arg(status));
        cnn().execute("INSERT INTO Details (QuoteID, Line, deIType, APItem) VALUES (?, 1, 30, 'X')",
                      {revision});
        g_udtQuote.QuoteID = revision;
        g_udtQuote.quVersion = 0; // as it was read
        g_udtQuote.quOriginal = quoteId;
        g_udtQuote.QuoteStatusID = status;
        currentLine(revision, 1, "FA0001", "Wood screw M");
        {
            frmDetComIn f;
            EXPECT_EQ(f.flgCI->isEnabled(), status != won);
            EXPECT_EQ(shown(f), (QStringList{"From the first", "Second one"}));
            f.gkbCancel->click();
        }
        adodb::Recordset rs = cnn().query(
            "SELECT Number, CommIns, UserEnter FROM CommIns WHERE QuoteID = ? ORDER BY Number",
            {revision});
        ASSERT_EQ(rs.recordCount(), 2);
        EXPECT_EQ(rs.field(1).toString(), "From the first");
        EXPECT_EQ(rs.field(2).toString(), "ADMIN");
    }
}

TEST_P(CommentsTest, ClickingTheKindListTakesTheRowInHandAndLeavesTheGrid) {
    frmDetComIn f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.editor()->editCell(1, 0));
    QTest::keyClicks(f.lmeFloat(), "Check the crate");
    QTest::mouseClick(f.cboType, Qt::LeftButton);
    f.cboType->hidePopup();
    EXPECT_TRUE(f.cboType->hasFocus());
    EXPECT_EQ(stored(), QStringList{"1 Check the crate"});
    EXPECT_EQ(f.flgCI->Row(), 0);
    EXPECT_FALSE(f.lmeFloat()->isVisible());
    EXPECT_EQ(f.lmeFloat()->text(), "");
    EXPECT_FALSE(f.m_bolEditPending);
}

// The edit box keeps Tab, Up and Down as any box does: Up and Down leave the row where it is,
// Tab goes on to OK and Shift+Tab back to the kind list with the text in hand kept; Enter
// stores the text and keeps the row.
TEST_P(CommentsTest, TabAndTheArrowsInTheEditBoxMoveToNoOtherRow) {
    cnn().execute("INSERT INTO CommIns (QuoteID, Line, CoInType, Number, CommIns) VALUES "
                  "(?, 1, 1, 1, 'One'), (?, 1, 1, 2, 'Two')",
                  {quoteId, quoteId});
    frmDetComIn f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.editor()->editCell(1, 0));
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(f.lmeFloat(), k);
        EXPECT_EQ(f.flgCI->Row(), 1);
        EXPECT_TRUE(f.lmeFloat()->hasFocus());
    }
    f.lmeFloat()->selectAll();
    QTest::keyClicks(f.lmeFloat(), "First");
    QTest::keyClick(f.lmeFloat(), Qt::Key_Return);
    EXPECT_EQ(f.flgCI->Row(), 1);
    EXPECT_TRUE(f.lmeFloat()->hasFocus());
    EXPECT_EQ(stored(), (QStringList{"1 First", "2 Two"}));

    QTest::keyClicks(f.lmeFloat(), " row");
    QTest::keyClick(f.lmeFloat(), Qt::Key_Tab);
    EXPECT_TRUE(f.gkbOK->hasFocus());
    EXPECT_EQ(f.flgCI->Row(), 1);
    EXPECT_TRUE(f.m_bolEditPending); // taken by OK, or by the kind list
    ASSERT_TRUE(f.editor()->editCell(2, 0));
    QTest::keyClick(f.lmeFloat(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(f.cboType->hasFocus());
    EXPECT_EQ(stored(), (QStringList{"1 First row", "2 Two"}));
}

// A kind chosen while an empty row waits is loaded whatever the answer to completing the row:
// after Yes too the grid shows the chosen kind's rows, and a row typed then is stored under it.
TEST_P(CommentsTest, AKindChosenWhileAnEmptyRowWaitsIsLoadedWhateverTheAnswer) {
    cnn().execute("INSERT INTO CommIns (QuoteID, Line, CoInType, Number, CommIns) VALUES "
                  "(?, 1, 1, 1, 'Comment one'), (?, 1, 2, 1, 'Instruction one')",
                  {quoteId, quoteId});
    frmDetComIn f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(f.editor()->editCell(1, 0));
    key(f, Qt::Key_Insert); // an empty row waits
    ui::ScriptedResponder responder;
    responder.answer(ui::vbYes);
    // The wheel over the list, as the user turns it to the next kind.
    const QPointF centre = QRectF(f.cboType->rect()).center();
    QWheelEvent wheel(centre, f.cboType->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.cboType, &wheel);
    EXPECT_EQ(f.cboType->currentIndex(), 1);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Incomplete Comment/Instruction");
    EXPECT_EQ(shown(f), QStringList{"Instruction one"});
    key(f, Qt::Key_Insert);
    f.lmeFloat()->setText("Instruction two");
    key(f, Qt::Key_Return);
    EXPECT_EQ(stored(frmDetComIn::kInstruction),
              (QStringList{"1 Instruction one", "2 Instruction two"}));
    EXPECT_EQ(stored(frmDetComIn::kComment), QStringList{"1 Comment one"});
}

// A copy into a revision or a Delete the database refuses is told under its own procedure.
TEST_P(CommentsTest, ARefusedCopyOrDeleteIsToldUnderItsOwnProcedure) {
    cnn().execute("INSERT INTO CommIns (QuoteID, Line, CoInType, Number, CommIns) "
                  "VALUES (?, 1, 1, 1, 'From the first')",
                  {quoteId});
    ASSERT_TRUE(db().refuseWrites("CommIns", {"INSERT", "DELETE"}));
    // The delete of the first quote's row.
    {
        ui::ScriptedResponder responder;
        frmDetComIn f;
        f.show();
        ASSERT_TRUE(f.editor()->editCell(1, 0));
        responder.answer(ui::vbOK);
        key(f, Qt::Key_Delete);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_TRUE(responder.prompts()[0].contains("In Procedure: frmDetComIn.flgCI_KeyDown."))
            << responder.prompts()[0].toStdString();
        f.gkbCancel->click();
    }
    // The copy into a revision, on opening.
    const int revision = storeQuote("Q-COMM-REV");
    cnn().execute("INSERT INTO Details (QuoteID, Line, deIType, APItem) VALUES (?, 1, 30, 'X')",
                  {revision});
    g_udtQuote.QuoteID = revision;
    g_udtQuote.quVersion = 0;
    currentLine(revision, 1, "FA0001", "Wood screw M");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    frmDetComIn f;
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.prompts()[0].contains("In Procedure: frmDetComIn.Copy_SourceCommIns."))
        << responder.prompts()[0].toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CommIns WHERE QuoteID = ?", {revision}).toInt(), 0);
    f.gkbCancel->click();
}

BV_INSTANTIATE_ENGINES(CommentsTest);

} // namespace
