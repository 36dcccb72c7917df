// The own item window driven offscreen on both engines: a new item with units, taxes, prices and
// optional fields saved in one transaction and reopened; refusals in the grids; what a failed
// save keeps; deletion with the quotes that hold the item.
#include "bravanto/Globals.h"
#include "bravanto/itemwindow/ItemNumberBox.h"
#include "bravanto/itemwindow/frmItem.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/quotewindow/frmMain.h"
#include "editbox/TeskEditbox.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"
#include "roravado/frmRORavado.h"
#include "tests/program_support/ProgramFixture.h"
#include "tests/program_support/UserInput.h"
#include "vevovado/frmVEVovado.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

class ItemWindowTest : public bvtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QLocale::setDefault(QLocale::c());
        cnn().execute("UPDATE Defaults SET Company = ?, mdOptFieldsIC = 1, idStructureCode = "
                      "'STD', idCategory = 'FAST', idAccountSet = 'NSTK', idPriceList = 'RETAIL'",
                      {demoCompanyId()});
        g_rsDefaults = cnn().query("SELECT * FROM Defaults");
        g_bolMultiCurrIC = true;
        g_udtQuote = bvQuoteInformation();
    }
    void TearDown() override {
        w.reset();
        g_rsDefaults = adodb::Recordset();
        g_bolMultiCurrIC = false;
        ProgramTest::TearDown();
    }
    frmItem& open() {
        w = std::make_unique<frmItem>();
        w->show();
        QApplication::processEvents();
        return *w;
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) {
        adodb::Recordset rs = cnn().query(sql, params);
        return rs.eof() ? QVariant() : rs.field(0).value();
    }
    int count(const QString& table, int itemId) {
        return scalar("SELECT COUNT(*) FROM " + table + " WHERE ItemID = ?", {itemId}).toInt();
    }
    // Types into a cell as a user would, and leaves it by code; false when refused.
    static bool typeCell(ui::GridEditor& editor, int row, int col, const QString& text) {
        if (row >= editor.grid().Rows()) {
            ADD_FAILURE() << "no row " << row << " for " << text.toStdString();
            return false;
        }
        if (!editor.editCell(row, col)) return false;
        editor.editor()->setText(text);
        return editor.commit();
    }
    // Insert in a grid: a new row.
    static void pressInsert(ui::GridEditor& editor) {
        int key = ui::vbKeyInsert;
        emit editor.KeyDown(key, 0);
    }
    // A new item on the structure "STD" ("&&-&&&&") with a number, description and stocking unit.
    void newItem(frmItem& f, const QString& typed) {
        f.mnuFileSub_Click(2);
        f.mebItem->setFocus();
        QTest::keyClicks(f.mebItem, typed);
        ASSERT_TRUE(f.mebItem_Validate());
        f.txtDescription->setText("Hex bolts");
        f.sstItems->setCurrentIndex(1);
        f.msfgUnits->setCurrentCell(1, 0); // the first unit row
        ASSERT_TRUE(typeCell(*f.m_unitsEditor, 1, 0, "EA"));
    }
    // The window opened active on a new item (see newItem).
    frmItem& openWithNewItem(const QString& typed) {
        frmItem& f = open();
        QApplication::setActiveWindow(&f);
        newItem(f, typed);
        return f;
    }
    // Closing asks nothing and stores nothing: the item was left unchanged.
    void expectClosesWithNothingToSave(frmItem& f, int id) {
        ui::ScriptedResponder responder;
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(responder.boxes().isEmpty());
        EXPECT_TRUE(scalar("SELECT itLastMaintained FROM Items WHERE ItemID = ?", {id}).isNull());
    }
    int storeItem(const QString& number) {
        cnn().execute("INSERT INTO Items (ItemNumber, itDesc, itStructureCode, itCategory, "
                      "itAccountSet, itPriceList, itStockUnit, itWeight, itTaxAdded, Exported) "
                      "VALUES (?, 'Stored', 'STD', 'FAST', 'NSTK', 'RETAIL', 'EA', 0, 0, 0)",
                      {number});
        const int id = scalar("SELECT ItemID FROM Items WHERE ItemNumber = ?", {number}).toInt();
        cnn().execute("INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES "
                      "(?, 'EA', 1, 1)",
                      {id});
        return id;
    }
    // A retail price in the home currency.
    void storePrice(int id, double basePrice, double cost) {
        cnn().execute("INSERT INTO IPricing (ItemID, ipCurrency, ipPriceList, ipBasePrice, "
                      "ipCost) VALUES (?, 'CAD', 'RETAIL', ?, ?)",
                      {id, basePrice, cost});
    }

    // A stored item with a unit, a tax and a price, shown on a page of an active window.
    frmItem& openStored(const QString& number, int page) {
        const int id = storeItem(number);
        cnn().execute("INSERT INTO ITaxes (ItemID, txAuthority, txSalesClass, txPurchaseClass) "
                      "VALUES (?, 'GST', 1, 1)",
                      {id});
        cnn().execute("INSERT INTO IPricing (ItemID, ipCurrency, ipPriceList, ipBasePrice, "
                      "ipCost) VALUES (?, 'CAD', 'RETAIL', 10, 6)",
                      {id});
        frmItem& f = open();
        QApplication::setActiveWindow(&f);
        f.Get_ItemInfo(true, id, page);
        return f;
    }
    // Types into a cell as a user would, and stays in it; the cell's editor.
    static QLineEdit* typeInCell(ui::GridEditor& editor, int row, int col, const QString& text) {
        EXPECT_TRUE(editor.editCell(row, col));
        QLineEdit* box = editor.editor();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        return box;
    }

    std::unique_ptr<frmItem> w;
};

TEST_P(ItemWindowTest, NewItemWithItsRowsIsStoredInOneGoAndReopensByNumber) {
    frmItem& f = open();
    EXPECT_FALSE(f.txtDescription->isEnabled()) << "no item: fields greyed";
    newItem(f, "fa1234");
    EXPECT_EQ(f.lmeStructureCode->text(), "STD");
    EXPECT_TRUE(f.lmeStructureCode->isEnabled());
    EXPECT_EQ(f.mebItem->content().mask(), "&&-&&&&");
    EXPECT_EQ(f.mebItem->text(), "FA-1234") << "typed in capitals, the delimiter fixed";
    EXPECT_EQ(f.lblStockUnit->text().trimmed(), "EA") << "the only unit is the stocking unit";
    EXPECT_TRUE(f.tlbButton[3]->isEnabled()) << "everything an item needs is there";
    f.txtDescription->setText("  ");
    EXPECT_FALSE(f.tlbButton[3]->isEnabled());
    f.txtDescription->setText("Hex bolts");
    f.lmeWeight->setText("1,234.50");
    // A second unit takes the ERP's conversion factor of its defined unit.
    pressInsert(*f.m_unitsEditor);
    ASSERT_TRUE(typeCell(*f.m_unitsEditor, 2, 0, "BOX"));
    EXPECT_EQ(f.msfgUnits->TextMatrix(2, 1), "12.0000");
    EXPECT_EQ(f.msfgUnits->TextMatrix(2, 2), "No");

    f.sstItems->setCurrentIndex(2);
    f.msfgTaxes->setCurrentCell(1, 0);
    ASSERT_TRUE(typeCell(*f.m_taxesEditor, 1, 0, "GST"));
    ASSERT_TRUE(typeCell(*f.m_taxesEditor, 1, 1, "2"));
    EXPECT_EQ(f.msfgTaxes->TextMatrix(1, 2), "Exempt");

    f.sstItems->setCurrentIndex(3);
    f.msfgPricing->setCurrentCell(1, 0);
    EXPECT_EQ(f.msfgPricing->TextMatrix(1, 0), "CAD") << "the first price is in home currency";
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 1, 1, "RETAIL"));
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 1, 2, "10"));
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 1, 3, "6"));
    // A point typed first in an amount gets its leading zero.
    ASSERT_TRUE(f.m_pricingEditor->editCell(1, 2));
    f.m_pricingEditor->editor()->setFocus();
    f.m_pricingEditor->editor()->selectAll();
    QTest::keyClicks(f.m_pricingEditor->editor(), ".5");
    EXPECT_EQ(f.m_pricingEditor->editor()->text(), "0.5");
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 1, 2, "10"));
    EXPECT_EQ(f.msfgPricing->TextMatrix(1, 4), "4.00");
    EXPECT_EQ(f.msfgPricing->TextMatrix(1, 5), "40.00%");
    pressInsert(*f.m_pricingEditor);
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 2, 0, "USD"));
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 2, 1, "USRET"));
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 2, 2, "1,250.5"));
    ASSERT_GE(f.m_optFields->rows().recordCount(), 1) << "a new item gets the ERP's fields";

    EXPECT_TRUE(f.mnuFileSub[3]->isEnabled());
    ASSERT_TRUE(f.Save_ItemInfo());
    const int id = scalar("SELECT ItemID FROM Items WHERE ItemNumber = 'FA-1234'").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar("SELECT itStockUnit FROM Items WHERE ItemID = ?", {id}).toString(), "EA");
    EXPECT_DOUBLE_EQ(scalar("SELECT itWeight FROM Items WHERE ItemID = ?", {id}).toDouble(),
                     1234.5);
    EXPECT_EQ(scalar("SELECT itTaxAdded FROM Items WHERE ItemID = ?", {id}).toInt(), 1);
    EXPECT_EQ(count("IUnits", id), 2);
    EXPECT_EQ(count("ITaxes", id), 1);
    EXPECT_EQ(count("IPricing", id), 2);
    EXPECT_GE(count("OptFieldIC", id), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT ipBasePrice FROM IPricing WHERE ItemID = ? AND ipCurrency = "
                            "'USD'",
                            {id})
                         .toDouble(),
                     1250.5);
    EXPECT_FALSE(f.lmeStructureCode->isEnabled()) << "a stored item's structure is fixed";
    EXPECT_TRUE(f.mnuFileSub[11]->isEnabled());

    // A change and a second save update the same rows.
    f.sstItems->setCurrentIndex(3);
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 1, 2, "11"));
    ASSERT_TRUE(f.Save_ItemInfo());
    EXPECT_EQ(count("IPricing", id), 2);

    // Reopened by its number in a new window: Enter after typing.
    w.reset();
    frmItem& g = open();
    g.mebItem->setFocus();
    QTest::keyClicks(g.mebItem, "FA-1234");
    QTest::keyClick(g.mebItem, Qt::Key_Return);
    ASSERT_EQ(g.txtDescription->text(), "Hex bolts");
    EXPECT_EQ(g.msfgUnits->TextMatrix(1, 0), "EA") << "the stocking unit first";
    EXPECT_EQ(g.msfgUnits->TextMatrix(2, 0), "BOX");
    EXPECT_EQ(g.msfgPricing->TextMatrix(1, 0), "CAD") << "prices by currency";
    EXPECT_EQ(g.msfgPricing->TextMatrix(1, 2), "11.00");
    EXPECT_EQ(g.msfgPricing->TextMatrix(2, 3), "0.00");
    EXPECT_EQ(g.msfgTaxes->TextMatrix(1, 1), "2");
    EXPECT_EQ(g.msfgTaxes->TextMatrix(1, 2), "Exempt");
    EXPECT_EQ(g.lmeWeight->text(), "1,234.5000");
}

// A company whose ERP adds no optional field by itself: the new item has no rows to write, and
// File > Save stores it and lets the window close.
TEST_P(ItemWindowTest, WithoutAutomaticFieldsANewItemIsStoredAndTheWindowCloses) {
    g_objSession->store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("IC0377"),
                                           {{"INITFLAG", 0}});
    frmItem& f = openWithNewItem("FA4444");
    ASSERT_EQ(f.m_optFields->rows().recordCount(), 0);
    ui::ScriptedResponder responder;
    f.mnuFileSub[3]->trigger();
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(f.state(), itemwindow::ItemState::Stored);
    const int id = scalar("SELECT ItemID FROM Items WHERE ItemNumber = 'FA-4444'").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(count("IUnits", id), 1);
    EXPECT_TRUE(f.close());
}

// An authority, or a currency and price list, entered twice for an item is taken and stored
// twice; a code the ERP does not hold is refused.
TEST_P(ItemWindowTest, RepeatedCodesInTheGridsAreTakenAndStored) {
    frmItem& f = open();
    newItem(f, "FA1111");
    f.sstItems->setCurrentIndex(2);
    f.msfgTaxes->setCurrentCell(1, 0);
    ASSERT_TRUE(typeCell(*f.m_taxesEditor, 1, 0, "GST"));
    pressInsert(*f.m_taxesEditor);
    {
        ui::ScriptedResponder responder;
        EXPECT_TRUE(typeCell(*f.m_taxesEditor, 2, 0, "GST"));
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    pressInsert(*f.m_taxesEditor);
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(typeCell(*f.m_taxesEditor, 3, 0, "XX")) << "unknown to the ERP";
    }
    ASSERT_TRUE(typeCell(*f.m_taxesEditor, 3, 0, "PST"));
    f.sstItems->setCurrentIndex(3);
    f.msfgPricing->setCurrentCell(1, 0);
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 1, 1, "RETAIL"));
    pressInsert(*f.m_pricingEditor);
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 2, 0, f.msfgPricing->TextMatrix(1, 0)));
    {
        ui::ScriptedResponder responder;
        EXPECT_TRUE(typeCell(*f.m_pricingEditor, 2, 1, "RETAIL"));
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    f.mnuFileSub_Click(3);
    const int id = scalar("SELECT ItemID FROM Items WHERE ItemNumber = 'FA-1111'").toInt();
    ASSERT_NE(id, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ITaxes WHERE ItemID = ? AND txAuthority = 'GST'", {id})
                  .toInt(),
              2);
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM IPricing WHERE ItemID = ? AND ipPriceList = 'RETAIL'", {id})
            .toInt(),
        2);
}

// A base price or cost that the item's price rows cannot hold is refused in its cell: told, the
// user stays in the cell and the row keeps its amount.
TEST_P(ItemWindowTest, AnAmountThePriceRowCannotHoldIsRefusedInItsCell) {
    frmItem& f = open();
    newItem(f, "FA3333");
    f.sstItems->setCurrentIndex(3);
    f.msfgPricing->setCurrentCell(1, 0);
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 1, 1, "RETAIL"));
    for (int col : {2, 3}) {
        SCOPED_TRACE(col);
        ASSERT_TRUE(f.m_pricingEditor->editCell(1, col));
        QLineEdit* editor = f.m_pricingEditor->editor();
        editor->selectAll();
        QTest::keyClicks(editor, "999999999999999");
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        QTest::keyClick(editor, Qt::Key_Tab);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, "Invalid Entry");
        EXPECT_EQ(f.msfgPricing->Col(), col);
        EXPECT_EQ(f.msfgPricing->TextMatrix(1, col), "0.00");
        editor->setText("0");
    }
}

// A unit the ERP does not define is refused, and its cell shows the unit it held before.
// The only unit row's defined unit is the item's stocking unit at once, in the label and the
// item's record; a second unit that is not the stocking one changes neither.
TEST_P(ItemWindowTest, TheOnlyDefinedUnitIsTheStockingUnitAtOnce) {
    frmItem& f = open();
    ASSERT_TRUE(f.definedUnits());
    newItem(f, "FA2424");
    const auto stockUnit = [&] { return f.m_rsItem.value("itStockUnit").toString(); };
    EXPECT_EQ(f.lblStockUnit->text(), " EA");
    EXPECT_EQ(stockUnit(), "EA");
    pressInsert(*f.m_unitsEditor);
    ASSERT_TRUE(typeCell(*f.m_unitsEditor, 2, 0, "PK"));
    EXPECT_EQ(f.msfgUnits->TextMatrix(2, 1), "6.0000");
    EXPECT_EQ(f.lblStockUnit->text(), " EA");
    EXPECT_EQ(stockUnit(), "EA");
    f.m_bolChanged = false;
}

TEST_P(ItemWindowTest, ARefusedDefinedUnitReturnsToItsCell) {
    frmItem& f = open();
    newItem(f, "FA2222");
    pressInsert(*f.m_unitsEditor);
    ASSERT_TRUE(typeCell(*f.m_unitsEditor, 2, 0, "PK"));
    ASSERT_TRUE(f.m_unitsEditor->editCell(2, 0));
    QLineEdit* editor = f.m_unitsEditor->editor();
    editor->setFocus();
    const auto typeRefused = [&](const std::function<void()>& leave) {
        editor->selectAll();
        QTest::keyClicks(editor, "ZZZ");
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        leave();
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, "Invalid Entry");
        EXPECT_EQ(f.sstItems->currentIndex(), 1);
        EXPECT_EQ(f.msfgUnits->Row(), 2);
        EXPECT_EQ(f.msfgUnits->Col(), 0);
        EXPECT_TRUE(f.m_unitsEditor->isEditing());
        EXPECT_EQ(editor->text(), "PK");
        EXPECT_EQ(f.msfgUnits->TextMatrix(2, 0), "PK");
        EXPECT_EQ(f.m_rsUnits.text(2, "umUnit"), "PK");
    };
    typeRefused([&] { QTest::keyClick(editor, Qt::Key_Tab); });
    // A click on another page is refused the same way.
    typeRefused([&] {
        QTabBar* tabs = f.sstItems->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    });
    // Tab walks the row, its read-only factor and flag included, and leaves the grid for the
    // item number past its last cell.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(f.msfgUnits->TextMatrix(2, 1), "6.0000");
    EXPECT_EQ(f.msfgUnits->Col(), 1);
    EXPECT_TRUE(f.msfgUnits->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.msfgUnits->Col(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.msfgUnits->Row(), 0);
    EXPECT_TRUE(f.mebItem->hasFocus());
}

// A unit the ERP does not define, left in its cell when the item is saved, is refused as
// leaving the cell refuses it; the save then goes on with the unit the cell held before. Saved,
// every grid is back on its header row, the optional fields' too.
TEST_P(ItemWindowTest, ASaveGoesOnPastARefusedCellAndParksEveryGrid) {
    frmItem& f = openWithNewItem("FA2323");
    ASSERT_GT(f.flgOption->Rows(), 1);
    {
        const QSignalBlocker quiet(f.flgOption);
        f.flgOption->setRow(1);
    }
    ASSERT_TRUE(f.m_unitsEditor->editCell(1, 0));
    QLineEdit* editor = f.m_unitsEditor->editor();
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, "ZZZ");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    f.mnuFileSub[3]->trigger();
    EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    const int id = scalar("SELECT ItemID FROM Items WHERE ItemNumber = 'FA-2323'").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar("SELECT umUnit FROM IUnits WHERE ItemID = ?", {id}).toString(), "EA");
    EXPECT_EQ(f.state(), itemwindow::ItemState::Stored);
    EXPECT_EQ(f.flgOption->Row(), 0);
    f.m_bolChanged = false;
}

// Without an item the header's description label is greyed with its box. A stored item loaded
// offers Save, whatever of its fields is blank.
TEST_P(ItemWindowTest, TheDescriptionLabelGreysAndALoadedItemOffersSave) {
    const int id = storeItem("FA-2424");
    cnn().execute("UPDATE Items SET itDesc = NULL WHERE ItemID = ?", {id});
    frmItem& f = open();
    EXPECT_FALSE(f.lblDescription->isEnabled());
    EXPECT_FALSE(f.txtDescription->isEnabled());
    f.mebItem->setFocus();
    QTest::keyClicks(f.mebItem, "FA-2424");
    QTest::keyClick(f.mebItem, Qt::Key_Return);
    ASSERT_EQ(f.state(), itemwindow::ItemState::Stored);
    EXPECT_TRUE(f.lblDescription->isEnabled());
    EXPECT_TRUE(f.mnuFileSub[3]->isEnabled());
    EXPECT_TRUE(f.tlbButton[3]->isEnabled());
}

// With units typed freely, F5 still offers the ERP's defined units: the pick brings its
// conversion factor and the editor moves on to it.
// F5 on the read-only currency of a company without several currencies still opens the currency
// finder; the chosen currency is the row's and the editor goes on to the price list.
TEST_P(ItemWindowTest, ACurrencyPickedWithoutSeveralCurrenciesMovesToThePriceList) {
    g_bolMultiCurrIC = false;
    frmItem& f = openWithNewItem("FA2424");
    f.sstItems->setCurrentIndex(3);
    f.msfgPricing->setCurrentCell(1, 0);
    f.m_pricingEditor->editCell(1, 0);
    ASSERT_EQ(f.msfgPricing->Col(), 0);
    ASSERT_FALSE(f.m_pricingEditor->isEditing()) << "no editor on the currency";
    ui::ScriptedResponder responder;
    responder.answerModal([](QDialog& d) {
        auto& finder = static_cast<roravado::frmRORavado&>(d);
        for (int r = 1; r < finder.FinderGrid->Rows(); ++r) {
            if (finder.FinderGrid->TextMatrix(r, 0).trimmed() != "USD") continue;
            finder.FinderGrid->setCurrentCell(r, 0);
            finder.FinderGrid->setRowSel(r);
            finder.gkbSelect->setEnabled(true);
            finder.gkbSelect->click();
            return;
        }
        ADD_FAILURE() << "no USD in the finder";
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(f.msfgPricing->TextMatrix(1, 0), "USD");
    EXPECT_EQ(f.m_rsPricing.text(1, "ipCurrency"), "USD");
    EXPECT_EQ(f.msfgPricing->Col(), 1);
    EXPECT_TRUE(f.m_pricingEditor->isEditing());
}

TEST_P(ItemWindowTest, AUnitPickedWithF5WhileUnitsAreFreeTakesItsFactor) {
    g_objSession->store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("IC0380"),
                                           {{"DEFUOM", 0}});
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    ASSERT_FALSE(f.definedUnits());
    newItem(f, "FA2323");
    pressInsert(*f.m_unitsEditor);
    ASSERT_TRUE(f.m_unitsEditor->isEditing());
    ASSERT_EQ(f.msfgUnits->Row(), 2);
    ui::ScriptedResponder responder;
    responder.answerModal([](QDialog& d) {
        auto& finder = static_cast<roravado::frmRORavado&>(d);
        for (int r = 1; r < finder.FinderGrid->Rows(); ++r) {
            if (finder.FinderGrid->TextMatrix(r, 0).trimmed() != "CASE") continue;
            finder.FinderGrid->setCurrentCell(r, 0);
            finder.FinderGrid->setRowSel(r);
            finder.gkbSelect->setEnabled(true);
            finder.gkbSelect->click();
            return;
        }
        ADD_FAILURE() << "no CASE in the finder";
    });
    QTest::keyClick(f.m_unitsEditor->editor(), Qt::Key_F5);
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(f.msfgUnits->TextMatrix(2, 0), "CASE");
    EXPECT_EQ(f.msfgUnits->TextMatrix(2, 1), "24.0000");
    EXPECT_DOUBLE_EQ(f.m_rsUnits.value(2, "umConversion").toDouble(), 24);
    EXPECT_EQ(f.msfgUnits->Col(), 1);
    EXPECT_TRUE(f.m_unitsEditor->isEditing());
    EXPECT_EQ(f.m_unitsEditor->editor()->text(), "24.0000");
}

// Tab off a tax row without its authority onto the next row is refused; off the grid's end it
// is not: the row, given nothing, is no row of the item.
TEST_P(ItemWindowTest, TabOffATaxRowWithoutItsAuthorityIsRefusedWithinTheGrid) {
    frmItem& f = openWithNewItem("FA7777");
    f.sstItems->setCurrentIndex(2);
    f.msfgTaxes->setCurrentCell(1, 3);
    ASSERT_EQ(f.msfgTaxes->Col(), 0) << "a first row starts at its authority";
    pressInsert(*f.m_taxesEditor);
    ASSERT_EQ(f.m_rsTaxes.count(), 2);
    QLineEdit* editor = f.m_taxesEditor->editor();
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(f.m_taxesEditor->editCell(row, 3));
        editor->setFocus();
        // On to the class description, which the grid keeps.
        QTest::keyClick(editor, Qt::Key_Tab);
        ASSERT_EQ(f.msfgTaxes->Col(), 4);
        EXPECT_TRUE(f.msfgTaxes->hasFocus());
        ui::ScriptedResponder responder;
        if (row == 1) responder.answer(ui::vbOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (row == 1) {
            ASSERT_EQ(responder.boxes().size(), 1);
            EXPECT_TRUE(
                responder.boxes()[0].prompt.startsWith("The Tax Authority cannot be blank."));
            EXPECT_EQ(f.msfgTaxes->Row(), 1);
            EXPECT_EQ(f.msfgTaxes->Col(), 4);
        } else {
            EXPECT_TRUE(responder.boxes().isEmpty());
            EXPECT_EQ(f.msfgTaxes->Row(), 0);
            EXPECT_TRUE(f.mebItem->hasFocus());
        }
    }
    // Shift+Tab from the first cell of a complete row leaves for the tab strip.
    ASSERT_TRUE(typeCell(*f.m_taxesEditor, 1, 0, "PST"));
    f.m_taxesEditor->editor()->setFocus();
    QTest::keyClick(f.m_taxesEditor->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.msfgTaxes->Row(), 0);
}

TEST_P(ItemWindowTest, AFailureInTheChildRowsStoresNothingAndKeepsTheEdits) {
    frmItem& f = open();
    newItem(f, "FA3333");
    f.sstItems->setCurrentIndex(3);
    f.msfgPricing->setCurrentCell(1, 0);
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 1, 1, "RETAIL"));
    if (GetParam() == bvtest::Engine::SQLite)
        cnn().execute("CREATE TRIGGER refuse BEFORE INSERT ON IPricing BEGIN SELECT "
                      "RAISE(ABORT, 'refused'); END");
    else
        cnn().execute("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                      "RAISE EXCEPTION 'refused'; END$$; CREATE TRIGGER refuse BEFORE INSERT ON "
                      "IPricing FOR EACH ROW EXECUTE FUNCTION refuse()");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(f.Save_ItemInfo());
        // Closing tries the save again; it fails and the window stays with its edits.
        responder.answer(ui::vbOK);
        EXPECT_FALSE(f.close());
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM IUnits").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM OptFieldIC").toInt(), 0);
    EXPECT_EQ(f.state(), itemwindow::ItemState::New);
    EXPECT_EQ(f.msfgPricing->TextMatrix(1, 1), "RETAIL");
    cnn().execute(GetParam() == bvtest::Engine::SQLite ? "DROP TRIGGER refuse"
                                                       : "DROP TRIGGER refuse ON IPricing");
    ASSERT_TRUE(f.Save_ItemInfo());
    const int id = scalar("SELECT ItemID FROM Items WHERE ItemNumber = 'FA-3333'").toInt();
    EXPECT_EQ(count("IUnits", id), 1);
    EXPECT_EQ(count("IPricing", id), 1);
    EXPECT_GE(count("OptFieldIC", id), 1) << "the optional rows kept their new state";
}

TEST_P(ItemWindowTest, DeletingTheStockingUnitClearsItAndTheSaveAsksForOne) {
    const int id = storeItem("FA-4444");
    frmItem& f = open();
    f.Get_ItemInfo(true, id, 1);
    ASSERT_EQ(f.msfgUnits->TextMatrix(1, 0), "EA");
    f.Delete_UnitInfo(1);
    EXPECT_EQ(count("IUnits", id), 0) << "a stored row leaves at once";
    EXPECT_EQ(f.lblStockUnit->text().trimmed(), "");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    EXPECT_FALSE(f.Save_ItemInfo());
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Stocking Unit Required");
    responder.answer(ui::vbYes);
    EXPECT_FALSE(f.close()) << "Yes keeps the window to complete the units";
    responder.answer(ui::vbNo);
    EXPECT_TRUE(f.close());
}

// The stocking unit deleted while other units remain stays the item's: its labels and record keep
// it, no other row becomes the stocking unit, and the save asks for none.
TEST_P(ItemWindowTest, DeletingTheStockingUnitAmongOthersKeepsIt) {
    const int id = storeItem("FA-4446");
    cnn().execute("INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES "
                  "(?, 'BOX', 12, 0)",
                  {id});
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.Get_ItemInfo(true, id, 1);
    ASSERT_EQ(f.msfgUnits->TextMatrix(1, 0), "EA");
    bvtest::clickCell(*f.msfgUnits, 1, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ASSERT_EQ(count("IUnits", id), 1);
    EXPECT_EQ(f.msfgUnits->TextMatrix(1, 0), "BOX");
    EXPECT_EQ(f.msfgUnits->TextMatrix(1, 2), "No");
    EXPECT_EQ(f.lblStockUnit->text(), " EA");
    EXPECT_EQ(f.lblBasePriceUofM->text(), " EA");
    EXPECT_EQ(f.m_rsItem.value("itStockUnit").toString(), "EA");
    EXPECT_FALSE(f.m_bolChanged);
    ui::ScriptedResponder responder;
    EXPECT_TRUE(f.Save_ItemInfo());
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(scalar("SELECT itStockUnit FROM Items WHERE ItemID = ?", {id}).toString(), "EA");
}

// A look into the empty units grid of a stored item makes its first row, and is no change of the
// item: Refresh, New and closing ask nothing and store nothing.
TEST_P(ItemWindowTest, ALookIntoEmptyUnitsIsNoChangeOfTheItem) {
    const struct {
        const char* command;
        std::function<void(frmItem&)> run;
    } commands[] = {{"Refresh", [](frmItem& f) { f.mnuFileSub_Click(0); }},
                    {"New", [](frmItem& f) { f.mnuFileSub_Click(2); }},
                    {"Close", [](frmItem& f) { EXPECT_TRUE(f.close()); }}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        const int id = storeItem(QString("FA-46%1").arg(int(&c - commands), 2, 10, QChar('0')));
        cnn().execute("DELETE FROM IUnits WHERE ItemID = ?", {id});
        frmItem& f = open();
        QApplication::setActiveWindow(&f);
        f.Get_ItemInfo(true, id, 1);
        bvtest::clickCell(*f.msfgUnits, 1, 0);
        ASSERT_EQ(f.m_rsUnits.count(), 1) << "the look made a row";
        EXPECT_TRUE(f.m_unitsEditor->isEditing());
        EXPECT_EQ(f.msfgUnits->TextMatrix(1, 2), "Yes");
        EXPECT_FALSE(f.m_bolChanged);
        ui::ScriptedResponder responder;
        c.run(f);
        EXPECT_TRUE(responder.boxes().isEmpty());
        EXPECT_EQ(count("IUnits", id), 0);
        EXPECT_TRUE(scalar("SELECT itLastMaintained FROM Items WHERE ItemID = ?", {id}).isNull());
    }
}

// A look into the empty taxes and pricing grids of a stored item makes rows the user gave nothing:
// they neither hold up the save nor the closing, and nothing of them is stored. A price row given
// a price is the user's, and asks for its price list.
TEST_P(ItemWindowTest, RowsOnlyLookedIntoNeitherStopTheSaveNorAreStored) {
    const int id = storeItem("FA-4545");
    frmItem& f = open();
    f.Get_ItemInfo(true, id, 2);
    f.msfgTaxes->setCurrentCell(1, 0);
    ASSERT_EQ(f.m_rsTaxes.count(), 1) << "the look made a row";
    f.sstItems->setCurrentIndex(3);
    f.msfgPricing->setCurrentCell(1, 0);
    ASSERT_EQ(f.m_rsPricing.count(), 1);
    pressInsert(*f.m_pricingEditor);
    ASSERT_EQ(f.m_rsPricing.count(), 2);
    {
        ui::ScriptedResponder responder;
        f.mnuFileSub_Click(3);
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    EXPECT_EQ(count("ITaxes", id), 0);
    EXPECT_EQ(count("IPricing", id), 0);
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 1, 2, "10"));
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(f.Save_ItemInfo());
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("The Price List and/or Currency"));
    }
    f.Delete_PricingInfo(1);
    {
        ui::ScriptedResponder responder;
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    EXPECT_EQ(count("IPricing", id), 0);
}

// Choosing the stocking unit of a never-saved item stores it at once, blank description and all;
// the grid comes back to the chosen flag, and Save stays on.
TEST_P(ItemWindowTest, ChoosingTheStockingUnitStoresANewItemAndReturnsToTheRow) {
    frmItem& f = openWithNewItem("FA7878");
    f.txtDescription->clear();
    bvtest::clickCell(*f.msfgUnits, 1, 2);
    {
        ui::ScriptedResponder responder;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    EXPECT_EQ(f.state(), itemwindow::ItemState::Stored);
    EXPECT_EQ(scalar("SELECT itStockUnit FROM Items WHERE ItemNumber = 'FA-7878'").toString(),
              "EA");
    EXPECT_EQ(f.msfgUnits->Row(), 1);
    EXPECT_EQ(f.msfgUnits->Col(), 2);
    EXPECT_TRUE(f.msfgUnits->hasFocus());
    EXPECT_TRUE(f.mnuFileSub[3]->isEnabled());
    EXPECT_TRUE(f.tlbButton[3]->isEnabled());
}

TEST_P(ItemWindowTest, LongNumbersAreFoundAndExportedItemsAreNot) {
    const QString number = "LONG-NUMBER-OF-26-CHARS-XY";
    ASSERT_EQ(number.size(), 26);
    const int id = storeItem(number);
    const int exported = storeItem("GONE-1");
    cnn().execute("UPDATE Items SET Exported = 1 WHERE ItemID = ?", {exported});
    frmItem& f = open();
    f.mebItem->setFocus();
    QTest::keyClicks(f.mebItem, number.toLower());
    QTest::keyClick(f.mebItem, Qt::Key_Return);
    EXPECT_EQ(f.state(), itemwindow::ItemState::Stored);
    EXPECT_EQ(f.m_rsItem.value("ItemID").toInt(), id);
    f.mebItem->clearAll();
    f.mebItem->setFocus();
    QTest::keyClicks(f.mebItem, "GONE-1");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    QTest::keyClick(f.mebItem, Qt::Key_Return);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Item Not Found");
    EXPECT_EQ(f.state(), itemwindow::ItemState::Empty);
}

TEST_P(ItemWindowTest, ADuplicateNumberIsRefusedWithTheMaskKept) {
    storeItem("FA-5555");
    frmItem& f = open();
    f.mnuFileSub_Click(2);
    f.mebItem->setFocus();
    QTest::keyClicks(f.mebItem, "FA5555");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    EXPECT_FALSE(f.mebItem_Validate());
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Duplicate Item Number");
    EXPECT_EQ(f.mebItem->content().clipText(), "");
    EXPECT_EQ(f.mebItem->content().mask(), "&&-&&&&");
}

TEST_P(ItemWindowTest, DeletionRemovesEachQuoteHoldingTheItemOnceAndOnlyForAdmin) {
    const int id = storeItem("FA-6666");
    const auto addQuote = [&](const QString& number, int lines) {
        cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, CustomerID, AccPacID, "
                      "QuoteStatusID, quDateEnter, quUserEnter, quCompany, quRevision) VALUES "
                      "(?, 0, 0, '1200', 1, ?, 'ADMIN', ?, 1)",
                      {number, QDate::currentDate(), demoCompanyId()});
        const int quote =
            scalar("SELECT QuoteID FROM Quote WHERE QuoteNumber = ?", {number}).toInt();
        for (int line = 1; line <= lines; ++line)
            cnn().execute("INSERT INTO Details (QuoteID, Line, deDType, deIType, ItemID, APItem) "
                          "VALUES (?, ?, 20, 31, ?, 'bv')",
                          {quote, line, id});
        return quote;
    };
    const int twice = addQuote("Q-TWICE", 2);
    const int once = addQuote("Q-ONCE", 1);
    const int other = addQuote("Q-OTHER", 0);
    cnn().execute("INSERT INTO MultiTrans (QuoteID, RName) VALUES (?, 'R1')", {twice});
    cnn().execute("INSERT INTO OptFieldIC (ItemID, OptField, ofType, ofValue) VALUES (?, 'SIZE', "
                  "1, 'L')",
                  {id});

    signOnAs("SALES1", "SALES1");
    {
        frmItem& f = open();
        f.Get_ItemInfo(true, id, 0);
        EXPECT_FALSE(f.mnuFileSub[6]->isVisible());
        f.mnuFileSub_Click(6);
        EXPECT_EQ(count("Items", id), 1);
    }
    signOnAs("ADMIN", "ADMIN");
    frmItem& f = open();
    f.Get_ItemInfo(true, id, 0);
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes);
        f.mnuFileSub_Click(6);
    }
    EXPECT_EQ(count("Items", id), 0);
    EXPECT_EQ(count("IUnits", id), 0);
    EXPECT_EQ(count("OptFieldIC", id), 0);
    for (int quote : {twice, once})
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID = ?", {quote}).toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Details WHERE QuoteID = ?", {twice}).toInt(), 0);
    // As Delete Quote leaves them: the split orders' records stay with the ERP's orders.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MultiTrans WHERE QuoteID = ?", {twice}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID = ?", {other}).toInt(), 1);
    EXPECT_EQ(f.status(), "Item deleted successfully.");
    EXPECT_EQ(f.state(), itemwindow::ItemState::Empty);
}

// A quote holding the item goes with it as Delete Quote deletes it: one with the Won status too
// (set by hand, no order made), and the customer's quota gets back what its lines drew.
TEST_P(ItemWindowTest, DeletionTakesAWonQuoteAndGivesItsQuotaBack) {
    cnn().execute("UPDATE Defaults SET Configure = 2");
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
    cnn().execute("INSERT INTO CateQuota (Category, DrawDown) VALUES ('FAST', 2)");
    cnn().execute("INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue, qaUsed) VALUES "
                  "('1200', ?, ?, 100, 20)",
                  {QDate::currentDate().addDays(-10), QDate::currentDate().addDays(10)});
    const int id = storeItem("FA-6767");
    cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, CustomerID, AccPacID, "
                  "QuoteStatusID, quDateEnter, quUserEnter, quCompany, quRevision) VALUES "
                  "('Q-WON', 0, 0, '1200', (SELECT qdStatusWon FROM Defaults), ?, 'ADMIN', ?, 1)",
                  {QDate::currentDate(), demoCompanyId()});
    const int quote = scalar("SELECT QuoteID FROM Quote WHERE QuoteNumber = 'Q-WON'").toInt();
    cnn().execute("INSERT INTO Details (QuoteID, Line, deDType, deIType, ItemID, APItem, "
                  "deCategory, deQuantity) VALUES (?, 1, 20, 31, ?, 'bv', 'FAST', 3)",
                  {quote, id});
    cnn().execute("INSERT INTO QuotaChanges (QuoteID, CustNum, DetailLine, APItem, QuantOrdered, "
                  "Quantshipped, QuotaChanged) VALUES ('Q-WON', '1200', 1, 'FA-6767', 3, 0, 6)");
    frmItem& f = open();
    f.Get_ItemInfo(true, id, 0);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbYes);
    f.mnuFileSub_Click(6);
    EXPECT_EQ(bvtest::boxTitles(responder), QStringList{"Delete Item"});
    EXPECT_EQ(count("Items", id), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID = ?", {quote}).toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QuotaChanges WHERE QuoteID = 'Q-WON'").toInt(), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT qaUsed FROM CustQuota WHERE AccpacID = '1200'").toDouble(), 14);
    EXPECT_EQ(f.status(), "Item deleted successfully.");
}

TEST_P(ItemWindowTest, ExportCreatesTheErpItemAndEmptiesTheWindow) {
    const int id = storeItem("FA8888");
    storePrice(id, 12.5, 7);
    frmItem& f = open();
    f.Get_ItemInfo(true, id, 0);
    // A change is saved before the export.
    f.txtDescription->setText("Exported bolts");
    f.m_bolChanged = true;
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes);
        f.mnuFileSub_Click(11);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, "Export Bravanto Item");
    }
    EXPECT_EQ(scalar("SELECT Exported FROM Items WHERE ItemID = ?", {id}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT itDesc FROM Items WHERE ItemID = ?", {id}).toString(),
              "Exported bolts");
    auto items = currentSession().openView("IC0310", "IC");
    items->put("ITEMNO", "FA8888");
    EXPECT_TRUE(items->read());
    EXPECT_EQ(f.state(), itemwindow::ItemState::Empty);
    EXPECT_EQ(f.status(), "Item FA8888 has been exported successfully.");

    // A new item is stored first, with the pages never opened read for the export.
    newItem(f, "FA8181");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes);
        f.mnuFileSub_Click(11);
    }
    EXPECT_EQ(scalar("SELECT Exported FROM Items WHERE ItemNumber = 'FA-8181'").toInt(), 1);
    items->put("ITEMNO", "FA8181");
    EXPECT_TRUE(items->read()) << "the ERP item's number has no separators";
}

TEST_P(ItemWindowTest, ValidatedSegmentsAreCheckedAndReplacedFromTheFinder) {
    // A structure whose first segment must be a defined segment code.
    const erp::sim::ViewDef* view = erp::sim::Catalogue::instance().view("IC0320");
    ASSERT_TRUE(view);
    currentSession().store().insertRecord(*view, {{"ITEMBRKID", "VAL"},
                                                  {"DESC", "Validated"},
                                                  {"SEGMENT1", 1},
                                                  {"LENGTH1", 2},
                                                  {"OFFSET1", 0},
                                                  {"VALIDATE1", 1},
                                                  {"SEGMENT2", 2},
                                                  {"LENGTH2", 4},
                                                  {"OFFSET2", 3},
                                                  {"DELIM0", 1},
                                                  {"DELIM1", 2},
                                                  {"DELIM2", 1}});
    cnn().execute("UPDATE Defaults SET idStructureCode = 'VAL'");
    frmItem& f = open();
    f.Load_ItemDefaults();
    QStringList asked;
    f.segmentFinder = [&](const QString& segment) {
        asked << segment;
        return QString("pl");
    };
    f.mnuFileSub_Click(2);
    ASSERT_EQ(f.mebItem->content().mask(), "&&-&&&&");
    f.mebItem->setFocus();
    QTest::keyClicks(f.mebItem, "ZZ1234");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbNo);
        EXPECT_FALSE(f.mebItem_Validate());
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, "Invalid Segment Code");
        EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("The first Segment"));
    }
    EXPECT_TRUE(asked.isEmpty());
    {
        // A code of the finder that does not fit the segment's places ends the check with the
        // error box; the number stays as typed.
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes).answer(ui::vbOK);
        f.segmentFinder = [&](const QString& segment) {
            asked << segment;
            return QString("PLX");
        };
        EXPECT_FALSE(f.mebItem_Validate());
        ASSERT_EQ(responder.boxes().size(), 2);
        EXPECT_TRUE(responder.boxes()[1].prompt.contains("Invalid property value"));
        EXPECT_EQ(f.mebItem->content().number(), "ZZ-1234");
    }
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes);
        f.segmentFinder = [&](const QString& segment) {
            asked << segment;
            return QString("PL");
        };
        EXPECT_TRUE(f.mebItem_Validate());
    }
    EXPECT_EQ(asked, QStringList({"1", "1"}));
    EXPECT_EQ(f.mebItem->content().number(), "PL-1234");
    // A defined code passes without a question.
    f.mebItem->clearAll();
    f.Set_ItemMask();
    f.mebItem->setFocus();
    QTest::keyClicks(f.mebItem, "FA9");
    EXPECT_TRUE(f.mebItem_Validate());
}

TEST_P(ItemWindowTest, TabRingsFromTheItemNumberThroughTheGridAndBack) {
    frmItem& f = open();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    newItem(f, "FA9999");
    // Tab stops on the read-only factor and flag of a defined-units row, then leaves the grid.
    ASSERT_TRUE(f.m_unitsEditor->editCell(1, 0));
    f.m_unitsEditor->editor()->setFocus();
    for (int col : {1, 2}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(f.msfgUnits->Col(), col);
        EXPECT_TRUE(f.msfgUnits->hasFocus());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.msfgUnits->Row(), 0) << "the grid parked on its header";
    EXPECT_TRUE(f.mebItem->hasFocus());
    // Shift+Tab in the item number on a grid page enters the grid's first cell.
    QTest::keyClick(f.mebItem, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.msfgUnits->Row(), 1);
    EXPECT_EQ(f.msfgUnits->Col(), 0);
    EXPECT_TRUE(f.m_unitsEditor->isEditing());
    // Shift+Tab from there goes to the tab strip, and Tab on it back into the grid.
    QTest::keyClick(f.m_unitsEditor->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.msfgUnits->Row(), 0);
    QWidget* strip = QApplication::focusWidget();
    ASSERT_TRUE(strip);
    QTest::keyClick(strip, Qt::Key_Tab);
    EXPECT_EQ(f.msfgUnits->Row(), 1);
    // A click into the item number from a cell lets the grid go of its row.
    bvtest::clickCell(*f.msfgUnits, 1, 2);
    ASSERT_EQ(f.msfgUnits->Row(), 1);
    QTest::mouseClick(f.mebItem, Qt::LeftButton);
    ASSERT_TRUE(f.mebItem->hasFocus());
    EXPECT_EQ(f.msfgUnits->Row(), 0);
    EXPECT_FALSE(f.mnuFileSub[7]->isEnabled());
    // So does the description, which puts the header back into the tab order.
    bvtest::clickCell(*f.msfgUnits, 1, 2);
    ASSERT_EQ(f.msfgUnits->Row(), 1);
    EXPECT_EQ(f.mebItem->focusPolicy(), Qt::ClickFocus);
    QTest::mouseClick(f.txtDescription, Qt::LeftButton);
    ASSERT_TRUE(f.txtDescription->hasFocus());
    EXPECT_EQ(f.msfgUnits->Row(), 0);
    EXPECT_EQ(f.mebItem->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(f.mnuFileSub[7]->isEnabled());
    // A page shown again has its grid on the header row.
    f.sstItems->setCurrentIndex(2);
    {
        const QSignalBlocker quiet(f.msfgUnits);
        f.msfgUnits->setRow(1);
    }
    f.sstItems->setCurrentIndex(1);
    EXPECT_EQ(f.msfgUnits->Row(), 0);
}

// Left and Right move between the cells of a row while the editor has the focus, committing the
// typed value, and stop at the row's ends; on a read-only cell the grid takes them itself.
TEST_P(ItemWindowTest, ArrowsMoveAcrossTheCellsOfEachGrid) {
    frmItem& f = openWithNewItem("FA4545");
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    const struct {
        int page;
        ui::GridEditor* editor;
        int col;
        QString typed;
        Qt::Key key;
        int toCol;
        bool editing;
    } cases[] = {
        {1, f.m_unitsEditor, 0, "", Qt::Key_Left, 0, true},
        {1, f.m_unitsEditor, 0, "", Qt::Key_Right, 1, false}, // a defined unit's factor
        {1, f.m_unitsEditor, 1, "", Qt::Key_Left, 0, true},
        {1, f.m_unitsEditor, 2, "", Qt::Key_Right, 2, false},
        {2, f.m_taxesEditor, 0, "GST", Qt::Key_Right, 1, true},
        {2, f.m_taxesEditor, 1, "", Qt::Key_Right, 2, false},
        {2, f.m_taxesEditor, 3, "", Qt::Key_Left, 2, false},
        {2, f.m_taxesEditor, 0, "", Qt::Key_Left, 0, true},
        {3, f.m_pricingEditor, 1, "RETAIL", Qt::Key_Right, 2, true},
        {3, f.m_pricingEditor, 2, "12.00", Qt::Key_Left, 1, true},
        {3, f.m_pricingEditor, 1, "", Qt::Key_Left, 0, true},
        {3, f.m_pricingEditor, 3, "", Qt::Key_Right, 4, false},
        {3, f.m_pricingEditor, 5, "", Qt::Key_Right, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString("page %1 column %2 %3").arg(c.page).arg(c.col).arg(c.typed).toStdString());
        f.sstItems->setCurrentIndex(c.page);
        ui::FlexGrid& grid = c.editor->grid();
        grid.setCurrentCell(1, c.col); // the first cell entry makes the row
        grid.setCurrentCell(1, c.col);
        ASSERT_EQ(grid.Col(), c.col);
        if (!c.typed.isEmpty()) {
            ASSERT_TRUE(c.editor->editor()->hasFocus());
            c.editor->editor()->selectAll();
            QTest::keyClicks(c.editor->editor(), c.typed);
        }
        press(c.key);
        EXPECT_EQ(grid.Row(), 1);
        EXPECT_EQ(grid.Col(), c.toCol);
        EXPECT_EQ(c.editor->isEditing(), c.editing);
        if (!c.typed.isEmpty()) {
            EXPECT_EQ(grid.TextMatrix(1, c.col).trimmed(), c.typed) << "committed";
        }
    }
}

// Up and Down in the units, taxes and pricing editors stay on the row; the editor's finder
// button is light gold, the defined unit's too.
TEST_P(ItemWindowTest, UpAndDownInTheRowGridsEditorsStayOnTheRow) {
    const int id = storeItem("FA-4747");
    cnn().execute("INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES "
                  "(?, 'BOX', 12, 0)",
                  {id});
    for (const char* authority : {"GST", "PST"})
        cnn().execute("INSERT INTO ITaxes (ItemID, txAuthority, txSalesClass, txPurchaseClass) "
                      "VALUES (?, ?, 1, 1)",
                      {id, QString(authority)});
    storePrice(id, 10, 6);
    cnn().execute("INSERT INTO IPricing (ItemID, ipCurrency, ipPriceList, ipBasePrice, ipCost) "
                  "VALUES (?, 'CAD', 'WHSL', 8, 6)",
                  {id});
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.Get_ItemInfo(true, id, 1);
    ASSERT_TRUE(f.definedUnits());
    const struct {
        int page;
        ui::GridEditor* editor;
        int col;
    } grids[] = {{1, f.m_unitsEditor, 0}, {2, f.m_taxesEditor, 0}, {3, f.m_pricingEditor, 1}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.page);
        f.sstItems->setCurrentIndex(g.page);
        ui::FlexGrid& grid = g.editor->grid();
        for (const auto& [row, key] : {std::pair{1, Qt::Key_Down}, {2, Qt::Key_Up}}) {
            bvtest::clickCell(grid, row, g.col);
            ASSERT_TRUE(g.editor->isEditing());
            QTest::keyClick(g.editor->editor(), key);
            EXPECT_EQ(grid.Row(), row);
            EXPECT_EQ(grid.Col(), g.col);
            EXPECT_TRUE(g.editor->isEditing());
        }
        ASSERT_TRUE(g.editor->finderButton()->isVisible());
        EXPECT_EQ(g.editor->finderButton()->palette().color(QPalette::Button),
                  ui::highlightColour());
    }
    f.m_bolChanged = false;
}

// On a read-only cell the grid itself has the focus, and its keys act as in the editor: Space
// makes the row's unit the stocking unit, Insert adds a row, Delete removes the current one.
TEST_P(ItemWindowTest, SpaceInsertAndDeleteOnTheGridsReadOnlyCells) {
    frmItem& f = openWithNewItem("FA5656");
    const auto click = [](ui::FlexGrid& grid, int row, int col) {
        bvtest::clickCell(grid, row, col);
        ASSERT_EQ(grid.Row(), row);
        ASSERT_EQ(grid.Col(), col);
    };
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

    // Units: a second unit made the stocking unit by Space on its "Stocking Unit of Measure".
    pressInsert(*f.m_unitsEditor);
    ASSERT_TRUE(typeCell(*f.m_unitsEditor, 2, 0, "BOX"));
    click(*f.msfgUnits, 2, 2);
    EXPECT_FALSE(f.m_unitsEditor->isEditing());
    press(Qt::Key_Space);
    EXPECT_EQ(f.msfgUnits->TextMatrix(1, 2), "No");
    EXPECT_EQ(f.msfgUnits->TextMatrix(2, 2), "Yes");
    EXPECT_EQ(f.lblStockUnit->text().trimmed(), "BOX");

    // Taxes and pricing: Insert on a description or margin adds a row with the editor on it;
    // Delete on that row's read-only cell removes it.
    const struct {
        int page;
        ui::GridEditor* editor;
        const itemwindow::ItemRows& rows;
        int codeCol;
        QString code;
        int insertCol, deleteCol;
    } grids[] = {
        {2, f.m_taxesEditor, f.m_rsTaxes, 0, "GST", 2, 4},
        {3, f.m_pricingEditor, f.m_rsPricing, 1, "RETAIL", 5, 4},
    };
    for (const auto& g : grids) {
        SCOPED_TRACE(g.page);
        ui::FlexGrid& grid = g.editor->grid();
        f.sstItems->setCurrentIndex(g.page);
        grid.setCurrentCell(1, 0);
        ASSERT_TRUE(typeCell(*g.editor, 1, g.codeCol, g.code));
        click(grid, 1, g.insertCol);
        press(Qt::Key_Insert);
        EXPECT_EQ(g.rows.count(), 2);
        EXPECT_TRUE(g.editor->isEditing());
        EXPECT_EQ(grid.Row(), 2);
        click(grid, 2, g.deleteCol);
        press(Qt::Key_Delete);
        EXPECT_EQ(g.rows.count(), 1);
        EXPECT_EQ(grid.TextMatrix(1, g.codeCol), g.code);
    }
}

// A code the ERP refuses empties its cell and a refused class shows "1"; the row keeps what it
// held, and leaving the cell again without typing changes nothing.
TEST_P(ItemWindowTest, ARefusedCodeEmptiesItsCellAndARefusedClassShowsOne) {
    frmItem& f = openWithNewItem("FA6767");
    f.sstItems->setCurrentIndex(2);
    f.msfgTaxes->setCurrentCell(1, 0);
    ASSERT_TRUE(typeCell(*f.m_taxesEditor, 1, 0, "GST"));
    ASSERT_TRUE(typeCell(*f.m_taxesEditor, 1, 1, "2"));
    f.sstItems->setCurrentIndex(3);
    f.msfgPricing->setCurrentCell(1, 0);
    ASSERT_TRUE(typeCell(*f.m_pricingEditor, 1, 1, "RETAIL"));
    const struct {
        int page;
        ui::GridEditor* editor;
        itemwindow::ItemRows& rows;
        int col;
        const char* field;
        QString typed, shown, kept;
    } cases[] = {
        {2, f.m_taxesEditor, f.m_rsTaxes, 0, "txAuthority", "XX", "", "GST"},
        {2, f.m_taxesEditor, f.m_rsTaxes, 1, "txSalesClass", "99", "1", "2"},
        {3, f.m_pricingEditor, f.m_rsPricing, 0, "ipCurrency", "ZZZ", "", "CAD"},
        {3, f.m_pricingEditor, f.m_rsPricing, 1, "ipPriceList", "NOPE", "", "RETAIL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        f.sstItems->setCurrentIndex(c.page);
        ASSERT_TRUE(c.editor->editCell(1, c.col));
        QLineEdit* box = c.editor->editor();
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        {
            ui::ScriptedResponder responder;
            responder.answer(ui::vbOK);
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
        }
        EXPECT_EQ(c.editor->grid().Col(), c.col) << "the refused cell keeps the user";
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(c.editor->grid().TextMatrix(1, c.col), c.shown);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_NE(c.editor->grid().Col(), c.col);
        EXPECT_EQ(c.rows.text(1, c.field), c.kept);
    }
}

TEST_P(ItemWindowTest, TheOptionalFieldFinderSaysItIsPreparing) {
    frmItem& f = openWithNewItem("FA7878");
    QApplication::processEvents(); // the number's check hands the focus on afterwards
    f.sstItems->setCurrentIndex(4);
    f.mnuFileOFSub[1]->trigger(); // Insert Single Optional Field
    ui::GridEditor& cells = f.m_optFields->editor();
    ASSERT_TRUE(cells.finderButton()->isVisible());
    QString shown;
    ui::ScriptedResponder responder;
    responder.answerModal([&](QDialog& finder) {
        shown = f.pdsItem->panelText(1);
        static_cast<roravado::frmRORavado&>(finder).gkbCancel->click();
    });
    QTest::mouseClick(cells.finderButton(), Qt::LeftButton);
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(shown, "Preparing the Optional Fields finder...");
}

// The cleared pricing grid heads its amounts "Margin" and "Percentage", an item's rows "Profit"
// and "Margin".
TEST_P(ItemWindowTest, ThePricingHeadingsOfAClearedAndALoadedItem) {
    storeItem("FA-2020");
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    const auto headings = [&] {
        return QStringList{f.msfgPricing->TextMatrix(0, 4).trimmed(),
                           f.msfgPricing->TextMatrix(0, 5).trimmed()};
    };
    EXPECT_EQ(headings(), (QStringList{"Margin", "Percentage"}));
    f.mnuFileSub_Click(2); // New, then the number of a stored item
    ASSERT_TRUE(f.mebItem->hasFocus());
    QTest::keyClicks(f.mebItem, "FA2020");
    QTest::keyClick(f.mebItem, Qt::Key_Return);
    ASSERT_EQ(f.state(), itemwindow::ItemState::Stored);
    EXPECT_EQ(headings(), (QStringList{"Profit", "Margin"}));
    f.mnuFileSub_Click(2);
    EXPECT_EQ(headings(), (QStringList{"Margin", "Percentage"}));
    // A new item's first price row, by cell entry or by Insert, lays the grid out as an item's.
    const struct {
        const char* number;
        std::function<void()> firstRow;
    } ways[] = {{"FA2121", [&] { bvtest::clickCell(*f.msfgPricing, 1, 2); }},
                {"FA2222", [&] { pressInsert(*f.m_pricingEditor); }}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.number);
        f.m_bolChanged = false;
        newItem(f, w.number);
        f.sstItems->setCurrentIndex(3);
        ASSERT_EQ(headings(), (QStringList{"Margin", "Percentage"}));
        w.firstRow();
        ASSERT_EQ(f.m_rsPricing.count(), 1);
        EXPECT_EQ(headings(), (QStringList{"Profit", "Margin"}));
        EXPECT_TRUE(f.m_pricingEditor->isEditing());
        EXPECT_EQ(f.msfgPricing->Row(), 1);
    }
    f.m_bolChanged = false;
}

// Stored prices of four decimals in a currency of two: the profit is the difference in money.
TEST_P(ItemWindowTest, APriceRowsProfitIsTheDifferenceInMoney) {
    const int id = storeItem("FA-3030");
    storePrice(id, 10.0025, 5.0075);
    frmItem& f = open();
    f.Get_ItemInfo(true, id, 3);
    ASSERT_EQ(f.msfgPricing->TextMatrix(1, 0), "CAD");
    EXPECT_EQ(f.msfgPricing->TextMatrix(1, 4), "5.00") << "4.995 rounded";
    EXPECT_EQ(f.msfgPricing->TextMatrix(1, 5), "49.94%");
}

// The quote window keeps its quote when the item window deletes it with the item.
TEST_P(ItemWindowTest, TheQuoteWindowOpensOneItemWindowAndKeepsAQuoteItDeletes) {
    const int id = storeItem("FA-1010");
    cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, CustomerID, AccPacID, QuoteStatusID, "
                  "quDateEnter, quUserEnter, quCompany, quRevision) VALUES ('Q-OPEN', 0, 0, "
                  "'1200', 1, ?, 'ADMIN', ?, 1)",
                  {QDate::currentDate(), demoCompanyId()});
    const int quote = scalar("SELECT QuoteID FROM Quote WHERE QuoteNumber = 'Q-OPEN'").toInt();
    cnn().execute("INSERT INTO Details (QuoteID, Line, deDType, deIType, ItemID, APItem) VALUES "
                  "(?, 1, 20, 31, ?, 'bv')",
                  {quote, id});
    auto quotes = std::make_unique<frmMain>();
    g_udtQuote.QuoteID = quote;
    quotes->mnuFileDelete->setEnabled(true);
    quotes->mnuConfigSub_Click(8);
    quotes->tlbMain_ButtonClick(8);
    const QList<frmItem*> windows = quotes->findChildren<frmItem*>();
    ASSERT_EQ(windows.size(), 1) << "one item window at a time";
    frmItem& f = *windows.front();
    EXPECT_TRUE(f.isVisible());
    f.Get_ItemInfo(true, id, 0);
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes);
        f.mnuFileSub_Click(6);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID = ?", {quote}).toInt(), 0);
    EXPECT_TRUE(quotes->mnuFileDelete->isEnabled()) << "the quote window is not touched";
    EXPECT_EQ(g_udtQuote.QuoteID, quote);
    f.close();
}

TEST_P(ItemWindowTest, RendersEveryPage) {
    frmItem& f = open();
    newItem(f, "FA1212");
    const QString engine = GetParam() == bvtest::Engine::SQLite ? "sqlite" : "postgresql";
    QDir().mkpath(BV_RENDER_DIR);
    for (int page = 0; page < 5; ++page) {
        if (!f.sstItems->isTabVisible(page)) continue;
        f.sstItems->setCurrentIndex(page);
        QApplication::processEvents();
        const QString file = QString(BV_RENDER_DIR "/item-%1-page%2.png").arg(engine).arg(page);
        ASSERT_TRUE(f.grab().save(file));
        EXPECT_GT(QFileInfo(file).size(), 1000);
    }
    f.m_bolChanged = false;
}

TEST_P(ItemWindowTest, TheInventoryReleaseLaysOutTheOptionalFieldsAndUnits) {
    const struct {
        const char* release;
        bool page, menu, definedUnits;
    } cases[] = {
        {"52A", true, false, false},
        {"53A", true, true, false},
        {"55A", true, true, true},
        {"60A", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        currentSession().store().setRelease("IC", c.release);
        currentSession().signOn("ADMIN", "ADMIN", demoCompanyId(), QDate::currentDate());
        frmItem& f = open();
        EXPECT_EQ(f.sstItems->isTabVisible(4), c.page);
        EXPECT_EQ(f.mnuFileSub[13]->isVisible(), c.menu);
        EXPECT_EQ(f.m_bolDefinedUOM, c.definedUnits);
        EXPECT_EQ(f.definedUnits(), c.definedUnits);
    }
    // Without item optional fields in use the page is hidden whatever the release.
    cnn().execute("UPDATE Defaults SET mdOptFieldsIC = 0");
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
    frmItem& f = open();
    EXPECT_FALSE(f.sstItems->isTabVisible(4));
}

TEST_P(ItemWindowTest, TypedCodesAreCheckedOnLeavingTheirBox) {
    frmItem& f = open();
    f.mnuFileSub_Click(2);
    const auto leave = [&](TeskEditbox* box, const QString& typed) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        return ui::LeaveGuard::validate(box);
    };
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(leave(f.lmeCategory, "NOPE"));
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("The Category that was entered"));
    }
    EXPECT_EQ(f.lmeCategory->text(), "") << "the stored category of a new item: none";
    EXPECT_EQ(f.lblCatDetail->text(), "");
    // A category with its own default price list brings it.
    f.lmePriceList->setText("USRET");
    EXPECT_TRUE(leave(f.lmeCategory, "LUMB"));
    EXPECT_EQ(f.lblCatDetail->text(), " Lumber");
    EXPECT_EQ(f.lmePriceList->text(), "WHSL");
    EXPECT_EQ(f.lblPLDetail->text(), " Wholesale price list");
    // An account set must cost its items as the user specifies.
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(leave(f.lmeAccountSet, "FIFO"));
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_TRUE(responder.boxes()[0].prompt.contains("'User-Specified'"));
    }
    EXPECT_TRUE(leave(f.lmeAccountSet, "NSTK"));
    EXPECT_EQ(f.lblCMDetail->text(), " User-Specified");
    // Blanks: labels cleared, no check.
    f.lmePriceList->setFocus();
    f.lmePriceList->setText("   ");
    EXPECT_TRUE(ui::LeaveGuard::validate(f.lmePriceList));
    EXPECT_EQ(f.lblPLDetail->text(), "");
    // Closing a new item without its number asks; No drops it.
    ui::ScriptedResponder responder;
    responder.answer(ui::vbNo);
    EXPECT_TRUE(f.close());
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Item Number Required");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items").toInt(), 0);
}

// A code pasted with the mouse is checked on leaving its box as a typed one is.
TEST_P(ItemWindowTest, APastedCodeIsCheckedOnLeavingItsBox) {
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(2);
    ASSERT_TRUE(bvtest::pasteFromMenu(*f.lmeCategory, "NOPE"));
    ASSERT_EQ(f.lmeCategory->text(), "NOPE");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    QTest::keyClick(f.lmeCategory, Qt::Key_Tab);
    EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    EXPECT_EQ(f.lmeCategory->text(), "");
    EXPECT_TRUE(f.lmeCategory->hasFocus());
    // A code the window put in, focused and left without a change: no check.
    f.lmeAccountSet->setFocus();
    f.lmeCategory->setText("NOPE");
    f.lmeCategory->setFocus();
    QTest::keyClick(f.lmeCategory, Qt::Key_Tab);
    EXPECT_EQ(responder.boxes().size(), 1);
    f.m_bolChanged = false;
}

TEST_P(ItemWindowTest, ChangesAreSavedBeforeOtherCommandsAndKeptWhenTheSaveFails) {
    const int id = storeItem("FA-2020");
    frmItem& f = open();
    f.Get_ItemInfo(true, id, 2);
    EXPECT_EQ(f.sstItems->currentIndex(), 2);
    // Refresh saves a changed item and shows it again on the same page.
    f.txtDescription->setFocus();
    QTest::keyClicks(f.txtDescription, " more");
    EXPECT_TRUE(f.m_bolChanged) << "the description alone changes the item";
    f.mnuFileSub_Click(0);
    EXPECT_EQ(scalar("SELECT itDesc FROM Items WHERE ItemID = ?", {id}).toString(), "Stored more");
    EXPECT_EQ(f.sstItems->currentIndex(), 2);
    EXPECT_FALSE(f.m_bolChanged);
    // A save that fails stops New and Refresh and keeps the edits; the item finder still opens,
    // and cancelling it keeps them too.
    f.Delete_UnitInfo(1);
    f.txtDescription->setText("Kept");
    ui::ScriptedResponder responder;
    bool busy = false;
    responder.answer(ui::vbOK);
    f.mnuFileSub_Click(2);
    EXPECT_FALSE(ui::hourglassShown());
    // Refresh saves under the hourglass.
    responder.answer(ui::vbOK, [&] { busy = ui::hourglassShown(); });
    f.mnuFileSub_Click(0);
    EXPECT_TRUE(busy);
    EXPECT_FALSE(ui::hourglassShown());
    responder.answer(ui::vbOK);
    responder.answerModal([](QDialog& d) { static_cast<frmVEVovado&>(d).gkbCancel->click(); });
    f.mnuSearchSub_Click(0);
    ASSERT_EQ(responder.boxes().size(), 4);
    for (int box = 0; box < 3; ++box)
        EXPECT_EQ(responder.boxes()[box].title, "Stocking Unit Required");
    EXPECT_EQ(responder.boxes()[3].kind, ui::BoxKind::Modal);
    EXPECT_EQ(f.state(), itemwindow::ItemState::Stored);
    EXPECT_EQ(f.txtDescription->text(), "Kept");
    // Cancel drops the edits; the stored item stays as it was.
    responder.answer(ui::vbYes);
    f.mnuFileSub_Click(4);
    EXPECT_EQ(f.state(), itemwindow::ItemState::Empty);
    EXPECT_TRUE(f.gkbItem->isEnabled());
    EXPECT_TRUE(f.mnuFileSub[2]->isEnabled());
    EXPECT_EQ(scalar("SELECT itDesc FROM Items WHERE ItemID = ?", {id}).toString(), "Stored more");
}

// After New the user is never held: the finder opens after the save's box, Enter opens another
// item or checks the new one's own number, and closing asks before it drops the new item.
TEST_P(ItemWindowTest, AfterNewTheFinderEnterAndClosingAllLeadOut) {
    storeItem("FA-2020");
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    ui::ScriptedResponder responder;

    f.mnuFileSub[2]->trigger(); // New
    responder.answer(ui::vbOK);
    responder.answerModal([](QDialog& d) {
        auto& finder = static_cast<frmVEVovado&>(d);
        QTest::keyClicks(finder.txtSearch, "FA-2020");
        finder.gkbFind->click();
        ASSERT_EQ(finder.flgFinder->Rows(), 2);
        QTest::keyClick(finder.flgFinder->focusProxy(), Qt::Key_Return);
    });
    f.mnuSearchSub[0]->trigger();
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].title, "Item Number Required");
    EXPECT_EQ(f.state(), itemwindow::ItemState::Stored);
    EXPECT_EQ(f.mebItem->text(), "FA-2020");

    // Enter on another item's number opens it; on the new item's own number it stays and moves on.
    QApplication::setActiveWindow(&f);
    f.mnuFileSub[2]->trigger();
    ASSERT_TRUE(f.mebItem->hasFocus());
    QTest::keyClicks(f.mebItem, "FA2020");
    QTest::keyClick(f.mebItem, Qt::Key_Return);
    EXPECT_EQ(f.state(), itemwindow::ItemState::Stored);
    EXPECT_EQ(f.mebItem->text(), "FA-2020");
    f.mnuFileSub[2]->trigger();
    QTest::keyClicks(f.mebItem, "FA3030");
    QTest::keyClick(f.mebItem, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.state(), itemwindow::ItemState::New);
    EXPECT_EQ(f.mebItem->text(), "FA-3030");
    EXPECT_TRUE(f.txtDescription->hasFocus());
    EXPECT_EQ(responder.boxes().size(), 2);

    // Closing asks for the number or the stocking unit; No closes without storing.
    responder.answer(ui::vbNo);
    EXPECT_TRUE(f.close());
    EXPECT_EQ(responder.boxes().last().title, "Stocking Unit Required");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items").toInt(), 1);
}

// Enter looks a number up on the General page; leaving the box after changing a stored item's
// number shows the item found on the page that is showing.
TEST_P(ItemWindowTest, EnterLooksUpOnTheGeneralPageAndLeavingOnThePageShown) {
    const int first = storeItem("FA-1111");
    storeItem("FA-2222");
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.Get_ItemInfo(true, first, 0);
    ASSERT_EQ(f.state(), itemwindow::ItemState::Stored);
    const struct {
        const char* number;
        int page;
        Qt::Key key;
        int shown;
    } looks[] = {{"FA-2222", 2, Qt::Key_Return, 0}, {"FA-1111", 3, Qt::Key_Tab, 3}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.number);
        f.sstItems->setCurrentIndex(look.page);
        f.mebItem->setFocus();
        f.mebItem->selectAll();
        QTest::keyClicks(f.mebItem, look.number);
        QTest::keyClick(f.mebItem, look.key);
        EXPECT_EQ(f.m_rsItem.value("ItemNumber").toString(), look.number);
        EXPECT_EQ(f.sstItems->currentIndex(), look.shown);
    }
}

// New leaves Refresh as it was; Save follows the number box's text, which a mask never leaves
// blank (the save itself asks for the number).
TEST_P(ItemWindowTest, NewLeavesRefreshAsItWasAndSaveFollowsTheNumbersText) {
    const int id = storeItem("FA-1111");
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(2);
    EXPECT_FALSE(f.mnuFileSub[0]->isEnabled()) << "after an empty window";
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes);
        f.mnuFileSub_Click(4); // Cancel
    }
    f.Get_ItemInfo(true, id, 0);
    ASSERT_TRUE(f.mnuFileSub[0]->isEnabled());
    f.mnuFileSub_Click(2);
    EXPECT_TRUE(f.mnuFileSub[0]->isEnabled()) << "after a stored item";
    EXPECT_TRUE(f.tlbButton[1]->isEnabled());

    // Nothing typed into the number's places: the box still shows its delimiter.
    ASSERT_EQ(f.mebItem->content().clipText(), "");
    f.txtDescription->setText("Hex bolts");
    f.sstItems->setCurrentIndex(1);
    f.msfgUnits->setCurrentCell(1, 0);
    ASSERT_TRUE(typeCell(*f.m_unitsEditor, 1, 0, "EA"));
    EXPECT_TRUE(f.mnuFileSub[3]->isEnabled());
    EXPECT_TRUE(f.tlbButton[3]->isEnabled());
    f.m_bolChanged = false;
}

// A delimiter code outside 1-9 at a used place of the structure is an error of the mask's
// building: the box keeps the mask it had.
TEST_P(ItemWindowTest, AStructureWithADelimiterCodeOutsideTheTableKeepsTheEarlierMask) {
    const erp::sim::ViewDef* view = erp::sim::Catalogue::instance().view("IC0320");
    ASSERT_TRUE(view);
    const struct {
        const char* code;
        int delim0, delim1;
    } structures[] = {{"ZERO1", 1, 0}, {"ZERO0", 0, 1}, {"TEN", 1, 10}};
    for (const auto& s : structures)
        currentSession().store().insertRecord(*view, {{"ITEMBRKID", s.code},
                                                      {"DESC", "Odd delimiter"},
                                                      {"SEGMENT1", 1},
                                                      {"LENGTH1", 3},
                                                      {"OFFSET1", 0},
                                                      {"DELIM0", s.delim0},
                                                      {"DELIM1", s.delim1}});
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(2);
    ASSERT_EQ(f.mebItem->content().mask(), "&&-&&&&");
    for (const auto& s : structures) {
        SCOPED_TRACE(s.code);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        f.lmeStructureCode->setFocus();
        f.lmeStructureCode->selectAll();
        QTest::keyClicks(f.lmeStructureCode, s.code);
        f.lmeCategory->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_TRUE(responder.boxes()[0].prompt.contains("frmItem.Set_ItemMask"))
            << responder.boxes()[0].prompt.toStdString();
        EXPECT_EQ(f.mebItem->content().mask(), "&&-&&&&");
    }
    f.m_bolChanged = false;
}

// A default structure code the ERP does not have gives no structure: building the mask is an
// error of its own, and the box keeps the mask it had (none after New).
TEST_P(ItemWindowTest, AMissingStructureIsAnErrorOfTheMaskAndTheBoxKeepsItsMask) {
    cnn().execute("UPDATE Defaults SET idStructureCode = 'NOSUCH'");
    frmItem& f = open();
    f.Load_ItemDefaults();
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    f.mnuFileSub_Click(2);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Bravanto Error");
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("In Procedure: frmItem.Set_ItemMask."))
        << responder.boxes()[0].prompt.toStdString();
    EXPECT_EQ(f.mebItem->content().mask(), "");
    f.mebItem->setFocus();
    QTest::keyClicks(f.mebItem, "FREE1");
    EXPECT_TRUE(f.mebItem_Validate()) << "no segment to check";
    EXPECT_EQ(f.mebItem->content().number(), "FREE1");
    f.m_bolChanged = false;
}

// A segment code picked in the finder takes the place of the segment's value; a number that ends
// before that segment has no such place and is left as it was, refused.
TEST_P(ItemWindowTest, ASegmentCodeFromTheFinderGoesWhereTheSegmentsValueStands) {
    const erp::sim::ViewDef* view = erp::sim::Catalogue::instance().view("IC0320");
    ASSERT_TRUE(view);
    currentSession().store().insertRecord(*view, {{"ITEMBRKID", "VAL2"},
                                                  {"DESC", "Second segment validated"},
                                                  {"SEGMENT1", 1},
                                                  {"LENGTH1", 2},
                                                  {"OFFSET1", 0},
                                                  {"SEGMENT2", 2},
                                                  {"LENGTH2", 4},
                                                  {"OFFSET2", 3},
                                                  {"VALIDATE2", 1},
                                                  {"DELIM0", 1},
                                                  {"DELIM1", 2},
                                                  {"DELIM2", 1}});
    cnn().execute("UPDATE Defaults SET idStructureCode = 'VAL2'");
    frmItem& f = open();
    f.Load_ItemDefaults();
    f.segmentFinder = [](const QString&) { return QString("1234"); };
    f.mnuFileSub_Click(2);
    ASSERT_EQ(f.mebItem->content().mask(), "&&-&&&&");
    const struct {
        const char* typed;
        bool passes;
        const char* number;
    } cases[] = {{"FA12", true, "FA-1234"}, {"FA", false, "FA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f.mebItem->clearAll();
        f.Set_ItemMask();
        f.mebItem->setFocus();
        QTest::keyClicks(f.mebItem, c.typed);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes);
        EXPECT_EQ(f.mebItem_Validate(), c.passes);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("The second Segment"));
        EXPECT_EQ(f.mebItem->content().number(), c.number);
    }
    f.m_bolChanged = false;
}

// A structure chosen after the number was begun keeps the characters typed and fills the places
// past them with "x": shown, and saved as the number unless typed over.
TEST_P(ItemWindowTest, ANewStructureFillsThePlacesPastTheTypedCharactersWithX) {
    const erp::sim::ViewDef* view = erp::sim::Catalogue::instance().view("IC0320");
    ASSERT_TRUE(view);
    currentSession().store().insertRecord(*view, {{"ITEMBRKID", "SIX"},
                                                  {"DESC", "Six places"},
                                                  {"SEGMENT1", 1},
                                                  {"LENGTH1", 6},
                                                  {"OFFSET1", 0},
                                                  {"DELIM0", 1},
                                                  {"DELIM1", 1}});
    frmItem& f = openWithNewItem("AB");
    const auto chooseStructure = [&](const char* code) {
        f.sstItems->setCurrentIndex(0);
        f.lmeStructureCode->setFocus();
        f.lmeStructureCode->selectAll();
        QTest::keyClicks(f.lmeStructureCode, code);
        f.lmeCategory->setFocus(Qt::TabFocusReason);
    };
    chooseStructure("SIX");
    ASSERT_EQ(f.mebItem->content().mask(), "&&&&&&");
    EXPECT_EQ(f.mebItem->text(), "ABxxxx");
    // What the places hold is the number: typed over in part, the rest stays "x".
    QTest::keyClick(f.mebItem, Qt::Key_Backspace);
    QTest::keyClick(f.mebItem, Qt::Key_Backspace);
    QTest::keyClicks(f.mebItem, "12");
    EXPECT_EQ(f.mebItem->text(), "ABxx12");
    ASSERT_TRUE(f.Save_ItemInfo());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items WHERE ItemNumber = 'ABxx12'").toInt(), 1);
    f.m_bolChanged = false;
}

BV_INSTANTIATE_ENGINES(ItemWindowTest);

// Insert Single Optional Field from the File menu leaves the page shown; the new row waits on the
// optional-field page with its code cell open.
TEST_P(ItemWindowTest, InsertSingleOptionalFieldKeepsThePageShown) {
    frmItem& f = openWithNewItem("FA7879");
    QApplication::processEvents();
    f.sstItems->setCurrentIndex(0);
    const int before = f.m_optFields->rows().recordCount();
    f.mnuFileOFSub[1]->trigger();
    EXPECT_EQ(f.sstItems->currentIndex(), 0);
    EXPECT_EQ(f.m_optFields->rows().recordCount(), before + 1);
    EXPECT_TRUE(f.m_optFields->newFieldPending());
    f.sstItems->setCurrentIndex(4);
    EXPECT_EQ(f.flgOption->Row(), before + 1);
    EXPECT_EQ(f.flgOption->Col(), 0);
}

// In the older scheme the item window's grid, cleared of any item, has wider headings; an item's
// rows are shown under the narrower ones the customer window uses too.
TEST_P(ItemWindowTest, TheOlderSchemeGridWidensItsHeadingsWhenCleared) {
    currentSession().store().setRelease("IC", "52A");
    currentSession().signOn("ADMIN", "ADMIN", demoCompanyId(), QDate::currentDate());
    frmItem& f = open();
    const auto widths = [&] {
        QList<int> lengths;
        for (const QString& heading : f.flgOption->FormatString().split('|'))
            lengths << int(heading.size());
        return lengths;
    };
    EXPECT_EQ(widths(), (QList<int>{38, 45, 86}));
    newItem(f, "FA5252");
    EXPECT_EQ(widths(), (QList<int>{25, 32, 62}));
    f.mnuFileSub_Click(2);
    f.m_bolChanged = false;
}

// "Delete Detail" follows the optional-field grid's row: offered on a field's row, read-only
// cells included, not on the older scheme's rows without a field.
TEST_P(ItemWindowTest, DeleteDetailFollowsTheOptionalFieldRow) {
    currentSession().store().setRelease("IC", "52A");
    currentSession().signOn("ADMIN", "ADMIN", demoCompanyId(), QDate::currentDate());
    g_objSession->store().updateOnlyRecord(
        *erp::sim::Catalogue::instance().view("IC0380"),
        {{"OPT001ACTV", 1}, {"OPT001NAME", "Colour"}, {"OPTDATACTV", 1}, {"OPTDATNAME", "Since"}});
    frmItem& f = openWithNewItem("FA5253");
    f.sstItems->setCurrentIndex(4);
    ASSERT_EQ(f.m_optFields->rows().recordCount(), 2);
    const struct {
        int row, col;
        bool offered;
    } cells[] = {{1, 1, true}, {5, 1, false}, {2, 0, true}, {8, 2, false}, {1, 2, true}};
    for (const auto& c : cells) {
        SCOPED_TRACE(QString("%1,%2").arg(c.row).arg(c.col).toStdString());
        f.flgOption->setCurrentCell(c.row, c.col);
        EXPECT_EQ(f.mnuFileSub[7]->isEnabled(), c.offered);
    }
    f.m_bolChanged = false;
}

// The optional-field grid and its editor take the header out of the tab order as they get the
// focus, as the other grids do; the description brings it back.
TEST_P(ItemWindowTest, TheOptionalFieldGridTakesTheHeaderOutOfTheTabOrder) {
    frmItem& f = openWithNewItem("FA5254");
    f.sstItems->setCurrentIndex(4);
    ASSERT_GE(f.m_optFields->rows().recordCount(), 1);
    for (const bool inEditor : {false, true}) {
        SCOPED_TRACE(inEditor);
        f.txtDescription->setFocus();
        ASSERT_EQ(f.mebItem->focusPolicy(), Qt::StrongFocus);
        if (inEditor) {
            ASSERT_TRUE(f.m_optFields->editor().editCell(1, 2));
        } else {
            f.flgOption->setCurrentCell(1, 1);
            f.flgOption->setFocus();
        }
        EXPECT_EQ(f.mebItem->focusPolicy(), Qt::ClickFocus);
        EXPECT_EQ(f.txtDescription->focusPolicy(), Qt::ClickFocus);
    }
    f.m_bolChanged = false;
}

// Enter on a focused finder button opens its finder, as a click does.
TEST_P(ItemWindowTest, EnterOnAFocusedFinderButtonOpensItsFinder) {
    frmItem& f = openWithNewItem("FA7879");
    QApplication::processEvents();
    f.sstItems->setCurrentIndex(0);
    for (QPushButton* button : {f.gkbCategory, f.gkbPriceList}) {
        ui::ScriptedResponder responder;
        responder.answerModal([](QDialog& finder) {
            static_cast<roravado::frmRORavado&>(finder).gkbCancel->click();
        });
        QApplication::setActiveWindow(&f);
        button->setFocus();
        ASSERT_TRUE(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(responder.boxes().size(), 1);
    }
}

namespace {

const QString kNumberTip = QStringLiteral("Type in the Item Number and press 'Enter'.");

} // namespace

// Tab in the item number goes to its finder button unless Shift alone is held, whatever the tab
// order; Backspace counts as typing, so one Enter after it looks the number up; a new item's
// number left while the description is greyed is looked up as Enter would.
TEST_P(ItemWindowTest, TheItemNumbersTabBackspaceAndLeaving) {
    const int id = storeItem("FA-1111");
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.Get_ItemInfo(true, id, 0);
    const struct {
        int page;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool toFinder;
    } tabs[] = {
        {2, Qt::Key_Tab, Qt::NoModifier, true},
        {1, Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier, true},
        {1, Qt::Key_Backtab, Qt::ShiftModifier, false},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.page);
        f.sstItems->setCurrentIndex(t.page);
        QTest::mouseClick(f.mebItem, Qt::LeftButton);
        ASSERT_TRUE(f.mebItem->hasFocus());
        QTest::keyClick(f.mebItem, t.key, t.modifiers);
        EXPECT_EQ(f.gkbItem->hasFocus(), t.toFinder);
    }
    EXPECT_TRUE(f.m_unitsEditor->isEditing()) << "Shift+Tab alone: into the grid";

    f.sstItems->setCurrentIndex(0);
    QTest::mouseClick(f.mebItem, Qt::LeftButton);
    QTest::keyClick(f.mebItem, Qt::Key_End);
    QTest::keyClick(f.mebItem, Qt::Key_Backspace);
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        QTest::keyClick(f.mebItem, Qt::Key_Return);
        EXPECT_EQ(responder.boxes().value(0).title, "Item Not Found");
    }

    f.mnuFileSub_Click(2);
    f.mebItem->setFocus();
    QTest::keyClicks(f.mebItem, "FA2929");
    f.txtDescription->setEnabled(false);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    EXPECT_TRUE(f.mebItem_Validate());
    EXPECT_EQ(responder.boxes().value(0).title, "Item Not Found");
}

// Grid mode ends when a header field is entered, however the grid or its editor got the focus
// and whatever was pressed in the item number meanwhile.
TEST_P(ItemWindowTest, GridModeEndsInTheDescriptionAfterAnyWayIntoTheGrid) {
    const int id = storeItem("FA-1212");
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.Get_ItemInfo(true, id, 1);
    // The item number on a grid page, a key other than Tab or F5 in it, then the description:
    // the header is back in the tab order.
    QTest::mouseClick(f.mebItem, Qt::LeftButton);
    QTest::keyClick(f.mebItem, Qt::Key_End);
    QTest::mouseClick(f.txtDescription, Qt::LeftButton);
    ASSERT_TRUE(f.txtDescription->hasFocus());
    QTest::keyClick(f.txtDescription, Qt::Key_Tab);
    EXPECT_TRUE(f.sstItems->tabBar()->hasFocus());
    // Tab from the tab strip into the cell editor, then the description: the grid is let go.
    QTest::keyClick(f.sstItems->tabBar(), Qt::Key_Tab);
    ASSERT_TRUE(f.m_unitsEditor->isEditing());
    ASSERT_EQ(f.msfgUnits->Row(), 1);
    ASSERT_TRUE(f.mnuFileSub[7]->isEnabled());
    QTest::mouseClick(f.txtDescription, Qt::LeftButton);
    EXPECT_EQ(f.msfgUnits->Row(), 0);
    EXPECT_FALSE(f.mnuFileSub[7]->isEnabled());
}

// The pricing page's cell finder, even F5 where it opens nothing, has the item number's next
// two focus arrivals do nothing.
TEST_P(ItemWindowTest, F5OnThePricingPageSkipsTwoFocusArrivalsInTheItemNumber) {
    frmItem& f = openStored("FA-1313", 3);
    bvtest::clickCell(*f.msfgPricing, 1, 4);
    {
        ui::ScriptedResponder responder;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(responder.boxes().isEmpty()) << "no finder on the margin";
    }
    for (bool works : {false, false, true}) {
        f.txtDescription->setFocus();
        ASSERT_NE(f.status(), kNumberTip);
        f.mebItem->setFocus();
        EXPECT_EQ(f.status() == kNumberTip, works);
    }
}

// After Cancel, Cancel stays offered. New offers its structure code to Tab, whatever the
// General page's tab stops were.
TEST_P(ItemWindowTest, CancelStaysOfferedAndNewPutsTheStructureCodeInTheTabOrder) {
    const int id = storeItem("FA-1414");
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.Get_ItemInfo(true, id, 1);
    f.sstItems->setCurrentIndex(0); // the General page's stops, the stored structure greyed
    f.mnuFileSub_Click(2);
    ASSERT_TRUE(f.lmeStructureCode->isEnabled());
    f.sstItems->tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.sstItems->tabBar(), Qt::Key_Tab);
    EXPECT_TRUE(f.lmeStructureCode->hasFocus());
    ui::ScriptedResponder responder;
    responder.answer(ui::vbYes);
    f.mnuFileSub_Click(4);
    ASSERT_EQ(f.state(), itemwindow::ItemState::Empty);
    EXPECT_TRUE(f.mnuFileSub[4]->isEnabled());
}

// A read-only cell entered takes the light gold, and gives it back when the grid is let go.
TEST_P(ItemWindowTest, ReadOnlyCellsEnteredAreLightGold) {
    g_bolMultiCurrIC = false;
    frmItem& f = openStored("FA-1515", 0);
    ASSERT_TRUE(f.definedUnits());
    const struct {
        int page;
        ui::FlexGrid* grid;
        int col;
    } cells[] = {{1, f.msfgUnits, 1},  {1, f.msfgUnits, 2},   {2, f.msfgTaxes, 2},
                 {2, f.msfgTaxes, 4},  {3, f.msfgPricing, 0}, {3, f.msfgPricing, 4},
                 {3, f.msfgPricing, 5}};
    for (const auto& c : cells) {
        SCOPED_TRACE(QString("page %1 column %2").arg(c.page).arg(c.col).toStdString());
        f.sstItems->setCurrentIndex(c.page);
        bvtest::clickCell(*c.grid, 1, c.col);
        ASSERT_EQ(c.grid->Col(), c.col);
        EXPECT_TRUE(c.grid->hasFocus());
        EXPECT_EQ(c.grid->CellBackColorAt(1, c.col), ui::highlightColour());
        QTest::mouseClick(f.mebItem, Qt::LeftButton);
        EXPECT_NE(c.grid->CellBackColorAt(1, c.col), ui::highlightColour());
    }
}

// Insert on an item never saved saves it first, and adds its row whatever the save said.
TEST_P(ItemWindowTest, InsertOnANeverSavedItemSavesItFirst) {
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    const struct {
        const char* number;
        int page;
        ui::GridEditor* editor;
        const itemwindow::ItemRows& rows;
    } grids[] = {{"FA1616", 2, f.m_taxesEditor, f.m_rsTaxes},
                 {"FA1717", 3, f.m_pricingEditor, f.m_rsPricing},
                 {"FA1818", 1, f.m_unitsEditor, f.m_rsUnits}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.number);
        newItem(f, g.number);
        f.sstItems->setCurrentIndex(g.page);
        pressInsert(*g.editor);
        EXPECT_EQ(f.state(), itemwindow::ItemState::Stored);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Items WHERE ItemNumber = ?",
                         {QString(g.number).insert(2, '-')})
                      .toInt(),
                  1);
        EXPECT_TRUE(g.editor->isEditing());
        EXPECT_EQ(g.editor->grid().Row(), g.rows.count());
    }
    f.m_bolChanged = false;
    // Without its stocking unit the save refuses; the row comes all the same.
    f.mnuFileSub_Click(2);
    f.mebItem->setFocus();
    QTest::keyClicks(f.mebItem, "FA1919");
    ASSERT_TRUE(f.mebItem_Validate());
    f.sstItems->setCurrentIndex(3);
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        pressInsert(*f.m_pricingEditor);
        EXPECT_EQ(responder.boxes().value(0).title, "Stocking Unit Required");
    }
    EXPECT_EQ(f.state(), itemwindow::ItemState::New);
    EXPECT_EQ(f.m_rsPricing.count(), 1);
    EXPECT_TRUE(f.m_pricingEditor->isEditing());
    f.m_bolChanged = false;
}

// Setting the stocking unit or deleting a unit leaves Save as it was.
TEST_P(ItemWindowTest, TheStockingUnitAndDeletedUnitsLeaveSaveAsItWas) {
    const int id = storeItem("FA-2121");
    cnn().execute("INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES "
                  "(?, 'BOX', 12, 0)",
                  {id});
    cnn().execute("UPDATE Items SET itDesc = NULL WHERE ItemID = ?", {id});
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.Get_ItemInfo(true, id, 1);
    ASSERT_TRUE(f.mnuFileSub[3]->isEnabled());
    bvtest::clickCell(*f.msfgUnits, 2, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_EQ(f.msfgUnits->TextMatrix(2, 2), "Yes");
    EXPECT_EQ(f.m_rsItem.value("itStockUnit").toString(), "BOX") << "the item's at once";
    EXPECT_TRUE(f.mnuFileSub[3]->isEnabled());
    EXPECT_TRUE(f.tlbButton[3]->isEnabled());
    f.mnuFileSub_Click(7);
    ASSERT_EQ(count("IUnits", id), 1);
    EXPECT_TRUE(f.mnuFileSub[3]->isEnabled());
    EXPECT_TRUE(f.tlbButton[3]->isEnabled());
    f.m_bolChanged = false;
}

// The first look into the taxes of a stored item marks it as one with taxes at once, and is no
// change of the item: closing asks and saves nothing.
TEST_P(ItemWindowTest, AFirstTaxRowMarksAStoredItemAtOnce) {
    const int id = storeItem("FA-2222");
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.Get_ItemInfo(true, id, 2);
    f.msfgTaxes->setCurrentCell(1, 0);
    ASSERT_EQ(f.m_rsTaxes.count(), 1);
    EXPECT_EQ(scalar("SELECT itTaxAdded FROM Items WHERE ItemID = ?", {id}).toInt(), 1);
    EXPECT_FALSE(f.m_bolChanged);
    expectClosesWithNothingToSave(f, id);
}

// The code cells of the taxes and pricing grids take texts of any length; the ERP's check
// judges them.
TEST_P(ItemWindowTest, TaxAndPriceCodeCellsTakeTextsOfAnyLength) {
    frmItem& f = openWithNewItem("FA2323");
    const struct {
        int page;
        ui::GridEditor* editor;
        int col;
        QString typed;
    } cells[] = {{2, f.m_taxesEditor, 0, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                 {2, f.m_taxesEditor, 1, "1000"},
                 {3, f.m_pricingEditor, 0, "ABCDEFGHIJKLMNOPQ"},
                 {3, f.m_pricingEditor, 1, "ABCDEFGHIJKLMNOPQRST"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.typed.toStdString());
        f.sstItems->setCurrentIndex(c.page);
        c.editor->grid().setCurrentCell(1, 0); // the first entry makes the row
        QLineEdit* box = typeInCell(*c.editor, 1, c.col, c.typed);
        EXPECT_EQ(box->text(), c.typed);
        box->setText(c.editor->grid().TextMatrix(1, c.col));
    }
    f.m_bolChanged = false;
}

// Insert on the units, taxes and pricing pages adds its row also after the cell left was
// refused, the refused text dropped.
TEST_P(ItemWindowTest, InsertAddsARowAfterARefusedCode) {
    frmItem& f = openStored("FA-2424", 2);
    ASSERT_TRUE(f.definedUnits());
    const struct {
        int page;
        ui::GridEditor* editor;
        itemwindow::ItemRows& rows;
        int col;
        const char* field;
        const char* stored;
    } grids[] = {{1, f.m_unitsEditor, f.m_rsUnits, 0, "umUnit", "EA"},
                 {2, f.m_taxesEditor, f.m_rsTaxes, 0, "txAuthority", "GST"},
                 {3, f.m_pricingEditor, f.m_rsPricing, 1, "ipPriceList", "RETAIL"}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.field);
        f.sstItems->setCurrentIndex(g.page);
        QLineEdit* box = typeInCell(*g.editor, 1, g.col, "NOPE");
        {
            ui::ScriptedResponder responder;
            responder.answer(ui::vbOK);
            QTest::keyClick(box, Qt::Key_Insert);
            EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
        }
        EXPECT_EQ(g.rows.count(), 2);
        EXPECT_EQ(g.editor->grid().Row(), 2);
        EXPECT_TRUE(g.editor->isEditing());
        EXPECT_EQ(g.rows.text(1, g.field), g.stored);
        EXPECT_EQ(g.editor->grid().TextMatrix(1, g.col), g.stored);
    }
    f.m_bolChanged = false;
}

// A refused tax or price keeps nobody on its page (a refused unit does); Tab on the tab strip
// enters column 0 of row 1 (making an item's first row), Ctrl+Shift+Tab too; Tab into the
// description or an additional line selects nothing.
TEST_P(ItemWindowTest, TheTabStripAndTheTextBoxesOnTheirWayIn) {
    g_bolMultiCurrIC = false;
    frmItem& f = openStored("FA-2525", 2);
    const int id = f.m_rsItem.value("ItemID").toInt();
    typeInCell(*f.m_taxesEditor, 1, 0, "XX");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        QTabBar* tabs = f.sstItems->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    }
    EXPECT_EQ(f.sstItems->currentIndex(), 3);
    EXPECT_EQ(f.m_rsTaxes.text(1, "txAuthority"), "GST");

    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier),
          Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)}) {
        f.sstItems->tabBar()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(f.msfgPricing->Row(), 0);
        QTest::keyClick(f.sstItems->tabBar(),
                        modifiers == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab, modifiers);
        EXPECT_EQ(f.msfgPricing->Row(), 1);
        EXPECT_EQ(f.msfgPricing->Col(), 0);
    }
    cnn().execute("DELETE FROM IUnits WHERE ItemID = ?", {id});
    f.Get_ItemInfo(true, id, 1);
    f.sstItems->tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.sstItems->tabBar(), Qt::Key_Tab);
    EXPECT_EQ(f.m_rsUnits.count(), 1);
    EXPECT_TRUE(f.m_unitsEditor->isEditing());

    f.sstItems->setCurrentIndex(0);
    f.txtAdditional[0]->setText("First line");
    f.txtAdditional[1]->setText("Second line");
    f.gkbItem->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.gkbItem, Qt::Key_Tab);
    ASSERT_TRUE(f.txtDescription->hasFocus());
    EXPECT_EQ(f.txtDescription->selectedText(), "");
    f.txtAdditional[0]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.txtAdditional[0]->selectedText(), "");
    QTest::keyClick(f.txtAdditional[0], Qt::Key_Tab);
    ASSERT_TRUE(f.txtAdditional[1]->hasFocus());
    EXPECT_EQ(f.txtAdditional[1]->selectedText(), "");
    f.m_bolChanged = false;
}

// Tab off the optional fields' last cell is a grid key: the item number, entered by it, does
// nothing of its own.
TEST_P(ItemWindowTest, TabOffTheOptionalFieldsLeavesTheItemNumberAlone) {
    frmItem& f = openWithNewItem("FA2626");
    QApplication::processEvents();
    f.sstItems->setCurrentIndex(4);
    const int rows = f.m_optFields->rows().recordCount();
    ASSERT_GE(rows, 1);
    f.m_optFields->editor().editCell(rows, f.flgOption->Cols() - 1);
    ASSERT_EQ(f.flgOption->Row(), rows);
    f.setStatus("Optional");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(f.mebItem->hasFocus());
    EXPECT_NE(f.status(), kNumberTip);
    f.m_bolChanged = false;
}

// A refused optional value lets the page go, as a refused tax or price does: only a refused unit
// keeps the user on its page.
TEST_P(ItemWindowTest, ARefusedOptionalValueLetsThePageGo) {
    currentSession().store().setRelease("IC", "52A");
    currentSession().signOn("ADMIN", "ADMIN", demoCompanyId(), QDate::currentDate());
    g_objSession->store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("IC0380"),
                                           {{"OPTDATACTV", 1}, {"OPTDATNAME", "Since"}});
    frmItem& f = openWithNewItem("FA5255");
    f.sstItems->setCurrentIndex(4);
    adodb::Recordset& rows = f.m_optFields->rows();
    int dateRow = 0;
    for (int row = 1; row <= rows.recordCount() && dateRow == 0; ++row) {
        rows.setAbsolutePosition(row);
        if (rows.field("optNumber").toInt() == 7) dateRow = row;
    }
    ASSERT_NE(dateRow, 0);
    typeInCell(f.m_optFields->editor(), dateRow, 1, "NOT A DATE");
    int beeps = 0;
    QObject::connect(qobject_cast<TeskEditbox*>(f.m_optFields->editor().editor()),
                     &TeskEditbox::beeped, [&beeps] { ++beeps; });
    ui::ScriptedResponder responder;
    QTabBar* tabs = f.sstItems->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_GE(beeps, 1) << "a refused date beeps";
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(f.sstItems->currentIndex(), 1);
    f.m_bolChanged = false;
}

// The older scheme's amount emptied and left is the number 0, shown and stored so.
TEST_P(ItemWindowTest, AnOlderOptionalAmountEmptiedIsStoredAsZero) {
    currentSession().store().setRelease("IC", "52A");
    currentSession().signOn("ADMIN", "ADMIN", demoCompanyId(), QDate::currentDate());
    g_objSession->store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("IC0380"),
                                           {{"OPTAMTACTV", 1}, {"OPTAMTNAME", "Deposit"}});
    frmItem& f = openWithNewItem("FA5261");
    f.sstItems->setCurrentIndex(4);
    ASSERT_EQ(f.m_optFields->rows().recordCount(), 1);
    ASSERT_EQ(f.flgOption->TextMatrix(1, 0), "Deposit");
    ui::GridEditor& cells = f.m_optFields->editor();
    for (const QString& typed : {QString("12.5"), QString()}) {
        QLineEdit* box = typeInCell(cells, 1, 1, "");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    EXPECT_EQ(f.flgOption->TextMatrix(1, 1), "0");
    ui::ScriptedResponder responder;
    EXPECT_TRUE(f.Save_ItemInfo());
    EXPECT_TRUE(responder.boxes().isEmpty()) << responder.prompts().join("\n").toStdString();
    const int id = scalar("SELECT ItemID FROM Items WHERE ItemNumber = 'FA-5261'").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar("SELECT optValue FROM OptionalIC52 WHERE ItemID = ? AND optNumber = 8", {id})
                  .toString()
                  .trimmed(),
              "0");
}

// The tab strip entered parks the page's grid: the price being typed is taken, and the editor
// put away, also when the page stays.
TEST_P(ItemWindowTest, EnteringTheTabStripTakesThePriceBeingTyped) {
    frmItem& f = openStored("FA-5256", 3);
    typeInCell(*f.m_pricingEditor, 1, 2, "25");
    QTabBar* tabs = f.sstItems->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    EXPECT_EQ(f.sstItems->currentIndex(), 3);
    EXPECT_DOUBLE_EQ(f.m_rsPricing.value(1, "ipBasePrice").toDouble(), 25.0);
    EXPECT_FALSE(f.m_pricingEditor->isEditing());
    EXPECT_EQ(f.msfgPricing->Row(), 0);
    f.m_bolChanged = false;
}

// Tab leaves a new item's number, whose finder button is greyed, for the description: the number
// is checked on its way out.
TEST_P(ItemWindowTest, TabLeavesANewItemsNumberForTheDescription) {
    frmItem& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(2);
    ASSERT_FALSE(f.gkbItem->isEnabled());
    f.mebItem->setFocus();
    QTest::keyClicks(f.mebItem, "FA3030");
    QTest::keyClick(f.mebItem, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(f.txtDescription->hasFocus());
    f.m_bolChanged = false;
}

// Insert on the taxes or prices of a stored item adds a row the user has given nothing yet: no
// change of the item, and closing saves nothing.
TEST_P(ItemWindowTest, InsertOnTaxesOrPricesIsNoChangeOfTheItem) {
    frmItem& f = openStored("FA-5257", 2);
    const int id = f.m_rsItem.value("ItemID").toInt();
    for (const auto& [page, editor] : {std::pair{2, f.m_taxesEditor}, {3, f.m_pricingEditor}}) {
        SCOPED_TRACE(page);
        f.sstItems->setCurrentIndex(page);
        pressInsert(*editor);
        ASSERT_EQ(editor->grid().Row(), 2);
        EXPECT_FALSE(f.m_bolChanged);
    }
    expectClosesWithNothingToSave(f, id);
}

// Deleting the only tax row, by its key or by Delete Detail, leaves the grid on a new row with the
// editor on its authority, as entering the empty grid does; closing stores nothing of it.
TEST_P(ItemWindowTest, DeletingTheOnlyTaxRowStartsANewOne) {
    const struct {
        const char* number;
        int col;
        std::function<void(frmItem&)> remove;
    } ways[] = {{"FA-5259", 0,
                 [](frmItem& f) { QTest::keyClick(f.m_taxesEditor->editor(), Qt::Key_Delete); }},
                {"FA-5260", 2, [](frmItem& f) { f.mnuFileSub[7]->trigger(); }}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.number);
        frmItem& f = openStored(w.number, 2);
        const int id = f.m_rsItem.value("ItemID").toInt();
        bvtest::clickCell(*f.msfgTaxes, 1, w.col);
        ASSERT_EQ(f.msfgTaxes->Col(), w.col);
        w.remove(f);
        EXPECT_EQ(count("ITaxes", id), 0);
        EXPECT_EQ(f.m_rsTaxes.count(), 1);
        EXPECT_EQ(f.m_rsTaxes.text(1, "txAuthority"), "");
        EXPECT_EQ(f.msfgTaxes->Rows(), 2);
        EXPECT_EQ(f.msfgTaxes->TextMatrix(1, 0), "");
        EXPECT_EQ(f.msfgTaxes->Row(), 1);
        EXPECT_EQ(f.msfgTaxes->Col(), 0);
        EXPECT_TRUE(f.m_taxesEditor->isEditing());
        EXPECT_TRUE(f.m_taxesEditor->editor()->hasFocus());
        EXPECT_FALSE(f.m_bolChanged);
        expectClosesWithNothingToSave(f, id);
        EXPECT_EQ(count("ITaxes", id), 0);
    }
}

// A stored row deleted leaves the table at once: no change of the item is left to save, unless
// the row was the item's stocking unit.
TEST_P(ItemWindowTest, DeletedRowsLeaveNoChangeOfTheItem) {
    frmItem& f = openStored("FA-5258", 1);
    const int id = f.m_rsItem.value("ItemID").toInt();
    cnn().execute("INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES "
                  "(?, 'BOX', 12, 0)",
                  {id});
    f.Get_ItemInfo(true, id, 1);
    ASSERT_EQ(f.msfgUnits->TextMatrix(2, 0), "BOX");
    const struct {
        int page, row;
        ui::FlexGrid* grid;
        const char* table;
    } rows[] = {{1, 2, f.msfgUnits, "IUnits"},
                {2, 1, f.msfgTaxes, "ITaxes"},
                {3, 1, f.msfgPricing, "IPricing"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.table);
        f.sstItems->setCurrentIndex(r.page);
        bvtest::clickCell(*r.grid, r.row, 0);
        const int before = count(r.table, id);
        f.mnuFileSub_Click(7);
        EXPECT_EQ(count(r.table, id), before - 1);
        EXPECT_FALSE(f.m_bolChanged);
    }
    expectClosesWithNothingToSave(f, id);
}
