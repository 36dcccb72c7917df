// A grid cell typed again as it stood is an entry like any other: checked and stored.
#include "ConfigureFixture.h"

#include "configure/frmDefaults.h"
#include "configure/frmOption.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class RetypedCellTest : public bvtest::ConfigureTest {
protected:
    // Types text over the editor's whole text, one key at a time, and Tabs on.
    static void retype(ui::GridEditor& editor, const QString& text) {
        QLineEdit* box = editor.editor();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
};

} // namespace

// A Null class shows "1": "1" typed there is stored. A stored class the ERP no longer has is
// checked when typed again, and refused.
TEST_P(RetypedCellTest, ADefaultTaxClassTypedAsShownIsCheckedAndStored) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE Defaults SET cuTaxGroup = 'BC', cuTaxClass2 = '9'");
    configure::frmDefaults w(context(), configure::eFQuCustomer, true, false);
    w.Form_Load();
    ASSERT_TRUE(showActive(w));
    ASSERT_TRUE(w.m_taxEditor->editCell(1, 1));
    ASSERT_EQ(w.m_taxEditor->editor()->text(), "1");
    retype(*w.m_taxEditor, "1");
    EXPECT_EQ(w.row().text("cuTaxClass1"), "1");
    EXPECT_TRUE(responder.boxes().isEmpty());

    ASSERT_TRUE(w.m_taxEditor->editCell(2, 1));
    ASSERT_EQ(w.m_taxEditor->editor()->text(), "9");
    responder.answer(ui::vbOK);
    retype(*w.m_taxEditor, "9");
    EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    w.close();
    EXPECT_EQ(scalar("SELECT cuTaxClass1 FROM Defaults").toString(), "1");
    EXPECT_EQ(scalar("SELECT cuTaxClass2 FROM Defaults").toString(), "9");
}

// A name stored with trailing blanks shows trimmed; typed again as shown, it is stored so.
TEST_P(RetypedCellTest, AnOptionNameTypedAsShownIsStoredTrimmed) {
    ui::ScriptedResponder responder;
    cnn().execute("INSERT INTO QuoteType (qtName, qtCode, qtActive) VALUES ('Standard   ', "
                  "'STD', 1)");
    configure::frmOption w(context(), configure::eQuoteType);
    ASSERT_TRUE(showActive(w));
    const int row = w.m_rows->rows().size();
    ASSERT_TRUE(w.m_editor->editCell(row, 1));
    ASSERT_EQ(w.m_editor->editor()->text(), "Standard");
    retype(*w.m_editor, "Standard");
    w.gkbClose->click();
    EXPECT_TRUE(w.optionChanged());
    EXPECT_EQ(scalar("SELECT qtName FROM QuoteType WHERE qtCode = 'STD'").toString(), "Standard");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

BV_INSTANTIATE_ENGINES(RetypedCellTest);
