// The finder each finder button of the quote window opens, clicked as a user clicks it: the
// header's buttons and the finder buttons of the grids' cells. Each row names the window and
// the title that tells its kind.
#include "DetailFixture.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "vevovado/frmSetting.h"
#include "vevovado/frmVEVovado.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

class FinderButtonsTest : public DetailLinesTest {
protected:
    // What the click opened: "<class> <title>"; the window is closed unchosen.
    // A finder with no record to list says so once it is shown (emptyBox).
    QString opened(const std::function<void()>& click, bool emptyBox) {
        QString shown;
        ui::ScriptedResponder boxes;
        boxes.answerModal([&](QDialog& window) {
            shown = QString("%1 %2").arg(window.metaObject()->className(), window.windowTitle());
            window.reject();
        });
        if (emptyBox) boxes.answer(ui::vbOK);
        click();
        return shown;
    }
    std::function<void()> button(QPushButton* b) {
        return [b] {
            ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
        };
    }
    // The finder button laid in a cell of a grid's editor.
    static std::function<void()> cell(ui::GridEditor& editor, int row, int col) {
        return [&editor, row, col] {
            ASSERT_TRUE(editor.editCell(row, col)) << col;
            QTest::mouseClick(editor.finderButton(), Qt::LeftButton);
        };
    }
};

TEST_P(FinderButtonsTest, EachFinderButtonOpensTheFinderOfItsKind) {
    setDefaults({{"mdTerritory", 1}, {"mdShowCustItem", 1}});
    w->Reload_QuoteDefaults();
    const int id = quoteWith("FB-1", {{1}});
    cnn().execute("UPDATE Quote SET AccPacID = '1340' WHERE QuoteID = ?", {id});
    open(id);
    const QString erp = "roravado::frmRORavado ";
    const QString own = "frmVEVovado Bravanto - ";
    const QString company = demoCompanyId().trimmed();
    const struct {
        const char* what;
        int page;
        std::function<void()> click;
        QString finder;
        bool emptyBox = false;
    } cases[] = {
        {"quote number", 0, button(w->gkbQuote), own + "Quote Finder, Open Quotes"},
        {"customer number", 0, button(w->gkbCustomer), erp + company + " - Sage Accpac Customers"},
        {"location", 0, button(w->gkbLocation), erp + company + " - Sage Accpac Locations"},
        {"ship-to location", 0, button(w->gkbShipToLoc),
         erp + company + " - Sage Accpac Ship To Locations"},
        {"ship via", 1, button(w->gkbShipVia), erp + company + " - Sage Accpac Ship Via Codes"},
        {"price list", 1, button(w->gkbPriceList), erp + company + " - Sage Accpac Price Lists"},
        {"tax group", 1, button(w->gkbTaxGroup), erp + company + " - Sage Accpac Tax Groups"},
        {"terms", 1, button(w->gkbTermsCode), erp + company + " - Sage Accpac Terms Codes"},
        {"territory", 1, button(w->gkbTerritory), own + "ADMIN, Valid Territory Finder", true},
        {"line's item", 0, cell(*w->m_detailEditor, 1, 3), erp + company + " - Sage Accpac Items"},
        {"line's customer item", 0, cell(*w->m_detailEditor, 1, 4),
         own + "1340, Mapped Customer Item Finder", true},
        {"line's unit", 0, cell(*w->m_detailEditor, 1, 9),
         erp + company + " - Sage Accpac Units of Measure"},
        {"line's price list", 0, cell(*w->m_detailEditor, 1, 21),
         erp + company + " - Sage Accpac Price Lists"},
        {"line's location", 0, cell(*w->m_detailEditor, 1, 22),
         erp + company + " - Sage Accpac Locations"},
        {"line's category", 0, cell(*w->m_detailEditor, 1, 23),
         erp + company + " - Sage Accpac Categories"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->showPage(c.page);
        EXPECT_EQ(opened(c.click, c.emptyBox).toStdString(), c.finder.toStdString());
    }

    // An own customer's quote: the customer button opens the program's own customers.
    w->mnuFileNew->trigger();
    w->cboFrom->setCurrentIndex(1);
    {
        ui::ScriptedResponder boxes;
        QString shown;
        boxes.answerModal([&](QDialog& window) {
            shown = window.windowTitle();
            window.reject();
        });
        boxes.answer(ui::vbOK); // no own customer yet
        QTest::mouseClick(w->gkbCustomer, Qt::LeftButton);
        EXPECT_EQ(shown, "Bravanto - Customer finder");
    }
}

// The finders' settings reached from the Options menu: a finder opened maximised has run its
// first search before it shows, and one that found nothing then closes at once.
TEST_P(FinderButtonsTest, FindersOpenMaximisedOnceTheSettingsSaySo) {
    quoteWith("FM-1", {{1}});
    {
        ui::ScriptedResponder boxes;
        boxes.answerModal([](QDialog& d) {
            auto& settings = static_cast<frmSetting&>(d);
            QTest::mouseClick(settings.chkMax, Qt::LeftButton);
            QTest::mouseClick(settings.gkbOK, Qt::LeftButton);
        });
        w->mnuOptionsSub[15]->trigger();
    }
    {
        ui::ScriptedResponder boxes;
        boxes.answerModal([](QDialog& d) {
            auto& finder = static_cast<frmVEVovado&>(d);
            EXPECT_TRUE(finder.windowState() & Qt::WindowMaximized);
            ASSERT_GT(finder.flgFinder->Rows(), 1);
            QStringList row;
            for (int c = 0; c < finder.flgFinder->Cols(); ++c)
                row << finder.flgFinder->TextMatrix(1, c).trimmed();
            EXPECT_TRUE(row.contains("FM-1")) << row.join('|').toStdString();
            d.reject();
        });
        QApplication::setActiveWindow(w.get()); // back from the settings dialog
        QTest::keyClick(w.get(), Qt::Key_F3);
    }
    w->mnuFileNew->trigger();
    w->cboFrom->setCurrentIndex(1);
    {
        ui::ScriptedResponder boxes; // no window: only the box that there is nothing to list
        boxes.answer(ui::vbOK);
        w->mnuFileBravantoCustomer->trigger();
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "No Customers Found");
    }
}

BV_INSTANTIATE_ENGINES(FinderButtonsTest);
