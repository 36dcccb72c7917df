// The record finders other than quotes: their statements, cells, paging and results.
#include "FinderFixture.h"

#include "bravanto/Globals.h"
#include "common/finder/FinderSettings.h"
#include "common/finder/PagedGrid.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/erp/Trace.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "vevovado/SQLFinder.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <tuple>

namespace {

// Runs each record finder by one route: open hands the fixture's drive a driver that works the
// form and a call that shows it, and the results are read from m_finder once open returns. The
// protected fields are the call's arguments, so a test sets those its kind uses before open. Each
// driver ends by choosing a row, cancelling or closing the window.
class RecordFinders : public bvtest::FinderTest {
protected:
    SQLFinder m_finder;
    int m_kind = 0;
    // The quote whose charges or detail lines are listed; the other kinds ignore it.
    long m_quote = 0;
    // Read by the detail finder only; 0 hides the customer item column there.
    short m_showCust = 1;
    QString m_currency = "CAD";
    // Its meaning follows the kind: a customer number for mapped items, a user name for
    // territories and credit notes.
    QString m_id;
    // With true, the credit note finder lists only the notes entered by m_id.
    bool m_own = false;

    // Runs the kind's finder, the driver searching; returns what the call hands back.
    void open(int kind, const std::function<void(frmVEVovado&)>& driver, int boxes = 0) {
        m_kind = kind;
        // The last argument, boxes, is 1 in the tests whose opening search itself ends in a
        // message box, which comes too early for the driver to queue an answer.
        drive(
            driver,
            [&] {
                switch (kind) {
                case eMSCustomer:
                    m_finder.Find_Customer(*g_objSession, cnn(), m_winXP, m_engine, m_kind);
                    break;
                case eMSItem:
                    m_finder.Find_Item(*g_objSession, cnn(), m_winXP, m_engine, m_kind);
                    break;
                case eMSUsers:
                    m_finder.Find_Users(cnn(), m_winXP, m_engine, m_kind);
                    break;
                case eMSCharge:
                    m_finder.Find_Charge(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_quote,
                                         m_currency);
                    break;
                case eMSDetail:
                    m_finder.Find_Detail(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_quote,
                                         m_showCust, m_currency);
                    break;
                case eMSMapped:
                    m_finder.Find_MappedItem(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_id);
                    break;
                case eMSTerritory:
                    m_finder.Find_Territory(*g_objSession, cnn(), m_winXP, m_engine, m_kind, m_id);
                    break;
                case eMSCreditNote:
                    m_finder.Find_CreditNote(*g_objSession, cnn(), m_winXP, m_engine, m_id, m_own);
                    break;
                default:
                    // FAIL returns from the enclosing function, which is allowed here because the
                    // lambda returns nothing.
                    FAIL() << "no call for kind " << kind;
                }
            },
            boxes);
    }
    // Rows count from 1, since row 0 holds the titles. The key goes to the grid's focus proxy, the
    // widget that takes the keyboard for it.
    static void choose(frmVEVovado& w, int row) {
        w.flgFinder->setRow(row);
        QTest::keyClick(w.flgFinder->focusProxy(), Qt::Key_Return);
    }
};

// One search and what it must find. Condition 0 matches from the start of the column and 1
// anywhere in it: "USER1" by 0 finds USER10 to USER19, "R0" by 1 finds USER01 to USER09. An empty
// text still leaves out the rows that have nothing in the searched column.
struct Search {
    int field, condition;
    const char* text;
    qint64 count;
    const char* first; // column 1 of the first row
};

// Runs the searches in order on one open form, so the grid keeps the result of the last one. Tests
// that choose a row straight afterwards depend on which search stands last in their list.
void expectSearches(frmVEVovado& w, ui::ScriptedResponder& responder,
                    std::initializer_list<Search> searches, int shownColumn = 1) {
    for (const Search& s : searches) {
        SCOPED_TRACE(std::string(s.text) + " by " + std::to_string(s.field));
        // A search without a match shows a box while find is still running, so the answer has to
        // be queued first.
        if (s.count == 0) responder.answer(ui::vbOK);
        bvtest::FinderTest::find(w, s.field, s.condition, QString::fromUtf8(s.text));
        if (s.count == 0) {
            EXPECT_EQ(w.flgFinder->Rows(), 1);
            continue;
        }
        EXPECT_EQ(w.pagedGrid->recordCount(), s.count);
        // A first value of "*" checks the count alone, for searches where the test does not fix
        // which match comes first.
        if (QString::fromUtf8(s.first) != "*") {
            EXPECT_EQ(w.flgFinder->TextMatrix(1, shownColumn), QString::fromUtf8(s.first));
        }
    }
}

TEST_P(RecordFinders, CustomersNotYetExported) {
    open(eMSCustomer, [&](frmVEVovado& w) {
        EXPECT_EQ(w.windowTitle(), "Bravanto - Customer finder");
        EXPECT_EQ(w.pagedGrid->recordCount(), 290);
        EXPECT_EQ(w.flgFinder->ColWidth(0), 0);
        // The counts follow from the 290 customers listed: "OWN02" gives OWN0200 to OWN0290, which
        // is 91, and an empty full name search gives 290 less 29, which is 261. The phone search
        // stands last because the cells and the choice below use its single row.
        expectSearches(w, *m_responder,
                       {{0, 0, "OWN02", 91, "OWN0200"},
                        {0, 0, "OWN0295", 0, ""}, // exported
                        {1, 1, "HORT01", 100, "OWN0100"},
                        {2, 0, "", 261, "OWN0001"}, // every tenth has no full name
                        {3, 0, "Contact 0003", 1, "OWN0003"},
                        {5, 0, "Vic", 145, "OWN0002"},
                        {7, 0, "6045550004", 1, "OWN0004"}});
        // Stored phones show through the company's phone format when it is on.
        const bool formatted = g_objSession->company().phoneFormat != 0;
        // The search above takes the bare digits whether or not the format is on; only the cell's
        // text differs.
        EXPECT_EQ(w.flgFinder->TextMatrix(1, 11),
                  formatted ? QString("(604) 555-0004") : QString("6045550004"));
        EXPECT_EQ(w.flgFinder->TextMatrix(1, 5), " "); // no address
        choose(w, 1);
    });
    EXPECT_EQ(m_finder.ResultID(), 4);
}

// A double click on a column's title fits the column to its widest text; one on a row chooses
// that row.
TEST_P(RecordFinders, ADoubleClickSizesAColumnByItsTitleOrChoosesARow) {
    open(eMSCustomer, [&](frmVEVovado& w) {
        ui::FlexGrid& grid = *w.flgFinder;
        // The titles are the grid's heading; the rows its cell area.
        const auto doubleClick = [&](int row, int col) {
            // Titles and rows are separate widgets, so the click must go to the one that really
            // shows the cell: the horizontal heading's viewport for row 0, the cell area for the
            // others.
            QWidget* area = grid.cellArea();
            if (row == 0)
                for (QHeaderView* h : grid.findChildren<QHeaderView*>())
                    if (h->orientation() == Qt::Horizontal) area = h->viewport();
            // cellRect is in the grid's coordinates while mouseDClick wants those of the widget
            // clicked, hence the mapping.
            QTest::mouseDClick(area, Qt::LeftButton, {},
                               area->mapFrom(&grid, grid.cellRect(row, col).center()));
        };
        const int col = 3; // the contacts
        int widest = 0;
        // Starts at row 0 so that the title counts towards the widest text too.
        for (int r = 0; r < grid.Rows(); ++r)
            widest =
                std::max(widest, grid.fontMetrics().horizontalAdvance(grid.TextMatrix(r, col)));
        // Narrows the column first, to 300 twips or 20 pixels at 96 dpi, so that the double click
        // has to widen it to pass.
        grid.setColWidth(col, 300);
        doubleClick(0, col);
        const int shown = ui::twipsToPixels(grid.ColWidth(col));
        EXPECT_GE(shown, widest);
        // The fitted width may exceed the text by a margin of 150 twips, 10 pixels at 96 dpi, and
        // two pixels more.
        EXPECT_LE(shown, widest + ui::twipsToPixels(150) + 2);
        // A double click on the title must not count as a choice, which would have closed the
        // window.
        EXPECT_TRUE(w.isVisible());
        doubleClick(2, col);
    });
    EXPECT_NE(m_finder.ResultID(), 0);
}

TEST_P(RecordFinders, ItemsInTheirOrderOfCreation) {
    open(eMSItem, [&](frmVEVovado& w) {
        EXPECT_EQ(w.pagedGrid->recordCount(), 245);
        // With 245 items, "M02" matches ITEM0200 to ITEM0245, which is 46, and ITEM0246 is just
        // past the end. That search leaves the grid empty, so an open search follows before the
        // paging.
        expectSearches(w, *m_responder,
                       {{0, 1, "M02", 46, "ITEM0200"},
                        {1, 0, "ALT", 122, "ITEM0002"},
                        {2, 0, "CAT3", 61, "ITEM0003"},
                        {4, 0, "RET", 245, "ITEM0001"},
                        {0, 0, "ITEM0246", 0, ""}});
        w.pagedGrid->setPageRows(10);
        find(w, 0, 0, "");
        w.vsbFinder->setValue(w.vsbFinder->maximum());
        EXPECT_EQ(column(w, 1).back(), "ITEM0245");
        // column leaves out the title row, so its size is also the number of the last row: with
        // five names on the last page, row 5.
        choose(w, column(w, 1).size());
    });
    EXPECT_EQ(m_finder.ResultID(), 245);
}

TEST_P(RecordFinders, UsersWithWildcardsAndTheirFlags) {
    open(eMSUsers, [&](frmVEVovado& w) {
        EXPECT_EQ(w.windowTitle(), "Bravanto - User Item Finder");
        EXPECT_EQ(w.pagedGrid->recordCount(), 42);
        // The underscore and the percent sign work as wildcards in the typed text, while the
        // apostrophe is an ordinary character that matches no user here.
        expectSearches(w, *m_responder,
                       {{0, 0, "USER1", 10, "USER10"},
                        {0, 1, "R0", 9, "USER01"},
                        {0, 0, "A_B", 2, "*"}, // _ is any one character
                        {0, 0, "A%", 2, "*"},
                        {0, 0, "O'", 0, ""}});
        find(w, 0, 0, "USER0");
        EXPECT_EQ(column(w, 2).mid(0, 2), QStringList({"Yes", "No"}));
        EXPECT_EQ(column(w, 3).mid(0, 4), QStringList({"Yes", "Yes", "Yes", "No"}));
        // Row 4 of the "USER0" result is USER04, whose id is 4.
        choose(w, 4);
    });
    EXPECT_EQ(m_finder.ResultID(), 4);
    // Nothing chosen.
    open(eMSUsers, [&](frmVEVovado& w) { w.close(); });
    // The same m_finder returned 4 just before, so this shows that closing without a choice clears
    // the old result.
    EXPECT_EQ(m_finder.ResultID(), 0);
}

// User names are plain text on both engines: the finder finds them without regard to case on
// both, as the users window does.
TEST_P(RecordFinders, UserNamesAreFoundAlikeOnBothEngines) {
    cnn().execute(
        "INSERT INTO Users (UserName, PriceOveride, IsActive) VALUES ('Mixed.Case', 0, 1)");
    open(eMSUsers, [&](frmVEVovado& w) {
        // "user4" finds USER40 alone, because USER04 begins with USER0.
        expectSearches(w, *m_responder,
                       {{0, 0, "mixed", 1, "Mixed.Case"},
                        {0, 0, "MIXED.C", 1, "Mixed.Case"},
                        {0, 1, "case", 1, "Mixed.Case"},
                        {0, 0, "user4", 1, "USER40"}});
        w.close();
    });
}

// The ERP views a piece of work opens, in order.
struct ChargeViewOpens : erp::TraceObserver {
    QStringList opened;
    void called(const erp::TraceCall& call) override {
        // Keeps only the opening of views; other traced calls would fill the list with entries the
        // test does not compare.
        if (call.kind == erp::TraceCall::Kind::Open) opened << call.text;
    }
};

TEST_P(RecordFinders, ChargesOfOneQuoteWithTheirAccounts) {
    m_quote = firstQuoteId();
    ChargeViewOpens opens;
    for (int line = 1; line <= 12; ++line)
        cnn().execute("INSERT INTO DMiscCharge (QuoteID, Line, ChargeCode, ChDesc, Amount) "
                      "VALUES (?, ?, ?, ?, ?)",
                      {qlonglong(line == 12 ? quoteId("Q0002") : m_quote), line,
                       line % 2 ? "FRT" : "XYZ", line == 3 ? QVariant() : QVariant("Charge"),
                       1234.5 * line});
    // Set just before the finder opens and taken off as the driver starts, so the list covers the
    // opening search alone.
    g_objSession->setTraceObserver(&opens);
    open(eMSCharge, [&](frmVEVovado& w) {
        // One page, its G/L accounts looked up on views opened once for it.
        g_objSession->setTraceObserver(nullptr);
        EXPECT_EQ(opens.opened, QStringList({"OE0440", "OE0460"}));
        EXPECT_EQ(w.pagedGrid->recordCount(), 11);
        EXPECT_EQ(column(w, 0).mid(0, 3), QStringList({"1", "2", "3"}));
        EXPECT_EQ(w.flgFinder->TextMatrix(1, 3), "1,234.50");
        EXPECT_EQ(w.flgFinder->TextMatrix(1, 4), "4900-FRT");
        EXPECT_EQ(w.flgFinder->TextMatrix(1, 5), "Freight revenue");
        EXPECT_EQ(w.flgFinder->TextMatrix(2, 4), ""); // no such ERP charge
        expectSearches(w, *m_responder,
                       {{0, 0, "1", 3, "FRT"}, {1, 0, "XY", 5, "XYZ"}, {2, 0, "", 10, "FRT"}});
        choose(w, 3);
    });
    // Repeated in case the driver did not run: opens is local to this test, and the session must
    // not keep a pointer to it afterwards.
    g_objSession->setTraceObserver(nullptr);
    EXPECT_EQ(m_finder.ResultID(), 4); // the third of the last search
}

TEST_P(RecordFinders, DetailLinesWithTheirAmounts) {
    m_quote = firstQuoteId();
    // Adds one detail line to the quote. In the cells below, dtype 20 shows as an item and 10 as a
    // comment; itype 30 takes the item number from apItem, while 31 looks it up by itemId.
    auto line = [&](int n, int dtype, int itype, const QString& apItem, long itemId, double qty,
                    double price, double conv, const QVariant& custItem) {
        cnn().execute("INSERT INTO Details (QuoteID, Line, deDType, deIType, ItemID, APItem, "
                      "deCustItem, deDesc, deQuantity, deUofM, deQuotedPrice, deConvFactor, "
                      "dePriceList, deComment) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {qlonglong(m_quote), n, dtype, itype, qlonglong(itemId), apItem, custItem,
                       "Line " + QString::number(n), qty, "EA", price, conv, "RETAIL",
                       "A comment"});
    };
    // The price shown is the quoted price times the conversion factor, 2.5 x 12 = 30.00, and the
    // amount is 3 x 30 = 90.00.
    line(1, 20, 30, "FA0001", 0, 3, 2.5, 12, "C1");
    line(2, 20, 31, "bv", 1, 3, 1.333, 1, QVariant());
    line(3, 10, 0, "bv", 0, 0, 0, 1, QVariant());
    line(10, 20, 31, "bv", 999, 2, 5, 1, "C10");
    m_showCust = 0;
    open(eMSDetail, [&](frmVEVovado& w) {
        EXPECT_EQ(column(w, 0), QStringList({"1", "2", "3", "10"}));
        EXPECT_EQ(w.flgFinder->ColWidth(4), 0); // customer items hidden
        // Sizing the columns again must not bring the hidden one back.
        w.Size_GridColumns();
        EXPECT_EQ(w.flgFinder->ColWidth(4), 0);
        const QStringList erpLine = {"1", "Item", "Sage Accpac", "FA0001", "C1",    "Line 1",
                                     "3", "EA",   "30.00",       "90.00",  "RETAIL"};
        for (int c = 0; c < erpLine.size(); ++c)
            EXPECT_EQ(w.flgFinder->TextMatrix(1, c), erpLine[c]) << c;
        EXPECT_EQ(w.flgFinder->TextMatrix(2, 3), "ITEM0001");
        EXPECT_EQ(w.flgFinder->TextMatrix(2, 8), "1.33");
        // The amount comes from the unrounded price: 3 x 1.333 = 3.999 shows as 4.00, where 3 x
        // 1.33 would give 3.99.
        EXPECT_EQ(w.flgFinder->TextMatrix(2, 9), "4.00");
        EXPECT_EQ(w.flgFinder->TextMatrix(3, 1), "Comment");
        EXPECT_EQ(w.flgFinder->TextMatrix(3, 5), "A comment");
        EXPECT_EQ(w.flgFinder->TextMatrix(3, 6), ""); // no quantity
        EXPECT_EQ(w.flgFinder->TextMatrix(4, 3), ""); // its own item is gone
        EXPECT_EQ(w.flgFinder->TextMatrix(4, 8), "");
        expectSearches(w, *m_responder,
                       {{0, 0, "1", 2, "Item"}, {1, 0, "FA", 1, "Item"}, {3, 0, "", 2, "Item"}});
        choose(w, 2);
    });
    EXPECT_EQ(m_finder.ResultID(), 10);
}

TEST_P(RecordFinders, MappedItemsOfOneCustomer) {
    // C-2 is added before C-1 to show that the list is sorted by customer item. GONE is no ERP
    // item and gets an empty cell, and C-3 belongs to another customer.
    for (const auto& [customer, custItem, apItem, desc] :
         {std::tuple<QString, QString, QString, QVariant>{"O'HARA", "C-2", "FA0001", "Screws"},
          {"O'HARA", "C-1", "GONE", QVariant()},
          {"1100", "C-3", "FA0001", "Other"}})
        cnn().execute("INSERT INTO CustItemMap (AccpacID, CustItem, APItem, Description) "
                      "VALUES (?, ?, ?, ?)",
                      {customer, custItem, apItem, desc});
    // The apostrophe has to come through both the statement and the window title unchanged.
    m_id = "O'HARA";
    open(eMSMapped, [&](frmVEVovado& w) {
        EXPECT_EQ(w.windowTitle(), "Bravanto - O'HARA, Mapped Customer Item Finder");
        EXPECT_EQ(column(w, 0), QStringList({"C-1", "C-2"}));
        EXPECT_EQ(column(w, 1), QStringList({"", "FA-0001"}));
        // C-1 has no description, so the last search leaves C-2 as row 1, the row chosen next.
        expectSearches(w, *m_responder, {{1, 0, "FA", 1, "FA-0001"}, {2, 0, "", 1, "FA-0001"}});
        choose(w, 1);
    });
    EXPECT_EQ(m_finder.Result1(), "C-2");
    EXPECT_EQ(m_finder.Result2(), "FA-0001");
    EXPECT_EQ(m_finder.Result3(), "Screws");
}

TEST_P(RecordFinders, TerritoriesOfOneUser) {
    for (const char* code : {"WEST", "EAST", "NORTH"})
        cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('SALES1', ?)",
                      {QString::fromLatin1(code)});
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('SALES2', 'SOUTH')");
    m_id = "SALES1";
    open(eMSTerritory, [&](frmVEVovado& w) {
        EXPECT_EQ(column(w, 0), QStringList({"EAST", "NORTH", "WEST"}));
        // The code is in column 0 here, hence the last argument. SOUTH exists but belongs to
        // SALES2, so SALES1 must not find it.
        expectSearches(w, *m_responder, {{0, 1, "ST", 2, "EAST"}, {0, 0, "SOUTH", 0, ""}}, 0);
        // The search before found nothing; without this one there would be no row 3 to choose.
        find(w, 0, 0, "");
        choose(w, 3);
    });
    EXPECT_EQ(m_finder.Result1(), "WEST");
    // A remembered condition of none chosen searches anywhere in the code, as "Contains" does.
    finder::saveSetting(finder::key::Settings, 1);
    finder::saveSetting(finder::positionKey("BoxCond", eMSTerritory), -1);
    open(eMSTerritory, [&](frmVEVovado& w) {
        EXPECT_EQ(w.cboCondition->currentIndex(), -1);
        // The text is typed and the button clicked directly, because find takes a condition to set
        // and would replace the remembered one.
        w.txtSearch->setText("ST");
        QTest::mouseClick(w.gkbFind, Qt::LeftButton);
        EXPECT_EQ(column(w, 0), QStringList({"EAST", "WEST"}));
        w.close();
    });
    // Both settings are put back, as saved values would otherwise carry over to finders opened
    // later.
    finder::saveSetting(finder::key::Settings, 0);
    finder::saveSetting(finder::positionKey("BoxCond", eMSTerritory), 0);
    m_id = "NOBODY";
    open(
        eMSTerritory, [&](frmVEVovado& w) { w.gkbCancel->click(); }, 1);
    EXPECT_EQ(m_responder->boxes().back().title, "No Territories Found");
    EXPECT_EQ(m_finder.Result1(), "");
}

TEST_P(RecordFinders, CreditNotesByDateAndOwner) {
    const QDate today = QDate::currentDate();
    // Every third note has no owner, which leaves 20 of 30 for SALES1. Each note is dated one day
    // further back than the one before, so order by date is the reverse of order by number.
    for (int i = 1; i <= 30; ++i)
        cnn().execute("INSERT INTO CreditNote (CNNumber, CustNumber, InvNumber, CNDate, "
                      "ReturnDate, Description, EnteredBy) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {"CN" + QString::number(i).rightJustified(3, '0'), i % 2 ? "1100" : "NONE",
                       "IN" + QString::number(i), today.addDays(-i), today, "Credit",
                       i % 3 ? QVariant("SALES1") : QVariant()});
    m_id = "SALES1";
    m_own = true;
    open(eMSCreditNote, [&](frmVEVovado& w) {
        EXPECT_EQ(w.windowTitle(), "Bravanto - Credit Note Finder");
        EXPECT_EQ(w.pagedGrid->recordCount(), 20); // SALES1's, never those without owner
        EXPECT_EQ(w.flgFinder->TextMatrix(1, 1), "CN001");
        EXPECT_EQ(w.flgFinder->TextMatrix(1, 4), "Alder Hardware");
        EXPECT_EQ(w.flgFinder->TextMatrix(2, 4), ""); // a customer the ERP does not know
        EXPECT_EQ(w.flgFinder->TextMatrix(1, 2), runtime::shortDate(today.addDays(-1)));
        // Entry 1 searches by date, so the range goes into the two date boxes instead of the
        // search text.
        w.cboDescription->setCurrentIndex(1);
        w.lmeFrom->setText(runtime::shortDate(today.addDays(-10)));
        w.lmeTo->setText(runtime::shortDate(today.addDays(-5)));
        w.gkbFind->click();
        // Days 5 to 10 back, by date: 10, 8, 7, 5 (6 and 9 have no owner).
        EXPECT_EQ(column(w, 1), QStringList({"CN010", "CN008", "CN007", "CN005"}));
        // Row 2 is CN008, the eighth note added, hence the id 8.
        choose(w, 2);
    });
    EXPECT_EQ(m_finder.ResultID(), 8);
}

// A search the database refuses is shown in the database's box under the kind's own search.
TEST_P(RecordFinders, ARefusedSearchIsShownUnderTheKindsSearch) {
    const std::tuple<int, const char*, const char*> cases[] = {
        {eMSCharge, "DMiscCharge", "frmVEVovado.Get_Charges"},
        {eMSDetail, "Details", "frmVEVovado.Get_Details"},
        {eMSMapped, "CustItemMap", "frmVEVovado.Get_MappedItem"},
        {eMSTerritory, "TerrVal", "frmVEVovado.Get_Territories"},
        {eMSCustomer, "Customer", "frmVEVovado.Get_Customers"}};
    for (const auto& [kind, table, procedure] : cases) {
        SCOPED_TRACE(procedure);
        const QString name = QString::fromLatin1(table);
        // With its table renamed the opening search must fail, whatever the quote or id, so the
        // members can keep their defaults.
        cnn().execute("ALTER TABLE " + name + " RENAME TO " + name + "Away");
        open(
            kind, [&](frmVEVovado& w) { w.gkbCancel->click(); }, 1);
        // The name is restored before the checks, so the table is back for whatever runs next even
        // if one of them fails.
        cnn().execute("ALTER TABLE " + name + "Away RENAME TO " + name);
        // Boxes add up over the cases, so the one from this case is the last.
        const ui::RecordedBox& box = m_responder->boxes().back();
        EXPECT_EQ(box.title, "ADO Database Error");
        EXPECT_TRUE(box.prompt.contains("In Procedure: " + QString::fromLatin1(procedure) + "."))
            << box.prompt.toStdString();
    }
}

BV_INSTANTIATE_ENGINES(RecordFinders);

} // namespace
