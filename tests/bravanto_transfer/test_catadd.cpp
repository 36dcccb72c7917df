// The category additions window: additions stored at closing, removals at once, and an
// unsaved addition kept when another customer is removed.
#include "TransferFixture.h"

#include "bravanto/transfer/frmCatAdd.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace bvtest {
namespace {

class CatAddTest : public TransferTest {
protected:
    QStringList stored() {
        QStringList numbers;
        adodb::Recordset rs = cnn().query("SELECT CustNum FROM CatAdd ORDER BY CustNum");
        for (; !rs.eof(); rs.moveNext())
            numbers << rs.field(0).value().toString();
        return numbers;
    }
    static QStringList lines(const frmCatAdd& w) {
        QStringList texts;
        for (int i = 0; i < w.lstCustomers->count(); ++i)
            texts << w.lstCustomers->item(i)->text();
        return texts;
    }
};

TEST_P(CatAddTest, AddRemoveAndClose) {
    addRow("CatAdd", {{"CustNum", "1110"}});
    QStringList chosen{"1100", "1100", "AB-12"};
    {
        frmCatAdd w;
        w.customerFinder = [&] { return chosen.isEmpty() ? QString() : chosen.takeFirst(); };
        EXPECT_EQ(lines(w), QStringList{"1110 - Birch Builders"});
        w.gkbAdd_Click();
        w.gkbAdd_Click(); // already listed: nothing added, that line selected
        EXPECT_EQ(w.lstCustomers->currentRow(), 1);
        w.gkbAdd_Click();
        EXPECT_EQ(w.lstCustomers->count(), 3);
        EXPECT_EQ(w.lstCustomers->item(2)->text(), "AB-12 - ");

        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        w.lstCustomers->setCurrentRow(0);
        w.lstCustomers_Click();
        w.gkbRemove_Click();
        EXPECT_FALSE(w.gkbRemove->isEnabled());
        EXPECT_TRUE(stored().isEmpty()); // the removal is stored at once
        EXPECT_EQ(lines(w), (QStringList{"1100 - Alder Hardware", "AB-12 - "}));
        w.accept();
    }
    EXPECT_EQ(stored(), (QStringList{"1100", "AB-12"}));
}

BV_INSTANTIATE_ENGINES(CatAddTest);

} // namespace
} // namespace bvtest
