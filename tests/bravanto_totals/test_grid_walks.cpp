// The taxes, charges and salesperson split grids walked with the keys as a user does: Tab stops
// on every column of the rows in use, the cells without an editor taking the editing colour, and
// the grids hand the walk on to each other.
#include "TotalsFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/detaileditor/frmDetails.h"
#include "bravanto/quotedata/QuoteStore.h"

#include "tests/program_support/UserInput.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

const QColor kWalkEditing(249, 220, 123);

class GridWalkTest : public bvtest::TotalsTest {
protected:
    // A stored quote in tax group BC (two authorities) with one charge, shown on page 2.
    void openTaxesAndCharges(const QVariantMap& columns = {}) {
        QVariantMap all{{"quTaxGroup", "BC"}, {"quTaxClass1", "1"}, {"quTaxClass2", "1"}};
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            all.insert(it.key(), it.value());
        m_id = addQuote("T-WALK", all);
        addRow("DMiscCharge",
               {{"QuoteID", m_id}, {"Line", 1}, {"ChargeCode", "FRT"}, {"Amount", 45}});
        showOn(2);
    }
    void openSplit(const QVariantMap& columns) {
        m_id = addQuote("T-SPLIT", columns);
        showOn(4);
    }
    void showOn(int page) {
        open(m_id);
        showWindow();
        w->showPage(page);
        QApplication::processEvents();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static ui::GridCell at(const ui::FlexGrid& grid) { return {grid.Row(), grid.Col()}; }
    QVariant stored(const char* column) {
        return scalar(QString("SELECT %1 FROM Quote WHERE QuoteID = ?").arg(column), {m_id});
    }
    int m_id = 0;
};

// Each step: the key, the grid and cell it reaches, and whether an editor or the grid itself
// (the cell marked) has the focus there.
struct WalkStep {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int grid; // 1 taxes, 2 charges
    ui::GridCell cell;
    bool editor;
};

TEST_P(GridWalkTest, TabStopsOnEveryTaxAndChargeColumnAndCrossesBetweenTheGrids) {
    openTaxesAndCharges();
    ASSERT_TRUE(w->m_taxEditor->editCell(1, 2));
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers back = Qt::ShiftModifier;
    const WalkStep steps[] = {
        {Qt::Key_Tab, none, 1, {1, 3}, false},    {Qt::Key_Tab, none, 1, {1, 4}, false},
        {Qt::Key_Tab, none, 1, {1, 5}, false},    {Qt::Key_Return, none, 1, {1, 6}, true},
        {Qt::Key_Tab, none, 1, {2, 0}, false},    {Qt::Key_Tab, back, 1, {1, 6}, true},
        {Qt::Key_Tab, none, 1, {2, 0}, false},    {Qt::Key_Tab, none, 1, {2, 1}, false},
        {Qt::Key_Tab, none, 1, {2, 2}, true},     {Qt::Key_Down, none, 1, {2, 2}, true},
        {Qt::Key_Tab, none, 1, {2, 3}, false},    {Qt::Key_Tab, none, 1, {2, 4}, false},
        {Qt::Key_Tab, none, 1, {2, 5}, false},    {Qt::Key_Tab, none, 1, {2, 6}, true},
        {Qt::Key_Tab, none, 2, {1, 0}, false},    {Qt::Key_Tab, none, 2, {1, 1}, true},
        {Qt::Key_Tab, back, 2, {1, 0}, false},    {Qt::Key_Tab, back, 1, {1, 0}, false},
        {Qt::Key_Return, none, 1, {1, 1}, false},
    };
    int step = 0;
    for (const WalkStep& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        press(s.key, s.modifiers);
        ui::FlexGrid* grid = s.grid == 1 ? w->msfgTax : w->msfgCharge;
        ui::FlexGrid* other = s.grid == 1 ? w->msfgCharge : w->msfgTax;
        ui::GridEditor* editor = s.grid == 1 ? w->m_taxEditor : w->m_chargeEditor;
        ASSERT_EQ(at(*grid), s.cell);
        EXPECT_EQ(other->Row(), 0); // the other grid keeps no current line
        EXPECT_EQ(w->m_intActiveGrid, s.grid);
        if (s.editor) {
            EXPECT_TRUE(editor->editor()->hasFocus());
        } else {
            EXPECT_TRUE(grid->hasFocus());
            EXPECT_EQ(grid->CellBackColorAt(s.cell.row, s.cell.col), kWalkEditing);
        }
    }
    // A cell left gives its colour back.
    EXPECT_NE(w->msfgTax->CellBackColorAt(1, 0), kWalkEditing);
    EXPECT_NE(w->msfgCharge->CellBackColorAt(1, 0), kWalkEditing);
}

// A quote that is neither open nor revised: no editor and no colour, but Tab still walks the
// authority rows and goes on to the charges.
TEST_P(GridWalkTest, ALockedQuotesTaxesAreWalkedWithoutEditorOrColour) {
    openTaxesAndCharges({{"QuoteStatusID", quotestore::defaultsInt("qdStatusWon")}});
    bvtest::clickCell(*w->msfgTax, 2, 5);
    ASSERT_EQ(at(*w->msfgTax), (ui::GridCell{2, 5}));
    EXPECT_NE(w->msfgTax->CellBackColorAt(2, 5), kWalkEditing);
    press(Qt::Key_Tab);
    EXPECT_EQ(at(*w->msfgTax), (ui::GridCell{2, 6}));
    EXPECT_FALSE(w->m_taxEditor->isEditing());
    press(Qt::Key_Tab);
    EXPECT_EQ(at(*w->msfgCharge), (ui::GridCell{1, 0}));
    EXPECT_EQ(w->msfgTax->Row(), 0);
    EXPECT_TRUE(w->msfgCharge->hasFocus());
    EXPECT_NE(w->msfgCharge->CellBackColorAt(1, 0), kWalkEditing);
}

// A click into the charges leaves the taxes without a current row, and back.
TEST_P(GridWalkTest, EnteringOneGridLeavesTheOtherWithoutACurrentRow) {
    openTaxesAndCharges();
    bvtest::clickCell(*w->msfgTax, 1, 1);
    ASSERT_EQ(w->msfgTax->CellBackColorAt(1, 1), kWalkEditing);
    bvtest::clickCell(*w->msfgCharge, 1, 2);
    EXPECT_EQ(w->msfgTax->Row(), 0);
    EXPECT_NE(w->msfgTax->CellBackColorAt(1, 1), kWalkEditing);
    EXPECT_TRUE(w->m_chargeEditor->isEditing());
    bvtest::clickCell(*w->msfgTax, 2, 6);
    EXPECT_EQ(w->msfgCharge->Row(), 0);
    EXPECT_TRUE(w->m_taxEditor->isEditing());
}

// The charge's description takes all that is typed; the save keeps the 60 characters its column
// holds.
TEST_P(GridWalkTest, AChargeDescriptionTakesAllThatIsTyped) {
    openTaxesAndCharges();
    const QString typed = QString("Crated and strapped for the long road north ").repeated(2);
    ASSERT_GT(typed.size(), 60);
    ASSERT_TRUE(w->m_chargeEditor->editCell(1, 2));
    QLineEdit* editor = w->m_chargeEditor->editor();
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    EXPECT_EQ(editor->text(), typed);
    press(Qt::Key_Tab);
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 2), typed.trimmed());
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(scalar("SELECT ChDesc FROM DMiscCharge WHERE QuoteID = ?", {m_id}).toString(),
              typed.left(60));
}

// An unknown charge code answered No: the code cell shows the charge it still holds.
TEST_P(GridWalkTest, AnUnknownChargeCodeAnsweredNoShowsTheCodeStillHeld) {
    openTaxesAndCharges();
    ASSERT_TRUE(w->m_chargeEditor->editCell(1, 1));
    w->m_chargeEditor->editor()->setText("ZZZ");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbNo);
    press(Qt::Key_Tab);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(at(*w->msfgCharge), (ui::GridCell{1, 1}));
    EXPECT_EQ(w->m_chargeEditor->editor()->text(), "FRT");
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 2), "");
    EXPECT_EQ(g_udtMiscCharge[0].ChargeCode, "FRT");
    // Leaving it now without typing asks nothing more.
    press(Qt::Key_Tab);
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(at(*w->msfgCharge), (ui::GridCell{1, 2}));
}

// Insert on a grid without charges makes line 1 where the grid stands: from the heading row no
// cell is entered. Deleting scrolls the grid back to its first column.
TEST_P(GridWalkTest, InsertAndDeleteOnTheChargesGridStayWhereTheGridStands) {
    openTaxesAndCharges();
    w->resize(w->width() / 2, w->height()); // the grid scrolls sideways
    QApplication::processEvents();
    w->msfgCharge->setFocus();
    w->msfgCharge->setLeftCol(w->msfgCharge->Cols() - 1);
    ASSERT_GE(w->msfgCharge->LeftCol(), 2);
    w->Delete_MiscChargeInfo(0);
    EXPECT_EQ(w->msfgCharge->LeftCol(), 0);
    ASSERT_TRUE(g_udtMiscCharge.empty());
    ASSERT_EQ(w->msfgCharge->Row(), 0);
    press(Qt::Key_Insert);
    ASSERT_EQ(g_udtMiscCharge.size(), 1u);
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 0), "1");
    EXPECT_EQ(w->msfgCharge->Row(), 0);
    EXPECT_FALSE(w->m_chargeEditor->isEditing());
    EXPECT_TRUE(w->mnuPopMiscSub[2]->isEnabled());
    EXPECT_TRUE(w->mnuPopMiscSub[4]->isEnabled());
}

// A charge inserted marks the charges changed; the next cell left offers Save Misc. Charge,
// typed in or not.
TEST_P(GridWalkTest, AnyChargeCellLeftOffersTheSaveOfChangedCharges) {
    openTaxesAndCharges();
    bvtest::clickCell(*w->msfgCharge, 1, 2);
    ASSERT_FALSE(w->mnuPopMiscSub[1]->isEnabled());
    press(Qt::Key_Insert);
    ASSERT_EQ(at(*w->msfgCharge), (ui::GridCell{2, 1}));
    EXPECT_FALSE(w->mnuPopMiscSub[1]->isEnabled());
    press(Qt::Key_Tab);
    EXPECT_TRUE(w->mnuPopMiscSub[1]->isEnabled());
}

// Deleting one charge leaves another's amount typed before it for the next save.
TEST_P(GridWalkTest, AnAmountTypedBeforeADeletionIsSavedAfterIt) {
    openTaxesAndCharges();
    addRow("DMiscCharge", {{"QuoteID", m_id}, {"Line", 2}, {"ChargeCode", "HDL"}, {"Amount", 15}});
    showOn(2);
    ASSERT_TRUE(w->m_chargeEditor->editCell(2, 3));
    w->m_chargeEditor->editor()->setText("20");
    ASSERT_TRUE(w->m_chargeEditor->commit());
    bvtest::clickCell(*w->msfgCharge, 1, 0);
    press(Qt::Key_Delete);
    ASSERT_EQ(g_udtMiscCharge.size(), 1u);
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM DMiscCharge WHERE QuoteID = ?", {m_id}).toDouble(),
                     20);
}

// F9 on the charges opens their details, on the charge the last cell entry of an editable quote
// chose: on a locked quote a click chooses none, and they open on line 1.
TEST_P(GridWalkTest, F9OpensTheChargeDetailsOnTheChargeTheLastCellEntryChose) {
    const struct {
        const char* number;
        const char* status;
        ui::GridCell clicked;
        int line;
    } cases[] = {{"T-F9-OPEN", "qdStatusOpen", {3, 0}, 3},
                 {"T-F9-WON", "qdStatusWon", {3, 0}, 1},
                 {"T-F9-EDIT", "qdStatusOpen", {3, 2}, 3}}; // from the cell's editor
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        m_id = addQuote(c.number, {{"QuoteStatusID", quotestore::defaultsInt(c.status)}});
        for (int line : {1, 2, 3})
            addRow("DMiscCharge",
                   {{"QuoteID", m_id}, {"Line", line}, {"ChargeCode", "FRT"}, {"Amount", 15}});
        showOn(2);
        bvtest::clickCell(*w->msfgCharge, 2, 0);
        bvtest::clickCell(*w->msfgCharge, c.clicked.row, c.clicked.col);
        ASSERT_EQ(at(*w->msfgCharge), c.clicked);
        press(Qt::Key_F9);
        QPointer<frmDetails> details = w->findChild<frmDetails*>();
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(g_intDetailsMode, 1);
        EXPECT_EQ(details->m_intLine, c.line);
        details->close();
        QApplication::processEvents();
        delete details.data();
    }
}

// Scrolling the taxes by their bar takes the cell being edited in and leaves the grid without a
// current row, to be entered again; scrolling the charges puts their editor away, the typed text
// taken in. Code that brings a cell into view hides nothing.
TEST_P(GridWalkTest, ScrollingTheTaxesOrChargesByTheirBarPutsTheEditorAway) {
    openTaxesAndCharges();
    w->resize(w->width() / 2, w->height()); // the grids scroll sideways
    QApplication::processEvents();
    const auto bar = [](ui::FlexGrid& grid) {
        return grid.findChild<QAbstractItemView*>()->horizontalScrollBar();
    };
    ASSERT_TRUE(w->m_taxEditor->editCell(1, 2));
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(at(*w->msfgTax), (ui::GridCell{1, 6}));
    ASSERT_GT(w->msfgTax->LeftCol(), 0); // brought into view
    EXPECT_TRUE(w->m_taxEditor->isEditing());
    QTest::keyClicks(w->m_taxEditor->editor(), "R-77");
    bar(*w->msfgTax)->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_FALSE(w->m_taxEditor->isEditing());
    EXPECT_EQ(w->msfgTax->Row(), 0);
    EXPECT_EQ(g_udtQuote.quRegNumber1, "R-77");

    ASSERT_TRUE(w->m_chargeEditor->editCell(1, 2));
    QTest::keyClicks(w->m_chargeEditor->editor(), " crated");
    bar(*w->msfgCharge)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_FALSE(w->m_chargeEditor->isEditing());
    EXPECT_EQ(w->msfgCharge->Row(), 1);
    EXPECT_TRUE(g_udtMiscCharge[0].ChDesc.endsWith("crated"));
}

// A click into the charges of a quote without charges makes line 1 and opens its code; the
// Save entry comes when a cell of the new line is left, not with the move to its code.
TEST_P(GridWalkTest, TheFirstChargeMadeByAClickOffersItsSaveOnceACellIsLeft) {
    m_id = addQuote("T-FIRST");
    showOn(2);
    ASSERT_TRUE(g_udtMiscCharge.empty());
    bvtest::clickCell(*w->msfgCharge, 1, 3);
    ASSERT_EQ(g_udtMiscCharge.size(), 1u);
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 0), "1");
    EXPECT_EQ(at(*w->msfgCharge), (ui::GridCell{1, 1}));
    EXPECT_TRUE(w->m_chargeEditor->editor()->hasFocus());
    EXPECT_EQ(w->m_intChargeLine, 1);
    EXPECT_TRUE(w->mnuPopMiscSub[2]->isEnabled());
    EXPECT_TRUE(w->mnuPopMiscSub[4]->isEnabled());
    EXPECT_FALSE(w->mnuPopMiscSub[1]->isEnabled());
    press(Qt::Key_Tab);
    EXPECT_TRUE(w->mnuPopMiscSub[1]->isEnabled());
}

// Save Misc. Charge writes the charges with a code and leaves a line still without one as it is,
// with what was typed on it.
TEST_P(GridWalkTest, SaveMiscChargeKeepsALineStillWithoutACode) {
    openTaxesAndCharges();
    ASSERT_TRUE(w->m_chargeEditor->editCell(1, 3));
    w->m_chargeEditor->editor()->selectAll();
    QTest::keyClicks(w->m_chargeEditor->editor(), "50");
    press(Qt::Key_Insert);
    ASSERT_EQ(at(*w->msfgCharge), (ui::GridCell{2, 1}));
    press(Qt::Key_Tab);
    QTest::keyClicks(w->m_chargeEditor->editor(), "Pallets");
    w->mnuPopMiscSub[1]->trigger();
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM DMiscCharge WHERE QuoteID = ?", {m_id}).toDouble(),
                     50);
    ASSERT_EQ(g_udtMiscCharge.size(), 2u);
    EXPECT_EQ(g_udtMiscCharge[1].ChDesc, "Pallets");
    EXPECT_EQ(w->msfgCharge->TextMatrix(2, 2), "Pallets");
}

// The tax class finder's pick is taken as the finder gives it: its description, no check.
TEST_P(GridWalkTest, ThePickedTaxClassTakesTheFindersDescription) {
    openTaxesAndCharges();
    ASSERT_TRUE(w->m_taxEditor->editCell(2, 2));
    w->taxClassFinder = [](const QString&) {
        return std::pair(QStringLiteral("2"), QStringLiteral(" As the finder says "));
    };
    ui::ScriptedResponder responder;
    w->m_taxEditor->finderButton()->click();
    EXPECT_EQ(g_udtQuote.quTaxClass2, "2");
    EXPECT_EQ(w->msfgTax->TextMatrix(2, 2), "2");
    EXPECT_EQ(w->msfgTax->TextMatrix(2, 3), "As the finder says");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// ---- the salesperson split ----

TEST_P(GridWalkTest, TabStopsOnTheNameAndDownStaysInTheRowsInUse) {
    openSplit({{"quSalesperson1", "AB"},
               {"quPercentSS1", 60},
               {"quSalesperson2", "CD"},
               {"quPercentSS2", 40}});
    ASSERT_TRUE(w->m_splitEditor->editCell(1, 0));
    press(Qt::Key_Tab);
    EXPECT_EQ(at(*w->msfgSSplit), (ui::GridCell{1, 1}));
    EXPECT_TRUE(w->msfgSSplit->hasFocus());
    EXPECT_EQ(w->msfgSSplit->CellBackColorAt(1, 1), QColor(249, 220, 123));
    press(Qt::Key_Tab);
    EXPECT_EQ(at(*w->msfgSSplit), (ui::GridCell{1, 2}));
    EXPECT_TRUE(w->m_splitEditor->editor()->hasFocus());
    EXPECT_NE(w->msfgSSplit->CellBackColorAt(1, 1), QColor(249, 220, 123));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(at(*w->msfgSSplit), (ui::GridCell{1, 1}));
    press(Qt::Key_Down);
    EXPECT_EQ(at(*w->msfgSSplit), (ui::GridCell{2, 1})); // the grid's own key
    ASSERT_TRUE(w->m_splitEditor->editCell(2, 2));
    press(Qt::Key_Down);
    EXPECT_EQ(at(*w->msfgSSplit), (ui::GridCell{2, 2}));
    EXPECT_TRUE(w->m_splitEditor->editor()->hasFocus());
    press(Qt::Key_Up);
    EXPECT_EQ(at(*w->msfgSSplit), (ui::GridCell{1, 2}));
}

// A refused code empties its cell, which stays empty when left again; an emptied code cell
// changes nothing and keeps what it shows.
TEST_P(GridWalkTest, ARefusedCodeLeavesItsCellEmpty) {
    openSplit({{"quSalesperson1", "AB"}, {"quPercentSS1", 100}});
    ASSERT_TRUE(w->m_splitEditor->editCell(1, 0));
    w->m_splitEditor->editor()->setText("QQ");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    press(Qt::Key_Tab);
    ASSERT_EQ(bvtest::boxTitles(responder), QStringList{"Invalid Entry"});
    EXPECT_EQ(at(*w->msfgSSplit), (ui::GridCell{1, 0}));
    EXPECT_EQ(w->m_splitEditor->editor()->text(), "");
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 0), "");
    press(Qt::Key_Tab);
    EXPECT_EQ(at(*w->msfgSSplit), (ui::GridCell{1, 1}));
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 0), "");
    EXPECT_EQ(w->m_udtSalesSplit[1].SalesPerson, "AB");
    EXPECT_EQ(responder.boxes().size(), 1);
}

// The salesperson finder shows the hourglass while it is open, the default pointer after it.
TEST_P(GridWalkTest, TheSalespersonFinderShowsTheHourglass) {
    openSplit({});
    bool busy = false;
    w->salespersonFinder = [&] {
        busy = ui::hourglassShown();
        return std::pair(QString(), QString());
    };
    ASSERT_TRUE(w->m_splitEditor->editCell(1, 0));
    w->m_splitEditor->finderButton()->click();
    EXPECT_TRUE(busy);
    EXPECT_FALSE(ui::hourglassShown());
}

// Leaving a changed cell of a stored quote saves the header as it stood before the cell: the
// cell's own change waits for the next save.
TEST_P(GridWalkTest, TheHeaderSavedOnLeavingACellIsTheOneBeforeIt) {
    openSplit({{"quSalesperson1", "AB"},
               {"quPercentSS1", 60},
               {"quSalesperson2", "CD"},
               {"quPercentSS2", 30}});
    ASSERT_TRUE(w->m_splitEditor->editCell(1, 2));
    w->m_splitEditor->editor()->setText("65");
    press(Qt::Key_Tab);
    EXPECT_EQ(at(*w->msfgSSplit), (ui::GridCell{2, 0}));
    EXPECT_DOUBLE_EQ(stored("quPercentSS1").toDouble(), 60);
    EXPECT_TRUE(w->m_bolQuoteChanged);
    // The next cell left takes it along.
    press(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(stored("quPercentSS1").toDouble(), 65);
    EXPECT_FALSE(w->m_bolQuoteChanged);
    // Tab out of the last used row: the last percent waits too.
    ASSERT_TRUE(w->m_splitEditor->editCell(2, 2));
    w->m_splitEditor->editor()->setText("35");
    press(Qt::Key_Tab);
    EXPECT_TRUE(w->txtQuote->hasFocus());
    EXPECT_DOUBLE_EQ(stored("quPercentSS2").toDouble(), 30);
    EXPECT_TRUE(w->m_bolQuoteChanged);
    EXPECT_FLOAT_EQ(w->m_udtSalesSplit[2].Percent, 35);
}

BV_INSTANTIATE_ENGINES(GridWalkTest);

} // namespace
