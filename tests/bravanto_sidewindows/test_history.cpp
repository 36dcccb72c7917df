// The order history window hosting the ERP's inquiry screen for the quote's customer.
#include "SideFixture.h"

#include "bravanto/sidewindows/frmHistory.h"

#include "bravanto/Globals.h"

#include "platform/erp/inquiry/OrderInquiry.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/Twips.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

class HistoryTest : public bvtest::SideTest {
protected:
    void TearDown() override {
        delete frmHistory::current();
        SideTest::TearDown();
    }
};

TEST_P(HistoryTest, TheScreenShowsTheCustomersOrdersAndInvoicesAndClosesItsHost) {
    frmHistory* f = frmHistory::Show_History(w.get(), " 1100 ", "Alder Hardware");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->auiCTRL, nullptr);
    EXPECT_EQ(frmHistory::Show_History(w.get(), "2200", "Other"), f); // filled once
    EXPECT_TRUE(f->windowTitle().endsWith(" - Custom O/E Order History Inquiry"));
    EXPECT_EQ(f->auiCTRL->customerNumberField()->text(), "1100");
    EXPECT_EQ(f->auiCTRL->customerNameField()->text(), "Alder Hardware");
    QStringList kinds;
    for (int i = 0; i < f->auiCTRL->documents()->topLevelItemCount(); ++i)
        kinds << f->auiCTRL->documents()->topLevelItem(i)->text(0);
    EXPECT_TRUE(kinds.contains("Order"));
    EXPECT_TRUE(kinds.contains("Invoice"));
    EXPECT_GT(f->m_sngMinWidth, 0);

    QPointer<frmHistory> guard(f);
    emit f->auiCTRL->UIAppClosed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());

    // Without a customer number the screen lists nothing, the name still goes in.
    f = frmHistory::Show_History(w.get(), "  ", "Walk-in");
    EXPECT_EQ(f->auiCTRL->documents()->topLevelItemCount(), 0);
    EXPECT_EQ(f->auiCTRL->customerNameField()->text(), "Walk-in");
}

// The screen keeps its minimum inner size below the menu bar, and lies under the line at the top
// with room left below it.
TEST_P(HistoryTest, ShrinkingKeepsTheScreensMinimumAndTheScreenFollowsTheInnerArea) {
    frmHistory* f = frmHistory::Show_History(w.get(), "1100", "Alder Hardware");
    ASSERT_NE(f, nullptr);
    f->resize(50, 50);
    QWidget* inner = f->centralWidget();
    ASSERT_NE(inner, nullptr);
    EXPECT_GE(inner->height(), ui::twipsToPixels(f->auiCTRL->MinimumHeight(), Qt::Vertical));
    EXPECT_GE(inner->width(), ui::twipsToPixels(f->auiCTRL->MinimumWidth()));
    EXPECT_EQ(f->auiCTRL->geometry(),
              QRect(0, ui::twipsToPixels(60, Qt::Vertical), inner->width(),
                    inner->height() - ui::twipsToPixels(460, Qt::Vertical)));
}

// The window can be resized and minimised, but not maximised: it offers no button for it and
// a request to maximise leaves it as it was.
TEST_P(HistoryTest, TheWindowCannotBeMaximised) {
    frmHistory* f = frmHistory::Show_History(w.get(), "1100", "Alder Hardware");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    const QSize before = f->size();
    f->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->isMaximized());
    EXPECT_EQ(f->size(), before);
}

// A failing step is reported and ends its procedure; it is not run again, a lock included.
TEST_P(HistoryTest, ALockWhileTheScreenOpensEndsThePresetWithoutARetry) {
    ui::ScriptedResponder responder;
    g_objSession->store().simulateLocks(1);
    frmHistory* f = frmHistory::Show_History(w.get(), "1100", "Alder Hardware");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->auiCTRL->customerNameField()->text(), "");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

BV_INSTANTIATE_ENGINES(HistoryTest);

} // namespace
