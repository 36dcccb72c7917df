// The price, cost, unit and rate pick lists against the demo company and own items.
#include "FinderFixture.h"

#include "bravanto/Globals.h"
#include "common/finder/PagedGrid.h"
#include "platform/db/Connection.h"
#include "platform/erp/Error.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Store.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "vevovado/General.h"
#include "vevovado/PickLists.h"
#include "vevovado/SQLFinder.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <tuple>

namespace {

class PickLists : public bvtest::FinderTest {
protected:
    void SetUp() override {
        FinderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [unit, conv, stocking] :
             {std::tuple<const char*, double, int>{"CASE", 144, 0}, {"EA", 1, 1}, {"BOX ", 12, 0}})
            cnn().execute("INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) "
                          "VALUES (1, ?, ?, ?)",
                          {QString::fromLatin1(unit), conv, stocking});
        cnn().execute("INSERT INTO IPricing (ItemID, ipCurrency, ipPriceList, ipBasePrice, ipCost) "
                      "VALUES (1, 'CAD', 'RETAIL', 12.5, 7.25)");
    }
    // Chooses grid row row (0: closes without a choice).
    static void chooseRow(frmVEVovado& w, int row) {
        if (row == 0) {
            w.gkbCancel->click();
            return;
        }
        w.flgFinder->setRow(row);
        QTest::keyClick(w.flgFinder->focusProxy(), Qt::Key_Return);
    }
    void setPriceFields(const QList<QPair<QString, QVariant>>& fields) {
        setPriceRecord(m_erpItem, m_list, m_currency, fields);
    }
    // The message boxes shown so far, without the windows.
    QList<ui::RecordedBox> messageBoxes() const {
        QList<ui::RecordedBox> out;
        for (const ui::RecordedBox& box : m_responder->boxes())
            if (box.kind == ui::BoxKind::MsgBox) out.append(box);
        return out;
    }
    void findUnitPrice() {
        m_finder.Find_UnitPrice(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_unit, m_erpItem,
                                m_currency, m_list, m_factor);
    }
    SQLFinder m_finder;
    int m_kind = 0;
    long m_item = 1;
    QString m_list = "RETAIL", m_currency = "CAD", m_unit = "BOX", m_erpItem = "FA0001";
    float m_factor = 12;
};

TEST_P(PickLists, ErpPriceLevels) {
    m_kind = eMSUnitPrice;
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(w.windowTitle(), "SAMINC - Item Pricing");
            EXPECT_EQ(column(w, 0), QStringList({"Base", "A", "B", "C", "D", "E"}));
            const QStringList base = {"Base", "0.0000", "176.6200", "EA", "2,119.4400", "BOX"};
            for (int c = 0; c < base.size(); ++c)
                EXPECT_EQ(w.flgFinder->TextMatrix(1, c), base[c]) << c;
            EXPECT_EQ(w.flgFinder->TextMatrix(2, 1), "2.0000");
            EXPECT_EQ(w.flgFinder->TextMatrix(2, 2), "173.0876");
            chooseRow(w, 2);
        },
        [&] {
            m_finder.Find_UnitPrice(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_unit,
                                    m_erpItem, m_currency, m_list, m_factor);
        });
    EXPECT_FLOAT_EQ(m_finder.ResultAmt(), 173.0876f);
    // No price record: the box, nothing to choose, -1.
    m_list = "NOLIST";
    drive([&](frmVEVovado& w) { chooseRow(w, 0); },
          [&] {
              m_finder.Find_UnitPrice(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_unit,
                                      m_erpItem, m_currency, m_list, m_factor);
          },
          1);
    EXPECT_EQ(m_responder->boxes().back().title, "No Pricing Information");
    EXPECT_TRUE(m_responder->boxes().back().prompt.startsWith(
        "The Item 'FA0001' has NO prices listed under the Price List 'NOLIST'\r\n"));
    EXPECT_EQ(m_finder.ResultAmt(), -1.0f);
}

// A record priced by its base price type shows that price in every level and both units, with
// no conversion: a pricing unit's factor of 0 does not fail it.
TEST_P(PickLists, ErpLevelsPricedByTheBasePriceType) {
    setModuleRelease("IC", "55A");
    // The standard cost and an amount.
    setPriceFields(
        {{"BPRICETYPE", 3}, {"BDEFUSING", 2}, {"BBASE", 1}, {"BAMOUNT", 2.5}, {"DBASECONV", 0}});
    m_kind = eMSUnitPrice;
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(column(w, 0), QStringList({"Base", "A", "B", "C", "D", "E"}));
            EXPECT_EQ(column(w, 2), QStringList(6, "112.8900")); // 110.39 + 2.50
            EXPECT_EQ(column(w, 4), QStringList(6, "112.8900"));
            chooseRow(w, 3);
        },
        [&] {
            m_finder.Find_UnitPrice(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_unit,
                                    m_erpItem, m_currency, m_list, m_factor);
        });
    EXPECT_FLOAT_EQ(m_finder.ResultAmt(), 112.89f);
}

// Levels by quantity bought: the base row always, each break that has a quantity, and the sale
// row while the sale runs (its last day included); prices past a thousand come back whole.
TEST_P(PickLists, ErpQuantityBreaksAndTheSaleRow) {
    const QDate day(2026, 3, 16);
    runtime::TodayFixed fixed(day);
    auto setRecord = [&](const QDate& saleStart) {
        auto prices = g_objSession->openView("IC0480", "IC");
        prices->put("CURRENCY", "CAD");
        prices->put("ITEMNO", "FA0001");
        prices->put("PRICELIST", "RETAIL");
        ASSERT_TRUE(prices->read());
        prices->put("PRICEBASE", 2);
        prices->put("BASEPRICE", 1234.5);
        for (const auto& [n, qty] : {std::pair{1, 24}, {2, 36}, {3, 0}, {4, 0}, {5, 0}})
            prices->put(QStringLiteral("PRICEQTY%1").arg(n), qty);
        prices->put("SALEPRICE", 12345.6748);
        prices->put("SALESTART", saleStart);
        prices->put("SALEEND", day);
        prices->update();
        prices->close();
    };
    m_kind = eMSUnitPrice;
    auto call = [&] {
        m_finder.Find_UnitPrice(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_unit, m_erpItem,
                                m_currency, m_list, m_factor);
    };
    setRecord(day.addDays(-10));
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(column(w, 0), QStringList({"0.0000", "2.0000", "3.0000", "Sale"}));
            // Past ten thousand a single holds three decimals: the one shown stands for the
            // ERP's price and brings back the same single.
            EXPECT_EQ(column(w, 2),
                      QStringList({"1,234.5000", "1,209.8100", "1,185.1200", "12,345.6750"}));
            chooseRow(w, 4);
        },
        call);
    EXPECT_EQ(m_finder.ResultAmt(), 12345.6748f);
    drive([&](frmVEVovado& w) { chooseRow(w, 1); }, call);
    EXPECT_FLOAT_EQ(m_finder.ResultAmt(), 1234.5f);
    setRecord(day.addDays(1));
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(column(w, 0), QStringList({"0.0000", "2.0000", "3.0000"}));
            chooseRow(w, 0);
        },
        call);
    EXPECT_EQ(m_finder.ResultAmt(), -1.0f);
}

// The factor of an item's pricing unit, by which the detail finder shows a line's price in its
// order unit: never 0, the home currency for a blank one, the company's default price list for a
// list the item has no price in.
TEST_P(PickLists, PricingUnitFactorOfAnErpItem) {
    struct CallOfThisTest {
        CallOfThisTest(erp::Session* session, adodb::Connection* conn) {
            vevovado::state().session = session;
            vevovado::state().conn = conn;
        }
        ~CallOfThisTest() { vevovado::state() = vevovado::CallState{}; }
    } call(g_objSession.get(), &cnn());
    auto setFactor = [&](const char* list, double factor) {
        auto prices = g_objSession->openView("IC0480", "IC");
        prices->put("CURRENCY", "CAD");
        prices->put("ITEMNO", "FA0001");
        prices->put("PRICELIST", list);
        ASSERT_TRUE(prices->read());
        prices->put("BASECONV", factor);
        prices->update();
        prices->close();
    };
    setFactor("RETAIL", 12);
    auto factor = [&](QString item, QString list, QString currency) {
        return vevovado::Return_BaseConvFactor(item, list, currency);
    };
    EXPECT_DOUBLE_EQ(factor("FA0001", "RETAIL", "CAD"), 12);
    EXPECT_DOUBLE_EQ(factor("", "RETAIL", "CAD"), 1);
    EXPECT_DOUBLE_EQ(factor("FA0001", " ", "CAD"), 1);
    QString item = "FA0001", list = "RETAIL", blank;
    EXPECT_DOUBLE_EQ(vevovado::Return_BaseConvFactor(item, list, blank), 12);
    EXPECT_EQ(blank, g_objSession->company().homeCurrency);
    // No price in the list: the company's default list when its defaults say so, else 1.
    EXPECT_DOUBLE_EQ(factor("FA0001", "NOLIST", "CAD"), 1);
    cnn().execute("UPDATE Defaults SET mdUsePLDef = 1, mdDefaultPL = 'RETAIL'");
    EXPECT_DOUBLE_EQ(factor("FA0001", "NOLIST", "CAD"), 12);
    cnn().execute("UPDATE Defaults SET mdUsePLDef = 0");
    EXPECT_DOUBLE_EQ(factor("FA0001", "NOLIST", "CAD"), 1);
    setFactor("RETAIL", 0);
    EXPECT_DOUBLE_EQ(factor("FA0001", "RETAIL", "CAD"), 1);
    EXPECT_TRUE(m_responder->boxes().isEmpty());
}

TEST_P(PickLists, OwnItemPricesAndCost) {
    m_kind = eMSBVPrice;
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(column(w, 0), QStringList({"Base", "A", "B", "C", "D", "E"}));
            EXPECT_EQ(column(w, 2), QStringList(6, "12.5000"));
            EXPECT_EQ(column(w, 3), QStringList(6, "EA"));
            EXPECT_EQ(column(w, 4), QStringList(6, "150.0000"));
            chooseRow(w, 4);
        },
        [&] {
            m_finder.Find_BVPrice(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_item, m_list,
                                  m_currency, m_unit, m_factor);
        });
    EXPECT_EQ(m_finder.ResultAmt(), 12.5f);
    // No price in that currency: the box names the list and the currency.
    m_currency = "USD";
    drive([&](frmVEVovado& w) { chooseRow(w, 0); },
          [&] {
              m_finder.Find_BVPrice(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_item, m_list,
                                    m_currency, m_unit, m_factor);
          },
          1);
    EXPECT_EQ(m_responder->boxes().back().title, "No Pricing Information");
    EXPECT_EQ(m_responder->boxes().back().prompt,
              "The current item has no prices listed under the Price List 'RETAIL'\r\nfor the "
              "currency 'USD'.\r\n\nSelect another pricelist, add the required prices in "
              "Bravanto or\r\nenter a manual Price.");
    m_currency = "CAD";
    m_kind = eMSBVCost;
    QString description = "Item 0001";
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(column(w, 0), QStringList({"7.2500"}));
            EXPECT_EQ(column(w, 1), QStringList({"Entered Cost"}));
            chooseRow(w, 1);
        },
        [&] {
            m_finder.Find_BVCost(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_item,
                                 description, m_currency, m_list);
        });
    EXPECT_EQ(m_finder.ResultAmt(), 7.25f);
    m_currency = "USD";
    drive([&](frmVEVovado& w) { chooseRow(w, 0); },
          [&] {
              m_finder.Find_BVCost(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_item,
                                   description, m_currency, m_list);
          },
          1);
    EXPECT_EQ(m_responder->boxes().back().title, "No Cost of Goods Sold Information");
    EXPECT_EQ(m_responder->boxes().back().prompt,
              "The current item has no costs listed under the Price List 'RETAIL'\r\nfor the "
              "currency 'USD'.\r\n\nSelect another pricelist, add the required costs in "
              "Bravanto or\r\nenter a manual cost.");
    EXPECT_EQ(m_finder.ResultAmt(), -1.0f);
}

TEST_P(PickLists, ErpCostsByMethod) {
    m_kind = eMSCost;
    QString location = "1", unit = "EA";
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(column(w, 0), QStringList({"109.2900", "110.3900", "112.6000", "111.4900",
                                                 "5.5200", "2.2100"}));
            EXPECT_EQ(column(w, 1),
                      QStringList({"Moving Average", "Standard Cost", "Most Recent Cost",
                                   "Last Unit Cost", "Freight", "Duty"}));
            chooseRow(w, 3);
        },
        [&] {
            m_finder.Find_Cost(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_erpItem, unit,
                               location);
        });
    EXPECT_FLOAT_EQ(m_finder.ResultAmt(), 112.6f);
}

// A cost kept in another costing unit is divided down to the order unit, unless it is 0; units
// that differ only by blanks around them are the same unit.
TEST_P(PickLists, ErpCostsInTheOrderUnit) {
    {
        auto location = g_objSession->openView("IC0290", "IC");
        location->put("ITEMNO", "FA0001");
        location->put("LOCATION", "1");
        ASSERT_TRUE(location->read());
        location->put("COSTUNIT", "CASE");
        location->put("COSTCONV", 12);
        location->put("AVGCOST", 24);
        location->put("STDCOST", 0);
        location->update();
        location->close();
    }
    m_kind = eMSCost;
    QString location = "1";
    struct Case {
        const char* unit;
        QStringList costs;
    } const cases[] = {
        {"EA", {"2.0000", "0.0000", "9.3833", "9.2908", "0.4600", "0.1842"}},
        {" CASE ", {"24.0000", "0.0000", "112.6000", "111.4900", "5.5200", "2.2100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        QString unit = c.unit;
        drive(
            [&](frmVEVovado& w) {
                EXPECT_EQ(column(w, 0), c.costs);
                chooseRow(w, 1);
            },
            [&] {
                m_finder.Find_Cost(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_erpItem, unit,
                                   location);
            });
        EXPECT_FLOAT_EQ(m_finder.ResultAmt(), c.costs[0].toFloat());
    }
}

TEST_P(PickLists, UnitsStockingUnitFirst) {
    m_kind = eMSUofM;
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(column(w, 0), QStringList({"EA", "BOX ", "CASE"}));
            EXPECT_EQ(column(w, 1), QStringList({"1.0000", "12.0000", "144.0000"}));
            EXPECT_EQ(column(w, 2), QStringList({"Yes", "No", "No"}));
            chooseRow(w, 2);
        },
        [&] { m_finder.Find_UofM(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_item); });
    EXPECT_EQ(m_finder.Result1(), "BOX ");
}

// The unit list keeps its search controls: Find and a typed text search nothing there, but size
// the columns when the box asks for it.
TEST_P(PickLists, UnitListFindAndTypingSizeTheColumns) {
    m_kind = eMSUofM;
    drive(
        [&](frmVEVovado& w) {
            w.chkSize->setChecked(true);
            w.flgFinder->setColWidth(0, 30);
            QTest::mouseClick(w.gkbFind, Qt::LeftButton);
            EXPECT_GT(w.flgFinder->ColWidth(0), 30);
            w.chkAuto->setChecked(true);
            w.flgFinder->setColWidth(0, 30);
            QTest::keyClicks(w.txtSearch, "B");
            EXPECT_GT(w.flgFinder->ColWidth(0), 30);
            EXPECT_EQ(w.flgFinder->TextMatrix(1, 0), "EA");
            chooseRow(w, 1);
        },
        [&] { m_finder.Find_UofM(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_item); });
}

TEST_P(PickLists, ExchangeRates) {
    m_kind = eMSRates;
    QString home = " CAD ", type = "SP", source = "USD";
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(w.flgFinder->Rows(), 7);
            EXPECT_EQ(w.flgFinder->TextMatrix(1, 1), "1.3592150");
            EXPECT_EQ(w.flgFinder->TextMatrix(1, 2), "0.0675");
            chooseRow(w, 2);
        },
        [&] {
            m_finder.Find_RateValue(*g_objSession, cnn(), m_winXP, m_engine, m_kind, home, type,
                                    source);
        });
    EXPECT_FLOAT_EQ(m_finder.ResultAmt(), 1.335645f);
    EXPECT_EQ(m_finder.Result1(), ""); // the rate's date is not handed back
}

// An ERP failure while a list fills (the window resized, another task holding the ERP's
// database) ends it with the box its list names, and no other: the ERP's messages for the price
// levels, the database box for the rates (the general box, the database having no error).
TEST_P(PickLists, AnErpFailureShowsOnlyTheBoxItsListNames) {
    QString home = "CAD", type = "SP", source = "USD";
    struct Case {
        int kind;
        const char* title;
        std::function<void()> call;
    } const cases[] = {
        {eMSUnitPrice, "Sage Accpac Error",
         [&] {
             m_finder.Find_UnitPrice(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_unit,
                                     m_erpItem, m_currency, m_list, m_factor);
         }},
        {eMSRates, "Bravanto Error",
         [&] {
             m_finder.Find_RateValue(*g_objSession, cnn(), m_winXP, m_engine, m_kind, home, type,
                                     source);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        m_kind = c.kind;
        QStringList titles;
        drive(
            [&](frmVEVovado& w) {
                const int before = int(m_responder->boxes().size());
                m_responder->answer(ui::vbOK);
                g_objSession->store().simulateLocks(1);
                w.resize(w.width() + 30, w.height() + 30);
                QApplication::processEvents();
                for (const auto& box : m_responder->boxes().mid(before))
                    if (box.kind == ui::BoxKind::MsgBox) titles << box.title;
                g_objSession->store().simulateLocks(0);
                chooseRow(w, 0);
            },
            c.call);
        EXPECT_EQ(titles, QStringList({c.title}));
    }
}

// The eight layouts by the record's price type, base and format; level prices from the base
// price or the markup cost, and quantities read in the order unit with every digit of the
// quantity kept.
TEST_P(PickLists, ErpLayoutsByTheRecordsThreeChoices) {
    setModuleRelease("IC", "53A");
    const QDate tomorrow = runtime::today().addDays(1);
    setPriceFields({{"BASEPRICE", 100},
                    {"BASECONV", 1},
                    {"MARKUPCOST", 40},
                    {"PRCNTLVL1", 25},
                    {"PRCNTLVL5", 150},
                    {"AMOUNTLVL1", 1},
                    {"AMOUNTLVL2", 5},
                    {"PRICEQTY1", 24},
                    {"PRICEQTY2", 100000},
                    {"PRICEQTY3", 0},
                    {"PRICEQTY4", 0},
                    {"PRICEQTY5", 0},
                    {"SALESTART", tomorrow},
                    {"SALEEND", tomorrow}});
    struct Cell {
        int row, col;
        const char* text;
    };
    const struct {
        int type, base, format;
        float factor;
        const char* levelHeader;
        const char* adjustHeader;
        QList<Cell> cells;
    } cases[] = {
        {1,
         1,
         1,
         12,
         "Customer Type",
         "Percent Discount",
         {{1, 0, "Base"},
          {1, 2, "100.0000"},
          {1, 4, "1,200.0000"},
          {2, 0, "A"},
          {2, 1, "25.0000"},
          {2, 2, "75.0000"},
          {2, 4, "900.0000"},
          {6, 0, "E"},
          {6, 2, "-50.0000"}}},
        {2, 1, 1, 12, "Customer Type", "Percent Markup", {{2, 2, "50.0000"}}},
        {2, 1, 2, 12, "Customer Type", "Markup Amount", {{3, 0, "B"}, {3, 2, "45.0000"}}},
        {2,
         0,
         2,
         3,
         "Quantity Purchased",
         "Markup Amount",
         {{1, 0, "0.0000"}, {2, 0, "8.0000"}, {2, 2, "41.0000"}, {3, 0, "33,333.3343"}}},
    };
    m_kind = eMSUnitPrice;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adjustHeader);
        setPriceFields({{"PRICETYPE", c.type}, {"PRICEBASE", c.base}, {"PRICEFMT", c.format}});
        m_factor = c.factor;
        drive(
            [&](frmVEVovado& w) {
                EXPECT_EQ(w.flgFinder->TextMatrix(0, 0).trimmed(), c.levelHeader);
                EXPECT_EQ(w.flgFinder->TextMatrix(0, 1).trimmed(), c.adjustHeader);
                EXPECT_EQ(w.flgFinder->Rows(), c.base == 1 ? 7 : 4);
                for (const Cell& cell : c.cells)
                    EXPECT_EQ(w.flgFinder->TextMatrix(cell.row, cell.col), cell.text)
                        << cell.row << "," << cell.col;
                chooseRow(w, 0);
            },
            [&] { findUnitPrice(); });
    }
}

// Levels by quantity need the order unit's factor: without one the list stops at its first
// break, told by the ERP's box (its pending messages, else the general box), and shows the rows
// as far as they were written.
TEST_P(PickLists, AQuantityLayoutWithoutAnOrderFactorStopsAtItsFirstBreak) {
    setModuleRelease("IC", "53A");
    setPriceFields({{"PRICETYPE", 1}, {"PRICEBASE", 2}, {"PRICEFMT", 1}});
    m_kind = eMSUnitPrice;
    m_factor = 0;
    const QStringList levels = {"0.0000", "", "", "", "", "", ""};
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(column(w, 0), levels);
            EXPECT_EQ(w.flgFinder->TextMatrix(1, 4), "0.0000");
            chooseRow(w, 0);
        },
        [&] { findUnitPrice(); }, 1);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Bravanto Error");
    EXPECT_TRUE(messageBoxes()[0].prompt.startsWith("11; Division by zero"));
    EXPECT_TRUE(messageBoxes()[0].prompt.contains("In Procedure: frmVEVovado.Get_UnitPrice."));

    g_objSession->errors().add(erp::priError, "Pending message");
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(column(w, 0), levels);
            chooseRow(w, 0);
        },
        [&] { findUnitPrice(); }, 1);
    ASSERT_EQ(messageBoxes().size(), 2);
    EXPECT_EQ(messageBoxes()[1].title, "Sage Accpac Error");
    EXPECT_TRUE(messageBoxes()[1].prompt.contains("Pending message"));
    EXPECT_TRUE(g_objSession->errors().isEmpty());
}

// Enter on the grid takes the row a list left current: the last cost, the unit before the last.
TEST_P(PickLists, EnterTakesTheRowTheListLeftCurrent) {
    auto enter = [](frmVEVovado& w) {
        QTest::keyClick(w.flgFinder->focusProxy(), Qt::Key_Return);
        if (w.isVisible()) w.gkbCancel->click();
    };
    m_kind = eMSCost;
    QString location = "1", unit = "EA";
    drive(enter, [&] {
        m_finder.Find_Cost(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_erpItem, unit,
                           location);
    });
    EXPECT_FLOAT_EQ(m_finder.ResultAmt(), 2.21f);
    m_kind = eMSUofM;
    drive(enter,
          [&] { m_finder.Find_UofM(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_item); });
    EXPECT_EQ(m_finder.Result1(), "BOX ");
}

// The ERP's database held by another task while the cost list is read again: the ERP's box, and
// the costs it listed before stay to be chosen.
TEST_P(PickLists, ALockedRereadKeepsTheCostsListed) {
    m_kind = eMSCost;
    QString location = "1", unit = "EA";
    const QStringList costs = {"109.2900", "110.3900", "112.6000", "111.4900", "5.5200", "2.2100"};
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(column(w, 0), costs);
            m_responder->answer(ui::vbOK);
            g_objSession->store().simulateLocks(1);
            w.resize(w.width() + 30, w.height() + 30);
            QApplication::processEvents();
            g_objSession->store().simulateLocks(0);
            EXPECT_EQ(column(w, 0), costs);
            EXPECT_EQ(column(w, 1).value(2), "Most Recent Cost");
            chooseRow(w, 3);
        },
        [&] {
            m_finder.Find_Cost(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_erpItem, unit,
                               location);
        });
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Sage Accpac Error");
    EXPECT_FLOAT_EQ(m_finder.ResultAmt(), 112.6f);
}

// An engine the library has no statement for: the own item's lists tell the failure in the
// database box (the general box, the connection holding no error) instead of finding nothing.
TEST_P(PickLists, AnEngineWithoutAStatementIsTold) {
    QString description = "Item 0001";
    const struct {
        int kind;
        const char* procedure;
        std::function<void(int)> call;
    } cases[] = {
        {eMSUofM, "frmVEVovado.Get_UofM",
         [&](int engine) {
             m_finder.Find_UofM(*g_objSession, cnn(), m_winXP, engine, m_kind, m_item);
         }},
        {eMSBVPrice, "frmVEVovado.Get_BVPrice",
         [&](int engine) {
             m_finder.Find_BVPrice(*g_objSession, cnn(), m_winXP, engine, m_kind, m_item, m_list,
                                   m_currency, m_unit, m_factor);
         }},
        {eMSBVCost, "frmVEVovado.Get_BVCost",
         [&](int engine) {
             m_finder.Find_BVCost(*g_objSession, cnn(), m_winXP, engine, m_kind, m_item,
                                  description, m_currency, m_list);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        m_kind = c.kind;
        const int before = int(messageBoxes().size());
        drive([&](frmVEVovado& w) { chooseRow(w, 0); }, [&] { c.call(0); }, 1);
        ASSERT_EQ(messageBoxes().size(), before + 1);
        const ui::RecordedBox box = messageBoxes().back();
        EXPECT_EQ(box.title, "Bravanto Error");
        EXPECT_TRUE(box.prompt.contains(QStringLiteral("In Procedure: %1.").arg(c.procedure)))
            << box.prompt.toStdString();
    }
    EXPECT_EQ(m_finder.ResultAmt(), -1.0f);
}

BV_INSTANTIATE_ENGINES(PickLists);

} // namespace
