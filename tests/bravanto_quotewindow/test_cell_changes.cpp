// The quote window's in-cell editor: filling it on a cell entry is a change of the lines, and a
// cell typed again as it stood is checked as any entry.
#include "DetailFixture.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QTabWidget>

class CellChangeTest : public DetailLinesTest {};

TEST_P(CellChangeTest, EnteringALineCellOffersSaveDetailWithoutMarkingTheQuantity) {
    open(quoteWith("FILL-1", {{1, 20, "FA0001", 3}, {2}}));
    ASSERT_FALSE(w->mnuDetailSub[3]->isEnabled());
    ASSERT_FALSE(w->m_bolDetailChanged);
    clickCell(1, 3);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    ASSERT_EQ(w->m_detailEditor->editor()->text(), "FA-0001");
    EXPECT_TRUE(w->mnuDetailSub[3]->isEnabled());
    EXPECT_TRUE(w->mnuPopDetSub[7]->isEnabled());
    EXPECT_TRUE(w->m_bolDetailChanged);
    clickCell(1, 6);
    ASSERT_EQ(w->m_detailEditor->editor()->text(), "3");
    EXPECT_FALSE(w->m_bolQtyChanged);
}

// A class the ERP does not have, stored with the quote, is refused when typed again as shown.
TEST_P(CellChangeTest, ATaxClassTypedAgainAsShownIsChecked) {
    ui::ScriptedResponder responder;
    open(addQuote("FILL-2", {{"quTaxGroup", "BC"}, {"quTaxClass1", "9"}}));
    w->sstMain->setCurrentIndex(2);
    ASSERT_TRUE(w->m_taxEditor->editCell(1, 2));
    QLineEdit* box = w->m_taxEditor->editor();
    ASSERT_EQ(box->text(), "9");
    responder.answer(ui::vbOK);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "9");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    EXPECT_EQ(w->msfgTax->Col(), 2);
}

BV_INSTANTIATE_ENGINES(CellChangeTest);
