// Every finder method of BV_APF through its window, against the demo company.
#include "FinderFixture.h"

#include "platform/erpsim/Store.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "roravado/BV_APF.h"
#include "roravado/frmRORavado.h"
#include "roravado/modGeneral.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QHeaderView>
#include <QTest>
#include <functional>

namespace rotest {
namespace {

using roravado::Finder;
using roravado::frmRORavado;

class FinderKinds : public FinderTest {
protected:
    // Runs a finder method with a driver for its window.
    void run(const std::function<void(BV_APF&)>& call,
             const std::function<void(frmRORavado&)>& drive) {
        responder().answerModal([&](QDialog& d) { drive(static_cast<frmRORavado&>(d)); });
        call(m_apf);
    }
    static void select(frmRORavado& w, int row) {
        w.FinderGrid->setCurrentCell(row, 0);
        w.FinderGrid->setRowSel(row);
        w.gkbSelect->setEnabled(true);
        w.gkbSelect->click();
    }
    static QStringList gridColumn(frmRORavado& w, int col) {
        QStringList texts;
        for (int r = 1; r < w.FinderGrid->Rows(); ++r)
            if (!w.FinderGrid->TextMatrix(r, col).isEmpty())
                texts << w.FinderGrid->TextMatrix(r, col);
        return texts;
    }
    BV_APF m_apf;
};

QString sixMonthsBack() {
    return QDate::currentDate().addMonths(-6).toString("yyyy-MM-dd");
}

// Each kind lists its whole filtered set in key order, and Select returns the texts of its two
// result columns.
TEST_F(FinderKinds, everyKindListsItsViewAndReturnsTheChosenCodes) {
    // Recent invoices, so that the six months of the invoice finder hold some.
    session().store().execute(
        "UPDATE \"OEINVH\" SET \"INVDATE\" = ? WHERE \"INVUNIQ\" <= 14",
        {QDate::currentDate().addDays(-10).toString("yyyyMMdd").toLongLong()});
    const QString reg = kRegistry;
    struct Case {
        QString method;
        std::function<void(BV_APF&, erp::Session&)> call;
        QString filter; // as the ERP reads it
        QString second; // the field of the second result
    };
    const Case cases[] = {
        {"FindAP_Customer", [&](BV_APF& a, erp::Session& s) { a.FindAP_Customer(s, reg, true); },
         "SWACTV = 1", "TEXTSNAM"},
        {"FindAP_SalesPerson",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_SalesPerson(s, reg, false); }, "", "NAMEEMPL"},
        {"FindAP_MiscCharge",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_MiscCharge(s, reg, false, " CAD "); },
         "CURRENCY = CAD", "DESC"},
        {"FindAP_TermsCode", [&](BV_APF& a, erp::Session& s) { a.FindAP_TermsCode(s, false, reg); },
         "", "TEXTDESC"},
        {"FindAP_Category", [&](BV_APF& a, erp::Session& s) { a.FindAP_Category(s, reg, false); },
         "", "DESC"},
        {"FindAP_Location", [&](BV_APF& a, erp::Session& s) { a.FindAP_Location(s, reg, false); },
         "", "DESC"},
        {"FindAP_PriceList", [&](BV_APF& a, erp::Session& s) { a.FindAP_PriceList(s, reg, false); },
         "", "DESC"},
        {"FindAP_StructureCode",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_StructureCode(s, reg, false); }, "", "DESC"},
        {"FindAP_SegmentCode",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_SegmentCode(s, reg, false, "1"); },
         "SEGMENT = 1", "DESC"},
        {"FindAP_AccountSet",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_AccountSet(s, reg, false); }, "", "DESC"},
        {"FindAP_CustAccountSet",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_CustAccountSet(s, reg, false); }, "",
         "TEXTDESC"},
        {"FindAP_GroupCode", [&](BV_APF& a, erp::Session& s) { a.FindAP_GroupCode(s, reg, false); },
         "", "TEXTDESC"},
        {"FindAP_ShipVia", [&](BV_APF& a, erp::Session& s) { a.FindAP_ShipVia(s, reg, false); }, "",
         "NAME"},
        {"FindAP_TaxGroup",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_TaxGroup(s, reg, false, "CAD"); },
         "TTYPE = 1 AND SRCCURN = CAD", "DESC"},
        {"FindAP_ShipToLocation",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_ShipToLocation(s, reg, false, "1100 "); },
         "IDCUST = 1100", "NAMELOCN"},
        {"FindAP_Item", [&](BV_APF& a, erp::Session& s) { a.FindAP_Item(s, reg, false, false); },
         "INACTIVE = 0 AND CATEGORY <> NTC", "FMTITEMNO"},
        {"FindAP_UOM", [&](BV_APF& a, erp::Session& s) { a.FindAP_UOM(s, reg, false, " FA0001 "); },
         "ITEMNO = FA0001", "FACTOR"},
        {"FindAP_Currency", [&](BV_APF& a, erp::Session& s) { a.FindAP_Currency(s, reg, false); },
         "", "CURNAME"},
        {"FindAP_TaxClass",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_TaxClass(s, reg, false, " GST ", 1, 1); },
         "CLASSTYPE = 1 AND CLASSAXIS = 1 AND AUTHORITY = GST", "DESC"},
        {"FindAP_TaxAuthority",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_TaxAuthority(s, reg, false); }, "", "DESC"},
        {"FindAP_Optional52",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_Optional52(s, reg, false, "COLOR"); },
         "TABLE = COLOR", "DATA"},
        {"FindAP_RateType", [&](BV_APF& a, erp::Session& s) { a.FindAP_RateType(s, reg, false); },
         "", "RATEDESC"},
        {"FindAP_OEInvoice", [&](BV_APF& a, erp::Session& s) { a.FindAP_OEInvoice(s, reg, false); },
         "INVDATE >= \"" + sixMonthsBack() + "\"", "DESC"},
        {"FindAP_DefinedUOM",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_DefinedUOM(s, reg, false); }, "", "DEFCONV"},
        {"FindAP_OptFieldValues",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_OptFieldValues(s, reg, false, "CIGLEVEL"); },
         "OPTFIELD = CIGLEVEL", "VDESC"},
        {"FindAP_OptFieldsOE",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_OptFieldsOE(s, reg, false); }, "LOCATION = 1",
         "FDESC"},
        {"FindAP_OptFieldsAR",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_OptFieldsAR(s, reg, false); }, "LOCATION = 0",
         "FDESC"},
        {"FindAP_OptFieldsIC",
         [&](BV_APF& a, erp::Session& s) { a.FindAP_OptFieldsIC(s, reg, false); }, "LOCATION = 0",
         "FDESC"},
    };
    ASSERT_EQ(std::size(cases), size_t(roravado::finderKinds().size()));
    int nonEmpty = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method.toStdString());
        const roravado::FinderKind& kind = roravado::finderKind(c.method);
        const QString key = kind.columns.at(0).field;
        const QStringList keys = browseAll(kind.viewId, c.filter, key, kind.viewOrder);
        const QStringList seconds = browseAll(kind.viewId, c.filter, c.second, kind.viewOrder);
        nonEmpty += keys.isEmpty() ? 0 : 1;
        BV_APF apf;
        responder().answerModal([&](QDialog& d) {
            auto& w = static_cast<frmRORavado&>(d);
            if (!kind.caption.isEmpty()) {
                EXPECT_EQ(w.windowTitle(), "SAMINC" + kind.caption);
            }
            EXPECT_EQ(walkAll(w.finderInstance), keys);
            w.gkbFind->click(); // back to the top, shown in the window
            EXPECT_EQ(gridColumn(w, 0), keys.mid(0, w.finderInstance.VisibleRows()));
            select(w, 1);
        });
        c.call(apf, session());
        EXPECT_EQ(apf.Result1(), keys.value(0));
        EXPECT_EQ(apf.Result2(), seconds.value(0));
        EXPECT_TRUE(session().errors().isEmpty());
    }
    EXPECT_GE(nonEmpty, 26);
    EXPECT_EQ(responder().unexpectedCount(), 0);
}

TEST_F(FinderKinds, aCustomerNumberSeedOpensWithTheNumbersThatBeginWithIt) {
    run([&](BV_APF& a) { a.FindAP_Customer(session(), kRegistry, false, eCustID, " 12 "); },
        [&](frmRORavado& w) {
            EXPECT_EQ(w.txtSearch->text(), " 12 ");
            EXPECT_EQ(w.cboFindDesc->currentIndex(), 0);
            const QStringList shown = gridColumn(w, 0);
            ASSERT_FALSE(shown.isEmpty());
            for (const QString& id : shown)
                EXPECT_TRUE(id.startsWith("12"));
            w.gkbCancel->click();
        });
    EXPECT_EQ(m_apf.Result1(), "");
    EXPECT_EQ(m_apf.Result2(), "");
}

TEST_F(FinderKinds, aCustomerNameSeedOpensWithNamesThatContainIt) {
    run([&](BV_APF& a) { a.FindAP_Customer(session(), kRegistry, false, eCustName, "West"); },
        [&](frmRORavado& w) {
            EXPECT_EQ(w.cboFindDesc->currentIndex(), 3);
            EXPECT_EQ(w.cboFindby->currentText(), "NAMECUST");
            EXPECT_EQ(w.cboCondition->currentText(), "Contains");
            for (const QString& name : gridColumn(w, 3))
                EXPECT_TRUE(name.contains("West"));
            select(w, 2);
        });
    EXPECT_EQ(m_apf.Result1(),
              browseAll("AR0024", "SWACTV = 1 AND NAMECUST LIKE \"%West%\"", "IDCUST").value(1));
}

TEST_F(FinderKinds, withoutASeedTypeTheSeedIsIgnored) {
    run([&](BV_APF& a) { a.FindAP_Customer(session(), kRegistry, false, CustType(7), "12"); },
        [&](frmRORavado& w) {
            EXPECT_EQ(w.txtSearch->text(), "");
            EXPECT_EQ(gridColumn(w, 0).value(0), browseAll("AR0024", "SWACTV=1", "IDCUST")[0]);
            w.gkbCancel->click();
        });
}

TEST_F(FinderKinds, theItemFinderReturnsThePlainNumberAndLeavesOutTheQuotaCategory) {
    run([&](BV_APF& a) { a.FindAP_Item(session(), kRegistry, false, true); },
        [&](frmRORavado& w) {
            EXPECT_TRUE(roravado::modGeneral::g_bolItemFinder);
            EXPECT_EQ(w.FinderGrid->ColWidth(0), 0);
            Finder& f = w.finderInstance;
            for (const QString& item : walkAll(f))
                EXPECT_FALSE(item.startsWith("TC")) << item.toStdString();
            w.gkbFind->click();
            select(w, 2);
        });
    const QStringList items = browseAll("IC0310", "INACTIVE=0 AND CATEGORY <> TCI", "ITEMNO");
    EXPECT_EQ(m_apf.Result1(), items[1]);
    EXPECT_EQ(m_apf.Result2(),
              browseAll("IC0310", "INACTIVE=0 AND CATEGORY <> TCI", "FMTITEMNO")[1]);
    EXPECT_FALSE(roravado::modGeneral::g_bolItemFinder);
    EXPECT_FALSE(roravado::modGeneral::g_bolHasQuota);
}

TEST_F(FinderKinds, resultsAreOnlyEverOverwrittenByChosenValues) {
    m_apf.setResult1("OLD1");
    m_apf.setResult2("OLD2");
    run([&](BV_APF& a) { a.FindAP_TermsCode(session(), false, kRegistry); },
        [&](frmRORavado& w) { w.gkbCancel->click(); });
    EXPECT_EQ(m_apf.Result1(), "OLD1");
    EXPECT_EQ(m_apf.Result2(), "OLD2");
}

// The close box chooses nothing, also after a resize prepared the list again from the typed
// text.
TEST_F(FinderKinds, theCloseBoxChoosesNothing) {
    run([&](BV_APF& a) { a.FindAP_Customer(session(), kRegistry, false); },
        [&](frmRORavado& w) {
            QTest::keyClicks(w.txtSearch, "12");
            const QSize before = w.size();
            w.resize(before.width() + 60, before.height() + 45);
            QApplication::processEvents();
            ASSERT_NE(w.size(), before);
            w.close();
        });
    EXPECT_EQ(m_apf.Result1(), "");
    EXPECT_EQ(m_apf.Result2(), "");
}

// Every preparation offers Find, a resize with Auto Search on included; ticking Auto Search
// takes it away again.
TEST_F(FinderKinds, aPreparationOffersFind) {
    run([&](BV_APF& a) { a.FindAP_Customer(session(), kRegistry, false); },
        [&](frmRORavado& w) {
            w.chkAuto->setChecked(true);
            ASSERT_FALSE(w.gkbFind->isEnabled());
            const QSize before = w.size();
            w.resize(before.width() + 60, before.height() + 45);
            QApplication::processEvents();
            ASSERT_NE(w.size(), before);
            EXPECT_TRUE(w.gkbFind->isEnabled());
            QTest::keyClicks(w.txtSearch, "1");
            EXPECT_TRUE(w.gkbFind->isEnabled());
            w.gkbCancel->click();
        });
}

TEST_F(FinderKinds, aSelectionOfSeveralRowsIsRefusedAndTheWindowStaysOpen) {
    run([&](BV_APF& a) { a.FindAP_Location(session(), kRegistry, false); },
        [&](frmRORavado& w) {
            responder().answer(ui::vbOK);
            w.FinderGrid->setCurrentCell(1, 0);
            w.FinderGrid->setRowSel(3);
            w.gkbSelect->setEnabled(true);
            w.gkbSelect->click();
            EXPECT_TRUE(w.isVisible());
            ASSERT_FALSE(responder().boxes().isEmpty());
            EXPECT_EQ(responder().boxes().back().prompt, "Please make only one selection.");
            EXPECT_EQ(responder().boxes().back().title, "Invalid Selection");
            select(w, 3);
        });
    EXPECT_EQ(m_apf.Result1(), browseAll("IC0370", "", "LOCATION").value(2));
}

TEST_F(FinderKinds, theCheckBoxesAreKeptAndAutoSearchSearchesAsTheUserTypes) {
    run([&](BV_APF& a) { a.FindAP_Customer(session(), kRegistry, false); },
        [&](frmRORavado& w) {
            EXPECT_FALSE(w.gkbSelect->isEnabled());
            w.chkAuto->setChecked(true);
            EXPECT_FALSE(w.gkbFind->isEnabled());
            w.cboFindDesc->setCurrentIndex(3);
            w.cboCondition->setCurrentIndex(1);
            w.txtSearch->setText("Oak");
            EXPECT_EQ(gridColumn(w, 0),
                      browseAll("AR0024", "SWACTV=1 AND NAMECUST LIKE \"%Oak%\"", "IDCUST"));
            w.chkSize->setChecked(true);
            w.gkbCancel->click();
        });
    EXPECT_EQ(settings::getSetting(kRegistry, "Finders", "AutoSearch"), "1");
    EXPECT_EQ(settings::getSetting(kRegistry, "Finders", "AutoSize"), "1");
    EXPECT_EQ(settings::getSetting(kRegistry, "Finders", "BoxDescAPItem", "none"), "none");
    run([&](BV_APF& a) { a.FindAP_Customer(session(), kRegistry, false); },
        [&](frmRORavado& w) {
            EXPECT_TRUE(w.chkAuto->isChecked());
            EXPECT_TRUE(w.chkSize->isChecked());
            EXPECT_FALSE(w.gkbFind->isEnabled());
            w.gkbCancel->click();
        });
}

TEST_F(FinderKinds, theItemFinderKeepsItsChoicesWhenSettingsAskForIt) {
    settings::saveSetting(kRegistry, "Finders", "Settings", "1");
    run([&](BV_APF& a) { a.FindAP_Item(session(), kRegistry, false, false); },
        [&](frmRORavado& w) {
            w.cboFindDesc->setCurrentIndex(1);
            w.cboCondition->setCurrentIndex(1);
            w.gkbCancel->click();
        });
    EXPECT_EQ(settings::getSetting(kRegistry, "Finders", "BoxDescAPItem"), "1");
    EXPECT_EQ(settings::getSetting(kRegistry, "Finders", "BoxCondAPItem"), "1");
    run([&](BV_APF& a) { a.FindAP_Item(session(), kRegistry, false, false); },
        [&](frmRORavado& w) {
            EXPECT_EQ(w.cboFindDesc->currentIndex(), 1);
            EXPECT_EQ(w.cboCondition->currentIndex(), 1);
            w.gkbCancel->click();
        });
}

TEST_F(FinderKinds, theScrollBarMovesThroughTheWholeSet) {
    const QStringList all = browseAll("AR0024", "SWACTV=1", "IDCUST");
    int n = 0;
    run([&](BV_APF& a) { a.FindAP_Customer(session(), kRegistry, false); },
        [&](frmRORavado& w) {
            n = w.finderInstance.VisibleRows();
            QScrollBar& bar = *w.ScrollBar1;
            EXPECT_EQ(bar.value(), 0);
            bar.setValue(1); // the arrow: one line
            EXPECT_EQ(gridColumn(w, 0), all.mid(1, n));
            EXPECT_EQ(bar.value(), 50);
            bar.setValue(60); // the track: one batch
            EXPECT_EQ(gridColumn(w, 0), all.mid(n, n));
            bar.setValue(bar.maximum());
            EXPECT_EQ(gridColumn(w, 0), all.mid(all.size() - n));
            EXPECT_EQ(bar.value(), bar.maximum());
            bar.setValue(bar.minimum());
            EXPECT_EQ(gridColumn(w, 0), all.mid(0, n));
            select(w, n);
        });
    EXPECT_EQ(m_apf.Result1(), all.value(n - 1));
}

// At the first and the last row of a batch the browsing keys move through the whole set.
TEST_F(FinderKinds, theBrowsingKeysPageAndScrollAtTheBatchsEnds) {
    const QStringList all = browseAll("AR0024", "SWACTV=1", "IDCUST");
    run([&](BV_APF& a) { a.FindAP_Customer(session(), kRegistry, false); },
        [&](frmRORavado& w) {
            const int n = w.finderInstance.VisibleRows();
            ASSERT_GT(w.FinderGrid->Rows(), 12);
            auto key = [&](QWidget* target, Qt::Key k) {
                QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
                QApplication::sendEvent(target, &e);
            };
            w.FinderGrid->setCurrentCell(n, 0);
            key(w.txtScroll, Qt::Key_Down);
            EXPECT_EQ(gridColumn(w, 0), all.mid(1, n));
            EXPECT_EQ(w.FinderGrid->Row(), n);
            key(w.txtScroll, Qt::Key_PageDown);
            EXPECT_EQ(gridColumn(w, 0), all.mid(n, n));
            key(w.txtScroll, Qt::Key_PageUp); // at the last row: to the first
            EXPECT_EQ(w.FinderGrid->Row(), 1);
            key(w.txtScroll, Qt::Key_PageUp);
            EXPECT_EQ(gridColumn(w, 0), all.mid(1, n));
            key(w.txtScroll, Qt::Key_Up);
            EXPECT_EQ(gridColumn(w, 0), all.mid(0, n));
            EXPECT_EQ(w.FinderGrid->Row(), 1);
            // From the scroll bar the keys also move inside the batch.
            w.FinderGrid->setCurrentCell(3, 0);
            key(w.ScrollBar1, Qt::Key_Down);
            EXPECT_EQ(w.FinderGrid->Row(), 4);
            EXPECT_EQ(gridColumn(w, 0), all.mid(0, n));
            w.gkbCancel->click();
        });
}

TEST_F(FinderKinds, aListThatFitsStopsTheScrollBarForTheWindowsLife) {
    run([&](BV_APF& a) { a.FindAP_TermsCode(session(), false, kRegistry); },
        [&](frmRORavado& w) {
            EXPECT_EQ(w.ScrollBar1->maximum(), 0);
            w.gkbCancel->click();
        });
}

// A double click on a column's title fits the column to its longest text; one on a row chooses
// that row.
TEST_F(FinderKinds, aDoubleClickSizesAColumnByItsTitleOrChoosesARow) {
    run([&](BV_APF& a) { a.FindAP_Customer(session(), kRegistry, false, eCustNone, QString()); },
        [&](frmRORavado& w) {
            ui::FlexGrid& grid = *w.FinderGrid;
        // The titles are the grid's heading; the rows its cell area.
        const auto doubleClick = [&](int row, int col) {
            QWidget* area = grid.cellArea();
            if (row == 0)
                for (QHeaderView* h : grid.findChildren<QHeaderView*>())
                    if (h->orientation() == Qt::Horizontal) area = h->viewport();
            QTest::mouseDClick(area, Qt::LeftButton, {},
                               area->mapFrom(&grid, grid.cellRect(row, col).center()));
        };
            const int col = 3; // the names
            int longest = 0;
            for (int r = 0; r < grid.Rows(); ++r)
                longest = std::max(longest, grid.fontMetrics().horizontalAdvance(
                                                grid.TextMatrix(r, col).trimmed()));
            grid.setColWidth(col, 300);
            doubleClick(0, col);
            EXPECT_GE(ui::twipsToPixels(grid.ColWidth(col)), longest);
            EXPECT_TRUE(w.isVisible());
            doubleClick(2, col);
        });
    EXPECT_FALSE(m_apf.Result1().isEmpty());
}

TEST_F(FinderKinds, theWindowOpensMaximisedWhenTheSettingSaysSo) {
    settings::saveSetting(kRegistry, "Finders", "FinderMax", "True");
    run([&](BV_APF& a) { a.FindAP_Category(session(), kRegistry, true); },
        [&](frmRORavado& w) {
            EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
            w.gkbCancel->click();
        });
}

TEST_F(FinderKinds, closingTheWindowClearsTheSessionsErrorList) {
    run([&](BV_APF& a) { a.FindAP_Category(session(), kRegistry, false); },
        [&](frmRORavado& w) {
            session().errors().add(erp::priWarning, "left over");
            w.gkbCancel->click();
        });
    EXPECT_TRUE(session().errors().isEmpty());
}

TEST_F(FinderKinds, aViewThatCannotBeOpenedShowsTheErpsMessagesAndChoosesNothing) {
    setRelease("OE", "");
    responder().answer(ui::vbOK);
    m_apf.FindAP_MiscCharge(session(), kRegistry, false, "CAD");
    ASSERT_EQ(responder().boxes().size(), 1);
    EXPECT_EQ(responder().boxes()[0].title, "Sage Accpac Finder Error");
    EXPECT_TRUE(
        responder().boxes()[0].prompt.contains("In Procedure: clsBV_APF.FindAP_MiscCharge."));
    EXPECT_EQ(m_apf.Result1(), "");
    EXPECT_TRUE(session().errors().isEmpty());
}

TEST_F(FinderKinds, theTaxClassCaptionFollowsTypeAndAxis) {
    const struct {
        short type, axis;
        QString caption;
    } cases[] = {{1, 1, "SAMINC - Sage Accpac Customer Tax Classes for GST"},
                 {1, 2, "SAMINC - Sage Accpac Item Tax Classes for GST"},
                 {2, 1, "SAMINC - Sage Accpac Tax Classes for GST"}};
    for (const auto& c : cases) {
        run(
            [&](BV_APF& a) {
                a.FindAP_TaxClass(session(), kRegistry, false, "GST ", c.type, c.axis);
            },
            [&](frmRORavado& w) {
                EXPECT_EQ(w.windowTitle(), c.caption);
                w.gkbCancel->click();
            });
    }
}

} // namespace
} // namespace rotest
