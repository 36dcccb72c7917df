// The quote window's Configure menu opens the configuration library's windows, and a change of
// the company defaults made there is what the quote window uses once the window closes.
#include "WindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteStore.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QDialog>

class ConfigureMenuTest : public bvtest::WindowTest {};

TEST_P(ConfigureMenuTest, EachEntryOpensItsWindowAndTheDefaultsAreReloaded) {
    struct Case {
        int index;
        const char* window;
        const char* boxFirst = nullptr;
    };
    const Case modal[] = {{2, "configure::frmDefaults"},
                          {5, "configure::frmDefaults"},
                          {11, "configure::frmRange"},
                          {13, "configure::frmTerritory", "No Territory Users"},
                          {15, "configure::frmQuota"}};
    for (const Case& c : modal) {
        SCOPED_TRACE(c.index);
        QString shown;
        ui::ScriptedResponder boxes;
        if (c.boxFirst) boxes.answer(ui::vbOK);
        boxes.answerModal([&](QDialog& dialog) {
            shown = dialog.metaObject()->className();
            // A change made while the window is open reaches the quote window afterwards.
            if (c.index == 2) cnn().execute("UPDATE Defaults SET qdDaysExpire = 45");
            dialog.reject();
        });
        w->mnuConfigSub_Click(c.index);
        EXPECT_EQ(shown, c.window);
        if (c.boxFirst) {
            EXPECT_EQ(boxes.boxes().value(0).title, c.boxFirst);
        }
    }
    EXPECT_EQ(quotestore::defaultsInt("qdDaysExpire"), 45);

    // The mapping window is modeless.
    w->mnuConfigSub_Click(10);
    QWidget* mapping = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && QString(top->metaObject()->className()) == "configure::frmMap")
            mapping = top;
    ASSERT_NE(mapping, nullptr);
    mapping->close();
}

BV_INSTANTIATE_ENGINES(ConfigureMenuTest);
